#include "app/Program.h"

#include "app/QuendralApp.h"
#include "app/cli/AnalysisCommands.h"
#include "app/cli/LibraryCommands.h"
#include "app/platform/Display.h"
#include "app/print/PdfExport.h"
#include "app/shell/CommandLine.h"
#include "files/FileSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

namespace quendral {

namespace {

// The arguments as the bytes they are: a file name that is not UTF-8 must reach the file
// system unchanged.
QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    return arguments;
}

// The platform the arguments ask Qt for ("-platform offscreen"), which QApplication takes out
// of them; empty where they ask for none.
QByteArray PlatformArgument(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return argv[i + 1];
    }
    return {};
}

// Qt takes a missing HOME for "/", and would then propose files at the top of the file
// system (Print to File, the file dialogs). Where the password database knows the user's
// home, the whole program, Qt included, uses that one instead.
void SettleHomeFolder() {
    const QString home = HomeFolder();
    if (!home.isEmpty() && DecodeFileName(qgetenv("HOME")) != home)
        qputenv("HOME", EncodeFileName(home));
}

} // namespace

int RunProgram(int argc, char* argv[]) {
    // "--help" and "--version" are answered before QApplication exists: they must work where
    // no display can be reached (a terminal over ssh, a package's checks, a build machine).
    int status = 0;
    const CommandLineInfo info = ParseCommandLine(Arguments(argc, argv));
    if (PrintInformation(info, &status))
        return status;
    // Printing from a script or the desktop's print verb shows the educational-use notice
    // first, like every start that does anything; with no display for it Qt would end the
    // process with a message about plugins that tells the caller nothing of why.
    const bool printing = info.action == CommandLineInfo::Action::FilePrint ||
                          info.action == CommandLineInfo::Action::FilePrintTo;
    if (printing && !DisplayReachable(PlatformArgument(argc, argv))) {
        std::fprintf(stderr, "quendral: printing needs the desktop, where the educational-use "
                             "notice must be accepted first, and no display can be reached\n");
        return 1;
    }

    SettleHomeFolder();
    // So do the case library's verbs, for scripts and scheduled backups, and the explanation
    // of a case's ranking: no display, no window, no notice.
    if (info.action == CommandLineInfo::Action::LibraryCommand) {
        QCoreApplication core(argc, argv);
        return RunLibraryCommands(Arguments(argc, argv));
    }
    if (info.action == CommandLineInfo::Action::ExplainCommand) {
        QCoreApplication core(argc, argv);
        return RunExplainCommand(Arguments(argc, argv));
    }
    if (info.action == CommandLineInfo::Action::ExportPdfCommand) {
        // Drawing the report needs Qt's fonts and painter, and so a platform, but never a
        // display: the offscreen one draws with the same fonts (fontconfig's) as printing.
        // Set for this verb alone, and whatever the environment names: a desktop's "xcb" there
        // would end a run without a display before it began.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gui(argc, argv);
        return RunExportPdfCommand(Arguments(argc, argv));
    }
    QApplication application(argc, argv);
    CQuendralApp::SetApplicationNames();

    CQuendralApp app;
    // Read again: QApplication has taken out its own options by now.
    if (!app.InitInstance(Arguments(argc, argv)))
        return app.ExitCode();
    // A signal at the last step of start-up (the question about an unsaved case) has ended
    // the loops already: one begun now would wait for ever.
    if (!app.Terminating())
        status = QApplication::exec();
    app.ExitInstance();
    return app.Terminating() ? app.ExitCode() : status;
}

} // namespace quendral
