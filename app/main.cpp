#include "QuendralApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quendral"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quendral"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("quendral"));

    quendral::CQuendralApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
