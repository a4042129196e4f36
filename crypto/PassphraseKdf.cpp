#include "crypto/PassphraseKdf.h"

#include "crypto/Sodium.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sodium.h>
#include <unistd.h>

namespace quendral::crypto {

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kPreferredMemLimit = 256 * kMiB;
// Below this the memory stops being what makes guessing expensive.
constexpr std::uint64_t kLeastTunedMemLimit = 32 * kMiB;
// A slow machine gives up memory for time only down to this.
constexpr std::uint64_t kLeastScaledMemLimit = 128 * kMiB;

static_assert(kSaltSize == crypto_pwhash_argon2id_SALTBYTES);
static_assert(kCheapestKdfCost.opsLimit == crypto_pwhash_argon2id_OPSLIMIT_MIN);
static_assert(kCheapestKdfCost.memLimit == crypto_pwhash_argon2id_MEMLIMIT_MIN);

// The CPU time this thread has used, user and system. libsodium runs Argon2id on the calling
// thread, so this is the derivation's own cost, however busy the machine is while tuning;
// measured by the clock on the wall, a library made during a build would keep a lower cost for
// good.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

} // namespace

bool IsAcceptableCost(const KdfCost& cost) {
    return cost.opsLimit >= kCheapestKdfCost.opsLimit && cost.opsLimit <= kMaxOpsLimit &&
           cost.memLimit >= kCheapestKdfCost.memLimit && cost.memLimit <= kMaxMemLimit &&
           cost.memLimit <= SIZE_MAX;
}

std::uint64_t TunedMemLimit() {
    // An eighth of the machine at most: the unlock runs while the program and the desktop need
    // theirs, and a machine that must swap to derive the key is slower than one with less.
    const std::uint64_t physical = PhysicalMemory();
    if (physical == 0)
        return kPreferredMemLimit;
    const std::uint64_t share = physical / 8 / kMiB * kMiB;
    return std::clamp(share, kLeastTunedMemLimit, kPreferredMemLimit);
}

std::optional<KdfCost> TuneKdfCost(std::chrono::milliseconds target) {
    if (!InitialiseCrypto())
        return std::nullopt;
    const auto passphrase = SecretBytes::CopyOf(std::string_view("tuning"));
    if (!passphrase)
        return std::nullopt;
    const Salt salt{}; // any salt costs the same
    const double wanted = std::chrono::duration<double>(target).count();
    // Halve the memory while the system refuses it, rather than leave the user without a
    // library on a small machine.
    for (std::uint64_t memLimit = TunedMemLimit(); memLimit >= kLeastTunedMemLimit; memLimit /= 2) {
        const double start = ThreadSeconds();
        const auto key = DerivePassphraseKey(*passphrase, salt, KdfCost{1, memLimit}, 32);
        const double onePass = ThreadSeconds() - start;
        if (!key)
            continue;
        // Where a single pass already takes longer, the memory gives way, as far as 128 MiB:
        // time grows with it nearly in proportion.
        if (onePass > wanted && memLimit > kLeastScaledMemLimit) {
            const auto scaled =
                static_cast<std::uint64_t>(static_cast<double>(memLimit) * wanted / onePass) /
                kMiB * kMiB;
            return KdfCost{1, std::max(scaled, kLeastScaledMemLimit)};
        }
        // Time grows with the passes nearly in proportion too; the pass measured includes the
        // first touch of the memory, which every unlock pays as well.
        const auto least = static_cast<double>(kCheapestKdfCost.opsLimit);
        const auto most = static_cast<double>(kMaxOpsLimit);
        const double passes = onePass > 0 ? std::round(wanted / onePass) : most;
        return KdfCost{static_cast<std::uint64_t>(std::clamp(passes, least, most)), memLimit};
    }
    return std::nullopt;
}

std::optional<SecretBytes> DerivePassphraseKey(const SecretBytes& passphrase, const Salt& salt,
                                               const KdfCost& cost, std::size_t keySize) {
    if (!IsAcceptableCost(cost))
        return std::nullopt;
    return SecretBytes::Create(keySize, [&](std::span<unsigned char> out) {
        return crypto_pwhash(out.data(), out.size(), passphrase.Text().data(), passphrase.Size(),
                             salt.data(), cost.opsLimit, static_cast<std::size_t>(cost.memLimit),
                             crypto_pwhash_ALG_ARGON2ID13) == 0;
    });
}

} // namespace quendral::crypto
