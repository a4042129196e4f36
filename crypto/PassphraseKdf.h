#pragma once

// Keys from passphrases: Argon2id at a cost stored beside each wrapped key, so that the cost
// can be raised later for new wraps while old ones still open at the cost they were made with.

#include "crypto/SecretBytes.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quendral::crypto {

inline constexpr std::size_t kSaltSize = 16;
using Salt = std::array<unsigned char, kSaltSize>;

struct KdfCost {
    std::uint64_t opsLimit = 0; // passes over the memory
    std::uint64_t memLimit = 0; // bytes
    friend bool operator==(const KdfCost&, const KdfCost&) = default;
};

// The least Argon2id accepts. For tests only: it protects a passphrase hardly at all.
inline constexpr KdfCost kCheapestKdfCost{1, 8192};

// What a stored cost may ask for. Costs are read from the library before anything can be
// authenticated, so a damaged or planted one must not make an unlock run for hours or claim
// all the machine's memory.
inline constexpr std::uint64_t kMaxOpsLimit = 64;
inline constexpr std::uint64_t kMaxMemLimit = std::uint64_t{4} << 30;

bool IsAcceptableCost(const KdfCost& cost);

// A cost that takes about target of processor time on this machine: memory fixed at
// TunedMemLimit(), passes scaled to the time one pass takes here; on a machine where one pass
// already takes longer, one pass over less memory, but not under 128 MiB. Runs Argon2id once
// to measure. Empty when no memory it tries can be had.
std::optional<KdfCost> TuneKdfCost(std::chrono::milliseconds target = std::chrono::seconds(1));

// The memory tuning starts from: 256 MiB, or an eighth of a machine with less than 2 GiB, but
// not under 32 MiB.
std::uint64_t TunedMemLimit();

// A key of keySize bytes from passphrase and salt at cost. Empty when the cost is not
// acceptable or the memory cannot be had.
std::optional<SecretBytes> DerivePassphraseKey(const SecretBytes& passphrase, const Salt& salt,
                                               const KdfCost& cost, std::size_t keySize);

} // namespace quendral::crypto
