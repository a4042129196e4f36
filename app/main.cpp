#include "FileSystem.h"
#include "QuendralApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quendral"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quendral"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("quendral"));

    // The arguments as the bytes they are (QApplication has taken out its own options by now):
    // a file name that is not UTF-8 must reach the file system unchanged.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << quendral::DecodeFileName(argv[i]);

    quendral::CQuendralApp app;
    if (!app.InitInstance(arguments))
        return app.ExitCode();
    const int status = application.exec();
    app.ExitInstance();
    return status;
}
