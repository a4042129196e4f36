#include "crypto/SealedRecord.h"

#include <sodium.h>

namespace quendral::crypto {

namespace {

constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kSealedRecordOverhead == 1 + kNonceSize + kTagSize);

constexpr unsigned char kTextField = 'T';
constexpr unsigned char kNumberField = 'N';

} // namespace

AssociatedData& AssociatedData::Text(std::string_view text) {
    m_bytes.push_back(kTextField);
    AppendU64(m_bytes, text.size());
    Append(m_bytes, AsBytes(text));
    return *this;
}

AssociatedData& AssociatedData::Number(std::int64_t number) {
    m_bytes.push_back(kNumberField);
    AppendU64(m_bytes, static_cast<std::uint64_t>(number));
    return *this;
}

Bytes SealRecord(const LibraryKey& key, ByteView plain, ByteView associatedData) {
    Bytes sealed(kSealedRecordOverhead + plain.size());
    sealed[0] = kSealedRecordVersion;
    unsigned char* nonce = sealed.data() + 1;
    // Random nonces: 24 bytes leave no chance of a repeat however many records one key seals.
    randombytes_buf(nonce, kNonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + 1 + kNonceSize, nullptr, plain.data(), plain.size(), associatedData.data(),
        associatedData.size(), nullptr, nonce, key.Secret().View().data());
    return sealed;
}

std::optional<Bytes> OpenRecord(const LibraryKey& key, ByteView sealed, ByteView associatedData) {
    if (sealed.size() < kSealedRecordOverhead || sealed[0] != kSealedRecordVersion)
        return std::nullopt;
    const unsigned char* nonce = sealed.data() + 1;
    const ByteView cipher = sealed.subspan(1 + kNonceSize);
    Bytes plain(cipher.size() - kTagSize);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            plain.data(), nullptr, nullptr, cipher.data(), cipher.size(), associatedData.data(),
            associatedData.size(), nonce, key.Secret().View().data()) != 0)
        return std::nullopt;
    return plain;
}

std::optional<Digest> KeyedDigest(const LibraryKey& key, ByteView content) {
    const auto digestKey = key.DeriveKey(KeyPurpose::ContentDigest, crypto_generichash_KEYBYTES);
    if (!digestKey)
        return std::nullopt;
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), content.data(), content.size(),
                       digestKey->View().data(), digestKey->Size());
    return digest;
}

} // namespace quendral::crypto
