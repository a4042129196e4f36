#include "app/platform/Prompts.h"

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

} // namespace

int Prompts::Exec(QDialog& dialog) {
    if (const BeforeModal& hook = CurrentBeforeModal())
        hook();
    if (const Responder& responder = CurrentResponder())
        return responder(dialog);
    return dialog.exec();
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
