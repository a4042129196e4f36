/*
 * Turns the kept ticks of one or more visits into fresh rankings, then compares two visits or
 * lists a whole course. AnalyseVisit is the shared first step: it totals the ticks, ranks the
 * remedies and records where each ranked row landed. CompareVisits runs it on both visits and
 * joins the results by catalogue index, miasm and table row, while CourseOfTreatment runs it per
 * visit and sorts the rows by date. ComparisonText only formats a finished comparison and
 * recomputes nothing. No state is kept between calls.
 */
#include "engine/VisitComparison.h"

#include "engine/Analysis.h"
#include "engine/Assessment.h"
#include "engine/Explanation.h"
#include "engine/RemedyTable.h"

#include <algorithm>
#include <cstdio>

namespace quendral {

namespace {

constexpr std::size_t kTopFive = 5;

// A visit analysed now: its totals and every row's place in its ranking.
struct VisitRanking {
    // The public part, copied into the comparison. The two arrays below stay inside this file, as
    // lookups for Change.
    AnalysedVisit visit;
    // One element longer than the table so that a 1-based row indexes it directly; element 0 is
    // unused. A row left at rank 0 would pass for one of the five, so the ranking has to place
    // every row.
    std::array<int, kRemedyRowCount + 1> rankOfRow{}; // by 1-based row
    std::array<std::int32_t, kRemedyRowCount + 1> scoreOfRow{};
};

// A final line break adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives
// "a", "" and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Text with Windows line endings leaves a carriage return before each break; it is removed
        // so that it does not end up in the report as an escaped \r.
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

VisitRanking AnalyseVisit(const VisitToCompare& input) {
    const AssessmentTotals totals = TotalsOf(input.record.ticks);
    const RankingArray ranking = RankRemedies(totals.tallies);

    VisitRanking analysis;
    AnalysedVisit& visit = analysis.visit;
    visit.date = input.record.date;
    visit.catalogueVersion = input.catalogueVersion;
    visit.otherCatalogue = input.catalogueVersion != kCatalogueVersion;
    visit.selectedCount = totals.selectedCount;
    for (Miasm m : kAllMiasms)
        visit.miasmScores[static_cast<std::size_t>(m)] = totals.MiasmTotal(m);
    // Walks the whole ranking, not just the five, because Change needs the place and score of a
    // remedy at the visit where it missed the five.
    for (std::size_t p = 0; p < ranking.size(); ++p) {
        const auto row = static_cast<std::size_t>(ranking[p].row);
        analysis.rankOfRow[row] = static_cast<int>(p) + 1;
        analysis.scoreOfRow[row] = ranking[p].score;
        if (p < kTopFive)
            visit.topFive.push_back(
                {ranking[p].row, RemedyHeading(ranking[p].label), ranking[p].score});
    }
    visit.prescription = input.record.prescription;

    const CaseRecord& record = input.record;
    visit.stored.done = record.analysisDone;
    visit.stored.selected = record.symptomsSelected;
    visit.stored.remedies = SplitLines(record.analysisResult);
    // StoredSection reads these by Miasm value, so their order here has to match the enumerators'
    // values.
    visit.stored.miasmScores = {record.psoraScore, record.syphilisScore, record.sycosisScore,
                                record.tubercularScore};
    return analysis;
}

// The result is a view of the catalogue's own text, and IndicationChanges keeps such views, so the
// labels must outlive every comparison.
std::string_view LabelOf(const Indication& indication) {
    return indication.kind == IndicationKind::Symptom ? indication.printLabel
                                                      : indication.dialogLabel;
}

// Expects a row that is among the five of at least one visit, as CompareVisits ensures.
RemedyChange Change(int row, const std::string& name, const VisitRanking& first,
                    const VisitRanking& second) {
    const auto r = static_cast<std::size_t>(row);
    RemedyChange change{row,
                        name,
                        Movement::Unchanged,
                        first.rankOfRow[r],
                        second.rankOfRow[r],
                        first.scoreOfRow[r],
                        second.scoreOfRow[r],
                        second.scoreOfRow[r] - first.scoreOfRow[r]};
    const bool wasThere = change.firstRank <= static_cast<int>(kTopFive);
    const bool isThere = change.secondRank <= static_cast<int>(kTopFive);
    // Entering or leaving the five is tested before the direction of travel. Going from place 2 to
    // 7 is therefore Dropped rather than Down, and 7 to 2 is New rather than Up; 4 to 1 stays
    // within the five and is Up, since a smaller place is better.
    if (wasThere && !isThere)
        change.movement = Movement::Dropped;
    else if (!wasThere && isThere)
        change.movement = Movement::New;
    else if (change.secondRank < change.firstRank)
        change.movement = Movement::Up;
    else if (change.secondRank > change.firstRank)
        change.movement = Movement::Down;
    return change;
}

// --- Text ----------------------------------------------------------------------------------------

std::string Field(std::string_view text) {
    // The backslash is escaped as well, otherwise a real tab and a typed backslash followed by "t"
    // would come out the same.
    std::string field;
    for (char c : text) {
        switch (c) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += c;
        }
    }
    return field;
}

// std::to_string already writes the minus, so just positive values need a sign added.
std::string Signed(std::int32_t value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

std::string DateText(const CaseDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

class TextLines {
public:
    void Heading(std::string_view heading) {
        m_text += heading;
        m_text += '\n';
    }
    // The fields, already escaped, joined by tabs.
    void Item(std::initializer_list<std::string> fields) {
        bool first = true;
        for (const std::string& field : fields) {
            if (!first)
                m_text += '\t';
            m_text += field;
            first = false;
        }
        m_text += '\n';
    }
    // Moves the text out, so it must be the last call on the object.
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

// The member pointer picks one of the three lists, and the same pick is applied to symptoms first
// and constitution types second.
void Indications(TextLines& out, const VisitComparison& c,
                 std::vector<std::string_view> IndicationChanges::*which) {
    for (std::string_view label : c.symptoms.*which)
        out.Item({"symptom", Field(label)});
    for (std::string_view label : c.constitutionTypes.*which)
        out.Item({"constitution type", Field(label)});
}

// The line has four fields, or five when the catalogue differs, so a reader must not count on a
// fixed number.
void VisitLine(TextLines& out, std::string_view which, const AnalysedVisit& visit) {
    if (visit.otherCatalogue)
        out.Item({std::string(which), DateText(visit.date), std::to_string(visit.selectedCount),
                  std::to_string(visit.catalogueVersion), "another catalogue"});
    else
        out.Item({std::string(which), DateText(visit.date), std::to_string(visit.selectedCount),
                  std::to_string(visit.catalogueVersion)});
}

// For a visit under the current catalogue nothing is written, not even the heading.
void StoredSection(TextLines& out, std::string_view heading, const AnalysedVisit& visit) {
    if (!visit.otherCatalogue)
        return;
    out.Heading(heading);
    const StoredAnalysis& stored = visit.stored;
    out.Item({"analysed", stored.done ? "yes" : "no"});
    out.Item({"selected", Field(stored.selected)});
    for (const std::string& remedy : stored.remedies)
        out.Item({"remedy", Field(remedy)});
    for (Miasm m : kAllMiasms)
        out.Item(
            {std::string(MiasmName(m)), Field(stored.miasmScores[static_cast<std::size_t>(m)])});
}

} // namespace

std::int64_t DaysSinceEpoch(const CaseDate& date) {
    // Counted in eras of 400 years, which repeat exactly, so that any year works.
    const std::int64_t month = date.month;
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year.
    const std::int64_t year = date.year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are moved down first: year -1 gives era -1
    // and year 399 of that era.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Months run from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 31
    // for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the shifted year is 1969, era 4, year 369, day 306. That makes day 135080 of
    // the era, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::string_view MovementName(Movement movement) {
    switch (movement) {
    case Movement::Unchanged:
        return "unchanged";
    case Movement::Up:
        return "up";
    case Movement::Down:
        return "down";
    case Movement::New:
        return "new";
    case Movement::Dropped:
        return "dropped";
    }
    // Reached just by a value outside the enumerators. Without a default case, compilers can warn
    // when a new Movement is not handled above.
    return {};
}

VisitComparison CompareVisits(const VisitToCompare& first, const VisitToCompare& second) {
    const VisitRanking a = AnalyseVisit(first);
    const VisitRanking b = AnalyseVisit(second);

    VisitComparison c;
    c.first = a.visit;
    c.second = b.visit;
    c.days =
        static_cast<int>(DaysSinceEpoch(second.record.date) - DaysSinceEpoch(first.record.date));

    // Ticks and catalogue share one index, so position i means the same indication at both visits,
    // whichever catalogue version they carry. An indication ticked at neither visit goes in no
    // list.
    for (std::size_t i = 0; i < IndicationCatalogue.size(); ++i) {
        const Indication& indication = IndicationCatalogue[i];
        IndicationChanges& changes =
            indication.kind == IndicationKind::Symptom ? c.symptoms : c.constitutionTypes;
        const bool was = first.record.ticks[i];
        const bool is = second.record.ticks[i];
        if (was && is)
            changes.persisting.push_back(LabelOf(indication));
        else if (is)
            changes.appeared.push_back(LabelOf(indication));
        else if (was)
            changes.disappeared.push_back(LabelOf(indication));
    }

    for (Miasm m : kAllMiasms) {
        const auto i = static_cast<std::size_t>(m);
        c.miasms[i] = {m, a.visit.miasmScores[i], b.visit.miasmScores[i],
                       b.visit.miasmScores[i] - a.visit.miasmScores[i]};
    }

    for (const RankedRemedy& remedy : b.visit.topFive)
        c.remedies.push_back(Change(remedy.row, remedy.name, a, b));
    for (const RankedRemedy& remedy : a.visit.topFive) {
        // Remedies still among the second five were added by the loop above; skipping them keeps
        // each row single. With full fives the list holds from five rows, when both agree, to ten,
        // when they share none.
        if (b.rankOfRow[static_cast<std::size_t>(remedy.row)] > static_cast<int>(kTopFive))
            c.remedies.push_back(Change(remedy.row, remedy.name, a, b));
    }
    return c;
}

std::string ComparisonText(const VisitComparison& c) {
    TextLines out;
    out.Heading("Visits");
    VisitLine(out, "first", c.first);
    VisitLine(out, "second", c.second);
    out.Item({"days", std::to_string(c.days)});

    // Headings up to "Prescriptions" are written even when nothing follows, so an empty section
    // shows as two headings in a row.
    out.Heading("Appeared");
    Indications(out, c, &IndicationChanges::appeared);
    out.Heading("Disappeared");
    Indications(out, c, &IndicationChanges::disappeared);
    out.Heading("Persisting");
    Indications(out, c, &IndicationChanges::persisting);

    out.Heading("Miasms");
    for (const MiasmChange& m : c.miasms)
        out.Item({std::string(MiasmName(m.miasm)), std::to_string(m.first),
                  std::to_string(m.second), Signed(m.change)});

    out.Heading("Remedies");
    for (const RemedyChange& r : c.remedies)
        out.Item({Field(r.name), std::to_string(r.firstScore), std::to_string(r.secondScore),
                  Signed(r.change), std::string(MovementName(r.movement)),
                  std::to_string(r.firstRank), std::to_string(r.secondRank)});

    out.Heading("Prescriptions");
    out.Item({"first", Field(c.first.prescription)});
    out.Item({"second", Field(c.second.prescription)});

    StoredSection(out, "Stored first", c.first);
    StoredSection(out, "Stored second", c.second);
    return out.Take();
}

std::vector<CourseRow> CourseOfTreatment(const std::vector<VisitToCompare>& visits) {
    std::vector<CourseRow> rows;
    rows.reserve(visits.size());
    for (const VisitToCompare& input : visits) {
        const VisitRanking analysis = AnalyseVisit(input);
        const AnalysedVisit& visit = analysis.visit;
        CourseRow row;
        row.date = visit.date;
        row.selectedCount = visit.selectedCount;
        row.miasmScores = visit.miasmScores;
        // The ranking fills the five even when no tick separates the remedies, so without this
        // test an empty visit would name whichever remedy came first.
        if (visit.selectedCount > 0)
            row.firstRemedy = visit.topFive.front().name;
        row.prescription = visit.prescription;
        row.otherCatalogue = visit.otherCatalogue;
        rows.push_back(std::move(row));
    }
    // The sort has to be stable: std::sort could reorder visits that fall on the same day.
    std::stable_sort(rows.begin(), rows.end(), [](const CourseRow& a, const CourseRow& b) {
        return DaysSinceEpoch(a.date) < DaysSinceEpoch(b.date);
    });
    return rows;
}

} // namespace quendral
