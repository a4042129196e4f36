#pragma once

// The text members behind the case sheet's fields and the order in which they are exchanged.

#include "CaseRecord.h"
#include "form/FormTemplate.h"

#include <QString>
#include <array>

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

struct FieldBinding {
    int controlId;
    QString CaseFormFields::*member;
};

// clang-format off
inline constexpr std::array<FieldBinding, 21> kFieldExchangeOrder{{
    {ctl::kAnalysisResult,   &CaseFormFields::m_analysisResult},
    {ctl::kPsoraScore,       &CaseFormFields::m_psoraScore},
    {ctl::kSycosisScore,     &CaseFormFields::m_sycosisScore},
    {ctl::kSyphilisScore,    &CaseFormFields::m_syphilisScore},
    {ctl::kTubercularScore,  &CaseFormFields::m_tubercularScore},
    {ctl::kMiasmDescription, &CaseFormFields::m_miasmDescription},
    {ctl::kSymptomsSelected, &CaseFormFields::m_symptomsSelected},
    {ctl::kMateriaMedica1,   &CaseFormFields::m_materiaMedica1},
    {ctl::kMateriaMedica2,   &CaseFormFields::m_materiaMedica2},
    {ctl::kMateriaMedica3,   &CaseFormFields::m_materiaMedica3},
    {ctl::kCaseNumber,       &CaseFormFields::m_caseNumber},
    {ctl::kEmail,            &CaseFormFields::m_email},
    {ctl::kHeight,           &CaseFormFields::m_height},
    {ctl::kAge,              &CaseFormFields::m_age},
    {ctl::kAddress,          &CaseFormFields::m_address},
    {ctl::kHomePhone,        &CaseFormFields::m_homePhone},
    {ctl::kWeight,           &CaseFormFields::m_weight},
    {ctl::kPrescription,     &CaseFormFields::m_prescription},
    {ctl::kPatientName,      &CaseFormFields::m_patientName},
    {ctl::kAnalyzedBy,       &CaseFormFields::m_analyzedBy},
    {ctl::kGlossary,         &CaseFormFields::m_glossary},
}};
// clang-format on

} // namespace quendral

namespace quendral {

// The texts of the sheet that belong to the case, with the field that shows each. The first
// ten are the particulars the practitioner types; the others are what ANALYZE writes.
struct CaseTextBinding {
    int controlId;
    QString CaseFormFields::*member;
    std::string CaseRecord::*text;
    bool typed; // typed by the practitioner, rather than written by ANALYZE
};

// clang-format off
inline constexpr std::array<CaseTextBinding, 17> kCaseTexts{{
    {ctl::kCaseNumber,       &CaseFormFields::m_caseNumber,       &CaseRecord::caseNumber,       true},
    {ctl::kPatientName,      &CaseFormFields::m_patientName,      &CaseRecord::patientName,      true},
    {ctl::kAge,              &CaseFormFields::m_age,              &CaseRecord::age,              true},
    {ctl::kHeight,           &CaseFormFields::m_height,           &CaseRecord::height,           true},
    {ctl::kWeight,           &CaseFormFields::m_weight,           &CaseRecord::weight,           true},
    {ctl::kAddress,          &CaseFormFields::m_address,          &CaseRecord::address,          true},
    {ctl::kHomePhone,        &CaseFormFields::m_homePhone,        &CaseRecord::homePhone,        true},
    {ctl::kEmail,            &CaseFormFields::m_email,            &CaseRecord::email,            true},
    {ctl::kAnalyzedBy,       &CaseFormFields::m_analyzedBy,       &CaseRecord::analyzedBy,       true},
    {ctl::kPrescription,     &CaseFormFields::m_prescription,     &CaseRecord::prescription,     true},
    {ctl::kSymptomsSelected, &CaseFormFields::m_symptomsSelected, &CaseRecord::symptomsSelected, false},
    {ctl::kAnalysisResult,   &CaseFormFields::m_analysisResult,   &CaseRecord::analysisResult,   false},
    {ctl::kPsoraScore,       &CaseFormFields::m_psoraScore,       &CaseRecord::psoraScore,       false},
    {ctl::kSyphilisScore,    &CaseFormFields::m_syphilisScore,    &CaseRecord::syphilisScore,    false},
    {ctl::kSycosisScore,     &CaseFormFields::m_sycosisScore,     &CaseRecord::sycosisScore,     false},
    {ctl::kTubercularScore,  &CaseFormFields::m_tubercularScore,  &CaseRecord::tubercularScore,  false},
    {ctl::kGlossary,         &CaseFormFields::m_glossary,         &CaseRecord::glossary,         false},
}};
// clang-format on

} // namespace quendral
