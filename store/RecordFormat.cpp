#include "store/RecordFormat.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace quendral::store {

namespace {

using crypto::ByteReader;
using crypto::Bytes;
using crypto::ByteView;

// Tags run from 1 up; a record of a later format may use more, which this version refuses.
constexpr std::size_t kMaxTag = 31;
constexpr std::size_t kTickBytes = (kIndicationCount + 7) / 8;
constexpr std::size_t kDateBytes = 6;

template <class Record> struct TextField {
    std::uint8_t tag;
    std::string Record::*member;
};

// clang-format off
constexpr TextField<PatientParticulars> kParticularsTexts[] = {
    {1, &PatientParticulars::caseNumber},
    {2, &PatientParticulars::name},
    {3, &PatientParticulars::address},
    {4, &PatientParticulars::telephone},
    {5, &PatientParticulars::email},
};

// Absent from a patient whose consent was never recorded (every record of the first version).
constexpr std::uint8_t kParticularsConsent = 6;

constexpr std::uint8_t kVisitDate = 1;
constexpr std::uint8_t kVisitTicks = 7;
constexpr std::uint8_t kVisitAnalysed = 8;
constexpr TextField<VisitContent> kVisitTexts[] = {
    {2, &VisitContent::age},
    {3, &VisitContent::height},
    {4, &VisitContent::weight},
    {5, &VisitContent::analyzedBy},
    {6, &VisitContent::prescription},
    {9, &VisitContent::symptomsSelected},
    {10, &VisitContent::analysisResult},
    {11, &VisitContent::psoraScore},
    {12, &VisitContent::syphilisScore},
    {13, &VisitContent::sycosisScore},
    {14, &VisitContent::tubercularScore},
    {15, &VisitContent::glossary},
};

constexpr std::uint8_t kSummaryDate = 1;
constexpr std::uint8_t kSummaryCount = 2;
constexpr TextField<VisitSummary> kSummaryTexts[] = {
    {3, &VisitSummary::firstRemedy},
};
// clang-format on

class FieldWriter {
public:
    FieldWriter() { m_out.push_back(kRecordFormatVersion); }

    void Field(std::uint8_t tag, ByteView bytes) {
        m_out.push_back(tag);
        crypto::AppendU32(m_out, static_cast<std::uint32_t>(bytes.size()));
        crypto::Append(m_out, bytes);
    }
    void Date(std::uint8_t tag, const CaseDate& date) {
        Bytes bytes;
        crypto::AppendU32(bytes, static_cast<std::uint32_t>(date.year));
        bytes.push_back(static_cast<unsigned char>(date.month));
        bytes.push_back(static_cast<unsigned char>(date.day));
        Field(tag, bytes);
    }
    template <class Record, std::size_t N>
    void Texts(const Record& record, const TextField<Record> (&fields)[N]) {
        for (const auto& field : fields)
            Field(field.tag, crypto::AsBytes(record.*field.member));
    }

    Bytes Take() { return std::move(m_out); }

private:
    Bytes m_out;
};

// Every field of a record, by tag, each seen at most once.
class Fields {
public:
    static std::optional<Fields> Parse(ByteView bytes) {
        ByteReader reader(bytes);
        if (reader.U8() != kRecordFormatVersion || !reader.Ok())
            return std::nullopt;
        Fields fields;
        while (!reader.AtEnd()) {
            const std::uint8_t tag = reader.U8();
            const std::uint32_t length = reader.U32();
            const ByteView value = reader.Take(length);
            if (!reader.Ok() || tag == 0 || tag > kMaxTag || fields.m_values[tag])
                return std::nullopt;
            fields.m_values[tag] = value;
        }
        return fields;
    }

    // Whether every field there is was also asked for: a field nobody reads is one this
    // version does not know.
    bool AllTaken() const {
        for (std::size_t tag = 0; tag <= kMaxTag; ++tag) {
            if (m_values[tag] && !m_taken[tag])
                return false;
        }
        return true;
    }

    bool Has(std::uint8_t tag) const { return m_values[tag].has_value(); }

    std::optional<ByteView> Take(std::uint8_t tag) {
        m_taken[tag] = true;
        return m_values[tag];
    }

    bool Date(std::uint8_t tag, CaseDate* date) {
        const auto bytes = Take(tag);
        if (!bytes || bytes->size() != kDateBytes)
            return false;
        ByteReader reader(*bytes);
        const std::uint32_t year = reader.U32();
        date->year = static_cast<int>(static_cast<std::int32_t>(year));
        date->month = reader.U8();
        date->day = reader.U8();
        return true;
    }

    template <class Record, std::size_t N>
    bool Texts(Record* record, const TextField<Record> (&fields)[N]) {
        return std::ranges::all_of(fields, [&](const TextField<Record>& field) {
            const auto bytes = Take(field.tag);
            if (bytes)
                (record->*field.member)
                    .assign(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            return bytes.has_value();
        });
    }

private:
    std::array<std::optional<ByteView>, kMaxTag + 1> m_values{};
    std::array<bool, kMaxTag + 1> m_taken{};
};

} // namespace

Bytes EncodeParticulars(const PatientParticulars& particulars) {
    FieldWriter writer;
    writer.Texts(particulars, kParticularsTexts);
    if (particulars.consentDate)
        writer.Date(kParticularsConsent, *particulars.consentDate);
    return writer.Take();
}

std::optional<PatientParticulars> DecodeParticulars(ByteView bytes) {
    auto fields = Fields::Parse(bytes);
    PatientParticulars particulars;
    if (!fields || !fields->Texts(&particulars, kParticularsTexts))
        return std::nullopt;
    if (fields->Has(kParticularsConsent)) {
        CaseDate consent;
        if (!fields->Date(kParticularsConsent, &consent))
            return std::nullopt;
        particulars.consentDate = consent;
    }
    if (!fields->AllTaken())
        return std::nullopt;
    return particulars;
}

Bytes EncodeVisitBody(const VisitContent& visit) {
    FieldWriter writer;
    writer.Date(kVisitDate, visit.date);
    writer.Texts(visit, kVisitTexts);
    Bytes ticks(kTickBytes, 0);
    for (std::size_t i = 0; i < visit.ticks.size(); ++i) {
        if (visit.ticks[i])
            ticks[i / 8] = static_cast<unsigned char>(ticks[i / 8] | (1u << (i % 8)));
    }
    writer.Field(kVisitTicks, ticks);
    const unsigned char analysed = visit.analysisDone ? 1 : 0;
    writer.Field(kVisitAnalysed, ByteView(&analysed, 1));
    return writer.Take();
}

std::optional<VisitContent> DecodeVisitBody(ByteView bytes, int catalogueVersion) {
    // Ticks are positions in one catalogue; under another they would tick other indications.
    if (catalogueVersion != kCatalogueVersion)
        return std::nullopt;
    auto fields = Fields::Parse(bytes);
    VisitContent visit;
    if (!fields || !fields->Date(kVisitDate, &visit.date) || !fields->Texts(&visit, kVisitTexts))
        return std::nullopt;
    const auto ticks = fields->Take(kVisitTicks);
    const auto analysed = fields->Take(kVisitAnalysed);
    if (!ticks || ticks->size() != kTickBytes || !analysed || analysed->size() != 1 ||
        (*analysed)[0] > 1 || !fields->AllTaken())
        return std::nullopt;
    const auto bit = [&](std::size_t i) { return (unsigned{(*ticks)[i / 8]} >> (i % 8)) & 1u; };
    for (std::size_t i = 0; i < visit.ticks.size(); ++i)
        visit.ticks[i] = bit(i) != 0;
    // Bits past the last indication are never set by a writer of this catalogue.
    for (std::size_t i = visit.ticks.size(); i < kTickBytes * 8; ++i) {
        if (bit(i) != 0)
            return std::nullopt;
    }
    visit.analysisDone = (*analysed)[0] == 1;
    visit.catalogueVersion = catalogueVersion;
    return visit;
}

Bytes EncodeSummary(const VisitSummary& summary) {
    FieldWriter writer;
    writer.Date(kSummaryDate, summary.date);
    Bytes count;
    crypto::AppendU32(count, static_cast<std::uint32_t>(summary.selectedCount));
    writer.Field(kSummaryCount, count);
    writer.Texts(summary, kSummaryTexts);
    return writer.Take();
}

std::optional<VisitSummary> DecodeSummary(ByteView bytes) {
    auto fields = Fields::Parse(bytes);
    VisitSummary summary;
    if (!fields || !fields->Date(kSummaryDate, &summary.date) ||
        !fields->Texts(&summary, kSummaryTexts))
        return std::nullopt;
    const auto count = fields->Take(kSummaryCount);
    if (!count || count->size() != 4 || !fields->AllTaken())
        return std::nullopt;
    const std::uint32_t value = ByteReader(*count).U32();
    if (value > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    summary.selectedCount = static_cast<int>(value);
    return summary;
}

} // namespace quendral::store
