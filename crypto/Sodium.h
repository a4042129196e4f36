#pragma once

namespace quendral::crypto {

// Starts libsodium once for the whole process; later calls only report the first outcome.
// Every part of this library that needs libsodium started calls it itself, so calling it
// early is for telling the user at start-up rather than at the first unlock; false means no
// key can be made or used on this machine.
bool InitialiseCrypto();

} // namespace quendral::crypto
