/*
 * Breaks the scores for a set of ticks down into a grid of indications against remedies, and
 * renders that grid as a sentence or as CSV. Explain takes totals and ranking from the analysis,
 * fixes the columns first, then walks the catalogue once, adding each ticked row together with its
 * cells and counting coverage as it goes. ColumnSentence and ExplanationCsv only read the finished
 * result, and rely on rows and cells running in step, with one cell per column.
 */
#include "engine/Explanation.h"

#include "engine/Analysis.h"
#include "engine/Assessment.h"
#include "engine/RemedyTable.h"

#include <algorithm>

namespace quendral {

namespace {

ExplainedRemedy Column(const RemedyEntry& entry, int rank) {
    // Table rows count from 1, so row 1 reads element 0; a row of 0 would index far outside the
    // table.
    const RemedyRow& row = RemedyTable[static_cast<std::size_t>(entry.row - 1)];
    // The last field, covers, starts at 0 and is counted up by Explain as it meets ticked
    // indications.
    return {rank, entry.row, row.tally, row.label, RemedyHeading(row.label), entry.score, 0};
}

std::string_view RowLabel(const Indication& indication) {
    return indication.kind == IndicationKind::Symptom ? indication.printLabel
                                                      : indication.dialogLabel;
}

// One CSV field, quoted only where it has to be.
void AppendField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The comma is written even for 0, so an empty field still holds its place and later columns stay
// aligned.
void AppendNumberOrNothing(std::string& out, std::int32_t value) {
    out += ',';
    if (value != 0)
        out += std::to_string(value);
}

} // namespace

std::string RemedyHeading(std::string_view label) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!label.empty() && blank(label.front()))
        label.remove_prefix(1);
    while (!label.empty() && blank(label.back()))
        label.remove_suffix(1);
    // Brackets can be tested only once the outer blanks are gone. Each end is checked on its own,
    // so a label with a single bracket loses just that one.
    if (label.starts_with('['))
        label.remove_prefix(1);
    if (label.ends_with(']'))
        label.remove_suffix(1);

    std::string heading;
    bool pendingBlank = false;
    for (char c : label) {
        if (blank(c)) {
            // A blank is only remembered here and written when another character follows, so runs
            // shrink to one space and blanks just inside the brackets vanish: "[ Sulphur  12X ]"
            // gives "Sulphur 12X".
            pendingBlank = !heading.empty();
            continue;
        }
        if (pendingBlank)
            heading += ' ';
        pendingBlank = false;
        heading += c;
    }
    return heading;
}

Explanation Explain(const IndicationTicks& ticks, int remedies) {
    // At least one column must exist, because columns.back() is read below; 0 becomes 1 and 50
    // becomes 10.
    remedies = std::clamp(remedies, 1, kMaxExplainedRemedies);

    // The ranking and the totals exactly as ANALYZE works them out for these ticks.
    const AssessmentTotals totals = TotalsOf(ticks);
    const RankingArray ranking = RankRemedies(totals.tallies);

    Explanation explanation;
    explanation.selectedCount = totals.selectedCount;
    for (Miasm m : kAllMiasms)
        explanation.miasmScores[static_cast<std::size_t>(m)] = totals.MiasmTotal(m);
    for (int p = 0; p < remedies; ++p)
        explanation.columns.push_back(Column(ranking[static_cast<std::size_t>(p)], p + 1));

    const std::int32_t lastScore = explanation.columns.back().score;
    if (lastScore > 0) {
        // Stops at the first different score, so it counts on equal scores standing together in
        // the ranking. With five columns and scores 9, 7, 6, 5, 5, 5, 4, only the sixth remedy is
        // added, with rank 6.
        for (auto p = static_cast<std::size_t>(remedies);
             p < ranking.size() && ranking[p].score == lastScore; ++p)
            explanation.tiedLeftOut.push_back(Column(ranking[p], static_cast<int>(p) + 1));
    }

    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i])
            continue;
        const Indication& indication = IndicationCatalogue[i];
        // Taken before the push, so it is the new row's own index; miasmRows holds these grid
        // rows, not catalogue positions.
        const int rowIndex = static_cast<int>(explanation.rows.size());
        explanation.rows.push_back({static_cast<int>(i), indication.kind, RowLabel(indication)});

        // Zeroed afresh for each indication, so a tally missing from its weight list reads as 0.
        RemedyTallies weightOf{};
        for (const RemedyWeight& w : indication.weights)
            weightOf[static_cast<std::size_t>(w.tally)] =
                static_cast<unsigned char>(w.weight); // 1 to 3
        std::vector<std::int32_t>& cells = explanation.cells.emplace_back();
        for (ExplainedRemedy& column : explanation.columns) {
            cells.push_back(weightOf[static_cast<std::size_t>(column.tally)]);
            if (cells.back() != 0)
                ++column.covers;
        }
        for (ExplainedRemedy& tied : explanation.tiedLeftOut) {
            if (weightOf[static_cast<std::size_t>(tied.tally)] != 0)
                ++tied.covers;
        }
        for (Miasm m : kAllMiasms) {
            if (indication.Feeds(m))
                explanation.miasmRows[static_cast<std::size_t>(m)].push_back(rowIndex);
        }
    }
    return explanation;
}

std::string ColumnSentence(const Explanation& explanation, std::size_t column) {
    // The checked access rejects a bad column before the unchecked cell lookups below use it.
    const ExplainedRemedy& remedy = explanation.columns.at(column);
    std::string sentence = remedy.name + ": " + std::to_string(remedy.score) + " =";
    bool first = true;
    for (std::size_t r = 0; r < explanation.rows.size(); ++r) {
        const std::int32_t cell = explanation.cells[r][column];
        if (cell == 0)
            continue;
        sentence += first ? " " : " + ";
        sentence += std::to_string(cell) + " (";
        sentence += explanation.rows[r].label;
        sentence += ')';
        first = false;
    }
    if (first)
        sentence += " no contribution";
    return sentence;
}

std::string ExplanationCsv(const Explanation& explanation) {
    std::string csv = "indication";
    for (const ExplainedRemedy& remedy : explanation.columns) {
        csv += ',';
        AppendField(csv, remedy.name);
    }
    for (Miasm m : kAllMiasms) {
        csv += ',';
        csv += MiasmName(m);
    }
    csv += "\r\n";

    // Turns the per-miasm row lists into per-row flags, since the CSV is written row by row.
    std::vector<std::array<bool, kMiasmCount>> feeds(explanation.rows.size());
    for (Miasm m : kAllMiasms) {
        for (int r : explanation.miasmRows[static_cast<std::size_t>(m)])
            feeds[static_cast<std::size_t>(r)][static_cast<std::size_t>(m)] = true;
    }
    for (std::size_t r = 0; r < explanation.rows.size(); ++r) {
        AppendField(csv, explanation.rows[r].label);
        for (std::int32_t cell : explanation.cells[r])
            AppendNumberOrNothing(csv, cell);
        for (bool fed : feeds[r])
            AppendNumberOrNothing(csv, fed ? 1 : 0);
        csv += "\r\n";
    }

    // Unlike the cells above, a score of 0 is written out as "0".
    csv += "score";
    for (const ExplainedRemedy& remedy : explanation.columns)
        csv += ',' + std::to_string(remedy.score);
    for (std::int32_t score : explanation.miasmScores)
        csv += ',' + std::to_string(score);
    csv += "\r\n";
    return csv;
}

} // namespace quendral
