#include "crypto/RecoveryCode.h"

#include "CryptoTestSupport.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quendral::crypto {
namespace {

// A printed code and the bits it stands for. Codes lie on paper in drawers for years: if this
// pairing ever changes, every printed code stops working.
constexpr std::string_view kPrinted = "RSTVW-XYZ01-23456-789AB-CDEFQ";
const Bytes kPrintedBits = {0xc6, 0x75, 0xbe, 0x77, 0xdf, 0x00, 0x44, 0x32,
                            0x14, 0xc7, 0x42, 0x54, 0xb6, 0x35, 0xcf};
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

Bytes BitsOf(const RecoveryCode& code) {
    return {code.Bits().View().begin(), code.Bits().View().end()};
}

TEST(RecoveryCode, ShowsFiveGroupsOfFiveThatReadBackToTheSameBits) {
    const auto code = RecoveryCode::Generate();
    ASSERT_TRUE(code);
    const auto text = code->Text();
    ASSERT_TRUE(text);
    const std::string_view shown = text->Text();
    ASSERT_EQ(shown.size(), 29u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i % 6 == 5)
            EXPECT_EQ(shown[i], '-') << shown;
        else
            EXPECT_NE(kAlphabet.find(shown[i]), std::string_view::npos) << shown;
    }
    const auto parsed = RecoveryCode::Parse(shown);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(BitsOf(parsed.Value()), BitsOf(*code));
    EXPECT_NE(BitsOf(*RecoveryCode::Generate()), BitsOf(*code));
}

TEST(RecoveryCode, KeepsItsPrintedForm) {
    const auto parsed = RecoveryCode::Parse(kPrinted);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(BitsOf(parsed.Value()), kPrintedBits);
    EXPECT_EQ(parsed.Value().Text()->Text(), kPrinted);
}

struct Typed {
    const char* name;
    std::string text;
    std::optional<RecoveryCodeError> error; // none: reads as kPrinted
};

class RecoveryCodeInput : public testing::TestWithParam<Typed> {};

TEST_P(RecoveryCodeInput, IsNormalisedAndChecked) {
    const auto parsed = RecoveryCode::Parse(GetParam().text);
    if (GetParam().error) {
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.Error(), *GetParam().error);
    } else {
        ASSERT_TRUE(parsed) << static_cast<int>(parsed.Error());
        EXPECT_EQ(BitsOf(parsed.Value()), kPrintedBits);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RecoveryCodeInput, testing::Values(
    Typed{"AsPrinted",          "RSTVW-XYZ01-23456-789AB-CDEFQ",       std::nullopt},
    Typed{"LowerCase",          "rstvw-xyz01-23456-789ab-cdefq",       std::nullopt},
    Typed{"Blanks",             "RSTVW XYZ01  23456\t789AB CDEFQ",     std::nullopt},
    Typed{"RunTogether",        "RSTVWXYZ0123456789ABCDEFQ",           std::nullopt},
    Typed{"OtherGrouping",      "RST-VWX-YZ0-123-456-789-ABC-DEF-Q\n", std::nullopt},
    Typed{"LetterOForZero",     "RSTVW-XYZO1-23456-789AB-CDEFQ",       std::nullopt},
    Typed{"LetterIForOne",      "RSTVW-XYZ0I-23456-789AB-CDEFQ",       std::nullopt},
    Typed{"LetterLForOne",      "RSTVW-XYZ0l-23456-789AB-CDEFQ",       std::nullopt},
    Typed{"OneMissing",         "RSTVW-XYZ01-23456-789AB-CDEF",        RecoveryCodeError::WrongLength},
    Typed{"OneTooMany",         "RSTVW-XYZ01-23456-789AB-CDEFQ0",      RecoveryCodeError::WrongLength},
    Typed{"Empty",              "",                                    RecoveryCodeError::WrongLength},
    Typed{"OnlySeparators",     " - - ",                               RecoveryCodeError::WrongLength},
    Typed{"LetterU",            "RSTVW-XYZ01-23456-789AB-CDEFU",       RecoveryCodeError::BadCharacter},
    Typed{"Punctuation",        "RSTVW-XYZ01-23456-789AB.CDEFQ",       RecoveryCodeError::BadCharacter},
    Typed{"NonAscii",           "RSTVW-XYZ01-23456-789AB-CDEF\xc3\x9c", RecoveryCodeError::BadCharacter},
    Typed{"OneMistyped",        "RSTVW-XYZ01-23457-789AB-CDEFQ",       RecoveryCodeError::Mistyped},
    Typed{"NeighboursSwapped",  "RSTVW-XYZ01-23465-789AB-CDEFQ",       RecoveryCodeError::Mistyped},
    Typed{"CheckMistyped",      "RSTVW-XYZ01-23456-789AB-CDEFR",       RecoveryCodeError::Mistyped}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

// What the check character promises, over every position: no single wrong character and no
// swap of two different neighbours reaches the key derivation as another valid code.
TEST(RecoveryCode, CheckFindsEverySingleTypoAndNeighbourSwap) {
    std::string code;
    for (const char c : kPrinted)
        if (c != '-')
            code += c;
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char other : kAlphabet) {
            if (other == code[at])
                continue;
            std::string typo = code;
            typo[at] = other;
            const auto parsed = RecoveryCode::Parse(typo);
            ASSERT_FALSE(parsed) << typo;
            EXPECT_EQ(parsed.Error(), RecoveryCodeError::Mistyped) << typo;
        }
        if (at + 1 < code.size() && code[at] != code[at + 1]) {
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_FALSE(RecoveryCode::Parse(swapped)) << swapped;
        }
    }
}

} // namespace
} // namespace quendral::crypto
