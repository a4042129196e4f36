#pragma once

// Helpers for the report's tests: ticking symptoms and filling the form's fields as the program
// does.

#include "EngineTestSupport.h"
#include "engine/AssessmentEngine.h"
#include "engine/Catalogue.h"
#include "report/CaseReport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quendral::test {

// A page of A4's printable height in a font whose every character is 45 units wide (a little
// wider than the printer's), so that lines break and pages fill as they would on paper.
class PaperSurface : public TextSurface {
public:
    void TextOut(int, int, std::string_view) override {}
    void SetTextSize(TextSize size) override { m_size = size; }
    int TextWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * (m_size == TextSize::Small ? 34 : 45);
    }
    int PrintableWidth() const override { return 4500; }
    int PrintableHeight() const override { return 6700; }
    int LineHeight() const override { return m_size == TextSize::Small ? 70 : 95; }

private:
    TextSize m_size = TextSize::Normal;
};

inline const Indication& Symptom(int number) {
    return IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(number))];
}

inline const Indication& ConstitutionType(int k) {
    return IndicationCatalogue[static_cast<std::size_t>(ConstitutionTypeIndex(k))];
}

inline void TickSymptoms(AssessmentEngine& engine, const std::vector<int>& numbers) {
    for (int number : numbers) {
        engine.ToggleIndication(SymptomIndex(number));
    }
}

inline std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// The report of `fields` with the engine's ticks and analysis flag, as the sheet hands it over.
inline ReportRequest ReportOf(const AssessmentEngine& engine, CaseRecord fields,
                              std::string fileName = {}) {
    fields.ticks = engine.Ticks();
    fields.analysisDone = engine.AnalysisDone();
    return {.record = std::move(fields), .fileName = std::move(fileName)};
}

// What the form shows after ANALYZE has copied its result in.
inline void ShowAnalysis(CaseRecord& fields, const AnalysisResult& result) {
    fields.symptomsSelected = result.countText;
    fields.analysisResult = result.resultText;
    fields.psoraScore = result.psoraText;
    fields.syphilisScore = result.syphilisText;
    fields.sycosisScore = result.sycosisText;
    fields.tubercularScore = result.tubercularText;
}

// A prescription of 600 characters over five typed lines, as a practitioner writes one out.
inline const std::string kLongPrescription =
    "Sulphur 30C: one dose dry on the tongue at bedtime, then no remedy for four weeks.\r\n"
    "Avoid coffee, camphor and strong mint while it acts; keep to the usual diet otherwise.\r\n"
    "If the itching of the hands returns after a clear spell, repeat one dose once only; if it "
    "is worse in the first days, wait: that is expected and passes within a week.\r\n"
    "Keep the diary of sleep, thirst and skin each morning and bring it along to the next "
    "visit.\r\n"
    "Review on 4 March 2025 at 10:30, or sooner should a fever, a spreading rash or a wheeze "
    "appear: then see the family doctor on the same day, and please do phone us too.";

struct LongValue {
    std::string CaseRecord::*field;
    std::string text;
};

// Each particular longer than its place on the page, the address over five lines, a
// 62-character e-mail address and a telephone number with its extension.
// clang-format off
inline const std::vector<LongValue> kLongValues{
    {&CaseRecord::caseNumber,   "Q-2024-000412-B/ARCHIVE-COPY-7"},
    {&CaseRecord::patientName,  "Maren Anneliese Holt-Varga von Stolzenfels-Portwick"},
    {&CaseRecord::age,          "forty-seven years and six months"},
    {&CaseRecord::height,       "5 ft 6 in (168 cm)"},
    {&CaseRecord::weight,       "134 lbs (61 kg) after the fast"},
    {&CaseRecord::address,      "Flat 5, Harbour View House\r\n12 Quay Road\r\nPortwick-upon-Tyne\r\n"
                                  "Northumberland NE99 1AB\r\nUnited Kingdom"},
    {&CaseRecord::homePhone,    "+44 (0)191 496 0142 ext. 2291"},
    {&CaseRecord::email,        "maren.anneliese.holt-varga@stolzenfels-portwick.example.org.uk"},
    {&CaseRecord::analyzedBy,   "Dr. Ilse Varga-Lindqvist, homeopathic practitioner (locum)"},
    {&CaseRecord::prescription, kLongPrescription},
};
// clang-format on

// The words of `text`, as blanks and line breaks part them.
inline std::vector<std::string> WordsIn(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

} // namespace quendral::test
