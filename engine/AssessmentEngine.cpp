#include "engine/AssessmentEngine.h"

#include "engine/Assessment.h"

namespace quendral {

void AssessmentEngine::ToggleIndication(int index) {
    if (index < 0 || index >= kIndicationCount)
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
            ToggleIndication(static_cast<int>(i));
    }
    m_analysisDone = analysisDone;
}

AnalysisResult AssessmentEngine::RunAnalysis() {
    // Set whatever the outcome: a report printed after a warned-about ANALYZE still shows the
    // heading of the symptom list.
    m_analysisDone = true;

    return ResultOf({m_selectedCount, m_miasmTotals, m_remedyTally});
}

} // namespace quendral
