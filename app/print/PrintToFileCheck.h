#pragma once

// "Print to File" names its file in the print dialog, and the dialog's own check of that name
// opens the file to learn whether it can be written. Opening a named pipe for writing waits
// until something reads from the other end, so a pipe under that name froze the window for
// good. The program's own check takes the place of that part: it looks at the name without
// opening anything, holds it to the rules of every file the program writes, and asks, through
// the program's own prompts, before an existing file is replaced.

class QPrintDialog;
class QString;
class QWidget;

namespace quendral {

// Makes the dialog's Print button check the output file with ConfirmOutputFile() before the
// dialog's remaining checks run and it closes. A refused name keeps the dialog open, so that
// another can be chosen.
void CheckOutputFileOnPrint(QPrintDialog& dialog);

// Whether a printout may be written to `path`: says why not, or asks before an existing file
// is replaced. The file itself is never opened.
[[nodiscard]] bool ConfirmOutputFile(QWidget* parent, const QString& path);

} // namespace quendral
