#include "engine/Explanation.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace quendral {
namespace {

using test::RowLabel;
using test::Ticks;

// Splits RFC 4180 text into records of fields, failing the test on anything malformed.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty()) << "quote inside an unquoted field";
            quoted = true;
        } else if (c == ',') {
            records.back().push_back(std::move(field));
            field.clear();
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR without LF";
            records.back().push_back(std::move(field));
            field.clear();
            records.emplace_back();
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "LF without CR";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(records.back().empty() && field.empty()) << "no CR LF after the last record";
    records.pop_back();
    return records;
}

struct ExplainCase {
    const char* name;
    std::vector<int> symptoms;
    std::vector<int> constitutionTypes;
    int remedies;
    std::vector<int> tiedRows; // left out by the ranking's order, in its order
};

class Explaining : public testing::TestWithParam<ExplainCase> {};

TEST_P(Explaining, AddsUpToWhatTheSheetShows) {
    const ExplainCase& c = GetParam();
    const IndicationTicks ticks = Ticks(c.symptoms, c.constitutionTypes);
    AssessmentEngine engine;
    engine.Restore(ticks, false);
    const AnalysisResult sheet = engine.RunAnalysis();
    const Explanation e = Explain(ticks, c.remedies);

    // As many rows as "selected", in catalogue order.
    ASSERT_EQ(std::to_string(e.rows.size()), sheet.countText);
    ASSERT_EQ(e.cells.size(), e.rows.size());
    for (std::size_t r = 0; r < e.rows.size(); ++r) {
        EXPECT_TRUE(ticks[static_cast<std::size_t>(e.rows[r].catalogueIndex)]);
        if (r > 0) {
            EXPECT_LT(e.rows[r - 1].catalogueIndex, e.rows[r].catalogueIndex);
        }
    }

    // The first five columns are the sheet's five, in its order.
    ASSERT_EQ(e.columns.size(), static_cast<std::size_t>(c.remedies));
    std::string five;
    for (std::size_t p = 0; p < 5; ++p)
        five += std::string(e.columns[p].label) + "\r\n";
    EXPECT_EQ(five, sheet.resultText);

    // Every column adds up to its score, and counts the rows it takes from.
    for (std::size_t col = 0; col < e.columns.size(); ++col) {
        const ExplainedRemedy& remedy = e.columns[col];
        std::int32_t sum = 0;
        int covers = 0;
        for (const auto& cells : e.cells) {
            sum += cells[col];
            covers += cells[col] != 0 ? 1 : 0;
        }
        EXPECT_EQ(sum, remedy.score) << remedy.name;
        EXPECT_EQ(remedy.score, engine.RemedyTally(remedy.tally)) << remedy.name;
        EXPECT_EQ(covers, remedy.covers) << remedy.name;
        EXPECT_EQ(remedy.rank, static_cast<int>(col) + 1);
        // Two rows of one tally explain alike.
        for (std::size_t other = 0; other < e.columns.size(); ++other) {
            if (other != col && e.columns[other].tally == remedy.tally) {
                for (const auto& cells : e.cells)
                    EXPECT_EQ(cells[col], cells[other]) << remedy.name;
            }
        }
    }

    // The miasm block counts up to the sheet's four scores.
    const std::string miasmTexts[] = {sheet.psoraText, sheet.syphilisText, sheet.sycosisText,
                                      sheet.tubercularText};
    for (Miasm m : kAllMiasms) {
        const auto i = static_cast<std::size_t>(m);
        EXPECT_EQ(std::to_string(e.miasmRows[i].size()), miasmTexts[i]) << MiasmName(m);
        EXPECT_EQ(e.miasmScores[i], static_cast<std::int32_t>(e.miasmRows[i].size()));
        for (int r : e.miasmRows[i])
            EXPECT_TRUE(IndicationCatalogue[static_cast<std::size_t>(
                                                e.rows[static_cast<std::size_t>(r)].catalogueIndex)]
                            .Feeds(m));
    }

    // The remedies that tie with the last column and were left out are named.
    std::vector<int> tied;
    for (const ExplainedRemedy& remedy : e.tiedLeftOut) {
        tied.push_back(remedy.row);
        EXPECT_EQ(remedy.score, e.columns.back().score);
        EXPECT_GT(remedy.rank, c.remedies);
    }
    EXPECT_EQ(tied, c.tiedRows);

    // The CSV holds the same grid: every column sums to its score row.
    const auto csv = ParseCsv(ExplanationCsv(e));
    ASSERT_EQ(csv.size(), e.rows.size() + 2);
    const std::size_t width = 1 + e.columns.size() + kMiasmCount;
    for (const auto& record : csv)
        ASSERT_EQ(record.size(), width);
    EXPECT_EQ(csv.front().front(), "indication");
    EXPECT_EQ(csv.back().front(), "score");
    for (std::size_t col = 1; col < width; ++col) {
        int sum = 0;
        for (std::size_t r = 1; r + 1 < csv.size(); ++r)
            sum += csv[r][col].empty() ? 0 : std::stoi(csv[r][col]);
        EXPECT_EQ(std::to_string(sum), csv.back()[col]) << csv.front()[col];
    }
    for (std::size_t r = 0; r < e.rows.size(); ++r)
        EXPECT_EQ(csv[r + 1].front(), e.rows[r].label);
    EXPECT_EQ(csv.back()[1 + e.columns.size()], sheet.psoraText);
    EXPECT_EQ(csv.back()[width - 1], sheet.tubercularText);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Explaining, testing::Values(
    // The README's picture. Silicea takes the fifth place at 7 ahead of three others at 7.
    ExplainCase{"Screenshot",         {3, 11, 14, 16, 28, 30}, {},        5, {25, 17, 11}},
    ExplainCase{"ScreenshotTen",      {3, 11, 14, 16, 28, 30}, {},       10, {174, 39, 114, 109}},
    // Pulsatilla scores as the fifth but is left out.
    ExplainCase{"RestlessAlone",      {83},                    {},        5, {40}},
    ExplainCase{"AllergiesRestless",  {3, 83},                 {},        5, {27}},
    // Rows 224 and 125 read one tally and lead the ranking together.
    ExplainCase{"SharedTally",        {2, 77},                 {},        5, {58, 44, 8, 17, 47, 45, 40, 14, 33, 32}},
    // The fifth scores 0: nothing ticked points to it, and the remedies level with it are not
    // listed one by one.
    ExplainCase{"BiliousAlone",       {},                      {1},       5, {}},
    ExplainCase{"SymptomsAndTypes",   {41, 83},                {1, 14},   5, {44, 17, 19}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

TEST(Explanation, AColumnReadsAsASentence) {
    const Explanation restless = Explain(Ticks({3, 83}, {}));
    EXPECT_EQ(ColumnSentence(restless, 0),
              "Arsenic Album 6C, 9C,12X, 12C, 30X, 30C: 4 = 2 (3. Allergies) + 2 (83. Restless)");
    const Explanation bilious = Explain(Ticks({}, {1}));
    EXPECT_EQ(ColumnSentence(bilious, 0), "Podophyllum Peltatum 3C, 6X, 6C, 12X: 1 = 1 (BILIOUS)");
    EXPECT_EQ(ColumnSentence(bilious, 4),
              "Antimonium Tart 6C, 12X, 12C, 30X, 30C: 0 = no contribution");
}

TEST(Explanation, CsvQuotesTheRemedyNamesThatHoldCommas) {
    EXPECT_EQ(ExplanationCsv(Explain(Ticks({83}, {}))),
              "indication,\"Lycopodium 15C, 30X, 30C, 200C, 1M\",\"Arsenic Album 6C, 9C,12X, "
              "12C, 30X, 30C\",\"Arsenicum Iodatum 6C, 12X, 12C, 30C\",\"Mercurius Sol 9C, 12X, "
              "12C, 30X, 30C\",\"Sepia 9C, 12X, 12C, 30X, 30C, 200C\",Psora,Syphilis,Sycosis,"
              "Tubercular\r\n"
              "83. Restless,2,2,2,2,2,1,1,1,\r\n"
              "score,2,2,2,2,2,1,1,1,0\r\n");
}

TEST(Explanation, HeadingsDropBracketsAndStrayBlanks) {
    EXPECT_EQ(RemedyHeading(RowLabel(45)), "Sulphur 12X, 12C, 30X, 30C, 200C, 1M");
    EXPECT_EQ(RemedyHeading(RowLabel(164)), "Lupulus 3X, 3C, 6X"); // five trailing tabs
    EXPECT_EQ(RemedyHeading("[Colocynthis\t     12X, 12C]"), "Colocynthis 12X, 12C");
    EXPECT_EQ(RemedyHeading(""), "");
}

TEST(Explanation, ColumnsAreClampedToWhatCanBeAskedFor) {
    const IndicationTicks ticks = Ticks({3}, {});
    EXPECT_EQ(Explain(ticks, 0).columns.size(), 1u);
    EXPECT_EQ(Explain(ticks, 50).columns.size(), static_cast<std::size_t>(kMaxExplainedRemedies));
}

} // namespace
} // namespace quendral
