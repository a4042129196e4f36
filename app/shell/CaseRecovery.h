#pragma once

// Recovery copies: while the case on the sheet has changes that are not saved, a copy of it is
// kept under the user's XDG state folder ($XDG_STATE_HOME/quendral/recovery, by default
// ~/.local/state/quendral/recovery), so that a crash, a power cut or a killed process loses
// nothing typed. Each run of the program keeps its own copy, "<run>.case", and holds a lock on
// "<run>.lock" for as long as it lives; the system lets go of the lock however the run ends.
// A copy whose lock nobody holds was left behind by a run that did not end cleanly, and the
// next start offers it back.

#include "engine/CaseRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QJsonObject;

namespace quendral {

class CaseRecovery {
public:
    // Where the copies live; empty when the user's home cannot be found.
    static QString DefaultFolder();

    explicit CaseRecovery(QString folder);
    ~CaseRecovery();
    CaseRecovery(const CaseRecovery&) = delete;
    CaseRecovery& operator=(const CaseRecovery&) = delete;

    QString Folder() const { return m_folder; }

    // Replaces this run's copy with `record`, which belongs to the file `documentPath` (empty
    // for an untitled case): atomically, readable by the owner alone, in a folder only the
    // owner can enter. On failure `error` says why.
    [[nodiscard]] bool Write(const CaseRecord& record, const QString& documentPath, QString* error);
    // The same for a visit of a case library, whose unsaved changes are sealed with a key of
    // that library: `sealed` is all the copy holds of the case, beside the library's id and
    // location, which name no patient.
    [[nodiscard]] bool WriteSealed(const QByteArray& sealed, const QString& libraryId,
                                   const QString& libraryLocation, QString* error);
    // Removes this run's copy (the case was saved, discarded, or the run ends cleanly).
    void Discard();
    // Whether this run has a copy on disk.
    bool HasCopy() const { return m_hasCopy; }

    struct Orphan {
        QString file;         // the copy
        QString documentPath; // the file the case belonged to; empty for an untitled one
        QDateTime changed;    // when the copy was last written
        CaseRecord record;    // not for a sealed copy
        // A sealed copy of a library visit: opened with that library's key only.
        QByteArray sealed;
        QString libraryId;
        QString libraryLocation;

        bool IsSealed() const { return !libraryId.isEmpty(); }
    };
    // Copies left by runs that did not end cleanly, newest first. This run holds their locks
    // from now on, so that a second program starting meanwhile does not offer them as well.
    // A copy that cannot be read is renamed to "<name>.unreadable", where it stays for the
    // user, and named in `unreadable`.
    QList<Orphan> FindOrphans(QStringList* unreadable = nullptr);
    // Removes an orphan once it has been restored or declined.
    void Remove(const Orphan& orphan);

private:
    bool ClaimRun(QString* error);
    bool WriteCopy(QJsonObject copy, QString* error);

    QString m_folder;
    QString m_run;     // this run's name: process id and start time, never reused
    int m_lock = -1;   // this run's lock
    QList<int> m_held; // locks of orphans this run has taken over
    bool m_hasCopy = false;
};

} // namespace quendral
