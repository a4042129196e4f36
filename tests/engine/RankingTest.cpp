/*
 * Checks the way from ticked boxes to the texts on the sheet. The parameterised cases run twice:
 * once against fixed texts, and once against TotalsOf and Analyse, which work from the tick set
 * alone while the engine is driven by clicks. Other tests hand made-up tallies straight to
 * RankRemedies and TopFiveText. The expected rows also fix which remedies win a tie, so a
 * different sort can fail these cases even though its scores are right.
 */
#include "EngineTestSupport.h"
#include "engine/Assessment.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <set>

namespace quendral {
namespace {

using test::RowLabel;

// Takes one-based table rows. Every label gets a CR LF, the last one too, because the result is
// compared with resultText as a whole.
std::string FiveRows(std::initializer_list<int> rows) {
    std::string text;
    for (int row : rows) {
        text += RowLabel(row);
        text += "\r\n";
    }
    return text;
}

struct RankingCase {
    const char* name;
    std::vector<int> clicks; // catalogue positions, in click order
    // One-based rows of RemedyTable in display order. The test indexes entries 0 to 4 directly, so
    // a case needs at least five.
    std::vector<int> topRows;
    std::string count, psora, syphilis, sycosis, tubercular;
};

class Ranking : public testing::TestWithParam<RankingCase> {};

// Each case pins the five labels, and where scores tie at the cut, which of the tied remedies
// the practitioner is shown.
TEST_P(Ranking, ShowsTheExpectedFiveRemedies) {
    const RankingCase& c = GetParam();
    AssessmentEngine engine;
    // A click toggles, so a position listed twice ends up off: symptoms 83, 7, 3, 7 leave 83 and 3
    // ticked, with a count of 2.
    for (int id : c.clicks)
        engine.ToggleIndication(id);
    const AnalysisResult result = engine.RunAnalysis();

    EXPECT_FALSE(result.warning.has_value());
    // Order matters as well as membership. With symptoms 3 and 83 ticked, row 2 gets 2 from each
    // and leads with 4.
    EXPECT_EQ(result.resultText,
              FiveRows({c.topRows[0], c.topRows[1], c.topRows[2], c.topRows[3], c.topRows[4]}));
    EXPECT_EQ(result.countText, c.count);
    // A miasm text is the number of ticked indications that feed it. Symptom 3 feeds psora only
    // and symptom 83 the first three, so both together give 2, 1, 1, 0. A constitution type raises
    // the count but none of these.
    EXPECT_EQ(result.psoraText, c.psora);
    EXPECT_EQ(result.syphilisText, c.syphilis);
    EXPECT_EQ(result.sycosisText, c.sycosis);
    EXPECT_EQ(result.tubercularText, c.tubercular);
    EXPECT_EQ(result.glossaryText, std::string(ConstitutionGlossary));
    EXPECT_TRUE(engine.AnalysisDone());
}

// The sheet analyses its set of ticks whole; clicks move running totals. However the ticks
// arrive, the same ticks give the same totals and the same texts.
TEST_P(Ranking, TheTicksAloneGiveWhatTheClicksGive) {
    AssessmentEngine engine;
    for (int index : GetParam().clicks)
        engine.ToggleIndication(index);
    const IndicationTicks ticks = engine.Ticks();

    // A wrong tally below the fifth place would not show in the texts, so the totals are compared
    // on their own first.
    const AssessmentTotals totals = TotalsOf(ticks);
    EXPECT_EQ(totals.selectedCount, engine.SelectedCount());
    EXPECT_EQ(totals.miasmTotals, engine.MiasmTotals());
    EXPECT_EQ(totals.tallies, engine.Tallies());
    EXPECT_EQ(Analyse(ticks), engine.RunAnalysis());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Ranking, testing::Values(
    // Five remedies tie at 2; table order would put Iodium third.
    RankingCase{"AllergiesAlone",  {SymptomIndex(3)},                 {2, 3, 70, 36, 27},     "1", "1", "0", "0", "0"},
    // Six tie at 2 and Pulsatilla (row 40) is the one left out.
    RankingCase{"RestlessAlone",   {SymptomIndex(83)},                {32, 2, 70, 33, 44},    "1", "1", "1", "1", "0"},
    RankingCase{"AllergiesAndRestless", {SymptomIndex(3), SymptomIndex(83)}, {2, 70, 32, 36, 3}, "2", "2", "1", "1", "0"},
    // Only four remedies score; the fifth place goes to a zero.
    RankingCase{"BurntTasteAlone", {SymptomIndex(12)},                {45, 83, 211, 231, 2},  "1", "1", "0", "0", "0"},
    RankingCase{"BiliousAlone",    {ConstitutionTypeIndex(1)},            {215, 194, 18, 11, 6},  "1", "0", "0", "0", "0"},
    // The order of clicks, and a box ticked twice in between, make no difference.
    RankingCase{"ClickOrderIrrelevant", {SymptomIndex(83), SymptomIndex(7), SymptomIndex(3), SymptomIndex(7)},
                                                                   {2, 70, 32, 36, 3},     "2", "2", "1", "1", "0"}),
    [](const testing::TestParamInfo<RankingCase>& param) { return std::string(param.param.name); });
// clang-format on

// Beyond the table above: nothing ticked (the warning), everything ticked, and sets drawn at
// random, each ticked box by box in a shuffled order.
TEST(Analysis, AnyTickSetGivesTheSameWhicheverWayItArrives) {
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20261218);
    std::bernoulli_distribution ticked(0.2);
    for (int round = 0; round < 40; ++round) {
        IndicationTicks ticks{};
        // Round 1 ticks everything. Later rounds tick each box with probability 0.2, about 26 of
        // the 132.
        for (bool& tick : ticks)
            tick = round == 1 || (round > 1 && ticked(random)); // round 0: nothing
        std::vector<int> order;
        for (int i = 0; i < kIndicationCount; ++i) {
            if (ticks[static_cast<std::size_t>(i)])
                order.push_back(i);
        }
        std::shuffle(order.begin(), order.end(), random);
        AssessmentEngine engine;
        for (int index : order)
            engine.ToggleIndication(index);
        EXPECT_EQ(Analyse(ticks), engine.RunAnalysis()) << "round " << round;
    }
}

TEST(Analysis, NothingSelectedWarnsAndKeepsTheGlossary) {
    AssessmentEngine engine;
    // Two clicks cancel out, so the warning has to follow from the current selection and not from
    // whether a box was ever touched.
    engine.ToggleIndication(SymptomIndex(3));
    engine.ToggleIndication(SymptomIndex(3));
    const AnalysisResult result = engine.RunAnalysis();

    EXPECT_EQ(result.warning, "PLEASE SELECT AT LEAST ONE SYMPTOM");
    EXPECT_EQ(result.resultText, "You must select at least one symptom");
    for (const std::string* text : {&result.countText, &result.psoraText, &result.syphilisText,
                                    &result.sycosisText, &result.tubercularText})
        EXPECT_EQ(*text, "0");
    // No value is different from an empty text: it tells the caller to leave the glossary as it
    // is, whereas a successful run supplies one.
    EXPECT_FALSE(result.glossaryText.has_value());
    EXPECT_TRUE(engine.AnalysisDone());
}

// Covers clicks only. Restore is the call that can set the flag back, since it takes the flag as
// an argument.
TEST(Analysis, DoneFlagIsSetEvenByAWarningAndNeverCleared) {
    AssessmentEngine engine;
    EXPECT_FALSE(engine.AnalysisDone());
    EXPECT_TRUE(engine.RunAnalysis().warning.has_value());
    EXPECT_TRUE(engine.AnalysisDone());
    engine.ToggleIndication(SymptomIndex(1));
    engine.ToggleIndication(SymptomIndex(1));
    EXPECT_TRUE(engine.AnalysisDone());
}

TEST(Analysis, RepeatedAnalysisChangesNothing) {
    AssessmentEngine engine;
    engine.ToggleIndication(SymptomIndex(90));
    engine.ToggleIndication(ConstitutionTypeIndex(17));
    const AnalysisResult first = engine.RunAnalysis();
    // Taken between the two runs: an analysis that sorted or changed the running tallies in place
    // would corrupt the totals that later clicks build on.
    const RemedyTallies tallies = engine.Tallies();
    const AnalysisResult second = engine.RunAnalysis();
    EXPECT_EQ(first.resultText, second.resultText);
    EXPECT_EQ(first.glossaryText, second.glossaryText);
    EXPECT_EQ(engine.Tallies(), tallies);
    EXPECT_EQ(engine.SelectedCount(), 2);
}

TEST(Analysis, SharedTallyOnTopShowsBothOfItsRows) {
    // Two table rows read each of these tallies, so a single score of 9 must fill the first two
    // places and push row 45, at 4, to third.
    for (auto [tally, rows] :
         {std::pair{118, std::pair{118, 217}}, std::pair{125, std::pair{125, 224}}}) {
        RemedyTallies tallies{};
        tallies[45] = 4;
        tallies[static_cast<std::size_t>(tally)] = 9;
        const RankingArray ranking = RankRemedies(tallies);
        // A set, because the two rows have equal scores and their order between themselves is not
        // fixed here.
        const std::set<std::string_view> firstTwo{ranking[0].label, ranking[1].label};
        EXPECT_EQ(firstTwo,
                  (std::set<std::string_view>{RowLabel(rows.first), RowLabel(rows.second)}));
        EXPECT_EQ(ranking[2].label, RowLabel(45));
    }
}

TEST(Analysis, TrailingTabsStayInFrontOfTheLineBreak) {
    RemedyTallies tallies{};
    tallies[TallyOfRow(164)] = 3; // Lupulus, five trailing tabs
    tallies[TallyOfRow(35)] = 2;  // Uranium Nitricum, two
    const std::string text = TopFiveText(RankRemedies(tallies));
    // Only the start is compared: the other three places go to remedies at 0, whose order is of no
    // interest here.
    EXPECT_TRUE(text.starts_with(
        "[Lupulus 3X, 3C, 6X]\t\t\t\t\t\r\n[Uranium Nitricum 12C, 30X, 30C]\t\t\r\n"))
        << text;
}

TEST(Analysis, RankingIsADescendingPermutationOfTheTable) {
    std::mt19937 random(7);
    // Seven possible scores spread over the whole table force many ties, the hardest input for a
    // sort to keep complete.
    std::uniform_int_distribution<int> score(0, 6);
    RemedyTallies tallies{};
    for (int round = 0; round < 20; ++round) {
        for (auto& t : tallies)
            t = score(random);
        const RankingArray ranking = RankRemedies(tallies);
        // The comparison is strict, so equal neighbours pass and only a rise in score fails.
        EXPECT_TRUE(std::is_sorted(
            ranking.begin(), ranking.end(),
            [](const RemedyEntry& a, const RemedyEntry& b) { return a.score > b.score; }));
        // Labels are told apart by address, not by text. After sorting, a row that was ranked
        // twice would show up as two equal neighbours.
        std::vector<const char*> seen;
        for (const RemedyEntry& e : ranking)
            seen.push_back(e.label.data());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
        // Each entry refers to the table's own text rather than a copy.
        for (const RemedyEntry& e : ranking)
            EXPECT_TRUE(
                std::any_of(RemedyTable.begin(), RemedyTable.end(),
                            [&](const RemedyRow& r) { return r.label.data() == e.label.data(); }));
    }
}

TEST(Analysis, CompareEntriesLooksAtScoresOnly) {
    const RemedyEntry high{"[B]", 5}, low{"[A]", -2}, tie{"[Z]", 5};
    // A negative result puts the first argument ahead, so the higher score comes first. Labels
    // play no part: "[B]" and "[Z]" at 5 each compare as 0, which leaves the order of ties to the
    // sort.
    EXPECT_EQ(CompareEntries(high, low), -1);
    EXPECT_EQ(CompareEntries(low, high), 1);
    EXPECT_EQ(CompareEntries(high, tie), 0);
}

TEST(Glossary, TwentyLinesNoTrailingBreak) {
    const std::string_view g = ConstitutionGlossary;
    EXPECT_EQ(g.size(), 1145u);
    // Starts at 1 because the last line has no break after it: 19 breaks make 20 lines.
    std::size_t lines = 1;
    for (std::size_t p = 0; p < g.size(); ++p) {
        if (g[p] == '\n') {
            // Must be fatal: a break at position 0 would make the next check read in front of the
            // text.
            ASSERT_GT(p, 0u);
            EXPECT_EQ(g[p - 1], '\r');
            ++lines;
        }
    }
    EXPECT_EQ(lines, 20u);
    EXPECT_TRUE(
        g.starts_with("BILIOUS: Disorder of gall bladder or bile.\r\nCACHECTIC/CACHEXIA: "));
    EXPECT_TRUE(g.ends_with("\r\nTUBERCULOSIS: Inclination to tuberculosis."));
    EXPECT_EQ(g.find('%'), std::string_view::npos);
}

} // namespace
} // namespace quendral
