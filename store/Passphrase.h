#pragma once

// Passphrases as the key derivation takes them: the UTF-8 bytes of the text in Unicode's
// composed form (NFC), so that "é" typed as one character on one system and as "e" plus an
// accent on another opens the same library.

#include "crypto/SecretBytes.h"
#include "store/LibraryError.h"

#include <QStringView>
#include <cstddef>
#include <span>

namespace quendral::store {

// Far beyond any passphrase a person types, and small enough to read into guarded memory whole.
inline constexpr std::size_t kMaxPassphraseBytes = 1024;

// From bytes as a terminal or a descriptor gives them. Refused (BadPassphrase): empty, not
// UTF-8, or longer than kMaxPassphraseBytes once composed. The ordinary memory this passes
// through on the way is wiped.
LibraryResult<crypto::SecretBytes> PassphraseFromUtf8(std::span<const unsigned char> typed);
// From a text field's text.
LibraryResult<crypto::SecretBytes> PassphraseFromText(QStringView typed);

} // namespace quendral::store
