#pragma once

// The library's tables, written as data: one list of migrations, each a version and the
// statements that bring a library from the version before to it. Every database runs the same
// statements (the driver renders the one type name that differs), and a library records each
// version it reached, so that a library of any older version is brought up to date in order
// and in one transaction: all of the missing steps or none.
//
// The tables `library` and `key_slots` are read before a library is unlocked, which is before
// any migration runs: a later version may add columns to them, but never take away or change
// what unlocking reads.

#include "store/DatabaseDriver.h"
#include "store/LibraryError.h"

#include <QSqlDatabase>
#include <span>
#include <string_view>

namespace quendral::store {

// The texts are static tables of the program: a library keeps only views of them.
struct Migration {
    int version;
    std::string_view purpose;
    std::span<const std::string_view> statements;
};

// This program's schema, from version 1 on.
std::span<const Migration> LibrarySchema();

// The last version of `schema`.
int LatestVersion(std::span<const Migration> schema);

// The version a database has reached: 0 for an empty database; NotALibrary for one that holds
// tables but no record of versions.
LibraryResult<int> SchemaVersion(QSqlDatabase& database, const DatabaseDriver& driver);

// Brings the database to the last version of `schema` in one transaction and returns that
// version. A database of a newer version than `schema` knows is refused (NewerVersion) and
// left as it is; so is one where a step fails.
LibraryResult<int> Migrate(QSqlDatabase& database, const DatabaseDriver& driver,
                           std::span<const Migration> schema);

} // namespace quendral::store
