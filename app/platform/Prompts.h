#pragma once

// Every modal window of the program (message boxes, file choosers, the print dialog, the
// About box) runs through Prompts::Exec, so that tests can answer them without a person.

#include <QDialog>
#include <QMessageBox>
#include <functional>

namespace quendral {

class Prompts {
public:
    // Given the prepared dialog, returns what exec() would have. May change the dialog
    // first (choose a file, tick an option) just as a user would.
    using Responder = std::function<int(QDialog&)>;

    static int Exec(QDialog& dialog);

    // A message box with the program's caption.
    static QMessageBox::StandardButton
    Message(QWidget* parent, QMessageBox::Icon icon, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    // Installs a responder for the rest of the run (or until reset with nullptr).
    static void SetResponder(Responder responder);

    static const QString& Caption();
};

} // namespace quendral
