#pragma once

// The case library's values: a patient (what stays from visit to visit) and a visit (what is
// taken each time). A case sheet shows one visit together with its patient, so the two convert
// to a CaseRecord and back.
//
// Patients and visits are known by random ids, never by a file's path or a name: names change
// and repeat, and ids drawn at random stay apart when libraries of several rooms or a restore
// meet. Each row carries a revision, the one it was read at, so that a save over a newer one
// is told rather than silently overwriting another program's work.

#include "engine/CaseRecord.h"
#include "engine/Catalogue.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace quendral::store {

// An id of one kind of row: a random UUID as text. A visit's id cannot be handed over where a
// patient's is wanted.
template <class Tag> struct RowId {
    QString text;

    bool IsNull() const { return text.isEmpty(); }
    friend bool operator==(const RowId&, const RowId&) = default;
    friend bool operator<(const RowId& a, const RowId& b) { return a.text < b.text; }
};
using PatientId = RowId<struct PatientTag>;
using VisitId = RowId<struct VisitTag>;

// A fresh random id (UUID version 4).
QString NewRowId();

// Counts the saves of one row, from 1 at its creation.
using Revision = qint64;

// What stays from visit to visit. Texts are UTF-8, as the sheet holds them.
struct PatientParticulars {
    std::string caseNumber;
    std::string name;
    std::string address;
    std::string telephone;
    std::string email;
    // The day the patient agreed to their records being kept; empty until it is recorded.
    std::optional<CaseDate> consentDate;

    friend bool operator==(const PatientParticulars&, const PatientParticulars&) = default;
};

struct Patient {
    PatientId id;
    Revision revision = 0; // the revision this value was read at; 0 before it is stored
    PatientParticulars particulars;

    friend bool operator==(const Patient&, const Patient&) = default;
};

// What is taken at one visit: the particulars that change, the ticks and the analysis as the
// sheet showed it, and the catalogue the ticks were taken under.
struct VisitContent {
    CaseDate date;
    std::string age;
    std::string height;
    std::string weight;
    std::string analyzedBy;
    std::string prescription;
    IndicationTicks ticks{};
    bool analysisDone = false;
    std::string symptomsSelected;
    std::string analysisResult;
    std::string psoraScore;
    std::string syphilisScore;
    std::string sycosisScore;
    std::string tubercularScore;
    std::string glossary;
    int catalogueVersion = kCatalogueVersion;

    friend bool operator==(const VisitContent&, const VisitContent&) = default;
};

struct Visit {
    VisitId id;
    PatientId patientId;
    Revision revision = 0; // the revision this value was read at; 0 before it is stored
    VisitContent content;

    friend bool operator==(const Visit&, const Visit&) = default;
};

// What a list of visits shows without opening them: kept beside each visit, sealed on its own,
// so that listing thousands of visits never opens their bodies.
struct VisitSummary {
    CaseDate date;
    int selectedCount = 0;   // ticked indications
    std::string firstRemedy; // the first line of the analysis's remedies, empty before ANALYZE

    friend bool operator==(const VisitSummary&, const VisitSummary&) = default;
};

CaseRecord ToCaseRecord(const PatientParticulars& patient, const VisitContent& visit);
PatientParticulars ParticularsOf(const CaseRecord& record);
// Taken under this program's catalogue.
VisitContent VisitContentOf(const CaseRecord& record);
VisitSummary SummaryOf(const VisitContent& visit);

// Dates as the case file and the command line write them.
QString DateText(const CaseDate& date);

} // namespace quendral::store
