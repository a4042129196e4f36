#include "CryptoTestSupport.h"

#include <algorithm>
#include <utility>

namespace quendral::crypto {
namespace {

using test::Secret;

TEST(SecretBytes, MovingHandsOverTheBytesAndLeavesNothingBehind) {
    SecretBytes first = Secret("correct horse");
    SecretBytes second = std::move(first);
    EXPECT_EQ(second.Text(), "correct horse");
    // The moved-from state is what is checked here.
    EXPECT_TRUE(first.View().empty()); // NOLINT(bugprone-use-after-move)

    // Assigning over a secret frees the old one; ASan and sodium_free's canary check would
    // catch a double free or a leak.
    SecretBytes third = Secret("battery staple");
    third = std::move(second);
    EXPECT_EQ(third.Text(), "correct horse");
}

TEST(SecretBytes, KeepsNothingWhenTheFillFails) {
    EXPECT_FALSE(SecretBytes::Create(8, [](std::span<unsigned char>) { return false; }));
    const auto filled = SecretBytes::Create(3, [](std::span<unsigned char> out) {
        std::fill(out.begin(), out.end(), 'x');
        return true;
    });
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->Text(), "xxx");
}

TEST(SecretBytes, WriteChangesTheBytesInPlace) {
    SecretBytes secret = Secret("abc");
    EXPECT_TRUE(secret.Write([](std::span<unsigned char> bytes) {
        bytes[1] = 'X';
        return true;
    }));
    EXPECT_EQ(secret.Text(), "aXc");
    EXPECT_FALSE(secret.Write([](std::span<unsigned char>) { return false; }));
}

TEST(SecretBytes, RandomBytesDifferEachTime) {
    const auto a = SecretBytes::Random(32);
    const auto b = SecretBytes::Random(32);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(std::ranges::equal(a->View(), b->View()));
}

// The guarded memory itself: a write outside Write() and a read past the end both stop the
// program instead of quietly changing or leaking a secret.
using SecretBytesDeathTest = testing::Test;

TEST_F(SecretBytesDeathTest, IsReadOnlyOutsideWrite) {
    const SecretBytes secret = Secret("abc");
    auto* bytes = const_cast<unsigned char*>(secret.View().data());
    EXPECT_DEATH(bytes[0] = 'X', "");
}

TEST_F(SecretBytesDeathTest, HasAGuardPageBehindIt) {
    // libsodium places the bytes at the very end of their page, so the first byte past them
    // lies on the guard page.
    const SecretBytes secret = Secret("abc");
    const volatile unsigned char* bytes = secret.View().data();
    EXPECT_DEATH((void)bytes[secret.Size()], "");
}

} // namespace
} // namespace quendral::crypto
