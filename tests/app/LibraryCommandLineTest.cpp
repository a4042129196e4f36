// The case library's command line, run as the built program in processes of their own, with
// no display, the passphrase handed over through a pipe's descriptor: what it prints, what it
// leaves on disk, and its exit status. Libraries are made in this process at the cheapest key
// cost, except in the one test of the machine's own cost. "--explain", which needs no library
// but runs the same way, is here too.

#include "TestHome.h"
#include "crypto/WrappedKey.h"
#include "engine/Explanation.h"
#include "engine/VisitComparison.h"
#include "store/CaseFile.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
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

constexpr int kRunMs = 120000;
const QString kPassphrase = QStringLiteral("Kolibri über Åland");

crypto::SecretBytes Secret(const QString& text) {
    auto secret = PassphraseFromText(text);
    if (!secret)
        qFatal("no guarded memory");
    return std::move(secret).Value();
}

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

QByteArray Encoded(const CaseRecord& record) {
    QString problem;
    return EncodeCaseFile(record, &problem);
}

struct Finished {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class LibraryCommandLineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QTemporaryDir> m_files; // case files, outside the home

    QString LibraryPath() const {
        return m_home->FilePath(QStringLiteral("data/quendral/library.sqlite"));
    }
    QString File(const QString& name) const { return m_files->filePath(name); }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), m_home->FilePath(QStringLiteral("home")));
        for (const char* folder : {"CONFIG", "DATA", "CACHE", "STATE"})
            environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                               m_home->FilePath(QString::fromLatin1(folder).toLower()));
        // No display at all: a window, or even QApplication, would end the run here.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Starts the program with `input` waiting in a pipe on descriptor 3, in a session of its
    // own, so that it has no terminal to ask on.
    void Start(QProcess& process, const QStringList& arguments, const QByteArray& input) {
        int pipe[2];
        QVERIFY(::pipe2(pipe, O_CLOEXEC) == 0);
        QVERIFY(::write(pipe[1], input.constData(), std::size_t(input.size())) == input.size());
        ::close(pipe[1]);
        const int readEnd = pipe[0];
        process.setChildProcessModifier([readEnd] {
            ::setsid();
            ::dup2(readEnd, 3);
        });
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral(QUENDRAL_PROGRAM), arguments);
        const bool started = process.waitForStarted(kRunMs);
        ::close(readEnd);
        QVERIFY2(started, qPrintable(process.errorString()));
    }

    Finished Run(const QStringList& arguments,
                 const QByteArray& input = kPassphrase.toUtf8() + '\n') {
        QProcess process;
        Start(process, arguments, input);
        Finished finished;
        if (!process.waitForFinished(kRunMs))
            return finished;
        finished.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        finished.out = QString::fromUtf8(process.readAllStandardOutput());
        finished.err = QString::fromUtf8(process.readAllStandardError());
        return finished;
    }

    QStringList Library(const QStringList& more) const {
        return QStringList{QStringLiteral("--library"), LibraryPath(),
                           QStringLiteral("--passphrase-fd"), QStringLiteral("3")} +
               more;
    }

    std::unique_ptr<CaseLibrary> NewLibrary() const {
        auto made =
            CaseLibrary::Create(LibraryPath(), Secret(kPassphrase), crypto::kCheapestKdfCost);
        return made ? std::move(made.Value().library) : nullptr;
    }

    std::unique_ptr<CaseLibrary> Unlocked() const {
        auto opened = CaseLibrary::Open(LibraryPath());
        if (!opened || !opened.Value()->Unlock(Secret(kPassphrase)))
            return nullptr;
        return std::move(opened).Value();
    }

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->IsValid() && m_files->isValid());
    }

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
};

void LibraryCommandLineTest::importThenExportGivesTheSameBytes() {
    QVERIFY(NewLibrary());
    // A file the program would write differently today (an escaped "é"): the export must give
    // back this file, not the program's own writing of its case.
    QByteArray written = Encoded(Case("2026/117", "Émile Zola", 3));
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
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QStringLiteral("imported"));
        visits << fields[2];
    }

    const mode_t old = ::umask(022);
    const Finished exported = Run(
        Library({QStringLiteral("--export-visit"), visits[0], File(QStringLiteral("out1.doc")),
                 QStringLiteral("--export-visit"), visits[1], File(QStringLiteral("out2.doc"))}));
    ::umask(old);
    QCOMPARE(exported.status, 0);
    QCOMPARE(ReadFile(File(QStringLiteral("out1.doc"))), written);
    QCOMPARE(ReadFile(File(QStringLiteral("out2.doc"))), plain);
    QCOMPARE(QFileInfo(File(QStringLiteral("out1.doc"))).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);

    // Once edited, the visit is written afresh.
    {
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
    CaseRecord edited = Case("2026/117", "Émile Zola", 3);
    edited.prescription = "Sulphur 30C";
    QCOMPARE(ReadFile(File(QStringLiteral("out1.doc"))), Encoded(edited));

    const Finished unknown =
        Run(Library({QStringLiteral("--export-visit"), QStringLiteral("no-such-visit"),
                     File(QStringLiteral("out3.doc"))}));
    QCOMPARE(unknown.status, 1);
    QVERIFY2(unknown.err.contains(QStringLiteral("no-such-visit")), qPrintable(unknown.err));
    QVERIFY(!QFile::exists(File(QStringLiteral("out3.doc"))));
}

void LibraryCommandLineTest::importReportsEachFile() {
    QVERIFY(NewLibrary());
    QVERIFY(WriteFile(File(QStringLiteral("folder/a.doc")), Encoded(Case("1", "Anna", 1))));
    QVERIFY(WriteFile(File(QStringLiteral("folder/b.doc")), Encoded(Case("2", "Bert", 2))));
    QVERIFY(WriteFile(File(QStringLiteral("letter.doc")), "Dear Anna,\n"));
    QVERIFY(WriteFile(File(QStringLiteral("empty.doc")), ""));
    QByteArray unknownVersion = Encoded(Case("3", "Cleo", 3));
    unknownVersion.replace("\"version\": 1", "\"version\": 99");
    QVERIFY(WriteFile(File(QStringLiteral("future.doc")), unknownVersion));

    const Finished run =
        Run(Library({QStringLiteral("--import"), File(QStringLiteral("folder")),
                     File(QStringLiteral("letter.doc")), File(QStringLiteral("empty.doc")),
                     File(QStringLiteral("future.doc")), File(QStringLiteral("missing.doc")),
                     File(QStringLiteral("folder/a.doc"))}));
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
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

void LibraryCommandLineTest::wrongPassphraseChangesNothing() {
    {
        auto library = NewLibrary();
        QVERIFY(library && library->ImportCase(Case("1", "Anna", 1), "1"));
    }
    const QString folder = QFileInfo(LibraryPath()).path();
    const QByteArray before = ReadFile(LibraryPath());
    const QStringList files = QDir(folder).entryList(QDir::Files);
    const Finished run = Run(Library({QStringLiteral("--import"), File(QStringLiteral("x.doc")),
                                      QStringLiteral("--list")}),
                             "Kolibri uber Aland\n");
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(QStringLiteral("passphrase does not open")), qPrintable(run.err));
    QCOMPARE(QDir(folder).entryList(QDir::Files), files);
    QCOMPARE(ReadFile(LibraryPath()), before);
}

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
    QTest::newRow("new passphrase without a change")
        << QStringList{"--new-passphrase-fd", "3", "--list"} << 2
        << "--new-passphrase-fd goes with";
    QTest::newRow("compare with one visit")
        << QStringList{"--compare", "v"} << 2 << "--compare needs two VISITs";
    QTest::newRow("explain without a file")
        << QStringList{"--explain"} << 2 << "--explain needs a FILE";
    QTest::newRow("explain eleven remedies")
        << QStringList{"--explain", "a.doc", "--remedies", "11"} << 2
        << "--remedies needs a number from 1 to 10";
    QTest::newRow("explain beside a library verb")
        << QStringList{"--list", "--explain", "a.doc"} << 2 << "unknown option --explain";
    QTest::newRow("explain a missing file") << QStringList{"--explain", "/no/such/case.doc"} << 1
                                            << "/no/such/case.doc could not be read: No such file";
    QTest::newRow("no library there")
        << QStringList{"--passphrase-fd", "3", "--list"} << 1 << "There is no library at";
    QTest::newRow("no terminal and no descriptor")
        << QStringList{"--new-library"} << 1 << "no terminal";
    QTest::newRow("a closed descriptor")
        << QStringList{"--passphrase-fd", "9", "--new-library"} << 1 << "Descriptor 9 is not open";
}

void LibraryCommandLineTest::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    const Finished run = Run(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(LibraryPath()));
}

void LibraryCommandLineTest::damagedRecordIsReported() {
    VisitId damaged;
    {
        auto library = NewLibrary();
        QVERIFY(library);
        damaged = library->ImportCase(Case("1", "Anna", 1), "1").Value().visit;
        QVERIFY(library->ImportCase(Case("2", "Bert", 2), "2"));
    }
    {
        Connection raw(QStringLiteral("QSQLITE"));
        raw.Database().setDatabaseName(LibraryPath());
        QVERIFY(raw.Database().open());
        QSqlQuery query(raw.Database());
        QVERIFY(query.exec(
            QStringLiteral("UPDATE visits SET revision = 7 WHERE id = '%1'").arg(damaged.text)));
    }
    const Finished run = Run(Library({QStringLiteral("--list")}));
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(damaged.text), qPrintable(run.err));
    QCOMPARE(run.out.count(u'\n'), 1);
    QVERIFY(run.out.contains(QStringLiteral("\tBert\t")));
}

void LibraryCommandLineTest::killedImportLeavesWholeVisitsAndNoPlainText() {
    QVERIFY(NewLibrary());
    constexpr int kFiles = 60;
    for (int i = 0; i < kFiles; ++i) {
        QVERIFY(WriteFile(File(QStringLiteral("many/%1.doc").arg(i, 3, 10, QLatin1Char('0'))),
                          Encoded(Case(std::to_string(i), "Quintus Secretname" + std::to_string(i),
                                       1 + i % 28))));
    }
    QProcess process;
    Start(process, Library({QStringLiteral("--import"), File(QStringLiteral("many"))}),
          kPassphrase.toUtf8() + '\n');
    QByteArray said;
    const QDeadlineTimer deadline(kRunMs);
    while (!said.contains("imported") && process.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        said += process.readAllStandardOutput();
    }
    QVERIFY(said.contains("imported"));
    ::kill(pid_t(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished(kRunMs));

    // Whatever was imported is whole, and nothing of any patient lies anywhere in plain text.
    QDirIterator it(m_home->Path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(!ReadFile(path).contains("Secretname"), qPrintable(path));
        QVERIFY2(!ReadFile(path).contains("Natrum"), qPrintable(path));
    }
    {
        auto library = Unlocked();
        QVERIFY(library);
        const auto overview = library->Overview();
        QVERIFY(overview);
        QVERIFY(overview.Value().damaged.empty());
        QVERIFY(!overview.Value().visits.empty());
        for (const VisitEntry& visit : overview.Value().visits)
            QVERIFY(library->LoadVisit(visit.id));
    }
    const Finished rest = Run(Library({QStringLiteral("--import"), File(QStringLiteral("many"))}));
    QCOMPARE(rest.status, 0);
    QCOMPARE(rest.out.count(u'\n'), kFiles);
    QCOMPARE(Unlocked()->Overview().Value().visits.size(), std::size_t{kFiles});
}

void LibraryCommandLineTest::twoProgramsImportTheSameFilesAtOnce() {
    QVERIFY(NewLibrary());
    constexpr int kFiles = 20;
    for (int i = 0; i < kFiles; ++i) {
        QVERIFY(WriteFile(File(QStringLiteral("same/%1.doc").arg(i, 2, 10, QLatin1Char('0'))),
                          Encoded(Case("2026/1", "Anna Zweimal", 1 + i))));
    }
    // Each file is imported by exactly one of them; the other is told it is there, and the
    // patient both would make is made once.
    QProcess first;
    QProcess second;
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
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^imported\t"))).size(), kFiles);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^already there\t"))).size(), kFiles);
    const auto overview = Unlocked()->Overview();
    QCOMPARE(overview.Value().visits.size(), std::size_t{kFiles});
    QCOMPARE(overview.Value().patients.size(), std::size_t{1});
}

void LibraryCommandLineTest::newLibraryAndNewPassphraseAtTheMachinesCost() {
    const Finished made = Run(
        {QStringLiteral("--passphrase-fd"), QStringLiteral("3"), QStringLiteral("--new-library")});
    QCOMPARE(made.status, 0);
    const QStringList lines = made.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("library made\t%1").arg(LibraryPath()));
    QVERIFY(lines[1].startsWith(QStringLiteral("recovery code\t")));
    const auto code = crypto::RecoveryCode::Parse(lines[1].section(u'\t', 1).toStdString());
    QVERIFY(code);

    // Made at the default place, private, with the passphrase's copy at the machine's cost.
    QCOMPARE(QFileInfo(QFileInfo(LibraryPath()).path()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    {
        Connection raw(QStringLiteral("QSQLITE"));
        raw.Database().setDatabaseName(LibraryPath());
        QVERIFY(raw.Database().open());
        QSqlQuery query(raw.Database());
        QVERIFY(query.exec(QStringLiteral("SELECT wrapped FROM key_slots WHERE way_in = 1")));
        QVERIFY(query.next());
        const QByteArray bytes = query.value(0).toByteArray();
        const auto wrapped = crypto::ParseWrappedKey(
            {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())});
        QVERIFY(wrapped);
        QVERIFY(wrapped->cost.memLimit >= crypto::kCheapestKdfCost.memLimit * 1024);
    }

    // The old passphrase and the new one on two lines of the same descriptor.
    const Finished changed = Run({QStringLiteral("--passphrase-fd"), QStringLiteral("3"),
                                  QStringLiteral("--new-passphrase-fd"), QStringLiteral("3"),
                                  QStringLiteral("--change-passphrase")},
                                 kPassphrase.toUtf8() + "\nein neuer Satz\n");
    QCOMPARE(changed.status, 0);
    QCOMPARE(changed.out, QStringLiteral("passphrase changed\n"));
    auto library = CaseLibrary::Open(LibraryPath());
    QVERIFY(library);
    QVERIFY(library.Value()->Unlock(Secret(QStringLiteral("ein neuer Satz"))));
    library.Value()->Lock();
    QVERIFY(library.Value()->UnlockWithRecoveryCode(code.Value()));
}

void LibraryCommandLineTest::compareTwoVisitsOfAPatient() {
    CaseRecord before = Case("2026/7", "Anna", 1);
    CaseRecord after = Case("2026/7", "Anna", 29);
    after.ticks[2] = false;                                         // 3. Allergies went
    after.ticks[static_cast<std::size_t>(SymptomIndex(83))] = true; // 83. Restless came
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
    const std::string expected =
        ComparisonText(CompareVisits({before, kCatalogueVersion}, {after, kCatalogueVersion}));
    QCOMPARE(run.out, QString::fromStdString(expected));
    QVERIFY2(run.out.contains(QStringLiteral("Appeared\nsymptom\t83. Restless\nDisappeared\n"
                                             "symptom\t3. Allergies\nPersisting\n")),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("\ndays\t28\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("\nsecond\tPulsatilla 30C\\trepeat\n")),
             qPrintable(run.out));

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
    const CaseRecord record = Case("2026/9", "Anna", 4);
    QVERIFY(WriteFile(File(QStringLiteral("anna.doc")), Encoded(record)));
    QVERIFY(WriteFile(File(QStringLiteral("blank.doc")), Encoded(FreshCase({2026, 1, 1}))));
    QVERIFY(WriteFile(File(QStringLiteral("letter.doc")), "Dear Anna,\n"));

    // No passphrase, no library: the descriptor's input is never read.
    const Finished five = Run({QStringLiteral("--explain"), File(QStringLiteral("anna.doc"))});
    QCOMPARE(five.status, 0);
    QCOMPARE(five.err, QString());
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

QTEST_GUILESS_MAIN(LibraryCommandLineTest)
#include "LibraryCommandLineTest.moc"
