#include "crypto/WrappedKey.h"

#include <algorithm>
#include <limits>
#include <sodium.h>

namespace quendral::crypto {

namespace {

static_assert(sizeof(WrappedKey::nonce) == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(sizeof(WrappedKey::sealedKey) ==
              kLibraryKeySize + crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kSaltSize == crypto_generichash_blake2b_SALTBYTES);

// Separates the recovery code's key from any other BLAKE2b use of the same bits.
constexpr char kRecoveryPersonal[crypto_generichash_blake2b_PERSONALBYTES + 1] = "Quendral recover";

constexpr std::size_t kMaxIdSize = std::numeric_limits<std::uint16_t>::max();

void AppendId(Bytes& out, const std::string& id) {
    AppendU16(out, static_cast<std::uint16_t>(id.size()));
    Append(out, AsBytes(id));
}

// The serialisation up to the nonce: what the sealing authenticates.
Bytes BoundFields(const WrappedKey& wrapped) {
    Bytes out;
    out.push_back(kWrappedKeyVersion);
    out.push_back(static_cast<unsigned char>(wrapped.kind));
    Append(out, wrapped.salt);
    AppendU64(out, wrapped.cost.opsLimit);
    AppendU64(out, wrapped.cost.memLimit);
    AppendId(out, wrapped.slot.libraryId);
    AppendId(out, wrapped.slot.slotId);
    return out;
}

// A random code needs no stretching: guessing 120 bits is out of reach however fast each guess.
std::optional<SecretBytes> RecoveryKeyEncryptionKey(const RecoveryCode& code, const Salt& salt) {
    return SecretBytes::Create(kLibraryKeySize, [&](std::span<unsigned char> out) {
        const auto bits = code.Bits().View();
        return crypto_generichash_blake2b_salt_personal(
                   out.data(), out.size(), bits.data(), bits.size(), nullptr, 0, salt.data(),
                   reinterpret_cast<const unsigned char*>(kRecoveryPersonal)) == 0;
    });
}

std::optional<WrappedKey> Wrap(const LibraryKey& key, WayIn kind, const Salt& salt,
                               const KdfCost& cost, KeySlot slot, const SecretBytes& wrappingKey) {
    if (slot.libraryId.size() > kMaxIdSize || slot.slotId.size() > kMaxIdSize)
        return std::nullopt;
    WrappedKey wrapped{kind, std::move(slot), salt, cost, {}, {}};
    randombytes_buf(wrapped.nonce.data(), wrapped.nonce.size());
    const Bytes bound = BoundFields(wrapped);
    const auto plain = key.Secret().View();
    crypto_aead_xchacha20poly1305_ietf_encrypt(wrapped.sealedKey.data(), nullptr, plain.data(),
                                               plain.size(), bound.data(), bound.size(), nullptr,
                                               wrapped.nonce.data(), wrappingKey.View().data());
    return wrapped;
}

Result<LibraryKey, UnwrapError> Unwrap(const WrappedKey& wrapped, const SecretBytes& wrappingKey) {
    const Bytes bound = BoundFields(wrapped);
    auto plain = SecretBytes::Create(kLibraryKeySize, [&](std::span<unsigned char> out) {
        return crypto_aead_xchacha20poly1305_ietf_decrypt(
                   out.data(), nullptr, nullptr, wrapped.sealedKey.data(), wrapped.sealedKey.size(),
                   bound.data(), bound.size(), wrapped.nonce.data(),
                   wrappingKey.View().data()) == 0;
    });
    // A refused tag and a failed allocation look the same here; the allocation of 32 bytes is
    // the far less likely of the two.
    if (!plain)
        return UnwrapError::WrongSecret;
    auto key = LibraryKey::FromSecret(std::move(*plain));
    if (!key)
        return UnwrapError::OutOfMemory;
    return std::move(*key);
}

// A new salt for every wrap, a changed passphrase included, so that no two copies share a
// wrapping key even under the same secret.
Salt NewSalt() {
    Salt salt{};
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

} // namespace

std::optional<WrappedKey> WrapWithPassphrase(const LibraryKey& key, const SecretBytes& passphrase,
                                             const KdfCost& cost, KeySlot slot) {
    const Salt salt = NewSalt();
    const auto wrappingKey = DerivePassphraseKey(passphrase, salt, cost, kLibraryKeySize);
    if (!wrappingKey)
        return std::nullopt;
    return Wrap(key, WayIn::Passphrase, salt, cost, std::move(slot), *wrappingKey);
}

std::optional<WrappedKey> WrapWithRecoveryCode(const LibraryKey& key, const RecoveryCode& code,
                                               KeySlot slot) {
    const Salt salt = NewSalt();
    const auto wrappingKey = RecoveryKeyEncryptionKey(code, salt);
    if (!wrappingKey)
        return std::nullopt;
    return Wrap(key, WayIn::RecoveryCode, salt, KdfCost{}, std::move(slot), *wrappingKey);
}

Result<LibraryKey, UnwrapError> UnwrapWithPassphrase(const WrappedKey& wrapped,
                                                     const KeySlot& expected,
                                                     const SecretBytes& passphrase) {
    if (wrapped.kind != WayIn::Passphrase)
        return UnwrapError::WrongWayIn;
    if (wrapped.slot != expected)
        return UnwrapError::WrongSlot;
    if (!IsAcceptableCost(wrapped.cost))
        return UnwrapError::UnsupportedCost;
    const auto wrappingKey =
        DerivePassphraseKey(passphrase, wrapped.salt, wrapped.cost, kLibraryKeySize);
    if (!wrappingKey)
        return UnwrapError::OutOfMemory;
    return Unwrap(wrapped, *wrappingKey);
}

Result<LibraryKey, UnwrapError> UnwrapWithRecoveryCode(const WrappedKey& wrapped,
                                                       const KeySlot& expected,
                                                       const RecoveryCode& code) {
    if (wrapped.kind != WayIn::RecoveryCode)
        return UnwrapError::WrongWayIn;
    if (wrapped.slot != expected)
        return UnwrapError::WrongSlot;
    const auto wrappingKey = RecoveryKeyEncryptionKey(code, wrapped.salt);
    if (!wrappingKey)
        return UnwrapError::OutOfMemory;
    return Unwrap(wrapped, *wrappingKey);
}

Bytes Serialise(const WrappedKey& wrapped) {
    Bytes out = BoundFields(wrapped);
    Append(out, wrapped.nonce);
    Append(out, wrapped.sealedKey);
    return out;
}

std::optional<WrappedKey> ParseWrappedKey(ByteView bytes) {
    ByteReader in(bytes);
    WrappedKey wrapped;
    if (in.U8() != kWrappedKeyVersion)
        return std::nullopt;
    const std::uint8_t kind = in.U8();
    if (kind != static_cast<std::uint8_t>(WayIn::Passphrase) &&
        kind != static_cast<std::uint8_t>(WayIn::RecoveryCode))
        return std::nullopt;
    wrapped.kind = static_cast<WayIn>(kind);
    const auto copy = [&in](auto& into) {
        const ByteView field = in.Take(into.size());
        std::copy(field.begin(), field.end(), into.begin());
    };
    copy(wrapped.salt);
    wrapped.cost.opsLimit = in.U64();
    wrapped.cost.memLimit = in.U64();
    const auto id = [&in] {
        const ByteView field = in.Take(in.U16());
        return std::string(field.begin(), field.end());
    };
    wrapped.slot.libraryId = id();
    wrapped.slot.slotId = id();
    copy(wrapped.nonce);
    copy(wrapped.sealedKey);
    if (!in.Ok() || !in.AtEnd())
        return std::nullopt;
    return wrapped;
}

} // namespace quendral::crypto
