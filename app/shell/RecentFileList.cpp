#include "app/shell/RecentFileList.h"

#include "app/shell/Profile.h"
#include "files/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {

namespace {

// Lengths count characters as the user sees them in the menu, so a letter outside the Basic
// Multilingual Plane counts once and is never cut in half.
qsizetype CharacterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The second half of a pair adds nothing; a lone half (a byte of a file name that is
        // not UTF-8) is one character of its own.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString FirstCharacters(const QString& text, qsizetype count) {
    qsizetype end = 0;
    for (qsizetype taken = 0; end < text.size() && taken < count; ++taken) {
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    }
    return text.first(end);
}

} // namespace

QString RecentFileList::Normalize(const QString& path) {
    return AbsoluteFileName(path);
}

void RecentFileList::SetFiles(const QStringList& files) {
    m_files.clear();
    for (const QString& file : files) {
        if (m_files.size() == kCapacity)
            break;
        const QString path = Normalize(file);
        if (Profile::IsStorablePath(path) && !m_files.contains(path))
            m_files.append(path);
    }
}

bool RecentFileList::Add(const QString& path) {
    const QString normalized = Normalize(path);
    if (!Profile::IsStorablePath(normalized))
        return false;
    m_files.removeAll(normalized);
    m_files.prepend(normalized);
    while (m_files.size() > kCapacity)
        m_files.removeLast();
    return true;
}

void RecentFileList::Remove(const QString& path) {
    m_files.removeAll(Normalize(path));
}

QString RecentFileList::DisplayName(int index) const {
    if (index < 0 || index >= m_files.size())
        return {};
    return AbbreviatePath(m_files.at(index));
}

QString RecentFileList::MenuText(int index) const {
    if (index < 0 || index >= m_files.size())
        return {};
    QString name = DisplayName(index);
    name.replace(u'&', QStringLiteral("&&"));
    // A tab in a menu text starts the shortcut column; a file name may contain one.
    name.replace(u'\t', u' ');
    return QStringLiteral("&%1 ").arg(index + 1) + name;
}

QString RecentFileList::AbbreviatePath(const QString& path) {
    const auto fits = [](const QString& text) { return CharacterCount(text) <= kMaxDisplayLength; };
    if (fits(path))
        return path;

    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return FirstCharacters(path, kMaxDisplayLength);
    const QString root = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    const QString& name = parts.last();

    // Keep the first folder, leave out at least one folder after it and keep as many of the
    // trailing components as fit. Each further component only makes the text longer, so the
    // components are taken from the end until the next one would not fit: the work grows with
    // the length of the path, however many components it has.
    const QString head = root + parts.first() + QStringLiteral("/.../");
    const qsizetype headLength = CharacterCount(head);
    qsizetype length = headLength;
    qsizetype kept = 0;
    while (kept < parts.size() - 2) {
        const qsizetype next = CharacterCount(parts.at(parts.size() - 1 - kept)) + (kept ? 1 : 0);
        if (length + next > kMaxDisplayLength)
            break;
        length += next;
        ++kept;
    }
    if (kept >= 1)
        return head + parts.sliced(parts.size() - kept).join(u'/');
    if (parts.size() >= 2) {
        QString candidate = root + QStringLiteral(".../") + name;
        if (fits(candidate))
            return candidate;
    }
    if (fits(name))
        return name;
    return FirstCharacters(name, kMaxDisplayLength - 3) + QStringLiteral("...");
}

} // namespace quendral
