/*
 * Lays out the visit comparison and the course of treatment on a PaperSurface and reads the pages
 * back as placed texts. Visit turns a short Side into input for CompareVisits or
 * CourseOfTreatment, and the structure that comes back is both laid out and used as the source of
 * the expected words, so the layout is under test rather than the comparison. CheckPages judges
 * the geometry and returns the words for lookups where position does not matter; RowOf serves
 * where numbers must stand in the right row and order. The surface has a current text size, which
 * must be set before measuring.
 */
#include "report/ComparisonReport.h"

#include "ReportTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quendral::test {
namespace {

// The cases fill this by position, so the order of the fields matters to them. The catalogue
// version comes last so that a case can leave it out and get the current one.
struct Side {
    std::vector<int> symptoms;
    std::vector<int> types;
    CaseDate date;
    std::string prescription;
    int catalogueVersion = kCatalogueVersion;
};

VisitToCompare Visit(const Side& side) {
    VisitToCompare visit;
    visit.record.ticks = Ticks(side.symptoms, side.types);
    visit.record.date = side.date;
    visit.record.prescription = side.prescription;
    visit.catalogueVersion = side.catalogueVersion;
    // The comparison test looks for stored remedies and scores on paper when a visit is of another
    // catalogue version, so such a visit gets results here. The four scores differ, so one printed
    // twice does not stand in for a missing one.
    if (side.catalogueVersion != kCatalogueVersion) {
        visit.record.analysisDone = true;
        visit.record.symptomsSelected = "3";
        visit.record.analysisResult = "Old Remedy 30C\r\nAnother Old One 6X\r\n";
        visit.record.psoraScore = "7";
        visit.record.syphilisScore = "0";
        visit.record.sycosisScore = "1";
        visit.record.tubercularScore = "2";
    }
    return visit;
}

// The words on the pages, and checks that every text is inside the page and each page opens
// with the header and ends with its number.
std::multiset<std::string> CheckPages(PaperSurface& surface, const std::vector<ReportPage>& pages) {
    std::multiset<std::string> words;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const ReportPage& page = pages[p];
        // Header and page number are found by their place in the page's list, first and last, not
        // by their coordinates. A page must therefore hold at least one text before this line.
        EXPECT_EQ(page.front().text, "HEAD") << "page " << p + 1;
        EXPECT_EQ(page.back().text,
                  "page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()));
        for (const Placement& text : page) {
            // Width and line height depend on the surface's current size, so it is set to the
            // text's own size before the bounds are measured. A text may end exactly on the right
            // or bottom edge.
            surface.SetTextSize(text.size);
            EXPECT_GE(text.x, 0) << text.text;
            EXPECT_LE(text.x + surface.TextWidth(text.text), surface.PrintableWidth()) << text.text;
            EXPECT_LE(text.y + surface.LineHeight(), surface.PrintableHeight()) << text.text;
            for (const std::string& word : WordsIn(text.text))
                words.insert(word);
        }
        // No two texts of a page overlap: on one line, each ends before the next begins.
        std::map<int, std::vector<const Placement*>> lines;
        // Texts share a line only when their y is equal; texts at different heights are not
        // compared with each other. The pointers refer into `page`, which outlives the map.
        for (const Placement& text : page)
            lines[text.y].push_back(&text);
        for (auto& [y, line] : lines) {
            std::sort(line.begin(), line.end(),
                      [](const Placement* a, const Placement* b) { return a->x < b->x; });
            // After sorting by x, comparing neighbours is enough: if each text ends before the
            // next begins, no pair on the line can overlap. Touching counts as a failure too: a
            // text at 100 that is 50 wide needs the next one at 151 or later.
            for (std::size_t i = 1; i < line.size(); ++i) {
                surface.SetTextSize(line[i - 1]->size);
                EXPECT_LT(line[i - 1]->x + surface.TextWidth(line[i - 1]->text), line[i]->x)
                    << "\"" << line[i - 1]->text << "\" runs into \"" << line[i]->text << "\"";
            }
        }
    }
    // The loops leave the surface at the size of whichever text was measured last, so the normal
    // size is put back for the caller.
    surface.SetTextSize(TextSize::Normal);
    return words;
}

// Words come off the page with their punctuation attached, so "Sulphur" also counts as found when
// the page has "Sulphur:", "Sulphur," or "(Sulphur". A word with a bracket on both sides is not
// among the accepted forms.
bool OnPaper(const std::multiset<std::string>& words, const std::string& word) {
    for (const std::string& form : {word, word + ":", word + ",", "(" + word, word + ")"})
        if (words.contains(form))
            return true;
    return false;
}

// Looks up the words one by one, wherever they stand and on whichever page. Neither order nor
// number is checked: a word that occurs twice in `text` is satisfied by one occurrence on paper.
void ExpectWordsOf(const std::multiset<std::string>& words, std::string_view text) {
    for (const std::string& word : WordsIn(text))
        EXPECT_TRUE(OnPaper(words, word)) << "\"" << word << "\" of \"" << text << "\"";
}

// The texts to the right of the one that starts `text` at x = 100, on its line.
std::vector<std::string> RowOf(const std::vector<ReportPage>& pages, std::string_view text) {
    for (const ReportPage& page : pages) {
        for (const Placement& start : page) {
            // A prefix either way counts as a match. The placed text may be only the first line of
            // a long name that was broken, or may be longer than `text`, as a date followed by "
            // *" is. Empty texts are skipped because any string starts with an empty one.
            if (start.x != 100 || start.text.empty() ||
                !(text.starts_with(start.text) || start.text.starts_with(text)))
                continue;
            std::vector<const Placement*> row;
            // The cells are those at exactly the height of the matching text, sorted by x
            // afterwards because the order of placement need not be the order on the line.
            for (const Placement& other : page)
                if (other.y == start.y && other.x > start.x)
                    row.push_back(&other);
            std::sort(row.begin(), row.end(),
                      [](const Placement* a, const Placement* b) { return a->x < b->x; });
            std::vector<std::string> texts;
            for (const Placement* cell : row)
                texts.push_back(cell->text);
            // The first match in page order decides, even if nothing stands to its right. Names
            // looked up here must therefore not match an earlier text at x = 100.
            return texts;
        }
    }
    return {};
}

// `fewestPages` is a lower bound, so a case does not fail when the layout takes more pages than
// that.
struct PairCase {
    const char* name;
    Side first, second;
    std::size_t fewestPages;
};

class ComparisonOnPaper : public testing::TestWithParam<PairCase> {};

TEST_P(ComparisonOnPaper, EveryItemIsOnThePageInsideIt) {
    const PairCase& p = GetParam();
    const VisitComparison c = CompareVisits(Visit(p.first), Visit(p.second));
    PaperSurface surface;
    const std::vector<ReportPage> pages =
        LayOutComparisonReport(surface, c, "Visit comparison: Maren Holt", "HEAD");
    // Stops the test here, since the checks below would only repeat the failure for a report that
    // is too short.
    ASSERT_GE(pages.size(), p.fewestPages);
    const std::multiset<std::string> words = CheckPages(surface, pages);

    ExpectWordsOf(words, "Visit comparison: Maren Holt");
    ExpectWordsOf(words, VisitDateText(c.first.date));
    ExpectWordsOf(words, VisitDateText(c.second.date));
    EXPECT_TRUE(words.contains(std::to_string(c.days)));
    // Covers the three lists of both kinds of indication. It proves that a label is on paper, not
    // that it stands under the right heading.
    for (const IndicationChanges* changes : {&c.symptoms, &c.constitutionTypes})
        for (const auto* list : {&changes->appeared, &changes->disappeared, &changes->persisting})
            for (std::string_view label : *list)
                ExpectWordsOf(words, label);
    // The row must consist of exactly three cells: first score, second score and signed change. An
    // extra or missing cell fails as well as a wrong number.
    for (const MiasmChange& m : c.miasms) {
        EXPECT_EQ(RowOf(pages, MiasmName(m.miasm)),
                  (std::vector<std::string>{std::to_string(m.first), std::to_string(m.second),
                                            SignedChange(m.change)}))
            << MiasmName(m.miasm);
    }
    // An empty list would let the loop below pass without checking a single row.
    ASSERT_FALSE(c.remedies.empty());
    for (const RemedyChange& r : c.remedies) {
        ExpectWordsOf(words, r.name);
        // Six cells from left to right: movement, rank and score at the first visit, rank and
        // score at the second, then the signed change.
        EXPECT_EQ(RowOf(pages, r.name),
                  (std::vector<std::string>{
                      std::string(MovementName(r.movement)), std::to_string(r.firstRank),
                      std::to_string(r.firstScore), std::to_string(r.secondRank),
                      std::to_string(r.secondScore), SignedChange(r.change)}))
            << r.name;
    }
    ExpectWordsOf(words, p.first.prescription);
    ExpectWordsOf(words, p.second.prescription);
    for (const AnalysedVisit* visit : {&c.first, &c.second}) {
        if (!visit->otherCatalogue)
            continue;
        ExpectWordsOf(words, OtherCatalogueNote(*visit));
        for (const std::string& line : visit->stored.remedies)
            ExpectWordsOf(words, line);
        for (const std::string& score : visit->stored.miasmScores)
            EXPECT_TRUE(OnPaper(words, score)) << score;
    }
    // Checked both ways: the note must appear when either visit is of another catalogue version,
    // and the word must be absent when neither is. No other text of these cases may contain it.
    const bool marked = words.contains("catalogue,") || words.contains("catalogue");
    EXPECT_EQ(marked, c.first.otherCatalogue || c.second.otherCatalogue);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, ComparisonOnPaper, testing::Values(
    PairCase{"TieAtFifthAndDropped", {{3}, {1}, {2026, 11, 1}, "Natrum mur 200C"},
             {{3, 83}, {}, {2026, 12, 1}, "Sulphur 30C\r\nrepeat weekly"}, 1},
    PairCase{"Self", {{3, 11, 14}, {2}, {2025, 3, 4}, ""}, {{3, 11, 14}, {2}, {2025, 3, 4}, ""}, 1},
    PairCase{"OtherCatalogue", {{3, 30}, {}, {2026, 5, 4}, "Pulsatilla 30C",
                                kCatalogueVersion + 1},
             {{3, 30, 41}, {}, {2026, 6, 4}, "Pulsatilla 200C"}, 1},
    // Everything appears and a long prescription on either side: the lists go on over pages.
    PairCase{"Everything", {{}, {}, {2024, 1, 1}, kLongPrescription},
             {Range(1, 112), Range(1, 20), {2025, 2, 1}, kLongPrescription}, 3}),
    [](const testing::TestParamInfo<PairCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(ComparisonOnPaper, RemedyHeadsComeAgainOnAPageTheTableGoesOnTo) {
    // Enough persisting indications to push the remedies' table down to a page's end somewhere
    // in the range below.
    bool sawSplit = false;
    // Both visits tick the same indications, so each step lengthens the persisting list and moves
    // the table further down. The search ends at the first split it finds.
    for (int last = 60; last <= 112 && !sawSplit; ++last) {
        const VisitComparison c = CompareVisits(Visit({Range(1, last), {}, {2024, 1, 1}, ""}),
                                                Visit({Range(1, last), {}, {2024, 2, 1}, ""}));
        PaperSurface surface;
        const std::vector<ReportPage> pages = LayOutComparisonReport(surface, c, "T", "HEAD");
        for (const ReportPage& page : pages) {
            const bool hasRemedy = std::any_of(page.begin(), page.end(), [&](const Placement& t) {
                return t.x == 100 && t.text == c.remedies.back().name;
            });
            const bool hasFirst = std::any_of(page.begin(), page.end(), [&](const Placement& t) {
                return t.x == 100 && t.text == c.remedies.front().name;
            });
            // A page with the last remedy but not the first holds a continued part of the table,
            // so the column heads are expected on it.
            if (hasRemedy && !hasFirst) {
                sawSplit = true;
                EXPECT_TRUE(std::any_of(page.begin(), page.end(),
                                        [](const Placement& t) { return t.text == "Remedy"; }))
                    << "ticks 1 to " << last;
            }
        }
    }
    // Without this, a layout change that keeps the table whole for all these lengths would leave
    // the test passing with nothing checked.
    EXPECT_TRUE(sawSplit) << "no case split the remedies' table";
}

TEST(CourseOnPaper, OneRowPerVisitWithEveryNumberAndHeadsOnEveryPage) {
    std::vector<VisitToCompare> visits;
    // RowOf finds a visit by its date, so the dates must differ. Each v gets its own month, and
    // the day stays within 28 to be valid in any month: v = 39 gives ticks 1 to 79 on 12 April
    // 2027.
    for (int v = 0; v < 40; ++v) {
        Side side{Range(1, 1 + v * 2),
                  {},
                  {2024 + v / 12, 1 + v % 12, 1 + v % 28},
                  "Remedy number " + std::to_string(v)};
        if (v == 7)
            side.catalogueVersion = kCatalogueVersion + 1;
        if (v == 9)
            side.prescription = kLongPrescription;
        visits.push_back(Visit(side));
    }
    // A visit with no ticks and no prescription. Its date falls between v = 35 (8 December 2026)
    // and v = 36 (9 January 2027), so it clashes with neither.
    visits.push_back(Visit({{}, {}, {2027, 1, 1}, ""}));
    const std::vector<CourseRow> course = CourseOfTreatment(visits);
    PaperSurface surface;
    const std::vector<ReportPage> pages =
        LayOutCourseReport(surface, course, "Course of treatment: Maren Holt", "HEAD");
    ASSERT_GE(pages.size(), 2U);
    const std::multiset<std::string> words = CheckPages(surface, pages);

    ExpectWordsOf(words, "Course of treatment: Maren Holt");
    for (const CourseRow& row : course) {
        std::vector<std::string> expected{std::to_string(row.selectedCount)};
        for (std::int32_t score : row.miasmScores)
            expected.push_back(std::to_string(score));
        const std::vector<std::string> got = RowOf(pages, VisitDateText(row.date));
        // `expected` holds the selected count and the miasm scores, five numbers in all. Asking
        // for one cell more requires something after the scores and keeps `begin() + 5` inside the
        // row.
        ASSERT_GE(got.size(), expected.size() + 1) << VisitDateText(row.date);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5), expected)
            << VisitDateText(row.date);
        // A visit of another catalogue is marked after its date.
        const std::string dated = VisitDateText(row.date) + " *";
        // Compares the whole text, so the mark must be missing from a visit of the current
        // catalogue just as it must be present on the other.
        const bool marked = std::any_of(pages.begin(), pages.end(), [&](const ReportPage& page) {
            return std::any_of(page.begin(), page.end(),
                               [&](const Placement& t) { return t.x == 100 && t.text == dated; });
        });
        EXPECT_EQ(marked, row.otherCatalogue) << dated;
        // A visit without a first remedy must say so in print instead of leaving the cell blank.
        ExpectWordsOf(words, row.firstRemedy.empty() ? "none" : row.firstRemedy);
        ExpectWordsOf(words, row.prescription);
    }
    for (const ReportPage& page : pages)
        EXPECT_TRUE(std::any_of(page.begin(), page.end(),
                                [](const Placement& t) { return t.text == "First remedy"; }));
    ExpectWordsOf(words, "another catalogue version");
}

} // namespace
} // namespace quendral::test
