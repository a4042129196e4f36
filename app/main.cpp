#include "CommandLine.h"
#include "QuendralApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // "--help" and "--version" are answered before QApplication exists: they must work where
    // no display can be reached (a terminal over ssh, a package's checks, a build machine).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    int status = 0;
    if (quendral::PrintInformation(quendral::ParseCommandLine(arguments), &status))
        return status;

    QApplication application(argc, argv);
    quendral::CQuendralApp::SetApplicationNames();

    quendral::CQuendralApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    status = application.exec();
    app.ExitInstance();
    return status;
}
