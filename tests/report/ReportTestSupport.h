#pragma once

// Stand-ins for what surrounds the report in the program: the case form and the message box.

#include "AssessmentEngine.h"
#include "CaseReport.h"
#include "Catalogue.h"
#include "EngineTestSupport.h"

#include <cstddef>
#include <functional>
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

// The case form: `screen` is what the fields show, typing included; `members` what the last
// pull took. Pull copies the screen into the members, as the real form does.
class FakeForm : public ReportForm {
public:
    ReportFields Pull() override {
        ++pulls;
        members = screen;
        if (onExchange) {
            onExchange(true);
        }
        return members;
    }
    void Push() override {
        ++pushes;
        if (onExchange) {
            onExchange(false);
        }
    }

    // What the form shows after ANALYZE has copied its result in.
    void ShowAnalysis(const AnalysisResult& result) {
        screen.symptomsSelected = result.countText;
        screen.analysisResult = result.resultText;
        screen.psoraScore = result.psoraText;
        screen.syphilisScore = result.syphilisText;
        screen.sycosisScore = result.sycosisText;
        screen.tubercularScore = result.tubercularText;
    }

    ReportFields screen;
    ReportFields members;
    int pulls = 0;
    int pushes = 0;
    // Told of every exchange (true for a pull), for tests that interleave it with drawing.
    std::function<void(bool)> onExchange;
};

} // namespace quendral::test
