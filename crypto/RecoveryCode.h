#pragma once

// Recovery codes: 120 random bits written as 24 characters of Crockford's base32 and one check
// character, in five groups of five ("7KQ2M-..."). The alphabet has no I, L, O or U, so what a
// person reads off paper cannot be mistaken; on input, case, blanks and hyphens do not matter
// and the letters O, I and L are read as the digits they look like. The check character finds
// every single mistyped character and every swap of two neighbours before any key is tried.

#include "crypto/Result.h"
#include "crypto/SecretBytes.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quendral::crypto {

inline constexpr std::size_t kRecoveryCodeSymbols = 25;
inline constexpr std::size_t kRecoveryCodeBytes = 15; // the 120 random bits

enum class RecoveryCodeError {
    BadCharacter, // a character that no recovery code has
    WrongLength,  // not 25 characters once blanks and hyphens are left out
    Mistyped,     // the check character does not match the others
    OutOfMemory,  // no guarded memory to hold it in
};

class RecoveryCode {
public:
    static std::optional<RecoveryCode> Generate();
    static Result<RecoveryCode, RecoveryCodeError> Parse(std::string_view typed);

    // The code as shown once and printed: five groups of five joined by hyphens.
    std::optional<SecretBytes> Text() const;
    // The random bits, which the key that wraps the library key is made from.
    const SecretBytes& Bits() const { return m_bits; }

private:
    explicit RecoveryCode(SecretBytes bits) : m_bits(std::move(bits)) {}

    SecretBytes m_bits;
};

} // namespace quendral::crypto
