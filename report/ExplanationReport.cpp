/*
 * Lays an analysis explanation out as finished pages: a key to the remedies, a grid of indications
 * against remedies, the remedies tied but left out, and the sums behind the miasm scores. One
 * PageFlow carries the vertical position through all of it, so the blocks stand on paper in the
 * order written here. Measuring the page comes first and leaves the surface at the normal text
 * size, which the wrapping relies on; footers come last, once the number of pages is known.
 */
#include "report/ExplanationReport.h"

#include "engine/Catalogue.h"
#include "report/PageFlow.h"

#include <cstdint>

namespace quendral {

namespace {

// A column of numbers up to 2 digits, its code above it, and a gap to the next.
constexpr int kCellWidth = 250;
constexpr int kLeft = kPageLeft;

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

} // namespace

std::string ExplanationColumnCode(std::size_t column) {
    return "R" + std::to_string(column + 1);
}

// Counts back from the right edge of the layout, so more columns push the first one further left.
// Of 3 columns, column 0 starts 750 units before that edge and column 2 starts 250 before it.
int ExplanationColumnX(std::size_t columns, std::size_t column) {
    return kLayoutWidth - static_cast<int>(columns - column) * kCellWidth;
}

std::vector<ReportPage> LayOutExplanationReport(TextSurface& surface,
                                                const Explanation& explanation,
                                                std::string_view fileName,
                                                std::string_view header) {
    const PageMeasures measures = MeasurePage(surface);
    const std::string name = fileName.empty() ? "Untitled" : std::string(fileName);
    const std::size_t columns = explanation.columns.size();
    const int gridX = ExplanationColumnX(columns, 0);
    // The label may run from the left margin of 100 to half a margin, 50, before the first column,
    // which keeps it apart from the numbers.
    const int labelRoom = gridX - kLeft - kLeft / 2;
    PageFlow pages(measures, header);

    pages.Paragraph(surface, kLeft, "Why these remedies: " + name);
    pages.Paragraph(surface, kLeft,
                    "Selected indications: " + std::to_string(explanation.selectedCount));
    pages.Advance();

    // The key: each column's remedy in full, its score and what it covers.
    const std::string ticked = std::to_string(explanation.rows.size());
    for (std::size_t c = 0; c < columns; ++c) {
        const ExplainedRemedy& remedy = explanation.columns[c];
        pages.Paragraph(surface, kLeft,
                        ExplanationColumnCode(c) + " = " + remedy.name + ": score " +
                            Number(remedy.score) + ", covers " + std::to_string(remedy.covers) +
                            " of " + ticked);
    }
    pages.Advance();

    const auto heads = [&](PageFlow& on) {
        on.Put(kLeft, "Indication");
        for (std::size_t c = 0; c < columns; ++c)
            on.Put(ExplanationColumnX(columns, c), ExplanationColumnCode(c));
        on.Advance();
    };
    // The heads, with at least the first row below them.
    pages.MakeRoom(2);
    heads(pages);
    // Set only after the heads are drawn: were it set before MakeRoom, a page opened there would
    // carry them twice. The function refers to locals here, so it must not outlive them.
    pages.RepeatOnNewPage(heads);
    for (std::size_t r = 0; r < explanation.rows.size(); ++r) {
        const std::vector<std::string> label =
            WrapToWidth(surface, explanation.rows[r].label, labelRoom);
        const int lines = static_cast<int>(label.size());
        // The whole row is reserved before anything is put, so a wrapped label stays on one page
        // with its numbers, which stand beside its first line.
        pages.MakeRoom(lines);
        for (int i = 0; i < lines; ++i)
            pages.Put(kLeft, label[static_cast<std::size_t>(i)], i);
        for (std::size_t c = 0; c < columns; ++c) {
            // Each row of cells needs an entry for every column; a zero leaves its place on paper
            // blank.
            const std::int32_t cell = explanation.cells[r][c];
            if (cell != 0)
                pages.Put(ExplanationColumnX(columns, c), Number(cell));
        }
        pages.Advance(lines);
    }
    pages.MakeRoom(2);
    pages.Put(kLeft, "score");
    for (std::size_t c = 0; c < columns; ++c)
        pages.Put(ExplanationColumnX(columns, c), Number(explanation.columns[c].score));
    pages.Advance();
    pages.Put(kLeft, "covers");
    for (std::size_t c = 0; c < columns; ++c)
        pages.Put(ExplanationColumnX(columns, c), std::to_string(explanation.columns[c].covers));
    pages.Advance();
    // The grid is over; pages opened from here on would otherwise begin with its column heads.
    pages.RepeatOnNewPage({});

    if (!explanation.tiedLeftOut.empty()) {
        pages.Advance();
        std::string tied = "Tied with " + ExplanationColumnCode(columns - 1) + " at " +
                           Number(explanation.columns.back().score) +
                           " and left out by the ranking's order:";
        for (std::size_t i = 0; i < explanation.tiedLeftOut.size(); ++i)
            tied += (i == 0 ? " " : "; ") + explanation.tiedLeftOut[i].name;
        pages.Paragraph(surface, kLeft, tied);
    }

    // Each miasm's score is the number of ticked indications that feed it.
    pages.Advance();
    // Keeps the heading from standing at the foot of a page without its first sum.
    pages.MakeRoom(2);
    pages.Put(kLeft, "Miasms");
    pages.Advance();
    for (Miasm m : kAllMiasms) {
        const auto index = static_cast<std::size_t>(m);
        std::string line =
            std::string(MiasmName(m)) + ": " + Number(explanation.miasmScores[index]) + " =";
        const std::vector<int>& rows = explanation.miasmRows[index];
        // Rows 0 and 4 give "2 = 1 (label of row 0) + 1 (label of row 4)". The score before the
        // sign comes from its own field and is not added up here.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            line += i == 0 ? " 1 (" : " + 1 (";
            line += explanation.rows[static_cast<std::size_t>(rows[i])].label;
            line += ')';
        }
        if (rows.empty())
            line += " no contribution";
        pages.Paragraph(surface, kLeft, line);
    }

    std::vector<ReportPage> laidOut = pages.Take();
    AddPageFooters(surface, laidOut, measures,
                   "Explanation" + std::string(kPageFooterJoint) + name);
    return laidOut;
}

} // namespace quendral
