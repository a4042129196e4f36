/*
 * Keeps each case in a file of its own, found by its path, and turns what goes wrong into a
 * sentence that names the file. Loading rules out a folder, reads the bytes up to a limit and
 * hands them to the case codec. Saving checks what is already at the path, encodes the case and
 * only then has the bytes written atomically. Listing looks at the first bytes of each file, while
 * removing goes through a full load, so that only what reads as a whole case is deleted. Nothing
 * is kept between calls.
 */
#include "store/CaseFileStore.h"

#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "store/CaseFile.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Words a user can act on, each naming the file, rather than the system's terse error codes.
QString OpenFailure(const QString& path, int systemError) {
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("%1 was not found.").arg(Shown(path));
    case EACCES:
    case EPERM:
        return QStringLiteral("Access to %1 was denied.").arg(Shown(path));
    default:
        return QStringLiteral("%1 could not be opened: %2.")
            .arg(Shown(path), DescribeSystemError(systemError));
    }
}

// Save also calls this with an error number of its own choosing: EACCES for a file marked
// read-only, so that the user reads the same sentence as when the system denies access.
QString SaveFailure(const QString& path, int systemError) {
    switch (systemError) {
    case ENOENT: {
        const QString folder = AbsoluteFileName(path + QStringLiteral("/.."));
        // The system also says that nothing is there where a folder that is there takes no
        // new files (/proc, /sys).
        struct stat info {};
        if (::stat(EncodeFileName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode))
            return QStringLiteral("%1 could not be saved: the folder %2 does not take new files.")
                .arg(Shown(path), Shown(folder));
        return QStringLiteral("%1 could not be saved: the folder %2 does not exist.")
            .arg(Shown(path), Shown(folder));
    }
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("%1 could not be saved: the disk is full.").arg(Shown(path));
    case EACCES:
    case EPERM:
        return QStringLiteral("Access to %1 was denied.").arg(Shown(path));
    case EROFS:
        return QStringLiteral("%1 could not be saved: the file system is read-only.")
            .arg(Shown(path));
    default:
        return QStringLiteral("%1 could not be saved: %2.")
            .arg(Shown(path), DescribeSystemError(systemError));
    }
}

// A pipe, socket or device where a document was expected.
QString NotRegular(const QString& path) {
    return QStringLiteral("%1 is not a regular file.").arg(Shown(path));
}

// Whether `path` is a regular file that starts as every case file does. Opened without blocking
// and checked once open, as ReadRegularFile does, so that a pipe in the folder cannot hang the
// listing; only the first bytes are read.
bool StartsAsACase(const QString& path) {
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The length leaves out the terminating zero, which no file holds. A file shorter than this
    // gives a short read and so does not count as a case.
    const std::size_t wanted = std::strlen(kCaseFileStart);
    std::string head(wanted, '\0');
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool starts = regular &&
                        ::read(fd, head.data(), wanted) == static_cast<ssize_t>(wanted) &&
                        head == kCaseFileStart;
    ::close(fd);
    return starts;
}

} // namespace

LoadedCase CaseFileStore::Load(const QString& path) const {
    LoadedCase loaded;
    loaded.location = path;
    // Returns the result as filled so far: after a failure `location` is still the path as the
    // caller gave it, and only Case and Empty get the absolute name set at the end.
    auto fail = [&](LoadedCase::Outcome outcome, const QString& reason) {
        loaded.outcome = outcome;
        loaded.reason = reason;
        return loaded;
    };
    using enum LoadedCase::Outcome;
    // The name goes to the system as the bytes it came from, whatever its encoding.
    struct stat info {};
    // Asked before reading so that a folder gets a sentence of its own rather than the general one
    // for something that is not a regular file.
    if (::stat(EncodeFileName(path).constData(), &info) != 0)
        return fail(Unreadable, OpenFailure(path, errno));
    if (S_ISDIR(info.st_mode))
        return fail(Unreadable, QStringLiteral("%1 is a folder, not a document.").arg(Shown(path)));

    const ReadResult read = ReadRegularFile(path, kMaxCaseFileBytes);
    switch (read.status) {
    case ReadResult::Ok:
        break;
    case ReadResult::NotRegular:
        return fail(Unreadable, NotRegular(path));
    case ReadResult::TooLarge:
        return fail(Refused, QStringLiteral("%1 is not a Quendral case file: it is far larger "
                                            "than a case can be.")
                                 .arg(Shown(path)));
    case ReadResult::Missing:
    case ReadResult::Failed:
        return fail(Unreadable, OpenFailure(path, read.error));
    }

    // Foreign and Refused both come back as Refused, but only a file recognised as a case carries
    // the codec's reason.
    DecodedCaseFile decoded = DecodeCaseFile(read.content);
    switch (decoded.outcome) {
    case DecodedCaseFile::Outcome::Foreign:
        return fail(Refused, QStringLiteral("%1 is not a Quendral case file.").arg(Shown(path)));
    case DecodedCaseFile::Outcome::Refused:
        return fail(Refused,
                    QStringLiteral("%1 could not be opened: %2.").arg(Shown(path), decoded.reason));
    case DecodedCaseFile::Outcome::Case:
        loaded.outcome = Case;
        loaded.record = std::move(decoded.record);
        // The bytes exactly as read go along with the record, for a caller that needs the file
        // itself and not only what it says. An empty file has neither.
        loaded.bytes = read.content;
        break;
    case DecodedCaseFile::Outcome::Empty:
        loaded.outcome = Empty;
        break;
    }
    loaded.location = AbsoluteFileName(path);
    return loaded;
}

// The order matters: everything that can refuse the save, from the kind of file to the encoding,
// comes before the writer is called, so a refusal leaves the old file as it was. A path where
// nothing exists yet (ENOENT) is no error here but a new file; if its folder is missing, the
// writer reports that.
StoreResult CaseFileStore::Save(const QString& path, const CaseRecord& record) {
    const QByteArray name = EncodeFileName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return StoreResult::Refused(
                QStringLiteral("%1 is a folder; choose a file name to save to.").arg(Shown(path)));
        if (!S_ISREG(info.st_mode))
            return StoreResult::Refused(NotRegular(path));
        // A file marked read-only stays untouched even for an administrator, who could
        // otherwise write it regardless of the mark. The owner's bit is the mark.
        if (!(info.st_mode & S_IWUSR))
            return StoreResult::Refused(SaveFailure(path, EACCES));
    } else if (errno != ENOENT) {
        return StoreResult::Refused(SaveFailure(path, errno));
    }

    QString problem;
    const QByteArray content = EncodeCaseFile(record, &problem);
    // Empty bytes mean that the codec refused the case. Writing them would replace a good file
    // with one that Load takes for Empty.
    if (content.isEmpty())
        return StoreResult::Refused(
            QStringLiteral("%1 could not be saved: %2.").arg(Shown(path), problem));

    int systemError = 0;
    QString reason;
    if (!WriteFileAtomically(
            path, content, &reason,
            {.newFileMode = 0600, .createFolder = false, .systemError = &systemError})) {
        // A system error of 0 means that the writer failed for a reason without an error number;
        // its own text is then shown, with no full stop added here.
        return StoreResult::Refused(
            systemError != 0
                ? SaveFailure(path, systemError)
                : QStringLiteral("%1 could not be saved: %2").arg(Shown(path), reason));
    }
    return StoreResult::Done();
}

QStringList CaseFileStore::List(const QString& where) const {
    QStringList cases;
    QDirIterator entries(where, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (StartsAsACase(path))
            cases << path;
    }
    // The directory gives its entries in no promised order. QString's plain comparison goes by
    // character code, so "B.case" comes before "a.case".
    std::ranges::sort(cases);
    return cases;
}

// The file is loaded whole first, so a file that merely starts like a case is not removed. An
// empty file loads without a reason, which is why that case needs a sentence made here.
StoreResult CaseFileStore::Remove(const QString& path) {
    const LoadedCase there = Load(path);
    if (there.outcome != LoadedCase::Outcome::Case)
        return StoreResult::Refused(
            there.reason.isEmpty()
                ? QStringLiteral("%1 holds no case and was left alone.").arg(Shown(path))
                : there.reason);
    if (::unlink(EncodeFileName(path).constData()) != 0)
        return StoreResult::Refused(QStringLiteral("%1 could not be removed: %2.")
                                        .arg(Shown(path), DescribeSystemError(errno)));
    return StoreResult::Done();
}

} // namespace quendral
