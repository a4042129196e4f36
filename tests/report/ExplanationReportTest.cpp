/*
 * Lays out the explanation of an analysis as a grid of indications against remedies and checks
 * that the printed numbers add up. The structure from Explain supplies both the layout's input and
 * the expected values. Cells are recognised purely by position: the x of a remedy's column comes
 * from ExplanationColumnX, and the rows "score" and "covers" are found by their label at x = 100.
 * Sums run across pages because the grid may be split, and a second test makes sure that the
 * column heads are repeated where it is.
 */
#include "report/ExplanationReport.h"

#include "ReportTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quendral::test {
namespace {

// `remedies` is the number of columns asked of Explain, and an empty `fileName` stands for a case
// without a file, printed as "Untitled".
struct PaperCase {
    const char* name;
    std::vector<int> symptoms;
    std::vector<int> constitutionTypes;
    int remedies;
    std::string fileName;
};

class ExplanationOnPaper : public testing::TestWithParam<PaperCase> {};

// Accepts plain digits only, so a sign, a full stop or an empty text makes it false. That keeps
// headings and names out of the sums and makes the text fit for std::stoi.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST_P(ExplanationOnPaper, EveryColumnSumsAndEveryWordIsInsideThePage) {
    const PaperCase& c = GetParam();
    const Explanation e = Explain(Ticks(c.symptoms, c.constitutionTypes), c.remedies);
    PaperSurface surface;
    const std::vector<ReportPage> pages = LayOutExplanationReport(surface, e, c.fileName, "HEAD");
    ASSERT_FALSE(pages.empty());
    const std::size_t columns = e.columns.size();

    // Both are kept outside the page loop: a column's points may be spread over several pages,
    // while its score is compared once at the end.
    std::vector<std::int32_t> sums(columns, 0);
    std::vector<std::string> scoreRow(columns);
    std::multiset<std::string> words;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const ReportPage& page = pages[p];
        EXPECT_EQ(page.front().text, "HEAD") << "page " << p + 1;
        EXPECT_EQ(page.back().text,
                  "page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()));
        // Reset for each page, because a height found on one page means nothing on the next; -1
        // stands for no such row here.
        int scoreY = -1;
        int coversY = -1;
        for (const Placement& text : page) {
            surface.SetTextSize(text.size);
            EXPECT_GE(text.x, 0) << text.text;
            EXPECT_LE(text.x + surface.TextWidth(text.text), surface.PrintableWidth()) << text.text;
            EXPECT_LE(text.y + surface.LineHeight(), surface.PrintableHeight()) << text.text;
            if (text.x == 100 && text.text == "score")
                scoreY = text.y;
            if (text.x == 100 && text.text == "covers")
                coversY = text.y;
            for (const std::string& word : WordsIn(text.text))
                words.insert(word);
        }
        surface.SetTextSize(TextSize::Normal);
        // A second pass is needed because both special rows must be known before any number is
        // sorted, and a number may be placed ahead of its row's label.
        for (const Placement& text : page) {
            for (std::size_t col = 0; col < columns; ++col) {
                // The numbers of the "covers" row stand in the same columns but are not points, so
                // adding them would spoil the sums.
                if (text.x != ExplanationColumnX(columns, col) || !IsNumber(text.text) ||
                    text.y == coversY)
                    continue;
                // The printed score is kept apart from the points. Cells of 3, 2 and 1 over a
                // score of 6 give a sum of 6 and the text "6"; adding the score as well would give
                // 12.
                if (text.y == scoreY)
                    scoreRow[col] = text.text;
                else
                    sums[col] += std::stoi(text.text);
            }
        }
    }
    for (std::size_t col = 0; col < columns; ++col) {
        // Two separate checks: the printed points must add up to the remedy's score, and the score
        // row must show that same number. A score that was never printed leaves an empty string
        // and fails the second.
        EXPECT_EQ(sums[col], e.columns[col].score) << e.columns[col].name;
        EXPECT_EQ(scoreRow[col], std::to_string(e.columns[col].score)) << e.columns[col].name;
    }

    // Every word of every label, remedy, left-out remedy and the file's name is on paper.
    std::vector<std::string> expected = WordsIn(c.fileName.empty() ? "Untitled" : c.fileName);
    for (const ExplainedIndication& row : e.rows)
        for (const std::string& word : WordsIn(row.label))
            expected.push_back(word);
    for (const ExplainedRemedy& remedy : e.columns)
        for (const std::string& word : WordsIn(remedy.name))
            expected.push_back(word);
    // A semicolon at the end of a word is cut off, as the lookup below accepts the word both with
    // and without one.
    for (const ExplainedRemedy& remedy : e.tiedLeftOut)
        for (const std::string& word : WordsIn(remedy.name))
            expected.push_back(word.ends_with(';') ? word.substr(0, word.size() - 1) : word);
    for (Miasm m : kAllMiasms)
        expected.emplace_back(MiasmName(m));
    for (const std::string& word : expected) {
        const bool found = words.contains(word) || words.contains(word + ";") ||
                           words.contains(word + ":") || words.contains("(" + word) ||
                           words.contains(word + ")") || words.contains("(" + word + ")");
        EXPECT_TRUE(found) << "\"" << word << "\" is not on paper";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ExplanationOnPaper, testing::Values(
    PaperCase{"Screenshot",       {3, 11, 14, 16, 28, 30}, {},      5,  "jones.doc"},
    PaperCase{"ScreenshotTen",    {3, 11, 14, 16, 28, 30}, {},      10, ""},
    PaperCase{"SharedTally",      {2, 77},                 {},      5,  "tally.doc"},
    PaperCase{"SymptomsAndTypes", {41, 83},                {1, 14}, 5,  "types.doc"},
    // Every indication: the grid goes on over pages, heads and all.
    PaperCase{"Everything",       Range(1, 112),           Range(1, 20), 10,
              "a case file with a long name of many words that the footer has to shorten.doc"}),
    [](const testing::TestParamInfo<PaperCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(ExplanationOnPaper, HeadsComeAgainOnEveryPageOfTheGrid) {
    IndicationTicks all{};
    all.fill(true);
    const Explanation e = Explain(all, kMaxExplainedRemedies);
    PaperSurface surface;
    const std::vector<ReportPage> pages = LayOutExplanationReport(surface, e, "all.doc", "HEAD");
    // Fewer pages would not show whether the heads are repeated.
    ASSERT_GE(pages.size(), 3U);
    std::size_t rowsSeen = 0;
    for (const ReportPage& page : pages) {
        // Keeps only texts at the left margin, by height, so that the same words elsewhere on the
        // page are not taken for a row label or a head.
        std::map<int, std::string> atLeft;
        for (const Placement& text : page)
            if (text.x == 100)
                atLeft[text.y] = text.text;
        bool gridRows = false;
        for (const ExplainedIndication& row : e.rows)
            for (const auto& [y, text] : atLeft)
                if (text == row.label)
                    gridRows = true;
        // Pages without a row of the grid are exempt from the check for heads.
        if (!gridRows)
            continue;
        // Counts pages that hold grid rows, not the rows themselves.
        ++rowsSeen;
        bool heads = false;
        for (const auto& [y, text] : atLeft)
            heads = heads || text == "Indication";
        EXPECT_TRUE(heads) << "a page of the grid without its column heads";
    }
    // At least two such pages are needed; with one, the heads would never have had to come again.
    EXPECT_GE(rowsSeen, 2U);
}

} // namespace
} // namespace quendral::test
