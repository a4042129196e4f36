#include "QuendralDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace quendral {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Words a user can act on, each naming the file, rather than the system's terse error codes.
QString OpenFailure(const QString& path, const QFile& file) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a document.").arg(Shown(path));
    if (!info.exists())
        return QStringLiteral("%1 was not found.").arg(Shown(path));
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Access to %1 was denied.").arg(Shown(path));
    return QStringLiteral("%1 could not be opened: %2.").arg(Shown(path), file.errorString());
}

QString SaveFailure(const QString& path, const QFile& file, int systemError) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder; choose a file name to save to.").arg(Shown(path));
    if (!info.dir().exists())
        return QStringLiteral("%1 could not be saved: the folder %2 does not exist.")
            .arg(Shown(path), Shown(info.absolutePath()));
    if (systemError == ENOSPC)
        return QStringLiteral("%1 could not be saved: the disk is full.").arg(Shown(path));
    if (systemError == EACCES || systemError == EPERM || systemError == EROFS ||
        file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Access to %1 was denied.").arg(Shown(path));
    return QStringLiteral("%1 could not be saved: %2.").arg(Shown(path), file.errorString());
}

} // namespace

bool CQuendralDoc::OnNewDocument() {
    SetPath(QString());
    return true;
}

bool CQuendralDoc::OnOpenDocument(const QString& path, QString* error) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = OpenFailure(path, file);
        return false;
    }
    file.close();
    SetPath(QFileInfo(path).absoluteFilePath());
    return true;
}

bool CQuendralDoc::OnSaveDocument(const QString& path, QString* error) {
    const QFileInfo info(path);
    QFile file(path);
    int systemError = 0;
    bool ok = false;
    // A file marked read-only stays untouched even for an administrator, who could otherwise
    // write it regardless of the mark. The owner's bit is the mark: the "user" permission
    // asks the system, which lets an administrator write anything.
    if (info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner)) {
        systemError = EACCES;
    } else if (!info.isDir()) {
        errno = 0;
        ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        systemError = errno;
        if (ok) {
            ok = file.flush();
            file.close();
            ok = ok && file.error() == QFileDevice::NoError;
        }
    }
    if (!ok) {
        if (error)
            *error = SaveFailure(path, file, systemError);
        return false;
    }
    SetPath(info.absoluteFilePath());
    return true;
}

QString CQuendralDoc::Title() const {
    return m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
}

void CQuendralDoc::SetPath(const QString& path) {
    m_path = path;
    emit titleChanged(Title());
}

} // namespace quendral
