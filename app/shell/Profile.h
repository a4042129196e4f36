#pragma once

// The program's only persistent state: the recently-used file list, the print preview's page
// count, the order in which Tab takes the symptoms and when the case library was last backed up,
// kept in a small INI file named after the executable:
//
//   [Recent File List]
//   File1=/home/anna/cases/jones.doc
//   File2=/home/anna/cases/smith.doc
//
//   [Settings]
//   PreviewPages=2
//   SymptomsInNumberOrder=1
//   LastVerifiedBackup=2026-11-03T17:42:10Z
//   BackupReminderDays=7
//   Library=/home/anna/.local/share/quendral/library.sqlite
//   LibraryLockAfterMinutes=10
//
// QSettings would write the first group's name as "Recent%20File%20List" and drop comments, so
// the file is read and written here, with the names exactly as above and everything else in the
// file kept as the user or another program left it. File names are stored as the bytes the
// file system knows them by, which need not be UTF-8.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace quendral {

class Profile {
public:
    // The recently-used list holds File1 to File4; anything beyond is not kept.
    static constexpr int kMaxRecentFiles = 4;
    // A profile larger than this is not read (it was not written by us, and its content is
    // kept by setting it aside rather than by reading it into memory).
    static constexpr qint64 kMaxProfileBytes = qint64{32} * 1024 * 1024;

    explicit Profile(QString path);

    // "quendral.ini" in the user's configuration folder (~/.config unless XDG_CONFIG_HOME
    // says otherwise). Empty when the user has no home folder (see HomeFolder()): a profile
    // with an empty path reads as missing and is never written.
    static QString DefaultPath();

    QString Path() const { return m_path; }

    // How the last Load() went.
    enum class State {
        Read,       // the file was read (what it holds may still be nothing of ours)
        Missing,    // no file yet
        NotRegular, // a folder, pipe, socket or device: never opened for long, never replaced
        Unreadable, // a file that cannot be read (permissions, size): set aside by Save()
    };

    // Replaces the values in memory with those of the file. It never fails: whatever cannot
    // be read reads as empty (no recent files, PreviewPages 0). Unknown groups and keys are
    // ignored; File1 to File4 are taken in number order, blank ones skipped. A damaged line
    // (not text, or a key without a value) spoils only itself.
    State Load();

    // Writes the file atomically: a complete new profile replaces the old one, or the old one
    // stays as it was and false comes back with the reason in `error`. The folder is created
    // when missing. Only the keys this program owns change: every other group, key, comment
    // and blank line of the file as it is on disk at that moment is written back as it was.
    // A file that cannot be read is first renamed to "<name>.unreadable" (or
    // "<name>.unreadable.2" and so on, when that is taken); SetAsidePath() then names it.
    //
    // PreviewPages is written only when it is not 0. A 0 means that this run never learnt a
    // page count (the file had none when it was loaded), so a count already in the file, for
    // instance one written meanwhile by another window of the program, is kept rather than
    // thrown away.
    [[nodiscard]] bool Save(QString* error = nullptr);

    // Where the last Save() put an unreadable profile; empty when it did not.
    QString SetAsidePath() const { return m_setAside; }

    QStringList RecentFiles() const { return m_recentFiles; }
    // Keeps the first kMaxRecentFiles usable entries. Blank entries and paths that contain a
    // line break (or another control character the file could not hold on one line) are
    // dropped: storing them would break the file for every later start.
    void SetRecentFiles(const QStringList& files);

    int PreviewPages() const { return m_previewPages; }
    // Negative counts are taken as 0 (none).
    void SetPreviewPages(int pages);

    // Whether Tab takes the symptoms in the order of their numbers (1), or in the order the
    // sheet lays them down (0); empty when the file does not say (or says something else).
    // Like PreviewPages, an empty value is never written: Save() keeps what the file has.
    std::optional<bool> SymptomsInNumberOrder() const { return m_symptomsInNumberOrder; }
    void SetSymptomsInNumberOrder(std::optional<bool> inNumberOrder) {
        m_symptomsInNumberOrder = inNumberOrder;
    }

    // When the newest backup of the case library that was read back whole was made (UTC), and
    // after how many days without a newer one the window reminds the practitioner (0: never).
    // A time and a number, nothing of a patient. Empty when the file does not say (or says
    // something else); like PreviewPages, an empty value is never written.
    std::optional<QDateTime> LastVerifiedBackup() const { return m_lastVerifiedBackup; }
    void SetLastVerifiedBackup(std::optional<QDateTime> madeAt);
    std::optional<int> BackupReminderDays() const { return m_backupReminderDays; }
    // Negative counts are taken as empty.
    void SetBackupReminderDays(std::optional<int> days);

    // The case library the window opens, and the minutes without use after which it locks
    // itself (0 never): where a library is, and how long it stays open, tell nothing of a
    // patient. Like the values above, an empty one is never written.
    std::optional<QString> LibraryLocation() const { return m_libraryLocation; }
    void SetLibraryLocation(std::optional<QString> location) {
        m_libraryLocation = std::move(location);
    }
    std::optional<int> LibraryLockAfterMinutes() const { return m_libraryLockAfter; }
    void SetLibraryLockAfterMinutes(std::optional<int> minutes) { m_libraryLockAfter = minutes; }

    // Whether `path` can be stored as one value of the profile.
    static bool IsStorablePath(const QString& path);

private:
    QString m_path;
    QStringList m_recentFiles;
    int m_previewPages = 0;
    std::optional<bool> m_symptomsInNumberOrder;
    std::optional<QDateTime> m_lastVerifiedBackup;
    std::optional<int> m_backupReminderDays;
    std::optional<QString> m_libraryLocation;
    std::optional<int> m_libraryLockAfter;
    QString m_setAside;
};

// Keeps two running instances of the program from reading, merging and writing back the
// profile at the same time, where the later write would drop what the earlier one added.
// The lock is taken on "<profile>.lock" beside the profile (flock(2), so a program that dies
// leaves no stale lock behind) and held until the object goes.
class ProfileLock {
public:
    // Long enough for any write of another instance; short enough that a window waiting for
    // a stuck one is not frozen for long.
    static constexpr std::chrono::milliseconds kDefaultWait{2000};

    enum class State {
        Held,        // this instance may read and write the profile
        Busy,        // another instance held it for the whole wait
        Unavailable, // no lock can be had here (no home, a read-only folder, something other
                     // than a regular file in its place): the profile is used without one
    };

    explicit ProfileLock(const QString& profilePath, std::chrono::milliseconds wait = kDefaultWait);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    State Status() const { return m_state; }
    static QString LockPath(const QString& profilePath);

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

} // namespace quendral
