#pragma once

// The case library: every patient and every visit of a practice in one encrypted database.
//
// One random library key seals every record; it is kept only as wrapped copies, one per way in
// (a passphrase, a recovery code), and while the library is unlocked in guarded memory. Each
// patient's particulars, each visit's summary and body, and the case file a visit was imported
// from are sealed on their own, bound to where they belong (library, table, row, patient,
// revision, field, catalogue version): a record moved, cut, swapped, flipped or put back from
// an older revision does not open, is reported by its id, and everything else still opens.
// In the clear are only ids, links, revisions, versions and times. docs/case-library.md says
// what lies where.
//
// Every save is one transaction: whole or not at all, a killed program included. A save names
// the revision the value was read at, and a row saved meanwhile by another program (or another
// library object) is refused as a conflict, never overwritten: the caller reads the row again,
// keeps its own as a new visit, or overwrites by saving again under the revision the conflict
// reports.
//
// A library object owns a database connection of its own and must be used in the thread that
// made it (a worker thread is fine). Nothing here throws.

#include "crypto/BackupStream.h"
#include "crypto/Bytes.h"
#include "crypto/LibraryKey.h"
#include "crypto/PassphraseKdf.h"
#include "crypto/RecoveryCode.h"
#include "crypto/SecretBytes.h"
#include "engine/CaseRecord.h"
#include "store/DatabaseDriver.h"
#include "store/LibraryError.h"
#include "store/LibraryModel.h"
#include "store/LibrarySchema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QSqlQuery;

namespace quendral::store {

struct PatientEntry {
    Patient patient;
    int visitCount = 0; // readable visits
    std::optional<CaseDate> lastVisit;
};

struct VisitEntry {
    VisitId id;
    PatientId patientId;
    Revision revision = 0;
    VisitSummary summary;
};

// A record that does not open, named by its table and id.
struct DamagedRecord {
    QString table; // "patients", "visits"
    QString id;    // empty when not even the id could be read
    QString what;  // a sentence naming the record
};

// Everything a list of patients and visits needs, with a summary of each visit but not its
// body.
struct LibraryOverview {
    std::vector<PatientEntry> patients;
    std::vector<VisitEntry> visits;
    std::vector<DamagedRecord> damaged;
};

struct StoredVisit {
    Patient patient;
    Visit visit;
    // The case file the visit was imported from, byte for byte, while the visit is unchanged.
    std::optional<QByteArray> importedFile;
};

struct ImportOutcome {
    bool alreadyThere = false; // the same file was imported before; nothing was added
    bool newPatient = false;
    VisitId visit;
    PatientId patient;
};

// What an import would do with a case file, asked before it is made, so that the window can ask
// whether a visit goes to a patient already there.
struct ImportPreview {
    // The same file was imported before: where it went. Nothing would be added.
    std::optional<ImportOutcome> alreadyThere;
    // The patient with the same case number and name, to whom the visit would go.
    std::optional<Patient> match;
};

// Which patient an imported case goes to.
enum class ImportPatient {
    Matching, // the one with the same case number and name, otherwise a new one
    New,      // a new one, whoever else has the same case number and name
};

// Seals recovery copies of a library visit's unsaved changes, in any thread: a key derived from
// the library key for this use alone, bound to the library. It opens nothing of the library
// itself, and what it seals opens only with the same library's key.
class RecoverySeal {
public:
    RecoverySeal(crypto::LibraryKey key, QString libraryId)
        : m_key(std::move(key)), m_libraryId(std::move(libraryId)) {}

    QString LibraryId() const { return m_libraryId; }
    QByteArray Seal(QByteArrayView plain) const;
    // Empty when `sealed` is damaged or was sealed for another library.
    std::optional<QByteArray> Open(QByteArrayView sealed) const;

private:
    crypto::Bytes Binding() const;

    crypto::LibraryKey m_key;
    QString m_libraryId;
};

// What a backup holds, as counted when it was written, checked or restored.
struct BackupSummary {
    QString libraryId;
    qint64 madeAt = 0; // milliseconds since 1970, UTC
    qint64 records = 0;
    qint64 patients = 0;
    qint64 visits = 0;
    qint64 erasures = 0;
};

// The way into a backup: the library's passphrase or its recovery code as they were when the
// backup was made (the backup carries the library's wrapped keys of that moment).
struct BackupSecret {
    const crypto::SecretBytes* passphrase = nullptr;
    const crypto::RecoveryCode* recoveryCode = nullptr;
};

// A patient and every visit of theirs that opens, for a copy of their records.
struct PatientRecords {
    Patient patient;
    std::vector<StoredVisit> visits; // by date
};

struct ErasureOutcome {
    qint64 erasedAt = 0;
    int visits = 0;
    // False when another program was reading the library, so that the log, where the erased
    // records' last copies lie, could not be emptied yet: it is emptied the next time an
    // erasure or a restore succeeds in doing so, or when the last program closes the library.
    bool logCleared = true;
};

class CaseLibrary;
class WriteTransaction;

// A colleague's own way in: a passphrase and a recovery code of their own, each a wrapped copy
// of the one library key. Their name is sealed like a patient's.
struct Colleague {
    QString id;
    QString name;
    qint64 createdAt = 0; // milliseconds since 1970, UTC
};

// What a copy of the library to another place came to: every visit compared.
struct CopyOutcome {
    std::size_t patients = 0;
    std::size_t visits = 0;
};

struct NewLibrary {
    std::unique_ptr<CaseLibrary> library; // unlocked
    // The recovery code's text, to be shown once: it is kept nowhere else.
    crypto::SecretBytes recoveryCode;
};

class CaseLibrary {
public:
    // Makes a new library at `location`, whose folder is made (or made private), with the
    // passphrase's copy of the key wrapped at `cost` and a recovery code's copy. The library
    // appears at its location whole or not at all. Refused where anything is already there.
    static LibraryResult<NewLibrary> Create(const QString& location,
                                            const crypto::SecretBytes& passphrase,
                                            const crypto::KdfCost& cost,
                                            std::span<const Migration> schema = LibrarySchema());
    // Opens the library at `location`, locked. Its folder and files are made private to their
    // owner first. Nothing else is written until it is unlocked.
    static LibraryResult<std::unique_ptr<CaseLibrary>>
    Open(const QString& location, std::span<const Migration> schema = LibrarySchema());

    ~CaseLibrary();
    CaseLibrary(const CaseLibrary&) = delete;
    CaseLibrary& operator=(const CaseLibrary&) = delete;

    QString Location() const;
    QString Id() const { return m_libraryId; }
    bool IsUnlocked() const { return m_key.has_value(); }
    // A library file so damaged that it could be opened only to read what is left: every
    // change is refused (Damaged), so that nothing is written over what could still be saved.
    bool IsReadOnly() const;

    // A wrong passphrase or code changes nothing on disk. Unlocking brings an older library up
    // to date; from then on the process never writes a core dump.
    LibraryResult<Done> Unlock(const crypto::SecretBytes& passphrase);
    LibraryResult<Done> UnlockWithRecoveryCode(const crypto::RecoveryCode& code);
    // Forgets the key and everything read with it.
    void Lock();
    // Wraps the key again under a new passphrase at `cost`, for the colleague whose way in
    // unlocked the library (after a recovery code, that colleague's passphrase); no record
    // changes.
    LibraryResult<Done> ChangePassphrase(const crypto::SecretBytes& passphrase,
                                         const crypto::KdfCost& cost);

    // The library's colleagues, by name; the ways in made with the library belong to nobody
    // named and are not listed.
    LibraryResult<std::vector<Colleague>> Colleagues();
    // A colleague of their own: the key wrapped for `passphrase` at `cost` and for a new
    // recovery code, whose text is handed back to be shown once. Names are unique (blanks at
    // either end, case and accents aside).
    LibraryResult<crypto::SecretBytes> AddColleague(const QString& name,
                                                    const crypto::SecretBytes& passphrase,
                                                    const crypto::KdfCost& cost);
    // Takes the colleague's copies of the key away: their passphrase and recovery code open
    // nothing from then on. No record is sealed again, so a key or a backup they kept still
    // opens what it opened (docs/library-crypto.md). Not the colleague who unlocked this
    // library, who would lock themselves out.
    LibraryResult<Done> RemoveColleague(const QString& name);

    // Copies the library, every record as it is sealed, into a new library at `location` (a
    // file, or an empty database on a server), then opens every visit on both sides and
    // compares them. The copy has the same key, ways in and ids; a difference is reported
    // (Damaged) and the copy named as not to be used.
    LibraryResult<CopyOutcome> CopyTo(const QString& location);

    // Calls `changed` each time a change to the library is committed, by this or another
    // program (`elsewhere` tells which), so that a list can be refreshed. It is called in this
    // object's thread, from its event loop. Refused (StorageFailed) where the database cannot
    // tell (a SQLite file); a connection made again after the server was away listens again.
    LibraryResult<Done> WatchChanges(std::function<void(bool elsewhere)> changed);
    // Finds out whether a server is still there, and connects again if it went and is back, so
    // that a watch goes on after the server restarted while nobody asked anything (the watch
    // then tells of a change, for what went unheard). Nothing to do for a file.
    LibraryResult<Done> StayInTouch();

    LibraryResult<LibraryOverview> Overview();
    LibraryResult<Patient> LoadPatient(const PatientId& id);
    LibraryResult<StoredVisit> LoadVisit(const VisitId& id);

    // Each gives back what was stored, with its id and new revision.
    LibraryResult<Patient> AddPatient(const PatientParticulars& particulars);
    LibraryResult<Patient> SavePatient(const Patient& patient);
    LibraryResult<Visit> AddVisit(const PatientId& patient, const VisitContent& content);
    // A visit saved unchanged (same patient, same content) is not written at all and keeps
    // its revision and its imported file; a changed one lets the imported file go.
    LibraryResult<Visit> SaveVisit(const Visit& visit);
    LibraryResult<Done> RemoveVisit(const VisitId& id, Revision readAt);

    // Makes every change until CommitBatch one transaction, for writing many records at once
    // (a generated library, a restore): one sync to the disk instead of one per record. Each
    // change inside is still whole or absent, and a change refused leaves the others; but a
    // failed commit, an abandoned batch or a killed program loses all of them. Other programs
    // wait to write until the batch ends.
    LibraryResult<Done> BeginBatch();
    LibraryResult<Done> CommitBatch();
    void AbandonBatch();

    // A case read from a case file, as a new visit with the file's bytes kept beside it. The
    // same bytes imported again are known (by a keyed digest) and not added twice. The visit
    // goes to `patient` when given; otherwise to the patient with the same case number and
    // name (trimmed, case and accents aside), or to a new patient.
    // With ImportPatient::New and no `patient`, the visit goes to a new patient whatever the
    // match.
    LibraryResult<ImportOutcome> ImportCase(const CaseRecord& record, QByteArrayView fileBytes,
                                            const std::optional<PatientId>& patient = {},
                                            ImportPatient choice = ImportPatient::Matching);
    // What ImportCase would do with these bytes: whether they are there already, and otherwise
    // the patient they would go to. Writes nothing.
    LibraryResult<ImportPreview> PreviewImport(const CaseRecord& record, QByteArrayView fileBytes);

    // The sealer of recovery copies while the library is unlocked (Locked otherwise). It
    // lives on after Lock(), so whoever holds it lets it go on locking.
    LibraryResult<RecoverySeal> RecoverySealer() const;

    // --- Backups ----------------------------------------------------------------------------
    // The whole library as one encrypted stream into `sink`: the wrapped keys in its header,
    // then every patient, visit and erasure mark as stored (still sealed), all read in one
    // read transaction, so that a backup taken while another program saves holds each save
    // whole or not at all. Refused while a batch is open.
    LibraryResult<BackupSummary> WriteBackup(const crypto::ByteSink& sink);
    // Reads a backup of this library through to its end with this library's key, counting its
    // records: whether the bytes written are a whole backup.
    LibraryResult<BackupSummary> CheckBackup(const crypto::ByteSource& source) const;

    // Builds the library of a backup from `source`, opened with `secret`, and checks it whole:
    // every record read to the end of the stream, every patient and visit opened. Only then,
    // with `replace`, does it take the place of the library at `location` (or appear there
    // when there is none); without it, it is removed again (a verification). Nothing at
    // `location` changes unless everything succeeded.
    static LibraryResult<BackupSummary> RestoreBackup(const QString& location,
                                                      const crypto::ByteSource& source,
                                                      const BackupSecret& secret, bool replace);

    // --- A patient's rights -------------------------------------------------------------------
    LibraryResult<PatientRecords> LoadPatientRecords(const PatientId& id);
    // Removes the patient, every visit of theirs and the case files kept with them, leaving
    // only a dated mark; the freed space is overwritten and the log emptied, so that nothing
    // of theirs stays readable in the library's files.
    LibraryResult<ErasureOutcome> ErasePatient(const PatientId& id, Revision readAt);

private:
    // What import matching knows of a patient, kept between imports and refreshed by revision.
    struct MatchEntry {
        Revision revision = 0;
        qint64 createdAt = 0;
        bool readable = false;
        QString name;
        QString caseNumber;
    };

    CaseLibrary(std::unique_ptr<DatabaseDriver> driver, std::span<const Migration> schema);

    LibraryResult<Done> Connect();
    // Connects again when the last call lost its server; a batch goes with the connection.
    LibraryResult<Done> Ready();
    LibraryResult<Done> Listen();
    LibraryResult<Done> TakeKey(crypto::LibraryKey key, const QString& slotId);
    LibraryError Locked() const;
    // Why nothing may be written now (locked, or a damaged file), if anything.
    std::optional<LibraryError> CannotWrite() const;
    LibraryError StorageError(const QSqlQuery& query, const QString& doing) const;

    crypto::Bytes Binding(std::string_view table, const QString& rowId, const QString& patientId,
                          Revision revision, std::string_view field, int catalogueVersion) const;
    QByteArray Seal(const crypto::Bytes& plain, const crypto::Bytes& binding) const;
    std::optional<crypto::Bytes> OpenSealed(const QByteArray& sealed,
                                            const crypto::Bytes& binding) const;
    std::optional<PatientParticulars> OpenParticulars(const QString& id, Revision revision,
                                                      const QByteArray& sealed) const;

    LibraryResult<Done> RefreshMatchIndex();
    std::optional<PatientId> MatchPatient(const PatientParticulars& particulars) const;
    LibraryResult<Visit> InsertVisit(const PatientId& patient, const VisitContent& content,
                                     const QByteArray& source, const QByteArray& digest,
                                     const QString& doing);
    LibraryResult<Patient> InsertPatient(const PatientParticulars& particulars,
                                         const QString& doing);

    std::unique_ptr<DatabaseDriver> m_driver;
    std::unique_ptr<Connection> m_connection;
    std::vector<Migration> m_schema; // a copy: the caller's list may be a temporary
    QString m_libraryId;
    QByteArray m_libraryIdUtf8;
    std::optional<crypto::LibraryKey> m_key;
    QString m_unlockedSlot;      // the key slot that opened it, whose passphrase a change replaces
    QString m_unlockedColleague; // that slot's colleague; null for the library's own ways in
    std::function<void(bool)> m_changed;
    std::unique_ptr<WriteTransaction> m_batch;
    QHash<QString, MatchEntry> m_matchIndex;
};

} // namespace quendral::store
