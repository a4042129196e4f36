/*
 * Feeds hand-built visits to the comparison code and checks the days between them, which ticks
 * came and went, the miasm scores, the remedy ranking, the text export and the course by date. A
 * test states just ticks, a date and a catalogue version; a helper turns these into the engine's
 * input, and the engine works out scores and ranks from the ticks. One table of pairs drives two
 * tests: the first holds each pair to pinned results, the second checks symmetry, which needs no
 * pinned figures. The remaining tests build their own visits and fill in stored fields where the
 * output depends on them.
 */
#include "engine/VisitComparison.h"

#include "EngineTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quendral {
namespace {

// Symptoms and types are given by their 1-based catalogue numbers, so {3, 83} ticks "3. Allergies"
// and "83. Restless". A side that leaves out the version counts as stored under the current
// catalogue.
struct Side {
    std::vector<int> symptoms;
    std::vector<int> types;
    CaseDate date;
    int catalogueVersion = kCatalogueVersion;
};

// Fields of the record other than ticks and date keep their defaults, so a test that needs a
// prescription or stored results must set them on the returned visit before comparing.
VisitToCompare Visit(const Side& side) {
    VisitToCompare visit;
    visit.record.ticks = test::Ticks(side.symptoms, side.types);
    visit.record.date = side.date;
    visit.catalogueVersion = side.catalogueVersion;
    return visit;
}

using Labels = std::vector<std::string_view>;

// Ranks are 1-based places in the full ranking and not just among the first five. For example,
// {32, New, 13, 3, 1, 3} is row 32 climbing from place 13 to place 3 as its score goes from 1 to
// 3.
struct ExpectedRemedy {
    int row;
    Movement movement;
    int firstRank, secondRank;
    std::int32_t firstScore, secondScore;

    // Memberwise equality lets the test compare whole vectors, so the order of the remedies is
    // pinned together with their figures.
    friend bool operator==(const ExpectedRemedy&, const ExpectedRemedy&) = default;
};

struct PairCase {
    const char* name;
    Side first, second;
    int days;
    // These are views, so they must point at text that outlives the test case, as string literals
    // do.
    Labels appearedSymptoms, disappearedSymptoms, persistingSymptoms;
    Labels appearedTypes, disappearedTypes;
    // Indexed by the numeric value of Miasm, in the order Psora, Syphilis, Sycosis, Tubercular.
    std::array<std::int32_t, kMiasmCount> firstMiasms, secondMiasms;
    std::vector<ExpectedRemedy> remedies; // empty: not pinned for this pair
};

// Gives the movement expected once the two visits change places: a remedy that enters the first
// five in one direction leaves them in the other.
Movement Mirrored(Movement m) {
    switch (m) {
    case Movement::Up:
        return Movement::Down;
    case Movement::Down:
        return Movement::Up;
    case Movement::New:
        return Movement::Dropped;
    case Movement::Dropped:
        return Movement::New;
    // Its own mirror image, so it falls through to the return. With no default label, a compiler's
    // switch warning can point out an enumerator added later.
    case Movement::Unchanged:
        break;
    }
    return m;
}

// Null when the row is absent. The pointer leads into c.remedies and is good only while c lives.
// Rows are looked up by number because the list runs by rank at the second visit, with dropped
// remedies last, so swapping the visits reorders it.
const RemedyChange* FindRow(const VisitComparison& c, int row) {
    const auto found = std::find_if(c.remedies.begin(), c.remedies.end(),
                                    [&](const RemedyChange& r) { return r.row == row; });
    return found == c.remedies.end() ? nullptr : &*found;
}

class ComparingVisits : public testing::TestWithParam<PairCase> {};

TEST_P(ComparingVisits, ShowsWhatMoved) {
    const PairCase& p = GetParam();
    const VisitComparison c = CompareVisits(Visit(p.first), Visit(p.second));

    EXPECT_EQ(c.days, p.days);
    EXPECT_EQ(c.symptoms.appeared, p.appearedSymptoms);
    EXPECT_EQ(c.symptoms.disappeared, p.disappearedSymptoms);
    EXPECT_EQ(c.symptoms.persisting, p.persistingSymptoms);
    EXPECT_EQ(c.constitutionTypes.appeared, p.appearedTypes);
    EXPECT_EQ(c.constitutionTypes.disappeared, p.disappearedTypes);
    for (Miasm m : kAllMiasms) {
        const auto i = static_cast<std::size_t>(m);
        EXPECT_EQ(c.miasms[i].first, p.firstMiasms[i]) << MiasmName(m);
        EXPECT_EQ(c.miasms[i].second, p.secondMiasms[i]) << MiasmName(m);
        EXPECT_EQ(c.miasms[i].change, p.secondMiasms[i] - p.firstMiasms[i]) << MiasmName(m);
    }
    // The mark depends on the version of that visit alone, not on whether the two visits differ
    // from each other.
    EXPECT_EQ(c.first.otherCatalogue, p.first.catalogueVersion != kCatalogueVersion);
    EXPECT_EQ(c.second.otherCatalogue, p.second.catalogueVersion != kCatalogueVersion);
    if (!p.remedies.empty()) {
        std::vector<ExpectedRemedy> got;
        for (const RemedyChange& r : c.remedies) {
            got.push_back(
                {r.row, r.movement, r.firstRank, r.secondRank, r.firstScore, r.secondScore});
            // The change is no field of ExpectedRemedy, so it is held to the two scores here; the
            // pinned figures then cover it as well.
            EXPECT_EQ(r.change, r.secondScore - r.firstScore);
        }
        EXPECT_EQ(got, p.remedies);
    }
}

// Swapping the visits mirrors everything; a visit against itself shows no change.
TEST_P(ComparingVisits, SwappedMirrorsAndSelfShowsNothing) {
    const PairCase& p = GetParam();
    const VisitComparison c = CompareVisits(Visit(p.first), Visit(p.second));
    const VisitComparison s = CompareVisits(Visit(p.second), Visit(p.first));

    // Days are signed, second minus first: TieAtFifth gives 30 one way and -30 the other.
    EXPECT_EQ(s.days, -c.days);
    EXPECT_EQ(s.symptoms.appeared, c.symptoms.disappeared);
    EXPECT_EQ(s.symptoms.disappeared, c.symptoms.appeared);
    EXPECT_EQ(s.symptoms.persisting, c.symptoms.persisting);
    EXPECT_EQ(s.constitutionTypes.appeared, c.constitutionTypes.disappeared);
    EXPECT_EQ(s.constitutionTypes.disappeared, c.constitutionTypes.appeared);
    for (std::size_t i = 0; i < kMiasmCount; ++i)
        EXPECT_EQ(s.miasms[i].change, -c.miasms[i].change);
    // The list joins the first five of both visits, so its length does not depend on direction. In
    // DroppedRemedies three of the five change, which makes 5 + 3 = 8 rows either way.
    ASSERT_EQ(s.remedies.size(), c.remedies.size());
    for (const RemedyChange& r : c.remedies) {
        const RemedyChange* m = FindRow(s, r.row);
        // Must be fatal, since the lines below dereference the pointer.
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(m->movement, Mirrored(r.movement)) << r.name;
        EXPECT_EQ(m->change, -r.change) << r.name;
        // Ranks and scores cross over: what was second for one comparison is first for the other.
        EXPECT_EQ(m->firstRank, r.secondRank) << r.name;
        EXPECT_EQ(m->secondScore, r.firstScore) << r.name;
    }

    for (const Side& side : {p.first, p.second}) {
        const VisitComparison self = CompareVisits(Visit(side), Visit(side));
        EXPECT_EQ(self.days, 0);
        EXPECT_TRUE(self.symptoms.appeared.empty() && self.symptoms.disappeared.empty());
        EXPECT_TRUE(self.constitutionTypes.appeared.empty() &&
                    self.constitutionTypes.disappeared.empty());
        for (const MiasmChange& m : self.miasms)
            EXPECT_EQ(m.change, 0);
        // Both visits have the same first five, so joining them adds no row. This also shows that
        // ties are ordered alike when the same ticks are ranked twice.
        EXPECT_EQ(self.remedies.size(), 5u);
        for (const RemedyChange& r : self.remedies) {
            EXPECT_EQ(r.movement, Movement::Unchanged) << r.name;
            EXPECT_EQ(r.change, 0) << r.name;
        }
    }
}

using M = Movement;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, ComparingVisits, testing::Values(
    // Adding "83. Restless" breaks the five-way tie of the first visit; Iodium, fifth by the
    // ranking's order then, scores more yet falls to sixth.
    PairCase{"TieAtFifth", {{3}, {}, {2026, 11, 1}}, {{3, 83}, {}, {2026, 12, 1}}, 30,
             {"83. Restless"}, {}, {"3. Allergies"}, {}, {},
             {1, 0, 0, 0}, {2, 1, 1, 0},
             {{2, M::Unchanged, 1, 1, 2, 4}, {70, M::Up, 3, 2, 2, 4}, {32, M::New, 13, 3, 1, 3},
              {36, M::Unchanged, 4, 4, 2, 3}, {3, M::Down, 2, 5, 2, 3}, {27, M::Dropped, 5, 6, 2, 3}}},
    // Three of the first five fall out, each shown with its place under the newer ticks.
    PairCase{"DroppedRemedies", {{3}, {}, {2026, 11, 1}}, {{83}, {}, {2027, 1, 1}}, 61,
             {"83. Restless"}, {"3. Allergies"}, {}, {}, {},
             {1, 0, 0, 0}, {1, 1, 1, 0},
             {{32, M::New, 13, 1, 1, 2}, {2, M::Down, 1, 2, 2, 2}, {70, M::Unchanged, 3, 3, 2, 2},
              {33, M::New, 55, 4, 0, 2}, {44, M::New, 85, 5, 0, 2}, {3, M::Dropped, 2, 8, 2, 1},
              {36, M::Dropped, 4, 36, 2, 1}, {27, M::Dropped, 5, 27, 2, 1}}},
    // Constitution types are kept apart from symptoms.
    PairCase{"TypesApart", {{1}, {1}, {2024, 2, 28}}, {{1}, {14}, {2024, 3, 1}}, 2,
             {}, {}, {"1. Abscess"}, {"PSORIC"}, {"BILIOUS"},
             {0, 0, 1, 0}, {0, 0, 1, 0}, {}},
    // A visit stored under another catalogue is still compared, and marked.
    PairCase{"OtherCatalogue", {{3, 30}, {}, {2026, 5, 4}, kCatalogueVersion + 1},
             {{3, 30, 41}, {}, {2026, 5, 4}}, 0,
             {"41. Growth deficient"}, {}, {"3. Allergies", "30. Easily catches cold"}, {}, {},
             {1, 0, 0, 1}, {1, 1, 0, 1}, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

TEST(ComparisonText, OneItemPerLineUnderItsHeading) {
    // The BILIOUS tick matters beyond its own line. Lycopodium starts at place 10 here but at 13
    // in TieAtFifth, with a score of 1 in both, so an extra tick can change how equal scores are
    // ordered.
    VisitToCompare first = Visit({{3}, {1}, {2026, 11, 1}});
    VisitToCompare second = Visit({{3, 83}, {}, {2026, 12, 1}});
    first.record.prescription = "Natrum mur 200C";
    // Tab, carriage return, line feed and backslash each have a meaning in the tab-separated
    // output. The expected text shows them escaped, which keeps a prescription to one line and one
    // field.
    second.record.prescription = "Sulphur\t30C\r\nrepeat \\ weekly";
    // A visit line holds date, number of ticks and catalogue version. The first visit counts 2
    // because its symptom and its constitution type are added together. The version is spelled out
    // as 1, so this text has to change when kCatalogueVersion does.
    EXPECT_EQ(ComparisonText(CompareVisits(first, second)),
              "Visits\n"
              "first\t2026-11-01\t2\t1\n"
              "second\t2026-12-01\t2\t1\n"
              "days\t30\n"
              "Appeared\n"
              "symptom\t83. Restless\n"
              "Disappeared\n"
              "constitution type\tBILIOUS\n"
              "Persisting\n"
              "symptom\t3. Allergies\n"
              "Miasms\n"
              "Psora\t1\t2\t+1\n"
              "Syphilis\t0\t1\t+1\n"
              "Sycosis\t0\t1\t+1\n"
              "Tubercular\t0\t0\t0\n"
              "Remedies\n"
              "Arsenic Album 6C, 9C,12X, 12C, 30X, 30C\t2\t4\t+2\tunchanged\t1\t1\n"
              "Arsenicum Iodatum 6C, 12X, 12C, 30C\t2\t4\t+2\tup\t3\t2\n"
              "Lycopodium 15C, 30X, 30C, 200C, 1M\t1\t3\t+2\tnew\t10\t3\n"
              "Natrum Mur 12X, 12C, 30X, 30C, 200C\t2\t3\t+1\tunchanged\t4\t4\n"
              "Apis Mel 6C, 9X, 9C, 12X, 12C, 30X, 30C\t2\t3\t+1\tdown\t2\t5\n"
              "Iodium 4C, 8X, 6C, 12X, 12C, 30X, 30C\t2\t3\t+1\tdropped\t5\t6\n"
              "Prescriptions\n"
              "first\tNatrum mur 200C\n"
              "second\tSulphur\\t30C\\r\\nrepeat \\\\ weekly\n");
}

TEST(ComparisonText, AVisitOfAnotherCatalogueIsShownAsStoredToo) {
    VisitToCompare old = Visit({{3}, {}, {2025, 1, 2}, kCatalogueVersion + 1});
    old.record.analysisDone = true;
    old.record.symptomsSelected = "1";
    // Each line of the stored result becomes a "remedy" line of its own. The closing line break
    // must not yield an empty third one, and the tab inside the first name comes out escaped.
    old.record.analysisResult = "[Old\tRemedy]\r\n[Other]\r\n";
    old.record.psoraScore = "1";
    old.record.syphilisScore = old.record.sycosisScore = old.record.tubercularScore = "0";
    const VisitToCompare now = Visit({{3}, {}, {2025, 1, 9}});

    const std::string text = ComparisonText(CompareVisits(now, old));
    EXPECT_NE(text.find("second\t2025-01-02\t1\t" + std::to_string(kCatalogueVersion + 1) +
                        "\tanother catalogue\n"),
              std::string::npos)
        << text;
    // Matching the end of the text pins the stored block as the last one, with its values copied
    // from the record and not worked out anew from the ticks.
    EXPECT_TRUE(text.ends_with("Stored second\n"
                               "analysed\tyes\n"
                               "selected\t1\n"
                               "remedy\t[Old\\tRemedy]\n"
                               "remedy\t[Other]\n"
                               "Psora\t1\n"
                               "Syphilis\t0\n"
                               "Sycosis\t0\n"
                               "Tubercular\t0\n"))
        << text;
    // The first visit is of the current catalogue, so it gets no stored block.
    EXPECT_EQ(text.find("Stored first"), std::string::npos);
}

TEST(VisitComparison, DaysCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(DaysSinceEpoch({1970, 1, 1}), 0);
    // 2000 is divisible by 400 and has a 29 February, so two days pass; 1900 is divisible by 100
    // but not by 400 and has none, so one day passes.
    EXPECT_EQ(DaysSinceEpoch({2000, 3, 1}) - DaysSinceEpoch({2000, 2, 28}), 2);
    EXPECT_EQ(DaysSinceEpoch({1900, 3, 1}) - DaysSinceEpoch({1900, 2, 28}), 1);
    EXPECT_EQ(DaysSinceEpoch({2027, 1, 1}) - DaysSinceEpoch({2026, 1, 1}), 365);
    // Dates before 1970 count downwards without a gap at zero, which differences across the epoch
    // rely on.
    EXPECT_EQ(DaysSinceEpoch({1969, 12, 31}), -1);
}

TEST(CourseOfTreatment, OneRowPerVisitInOrderOfDate) {
    // Given as December, October, November, so the expected order can only come from sorting by
    // date.
    std::vector<VisitToCompare> visits{Visit({{3, 83}, {}, {2026, 12, 1}}),
                                       Visit({{}, {}, {2026, 10, 1}}),
                                       Visit({{3}, {}, {2026, 11, 1}, kCatalogueVersion + 1})};
    // Set on the visit that comes first here and last in the course: finding it in course[2] shows
    // that a visit's fields move together with its date.
    visits[0].record.prescription = "Lycopodium 30C";
    const std::vector<CourseRow> course = CourseOfTreatment(visits);
    ASSERT_EQ(course.size(), 3u);

    EXPECT_EQ(course[0].date, (CaseDate{2026, 10, 1}));
    // A visit with nothing ticked still gets its row.
    EXPECT_EQ(course[0].selectedCount, 0);
    EXPECT_EQ(course[0].firstRemedy, "");

    EXPECT_EQ(course[1].date, (CaseDate{2026, 11, 1}));
    EXPECT_TRUE(course[1].otherCatalogue);
    // The record holds no stored result, so this name comes from ranking the ticks, even for a
    // visit of another catalogue.
    EXPECT_EQ(course[1].firstRemedy, "Arsenic Album 6C, 9C,12X, 12C, 30X, 30C");

    EXPECT_EQ(course[2].selectedCount, 2);
    // The same ticks as the second visit of TieAtFifth, and so the same four scores.
    EXPECT_EQ(course[2].miasmScores, (std::array<std::int32_t, kMiasmCount>{2, 1, 1, 0}));
    EXPECT_EQ(course[2].prescription, "Lycopodium 30C");
    EXPECT_FALSE(course[2].otherCatalogue);
}

} // namespace
} // namespace quendral
