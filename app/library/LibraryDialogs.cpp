// Stand-in for the library's dialogs, which are built on a branch of their own: a bare field
// for each secret. Dropped when that branch is merged.

#include "app/library/LibraryDialogs.h"

#include "app/platform/Prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quendral {

namespace {

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                               const QString& text = {}, bool secret = true) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(label, &dialog));
    auto* field = new QLineEdit(text, &dialog);
    field->setObjectName(QStringLiteral("answer"));
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

std::optional<crypto::SecretBytes> Secret(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    return crypto::SecretBytes::CopyOf(text->toStdString());
}

} // namespace

std::optional<UnlockAnswer> AskUnlock(QWidget* parent, const QString& location,
                                      const QString& problem) {
    auto secret = Secret(
        AskText(parent, QStringLiteral("Unlock Library"), problem.isEmpty() ? location : problem));
    if (!secret)
        return std::nullopt;
    return UnlockAnswer{std::move(*secret), false};
}

std::optional<NewLibraryAnswer> AskNewLibrary(QWidget* parent, const QString& defaultLocation) {
    const auto location = AskText(parent, QStringLiteral("New Library"), QStringLiteral("Location"),
                                  defaultLocation, false);
    if (!location)
        return std::nullopt;
    auto secret =
        Secret(AskText(parent, QStringLiteral("New Library"), QStringLiteral("Passphrase")));
    if (!secret)
        return std::nullopt;
    return NewLibraryAnswer{*location, std::move(*secret)};
}

void ShowRecoveryCode(QWidget* parent, PrintService&, const crypto::SecretBytes& code) {
    const auto view = code.View();
    AskText(parent, QStringLiteral("Recovery Code"), QStringLiteral("Write it down"),
            QString::fromLatin1(reinterpret_cast<const char*>(view.data()),
                                static_cast<qsizetype>(view.size())),
            false);
}

std::optional<crypto::SecretBytes> AskNewPassphrase(QWidget* parent) {
    return Secret(
        AskText(parent, QStringLiteral("Change Passphrase"), QStringLiteral("New passphrase")));
}

std::optional<int> AskIdleMinutes(QWidget* parent, int current) {
    const auto text = AskText(parent, QStringLiteral("Lock After"), QStringLiteral("Minutes"),
                              QString::number(current), false);
    bool ok = false;
    const int minutes = text ? text->toInt(&ok) : 0;
    return ok && minutes >= 0 ? std::optional<int>(minutes) : std::nullopt;
}

} // namespace quendral
