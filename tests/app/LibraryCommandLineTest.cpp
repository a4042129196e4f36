// The case library's command line, run as the built program in processes of their own, with
// no display, the passphrase handed over through a pipe's descriptor: what it prints, what it
// leaves on disk, and its exit status. Libraries are made in this process at the cheapest key
// cost, except in the one test of the machine's own cost. "--explain", which needs no library
// but runs the same way, is here too.
//
// Every test runs on a library file (SQLite) or, when tools/postgres-test.sh started a private
// PostgreSQL server for the run, on a fresh empty database there: the same verbs must give the
// same results on both. A test that checks what only one of them has (a
// file's mode, the default place) says so where it skips the other.

#include "LibraryTestSupport.h"
#include "TestHome.h"
#include "crypto/WrappedKey.h"
#include "engine/Explanation.h"
#include "engine/VisitComparison.h"
#include "store/CaseFile.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"
#include "store/ServerLogin.h"
#include "tests/store/LibraryTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quendral;
using namespace quendral::store;
using quendral::test::ReadFile;
using quendral::test::TestHome;
using quendral::test::WriteFile;

namespace {

// Two minutes, in milliseconds, for a program to start, to finish or to say something. It bounds a
// hang; a run that outlasts it is returned with status -1, which no test expects.
constexpr int kRunMs = 120000;
// It has letters outside ASCII, so its UTF-8 bytes must come through the pipe unchanged.
// wrongPassphraseChangesNothing gives the same words without the marks on the letters.
const QString kPassphrase = QStringLiteral("Kolibri über Åland");

using store::test::Secret;

// The day is the only part of the date a caller chooses, so it must be a day of November. The
// three ticks are counted from 0: index 2 is symptom 3, "3. Allergies". The tests expect the count
// 3 in the list and in the CSV, and look for "Natrum" and "Rue des" in what the program leaves
// behind, so changing these texts weakens those searches.
CaseRecord Case(const std::string& caseNumber, const std::string& name, int day) {
    CaseRecord record = FreshCase({2026, 11, day});
    record.caseNumber = caseNumber;
    record.patientName = name;
    record.address = "Rue des Écoles 4, Lyon";
    record.prescription = "Natrum muriaticum 200C";
    record.ticks[2] = record.ticks[40] = record.ticks[120] = true;
    record.analysisDone = true;
    record.symptomsSelected = "3";
    record.analysisResult = "Natrum Mur 200C\r\nSepia 30C\r\n";
    return record;
}

// Also the yardstick for exports: a visit that was edited in the library must come out as exactly
// these bytes.
QByteArray Encoded(const CaseRecord& record) {
    QString problem;
    return EncodeCaseFile(record, &problem);
}

// A status of -1 means that the program did not finish in time or was ended by a signal, since
// real exit codes are not negative.
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

// Each test makes or fills a library in this process, runs the program on the same location and
// then compares output, status and stored data. The members are made anew by init() before every
// test, and Library() and Environment() read them at each run, so a test that changes m_home,
// m_location or m_language changes what the next run sees.
class LibraryCommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QTemporaryDir> m_files;               // case files, outside the home
    // Calling it gives the location of a fresh database; an optional name tells a second one apart
    // from the first.
    std::unique_ptr<store::test::LibraryPlaces> m_places; // the server's fresh databases
    // Some tests change it midway, to a database restored into or to a location with another role,
    // and every later Library(), Unlocked() and Kept() follows.
    QString m_location;                                   // the library the test works on
    QString m_language;                                   // the program's LC_ALL, if any

    // The default place of the library in the test's home, where a file library lives.
    QString LibraryPath() const {
        return m_home->FilePath(QStringLiteral("data/quendral/library.sqlite"));
    }
    // Reads the row of initTestCase_data(), so it can be called only while a test or its init()
    // runs.
    static bool OnServerRow() {
        QFETCH_GLOBAL(QString, backend);
        return backend == QLatin1String("postgresql");
    }
    // Everything the library keeps, to compare before and after: the library's folder, file by
    // file, or on the server every row of every table.
    QMap<QString, QByteArray> Kept() const {
        // The keys are file names or table names. A database without tables gives an empty map,
        // which failedRestoreLeavesTheLibrary relies on to show that nothing stayed behind.
        QMap<QString, QByteArray> kept;
        if (!OnServerRow()) {
            const QString folder = QFileInfo(LibraryPath()).path();
            // Hidden files count too, and so does whatever SQLite keeps beside the library, so a
            // leftover journal would show up as a difference.
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                kept.insert(name, ReadFile(folder + u'/' + name));
            return kept;
        }
        {
            // The connection and its queries live in this inner block because removeDatabase()
            // below must not run while a QSqlDatabase or QSqlQuery still uses the connection. The
            // other raw connections in these tests are scoped the same way.
            QSqlDatabase raw = store::test::RawDatabase(m_location, QStringLiteral("kept"));
            for (const QString& table : raw.tables()) {
                QSqlQuery query(raw);
                // Sorting by the first column gives the rows a fixed order; without it the server
                // may return the same rows in another order and two equal states would compare as
                // different.
                if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)))
                    qWarning("%s", qPrintable(query.lastError().text()));
                QByteArray rows;
                while (query.next()) {
                    for (int column = 0; column < query.record().count(); ++column)
                        rows += query.value(column).toByteArray() + '\t';
                    rows += '\n';
                }
                kept.insert(table, rows);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kept"));
        return kept;
    }
    // Kept apart from m_home on purpose: the case files are plain text, and the tests that search
    // the home for patients' words would otherwise find them here.
    QString File(const QString& name) const { return m_files->filePath(name); }

    // Starts from an empty environment instead of this process's own, so the program finds neither
    // the settings nor the library nor the language of whoever runs the tests.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), m_home->FilePath(QStringLiteral("home")));
        // "DATA", for instance, becomes XDG_DATA_HOME with the folder "data" in the test's home,
        // which is where LibraryPath() expects the default library.
        for (const char* folder : {"CONFIG", "DATA", "CACHE", "STATE"})
            environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                               m_home->FilePath(QString::fromLatin1(folder).toLower()));
        // No display at all: a window, or even QApplication, would end the run here.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // With no language chosen, LC_ALL stays unset and is not inherited either.
        if (!m_language.isEmpty())
            environment.insert(QStringLiteral("LC_ALL"), m_language);
        return environment;
    }

    // Starts the program with `input` waiting in a pipe on descriptor 3, in a session of its
    // own, so that it has no terminal to ask on.
    void Start(QProcess& process, const QStringList& arguments, const QByteArray& input) {
        // A QVERIFY that fails in here returns from Start() only. Run() then finds no finished
        // program and hands back status -1, so the test that called it still fails.
        int pipe[2];
        // Close-on-exec keeps the pipe's own two ends out of programs started from here, such as
        // the second of two that run side by side.
        QVERIFY(::pipe2(pipe, O_CLOEXEC) == 0);
        // All the input is written before anyone reads it, so it must fit in the pipe's buffer;
        // more would block here for good. Closing the write end next lets the program meet the end
        // of the input after the last line instead of waiting for more.
        QVERIFY(::write(pipe[1], input.constData(), std::size_t(input.size())) == input.size());
        ::close(pipe[1]);
        const int readEnd = pipe[0];
        // Runs in the child between fork and exec, where only async-signal-safe calls are allowed;
        // setsid() and dup2() are. The descriptor is captured by value because `pipe` belongs to
        // this function.
        process.setChildProcessModifier([readEnd] {
            ::setsid();
            ::dup2(readEnd, 3);
        });
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral(QUENDRAL_PROGRAM), arguments);
        // The result is kept and checked only after the close, so that a failed start does not
        // leave the read end open. The close must not come before the start either: the child
        // takes its copy of this descriptor.
        const bool started = process.waitForStarted(kRunMs);
        ::close(readEnd);
        QVERIFY2(started, qPrintable(process.errorString()));
    }

    // By default the passphrase waits on descriptor 3 as a single line. A command that does not
    // name the descriptor simply leaves it unread.
    Finished Run(const QStringList& arguments,
                 const QByteArray& input = kPassphrase.toUtf8() + '\n') {
        QProcess process;
        Start(process, arguments, input);
        Finished finished;
        // On a timeout the default status -1 goes back, and the QProcess destructor kills the
        // program that is still running.
        if (!process.waitForFinished(kRunMs))
            return finished;
        // After a crash exitCode() means nothing, so it is replaced by -1 and cannot pass for an
        // expected 0, 1 or 2.
        finished.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        finished.out = QString::fromUtf8(process.readAllStandardOutput());
        finished.err = QString::fromUtf8(process.readAllStandardError());
        return finished;
    }

    // The options come before the verbs. Whoever uses this must hand Start() or Run() an input
    // whose lines match the descriptors asked for; serverPassword puts a second line in front for
    // that reason.
    QStringList Library(const QStringList& more) const {
        return QStringList{QStringLiteral("--library"), m_location,
                           QStringLiteral("--passphrase-fd"), QStringLiteral("3")} +
               more;
    }

    // Gives back a library that is already unlocked, or null when it could not be made. The
    // recovery code that comes with it is dropped. A bare QVERIFY(NewLibrary()) closes the library
    // again at once, so the program finds it closed.
    std::unique_ptr<CaseLibrary> NewLibrary() const {
        auto made = CaseLibrary::Create(m_location, Secret(kPassphrase), crypto::kCheapestKdfCost);
        return made ? std::move(made.Value().library) : nullptr;
    }

    // Null stands for either failure, to open or to unlock. Every call opens the library anew, so
    // it sees what the program has written in the meantime.
    std::unique_ptr<CaseLibrary> Unlocked() const {
        auto opened = CaseLibrary::Open(m_location);
        if (!opened || !opened.Value()->Unlock(Secret(kPassphrase)))
            return nullptr;
        return std::move(opened).Value();
    }

private slots:
    // One row a run: library_command_line_test runs the SQLite row, and
    // library_command_line_test_postgres, under tools/postgres-test.sh, the server's.
    void initTestCase_data() {
        // Global data: every test runs once for this row, and the tests with rows of their own run
        // each of those inside it. There is always exactly one row, so one run covers one kind of
        // library.
        QTest::addColumn<QString>("backend");
        if (store::test::OnServer())
            QTest::newRow("postgresql") << QStringLiteral("postgresql");
        else
            QTest::newRow("sqlite") << QStringLiteral("sqlite");
    }
    // The home must come before the location, because LibraryPath() lies inside it. The language
    // is cleared because the object is shared by all tests and serverPassword leaves one set.
    void init() {
        m_home = std::make_unique<TestHome>();
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->IsValid() && m_files->isValid());
        m_places = std::make_unique<store::test::LibraryPlaces>();
        m_location = OnServerRow() ? (*m_places)() : LibraryPath();
        m_language.clear();
    }
    // Gives up the databases right after each test. The home and the case files stay until the
    // next init() replaces them.
    void cleanup() { m_places.reset(); }

    void importThenExportGivesTheSameBytes();
    void importReportsEachFile();
    void listsEveryVisit();
    void wrongPassphraseChangesNothing();
    void usageErrors_data();
    void usageErrors();
    void damagedRecordIsReported();
    void killedImportLeavesWholeVisitsAndNoPlainText();
    void twoProgramsImportTheSameFilesAtOnce();
    void newLibraryAndNewPassphraseAtTheMachinesCost();
    void compareTwoVisitsOfAPatient();
    void explainPrintsTheGridOfACaseFile();
    void backupRestoresIntoAnEmptyHome();
    void backupWhileAnotherProgramSaves();
    void failedRestoreLeavesTheLibrary();
    void csvReadsBackWithFormulasDefused();
    void patientsCopyAndConsent();
    void erasureNeedsTheNameAndLeavesNoTrace();
    void serverPassword_data();
    void serverPassword();
};

// Covers both sources of an export: the bytes as they were imported while the visit is untouched,
// and the program's own writing once it was edited.
void LibraryCommandLineTest::importThenExportGivesTheSameBytes() {
    QVERIFY(NewLibrary());
    // A file the program would write differently today (an escaped "é"): the export must give
    // back this file, not the program's own writing of its case.
    QByteArray written = Encoded(Case("2026/117", "Émile Zola", 3));
    // Replaces the two UTF-8 bytes of the letter by the six characters of its JSON escape. Both
    // spell the same name, which the decoding below confirms, but the files differ in their bytes.
    written.replace("\xc3\x89mile", "\\u00c9mile");
    QVERIFY(DecodeCaseFile(written).outcome == DecodedCaseFile::Outcome::Case);
    const QByteArray plain = Encoded(Case("2026/118", "Nana Coupeau", 4));
    QVERIFY(WriteFile(File(QStringLiteral("emile.doc")), written));
    QVERIFY(WriteFile(File(QStringLiteral("nana.doc")), plain));

    const Finished imported =
        Run(Library({QStringLiteral("--import"), File(QStringLiteral("emile.doc")),
                     File(QStringLiteral("nana.doc"))}));
    QCOMPARE(imported.status, 0);
    const QStringList lines = imported.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QStringList visits;
    // An import line has four fields: the outcome, the file, the visit's id and the patient's id.
    // The exports below need the third one.
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QStringLiteral("imported"));
        visits << fields[2];
    }

    // The program inherits this mask, under which an ordinary new file would be readable by
    // everyone (0666 becomes 0644). That the export still has only the owner's rights must
    // therefore come from the program. The old mask is put back straight after the run.
    const mode_t old = ::umask(022);
    const Finished exported = Run(
        Library({QStringLiteral("--export-visit"), visits[0], File(QStringLiteral("out1.doc")),
                 QStringLiteral("--export-visit"), visits[1], File(QStringLiteral("out2.doc"))}));
    ::umask(old);
    QCOMPARE(exported.status, 0);
    QCOMPARE(ReadFile(File(QStringLiteral("out1.doc"))), written);
    QCOMPARE(ReadFile(File(QStringLiteral("out2.doc"))), plain);
    // Qt reports the rights of the owner and those of the current user separately. For a file of
    // one's own both sets appear, so 0600 takes four flags.
    QCOMPARE(QFileInfo(File(QStringLiteral("out1.doc"))).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);

    // Once edited, the visit is written afresh.
    {
        // In a block of its own, so that this process has closed the library before the program
        // opens it.
        auto library = Unlocked();
        QVERIFY(library);
        Visit visit = library->LoadVisit(VisitId{visits[0]}).Value().visit;
        visit.content.prescription = "Sulphur 30C";
        QVERIFY(library->SaveVisit(visit));
    }
    QCOMPARE(Run(Library({QStringLiteral("--export-visit"), visits[0],
                          File(QStringLiteral("out1.doc"))}))
                 .status,
             0);
    // Built from the record and not from the imported bytes: the name is expected in the program's
    // own spelling now, without the escape.
    CaseRecord edited = Case("2026/117", "Émile Zola", 3);
    edited.prescription = "Sulphur 30C";
    QCOMPARE(ReadFile(File(QStringLiteral("out1.doc"))), Encoded(edited));

    // An unknown id must be named in the error, give status 1 and leave no empty or partial file
    // at the target.
    const Finished unknown =
        Run(Library({QStringLiteral("--export-visit"), QStringLiteral("no-such-visit"),
                     File(QStringLiteral("out3.doc"))}));
    QCOMPARE(unknown.status, 1);
    QVERIFY2(unknown.err.contains(QStringLiteral("no-such-visit")), qPrintable(unknown.err));
    QVERIFY(!QFile::exists(File(QStringLiteral("out3.doc"))));
}

// Refused files must not stop the others: each file gets its own line, and the status is 1 as soon
// as one was refused.
void LibraryCommandLineTest::importReportsEachFile() {
    QVERIFY(NewLibrary());
    QVERIFY(WriteFile(File(QStringLiteral("folder/a.doc")), Encoded(Case("1", "Anna", 1))));
    QVERIFY(WriteFile(File(QStringLiteral("folder/b.doc")), Encoded(Case("2", "Bert", 2))));
    QVERIFY(WriteFile(File(QStringLiteral("letter.doc")), "Dear Anna,\n"));
    QVERIFY(WriteFile(File(QStringLiteral("empty.doc")), ""));
    QByteArray unknownVersion = Encoded(Case("3", "Cleo", 3));
    // Depends on the encoder writing the field with exactly this spacing. If that changes, the
    // replacement finds nothing and the file is imported instead of refused.
    unknownVersion.replace("\"version\": 1", "\"version\": 99");
    QVERIFY(WriteFile(File(QStringLiteral("future.doc")), unknownVersion));

    // Six arguments give seven lines, since the folder stands for its two files. The last one
    // names a file the folder has already brought in, so it must be reported as there and not
    // imported twice.
    const Finished run =
        Run(Library({QStringLiteral("--import"), File(QStringLiteral("folder")),
                     File(QStringLiteral("letter.doc")), File(QStringLiteral("empty.doc")),
                     File(QStringLiteral("future.doc")), File(QStringLiteral("missing.doc")),
                     File(QStringLiteral("folder/a.doc"))}));
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // These are only the beginnings of the lines, in the order of the arguments. Ids and the rest
    // of the reasons follow them and are not fixed here.
    const QStringList expected = {
        QStringLiteral("imported\t%1").arg(File(QStringLiteral("folder/a.doc"))),
        QStringLiteral("imported\t%1").arg(File(QStringLiteral("folder/b.doc"))),
        QStringLiteral("refused\t%1\tnot a Quendral case file")
            .arg(File(QStringLiteral("letter.doc"))),
        QStringLiteral("refused\t%1\tthe file is empty").arg(File(QStringLiteral("empty.doc"))),
        QStringLiteral("refused\t%1\t").arg(File(QStringLiteral("future.doc"))),
        QStringLiteral("refused\t%1\tNo such file").arg(File(QStringLiteral("missing.doc"))),
        QStringLiteral("already there\t%1").arg(File(QStringLiteral("folder/a.doc"))),
    };
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]), qPrintable(lines[i]));
    // The reader's own reason for the version it does not know.
    QVERIFY2(lines[4].contains(QStringLiteral("99")), qPrintable(lines[4]));
    // Two visits, not three: the file that was named twice counts once.
    QCOMPARE(Unlocked()->Overview().Value().visits.size(), std::size_t{2});

    // Everything imported: status 0.
    QCOMPARE(Run(Library({QStringLiteral("--import"), File(QStringLiteral("folder"))})).status, 0);
}

void LibraryCommandLineTest::listsEveryVisit() {
    VisitId zoe1, zoe2, abel;
    PatientId zoePatient, abelPatient;
    {
        auto library = NewLibrary();
        QVERIFY(library);
        // The later visit goes in first, so a list in the order of import would fail. The
        // lower-case name tests the sorting by name: in plain byte order "Z" (0x5A) comes before
        // "a" (0x61), and abel would wrongly end up last.
        const auto a = library->ImportCase(Case("2026/2", "Zoë\tTab", 9), "1");
        const auto b = library->ImportCase(Case("2026/2", "Zoë\tTab", 2), "2");
        const auto c = library->ImportCase(Case("2026/1", "abel", 5), "3");
        QVERIFY(a && b && c);
        zoe1 = a.Value().visit;
        zoe2 = b.Value().visit;
        abel = c.Value().visit;
        zoePatient = a.Value().patient;
        abelPatient = c.Value().patient;
    }
    const Finished run = Run(Library({QStringLiteral("--list")}));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // By name (case aside), then by date; a tab in a name is written as \t.
    const QString expected =
        QStringLiteral("%1\t%2\t2026/1\tabel\t2026-11-05\t3\n").arg(abel.text, abelPatient.text) +
        QStringLiteral("%1\t%2\t2026/2\tZoë\\tTab\t2026-11-02\t3\n")
            .arg(zoe2.text, zoePatient.text) +
        QStringLiteral("%1\t%2\t2026/2\tZoë\\tTab\t2026-11-09\t3\n")
            .arg(zoe1.text, zoePatient.text);
    QCOMPARE(run.out, expected);
}

// The passphrase must be checked before any verb acts.
void LibraryCommandLineTest::wrongPassphraseChangesNothing() {
    {
        auto library = NewLibrary();
        QVERIFY(library && library->ImportCase(Case("1", "Anna", 1), "1"));
    }
    const auto before = Kept();
    // x.doc was never written. If the import began in spite of the passphrase, it would print a
    // "refused" line, and the empty output below would not hold.
    const Finished run = Run(Library({QStringLiteral("--import"), File(QStringLiteral("x.doc")),
                                      QStringLiteral("--list")}),
                             "Kolibri uber Aland\n");
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(QStringLiteral("passphrase does not open")), qPrintable(run.err));
    QCOMPARE(Kept(), before);
}

// Two statuses are told apart: 2 for a command line that makes no sense in itself, 1 for one that
// is well formed but cannot be carried out. The third column is a part of the message on standard
// error.
void LibraryCommandLineTest::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("no verb") << QStringList{"--library", "x"} << 2 << "nothing to do";
    QTest::newRow("import without files") << QStringList{"--import"} << 2 << "--import needs";
    QTest::newRow("export without a file")
        << QStringList{"--export-visit", "v"} << 2 << "--export-visit needs";
    QTest::newRow("unknown option")
        << QStringList{"--list", "--everything"} << 2 << "unknown option --everything";
    QTest::newRow("a stray name") << QStringList{"--list", "stray"} << 2
                                  << "stray belongs to no option";
    QTest::newRow("bad descriptor")
        << QStringList{"--passphrase-fd", "three", "--list"} << 2 << "descriptor number";
    QTest::newRow("a server's password for a file")
        << QStringList{"--server-password-fd", "3", "--list"} << 2
        << "--server-password-fd goes with a library on a server";
    QTest::newRow("new passphrase without a change")
        << QStringList{"--new-passphrase-fd", "3", "--list"} << 2
        << "--new-passphrase-fd goes with";
    QTest::newRow("compare with one visit")
        << QStringList{"--compare", "v"} << 2 << "--compare needs two VISITs";
    QTest::newRow("explain without a file")
        << QStringList{"--explain"} << 2 << "--explain needs a FILE";
    // One past the upper end of the range. The explanation test runs the upper end itself, 10.
    QTest::newRow("explain eleven remedies")
        << QStringList{"--explain", "a.doc", "--remedies", "11"} << 2
        << "--remedies needs a number from 1 to 10";
    // --explain is a command apart from the library's verbs, so beside one of them it counts as an
    // unknown option.
    QTest::newRow("explain beside a library verb")
        << QStringList{"--list", "--explain", "a.doc"} << 2 << "unknown option --explain";
    QTest::newRow("explain a missing file") << QStringList{"--explain", "/no/such/case.doc"} << 1
                                            << "/no/such/case.doc could not be read: No such file";
    QTest::newRow("restore beside another verb")
        << QStringList{"--restore", "b", "--list"} << 2 << "go alone";
    QTest::newRow("backup without a file") << QStringList{"--backup"} << 2 << "--backup needs";
    QTest::newRow("anonymised without a CSV")
        << QStringList{"--list", "--anonymised"} << 2 << "--anonymised goes with --export-csv";
    QTest::newRow("erasure without a name")
        << QStringList{"--erase-patient", "p"} << 2 << "--erase-patient needs --confirm-name";
    QTest::newRow("two erasures") << QStringList{"--erase-patient", "p", "--erase-patient", "q",
                                                 "--confirm-name",  "n"}
                                  << 2 << "one patient at a time";
    // The date has the right shape but is not in the calendar, so checking the digits alone would
    // let it through.
    QTest::newRow("consent on no day")
        << QStringList{"--consent", "p", "2026-02-30"} << 2 << "--consent needs";
    QTest::newRow("verify a missing backup") << QStringList{"--verify-backup", "/no/such/backup"}
                                             << 1 << "/no/such/backup cannot be read";
    // No --library here, so the program looks at the default place in a home that was made new for
    // this row and is empty.
    QTest::newRow("no library there")
        << QStringList{"--passphrase-fd", "3", "--list"} << 1 << "There is no library at";
    // Start() put the program in a session of its own, which has no controlling terminal to ask
    // on.
    QTest::newRow("no terminal and no descriptor")
        << QStringList{"--new-library"} << 1 << "no terminal";
    // Start() hands over descriptor 3 only, so 9 is a number in the right form with nothing behind
    // it.
    QTest::newRow("a closed descriptor")
        << QStringList{"--passphrase-fd", "9", "--new-library"} << 1 << "Descriptor 9 is not open";
}

void LibraryCommandLineTest::usageErrors() {
    if (OnServerRow())
        QSKIP("these lines name no library, or the default one, which is a file");
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    // Runs the row's arguments as they are, without Library(), which would add a library and a
    // passphrase to every line.
    const Finished run = Run(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // Holds for the --new-library rows too: a library must not be begun before its passphrase has
    // been read.
    QVERIFY(!QFile::exists(LibraryPath()));
}

// One visit that cannot be trusted must not hide the others.
void LibraryCommandLineTest::damagedRecordIsReported() {
    VisitId damaged;
    {
        auto library = NewLibrary();
        QVERIFY(library);
        damaged = library->ImportCase(Case("1", "Anna", 1), "1").Value().visit;
        QVERIFY(library->ImportCase(Case("2", "Bert", 2), "2"));
    }
    {
        QSqlDatabase raw = store::test::RawDatabase(m_location, QStringLiteral("damage"));
        QSqlQuery query(raw);
        // Changes a single column past the store, straight in the database. The visit must then
        // count as damaged, although the rest of its row is as it was.
        QVERIFY(query.exec(
            QStringLiteral("UPDATE visits SET revision = 7 WHERE id = '%1'").arg(damaged.text)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    const Finished run = Run(Library({QStringLiteral("--list")}));
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(damaged.text), qPrintable(run.err));
    // One line is left, Bert's. The damaged visit is named on standard error only, and the status
    // is 1 although a list was printed.
    QCOMPARE(run.out.count(u'\n'), 1);
    QVERIFY(run.out.contains(QStringLiteral("\tBert\t")));
}

// SIGKILL leaves the program no chance to tidy up, so what lies on disk afterwards is what a power
// cut or a crash could leave.
void LibraryCommandLineTest::killedImportLeavesWholeVisitsAndNoPlainText() {
    QVERIFY(NewLibrary());
    constexpr int kFiles = 60;
    for (int i = 0; i < kFiles; ++i) {
        // The number is padded to three digits, 000.doc to 059.doc, so that sorting by name
        // follows the counting. The day runs from 1 to 28 and starts over (i = 28 gives day 1
        // again), so it is always a day of November.
        QVERIFY(WriteFile(File(QStringLiteral("many/%1.doc").arg(i, 3, 10, QLatin1Char('0'))),
                          Encoded(Case(std::to_string(i), "Quintus Secretname" + std::to_string(i),
                                       1 + i % 28))));
    }
    QProcess process;
    Start(process, Library({QStringLiteral("--import"), File(QStringLiteral("many"))}),
          kPassphrase.toUtf8() + '\n');
    QByteArray said;
    const QDeadlineTimer deadline(kRunMs);
    // Waits for the first imported file, so that the kill comes after at least one save. The short
    // waits let the loop notice a program that has ended or a deadline that has passed, instead of
    // blocking on output that will not come.
    while (!said.contains("imported") && process.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        said += process.readAllStandardOutput();
    }
    QVERIFY(said.contains("imported"));
    ::kill(pid_t(process.processId()), SIGKILL);
    // The program must be gone before its files are read and its library is opened below.
    QVERIFY(process.waitForFinished(kRunMs));

    // Whatever was imported is whole, and nothing of any patient lies anywhere in plain text.
    QDirIterator it(m_home->Path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // Searches the whole home, not just the library's folder, so a temporary or cache file with a
    // patient's words would be found as well. The path is given with the failure to tell which
    // file it was.
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(!ReadFile(path).contains("Secretname"), qPrintable(path));
        QVERIFY2(!ReadFile(path).contains("Natrum"), qPrintable(path));
    }
    // On the server the library is not in the home at all, so its rows are searched here. For a
    // file library this goes over the library's folder a second time.
    const auto kept = Kept();
    for (auto place = kept.begin(); place != kept.end(); ++place) {
        QVERIFY2(!place.value().contains("Secretname"), qPrintable(place.key()));
        QVERIFY2(!place.value().contains("Natrum"), qPrintable(place.key()));
    }
    {
        auto library = Unlocked();
        QVERIFY(library);
        const auto overview = library->Overview();
        QVERIFY(overview);
        QVERIFY(overview.Value().damaged.empty());
        // Without this the loop below could pass by having nothing to load.
        QVERIFY(!overview.Value().visits.empty());
        for (const VisitEntry& visit : overview.Value().visits)
            QVERIFY(library->LoadVisit(visit.id));
    }
    // The same command again finishes the broken-off work: 60 lines, "already there" for the
    // visits saved before the kill and "imported" for the rest. The count of 60 visits then shows
    // that none was lost or doubled.
    const Finished rest = Run(Library({QStringLiteral("--import"), File(QStringLiteral("many"))}));
    QCOMPARE(rest.status, 0);
    QCOMPARE(rest.out.count(u'\n'), kFiles);
    QCOMPARE(Unlocked()->Overview().Value().visits.size(), std::size_t{kFiles});
}

void LibraryCommandLineTest::twoProgramsImportTheSameFilesAtOnce() {
    QVERIFY(NewLibrary());
    constexpr int kFiles = 20;
    for (int i = 0; i < kFiles; ++i) {
        // The number and name are the same in all files and only the day differs, 1 to 20. So
        // there are 20 visits to import, but a single patient that both programs will try to make.
        QVERIFY(WriteFile(File(QStringLiteral("same/%1.doc").arg(i, 2, 10, QLatin1Char('0'))),
                          Encoded(Case("2026/1", "Anna Zweimal", 1 + i))));
    }
    // Each file is imported by exactly one of them; the other is told it is there, and the
    // patient both would make is made once.
    QProcess first;
    QProcess second;
    // Neither start waits for the other program to end, so the two work on the library at the same
    // time.
    Start(first, Library({QStringLiteral("--import"), File(QStringLiteral("same"))}),
          kPassphrase.toUtf8() + '\n');
    Start(second, Library({QStringLiteral("--import"), File(QStringLiteral("same"))}),
          kPassphrase.toUtf8() + '\n');
    QVERIFY(first.waitForFinished(kRunMs) && second.waitForFinished(kRunMs));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(first.readAllStandardOutput() + second.readAllStandardOutput())
            .split(u'\n', Qt::SkipEmptyParts);
    // Forty lines in all, 20 from each program. However the files are shared out, 20 must say
    // imported and 20 already there; a file imported twice or missed by both would upset the two
    // counts.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^imported\t"))).size(), kFiles);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^already there\t"))).size(), kFiles);
    const auto overview = Unlocked()->Overview();
    QCOMPARE(overview.Value().visits.size(), std::size_t{kFiles});
    QCOMPARE(overview.Value().patients.size(), std::size_t{1});
}

// The only test that makes its library through the program, and so the one that sees the real key
// cost, the recovery code and the rights of the new folder.
void LibraryCommandLineTest::newLibraryAndNewPassphraseAtTheMachinesCost() {
    // A file library at the default place, named by nobody; the server's by its location.
    const QStringList place =
        OnServerRow() ? QStringList{QStringLiteral("--library"), m_location} : QStringList();
    const Finished made =
        Run(place + QStringList{QStringLiteral("--passphrase-fd"), QStringLiteral("3"),
                                QStringLiteral("--new-library")});
    QCOMPARE(made.status, 0);
    const QStringList lines = made.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("library made\t%1").arg(m_location));
    QVERIFY(lines[1].startsWith(QStringLiteral("recovery code\t")));
    // The code is everything after the tab. It is kept to the end of the test, to show that it
    // still opens the library once the passphrase has changed.
    const auto code = crypto::RecoveryCode::Parse(lines[1].section(u'\t', 1).toStdString());
    QVERIFY(code);

    // Made private (a file's folder), with the passphrase's copy at the machine's cost.
    if (!OnServerRow())
        QCOMPARE(QFileInfo(QFileInfo(LibraryPath()).path()).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    {
        QSqlDatabase raw = store::test::RawDatabase(m_location, QStringLiteral("slots"));
        QSqlQuery query(raw);
        // Reads the stored key copy for the passphrase directly, since the cost it was made with
        // is written in it.
        QVERIFY(query.exec(QStringLiteral("SELECT wrapped FROM key_slots WHERE way_in = 1")));
        QVERIFY(query.next());
        const QByteArray bytes = query.value(0).toByteArray();
        const auto wrapped = crypto::ParseWrappedKey(
            {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())});
        QVERIFY(wrapped);
        // At least 1024 times the memory of the cheapest cost. The libraries NewLibrary() makes
        // would fail here, so the program cannot have used the tests' setting.
        QVERIFY(wrapped->cost.memLimit >= crypto::kCheapestKdfCost.memLimit * 1024);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("slots"));

    // The old passphrase and the new one on two lines of the same descriptor.
    const Finished changed =
        Run(place + QStringList{QStringLiteral("--passphrase-fd"), QStringLiteral("3"),
                                QStringLiteral("--new-passphrase-fd"), QStringLiteral("3"),
                                QStringLiteral("--change-passphrase")},
            kPassphrase.toUtf8() + "\nein neuer Satz\n");
    QCOMPARE(changed.status, 0);
    QCOMPARE(changed.out, QStringLiteral("passphrase changed\n"));
    // Opened by this process, so the change is checked on what was stored and not on what the
    // program said. Lock() in between makes the recovery code open the library by itself.
    auto library = CaseLibrary::Open(m_location);
    QVERIFY(library);
    QVERIFY(library.Value()->Unlock(Secret(QStringLiteral("ein neuer Satz"))));
    library.Value()->Lock();
    QVERIFY(library.Value()->UnlockWithRecoveryCode(code.Value()));
}

void LibraryCommandLineTest::compareTwoVisitsOfAPatient() {
    // The same number and name make both visits belong to one patient, which a comparison
    // requires. From the 1st to the 29th is 28 days, the number looked for in the output.
    CaseRecord before = Case("2026/7", "Anna", 1);
    CaseRecord after = Case("2026/7", "Anna", 29);
    after.ticks[2] = false;                                         // 3. Allergies went
    after.ticks[static_cast<std::size_t>(SymptomIndex(83))] = true; // 83. Restless came
    // The tab would split the field in the tab-separated output, so the program has to write it as
    // a backslash and a t.
    after.prescription = "Pulsatilla 30C\trepeat";
    VisitId first, second, other;
    {
        auto library = NewLibrary();
        QVERIFY(library);
        const auto a = library->ImportCase(before, "1");
        const auto b = library->ImportCase(after, "2");
        const auto c = library->ImportCase(Case("2026/8", "Bert", 3), "3");
        QVERIFY(a && b && c);
        QCOMPARE(a.Value().patient, b.Value().patient);
        first = a.Value().visit;
        second = b.Value().visit;
        other = c.Value().visit;
    }

    const Finished run = Run(Library({QStringLiteral("--compare"), first.text, second.text}));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // Computed here with the same engine functions, so it shows only that the program passes the
    // right visits on. The fixed texts below check the content of the comparison itself.
    const std::string expected =
        ComparisonText(CompareVisits({before, kCatalogueVersion}, {after, kCatalogueVersion}));
    QCOMPARE(run.out, QString::fromStdString(expected));
    QVERIFY2(run.out.contains(QStringLiteral("Appeared\nsymptom\t83. Restless\nDisappeared\n"
                                             "symptom\t3. Allergies\nPersisting\n")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("\ndays\t28\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("\nsecond\tPulsatilla 30C\\trepeat\n")),
             qPrintable(run.out));

    // The order of the arguments decides which visit is the earlier one, not the dates: with the
    // two exchanged, what had appeared now disappears.
    const Finished swapped = Run(Library({QStringLiteral("--compare"), second.text, first.text}));
    QCOMPARE(swapped.status, 0);
    QVERIFY2(swapped.out.contains(QStringLiteral("Appeared\nsymptom\t3. Allergies\n"
                                                 "Disappeared\nsymptom\t83. Restless\n")),
             qPrintable(swapped.out));

    // Another patient's visit, or one that is not there: said, and nothing printed.
    const Finished mixed = Run(Library({QStringLiteral("--compare"), first.text, other.text}));
    QCOMPARE(mixed.status, 1);
    QCOMPARE(mixed.out, QString());
    QVERIFY2(mixed.err.contains(QStringLiteral("belong to different patients")),
             qPrintable(mixed.err));
    const Finished unknown =
        Run(Library({QStringLiteral("--compare"), first.text, QStringLiteral("no-such-visit")}));
    QCOMPARE(unknown.status, 1);
    QCOMPARE(unknown.out, QString());
    QVERIFY2(unknown.err.contains(QStringLiteral("no-such-visit")), qPrintable(unknown.err));
}

void LibraryCommandLineTest::explainPrintsTheGridOfACaseFile() {
    if (OnServerRow())
        QSKIP("--explain reads a case file and needs no library");
    const CaseRecord record = Case("2026/9", "Anna", 4);
    // Three files: one with ticks, one well-formed case with no symptom ticked, and one that is no
    // case file. The last two must both be refused with the file's name and no output.
    QVERIFY(WriteFile(File(QStringLiteral("anna.doc")), Encoded(record)));
    QVERIFY(WriteFile(File(QStringLiteral("blank.doc")), Encoded(FreshCase({2026, 1, 1}))));
    QVERIFY(WriteFile(File(QStringLiteral("letter.doc")), "Dear Anna,\n"));

    // No passphrase, no library: the descriptor's input is never read.
    const Finished five = Run({QStringLiteral("--explain"), File(QStringLiteral("anna.doc"))});
    QCOMPARE(five.status, 0);
    QCOMPARE(five.err, QString());
    // The expected text comes from the same engine call with its default number of remedies. The
    // later run with 10 shows that --remedies reaches the engine, and that it may stand before
    // --explain.
    QCOMPARE(five.out, QString::fromStdString(ExplanationCsv(Explain(record.ticks))));
    QVERIFY(five.out.startsWith(QStringLiteral("indication,")));
    QVERIFY(!QFile::exists(LibraryPath()));

    const Finished ten = Run({QStringLiteral("--remedies"), QStringLiteral("10"),
                              QStringLiteral("--explain"), File(QStringLiteral("anna.doc"))});
    QCOMPARE(ten.status, 0);
    QCOMPARE(ten.out, QString::fromStdString(ExplanationCsv(Explain(record.ticks, 10))));

    for (const char* name : {"blank.doc", "letter.doc"}) {
        const Finished refused = Run({QStringLiteral("--explain"), File(QLatin1String(name))});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.out, QString());
        QVERIFY2(refused.err.contains(File(QLatin1String(name))), qPrintable(refused.err));
    }
}

namespace {

// Dropping the empty parts means that the closing newline does not count as a line and that empty
// output gives no lines at all.
QStringList Lines(const QString& text) {
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void LibraryCommandLineTest::backupRestoresIntoAnEmptyHome() {
    QVERIFY(NewLibrary());
    // The case numbers come out as 2026/50, 2026/51 and 2026/50 again, all with the same name.
    // That makes two patients and three visits, the "2" and "3" in the backup's and the
    // verification's lines.
    for (int i = 0; i < 3; ++i)
        QVERIFY(WriteFile(File(QStringLiteral("c%1.doc").arg(i)),
                          Encoded(Case("2026/5" + std::to_string(i % 2), "Théo Faure", 3 + i))));
    QCOMPARE(Run(Library({QStringLiteral("--import"), File(QStringLiteral("c0.doc")),
                          File(QStringLiteral("c1.doc")), File(QStringLiteral("c2.doc"))}))
                 .status,
             0);
    const QString backup = File(QStringLiteral("practice.qbk"));
    // As for the exported visits: a permissive mask, so that the private rights of the backup must
    // come from the program itself.
    const mode_t old = ::umask(022);
    const Finished made = Run(Library({QStringLiteral("--backup"), backup}));
    ::umask(old);
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out, QStringLiteral("backed up\t%1\t2\t3\n").arg(backup));
    QCOMPARE(QFileInfo(backup).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Kept as the picture of the library before the restore. The restored one must give the same
    // lines, ids included.
    const QStringList visits = Lines(Run(Library({QStringLiteral("--list")})).out);
    QCOMPARE(visits.size(), 3);

    // A verification needs no library, only the backup's passphrase.
    const Finished verified = Run({QStringLiteral("--passphrase-fd"), QStringLiteral("3"),
                                   QStringLiteral("--verify-backup"), backup});
    QCOMPARE(verified.status, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^verified\t.*\t\\S+Z\t8\t2\t3\t0\n$"))
                 .match(verified.out)
                 .hasMatch(),
             qPrintable(verified.out));

    // Into a new, empty home, at the default place (on the server, into a fresh empty
    // database), then every visit exported from both.
    std::unique_ptr<TestHome> first = std::move(m_home);
    QString firstLocation = m_location;
    m_home = std::make_unique<TestHome>();
    m_location = OnServerRow() ? (*m_places)(QStringLiteral("restored")) : LibraryPath();
    // Empty for a file library, so the program must find the default place by itself; the database
    // has to be named.
    const QStringList place =
        OnServerRow() ? QStringList{QStringLiteral("--library"), m_location} : QStringList();
    const Finished restored =
        Run(place + QStringList{QStringLiteral("--passphrase-fd"), QStringLiteral("3"),
                                QStringLiteral("--restore"), backup});
    QCOMPARE(restored.status, 0);
    if (!OnServerRow())
        QVERIFY(QFileInfo::exists(LibraryPath()));
    QCOMPARE(Lines(Run(Library({QStringLiteral("--list")})).out), visits);
    // Home and location must change together. Environment() reads the one and Library() the other,
    // and a mix of the two would run the program on the wrong library.
    const auto swap = [&] {
        std::swap(first, m_home);
        std::swap(firstLocation, m_location);
    };
    // An id is valid in both libraries because their lists were equal. The .new file comes from
    // the restored library and the .old one from the first, and the second swap puts the restored
    // one back for the next round. Both files land in m_files, which the swap leaves alone.
    for (const QString& line : visits) {
        const QString id = line.section(u'\t', 0, 0);
        QCOMPARE(Run(Library({QStringLiteral("--export-visit"), id, File(id + ".new")})).status, 0);
        swap();
        QCOMPARE(Run(Library({QStringLiteral("--export-visit"), id, File(id + ".old")})).status, 0);
        swap();
        QCOMPARE(ReadFile(File(id + ".new")), ReadFile(File(id + ".old")));
        // Two missing or empty files would also be equal, so the comparison needs this to mean
        // something.
        QVERIFY(!ReadFile(File(id + ".new")).isEmpty());
    }
}

void LibraryCommandLineTest::backupWhileAnotherProgramSaves() {
    // Another program imports a new patient with each file while backups are taken: read in one
    // transaction, each backup holds whole saves only, every visit with its patient, and so
    // restores (a backup read across saves would hold visits of patients it does not have).
    QVERIFY(NewLibrary());
    constexpr int kFiles = 80;
    // Every file has a number and a name of its own, so each import adds one patient and one
    // visit. In any whole backup the two counts are therefore equal.
    for (int i = 0; i < kFiles; ++i)
        QVERIFY(WriteFile(File(QStringLiteral("busy/%1.doc").arg(i, 3, 10, QLatin1Char('0'))),
                          Encoded(Case(std::to_string(i), "Nora " + std::to_string(i), 1))));
    QProcess importer;
    Start(importer, Library({QStringLiteral("--import"), File(QStringLiteral("busy"))}),
          kPassphrase.toUtf8() + '\n');
    const auto passphrase = Secret(kPassphrase);
    int backups = 0;
    int during = 0;
    while (backups < 6) {
        // Asked before the backup begins, since the importer may finish while the backup is being
        // made.
        const bool running = importer.state() == QProcess::Running;
        const QString file = File(QStringLiteral("busy-%1.qbk").arg(backups++));
        const Finished made = Run(Library({QStringLiteral("--backup"), file}));
        QCOMPARE(made.status, 0);
        // The fields are the words "backed up", the file, the patients and the visits, so 2 and 3
        // are the counts.
        const QStringList fields = made.out.trimmed().split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[2], fields[3]); // one visit for each patient
        QFile reading(file);
        QVERIFY(reading.open(QIODevice::ReadOnly));
        const QByteArray bytes = reading.readAll();
        qsizetype at = 0;
        // Restores from memory through a reader that hands out the next piece on each call. It
        // copies at most what fits into the buffer or what is left, and returns 0 once `at` has
        // reached the end, as with a backup of 0 bytes left to read.
        const auto restored = CaseLibrary::RestoreBackup(
            File(QStringLiteral("trial")),
            [&](std::span<unsigned char> into) -> std::optional<std::size_t> {
                const qsizetype n = std::min<qsizetype>(qsizetype(into.size()), bytes.size() - at);
                std::memcpy(into.data(), bytes.constData() + at, std::size_t(n));
                at += n;
                return std::size_t(n);
            },
            {&passphrase, nullptr}, false);
        QVERIFY2(restored, qPrintable(restored.Error().message));
        // The restore must bring back as many visits as the program said it had backed up.
        QCOMPARE(QString::number(restored.Value().visits), fields[3]);
        // Only a count between 0 and 80 shows that the backup fell among the saves. An empty or a
        // complete one would not test anything about reading during a save.
        if (running && fields[3].toInt() > 0 && fields[3].toInt() < kFiles)
            ++during;
        // Once the importer is done further backups would all be alike, so the loop ends early; it
        // stops after six in any case.
        if (!running && backups >= 2)
            break;
    }
    QVERIFY(importer.waitForFinished(kRunMs));
    QCOMPARE(importer.exitCode(), 0);
    // At least one backup was taken in the middle of the imports.
    QVERIFY(during > 0);
}

void LibraryCommandLineTest::failedRestoreLeavesTheLibrary() {
    // Through the command line, over a library: the damage itself is tabled in the store's
    // tests; here, the messages, the status and the library's files.
    QVERIFY(NewLibrary());
    QVERIFY(WriteFile(File(QStringLiteral("a.doc")), Encoded(Case("1", "Jonas Hell", 2))));
    QCOMPARE(Run(Library({QStringLiteral("--import"), File(QStringLiteral("a.doc"))})).status, 0);
    const QString backup = File(QStringLiteral("a.qbk"));
    QCOMPARE(Run(Library({QStringLiteral("--backup"), backup})).status, 0);
    QByteArray bytes = ReadFile(backup);
    // Takes the last three bytes away. The backup begins as it should and its fault lies only at
    // the end, so a restore that wrote over the library as it read would already have done harm.
    bytes.chop(3);
    QVERIFY(WriteFile(backup, bytes));
    const auto before = Kept();
    const Finished refused = Run(Library({QStringLiteral("--restore"), backup}));
    QCOMPARE(refused.status, 1);
    // A file gives way only to a whole backup; on a server no backup goes over a library.
    QVERIFY2(refused.err.contains(OnServerRow() ? QStringLiteral("cannot be restored over")
                                                : QStringLiteral("cut short")),
             qPrintable(refused.err));
    QVERIFY(refused.err.contains(QStringLiteral("Nothing was restored")));
    QCOMPARE(refused.out, QString());
    // Compares the library's whole folder, or every row on the server, so a half-written file left
    // beside the library would fail here too.
    QCOMPARE(Kept(), before);
    if (!OnServerRow())
        return;
    // Into an empty database, where it is built in place: what was built goes again.
    m_location = (*m_places)(QStringLiteral("empty"));
    const Finished cut = Run(Library({QStringLiteral("--restore"), backup}));
    QCOMPARE(cut.status, 1);
    QVERIFY2(cut.err.contains(QStringLiteral("cut short")), qPrintable(cut.err));
    // An empty map means no tables at all: the failed restore must leave the database as empty as
    // it found it.
    QCOMPARE(Kept(), (QMap<QString, QByteArray>()));
}

void LibraryCommandLineTest::csvReadsBackWithFormulasDefused() {
    QVERIFY(NewLibrary());
    // The first three names and two of the prescriptions begin with a character that makes a
    // spreadsheet read a cell as a formula, or with a tab. The last pair begins harmlessly and
    // must come through unchanged. Quotes, commas and a line break inside the fields test the
    // quoting as well.
    const std::pair<std::string, std::string> cases[] = {
        {"=HYPERLINK(\"http://x\")", "Sulphur 30C\r\nthen \"wait\", and see"},
        {"+Anna, \"the elder\"", "-2+3"},
        {"@SUM(A1)", "\tTabbed"},
        {"Zoë Ørsted", "Pulsatilla; 1,000"},
    };
    // Serves as the case number, the day and the file name, so each pair becomes a visit of its
    // own.
    int day = 1;
    for (const auto& [name, prescription] : cases) {
        CaseRecord record = Case(std::to_string(day), name, day);
        record.prescription = prescription;
        QVERIFY(WriteFile(File(QStringLiteral("csv/%1.doc").arg(day++)), Encoded(record)));
    }
    QCOMPARE(Run(Library({QStringLiteral("--import"), File(QStringLiteral("csv"))})).status, 0);
    const QString plain = File(QStringLiteral("visits.csv"));
    const QString anonymous = File(QStringLiteral("anonymous.csv"));
    const Finished exported = Run(Library({QStringLiteral("--export-csv"), plain}));
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.out, QStringLiteral("exported csv\t%1\t4\n").arg(plain));
    // The warning belongs on standard error, so that standard output keeps to its one line per
    // file.
    QVERIFY(exported.err.contains(QStringLiteral("is not encrypted")));
    QCOMPARE(
        Run(Library({QStringLiteral("--export-csv"), anonymous, QStringLiteral("--anonymised")}))
            .status,
        0);
    QCOMPARE(QFileInfo(plain).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Read back by Python's csv module, as a spreadsheet's import would read it.
    const auto parse = [](const QString& file) {
        // newline='' keeps the line break inside a field as it was written, and strict=True makes
        // the reader fail on bad quoting. In that case nothing is printed, the array is empty and
        // the check of the number of rows fails.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv, json, sys\n"
                                     "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                     "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                      file});
        python.waitForFinished(kRunMs);
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    };
    const QJsonArray rows = parse(plain);
    // The header and the four visits. The columns used below are 2 for the name, 7 for the number
    // of ticks and 17 for the prescription.
    QCOMPARE(rows.size(), 5);
    const QJsonArray header = rows[0].toArray();
    QCOMPARE(header.size(), 18);
    QCOMPARE(header[2].toString(), QStringLiteral("name"));
    QCOMPARE(header[17].toString(), QStringLiteral("prescription"));
    QMap<QString, QString> prescriptionOf;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        QCOMPARE(row.size(), 18);
        prescriptionOf.insert(row[2].toString(), row[17].toString());
        QCOMPARE(row[7].toString(), QStringLiteral("3")); // three ticks
        QVERIFY(!row[12].toString().isEmpty());           // the first remedy
    }
    // A dangerous first character gets an apostrophe in front, so "-2+3" reads back as "'-2+3".
    // Only the beginning counts: the semicolon and the comma in the last entry call for no
    // apostrophe.
    const QMap<QString, QString> expected{
        {QStringLiteral("'=HYPERLINK(\"http://x\")"),
         QStringLiteral("Sulphur 30C\r\nthen \"wait\", and see")},
        {QStringLiteral("'+Anna, \"the elder\""), QStringLiteral("'-2+3")},
        {QStringLiteral("'@SUM(A1)"), QStringLiteral("'\tTabbed")},
        {QStringLiteral("Zoë Ørsted"), QStringLiteral("Pulsatilla; 1,000")},
    };
    QCOMPARE(prescriptionOf, expected);

    const QJsonArray anonymised = parse(anonymous);
    QCOMPARE(anonymised.size(), 5);
    // Four columns fewer than the full export.
    QCOMPARE(anonymised[0].toArray().size(), 14);
    QVERIFY(!anonymised[0].toArray().contains(QStringLiteral("name")));
    // Searches the raw bytes of the file and not the parsed columns, so a name or address would be
    // found wherever it had slipped in. Every case has the address from Case(), which makes "Rue
    // des" a good probe.
    const QByteArray text = ReadFile(anonymous);
    for (const char* name : {"Zo\xc3\xab", "Anna", "HYPERLINK", "Rue des"})
        QVERIFY2(!text.contains(name), name);
}

void LibraryCommandLineTest::patientsCopyAndConsent() {
    QVERIFY(NewLibrary());
    QVERIFY(WriteFile(File(QStringLiteral("p1.doc")), Encoded(Case("9", "Ida Berg", 2))));
    QVERIFY(WriteFile(File(QStringLiteral("p2.doc")), Encoded(Case("9", "Ida Berg", 9))));
    const Finished imported =
        Run(Library({QStringLiteral("--import"), File(QStringLiteral("p1.doc")),
                     File(QStringLiteral("p2.doc"))}));
    QCOMPARE(imported.status, 0);
    // The fourth field of an import line is the patient's id. Both files have the same number and
    // name, so either line would give the same one.
    const QString patient = Lines(imported.out).at(0).section(u'\t', 3, 3);
    const Finished consent =
        Run(Library({QStringLiteral("--consent"), patient, QStringLiteral("2026-11-01")}));
    QCOMPARE(consent.status, 0);
    // Read back through the store, to see that the day was saved and not merely accepted.
    QCOMPARE(Unlocked()->LoadPatient(PatientId{patient}).Value().particulars.consentDate,
             std::optional<CaseDate>(CaseDate{2026, 11, 1}));

    const QString folder = File(QStringLiteral("for Ida"));
    const Finished copied = Run(Library({QStringLiteral("--export-patient"), patient, folder}));
    QCOMPARE(copied.status, 0);
    // The 3 counts files: the two visits and particulars.txt.
    QCOMPARE(copied.out, QStringLiteral("exported patient\t%1\t%2\t3\n").arg(patient, folder));
    QCOMPARE(QFileInfo(folder).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                  QFileDevice::WriteUser | QFileDevice::ExeUser);
    // Sorted by name, the visits come first, since they begin with their date and digits sort
    // before letters. So files[0] is the visit of the 2nd, files[1] that of the 9th, and the
    // particulars are last.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 3);
    const QByteArray particulars = ReadFile(folder + QStringLiteral("/particulars.txt"));
    QVERIFY(particulars.contains("Name: Ida Berg\n"));
    QVERIFY(particulars.contains("Consent: 2026-11-01\n"));
    QVERIFY(files[0].startsWith(QStringLiteral("2026-11-02 visit-")));
    // The patient gets the visits as the files that were imported, byte for byte.
    QCOMPARE(ReadFile(folder + u'/' + files[0]), ReadFile(File(QStringLiteral("p1.doc"))));
    QCOMPARE(ReadFile(folder + u'/' + files[1]), ReadFile(File(QStringLiteral("p2.doc"))));
    // Never over something that is there.
    QCOMPARE(Run(Library({QStringLiteral("--export-patient"), patient, folder})).status, 1);
}

void LibraryCommandLineTest::erasureNeedsTheNameAndLeavesNoTrace() {
    QVERIFY(NewLibrary());
    QVERIFY(WriteFile(File(QStringLiteral("e1.doc")), Encoded(Case("4", "Quirin Vogelsang", 2))));
    QVERIFY(WriteFile(File(QStringLiteral("e2.doc")), Encoded(Case("5", "Lea Stern", 3))));
    const Finished imported =
        Run(Library({QStringLiteral("--import"), File(QStringLiteral("e1.doc")),
                     File(QStringLiteral("e2.doc"))}));
    QCOMPARE(imported.status, 0);
    const QString patient = Lines(imported.out).at(0).section(u'\t', 3, 3);
    const auto before = Kept();
    // One is the real name of another patient, the other the right name in lower case: the
    // confirmation must match this patient's name exactly, capitals included.
    for (const QString& wrong : {QStringLiteral("Lea Stern"), QStringLiteral("quirin vogelsang")}) {
        const Finished refused = Run(Library(
            {QStringLiteral("--erase-patient"), patient, QStringLiteral("--confirm-name"), wrong}));
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.err.contains(QStringLiteral("nothing was erased")));
        // The refusal must not give away the name it was waiting for. The search minds capitals,
        // so repeating the lower-case attempt would not count as that.
        QVERIFY(!refused.err.contains(QStringLiteral("Vogelsang")));
    }
    QCOMPARE(Kept(), before);

    // Blanks around the name are forgiven, unlike a difference in capitals.
    const Finished erased =
        Run(Library({QStringLiteral("--erase-patient"), patient, QStringLiteral("--confirm-name"),
                     QStringLiteral(" Quirin Vogelsang ")}));
    QCOMPARE(erased.status, 0);
    QVERIFY2(erased.out.startsWith(QStringLiteral("erased\t%1\t").arg(patient)),
             qPrintable(erased.out));
    const QString list = Run(Library({QStringLiteral("--list")})).out;
    QCOMPARE(Lines(list).size(), 1);
    QVERIFY(list.contains(QStringLiteral("Lea Stern")));
    const auto after = Kept();
    // Makes sure there is something to search: with an empty map the loop below would pass without
    // looking at anything.
    QVERIFY(after.contains(OnServerRow() ? QStringLiteral("visits")
                                         : QStringLiteral("library.sqlite")));
    for (auto it = after.begin(); it != after.end(); ++it) {
        // The id must be gone as well as the name, from the tables or from every file in the
        // library's folder, whatever SQLite keeps beside the library included.
        QVERIFY2(!it.value().contains(patient.toUtf8()), qPrintable(it.key()));
        QVERIFY2(!it.value().contains("Vogelsang"), qPrintable(it.key()));
    }
}

// The first column is a small code that serverPassword takes apart: the way the password is given,
// followed by ": wrong" where a false one is to be used. Empty means that none is given.
void LibraryCommandLineTest::serverPassword_data() {
    QTest::addColumn<QString>("given"); // how the program gets the password
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // on standard error
    const QString none = QStringLiteral("the server asks for a password, and none was given. Give "
                                        "it through --server-password-fd N");
    QTest::newRow("none") << ""
                          << "" << 1 << none;
    // libpq says it in the user's language, which must not hide what it means.
    QTest::newRow("none, in German") << ""
                                     << "de_DE.UTF-8" << 1 << none;
    QTest::newRow("a wrong one") << "descriptor: wrong"
                                 << "" << 1 << "the server did not accept the password given.";
    // The message differs from the row above because here the program was given no password; libpq
    // found one by itself in the file.
    QTest::newRow("a wrong one in ~/.pgpass")
        << "pgpass: wrong"
        << "" << 1 << "the server did not accept the password libpq found";
    QTest::newRow("from the descriptor") << "descriptor"
                                         << "" << 0 << "";
    QTest::newRow("from ~/.pgpass") << "pgpass"
                                    << "" << 0 << "";
    // Expects no message: the terminal mixes the program's errors into its output, so the test
    // looks there instead.
    QTest::newRow("asked on the terminal") << "terminal"
                                           << "" << 0 << "";
}

namespace {

// Runs the program on a terminal of its own (a pseudo-terminal), typing each line of standard
// input once the program has asked and turned the echo off; prints everything the terminal
// showed and exits with the program's status.
const char* const kOnATerminal = R"(
import os, pty, sys, termios, time
answers = sys.stdin.buffer.read().split(b'\n')[:-1]
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
shown = b''
def read():
    global shown
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        return False
    shown += chunk
    return bool(chunk)
for asked, answer in enumerate(answers):
    while shown.count(b': ') <= asked and read():
        pass
    while termios.tcgetattr(fd)[3] & termios.ECHO:
        time.sleep(0.01)
    os.write(fd, answer + b'\n')
while read():
    pass
sys.stdout.buffer.write(shown)
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
)";

} // namespace

// Sets up a role with a password, makes a library as that role in this process, then lets the
// program log in the way the row says.
void LibraryCommandLineTest::serverPassword() {
    if (!OnServerRow())
        QSKIP("a library file has no server to log in to");
    QFETCH(QString, given);
    QFETCH(QString, language);
    QFETCH(int, status);
    QFETCH(QString, said);
    // A role that the server lets in only with its password, owning the test's database.
    const QString role = qEnvironmentVariable("QUENDRAL_TEST_POSTGRES_PASSWORD_USER");
    const QString password = QStringLiteral("Tor zum Server 7");
    const QString database = m_location.section(u'/', 3).section(u'?', 0, 0);
    {
        QSqlDatabase admin = store::test::RawDatabase(m_location, QStringLiteral("admin"));
        QSqlQuery query(admin);
        query.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)); // there after the first row
        QVERIFY2(query.exec(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(role, password)),
                 qPrintable(query.lastError().text()));
        // As owner of the database the role may make the library's tables in it.
        QVERIFY(query.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database, role)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    // The same database, reached as the new role over the server's socket. From here on Library(),
    // NewLibrary() and Kept() all log in as that role.
    m_location = QStringLiteral("postgresql://%1@/%2?host=%3")
                     .arg(role, database, store::test::ServerSocket());

    // This process gives the store the password as the window does; the program, its own way.
    QVERIFY(!store::HasServerPassword(m_location));
    // Without a password the failure must be of this particular kind, so that a caller can tell it
    // from a missing or damaged library and ask.
    QCOMPARE(CaseLibrary::Open(m_location).Error().kind, LibraryErrorKind::ServerPassword);
    QVERIFY(store::SetServerPassword(m_location, Secret(password)));
    {
        auto library = NewLibrary();
        QVERIFY(library && library->ImportCase(Case("1", "Anna", 1), "1"));
    }
    // The password was needed only to make the library; it is dropped before the program has to
    // find its own way in.
    store::ForgetServerPassword(m_location);

    QStringList arguments = Library({QStringLiteral("--list")});
    QByteArray input = kPassphrase.toUtf8() + '\n';
    if (given.startsWith(QLatin1String("descriptor"))) {
        // The server's password first, then the passphrase, on the same descriptor.
        arguments << QStringLiteral("--server-password-fd") << QStringLiteral("3");
        input.prepend((given.endsWith(QLatin1String("wrong")) ? "wrong" : password.toUtf8()) +
                      '\n');
    } else if (given.startsWith(QLatin1String("pgpass"))) {
        // Environment() sets HOME to this folder, so this is the program's ~/.pgpass.
        const QString file = m_home->FilePath(QStringLiteral("home/.pgpass"));
        // A line of this file holds host, port, database, user and password. The stars match any
        // of the first three.
        QVERIFY(WriteFile(file, "*:*:*:" + role.toUtf8() + ':' +
                                    (given.endsWith(QLatin1String("wrong")) ? QByteArray("wrong")
                                                                            : password.toUtf8()) +
                                    '\n'));
        // libpq ignores a password file that the group or others may read, so the rows that use it
        // would end as if no password had been given.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    m_language = language;
    Finished run;
    if (given == QLatin1String("terminal")) {
        // Without the descriptor the program has to ask on its terminal. Removing the option and
        // its "3" leaves only the library and --list.
        arguments.removeAll(QStringLiteral("--passphrase-fd"));
        arguments.removeAll(QStringLiteral("3"));
        QProcess terminal;
        terminal.setProcessEnvironment(Environment());
        // With -c, Python counts the script itself as argument 0, so argument 1 is the program and
        // the rest are the program's own arguments.
        terminal.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral("-c"), QLatin1String(kOnATerminal),
                                   QStringLiteral(QUENDRAL_PROGRAM)} +
                           arguments);
        // One answer to a line, in the order in which the program asks. The script reads its input
        // to the end before it starts the program, so the channel must be closed or both sides
        // would wait.
        terminal.write(password.toUtf8() + '\n' + kPassphrase.toUtf8() + '\n');
        terminal.closeWriteChannel();
        QVERIFY(terminal.waitForFinished(kRunMs));
        // The terminal shows output and errors as one stream, so everything is in `out` and `err`
        // stays empty.
        run = {terminal.exitCode(), QString::fromUtf8(terminal.readAllStandardOutput()), {}};
        // Both asked, in this order, and neither shown as typed.
        const qsizetype server = run.out.indexOf(QStringLiteral("Password of the server for "));
        // The first half is needed because indexOf() gives -1 for a question that was not asked,
        // which would also be less than the position of the second.
        QVERIFY2(server >= 0 && server < run.out.indexOf(QStringLiteral("Passphrase for ")),
                 qPrintable(run.out));
        QVERIFY(!run.out.contains(kPassphrase));
    } else {
        run = Run(arguments, input);
    }
    QCOMPARE(run.status, status);
    // In the rows that succeed the expected text is empty and is contained in anything, so this
    // checks only the failing ones.
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    if (status == 0)
        QVERIFY2(run.out.contains(QStringLiteral("\tAnna\t")), qPrintable(run.out));
    else
        QCOMPARE(run.out, QString());
    // The password is said nowhere, and written nowhere but where the user put it.
    QVERIFY(!run.out.contains(password) && !run.err.contains(password));
    QDirIterator it(m_home->Path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // Goes through the whole home for a part of the password. Only the .pgpass file, which the
    // test wrote itself, may contain it.
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(path.endsWith(QLatin1String("/.pgpass")) || !ReadFile(path).contains("Tor zum"),
                 qPrintable(path));
    }
}

// The test process has an application object without windows, so the tests too can run on a
// machine with no display.
QTEST_GUILESS_MAIN(LibraryCommandLineTest)
#include "LibraryCommandLineTest.moc"
