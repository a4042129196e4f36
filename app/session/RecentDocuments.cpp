#include "app/session/RecentDocuments.h"

#include "app/shell/Profile.h"

#include <utility>

namespace quendral {

RecentDocuments::RecentDocuments(Profile& profile, std::function<void(Profile&)> writeSettings,
                                 std::function<void(const QString&)> report, QObject* parent)
    : QObject(parent), m_profile(profile), m_writeSettings(std::move(writeSettings)),
      m_report(std::move(report)) {}

void RecentDocuments::TakeLoaded() {
    m_list.SetFiles(m_profile.RecentFiles());
    emit Changed();
}

QStringList RecentDocuments::MenuTexts() const {
    QStringList texts;
    for (int i = 0; i < m_list.Size(); ++i)
        texts << m_list.MenuText(i);
    return texts;
}

void RecentDocuments::Add(const QString& path) {
    // The document's own path is always one the list can hold.
    Change([&path](RecentFileList& list) { static_cast<void>(list.Add(path)); });
}

void RecentDocuments::Remove(const QString& path) {
    Change([&path](RecentFileList& list) { list.Remove(path); });
}

void RecentDocuments::WriteAtExit() {
    {
        const ProfileLock lock(m_profile.Path());
        if (lock.Status() == ProfileLock::State::Busy) {
            LockedOut();
        } else {
            MergeFromDisk();
            Save();
        }
    }
    ShowReports();
}

void RecentDocuments::Change(const std::function<void(RecentFileList&)>& change) {
    // One window at a time from reading the file to writing it back: two that overlap would
    // each write what they read plus their own entry, and the later write would drop the
    // earlier one's.
    {
        const ProfileLock lock(m_profile.Path());
        const bool lockedOut = lock.Status() == ProfileLock::State::Busy;
        if (!lockedOut)
            MergeFromDisk();
        change(m_list);
        emit Changed();
        if (lockedOut)
            LockedOut();
        else
            Save();
    }
    ShowReports();
}

void RecentDocuments::MergeFromDisk() {
    // What the file holds is the newest state when our own last write went through: any
    // later write came from another window of the program, which merged ours in first. After
    // a failed write our list is the newer one, and the file's entries only fill it up.
    QStringList files;
    const bool read = m_profile.Load() == Profile::State::Read;
    if (read && !m_writeFailed) {
        files = m_profile.RecentFiles();
    } else {
        files = m_list.Files();
        if (read)
            files += m_profile.RecentFiles();
    }
    m_list.SetFiles(files);
}

void RecentDocuments::Save() {
    m_profile.SetRecentFiles(m_list.Files());
    if (m_writeSettings)
        m_writeSettings(m_profile);
    QString error;
    const bool saved = m_profile.Save(&error);
    m_writeFailed = !saved;
    if (!m_profile.SetAsidePath().isEmpty()) {
        m_reports << (QStringLiteral("%1 could not be read. It has been kept as %2, and a new "
                                     "profile has been started.")
                          .arg(m_profile.Path(), m_profile.SetAsidePath()));
    }
    if (!saved)
        Failed(error);
}

void RecentDocuments::LockedOut() {
    // As after a failed write: the list in memory is the newer one, and the next write merges
    // the file's entries in behind it.
    m_writeFailed = true;
    Failed(QStringLiteral("%1 is in use by another running Quendral.").arg(m_profile.Path()));
}

void RecentDocuments::Failed(const QString& reason) {
    // Once per run: the list keeps working in memory, and the same words at every Open would
    // only be in the way.
    if (m_failureReported)
        return;
    m_failureReported = true;
    m_reports
        << QStringLiteral("The list of recently used files could not be saved.\n%1").arg(reason);
}

void RecentDocuments::ShowReports() {
    // Only once the lock is let go: a box waits for the user, and another window of the
    // program would wait for the lock all that time.
    const QStringList reports = std::exchange(m_reports, {});
    for (const QString& report : reports) {
        if (m_report)
            m_report(report);
    }
}

} // namespace quendral
