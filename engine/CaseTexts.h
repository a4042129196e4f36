#pragma once

// The texts a case keeps, once: the key each goes by in a case file, the member of CaseRecord
// that holds it, the part of the file it stands in, and whether the report prints it. The case
// file codec, the sheet's field table and the report's page design all refer to this table,
// and each of them checks itself against it at compile time, so that a text added to the case
// without a key, a field or a place on the page does not build.

#include "engine/CaseRecord.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quendral {

enum class CaseSection {
    Particulars, // what the practitioner types
    Result,      // what the last ANALYZE left on the sheet
};

struct CaseTextEntry {
    std::string_view fileKey;
    std::string CaseRecord::*member;
    CaseSection section;
    bool printed; // the report's page design gives it a place
};

// clang-format off
inline constexpr std::array<CaseTextEntry, 17> kCaseTexts{{
    {"case number",  &CaseRecord::caseNumber,       CaseSection::Particulars, true},
    {"name",         &CaseRecord::patientName,      CaseSection::Particulars, true},
    {"age",          &CaseRecord::age,              CaseSection::Particulars, true},
    {"height",       &CaseRecord::height,           CaseSection::Particulars, true},
    {"weight",       &CaseRecord::weight,           CaseSection::Particulars, true},
    {"address",      &CaseRecord::address,          CaseSection::Particulars, true},
    {"telephone",    &CaseRecord::homePhone,        CaseSection::Particulars, true},
    {"e-mail",       &CaseRecord::email,            CaseSection::Particulars, true},
    {"analyzed by",  &CaseRecord::analyzedBy,       CaseSection::Particulars, true},
    {"prescription", &CaseRecord::prescription,     CaseSection::Particulars, true},
    {"selected",     &CaseRecord::symptomsSelected, CaseSection::Result,      true},
    {"remedies",     &CaseRecord::analysisResult,   CaseSection::Result,      true},
    {"psora",        &CaseRecord::psoraScore,       CaseSection::Result,      true},
    {"syphilis",     &CaseRecord::syphilisScore,    CaseSection::Result,      true},
    {"sycosis",      &CaseRecord::sycosisScore,     CaseSection::Result,      true},
    {"tubercular",   &CaseRecord::tubercularScore,  CaseSection::Result,      true},
    {"glossary",     &CaseRecord::glossary,         CaseSection::Result,      false},
}};
// clang-format on

// How many rows of kCaseTexts hold `member`.
constexpr int CaseTextRows(std::string CaseRecord::*member) {
    int rows = 0;
    for (const CaseTextEntry& text : kCaseTexts) {
        if (text.member == member)
            ++rows;
    }
    return rows;
}

namespace case_texts {

// Something that converts to any member's type: an aggregate takes N of them exactly when it
// has at least N members, which counts CaseRecord's members without naming them.
struct AnyMember {
    template <typename T> constexpr operator T() const; // NOLINT(google-explicit-constructor)
};

template <typename Aggregate, typename... Members> constexpr std::size_t MemberCount() {
    if constexpr (requires { Aggregate{Members{}..., AnyMember{}}; })
        return MemberCount<Aggregate, Members..., AnyMember>();
    else
        return sizeof...(Members);
}

constexpr bool EachOnce() {
    for (const CaseTextEntry& text : kCaseTexts) {
        int keys = 0;
        for (const CaseTextEntry& other : kCaseTexts)
            keys += other.fileKey == text.fileKey;
        if (keys != 1 || CaseTextRows(text.member) != 1)
            return false;
    }
    return true;
}

// Besides its texts a case holds its date, its ticks and whether it was analysed.
inline constexpr std::size_t kOtherMembers = 3;

} // namespace case_texts

static_assert(case_texts::EachOnce(), "a key or a member is named twice in kCaseTexts");
static_assert(case_texts::MemberCount<CaseRecord>() ==
                  kCaseTexts.size() + case_texts::kOtherMembers,
              "every text of CaseRecord needs a row in kCaseTexts (its file key, its part of the "
              "file, whether the report prints it)");

} // namespace quendral
