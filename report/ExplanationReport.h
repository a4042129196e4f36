#pragma once

// The explanation grid on paper: why the analysis ranks its remedies as it does, one row per
// ticked indication and one column per ranked remedy, laid out on the same abstract surface as
// the case report and by its page rules (the header on every page, a footer with "page N of
// M", every word on the paper, as many pages as it takes).

#include "engine/Explanation.h"
#include "report/CaseReport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

// The short name a remedy's column carries on paper ("R1" for the first ranked): the remedies
// with their potencies are far wider than a column of numbers, so they are named in full in a
// key above the grid.
std::string ExplanationColumnCode(std::size_t column);

// Where the grid's cells of `column` stand, of a grid of `columns` columns, in report units.
int ExplanationColumnX(std::size_t columns, std::size_t column);

// The grid for `explanation` on pages of `surface`'s size with its measures, each page opening
// with `header` and ending with a footer naming the case's file (`fileName`, "Untitled" when
// empty; never the patient, as the file's name is what a print job is known by) and "page N of
// M". The grid's column heads come again on every page it goes on to.
std::vector<ReportPage> LayOutExplanationReport(TextSurface& surface,
                                                const Explanation& explanation,
                                                std::string_view fileName, std::string_view header);

} // namespace quendral
