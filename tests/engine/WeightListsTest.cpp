// The weight lists are hand-made data: these checks hold them to the figures the
// indication tables promise, so a slip while editing a list shows up here and not as a
// strange ranking in front of a practitioner.

#include "engine/Catalogue.h"
#include "engine/RemedyTable.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quendral {
namespace {

using Entry = std::pair<int, int>; // tally, weight

// Puts a list into one fixed order, by tally and then weight, so that a comparison ignores the
// order in which the entries were typed. Repeated entries are kept and would still show as a
// difference.
std::vector<Entry> SortedEntries(std::span<const RemedyWeight> weights) {
    std::vector<Entry> entries;
    for (const RemedyWeight& w : weights)
        entries.emplace_back(w.tally, w.weight);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Names an indication in failure messages. The kind has to be part of it because symptoms and
// constitution types are both numbered from 1.
std::string Describe(const Indication& ind) {
    return (ind.kind == IndicationKind::Symptom ? "symptom " : "constitution type ") +
           std::to_string(ind.number);
}

// What one weight list must add up to. Symptom 3 has {19, 24}: 19 entries, of which 14 weigh 1 and
// 5 weigh 2, so 14 + 10 = 24. The count catches a lost or added entry, the total a changed weight.
struct Figures {
    int count;
    int total;
};

// Number of entries and weight total of every list, as the indication tables give them.
// clang-format off
constexpr std::array<Figures, kSymptomCount> kSymptomFigures{{
    {21, 24}, {27, 31}, {19, 24}, {51, 76}, {40, 45}, {7, 7}, {7, 10}, {33, 38}, // 1-8
    {30, 36}, {50, 54}, {27, 33}, {4, 4}, {41, 44}, {53, 58}, {10, 14}, {69, 84}, // 9-16
    {4, 4}, {13, 16}, {23, 25}, {51, 54}, {30, 31}, {15, 19}, {14, 19}, {10, 11}, // 17-24
    {17, 24}, {18, 21}, {8, 10}, {41, 46}, {21, 22}, {47, 50}, {36, 37}, {43, 48}, // 25-32
    {21, 24}, {46, 48}, {12, 13}, {17, 18}, {39, 40}, {31, 33}, {22, 24}, {14, 18}, // 33-40
    {9, 11}, {19, 21}, {9, 11}, {52, 66}, {20, 20}, {22, 24}, {12, 16}, {8, 9}, // 41-48
    {16, 20}, {4, 4}, {9, 11}, {28, 33}, {27, 28}, {34, 35}, {45, 48}, {16, 20}, // 49-56
    {27, 32}, {9, 11}, {30, 32}, {21, 23}, {29, 32}, {15, 17}, {18, 20}, {6, 7}, // 57-64
    {2, 2}, {4, 5}, {4, 5}, {25, 28}, {12, 16}, {46, 54}, {22, 23}, {12, 14}, // 65-72
    {16, 18}, {4, 4}, {9, 10}, {42, 43}, {19, 21}, {26, 31}, {4, 4}, {28, 31}, // 73-80
    {15, 18}, {56, 65}, {89, 95}, {24, 28}, {25, 29}, {6, 7}, {30, 32}, {15, 17}, // 81-88
    {32, 34}, {49, 60}, {18, 18}, {34, 40}, {18, 23}, {26, 31}, {37, 40}, {39, 42}, // 89-96
    {17, 22}, {32, 36}, {26, 30}, {29, 36}, {38, 49}, {31, 38}, {71, 83}, {38, 42}, // 97-104
    {20, 25}, {38, 42}, {34, 37}, {37, 40}, {13, 15}, {12, 13}, {8, 10}, {50, 54}, // 105-112
}};

// Position k - 1 belongs to constitution type k. Surplus rows do not compile, but missing ones are
// silently filled with {0, 0} at the end, and a pair lost in the middle shifts all that follow, so
// failures from one number onwards point to this table.
constexpr std::array<Figures, kConstitutionTypeCount> kConstitutionFigures{{
    {4, 4}, {10, 14}, {5, 8}, {6, 7}, {62, 73}, {16, 23}, {10, 12}, {5, 6}, {2, 2}, {5, 5}, // 1-10
    {15, 19}, {20, 24}, {9, 11}, {7, 9}, {4, 5}, {8, 8}, {42, 56}, {6, 8}, {22, 27}, {22, 28}, // 11-20
}};

// Rows whose remedy no indication weights: their score must stay 0 whatever is ticked.
constexpr std::array<int, 119> kNeverWeightedRows{
    16, 20, 21, 35, 48, 49, 51, 55, 56, 59, 62, 63, 64, 71, 73, 76, 77, 81, 82, 84,
    90, 92, 93, 94, 100, 101, 102, 104, 105, 110, 111, 113, 116, 117, 120, 121, 122, 123, 128, 129,
    132, 133, 134, 135, 136, 137, 139, 143, 144, 145, 146, 150, 154, 155, 157, 158, 160, 161, 164, 167,
    173, 176, 177, 178, 179, 180, 181, 182, 183, 187, 188, 196, 197, 199, 201, 202, 203, 206, 208, 209,
    210, 214, 216, 218, 220, 221, 222, 223, 225, 226, 227, 228, 229, 230, 234, 235, 238, 239, 240, 241,
    242, 243, 244, 248, 249, 252, 255, 256, 257, 258, 260, 261, 263, 264, 265, 266, 267, 268, 272,
};
// clang-format on

std::bitset<kTallyCount + 1> TalliesUsedAnywhere() {
    // One bit more than there are tallies, so that a 1-based tally is its own index; bit 0 stays
    // unset. Tallies out of range are passed over because bitset::set would throw on them, and
    // EntriesAreInRangeAndNoTallyRepeatsWithinAList reports them by name.
    std::bitset<kTallyCount + 1> used;
    for (const Indication& ind : IndicationCatalogue)
        for (const RemedyWeight& w : ind.weights)
            if (w.tally >= 1 && w.tally <= kTallyCount)
                used.set(static_cast<std::size_t>(w.tally));
    return used;
}

TEST(WeightListsFigures, EveryIndicationHasItsCountAndTotal) {
    // A fatal assertion inside the lambda leaves just this call, so the loops below go on to the
    // next indication.
    auto check = [](const Indication& ind, IndicationKind kind, int number, Figures expected) {
        // Kind and number come first: if the catalogue is out of order, the figures would be
        // compared with those of another indication and the messages would mislead.
        ASSERT_EQ(ind.kind, kind);
        ASSERT_EQ(ind.number, number);
        int total = 0;
        for (const RemedyWeight& w : ind.weights)
            total += w.weight;
        EXPECT_EQ(static_cast<int>(ind.weights.size()), expected.count) << Describe(ind);
        EXPECT_EQ(total, expected.total) << Describe(ind);
    };
    // Takes any of the tables and returns a reference to the element, which keeps the index cast
    // in one place and copies no list.
    const auto at = [](auto& table, int i) -> auto& {
        return table[static_cast<std::size_t>(i)];
    };
    for (int n = 1; n <= kSymptomCount; ++n)
        check(at(IndicationCatalogue, SymptomIndex(n)), IndicationKind::Symptom, n,
              at(kSymptomFigures, n - 1));
    for (int k = 1; k <= kConstitutionTypeCount; ++k)
        check(at(IndicationCatalogue, ConstitutionTypeIndex(k)), IndicationKind::ConstitutionType,
              k, at(kConstitutionFigures, k - 1));
}

TEST(WeightListsFigures, OverallEntriesAndWeights) {
    int symptomEntries = 0;
    int constitutionEntries = 0;
    // Indexed by the weight itself, so element 0 is not used.
    std::array<int, 4> byWeight{};
    int sum = 0;
    for (const Indication& ind : IndicationCatalogue) {
        (ind.kind == IndicationKind::Symptom ? symptomEntries : constitutionEntries) +=
            static_cast<int>(ind.weights.size());
        for (const RemedyWeight& w : ind.weights) {
            // The check keeps the index inside the array. A weight outside 1 to 3 is left out of
            // these counts but still enters the sum.
            if (w.weight >= 1 && w.weight <= 3)
                ++byWeight[static_cast<std::size_t>(w.weight)];
            sum += w.weight;
        }
    }
    // The figures below check one another: 2849 + 280 = 3129 entries, 2669 + 452 + 8 = 3129 by
    // weight, and 2669 + 2 * 452 + 3 * 8 = 3597. An intended edit of a list must therefore change
    // several of them, as well as the row for that list in the figure tables.
    EXPECT_EQ(symptomEntries, 2849);
    EXPECT_EQ(constitutionEntries, 280);
    EXPECT_EQ(byWeight[1], 2669);
    EXPECT_EQ(byWeight[2], 452);
    EXPECT_EQ(byWeight[3], 8);
    EXPECT_EQ(sum, 3597);
}

// Weight 3 marks the few remedies that dominate a symptom; anywhere else it would push
// a remedy ahead of ones the practitioner expects to see first.
TEST(WeightListsFigures, WeightThreeOnlyOnTheEightChosenEntries) {
    using Where = std::tuple<IndicationKind, int, int>; // kind, number, tally
    // Collects every entry of weight 3 with its place, so the comparison fails for a missing one
    // as well as for an extra one.
    std::vector<Where> found;
    for (const Indication& ind : IndicationCatalogue)
        for (const RemedyWeight& w : ind.weights)
            if (w.weight == 3)
                found.emplace_back(ind.kind, ind.number, w.tally);
    // Entries may stand in any order within a list. Sorting by kind, number and tally brings them
    // into the order in which the expected ones are written.
    std::sort(found.begin(), found.end());
    const auto S = IndicationKind::Symptom;
    // Eight entries, in agreement with byWeight[3] above; half of them belong to symptom 4.
    const std::vector<Where> expected{{S, 4, 31}, {S, 4, 33},  {S, 4, 43},   {S, 4, 198},
                                      {S, 8, 44}, {S, 28, 26}, {S, 52, 205}, {S, 103, 26}};
    EXPECT_EQ(found, expected);
}

TEST(WeightListsShape, EntriesAreInRangeAndNoTallyRepeatsWithinAList) {
    for (const Indication& ind : IndicationCatalogue) {
        // Starts empty for each list: a tally may appear under many indications, but just once
        // under any one of them.
        std::bitset<kTallyCount + 1> seen;
        for (const RemedyWeight& w : ind.weights) {
            // The range of the tally is asserted fatally because it is used as a bit index further
            // down, and bitset::test throws when the index is too large. A wrong weight does no
            // such harm, so those checks let the loop go on.
            ASSERT_GE(w.tally, 1) << Describe(ind);
            ASSERT_LE(w.tally, kTallyCount) << Describe(ind);
            EXPECT_GE(w.weight, 1) << Describe(ind) << ", tally " << w.tally;
            EXPECT_LE(w.weight, 3) << Describe(ind) << ", tally " << w.tally;
            // Has to come before the bit is set, or each entry would be taken for a repeat of
            // itself.
            EXPECT_FALSE(seen.test(static_cast<std::size_t>(w.tally)))
                << Describe(ind) << " lists tally " << w.tally << " twice";
            seen.set(static_cast<std::size_t>(w.tally));
        }
    }
}

TEST(WeightListsCoverage, NeverWeightedRowsGetNoTally) {
    const auto used = TalliesUsedAnywhere();
    std::set<int> neverTallies;
    for (int row : kNeverWeightedRows) {
        // Rows are numbered from 1 and the table from 0. Lists refer to tallies and not to rows,
        // so the row has to be translated before it can be looked up among the used ones.
        const int tally = RemedyTable[static_cast<std::size_t>(row - 1)].tally;
        neverTallies.insert(tally);
        // Used by any indication is enough to fail, whatever the weight, since a single entry
        // would let the row score.
        EXPECT_FALSE(used.test(static_cast<std::size_t>(tally)))
            << "row " << row << " (tally " << tally << ") is weighted";
    }
    // No two of these rows share a tally, so 119 tallies stay silent.
    EXPECT_EQ(neverTallies.size(), 119u);
}

// The counterpart of the test above: together they sort each row into exactly one of two groups,
// so a remedy that loses its last entry, or a silent one that gains its first, fails here or
// there.
TEST(WeightListsCoverage, EveryOtherRowCanScore) {
    const auto used = TalliesUsedAnywhere();
    // A set, so that each row can be looked up directly while the loop walks the whole table.
    const std::set<int> never(kNeverWeightedRows.begin(), kNeverWeightedRows.end());
    for (int row = 1; row <= kRemedyRowCount; ++row) {
        if (never.count(row) != 0)
            continue;
        const int tally = RemedyTable[static_cast<std::size_t>(row - 1)].tally;
        EXPECT_TRUE(used.test(static_cast<std::size_t>(tally)))
            << "row " << row << " (tally " << tally << ") is never weighted";
    }
    // Counts tallies, not rows. The list of silent rows reaches 272, so at least 272 - 119 = 153
    // rows can score on these 151 tallies, which means that some rows share one.
    EXPECT_EQ(used.count(), 151u);
}

// These four lists are fixed entry by entry; the worked analyses depend on them.
TEST(WeightListsFixed, ListsGivenInFullMatchEntryByEntry) {
    // The index is already converted from the indication's own number, so symptoms and
    // constitution types can stand in one table. Entries must be written in ascending order of
    // tally, because they are compared with a sorted copy of the list.
    struct FixedList {
        const char* name;
        int catalogueIndex;
        std::vector<Entry> entries;
    };
    // clang-format off
    const std::vector<FixedList> cases{
        {"3. Allergies", SymptomIndex(3), {
            {2, 2}, {3, 2}, {25, 1}, {27, 2}, {32, 1}, {36, 2}, {37, 1}, {42, 1}, {45, 1}, {70, 2},
            {109, 1}, {130, 1}, {165, 1}, {169, 1}, {174, 1}, {192, 1}, {198, 1}, {205, 1}, {230, 1}}},
        {"12. Burnt taste", SymptomIndex(12), {{45, 1}, {83, 1}, {211, 1}, {229, 1}}},
        {"83. Restless", SymptomIndex(83), {
            {2, 2}, {3, 1}, {5, 1}, {7, 1}, {8, 1}, {9, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1},
            {17, 1}, {18, 1}, {19, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {29, 1}, {30, 1},
            {31, 1}, {32, 2}, {33, 2}, {36, 1}, {37, 1}, {38, 1}, {39, 1}, {40, 2}, {41, 1}, {43, 1},
            {44, 2}, {45, 1}, {47, 1}, {52, 1}, {54, 1}, {57, 1}, {58, 1}, {61, 1}, {66, 1}, {67, 1},
            {68, 1}, {69, 1}, {70, 2}, {72, 1}, {74, 1}, {79, 1}, {87, 1}, {95, 1}, {103, 1}, {107, 1},
            {109, 1}, {112, 1}, {114, 1}, {125, 1}, {127, 1}, {130, 1}, {131, 1}, {142, 1}, {147, 1}, {159, 1},
            {165, 1}, {166, 1}, {168, 1}, {169, 1}, {170, 1}, {172, 1}, {174, 1}, {185, 1}, {186, 1}, {189, 1},
            {190, 1}, {191, 1}, {192, 1}, {193, 1}, {198, 1}, {204, 1}, {205, 1}, {207, 1}, {211, 1}, {212, 1},
            {213, 1}, {230, 1}, {231, 1}, {244, 1}, {245, 1}, {257, 1}, {267, 1}, {268, 1}, {269, 1}}},
        {"BILIOUS", ConstitutionTypeIndex(1), {{11, 1}, {18, 1}, {194, 1}, {215, 1}}},
    };
    // clang-format on
    for (const FixedList& list : cases) {
        // Adds the indication's name to a failure, which would otherwise show two long vectors of
        // number pairs.
        SCOPED_TRACE(list.name);
        EXPECT_EQ(SortedEntries(
                      IndicationCatalogue[static_cast<std::size_t>(list.catalogueIndex)].weights),
                  list.entries);
    }
}

} // namespace
} // namespace quendral
