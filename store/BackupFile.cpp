/*
 * Writes a library's backup to a file and checks it by reading that file back. WriteBackupFile
 * gathers the backup in memory, writes it out, then passes the file to the library again through a
 * BackupFileSource and compares the record counts. A step that fails ends the work with an error.
 */
#include "store/BackupFile.h"

#include "files/AtomicFile.h"
#include "files/FileSystem.h"

#include <cerrno>
#include <sys/stat.h>

namespace quendral::store {

// Asks what the file is before opening it, since opening a named pipe could wait for a writer.
// Trouble is kept in m_problem, to be looked at before Source is used.
BackupFileSource::BackupFileSource(const QString& file) : m_file(file) {
    struct stat info {};
    if (::stat(EncodeFileName(file).constData(), &info) != 0)
        m_problem = QStringLiteral("%1 cannot be read: %2").arg(file, DescribeSystemError(errno));
    else if (!S_ISREG(info.st_mode))
        m_problem = QStringLiteral("%1 is not a regular file").arg(file);
    else if (!m_file.open(QIODevice::ReadOnly))
        m_problem = QStringLiteral("%1 cannot be read: %2").arg(file, m_file.errorString());
}

// The returned function points to this object, which must outlive it, and reads on from the file's
// current position. An empty optional means a failed read, 0 the end.
crypto::ByteSource BackupFileSource::Source() {
    return [this](std::span<unsigned char> into) -> std::optional<std::size_t> {
        const qint64 got = m_file.read(reinterpret_cast<char*>(into.data()), qint64(into.size()));
        if (got < 0)
            return std::nullopt;
        return std::size_t(got);
    };
}

LibraryResult<BackupSummary> WriteBackupFile(CaseLibrary& library, const QString& file) {
    const auto fail = [](QString message) {
        return LibraryError{LibraryErrorKind::StorageFailed, std::move(message), 0};
    };
    QByteArray bytes;
    auto written = library.WriteBackup([&](crypto::ByteView piece) {
        bytes.append(reinterpret_cast<const char*>(piece.data()), qsizetype(piece.size()));
        return true;
    });
    if (!written)
        return written.Error();
    QString error;
    if (!WriteFileAtomically(file, bytes, &error,
                             {.newFileMode = 0600, .ownerOnly = true, .createFolder = false}))
        return fail(error);
    bytes.clear();
    // Read back from the disk: a backup counts only once the file itself reads to its end.
    BackupFileSource reading(file);
    if (!reading.Problem().isEmpty())
        return fail(reading.Problem());
    const auto checked = library.CheckBackup(reading.Source());
    // Keeps the library's kind of error and adds the file's name to its message; the written file
    // stays where it is.
    if (!checked)
        return LibraryError{checked.Error().kind,
                            QStringLiteral("%1 was written but does not read back: %2")
                                .arg(file, checked.Error().message),
                            0};
    if (checked.Value().records != written.Value().records)
        return LibraryError{
            LibraryErrorKind::Damaged,
            QStringLiteral("%1 was written but does not read back whole.").arg(file), 0};
    return written;
}

} // namespace quendral::store
