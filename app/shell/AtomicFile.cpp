#include "AtomicFile.h"

#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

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

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Cannot create the folder %1.").arg(folder));

    QString why;
    const QString target = WritableTarget(path, &why);
    if (target.isEmpty())
        return fail(why);

    // Renaming over a link would put a file in the link's place; the link's target is
    // replaced instead, in its own folder, where the rename stays atomic.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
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
