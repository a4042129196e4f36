#pragma once

// The 272 remedies the analysis can recommend, each label bound to one running tally.

#include <array>
#include <string_view>

namespace quendral {

struct RemedyRow {
    // Display text exactly as the practitioner reads it, stray blanks and tabs included:
    // nothing parses or trims it.
    std::string_view label;
    int tally; // 1 to 270
};

inline constexpr int kRemedyRowCount = 272;

// Row r (1-based) is RemedyTable[r - 1]. The order matters: it decides how ties rank.
extern const std::array<RemedyRow, kRemedyRowCount> RemedyTable;

// The tally a 1-based row reads. Rows 217 and 224 repeat Chininum Arsenicosum and Conium
// Maculatum with other potencies and share the tallies of rows 118 and 125.
constexpr int TallyOfRow(int row) {
    if (row == 217)
        return 118;
    if (row == 224)
        return 125;
    if (row <= 216)
        return row;
    if (row <= 223)
        return row - 1;
    return row - 2;
}

} // namespace quendral
