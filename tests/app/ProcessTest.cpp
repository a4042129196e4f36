// The program in a process of its own, for the faults only a process shows: a signal at any
// moment of a run (a modal box of start-up, the main window, a message inside the print
// dialog), a file name that would freeze the window, two instances at once, a user without a
// home folder, and printing with no display and with the notice declined. Most runs are
// program_probe, which runs the program as main() does and says on its standard output which
// modal window is up; without a display the program itself runs.

#include "TestHome.h"
#include "app/shell/CaseRecovery.h"
#include "store/CaseLibrary.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using quendral::test::kProfileWithoutBackupReminder;
using quendral::test::ReadFile;
using quendral::test::TestHome;
using quendral::test::WriteFile;

namespace {

// How long a run may take to come to where a test waits for it, and to end after a signal.
// Far more than either needs, even under the sanitizers; the point is that it is not for ever.
constexpr int kStartMs = 60000;
constexpr int kEndMs = 30000;

// A user id the password database does not know.
constexpr uid_t kStranger = 54321;

// One run of the probe, with what it has said so far.
struct Run {
    QProcess process;
    QString output;

    // Waits until the run has said `text`, or has ended, or the time is up.
    bool Says(const QString& text, int ms = kStartMs) {
        const QDeadlineTimer deadline(ms);
        while (!output.contains(text)) {
            if (process.state() == QProcess::NotRunning ||
                !process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
                break;
            output += QString::fromLocal8Bit(process.readAllStandardOutput());
        }
        return output.contains(text);
    }
    void Signal(int number) const { ::kill(pid_t(process.processId()), number); }
    bool Ends() {
        const bool ended = process.waitForFinished(kEndMs);
        output += QString::fromLocal8Bit(process.readAllStandardOutput());
        return ended;
    }
    // Everything it said, its errors included, for a failure's message.
    QString Diagnosis() { return output + QString::fromLocal8Bit(process.readAllStandardError()); }
};

} // namespace

class ProcessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::vector<std::unique_ptr<Run>> m_runs;

    QString Home(const QString& name = QString()) const {
        return m_home->FilePath(QStringLiteral("home/") + name);
    }
    QString ProfilePath() const { return m_home->FilePath(QStringLiteral("config/quendral.ini")); }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), Home());
        for (const char* folder : {"CONFIG", "DATA", "CACHE", "STATE"})
            environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                               m_home->FilePath(QString::fromLatin1(folder).toLower()));
        // A scheduler that is not there: no printer at all, whatever the machine has.
        environment.insert(QStringLiteral("CUPS_SERVER"), m_home->FilePath(QStringLiteral("none")));
        return environment;
    }

    Run& Start(const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment()) {
        m_runs.push_back(std::make_unique<Run>());
        Run& run = *m_runs.back();
        run.process.setProcessEnvironment(environment.isEmpty() ? Environment() : environment);
        run.process.setWorkingDirectory(Home());
        run.process.start(QStringLiteral(QUENDRAL_PROBE), arguments);
        return run;
    }

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        QVERIFY(m_home->IsValid());
        QVERIFY(QDir().mkpath(Home()));
    }
    void cleanup() {
        // Whatever a failed test left running goes the hard way.
        for (const auto& run : m_runs) {
            if (run->process.state() != QProcess::NotRunning) {
                run->process.kill();
                run->process.waitForFinished(kEndMs);
            }
        }
        m_runs.clear();
        m_home.reset();
    }

    // SIGTERM (a logout), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) end the program the
    // ordinary way wherever it waits: a box of start-up goes as if answered and start-up ends,
    // while a run that got as far as the main window writes its profile as after File Exit.
    // The status is 128 plus the signal's number, as a shell gives it, so a caller can tell.
    void signalEndsTheRunWhereverItWaits_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("waitsOn");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("profileWritten");
        const QStringList accept{QStringLiteral("--accept-disclaimer")};
        // clang-format off
        QTest::newRow("disclaimer, SIGTERM")
            << QStringList() << "QUENDRAL - TOVRIN" << SIGTERM << 128 + SIGTERM << false;
        QTest::newRow("file not found, SIGHUP")
            << accept + QStringList{"--", "@missing.doc"} << "was not found." << SIGHUP << 128 + SIGHUP << false;
        QTest::newRow("-p without a printer, SIGTERM")
            << accept + QStringList{"--", "-p", "@case.doc"} << "Could not start print job."
            << SIGTERM << 128 + SIGTERM << false;
        QTest::newRow("-Unregister, SIGINT")
            << accept + QStringList{"--", "-Unregister"} << "System registry entries have been removed"
            << SIGINT << 128 + SIGINT << false;
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            QTest::addRow("main window, signal %d", signal)
                << accept << "running" << signal << 128 + signal << true;
        QTest::newRow("Print to File onto a pipe, SIGTERM")
            << accept + QStringList{"--print-to", "@pipe"} << "@pipe is not a regular file."
            << SIGTERM << 128 + SIGTERM << true;
        // clang-format on
    }
    void signalEndsTheRunWhereverItWaits() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, waitsOn);
        QFETCH(int, signal);
        QFETCH(int, exitCode);
        QFETCH(bool, profileWritten);
        QVERIFY(WriteFile(Home(QStringLiteral("case.doc")), ""));
        QCOMPARE(::mkfifo(QFile::encodeName(Home(QStringLiteral("pipe"))).constData(), 0600), 0);
        arguments.replaceInStrings(QStringLiteral("@"), Home());
        waitsOn.replace(QStringLiteral("@"), Home());

        Run& run = Start(arguments);
        // A window that froze on the pipe never gets as far as its message.
        QVERIFY2(run.Says(waitsOn), qPrintable(run.Diagnosis()));
        run.Signal(signal);
        QVERIFY2(run.Ends(), "still running after the signal");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), exitCode);
        QCOMPARE(QFileInfo::exists(ProfilePath()), profileWritten);
        if (arguments.isEmpty()) { // nothing at all is written before the disclaimer is accepted
            QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("config"))));
            QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
        }
        struct stat pipe {};
        QCOMPARE(::stat(QFile::encodeName(Home(QStringLiteral("pipe"))).constData(), &pipe), 0);
        QVERIFY(S_ISFIFO(pipe.st_mode));
    }

    // A signal while the program asks whether to restore the case an earlier run left unsaved:
    // the run ends (it used to stay on with no window, holding the copy's lock), and the copy
    // waits for the next start, its lock free for that start to take.
    void signalAtTheRecoveryQuestionKeepsTheCopy_data() {
        QTest::addColumn<int>("signal");
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            QTest::addRow("signal %d", signal) << signal;
    }
    void signalAtTheRecoveryQuestionKeepsTheCopy() {
        QFETCH(int, signal);
        const QString folder = m_home->FilePath(QStringLiteral("state/quendral/recovery"));
        {
            quendral::CaseRecovery left(folder);
            quendral::CaseRecord record;
            record.patientName = "Jane Doe";
            QString error;
            QVERIFY2(left.Write(record, QString(), &error), qPrintable(error));
        } // gone as a killed run goes: copy kept, lock let go
        const QStringList copies = QDir(folder).entryList({QStringLiteral("*.case")});
        QCOMPARE(copies.size(), 1);
        const QByteArray copy = ReadFile(folder + u'/' + copies.front());

        Run& run = Start({QStringLiteral("--accept-disclaimer")});
        QVERIFY2(run.Says(QStringLiteral("shown: Quendral stopped before the changes to Untitled")),
                 qPrintable(run.Diagnosis()));
        run.Signal(signal);
        QVERIFY2(run.Ends(), "still running after the signal");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 128 + signal);

        QCOMPARE(ReadFile(folder + u'/' + copies.front()), copy);
        quendral::CaseRecovery next(folder);
        const QList<quendral::CaseRecovery::Orphan> offered = next.FindOrphans();
        QCOMPARE(offered.size(), qsizetype(1));
        QCOMPARE(offered.front().record.patientName, std::string("Jane Doe"));
    }

    void printingWithoutADisplaySaysWhy_data() {
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; empty for none
        QTest::addColumn<QString>("x11");      // DISPLAY
        QTest::addColumn<QString>("wayland");  // WAYLAND_DISPLAY
        QTest::addColumn<QStringList>("arguments");
        const QStringList print{QStringLiteral("-p"), QStringLiteral("@case.doc")};
        const QStringList printTo{QStringLiteral("-pt"), QStringLiteral("@case.doc"),
                                  QStringLiteral("queue"), QStringLiteral("driver"),
                                  QStringLiteral("port")};
        // clang-format off
        QTest::newRow("no display named, -p")   << QString() << QString() << QString() << print;
        QTest::newRow("no display named, -pt")  << QString() << QString() << QString() << printTo;
        QTest::newRow("X11 asked for, none")    << "xcb" << QString() << QString() << print;
        QTest::newRow("an X11 display gone")    << QString() << ":9871" << QString() << print;
        QTest::newRow("a Wayland display gone") << QString() << QString() << "wayland-9871" << print;
        QTest::newRow("Wayland, then X11")      << "wayland;xcb" << ":9871" << "wayland-9871" << print;
        // Qt puts the argument before the environment.
        QTest::newRow("X11 asked for by argument") << "offscreen" << QString() << QString()
                                                << QStringList{"-platform", "xcb"} + print;
        // clang-format on
    }
    // "-p" and "-pt" from a terminal with no desktop: not Qt's abort (status 134) with its
    // words about platform plugins, but one line that says what printing needs, and status 1.
    void printingWithoutADisplaySaysWhy() {
        QFETCH(QString, platform);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(QStringList, arguments);
        QVERIFY(WriteFile(Home(QStringLiteral("case.doc")), ""));
        arguments.replaceInStrings(QStringLiteral("@"), Home());
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home());
        for (const auto& [name, value] :
             {std::pair{"QT_QPA_PLATFORM", platform}, std::pair{"DISPLAY", x11},
              std::pair{"WAYLAND_DISPLAY", wayland}}) {
            environment.remove(QLatin1String(name));
            if (!value.isEmpty())
                environment.insert(QLatin1String(name), value);
        }
        m_runs.push_back(std::make_unique<Run>());
        Run& run = *m_runs.back();
        run.process.setProcessEnvironment(environment);
        run.process.start(QStringLiteral(QUENDRAL_PROGRAM), arguments);
        QVERIFY2(run.Ends(), "still running");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(run.process.readAllStandardError()),
                 QStringLiteral("quendral: printing needs the desktop, where the educational-use "
                                "notice must be accepted first, and no display can be reached\n"));
        // Nothing was done: not even the desktop entry that every accepted start writes.
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
    }

    void declinedNoticeEndsTheRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // clang-format off
        QTest::newRow("a window")  << QStringList() << 0;
        QTest::newRow("a file")    << QStringList{"@case.doc"} << 0;
        QTest::newRow("-p")        << QStringList{"-p", "@case.doc"} << 1;
        QTest::newRow("-pt")       << QStringList{"-pt", "@case.doc", "queue", "driver", "port"} << 1;
        // clang-format on
    }
    // Declining the notice ends the run before anything happens; for a print command nothing
    // was printed, and its caller is told so by the status.
    void declinedNoticeEndsTheRun() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QVERIFY(WriteFile(Home(QStringLiteral("case.doc")), ""));
        arguments.replaceInStrings(QStringLiteral("@"), Home());
        Run& run = Start(QStringList{QStringLiteral("--decline-disclaimer"), QStringLiteral("--")} +
                         arguments);
        QVERIFY2(run.Ends(), "still running");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), exitCode);
        QVERIFY2(!run.output.contains(QStringLiteral("shown:")), qPrintable(run.Diagnosis()));
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
    }

    // Two windows opened at the same moment, each with its own file: the profile ends up with
    // both, every time. Without a lock between reading the profile and writing it back, one
    // run in a few drops the other's entry.
    void twoInstancesKeepBothEntries() {
        constexpr int kRounds = 10;
        QStringList lost;
        for (int round = 0; round < kRounds; ++round) {
            QFile::remove(ProfilePath());
            const QString first = Home(QStringLiteral("first-%1.doc").arg(round));
            const QString second = Home(QStringLiteral("second-%1.doc").arg(round));
            QVERIFY(WriteFile(first, "") && WriteFile(second, ""));
            const QStringList probe{QStringLiteral("--accept-disclaimer"), QStringLiteral("--exit"),
                                    QStringLiteral("--")};
            Run& one = Start(probe + QStringList{first});
            Run& two = Start(probe + QStringList{second});
            QVERIFY2(one.Ends() && two.Ends(), "an instance did not end");
            QCOMPARE(one.process.exitCode(), 0);
            QCOMPARE(two.process.exitCode(), 0);
            const QByteArray profile = ReadFile(ProfilePath());
            for (const QString& file : {first, second}) {
                if (!profile.contains(QFile::encodeName(file)))
                    lost << file;
            }
        }
        QCOMPARE(lost, QStringList());
    }

    // A user whom neither HOME nor the password database gives a home: the program runs,
    // keeps no profile, writes nothing at the top of the file system, and says so once.
    void noHomeFolderKeepsNoProfile() {
        if (::geteuid() != 0)
            QSKIP("only root can run the program as a user the system does not know");
        if (::getpwuid(kStranger))
            QSKIP("the test's stranger is known to this system");
        QVERIFY(QFile::setPermissions(Home(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(m_home->Path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ExeOther));
        QVERIFY(WriteFile(Home(QStringLiteral("case.doc")), ""));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name == u"HOME" || name.startsWith(QStringLiteral("XDG_")))
                environment.remove(name);
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("CUPS_SERVER"), m_home->FilePath(QStringLiteral("none")));
        m_runs.push_back(std::make_unique<Run>());
        Run& run = *m_runs.back();
        run.process.setProcessEnvironment(environment);
        run.process.setWorkingDirectory(Home());
        run.process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kStranger) != 0 ||
                ::setuid(kStranger) != 0)
                ::_exit(125);
        });
        run.process.start(QStringLiteral(QUENDRAL_PROBE),
                          {QStringLiteral("--accept-disclaimer"), QStringLiteral("--answer"),
                           QStringLiteral("--exit"), QStringLiteral("--"),
                           Home(QStringLiteral("case.doc"))});
        QVERIFY2(run.Ends(), "still running");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.process.exitCode() == 0, qPrintable(run.Diagnosis()));
        QVERIFY2(run.output.contains(QStringLiteral("running")), qPrintable(run.Diagnosis()));
        const QString said = QStringLiteral("shown: The list of recently used files could not be "
                                            "saved. | There is no home folder");
        QVERIFY2(run.output.count(said) == 1, qPrintable(run.Diagnosis()));
        QCOMPARE(run.output.count(QStringLiteral("shown:")), 1);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.config/quendral.ini")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/applications/quendral.desktop")));
        QCOMPARE(QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("case.doc")});
    }

    // A library visit edited and not saved, and the program killed outright: neither the name
    // typed, nor the prescription, nor the label of a symptom ticked is anywhere in plain text
    // under the home, temporary files included; the unsaved edit lies sealed in the recovery copy.
    void killedLibraryEditLeavesNothingInTheClear() {
        const QString location = m_home->FilePath(QStringLiteral("data/quendral/library.sqlite"));
        const QString passphrase = QStringLiteral("probe passphrase");
        QString visit;
        {
            auto secret = quendral::crypto::SecretBytes::CopyOf(passphrase.toStdString());
            auto made = quendral::store::CaseLibrary::Create(location, *secret,
                                                             quendral::crypto::kCheapestKdfCost);
            QVERIFY(made);
            quendral::store::CaseLibrary& library = *made.Value().library;
            quendral::store::PatientParticulars particulars;
            particulars.caseNumber = "17";
            particulars.name = "Jane Doe";
            const auto patient = library.AddPatient(particulars);
            QVERIFY(patient);
            quendral::store::VisitContent content;
            content.date = {2026, 3, 5};
            const auto added = library.AddVisit(patient.Value().id, content);
            QVERIFY(added);
            visit = added.Value().id.text;
        }
        QVERIFY(WriteFile(ProfilePath(), kProfileWithoutBackupReminder));
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("TMPDIR"), Home(QStringLiteral("tmp")));
        QVERIFY(QDir().mkpath(Home(QStringLiteral("tmp"))));
        Run& run =
            Start({QStringLiteral("--accept-disclaimer"), QStringLiteral("--edit-visit"), visit},
                  environment);
        run.process.write((passphrase + QStringLiteral("\nZenobia Quartermaine\nXylocarpa "
                                                       "tincture\n"))
                              .toUtf8());
        QVERIFY2(run.Says(QStringLiteral("edited")), qPrintable(run.Diagnosis()));
        const QString recovery = m_home->FilePath(QStringLiteral("state/quendral/recovery"));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(recovery).entryList({QStringLiteral("*.case")}).isEmpty(),
                                 kStartMs);
        run.process.kill(); // SIGKILL
        QVERIFY(run.Ends());
        const QStringList copies = QDir(recovery).entryList({QStringLiteral("*.case")});
        QCOMPARE(copies.size(), 1);
        QVERIFY(ReadFile(recovery + u'/' + copies.front()).contains("\"sealed\""));

        int files = 0;
        QDirIterator it(m_home->Path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = ReadFile(path);
            ++files;
            for (const QByteArray& secret :
                 {QByteArray("Zenobia"), QByteArray("Quartermaine"), QByteArray("Xylocarpa"),
                  QByteArray("Jane Doe"), QByteArray("Allergies")})
                QVERIFY2(!bytes.contains(secret),
                         qPrintable(path + u' ' + QString::fromUtf8(secret)));
        }
        QVERIFY(files > 2); // the library, the recovery copy, its lock at least
    }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "ProcessTest.moc"
