#pragma once

// A backup of the case library as a file on disk, for the command line and the window alike:
// written whole and owner-only, and counted as a backup only once it reads back from the disk.

#include "store/CaseLibrary.h"

#include <QFile>
#include <QString>

namespace quendral::store {

// A backup file read a piece at a time, as CheckBackup and RestoreBackup take it.
class BackupFileSource {
public:
    explicit BackupFileSource(const QString& file);
    BackupFileSource(const BackupFileSource&) = delete;
    BackupFileSource& operator=(const BackupFileSource&) = delete;

    // Why the file cannot be read (missing, refused, not a regular file), naming it; empty
    // when it can.
    const QString& Problem() const { return m_problem; }
    // Reads on from where the last read stopped; only while Problem() is empty.
    crypto::ByteSource Source();

private:
    QFile m_file;
    QString m_problem;
};

// Writes the whole library into `file` through the atomic writer (whole or not at all, a new
// file readable by its owner alone, in a folder that must be there), then reads the file back
// from the disk to its end with the library's key: a backup counts only once the file itself
// is whole. The summary is that of the backup as written.
LibraryResult<BackupSummary> WriteBackupFile(CaseLibrary& library, const QString& file);

} // namespace quendral::store
