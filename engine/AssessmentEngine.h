#pragma once

// The running totals of one case: which indications are ticked, how many, the four miasm
// totals and the 270 remedy tallies, moved one tick at a time. It gives what Analyse gives
// for the same ticks; the sheet itself analyses its ticks with Analyse, which the benchmarks
// show costs no more at a press of ANALYZE than keeping the totals running.

#include "engine/Analysis.h"
#include "engine/Catalogue.h"

#include <array>
#include <cstdint>

namespace quendral {

class AssessmentEngine {
public:
    // Flips the indication at catalogue position `index` and moves every total with it.
    // Positions outside the catalogue are ignored.
    void ToggleIndication(int index);

    std::int32_t SelectedCount() const { return m_selectedCount; }
    const std::array<std::int32_t, kMiasmCount>& MiasmTotals() const { return m_miasmTotals; }
    std::int32_t MiasmTotal(Miasm m) const { return m_miasmTotals[static_cast<int>(m)]; }
    // `tally` is 1 to 270.
    std::int32_t RemedyTally(int tally) const {
        return m_remedyTally[static_cast<std::size_t>(tally)];
    }
    const RemedyTallies& Tallies() const { return m_remedyTally; }

    // By catalogue position (see SymptomIndex / ConstitutionTypeIndex).
    bool IsSelected(int catalogueIndex) const {
        return m_selected[static_cast<std::size_t>(catalogueIndex)] != 0;
    }

    // Set by the first analysis of the case, whatever its outcome; cleared only when another
    // case takes this one's place (Restore).
    bool AnalysisDone() const { return m_analysisDone; }

    // Which indications are ticked, by catalogue position.
    IndicationTicks Ticks() const;

    // Takes over a case's ticks and analysis flag, and works out every total afresh from the
    // ticks, so that the totals are exactly those that ticking the same boxes by hand gives.
    void Restore(const IndicationTicks& ticks, bool analysisDone);

    // The ANALYZE command. With nothing selected the result carries the no-selection warning.
    AnalysisResult RunAnalysis();

private:
    std::int32_t m_selectedCount = 0;
    std::array<std::int32_t, kMiasmCount> m_miasmTotals{};
    RemedyTallies m_remedyTally{};
    std::array<std::uint8_t, kIndicationCount> m_selected{};
    bool m_analysisDone = false;
};

} // namespace quendral
