#pragma once

// A private home for one test: the XDG folders point into a fresh temporary folder, so the
// program's profile and desktop files never reach those of whoever runs the tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quendral::test {

class TestHome {
public:
    TestHome() {
        for (const char* folder : {"CONFIG", "DATA", "CACHE", "STATE"}) {
            qputenv(QByteArray("XDG_") + folder + "_HOME",
                    QFile::encodeName(FilePath(QString::fromLatin1(folder).toLower())));
        }
    }

    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Writes `content` to `path`, making its folder first.
inline bool WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A profile that keeps the backup reminder quiet: it has tests of its own, and elsewhere its box
// would only stand in the way of a test's first unlock.
inline constexpr char kProfileWithoutBackupReminder[] = "[Settings]\nBackupReminderDays=0\n";

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace quendral::test
