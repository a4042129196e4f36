#pragma once

// Ranking of the remedy table by the running tallies, and the texts of one analysis.

#include "engine/Catalogue.h"
#include "engine/RemedyTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quendral {

struct RemedyEntry {
    std::string_view label; // refers to the table's text; never copied
    std::int32_t score;
    // The 1-based table row the entry was built from, so that what reads a ranking can find the
    // row's tally again; 0 for an entry that comes from no row.
    int row = 0;
};

using RankingArray = std::array<RemedyEntry, kRemedyRowCount>;

// By score alone: -1 when a scores higher than b, 1 when lower, 0 when equal.
int CompareEntries(const RemedyEntry& a, const RemedyEntry& b);

// The running score of every remedy tally; index 0 is unused because tallies count from 1.
using RemedyTallies = std::array<std::int32_t, kTallyCount + 1>;

// One entry per table row, in table order, each scored by its row's tally, then sorted to
// descending score.
RankingArray RankRemedies(const RemedyTallies& tallies);

// Sorts in place with the ranking's own quicksort. Exposed so that its tie order can be
// checked on small arrays; RankRemedies is the only caller in the program.
void SortRanking(std::span<RemedyEntry> v);

// The labels at positions 0 to 4, each followed by CR LF.
std::string TopFiveText(const RankingArray& ranking);

// The twenty constitution types explained, one per line, CR LF between lines.
extern const std::string_view ConstitutionGlossary;

inline constexpr std::string_view kNoSelectionWarning = "PLEASE SELECT AT LEAST ONE SYMPTOM";
inline constexpr std::string_view kNoSelectionResult = "You must select at least one symptom";

// What one press of ANALYZE gives the case form to show.
struct AnalysisResult {
    std::string countText;
    std::string resultText;
    std::string psoraText;
    std::string syphilisText;
    std::string sycosisText;
    std::string tubercularText;
    // Absent after the no-selection outcome: the glossary field then keeps what it showed.
    std::optional<std::string> glossaryText;
    // The no-selection warning, for the caller to show before it shows the texts above. The
    // engine never talks to the user itself, so it stays free of any window system.
    std::optional<std::string_view> warning;

    friend bool operator==(const AnalysisResult&, const AnalysisResult&) = default;
};

} // namespace quendral
