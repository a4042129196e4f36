#pragma once

// Byte strings as the cryptography takes and gives them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quendral::crypto {

using Bytes = std::vector<unsigned char>;
using ByteView = std::span<const unsigned char>;

// The bytes of a text as they are, without a terminator.
ByteView AsBytes(std::string_view text);

// Fixed-width little-endian numbers for the formats, so a file reads the same on any machine.
void AppendU16(Bytes& out, std::uint16_t value);
void AppendU32(Bytes& out, std::uint32_t value);
void AppendU64(Bytes& out, std::uint64_t value);
void Append(Bytes& out, ByteView bytes);

// Reads a format front to back; any read past the end marks it failed instead of reading on,
// so a parser checks Ok() once at the end rather than after every field.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : m_rest(bytes) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    // The next count bytes, or an empty view once failed.
    ByteView Take(std::size_t count);

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_rest.empty(); }

private:
    std::uint64_t Number(std::size_t width);

    ByteView m_rest;
    bool m_ok = true;
};

} // namespace quendral::crypto
