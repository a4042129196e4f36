/*
 * Pins the static indication catalogue, which the engine addresses by position: symptoms first,
 * then constitution types. SymptomIndex and ConstitutionTypeIndex turn the one-based numbers into
 * those positions, so an entry that is moved or inserted fails here. The miasm counts guard the
 * data that an analysis adds up.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace quendral {
namespace {

TEST(Catalogue, OrderNumbersAndKinds) {
    for (int i = 0; i < kIndicationCount; ++i) {
        const Indication& ind = IndicationCatalogue[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        if (i < kSymptomCount) {
            EXPECT_EQ(ind.kind, IndicationKind::Symptom);
            EXPECT_EQ(ind.number, i + 1);
            // Every printed label starts with its own number, so the report reads naturally.
            EXPECT_EQ(ind.printLabel.substr(0, std::to_string(i + 1).size()),
                      std::to_string(i + 1));
            EXPECT_NE(ind.miasms, 0);
        } else {
            EXPECT_EQ(ind.kind, IndicationKind::ConstitutionType);
            // Numbering restarts for the constitution types: the first position after the
            // symptoms, i == kSymptomCount, gives 1.
            EXPECT_EQ(ind.number, i - kSymptomCount + 1);
            EXPECT_TRUE(ind.printLabel.empty());
            EXPECT_EQ(ind.miasms, 0);
        }
    }
}

TEST(Catalogue, LabelsWhereFormAndReportDiffer) {
    // Dialog and print labels are separate strings and may differ in blanks, case or punctuation.
    // Number 12 has its double blank only in the dialog; 83 is a pair that agrees.
    struct Case {
        int number;
        std::string_view dialog, print;
    };
    // clang-format off
    const Case cases[] = {
        {5,  "5. Asthma history of ",          "5. Asthma history of"},
        {6,  "6. Ataxia/ staggering",          "6. Ataxia/Staggering"},
        {12, "12. Burnt  taste",               "12. Burnt taste"},
        {50, "50. Ignores his/her illness",    "50. Ignores his/her illness."},
        {58, "58.Losing flesh while eats good", "58. Losing flesh while eats good"},
        {62, "62.Melancholia",                 "62. Melancholia"},
        {83, "83. Restless",                   "83. Restless"},
        {92, "92. Suicide history in family",  "92. Suicide, history in family"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Indication& ind =
            IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(c.number))];
        EXPECT_EQ(ind.dialogLabel, c.dialog);
        EXPECT_EQ(ind.printLabel, c.print);
    }
    EXPECT_EQ(IndicationCatalogue[static_cast<std::size_t>(ConstitutionTypeIndex(16))].dialogLabel,
              "SCROBUTIC");
}

TEST(Catalogue, MiasmFeeds) {
    int perMiasm[kMiasmCount] = {};
    std::set<int> multi;
    for (int n = 1; n <= kSymptomCount; ++n) {
        const Indication& ind = IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(n))];
        int fed = 0;
        for (Miasm m : kAllMiasms) {
            if (ind.Feeds(m)) {
                ++perMiasm[static_cast<int>(m)];
                ++fed;
            }
        }
        // Packs symptom and count into one integer: symptom 83 feeding three miasms becomes 833.
        // The count stays below ten, so the last digit never carries into the number.
        if (fed > 1)
            multi.insert(n * 10 + fed);
    }
    // These sum to 125. Eleven symptoms feed two miasms and one feeds three, 13 feeds beyond one
    // each, which leaves 112 symptoms.
    EXPECT_EQ(perMiasm[0], 27);
    EXPECT_EQ(perMiasm[1], 35);
    EXPECT_EQ(perMiasm[2], 42);
    EXPECT_EQ(perMiasm[3], 21);
    EXPECT_EQ(multi, (std::set<int>{42, 272, 362, 442, 562, 662, 852, 862, 922, 972, 992, 833}));
}

} // namespace
} // namespace quendral
