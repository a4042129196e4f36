#include "files/AtomicFile.h"

#include "files/FileSystem.h"

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The temporary file's name ends in a random 64-bit number in base 36, always this long.
constexpr qsizetype kSuffixLength = 13;

// A name beside `target` that no other file has: ".NAME.XXXXXXXXXXXXX".
QByteArray TemporaryNameFor(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    const QByteArray suffix = QByteArray::number(QRandomGenerator::system()->generate64(), 36)
                                  .rightJustified(kSuffixLength, '0');
    return folder + '.' + base + '.' + suffix;
}

// Removes the temporary files that earlier writes to `target` left behind when they were
// killed midway: they may hold a case, and nothing else would ever take them away. Only names
// of exactly our pattern for this target, regular files of this user, and none that a write
// still in progress holds locked.
void RemoveLeftovers(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray prefix = '.' + target.mid(slash + 1) + '.';
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() != prefix.size() + kSuffixLength || !name.startsWith(prefix))
            continue;
        const QByteArrayView suffix = name.sliced(prefix.size());
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }))
            continue;
        const QByteArray path = folder + name.toByteArray();
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// Where the new content has to go: `path` itself, or the regular file a symbolic link at
// `path` leads to, with what is there now.
struct Target {
    QString path; // empty, with the reason given, when nothing may be written
    bool exists = false;
    struct stat info {};
};

Target ResolveTarget(const QString& path, QString* why) {
    const auto refuse = [why](const QString& reason) {
        *why = reason;
        return Target{};
    };
    const auto systemError = [&path](int cause) {
        return QStringLiteral("Cannot write %1: %2.").arg(path, DescribeSystemError(cause));
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("No file name was given."));
    const QByteArray name = EncodeFileName(path);
    Target target;
    if (::lstat(name.constData(), &target.info) != 0) {
        if (errno != ENOENT)
            return refuse(systemError(errno));
        target.path = path;
        return target;
    }
    const bool link = S_ISLNK(target.info.st_mode);
    if (link && ::stat(name.constData(), &target.info) != 0) {
        return refuse(
            errno == ENOENT
                ? QStringLiteral("%1 is a symbolic link to a file that does not exist.").arg(path)
                : systemError(errno));
    }
    if (S_ISDIR(target.info.st_mode))
        return refuse(QStringLiteral("%1 is a folder.").arg(path));
    if (!S_ISREG(target.info.st_mode))
        return refuse(QStringLiteral("%1 is not a regular file.").arg(path));
    // The owner's bit is the mark: the system would let an administrator write regardless.
    if (!(target.info.st_mode & S_IWUSR))
        return refuse(QStringLiteral("%1 is read-only.").arg(path));
    target.exists = true;
    target.path = path;
    if (link) {
        char resolved[PATH_MAX];
        if (!::realpath(name.constData(), resolved))
            return refuse(systemError(errno));
        target.path = DecodeFileName(resolved);
    }
    return target;
}

} // namespace

bool CheckReplaceable(const QString& path, QString* why) {
    QString reason;
    const bool replaceable = !ResolveTarget(path, &reason).path.isEmpty();
    if (why)
        *why = reason;
    return replaceable;
}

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
    // Where the folder is there, the system's "no such file" for a new file in it means that it
    // takes none (/proc, /sys), not that something is missing.
    auto noNewFiles = [&path, &cause](int systemError) {
        const QString folder = AbsoluteFileName(path + QStringLiteral("/.."));
        struct stat info {};
        if (systemError != ENOENT || ::stat(EncodeFileName(folder).constData(), &info) != 0 ||
            !S_ISDIR(info.st_mode))
            return cause(systemError);
        return QStringLiteral("Cannot write %1: the folder %2 does not take new files.")
            .arg(path, folder);
    };
    QString why;
    errno = 0;
    const Target target = ResolveTarget(path, &why);
    if (target.path.isEmpty())
        return fail(why, errno);
    if (!target.exists) {
        const QString folder = AbsoluteFileName(path + QStringLiteral("/.."));
        struct stat info {};
        if (::stat(EncodeFileName(folder).constData(), &info) != 0) {
            if (!options.createFolder) {
                return fail(QStringLiteral("Cannot write %1: the folder %2 does not exist.")
                                .arg(path, folder),
                            ENOENT);
            }
            if (!QDir().mkpath(folder))
                return fail(QStringLiteral("Cannot create the folder %1.").arg(folder), errno);
        }
    }

    // Made here with the mode it is to have, so that not even the temporary file is ever
    // readable by anyone the final one would not be; the umask applies to a new file only.
    // Renaming over a link would put a file in the link's place; the link's target is
    // replaced instead, in its own folder, where the rename stays atomic.
    const QByteArray targetName = EncodeFileName(AbsoluteFileName(target.path));
    RemoveLeftovers(targetName);
    const QByteArray temporary = TemporaryNameFor(targetName);
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
               target.exists ? S_IRUSR | S_IWUSR : options.newFileMode);
    if (fd < 0) {
        const int saved = errno;
        return fail(noNewFiles(saved), saved);
    }
    // Held until the file is closed, so that another write to the same target does not take
    // it for a leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    auto abandon = [&](int saved) {
        ::close(fd);
        ::unlink(temporary.constData());
        return fail(cause(saved), saved);
    };
    if (target.exists) {
        // The replacement is the same file to everyone who could use the old one: the same
        // permissions and, for an administrator, the same owner (a "sudo quendral" would
        // otherwise leave files of root's in the user's folders). The owner first: changing
        // it clears the set-user and set-group bits.
        if (::geteuid() == 0 && ::fchown(fd, target.info.st_uid, target.info.st_gid) != 0)
            return abandon(errno);
        const mode_t mode =
            options.ownerOnly ? mode_t{S_IRUSR | S_IWUSR} : target.info.st_mode & 07777;
        if (::fchmod(fd, mode) != 0)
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
