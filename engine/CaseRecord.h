#pragma once

// One patient's case as a value: what the practitioner typed and ticked, and what the last
// ANALYZE showed. The document keeps one; the sheet shows one; a case file holds one. Texts are
// UTF-8 with CR LF line breaks, exactly as the sheet holds them.

#include "engine/Catalogue.h"

#include <array>
#include <string>

namespace quendral {

// A calendar date as the date picker shows it.
struct CaseDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    friend bool operator==(const CaseDate&, const CaseDate&) = default;
};

struct CaseRecord {
    // The ten particulars.
    std::string caseNumber;
    std::string patientName;
    std::string age;
    std::string height;
    std::string weight;
    std::string address;
    std::string homePhone;
    std::string email;
    std::string analyzedBy;
    std::string prescription;

    CaseDate date;
    IndicationTicks ticks{};

    // Whether ANALYZE has been pressed for this case, and the texts it left on the sheet. They
    // are kept as shown rather than worked out again, so that a case reopens exactly as it was
    // read and printed.
    bool analysisDone = false;
    std::string symptomsSelected;
    std::string analysisResult;
    std::string psoraScore;
    std::string syphilisScore;
    std::string sycosisScore;
    std::string tubercularScore;
    std::string glossary;

    friend bool operator==(const CaseRecord&, const CaseRecord&) = default;
};

// The case a fresh sheet shows: nothing typed or ticked, not analysed, dated `today`.
inline CaseRecord FreshCase(CaseDate today) {
    CaseRecord fresh;
    fresh.date = today;
    return fresh;
}

} // namespace quendral
