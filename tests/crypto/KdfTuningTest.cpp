#include "CryptoTestSupport.h"
#include "crypto/PassphraseKdf.h"
#include "crypto/WrappedKey.h"

#include <algorithm>

namespace quendral::crypto {
namespace {

using test::NewKey;
using test::SameKey;
using test::Secret;

// The one test at full cost: about a second to tune, then one wrap and one unwrap at the cost
// found. It catches units mixed up (KiB for bytes, microseconds for seconds), which would put
// the passes at a bound or the memory far from its level, and a cost Argon2id would refuse.
TEST(KdfTuning, FindsASaneCostThatWrapsAndUnwraps) {
    const auto cost = TuneKdfCost(std::chrono::seconds(1));
    ASSERT_TRUE(cost);
    // The memory level, or on a slow machine less, but no less than 128 MiB.
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    EXPECT_LE(cost->memLimit, TunedMemLimit());
    EXPECT_GE(cost->memLimit, std::min(TunedMemLimit(), 128 * kMiB));
    EXPECT_LE(TunedMemLimit(), 256 * kMiB);
    EXPECT_EQ(cost->memLimit % kMiB, 0u);
    // One pass over that much memory takes far more than 1/64 s on any machine, so the passes
    // stop short of their bound; fewer passes than the level only with less memory.
    EXPECT_GE(cost->opsLimit, 1u);
    EXPECT_LT(cost->opsLimit, kMaxOpsLimit);
    if (cost->memLimit < TunedMemLimit()) {
        EXPECT_EQ(cost->opsLimit, 1u);
    }
    EXPECT_TRUE(IsAcceptableCost(*cost));

    const LibraryKey key = NewKey();
    const KeySlot slot{"library", "slot"};
    const auto wrapped = WrapWithPassphrase(key, Secret("tuned"), *cost, slot);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->cost, *cost);
    const auto unwrapped = UnwrapWithPassphrase(*wrapped, slot, Secret("tuned"));
    ASSERT_TRUE(unwrapped);
    EXPECT_TRUE(SameKey(unwrapped.Value(), key));
}

} // namespace
} // namespace quendral::crypto
