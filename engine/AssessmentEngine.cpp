#include "AssessmentEngine.h"

#include <string>

namespace quendral {

void AssessmentEngine::ToggleIndication(int controlId) {
    const int index = IndicationIndexOf(controlId);
    if (index < 0)
        return;
    const Indication& indication = IndicationCatalogue[static_cast<std::size_t>(index)];
    std::uint8_t& flag = m_selected[static_cast<std::size_t>(index)];

    // Deselecting takes away exactly what selecting added, so the totals always equal what a
    // recount over the ticked boxes would give, without ever recounting.
    const std::int32_t sign = flag ? -1 : 1;
    m_selectedCount += sign;
    for (Miasm m : kAllMiasms) {
        if (indication.Feeds(m))
            m_miasmTotals[static_cast<std::size_t>(m)] += sign;
    }
    for (const RemedyWeight& entry : indication.weights)
        m_remedyTally[static_cast<std::size_t>(entry.tally)] += sign * entry.weight;
    flag = flag ? 0 : 1;
}

IndicationTicks AssessmentEngine::Ticks() const {
    IndicationTicks ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = m_selected[i] != 0;
    return ticks;
}

void AssessmentEngine::Restore(const IndicationTicks& ticks, bool analysisDone) {
    *this = AssessmentEngine();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i])
            ToggleIndication(IndicationCatalogue[i].controlId);
    }
    m_analysisDone = analysisDone;
}

AnalysisResult AssessmentEngine::RunAnalysis() {
    // Set whatever the outcome: a report printed after a warned-about ANALYZE still shows the
    // heading of the symptom list.
    m_analysisDone = true;

    AnalysisResult result;
    if (m_selectedCount >= 1) {
        result.resultText = TopFiveText(RankRemedies(m_remedyTally));
        result.glossaryText = std::string(ConstitutionGlossary);
    } else {
        result.warning = kNoSelectionWarning;
        result.resultText = kNoSelectionResult;
    }
    result.countText = std::to_string(m_selectedCount);
    result.psoraText = std::to_string(MiasmTotal(Miasm::Psora));
    result.syphilisText = std::to_string(MiasmTotal(Miasm::Syphilis));
    result.sycosisText = std::to_string(MiasmTotal(Miasm::Sycosis));
    result.tubercularText = std::to_string(MiasmTotal(Miasm::Tubercular));
    return result;
}

} // namespace quendral
