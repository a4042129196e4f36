#include "crypto/SecretBytes.h"

#include "crypto/Sodium.h"

#include <cstring>
#include <sodium.h>

namespace quendral::crypto {

unsigned char* SecretBytes::Allocate(std::size_t size) {
    // sodium_malloc needs the page size and canary that starting libsodium sets up.
    if (!InitialiseCrypto())
        return nullptr;
    // Locking can fail under a low RLIMIT_MEMLOCK; libsodium then still guards the pages, and
    // a secret in unlocked memory is better than no unlock at all.
    return static_cast<unsigned char*>(sodium_malloc(size));
}

std::optional<SecretBytes> SecretBytes::Random(std::size_t size) {
    return Create(size, [](std::span<unsigned char> out) {
        randombytes_buf(out.data(), out.size());
        return true;
    });
}

std::optional<SecretBytes> SecretBytes::CopyOf(std::span<const unsigned char> bytes) {
    return Create(bytes.size(), [bytes](std::span<unsigned char> out) {
        if (!bytes.empty())
            std::memcpy(out.data(), bytes.data(), bytes.size());
        return true;
    });
}

std::optional<SecretBytes> SecretBytes::CopyOf(std::string_view text) {
    return CopyOf(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_alwaysWritable(other.m_alwaysWritable) {}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_alwaysWritable = other.m_alwaysWritable;
    }
    return *this;
}

SecretBytes::~SecretBytes() {
    Release();
}

std::string_view SecretBytes::Text() const {
    return {reinterpret_cast<const char*>(m_data), m_size};
}

bool SecretBytes::MakeWritable() {
    return sodium_mprotect_readwrite(m_data) == 0;
}

void SecretBytes::MakeReadOnly() {
    // Where the system refuses, the bytes stay writable: weaker, but still readable, guarded
    // and wiped, so it is not worth failing the caller for.
    sodium_mprotect_readonly(m_data);
}

void SecretBytes::Release() {
    // sodium_free makes the pages writable itself, wipes them and checks the canary.
    if (m_data != nullptr)
        sodium_free(m_data);
    m_data = nullptr;
    m_size = 0;
}

} // namespace quendral::crypto
