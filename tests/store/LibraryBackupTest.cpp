// Backups of the whole library, restores and the erasure of a patient, on real SQLite files with
// real libsodium: a backup restores into an empty place with every visit as it was; a damaged
// backup or a wrong passphrase is refused and the library in the way keeps every byte; an
// erased patient leaves nothing of theirs in any file of the library.

#include "LibraryTestSupport.h"
#include "store/SqliteDriver.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace quendral;
using namespace quendral::store;
using namespace quendral::store::test;

namespace {

const QString kPassphrase = QStringLiteral("correct horse");

crypto::ByteSink Into(QByteArray* bytes) {
    return [bytes](crypto::ByteView piece) {
        bytes->append(reinterpret_cast<const char*>(piece.data()), qsizetype(piece.size()));
        return true;
    };
}

crypto::ByteSource From(const QByteArray& bytes) {
    auto at = std::make_shared<qsizetype>(0);
    return [bytes, at](std::span<unsigned char> into) -> std::optional<std::size_t> {
        const qsizetype n = std::min<qsizetype>(qsizetype(into.size()), bytes.size() - *at);
        std::memcpy(into.data(), bytes.constData() + *at, std::size_t(n));
        *at += n;
        return std::size_t(n);
    };
}

// Every visit of a library as it opens, by id.
QMap<QString, StoredVisit> Visits(CaseLibrary& library) {
    QMap<QString, StoredVisit> visits;
    const auto overview = library.Overview();
    for (const VisitEntry& entry : overview.Value().visits)
        visits.insert(entry.id.text, library.LoadVisit(entry.id).Value());
    return visits;
}

bool operator==(const StoredVisit& a, const StoredVisit& b) {
    return a.patient == b.patient && a.visit == b.visit && a.importedFile == b.importedFile;
}

// Whether `needle` occurs in any file below `folder`.
QStringList FilesHolding(const QString& folder, const QByteArray& needle) {
    QStringList found;
    const auto files = Snapshot(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.value().contains(needle))
            found << it.key();
    }
    return found;
}

} // namespace

class LibraryBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_location;
    std::unique_ptr<CaseLibrary> m_library;
    QString m_recoveryCode;

private slots:
    void init();
    void restoresEveryVisitIntoAnEmptyPlace();
    void damagedBackupIsRefused_data();
    void damagedBackupIsRefused();
    void restoreWaitsForOtherProgramsToClose();
    void consentDateIsKept();
    void erasedPatientLeavesNothingReadable();
};

void LibraryBackupTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_location = m_dir->filePath(QStringLiteral("library/library.sqlite"));
    m_library = CreateLibrary(m_location, kPassphrase, &m_recoveryCode);
    QVERIFY(m_library);
    // Imported visits (with their files), a visit added by hand, and one changed since.
    for (int n = 0; n < 4; ++n) {
        CaseRecord record = SampleCase(n, n % 2 ? "Åsa Lindström" : "Olof Berg");
        record.caseNumber = n % 2 ? "2026/1" : "2026/2";
        QVERIFY(m_library->ImportCase(record, QByteArray("case file ") + QByteArray::number(n)));
    }
    const auto patient = m_library->AddPatient({"2026/7", "Ines Duarte", "", "", "", {}});
    QVERIFY(patient);
    QVERIFY(m_library->AddVisit(patient.Value().id, VisitContentOf(SampleCase(9))));
    // A colleague with a way in of their own, which a restore must keep theirs.
    QVERIFY(m_library->AddColleague(QStringLiteral("Bob Ärzt"), Secret(QStringLiteral("bob's own")),
                                    crypto::kCheapestKdfCost));
}

void LibraryBackupTest::restoresEveryVisitIntoAnEmptyPlace() {
    QByteArray backup;
    const auto written = m_library->WriteBackup(Into(&backup));
    QVERIFY2(written, qPrintable(written.Error().message));
    QCOMPARE(written.Value().patients, 3);
    QCOMPARE(written.Value().visits, 5);
    QVERIFY(m_library->CheckBackup(From(backup)));
    // The backup's own bytes say nothing of the patients.
    QVERIFY(!backup.contains("Lindstr"));
    QVERIFY(!backup.contains("Sulphur"));

    // By the passphrase and by the recovery code, each into a place where nothing is yet.
    const auto code = crypto::RecoveryCode::Parse(m_recoveryCode.toStdString());
    QVERIFY(code);
    const auto passphrase = Secret(kPassphrase);
    const BackupSecret ways[] = {{&passphrase, nullptr}, {nullptr, &code.Value()}};
    int n = 0;
    for (const BackupSecret& way : ways) {
        const QString target =
            m_dir->filePath(QStringLiteral("restored%1/library.sqlite").arg(n++));
        const auto restored = CaseLibrary::RestoreBackup(target, From(backup), way, true);
        QVERIFY2(restored, qPrintable(restored.Error().message));
        QCOMPARE(restored.Value().visits, 5);
        auto library = OpenLibrary(target);
        QVERIFY(library && library->Unlock(passphrase));
        QCOMPARE(library->Id(), m_library->Id());
        const auto before = Visits(*m_library);
        const auto after = Visits(*library);
        QCOMPARE(after.keys(), before.keys());
        for (const QString& id : before.keys())
            QVERIFY2(after[id] == before[id], qPrintable(id));
        // The colleague is still one, and still gets in by their own passphrase.
        const auto colleagues = library->Colleagues();
        QVERIFY(colleagues && colleagues.Value().size() == 1);
        QCOMPARE(colleagues.Value()[0].name, QStringLiteral("Bob Ärzt"));
        QVERIFY(OpenLibrary(target)->Unlock(Secret(QStringLiteral("bob's own"))));
        // It is a library like any other: it takes new visits.
        QVERIFY(library->ImportCase(SampleCase(20), "another file"));
    }
}

void LibraryBackupTest::damagedBackupIsRefused_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("said");
    QTest::newRow("cut in the middle") << "cut" << kPassphrase << "cut short";
    QTest::newRow("last byte missing") << "last" << kPassphrase << "cut short";
    QTest::newRow("a byte flipped in the header") << "flip header" << kPassphrase << "damaged";
    QTest::newRow("a byte flipped in a record") << "flip record" << kPassphrase << "damaged";
    QTest::newRow("a byte appended") << "append" << kPassphrase << "added after its end";
    QTest::newRow("wrong passphrase") << ""
                                      << "wrong horse"
                                      << "passphrase does not open";
    QTest::newRow("empty") << "empty" << kPassphrase << "not a Quendral backup";
}

void LibraryBackupTest::damagedBackupIsRefused() {
    QFETCH(QString, damage);
    QFETCH(QString, passphrase);
    QFETCH(QString, said);
    QByteArray backup;
    QVERIFY(m_library->WriteBackup(Into(&backup)));
    if (damage == u"cut")
        backup.truncate(backup.size() / 2);
    else if (damage == u"last")
        backup.chop(1);
    else if (damage == u"flip header")
        backup[20] = char(backup[20] ^ 0x01);
    else if (damage == u"flip record")
        backup[backup.size() - 200] = char(backup[backup.size() - 200] ^ 0x40);
    else if (damage == u"append")
        backup.append('\0');
    else if (damage == u"empty")
        backup.clear();

    // A library is in the way, open in this process as it would be in the window.
    const auto before = Snapshot(m_dir->path());
    const auto secret = Secret(passphrase);
    for (const bool replace : {false, true}) {
        const auto restored =
            CaseLibrary::RestoreBackup(m_location, From(backup), {&secret, nullptr}, replace);
        QVERIFY(!restored);
        QVERIFY2(restored.Error().message.contains(said), qPrintable(restored.Error().message));
        QCOMPARE(Snapshot(m_dir->path()), before);
    }
    if (damage != u"" && damage != u"empty")
        QVERIFY(!m_library->CheckBackup(From(backup)));
    QCOMPARE(Visits(*m_library).size(), 5);
}

void LibraryBackupTest::restoreWaitsForOtherProgramsToClose() {
    QByteArray backup;
    QVERIFY(m_library->WriteBackup(Into(&backup)));
    QVERIFY(m_library->ImportCase(SampleCase(21), "saved after the backup"));
    const auto passphrase = Secret(kPassphrase);
    // Open elsewhere (here: the library object of this test), the library is not replaced.
    const auto before = Snapshot(m_dir->path());
    const auto refused =
        CaseLibrary::RestoreBackup(m_location, From(backup), {&passphrase, nullptr}, true);
    QCOMPARE(refused.Error().kind, LibraryErrorKind::Busy);
    QVERIFY(refused.Error().message.contains(QStringLiteral("another program")));
    QCOMPARE(Snapshot(m_dir->path()).keys(), before.keys());
    QCOMPARE(Visits(*m_library).size(), 6);

    // Closed, it is: the visit saved after the backup is gone, the log with it.
    m_library.reset();
    const auto restored =
        CaseLibrary::RestoreBackup(m_location, From(backup), {&passphrase, nullptr}, true);
    QVERIFY2(restored, qPrintable(restored.Error().message));
    QCOMPARE(QDir(QFileInfo(m_location).path()).entryList(QDir::Files),
             QStringList{QStringLiteral("library.sqlite")});
    auto library = OpenLibrary(m_location);
    QVERIFY(library && library->Unlock(passphrase));
    QCOMPARE(Visits(*library).size(), 5);
}

void LibraryBackupTest::consentDateIsKept() {
    auto patient = m_library->Overview().Value().patients.front().patient;
    QVERIFY(!patient.particulars.consentDate);
    patient.particulars.consentDate = CaseDate{2026, 2, 28};
    QVERIFY(m_library->SavePatient(patient));
    auto reopened = OpenLibrary(m_location);
    QVERIFY(reopened && reopened->Unlock(Secret(kPassphrase)));
    QCOMPARE(reopened->LoadPatient(patient.id).Value().particulars.consentDate,
             std::optional<CaseDate>(CaseDate{2026, 2, 28}));
}

void LibraryBackupTest::erasedPatientLeavesNothingReadable() {
    const auto overview = m_library->Overview().Value();
    const auto erased = std::ranges::find_if(overview.patients, [](const PatientEntry& p) {
        return p.patient.particulars.name == "Åsa Lindström";
    });
    QVERIFY(erased != overview.patients.end());
    const PatientId id = erased->patient.id;
    // The sealed bytes of everything of theirs, as they lie in the file.
    QList<QByteArray> sealed;
    {
        Connection raw(QStringLiteral("QSQLITE"));
        raw.Database().setDatabaseName(m_location);
        QVERIFY(raw.Database().open());
        QSqlQuery query(raw.Database());
        QVERIFY(query.exec(
            QStringLiteral("SELECT particulars FROM patients WHERE id = '%1'").arg(id.text)));
        while (query.next())
            sealed << query.value(0).toByteArray();
        QVERIFY(query.exec(QStringLiteral("SELECT summary, body, source FROM visits JOIN "
                                          "visit_bodies ON visit_id = id WHERE patient_id = '%1'")
                               .arg(id.text)));
        while (query.next())
            sealed << query.value(0).toByteArray() << query.value(1).toByteArray()
                   << query.value(2).toByteArray();
    }
    QCOMPARE(sealed.size(), 1 + 2 * 3);
    QCOMPARE(FilesHolding(m_dir->path(), sealed.front().right(32)).size(), 1);

    const auto outcome = m_library->ErasePatient(id, erased->patient.revision);
    QVERIFY2(outcome, qPrintable(outcome.Error().message));
    QCOMPARE(outcome.Value().visits, 2);
    QVERIFY(outcome.Value().logCleared);

    // Gone from the list and from every file of the library (the log and free pages included):
    // no sealed record of theirs, and not even their id.
    const auto after = m_library->Overview().Value();
    QCOMPARE(after.patients.size(), overview.patients.size() - 1);
    QCOMPARE(after.visits.size(), overview.visits.size() - 2);
    QVERIFY(after.damaged.empty());
    QCOMPARE(m_library->LoadPatient(id).Error().kind, LibraryErrorKind::NotFound);
    for (const QByteArray& record : sealed)
        QCOMPARE(FilesHolding(m_dir->path(), record.right(32)), QStringList());
    QCOMPARE(FilesHolding(m_dir->path(), id.text.toUtf8()), QStringList());
    QCOMPARE(FilesHolding(m_dir->path(), "Lindstr"), QStringList());
    {
        Connection raw(QStringLiteral("QSQLITE"));
        raw.Database().setDatabaseName(m_location);
        QVERIFY(raw.Database().open());
        QSqlQuery query(raw.Database());
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM erasures")) && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }
    // A stale revision erases nothing.
    const Patient other = after.patients.front().patient;
    QCOMPARE(m_library->ErasePatient(other.id, other.revision + 1).Error().kind,
             LibraryErrorKind::Conflict);
    QVERIFY(m_library->LoadPatient(other.id));
}

QTEST_GUILESS_MAIN(LibraryBackupTest)
#include "LibraryBackupTest.moc"
