#pragma once

// The library key: 32 random bytes that every record of one library is sealed with. It exists
// only in guarded memory, made once at creation and afterwards only recovered from one of its
// wrapped copies.

#include "crypto/SecretBytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quendral::crypto {

inline constexpr std::size_t kLibraryKeySize = 32;

// What a key derived from the library key is for. Each use has its own key, so that nothing
// made for one use (a digest, a key check) can stand in for another; the numbers are part of
// the formats and never change meaning.
enum class KeyPurpose : std::uint64_t {
    ContentDigest = 1,
    BackupKeyWrap = 2,
    BackupKeyCheck = 3,
    RecoveryCopy = 4,
};

class LibraryKey {
public:
    static std::optional<LibraryKey> Generate();
    // Takes a key recovered from a wrapped copy; empty unless it has a library key's size.
    static std::optional<LibraryKey> FromSecret(SecretBytes key);

    const SecretBytes& Secret() const { return m_key; }
    // size between 16 and 64 bytes; empty when the memory cannot be had.
    std::optional<SecretBytes> DeriveKey(KeyPurpose purpose, std::size_t size) const;

private:
    explicit LibraryKey(SecretBytes key) : m_key(std::move(key)) {}

    SecretBytes m_key;
};

} // namespace quendral::crypto
