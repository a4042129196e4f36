#pragma once

// The text members behind the case sheet's fields, and the one table that says, for each
// field, which member mirrors it, which text of the case it shows (engine/CaseTexts.h says how
// the file keeps it and whether the report prints it) and whether the practitioner types it.

#include "app/form/FormTemplate.h"
#include "engine/CaseRecord.h"
#include "engine/CaseTexts.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string>

namespace quendral {

struct CaseFormFields {
    QString m_caseNumber;
    QString m_patientName;
    QString m_age;
    QString m_height;
    QString m_weight;
    QString m_address;
    QString m_homePhone;
    QString m_email;
    QString m_analyzedBy;
    QString m_prescription;
    QString m_symptomsSelected;
    QString m_analysisResult;
    QString m_psoraScore;
    QString m_syphilisScore;
    QString m_sycosisScore;
    QString m_tubercularScore;
    QString m_glossary;
    QString m_miasmDescription;
    QString m_materiaMedica1;
    QString m_materiaMedica2;
    QString m_materiaMedica3;
};

struct SheetField {
    int controlId;
    QString CaseFormFields::*member;
    // The entry of the case that keeps the text; null for the reference texts, which belong to
    // no case.
    std::string CaseRecord::*kept;
    // Typed by the practitioner, rather than written by ANALYZE or a reference viewer.
    bool typed;
};

// Every text field of the sheet once, in the order the data exchange visits them. Adding a
// field is a line here, its member above, and its places on the sheet and the page; the
// checks below refuse to build when one of them is missing.
// clang-format off
inline constexpr std::array<SheetField, 21> kSheetFields{{
    // control                member                                 kept in the case as            typed
    {ctl::kAnalysisResult,   &CaseFormFields::m_analysisResult,   &CaseRecord::analysisResult,   false},
    {ctl::kPsoraScore,       &CaseFormFields::m_psoraScore,       &CaseRecord::psoraScore,       false},
    {ctl::kSycosisScore,     &CaseFormFields::m_sycosisScore,     &CaseRecord::sycosisScore,     false},
    {ctl::kSyphilisScore,    &CaseFormFields::m_syphilisScore,    &CaseRecord::syphilisScore,    false},
    {ctl::kTubercularScore,  &CaseFormFields::m_tubercularScore,  &CaseRecord::tubercularScore,  false},
    {ctl::kMiasmDescription, &CaseFormFields::m_miasmDescription, nullptr,                       false},
    {ctl::kSymptomsSelected, &CaseFormFields::m_symptomsSelected, &CaseRecord::symptomsSelected, false},
    {ctl::kMateriaMedica1,   &CaseFormFields::m_materiaMedica1,   nullptr,                       false},
    {ctl::kMateriaMedica2,   &CaseFormFields::m_materiaMedica2,   nullptr,                       false},
    {ctl::kMateriaMedica3,   &CaseFormFields::m_materiaMedica3,   nullptr,                       false},
    {ctl::kCaseNumber,       &CaseFormFields::m_caseNumber,       &CaseRecord::caseNumber,       true},
    {ctl::kEmail,            &CaseFormFields::m_email,            &CaseRecord::email,            true},
    {ctl::kHeight,           &CaseFormFields::m_height,           &CaseRecord::height,           true},
    {ctl::kAge,              &CaseFormFields::m_age,              &CaseRecord::age,              true},
    {ctl::kAddress,          &CaseFormFields::m_address,          &CaseRecord::address,          true},
    {ctl::kHomePhone,        &CaseFormFields::m_homePhone,        &CaseRecord::homePhone,        true},
    {ctl::kWeight,           &CaseFormFields::m_weight,           &CaseRecord::weight,           true},
    {ctl::kPrescription,     &CaseFormFields::m_prescription,     &CaseRecord::prescription,     true},
    {ctl::kPatientName,      &CaseFormFields::m_patientName,      &CaseRecord::patientName,      true},
    {ctl::kAnalyzedBy,       &CaseFormFields::m_analyzedBy,       &CaseRecord::analyzedBy,       true},
    {ctl::kGlossary,         &CaseFormFields::m_glossary,         &CaseRecord::glossary,         false},
}};
// clang-format on

namespace sheet_fields {

// How many rows of the table name `value` in the column `column`.
template <typename Column> constexpr int Rows(Column SheetField::*column, Column value) {
    int rows = 0;
    for (const SheetField& field : kSheetFields) {
        if (field.*column == value)
            ++rows;
    }
    return rows;
}

constexpr bool EachOnce() {
    for (const SheetField& field : kSheetFields) {
        if (Rows(&SheetField::controlId, field.controlId) != 1 ||
            Rows(&SheetField::member, field.member) != 1 ||
            (field.kept && Rows(&SheetField::kept, field.kept) != 1))
            return false;
    }
    return true;
}

// Every text the case keeps is shown in exactly one field of the sheet, and the sheet keeps
// no text in the case that kCaseTexts does not list.
constexpr bool KeepsWhatTheCaseKeeps() {
    return std::ranges::all_of(kCaseTexts,
                               [](const CaseTextEntry& text) {
                                   return Rows(&SheetField::kept, text.member) == 1;
                               }) &&
           std::ranges::all_of(kSheetFields, [](const SheetField& field) {
               return !field.kept || CaseTextRows(field.kept) == 1;
           });
}

} // namespace sheet_fields

static_assert(sheet_fields::EachOnce(), "a control, member or case entry is named twice in "
                                        "kSheetFields");
static_assert(sheet_fields::KeepsWhatTheCaseKeeps(),
              "every text of the case (kCaseTexts) needs one field of the sheet, and a field "
              "kept in the case needs a row in kCaseTexts");

} // namespace quendral
