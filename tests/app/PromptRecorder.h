/*
 * While a recorder exists, it is the responder that Prompts calls for a dialog. Respond() counts
 * the dialog, copies what a message box shows, and returns either the oldest queued answer or a
 * default, so a test need not wait on a person. A test queues its answers first, runs the code,
 * then reads the public counters.
 */
#pragma once

// Answers the program's modal windows in place of a person and remembers what they showed.

#include "app/platform/Prompts.h"

#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <functional>

namespace quendral::test {

struct ShownMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

class PromptRecorder {
public:
    using Answer = std::function<int(QDialog&)>;

    PromptRecorder() {
        Prompts::SetResponder([this](QDialog& dialog) { return Respond(dialog); });
    }
    ~PromptRecorder() { Prompts::SetResponder(nullptr); }
    // The installed responder holds this object's address, so a copy would not receive the
    // dialogs.
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    // Answers for the next dialogs, in order. Message boxes left unanswered get Ok.
    void Queue(Answer answer) { m_answers.push_back(std::move(answer)); }
    void QueueButton(QMessageBox::StandardButton button) {
        Queue([button](QDialog&) { return static_cast<int>(button); });
    }

    std::vector<ShownMessage> messages;
    int dialogs = 0;

private:
    int Respond(QDialog& dialog) {
        ++dialogs;
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            messages.push_back(
                {box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        if (!m_answers.empty()) {
            Answer answer = std::move(m_answers.front());
            // The answer leaves the queue before it runs, so a dialog opened from inside it takes
            // the next one.
            m_answers.pop_front();
            return answer(dialog);
        }
        return qobject_cast<QMessageBox*>(&dialog) ? int(QMessageBox::Ok) : int(QDialog::Rejected);
    }

    std::deque<Answer> m_answers;
};

} // namespace quendral::test
