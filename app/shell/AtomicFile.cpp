#include "AtomicFile.h"

#include "FileSystem.h"

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral {

namespace {

// Writes all of `content` to `fd`, going on after a write cut short; false at the first
// write the system refuses (a full disk), with errno set.
bool WriteAll(int fd, const QByteArray& content) {
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(fd, content.constData() + written,
                                      static_cast<size_t>(content.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        written += count;
    }
    return true;
}

// A name beside `target` that no other file has: ".NAME.XXXXXX".
QByteArray TemporaryNameFor(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    const QByteArray suffix =
        QByteArray::number(QRandomGenerator::system()->generate64(), 36).rightJustified(13, '0');
    return folder + '.' + base + '.' + suffix;
}

// Where the new content has to go: `path` itself, or the regular file a symbolic link at
// `path` leads to. Empty, with the reason in `why`, when nothing may be written.
QString WritableTarget(const QString& path, QString* why) {
    const QByteArray name = EncodeFileName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return path;
        *why = QStringLiteral("Cannot write %1: %2.").arg(path, DescribeSystemError(errno));
        return {};
    }
    if (S_ISREG(info.st_mode))
        return path;
    if (!S_ISLNK(info.st_mode)) {
        *why = QStringLiteral("Cannot write %1: it is not a regular file.").arg(path);
        return {};
    }
    if (::stat(name.constData(), &info) != 0) {
        *why = errno == ENOENT
                   ? QStringLiteral("Cannot write %1: it is a symbolic link to a file that "
                                    "does not exist.")
                         .arg(path)
                   : QStringLiteral("Cannot write %1: %2.").arg(path, DescribeSystemError(errno));
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        *why = QStringLiteral("Cannot write %1: it is a symbolic link to something that is not "
                              "a regular file.")
                   .arg(path);
        return {};
    }
    char resolved[PATH_MAX];
    if (!::realpath(name.constData(), resolved)) {
        *why = QStringLiteral("Cannot write %1: %2.").arg(path, DescribeSystemError(errno));
        return {};
    }
    return DecodeFileName(resolved);
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error,
                         const AtomicWriteOptions& options) {
    // The errno of the failing call is taken before anything else can change it.
    auto fail = [&](const QString& reason, int systemError) {
        if (error)
            *error = reason;
        if (options.systemError)
            *options.systemError = systemError;
        return false;
    };
    auto cause = [&path](int systemError) {
        return QStringLiteral("Cannot write %1: %2.").arg(path, DescribeSystemError(systemError));
    };
    const QString folder = AbsoluteFileName(path + QStringLiteral("/.."));
    if (options.createFolder && !QDir().mkpath(folder))
        return fail(QStringLiteral("Cannot create the folder %1.").arg(folder), errno);

    QString why;
    errno = 0;
    const QString target = WritableTarget(path, &why);
    if (target.isEmpty())
        return fail(why, errno);
    const QByteArray targetName = EncodeFileName(AbsoluteFileName(target));
    struct stat existing {};
    const bool replacing = ::stat(targetName.constData(), &existing) == 0;

    // Made here with the mode it is to have, so that not even the temporary file is ever
    // readable by anyone the final one would not be; the umask applies to a new file only.
    const QByteArray temporary = TemporaryNameFor(targetName);
    const mode_t createMode = options.ownerOnly ? (S_IRUSR | S_IWUSR) : 0666;
    const int fd = ::open(temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
    if (fd < 0) {
        const int saved = errno;
        return fail(cause(saved), saved);
    }
    auto abandon = [&](int saved) {
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(cause(saved), saved);
    };
    if (replacing) {
        // The replacement is the same file to everyone who could use the old one: the same
        // permissions, read-only included, and for an administrator the same owner.
        if (::fchmod(fd, existing.st_mode & 07777) != 0)
            return abandon(errno);
        if (::geteuid() == 0 && ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            return abandon(errno);
    }
    // Flushed before the rename: after a power cut the name holds either the old content or
    // all of the new, never an empty file.
    if (!WriteAll(fd, content) || ::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.constData());
        return fail(cause(saved), saved);
    }
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        const int saved = errno;
        ::unlink(temporary.constData());
        return fail(cause(saved), saved);
    }
    // And the rename itself, which lives in the folder.
    const QByteArray folderName = targetName.left(targetName.lastIndexOf('/') + 1);
    const int folderFd = ::open(folderName.isEmpty() ? "." : folderName.constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace quendral
