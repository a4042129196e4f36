// The password of a library's server as the window gets it (app/library/ServerPassword): from the
// keyring, or asked in the dialog, remembered or not, and what happens where the desktop has no
// keyring at all. The keyring is a stand-in here, except in the last test, which asks the real
// desktop keyring on a session bus that is not there, as on a machine without a Secret Service.

#include "app/library/ServerPassword.h"

#include "PromptRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>

using namespace quendral;

namespace {

const QString kLocation = QStringLiteral("postgresql://anna@db.practice.example/quendral");

QString Text(const std::optional<crypto::SecretBytes>& secret) {
    return secret ? QString::fromUtf8(secret->Text().data(), qsizetype(secret->Text().size()))
                  : QStringLiteral("<none>");
}

crypto::SecretBytes Secret(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return *crypto::SecretBytes::CopyOf(
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

class FakeKeyring final : public ServerKeyring {
public:
    bool there = true;
    std::map<QString, QString> kept;
    int keeps = 0;

    Outcome Find(const QString& location, std::optional<crypto::SecretBytes>* password) override {
        if (!there)
            return Outcome::NoKeyring;
        const auto found = kept.find(location);
        if (found == kept.end())
            return Outcome::NotThere;
        *password = Secret(found->second);
        return Outcome::Done;
    }
    Outcome Keep(const QString& location, const crypto::SecretBytes& password) override {
        ++keeps;
        if (!there)
            return Outcome::NoKeyring;
        kept[location] =
            QString::fromUtf8(password.Text().data(), qsizetype(password.Text().size()));
        return Outcome::Done;
    }
    Outcome Forget(const QString& location) override {
        if (!there)
            return Outcome::NoKeyring;
        return kept.erase(location) > 0 ? Outcome::Done : Outcome::NotThere;
    }
};

// What the dialog showed, and the answer given to it.
struct Shown {
    QString text;
    bool rememberOffered = false;
    bool note = false;
};

test::PromptRecorder::Answer Type(const QString& typed, bool remember, Shown* shown) {
    return [=](QDialog& dialog) {
        shown->text = dialog.findChild<QLabel*>(QStringLiteral("serverPasswordText"))->text();
        auto* keep = dialog.findChild<QCheckBox*>(QStringLiteral("rememberServerPassword"));
        shown->rememberOffered = keep->isEnabled();
        shown->note = dialog.findChild<QLabel*>(QStringLiteral("keyringNote")) != nullptr;
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("serverPassword"));
        if (field->echoMode() != QLineEdit::Password)
            return int(QDialog::Rejected);
        field->setText(typed);
        if (remember)
            keep->click(); // as a user would; does nothing while it is disabled
        return typed == QLatin1String("<cancel>") ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
}

} // namespace

class ServerPasswordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Nothing here may reach the keyring of whoever runs the tests.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quendral-test-bus");
    }

    void passwordFor_data();
    void passwordFor();
    void noSecretServiceOnTheDesktop();
};

void ServerPasswordTest::passwordFor_data() {
    QTest::addColumn<QString>("keyring"); // "none", or what it keeps ("" for nothing)
    QTest::addColumn<bool>("askedBefore");
    QTest::addColumn<QString>("typed");     // "" when no dialog is expected
    QTest::addColumn<bool>("remember");     // ticked
    QTest::addColumn<QString>("expected");  // the password handed back
    QTest::addColumn<QString>("keptAfter"); // in the keyring afterwards
    QTest::newRow("kept") << "kept one" << false << "" << false << "kept one"
                          << "kept one";
    QTest::newRow("nothing kept, remembered") << "" << false << "typed one" << true << "typed one"
                                              << "typed one";
    QTest::newRow("nothing kept, not remembered")
        << "" << false << "typed one" << false << "typed one"
        << "";
    // The one kept was refused: it goes, whether or not the new one is remembered.
    QTest::newRow("refused, the new one remembered")
        << "kept one" << true << "new one" << true << "new one"
        << "new one";
    QTest::newRow("refused, the new one not remembered")
        << "kept one" << true << "new one" << false << "new one"
        << "";
    QTest::newRow("cancelled") << "" << false << "<cancel>" << true << "<none>"
                               << "";
    QTest::newRow("nothing typed") << "" << false << "" << true << "<none>"
                                   << "";
    QTest::newRow("no keyring") << "none" << false << "typed one" << true << "typed one"
                                << "";
}

void ServerPasswordTest::passwordFor() {
    QFETCH(QString, keyring);
    QFETCH(bool, askedBefore);
    QFETCH(QString, typed);
    QFETCH(bool, remember);
    QFETCH(QString, expected);
    QFETCH(QString, keptAfter);
    FakeKeyring fake;
    fake.there = keyring != QLatin1String("none");
    if (fake.there && !keyring.isEmpty())
        fake.kept[kLocation] = keyring;
    const bool asks = askedBefore || keyring.isEmpty() || !fake.there;

    test::PromptRecorder prompts;
    Shown shown;
    prompts.Queue(Type(typed, remember, &shown));
    const auto password = ServerPasswordFor(nullptr, kLocation, askedBefore, fake);
    QCOMPARE(Text(password), expected);
    QCOMPARE(prompts.dialogs, asks ? 1 : 0);
    QCOMPARE(fake.kept.count(kLocation) ? fake.kept[kLocation] : QString(), keptAfter);
    if (!asks)
        return;
    QVERIFY(shown.text.contains(kLocation));
    QCOMPARE(shown.text.contains(QLatin1String("did not accept")), askedBefore);
    // Where there is no keyring, remembering is not offered, and the dialog says why.
    QCOMPARE(shown.rememberOffered, fake.there);
    QCOMPARE(shown.note, !fake.there);
    if (!fake.there)
        QCOMPARE(fake.keeps, 0);
}

void ServerPasswordTest::noSecretServiceOnTheDesktop() {
    // No session bus, so no Secret Service: the password is asked, with the note, and handed
    // back unremembered.
    test::PromptRecorder prompts;
    Shown shown;
    prompts.Queue(Type(QStringLiteral("typed one"), true, &shown));
    const auto password = ServerPasswordFor(nullptr, kLocation, false);
    QCOMPARE(Text(password), QStringLiteral("typed one"));
    QCOMPARE(prompts.dialogs, 1);
    QVERIFY(shown.note);
    QVERIFY(!shown.rememberOffered);
    // Nor is it found there the next time.
    std::optional<crypto::SecretBytes> found;
    QCOMPARE(DesktopKeyring().Find(kLocation, &found), ServerKeyring::Outcome::NoKeyring);
    QVERIFY(!found);
}

QTEST_MAIN(ServerPasswordTest)
#include "ServerPasswordTest.moc"
