/*
 * Turns file names from bytes into QString and back, and builds path clean-up, home folder lookup
 * and a bounded file read on that pair. Inside the program a path is a QString in which
 * undecodable bytes travel as lone surrogates; it becomes bytes again just before a system call.
 * HomeFolder asks the environment first and the password database second, and XdgFolder falls back
 * on HomeFolder. ReadRegularFile checks the path, opens it, then checks the open descriptor before
 * it reads.
 */
#include "files/FileSystem.h"

#include <QStringDecoder>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quendral {

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

// Whether `folder` may serve as a home: absolute, and not the top of the file system.
bool IsUsableHome(const QString& folder) {
    // The leading '/' is tested on the raw value because AbsoluteFileName would make a relative
    // one absolute. The second test uses the cleaned path, so "//" and "/home/.." are refused as
    // well.
    return folder.startsWith(u'/') && AbsoluteFileName(folder) != QLatin1String("/");
}

// The home the password database records for the user running the program.
QString PasswordDatabaseHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report, and a positive value is only a hint, so the
    // loop below doubles the buffer on ERANGE.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // pw_dir points into `buffer`, so it has to be decoded before the buffer goes away. `found`
    // stays null when the user has no entry.
    return found && found->pw_dir ? DecodeFileName(found->pw_dir) : QString();
}

// Length of the valid UTF-8 sequence at the start of `bytes`, or 0 when there is none.
qsizetype ValidSequenceLength(QByteArrayView bytes) {
    // Plain char may be signed, and a byte from 0x80 up would then compare as negative. `bytes`
    // must not be empty, since the lead byte is read unchecked.
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // The smallest code point that needs this length. E0 80 AF decodes to 0x2F, below 0x800, and
    // is refused as overlong.
    char32_t minimum = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name; without this test the loop would read past the
    // view.
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (at(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString DecodeFileName(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = strict.decode(bytes);
    if (!strict.hasError())
        return text;

    // The strict result may contain replacement characters, so it is dropped and the name is
    // rebuilt piece by piece: 'a', 0xFF, 'b' becomes 'a', U+DCFF, 'b'.
    text.clear();
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = ValidSequenceLength(bytes.sliced(i));
        if (length == 0) {
            text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            text += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        }
    }
    return text;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        const QChar c = name.at(i);
        // Pairs must be recognised before escapes: U+1F480 is stored as D83D DC80, and its second
        // half alone would pass for the escaped byte 0x80.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            bytes += QStringView(name).sliced(i, 2).toUtf8();
            i += 2;
            continue;
        }
        if (c.isSurrogate()) {
            const char16_t unit = c.unicode();
            // An escaped byte goes back as itself; any other lone surrogate has no bytes.
            bytes += unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF
                         ? char(unit - kEscapeBase)
                         : '?';
        } else {
            bytes += QStringView(&c, 1).toUtf8();
        }
        ++i;
    }
    return bytes;
}

// Fails for a lone U+D800, which comes back as '?', and also for escapes that together spell valid
// UTF-8: U+DCC3 U+DCA9 encodes to C3 A9 and returns as one character.
bool IsEncodableFileName(const QString& name) {
    return DecodeFileName(EncodeFileName(name)) == name;
}

QString AbsoluteFileName(const QString& path) {
    if (path.isEmpty())
        return {};
    QString full = path;
    if (!path.startsWith(u'/')) {
        char folder[PATH_MAX];
        if (::getcwd(folder, sizeof folder))
            full = DecodeFileName(folder) + u'/' + path;
    }
    QStringList kept;
    // Works on the text alone: "/a/./b//../c/" gives "/a/c", and ".." at the top is dropped. A
    // ".." after a symbolic link removes the link's name, wherever the link leads.
    for (const QString& part : full.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    return u'/' + kept.join(u'/');
}

QString FileNameOf(const QString& path) {
    // Without a '/', lastIndexOf gives -1 and the whole path is returned; a path ending in '/'
    // gives an empty name.
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

QString DescribeSystemError(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("No such file or folder");
    case ENAMETOOLONG:
        return QStringLiteral("File name too long");
    case ENOTDIR:
        return QStringLiteral("A part of the path is not a folder");
    case ELOOP:
        return QStringLiteral("Too many levels of symbolic links");
    case EACCES:
    case EPERM:
        return QStringLiteral("Permission denied");
    case EROFS:
        return QStringLiteral("The file system is read-only");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("The disk is full");
    case EISDIR:
        return QStringLiteral("It is a folder");
    case EIO:
        return QStringLiteral("Input/output error");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString HomeFolder() {
    // An unset HOME decodes to an empty string, which IsUsableHome refuses, so it takes the same
    // fallback as a relative one.
    const QString variable = DecodeFileName(qgetenv("HOME"));
    if (IsUsableHome(variable))
        return AbsoluteFileName(variable);
    const QString recorded = PasswordDatabaseHome();
    return IsUsableHome(recorded) ? AbsoluteFileName(recorded) : QString();
}

QString XdgFolder(const char* variable, const char* belowHome) {
    // A relative value is to be ignored, as the XDG base directory rules say.
    const QString value = DecodeFileName(qgetenv(variable));
    if (value.startsWith(u'/'))
        return AbsoluteFileName(value);
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + u'/' + QLatin1String(belowHome);
}

ReadResult ReadRegularFile(const QString& path, qint64 maxBytes) {
    ReadResult result;
    const QByteArray name = EncodeFileName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        result.error = errno;
        result.status = result.error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
        return result;
    }
    // Checked before opening as well: opening a device can have effects of its own.
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadResult::NotRegular;
        return result;
    }
    // Spares reading a file already known to be too large. The loop still counts, because some
    // files, such as those in /proc, report a size of 0.
    if (info.st_size > maxBytes) {
        result.status = ReadResult::TooLarge;
        return result;
    }
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.status = result.error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
        return result;
    }
    // fstat describes the file actually opened, whatever the path has come to name since the first
    // check.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = ReadResult::NotRegular;
        return result;
    }
    // The size can change between the check and the read; reading one byte more than allowed
    // shows whether it did.
    QByteArray content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            // Saved before close, which may overwrite errno.
            result.error = errno;
            ::close(fd);
            result.status = ReadResult::Failed;
            return result;
        }
        if (count == 0)
            break;
        content.append(buffer, count);
        // Exactly `maxBytes` is still accepted. What was read so far is discarded:
        // `result.content` is filled only on Ok.
        if (content.size() > maxBytes) {
            ::close(fd);
            result.status = ReadResult::TooLarge;
            return result;
        }
    }
    ::close(fd);
    result.status = ReadResult::Ok;
    result.content = std::move(content);
    return result;
}

} // namespace quendral
