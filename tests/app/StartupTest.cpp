// Starting and ending the program as main() does: the disclaimer, the title picture, the
// command line (a file, the print switches aside, "-Unregister", "--help") and the signals a
// desktop sends at logout.

#include "ProgramFixture.h"
#include "app/shell/DesktopRegistration.h"

#include <QtTest>
#include <csignal>

using namespace quendral;
using quendral::test::kDisclaimer;
using quendral::test::ReadFile;
using quendral::test::ReadIni;
using quendral::test::ShownMessage;
using quendral::test::WriteFile;

class StartupTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private slots:
    void init() { OpenHome(); }
    void cleanup() { CloseHome(); }

    // The title picture shows at most once per run, so the tests that look for it come
    // before any other start.
    void declinedDisclaimerLeavesNoTrace() {
        const QWidgetList before = QApplication::topLevelWidgets();
        m_app = std::make_unique<CQuendralApp>();
        m_prompts->QueueButton(QMessageBox::No);
        QVERIFY(!m_app->InitInstance({}));

        QCOMPARE(m_prompts->dialogs, 1);
        const ShownMessage& box = m_prompts->messages.front();
        QCOMPARE(box.text, QString::fromLatin1(kDisclaimer));
        QCOMPARE(box.text.count(u'\n'), 18);
        QCOMPARE(box.caption, QStringLiteral("Quendral"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);

        QVERIFY(!m_app->MainFrame());
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QVERIFY(!SplashWindow::Current());
        // Nothing written anywhere: no profile, no desktop files.
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("config"))));
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
    }

    // Asking for the usage or the version is answered on standard output alone: no
    // disclaimer, no window, no profile, no desktop files, and success.
    void helpAndVersionShowNoWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("version after a print request")
            << QStringList{"-p", "jones.doc", "--version"};
    }
    void helpAndVersionShowNoWindow() {
        QFETCH(QStringList, arguments);
        const QWidgetList before = QApplication::topLevelWidgets();
        m_app = std::make_unique<CQuendralApp>();
        QVERIFY(!m_app->InitInstance(arguments));
        QCOMPARE(m_prompts->dialogs, 0);
        QCOMPARE(m_app->ExitCode(), 0);
        QVERIFY(!m_app->MainFrame());
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("config"))));
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
    }

    void splashOnlyWithoutEmbedding() {
        QVERIFY(StartRaw({QStringLiteral("-Embedding")}));
        QVERIFY(!SplashWindow::Current());
        m_app.reset();
        QVERIFY(StartRaw());
        QVERIFY2(SplashWindow::Current(), "no title picture, or one was already shown");
        SplashWindow::Current()->Dismiss();
    }

    void acceptedDisclaimerShowsUntitledWindow() {
        QVERIFY(Start());
        QVERIFY(Frame()->isVisible());
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
        QVERIFY(m_prompts->messages.empty());
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral("/Unregister");
        QTest::newRow("none") << QStringList() << true << "Untitled - Quendral"
                              << "";
        QTest::newRow("relative name") << QStringList{"smith.doc"} << true << "smith.doc - Quendral"
                                       << "";
        QTest::newRow("absolute path")
            << QStringList{"@/smith.doc"} << true << "smith.doc - Quendral"
            << "";
        QTest::newRow("absolute path that reads like a switch")
            << QStringList{missing} << false << "" << missing + " was not found.";
        QTest::newRow("embedding, then a name")
            << QStringList{"-embedding", "smith.doc"} << true << "smith.doc - Quendral"
            << "";
        QTest::newRow("unknown switch and extra names")
            << QStringList{"-dde", "smith.doc", "jones.doc"} << true << "smith.doc - Quendral"
            << "";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, started);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QVERIFY(WriteFile(Case(QStringLiteral("smith.doc")), ""));
        QDir::setCurrent(Case(QString()));
        arguments.replaceInStrings(QStringLiteral("@"), Case(QString()).chopped(1));

        QCOMPARE(Start(arguments), started);
        QCOMPARE(Message(), message);
        if (!started)
            return;
        QVERIFY(Frame()->isVisible());
        QCOMPARE(Title(), title);
        if (title != QStringLiteral("Untitled - Quendral"))
            QCOMPARE(Recent(), QStringList{Case(QStringLiteral("smith.doc"))});
    }

    // Printing from the command line reads the file's case and prints it as it stands: no
    // window of the program is built for it, whether the print goes through or (with no
    // scheduler here) is refused with its reason.
    void printingBuildsNoWindow() {
        QVERIFY(WriteFile(Case(QStringLiteral("smith.doc")), ""));
        const QWidgetList before = QApplication::topLevelWidgets();
        QVERIFY(!Start({QStringLiteral("-p"), Case(QStringLiteral("smith.doc"))}));
        QVERIFY(!m_app->MainFrame());
        QCOMPARE(m_app->Document()->Title(), QStringLiteral("smith.doc"));
        QCOMPARE(QApplication::topLevelWidgets(), before);
    }

    void unregisterRemovesRegistrationOnly() {
        QVERIFY(Start()); // registers the program with the desktop
        SaveAs(Case(QStringLiteral("jones.doc")));
        Stop();
        const QStringList registered = DesktopIntegrationFiles();
        QVERIFY(QFileInfo::exists(registered.front()));
        const QByteArray profile = ReadFile(ProfilePath());
        QVERIFY(profile.contains("jones.doc"));

        QVERIFY(!Start({QStringLiteral("-UNREGISTER")}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(Message(), QStringLiteral("System registry entries have been removed and the "
                                           "INI file (if any) was deleted."));
        QCOMPARE(m_prompts->messages.front().caption, QStringLiteral("Quendral"));
        for (const QString& file : registered)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        QVERIFY(!m_app->MainFrame() || !m_app->MainFrame()->isVisible());
        m_app.reset();
        QCOMPARE(ReadFile(ProfilePath()), profile);
    }

    // A file that cannot be removed is reported, not covered by the message that all is gone.
    void unregisterThatFailsSaysSo() {
        const QString entry = DesktopIntegrationFiles().front();
        QVERIFY(WriteFile(entry + QStringLiteral("/in-the-way"), "x")); // a folder in its place
        QVERIFY(!Start({QStringLiteral("-Unregister")}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(m_prompts->messages.front().icon, QMessageBox::Warning);
        QVERIFY2(Message().contains(entry), qPrintable(Message()));
        QCOMPARE(m_app->ExitCode(), 1);
    }

    // A desktop logging out sends SIGTERM: the run ends the ordinary way, and what only the
    // exit writes (the preview's page count) is written.
    void terminationSignalEndsTheRunCleanly() {
        QVERIFY(Start());
        m_app->Printing().ChoosePreviewPages(2);
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        // Only a safety net, should the signal never be seen: the test would otherwise hang.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 128 + SIGTERM);
        QVERIFY(m_app->Terminating());
        QCOMPARE(m_app->ExitCode(), 128 + SIGTERM);
        QVERIFY(!Frame()->isVisible());
        m_app->ExitInstance();
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Settings/PreviewPages")),
                 QStringLiteral("2"));
        QVERIFY(m_prompts->messages.empty());
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
