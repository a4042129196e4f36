#pragma once

#include "crypto/Bytes.h"
#include "crypto/LibraryKey.h"
#include "crypto/SealedRecord.h"
#include "crypto/SecretBytes.h"

#include <gtest/gtest.h>
#include <string_view>

namespace quendral::crypto::test {

inline Bytes ToBytes(std::string_view text) {
    const ByteView view = AsBytes(text);
    return {view.begin(), view.end()};
}

inline SecretBytes Secret(std::string_view text) {
    auto secret = SecretBytes::CopyOf(text);
    EXPECT_TRUE(secret.has_value());
    return std::move(*secret);
}

inline LibraryKey NewKey() {
    auto key = LibraryKey::Generate();
    EXPECT_TRUE(key.has_value());
    return std::move(*key);
}

// Two keys are the same key when a record sealed with one opens with the other.
inline bool SameKey(const LibraryKey& a, const LibraryKey& b) {
    const Bytes plain = ToBytes("probe");
    return OpenRecord(b, SealRecord(a, plain, {}), {}) == plain;
}

} // namespace quendral::crypto::test
