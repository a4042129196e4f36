/*
 * Pins the remedy table: which tally each row reads its score from, and the exact bytes of the
 * labels. Rows and tallies are both numbered from 1, but there are two more rows than tallies
 * because two tallies serve two rows each. Code that needs a row's score therefore has to go
 * through the row's tally and cannot use the row number.
 */
#include "EngineTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace quendral {
namespace {

using test::RowLabel;

TEST(RemedyTable, TallyBindingAtItsSeams) {
    // Up to row 216 the checked rows read the tally of their own number. Row 217 goes back to 118,
    // so 218 reads 217; row 224 goes back to 125, so 225 reads 223 and 272 reads 270.
    const std::pair<int, int> seams[] = {{1, 1},     {216, 216}, {217, 118}, {218, 217},
                                         {223, 222}, {224, 125}, {225, 223}, {272, 270},
                                         {118, 118}, {125, 125}};
    for (auto [row, tally] : seams)
        EXPECT_EQ(RemedyTable[static_cast<std::size_t>(row - 1)].tally, tally) << "row " << row;
}

TEST(RemedyTable, EveryTallyIsReadAndOnlyTwoAreShared) {
    std::map<int, int> readers;
    for (const RemedyRow& row : RemedyTable)
        ++readers[row.tally];
    ASSERT_EQ(readers.size(), static_cast<std::size_t>(kTallyCount));
    // With kTallyCount distinct keys, a lowest of 1 and a highest of kTallyCount leave no room for
    // a gap.
    EXPECT_EQ(readers.begin()->first, 1);
    EXPECT_EQ(readers.rbegin()->first, kTallyCount);
    for (auto [tally, count] : readers)
        EXPECT_EQ(count, (tally == 118 || tally == 125) ? 2 : 1) << tally;
}

TEST(RemedyTable, LabelsKeepTheirStrayCharacters) {
    EXPECT_EQ(RowLabel(1), "[Aconite Nap 6X, 6C, 12X, 12C, 30X, 30C]");
    EXPECT_EQ(RowLabel(7), "[Argentium Nit  6C, 12X, 12C, 30X, 30C] ");
    EXPECT_EQ(RowLabel(35), "[Uranium Nitricum 12C, 30X, 30C]\t\t");
    EXPECT_EQ(RowLabel(105), "[Colocynthis\t     12X, 12C, 30X, 30C]");
    EXPECT_EQ(RowLabel(164), "[Lupulus 3X, 3C, 6X]\t\t\t\t\t");
    EXPECT_EQ(RowLabel(200), "[Opium 6C, 12X, 12C, 30X, 30C, 200C] \t");
    EXPECT_EQ(RowLabel(211), "[Phosphoricum Acidum 3X, 3C, 6X, 6C, ]");
    EXPECT_EQ(RowLabel(217), "[Chininum Arsenicosum 12C, 30X, 30C]\t");
    EXPECT_EQ(RowLabel(224), "[Conium Maculatum 12C, 30X, 30C, 100C]");
    EXPECT_EQ(RowLabel(258), "[Tabacum 12C, 30X, 30C, 200x, 200C]\t");
    EXPECT_EQ(RowLabel(272), "[Zincum Phopsphoricum 12C, 30X, 30C, 1M]");
}

TEST(RemedyTable, LabelShape) {
    int withTrailing = 0, trailingTab = 0;
    for (int row = 1; row <= kRemedyRowCount; ++row) {
        const std::string_view label = RowLabel(row);
        SCOPED_TRACE(row);
        EXPECT_GE(label.size(), 25u);
        EXPECT_LE(label.size(), 47u);
        EXPECT_EQ(label.front(), '[');
        EXPECT_EQ(label.find_first_of("%\"\\\r\n"), std::string_view::npos);
        const std::size_t close = label.rfind(']');
        // Fatal because npos + 1 wraps to 0, and the tail would then be the whole label.
        ASSERT_NE(close, std::string_view::npos);
        const std::string_view tail = label.substr(close + 1);
        EXPECT_EQ(tail.find_first_not_of(" \t"), std::string_view::npos);
        if (!tail.empty())
            ++withTrailing;
        if (tail == "\t")
            ++trailingTab;
    }
    // The 13 labels beyond the single-tab ones end in something else, such as the blank of row 7
    // or the five tabs of row 164.
    EXPECT_EQ(withTrailing, 81);
    EXPECT_EQ(trailingTab, 68);
}

} // namespace
} // namespace quendral
