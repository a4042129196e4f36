#pragma once

// An analysis as a function of the ticks alone. Whatever way a set of ticks arrives (ticked
// one by one on the sheet, read from a file, taken from a stored visit), the same ticks give
// the same totals, ranking and texts.

#include "engine/Analysis.h"
#include "engine/Catalogue.h"

#include <array>
#include <cstdint>

namespace quendral {

// What the ticks add up to: how many are ticked, the four miasm totals and the 270 remedy
// tallies.
struct AssessmentTotals {
    std::int32_t selectedCount = 0;
    std::array<std::int32_t, kMiasmCount> miasmTotals{};
    RemedyTallies tallies{};

    std::int32_t MiasmTotal(Miasm m) const { return miasmTotals[static_cast<std::size_t>(m)]; }
    friend bool operator==(const AssessmentTotals&, const AssessmentTotals&) = default;
};

AssessmentTotals TotalsOf(const IndicationTicks& ticks);

// The texts ANALYZE shows for these totals. With nothing selected the result carries the
// no-selection warning.
AnalysisResult ResultOf(const AssessmentTotals& totals);

// The ANALYZE command for a set of ticks: ResultOf(TotalsOf(ticks)).
AnalysisResult Analyse(const IndicationTicks& ticks);

} // namespace quendral
