#include "store/LibrarySchema.h"

#include "store/Transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace quendral::store {

namespace {

// What a library records of its versions. Its name is the library's signature: a database
// without it holds no library of ours.
constexpr char kVersionTable[] = "quendral_schema";

// Everything a patient or visit holds is sealed; the clear columns are ids, links, revisions,
// versions and times (milliseconds since 1970, UTC). See docs/case-library.md.
// clang-format off
constexpr std::string_view kVersion1[] = {
    R"sql(CREATE TABLE library (
        id TEXT PRIMARY KEY NOT NULL,
        created_at BIGINT NOT NULL))sql",

    // One row per wrapped copy of the library key: per way in, later per colleague too.
    R"sql(CREATE TABLE key_slots (
        id TEXT PRIMARY KEY NOT NULL,
        way_in INTEGER NOT NULL,
        wrapped {bytes} NOT NULL,
        created_at BIGINT NOT NULL,
        updated_at BIGINT NOT NULL))sql",

    R"sql(CREATE TABLE patients (
        id TEXT PRIMARY KEY NOT NULL,
        revision BIGINT NOT NULL,
        created_at BIGINT NOT NULL,
        updated_at BIGINT NOT NULL,
        particulars {bytes} NOT NULL))sql",

    // summary: what a list shows; source_digest: a keyed digest of the case file the visit was
    // imported from, which stays, so that the same file is known when it comes again.
    R"sql(CREATE TABLE visits (
        id TEXT PRIMARY KEY NOT NULL,
        patient_id TEXT NOT NULL REFERENCES patients (id),
        revision BIGINT NOT NULL,
        catalogue_version INTEGER NOT NULL,
        created_at BIGINT NOT NULL,
        updated_at BIGINT NOT NULL,
        summary {bytes} NOT NULL,
        source_digest {bytes} UNIQUE))sql",

    R"sql(CREATE INDEX visits_by_patient ON visits (patient_id))sql",

    // The whole visit, and the bytes of the case file it was imported from while it is
    // unchanged: kilobytes each, kept apart so that listing every visit reads summaries only.
    // They are sealed under their visit's revision and go with it.
    R"sql(CREATE TABLE visit_bodies (
        visit_id TEXT PRIMARY KEY NOT NULL REFERENCES visits (id) ON DELETE CASCADE,
        body {bytes} NOT NULL,
        source {bytes}))sql",
};

// Each colleague their own ways in: their key slots name them, their name is sealed.
constexpr std::string_view kVersion2[] = {
    R"sql(CREATE TABLE colleagues (
        id TEXT PRIMARY KEY NOT NULL,
        created_at BIGINT NOT NULL,
        name {bytes} NOT NULL))sql",

    R"sql(ALTER TABLE key_slots ADD COLUMN colleague_id TEXT REFERENCES colleagues (id))sql",
};

// A patient erased at their request leaves this mark and nothing else: the day it was done,
// under an id of its own that names nobody, so that a practice can show that an erasure took
// place without keeping whom it concerned.
constexpr std::string_view kVersion3[] = {
    R"sql(CREATE TABLE erasures (
        id TEXT PRIMARY KEY NOT NULL,
        erased_at BIGINT NOT NULL))sql",
};

constexpr Migration kSchema[] = {
    {1, "patients, visits and the wrapped keys", kVersion1},
    {2, "colleagues, each with ways in of their own", kVersion2},
    {3, "marks of erased patients", kVersion3},
};
// clang-format on

LibraryError Failed(LibraryErrorKind kind, const QString& message) {
    return {kind, message, 0};
}

} // namespace

std::span<const Migration> LibrarySchema() {
    return kSchema;
}

int LatestVersion(std::span<const Migration> schema) {
    int latest = 0;
    for (const Migration& migration : schema)
        latest = std::max(latest, migration.version);
    return latest;
}

LibraryResult<int> SchemaVersion(QSqlDatabase& database, const DatabaseDriver& driver) {
    const QString doing = QStringLiteral("%1 could not be read").arg(driver.Shown());
    QSqlQuery query(database);
    // Asking the database itself first: a file that is no database at all fails here, with
    // the reason, where Qt's list of tables would only come back empty.
    if (!query.exec(QStringLiteral("SELECT 1")))
        return driver.Describe(query.lastError(), doing);
    // A server lists the tables of a schema other than its default one as "schema.table".
    QStringList tables = database.tables();
    for (QString& table : tables)
        table = table.section(u'.', -1);
    if (tables.isEmpty())
        return 0;
    if (!tables.contains(QLatin1String(kVersionTable)))
        return Failed(LibraryErrorKind::NotALibrary,
                      QStringLiteral("%1 is not a library.").arg(driver.Shown()));
    if (!query.exec(
            QStringLiteral("SELECT MAX(version) FROM %1").arg(QLatin1String(kVersionTable))))
        return driver.Describe(query.lastError(), doing);
    return query.next() ? query.value(0).toInt() : 0;
}

LibraryResult<int> Migrate(QSqlDatabase& database, const DatabaseDriver& driver,
                           std::span<const Migration> schema) {
    const QString doing = QStringLiteral("%1 could not be brought up to date").arg(driver.Shown());
    const int latest = LatestVersion(schema);

    // Looked at before the write lock is taken, so that a library that needs nothing is never
    // written to, and again under the lock, since another program may have migrated meanwhile.
    auto before = SchemaVersion(database, driver);
    if (!before)
        return before;
    if (before.Value() > latest)
        return Failed(LibraryErrorKind::NewerVersion,
                      QStringLiteral("%1 was written by a newer version of Quendral; this version "
                                     "cannot open it.")
                          .arg(driver.Shown()));
    if (before.Value() == latest)
        return latest;

    WriteTransaction transaction(database, driver);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    auto current = SchemaVersion(database, driver);
    if (!current)
        return current;
    QSqlQuery query(database);
    if (current.Value() == 0 &&
        !query.exec(QStringLiteral("CREATE TABLE %1 (version INTEGER PRIMARY KEY NOT NULL,"
                                   " purpose TEXT NOT NULL, applied_at BIGINT NOT NULL)")
                        .arg(QLatin1String(kVersionTable))))
        return driver.Describe(query.lastError(), doing);

    std::vector<const Migration*> steps;
    for (const Migration& migration : schema) {
        if (migration.version > current.Value())
            steps.push_back(&migration);
    }
    std::sort(steps.begin(), steps.end(),
              [](const Migration* a, const Migration* b) { return a->version < b->version; });
    for (const Migration* step : steps) {
        for (const std::string_view statement : step->statements) {
            if (!query.exec(driver.Render(statement)))
                return driver.Describe(
                    query.lastError(),
                    QStringLiteral("%1 (step %2)").arg(doing).arg(step->version));
        }
        query.prepare(
            QStringLiteral("INSERT INTO %1 (version, purpose, applied_at) VALUES (?, ?, ?)")
                .arg(QLatin1String(kVersionTable)));
        query.addBindValue(step->version);
        query.addBindValue(
            QString::fromUtf8(step->purpose.data(), static_cast<qsizetype>(step->purpose.size())));
        query.addBindValue(QDateTime::currentMSecsSinceEpoch());
        if (!query.exec())
            return driver.Describe(query.lastError(), doing);
    }
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return latest;
}

} // namespace quendral::store
