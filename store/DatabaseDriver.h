#pragma once

// The few things that differ between the databases a library can live in: where it is and how
// a connection to it is made safe, how a new library comes into being without ever being seen
// half made, a type name or two in the schema, how a transaction that writes begins, and what
// the database's errors mean. Everything else (the schema, its migrations, every query) is
// the same for all of them, so that another database is one more driver.
//
// A driver object belongs to one library, and the library to one thread: Qt SQL connections
// work only in the thread that made them.

#include "store/LibraryError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>
#include <string_view>

namespace quendral::store {

// One Qt SQL connection under a name of its own, so that any number of libraries (one per
// thread, or several on one) never share one; removed again when this goes.
class Connection {
public:
    explicit Connection(const QString& qtDriver);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase& Database() { return m_database; }
    // Closes it for good; a SQLite library takes its log and shared-memory files away here.
    void Close();

private:
    QString m_name;
    QSqlDatabase m_database;
};

class DatabaseDriver {
public:
    virtual ~DatabaseDriver() = default;

    // The library's location as the user gave it, for messages.
    virtual QString Shown() const = 0;
    // The Qt SQL driver a Connection for this database is made with.
    virtual QString QtDriver() const = 0;

    // Opens `connection` to the existing library, after making its place safe. Writes
    // nothing: what is there may turn out to be no library, or the wrong passphrase may come.
    virtual LibraryResult<Done> Open(Connection& connection) = 0;
    // Whether the database could be opened only as a damaged one, for reading what still
    // reads: writing into it could overwrite what is left.
    virtual bool OpenedDamaged() const = 0;
    // Settles what the database keeps for good before the first write (SQLite's log mode).
    virtual LibraryResult<Done> PrepareToWrite(Connection& connection) = 0;

    // A new library is built through OpenNew's connection where nobody finds it; after that
    // connection is closed, Publish makes it the library at the location, or fails when
    // something came to be there meanwhile. Discard removes a new library not published.
    virtual LibraryResult<Done> OpenNew(Connection& connection) = 0;
    virtual LibraryResult<Done> Publish() = 0;
    virtual void Discard() = 0;
    // For a restore: a new library built like OpenNew's, but allowed to take the place of the
    // library at the location. BuildingLocation names it while it is built, so that it can be
    // opened and checked whole before PublishReplacing puts it in the old one's place in one
    // step, leaving nothing of the old behind (its log included). PublishReplacing refuses,
    // and changes nothing, while another program holds the old library open in a read.
    virtual LibraryResult<Done> OpenReplacement(Connection& connection) = 0;
    virtual QString BuildingLocation() const = 0;
    virtual LibraryResult<Done> PublishReplacing() = 0;

    // Moves everything the log holds into the database file and empties the log, so that no
    // copy of a page that was overwritten or freed stays readable there. Busy when another
    // program's read kept part of the log in use.
    virtual LibraryResult<Done> ClearLog(Connection& connection) = 0;

    // A schema statement in this database's words: "{bytes}" becomes its type for bytes.
    virtual QString Render(std::string_view statement) const = 0;
    // Begins a transaction that will write, taking the write lock at once, so that two
    // programs never both read a row and then both write it.
    virtual QString BeginWrite() const = 0;
    // Run first in a read transaction whose queries must all see the library as it was at one
    // moment (a backup), whatever other programs commit meanwhile; empty where every read
    // transaction already does (SQLite's, from its first read on).
    virtual QString ReadSnapshot() const = 0;
    // Added to a SELECT of a row of `table` that the transaction is about to change.
    virtual QString ForUpdate(std::string_view table) const = 0;
    // Run first in a transaction that may make a patient or a colleague, so that two programs
    // never both find one missing and both make it; empty where BeginWrite already serialises.
    virtual QString SerialiseCreation() const = 0;
    // Run just before a transaction that wrote commits, so that other programs hear of the
    // change; empty where the database has no way to tell them.
    virtual QString AnnounceChange() const = 0;
    // The name under which changes are announced (see CaseLibrary::WatchChanges); empty where
    // the database has none.
    virtual QString ChangeChannel() const = 0;
    // Whether the last error described meant that the connection went (a server stopped, a
    // network gone): the library then connects again before its next call.
    virtual bool ConnectionLost() const = 0;
    // Called before each of the library's calls: finds out whether a connection that has sat
    // idle for a while is still there, since one whose server restarted meanwhile learns it
    // only when it next asks, and would fail that call though the server is back. A connection
    // found gone counts as lost (ConnectionLost).
    virtual LibraryResult<Done> CheckConnection(Connection& connection) = 0;

    virtual bool IsUniqueViolation(const QSqlError& error) const = 0;
    // A row that names another row which is not there (a visit's patient).
    virtual bool IsMissingReference(const QSqlError& error) const = 0;
    // The error as the library reports it: Busy, Damaged, NotALibrary, Unreachable or
    // StorageFailed, with
    // `doing` ("reading the library") and the cause in the message.
    virtual LibraryError Describe(const QSqlError& error, const QString& doing) const = 0;
};

// The driver for a library's location: a postgresql:// (or postgres://) connection URI for a
// PostgreSQL server, anything else a file name (SQLite).
std::unique_ptr<DatabaseDriver> DriverFor(const QString& location);

} // namespace quendral::store
