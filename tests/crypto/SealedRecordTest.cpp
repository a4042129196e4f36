#include "CryptoTestSupport.h"

#include <functional>
#include <sodium.h>

namespace quendral::crypto {
namespace {

using test::NewKey;
using test::ToBytes;

// Where a visit's text belongs, as the library binds it.
Bytes Binding(std::int64_t row, std::int64_t patient, std::int64_t revision) {
    AssociatedData data;
    data.Text("visits").Number(row).Number(patient).Number(revision).Text("symptoms");
    return {data.View().begin(), data.View().end()};
}

class SealedRecordTest : public testing::Test {
protected:
    LibraryKey m_key = NewKey();
    Bytes m_plain = ToBytes("Natrium muriaticum 200C, grief after loss");
    Bytes m_binding = Binding(7, 3, 2);
};

TEST_F(SealedRecordTest, OpensWhatItSealed) {
    for (const Bytes& plain : {Bytes{}, m_plain, Bytes(2048, 0xA5)}) {
        const Bytes sealed = SealRecord(m_key, plain, m_binding);
        EXPECT_EQ(sealed.size(), plain.size() + kSealedRecordOverhead);
        EXPECT_EQ(OpenRecord(m_key, sealed, m_binding), plain);
    }
}

TEST_F(SealedRecordTest, SealingTheSameRecordTwiceGivesDifferentBytes) {
    // A repeated nonce would show that two visits hold the same text, and under a stream
    // cipher would give away both.
    const Bytes a = SealRecord(m_key, m_plain, m_binding);
    const Bytes b = SealRecord(m_key, m_plain, m_binding);
    EXPECT_NE(Bytes(a.begin() + 1, a.begin() + 25), Bytes(b.begin() + 1, b.begin() + 25));
    EXPECT_NE(a, b);
}

struct Tampering {
    const char* name;
    std::function<void(Bytes& sealed, Bytes& binding)> damage;
};

class SealedRecordRefuses : public SealedRecordTest,
                            public testing::WithParamInterface<Tampering> {};

TEST_P(SealedRecordRefuses, Tampering) {
    Bytes sealed = SealRecord(m_key, m_plain, m_binding);
    GetParam().damage(sealed, m_binding);
    EXPECT_EQ(OpenRecord(m_key, sealed, m_binding), std::nullopt);
}

// Offsets: the version at 0, the nonce from 1, the ciphertext from 25, the tag in the last 16.
INSTANTIATE_TEST_SUITE_P(
    Regions, SealedRecordRefuses,
    testing::Values(Tampering{"Version", [](Bytes& s, Bytes&) { s[0] = 2; }},
                    Tampering{"Nonce", [](Bytes& s, Bytes&) { s[1] ^= 0x01; }},
                    Tampering{"NonceEnd", [](Bytes& s, Bytes&) { s[24] ^= 0x80; }},
                    Tampering{"Ciphertext", [](Bytes& s, Bytes&) { s[25] ^= 0x01; }},
                    Tampering{"Tag", [](Bytes& s, Bytes&) { s.back() ^= 0x01; }},
                    Tampering{"LastByteCut", [](Bytes& s, Bytes&) { s.pop_back(); }},
                    Tampering{"OnlyVersionAndNonce", [](Bytes& s, Bytes&) { s.resize(25); }},
                    Tampering{"Empty", [](Bytes& s, Bytes&) { s.clear(); }},
                    Tampering{"ByteAppended", [](Bytes& s, Bytes&) { s.push_back(0); }},
                    Tampering{"OtherRow", [](Bytes&, Bytes& b) { b = Binding(8, 3, 2); }},
                    Tampering{"OtherPatient", [](Bytes&, Bytes& b) { b = Binding(7, 4, 2); }},
                    Tampering{"OlderRevision", [](Bytes&, Bytes& b) { b = Binding(7, 3, 1); }},
                    Tampering{"NoBinding", [](Bytes&, Bytes& b) { b.clear(); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SealedRecordTest, AnotherLibrarysKeyCannotOpen) {
    const Bytes sealed = SealRecord(m_key, m_plain, m_binding);
    EXPECT_EQ(OpenRecord(NewKey(), sealed, m_binding), std::nullopt);
}

TEST(AssociatedData, KeepsFieldsApart) {
    const auto bytes = [](const AssociatedData& d) {
        return Bytes(d.View().begin(), d.View().end());
    };
    EXPECT_NE(bytes(AssociatedData().Text("ab").Text("c")),
              bytes(AssociatedData().Text("a").Text("bc")));
    EXPECT_NE(bytes(AssociatedData().Text("").Text("x")),
              bytes(AssociatedData().Text("x").Text("")));
    EXPECT_NE(bytes(AssociatedData().Number(1)),
              bytes(AssociatedData().Text(std::string(8, '\0'))));
    EXPECT_NE(bytes(AssociatedData().Number(-1)), bytes(AssociatedData().Number(1)));
}

TEST(KeyedDigest, RecognisesContentOnlyUnderTheSameKey) {
    const LibraryKey key = NewKey();
    const Bytes file = ToBytes("case file text");
    const auto first = KeyedDigest(key, file);
    ASSERT_TRUE(first);
    EXPECT_EQ(KeyedDigest(key, file), first);
    EXPECT_NE(KeyedDigest(key, ToBytes("case file text.")), first);
    // Keyed: another library gets another digest, and none is the plain hash anyone could
    // compute from a guessed file.
    EXPECT_NE(KeyedDigest(NewKey(), file), first);
    Digest unkeyed{};
    crypto_generichash(unkeyed.data(), unkeyed.size(), file.data(), file.size(), nullptr, 0);
    EXPECT_NE(unkeyed, *first);
}

} // namespace
} // namespace quendral::crypto
