#include "Profile.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <utility>

namespace quendral {

namespace {

// Four paths of at most PATH_MAX (4096) bytes and a page count need about 16 KiB; a file much
// larger than that was not written by us, and reading it whole would only cost memory.
constexpr qint64 kMaxProfileBytes = 64 * 1024;

constexpr char kRecentGroup[] = "Recent File List";
constexpr char kSettingsGroup[] = "Settings";
constexpr char kPreviewPagesKey[] = "PreviewPages";

QString FileKey(int number) {
    return QStringLiteral("File%1").arg(number);
}

// What the reader keeps of a profile: the values of the two groups we know, first
// occurrence of a key wins (as it does for the Windows profile functions).
struct IniValues {
    QString files[Profile::kMaxRecentFiles];
    bool hasFile[Profile::kMaxRecentFiles] = {};
    QString previewPages;
    bool hasPreviewPages = false;
};

// Profiles are UTF-8; *ok tells whether `bytes` really were.
QString DecodeLine(QByteArrayView bytes, bool* ok) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    *ok = !decoder.hasError();
    return text;
}

IniValues ParseIni(const QByteArray& content) {
    IniValues values;
    // A profile is text: a NUL byte means this is some other kind of file, and nothing in it
    // should become a file name in the File menu.
    if (content.contains('\0'))
        return values;

    QByteArrayView rest(content);
    if (rest.startsWith("\xEF\xBB\xBF")) // a byte-order mark left by a Windows editor
        rest = rest.sliced(3);

    enum class Group { Other, Recent, Settings } group = Group::Other;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);

        bool ok = false;
        const QString text = DecodeLine(line, &ok);
        if (!ok)
            continue; // a damaged line spoils only itself

        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QString name = close < 0 ? QString() : trimmed.sliced(1, close - 1).trimmed();
            if (name.compare(QLatin1String(kRecentGroup), Qt::CaseInsensitive) == 0)
                group = Group::Recent;
            else if (name.compare(QLatin1String(kSettingsGroup), Qt::CaseInsensitive) == 0)
                group = Group::Settings;
            else
                group = Group::Other;
            continue;
        }

        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0 || group == Group::Other)
            continue;
        const QString key = text.first(equals).trimmed();
        // The value is kept exactly: a path may well begin or end with a blank, and may hold
        // '=' or ';'.
        const QString value = text.sliced(equals + 1);

        if (group == Group::Recent) {
            for (int number = 1; number <= Profile::kMaxRecentFiles; ++number) {
                if (key.compare(FileKey(number), Qt::CaseInsensitive) != 0)
                    continue;
                if (!values.hasFile[number - 1]) {
                    values.files[number - 1] = value;
                    values.hasFile[number - 1] = true;
                }
                break;
            }
        } else if (key.compare(QLatin1String(kPreviewPagesKey), Qt::CaseInsensitive) == 0 &&
                   !values.hasPreviewPages) {
            values.previewPages = value;
            values.hasPreviewPages = true;
        }
    }
    return values;
}

// The whole profile, or an empty array for anything we should not or cannot read.
QByteArray ReadProfileBytes(const QString& path) {
    // Only a regular file: opening a FIFO or a device for reading could block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxProfileBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The size can change between the check and the read; read one byte more than allowed to
    // see whether it did.
    QByteArray content = file.read(kMaxProfileBytes + 1);
    if (content.size() > kMaxProfileBytes)
        return {};
    return content;
}

int ParsePreviewPages(const QString& text) {
    bool ok = false;
    const int pages = text.trimmed().toInt(&ok);
    return ok && pages > 0 ? pages : 0;
}

} // namespace

Profile::Profile(QString path) : m_path(std::move(path)) {}

QString Profile::DefaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    // Named after the executable, "quendral", whatever the process happens to be called (the
    // tests, for one, run under other names and must find the same file).
    return folder + QStringLiteral("/quendral.ini");
}

bool Profile::IsStorablePath(const QString& path) {
    if (path.trimmed().isEmpty() || !path.isValidUtf16())
        return false;
    for (const QChar c : path) {
        if (c == u'\n' || c == u'\r' || c == u'\0')
            return false;
    }
    return true;
}

void Profile::Load() {
    const IniValues values = ParseIni(ReadProfileBytes(m_path));
    QStringList files;
    for (const QString& file : values.files) {
        if (IsStorablePath(file))
            files.append(file);
    }
    m_recentFiles = files;
    m_previewPages = values.hasPreviewPages ? ParsePreviewPages(values.previewPages) : 0;
}

void Profile::setRecentFiles(const QStringList& files) {
    m_recentFiles.clear();
    for (const QString& file : files) {
        if (m_recentFiles.size() == kMaxRecentFiles)
            break;
        if (IsStorablePath(file))
            m_recentFiles.append(file);
    }
}

void Profile::setPreviewPages(int pages) {
    m_previewPages = pages > 0 ? pages : 0;
}

bool Profile::Save(QString* error) const {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    int previewPages = m_previewPages;
    if (previewPages == 0) {
        const IniValues old = ParseIni(ReadProfileBytes(m_path));
        if (old.hasPreviewPages)
            previewPages = ParsePreviewPages(old.previewPages);
    }

    QByteArray content;
    content += '[';
    content += kRecentGroup;
    content += "]\n";
    int number = 0;
    for (const QString& file : m_recentFiles) {
        // setRecentFiles() already keeps such paths out; this holds the line even if that
        // ever changes.
        if (!IsStorablePath(file) || number == kMaxRecentFiles)
            continue;
        content += FileKey(++number).toLatin1();
        content += '=';
        content += file.toUtf8();
        content += '\n';
    }
    content += "\n[";
    content += kSettingsGroup;
    content += "]\n";
    if (previewPages != 0) {
        content += kPreviewPagesKey;
        content += '=';
        content += QByteArray::number(previewPages);
        content += '\n';
    }

    QString reason;
    if (!WriteFileAtomically(m_path, content, &reason))
        return fail(reason);
    return true;
}

} // namespace quendral
