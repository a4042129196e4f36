// The program in a process of its own, for the tests that need one: RunProgram() exactly as
// main() runs it, with each modal window announced on standard output ("shown: " and its text,
// line breaks as " | ") before it runs for real, so that a test knows what the program is
// waiting on when it sends a signal.
//
//   program_probe [probe options] [-- program arguments]
//
//   --accept-disclaimer  answer Yes to the disclaimer without showing it; once the main
//                        window is up, "running" is announced and the steps below follow
//   --decline-disclaimer answer No to the disclaimer without showing it
//   --answer             answer every later message box with OK and any other modal window
//                        with Cancel, after announcing it
//   --print-to FILE      File > Print, choose "Print to File" with FILE and press Print
//   --exit               File > Exit
//   --edit-visit VISIT   unlock the case library with the passphrase read from standard input,
//                        open the visit into the sheet, and type a name and a prescription
//                        (the next two lines of standard input), and tick symptom 3
//                        ("Allergies"), without saving; then
//                        "edited" is announced

#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/Program.h"
#include "app/QuendralApp.h"
#include "app/form/FormTemplate.h"
#include "app/form/QuendralView.h"
#include "app/library/LibrarySession.h"
#include "app/platform/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <vector>

using namespace quendral;

namespace {

struct Script {
    bool acceptDisclaimer = false;
    bool declineDisclaimer = false;
    bool answer = false;
    QString printTo;
    bool exit = false;
    QString editVisit;
};

void Announce(const QString& what) {
    QString line = what;
    line.replace(u'\n', QStringLiteral(" | "));
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QString ReadLine() {
    char line[1024] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return {};
    return QString::fromUtf8(line).chopped(QByteArrayView(line).endsWith('\n') ? 1 : 0);
}

// Opens a visit of the case library and leaves an edit of it unsaved.
void EditVisit(CMainFrame& frame, const QString& visit) {
    auto* library = frame.findChild<LibrarySession*>();
    const QString passphrase = ReadLine();
    const QString name = ReadLine();
    const QString prescription = ReadLine();
    LibrarySession::Questions questions;
    questions.unlock = [passphrase](QWidget*, const QString&,
                                    const QString&) -> std::optional<UnlockAnswer> {
        auto secret = crypto::SecretBytes::CopyOf(passphrase.toStdString());
        if (!secret)
            return std::nullopt;
        return UnlockAnswer{std::move(*secret), false};
    };
    library->SetQuestions(questions);
    library->OpenVisit(store::VisitId{visit});
    CQuendralView* view = frame.View();
    qobject_cast<QLineEdit*>(view->Control(ctl::kPatientName))->setText(name);
    qobject_cast<QPlainTextEdit*>(view->Control(ctl::kPrescription))->setPlainText(prescription);
    // A symptom ticked too: a case names its ticks by their labels ("3. Allergies").
    if (auto* box = view->widget()->findChild<QAbstractButton*>(QStringLiteral("symptom3")))
        box->click();
    emit view->CaseEdited();
    Announce(QStringLiteral("edited"));
}

CMainFrame* MainFrame() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<CMainFrame*>(window); frame && frame->isVisible())
            return frame;
    }
    return nullptr;
}

// Runs the steps of the script once the main window is up and the main loop turns.
void RunWhenMainWindowShows(const Script& script) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, script] {
        CMainFrame* frame = MainFrame();
        if (!frame)
            return;
        poll->deleteLater();
        poll->stop();
        Announce(QStringLiteral("running"));
        if (!script.printTo.isEmpty())
            frame->OnCommand(cmd::kFilePrint);
        if (!script.editVisit.isEmpty())
            EditVisit(*frame, script.editVisit);
        if (script.exit)
            frame->OnCommand(cmd::kAppExit);
    });
    poll->start(20);
}

// Chooses "Print to File" with `path` in a print dialog that is up, and presses Print.
void PrintToFile(QPrintDialog& dialog, const QString& path) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!printers || !fileName || !buttons) {
        Announce(QStringLiteral("the print dialog has no Print to File"));
        return;
    }
    printers->setCurrentIndex(printers->count() - 1); // the file, after the printers
    fileName->setText(path);
    buttons->button(QDialogButtonBox::Ok)->click();
}

int Respond(const Script& script, QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box && box->text() == CQuendralApp::DisclaimerText() && script.acceptDisclaimer) {
        RunWhenMainWindowShows(script);
        return QMessageBox::Yes;
    }
    if (box && box->text() == CQuendralApp::DisclaimerText() && script.declineDisclaimer)
        return QMessageBox::No;
    Announce(QStringLiteral("shown: ") + (box ? box->text() : dialog.windowTitle()));
    if (auto* print = qobject_cast<QPrintDialog*>(&dialog); print && !script.printTo.isEmpty()) {
        const QString path = script.printTo;
        QTimer::singleShot(0, print, [print, path] { PrintToFile(*print, path); });
    }
    if (script.answer)
        return box ? int(QMessageBox::Ok) : int(QDialog::Rejected);
    return dialog.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    Script script;
    std::vector<char*> arguments{argv[0]};
    int i = 1;
    for (; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "--")
            break;
        if (option == "--accept-disclaimer")
            script.acceptDisclaimer = true;
        else if (option == "--decline-disclaimer")
            script.declineDisclaimer = true;
        else if (option == "--answer")
            script.answer = true;
        else if (option == "--exit")
            script.exit = true;
        else if (option == "--edit-visit" && i + 1 < argc)
            script.editVisit = QString::fromLatin1(argv[++i]);
        else if (option == "--print-to" && i + 1 < argc)
            script.printTo = QString::fromLocal8Bit(argv[++i]);
        else
            break;
    }
    if (i < argc && QByteArray(argv[i]) == "--")
        ++i;
    for (; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);

    Prompts::SetResponder([&script](QDialog& dialog) { return Respond(script, dialog); });
    return RunProgram(static_cast<int>(arguments.size()) - 1, arguments.data());
}
