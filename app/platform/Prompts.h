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

    // Runs before every modal window, whoever shows it (or none, when reset with nullptr): a
    // window that stays on top of everything makes way so, or the box would wait unseen.
    using BeforeModal = std::function<void()>;
    static void SetBeforeModal(BeforeModal hook);

    static const QString& Caption();
};

} // namespace quendral
