#pragma once

// Records sealed with the library key. A sealed record is
//     version (1 byte) | nonce (24 bytes) | ciphertext with its 16-byte tag
// made by XChaCha20-Poly1305 over associated data that names where the record belongs, so a
// record moved to another row, patient, field or library, an old revision put back, a cut or a
// flipped byte is refused instead of shown in the wrong place.

#include "crypto/Bytes.h"
#include "crypto/LibraryKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quendral::crypto {

inline constexpr std::uint8_t kSealedRecordVersion = 1;
inline constexpr std::size_t kSealedRecordOverhead = 1 + 24 + 16;

// Associated data built from fields, each kept apart by its kind and length, so that two
// different lists of fields can never give the same bytes ("ab", "c" against "a", "bc").
class AssociatedData {
public:
    AssociatedData& Text(std::string_view text);
    AssociatedData& Number(std::int64_t number);

    ByteView View() const { return m_bytes; }

private:
    Bytes m_bytes;
};

Bytes SealRecord(const LibraryKey& key, ByteView plain, ByteView associatedData);

// The plain record, or nothing when the record is damaged, cut, of an unknown version, sealed
// with another key or under other associated data. Never a part of it.
std::optional<Bytes> OpenRecord(const LibraryKey& key, ByteView sealed, ByteView associatedData);

// A keyed digest of content (BLAKE2b under a key derived from the library key), for knowing
// content seen before without keeping a digest that anyone could compute from a guessed file.
using Digest = std::array<unsigned char, 32>;
std::optional<Digest> KeyedDigest(const LibraryKey& key, ByteView content);

} // namespace quendral::crypto
