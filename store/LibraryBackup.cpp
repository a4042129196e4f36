// Backups, restores and the erasure of a patient: the parts of the case library that handle
// the library as a whole.
//
// A backup's header (authenticated by the stream, readable before it is unlocked):
//     format 1 (u16) | library id (u16 length, bytes) | library made at (u64)
//     | schema version (u32) | backup made at (u64)
//     | slot count (u16), each: id (u16 length, bytes) | way in (u8) | made at (u64)
//       | changed at (u64) | wrapped key (u32 length, bytes)
//       | colleague id (u16 length, bytes; empty for a way in of the library's own)
// Each record is one row of a table, its columns in a fixed order:
//     table (u8) | column count (u16) | columns: kind (u8: 0 null, 1 number, 2 text, 3 bytes)
//       then a number as u64, or a text or bytes as u32 length and bytes
// Rows are copied as stored, their sealed records included: a restore keeps the library's id
// and key, so every record opens where it was.

#include "crypto/WrappedKey.h"
#include "store/CaseLibrary.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

namespace quendral::store {

namespace {

using crypto::Bytes;
using crypto::ByteView;

// The first two bytes of the header. ParseHeader refuses another value before it reads a field, so
// a change in the header's layout needs a new number here, or older headers would be read with
// their fields shifted.
constexpr std::uint16_t kHeaderFormat = 1;

// One table as a backup carries it. `columns` goes as it stands into the SELECT of WriteBackup and
// the INSERT of RestoreBackup, so its order is the order of the values in a record. `columnCount`
// has to equal the number of names in it: it sets how many values are written, how many
// placeholders the INSERT gets and what count a record must state.
struct TableCopy {
    // Stored as the first byte of each record, so a code in use has to keep its meaning for as
    // long as backups with it are to be restored. Count and RestoreBackup also compare against
    // these numbers.
    std::uint8_t code;
    const char* name;
    const char* columns;
    int columnCount;
};

// In the order a restore inserts them: a visit after its patient, a body after its visit.
constexpr TableCopy kTables[] = {
    {1, "patients", "id, revision, created_at, updated_at, particulars", 5},
    {2, "visits",
     "id, patient_id, revision, catalogue_version, created_at, updated_at, summary, source_digest",
     8},
    {3, "visit_bodies", "visit_id, body, source", 3},
    {4, "erasures", "id, erased_at", 2},
    // Colleagues' names, sealed; their key slots name them once all rows are in.
    {5, "colleagues", "id, created_at, name", 3},
};

// The last field is a revision, 0 here because these failures concern no stored row. ErasePatient
// builds its conflict by hand in order to give the current revision instead.
LibraryError Fail(LibraryErrorKind kind, QString message) {
    return {kind, std::move(message), 0};
}

// Copies the bytes, so the result stays valid after the reader or record it came from has gone.
QByteArray ToQt(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Borrows without copying: the view is good only while the array behind it lives and is unchanged.
ByteView View(QByteArrayView bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<std::size_t>(bytes.size())};
}

// The length counts bytes, not characters, which is why callers convert to UTF-8 first: a text of
// three letters, one of them accented, can be stored as length 4. Text16 reads this form back.
void AppendText16(Bytes& out, const QByteArray& text) {
    crypto::AppendU16(out, static_cast<std::uint16_t>(text.size()));
    crypto::Append(out, View(text));
}

void AppendBytes32(Bytes& out, QByteArrayView bytes) {
    crypto::AppendU32(out, static_cast<std::uint32_t>(bytes.size()));
    crypto::Append(out, View(bytes));
}

// The inner call has to consume the two length bytes before Take moves over the text. A length
// that runs past the end shows in the reader's Ok, which the caller asks once it has read
// everything.
QString Text16(crypto::ByteReader& reader) {
    const ByteView bytes = reader.Take(reader.U16());
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
}

// The kind of a column's value in a record.
constexpr std::uint8_t kNull = 0;
constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kText = 2;
constexpr std::uint8_t kBytes = 3;

// Writes a value behind a kind byte that ReadValue needs to know how to go on. Null is tested
// first because a null value still carries a type and would otherwise be written as an empty text
// or bytes. A text of 10 bytes takes 15 (1 kind, 4 length, 10 text), a number 9.
void AppendValue(Bytes& out, const QVariant& value) {
    if (value.isNull()) {
        out.push_back(kNull);
    } else if (value.metaType().id() == QMetaType::QByteArray) {
        out.push_back(kBytes);
        AppendBytes32(out, value.toByteArray());
    } else if (value.metaType().id() == QMetaType::QString) {
        out.push_back(kText);
        AppendBytes32(out, value.toString().toUtf8());
    } else {
        // What is neither null, bytes nor text counts as a number, which holds as long as the
        // tables copied have no other kind of column. The sign survives the cast: -1 is written as
        // eight bytes of 0xFF and ReadValue's cast to qint64 gives -1 again.
        out.push_back(kNumber);
        crypto::AppendU64(out, static_cast<std::uint64_t>(value.toLongLong()));
    }
}

// The inverse of AppendValue for one column. An empty result means an unknown kind only; a record
// that ends too early is not noticed here, so the caller must ask the reader's Ok before it uses
// the values.
std::optional<QVariant> ReadValue(crypto::ByteReader& reader) {
    switch (reader.U8()) {
    case kNull:
        // A typed null, which binds as SQL NULL whatever the column's type. It differs from an
        // empty result, which ends the restore.
        return QVariant(QMetaType(QMetaType::QByteArray));
    case kNumber:
        return QVariant(static_cast<qint64>(reader.U64()));
    case kText: {
        const ByteView bytes = reader.Take(reader.U32());
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size())));
    }
    case kBytes:
        return QVariant(ToQt(reader.Take(reader.U32())));
    // Without a known kind the length of the value is unknown too, so nothing after it in the
    // record could be read either.
    default:
        return std::nullopt;
    }
}

// One wrapped copy of the library's key with its row's data. WriteBackup fills it by position from
// its SELECT, so the order of the members has to match the order of the columns there.
struct HeaderSlot {
    QString id;
    int wayIn = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    QByteArray wrapped;
    QString colleagueId; // empty for a way in of the library's own
};

// What can be read without a key: enough to find the wrapped copies, and to tell which library and
// schema the records belong to.
struct BackupHeader {
    QString libraryId;
    qint64 libraryMadeAt = 0;
    int schemaVersion = 0;
    qint64 madeAt = 0;
    std::vector<HeaderSlot> keySlots;
};

// Takes a header whole or not at all, reading the fields in the order WriteBackup appends them.
// With a library id of 10 bytes and no key slots that is 2 + 12 + 8 + 4 + 8 + 2 = 36 bytes.
std::optional<BackupHeader> ParseHeader(ByteView bytes) {
    crypto::ByteReader reader(bytes);
    if (reader.U16() != kHeaderFormat)
        return std::nullopt;
    BackupHeader header;
    header.libraryId = Text16(reader);
    header.libraryMadeAt = static_cast<qint64>(reader.U64());
    header.schemaVersion = static_cast<int>(reader.U32());
    header.madeAt = static_cast<qint64>(reader.U64());
    const std::uint16_t count = reader.U16();
    // The count comes from the input, so the loop also stops once the reader has failed: a header
    // that claims 65535 slots but ends after two does not fill the list with empty ones.
    for (std::uint16_t i = 0; i < count && reader.Ok(); ++i) {
        HeaderSlot slot;
        slot.id = Text16(reader);
        slot.wayIn = reader.U8();
        slot.createdAt = static_cast<qint64>(reader.U64());
        slot.updatedAt = static_cast<qint64>(reader.U64());
        slot.wrapped = ToQt(reader.Take(reader.U32()));
        slot.colleagueId = Text16(reader);
        header.keySlots.push_back(std::move(slot));
    }
    // Checked once for all reads above. AtEnd refuses bytes left over after the last slot, which
    // would mean that the count and the content disagree.
    if (!reader.Ok() || !reader.AtEnd() || header.libraryId.isEmpty())
        return std::nullopt;
    return header;
}

// The cause as a clause that BackupFailure sets after what was being done. The switch has no
// default, so that a compiler can warn when a new error has no words here; Closed shares the
// general words after it.
QString BackupProblem(crypto::BackupError error) {
    switch (error) {
    case crypto::BackupError::NotABackup:
        return QStringLiteral("it is not a Quendral backup");
    case crypto::BackupError::UnknownVersion:
        return QStringLiteral("it was written by a newer version of Quendral");
    case crypto::BackupError::Cut:
        return QStringLiteral("it is cut short");
    case crypto::BackupError::Damaged:
        return QStringLiteral("it is damaged (a byte altered, or a record missing or moved)");
    case crypto::BackupError::WrongKey:
        return QStringLiteral("its key does not match the library its header names: it is "
                              "damaged");
    case crypto::BackupError::TrailingBytes:
        return QStringLiteral("something was added after its end");
    case crypto::BackupError::TooLarge:
        return QStringLiteral("it holds a record larger than a backup can");
    case crypto::BackupError::ReadFailed:
        return QStringLiteral("it could not be read");
    case crypto::BackupError::WriteFailed:
        return QStringLiteral("it could not be written");
    case crypto::BackupError::OutOfMemory:
        return QStringLiteral("there is no guarded memory left for its key");
    case crypto::BackupError::Closed:
        break;
    }
    return QStringLiteral("it could not be read");
}

LibraryError BackupFailure(crypto::BackupError error, const QString& doing) {
    // Only memory and storage failures get a kind of their own. The rest, a wrong key or an
    // unknown version among them, counts as Damaged, and the message tells them apart.
    const LibraryErrorKind kind =
        error == crypto::BackupError::OutOfMemory ? LibraryErrorKind::OutOfMemory
        : error == crypto::BackupError::ReadFailed || error == crypto::BackupError::WriteFailed
            ? LibraryErrorKind::StorageFailed
            : LibraryErrorKind::Damaged;
    // With `doing` as "The backup could not be read" and a stream that was cut, this reads "The
    // backup could not be read: it is cut short."
    return Fail(kind, QStringLiteral("%1: %2.").arg(doing, BackupProblem(error)));
}

// Called once for each record by the writer, the check and the restore, so their summaries
// compare. Bodies and colleagues raise only the total: one patient with two visits and their two
// bodies makes 5 records, 1 patient and 2 visits.
void Count(BackupSummary& summary, std::uint8_t table) {
    ++summary.records;
    if (table == 1)
        ++summary.patients;
    else if (table == 2)
        ++summary.visits;
    else if (table == 4)
        ++summary.erasures;
}

// The table a record belongs to, or 0 when it is none of them.
std::uint8_t TableOf(ByteView record) {
    // An empty record has no code byte to look at. The 0 returned cannot be mistaken for a table,
    // since the codes in kTables start at 1.
    if (record.empty())
        return 0;
    const std::uint8_t code = record[0];
    return std::ranges::any_of(kTables, [&](const TableCopy& t) { return t.code == code; }) ? code
                                                                                            : 0;
}

} // namespace

// --- Writing and checking a backup ----------------------------------------------------------

LibraryResult<BackupSummary> CaseLibrary::WriteBackup(const crypto::ByteSink& sink) {
    // The key is needed though the rows are copied sealed, because the stream itself is written
    // under it. The header is built whole first, then each table's rows follow as records, all
    // inside one read transaction.
    if (!m_key)
        return Locked();
    if (m_batch)
        return Fail(
            LibraryErrorKind::StorageFailed,
            QStringLiteral("%1 is writing a batch; back it up when it is done.").arg(Location()));
    const QString doing = QStringLiteral("%1 could not be backed up").arg(Location());
    QSqlDatabase& database = m_connection->Database();
    // One read transaction: every query below reads the library as it was at the first one,
    // whatever other programs save meanwhile.
    if (!database.transaction())
        return m_driver->Describe(database.lastError(), doing);
    // Ends the read on each way out, early returns included. A rollback loses nothing, as nothing
    // is written. It is declared before the queries so that it is destroyed after them and no
    // statement is still open when the transaction ends.
    struct EndRead {
        QSqlDatabase& database;
        ~EndRead() { database.rollback(); }
    } endRead{database};
    // Has to come before the first SELECT, since a snapshot chosen later would not cover what had
    // been read by then.
    if (const QString snapshot = m_driver->ReadSnapshot(); !snapshot.isEmpty()) {
        QSqlQuery query(database);
        if (!query.exec(snapshot))
            return StorageError(query, doing);
    }

    BackupSummary summary;
    summary.libraryId = m_libraryId;
    // Taken once and used for both the summary and the header, so that CheckBackup later reports
    // the same time for this backup as this call does.
    summary.madeAt = QDateTime::currentMSecsSinceEpoch();
    Bytes header;
    crypto::AppendU16(header, kHeaderFormat);
    AppendText16(header, m_libraryIdUtf8);
    {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("SELECT created_at FROM library")) || !query.next())
            return StorageError(query, doing);
        crypto::AppendU64(header, static_cast<std::uint64_t>(query.value(0).toLongLong()));
        auto version = SchemaVersion(database, *m_driver);
        if (!version)
            return version.Error();
        crypto::AppendU32(header, static_cast<std::uint32_t>(version.Value()));
        crypto::AppendU64(header, static_cast<std::uint64_t>(summary.madeAt));
        if (!query.exec(QStringLiteral("SELECT id, way_in, created_at, updated_at, wrapped, "
                                       "colleague_id FROM key_slots ORDER BY created_at, id")))
            return StorageError(query, doing);
        // Collected before anything is appended because the format puts the number of slots ahead
        // of them, and a query does not reliably tell its row count in advance.
        std::vector<HeaderSlot> keySlots;
        while (query.next())
            keySlots.push_back({query.value(0).toString(), query.value(1).toInt(),
                                query.value(2).toLongLong(), query.value(3).toLongLong(),
                                query.value(4).toByteArray(), query.value(5).toString()});
        if (query.lastError().isValid())
            return StorageError(query, doing);
        crypto::AppendU16(header, static_cast<std::uint16_t>(keySlots.size()));
        for (const HeaderSlot& slot : keySlots) {
            AppendText16(header, slot.id.toUtf8());
            header.push_back(static_cast<unsigned char>(slot.wayIn));
            crypto::AppendU64(header, static_cast<std::uint64_t>(slot.createdAt));
            crypto::AppendU64(header, static_cast<std::uint64_t>(slot.updatedAt));
            AppendBytes32(header, slot.wrapped);
            AppendText16(header, slot.colleagueId.toUtf8());
        }
    }

    // The header goes in whole at the start, so everything in it has to be known by now; this is
    // why the record counts are not part of it.
    auto writer = crypto::BackupWriter::Start(*m_key, header, sink);
    if (!writer)
        return BackupFailure(writer.Error(), doing);
    for (const TableCopy& table : kTables) {
        QSqlQuery query(database);
        // Rows are visited once and in order, so Qt need not keep those already read; without this
        // a large table of bodies could pile up in memory.
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                            .arg(QLatin1String(table.columns), QLatin1String(table.name))))
            return StorageError(query, doing);
        // One buffer for all rows of a table: it is cleared for each row and keeps its capacity.
        Bytes record;
        while (query.next()) {
            record.clear();
            record.push_back(table.code);
            crypto::AppendU16(record, static_cast<std::uint16_t>(table.columnCount));
            for (int column = 0; column < table.columnCount; ++column)
                AppendValue(record, query.value(column));
            // Each record is handed on before the next row is read, so memory use follows the
            // largest row and not the size of the library. An erasure with an id of 10 bytes makes
            // a record of 3 + 15 + 9 = 27 bytes.
            if (auto failed = writer.Value().Add(record))
                return BackupFailure(*failed, doing);
            Count(summary, table.code);
        }
        if (query.lastError().isValid())
            return StorageError(query, doing);
    }
    // The stream is complete only after this. A return before it leaves the sink with an
    // unfinished backup, so the caller must not keep what was written unless the call succeeded.
    if (auto failed = writer.Value().Finish())
        return BackupFailure(*failed, doing);
    return summary;
}

// Reads a backup from start to end with the key of the open library, so it needs no passphrase and
// writes nothing. It looks at each record's table only; whether the rows fit the schema and their
// contents open is found by RestoreBackup with `replace` false.
LibraryResult<BackupSummary> CaseLibrary::CheckBackup(const crypto::ByteSource& source) const {
    if (!m_key)
        return Locked();
    const QString doing = QStringLiteral("The backup does not hold %1").arg(Location());
    auto reader = crypto::BackupReader::Open(source);
    if (!reader)
        return BackupFailure(reader.Error(), doing);
    if (auto failed = reader.Value().Unlock(*m_key))
        return BackupFailure(*failed, doing);
    const auto header = ParseHeader(reader.Value().Header());
    // A header that cannot be parsed and one with another library's id end in the same message.
    // The id is compared although the key has already fitted, so that the summary returned is
    // surely about this library.
    if (!header || header->libraryId != m_libraryId)
        return Fail(LibraryErrorKind::Damaged,
                    QStringLiteral("%1: its header names another library.").arg(doing));
    BackupSummary summary{header->libraryId, header->madeAt};
    for (;;) {
        auto next = reader.Value().Next();
        if (!next)
            return BackupFailure(next.Error(), doing);
        // Next gives an error, a record, or nothing at the end. Going on until it gives nothing is
        // what brings damage in a late record to light.
        if (!next.Value())
            break;
        const std::uint8_t table = TableOf(*next.Value());
        if (table == 0)
            return Fail(LibraryErrorKind::Damaged,
                        QStringLiteral("%1: it holds a record of an unknown kind.").arg(doing));
        Count(summary, table);
    }
    return summary;
}

// --- Restoring ----------------------------------------------------------------------------------

LibraryResult<BackupSummary> CaseLibrary::RestoreBackup(const QString& location,
                                                        const crypto::ByteSource& source,
                                                        const BackupSecret& secret, bool replace) {
    // Works in stages: find the key through the secret, build a new library from the records, open
    // that one as the program would and read all of it, and only then publish it or, with
    // `replace` false, throw it away. Until the last step the library at `location` keeps its
    // content. The header has to be parsed before the stream is unlocked, because the wrapped keys
    // are in it.
    const QString doing = QStringLiteral("The backup could not be read");
    auto reader = crypto::BackupReader::Open(source);
    if (!reader)
        return BackupFailure(reader.Error(), doing);
    const auto header = ParseHeader(reader.Value().Header());
    if (!header)
        return Fail(LibraryErrorKind::Damaged,
                    QStringLiteral("%1: its header is damaged.").arg(doing));
    // Only a schema whose migrations are known here can be rebuilt. If the latest is 3, a header
    // with 4 is refused, and so is one with 0, for which there would be no tables.
    if (header->schemaVersion < 1 || header->schemaVersion > LatestVersion(LibrarySchema()))
        return Fail(LibraryErrorKind::NewerVersion,
                    QStringLiteral("%1: it was made by a newer version of Quendral.").arg(doing));

    // The key, from one of the wrapped copies the backup carries.
    std::optional<crypto::LibraryKey> key;
    // Remembered across the slots, because one failed copy does not settle the matter: a later one
    // may still open. They count only if no key was found.
    bool outOfMemory = false;
    bool damaged = false; // a copy that does not fit its place, rather than a wrong secret
    for (const HeaderSlot& slot : header->keySlots) {
        const auto wrapped = crypto::ParseWrappedKey(View(slot.wrapped));
        if (!wrapped) {
            damaged = true;
            continue;
        }
        // The place a wrapped copy belongs to, made of the library's and the slot's id. Both have
        // to be those it was wrapped with; a copy moved to another slot fails with WrongSlot even
        // if the secret is right.
        const crypto::KeySlot where{header->libraryId.toStdString(), slot.id.toStdString()};
        std::optional<crypto::Result<crypto::LibraryKey, crypto::UnwrapError>> unwrapped;
        // A copy is tried only with the kind of secret that wrapped it. Given just a recovery
        // code, a passphrase slot leaves `unwrapped` empty and is passed over without a costly
        // derivation and without counting as a failure.
        if (secret.passphrase && wrapped->kind == crypto::WayIn::Passphrase)
            unwrapped.emplace(crypto::UnwrapWithPassphrase(*wrapped, where, *secret.passphrase));
        else if (secret.recoveryCode && wrapped->kind == crypto::WayIn::RecoveryCode)
            unwrapped.emplace(
                crypto::UnwrapWithRecoveryCode(*wrapped, where, *secret.recoveryCode));
        if (!unwrapped)
            continue;
        if (unwrapped->Ok()) {
            key.emplace(std::move(*unwrapped).Value());
            break;
        }
        outOfMemory = outOfMemory || unwrapped->Error() == crypto::UnwrapError::OutOfMemory;
        // A wrong secret sets neither flag, as it is expected when several slots share a kind:
        // with two passphrase slots, the passphrase of the second fails on the first.
        damaged = damaged || unwrapped->Error() == crypto::UnwrapError::WrongSlot ||
                  unwrapped->Error() == crypto::UnwrapError::UnsupportedCost;
    }
    // Damage is reported ahead of lack of memory, and that ahead of a wrong passphrase, so that
    // users are not told to retype a secret when the secret may not be the trouble.
    if (!key && damaged)
        return Fail(LibraryErrorKind::Damaged,
                    QStringLiteral("%1: its header is damaged (a copy of its key does not fit "
                                   "where it is).")
                        .arg(doing));
    if (!key)
        return outOfMemory
                   ? Fail(LibraryErrorKind::OutOfMemory,
                          QStringLiteral("%1: there is not enough memory for the key "
                                         "derivation.")
                              .arg(doing))
                   : Fail(LibraryErrorKind::WrongPassphrase,
                          QStringLiteral("The passphrase does not open the backup (it takes the "
                                         "library's passphrase, or its recovery code, as they "
                                         "were when the backup was made)."));
    if (auto failed = reader.Value().Unlock(*key))
        return BackupFailure(*failed, doing);

    // A verification builds the library where nobody else looks and throws it away again.
    std::optional<QTemporaryDir> scratch;
    QString target = location;
    if (!replace) {
        scratch.emplace();
        if (!scratch->isValid())
            return Fail(LibraryErrorKind::StorageFailed,
                        QStringLiteral("%1: no room for a trial library: %2.")
                            .arg(doing, scratch->errorString()));
        target = scratch->filePath(QStringLiteral("trial.sqlite"));
    }
    std::unique_ptr<DatabaseDriver> driver = DriverFor(target);
    const QString building = QStringLiteral("The backup could not be restored");
    BackupSummary summary{header->libraryId, header->madeAt};
    std::optional<LibraryError> failure;
    {
        // The connection lives in a block of its own: it has to be closed before the library built
        // through it is discarded, opened a second time or published.
        Connection connection(driver->QtDriver());
        // Everything that uses the connection goes before it is closed.
        failure = [&]() -> std::optional<LibraryError> {
            const auto fail = [](LibraryError error) { return std::optional<LibraryError>(error); };
            if (auto opened = driver->OpenReplacement(connection); !opened)
                return fail(opened.Error());
            if (auto prepared = driver->PrepareToWrite(connection); !prepared)
                return fail(prepared.Error());
            QSqlDatabase& database = connection.Database();
            // The schema the backup was made under; unlocking below brings it up to date.
            std::vector<Migration> schema;
            // Stops at the backup's version so that the tables have the shape its rows were taken
            // from. A backup of version 1 gets migration 1 alone; later migrations then run over
            // its rows as they would for any old library.
            for (const Migration& migration : LibrarySchema()) {
                if (migration.version <= header->schemaVersion)
                    schema.push_back(migration);
            }
            if (auto migrated = Migrate(database, *driver, schema); !migrated)
                return fail(migrated.Error());
            // All rows go in within one transaction, so a record that turns out bad late in the
            // stream leaves none of the earlier ones committed.
            WriteTransaction transaction(database, *driver);
            if (auto begun = transaction.Begin(building); !begun)
                return fail(begun.Error());
            QSqlQuery query(database);
            query.prepare(QStringLiteral("INSERT INTO library (id, created_at) VALUES (?, ?)"));
            query.addBindValue(header->libraryId);
            query.addBindValue(header->libraryMadeAt);
            if (!query.exec())
                return fail(driver->Describe(query.lastError(), building));
            // The colleague is left out for now: a slot naming one whose row is not in yet would
            // be a missing reference.
            query.prepare(QStringLiteral("INSERT INTO key_slots (id, way_in, wrapped, created_at, "
                                         "updated_at) VALUES (?, ?, ?, ?, ?)"));
            for (const HeaderSlot& slot : header->keySlots) {
                query.addBindValue(slot.id);
                query.addBindValue(slot.wayIn);
                query.addBindValue(slot.wrapped);
                query.addBindValue(slot.createdAt);
                query.addBindValue(slot.updatedAt);
                if (!query.exec())
                    return fail(driver->Describe(query.lastError(), building));
            }
            // One insert for each table, at the same index as in kTables, prepared once and run
            // for each of its rows. A table the backup's schema lacks still takes its place in the
            // list, or the indexes after it would shift.
            std::vector<QSqlQuery> inserts;
            for (const TableCopy& table : kTables) {
                inserts.emplace_back(database);
                QStringList marks;
                for (int i = 0; i < table.columnCount; ++i)
                    marks << QStringLiteral("?");
                if (table.code <= 3 || header->schemaVersion >= 2)
                    inserts.back().prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(QLatin1String(table.name),
                                                    QLatin1String(table.columns),
                                                    marks.join(QStringLiteral(", "))));
            }
            const auto unknownRecord = [&] {
                return fail(Fail(LibraryErrorKind::Damaged,
                                 QStringLiteral("%1: it holds a record this version does not know.")
                                     .arg(building)));
            };
            for (;;) {
                auto next = reader.Value().Next();
                if (!next)
                    return fail(BackupFailure(next.Error(), building));
                if (!next.Value())
                    break;
                crypto::ByteReader record(*next.Value());
                const std::uint8_t code = record.U8();
                // Found by code and not by position, so kTables can be ordered by dependency
                // whatever the codes are. For code 4 the entry is at index 3, and inserts[3] is
                // its statement.
                const auto* const table = std::ranges::find(kTables, code, &TableCopy::code);
                // The code is tested first, since there is no column count to compare with when no
                // table was found. A different count means a row of another shape, which is
                // refused and not padded or cut.
                if (table == std::end(kTables) || record.U16() != table->columnCount)
                    return unknownRecord();
                QSqlQuery& insert = inserts[static_cast<std::size_t>(table - std::begin(kTables))];
                for (int column = 0; column < table->columnCount; ++column) {
                    const auto value = ReadValue(record);
                    if (!value)
                        return unknownRecord();
                    // Values are bound by position, so they land in the columns in the order of
                    // `columns`. Running the statement starts the positions again at the first for
                    // the next row.
                    insert.addBindValue(*value);
                }
                // One test after all columns covers a record that ends early as well as one with
                // bytes left over. It has to stand before exec, as the values bound from a short
                // record mean nothing.
                if (!record.Ok() || !record.AtEnd())
                    return unknownRecord();
                if (!insert.exec())
                    return fail(driver->Describe(insert.lastError(), building));
                Count(summary, code);
            }
            // Releases the prepared statements before the commit, since a statement still open can
            // stand in the way of ending a transaction or closing the connection.
            inserts.clear();
            // The colleagues are in now: their ways in name them again.
            query.prepare(QStringLiteral("UPDATE key_slots SET colleague_id = ? WHERE id = ?"));
            for (const HeaderSlot& slot : header->keySlots) {
                if (slot.colleagueId.isEmpty())
                    continue;
                query.addBindValue(slot.colleagueId);
                query.addBindValue(slot.id);
                if (!query.exec())
                    return fail(driver->Describe(query.lastError(), building));
            }
            query.finish();
            if (auto committed = transaction.Commit(building); !committed)
                return fail(committed.Error());
            return std::nullopt;
        }();
        // By now the queries and the transaction have gone with the lambda's scope. Qt needs that
        // order: a connection closed under a living query leaves the query unusable.
        connection.Close();
    }
    if (failure) {
        driver->Discard();
        return *failure;
    }

    // Checked whole, as the program will read it: every patient and every visit opens.
    {
        const auto fail = [&](LibraryError error) {
            driver->Discard();
            return error;
        };
        // A second, separate library object on the finished file, with the full schema, so that
        // the check takes the same path as a normal opening and not the connection that wrote the
        // rows.
        std::unique_ptr<CaseLibrary> trial(
            new CaseLibrary(DriverFor(driver->BuildingLocation()), LibrarySchema()));
        if (auto connected = trial->Connect(); !connected)
            return fail(connected.Error());
        if (trial->Id() != header->libraryId)
            return fail(Fail(LibraryErrorKind::Damaged,
                             QStringLiteral("%1: it names another library.").arg(building)));
        // Moves the key away, so `key` must not be used after this. It stands before Overview
        // because the records are sealed.
        if (auto taken = trial->TakeKey(std::move(*key), QString()); !taken)
            return fail(taken.Error());
        auto overview = trial->Overview();
        if (!overview)
            return fail(overview.Error());
        if (!overview.Value().damaged.empty())
            return fail(Fail(
                LibraryErrorKind::Damaged,
                QStringLiteral("%1: %2").arg(building, overview.Value().damaged.front().what)));
        // Compares what was inserted with what is found, so that a row the program does not list
        // cannot go unnoticed: 12 visits counted and 11 listed ends the restore. cmp_not_equal
        // compares the two rightly even if one type is signed and the other not.
        if (std::cmp_not_equal(overview.Value().patients.size(), summary.patients) ||
            std::cmp_not_equal(overview.Value().visits.size(), summary.visits))
            return fail(
                Fail(LibraryErrorKind::Damaged,
                     QStringLiteral("%1: not every record of it was found again.").arg(building)));
        // The overview lists the visits without showing that each loads, so each is loaded once
        // here. The time for a restore therefore grows with the size of all visits.
        for (const VisitEntry& visit : overview.Value().visits) {
            if (auto loaded = trial->LoadVisit(visit.id); !loaded)
                return fail(Fail(loaded.Error().kind,
                                 QStringLiteral("%1: %2").arg(building, loaded.Error().message)));
        }
    }
    if (!replace) {
        // The trial library was destroyed with the block above, so the file is no longer in use by
        // it when it is removed.
        driver->Discard();
        return summary;
    }
    // The one step that touches the library at `location`; all checks have passed before it.
    if (auto published = driver->PublishReplacing(); !published)
        return published.Error();
    return summary;
}

// --- A patient's rights ---------------------------------------------------------------------

LibraryResult<PatientRecords> CaseLibrary::LoadPatientRecords(const PatientId& id) {
    // Gathers a patient and all visits for handing out. One visit that fails to load fails the
    // whole call, so a caller does not take an incomplete set for everything the library holds.
    auto patient = LoadPatient(id);
    if (!patient)
        return patient.Error();
    PatientRecords records{std::move(patient).Value(), {}};
    QSqlQuery query(m_connection->Database());
    query.prepare(QStringLiteral("SELECT id FROM visits WHERE patient_id = ?"));
    query.addBindValue(id.text);
    if (!query.exec())
        return StorageError(query, QStringLiteral("Patient %1 could not be read").arg(id.text));
    QStringList visits;
    while (query.next())
        visits << query.value(0).toString();
    if (query.lastError().isValid())
        return StorageError(query, QStringLiteral("Patient %1 could not be read").arg(id.text));
    // The ids are gathered and the query finished before the visits are loaded, so that no cursor
    // stays open on the connection while LoadVisit runs its own queries.
    query.finish();
    for (const QString& visit : visits) {
        auto stored = LoadVisit(VisitId{visit});
        if (!stored)
            return stored.Error();
        records.visits.push_back(std::move(stored).Value());
    }
    // Sorted here because the date is part of the loaded content and not a column SQL could order
    // by. The parts compare as numbers, so 9 March comes before 2 November of the same year, and
    // visits of one day follow their ids, which keeps the order the same from call to call.
    std::ranges::sort(records.visits, [](const StoredVisit& a, const StoredVisit& b) {
        const CaseDate& x = a.visit.content.date;
        const CaseDate& y = b.visit.content.date;
        return std::tie(x.year, x.month, x.day, a.visit.id.text) <
               std::tie(y.year, y.month, y.day, b.visit.id.text);
    });
    return records;
}

// Removes a patient with all visits and leaves an entry that an erasure took place. The caller
// passes the revision it read, so that a patient changed since then is not erased on the strength
// of an outdated view.
LibraryResult<ErasureOutcome> CaseLibrary::ErasePatient(const PatientId& id, Revision readAt) {
    if (auto refused = CannotWrite())
        return *refused;
    if (m_batch)
        return Fail(
            LibraryErrorKind::StorageFailed,
            QStringLiteral("%1 is writing a batch; erase when it is done.").arg(Location()));
    const QString doing = QStringLiteral("Patient %1 could not be erased").arg(id.text);
    QSqlDatabase& database = m_connection->Database();
    ErasureOutcome outcome;
    {
        // The block ends the transaction and its queries before the log is cleared below, since an
        // open transaction would keep the log in use.
        WriteTransaction transaction(database, *m_driver);
        if (auto begun = transaction.Begin(doing); !begun)
            return begun.Error();
        QSqlQuery query(database);
        query.prepare(QStringLiteral("SELECT revision FROM patients WHERE id = ?") +
                      m_driver->ForUpdate("patients"));
        query.addBindValue(id.text);
        // A failed query and an absent patient both leave the query without a row. The error is
        // tested here, so that what remains for isValid below means simply that there is no such
        // patient.
        if (!query.exec() || (!query.next() && query.lastError().isValid()))
            return StorageError(query, doing);
        if (!query.isValid())
            return Fail(LibraryErrorKind::NotFound,
                        QStringLiteral("There is no patient %1 in the library.").arg(id.text));
        const Revision current = query.value(0).toLongLong();
        // With `readAt` 7 and a stored revision of 8 nothing is deleted, and the error carries the
        // 8. The row was read under the write lock, so the revision cannot change between this
        // test and the deletes.
        if (current != readAt)
            return LibraryError{
                LibraryErrorKind::Conflict,
                QStringLiteral("Patient %1 was changed by another program since it was read.")
                    .arg(id.text),
                current};
        // The bodies go with their visits (ON DELETE CASCADE).
        query.prepare(QStringLiteral("DELETE FROM visits WHERE patient_id = ?"));
        query.addBindValue(id.text);
        if (!query.exec())
            return StorageError(query, doing);
        // Has to be read before the query is prepared anew. It counts the visits deleted by the
        // statement itself, not the bodies that went with them.
        outcome.visits = query.numRowsAffected();
        query.prepare(QStringLiteral("DELETE FROM patients WHERE id = ?"));
        query.addBindValue(id.text);
        if (!query.exec())
            return StorageError(query, doing);
        outcome.erasedAt = QDateTime::currentMSecsSinceEpoch();
        query.prepare(QStringLiteral("INSERT INTO erasures (id, erased_at) VALUES (?, ?)"));
        // A fresh id, not the patient's: the entry records that and when something was erased,
        // without saying who.
        query.addBindValue(NewRowId());
        query.addBindValue(outcome.erasedAt);
        if (!query.exec())
            return StorageError(query, doing);
        query.finish();
        if (auto committed = transaction.Commit(doing); !committed)
            return committed.Error();
    }
    // Only after the commit: had the transaction failed, the patient would still be stored and
    // would have to stay findable in the index.
    m_matchIndex.remove(id.text);
    // secure_delete has zeroed the freed space in the pages the log now holds; emptied into
    // the file, the log keeps no older copy of them.
    outcome.logCleared = m_driver->ClearLog(*m_connection).Ok();
    // The erasure is committed whether or not the log could be emptied, so a failure there is
    // reported in `logCleared` and not as an error, which would read as if the patient were still
    // there.
    return outcome;
}

} // namespace quendral::store
