#pragma once

// Helpers for the report's tests: ticking symptoms and filling the form's fields as the program
// does.

#include "AssessmentEngine.h"
#include "CaseReport.h"
#include "Catalogue.h"
#include "EngineTestSupport.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quendral::test {

inline const Indication& Symptom(int number) {
    return IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(number))];
}

inline const Indication& ConstitutionType(int k) {
    return IndicationCatalogue[static_cast<std::size_t>(ConstitutionTypeIndex(k))];
}

inline void TickSymptoms(AssessmentEngine& engine, const std::vector<int>& numbers) {
    for (int number : numbers) {
        engine.ToggleIndication(Symptom(number).controlId);
    }
}

inline std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// What the form shows after ANALYZE has copied its result in.
inline void ShowAnalysis(ReportFields& fields, const AnalysisResult& result) {
    fields.symptomsSelected = result.countText;
    fields.analysisResult = result.resultText;
    fields.psoraScore = result.psoraText;
    fields.syphilisScore = result.syphilisText;
    fields.sycosisScore = result.sycosisText;
    fields.tubercularScore = result.tubercularText;
}

} // namespace quendral::test
