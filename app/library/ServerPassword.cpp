/*
 * Gets the password of a library's server from the desktop's keyring, or from a dialog when the
 * keyring gives none or the last password was refused. ServerPasswordFor decides between the two
 * and passes the keyring's outcome on to Ask, which offers to remember the password only where a
 * keyring answered. The keyring's jobs are asynchronous; Run turns each into a blocking call with
 * one of three outcomes.
 */
#include "app/library/ServerPassword.h"

#include "app/platform/Prompts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <qt6keychain/keychain.h>
#include <sodium.h>

namespace quendral {

namespace {

// Reading, writing and deleting must use the same service name and the location as key, or an
// entry kept by one is not found by the others.
const QString kService = QStringLiteral("Quendral");

class QtKeychainKeyring final : public ServerKeyring {
public:
    Outcome Find(const QString& location, std::optional<crypto::SecretBytes>* password) override {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(location);
        const Outcome outcome = Run(job);
        if (outcome != Outcome::Done)
            return outcome;
        QByteArray bytes = job.binaryData();
        *password = crypto::SecretBytes::CopyOf(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
        // An empty copy counts as no entry, so Done from here means that a password was filled in.
        return *password ? Outcome::Done : Outcome::NotThere;
    }

    Outcome Keep(const QString& location, const crypto::SecretBytes& password) override {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(location);
        const std::string_view text = password.Text();
        QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
        job.setBinaryData(bytes);
        sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
        return Run(job);
    }

    Outcome Forget(const QString& location) override {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(location);
        return Run(job);
    }

private:
    // QtKeychain answers through the event loop; the job is waited for here, and a keyring that
    // is not there (no Secret Service on the session bus, no bus at all) is told apart from an
    // entry that is not there.
    static Outcome Run(QKeychain::Job& job) {
        // The job lives on the caller's stack, so it must not delete itself when it finishes; its
        // error is also read after that.
        job.setAutoDelete(false);
        // Never a file in plain text beside the profile where no keyring is.
        job.setInsecureFallback(false);
        QEventLoop loop;
        // Guards against a job that finishes inside start(): quit() on a loop not yet running has
        // no effect, and exec() would then wait for a signal already gone.
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        switch (job.error()) {
        case QKeychain::NoError:
            return Outcome::Done;
        case QKeychain::EntryNotFound:
            return Outcome::NotThere;
        // Any other error, such as access denied, also counts as no keyring, so the dialog then
        // does not offer to remember the password.
        default:
            return Outcome::NoKeyring;
        }
    }
};

// Asks for the password; `keyringThere` says whether "Remember" can be offered.
std::optional<crypto::SecretBytes> Ask(QWidget* parent, const QString& location, bool askedBefore,
                                       bool keyringThere, bool* remember) {
    QDialog dialog(parent);
    dialog.setWindowTitle(Prompts::Caption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(
        askedBefore
            ? QStringLiteral("The server of the library %1 did not accept the password. Type it "
                             "again.")
                  .arg(location)
            : QStringLiteral("The server of the library %1 asks for a password.").arg(location),
        &dialog);
    text->setObjectName(QStringLiteral("serverPasswordText"));
    // The location is shown literally; without this, a label may take markup in it for rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("serverPassword"));
    field->setEchoMode(QLineEdit::Password);
    auto* label = new QLabel(QStringLiteral("&Password:"), &dialog);
    label->setBuddy(field);
    form->addRow(label, field);
    layout->addLayout(form);
    auto* keep = new QCheckBox(QStringLiteral("&Remember it in the desktop's keyring"), &dialog);
    keep->setObjectName(QStringLiteral("rememberServerPassword"));
    keep->setEnabled(keyringThere);
    layout->addWidget(keep);
    if (!keyringThere) {
        auto* note = new QLabel(QStringLiteral("The desktop has no keyring to keep the password "
                                               "in: it is asked again the next time the library "
                                               "is opened."),
                                &dialog);
        note->setObjectName(QStringLiteral("keyringNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    // Cancelling and accepting an empty field end alike, and `remember` keeps the value the caller
    // gave it.
    if (Prompts::Exec(dialog) != QDialog::Accepted || field->text().isEmpty())
        return std::nullopt;
    QByteArray typed = field->text().toUtf8();
    auto password = crypto::SecretBytes::CopyOf(
        std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    sodium_memzero(typed.data(), static_cast<std::size_t>(typed.size()));
    field->clear();
    *remember = keyringThere && keep->isChecked();
    return password;
}

} // namespace

ServerKeyring& DesktopKeyring() {
    // Made on the first call and shared by later ones, so the reference stays valid for callers
    // that hold it.
    static QtKeychainKeyring keyring;
    return keyring;
}

std::optional<crypto::SecretBytes> ServerPasswordFor(QWidget* parent, const QString& location,
                                                     bool askedBefore, ServerKeyring& keyring) {
    // This outcome also decides whether the dialog can offer to remember. For example, a refused
    // password that was never kept makes Forget return NotThere: the box stays enabled, while
    // NoKeyring disables it and adds the note.
    ServerKeyring::Outcome kept = ServerKeyring::Outcome::NotThere;
    if (askedBefore) {
        kept = keyring.Forget(location);
    } else {
        std::optional<crypto::SecretBytes> found;
        kept = keyring.Find(location, &found);
        // The only way past the dialog. With a stale entry, the first call returns it from here;
        // once the server refuses it, the second call, with `askedBefore` true, forgets it and
        // asks.
        if (kept == ServerKeyring::Outcome::Done && found)
            return found;
    }
    bool remember = false;
    auto password =
        Ask(parent, location, askedBefore, kept != ServerKeyring::Outcome::NoKeyring, &remember);
    // A password that cannot be remembered is still the one typed: it opens the library now.
    if (password && remember)
        keyring.Keep(location, *password);
    return password;
}

} // namespace quendral
