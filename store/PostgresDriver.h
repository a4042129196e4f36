#pragma once

// A library in a database on a PostgreSQL server, through Qt SQL's PostgreSQL driver (Debian's
// libqt6sql6-psql, over libpq). Its location is a connection URI in libpq's form:
//
//   postgresql://[user@][host][:port]/database[?key=value&...]
//
// with a Unix socket's folder given as ?host=/run/postgresql, and libpq's own keys for TLS and
// the rest (sslmode, sslrootcert, sslcert, sslkey, connect_timeout, ...). A password is never
// part of the location, which stands on command lines and in the profile: it is given while
// the program runs (store/ServerLogin.h: asked, read from a descriptor, or from the desktop's
// keyring), or libpq finds one in the user's ~/.pgpass (or the file PGPASSFILE names), or the
// server knows the user without one (peer on a local socket, a TLS client certificate,
// Kerberos). A server that wants a password it did not get, or refuses the one it got, is
// reported as ServerPassword, so that the caller can ask for one. Over the network the server
// must prove who it is by its certificate (sslmode=verify-full) unless the URI lowers that
// itself. The server keeps only ids, times, revisions and sealed records.

#include "store/DatabaseDriver.h"

#include <QMap>
#include <chrono>
#include <optional>

namespace quendral::store {

// How long a save waits for a row another program is saving, and for a server to answer a
// connection, before it reports the library busy or the server unreachable.
inline constexpr int kServerLockTimeoutMs = 10000;
inline constexpr int kServerConnectTimeoutSeconds = 10;

// A location taken apart: what Qt's driver is given, or why it is no location.
struct ServerLocation {
    QString host; // a name, an address, or a socket's folder; empty: libpq's default
    int port = -1;
    QString database;
    QString user;
    QMap<QString, QString> options; // libpq's other keys
};
// Empty, with the reason in `problem`, for a URI that is not one this program takes.
std::optional<ServerLocation> ParseServerLocation(const QString& uri, QString* problem);

class PostgresDriver final : public DatabaseDriver {
public:
    static bool IsServerLocation(const QString& location);

    explicit PostgresDriver(QString location);

    QString Shown() const override { return m_location; }
    QString QtDriver() const override;

    LibraryResult<Done> Open(Connection& connection) override;
    bool OpenedDamaged() const override { return false; }
    LibraryResult<Done> PrepareToWrite(Connection& /*connection*/) override { return Done{}; }
    LibraryResult<Done> OpenNew(Connection& connection) override;
    LibraryResult<Done> Publish() override;
    void Discard() override;
    // A restore builds a new library beside the old one and renames it into place, which a
    // server database cannot do: a backup is restored into an empty database, built in place
    // as a new library is (see docs/practice-server.md), and refused over anything else.
    LibraryResult<Done> OpenReplacement(Connection& connection) override;
    QString BuildingLocation() const override;
    LibraryResult<Done> PublishReplacing() override;
    // The server keeps its own log; VACUUM frees the erased rows' space for reuse, which is
    // as far as a client can go (the server's own backups are the administrator's).
    LibraryResult<Done> ClearLog(Connection& connection) override;

    QString Render(std::string_view statement) const override;
    QString BeginWrite() const override;
    QString ReadSnapshot() const override;
    QString ForUpdate(std::string_view table) const override;
    QString SerialiseCreation() const override;
    QString AnnounceChange() const override;
    QString ChangeChannel() const override;
    bool ConnectionLost() const override { return m_lost; }
    // How long a connection may sit idle before the next call asks the server whether it is
    // still there; calls closer together (an import's) are taken on trust, since asking costs
    // a round trip.
    static constexpr std::chrono::milliseconds kIdleBeforeConnectionCheck{1000};
    LibraryResult<Done> CheckConnection(Connection& connection) override;
    bool IsUniqueViolation(const QSqlError& error) const override;
    bool IsMissingReference(const QSqlError& error) const override;
    LibraryError Describe(const QSqlError& error, const QString& doing) const override;

private:
    LibraryResult<Done> Connect(Connection& connection);

    QString m_location;
    // Set by Describe, which is const for every caller; cleared by the next connection.
    mutable bool m_lost = false;
    bool m_madeTables = false; // OpenNew found the database empty and built the library in it
    // Since when the connection has been known to answer.
    std::chrono::steady_clock::time_point m_answered;
};

} // namespace quendral::store
