#include "crypto/WrappedKey.h"

#include "CryptoTestSupport.h"

#include <functional>

namespace quendral::crypto {
namespace {

using test::NewKey;
using test::SameKey;
using test::Secret;

// Every test here derives at the cheapest cost; the tuned cost has its own test.
class WrappedKeyTest : public testing::Test {
protected:
    WrappedKey WrapPassphrase(std::string_view passphrase, const KeySlot& slot) {
        auto wrapped = WrapWithPassphrase(m_key, Secret(passphrase), kCheapestKdfCost, slot);
        EXPECT_TRUE(wrapped);
        return std::move(*wrapped);
    }

    LibraryKey m_key = NewKey();
    KeySlot m_slot{"library-1", "slot-1"};
};

TEST_F(WrappedKeyTest, PassphraseOpensItsCopy) {
    const WrappedKey wrapped = WrapPassphrase("Hahnemann 1796", m_slot);
    EXPECT_EQ(wrapped.kind, WayIn::Passphrase);
    EXPECT_EQ(wrapped.cost, kCheapestKdfCost);
    const auto key = UnwrapWithPassphrase(wrapped, m_slot, Secret("Hahnemann 1796"));
    ASSERT_TRUE(key);
    EXPECT_TRUE(SameKey(key.Value(), m_key));
}

TEST_F(WrappedKeyTest, RecoveryCodeAsTypedOpensItsCopy) {
    const auto code = RecoveryCode::Generate();
    ASSERT_TRUE(code);
    const auto wrapped = WrapWithRecoveryCode(m_key, *code, m_slot);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->kind, WayIn::RecoveryCode);

    std::string typed(code->Text()->Text());
    for (char& c : typed)
        c = c == '-' ? ' ' : static_cast<char>(std::tolower(c));
    const auto parsed = RecoveryCode::Parse(typed);
    ASSERT_TRUE(parsed);
    const auto key = UnwrapWithRecoveryCode(*wrapped, m_slot, parsed.Value());
    ASSERT_TRUE(key);
    EXPECT_TRUE(SameKey(key.Value(), m_key));
}

TEST_F(WrappedKeyTest, SurvivesItsSerialisation) {
    const WrappedKey wrapped = WrapPassphrase("pass", m_slot);
    const Bytes stored = Serialise(wrapped);
    const auto parsed = ParseWrappedKey(stored);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(Serialise(*parsed), stored);
    const auto key = UnwrapWithPassphrase(*parsed, m_slot, Secret("pass"));
    ASSERT_TRUE(key);
    EXPECT_TRUE(SameKey(key.Value(), m_key));
}

TEST_F(WrappedKeyTest, ParsingRefusesAnythingButOneWholeCopy) {
    const Bytes stored = Serialise(WrapPassphrase("pass", m_slot));
    for (std::size_t size = 0; size < stored.size(); ++size)
        EXPECT_FALSE(ParseWrappedKey(ByteView(stored).first(size))) << size;
    Bytes longer = stored;
    longer.push_back(0);
    EXPECT_FALSE(ParseWrappedKey(longer));
    Bytes version = stored;
    version[0] = 2;
    EXPECT_FALSE(ParseWrappedKey(version));
    Bytes kind = stored;
    kind[1] = 3;
    EXPECT_FALSE(ParseWrappedKey(kind));
}

TEST_F(WrappedKeyTest, ChangingThePassphraseWrapsTheSameKeyAnew) {
    const WrappedKey before = WrapPassphrase("old passphrase", m_slot);
    const auto key = UnwrapWithPassphrase(before, m_slot, Secret("old passphrase"));
    ASSERT_TRUE(key);
    const WrappedKey after = [&] {
        auto rewrapped =
            WrapWithPassphrase(key.Value(), Secret("new passphrase"), kCheapestKdfCost, m_slot);
        EXPECT_TRUE(rewrapped);
        return std::move(*rewrapped);
    }();
    EXPECT_NE(after.salt, before.salt);
    EXPECT_NE(after.nonce, before.nonce);

    EXPECT_EQ(UnwrapWithPassphrase(after, m_slot, Secret("old passphrase")).Error(),
              UnwrapError::WrongSecret);
    const auto reopened = UnwrapWithPassphrase(after, m_slot, Secret("new passphrase"));
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(SameKey(reopened.Value(), m_key));
}

TEST_F(WrappedKeyTest, EachColleagueOpensOnlyTheirOwnCopyOfTheOneKey) {
    const KeySlot annaSlot{"library-1", "anna"};
    const KeySlot benSlot{"library-1", "ben"};
    const WrappedKey anna = WrapPassphrase("anna's secret", annaSlot);
    const WrappedKey ben = WrapPassphrase("ben's secret", benSlot);

    const auto annaKey = UnwrapWithPassphrase(anna, annaSlot, Secret("anna's secret"));
    const auto benKey = UnwrapWithPassphrase(ben, benSlot, Secret("ben's secret"));
    ASSERT_TRUE(annaKey && benKey);
    EXPECT_TRUE(SameKey(annaKey.Value(), benKey.Value()));
    EXPECT_EQ(UnwrapWithPassphrase(ben, benSlot, Secret("anna's secret")).Error(),
              UnwrapError::WrongSecret);
}

struct Refusal {
    const char* name;
    // Changes the copy, the slot the caller expects, or the passphrase offered.
    std::function<void(WrappedKey&, KeySlot&, std::string&)> change;
    UnwrapError error;
};

class WrappedKeyRefuses : public WrappedKeyTest, public testing::WithParamInterface<Refusal> {};

TEST_P(WrappedKeyRefuses, Unwrapping) {
    WrappedKey wrapped = WrapPassphrase("the passphrase", m_slot);
    KeySlot expected = m_slot;
    std::string offered = "the passphrase";
    GetParam().change(wrapped, expected, offered);
    const auto key = UnwrapWithPassphrase(wrapped, expected, Secret(offered));
    ASSERT_FALSE(key);
    EXPECT_EQ(key.Error(), GetParam().error);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, WrappedKeyRefuses, testing::Values(
    Refusal{"WrongPassphrase",  [](WrappedKey&, KeySlot&, std::string& p) { p = "the passphrasE"; },     UnwrapError::WrongSecret},
    Refusal{"EmptyPassphrase",  [](WrappedKey&, KeySlot&, std::string& p) { p.clear(); },                UnwrapError::WrongSecret},
    Refusal{"PassphraseLonger", [](WrappedKey&, KeySlot&, std::string& p) { p += ' '; },                 UnwrapError::WrongSecret},
    Refusal{"SaltChanged",      [](WrappedKey& w, KeySlot&, std::string&) { w.salt[0] ^= 1; },           UnwrapError::WrongSecret},
    Refusal{"NonceChanged",     [](WrappedKey& w, KeySlot&, std::string&) { w.nonce[23] ^= 1; },         UnwrapError::WrongSecret},
    Refusal{"SealedKeyChanged", [](WrappedKey& w, KeySlot&, std::string&) { w.sealedKey[0] ^= 1; },      UnwrapError::WrongSecret},
    Refusal{"TagChanged",       [](WrappedKey& w, KeySlot&, std::string&) { w.sealedKey.back() ^= 1; },  UnwrapError::WrongSecret},
    Refusal{"CostRaised",       [](WrappedKey& w, KeySlot&, std::string&) { w.cost.opsLimit = 2; },      UnwrapError::WrongSecret},
    // A copy moved into another library's table, its ids rewritten to fit.
    Refusal{"MovedToLibrary",   [](WrappedKey& w, KeySlot& e, std::string&) { w.slot.libraryId = e.libraryId = "library-2"; }, UnwrapError::WrongSecret},
    Refusal{"MovedToSlot",      [](WrappedKey& w, KeySlot& e, std::string&) { w.slot.slotId = e.slotId = "slot-2"; },          UnwrapError::WrongSecret},
    Refusal{"FoundInOtherSlot", [](WrappedKey&, KeySlot& e, std::string&) { e.slotId = "slot-2"; },      UnwrapError::WrongSlot},
    Refusal{"FoundInOtherLib",  [](WrappedKey&, KeySlot& e, std::string&) { e.libraryId = "x"; },        UnwrapError::WrongSlot},
    Refusal{"RecoveryCopy",     [](WrappedKey& w, KeySlot&, std::string&) { w.kind = WayIn::RecoveryCode; }, UnwrapError::WrongWayIn},
    Refusal{"NoPasses",         [](WrappedKey& w, KeySlot&, std::string&) { w.cost.opsLimit = 0; },      UnwrapError::UnsupportedCost},
    Refusal{"EndlessPasses",    [](WrappedKey& w, KeySlot&, std::string&) { w.cost.opsLimit = kMaxOpsLimit + 1; }, UnwrapError::UnsupportedCost},
    Refusal{"TooLittleMemory",  [](WrappedKey& w, KeySlot&, std::string&) { w.cost.memLimit = 4096; },   UnwrapError::UnsupportedCost},
    Refusal{"AllTheMemory",     [](WrappedKey& w, KeySlot&, std::string&) { w.cost.memLimit = kMaxMemLimit + 1; }, UnwrapError::UnsupportedCost}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(WrappedKeyTest, WrongRecoveryCodeIsRefused) {
    const auto code = RecoveryCode::Generate();
    const auto other = RecoveryCode::Generate();
    ASSERT_TRUE(code && other);
    const auto wrapped = WrapWithRecoveryCode(m_key, *code, m_slot);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(UnwrapWithRecoveryCode(*wrapped, m_slot, *other).Error(), UnwrapError::WrongSecret);
    EXPECT_EQ(UnwrapWithPassphrase(*wrapped, m_slot, Secret("x")).Error(), UnwrapError::WrongWayIn);
    WrappedKey salted = *wrapped;
    salted.salt[15] ^= 1;
    EXPECT_EQ(UnwrapWithRecoveryCode(salted, m_slot, *code).Error(), UnwrapError::WrongSecret);
}

} // namespace
} // namespace quendral::crypto
