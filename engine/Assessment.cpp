#include "engine/Assessment.h"

#include <string>

namespace quendral {

AssessmentTotals TotalsOf(const IndicationTicks& ticks) {
    AssessmentTotals totals;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i])
            continue;
        const Indication& indication = IndicationCatalogue[i];
        ++totals.selectedCount;
        for (Miasm m : kAllMiasms) {
            if (indication.Feeds(m))
                ++totals.miasmTotals[static_cast<std::size_t>(m)];
        }
        for (const RemedyWeight& entry : indication.weights)
            totals.tallies[static_cast<std::size_t>(entry.tally)] += entry.weight;
    }
    return totals;
}

AnalysisResult ResultOf(const AssessmentTotals& totals) {
    AnalysisResult result;
    if (totals.selectedCount >= 1) {
        result.resultText = TopFiveText(RankRemedies(totals.tallies));
        result.glossaryText = std::string(ConstitutionGlossary);
    } else {
        result.warning = kNoSelectionWarning;
        result.resultText = kNoSelectionResult;
    }
    result.countText = std::to_string(totals.selectedCount);
    result.psoraText = std::to_string(totals.MiasmTotal(Miasm::Psora));
    result.syphilisText = std::to_string(totals.MiasmTotal(Miasm::Syphilis));
    result.sycosisText = std::to_string(totals.MiasmTotal(Miasm::Sycosis));
    result.tubercularText = std::to_string(totals.MiasmTotal(Miasm::Tubercular));
    return result;
}

AnalysisResult Analyse(const IndicationTicks& ticks) {
    return ResultOf(TotalsOf(ticks));
}

} // namespace quendral
