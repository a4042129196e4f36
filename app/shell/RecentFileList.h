#pragma once

// The File menu's list of recently used documents: newest first, at most four, each shown as
// a numbered entry whose path is shortened to fit a menu.

#include <QString>
#include <QStringList>

namespace quendral {

class RecentFileList {
public:
    static constexpr int kCapacity = 4;
    // Longest display name, in characters, that an entry shows.
    static constexpr int kMaxDisplayLength = 30;

    // Takes the list as the profile holds it (newest first): every entry is made absolute and
    // clean, later copies of an entry and entries the profile could not hold are dropped, and
    // the list is cut to kCapacity.
    void SetFiles(const QStringList& files);

    // Puts `path`, made absolute and clean, at the top, removing an earlier copy of it; the
    // oldest entry falls off when the list is full. Returns false, changing nothing, for an
    // empty path or one with a line break, which the profile could not keep.
    [[nodiscard]] bool Add(const QString& path);
    // Removes `path` (compared after making it absolute and clean); unknown paths are ignored.
    void Remove(const QString& path);
    void Clear() { m_files.clear(); }

    QStringList Files() const { return m_files; }
    int Size() const { return static_cast<int>(m_files.size()); }
    bool IsEmpty() const { return m_files.isEmpty(); }

    // The entry at `index` (0 is the newest) shortened by AbbreviatePath(); empty when there is
    // no such entry.
    QString DisplayName(int index) const;
    // The menu item text: "&1 " and the display name for the newest entry, with every '&' of
    // the name doubled so that none of them becomes a keyboard mnemonic.
    QString MenuText(int index) const;

    // An absolute path with "." and ".." resolved and no doubled or trailing '/'. Symbolic
    // links are left alone: the file need not exist any more.
    static QString Normalize(const QString& path);

    // Shortens `path` to at most kMaxDisplayLength characters the way a File menu does:
    //   the whole path when it fits;
    //   else the first folder, "..." and as many trailing components as fit
    //        ("/home/.../cases/jones.doc");
    //   else "/.../" and the file name;
    //   else the file name alone, cut to fit with "..." at its end.
    static QString AbbreviatePath(const QString& path);

private:
    QStringList m_files;
};

} // namespace quendral
