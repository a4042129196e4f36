#pragma once

// Passphrases for the command line: read from a descriptor the caller opened (a pipe from a
// password manager, a file a script keeps), or asked on the terminal without echo. Never taken
// from the arguments, which any user of the machine can read in the process list.

#include "crypto/SecretBytes.h"
#include "store/LibraryError.h"

#include <QString>

namespace quendral {

// One line from descriptor `fd`: up to a line break, which is not part of it, or to the end.
// Read a byte at a time, so that a second passphrase on the next line of the same descriptor
// is left for the next call.
// `what` names it in messages ("passphrase", "server password").
store::LibraryResult<crypto::SecretBytes>
ReadPassphrase(int fd, const QString& what = QStringLiteral("passphrase"));

// Whether there is a terminal to ask on.
bool HasTerminal();

// Shows `prompt` on the terminal and reads one line with echo off; echo comes back however
// the reading ends, an interrupt included. `what` and `option` name the secret and the option
// that gives it otherwise in messages.
store::LibraryResult<crypto::SecretBytes>
AskPassphrase(const QString& prompt, const QString& what = QStringLiteral("passphrase"),
              const QString& option = QStringLiteral("--passphrase-fd"));

} // namespace quendral
