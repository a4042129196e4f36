#pragma once

// The one owner of secret bytes: passphrases, keys, recovery codes and the state that holds a
// key. They live in libsodium's guarded memory: pages of their own between inaccessible guard
// pages, locked against swapping, read-only except while being written, and wiped when the
// owner goes. A secret is never copied out of it; callers read it in place through View().

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace quendral::crypto {

class SecretBytes {
public:
    // size bytes handed writable to fill(std::span<unsigned char>), which returns false when it
    // cannot produce the secret; then nothing is kept. Empty also when the memory cannot be had.
    template <class Fill> static std::optional<SecretBytes> Create(std::size_t size, Fill&& fill);
    // The same, but left writable for good: for working state that changes with every use (an
    // encrypted stream's), where closing and opening the pages each time would cost more than
    // the work itself. Still guarded, locked and wiped.
    template <class Fill>
    static std::optional<SecretBytes> CreateWritable(std::size_t size, Fill&& fill);

    static std::optional<SecretBytes> Random(std::size_t size);
    // For a secret that arrives in ordinary memory (a typed passphrase); the caller wipes its
    // own copy.
    static std::optional<SecretBytes> CopyOf(std::span<const unsigned char> bytes);
    static std::optional<SecretBytes> CopyOf(std::string_view text);

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes();

    std::size_t Size() const { return m_size; }
    std::span<const unsigned char> View() const { return {m_data, m_size}; }
    std::string_view Text() const;

    // Opens the bytes for change(std::span<unsigned char>) and closes them again (unless made
    // writable for good); false when they could not be opened or change returned false.
    template <class Change> bool Write(Change&& change);

private:
    SecretBytes(unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    template <class Fill>
    static std::optional<SecretBytes> Make(std::size_t size, Fill&& fill, bool writable);

    // Writable guarded memory, or nullptr.
    static unsigned char* Allocate(std::size_t size);
    bool MakeWritable();
    void MakeReadOnly();
    void Release();

    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_alwaysWritable = false;
};

template <class Fill>
std::optional<SecretBytes> SecretBytes::Make(std::size_t size, Fill&& fill, bool writable) {
    unsigned char* data = Allocate(size);
    if (data == nullptr)
        return std::nullopt;
    SecretBytes secret(data, size);
    if (!std::forward<Fill>(fill)(std::span<unsigned char>(data, size)))
        return std::nullopt; // the destructor wipes what was half written
    secret.m_alwaysWritable = writable;
    if (!writable)
        secret.MakeReadOnly();
    return secret;
}

template <class Fill>
std::optional<SecretBytes> SecretBytes::Create(std::size_t size, Fill&& fill) {
    return Make(size, std::forward<Fill>(fill), false);
}

template <class Fill>
std::optional<SecretBytes> SecretBytes::CreateWritable(std::size_t size, Fill&& fill) {
    return Make(size, std::forward<Fill>(fill), true);
}

template <class Change> bool SecretBytes::Write(Change&& change) {
    if (m_data == nullptr || (!m_alwaysWritable && !MakeWritable()))
        return false;
    const bool changed = std::forward<Change>(change)(std::span<unsigned char>(m_data, m_size));
    if (!m_alwaysWritable)
        MakeReadOnly();
    return changed;
}

} // namespace quendral::crypto
