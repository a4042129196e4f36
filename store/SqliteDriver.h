#pragma once

// A library in one SQLite file, through Qt SQL's SQLite driver. The file and the log and
// shared-memory files SQLite keeps beside it are readable by their owner alone, in a folder
// only the owner can enter, whatever the umask; the log is written ahead (WAL), so that a
// program that is killed in the middle of a save leaves the last whole save behind, and
// readers in other programs never wait for a writer.

#include "store/DatabaseDriver.h"

#include <QByteArray>
#include <span>

namespace quendral::store {

// How long a save waits for another program that is writing the same library.
inline constexpr int kBusyTimeoutMs = 10000;

class SqliteDriver final : public DatabaseDriver {
public:
    explicit SqliteDriver(QString location);

    QString Shown() const override { return m_location; }
    QString QtDriver() const override;

    LibraryResult<Done> Open(Connection& connection) override;
    bool OpenedDamaged() const override { return m_damaged; }
    LibraryResult<Done> PrepareToWrite(Connection& connection) override;
    LibraryResult<Done> OpenNew(Connection& connection) override;
    LibraryResult<Done> Publish() override;
    void Discard() override;
    LibraryResult<Done> OpenReplacement(Connection& connection) override;
    QString BuildingLocation() const override { return QString::fromUtf8(m_newFile); }
    LibraryResult<Done> PublishReplacing() override;
    LibraryResult<Done> ClearLog(Connection& connection) override;

    QString Render(std::string_view statement) const override;
    QString BeginWrite() const override;
    // A deferred transaction reads one snapshot of the log from its first read on.
    QString ReadSnapshot() const override { return {}; }
    QString ForUpdate(std::string_view table) const override;
    QString SerialiseCreation() const override { return {}; }
    QString AnnounceChange() const override { return {}; }
    QString ChangeChannel() const override { return {}; }
    bool ConnectionLost() const override { return false; }
    LibraryResult<Done> CheckConnection(Connection&) override { return Done{}; }
    bool IsUniqueViolation(const QSqlError& error) const override;
    bool IsMissingReference(const QSqlError& error) const override;
    LibraryError Describe(const QSqlError& error, const QString& doing) const override;

private:
    struct Setting {
        const char* statement;
        const char* expected; // the answer it must give, or nullptr
    };

    LibraryResult<Done> Connect(Connection& connection, const QByteArray& file);
    LibraryResult<Done> OpenBuilding(Connection& connection, bool replacing);
    LibraryResult<Done> Apply(QSqlDatabase& database, std::span<const Setting> settings,
                              const QString& doing) const;

    QString m_location;
    QByteArray m_file;    // the database file, absolute, with links resolved once it exists
    QByteArray m_newFile; // where a new library is built until it is published
    bool m_damaged = false;
};

} // namespace quendral::store
