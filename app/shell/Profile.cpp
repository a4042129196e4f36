#include "app/shell/Profile.h"

#include "files/AtomicFile.h"
#include "files/FileSystem.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quendral {

namespace {

constexpr char kRecentGroup[] = "Recent File List";
constexpr char kSettingsGroup[] = "Settings";
constexpr char kPreviewPagesKey[] = "PreviewPages";
constexpr char kSymptomOrderKey[] = "SymptomsInNumberOrder";
constexpr char kLastBackupKey[] = "LastVerifiedBackup";
constexpr char kReminderDaysKey[] = "BackupReminderDays";
constexpr char kLibraryKey[] = "Library";
constexpr char kLockAfterKey[] = "LibraryLockAfterMinutes";
constexpr char kSetAsideSuffix[] = ".unreadable";

QString FileKey(int number) {
    return QStringLiteral("File%1").arg(number);
}

enum class Group { None, Other, Recent, Settings };

// One line of the file: its bytes exactly as they are (a CR before the LF included), and what
// the reader makes of it.
struct IniLine {
    QByteArrayView raw;
    enum Kind { Other, Header, Key } kind = Other;
    Group group = Group::None; // the group a header opens, or the group a key belongs to
    QString key;
    QString value;
};

// Number of the recently-used key (1 to kMaxRecentFiles), or 0 for any other key.
int RecentKeyNumber(const QString& key) {
    for (int number = 1; number <= Profile::kMaxRecentFiles; ++number) {
        if (key.compare(FileKey(number), Qt::CaseInsensitive) == 0)
            return number;
    }
    return 0;
}

bool IsPreviewPagesKey(const QString& key) {
    return key.compare(QLatin1String(kPreviewPagesKey), Qt::CaseInsensitive) == 0;
}

bool IsSymptomOrderKey(const QString& key) {
    return key.compare(QLatin1String(kSymptomOrderKey), Qt::CaseInsensitive) == 0;
}

bool IsKey(const QString& key, const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

std::vector<IniLine> SplitIni(const QByteArray& content) {
    std::vector<IniLine> lines;
    QByteArrayView rest(content);
    Group group = Group::None;
    bool first = true;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        IniLine line;
        line.raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);

        QByteArrayView text = line.raw;
        if (text.endsWith('\r'))
            text.chop(1);
        if (first && text.startsWith("\xEF\xBB\xBF")) // a byte-order mark left by a Windows editor
            text = text.sliced(3);
        first = false;
        // A profile is text: a line with a NUL byte in it is damaged, and nothing in it should
        // become a file name in the File menu. The rest of the file is still good.
        if (text.contains('\0')) {
            lines.push_back(line);
            continue;
        }
        // Decoded without loss, so that a path that is not UTF-8 still names its file.
        const QString decoded = DecodeFileName(text);
        const QString trimmed = decoded.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
            // comment or blank line
        } else if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QString name = close < 0 ? QString() : trimmed.sliced(1, close - 1).trimmed();
            if (name.compare(QLatin1String(kRecentGroup), Qt::CaseInsensitive) == 0)
                group = Group::Recent;
            else if (name.compare(QLatin1String(kSettingsGroup), Qt::CaseInsensitive) == 0)
                group = Group::Settings;
            else
                group = Group::Other;
            line.kind = IniLine::Header;
            line.group = group;
        } else if (const qsizetype equals = decoded.indexOf(u'=');
                   equals >= 0 && (group == Group::Recent || group == Group::Settings)) {
            line.kind = IniLine::Key;
            line.group = group;
            line.key = decoded.first(equals).trimmed();
            // The value is kept exactly: a path may well begin or end with a blank, and may
            // hold '=' or ';'.
            line.value = decoded.sliced(equals + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

// What the reader keeps of a profile: the values of the two groups we know, first
// occurrence of a key wins (as it does for the Windows profile functions).
struct IniValues {
    QString files[Profile::kMaxRecentFiles];
    bool hasFile[Profile::kMaxRecentFiles] = {};
    QString previewPages;
    bool hasPreviewPages = false;
    QString symptomOrder;
    bool hasSymptomOrder = false;
    std::optional<QString> lastBackup;
    std::optional<QString> reminderDays;
    std::optional<QString> library;
    std::optional<QString> lockAfter;
};

IniValues ParseIni(const QByteArray& content) {
    IniValues values;
    for (const IniLine& line : SplitIni(content)) {
        if (line.kind != IniLine::Key)
            continue;
        if (line.group == Group::Recent) {
            const int number = RecentKeyNumber(line.key);
            if (number > 0 && !values.hasFile[number - 1]) {
                values.files[number - 1] = line.value;
                values.hasFile[number - 1] = true;
            }
        } else if (IsPreviewPagesKey(line.key) && !values.hasPreviewPages) {
            values.previewPages = line.value;
            values.hasPreviewPages = true;
        } else if (IsSymptomOrderKey(line.key) && !values.hasSymptomOrder) {
            values.symptomOrder = line.value;
            values.hasSymptomOrder = true;
        } else if (IsKey(line.key, kLastBackupKey) && !values.lastBackup) {
            values.lastBackup = line.value;
        } else if (IsKey(line.key, kReminderDaysKey) && !values.reminderDays) {
            values.reminderDays = line.value;
        } else if (IsKey(line.key, kLibraryKey) && !values.library) {
            values.library = line.value;
        } else if (IsKey(line.key, kLockAfterKey) && !values.lockAfter) {
            values.lockAfter = line.value;
        }
    }
    return values;
}

int ParsePreviewPages(const QString& text) {
    bool ok = false;
    const int pages = text.trimmed().toInt(&ok);
    return ok && pages > 0 ? pages : 0;
}

std::optional<QDateTime> ParseTime(const QString& text) {
    const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

std::optional<int> ParseCount(const QString& text) {
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    return ok && count >= 0 ? std::optional<int>(count) : std::nullopt;
}

std::optional<bool> ParseSwitch(const QString& text) {
    const QString value = text.trimmed();
    if (value == u"1")
        return true;
    if (value == u"0")
        return false;
    return std::nullopt;
}

// A file that is there but cannot be read, as opposed to a path that leads nowhere (a
// missing folder, a file where a folder should be), which no renaming would mend.
bool IsUnreadableFile(const ReadResult& read) {
    if (read.status == ReadResult::TooLarge)
        return true;
    if (read.status != ReadResult::Failed)
        return false;
    return read.error != ENOTDIR && read.error != ENAMETOOLONG && read.error != ELOOP;
}

Profile::State StateOf(const ReadResult& read) {
    if (read.status == ReadResult::Ok)
        return Profile::State::Read;
    if (read.status == ReadResult::NotRegular)
        return Profile::State::NotRegular;
    return IsUnreadableFile(read) ? Profile::State::Unreadable : Profile::State::Missing;
}

bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(EncodeFileName(path).constData(), &info) == 0 || errno != ENOENT;
}

} // namespace

Profile::Profile(QString path) : m_path(std::move(path)) {}

QString Profile::DefaultPath() {
    const QString folder = XdgFolder("XDG_CONFIG_HOME", ".config");
    if (folder.isEmpty())
        return {};
    // Named after the executable, "quendral", whatever the process happens to be called (the
    // tests, for one, run under other names and must find the same file).
    return folder + QStringLiteral("/quendral.ini");
}

bool Profile::IsStorablePath(const QString& path) {
    if (path.trimmed().isEmpty() || !IsEncodableFileName(path))
        return false;
    return std::ranges::none_of(path,
                                [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\0'; });
}

Profile::State Profile::Load() {
    const ReadResult read = ReadRegularFile(m_path, kMaxProfileBytes);
    const IniValues values = ParseIni(read.status == ReadResult::Ok ? read.content : QByteArray());
    SetRecentFiles(QStringList(std::begin(values.files), std::end(values.files)));
    m_previewPages = values.hasPreviewPages ? ParsePreviewPages(values.previewPages) : 0;
    m_symptomsInNumberOrder =
        values.hasSymptomOrder ? ParseSwitch(values.symptomOrder) : std::nullopt;
    m_lastVerifiedBackup = values.lastBackup ? ParseTime(*values.lastBackup) : std::nullopt;
    m_backupReminderDays = values.reminderDays ? ParseCount(*values.reminderDays) : std::nullopt;
    m_libraryLocation.reset();
    if (values.library && IsStorablePath(*values.library))
        m_libraryLocation = *values.library;
    m_libraryLockAfter.reset();
    bool ok = false;
    if (const int minutes = values.lockAfter ? values.lockAfter->trimmed().toInt(&ok) : -1;
        ok && minutes >= 0)
        m_libraryLockAfter = minutes;
    return StateOf(read);
}

void Profile::SetRecentFiles(const QStringList& files) {
    m_recentFiles.clear();
    for (const QString& file : files) {
        if (m_recentFiles.size() == kMaxRecentFiles)
            break;
        if (IsStorablePath(file))
            m_recentFiles.append(file);
    }
}

void Profile::SetPreviewPages(int pages) {
    m_previewPages = pages > 0 ? pages : 0;
}

void Profile::SetLastVerifiedBackup(std::optional<QDateTime> madeAt) {
    m_lastVerifiedBackup = madeAt && madeAt->isValid() ? madeAt : std::nullopt;
}

void Profile::SetBackupReminderDays(std::optional<int> days) {
    m_backupReminderDays = days && *days >= 0 ? days : std::nullopt;
}

bool Profile::Save(QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    m_setAside.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("There is no home folder to keep it in: neither HOME nor "
                                   "the password database names one for this user."));

    // The file as it is now, not as it was at Load(): whatever the user or another window of
    // the program wrote since then is kept.
    const ReadResult read = ReadRegularFile(m_path, kMaxProfileBytes);
    if (read.status == ReadResult::NotRegular)
        return fail(QStringLiteral("%1 is not a regular file.").arg(m_path));
    if (IsUnreadableFile(read)) {
        // Never overwrite what cannot be read: it may be the user's, and it may be readable
        // again elsewhere. It goes to a name of its own next to the new profile.
        QString aside = m_path + QLatin1String(kSetAsideSuffix);
        for (int number = 2; Exists(aside); ++number)
            aside = m_path + QLatin1String(kSetAsideSuffix) + u'.' + QString::number(number);
        if (::rename(EncodeFileName(m_path).constData(), EncodeFileName(aside).constData()) != 0) {
            return fail(QStringLiteral("Cannot move the unreadable %1 aside: %2.")
                            .arg(m_path, DescribeSystemError(errno)));
        }
        m_setAside = aside;
    }
    const QByteArray old = read.status == ReadResult::Ok ? read.content : QByteArray();

    QByteArray recentLines;
    int number = 0;
    for (const QString& file : m_recentFiles) {
        // setRecentFiles() already keeps such paths out; this holds the line even if that
        // ever changes.
        if (!IsStorablePath(file) || number == kMaxRecentFiles)
            continue;
        recentLines += FileKey(++number).toLatin1() + '=' + EncodeFileName(file) + '\n';
    }
    QByteArray settingsLines;
    if (m_previewPages != 0)
        settingsLines +=
            QByteArray(kPreviewPagesKey) + '=' + QByteArray::number(m_previewPages) + '\n';
    if (m_symptomsInNumberOrder)
        settingsLines +=
            QByteArray(kSymptomOrderKey) + '=' + (*m_symptomsInNumberOrder ? "1" : "0") + '\n';
    if (m_lastVerifiedBackup)
        settingsLines += QByteArray(kLastBackupKey) + '=' +
                         m_lastVerifiedBackup->toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (m_backupReminderDays)
        settingsLines +=
            QByteArray(kReminderDaysKey) + '=' + QByteArray::number(*m_backupReminderDays) + '\n';
    if (m_libraryLocation && IsStorablePath(*m_libraryLocation))
        settingsLines += QByteArray(kLibraryKey) + '=' + EncodeFileName(*m_libraryLocation) + '\n';
    if (m_libraryLockAfter)
        settingsLines +=
            QByteArray(kLockAfterKey) + '=' + QByteArray::number(*m_libraryLockAfter) + '\n';

    // Every line is written back as it was, except the keys we own: those go, and their new
    // values follow the header of their group.
    QByteArray content;
    content.reserve(old.size() + recentLines.size() + 64);
    bool recentWritten = false;
    bool settingsSeen = false;
    for (const IniLine& line : SplitIni(old)) {
        if (line.kind == IniLine::Key) {
            const bool owned =
                line.group == Group::Recent
                    ? RecentKeyNumber(line.key) > 0
                    : (m_previewPages != 0 && IsPreviewPagesKey(line.key)) ||
                          (m_symptomsInNumberOrder && IsSymptomOrderKey(line.key)) ||
                          (m_lastVerifiedBackup && IsKey(line.key, kLastBackupKey)) ||
                          (m_backupReminderDays && IsKey(line.key, kReminderDaysKey)) ||
                          (m_libraryLocation && IsKey(line.key, kLibraryKey)) ||
                          (m_libraryLockAfter && IsKey(line.key, kLockAfterKey));
            if (owned)
                continue;
        }
        content += line.raw;
        content += '\n';
        if (line.kind == IniLine::Header && line.group == Group::Recent && !recentWritten) {
            content += recentLines;
            recentWritten = true;
        } else if (line.kind == IniLine::Header && line.group == Group::Settings && !settingsSeen) {
            content += settingsLines;
            settingsSeen = true;
        }
    }
    const auto separate = [&content] {
        if (!content.isEmpty() && !content.endsWith("\n\n"))
            content += '\n';
    };
    if (!recentWritten) {
        separate();
        content += '[' + QByteArray(kRecentGroup) + "]\n" + recentLines;
    }
    if (!settingsSeen) {
        separate();
        content += '[' + QByteArray(kSettingsGroup) + "]\n" + settingsLines;
    }

    QString reason;
    if (!WriteFileAtomically(m_path, content, &reason))
        return fail(reason);
    return true;
}

QString ProfileLock::LockPath(const QString& profilePath) {
    return profilePath + QStringLiteral(".lock");
}

ProfileLock::ProfileLock(const QString& profilePath, std::chrono::milliseconds wait) {
    if (profilePath.isEmpty())
        return;
    const QString path = LockPath(profilePath);
    if (!QDir().mkpath(AbsoluteFileName(path + QStringLiteral("/.."))))
        return;
    // Never through a link, never waiting on a pipe, and nothing but a regular file is kept.
    m_fd = ::open(EncodeFileName(path).constData(),
                  O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (m_fd < 0)
        return;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_state = State::Held;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return; // a file system without locks: Unavailable
        if (std::chrono::steady_clock::now() >= deadline) {
            m_state = State::Busy;
            return;
        }
        // Another instance writes a profile in a few milliseconds; asking again this often
        // costs nothing and takes the lock soon after it is let go.
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

ProfileLock::~ProfileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // lets go of the lock
}

} // namespace quendral
