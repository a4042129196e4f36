#include "crypto/BackupStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sodium.h>
#include <string_view>

namespace quendral::crypto {

namespace {

constexpr std::string_view kMagic = "QNDRBAK";
constexpr std::size_t kKeyCheckSize = 16;
constexpr std::size_t kStreamHeaderSize = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr std::size_t kStreamKeySize = crypto_secretstream_xchacha20poly1305_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kSealedKeySize = kStreamKeySize + crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kMessageOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr std::size_t kStateSize = sizeof(crypto_secretstream_xchacha20poly1305_state);
constexpr std::size_t kCountSize = 8;
constexpr std::size_t kHeaderAt = kMagic.size() + 1 + 4; // after magic, version and length

static_assert(kMaxBackupRecordSize + kMessageOverhead <= UINT32_MAX);

crypto_secretstream_xchacha20poly1305_state* AsState(std::span<unsigned char> bytes) {
    // The state is a struct of byte arrays, so guarded bytes of its size can hold it.
    return reinterpret_cast<crypto_secretstream_xchacha20poly1305_state*>(bytes.data());
}

std::optional<std::array<unsigned char, kKeyCheckSize>> KeyCheck(const LibraryKey& key) {
    const auto check = key.DeriveKey(KeyPurpose::BackupKeyCheck, kKeyCheckSize);
    if (!check)
        return std::nullopt;
    std::array<unsigned char, kKeyCheckSize> out{};
    std::copy_n(check->View().begin(), kKeyCheckSize, out.begin());
    return out;
}

} // namespace

Result<BackupWriter, BackupError> BackupWriter::Start(const LibraryKey& key, ByteView header,
                                                      ByteSink sink) {
    if (header.size() > kMaxBackupHeaderSize)
        return BackupError::TooLarge;
    const auto streamKey = SecretBytes::Random(kStreamKeySize);
    const auto wrapKey = key.DeriveKey(KeyPurpose::BackupKeyWrap, kLibraryKeySize);
    const auto keyCheck = KeyCheck(key);
    if (!streamKey || !wrapKey || !keyCheck)
        return BackupError::OutOfMemory;

    Bytes preamble;
    Append(preamble, AsBytes(kMagic));
    preamble.push_back(kBackupVersion);
    AppendU32(preamble, static_cast<std::uint32_t>(header.size()));
    Append(preamble, header);
    Append(preamble, *keyCheck);
    const std::size_t streamHeaderAt = preamble.size();
    preamble.resize(streamHeaderAt + kStreamHeaderSize);
    auto state = SecretBytes::CreateWritable(kStateSize, [&](std::span<unsigned char> out) {
        return crypto_secretstream_xchacha20poly1305_init_push(
                   AsState(out), preamble.data() + streamHeaderAt, streamKey->View().data()) == 0;
    });
    if (!state)
        return BackupError::OutOfMemory;

    // The stream key is sealed under everything before it, header included.
    const std::size_t boundSize = preamble.size();
    preamble.resize(boundSize + kNonceSize + kSealedKeySize);
    unsigned char* nonce = preamble.data() + boundSize;
    randombytes_buf(nonce, kNonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceSize, nullptr, streamKey->View().data(), kStreamKeySize, preamble.data(),
        boundSize, nullptr, nonce, wrapKey->View().data());
    if (!sink(preamble))
        return BackupError::WriteFailed;
    return BackupWriter(std::move(*state), std::move(sink));
}

std::optional<BackupError> BackupWriter::Push(ByteView message, unsigned char tag) {
    m_frame.resize(4 + message.size() + kMessageOverhead);
    const std::size_t cipherSize = message.size() + kMessageOverhead;
    for (std::size_t i = 0; i < 4; ++i)
        m_frame[i] = static_cast<unsigned char>(cipherSize >> (8 * i));
    const bool pushed = m_state.Write([&](std::span<unsigned char> state) {
        return crypto_secretstream_xchacha20poly1305_push(AsState(state), m_frame.data() + 4,
                                                          nullptr, message.data(), message.size(),
                                                          nullptr, 0, tag) == 0;
    });
    if (!pushed) {
        m_open = false;
        return BackupError::OutOfMemory;
    }
    if (!m_sink(m_frame)) {
        m_open = false;
        return BackupError::WriteFailed;
    }
    return std::nullopt;
}

std::optional<BackupError> BackupWriter::Add(ByteView record) {
    if (!m_open)
        return BackupError::Closed;
    if (record.size() > kMaxBackupRecordSize) {
        m_open = false;
        return BackupError::TooLarge;
    }
    if (auto error = Push(record, crypto_secretstream_xchacha20poly1305_TAG_MESSAGE))
        return error;
    ++m_count;
    return std::nullopt;
}

std::optional<BackupError> BackupWriter::Finish() {
    if (!m_open)
        return BackupError::Closed;
    Bytes count;
    AppendU64(count, m_count);
    auto error = Push(count, crypto_secretstream_xchacha20poly1305_TAG_FINAL);
    m_open = false;
    return error;
}

std::optional<std::size_t> BackupReader::ReadFully(std::span<unsigned char> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        const auto got = m_source(into.subspan(done));
        if (!got || *got > into.size() - done)
            return std::nullopt;
        if (*got == 0)
            break;
        done += *got;
    }
    return done;
}

BackupError BackupReader::Fail(BackupError error) {
    m_phase = Phase::Failed;
    m_failure = error;
    m_state.reset();
    return error;
}

Result<BackupReader, BackupError> BackupReader::Open(ByteSource source) {
    BackupReader reader(std::move(source));
    Bytes& preamble = reader.m_preamble;
    // Reads count more bytes onto the preamble; a short read means the stream was cut.
    const auto more = [&](std::size_t count) -> std::optional<BackupError> {
        const std::size_t at = preamble.size();
        preamble.resize(at + count);
        const auto got = reader.ReadFully(std::span(preamble).subspan(at));
        if (!got)
            return BackupError::ReadFailed;
        if (*got < count) {
            preamble.resize(at + *got);
            return BackupError::Cut;
        }
        return std::nullopt;
    };

    if (auto error = more(kMagic.size() + 1)) {
        // A few bytes that begin as a backup does are a backup cut short; anything else, an
        // empty file included, is not a backup at all.
        const std::string_view got(reinterpret_cast<const char*>(preamble.data()), preamble.size());
        const bool cutBackup = !got.empty() && kMagic.starts_with(got);
        return *error == BackupError::Cut && !cutBackup ? BackupError::NotABackup : *error;
    }
    if (!std::equal(kMagic.begin(), kMagic.end(), preamble.begin()))
        return BackupError::NotABackup;
    if (preamble[kMagic.size()] != kBackupVersion)
        return BackupError::UnknownVersion;
    if (auto error = more(4))
        return *error;
    const std::uint32_t headerSize = ByteReader(ByteView(preamble).last(4)).U32();
    if (headerSize > kMaxBackupHeaderSize)
        return BackupError::Damaged;
    reader.m_headerSize = headerSize;
    if (auto error = more(headerSize + kKeyCheckSize + kStreamHeaderSize))
        return *error;

    reader.m_sealedStreamKey.resize(kNonceSize + kSealedKeySize);
    const auto got = reader.ReadFully(reader.m_sealedStreamKey);
    if (!got)
        return BackupError::ReadFailed;
    if (*got < reader.m_sealedStreamKey.size())
        return BackupError::Cut;
    return reader;
}

ByteView BackupReader::Header() const {
    return std::span(m_preamble).subspan(kHeaderAt, m_headerSize);
}

std::optional<BackupError> BackupReader::Unlock(const LibraryKey& key) {
    if (m_phase != Phase::Locked)
        return m_phase == Phase::Failed ? m_failure : BackupError::Closed;
    const auto keyCheck = KeyCheck(key);
    const auto wrapKey = key.DeriveKey(KeyPurpose::BackupKeyWrap, kLibraryKeySize);
    if (!keyCheck || !wrapKey)
        return BackupError::OutOfMemory; // nothing read yet: a later try may succeed
    // Another key may still be tried: nothing has been read past the preamble.
    const ByteView storedCheck = std::span(m_preamble).subspan(kHeaderAt + m_headerSize);
    if (sodium_memcmp(storedCheck.data(), keyCheck->data(), kKeyCheckSize) != 0)
        return BackupError::WrongKey;

    const unsigned char* nonce = m_sealedStreamKey.data();
    const auto streamKey = SecretBytes::Create(kStreamKeySize, [&](std::span<unsigned char> out) {
        return crypto_aead_xchacha20poly1305_ietf_decrypt(
                   out.data(), nullptr, nullptr, nonce + kNonceSize, kSealedKeySize,
                   m_preamble.data(), m_preamble.size(), nonce, wrapKey->View().data()) == 0;
    });
    if (!streamKey)
        return Fail(BackupError::Damaged);
    const unsigned char* streamHeader = m_preamble.data() + m_preamble.size() - kStreamHeaderSize;
    m_state = SecretBytes::CreateWritable(kStateSize, [&](std::span<unsigned char> out) {
        return crypto_secretstream_xchacha20poly1305_init_pull(AsState(out), streamHeader,
                                                               streamKey->View().data()) == 0;
    });
    if (!m_state)
        return Fail(BackupError::OutOfMemory);
    m_phase = Phase::Reading;
    return std::nullopt;
}

Result<std::optional<Bytes>, BackupError> BackupReader::Next() {
    if (m_phase == Phase::Ended)
        return std::optional<Bytes>();
    if (m_phase != Phase::Reading)
        return m_phase == Phase::Failed ? m_failure : BackupError::Closed;

    std::array<unsigned char, 4> lengthField{};
    const auto gotLength = ReadFully(lengthField);
    if (!gotLength)
        return Fail(BackupError::ReadFailed);
    if (*gotLength < lengthField.size())
        return Fail(BackupError::Cut);
    const std::uint32_t cipherSize = ByteReader(lengthField).U32();
    if (cipherSize < kMessageOverhead || cipherSize > kMaxBackupRecordSize + kMessageOverhead)
        return Fail(BackupError::Damaged);

    Bytes cipher(cipherSize);
    const auto gotCipher = ReadFully(cipher);
    if (!gotCipher)
        return Fail(BackupError::ReadFailed);
    if (*gotCipher < cipher.size())
        return Fail(BackupError::Cut);

    Bytes plain(cipherSize - kMessageOverhead);
    unsigned char tag = 0;
    const bool opened = m_state->Write([&](std::span<unsigned char> state) {
        return crypto_secretstream_xchacha20poly1305_pull(AsState(state), plain.data(), nullptr,
                                                          &tag, cipher.data(), cipher.size(),
                                                          nullptr, 0) == 0;
    });
    if (!opened)
        return Fail(BackupError::Damaged);

    if (tag == crypto_secretstream_xchacha20poly1305_TAG_MESSAGE) {
        ++m_count;
        return std::optional<Bytes>(std::move(plain));
    }
    if (tag != crypto_secretstream_xchacha20poly1305_TAG_FINAL || plain.size() != kCountSize ||
        ByteReader(plain).U64() != m_count)
        return Fail(BackupError::Damaged);
    std::array<unsigned char, 1> after{};
    const auto gotAfter = ReadFully(after);
    if (!gotAfter)
        return Fail(BackupError::ReadFailed);
    if (*gotAfter != 0)
        return Fail(BackupError::TrailingBytes);
    m_phase = Phase::Ended;
    m_state.reset();
    return std::optional<Bytes>();
}

} // namespace quendral::crypto
