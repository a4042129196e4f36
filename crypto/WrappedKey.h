#pragma once

// Ways into a library: copies of the library key, each sealed (XChaCha20-Poly1305) under a key
// made from one secret, a passphrase or a recovery code. There may be any number of copies of
// the one key, one per colleague and way; removing a copy needs no record re-encrypted, and
// changing a passphrase seals the same key again under a new salt.
//
// Serialised as
//     version 1 | kind 1 | salt 16 | opsLimit u64 | memLimit u64
//     | libraryId: u16 length, bytes | slotId: u16 length, bytes | nonce 24 | sealed key 48
// with numbers little-endian. Everything before the nonce is the associated data of the
// sealing, so a copy taken to another library or slot, or given a different cost, is refused.

#include "crypto/Bytes.h"
#include "crypto/LibraryKey.h"
#include "crypto/PassphraseKdf.h"
#include "crypto/RecoveryCode.h"
#include "crypto/Result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quendral::crypto {

inline constexpr std::uint8_t kWrappedKeyVersion = 1;

enum class WayIn : std::uint8_t {
    Passphrase = 1,
    RecoveryCode = 2,
};

// Where a wrapped key belongs: the library and its slot (the row that stores it).
struct KeySlot {
    std::string libraryId;
    std::string slotId;
    friend bool operator==(const KeySlot&, const KeySlot&) = default;
};

struct WrappedKey {
    WayIn kind = WayIn::Passphrase;
    KeySlot slot;
    Salt salt{};
    KdfCost cost; // zero for a recovery code, whose key needs no stretching
    std::array<unsigned char, 24> nonce{};
    std::array<unsigned char, kLibraryKeySize + 16> sealedKey{};
};

enum class UnwrapError {
    WrongWayIn,      // a passphrase offered to a recovery code's copy, or the other way
    WrongSlot,       // the copy belongs to another library or slot than the caller expects
    UnsupportedCost, // the stored cost is out of bounds: damaged or planted
    WrongSecret,     // wrong passphrase or code, or the copy was altered
    OutOfMemory,     // the key derivation or the guarded memory could not be had
};

// Empty when the cost is not acceptable, an id is longer than 65535 bytes or memory is short.
std::optional<WrappedKey> WrapWithPassphrase(const LibraryKey& key, const SecretBytes& passphrase,
                                             const KdfCost& cost, KeySlot slot);
std::optional<WrappedKey> WrapWithRecoveryCode(const LibraryKey& key, const RecoveryCode& code,
                                               KeySlot slot);

// expected is where the caller found the copy; it must match the slot sealed into it.
Result<LibraryKey, UnwrapError> UnwrapWithPassphrase(const WrappedKey& wrapped,
                                                     const KeySlot& expected,
                                                     const SecretBytes& passphrase);
Result<LibraryKey, UnwrapError> UnwrapWithRecoveryCode(const WrappedKey& wrapped,
                                                       const KeySlot& expected,
                                                       const RecoveryCode& code);

Bytes Serialise(const WrappedKey& wrapped);
// Empty when the bytes are not one whole wrapped key of a known version and kind.
std::optional<WrappedKey> ParseWrappedKey(ByteView bytes);

} // namespace quendral::crypto
