#include "AtomicFile.h"

#include "FileSystem.h"

#include <QDir>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral {

namespace {

// Writes all of `content`, or stops at the first write the system refuses. The file must be
// opened unbuffered: a buffered QFileDevice reports success for a flush that a full disk cut
// short, and the truncated file would then replace the good one.
bool WriteAll(QSaveFile& file, const QByteArray& content) {
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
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

// Gives the new file what the old one had: its permissions and, where the program may change
// it (run as an administrator), its owner. A new file gets the permissions asked for, within
// what the umask allows (QSaveFile created it with 0666 less the umask).
bool TakeOverPermissions(int fd, const Target& target, mode_t newFileMode) {
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    if (!target.exists) {
        struct stat created {};
        if (::fstat(fd, &created) != 0)
            return false;
        return ::fchmod(fd, newFileMode & created.st_mode & 0777) == 0;
    }
    // The owner first: changing it clears the set-user and set-group bits.
    if (::geteuid() == 0)
        static_cast<void>(::fchown(fd, target.info.st_uid, target.info.st_gid));
    return ::fchmod(fd, target.info.st_mode & 07777) == 0;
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
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QString why;
    const Target target = ResolveTarget(path, &why);
    if (target.path.isEmpty())
        return fail(why);
    if (!target.exists) {
        const QString folder = AbsoluteFileName(path + QStringLiteral("/.."));
        struct stat info {};
        if (::stat(EncodeFileName(folder).constData(), &info) != 0) {
            if (!options.createFolder) {
                return fail(QStringLiteral("Cannot write %1: the folder %2 does not exist.")
                                .arg(path, folder));
            }
            if (!QDir().mkpath(folder))
                return fail(QStringLiteral("Cannot create the folder %1.").arg(folder));
        }
    }

    // Renaming over a link would put a file in the link's place; the link's target is
    // replaced instead, in its own folder, where the rename stays atomic.
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (!TakeOverPermissions(file.handle(), target, options.newFileMode)) {
        const int cause = errno;
        file.cancelWriting();
        return fail(QStringLiteral("Cannot write %1: %2.").arg(path, DescribeSystemError(cause)));
    }
    if (!WriteAll(file, content)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace quendral
