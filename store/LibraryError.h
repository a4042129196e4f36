#pragma once

// Why the case library could not do what it was asked. Nothing in the library throws: every
// call that can fail hands back its value or one of these, with a sentence for the user.

#include "crypto/Result.h"
#include "store/LibraryModel.h"

#include <QString>

namespace quendral::store {

enum class LibraryErrorKind {
    NoLibrary,       // nothing at the location
    AlreadyExists,   // a new library where something already is
    NotALibrary,     // a file or database that is no case library
    NewerVersion,    // written by a newer version of the program
    UnsafeLocation,  // a folder or file of another user, or one that is no regular file
    BadPassphrase,   // empty, too long or not UTF-8
    WrongPassphrase, // also a recovery code that opens nothing
    Locked,          // needs the key, and the library is locked
    Conflict,        // saved by another program since it was read
    NotFound,        // no such patient or visit
    Damaged,         // a record that does not open, or a database the system calls damaged
    Busy,            // another program kept the library to itself for too long
    Unreachable,     // the library's server cannot be reached (stopped, or the network gone)
    ServerPassword,  // the server wants a password: none was given, or it refused the one given
    StorageFailed,   // the database or the file system refused
    OutOfMemory,     // no guarded memory for a key
};

struct LibraryError {
    LibraryErrorKind kind = LibraryErrorKind::StorageFailed;
    QString message; // a whole sentence that says what happened and to what
    // For Conflict: the revision the row has now, which a save that overwrites names.
    Revision currentRevision = 0;
};

// The value, or the reason there is none.
template <class T> using LibraryResult = crypto::Result<T, LibraryError>;

// The value of a call that has nothing else to give.
struct Done {};

} // namespace quendral::store
