#pragma once

// Passwords for the PostgreSQL servers libraries live on, given while the program runs: asked
// on the terminal, read from a descriptor, or found in the desktop's keyring. They are held in
// guarded memory for the life of the process and nowhere else: never in a location (which
// stands on command lines and in the profile), never in a message, never on disk. A library
// that connects again after its server was away takes the password from here again.
//
// Where none is given, libpq goes its own ways as before: ~/.pgpass, peer authentication on a
// local socket, a TLS client certificate.
//
// A password belongs to a role on a server, not to one database of it: it is kept by the host,
// port and user a location names, so that a copy of the library to another database of the
// same server needs it only once. Safe to call from any thread.

#include "crypto/SecretBytes.h"

#include <QString>
#include <functional>
#include <string_view>

namespace quendral::store {

// The server and role of a server location ("host|port|user"); empty for a file or a
// location that is none.
QString ServerLoginOf(const QString& location);

// Keeps `password` for the server and role of `location`, in place of one kept before.
// False (nothing kept) when the location names no server.
bool SetServerPassword(const QString& location, crypto::SecretBytes password);
void ForgetServerPassword(const QString& location);
bool HasServerPassword(const QString& location);

// Hands the password kept for `location`'s server and role to `use` as UTF-8 text, read in
// place while no other thread can let it go; false, and `use` is not called, when none is kept.
bool WithServerPassword(const QString& location,
                        const std::function<void(std::string_view password)>& use);

} // namespace quendral::store
