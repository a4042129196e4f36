#include "crypto/LibraryKey.h"

#include <sodium.h>

namespace quendral::crypto {

namespace {

// One context for the whole program; the purposes tell the keys apart.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES] = {'Q', 'u', 'e', 'n', 'd', 'r', 'a', 'l'};

static_assert(kLibraryKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kLibraryKeySize == crypto_kdf_KEYBYTES);

} // namespace

std::optional<LibraryKey> LibraryKey::Generate() {
    auto key = SecretBytes::Random(kLibraryKeySize);
    if (!key)
        return std::nullopt;
    return LibraryKey(std::move(*key));
}

std::optional<LibraryKey> LibraryKey::FromSecret(SecretBytes key) {
    if (key.Size() != kLibraryKeySize)
        return std::nullopt;
    return LibraryKey(std::move(key));
}

std::optional<SecretBytes> LibraryKey::DeriveKey(KeyPurpose purpose, std::size_t size) const {
    if (size < crypto_kdf_BYTES_MIN || size > crypto_kdf_BYTES_MAX)
        return std::nullopt;
    return SecretBytes::Create(size, [&](std::span<unsigned char> out) {
        return crypto_kdf_derive_from_key(out.data(), out.size(),
                                          static_cast<std::uint64_t>(purpose), kKdfContext,
                                          m_key.View().data()) == 0;
    });
}

} // namespace quendral::crypto
