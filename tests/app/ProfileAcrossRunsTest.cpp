// The profile as runs of the program share it: the recently-used list and the symptoms' Tab
// order across restarts and between two windows at once, and a profile that cannot be read or
// written.

#include "ProgramFixture.h"
#include "app/form/IndicationControls.h"
#include "app/shell/Profile.h"

#include <QFile>
#include <QtTest>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quendral;
using quendral::test::IniFile;
using quendral::test::ReadFile;
using quendral::test::ReadIni;
using quendral::test::WriteFile;

class ProfileAcrossRunsTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private slots:
    void init() { OpenHome(); }
    void cleanup() { CloseHome(); }

    // Newest first, at most four, kept across runs in the profile as a plain INI reader
    // expects it.
    void recentFilesSurviveARestart() {
        QVERIFY(Start());
        for (const char* name : {"a.doc", "b.doc", "c.doc", "d.doc", "e.doc"})
            SaveAs(Case(QString::fromLatin1(name)));
        SaveAs(Case(QStringLiteral("c.doc"))); // again: to the top, not listed twice
        QStringList expected;
        for (const char* name : {"c.doc", "e.doc", "d.doc", "b.doc"})
            expected << Case(QString::fromLatin1(name));
        QCOMPARE(Recent(), expected);

        // Numbered from 1 with paths no longer than a menu can show, the placeholder gone.
        const QList<QAction*> entries = RecentEntries();
        QCOMPARE(entries.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QString text = entries.at(i)->text();
            QVERIFY2(text.startsWith(QStringLiteral("&%1 ").arg(i + 1)), qPrintable(text));
            QVERIFY2(text.size() - 3 <= 30, qPrintable(text));
            QVERIFY2(text.endsWith(QFileInfo(expected.at(i)).fileName()), qPrintable(text));
        }
        for (QAction* action : MenuNamed(QStringLiteral("&File"))->actions())
            QVERIFY(!(action->isVisible() && action->text() == QStringLiteral("Recent File")));
        Stop();

        const IniFile ini = ReadIni(ProfilePath());
        QCOMPARE(ini.groups, (QStringList{"Recent File List", "Settings"}));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ini.values.value(QStringLiteral("Recent File List/File%1").arg(i + 1)),
                     expected.at(i));
        QVERIFY(!ini.values.contains(QStringLiteral("Recent File List/File5")));

        QVERIFY(Start());
        QCOMPARE(Recent(), expected);
        QCOMPARE(RecentEntries().size(), 4);
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
    }

    // View > Symptoms in Number Order holds for the rest of the run and the runs after it. A
    // run that leaves it alone leaves the profile's value alone, whatever another window of the
    // program wrote meanwhile.
    void symptomOrderSurvivesARestart() {
        const auto tabAfterEmail = [this] {
            QWidget* next = View()->Control(ctl::kEmail)->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            return next;
        };
        const auto abscess = [this] { return View()->Control(ControlIdOf(SymptomIndex(1))); };
        QAction* option = nullptr;
        QVERIFY(Start());
        option = Frame()->Action(cmd::kViewSymptomsInNumberOrder);
        QVERIFY(option->isCheckable() && !option->isChecked());
        QVERIFY(tabAfterEmail() != abscess());
        option->trigger();
        QVERIFY(option->isChecked());
        QCOMPARE(tabAfterEmail(), abscess());
        Stop();
        const QString key = QStringLiteral("Settings/SymptomsInNumberOrder");
        QCOMPARE(ReadIni(ProfilePath()).values.value(key), QStringLiteral("1"));

        QVERIFY(Start());
        QVERIFY(Frame()->Action(cmd::kViewSymptomsInNumberOrder)->isChecked());
        QCOMPARE(tabAfterEmail(), abscess());
        Profile other(ProfilePath());
        other.Load();
        other.SetSymptomsInNumberOrder(false);
        QVERIFY(other.Save());
        Stop();
        QCOMPARE(ReadIni(ProfilePath()).values.value(key), QStringLiteral("0"));
    }

    // The list goes to the profile as soon as it changes, merged with what another window of
    // the program wrote meanwhile, so that neither loses the other's entries.
    void recentFilesAreWrittenWhenTheyChange() {
        const QString a = Case(QStringLiteral("a.doc")), b = Case(QStringLiteral("b.doc")),
                      c = Case(QStringLiteral("c.doc"));
        QVERIFY(Start());
        SaveAs(a);
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")), a);

        // Another window saves b.doc (it read a.doc from the profile first).
        Profile other(ProfilePath());
        QCOMPARE(other.Load(), Profile::State::Read);
        other.SetRecentFiles({b, a});
        QVERIFY(other.Save());

        SaveAs(c);
        QCOMPARE(Recent(), (QStringList{c, b, a}));
        Stop();
        const IniFile ini = ReadIni(ProfilePath());
        QCOMPARE((QStringList{ini.values.value(QStringLiteral("Recent File List/File1")),
                              ini.values.value(QStringLiteral("Recent File List/File2")),
                              ini.values.value(QStringLiteral("Recent File List/File3"))}),
                 (QStringList{c, b, a}));
        QVERIFY(m_prompts->messages.empty());
    }

    void unusableProfileStillStarts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder");
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01") +
                                       QByteArray(3, '\0') +
                                       "[Recent File List]\nFile1=/tmp/x.doc\n"
                                << false;
        QTest::newRow("not an INI file")
            << QByteArray("<?xml version=\"1.0\"?>\n<a>=</a>\n[") << false;
        QTest::newRow("folder in its place") << QByteArray() << true;
    }
    void unusableProfileStillStarts() {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        QVERIFY(QDir().mkpath(QFileInfo(ProfilePath()).absolutePath()));
        QVERIFY(folder ? QDir().mkpath(ProfilePath()) : WriteFile(ProfilePath(), content));
        QVERIFY(Start());
        QVERIFY(Frame()->isVisible());
        QVERIFY(Recent().isEmpty());
        QVERIFY(m_prompts->messages.empty());
        Stop(); // and ends without harm, whether or not the profile can be written
    }

    // A profile that cannot be written is said once; the list still works for the rest of
    // the run.
    void unsavableProfileIsReportedOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe in its place") << "fifo";
        QTest::newRow("link to nothing") << "dangling link";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full disk") << "full";
        // Marked read-only by its owner: kept as it is even by an administrator.
        QTest::newRow("read-only file") << "read-only file";
    }
    void unsavableProfileIsReportedOnce() {
        QFETCH(QString, kind);
        const QString folder = QFileInfo(ProfilePath()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray profileName = QFile::encodeName(ProfilePath());
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(profileName.constData(), 0600), 0);
        } else if (kind == u"dangling link") {
            QVERIFY(QFile::link(m_home->FilePath(QStringLiteral("nowhere/quendral.ini")),
                                ProfilePath()));
        } else if (kind == u"read-only file") {
            QVERIFY(WriteFile(ProfilePath(), "; kept as it is\n"));
            QVERIFY(QFile::setPermissions(ProfilePath(), QFileDevice::ReadOwner |
                                                             QFileDevice::ReadGroup |
                                                             QFileDevice::ReadOther));
        } else if (kind == u"read-only") {
            if (::geteuid() == 0)
                QSKIP("root writes into a read-only folder");
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            m_readOnlyFolder = folder;
        } else {
            if (::geteuid() != 0)
                QSKIP("only root can mount a small file system");
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") !=
                0)
                QSKIP("no tmpfs can be mounted here");
            m_mounted = folder;
            QFile filler(folder + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
        }

        QVERIFY(Start());
        const QString a = Case(QStringLiteral("a.doc")), b = Case(QStringLiteral("b.doc"));
        SaveAs(a);
        SaveAs(b);
        QCOMPARE(Recent(), (QStringList{b, a}));
        Stop();
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().startsWith(
                     QStringLiteral("The list of recently used files could not be saved.")) &&
                     Message().contains(ProfilePath()),
                 qPrintable(Message()));
        if (kind == u"fifo")
            QVERIFY(QFileInfo(ProfilePath()).isFile() == false &&
                    QFileInfo(ProfilePath()).exists());
        if (kind == u"dangling link")
            QVERIFY(QFileInfo(ProfilePath()).isSymLink() && !QFileInfo::exists(ProfilePath()));
        if (kind == u"read-only file") {
            QCOMPARE(ReadFile(ProfilePath()), QByteArray("; kept as it is\n"));
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(ProfilePath()).constData(), &info), 0);
            QCOMPARE(info.st_mode & 07777, mode_t(0444));
        }
    }

    // Another window of the program holding the profile for longer than a write ever takes
    // keeps this one from writing for a moment: said once, and the entry goes to the file
    // with the next change, merged with what the other window wrote.
    void profileHeldByAnotherWindow() {
        const QString a = Case(QStringLiteral("a.doc"));
        const QString b = Case(QStringLiteral("b.doc"));
        const QString other = Case(QStringLiteral("other.doc"));
        QVERIFY(WriteFile(ProfilePath(),
                          "[Recent File List]\nFile1=" + QFile::encodeName(other) + "\n"));
        QVERIFY(Start());
        {
            const ProfileLock otherWindow(ProfilePath());
            QCOMPARE(otherWindow.Status(), ProfileLock::State::Held);
            SaveAs(a);
        }
        QCOMPARE(Recent(), (QStringList{a, other}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(Message(), QStringLiteral("The list of recently used files could not be saved.\n"
                                           "%1 is in use by another running Quendral.")
                                .arg(ProfilePath()));
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")),
                 other);

        SaveAs(b);
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        const IniFile ini = ReadIni(ProfilePath());
        QCOMPARE((QStringList{ini.values.value(QStringLiteral("Recent File List/File1")),
                              ini.values.value(QStringLiteral("Recent File List/File2")),
                              ini.values.value(QStringLiteral("Recent File List/File3"))}),
                 (QStringList{b, a, other}));
    }

    // A profile that cannot be read is kept under another name before a new one is written,
    // and the user hears of it once.
    void unreadableProfileIsSetAsideOnce() {
        QVERIFY(WriteFile(ProfilePath(), "[Recent File List]\nFile1=/a.doc\n"));
        QVERIFY(QFile::resize(ProfilePath(), Profile::kMaxProfileBytes + 1));
        QVERIFY(Start());
        QVERIFY(Recent().isEmpty());
        QVERIFY(m_prompts->messages.empty());
        SaveAs(Case(QStringLiteral("a.doc")));
        SaveAs(Case(QStringLiteral("b.doc")));
        Stop();
        const QString aside = ProfilePath() + QStringLiteral(".unreadable");
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().contains(ProfilePath()) && Message().contains(aside),
                 qPrintable(Message()));
        QCOMPARE(QFileInfo(aside).size(), Profile::kMaxProfileBytes + 1);
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")),
                 Case(QStringLiteral("b.doc")));
    }
};

QTEST_MAIN(ProfileAcrossRunsTest)
#include "ProfileAcrossRunsTest.moc"
