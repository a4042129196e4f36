#include "app/shell/CaseRecovery.h"

#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "store/CaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral {

namespace {

constexpr QLatin1StringView kCopySuffix(".case");
constexpr QLatin1StringView kLockSuffix(".lock");
constexpr QLatin1StringView kFormatName("Quendral recovery copy");
constexpr int kFormatVersion = 1;
// A recovery copy holds one case and a few names (a path, percent-encoded, takes at most
// three times PATH_MAX); anything larger is not one of ours. The writer keeps to it too, so
// that every copy written can be read back.
constexpr qint64 kMaxCopyBytes = kMaxCaseFileBytes + qint64{64} * 1024;

// Takes the lock on `path` without waiting; -1 when someone holds it (or it cannot be made).
int TryLock(const QString& path) {
    const int fd = ::open(EncodeFileName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Unlock(int fd, const QString& path) {
    if (fd < 0)
        return;
    // Removed while still held, so that no other run can take it in between.
    ::unlink(EncodeFileName(path).constData());
    ::close(fd);
}

} // namespace

QString CaseRecovery::DefaultFolder() {
    const QString state = XdgFolder("XDG_STATE_HOME", ".local/state");
    return state.isEmpty() ? QString() : state + QStringLiteral("/quendral/recovery");
}

CaseRecovery::CaseRecovery(QString folder)
    : m_folder(std::move(folder)),
      m_run(QStringLiteral("%1-%2-%3")
                .arg(QCoreApplication::applicationPid())
                .arg(QDateTime::currentMSecsSinceEpoch())
                .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))) {}

CaseRecovery::~CaseRecovery() {
    // The copy itself stays unless Discard() took it: a run that ends without a clean exit
    // must leave it for the next start. Only the locks go, which the system would drop anyway.
    if (m_lock >= 0 && !m_hasCopy)
        Unlock(m_lock, m_folder + QLatin1Char('/') + m_run + kLockSuffix);
    else if (m_lock >= 0)
        ::close(m_lock);
    for (const int fd : std::as_const(m_held))
        ::close(fd);
}

bool CaseRecovery::ClaimRun(QString* error) {
    if (m_lock >= 0)
        return true;
    if (m_folder.isEmpty()) {
        *error = QStringLiteral("There is no home folder to keep it in.");
        return false;
    }
    // The folder holds health data: nobody but its owner may even list it.
    if (!QDir().mkpath(m_folder) || ::chmod(EncodeFileName(m_folder).constData(), S_IRWXU) != 0) {
        *error = QStringLiteral("The folder %1 cannot be made: %2.")
                     .arg(m_folder, DescribeSystemError(errno));
        return false;
    }
    m_lock = TryLock(m_folder + QLatin1Char('/') + m_run + kLockSuffix);
    if (m_lock < 0) {
        *error = QStringLiteral("The folder %1 cannot be written: %2.")
                     .arg(m_folder, DescribeSystemError(errno));
        return false;
    }
    return true;
}

bool CaseRecovery::Write(const CaseRecord& record, const QString& documentPath, QString* error) {
    QString why;
    if (!ClaimRun(&why)) {
        if (error)
            *error = why;
        return false;
    }
    QString problem;
    QJsonObject content = EncodeCaseObject(record, &problem);
    if (content.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QJsonObject copy;
    copy.insert(QLatin1String("case"), content);
    // As bytes: a file name need not be UTF-8, and JSON text must be.
    copy.insert(QLatin1String("document"),
                QString::fromLatin1(EncodeFileName(documentPath).toPercentEncoding("/")));
    return WriteCopy(std::move(copy), error);
}

bool CaseRecovery::WriteSealed(const QByteArray& sealed, const QString& libraryId,
                               const QString& libraryLocation, QString* error) {
    QString why;
    if (!ClaimRun(&why)) {
        if (error)
            *error = why;
        return false;
    }
    QJsonObject copy;
    copy.insert(QLatin1String("sealed"), QString::fromLatin1(sealed.toBase64()));
    copy.insert(QLatin1String("library"), libraryId);
    copy.insert(QLatin1String("location"),
                QString::fromLatin1(EncodeFileName(libraryLocation).toPercentEncoding("/")));
    return WriteCopy(std::move(copy), error);
}

bool CaseRecovery::WriteCopy(QJsonObject copy, QString* error) {
    copy.insert(QLatin1String("format"), kFormatName);
    copy.insert(QLatin1String("version"), kFormatVersion);
    copy.insert(QLatin1String("changed"),
                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const QString path = m_folder + QLatin1Char('/') + m_run + kCopySuffix;
    const QByteArray bytes = QJsonDocument(copy).toJson(QJsonDocument::Indented);
    if (bytes.size() > kMaxCopyBytes) {
        if (error)
            *error = QStringLiteral("The case would take %1 bytes, more than a copy can hold.")
                         .arg(bytes.size());
        return false;
    }
    if (!WriteFileAtomically(path, bytes, error, {.newFileMode = 0600}))
        return false;
    m_hasCopy = true;
    return true;
}

void CaseRecovery::Discard() {
    if (!m_hasCopy)
        return;
    ::unlink(EncodeFileName(m_folder + QLatin1Char('/') + m_run + kCopySuffix).constData());
    m_hasCopy = false;
}

QList<CaseRecovery::Orphan> CaseRecovery::FindOrphans(QStringList* unreadable) {
    QList<Orphan> orphans;
    if (m_folder.isEmpty())
        return orphans;
    const QStringList names =
        QDir(m_folder).entryList({QStringLiteral("*") + kCopySuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString run = name.chopped(kCopySuffix.size());
        if (run == m_run)
            continue;
        const QString copyPath = m_folder + QLatin1Char('/') + name;
        const int lock = TryLock(m_folder + QLatin1Char('/') + run + kLockSuffix);
        if (lock < 0)
            continue; // its run is still going, or another start is offering it

        const ReadResult read = ReadRegularFile(copyPath, kMaxCopyBytes);
        QJsonObject copy;
        const bool parsed =
            read.status == ReadResult::Ok && ParseStrictJson(read.content, &copy, nullptr);
        const QString libraryId = copy.value(QLatin1String("library")).toString();
        const auto sealed = QByteArray::fromBase64Encoding(
            copy.value(QLatin1String("sealed")).toString().toLatin1(),
            QByteArray::AbortOnBase64DecodingErrors);
        const DecodedCaseFile decoded =
            libraryId.isEmpty() ? DecodeCaseObject(copy.value(QLatin1String("case")).toObject())
                                : DecodedCaseFile{};
        const bool held = libraryId.isEmpty()
                              ? decoded.outcome == DecodedCaseFile::Outcome::Case
                              : sealed.decodingStatus == QByteArray::Base64DecodingStatus::Ok &&
                                    !sealed.decoded.isEmpty();
        const QDateTime changed = QDateTime::fromString(
            copy.value(QLatin1String("changed")).toString(), Qt::ISODateWithMs);
        if (!parsed || copy.value(QLatin1String("format")).toString() != kFormatName ||
            copy.value(QLatin1String("version")).toInt() != kFormatVersion || !held ||
            !changed.isValid()) {
            // Kept for whoever wants to look at it, but out of the way of every later start;
            // its lock goes with it, as nothing will ever claim it again.
            const QString aside = copyPath + QStringLiteral(".unreadable");
            ::rename(EncodeFileName(copyPath).constData(), EncodeFileName(aside).constData());
            Unlock(lock, m_folder + QLatin1Char('/') + run + kLockSuffix);
            if (unreadable)
                *unreadable << aside;
            continue;
        }
        m_held << lock;
        const auto path = [&copy](const char* key) {
            return DecodeFileName(QByteArray::fromPercentEncoding(
                copy.value(QLatin1String(key)).toString().toLatin1()));
        };
        orphans.append({.file = copyPath,
                        .documentPath = path("document"),
                        .changed = changed.toLocalTime(),
                        .record = decoded.record,
                        .sealed = sealed.decoded,
                        .libraryId = libraryId,
                        .libraryLocation = path("location")});
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan& a, const Orphan& b) { return a.changed > b.changed; });
    return orphans;
}

void CaseRecovery::Remove(const Orphan& orphan) {
    ::unlink(EncodeFileName(orphan.file).constData());
    const QString lock = orphan.file.chopped(kCopySuffix.size()) + kLockSuffix;
    ::unlink(EncodeFileName(lock).constData());
}

} // namespace quendral
