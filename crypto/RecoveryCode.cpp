#include "crypto/RecoveryCode.h"

#include <algorithm>

namespace quendral::crypto {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kDataSymbols = kRecoveryCodeSymbols - 1;
constexpr std::size_t kGroupSize = 5;
constexpr std::size_t kTextSize = kRecoveryCodeSymbols + kRecoveryCodeSymbols / kGroupSize - 1;
constexpr int kBadSymbol = -1;
constexpr int kSkipped = -2;

static_assert(kAlphabet.size() == 32);
static_assert(kDataSymbols * 5 == kRecoveryCodeBytes * 8);

// The symbol a typed character stands for, kSkipped for a separator, kBadSymbol otherwise.
int SymbolOf(char c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '-')
        return kSkipped;
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    else if (c == 'I' || c == 'L')
        c = '1';
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? kBadSymbol : static_cast<int>(at);
}

// Multiplication in GF(32) modulo x^5 + x^2 + 1, a primitive polynomial, so that x generates
// all 31 non-zero elements.
unsigned GfMultiply(unsigned a, unsigned b) {
    unsigned product = 0;
    for (int bit = 0; bit < 5; ++bit) {
        if (b & 1u)
            product ^= a;
        b >>= 1;
        a <<= 1;
        if (a & 0x20u)
            a ^= 0x25u;
    }
    return product;
}

// The check symbol weights the i-th data symbol by x^(i+1) and the check itself by 1: 25
// distinct non-zero weights in a field, so one wrong symbol, or two different neighbours
// swapped, always changes the sum. Kept as a running sum, so the symbols need no copy.
class CheckSum {
public:
    void Add(unsigned symbol) {
        m_weight = GfMultiply(m_weight, 2);
        m_sum ^= GfMultiply(m_weight, symbol);
    }
    unsigned Symbol() const { return m_sum; }

private:
    unsigned m_sum = 0;
    unsigned m_weight = 1;
};

// The 5-bit symbols of bits, most significant first.
unsigned char SymbolAt(std::span<const unsigned char> bits, std::size_t index) {
    const std::size_t first = index * 5;
    unsigned value = 0;
    for (std::size_t i = first; i < first + 5; ++i)
        value = (value << 1) | ((unsigned{bits[i / 8]} >> (7 - i % 8)) & 1u);
    return static_cast<unsigned char>(value);
}

} // namespace

std::optional<RecoveryCode> RecoveryCode::Generate() {
    auto bits = SecretBytes::Random(kRecoveryCodeBytes);
    if (!bits)
        return std::nullopt;
    return RecoveryCode(std::move(*bits));
}

Result<RecoveryCode, RecoveryCodeError> RecoveryCode::Parse(std::string_view typed) {
    // The symbols are the code itself, so even they wait in guarded memory.
    std::size_t count = 0;
    bool badCharacter = false;
    auto symbols = SecretBytes::Create(kRecoveryCodeSymbols, [&](std::span<unsigned char> out) {
        for (const char c : typed) {
            const int symbol = SymbolOf(c);
            if (symbol == kSkipped)
                continue;
            if (symbol == kBadSymbol)
                badCharacter = true;
            else if (count < out.size())
                out[count] = static_cast<unsigned char>(symbol);
            ++count;
        }
        return true;
    });
    if (!symbols)
        return RecoveryCodeError::OutOfMemory;
    if (badCharacter)
        return RecoveryCodeError::BadCharacter;
    if (count != kRecoveryCodeSymbols)
        return RecoveryCodeError::WrongLength;
    const auto view = symbols->View();
    CheckSum check;
    for (std::size_t i = 0; i < kDataSymbols; ++i)
        check.Add(view[i]);
    if (check.Symbol() != view[kDataSymbols])
        return RecoveryCodeError::Mistyped;
    auto bits = SecretBytes::Create(kRecoveryCodeBytes, [&](std::span<unsigned char> out) {
        std::fill(out.begin(), out.end(), 0);
        for (std::size_t i = 0; i < kDataSymbols * 5; ++i) {
            const unsigned bit = (unsigned{view[i / 5]} >> (4 - i % 5)) & 1u;
            out[i / 8] = static_cast<unsigned char>(out[i / 8] | (bit << (7 - i % 8)));
        }
        return true;
    });
    if (!bits)
        return RecoveryCodeError::OutOfMemory;
    return RecoveryCode(std::move(*bits));
}

std::optional<SecretBytes> RecoveryCode::Text() const {
    return SecretBytes::Create(kTextSize, [this](std::span<unsigned char> out) {
        const auto bits = m_bits.View();
        CheckSum check;
        std::size_t at = 0;
        for (std::size_t i = 0; i < kRecoveryCodeSymbols; ++i) {
            if (i > 0 && i % kGroupSize == 0)
                out[at++] = '-';
            const unsigned symbol = i < kDataSymbols ? SymbolAt(bits, i) : check.Symbol();
            if (i < kDataSymbols)
                check.Add(symbol);
            out[at++] = static_cast<unsigned char>(kAlphabet[symbol]);
        }
        return true;
    });
}

} // namespace quendral::crypto
