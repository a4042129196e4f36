#include "crypto/Bytes.h"

namespace quendral::crypto {

namespace {

void AppendLittleEndian(Bytes& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

ByteView AsBytes(std::string_view text) {
    // Reading a char's storage as unsigned char is allowed aliasing.
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

void AppendU16(Bytes& out, std::uint16_t value) {
    AppendLittleEndian(out, value, 2);
}

void AppendU32(Bytes& out, std::uint32_t value) {
    AppendLittleEndian(out, value, 4);
}

void AppendU64(Bytes& out, std::uint64_t value) {
    AppendLittleEndian(out, value, 8);
}

void Append(Bytes& out, ByteView bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::uint64_t ByteReader::Number(std::size_t width) {
    const ByteView bytes = Take(width);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

std::uint8_t ByteReader::U8() {
    return static_cast<std::uint8_t>(Number(1));
}

std::uint16_t ByteReader::U16() {
    return static_cast<std::uint16_t>(Number(2));
}

std::uint32_t ByteReader::U32() {
    return static_cast<std::uint32_t>(Number(4));
}

std::uint64_t ByteReader::U64() {
    return Number(8);
}

ByteView ByteReader::Take(std::size_t count) {
    if (!m_ok || count > m_rest.size()) {
        m_ok = false;
        return {};
    }
    const ByteView taken = m_rest.first(count);
    m_rest = m_rest.subspan(count);
    return taken;
}

} // namespace quendral::crypto
