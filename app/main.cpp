#include "CommandLine.h"
#include "FileSystem.h"
#include "QuendralApp.h"

#include <QApplication>

namespace {

// The arguments as the bytes they are: a file name that is not UTF-8 must reach the file
// system unchanged.
QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << quendral::DecodeFileName(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // "--help" and "--version" are answered before QApplication exists: they must work where
    // no display can be reached (a terminal over ssh, a package's checks, a build machine).
    int status = 0;
    if (quendral::PrintInformation(quendral::ParseCommandLine(Arguments(argc, argv)), &status))
        return status;

    QApplication application(argc, argv);
    quendral::CQuendralApp::SetApplicationNames();

    quendral::CQuendralApp app;
    // Read again: QApplication has taken out its own options by now.
    if (!app.InitInstance(Arguments(argc, argv)))
        return app.ExitCode();
    status = QApplication::exec();
    app.ExitInstance();
    return status;
}
