#include "QuendralDoc.h"

#include "shell/AtomicFile.h"
#include "shell/CaseFile.h"
#include "shell/FileSystem.h"

#include <QDir>
#include <cerrno>
#include <sys/stat.h>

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

} // namespace

bool CQuendralDoc::OnNewDocument(const CaseRecord& fresh) {
    m_case = fresh;
    SetPath(QString());
    SetModifiedFlag(false);
    return true;
}

bool CQuendralDoc::OnOpenDocument(const QString& path, QString* error, Opened* opened,
                                  bool* unreadable) {
    bool notRead = true;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        if (unreadable)
            *unreadable = notRead;
        return false;
    };
    // The name goes to the system as the bytes it came from, whatever its encoding.
    struct stat info {};
    if (::stat(EncodeFileName(path).constData(), &info) != 0)
        return fail(OpenFailure(path, errno));
    if (S_ISDIR(info.st_mode))
        return fail(QStringLiteral("%1 is a folder, not a document.").arg(Shown(path)));

    const ReadResult read = ReadRegularFile(path, kMaxCaseFileBytes);
    switch (read.status) {
    case ReadResult::Ok:
        break;
    case ReadResult::NotRegular:
        return fail(NotRegular(path));
    case ReadResult::TooLarge:
        notRead = false;
        return fail(QStringLiteral("%1 is not a Quendral case file: it is far larger than a "
                                   "case can be.")
                        .arg(Shown(path)));
    case ReadResult::Missing:
    case ReadResult::Failed:
        return fail(OpenFailure(path, read.error));
    }

    notRead = false;
    DecodedCaseFile decoded = DecodeCaseFile(read.content);
    switch (decoded.outcome) {
    case DecodedCaseFile::Outcome::Foreign:
        return fail(QStringLiteral("%1 is not a Quendral case file.").arg(Shown(path)));
    case DecodedCaseFile::Outcome::Refused:
        return fail(QStringLiteral("%1 could not be opened: %2.").arg(Shown(path), decoded.reason));
    case DecodedCaseFile::Outcome::Case:
        m_case = std::move(decoded.record);
        break;
    case DecodedCaseFile::Outcome::Empty:
        break;
    }
    if (opened)
        *opened =
            decoded.outcome == DecodedCaseFile::Outcome::Case ? Opened::Case : Opened::EmptyFile;
    SetPath(AbsoluteFileName(path));
    SetModifiedFlag(false);
    return true;
}

void CQuendralDoc::OnRecoverDocument(const CaseRecord& record, const QString& path) {
    m_case = record;
    SetPath(path);
    SetModifiedFlag(true);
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

    QString problem;
    const QByteArray content = EncodeCaseFile(m_case, &problem);
    if (content.isEmpty())
        return fail(QStringLiteral("%1 could not be saved: %2.").arg(Shown(path), problem));

    // A folder that is missing is the user's to make: a mistyped name must not leave folders
    // behind.
    int systemError = 0;
    QString reason;
    if (!WriteFileAtomically(
            path, content, &reason,
            {.newFileMode = 0600, .createFolder = false, .systemError = &systemError})) {
        return fail(systemError != 0
                        ? SaveFailure(path, systemError)
                        : QStringLiteral("%1 could not be saved: %2").arg(Shown(path), reason));
    }
    SetPath(AbsoluteFileName(path));
    SetModifiedFlag(false);
    return true;
}

void CQuendralDoc::SetModifiedFlag(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

QString CQuendralDoc::Title() const {
    return m_path.isEmpty() ? QStringLiteral("Untitled") : FileNameOf(m_path);
}

void CQuendralDoc::SetPath(const QString& path) {
    m_path = path;
    emit TitleChanged(Title());
}

} // namespace quendral
