// The server's password in a real desktop keyring: GNOME Keyring's Secret Service on a private
// session bus, which tools/keyring-test.sh starts in a home of its own. Remembered when the
// practitioner asks for it, found there the next time without a question, forgotten when the
// server refuses it, and kept nowhere in the clear.

#include "PromptRecorder.h"
#include "app/library/ServerPassword.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quendral;

namespace {

const QString kLocation = QStringLiteral("postgresql://anna@db.practice.example/quendral");
const QString kPassword = QStringLiteral("Kestrel-Umber-41");

QString Text(const std::optional<crypto::SecretBytes>& secret) {
    return secret ? QString::fromUtf8(secret->Text().data(), qsizetype(secret->Text().size()))
                  : QStringLiteral("<none>");
}

// Types `typed` into the password dialog, ticking "Remember" when asked to; the dialog's text
// goes to `shown`.
test::PromptRecorder::Answer Type(const QString& typed, bool remember, QString* shown) {
    return [=](QDialog& dialog) {
        *shown = dialog.findChild<QLabel*>(QStringLiteral("serverPasswordText"))->text();
        auto* keep = dialog.findChild<QCheckBox*>(QStringLiteral("rememberServerPassword"));
        if (!keep->isEnabled())
            return int(QDialog::Rejected); // no keyring found: the run is not what it should be
        dialog.findChild<QLineEdit*>(QStringLiteral("serverPassword"))->setText(typed);
        if (remember)
            keep->click();
        return int(QDialog::Accepted);
    };
}

} // namespace

class DesktopKeyringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariable("QUENDRAL_TEST_KEYRING_HOME").isEmpty())
            QSKIP("run through tools/keyring-test.sh, which starts a keyring of its own");
        // Never the keyring of whoever runs the tests.
        QVERIFY(QDir::homePath().startsWith(qEnvironmentVariable("QUENDRAL_TEST_KEYRING_HOME")));
    }

    void rememberedFoundAndForgotten() {
        test::PromptRecorder prompts;
        QString shown;
        prompts.Queue(Type(kPassword, true, &shown));
        QCOMPARE(Text(ServerPasswordFor(nullptr, kLocation, false)), kPassword);
        QCOMPARE(prompts.dialogs, 1);
        QVERIFY(shown.contains(kLocation));

        // The next time, the keyring answers and nobody is asked.
        QCOMPARE(Text(ServerPasswordFor(nullptr, kLocation, false)), kPassword);
        QCOMPARE(prompts.dialogs, 1);
        // Another server's password is another entry.
        std::optional<crypto::SecretBytes> other;
        QCOMPARE(
            DesktopKeyring().Find(QStringLiteral("postgresql://anna@elsewhere/quendral"), &other),
            ServerKeyring::Outcome::NotThere);

        // What the keyring keeps on disk is sealed, and nothing else holds the password.
        QDirIterator files(qEnvironmentVariable("QUENDRAL_TEST_KEYRING_HOME"),
                           QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        bool keyringFile = false;
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue; // a socket of the bus
            QVERIFY2(!file.readAll().contains(kPassword.toUtf8()), qPrintable(path));
            keyringFile = keyringFile || path.contains(QLatin1String("/keyrings/"));
        }
        QVERIFY(keyringFile);

        // The server refused it: forgotten, asked again, and the new one not remembered.
        prompts.Queue(Type(QStringLiteral("new one"), false, &shown));
        QCOMPARE(Text(ServerPasswordFor(nullptr, kLocation, true)), QStringLiteral("new one"));
        QCOMPARE(prompts.dialogs, 2);
        QVERIFY(shown.contains(QLatin1String("did not accept")));
        std::optional<crypto::SecretBytes> found;
        QCOMPARE(DesktopKeyring().Find(kLocation, &found), ServerKeyring::Outcome::NotThere);
        QVERIFY(!found);
    }
};

QTEST_MAIN(DesktopKeyringTest)
#include "DesktopKeyringTest.moc"
