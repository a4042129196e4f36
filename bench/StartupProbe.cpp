// The program as main() runs it, with the educational-use notice accepted at once and the run
// ended as soon as the main window is on screen: what a user waits for after pressing Yes,
// from the start of the process. Run by startup_benchmark; not meant to be started by hand.

#include "app/Program.h"
#include "app/QuendralApp.h"
#include "app/platform/Prompts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

using namespace quendral;

namespace {

bool MainWindowExposed() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible() && window->windowHandle() &&
            window->windowHandle()->isExposed())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    Prompts::SetResponder([](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box || box->text() != CQuendralApp::DisclaimerText())
            return dialog.exec();
        // Looked at as soon as the main loop turns, which is when the window has been shown.
        auto* poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, poll, [] {
            if (MainWindowExposed())
                QCoreApplication::exit(0);
        });
        poll->start(0);
        return int(QMessageBox::Yes);
    });
    return RunProgram(argc, argv);
}
