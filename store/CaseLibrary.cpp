/*
 * Stores patients, visits and colleagues in an SQL database whose clinical content and names are
 * sealed with one library key. That key is itself stored only in wrapped form, one slot for each
 * passphrase or recovery code; unlocking unwraps it, migrates the schema and keeps it in memory
 * until Lock. Public calls check the lock and the connection first, then read rows and open them,
 * or seal and write them inside a transaction that may belong to a batch. Each seal is bound to
 * the row's identity and revision, so changing either means sealing again. Revisions also reveal
 * changes made by other programs.
 */
#include "store/CaseLibrary.h"

#include "crypto/SealedRecord.h"
#include "crypto/WrappedKey.h"
#include "store/PatientSearch.h"
#include "store/RecordFormat.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <sys/prctl.h>
#include <tuple>

namespace quendral::store {

namespace {

using crypto::Bytes;
using crypto::ByteView;

// Where a record belongs, bound into its sealing. The names are part of the library's format.
constexpr std::string_view kPatients = "patients";
constexpr std::string_view kVisits = "visits";
constexpr std::string_view kParticulars = "particulars";
constexpr std::string_view kSummary = "summary";
constexpr std::string_view kBody = "body";
constexpr std::string_view kSource = "source";
constexpr std::string_view kColleagues = "colleagues";
constexpr std::string_view kName = "name";

// `current` is the revision now stored, and matters for a Conflict, where the caller may want to
// read the record again; elsewhere it stays 0, which no stored patient or visit has, as they start
// at 1.
LibraryError Fail(LibraryErrorKind kind, QString message, Revision current = 0) {
    return {kind, std::move(message), current};
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray ToQt(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Borrows the bytes without copying them: the array behind the view has to outlive its use. A
// temporary is fine as an argument within one full expression, as in the calls that parse a
// wrapped key.
ByteView View(QByteArrayView bytes) {
    return {reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<std::size_t>(bytes.size())};
}

qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Compares year, then month, then day: 2025-12-31 is earlier than 2026-01-01 because the years
// decide before the months are looked at.
bool Earlier(const CaseDate& a, const CaseDate& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// A process that holds a library key must not leave it, or what it decrypted, in a core file;
// this also keeps other programs of the same user from reading its memory through ptrace.
// Never undone: records read while unlocked may still lie in freed memory after a lock.
void ForbidCoreDumps() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

QString NotOpening(std::string_view table, const QString& id) {
    return table == kPatients
               ? QStringLiteral("Patient %1 does not open: the record is damaged, or was moved or "
                                "put back from elsewhere.")
                     .arg(id)
               : QStringLiteral("Visit %1 does not open: the record is damaged, or was moved or "
                                "put back from elsewhere.")
                     .arg(id);
}

// Reads every row of `table`; `columns` begin with the id. A damaged page of the file stops a
// plain scan at the first row on it; the table is then read again one row at a time in id
// order, and a row that cannot be read is reported by its id, found through the id index, so
// that a lost page costs only the rows it held. `restart` forgets the rows of a plain scan that
// stopped.
LibraryResult<Done> ScanTable(QSqlDatabase& database, const DatabaseDriver& driver,
                              std::string_view table, const QString& columns, const QString& doing,
                              const std::function<void()>& restart,
                              const std::function<void(const QSqlQuery&)>& row,
                              std::vector<DamagedRecord>* damaged) {
    const QString name = Text(table);
    {
        // The block ends the plain scan's query before the table is read again, so that no
        // half-read statement stays open beside the new ones.
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns, name))) {
            while (query.next())
                row(query);
            // next() returns false both at the end of the rows and on an error, so only the error
            // state tells a complete scan from one that stopped halfway.
            if (!query.lastError().isValid())
                return Done{};
        }
        // Only damage is worked around. Any other failure, such as a lost connection, says nothing
        // about single rows and ends the scan.
        LibraryError error = driver.Describe(query.lastError(), doing);
        if (error.kind != LibraryErrorKind::Damaged)
            return error;
    }

    restart();
    QSqlQuery one(database);
    QSqlQuery probe(database);
    // Each run asks for the first row past the last id handled. With ids a, c and d, the bounds
    // "", a, c and d give a, c, d and then no row, which ends the loop. A bound on the id, unlike
    // a row offset, still works when a row in between cannot be read.
    one.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE id > ? ORDER BY id LIMIT 1").arg(columns, name));
    probe.prepare(QStringLiteral("SELECT id FROM %1 WHERE id > ? ORDER BY id LIMIT 1").arg(name));
    // Empty text sorts before every id; a null QString would be bound as NULL and match none.
    QString after = QStringLiteral("");
    for (;;) {
        // Running a prepared query starts its placeholders afresh, so the same statement takes the
        // next bound each time round.
        one.addBindValue(after);
        if (one.exec()) {
            if (one.next()) {
                row(one);
                after = one.value(0).toString();
                continue;
            }
            if (!one.lastError().isValid())
                return Done{};
        }
        LibraryError error = driver.Describe(one.lastError(), doing);
        if (error.kind != LibraryErrorKind::Damaged)
            return error;
        // Reading the row failed, so only its id is asked for, from the same bound. If that works,
        // the row is reported and stepped over: with c unreadable after a, c is recorded and the
        // loop goes on from c to d.
        probe.addBindValue(after);
        if (probe.exec() && probe.next()) {
            const QString id = probe.value(0).toString();
            damaged->push_back(
                {name, id,
                 QStringLiteral("%1 %2 cannot be read: the library file is damaged.")
                     .arg(table == kPatients ? QStringLiteral("Patient") : QStringLiteral("Visit"),
                          id)});
            after = id;
            continue;
        }
        // Not even the next id can be found, so there is no bound to go on from. What is left of
        // the table becomes one entry without an id, and the scan still counts as done, so that
        // the rows already read are kept.
        damaged->push_back(
            {name, QString(),
             after.isEmpty()
                 ? QStringLiteral("The %1 cannot be read: the library file is damaged.").arg(name)
                 : QStringLiteral("The %1 after %2 cannot be read: the library file is damaged.")
                       .arg(name, after)});
        return Done{};
    }
}

} // namespace

// --- Making, opening and unlocking ------------------------------------------------------------

CaseLibrary::CaseLibrary(std::unique_ptr<DatabaseDriver> driver, std::span<const Migration> schema)
    : m_driver(std::move(driver)), m_schema(schema.begin(), schema.end()) {}

// Ends an open batch while the connection it writes through still exists, whatever order the
// members are then destroyed in.
CaseLibrary::~CaseLibrary() {
    Lock();
}

QString CaseLibrary::Location() const {
    return m_driver->Shown();
}

// Opens the database and settles whether it is a library that this version can read, without
// changing it. An older schema passes: it is migrated only in TakeKey, once a key has been
// unwrapped. Create and CopyTo also come through here, so what they have just made meets the same
// checks as any other library.
LibraryResult<Done> CaseLibrary::Connect() {
    m_connection = std::make_unique<Connection>(m_driver->QtDriver());
    if (auto opened = m_driver->Open(*m_connection); !opened)
        return opened;
    QSqlDatabase& database = m_connection->Database();
    auto version = SchemaVersion(database, *m_driver);
    if (!version)
        return version.Error();
    // Version 0 means that no migration has ever run, so the tables queried below cannot be
    // expected to exist.
    if (version.Value() == 0)
        return Fail(LibraryErrorKind::NotALibrary,
                    QStringLiteral("%1 is not a library: it is empty.").arg(Location()));
    // Has to come before any query on the tables, since a newer schema may have changed them.
    if (version.Value() > LatestVersion(m_schema))
        return Fail(LibraryErrorKind::NewerVersion,
                    QStringLiteral("%1 was written by a newer version of Quendral; this version "
                                   "cannot open it.")
                        .arg(Location()));
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT id FROM library")))
        return StorageError(query, QStringLiteral("%1 could not be opened").arg(Location()));
    if (!query.next())
        return Fail(LibraryErrorKind::NotALibrary,
                    QStringLiteral("%1 is not a library: it has no library id.").arg(Location()));
    m_libraryId = query.value(0).toString();
    // The id is part of every sealing and every wrapped key. With two rows there would be no
    // telling which one the records were sealed under.
    if (query.next())
        return Fail(
            LibraryErrorKind::Damaged,
            QStringLiteral("%1 is damaged: it names more than one library.").arg(Location()));
    // Kept as UTF-8 because Binding needs these bytes for each record it seals or opens.
    m_libraryIdUtf8 = m_libraryId.toUtf8();
    return Done{};
}

// The library comes back connected but locked: until one of the unlock calls succeeds, calls that
// need the key answer with Locked.
LibraryResult<std::unique_ptr<CaseLibrary>> CaseLibrary::Open(const QString& location,
                                                              std::span<const Migration> schema) {
    std::unique_ptr<CaseLibrary> library(new CaseLibrary(DriverFor(location), schema));
    if (auto connected = library->Connect(); !connected)
        return connected.Error();
    return library;
}

// Makes the key and both wrapped copies first, so that running out of memory there leaves nothing
// behind. The database is then built through a connection of its own, closed and published, and
// finally opened again as an ordinary library. Until it is published, each failure goes through
// `fail`, which discards the unfinished database.
LibraryResult<NewLibrary> CaseLibrary::Create(const QString& location,
                                              const crypto::SecretBytes& passphrase,
                                              const crypto::KdfCost& cost,
                                              std::span<const Migration> schema) {
    if (passphrase.Size() == 0)
        return Fail(LibraryErrorKind::BadPassphrase, QStringLiteral("The passphrase is empty."));
    if (!crypto::IsAcceptableCost(cost))
        return Fail(LibraryErrorKind::BadPassphrase,
                    QStringLiteral("The cost chosen for the passphrase is out of bounds."));
    std::unique_ptr<DatabaseDriver> driver = DriverFor(location);
    const QString doing = QStringLiteral("The library %1 could not be made").arg(location);
    const auto outOfMemory = [&] {
        return Fail(LibraryErrorKind::OutOfMemory,
                    QStringLiteral("%1: there is no guarded memory left for its key.").arg(doing));
    };

    auto key = crypto::LibraryKey::Generate();
    auto code = crypto::RecoveryCode::Generate();
    // An optional inside an optional's chain: without a code there is no text either, and the test
    // below catches all three failures together.
    auto codeText = code ? code->Text() : std::nullopt;
    if (!key || !code || !codeText)
        return outOfMemory();
    const QString libraryId = NewRowId();
    const QString passphraseSlot = NewRowId();
    const QString recoverySlot = NewRowId();
    // Each copy is wrapped together with the library's id and its slot's id, and unlocking passes
    // the same pair. The ids therefore have to be chosen before the wrapping and stored exactly as
    // used here.
    const auto byPassphrase = crypto::WrapWithPassphrase(
        *key, passphrase, cost, {libraryId.toStdString(), passphraseSlot.toStdString()});
    const auto byCode = crypto::WrapWithRecoveryCode(
        *key, *code, {libraryId.toStdString(), recoverySlot.toStdString()});
    if (!byPassphrase || !byCode)
        return outOfMemory();

    {
        Connection building(driver->QtDriver());
        // Closes the connection before discarding, so that the database is no longer in use when
        // the driver removes it.
        const auto fail = [&](LibraryError error) {
            building.Close();
            driver->Discard();
            return error;
        };
        if (auto opened = driver->OpenNew(building); !opened)
            return fail(opened.Error());
        if (auto prepared = driver->PrepareToWrite(building); !prepared)
            return fail(prepared.Error());
        QSqlDatabase& database = building.Database();
        if (auto migrated = Migrate(database, *driver, schema); !migrated)
            return fail(migrated.Error());

        // The library's id and its two key slots go in together. A library with an id but no slot
        // could never be unlocked.
        WriteTransaction transaction(database, *driver);
        if (auto begun = transaction.Begin(doing); !begun)
            return fail(begun.Error());
        const qint64 now = Now();
        QSqlQuery query(database);
        query.prepare(QStringLiteral("INSERT INTO library (id, created_at) VALUES (?, ?)"));
        query.addBindValue(libraryId);
        query.addBindValue(now);
        if (!query.exec())
            return fail(driver->Describe(query.lastError(), doing));
        query.prepare(QStringLiteral("INSERT INTO key_slots (id, way_in, wrapped, created_at, "
                                     "updated_at) VALUES (?, ?, ?, ?, ?)"));
        // The pairs point to the wrapped copies instead of copying them; both live until the end
        // of the function. One prepared statement serves both rows.
        for (const auto& [slot, wrapped] :
             {std::pair{passphraseSlot, &*byPassphrase}, std::pair{recoverySlot, &*byCode}}) {
            query.addBindValue(slot);
            query.addBindValue(static_cast<int>(wrapped->kind));
            query.addBindValue(ToQt(crypto::Serialise(*wrapped)));
            query.addBindValue(now);
            query.addBindValue(now);
            if (!query.exec())
                return fail(driver->Describe(query.lastError(), doing));
        }
        query.finish();
        if (auto committed = transaction.Commit(doing); !committed)
            return fail(committed.Error());
        // Closed before it is published, so that the finished database has no open connection from
        // the building when it goes to its place.
        building.Close();
        if (auto published = driver->Publish(); !published)
            return published.Error();
    }

    // The driver moves into the library only now, after Publish, and Connect then reads back what
    // was really stored.
    std::unique_ptr<CaseLibrary> library(new CaseLibrary(std::move(driver), schema));
    if (auto connected = library->Connect(); !connected)
        return connected.Error();
    // The passphrase's slot is named as the one that opened the library, so a ChangePassphrase
    // straight afterwards replaces that slot.
    if (auto taken = library->TakeKey(std::move(*key), passphraseSlot); !taken)
        return taken.Error();
    // The library stores the key as wrapped by the code, not the code's text. The text returned
    // here is the caller's to show and to have kept.
    return NewLibrary{std::move(library), std::move(*codeText)};
}

// The last step of every way in. The key is stored only after the preparation, the migration and
// the search for the colleague have succeeded, so when it fails the library stays locked, with no
// key and no slot set. `slotId` must name a slot of this library, since ChangePassphrase later
// goes by it.
LibraryResult<Done> CaseLibrary::TakeKey(crypto::LibraryKey key, const QString& slotId) {
    ForbidCoreDumps();
    // Only now, with the way in proven, may the library be written to: a wrong passphrase
    // never migrates anything.
    if (auto prepared = m_driver->PrepareToWrite(*m_connection); !prepared)
        return prepared;
    if (auto migrated = Migrate(m_connection->Database(), *m_driver, m_schema); !migrated)
        return migrated.Error();
    // A schema before colleagues (one a test runs) has only the library's own ways in.
    m_unlockedColleague.clear();
    if (m_connection->Database()
            .record(QStringLiteral("key_slots"))
            .contains(QStringLiteral("colleague_id"))) {
        QSqlQuery query(m_connection->Database());
        query.prepare(QStringLiteral("SELECT colleague_id FROM key_slots WHERE id = ?"));
        query.addBindValue(slotId);
        // next() without a row is an error only when an error is set. No row, or a row whose
        // colleague is NULL, both give an empty string below, which stands for the library's own
        // ways in.
        if (!query.exec() || (!query.next() && query.lastError().isValid()))
            return StorageError(query, QStringLiteral("%1 could not be unlocked").arg(Location()));
        m_unlockedColleague = query.isValid() ? query.value(0).toString() : QString();
    }
    m_key.emplace(std::move(key));
    m_unlockedSlot = slotId;
    return Done{};
}

namespace {

// `wrapped` is empty when the stored bytes do not parse as a wrapped key. The slot is kept in the
// list all the same, so that Unlock can tell a damaged slot from a missing one.
struct StoredSlot {
    QString id;
    std::optional<crypto::WrappedKey> wrapped;
};

} // namespace

// Tries the passphrase on every passphrase slot, oldest first, as it cannot be known beforehand
// whose it is. The first slot that unwraps decides the colleague. Every slot that does not match
// may cost a full key derivation, so the time grows with the number of colleagues.
LibraryResult<Done> CaseLibrary::Unlock(const crypto::SecretBytes& passphrase) {
    // Locked first, so that a failed attempt leaves the library locked even if it was open before.
    Lock();
    if (auto ready = Ready(); !ready)
        return ready;
    const QString doing = QStringLiteral("%1 could not be unlocked").arg(Location());
    QSqlQuery query(m_connection->Database());
    query.prepare(QStringLiteral("SELECT id, wrapped FROM key_slots WHERE way_in = ? "
                                 "ORDER BY created_at, id"));
    query.addBindValue(static_cast<int>(crypto::WayIn::Passphrase));
    if (!query.exec())
        return StorageError(query, doing);
    // All slots are copied out and the query is finished before any key is derived: the derivation
    // is slow, and TakeKey may migrate the schema over the same connection, with no read of
    // key_slots still open.
    std::vector<StoredSlot> stored;
    while (query.next())
        stored.push_back({query.value(0).toString(),
                          crypto::ParseWrappedKey(View(query.value(1).toByteArray()))});
    if (query.lastError().isValid())
        return StorageError(query, doing);
    query.finish();

    if (passphrase.Size() == 0)
        return Fail(LibraryErrorKind::WrongPassphrase,
                    QStringLiteral("The passphrase is empty; %1 stays locked.").arg(Location()));
    // A damaged slot does not end the search, since a later one may still open the library. It is
    // only remembered for the wording of the failure.
    bool damaged = false;
    for (const StoredSlot& slot : stored) {
        if (!slot.wrapped) {
            damaged = true;
            continue;
        }
        auto key = crypto::UnwrapWithPassphrase(
            *slot.wrapped, {m_libraryId.toStdString(), slot.id.toStdString()}, passphrase);
        if (key)
            return TakeKey(std::move(key).Value(), slot.id);
        // Only a wrong secret is an ordinary miss. Running out of memory says nothing about the
        // passphrase, so it ends the attempt instead of being taken for a wrong one. The other
        // errors concern the slot itself and count as damage.
        switch (key.Error()) {
        case crypto::UnwrapError::WrongSecret:
            break;
        case crypto::UnwrapError::OutOfMemory:
            return Fail(LibraryErrorKind::OutOfMemory,
                        QStringLiteral("%1: there is not enough memory for the passphrase's key "
                                       "derivation.")
                            .arg(doing));
        case crypto::UnwrapError::WrongWayIn:
        case crypto::UnwrapError::WrongSlot:
        case crypto::UnwrapError::UnsupportedCost:
            damaged = true;
            break;
        }
    }
    // With two slots, one unparsable and one answering WrongSecret, the passphrase may well be
    // right for the first. The user is then told of the damage and of the recovery code, not that
    // the passphrase is wrong. That answer is left for when every slot was readable and refused.
    if (stored.empty() || damaged)
        return Fail(LibraryErrorKind::Damaged,
                    QStringLiteral("%1: the passphrase does not open it, and a copy of its key is "
                                   "damaged or missing; the recovery code may still open it.")
                        .arg(doing));
    return Fail(LibraryErrorKind::WrongPassphrase,
                QStringLiteral("The passphrase does not open %1.").arg(Location()));
}

// Works as Unlock does, but without sorting the misses: a slot that does not parse is passed over,
// and every unwrapping error except a lack of memory counts as a code that does not fit.
LibraryResult<Done> CaseLibrary::UnlockWithRecoveryCode(const crypto::RecoveryCode& code) {
    Lock();
    if (auto ready = Ready(); !ready)
        return ready;
    const QString doing = QStringLiteral("%1 could not be unlocked").arg(Location());
    QSqlQuery query(m_connection->Database());
    query.prepare(QStringLiteral("SELECT id, wrapped FROM key_slots WHERE way_in = ?"));
    query.addBindValue(static_cast<int>(crypto::WayIn::RecoveryCode));
    if (!query.exec())
        return StorageError(query, doing);
    std::vector<StoredSlot> stored;
    while (query.next())
        stored.push_back({query.value(0).toString(),
                          crypto::ParseWrappedKey(View(query.value(1).toByteArray()))});
    query.finish();
    for (const StoredSlot& slot : stored) {
        if (!slot.wrapped)
            continue;
        auto key = crypto::UnwrapWithRecoveryCode(
            *slot.wrapped, {m_libraryId.toStdString(), slot.id.toStdString()}, code);
        if (key)
            return TakeKey(std::move(key).Value(), slot.id);
        if (key.Error() == crypto::UnwrapError::OutOfMemory)
            return Fail(
                LibraryErrorKind::OutOfMemory,
                QStringLiteral("%1: there is no guarded memory left for its key.").arg(doing));
    }
    return Fail(LibraryErrorKind::WrongPassphrase,
                QStringLiteral("The recovery code does not open %1.").arg(Location()));
}

// Puts the library back to the state after Open: the connection stays, so it can be unlocked again
// without opening it anew. The batch goes first, and its changes are rolled back. The match index
// goes too, because it holds patients' names and case numbers in the clear.
void CaseLibrary::Lock() {
    AbandonBatch();
    m_key.reset();
    m_unlockedSlot.clear();
    m_unlockedColleague.clear();
    m_matchIndex.clear();
}

// Wraps the same library key with the new passphrase and replaces one slot. The key does not
// change, so no record is sealed again, and the recovery code and the other colleagues'
// passphrases keep working.
LibraryResult<Done> CaseLibrary::ChangePassphrase(const crypto::SecretBytes& passphrase,
                                                  const crypto::KdfCost& cost) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready;
    if (passphrase.Size() == 0)
        return Fail(LibraryErrorKind::BadPassphrase,
                    QStringLiteral("The new passphrase is empty."));
    const QString doing =
        QStringLiteral("The passphrase of %1 could not be changed").arg(Location());
    QSqlDatabase& database = m_connection->Database();

    // The slot that opened the library; after a recovery code, the library's one passphrase
    // slot. Chosen and wrapped before the write lock is taken, so that the second of the key
    // derivation keeps no other program waiting.
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT id, colleague_id FROM key_slots WHERE way_in = ?"));
    query.addBindValue(static_cast<int>(crypto::WayIn::Passphrase));
    if (!query.exec())
        return StorageError(query, doing);
    QStringList passphraseSlots;
    // A slot of the library's own has a NULL colleague, which reads as an empty string and equals
    // the empty m_unlockedColleague of a library opened that way.
    while (query.next()) {
        // Only the passphrase of the colleague (or of the library's own ways in) that opened it.
        if (query.value(1).toString() == m_unlockedColleague)
            passphraseSlots << query.value(0).toString();
    }
    QString slot;
    // Opened by passphrase, the slot that was used is replaced. Opened by recovery code,
    // m_unlockedSlot is a recovery slot and not in this list, so the only passphrase slot of the
    // same colleague is taken. With none, or with two or more, there is no telling which one is
    // meant.
    if (passphraseSlots.contains(m_unlockedSlot))
        slot = m_unlockedSlot;
    else if (passphraseSlots.size() == 1)
        slot = passphraseSlots.first();
    else
        return Fail(
            LibraryErrorKind::Damaged,
            QStringLiteral("%1: the library has %2 passphrase slots where one was expected.")
                .arg(doing)
                .arg(passphraseSlots.size()));

    const auto wrapped = crypto::WrapWithPassphrase(
        *m_key, passphrase, cost, {m_libraryId.toStdString(), slot.toStdString()});
    if (!wrapped)
        return Fail(
            LibraryErrorKind::OutOfMemory,
            QStringLiteral("%1: there is not enough memory for the key derivation.").arg(doing));
    // The last argument tells the transaction that a batch is already open on this connection. All
    // the writing methods pass it, so that each works alone as well as inside a batch.
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun;
    query.prepare(QStringLiteral("UPDATE key_slots SET wrapped = ?, updated_at = ? WHERE id = ?"));
    query.addBindValue(ToQt(crypto::Serialise(*wrapped)));
    query.addBindValue(Now());
    query.addBindValue(slot);
    if (!query.exec())
        return StorageError(query, doing);
    // Another program may have removed the slot since it was read, as RemoveColleague does. The
    // update then touches no row, and without this test the change would seem to have worked.
    if (query.numRowsAffected() != 1)
        return Fail(LibraryErrorKind::Conflict,
                    QStringLiteral("%1: its key slot went meanwhile.").arg(doing));
    query.finish();
    if (auto committed = transaction.Commit(doing); !committed)
        return committed;
    // After a recovery code this moves from the recovery slot to the passphrase slot just written,
    // so a second change goes straight to it.
    m_unlockedSlot = slot;
    return Done{};
}

// --- Sealing ------------------------------------------------------------------------------------

LibraryError CaseLibrary::Locked() const {
    return Fail(LibraryErrorKind::Locked, QStringLiteral("%1 is locked.").arg(Location()));
}

bool CaseLibrary::IsReadOnly() const {
    return m_driver->OpenedDamaged();
}

// The first test of the methods that change the library. A locked library is reported before a
// damaged one. After this passes, m_key is set, which Seal relies on.
std::optional<LibraryError> CaseLibrary::CannotWrite() const {
    if (!m_key)
        return Locked();
    if (IsReadOnly())
        return Fail(LibraryErrorKind::Damaged,
                    QStringLiteral("%1 is damaged: what opens can be read and exported, but "
                                   "nothing is saved into it.")
                        .arg(Location()));
    return std::nullopt;
}

LibraryError CaseLibrary::StorageError(const QSqlQuery& query, const QString& doing) const {
    return m_driver->Describe(query.lastError(), doing);
}

// Builds the data that a seal is tied to but does not contain: opening works only when every part
// is the same as at sealing. A summary sealed at revision 3 does not open in a row that says 4,
// nor in another visit's row, nor as a body. The order of the parts is part of the stored format.
// Whoever changes a row's revision, patient or catalogue version must seal its fields again.
Bytes CaseLibrary::Binding(std::string_view table, const QString& rowId, const QString& patientId,
                           Revision revision, std::string_view field, int catalogueVersion) const {
    crypto::AssociatedData binding;
    binding
        .Text(std::string_view(m_libraryIdUtf8.constData(),
                               static_cast<std::size_t>(m_libraryIdUtf8.size())))
        .Text(table)
        .Text(rowId.toStdString())
        .Text(patientId.toStdString())
        .Number(revision)
        .Text(field)
        .Number(catalogueVersion);
    // Copied out, because the view points into the local object, which ends here.
    return {binding.View().begin(), binding.View().end()};
}

// Needs m_key to be set and does not test it; the methods that lead here have checked the lock
// already.
QByteArray CaseLibrary::Seal(const Bytes& plain, const Bytes& binding) const {
    return ToQt(crypto::SealRecord(*m_key, plain, binding));
}

// Empty when the bytes do not open under this key and binding. Callers report this as a damaged
// record and do not guess which of the two was wrong.
std::optional<Bytes> CaseLibrary::OpenSealed(const QByteArray& sealed, const Bytes& binding) const {
    return crypto::OpenRecord(*m_key, View(sealed), binding);
}

// A patient's row belongs to itself, so its id stands for both row and patient, and the catalogue
// version is 0. InsertPatient and SavePatient must seal with the same values. Empty covers both a
// seal that does not open and content that does not decode.
std::optional<PatientParticulars> CaseLibrary::OpenParticulars(const QString& id, Revision revision,
                                                               const QByteArray& sealed) const {
    const auto plain = OpenSealed(sealed, Binding(kPatients, id, id, revision, kParticulars, 0));
    return plain ? DecodeParticulars(*plain) : std::nullopt;
}

// --- Reading -----------------------------------------------------------------------------------

LibraryResult<LibraryOverview> CaseLibrary::Overview() {
    if (!m_key)
        return Locked();
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("%1 could not be read").arg(Location());
    QSqlDatabase& database = m_connection->Database();
    LibraryOverview overview;
    // Records that were read but do not open are kept apart from the rows ScanTable could not
    // read. A restart can then forget the former for one table, since its rows are about to be
    // read again, without touching the latter.
    std::vector<DamagedRecord> notOpening;
    // Positions in overview.patients, not pointers, because the vector moves its elements as it
    // grows.
    QHash<QString, std::size_t> patientAt;
    QHash<QString, MatchEntry> index;

    const auto patientRow = [&](const QSqlQuery& row) {
        const QString id = row.value(0).toString();
        const Revision revision = row.value(1).toLongLong();
        // The entry is made before the record is opened, so a patient that does not open is still
        // known by id, with `readable` left unset. The check on the visits below depends on that.
        MatchEntry& entry = index[id];
        entry.revision = revision;
        entry.createdAt = row.value(2).toLongLong();
        auto particulars = OpenParticulars(id, revision, row.value(3).toByteArray());
        if (!particulars) {
            notOpening.push_back({Text(kPatients), id, NotOpening(kPatients, id)});
            return;
        }
        entry.readable = true;
        // Trimmed and folded exactly as MatchPatient treats the particulars it looks for; the two
        // have to stay alike or matches are missed.
        entry.name = FoldForSearch(Utf8(particulars->name).trimmed());
        entry.caseNumber = FoldForSearch(Utf8(particulars->caseNumber).trimmed());
        // Taken before the push, the size is the position the new patient is about to get: the
        // first one gets 0.
        patientAt.insert(id, overview.patients.size());
        overview.patients.push_back({{PatientId{id}, revision, std::move(*particulars)}, 0, {}});
    };
    // Undoes everything patientRow has done. If something were left, the second reading would list
    // a patient twice, or report one as damaged twice.
    const auto restartPatients = [&] {
        overview.patients.clear();
        patientAt.clear();
        index.clear();
        std::erase_if(notOpening,
                      [](const DamagedRecord& d) { return d.table == Text(kPatients); });
    };
    if (auto scanned = ScanTable(database, *m_driver, kPatients,
                                 QStringLiteral("id, revision, created_at, particulars"), doing,
                                 restartPatients, patientRow, &overview.damaged);
        !scanned)
        return scanned.Error();

    const auto visitRow = [&](const QSqlQuery& row) {
        VisitEntry entry;
        entry.id.text = row.value(0).toString();
        entry.patientId.text = row.value(1).toString();
        entry.revision = row.value(2).toLongLong();
        const int catalogueVersion = row.value(3).toInt();
        // Only the short summary is opened for the list; bodies and imported files stay unread
        // until LoadVisit.
        const auto plain = OpenSealed(row.value(4).toByteArray(),
                                      Binding(kVisits, entry.id.text, entry.patientId.text,
                                              entry.revision, kSummary, catalogueVersion));
        auto summary = plain ? DecodeSummary(*plain) : std::nullopt;
        if (!summary) {
            notOpening.push_back(
                {Text(kVisits), entry.id.text, NotOpening(kVisits, entry.id.text)});
            return;
        }
        entry.summary = std::move(*summary);
        overview.visits.push_back(std::move(entry));
    };
    const auto restartVisits = [&] {
        overview.visits.clear();
        std::erase_if(notOpening, [](const DamagedRecord& d) { return d.table == Text(kVisits); });
    };
    if (auto scanned =
            ScanTable(database, *m_driver, kVisits,
                      QStringLiteral("id, patient_id, revision, catalogue_version, summary"), doing,
                      restartVisits, visitRow, &overview.damaged);
        !scanned)
        return scanned.Error();

    // Done after both scans, so that neither the order of the rows nor a restart can leave a visit
    // counted twice.
    for (const VisitEntry& visit : overview.visits) {
        const auto at = patientAt.constFind(visit.patientId.text);
        if (at == patientAt.constEnd()) {
            // A patient in the index who did not open has been reported already, so the visit is
            // merely left uncounted. Only when the index does not know the patient at all is the
            // visit itself reported. It stays in the list of visits either way.
            if (!index.contains(visit.patientId.text))
                notOpening.push_back(
                    {Text(kVisits), visit.id.text,
                     QStringLiteral("Visit %1 belongs to patient %2, who is not in the library.")
                         .arg(visit.id.text, visit.patientId.text)});
            continue;
        }
        PatientEntry& patient = overview.patients[*at];
        ++patient.visitCount;
        // Visits come in no particular order: for 2026-03-01, 2026-05-10 and 2026-04-02 the date
        // goes to the first, then to the second, and stays there.
        if (!patient.lastVisit || Earlier(*patient.lastVisit, visit.summary.date))
            patient.lastVisit = visit.summary.date;
    }
    overview.damaged.insert(overview.damaged.end(), notOpening.begin(), notOpening.end());
    // Replaced only after both tables were gone through, so a failed read leaves the former index
    // in place. RefreshMatchIndex can then take these entries over without opening the patients
    // again.
    m_matchIndex = std::move(index);
    return overview;
}

// Tells three outcomes apart: no row is NotFound, a row that does not open is Damaged, and a
// failed query is whatever the driver makes of it.
LibraryResult<Patient> CaseLibrary::LoadPatient(const PatientId& id) {
    if (!m_key)
        return Locked();
    if (auto ready = Ready(); !ready)
        return ready.Error();
    QSqlQuery query(m_connection->Database());
    query.prepare(QStringLiteral("SELECT revision, particulars FROM patients WHERE id = ?"));
    query.addBindValue(id.text);
    if (!query.exec() || (!query.next() && query.lastError().isValid()))
        return StorageError(query, QStringLiteral("Patient %1 could not be read").arg(id.text));
    if (!query.isValid())
        return Fail(LibraryErrorKind::NotFound,
                    QStringLiteral("There is no patient %1 in the library.").arg(id.text));
    // The revision read with the row goes into the binding, so it has to come from the same query
    // as the sealed bytes.
    const Revision revision = query.value(0).toLongLong();
    auto particulars = OpenParticulars(id.text, revision, query.value(1).toByteArray());
    if (!particulars)
        return Fail(LibraryErrorKind::Damaged, NotOpening(kPatients, id.text));
    return Patient{id, revision, std::move(*particulars)};
}

LibraryResult<StoredVisit> CaseLibrary::LoadVisit(const VisitId& id) {
    if (!m_key)
        return Locked();
    if (auto ready = Ready(); !ready)
        return ready.Error();
    QSqlQuery query(m_connection->Database());
    // The left join still returns the visit when its body row is gone. Such a visit is reported as
    // damaged; an inner join would make it look as if it did not exist.
    query.prepare(QStringLiteral("SELECT patient_id, revision, catalogue_version, body, source "
                                 "FROM visits LEFT JOIN visit_bodies ON visit_id = id "
                                 "WHERE id = ?"));
    query.addBindValue(id.text);
    if (!query.exec() || (!query.next() && query.lastError().isValid()))
        return StorageError(query, QStringLiteral("Visit %1 could not be read").arg(id.text));
    if (!query.isValid())
        return Fail(LibraryErrorKind::NotFound,
                    QStringLiteral("There is no visit %1 in the library.").arg(id.text));
    StoredVisit stored;
    Visit& visit = stored.visit;
    visit.id = id;
    visit.patientId.text = query.value(0).toString();
    visit.revision = query.value(1).toLongLong();
    const int catalogueVersion = query.value(2).toInt();
    const auto body =
        OpenSealed(query.value(3).toByteArray(), Binding(kVisits, id.text, visit.patientId.text,
                                                         visit.revision, kBody, catalogueVersion));
    auto content = body ? DecodeVisitBody(*body, catalogueVersion) : std::nullopt;
    if (!content)
        return Fail(LibraryErrorKind::Damaged, NotOpening(kVisits, id.text));
    visit.content = std::move(*content);
    // NULL where no imported file is kept: the visit was typed in, or has been changed since its
    // import. A stored file that does not open fails the whole load, so that it is never silently
    // missing from the result.
    if (!query.value(4).isNull()) {
        const auto source = OpenSealed(query.value(4).toByteArray(),
                                       Binding(kVisits, id.text, visit.patientId.text,
                                               visit.revision, kSource, catalogueVersion));
        if (!source)
            return Fail(LibraryErrorKind::Damaged, NotOpening(kVisits, id.text));
        stored.importedFile = ToQt(*source);
    }
    // The row has been used up. Finishing the query keeps it from staying open while LoadPatient
    // runs its own on the same connection.
    query.finish();
    // The visit is handed out only together with its patient, so a patient that cannot be read
    // makes this call fail even though the visit itself opened.
    auto patient = LoadPatient(visit.patientId);
    if (!patient)
        return patient.Error();
    stored.patient = std::move(patient).Value();
    return stored;
}

// --- Writing -----------------------------------------------------------------------------------

LibraryResult<Patient> CaseLibrary::InsertPatient(const PatientParticulars& particulars,
                                                  const QString& doing) {
    // The id and the first revision are settled here because both are bound into the seal below.
    // Runs inside the caller's transaction: AddPatient and ImportCase begin and commit it.
    Patient patient{PatientId{NewRowId()}, 1, particulars};
    const qint64 now = Now();
    QSqlQuery query(m_connection->Database());
    query.prepare(QStringLiteral("INSERT INTO patients (id, revision, created_at, updated_at, "
                                 "particulars) VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(patient.id.text);
    query.addBindValue(patient.revision);
    query.addBindValue(now);
    query.addBindValue(now);
    query.addBindValue(
        Seal(EncodeParticulars(particulars), Binding(kPatients, patient.id.text, patient.id.text,
                                                     patient.revision, kParticulars, 0)));
    if (!query.exec())
        return StorageError(query, doing);
    return patient;
}

LibraryResult<Patient> CaseLibrary::AddPatient(const PatientParticulars& particulars) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("The patient could not be added to %1").arg(Location());
    // Returning before Commit leaves the transaction uncommitted, and its destructor rolls it
    // back. The early returns of the writing methods rely on this and undo nothing by hand.
    WriteTransaction transaction(m_connection->Database(), *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    auto patient = InsertPatient(particulars, doing);
    if (!patient)
        return patient;
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return patient;
}

// Saves only on top of the revision the caller has read. If two programs read revision 4, the
// first to save makes it 5; the second then finds 5 where it expects 4 and gets a Conflict
// carrying 5, and the first one's changes are kept. The returned patient has the new revision,
// which the next save must start from.
LibraryResult<Patient> CaseLibrary::SavePatient(const Patient& patient) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("Patient %1 could not be saved").arg(patient.id.text);
    QSqlDatabase& database = m_connection->Database();
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    QSqlQuery query(database);
    // The driver adds what its database needs to hold the row between this read and the update;
    // the text may differ from one database to another.
    query.prepare(QStringLiteral("SELECT revision FROM patients WHERE id = ?") +
                  m_driver->ForUpdate(kPatients));
    query.addBindValue(patient.id.text);
    if (!query.exec() || (!query.next() && query.lastError().isValid()))
        return StorageError(query, doing);
    if (!query.isValid())
        return Fail(LibraryErrorKind::NotFound,
                    QStringLiteral("There is no patient %1 in the library.").arg(patient.id.text));
    const Revision current = query.value(0).toLongLong();
    if (current != patient.revision)
        return Fail(LibraryErrorKind::Conflict,
                    QStringLiteral("Patient %1 was changed by another program since it was read.")
                        .arg(patient.id.text),
                    current);
    Patient saved = patient;
    // Raised before sealing, since the seal must be bound to the revision that the row will carry
    // after the update.
    saved.revision = current + 1;
    query.prepare(
        QStringLiteral("UPDATE patients SET revision = ?, updated_at = ?, particulars = ? "
                       "WHERE id = ? AND revision = ?"));
    query.addBindValue(saved.revision);
    query.addBindValue(Now());
    query.addBindValue(
        Seal(EncodeParticulars(saved.particulars),
             Binding(kPatients, saved.id.text, saved.id.text, saved.revision, kParticulars, 0)));
    query.addBindValue(saved.id.text);
    query.addBindValue(current);
    if (!query.exec())
        return StorageError(query, doing);
    // The WHERE clause names the old revision once more, so even if the row changed after the
    // check above, nothing is overwritten and the caller gets the same Conflict.
    if (query.numRowsAffected() != 1)
        return Fail(LibraryErrorKind::Conflict,
                    QStringLiteral("Patient %1 was changed by another program since it was read.")
                        .arg(patient.id.text),
                    current);
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return saved;
}

// Writes the two rows of a visit: the summary in visits, the body and any imported file in
// visit_bodies. Both belong to the caller's transaction, so a failure at the second leaves no
// visit without a body. A null `source` and `digest` mean that the visit was not imported.
LibraryResult<Visit> CaseLibrary::InsertVisit(const PatientId& patient, const VisitContent& content,
                                              const QByteArray& source, const QByteArray& digest,
                                              const QString& doing) {
    Visit visit{VisitId{NewRowId()}, patient, 1, content};
    // The content is stored under the catalogue version of this program, whatever version the
    // caller's copy names. It has to be set before `bind` is used, because it is part of the
    // binding.
    visit.content.catalogueVersion = kCatalogueVersion;
    const int catalogue = visit.content.catalogueVersion;
    const auto bind = [&](std::string_view field) {
        return Binding(kVisits, visit.id.text, patient.text, visit.revision, field, catalogue);
    };
    const qint64 now = Now();
    QSqlQuery query(m_connection->Database());
    query.prepare(QStringLiteral(
        "INSERT INTO visits (id, patient_id, revision, catalogue_version, created_at, updated_at, "
        "summary, source_digest) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(visit.id.text);
    query.addBindValue(patient.text);
    query.addBindValue(visit.revision);
    query.addBindValue(catalogue);
    query.addBindValue(now);
    query.addBindValue(now);
    query.addBindValue(Seal(EncodeSummary(SummaryOf(visit.content)), bind(kSummary)));
    // A null digest is stored as SQL NULL, which equals nothing in a comparison, so visits that
    // were typed in are never found by the import's search for a digest.
    query.addBindValue(digest.isNull() ? QVariant(QMetaType(QMetaType::QByteArray))
                                       : QVariant(digest));
    if (!query.exec()) {
        // The one foreign key: the patient went (or never was).
        if (m_driver->IsMissingReference(query.lastError()))
            return Fail(LibraryErrorKind::NotFound,
                        QStringLiteral("There is no patient %1 in the library.").arg(patient.text));
        return StorageError(query, doing);
    }
    query.prepare(
        QStringLiteral("INSERT INTO visit_bodies (visit_id, body, source) VALUES (?, ?, ?)"));
    query.addBindValue(visit.id.text);
    query.addBindValue(Seal(EncodeVisitBody(visit.content), bind(kBody)));
    // The imported file is sealed under a field name of its own, so body and file cannot stand in
    // for each other even though they share a row.
    query.addBindValue(source.isNull()
                           ? QVariant(QMetaType(QMetaType::QByteArray))
                           : QVariant(Seal(crypto::Bytes(View(source).begin(), View(source).end()),
                                           bind(kSource))));
    if (!query.exec())
        return StorageError(query, doing);
    return visit;
}

LibraryResult<Visit> CaseLibrary::AddVisit(const PatientId& patient, const VisitContent& content) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("The visit could not be added to %1").arg(Location());
    WriteTransaction transaction(m_connection->Database(), *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    auto visit = InsertVisit(patient, content, QByteArray(), QByteArray(), doing);
    if (!visit)
        return visit;
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return visit;
}

// Follows SavePatient's check of revisions, and also spares a write when nothing differs from what
// is stored. A visit may be given to another patient this way: the new patient's id goes into both
// the row and the seals.
LibraryResult<Visit> CaseLibrary::SaveVisit(const Visit& visit) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("Visit %1 could not be saved").arg(visit.id.text);
    const auto conflict = [&](Revision current) {
        return Fail(LibraryErrorKind::Conflict,
                    QStringLiteral("Visit %1 was changed by another program since it was read.")
                        .arg(visit.id.text),
                    current);
    };
    QSqlDatabase& database = m_connection->Database();
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT patient_id, revision, catalogue_version, body FROM visits "
                                 "LEFT JOIN visit_bodies ON visit_id = id WHERE id = ?") +
                  m_driver->ForUpdate(kVisits));
    query.addBindValue(visit.id.text);
    if (!query.exec() || (!query.next() && query.lastError().isValid()))
        return StorageError(query, doing);
    if (!query.isValid())
        return Fail(LibraryErrorKind::NotFound,
                    QStringLiteral("There is no visit %1 in the library.").arg(visit.id.text));
    const QString storedPatient = query.value(0).toString();
    const Revision current = query.value(1).toLongLong();
    if (current != visit.revision)
        return conflict(current);
    const int storedCatalogue = query.value(2).toInt();
    // Opened with the patient, revision and catalogue version as stored, not with the caller's,
    // since those are what the old body was sealed with.
    const auto storedBody =
        OpenSealed(query.value(3).toByteArray(),
                   Binding(kVisits, visit.id.text, storedPatient, current, kBody, storedCatalogue));
    // Empty when the stored body is missing or does not open. The comparison below then cannot
    // succeed, and the visit is written in full.
    const auto storedContent =
        storedBody ? DecodeVisitBody(*storedBody, storedCatalogue) : std::nullopt;
    Visit saved = visit;
    saved.content.catalogueVersion = kCatalogueVersion;
    // The patient is compared as well, because moving a visit to another patient changes the row
    // even when the content is the same. The visit returned keeps its revision, so other readers
    // of it meet no conflict.
    if (storedPatient == visit.patientId.text && storedContent && *storedContent == saved.content)
        return saved; // nothing to write; the transaction rolls back

    // Has to come before `bind` is first called: the lambda reads `saved` at each call, and both
    // seals must carry the new revision.
    saved.revision = current + 1;
    const auto bind = [&](std::string_view field) {
        return Binding(kVisits, saved.id.text, saved.patientId.text, saved.revision, field,
                       saved.content.catalogueVersion);
    };
    query.prepare(QStringLiteral("UPDATE visits SET patient_id = ?, revision = ?, "
                                 "catalogue_version = ?, updated_at = ?, summary = ? "
                                 "WHERE id = ? AND revision = ?"));
    query.addBindValue(saved.patientId.text);
    query.addBindValue(saved.revision);
    query.addBindValue(saved.content.catalogueVersion);
    query.addBindValue(Now());
    query.addBindValue(Seal(EncodeSummary(SummaryOf(saved.content)), bind(kSummary)));
    query.addBindValue(saved.id.text);
    query.addBindValue(current);
    if (!query.exec()) {
        if (m_driver->IsMissingReference(query.lastError()))
            return Fail(
                LibraryErrorKind::NotFound,
                QStringLiteral("There is no patient %1 in the library.").arg(saved.patientId.text));
        return StorageError(query, doing);
    }
    if (query.numRowsAffected() != 1)
        return conflict(current);
    // A body lost from a damaged file is written anew, so that the visit opens again.
    query.prepare(QStringLiteral("DELETE FROM visit_bodies WHERE visit_id = ?"));
    // Replaces the whole body row. The old imported file was sealed for the former revision and is
    // not carried over, so the new row has no source. The update above leaves source_digest alone,
    // so importing the same file again still finds this visit.
    query.addBindValue(saved.id.text);
    if (!query.exec())
        return StorageError(query, doing);
    query.prepare(
        QStringLiteral("INSERT INTO visit_bodies (visit_id, body, source) VALUES (?, ?, NULL)"));
    query.addBindValue(saved.id.text);
    query.addBindValue(Seal(EncodeVisitBody(saved.content), bind(kBody)));
    if (!query.exec())
        return StorageError(query, doing);
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return saved;
}

// `readAt` is the revision the user saw when deciding to remove the visit. If it has changed
// since, nothing is removed and the conflict carries the current revision.
LibraryResult<Done> CaseLibrary::RemoveVisit(const VisitId& id, Revision readAt) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready;
    const QString doing = QStringLiteral("Visit %1 could not be removed").arg(id.text);
    QSqlDatabase& database = m_connection->Database();
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT revision FROM visits WHERE id = ?") +
                  m_driver->ForUpdate(kVisits));
    query.addBindValue(id.text);
    if (!query.exec() || (!query.next() && query.lastError().isValid()))
        return StorageError(query, doing);
    if (!query.isValid())
        return Fail(LibraryErrorKind::NotFound,
                    QStringLiteral("There is no visit %1 in the library.").arg(id.text));
    const Revision current = query.value(0).toLongLong();
    if (current != readAt)
        return Fail(LibraryErrorKind::Conflict,
                    QStringLiteral("Visit %1 was changed by another program since it was read.")
                        .arg(id.text),
                    current);
    query.prepare(QStringLiteral("DELETE FROM visits WHERE id = ? AND revision = ?"));
    query.addBindValue(id.text);
    query.addBindValue(readAt);
    if (!query.exec())
        return StorageError(query, doing);
    return transaction.Commit(doing);
}

// Opens one transaction that later writing calls join until CommitBatch or AbandonBatch. Only one
// can be open at a time. Lock and a lost connection end it too, so a long run of writes must be
// ready to find it gone.
LibraryResult<Done> CaseLibrary::BeginBatch() {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready;
    if (m_batch)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("%1 is already writing a batch.").arg(Location()));
    auto batch = std::make_unique<WriteTransaction>(m_connection->Database(), *m_driver);
    if (auto begun = batch->Begin(QStringLiteral("%1 could not be written").arg(Location()));
        !begun)
        return begun;
    // Set only once the transaction has begun; otherwise the writing methods would take themselves
    // to be inside a batch that does not exist.
    m_batch = std::move(batch);
    return Done{};
}

LibraryResult<Done> CaseLibrary::CommitBatch() {
    if (!m_batch)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("%1 has no batch to commit.").arg(Location()));
    // Moved out first, so the batch is over whether the commit succeeds or not, and a new one can
    // be begun afterwards. After a failed commit there is nothing left to try again with.
    std::unique_ptr<WriteTransaction> batch = std::move(m_batch);
    return batch->Commit(QStringLiteral("The changes to %1 could not be saved").arg(Location()));
}

// Destroying the transaction rolls its changes back. With no batch open this does nothing, so Lock
// can call it at any time.
void CaseLibrary::AbandonBatch() {
    m_batch.reset();
}

// --- Importing ---------------------------------------------------------------------------------

LibraryResult<Done> CaseLibrary::RefreshMatchIndex() {
    const QString doing = QStringLiteral("%1 could not be read").arg(Location());
    QSqlDatabase& database = m_connection->Database();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Only what changed since the index was last built is opened again.
    if (!query.exec(QStringLiteral("SELECT id, revision, created_at FROM patients")))
        return StorageError(query, doing);
    // Built from the rows found now, so patients that have been removed drop out without being
    // looked for.
    QHash<QString, MatchEntry> fresh;
    QStringList changed;
    while (query.next()) {
        const QString id = query.value(0).toString();
        const Revision revision = query.value(1).toLongLong();
        const auto known = m_matchIndex.constFind(id);
        // The revision goes up with each save, so an equal one means that the folded name and
        // number still hold. For 500 patients of whom 2 have changed, only those 2 are opened.
        if (known != m_matchIndex.constEnd() && known->revision == revision) {
            fresh.insert(id, *known);
            continue;
        }
        MatchEntry& entry = fresh[id];
        entry.revision = revision;
        entry.createdAt = query.value(2).toLongLong();
        changed << id;
    }
    if (query.lastError().isValid())
        return StorageError(query, doing);
    query.finish();
    // The changed patients are opened after the first query has finished, one by one, so that a
    // row that cannot be read costs only itself.
    QSqlQuery one(database);
    one.prepare(QStringLiteral("SELECT particulars FROM patients WHERE id = ?"));
    for (const QString& id : changed) {
        MatchEntry& entry = fresh[id];
        one.addBindValue(id);
        if (!one.exec() || !one.next())
            continue; // unreadable: it is never matched, and the list reports it
        const auto particulars = OpenParticulars(id, entry.revision, one.value(0).toByteArray());
        if (!particulars)
            continue;
        entry.readable = true;
        entry.name = FoldForSearch(Utf8(particulars->name).trimmed());
        entry.caseNumber = FoldForSearch(Utf8(particulars->caseNumber).trimmed());
    }
    // Unreadable entries are kept with their revision, so they are not tried again at each import,
    // only after the patient has been saved anew.
    m_matchIndex = std::move(fresh);
    return Done{};
}

// Looks for a patient with the same folded name and the same folded case number. An empty number
// counts as a value: a case without one matches only a patient without one. Works on the index
// alone, so RefreshMatchIndex has to run first for the answer to be current.
std::optional<PatientId> CaseLibrary::MatchPatient(const PatientParticulars& particulars) const {
    const QString name = FoldForSearch(Utf8(particulars.name).trimmed());
    const QString caseNumber = FoldForSearch(Utf8(particulars.caseNumber).trimmed());
    // A case without a name names nobody in particular.
    if (name.isEmpty())
        return std::nullopt;
    // Points at a key inside the index, which this const method does not change, so it holds until
    // the id is copied at the end.
    const QString* best = nullptr;
    qint64 bestCreated = 0;
    for (auto it = m_matchIndex.constBegin(); it != m_matchIndex.constEnd(); ++it) {
        const MatchEntry& entry = it.value();
        if (!entry.readable || entry.name != name || entry.caseNumber != caseNumber)
            continue;
        // Of patients that were created twice, the first one, so that every import agrees.
        if (best == nullptr || std::tie(entry.createdAt, it.key()) < std::tie(bestCreated, *best)) {
            best = &it.key();
            bestCreated = entry.createdAt;
        }
    }
    return best ? std::optional<PatientId>(PatientId{*best}) : std::nullopt;
}

// Tells what ImportCase would find, without writing: a visit already made from the same bytes, or
// else a patient who matches, or neither. The answer can be out of date by the time the import
// runs, so ImportCase looks for the digest again under its own transaction.
LibraryResult<ImportPreview> CaseLibrary::PreviewImport(const CaseRecord& record,
                                                        QByteArrayView fileBytes) {
    if (!m_key)
        return Locked();
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("%1 could not be read").arg(Location());
    // A digest made with the library key: the same file always gives the same value in this
    // library, so it can be searched for, although the stored files themselves are sealed and
    // cannot be compared in a query.
    const auto digest = crypto::KeyedDigest(*m_key, View(fileBytes));
    if (!digest)
        return Fail(LibraryErrorKind::OutOfMemory,
                    QStringLiteral("%1: there is no guarded memory left.").arg(doing));
    ImportPreview preview;
    {
        QSqlQuery query(m_connection->Database());
        query.prepare(QStringLiteral("SELECT id, patient_id FROM visits WHERE source_digest = ?"));
        query.addBindValue(ToQt(*digest));
        if (!query.exec() || (!query.next() && query.lastError().isValid()))
            return StorageError(query, doing);
        // A file imported before needs no patient to be matched, so the preview ends here with the
        // visit and patient it became.
        if (query.isValid()) {
            ImportOutcome there;
            there.alreadyThere = true;
            there.visit.text = query.value(0).toString();
            there.patient.text = query.value(1).toString();
            preview.alreadyThere = there;
            return preview;
        }
    }
    if (auto refreshed = RefreshMatchIndex(); !refreshed)
        return refreshed.Error();
    if (const auto match = MatchPatient(ParticularsOf(record))) {
        // The index holds only folded text, so the patient is read in full for the user to
        // compare.
        auto patient = LoadPatient(*match);
        if (!patient)
            return patient.Error();
        preview.match = std::move(patient.Value());
    }
    return preview;
}

// Gives out a seal with a key derived from the library key for recovery copies alone. It holds
// that key and the library's id itself, so it goes on working after the library is locked.
LibraryResult<RecoverySeal> CaseLibrary::RecoverySealer() const {
    if (!m_key)
        return Locked();
    auto derived = m_key->DeriveKey(crypto::KeyPurpose::RecoveryCopy, crypto::kLibraryKeySize);
    auto key = derived ? crypto::LibraryKey::FromSecret(std::move(*derived)) : std::nullopt;
    if (!key)
        return Fail(
            LibraryErrorKind::OutOfMemory,
            QStringLiteral("There is no guarded memory left for the key of %1.").arg(Location()));
    return RecoverySeal(std::move(*key), m_libraryId);
}

// Ties a copy to its purpose and its library, so one made for another library does not open here.
// The text is part of the format: copies sealed under other words would no longer open. No visit
// or revision is included.
crypto::Bytes RecoverySeal::Binding() const {
    const QByteArray id = m_libraryId.toUtf8();
    crypto::AssociatedData binding;
    binding.Text("recovery copy of a visit")
        .Text(std::string_view(id.constData(), static_cast<std::size_t>(id.size())));
    return {binding.View().begin(), binding.View().end()};
}

QByteArray RecoverySeal::Seal(QByteArrayView plain) const {
    return ToQt(crypto::SealRecord(m_key, View(plain), Binding()));
}

// Empty when the copy was sealed for another library or its bytes have changed.
std::optional<QByteArray> RecoverySeal::Open(QByteArrayView sealed) const {
    const auto plain = crypto::OpenRecord(m_key, View(sealed), Binding());
    return plain ? std::optional<QByteArray>(ToQt(*plain)) : std::nullopt;
}

// Imports a case file as one visit, with a patient given, matched or newly made. The search for
// the digest, the choice of patient and both inserts share one transaction, so a failed import
// does not leave a new patient without a visit. Importing the same bytes again writes nothing and
// returns the visit that is there.
LibraryResult<ImportOutcome> CaseLibrary::ImportCase(const CaseRecord& record,
                                                     QByteArrayView fileBytes,
                                                     const std::optional<PatientId>& patient,
                                                     ImportPatient choice) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("The case could not be imported into %1").arg(Location());
    const auto digest = crypto::KeyedDigest(*m_key, View(fileBytes));
    if (!digest)
        return Fail(LibraryErrorKind::OutOfMemory,
                    QStringLiteral("%1: there is no guarded memory left.").arg(doing));
    const QByteArray digestBytes = ToQt(*digest);

    QSqlDatabase& database = m_connection->Database();
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    ImportOutcome outcome;
    {
        QSqlQuery query(database);
        // Some databases need a statement of their own to make creations wait for one another; the
        // driver gives an empty text where none is needed. It has to run before the search below,
        // or two programs could both find nothing and both insert.
        if (const QString serialise = m_driver->SerialiseCreation();
            !serialise.isEmpty() && !query.exec(serialise))
            return StorageError(query, doing);
        query.prepare(QStringLiteral("SELECT id, patient_id FROM visits WHERE source_digest = ?"));
        query.addBindValue(digestBytes);
        if (!query.exec() || (!query.next() && query.lastError().isValid()))
            return StorageError(query, doing);
        if (query.isValid()) {
            outcome.alreadyThere = true;
            outcome.visit.text = query.value(0).toString();
            outcome.patient.text = query.value(1).toString();
            return outcome;
        }
    }

    // Matched under the write lock, so that two programs importing the same new patient's
    // cases at once do not both make the patient.
    const PatientParticulars particulars = ParticularsOf(record);
    // A patient chosen by the caller is taken as it is, and `choice` is not looked at. Should the
    // patient no longer exist, InsertVisit reports NotFound.
    if (patient) {
        outcome.patient = *patient;
    } else {
        if (auto refreshed = RefreshMatchIndex(); !refreshed)
            return refreshed.Error();
        // Anything but Matching skips the search, so a new patient is made even when one of the
        // same name and number exists.
        if (auto match =
                choice == ImportPatient::Matching ? MatchPatient(particulars) : std::nullopt) {
            outcome.patient = *match;
        } else {
            auto created = InsertPatient(particulars, doing);
            if (!created)
                return created.Error();
            outcome.patient = created.Value().id;
            outcome.newPatient = true;
        }
    }
    // The file's bytes and their digest are stored with the visit; the digest is what a later
    // import of the same file finds.
    auto visit = InsertVisit(outcome.patient, VisitContentOf(record),
                             QByteArray(fileBytes.data(), fileBytes.size()), digestBytes, doing);
    if (!visit)
        return visit.Error();
    outcome.visit = visit.Value().id;
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return outcome;
}

// --- Connections ---------------------------------------------------------------------------------

LibraryResult<Done> CaseLibrary::Ready() {
    // Called before each use of the database. A live connection is only checked, and an error that
    // does not mean a lost connection is returned as it is. Only a lost one is replaced, after
    // which the caller goes on as if nothing had happened. The key is not touched, so the library
    // stays unlocked.
    if (!m_driver->ConnectionLost()) {
        auto answered = m_driver->CheckConnection(*m_connection);
        if (answered || !m_driver->ConnectionLost())
            return answered;
    }
    // A batch is a transaction of the connection that went: the server has rolled it back.
    m_batch.reset();
    // Opened completely before it replaces the old connection, so a failed attempt leaves
    // m_connection in place and the next call can try again.
    auto connection = std::make_unique<Connection>(m_driver->QtDriver());
    if (auto opened = m_driver->Open(*connection); !opened)
        return opened;
    m_connection = std::move(connection);
    if (!m_changed)
        return Done{};
    // A subscription belongs to the connection it was made on, so a new connection has to
    // subscribe again.
    auto listening = Listen();
    // Whatever other programs changed while the connection was gone went unheard.
    if (listening)
        m_changed(true);
    return listening;
}

// Subscribes the present connection to the driver's channel. A database without such a channel
// gives an error here, which lets WatchChanges tell its caller that no news will come.
LibraryResult<Done> CaseLibrary::Listen() {
    QSqlDriver* driver = m_connection->Database().driver();
    const QString channel = m_driver->ChangeChannel();
    if (channel.isEmpty() || !driver->hasFeature(QSqlDriver::EventNotifications))
        return Fail(
            LibraryErrorKind::StorageFailed,
            QStringLiteral("%1 cannot tell of changes made by other programs.").arg(Location()));
    if (!driver->subscribeToNotification(channel))
        return m_driver->Describe(driver->lastError(),
                                  QStringLiteral("%1 could not be watched").arg(Location()));
    // The driver object is also the context of the handler, so the handler goes with the
    // connection that it belongs to, and a replaced connection cannot report a change.
    QObject::connect(
        driver, &QSqlDriver::notification, driver,
        [this](const QString&, QSqlDriver::NotificationSource source, const QVariant&) {
            if (m_changed)
                m_changed(source != QSqlDriver::SelfSource);
        });
    return Done{};
}

// For a caller with nothing to read or write: a lost connection is noticed and replaced here, and
// a watcher is then told that it may have missed changes.
LibraryResult<Done> CaseLibrary::StayInTouch() {
    return Ready();
}

// `changed` is called with true for a change made elsewhere and false for one made through this
// connection. It is set only after Ready, so a connection renewed in that call does not yet report
// to the new watcher.
LibraryResult<Done> CaseLibrary::WatchChanges(std::function<void(bool elsewhere)> changed) {
    if (auto ready = Ready(); !ready)
        return ready;
    m_changed = std::move(changed);
    auto listening = Listen();
    // Cleared again, since Ready would otherwise try to subscribe after each lost connection and
    // return that failure to callers who only want to read.
    if (!listening)
        m_changed = nullptr;
    return listening;
}

// --- Colleagues --------------------------------------------------------------------------------

LibraryResult<std::vector<Colleague>> CaseLibrary::Colleagues() {
    if (!m_key)
        return Locked();
    if (auto ready = Ready(); !ready)
        return ready.Error();
    QSqlQuery query(m_connection->Database());
    if (!query.exec(QStringLiteral("SELECT id, created_at, name FROM colleagues")))
        return StorageError(query, QStringLiteral("%1 could not be read").arg(Location()));
    std::vector<Colleague> colleagues;
    while (query.next()) {
        // Colleagues have no revision and no catalogue version; both are bound as 0, and
        // AddColleague seals the name with the same values.
        Colleague colleague{query.value(0).toString(), QString(), query.value(1).toLongLong()};
        const auto name = OpenSealed(query.value(2).toByteArray(),
                                     Binding(kColleagues, colleague.id, colleague.id, 0, kName, 0));
        // One name that does not open fails the whole list, where Overview would go on.
        // AddColleague checks for a name already taken against this list, and with a gap in it
        // that check would mean nothing.
        if (!name)
            return Fail(LibraryErrorKind::Damaged,
                        QStringLiteral("Colleague %1 does not open: the record is damaged, or was "
                                       "moved or put back from elsewhere.")
                            .arg(colleague.id));
        colleague.name = QString::fromUtf8(reinterpret_cast<const char*>(name->data()),
                                           static_cast<qsizetype>(name->size()));
        colleagues.push_back(std::move(colleague));
    }
    if (query.lastError().isValid())
        return StorageError(query, QStringLiteral("%1 could not be read").arg(Location()));
    // Sorted here because the database holds only sealed names and cannot order by them. The id
    // settles the order of equal names.
    std::sort(colleagues.begin(), colleagues.end(), [](const Colleague& a, const Colleague& b) {
        return std::tie(a.name, a.id) < std::tie(b.name, b.id);
    });
    return colleagues;
}

namespace {

// Compares trimmed and folded names, the same folding that is used for patients, so small
// differences in typing do not make a second colleague. Returns a copy, so the result does not
// depend on the list.
std::optional<Colleague> Named(const std::vector<Colleague>& colleagues, const QString& name) {
    const QString folded = FoldForSearch(name.trimmed());
    for (const Colleague& colleague : colleagues)
        if (FoldForSearch(colleague.name.trimmed()) == folded)
            return colleague;
    return std::nullopt;
}

} // namespace

// Gives a colleague two ways in of their own, a passphrase and a recovery code, by wrapping the
// same library key twice more. Everyone therefore opens the same records. The result is the text
// of the recovery code, which is not stored in the library.
LibraryResult<crypto::SecretBytes> CaseLibrary::AddColleague(const QString& name,
                                                             const crypto::SecretBytes& passphrase,
                                                             const crypto::KdfCost& cost) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("The colleague could not be added to %1").arg(Location());
    if (name.trimmed().isEmpty())
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("%1: a colleague needs a name.").arg(doing));
    if (passphrase.Size() == 0)
        return Fail(LibraryErrorKind::BadPassphrase, QStringLiteral("The passphrase is empty."));
    if (!crypto::IsAcceptableCost(cost))
        return Fail(LibraryErrorKind::BadPassphrase,
                    QStringLiteral("The cost chosen for the passphrase is out of bounds."));
    const QString id = NewRowId();
    const QString passphraseSlot = NewRowId();
    const QString recoverySlot = NewRowId();
    // A failure here is not returned at once: `code` is tested again before the second wrapping,
    // and one check then covers every step that can run out of memory.
    auto code = crypto::RecoveryCode::Generate();
    auto codeText = code ? code->Text() : std::nullopt;
    // Wrapped before the transaction, so that the second of the key derivation keeps nobody
    // waiting.
    const auto byPassphrase = crypto::WrapWithPassphrase(
        *m_key, passphrase, cost, {m_libraryId.toStdString(), passphraseSlot.toStdString()});
    const auto byCode =
        code ? crypto::WrapWithRecoveryCode(*m_key, *code,
                                            {m_libraryId.toStdString(), recoverySlot.toStdString()})
             : std::nullopt;
    if (!codeText || !byPassphrase || !byCode)
        return Fail(LibraryErrorKind::OutOfMemory,
                    QStringLiteral("%1: there is no guarded memory left for its key.").arg(doing));

    QSqlDatabase& database = m_connection->Database();
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun.Error();
    QSqlQuery query(database);
    // Makes other programs that add or remove colleagues wait, so that the list read next is still
    // true when the rows are inserted. Names are sealed, so no rule of the database could notice a
    // name used twice.
    if (const QString serialise = m_driver->SerialiseCreation();
        !serialise.isEmpty() && !query.exec(serialise))
        return StorageError(query, doing);
    auto colleagues = Colleagues();
    if (!colleagues)
        return colleagues.Error();
    if (Named(colleagues.Value(), name))
        return Fail(LibraryErrorKind::AlreadyExists,
                    QStringLiteral("%1: there is already a colleague named %2.").arg(doing, name));
    // Stored without the surrounding spaces but otherwise as typed; folding serves only the
    // comparison.
    const QByteArray nameBytes = name.trimmed().toUtf8();
    const qint64 now = Now();
    query.prepare(QStringLiteral("INSERT INTO colleagues (id, created_at, name) VALUES (?, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(now);
    query.addBindValue(Seal(Bytes(View(nameBytes).begin(), View(nameBytes).end()),
                            Binding(kColleagues, id, id, 0, kName, 0)));
    if (!query.exec())
        return StorageError(query, doing);
    query.prepare(QStringLiteral("INSERT INTO key_slots (id, way_in, wrapped, created_at, "
                                 "updated_at, colleague_id) VALUES (?, ?, ?, ?, ?, ?)"));
    // Both slots carry the colleague's id. By it, TakeKey learns who opened the library,
    // ChangePassphrase finds the right slot, and RemoveColleague deletes both at once.
    for (const auto& [slot, wrapped] :
         {std::pair{passphraseSlot, &*byPassphrase}, std::pair{recoverySlot, &*byCode}}) {
        query.addBindValue(slot);
        query.addBindValue(static_cast<int>(wrapped->kind));
        query.addBindValue(ToQt(crypto::Serialise(*wrapped)));
        query.addBindValue(now);
        query.addBindValue(now);
        query.addBindValue(id);
        if (!query.exec())
            return StorageError(query, doing);
    }
    query.finish();
    if (auto committed = transaction.Commit(doing); !committed)
        return committed.Error();
    return std::move(*codeText);
}

// Removes the colleague together with their key slots, in one transaction, so that no slot is left
// without its owner. Patients and visits are not touched.
LibraryResult<Done> CaseLibrary::RemoveColleague(const QString& name) {
    if (auto refused = CannotWrite())
        return *refused;
    if (auto ready = Ready(); !ready)
        return ready;
    const QString doing =
        QStringLiteral("The colleague %1 could not be removed from %2").arg(name, Location());
    QSqlDatabase& database = m_connection->Database();
    WriteTransaction transaction(database, *m_driver, m_batch != nullptr);
    if (auto begun = transaction.Begin(doing); !begun)
        return begun;
    QSqlQuery query(database);
    if (const QString serialise = m_driver->SerialiseCreation();
        !serialise.isEmpty() && !query.exec(serialise))
        return StorageError(query, doing);
    auto colleagues = Colleagues();
    if (!colleagues)
        return colleagues.Error();
    const auto colleague = Named(colleagues.Value(), name);
    if (!colleague)
        return Fail(LibraryErrorKind::NotFound,
                    QStringLiteral("%1: there is no colleague of that name.").arg(doing));
    // A colleague cannot remove themselves: the slot in use would go while the library is open,
    // and a later ChangePassphrase would find no slot to replace. Since the library's own ways in
    // have an empty id, whoever came in by them can remove any colleague.
    if (colleague->id == m_unlockedColleague)
        return Fail(LibraryErrorKind::StorageFailed,
                    QStringLiteral("%1: it was their passphrase or recovery code that unlocked "
                                   "the library; another colleague removes them.")
                        .arg(doing));
    // Deleted before the colleague's own row, because the slots name it.
    query.prepare(QStringLiteral("DELETE FROM key_slots WHERE colleague_id = ?"));
    query.addBindValue(colleague->id);
    if (!query.exec())
        return StorageError(query, doing);
    query.prepare(QStringLiteral("DELETE FROM colleagues WHERE id = ?"));
    query.addBindValue(colleague->id);
    if (!query.exec())
        return StorageError(query, doing);
    return transaction.Commit(doing);
}

// --- Copying -----------------------------------------------------------------------------------

LibraryResult<CopyOutcome> CaseLibrary::CopyTo(const QString& location) {
    if (!m_key)
        return Locked();
    if (auto ready = Ready(); !ready)
        return ready.Error();
    const QString doing = QStringLiteral("The library could not be copied to %1").arg(location);
    // The copy has a driver of its own, chosen by the location, so it may be kept in another kind
    // of database than this library.
    std::unique_ptr<DatabaseDriver> driver = DriverFor(location);
    // Every table but the record of versions, which the copy's own migration writes; parents
    // before the rows that name them.
    static constexpr std::pair<const char*, const char*> kTables[] = {
        {"library", "id, created_at"},
        {"colleagues", "id, created_at, name"},
        {"key_slots", "id, way_in, wrapped, created_at, updated_at, colleague_id"},
        {"patients", "id, revision, created_at, updated_at, particulars"},
        {"visits", "id, patient_id, revision, catalogue_version, created_at, updated_at, summary, "
                   "source_digest"},
        {"visit_bodies", "visit_id, body, source"},
    };
    {
        Connection building(driver->QtDriver());
        const auto fail = [&](LibraryError error) {
            building.Close();
            driver->Discard();
            return error;
        };
        if (auto opened = driver->OpenNew(building); !opened)
            return fail(opened.Error());
        if (auto prepared = driver->PrepareToWrite(building); !prepared)
            return fail(prepared.Error());
        QSqlDatabase& target = building.Database();
        if (auto migrated = Migrate(target, *driver, m_schema); !migrated)
            return fail(migrated.Error());
        WriteTransaction transaction(target, *driver);
        if (auto begun = transaction.Begin(doing); !begun)
            return fail(begun.Error());
        // Rows are copied as stored, still sealed. That works because the library's id, the row
        // ids, the revisions and the catalogue versions are copied with them, so every binding
        // stays the same. Nothing is opened on the way, and passphrases and recovery codes open
        // the copy as they do the original.
        for (const auto& [table, columns] : kTables) {
            const QString names = QLatin1String(columns);
            // One more than the commas: "visit_id, body, source" has 2, so 3 columns and the marks
            // "?,?,?". The column names must therefore contain no comma of their own.
            const int count = static_cast<int>(names.count(u',')) + 1;
            QSqlQuery from(m_connection->Database());
            from.setForwardOnly(true);
            if (!from.exec(QStringLiteral("SELECT %1 FROM %2").arg(names, QLatin1String(table))))
                return fail(StorageError(from, doing));
            QSqlQuery to(target);
            QStringList marks;
            for (int i = 0; i < count; ++i)
                marks << QStringLiteral("?");
            to.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QLatin1String(table), names, marks.join(u',')));
            while (from.next()) {
                for (int i = 0; i < count; ++i)
                    to.addBindValue(from.value(i));
                if (!to.exec())
                    return fail(driver->Describe(to.lastError(), doing));
            }
            // The loop also ends when reading fails. Without this test a table cut short would be
            // committed as if it were complete.
            if (from.lastError().isValid())
                return fail(StorageError(from, doing));
        }
        if (auto committed = transaction.Commit(doing); !committed)
            return fail(committed.Error());
        building.Close();
        if (auto published = driver->Publish(); !published)
            return published.Error();
    }

    // The copy opened as a program would open it, with the same key, and read back.
    std::unique_ptr<CaseLibrary> copy(new CaseLibrary(std::move(driver), m_schema));
    if (auto connected = copy->Connect(); !connected)
        return connected.Error();
    // The key cannot be moved out, since this library stays unlocked, so the copy gets a duplicate
    // of its secret.
    auto secret = crypto::SecretBytes::CopyOf(m_key->Secret().View());
    auto key = secret ? crypto::LibraryKey::FromSecret(std::move(*secret)) : std::nullopt;
    if (!key)
        return Fail(LibraryErrorKind::OutOfMemory,
                    QStringLiteral("%1: there is no guarded memory left for its key.").arg(doing));
    // The slot that opened this library was copied under the same id, so it is found in the copy
    // too.
    if (auto taken = copy->TakeKey(std::move(*key), m_unlockedSlot); !taken)
        return taken.Error();
    const auto differs = [&](const QString& what) {
        return Fail(LibraryErrorKind::Damaged,
                    QStringLiteral("The copy at %1 differs from the library (%2); it is not to be "
                                   "used.")
                        .arg(location, what));
    };
    // Both libraries are read through the same code, so a difference comes from what is stored.
    // Damage is compared by number: a record that opens in neither is no fault of the copying.
    auto mine = Overview();
    if (!mine)
        return mine.Error();
    auto theirs = copy->Overview();
    if (!theirs)
        return theirs.Error();
    if (mine.Value().patients.size() != theirs.Value().patients.size() ||
        mine.Value().visits.size() != theirs.Value().visits.size() ||
        mine.Value().damaged.size() != theirs.Value().damaged.size())
        return differs(QStringLiteral("the number of patients or visits"));
    for (const VisitEntry& entry : mine.Value().visits) {
        auto a = LoadVisit(entry.id);
        auto b = copy->LoadVisit(entry.id);
        // A visit that fails to load on both sides counts as equal. If it loads on one side only,
        // or its patient, content or imported file differs, the copy is rejected.
        if (a.Ok() != b.Ok() ||
            (a && (a.Value().patient != b.Value().patient || a.Value().visit != b.Value().visit ||
                   a.Value().importedFile != b.Value().importedFile)))
            return differs(QStringLiteral("visit %1").arg(entry.id.text));
    }
    // Counts the patients and visits that could be opened; records listed as damaged are not
    // included.
    return CopyOutcome{mine.Value().patients.size(), mine.Value().visits.size()};
}

} // namespace quendral::store
