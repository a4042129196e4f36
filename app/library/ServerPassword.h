#pragma once

// The password of a library's PostgreSQL server, for the window: found in the desktop's keyring,
// or asked for in a small dialog that can remember it there. It is never written to the profile
// or into the library's location; the caller hands it to the store (store/ServerLogin.h), which
// keeps it in guarded memory for the rest of the run.
//
// When opening a library on a server fails with LibraryErrorKind::ServerPassword:
//
//   auto password = ServerPasswordFor(this, location, askedBefore);
//   if (password && store::SetServerPassword(location, std::move(*password)))
//       ...open the library again; should it fail with ServerPassword once more, call again
//       with askedBefore = true
//
// The keyring is the desktop's Secret Service (GNOME Keyring, KWallet's) through QtKeychain, the
// password kept under the service "Quendral" and the location as its key. Where the desktop
// has none, the password is asked each time, and the dialog says so.

#include "crypto/SecretBytes.h"

#include <QString>
#include <optional>

class QWidget;

namespace quendral {

// Where passwords are remembered; the desktop's keyring unless a test gives another.
class ServerKeyring {
public:
    enum class Outcome { Done, NotThere, NoKeyring };

    virtual ~ServerKeyring() = default;
    // The password kept for `location` (Done), or why there is none.
    virtual Outcome Find(const QString& location, std::optional<crypto::SecretBytes>* password) = 0;
    virtual Outcome Keep(const QString& location, const crypto::SecretBytes& password) = 0;
    virtual Outcome Forget(const QString& location) = 0;
};

// The desktop's keyring through QtKeychain. Each call waits for the keyring's answer in an event
// loop of its own.
ServerKeyring& DesktopKeyring();

// The password for the server of the library at `location`: the one the keyring keeps, when it
// keeps one and `askedBefore` is false; otherwise asked for through Prompts::Exec. With
// `askedBefore` the server refused the last one, so the one kept (which may have been it) is
// forgotten and the dialog says the password was not accepted. A password typed with "Remember
// it in the desktop's keyring" ticked is kept there. Empty when the user cancels or gives none.
std::optional<crypto::SecretBytes> ServerPasswordFor(QWidget* parent, const QString& location,
                                                     bool askedBefore,
                                                     ServerKeyring& keyring = DesktopKeyring());

} // namespace quendral
