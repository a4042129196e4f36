#pragma once

// What the program was asked to do when it was started: the desktop's "open with" passes a
// file name, and the print verbs pass a switch and a file name.

#include <QString>
#include <QStringList>

namespace quendral {

struct CommandLineInfo {
    enum class Action { FileNew, FileOpen, FilePrint, FilePrintTo, Unregister };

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
//
// "p" and "pt" match only in lower case; the other names match in any case. Any other switch
// (including "-dde", and '-' alone) is ignored, and so are file names beyond those listed.
// Switches and file names may come in any order; when several actions are asked for, the last
// switch wins. A print switch without its file (or "pt" without its printer, driver or port)
// still yields the print action, with the missing fields empty, so that the program can tell
// the user what is missing instead of quietly opening an empty case.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

} // namespace quendral
