#include "app/platform/Prompts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <vector>

namespace quendral {

namespace {

Prompts::Responder& CurrentResponder() {
    static Prompts::Responder responder;
    return responder;
}

Prompts::BeforeModal& CurrentBeforeModal() {
    static Prompts::BeforeModal hook;
    return hook;
}

// The windows of Exec still open, the innermost last.
std::vector<QPointer<QDialog>>& OpenDialogs() {
    static std::vector<QPointer<QDialog>> open;
    return open;
}

} // namespace

int Prompts::Exec(QDialog& dialog) {
    if (const BeforeModal& hook = CurrentBeforeModal())
        hook();
    OpenDialogs().emplace_back(&dialog);
    const auto closed = qScopeGuard([] { OpenDialogs().pop_back(); });
    if (const Responder& responder = CurrentResponder())
        return responder(dialog);
    return dialog.exec();
}

int Prompts::OpenCount() {
    return static_cast<int>(OpenDialogs().size());
}

void Prompts::CancelInnermost() {
    if (OpenDialogs().empty() || !OpenDialogs().back())
        return;
    // The key itself, rather than reject(): a message box answers it with its own escape
    // button, and a dialog that must not close yet ignores it as it ignores the key.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(OpenDialogs().back().data(), &escape);
}

QMessageBox::StandardButton Prompts::Message(QWidget* parent, QMessageBox::Icon icon,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, Caption(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(Exec(box));
}

void Prompts::SetResponder(Responder responder) {
    CurrentResponder() = std::move(responder);
}

void Prompts::SetBeforeModal(BeforeModal hook) {
    CurrentBeforeModal() = std::move(hook);
}

const QString& Prompts::Caption() {
    static const QString kCaption = QStringLiteral("Quendral");
    return kCaption;
}

} // namespace quendral
