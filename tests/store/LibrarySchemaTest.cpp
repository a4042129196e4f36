// Migrations of the library's schema: an older library is brought up to date when it is
// unlocked, in one step that is taken whole or not at all, and never by a wrong passphrase; a
// library of a newer version is refused.

#include "LibraryTestSupport.h"
#include "store/SqliteDriver.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace quendral;
using namespace quendral::store;
using namespace quendral::store::test;

namespace {

// The program's schema with one more version after it.
std::vector<Migration> WithOneMoreVersion(std::span<const std::string_view> statements) {
    std::vector<Migration> schema(LibrarySchema().begin(), LibrarySchema().end());
    schema.push_back({LatestVersion(LibrarySchema()) + 1, "a later version", statements});
    return schema;
}

constexpr std::string_view kGoodStep[] = {
    "ALTER TABLE patients ADD COLUMN consent_at BIGINT",
    "CREATE TABLE reminders (id TEXT PRIMARY KEY NOT NULL, due_at BIGINT NOT NULL)",
};
constexpr std::string_view kFailingStep[] = {
    "CREATE TABLE reminders (id TEXT PRIMARY KEY NOT NULL)",
    "ALTER TABLE no_such_table ADD COLUMN x INTEGER",
};

// The version a library file records, read directly.
int RecordedVersion(const QString& file) {
    int version = -1;
    {
        Connection connection(QStringLiteral("QSQLITE"));
        connection.Database().setDatabaseName(file);
        connection.Database().open();
        QSqlQuery query(connection.Database());
        if (query.exec(QStringLiteral("SELECT MAX(version) FROM quendral_schema")) && query.next())
            version = query.value(0).toInt();
    }
    return version;
}

} // namespace

class LibrarySchemaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_location;
    PatientId m_patient;

private slots:
    void init();
    void olderLibraryIsMigratedOnUnlock();
    void failingStepLeavesTheLibraryAsItWas();
    void newerLibraryIsRefused();
    void stepsRunInOrderOfVersion();
};

void LibrarySchemaTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_location = m_dir->filePath(QStringLiteral("library.sqlite"));
    auto library = CreateLibrary(m_location);
    QVERIFY(library);
    m_patient = library->ImportCase(SampleCase(1), "a").Value().patient;
}

void LibrarySchemaTest::olderLibraryIsMigratedOnUnlock() {
    const auto schema = WithOneMoreVersion(kGoodStep);
    const auto before = Snapshot(m_dir->path());
    {
        auto opened = CaseLibrary::Open(m_location, schema);
        QVERIFY(opened);
        QCOMPARE(opened.Value()->Unlock(Secret(QStringLiteral("wrong"))).Error().kind,
                 LibraryErrorKind::WrongPassphrase);
    }
    QCOMPARE(Snapshot(m_dir->path()), before);
    QCOMPARE(RecordedVersion(m_location), LatestVersion(LibrarySchema()));

    auto library = CaseLibrary::Open(m_location, schema);
    QVERIFY(library);
    QVERIFY(library.Value()->Unlock(Secret(QStringLiteral("correct horse"))));
    QCOMPARE(RecordedVersion(m_location), LatestVersion(LibrarySchema()) + 1);
    QVERIFY(library.Value()->LoadPatient(m_patient));
    // And this program, a version behind it, no longer opens it.
    QCOMPARE(CaseLibrary::Open(m_location).Error().kind, LibraryErrorKind::NewerVersion);
}

void LibrarySchemaTest::failingStepLeavesTheLibraryAsItWas() {
    auto library = CaseLibrary::Open(m_location, WithOneMoreVersion(kFailingStep));
    QVERIFY(library);
    const auto unlocked = library.Value()->Unlock(Secret(QStringLiteral("correct horse")));
    QVERIFY2(!unlocked, qPrintable(unlocked.Error().message));
    QCOMPARE(unlocked.Error().kind, LibraryErrorKind::StorageFailed);
    QVERIFY(!library.Value()->IsUnlocked());
    library.Value().reset();
    QCOMPARE(RecordedVersion(m_location), LatestVersion(LibrarySchema()));
    // The first statement of the step went with the second.
    auto again = OpenLibrary(m_location);
    QVERIFY(again->Unlock(Secret(QStringLiteral("correct horse"))));
    QVERIFY(again->LoadPatient(m_patient));
    Connection connection(QStringLiteral("QSQLITE"));
    connection.Database().setDatabaseName(m_location);
    QVERIFY(connection.Database().open());
    QVERIFY(!connection.Database().tables().contains(QStringLiteral("reminders")));
}

void LibrarySchemaTest::newerLibraryIsRefused() {
    {
        auto library = CaseLibrary::Open(m_location, WithOneMoreVersion(kGoodStep));
        QVERIFY(library.Value()->Unlock(Secret(QStringLiteral("correct horse"))));
    }
    const auto before = Snapshot(m_dir->path());
    const auto opened = CaseLibrary::Open(m_location);
    QCOMPARE(opened.Error().kind, LibraryErrorKind::NewerVersion);
    QVERIFY(opened.Error().message.contains(m_location));
    QCOMPARE(Snapshot(m_dir->path()), before);
}

void LibrarySchemaTest::stepsRunInOrderOfVersion() {
    // Listed out of order, the step that adds a column to a table must still come after the
    // step that makes it.
    constexpr std::string_view kMakeTable[] = {"CREATE TABLE t (a INTEGER)"};
    constexpr std::string_view kAddColumn[] = {"ALTER TABLE t ADD COLUMN b {bytes}"};
    const Migration schema[] = {{2, "add", kAddColumn}, {1, "make", kMakeTable}};
    SqliteDriver driver(m_dir->filePath(QStringLiteral("other.sqlite")));
    {
        Connection connection(driver.QtDriver());
        QVERIFY(driver.OpenNew(connection));
        QCOMPARE(Migrate(connection.Database(), driver, schema).Value(), 2);
        QCOMPARE(SchemaVersion(connection.Database(), driver).Value(), 2);
        // Brought up to date, a database is left alone.
        QCOMPARE(Migrate(connection.Database(), driver, schema).Value(), 2);
    }
    driver.Discard();
}

QTEST_GUILESS_MAIN(LibrarySchemaTest)
#include "LibrarySchemaTest.moc"
