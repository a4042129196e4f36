#include "Prompts.h"

#include "Splash.h"

namespace quendral {

namespace {

Prompts::Responder& CurrentResponder() {
    static Prompts::Responder responder;
    return responder;
}

} // namespace

int Prompts::Exec(QDialog& dialog) {
    // The title picture stays on top of everything and takes the first key for itself: a box
    // that came up under it would wait unseen for a key that never reached it.
    if (SplashWindow* splash = SplashWindow::Current())
        splash->Dismiss();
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

const QString& Prompts::Caption() {
    static const QString caption = QStringLiteral("Quendral");
    return caption;
}

} // namespace quendral
