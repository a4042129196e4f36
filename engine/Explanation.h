#pragma once

// Why the analysis ranks its remedies as it does: for a case's ticks, how much each ticked
// indication adds to each ranked remedy's score, and which indications feed each miasm. Every
// number in it can be checked by hand: a column adds up to its remedy's score and a miasm's
// rows count up to the miasm's score on the sheet.

#include "engine/CaseRecord.h"
#include "engine/Catalogue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

// The five the sheet shows, and as many as ten when the reader asks for the next five.
inline constexpr int kExplainedRemedies = 5;
inline constexpr int kMaxExplainedRemedies = 10;

// A ticked indication: one row of the grid.
struct ExplainedIndication {
    int catalogueIndex;
    IndicationKind kind;
    // The symptom's printed label ("41. Hair falling"), or the constitution type's check-box
    // label ("BILIOUS"), which is what the report lists for it.
    std::string_view label;
};

// A ranked remedy: one column of the grid.
struct ExplainedRemedy {
    int rank;               // 1-based place in the ranking
    int row;                // 1-based row of the remedy table
    int tally;              // the tally that row reads
    std::string_view label; // the table's label, exactly as the sheet shows it
    std::string name;       // the label without its brackets and stray blanks, for headings
    std::int32_t score;
    int covers; // how many ticked indications add to the score
};

struct Explanation {
    std::vector<ExplainedIndication> rows; // in catalogue order: symptoms, then constitution types
    std::vector<ExplainedRemedy> columns;  // in ranking order
    // cells[row][column]: what the row's indication adds to the column's remedy; 0 for none.
    std::vector<std::vector<std::int32_t>> cells;
    // For each miasm (in Miasm order), the rows whose indication feeds it: each adds 1.
    std::array<std::vector<int>, kMiasmCount> miasmRows;
    std::array<std::int32_t, kMiasmCount> miasmScores{};
    // Remedies ranked below the last column that score the same as it does: the ranking's order
    // alone kept them out. Empty when that score is 0, since then nothing ticked points to any
    // of them and every unranked remedy would be named.
    std::vector<ExplainedRemedy> tiedLeftOut;
    int selectedCount = 0;
};

// The explanation of `ticks` with the `remedies` best-ranked remedies as columns (clamped to 1
// to kMaxExplainedRemedies). The ranking is the analysis's own, ties and all.
Explanation Explain(const IndicationTicks& ticks, int remedies = kExplainedRemedies);

// A remedy's label as a heading: "[Sulphur  12X, 12C, 30X, 30C, 200C, 1M]" gives "Sulphur 12X,
// 12C, 30X, 30C, 200C, 1M". The label itself stays untouched wherever the sheet shows it.
std::string RemedyHeading(std::string_view label);

// A column read as a sentence: "Sulphur 12X, ...: 9 = 3 (41. Hair falling) + 2 (BILIOUS) + ...",
// the terms in row order; a remedy nothing adds to reads "...: 0 = no contribution".
std::string ColumnSentence(const Explanation& explanation, std::size_t column);

// The grid as CSV (RFC 4180: CR LF line ends, fields quoted where they hold a comma, a quote or
// a line break). A header row, "indication" and then the remedies and the four miasms; one row
// per ticked indication with its contribution to each remedy and a 1 under each miasm it
// feeds, empty where it adds nothing; then the "score" row. Every column thus sums to its score.
std::string ExplanationCsv(const Explanation& explanation);

} // namespace quendral
