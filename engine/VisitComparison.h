#pragma once

// How a patient has moved between two visits: what was ticked anew, what went and what stayed,
// how the four miasm scores and the five remedies changed, and what was prescribed each time.
// Both visits are analysed afresh from their ticks, so that two visits are always compared by
// the same rules; what the sheet showed when a visit was stored is kept beside it.

#include "engine/CaseRecord.h"
#include "engine/Catalogue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

// One visit as kept: the case as its sheet held it (its date is the visit's date) and the
// catalogue its ticks were taken under.
struct VisitToCompare {
    CaseRecord record;
    int catalogueVersion = kCatalogueVersion;
};

// A remedy among a visit's five, as analysed now.
struct RankedRemedy {
    int row; // 1-based row of the remedy table
    std::string name;
    std::int32_t score;
};

// What the sheet showed when the visit was stored, word for word.
struct StoredAnalysis {
    bool done = false;
    std::string selected;
    std::vector<std::string> remedies; // the result's lines
    std::array<std::string, kMiasmCount> miasmScores;
};

// One side of the comparison.
struct AnalysedVisit {
    CaseDate date;
    int catalogueVersion = kCatalogueVersion;
    // Its ticks were taken under another catalogue than this program's: what follows reads them
    // by this program's catalogue, and `stored` says what the sheet made of them then.
    bool otherCatalogue = false;
    int selectedCount = 0;
    std::array<std::int32_t, kMiasmCount> miasmScores{};
    std::vector<RankedRemedy> topFive;
    std::string prescription;
    StoredAnalysis stored;
};

// Indications of one kind, by the label the report prints, in catalogue order.
struct IndicationChanges {
    std::vector<std::string_view> appeared;    // ticked at the second visit only
    std::vector<std::string_view> disappeared; // ticked at the first visit only
    std::vector<std::string_view> persisting;  // ticked at both
};

struct MiasmChange {
    Miasm miasm;
    std::int32_t first;
    std::int32_t second;
    std::int32_t change; // second - first
};

enum class Movement : std::uint8_t {
    Unchanged, // among the five at both visits, at the same place
    Up,        // among the five at both, at a better place the second time
    Down,      // among the five at both, at a worse place the second time
    New,       // among the five at the second visit only
    Dropped,   // among the five at the first visit only
};

// A remedy among the five of either visit. Its place and score are given under both visits'
// ticks, so a dropped remedy shows where the second visit ranks it and why it fell out.
struct RemedyChange {
    int row;
    std::string name;
    Movement movement;
    int firstRank; // 1-based place in the whole ranking of the first visit
    int secondRank;
    std::int32_t firstScore;
    std::int32_t secondScore;
    std::int32_t change; // secondScore - firstScore
};

struct VisitComparison {
    AnalysedVisit first;
    AnalysedVisit second;
    int days = 0; // from the first visit's date to the second's; negative when it is earlier
    IndicationChanges symptoms;
    IndicationChanges constitutionTypes;
    std::array<MiasmChange, kMiasmCount> miasms{};
    // The second visit's five in its order, then those dropped from the first visit's five in
    // the first visit's order.
    std::vector<RemedyChange> remedies;
};

// Compares `first` with `second`. Swapping them swaps appeared with disappeared and new with
// dropped, up with down, and turns the sign of every change.
VisitComparison CompareVisits(const VisitToCompare& first, const VisitToCompare& second);

// Days from 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysSinceEpoch(const CaseDate& date);

// "up", "down", "new", "dropped", "unchanged".
std::string_view MovementName(Movement movement);

// The comparison as plain text for scripts, one item per line. Sections, each under a heading
// line of its own: "Visits", "Appeared", "Disappeared", "Persisting", "Miasms", "Remedies",
// "Prescriptions", and for a visit analysed under another catalogue "Stored first" or
// "Stored second". Fields are separated by tabs; a tab, a line break or a backslash inside a
// field is written as \t, \n, \r or \\, so that every line splits cleanly. Changes carry their
// sign ("+2", "-1", "0"). See the manual page for every line's fields.
std::string ComparisonText(const VisitComparison& comparison);

// One visit on the course of treatment, as analysed now.
struct CourseRow {
    CaseDate date;
    int selectedCount = 0;
    std::array<std::int32_t, kMiasmCount> miasmScores{};
    std::string firstRemedy; // empty when nothing is ticked
    std::string prescription;
    bool otherCatalogue = false;
};

// One row per visit, in order of date (visits of one day in the order given).
std::vector<CourseRow> CourseOfTreatment(const std::vector<VisitToCompare>& visits);

} // namespace quendral
