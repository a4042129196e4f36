/*
 * Runs the case library from the command line: the words are parsed into a request of ordered
 * steps, the library is made or opened and unlocked, and the steps run against it in the order
 * given. Parsing settles whatever the words alone can decide before anything is opened, so the
 * step functions take their operands by position without checking them. Results go to standard
 * output as tab-separated lines through one shared Output, complaints to standard error. A failing
 * step does not stop the steps after it, but it does turn the exit status to 1. Verifying or
 * restoring a backup takes a path of its own, with no library opened.
 */
#include "app/cli/LibraryCommands.h"

#include "app/cli/AnalysisCommands.h"
#include "app/cli/PassphraseInput.h"
#include "crypto/PassphraseKdf.h"
#include "crypto/RecoveryCode.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "store/BackupFile.h"
#include "store/CaseFile.h"
#include "store/CaseLibrary.h"
#include "store/LibraryExport.h"
#include "store/PatientSearch.h"
#include "store/PostgresDriver.h"
#include "store/ServerLogin.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <sodium.h>
#include <sys/stat.h>
#include <tuple>

namespace quendral {

namespace {

using store::CaseLibrary;
using store::LibraryError;
using store::LibraryErrorKind;
using store::LibraryResult;

// The exit status for a command line that could not be parsed. A request that parsed but failed
// while running ends with 1, so a script can tell a mistyped line from a failed job.
constexpr int kUsageStatus = 2;

// --- Output ------------------------------------------------------------------------------------

// Standard output that remembers whether everything reached it: a listing that could not be
// written is a failure, not a success.
class Output {
public:
    // Each line goes out whole at once, so that a script or a person watching a long import
    // sees every file as it is done.
    void Line(const QByteArray& line) {
        // The newline is joined to the text before the write, so that the line and its end leave
        // in one fwrite.
        const QByteArray text = line + '\n';
        // m_ok stands last so that the write is still tried after an earlier failure. Once false
        // it stays false, whatever later lines do.
        m_ok = std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) ==
                   std::size_t(text.size()) &&
               std::fflush(stdout) == 0 && m_ok;
    }
    // Flushes once more and gives the verdict on everything written so far. The caller folds it
    // into the exit status, so a full disk ends in status 1 even when the steps themselves
    // succeeded.
    bool Finish() {
        m_ok = std::fflush(stdout) == 0 && m_ok;
        if (!m_ok)
            std::fprintf(stderr, "quendral: could not write to standard output\n");
        return m_ok;
    }

private:
    bool m_ok = true;
};

// Complaints go to standard error, which keeps standard output free for lines that a script can
// split at the tabs.
void Complain(const QString& message) {
    std::fprintf(stderr, "quendral: %s\n", message.toUtf8().constData());
}

// Writes a file that holds patients' data: whole or not at all, readable by its owner alone,
// into a folder that must already be there. false, the reason told, when it could not be.
bool WriteOwnerOnly(const QString& file, const QByteArray& bytes) {
    QString error;
    if (WriteFileAtomically(file, bytes, &error,
                            {.newFileMode = 0600, .ownerOnly = true, .createFolder = false}))
        return true;
    Complain(error);
    return false;
}

// A field of a tab-separated line: the separators and the escape itself written as escapes,
// so that a name with a tab or a line break cannot shift the columns.
QByteArray Field(QByteArray text) {
    // The backslash has to go first: replaced later, it would double the backslashes that the
    // other escapes put in. A real tab comes out as a backslash and a t, while a typed backslash
    // followed by a t comes out with two backslashes, so a reader can tell them apart.
    text.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    return text;
}

QByteArray Field(const QString& text) {
    return Field(text.toUtf8());
}

QByteArray Field(const std::string& text) {
    return Field(QByteArray::fromStdString(text));
}

// A path is printed through EncodeFileName, not toUtf8, so that the name shown has the same bytes
// that ExpandFolders hands to stat.
QByteArray Name(const QString& path) {
    return Field(EncodeFileName(path));
}

// Puts a tab before a field when the line already has text. The first field must therefore not be
// empty, or its tab would be missing and the columns would shift; callers begin with a fixed word,
// an id or a colleague's name. A later empty field keeps its tab and so its column.
QByteArray Joined(std::initializer_list<QByteArray> fields) {
    QByteArray line;
    for (const QByteArray& field : fields) {
        if (!line.isEmpty())
            line += '\t';
        line += field;
    }
    return line;
}

// --- Parsing -----------------------------------------------------------------------------------

bool IsSwitch(const QString& argument) {
    // Two dashes make a switch, one does not: -old.case is taken as an operand where --old.case is
    // refused or ends a list of files. A file whose name does begin with two dashes can be given
    // as ./--old.case.
    return argument.startsWith(QLatin1String("--"));
}

// Takes a plain number from 0 up. toInt alone would also let through +3 and -1, which the sign
// checks refuse; text that is no number, or too large for an int, leaves ok false.
std::optional<int> Descriptor(const QString& text) {
    bool ok = false;
    const int fd = text.toInt(&ok);
    return ok && fd >= 0 && !text.startsWith(u'+') ? std::optional<int>(fd) : std::nullopt;
}

// --- Running -----------------------------------------------------------------------------------

// The passphrase for the library as it is: from the descriptor, or asked once.
LibraryResult<crypto::SecretBytes> CurrentPassphrase(const LibraryRequest& request,
                                                     const QString& location) {
    if (request.passphraseFd)
        return ReadPassphrase(*request.passphraseFd);
    return AskPassphrase(QStringLiteral("Passphrase for %1: ").arg(location));
}

// After `error`, whether to try again: the server wanted a password that the command line did
// not give, and one was asked on the terminal (once: a mistyped one is reported like a wrong
// one from a descriptor) and kept for the servers on the line.
bool AskedServerPassword(const LibraryRequest& request, const QString& location,
                         const LibraryError& error) {
    // Asking makes sense for this one kind of error, and not when a descriptor already supplied
    // the password, when one is already kept for this location, or when there is no terminal to
    // ask on. The check for a kept password is what limits the asking to once for a location.
    if (error.kind != LibraryErrorKind::ServerPassword || request.serverPasswordFd ||
        store::HasServerPassword(location) || !HasTerminal())
        return false;
    auto password =
        AskPassphrase(QStringLiteral("Password of the server for %1: ").arg(location),
                      QStringLiteral("server password"), QStringLiteral("--server-password-fd"));
    if (!password) {
        Complain(password.Error().message);
        return false;
    }
    // The password is moved into the store under this location, where the caller's second try can
    // find it. The store's answer is passed on as the decision whether to try again.
    return store::SetServerPassword(location, std::move(password).Value());
}

// A library error, with the ways to give the server a password when it wanted one.
void ComplainOf(const LibraryError& error, const LibraryRequest& request) {
    QString message = error.message;
    // The hint is left out when a descriptor was given: the password was supplied then, and
    // telling how to supply one would mislead.
    if (error.kind == LibraryErrorKind::ServerPassword && !request.serverPasswordFd)
        message += QStringLiteral(" Give it through --server-password-fd N, on a terminal when "
                                  "asked, or keep it in ~/.pgpass.");
    Complain(message);
}

// A new passphrase: from the descriptor, or asked twice, since a mistyped new one is lost.
LibraryResult<crypto::SecretBytes> NewPassphrase(std::optional<int> fd, const QString& location) {
    if (fd)
        return ReadPassphrase(*fd);
    auto first = AskPassphrase(QStringLiteral("New passphrase for %1: ").arg(location));
    if (!first)
        return first;
    auto second = AskPassphrase(QStringLiteral("The same passphrase again: "));
    if (!second)
        return second;
    // Views into the two secrets, not copies, so both results must stay alive until the comparison
    // is done.
    const auto a = first.Value().View();
    const auto b = second.Value().View();
    // The sizes are compared first because sodium_memcmp reads the given number of bytes from both
    // sides and would run past the end of a shorter second entry. Its time does not depend on
    // where the two differ.
    if (a.size() != b.size() || sodium_memcmp(a.data(), b.data(), a.size()) != 0)
        return LibraryError{LibraryErrorKind::BadPassphrase,
                            QStringLiteral("The two passphrases differ; nothing was changed."), 0};
    return first;
}

// The cost of a new passphrase on this machine: about a second of the processor's time.
std::optional<crypto::KdfCost> MachineCost() {
    // Measured when a passphrase is about to be set, not read from a setting. The complaint is
    // made here, so a caller that gets nothing back just gives up.
    const auto cost = crypto::TuneKdfCost();
    if (!cost)
        Complain(QStringLiteral("There is not enough memory to protect a passphrase on this "
                                "machine."));
    return cost;
}

// A named folder stands for the files directly in it, in order of name.
QStringList ExpandFolders(const QStringList& names) {
    QStringList files;
    for (const QString& name : names) {
        struct stat info {};
        // stat follows links, so a link to a folder is expanded like the folder itself. A name
        // that cannot be looked up is passed on unchanged, and Import then reports it as refused
        // on a line of its own.
        if (::stat(EncodeFileName(name).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            QDir folder(name);
            // Folders inside the folder are not entered, and hidden files are left out, since the
            // filter does not ask for them. An empty folder adds no files, so importing it prints
            // nothing and counts as success.
            const QStringList entries =
                folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            // A slash already at the end is not doubled: both "cases" and "cases/" turn the entry
            // a.case into cases/a.case.
            for (const QString& entry : entries)
                files << (name.endsWith(u'/') ? name + entry : name + u'/' + entry);
        } else {
            files << name;
        }
    }
    return files;
}

// Prints one line for every file after folders are expanded, and goes on after a refusal, so one
// bad file does not hold up the rest. It returns false if a file was refused; "already there"
// counts as success, so the same import can be run again.
bool Import(CaseLibrary& library, const QStringList& names, Output& out) {
    bool all = true;
    for (const QString& file : ExpandFolders(names)) {
        QByteArray bytes;
        CaseRecord record;
        const QString problem = ReadCaseFile(file, &bytes, &record);
        if (!problem.isEmpty()) {
            out.Line(Joined({"refused", Name(file), Field(problem)}));
            all = false;
            continue;
        }
        // The record and the bytes it was decoded from go in together. ReadCaseFile fills both
        // from a single read, so they cannot come from different states of the file.
        const auto outcome = library.ImportCase(record, bytes);
        if (!outcome) {
            out.Line(Joined({"refused", Name(file), Field(outcome.Error().message)}));
            all = false;
            continue;
        }
        out.Line(Joined({outcome.Value().alreadyThere ? "already there" : "imported", Name(file),
                         Field(outcome.Value().visit.text), Field(outcome.Value().patient.text)}));
    }
    return all;
}

// Joins visits to their patients in memory, sorts them and prints a row for each visit. A patient
// without visits does not appear.
bool List(CaseLibrary& library, Output& out) {
    const auto overview = library.Overview();
    if (!overview) {
        Complain(overview.Error().message);
        return false;
    }
    // The pointers lead into the overview held by this function, so a Row is valid only while that
    // overview lives and is not changed.
    struct Row {
        QString sortName;
        const store::VisitEntry* visit;
        const store::Patient* patient;
    };
    // Patients by id, so that finding the patient of a visit does not need a search through the
    // whole list.
    QHash<QString, const store::Patient*> patients;
    for (const store::PatientEntry& entry : overview.Value().patients)
        patients.insert(entry.patient.id.text, &entry.patient);
    std::vector<Row> rows;
    for (const store::VisitEntry& visit : overview.Value().visits) {
        // value() gives a null pointer when the overview has no such patient. The visit is listed
        // all the same, with empty case number and name, and its empty sort name puts it ahead of
        // the named ones.
        const store::Patient* patient = patients.value(visit.patientId.text);
        rows.push_back(
            {patient ? store::FoldForSearch(QString::fromStdString(patient->particulars.name))
                     : QString(),
             &visit, patient});
    }
    // By patient, then by date: the order a practitioner reads a practice's records in.
    const auto key = [](const Row& row) {
        // The later parts settle ties. Two patients with the same name and no case number would
        // have their visits mixed by date if the patient id did not come before the date; the
        // visit id at the end fixes the order of two visits on one day. The case number is
        // compared as text.
        const CaseDate& date = row.visit->summary.date;
        return std::make_tuple(
            row.sortName, row.patient ? row.patient->particulars.caseNumber : std::string(),
            row.visit->patientId.text, date.year, date.month, date.day, row.visit->id.text);
    };
    std::sort(rows.begin(), rows.end(),
              [&](const Row& a, const Row& b) { return key(a) < key(b); });
    for (const Row& row : rows) {
        // The columns are visit id, patient id, case number, name, date and number selected.
        // Scripts count columns, so a missing patient leaves its fields empty instead of dropping
        // them.
        out.Line(Joined({Field(row.visit->id.text), Field(row.visit->patientId.text),
                         Field(row.patient ? row.patient->particulars.caseNumber : std::string()),
                         Field(row.patient ? row.patient->particulars.name : std::string()),
                         Field(store::DateText(row.visit->summary.date)),
                         QByteArray::number(row.visit->summary.selectedCount)}));
    }
    // Damaged records are named after the readable rows have been printed. They make the result
    // false, so a script does not take a partial listing for a full one.
    for (const store::DamagedRecord& damaged : overview.Value().damaged)
        Complain(damaged.what);
    return overview.Value().damaged.empty();
}

bool Export(CaseLibrary& library, const QString& visit, const QString& file, Output& out) {
    // The whole case is built in memory before the file is touched, so a visit that cannot be read
    // leaves an existing file as it was.
    const auto bytes = store::VisitAsCaseFile(library, store::VisitId{visit});
    if (!bytes) {
        Complain(bytes.Error().message);
        return false;
    }
    if (!WriteOwnerOnly(file, bytes.Value()))
        return false;
    out.Line(Joined({"exported", Field(visit), Name(file)}));
    return true;
}

bool Compare(CaseLibrary& library, const QString& first, const QString& second, Output& out) {
    QString problem;
    const auto text = CompareStoredVisits(library, first, second, &problem);
    if (!text) {
        Complain(problem);
        return false;
    }
    // Output adds its own newline to every line, so the text is cut at its newlines first. Text
    // that ends in a newline gives an empty last piece, which is skipped along with blank lines in
    // between.
    for (const QByteArray& line : text->split('\n')) {
        if (!line.isEmpty())
            out.Line(line);
    }
    return true;
}

// The library is already unlocked when this runs. The new passphrase and its cost are both settled
// before the library is asked to change, so a mistyped second entry or too little memory leaves
// the old passphrase in force.
bool ChangePassphrase(CaseLibrary& library, const LibraryRequest& request, Output& out) {
    auto passphrase = NewPassphrase(request.newPassphraseFd, library.Location());
    if (!passphrase) {
        Complain(passphrase.Error().message);
        return false;
    }
    const auto cost = MachineCost();
    if (!cost)
        return false;
    if (auto changed = library.ChangePassphrase(passphrase.Value(), *cost); !changed) {
        Complain(changed.Error().message);
        return false;
    }
    out.Line("passphrase changed");
    return true;
}

// The colleague gets a passphrase of their own, and the library answers with a recovery code that
// is printed here. As with a changed passphrase, nothing is asked of the library until the
// passphrase and the cost are at hand.
bool AddColleague(CaseLibrary& library, const LibraryRequest& request, const QString& name,
                  Output& out) {
    auto passphrase = NewPassphrase(request.newPassphraseFd, library.Location());
    if (!passphrase) {
        Complain(passphrase.Error().message);
        return false;
    }
    const auto cost = MachineCost();
    if (!cost)
        return false;
    auto code = library.AddColleague(name, passphrase.Value(), *cost);
    if (!code) {
        Complain(code.Error().message);
        return false;
    }
    // A view into memory that code owns: code has to outlive the making of the line below.
    const std::string_view text = code.Value().Text();
    out.Line(Joined({"colleague added", Field(name)}));
    QByteArray line = "recovery code\t" + QByteArray(text.data(), qsizetype(text.size()));
    out.Line(line);
    sodium_memzero(line.data(), std::size_t(line.size()));
    return true;
}

bool RemoveColleague(CaseLibrary& library, const QString& name, Output& out) {
    if (auto removed = library.RemoveColleague(name); !removed) {
        Complain(removed.Error().message);
        return false;
    }
    out.Line(Joined({"colleague removed", Field(name)}));
    return true;
}

bool ListColleagues(CaseLibrary& library, Output& out) {
    const auto colleagues = library.Colleagues();
    if (!colleagues) {
        Complain(colleagues.Error().message);
        return false;
    }
    // The time is stored in milliseconds and shown as a date in UTC, so the same library lists the
    // same on machines in different time zones. A colleague added at 23:30 UTC on 1 May is listed
    // under 1 May, even where the local clock already says 2 May.
    for (const store::Colleague& colleague : colleagues.Value())
        out.Line(Joined({Field(colleague.name),
                         Field(QDateTime::fromMSecsSinceEpoch(colleague.createdAt, QTimeZone::utc())
                                   .date()
                                   .toString(Qt::ISODate))}));
    return true;
}

bool CopyTo(CaseLibrary& library, const LibraryRequest& request, const QString& location,
            Output& out) {
    // The copy may go to a server with a password of its own, which is asked for and kept under
    // the target's location, not the library's. The second try happens only if a password was
    // obtained; otherwise the first error is the one reported.
    auto copied = library.CopyTo(location);
    if (!copied && AskedServerPassword(request, location, copied.Error()))
        copied = library.CopyTo(location);
    if (!copied) {
        ComplainOf(copied.Error(), request);
        return false;
    }
    out.Line(
        Joined({"copied", Name(location), QByteArray::number(qulonglong(copied.Value().patients)),
                QByteArray::number(qulonglong(copied.Value().visits))}));
    return true;
}

// --- Backups ---------------------------------------------------------------------------------

QByteArray Number(qint64 n) {
    return QByteArray::number(n);
}

// Leaves writing the file to the store, and prints how many patients and visits went into it.
bool Backup(CaseLibrary& library, const QString& file, Output& out) {
    const auto written = store::WriteBackupFile(library, file);
    if (!written) {
        Complain(written.Error().message);
        return false;
    }
    out.Line(Joined({"backed up", Name(file), Number(written.Value().patients),
                     Number(written.Value().visits)}));
    return true;
}

// --verify-backup and --restore: the passphrase (or recovery code) is the backup's, and no
// library needs to be there.
bool ReadBackup(const LibraryRequest& request, const LibraryRequest::Step& step,
                const QString& location, Output& out) {
    // Both verbs share the whole path, and this flag is the last argument of RestoreBackup. A
    // verification thus goes through the same source, secret and call as a restore.
    const bool restore = step.verb == LibraryRequest::Verb::Restore;
    const QString& file = step.operands.at(0);
    // The file is opened before the passphrase is asked, so that a wrong name is told before
    // anybody types a secret.
    store::BackupFileSource reading(file);
    if (!reading.Problem().isEmpty()) {
        Complain(reading.Problem());
        return false;
    }
    auto passphrase =
        request.passphraseFd
            ? ReadPassphrase(*request.passphraseFd)
            : AskPassphrase(QStringLiteral("Passphrase or recovery code of %1: ").arg(file));
    if (!passphrase) {
        Complain(passphrase.Error().message);
        return false;
    }
    // What parses as a recovery code is tried as one as well: a lost passphrase is when a
    // backup is needed most.
    auto code = crypto::RecoveryCode::Parse(passphrase.Value().Text());
    // Holds pointers to the passphrase and the code, not copies, so both must live until
    // RestoreBackup returns. The code's pointer is null when the text does not parse as a recovery
    // code, which is the usual case for a passphrase.
    const store::BackupSecret secret{&passphrase.Value(), code ? &code.Value() : nullptr};
    const auto done = CaseLibrary::RestoreBackup(location, reading.Source(), secret, restore);
    if (!done) {
        Complain(QStringLiteral("%1: %2").arg(file, done.Error().message));
        if (restore)
            Complain(QStringLiteral("Nothing was restored; %1 is as it was.").arg(location));
        return false;
    }
    const store::BackupSummary& summary = done.Value();
    // The time of the backup, in UTC; it appears in the line for a verification, not in the one
    // for a restore.
    const QByteArray made =
        QDateTime::fromMSecsSinceEpoch(summary.madeAt, Qt::UTC).toString(Qt::ISODate).toUtf8();
    // The two lines have different columns. A restore names the library it went into, while a
    // verification gives the date, records and erasures, by which a person can judge which backup
    // this is.
    if (restore)
        out.Line(Joined({"restored", Name(file), Name(location), Number(summary.patients),
                         Number(summary.visits)}));
    else
        out.Line(
            Joined({"verified", Name(file), made, Number(summary.records), Number(summary.patients),
                    Number(summary.visits), Number(summary.erasures)}));
    return true;
}

// --- Exports and a patient's rights -----------------------------------------------------------

void WarnUnencrypted(const QString& what) {
    Complain(QStringLiteral("%1 is not encrypted: keep it where only you can read it, and "
                            "delete it when it has served.")
                 .arg(what));
}

// The table is complete in memory before the file is written. The warning follows the write, so it
// is not given for a file that was not made.
bool ExportCsv(CaseLibrary& library, const QString& file, bool anonymised, Output& out) {
    const auto csv = store::VisitsAsCsv(library, anonymised);
    if (!csv) {
        Complain(csv.Error().message);
        return false;
    }
    if (!WriteOwnerOnly(file, csv.Value().text))
        return false;
    WarnUnencrypted(file);
    // Records that could not be included do not stop the export: they are named, the file stays,
    // and its line is still printed. The result is false all the same, so that a script notices
    // the gap.
    for (const QString& missing : csv.Value().missing)
        Complain(missing);
    if (!csv.Value().missing.isEmpty())
        Complain(QStringLiteral("%1 was written without the records named above.").arg(file));
    out.Line(Joined({"exported csv", Name(file), Number(csv.Value().rows)}));
    return csv.Value().missing.isEmpty();
}

// The store writes the files into the folder itself, and the count printed is the number of files
// it reports.
bool ExportPatient(CaseLibrary& library, const QString& patient, const QString& folder,
                   Output& out) {
    const auto files = store::ExportPatient(library, store::PatientId{patient}, folder);
    if (!files) {
        Complain(files.Error().message);
        return false;
    }
    WarnUnencrypted(folder);
    out.Line(
        Joined({"exported patient", Field(patient), Name(folder), Number(files.Value().size())}));
    return true;
}

bool RecordConsent(CaseLibrary& library, const QString& patient, const QString& date, Output& out) {
    // The patient is loaded, copied, changed in one field and saved as a whole, so the other
    // particulars and the revision go back as they were read.
    auto loaded = library.LoadPatient(store::PatientId{patient});
    if (!loaded) {
        Complain(loaded.Error().message);
        return false;
    }
    // Parsing has already refused a date that does not exist, such as 2024-02-30, so the day is
    // valid here and its three parts can be used without a check.
    const QDate day = QDate::fromString(date, Qt::ISODate);
    store::Patient changed = loaded.Value();
    changed.particulars.consentDate = CaseDate{day.year(), day.month(), day.day()};
    if (auto saved = library.SavePatient(changed); !saved) {
        Complain(saved.Error().message);
        return false;
    }
    out.Line(Joined({"consent recorded", Field(patient), Field(date)}));
    return true;
}

// Loads the patient, compares the name, and only then erases. A wrong id and a wrong name both end
// before the library is asked to change anything.
bool ErasePatient(CaseLibrary& library, const QString& patient, const QString& confirmation,
                  Output& out) {
    auto loaded = library.LoadPatient(store::PatientId{patient});
    if (!loaded) {
        Complain(loaded.Error().message);
        return false;
    }
    // The name exactly as stored (blanks at either end aside): erasing cannot be undone, so a
    // slip in the id must not erase somebody else. The stored name is not shown.
    const QString name = QString::fromStdString(loaded.Value().particulars.name).trimmed();
    // Both sides are brought to one Unicode form, so an é typed as a single character equals one
    // stored as e with a combining accent; capitals still have to match. The check for an empty
    // name comes first because a patient stored without one would otherwise be confirmed by a
    // blank --confirm-name.
    if (name.isEmpty() || name.normalized(QString::NormalizationForm_C) !=
                              confirmation.trimmed().normalized(QString::NormalizationForm_C)) {
        Complain(QStringLiteral("The name given with --confirm-name is not the name of patient "
                                "%1; nothing was erased.")
                     .arg(patient));
        return false;
    }
    // The id and revision come from the record whose name was just compared, which ties the
    // erasure to the state that was confirmed.
    const auto erased = library.ErasePatient(loaded.Value().id, loaded.Value().revision);
    if (!erased) {
        Complain(erased.Error().message);
        return false;
    }
    out.Line(Joined({"erased", Field(patient),
                     QDateTime::fromMSecsSinceEpoch(erased.Value().erasedAt, Qt::UTC)
                         .toString(Qt::ISODate)
                         .toUtf8(),
                     Number(erased.Value().visits)}));
    // The erasure stands and its line has been printed, but false is returned so that the exit
    // status shows something is left to do.
    if (!erased.Value().logCleared) {
        Complain(QStringLiteral("Patient %1 is erased, but another program is reading the "
                                "library, so copies of the erased records may stay in its log "
                                "until that program closes it.")
                     .arg(patient));
        return false;
    }
    return true;
}

// Makes the library, or opens and unlocks it.
std::unique_ptr<CaseLibrary> Library(const LibraryRequest& request, const QString& location,
                                     Output& out) {
    // For a new library its first passphrase comes from --passphrase-fd. The --new-passphrase-fd
    // descriptor is left for a --change-passphrase or --add-colleague step on the same line.
    if (request.newLibrary) {
        auto passphrase = NewPassphrase(request.passphraseFd, location);
        if (!passphrase) {
            Complain(passphrase.Error().message);
            return nullptr;
        }
        const auto cost = MachineCost();
        if (!cost)
            return nullptr;
        // The second try uses the same passphrase and cost, so a server asking for its password
        // does not make the person type the passphrase again.
        auto made = CaseLibrary::Create(location, passphrase.Value(), *cost);
        if (!made && AskedServerPassword(request, location, made.Error()))
            made = CaseLibrary::Create(location, passphrase.Value(), *cost);
        if (!made) {
            ComplainOf(made.Error(), request);
            return nullptr;
        }
        // A view into the recovery code held by made. Moving the library out at the end leaves
        // that part alone, and the line is built before then.
        const std::string_view code = made.Value().recoveryCode.Text();
        out.Line("library made\t" + Name(location));
        QByteArray line = "recovery code\t" + QByteArray(code.data(), qsizetype(code.size()));
        out.Line(line);
        sodium_memzero(line.data(), std::size_t(line.size()));
        std::fprintf(stderr,
                     "Write the recovery code down and keep it apart from this computer: it opens "
                     "the library when the passphrase is lost, and it is shown only now.\n");
        // A library just made goes back without a call to Unlock, and the steps run on it
        // directly.
        return std::move(made.Value().library);
    }
    // Opening comes before the passphrase is asked, so a wrong location or a refusing server is
    // reported first. It is also where a server's password may be wanted, which is a different
    // secret from the passphrase.
    auto opened = CaseLibrary::Open(location);
    if (!opened && AskedServerPassword(request, location, opened.Error()))
        opened = CaseLibrary::Open(location);
    if (!opened) {
        ComplainOf(opened.Error(), request);
        return nullptr;
    }
    auto passphrase = CurrentPassphrase(request, location);
    if (!passphrase) {
        Complain(passphrase.Error().message);
        return nullptr;
    }
    // The caller gets the library only when this succeeds; otherwise it is closed on return and no
    // step runs.
    if (auto unlocked = opened.Value()->Unlock(passphrase.Value()); !unlocked) {
        Complain(unlocked.Error().message);
        return nullptr;
    }
    // A damaged library is still handed back, since reading from it may be what is needed. The
    // steps run as usual, and those that fail tell it themselves.
    if (opened.Value()->IsReadOnly())
        Complain(QStringLiteral("%1 is damaged: what opens is read, nothing is saved into it.")
                     .arg(location));
    return std::move(opened).Value();
}

} // namespace

// Gives an empty string on success and otherwise the reason as text for the person. bytes and
// record are set only when the file holds a case, so a caller must look at the result before using
// them.
QString ReadCaseFile(const QString& path, QByteArray* bytes, CaseRecord* record) {
    // The size limit goes into the read, so that a huge file named by mistake is refused as too
    // large instead of being decoded.
    const ReadResult read = ReadRegularFile(path, kMaxCaseFileBytes);
    switch (read.status) {
    case ReadResult::Ok:
        break;
    case ReadResult::NotRegular:
        return QStringLiteral("not a regular file");
    case ReadResult::TooLarge:
        return QStringLiteral("not a Quendral case file: it is far larger than a case can be");
    case ReadResult::Missing:
    case ReadResult::Failed:
        return DescribeSystemError(read.error);
    }
    DecodedCaseFile decoded = DecodeCaseFile(read.content);
    switch (decoded.outcome) {
    case DecodedCaseFile::Outcome::Case:
        *bytes = read.content;
        *record = std::move(decoded.record);
        return {};
    case DecodedCaseFile::Outcome::Empty:
        return QStringLiteral("the file is empty: it holds no case");
    case DecodedCaseFile::Outcome::Foreign:
        return QStringLiteral("not a Quendral case file");
    case DecodedCaseFile::Outcome::Refused:
        return decoded.reason;
    }
    // The cases above all return, so this is reached only by a value outside them; it gives the
    // function a result on every path.
    return QStringLiteral("not a Quendral case file");
}

namespace {

// The places on the line that are databases on a server: the library, and copies made.
QStringList ServerLocations(const LibraryRequest& request) {
    // Used twice: the parser asks whether there is any server for --server-password-fd to serve,
    // and RunLibraryCommands hands the password to each one listed. A location named twice on the
    // line is listed twice.
    QStringList servers;
    if (store::PostgresDriver::IsServerLocation(request.location))
        servers << request.location;
    for (const LibraryRequest::Step& step : request.steps) {
        if (step.verb == LibraryRequest::Verb::CopyTo &&
            store::PostgresDriver::IsServerLocation(step.operands.at(0)))
            servers << step.operands.at(0);
    }
    return servers;
}

} // namespace

// Works in two passes: first the words are read one by one into steps and settings, then the rules
// that span the whole line are checked, since options may come in any order. On failure problem
// holds the reason and nothing is returned; on success problem is left alone.
std::optional<LibraryRequest> ParseLibraryRequest(const QStringList& arguments, QString* problem) {
    using Verb = LibraryRequest::Verb;
    LibraryRequest request;
    // Returns nullopt itself, so that a branch can set the reason and leave the parser in one
    // statement.
    const auto fail = [&](const QString& why) {
        *problem = why;
        return std::nullopt;
    };
    bool locationGiven = false;
    std::optional<QString> confirmName;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Takes the next word and moves i onto it, so the loop goes on after the value. In
        // "--library a --list", i goes from 0 to 1 here and to 2 in the loop. At the end of the
        // line it returns nothing and i stays. It does not look for switches; a branch that must
        // refuse them checks its value itself.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments.at(++i);
        };
        if (argument == u"--library") {
            const auto location = value();
            // A second --library is refused instead of replacing the first, so that steps do not
            // run against a library the person did not mean.
            if (!location || location->isEmpty() || locationGiven)
                return fail(locationGiven ? QStringLiteral("--library is given twice")
                                          : QStringLiteral("--library needs a LOCATION"));
            request.location = *location;
            locationGiven = true;
        } else if (argument == u"--passphrase-fd" || argument == u"--new-passphrase-fd" ||
                   argument == u"--server-password-fd") {
            // The three options share one check. The conditional expression further down yields
            // the field itself, not a copy, so a single assignment fills whichever one the option
            // names.
            const auto text = value();
            const auto fd = text ? Descriptor(*text) : std::nullopt;
            if (!fd)
                return fail(QStringLiteral("%1 needs a descriptor number").arg(argument));
            (argument == u"--passphrase-fd"       ? request.passphraseFd
             : argument == u"--new-passphrase-fd" ? request.newPassphraseFd
                                                  : request.serverPasswordFd) = fd;
        } else if (argument == u"--new-library") {
            request.newLibrary = true;
        } else if (argument == u"--import") {
            // Takes words up to the next switch: "--import a.case b.case --list" gives one step
            // with two files and leaves --list for the loop.
            LibraryRequest::Step step{Verb::Import, {}};
            while (i + 1 < arguments.size() && !IsSwitch(arguments.at(i + 1)))
                step.operands << arguments.at(++i);
            if (step.operands.isEmpty())
                return fail(QStringLiteral("--import needs at least one FILE"));
            request.steps.push_back(step);
        } else if (argument == u"--list") {
            request.steps.push_back({Verb::List, {}});
        } else if (argument == u"--export-visit") {
            // Fetched in two statements because their order matters: the first word is the visit,
            // the second the file. If the line ends early, the missing one is empty and the check
            // below refuses the option.
            const auto visit = value();
            const auto file = value();
            if (!visit || !file || IsSwitch(*visit) || IsSwitch(*file) || file->isEmpty())
                return fail(QStringLiteral("--export-visit needs a VISIT and a FILE"));
            request.steps.push_back({Verb::ExportVisit, {*visit, *file}});
        } else if (argument == u"--compare") {
            const auto first = value();
            const auto second = value();
            if (!first || !second || IsSwitch(*first) || IsSwitch(*second))
                return fail(QStringLiteral("--compare needs two VISITs"));
            request.steps.push_back({Verb::Compare, {*first, *second}});
        } else if (argument == u"--change-passphrase") {
            request.steps.push_back({Verb::ChangePassphrase, {}});
        } else if (argument == u"--add-colleague" || argument == u"--remove-colleague") {
            const auto name = value();
            // A name made of blanks is refused, but a good one is kept exactly as typed, blanks at
            // its ends included.
            if (!name || IsSwitch(*name) || name->trimmed().isEmpty())
                return fail(QStringLiteral("%1 needs a NAME").arg(argument));
            request.steps.push_back(
                {argument == u"--add-colleague" ? Verb::AddColleague : Verb::RemoveColleague,
                 {*name}});
        } else if (argument == u"--list-colleagues") {
            request.steps.push_back({Verb::ListColleagues, {}});
        } else if (argument == u"--copy-library-to") {
            const auto location = value();
            if (!location || IsSwitch(*location) || location->isEmpty())
                return fail(QStringLiteral("--copy-library-to needs a LOCATION"));
            request.steps.push_back({Verb::CopyTo, {*location}});
        } else if (argument == u"--backup" || argument == u"--verify-backup" ||
                   argument == u"--restore" || argument == u"--export-csv") {
            const auto file = value();
            if (!file || IsSwitch(*file) || file->isEmpty())
                return fail(QStringLiteral("%1 needs a FILE").arg(argument));
            const Verb verb = argument == u"--backup"          ? Verb::Backup
                              : argument == u"--verify-backup" ? Verb::VerifyBackup
                              : argument == u"--restore"       ? Verb::Restore
                                                               : Verb::ExportCsv;
            request.steps.push_back({verb, {*file}});
        } else if (argument == u"--anonymised") {
            request.anonymised = true;
        } else if (argument == u"--export-patient") {
            const auto patient = value();
            const auto folder = value();
            if (!patient || !folder || IsSwitch(*patient) || IsSwitch(*folder) || folder->isEmpty())
                return fail(QStringLiteral("--export-patient needs a PATIENT and a FOLDER"));
            request.steps.push_back({Verb::ExportPatient, {*patient, *folder}});
        } else if (argument == u"--consent") {
            const auto patient = value();
            const auto date = value();
            // The length is checked as well as the date, so the text is exactly ten characters, as
            // in 2024-05-01, with nothing after the day.
            if (!patient || !date || IsSwitch(*patient) ||
                !QDate::fromString(*date, Qt::ISODate).isValid() || date->size() != 10)
                return fail(QStringLiteral("--consent needs a PATIENT and a DATE (YYYY-MM-DD)"));
            request.steps.push_back({Verb::Consent, {*patient, *date}});
        } else if (argument == u"--erase-patient") {
            const auto patient = value();
            if (!patient || IsSwitch(*patient))
                return fail(QStringLiteral("--erase-patient needs a PATIENT"));
            request.steps.push_back({Verb::ErasePatient, {*patient}});
        } else if (argument == u"--confirm-name") {
            // Kept aside until the whole line is read, so it may stand before or after
            // --erase-patient. A value starting with two dashes is accepted, since it is only
            // compared with the stored name.
            const auto name = value();
            if (!name || confirmName)
                return fail(confirmName ? QStringLiteral("--confirm-name is given twice")
                                        : QStringLiteral("--confirm-name needs a NAME"));
            confirmName = *name;
        } else {
            // A word with a single dash is also called an unknown option here, as it is more
            // likely a mistyped switch than a stray file name.
            return fail(IsSwitch(argument) || argument.startsWith(u'-')
                            ? QStringLiteral("unknown option %1").arg(argument)
                            : QStringLiteral("%1 belongs to no option").arg(argument));
        }
    }
    // --new-library is enough by itself, as making the library is work already. --library or a
    // descriptor alone is not.
    if (!request.newLibrary && request.steps.empty())
        return fail(QStringLiteral("nothing to do: give --new-library, --import, --list, "
                                   "--export-visit, --compare, --change-passphrase, "
                                   "--add-colleague, --remove-colleague, --list-colleagues, "
                                   "--copy-library-to, --backup, --verify-backup, --restore, "
                                   "--export-csv, --export-patient, --consent or --erase-patient"));
    const auto count = [&](Verb verb) {
        return std::count_if(request.steps.begin(), request.steps.end(),
                             [&](const auto& step) { return step.verb == verb; });
    };
    // RunLibraryCommands looks at the first step alone for these two and returns before a library
    // is opened, so a second step on the line would be dropped without a word.
    if ((count(Verb::VerifyBackup) > 0 || count(Verb::Restore) > 0) &&
        (request.steps.size() != 1 || request.newLibrary))
        return fail(QStringLiteral("--verify-backup and --restore go alone, each with its "
                                   "backup's passphrase"));
    // One erasure a line, each confirmed by the name of the one patient it names.
    if (count(Verb::ErasePatient) > 1)
        return fail(QStringLiteral("--erase-patient erases one patient at a time"));
    // The count is 0 or 1 by now, so one comparison catches both mistakes: a name without an
    // erasure (0 against 1) and an erasure without a name (1 against 0).
    if (count(Verb::ErasePatient) != (confirmName ? 1 : 0))
        return fail(confirmName ? QStringLiteral("--confirm-name goes with --erase-patient")
                                : QStringLiteral("--erase-patient needs --confirm-name NAME, the "
                                                 "patient's name as stored"));
    // The name becomes operand 1, after the patient id at 0, which is how RunLibraryCommands
    // passes them to ErasePatient. Here confirmName is sure to be set if such a step exists.
    for (auto& step : request.steps) {
        if (step.verb == Verb::ErasePatient)
            step.operands << *confirmName;
    }
    // Without a CSV step the flag would have no effect, and the person might believe another
    // export was anonymised. With several CSV steps it applies to them all.
    if (request.anonymised && count(Verb::ExportCsv) == 0)
        return fail(QStringLiteral("--anonymised goes with --export-csv"));
    // Steps that set a new passphrase. There is one descriptor for such a passphrase, so at most
    // one of these steps can be served. --new-library is not counted, as it takes its own from
    // --passphrase-fd.
    const auto newPassphrases =
        std::count_if(request.steps.begin(), request.steps.end(), [](const auto& step) {
            return step.verb == Verb::ChangePassphrase || step.verb == Verb::AddColleague;
        });
    if (request.newPassphraseFd && newPassphrases == 0)
        return fail(
            QStringLiteral("--new-passphrase-fd goes with --change-passphrase or --add-colleague"));
    if (newPassphrases > 1)
        return fail(QStringLiteral("one new passphrase at a time: --change-passphrase and "
                                   "--add-colleague once, and not both"));
    // Judged by the locations written on the line. With no --library the default applies, which is
    // a file, so then only a copy to a server gives the password a use.
    if (request.serverPasswordFd && ServerLocations(request).isEmpty())
        return fail(QStringLiteral("--server-password-fd goes with a library on a server "
                                   "(--library postgresql://...), or a copy to one"));
    return request;
}

QString DefaultLibraryLocation() {
    // An empty folder has to be passed on as empty: with the rest of the path joined to it, the
    // library would land in /quendral at the root of the file system.
    const QString data = XdgFolder("XDG_DATA_HOME", ".local/share");
    return data.isEmpty() ? QString() : data + QStringLiteral("/quendral/library.sqlite");
}

int RunLibraryCommands(const QStringList& arguments) {
    QString problem;
    const auto request = ParseLibraryRequest(arguments, &problem);
    if (!request) {
        Complain(problem + QStringLiteral(" (see quendral --help)"));
        return kUsageStatus;
    }
    // The request stays as parsed; the default is filled in here and used from now on in place of
    // its location.
    const QString location =
        request->location.isEmpty() ? DefaultLibraryLocation() : request->location;
    if (location.isEmpty()) {
        Complain(QStringLiteral("There is no home folder to keep the library in; name one with "
                                "--library LOCATION."));
        return 1;
    }

    // Read before anything else on the line, so that it never waits behind the passphrase on
    // the same descriptor; kept for every server the line names.
    if (request->serverPasswordFd) {
        auto password =
            ReadPassphrase(*request->serverPasswordFd, QStringLiteral("server password"));
        if (!password) {
            Complain(password.Error().message);
            return 1;
        }
        for (const QString& server : ServerLocations(*request)) {
            // SetServerPassword takes the secret over, so every server gets its own copy and the
            // original stays usable for the next one. Guarded memory can run out, hence the check
            // on each copy.
            auto copy = crypto::SecretBytes::CopyOf(password.Value().View());
            if (!copy) {
                Complain(QStringLiteral("There is no guarded memory left for a server password."));
                return 1;
            }
            store::SetServerPassword(server, std::move(*copy));
        }
    }

    Output out;
    // Becomes false with the first failure and stays so. In the lines below the step stands to the
    // left of &&, because with all on the left a failed step would keep the later ones from
    // running.
    bool all = true;
    // Null when --new-library stands alone. Looking at the first step is enough, since the parser
    // lets these two verbs through only as the single step.
    if (const auto& first = request->steps.empty() ? nullptr : &request->steps.front();
        first && (first->verb == LibraryRequest::Verb::VerifyBackup ||
                  first->verb == LibraryRequest::Verb::Restore)) {
        all = ReadBackup(*request, *first, location, out);
        all = out.Finish() && all;
        return all ? 0 : 1;
    }
    {
        // The block around the library closes it before the last flush and the exit status.
        std::unique_ptr<CaseLibrary> library = Library(*request, location, out);
        if (!library) {
            // The status is 1 whatever Finish answers; the call is there for the flush and its
            // complaint.
            out.Finish();
            return 1;
        }
        // The order on the line matters: an --import before --list shows the new cases, and one
        // after it does not. There is no undoing of earlier steps when a later one fails.
        for (const LibraryRequest::Step& step : request->steps) {
            switch (step.verb) {
            case LibraryRequest::Verb::Import:
                all = Import(*library, step.operands, out) && all;
                break;
            case LibraryRequest::Verb::List:
                all = List(*library, out) && all;
                break;
            case LibraryRequest::Verb::ExportVisit:
                all = Export(*library, step.operands.at(0), step.operands.at(1), out) && all;
                break;
            case LibraryRequest::Verb::Compare:
                all = Compare(*library, step.operands.at(0), step.operands.at(1), out) && all;
                break;
            case LibraryRequest::Verb::ChangePassphrase:
                all = ChangePassphrase(*library, *request, out) && all;
                break;
            case LibraryRequest::Verb::AddColleague:
                all = AddColleague(*library, *request, step.operands.at(0), out) && all;
                break;
            case LibraryRequest::Verb::RemoveColleague:
                all = RemoveColleague(*library, step.operands.at(0), out) && all;
                break;
            case LibraryRequest::Verb::ListColleagues:
                all = ListColleagues(*library, out) && all;
                break;
            case LibraryRequest::Verb::CopyTo:
                all = CopyTo(*library, *request, step.operands.at(0), out) && all;
                break;
            case LibraryRequest::Verb::Backup:
                all = Backup(*library, step.operands.at(0), out) && all;
                break;
            case LibraryRequest::Verb::ExportCsv:
                all = ExportCsv(*library, step.operands.at(0), request->anonymised, out) && all;
                break;
            case LibraryRequest::Verb::ExportPatient:
                all = ExportPatient(*library, step.operands.at(0), step.operands.at(1), out) && all;
                break;
            case LibraryRequest::Verb::Consent:
                all = RecordConsent(*library, step.operands.at(0), step.operands.at(1), out) && all;
                break;
            case LibraryRequest::Verb::ErasePatient:
                all = ErasePatient(*library, step.operands.at(0), step.operands.at(1), out) && all;
                break;
            case LibraryRequest::Verb::VerifyBackup:
            case LibraryRequest::Verb::Restore:
                break; // alone on their line, done above
            }
        }
    }
    // Finish is on the left so that it runs, and reports lost output, even when a step has already
    // failed.
    all = out.Finish() && all;
    return all ? 0 : 1;
}

} // namespace quendral
