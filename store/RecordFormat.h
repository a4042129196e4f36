#pragma once

// The bytes inside a sealed record: a format version, then tagged fields
//     version 1 (1 byte) | fields: tag (1 byte) | length (u32) | bytes
// with each tag at most once. Reading is strict: an unknown tag, a field twice, a field
// missing or bytes left over make the record unreadable rather than half read, since a record
// read in part and saved again would lose the rest. Sealing guarantees these bytes are the ones
// that were written, so a refusal here means a record of a format this version does not know.

#include "crypto/Bytes.h"
#include "store/LibraryModel.h"

#include <optional>

namespace quendral::store {

inline constexpr std::uint8_t kRecordFormatVersion = 1;

crypto::Bytes EncodeParticulars(const PatientParticulars& particulars);
std::optional<PatientParticulars> DecodeParticulars(crypto::ByteView bytes);

// The visit's content but its catalogue version, which the row keeps in the clear.
crypto::Bytes EncodeVisitBody(const VisitContent& visit);
// Empty also when the ticks were not taken under this program's catalogue.
std::optional<VisitContent> DecodeVisitBody(crypto::ByteView bytes, int catalogueVersion);

crypto::Bytes EncodeSummary(const VisitSummary& summary);
std::optional<VisitSummary> DecodeSummary(crypto::ByteView bytes);

} // namespace quendral::store
