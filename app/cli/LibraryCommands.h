#pragma once

// The case library from the command line, for scripts and backups: make a library, import case
// files, list the visits, export one as a case file, change the passphrase. They run without a
// window, a display or the start-up notice, and exit 0 only when everything asked was done.
//
//   --library LOCATION        the library (default: $XDG_DATA_HOME/quendral/library.sqlite)
//   --passphrase-fd N         read the passphrase from descriptor N, else ask on the terminal
//   --server-password-fd N    read the password of the library's server from descriptor N;
//                             else, should the server want one, it is asked on the terminal
//   --new-library             make the library (done before anything else on the line)
//   --import FILE...          import case files, or every file of a folder
//   --list                    one tab-separated line per visit
//   --export-visit VISIT FILE write a visit as a case file
//   --compare VISIT VISIT     what changed between two visits of a patient (AnalysisCommands.h)
//   --change-passphrase       with --new-passphrase-fd M, or asked on the terminal
//   --add-colleague NAME      a colleague's own passphrase (as a new one) and recovery code
//   --remove-colleague NAME   takes a colleague's ways in away
//   --list-colleagues         one line per colleague
//   --copy-library-to PLACE   a copy in a new file or an empty database, every visit compared
//   --backup FILE             the whole library into one encrypted file, read back and checked
//   --verify-backup FILE      every record of a backup opened and counted (alone on the line)
//   --restore FILE            a backup, checked whole, in the library's place (alone on the line)
//   --export-csv FILE         one row per visit, with --anonymised without name and contacts
//   --export-patient PATIENT FOLDER   a patient's particulars and visits, for their own copy
//   --consent PATIENT DATE    record the day the patient consented (YYYY-MM-DD)
//   --erase-patient PATIENT --confirm-name NAME   erase a patient, NAME as stored

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quendral {

struct CaseRecord;

struct LibraryRequest {
    enum class Verb {
        Import,
        List,
        ExportVisit,
        Compare,
        ChangePassphrase,
        AddColleague,
        RemoveColleague,
        ListColleagues,
        CopyTo,
        Backup,
        VerifyBackup,
        Restore,
        ExportCsv,
        ExportPatient,
        Consent,
        ErasePatient,
    };
    struct Step {
        Verb verb;
        // Import's files; ExportVisit's visit and file; Compare's visits; a colleague's name;
        // CopyTo's location; the backup's or the CSV's file; ExportPatient's patient and
        // folder; Consent's patient and date; ErasePatient's patient and the name that
        // confirms it.
        QStringList operands;
    };

    QString location; // empty: the default one
    std::optional<int> passphraseFd;
    std::optional<int> newPassphraseFd;
    std::optional<int> serverPasswordFd;
    bool newLibrary = false;
    bool anonymised = false; // for ExportCsv
    std::vector<Step> steps; // in the order given
};

// Reads the arguments (without the program's name) of a library command line. Empty, with the
// reason in `problem`, when they are not one.
std::optional<LibraryRequest> ParseLibraryRequest(const QStringList& arguments, QString* problem);

// The library's place when none is named: $XDG_DATA_HOME/quendral/library.sqlite, or below
// ~/.local/share; empty when there is no home to keep it in.
QString DefaultLibraryLocation();

// Why the case file at `path` cannot be taken, in the words the window uses for a file it cannot
// open; empty, with `bytes` and `record` filled, when it can.
QString ReadCaseFile(const QString& path, QByteArray* bytes, CaseRecord* record);

// Runs the library command line `arguments`; a QCoreApplication must exist. Returns the exit
// status: 0 when everything asked was done, 1 when something was not, 2 for a wrong usage.
int RunLibraryCommands(const QStringList& arguments);

} // namespace quendral
