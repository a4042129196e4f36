#pragma once

// A transaction that writes: begun with the write lock taken (see DatabaseDriver::BeginWrite),
// and rolled back when it goes without a commit, so that every way out of a save but its one
// successful end leaves the library as it was. Inside a transaction that is already open (a
// batch of many saves) it is a savepoint instead, so that each save is still whole or absent.

#include "store/DatabaseDriver.h"

namespace quendral::store {

class WriteTransaction {
public:
    WriteTransaction(QSqlDatabase& database, const DatabaseDriver& driver, bool nested = false);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // `doing` words a failure: "The visit could not be saved".
    LibraryResult<Done> Begin(const QString& doing);
    LibraryResult<Done> Commit(const QString& doing);

private:
    QSqlDatabase& m_database;
    const DatabaseDriver& m_driver;
    bool m_nested = false;
    bool m_open = false;
};

} // namespace quendral::store
