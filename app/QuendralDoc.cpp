#include "QuendralDoc.h"

#include "FileSystem.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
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

QString SaveFailure(const QString& path, int systemError) {
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("%1 could not be saved: the folder %2 does not exist.")
            .arg(Shown(path), Shown(AbsoluteFileName(path + QStringLiteral("/.."))));
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("%1 could not be saved: the disk is full.").arg(Shown(path));
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Access to %1 was denied.").arg(Shown(path));
    default:
        return QStringLiteral("%1 could not be saved: %2.")
            .arg(Shown(path), DescribeSystemError(systemError));
    }
}

// A pipe, socket or device where a document was expected.
QString NotRegular(const QString& path) {
    return QStringLiteral("%1 is not a regular file.").arg(Shown(path));
}

// Opens `name` and makes sure what was opened is a regular file. The open never blocks: a
// pipe would otherwise wait for a partner that never comes, with the window frozen. Returns
// the descriptor, or -1 with *failure set (a message, or empty with errno for the caller).
int OpenRegular(const QByteArray& name, int flags, const QString& path, QString* failure) {
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int saved = errno;
        ::close(fd);
        *failure = NotRegular(path);
        errno = saved;
        return -1;
    }
    return fd;
}

} // namespace

bool CQuendralDoc::OnNewDocument() {
    SetPath(QString());
    return true;
}

bool CQuendralDoc::OnOpenDocument(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // The name goes to the system as the bytes it came from, whatever its encoding.
    const QByteArray name = EncodeFileName(path);
    // Looked at before opening: opening a device can have effects of its own.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(OpenFailure(path, errno));
    if (S_ISDIR(info.st_mode))
        return fail(QStringLiteral("%1 is a folder, not a document.").arg(Shown(path)));
    if (!S_ISREG(info.st_mode))
        return fail(NotRegular(path));

    QString failure;
    const int fd = OpenRegular(name, O_RDONLY, path, &failure);
    if (fd < 0)
        return fail(failure.isEmpty() ? OpenFailure(path, errno) : failure);
    ::close(fd);
    SetPath(AbsoluteFileName(path));
    return true;
}

bool CQuendralDoc::OnSaveDocument(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QByteArray name = EncodeFileName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return fail(
                QStringLiteral("%1 is a folder; choose a file name to save to.").arg(Shown(path)));
        if (!S_ISREG(info.st_mode))
            return fail(NotRegular(path));
        // A file marked read-only stays untouched even for an administrator, who could
        // otherwise write it regardless of the mark. The owner's bit is the mark.
        if (!(info.st_mode & S_IWUSR))
            return fail(SaveFailure(path, EACCES));
    } else if (errno != ENOENT) {
        return fail(SaveFailure(path, errno));
    }

    // Not truncated on opening: only once the file is known to be a regular one.
    QString failure;
    const int fd = OpenRegular(name, O_WRONLY | O_CREAT, path, &failure);
    if (fd < 0)
        return fail(failure.isEmpty() ? SaveFailure(path, errno) : failure);
    const bool truncated = ::ftruncate(fd, 0) == 0;
    int systemError = truncated ? 0 : errno;
    if (::close(fd) != 0 && truncated)
        systemError = errno;
    if (systemError != 0)
        return fail(SaveFailure(path, systemError));
    SetPath(AbsoluteFileName(path));
    return true;
}

QString CQuendralDoc::Title() const {
    return m_path.isEmpty() ? QStringLiteral("Untitled") : FileNameOf(m_path);
}

void CQuendralDoc::SetPath(const QString& path) {
    m_path = path;
    emit titleChanged(Title());
}

} // namespace quendral
