#pragma once

// The File menu's recently-used files, as every window of the program shares them through the
// profile. A change is written at once, under the profile's lock, merged with what another
// window wrote meanwhile: a run that ends without an exit (a crash, a power cut) keeps its
// list, and two windows that overlap never drop each other's entries.

#include "app/shell/RecentFileList.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace quendral {

class Profile;

class RecentDocuments : public QObject {
    Q_OBJECT
public:
    // `writeSettings` puts the run's other settings into the profile just before each write;
    // `report` tells the user what went wrong with the profile, once the lock is let go.
    RecentDocuments(Profile& profile, std::function<void(Profile&)> writeSettings,
                    std::function<void(const QString&)> report, QObject* parent = nullptr);

    // Takes the list the profile was loaded with.
    void TakeLoaded();

    const RecentFileList& List() const { return m_list; }
    QStringList MenuTexts() const;

    void Add(const QString& path);
    void Remove(const QString& path);
    // The last write of the run, after the window has closed.
    void WriteAtExit();

signals:
    // The list changed: the menu shows MenuTexts().
    void Changed();

private:
    // Applies `change` to the list as it is now on disk and writes the list back at once.
    void Change(const std::function<void(RecentFileList&)>& change);
    // Takes in what another window of the program wrote since the last write.
    void MergeFromDisk();
    void Save();
    // Another window kept the profile locked for the whole wait: nothing is written this time.
    void LockedOut();
    void Failed(const QString& reason);
    void ShowReports();

    Profile& m_profile;
    std::function<void(Profile&)> m_writeSettings;
    std::function<void(const QString&)> m_report;
    RecentFileList m_list;
    // The last write failed: the list in memory holds entries the file lacks.
    bool m_writeFailed = false;
    bool m_failureReported = false;
    QStringList m_reports; // to be shown once the profile is let go
};

} // namespace quendral
