#pragma once

// What the program was asked to do when it was started: the desktop's "open with" passes a
// file name, and the print verbs pass a switch and a file name.

#include <QString>
#include <QStringList>

namespace quendral {

struct CommandLineInfo {
    enum class Action {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        Unregister,
        ShowHelp,
        ShowVersion,
        LibraryCommand,  // the case library's verbs; app/cli reads the arguments
        ExplainCommand,  // "--explain": the analysis's working as CSV; app/cli reads the arguments
        ExportPdfCommand // "--export-pdf": the report as a PDF file; app/print reads the arguments
    };

    Action action = Action::FileNew;
    bool showSplash = true;
    QString fileName, printerName, driverName, portName;

    friend bool operator==(const CommandLineInfo&, const CommandLineInfo&) = default;
};

// Reads the program's arguments (without the program's own name, argv[0]).
//
// A switch is an argument that begins with '-' followed by its name. An argument that begins
// with '/' is an absolute path, so a file name, never a switch; a relative file name that
// begins with '-' can be given as "./-name".
//
//   (none)                        FileNew
//   FILE                          FileOpen FILE
//   -p FILE                       FilePrint FILE
//   -pt FILE PRINTER DRIVER PORT  FilePrintTo
//   -Unregister, -Unregserver     Unregister
//   -Embedding, -Automation       no splash screen, otherwise as without the switch
//   --help                        ShowHelp
//   --version                     ShowVersion
//
// "p" and "pt" match only in lower case; the other names match in any case. Any other switch
// (including "-dde", and '-' alone) is ignored, and so are file names beyond those listed.
// Switches and file names may come in any order; when several actions are asked for, the last
// switch wins. A print switch without its file (or "pt" without its printer, driver or port)
// still yields the print action, with the missing fields empty, so that the program can tell
// the user what is missing instead of quietly opening an empty case.
//
// "--help" and "--version" match only exactly as written, and whichever of them comes first
// wins over everything else on the line: a user who asks what the program does must never
// get a print job or an unregistration instead.
//
// Any of the case library's switches (IsLibrarySwitch) makes the line a library command,
// LibraryCommand, whatever else it holds: those run without a window, and a slip among their
// arguments must be reported rather than open one. Otherwise "--explain", exactly as written,
// makes the line an ExplainCommand, and "--export-pdf" an ExportPdfCommand, for the same reason.
// Other names after "--" stay ignored.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

// "--library", "--passphrase-fd", "--new-passphrase-fd", "--new-library", "--import",
// "--list", "--export-visit", "--compare", "--change-passphrase", "--add-colleague",
// "--remove-colleague", "--list-colleagues", "--copy-library-to", "--backup",
// "--verify-backup", "--restore", "--export-csv", "--anonymised", "--export-patient",
// "--consent", "--erase-patient", "--confirm-name" and "--server-password-fd", exactly as
// written.
bool IsLibrarySwitch(const QString& argument);

// The texts of ShowHelp and ShowVersion ("Quendral 1.0"), each ending in a line break.
QString UsageText();
QString VersionText();

// For ShowHelp and ShowVersion: writes the text to standard output and returns true, with
// `*status` 0, or 1 when the text could not be written. Any other action: returns false.
// Needs no QCoreApplication, so that it can run before any window system is reached.
[[nodiscard]] bool PrintInformation(const CommandLineInfo& info, int* status);

} // namespace quendral
