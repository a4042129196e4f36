#pragma once

// Backups as one encrypted stream, written and read a record at a time so that a large library
// is never held whole in memory.
//
//     magic "QNDRBAK" | version 1 | header length u32 | header | key check 16
//     | stream header 24 | nonce 24 | stream key sealed 48
//     | frames: ciphertext length u32 | ciphertext
//
// The header is the caller's (the library's wrapped keys, so that a backup restores into an
// empty home with a passphrase alone); it is readable without any key but authenticated: it is
// part of the associated data under which the random per-backup stream key is sealed, together
// with everything before the nonce. The stream key is sealed with a key derived from the
// library key; the key check, another derived value, tells a backup of another library from a
// damaged one. Each record is one secretstream message (XChaCha20-Poly1305) in order; the last
// message, marked final, holds the number of records. secretstream refuses a message out of
// order, so a record dropped, repeated or moved is seen at once; the final message shows that
// the stream was not cut, and its count is a second check that nothing is missing.

#include "crypto/Bytes.h"
#include "crypto/LibraryKey.h"
#include "crypto/Result.h"
#include "crypto/SecretBytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace quendral::crypto {

inline constexpr std::uint8_t kBackupVersion = 1;
inline constexpr std::size_t kMaxBackupHeaderSize = std::size_t{16} << 20;
inline constexpr std::size_t kMaxBackupRecordSize = std::size_t{16} << 20;

enum class BackupError {
    NotABackup,     // does not begin as a backup does
    UnknownVersion, // a backup of a version this program cannot read
    Cut,            // ends before its final message
    Damaged,        // a byte altered, or a record dropped, repeated or moved
    WrongKey,       // made for another library
    TrailingBytes,  // something follows the final message
    TooLarge,       // a header or record above the limits above
    ReadFailed,     // the source reported an error
    WriteFailed,    // the sink reported an error
    OutOfMemory,    // no guarded memory for the stream's key
    Closed,         // used after it ended or failed, or read before it was unlocked
};

// Takes the next bytes of a backup; false when they could not be written.
using ByteSink = std::function<bool(ByteView)>;
// Fills the front of the span with the next bytes and tells how many, 0 only at the end; empty
// when reading failed.
using ByteSource = std::function<std::optional<std::size_t>(std::span<unsigned char>)>;

class BackupWriter {
public:
    // Writes everything up to the first record.
    static Result<BackupWriter, BackupError> Start(const LibraryKey& key, ByteView header,
                                                   ByteSink sink);

    // Each returns the error, if any; after one, the writer takes nothing more. A writer
    // dropped before Finish leaves a stream that every reader refuses as cut.
    std::optional<BackupError> Add(ByteView record);
    std::optional<BackupError> Finish();

private:
    BackupWriter(SecretBytes state, ByteSink sink)
        : m_state(std::move(state)), m_sink(std::move(sink)) {}

    std::optional<BackupError> Push(ByteView message, unsigned char tag);

    SecretBytes m_state;
    ByteSink m_sink;
    Bytes m_frame;
    std::uint64_t m_count = 0;
    bool m_open = true;
};

class BackupReader {
public:
    // Reads up to the first record.
    static Result<BackupReader, BackupError> Open(ByteSource source);

    // Not yet authenticated: trust it only after Unlock succeeded. It is given before, so that
    // the key to unlock with can be recovered from the wrapped keys it holds.
    ByteView Header() const;

    // Authenticates the header and readies the records, or tells why not.
    std::optional<BackupError> Unlock(const LibraryKey& key);

    // The next record, or empty once the final message is read, its count checked and nothing
    // found after it. Each record given is authentic, but the backup is whole only when the end
    // is reached: take nothing into use before then.
    Result<std::optional<Bytes>, BackupError> Next();
    std::uint64_t RecordCount() const { return m_count; }

private:
    enum class Phase { Locked, Reading, Ended, Failed };

    explicit BackupReader(ByteSource source) : m_source(std::move(source)) {}

    // The count of bytes read, short only at the end of the source; empty on a read error.
    std::optional<std::size_t> ReadFully(std::span<unsigned char> into);
    BackupError Fail(BackupError error);

    ByteSource m_source;
    Bytes m_preamble; // all that the stream key's sealing authenticates
    std::size_t m_headerSize = 0;
    Bytes m_sealedStreamKey; // its nonce, then the sealed key
    std::optional<SecretBytes> m_state;
    std::uint64_t m_count = 0;
    Phase m_phase = Phase::Locked;
    BackupError m_failure = BackupError::Closed;
};

} // namespace quendral::crypto
