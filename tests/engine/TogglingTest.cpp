/*
 * Checks that the engine's running totals stay equal to what its ticked boxes add up to.
 * ToggleIndication adjusts the totals click by click and Restore replaces them in one go; both are
 * compared with an independent way of reaching the same state. Recount is the yardstick for
 * clicks, and an engine clicked by hand is the one for Restore.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace quendral {
namespace {

// What the totals must be for a given set of ticked boxes, counted from scratch.
struct Recount {
    std::int32_t selected = 0;
    std::array<std::int32_t, kMiasmCount> miasms{};
    RemedyTallies tallies{};

    // Uses only IsSelected and the catalogue, never the engine's own totals, so an error in the
    // running sums cannot hide in the expected values.
    explicit Recount(const AssessmentEngine& engine) {
        for (int i = 0; i < kIndicationCount; ++i) {
            if (!engine.IsSelected(i))
                continue;
            const Indication& ind = IndicationCatalogue[static_cast<std::size_t>(i)];
            ++selected;
            for (Miasm m : kAllMiasms)
                miasms[static_cast<std::size_t>(m)] += ind.Feeds(m) ? 1 : 0;
            // One indication can add to several tallies, each with its own weight; the tally
            // number is the array index.
            for (const RemedyWeight& w : ind.weights)
                tallies[static_cast<std::size_t>(w.tally)] += w.weight;
        }
    }
};

void ExpectMatchesRecount(const AssessmentEngine& engine) {
    const Recount expected(engine);
    EXPECT_EQ(engine.SelectedCount(), expected.selected);
    EXPECT_EQ(engine.MiasmTotals(), expected.miasms);
    EXPECT_EQ(engine.Tallies(), expected.tallies);
}

TEST(Toggling, RandomClickSequencesMatchARecount) {
    std::mt19937 random(20081215);
    std::uniform_int_distribution<int> pick(0, kIndicationCount - 1);
    for (int round = 0; round < 50; ++round) {
        AssessmentEngine engine;
        for (int click = 0; click < 300; ++click) {
            engine.ToggleIndication(pick(random));
            // Checks after clicks 0, 37 and so on up to 296, nine times a round, so that a drift
            // is caught near its cause and cannot cancel out before the end.
            if (click % 37 == 0)
                ExpectMatchesRecount(engine);
        }
        ExpectMatchesRecount(engine);
        // Deselecting must take away no more than selecting added.
        for (std::int32_t t : engine.Tallies())
            EXPECT_GE(t, 0);
    }
}

TEST(Toggling, SelectThenDeselectRestoresEverything) {
    for (int index = 0; index < kIndicationCount; ++index) {
        AssessmentEngine engine;
        engine.ToggleIndication(SymptomIndex(16)); // something already ticked
        // A snapshot with one box ticked, so the pair of clicks must return to nonzero totals and
        // not merely to zero. When index is symptom 16 itself, the pair runs the other way, off
        // and then on.
        const AssessmentEngine before = engine;
        engine.ToggleIndication(index);
        engine.ToggleIndication(index);
        EXPECT_EQ(engine.SelectedCount(), before.SelectedCount()) << index;
        EXPECT_EQ(engine.MiasmTotals(), before.MiasmTotals()) << index;
        EXPECT_EQ(engine.Tallies(), before.Tallies()) << index;
    }
}

TEST(Toggling, EverythingSelected) {
    AssessmentEngine engine;
    for (int index = 0; index < kIndicationCount; ++index)
        engine.ToggleIndication(index);
    // 112 symptoms and 20 constitution types. The miasm totals below are the catalogue's own feed
    // counts, as every symptom is ticked once.
    EXPECT_EQ(engine.SelectedCount(), 132);
    EXPECT_EQ(engine.MiasmTotals(), (std::array<std::int32_t, kMiasmCount>{27, 35, 42, 21}));
}

TEST(Toggling, ConstitutionTypeCountsButFeedsNoMiasm) {
    AssessmentEngine engine;
    engine.ToggleIndication(ConstitutionTypeIndex(1)); // BILIOUS
    EXPECT_EQ(engine.SelectedCount(), 1);
    EXPECT_EQ(engine.MiasmTotals(), (std::array<std::int32_t, kMiasmCount>{}));
    // Walks all tallies, so a weight that lands on the wrong remedy fails as surely as a missing
    // one.
    for (int tally = 1; tally <= kTallyCount; ++tally) {
        const bool bilious = tally == 11 || tally == 18 || tally == 194 || tally == 215;
        EXPECT_EQ(engine.RemedyTally(tally), bilious ? 1 : 0) << tally;
    }
}

TEST(Toggling, AnemiaWeighsThreeOnItsStrongestRemedies) {
    AssessmentEngine engine;
    engine.ToggleIndication(SymptomIndex(4));
    for (int tally : {31, 33, 43, 198})
        EXPECT_EQ(engine.RemedyTally(tally), 3) << tally;
    // Anemia feeds two miasms, the second and third, and adds 1 to each: the weight of 3 applies
    // to remedies only.
    EXPECT_EQ(engine.MiasmTotals(), (std::array<std::int32_t, kMiasmCount>{0, 1, 1, 0}));
}

TEST(Toggling, EachFlagFollowsOnlyItsOwnBox) {
    AssessmentEngine engine;
    engine.ToggleIndication(SymptomIndex(83));
    engine.ToggleIndication(ConstitutionTypeIndex(20));
    for (int i = 0; i < kIndicationCount; ++i)
        EXPECT_EQ(engine.IsSelected(i), i == SymptomIndex(83) || i == ConstitutionTypeIndex(20))
            << i;
}

// A case taken over from a file must add up exactly as the same boxes ticked by hand, whatever
// the engine held before, and carry the case's own analysis flag rather than the last case's.
TEST(Toggling, RestoreGivesTheTotalsOfTheSameTicksByHand) {
    std::mt19937 random(20261216);
    std::bernoulli_distribution ticked(0.3);
    for (int round = 0; round < 20; ++round) {
        IndicationTicks ticks{};
        AssessmentEngine byHand;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            ticks[i] = round == 0 || ticked(random); // the first round ticks everything
            if (ticks[i])
                byHand.ToggleIndication(static_cast<int>(i));
        }
        AssessmentEngine restored;
        // Leaves a tick, totals and a set analysis flag behind. If Restore added to them instead
        // of replacing them, the totals would come out too high.
        restored.ToggleIndication(SymptomIndex(3)); // the previous case's work
        static_cast<void>(restored.RunAnalysis());
        // Alternates so that both values are tried; in even rounds Restore has to clear the flag
        // that the analysis above has just set.
        const bool analysed = round % 2 == 1;
        restored.Restore(ticks, analysed);

        EXPECT_EQ(restored.Ticks(), ticks);
        EXPECT_EQ(restored.SelectedCount(), byHand.SelectedCount());
        EXPECT_EQ(restored.MiasmTotals(), byHand.MiasmTotals());
        EXPECT_EQ(restored.Tallies(), byHand.Tallies());
        EXPECT_EQ(restored.AnalysisDone(), analysed);
    }
    AssessmentEngine cleared;
    cleared.ToggleIndication(SymptomIndex(3));
    // An empty set has no ticks to add, so this passes only if Restore resets the old totals
    // itself.
    cleared.Restore(IndicationTicks{}, false);
    EXPECT_EQ(cleared.SelectedCount(), 0);
    EXPECT_EQ(cleared.Tallies(), RemedyTallies{});
}

TEST(Toggling, PositionOutsideTheCatalogueChangesNothing) {
    AssessmentEngine engine;
    // The first position past the end, then one before the start: both must be ignored without
    // touching the count or the tallies.
    engine.ToggleIndication(kIndicationCount);
    engine.ToggleIndication(-1);
    EXPECT_EQ(engine.SelectedCount(), 0);
    EXPECT_EQ(engine.Tallies(), RemedyTallies{});
}

} // namespace
} // namespace quendral
