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

    // How many modal windows of Exec are open now, one inside another.
    static int OpenCount();
    // Answers the innermost of them as the Escape key would (a message box's Cancel or No, a
    // dialog's Cancel), for a lock that must not leave a window of the program on screen.
    static void CancelInnermost();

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
