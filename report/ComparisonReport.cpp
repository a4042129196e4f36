/*
 * Lays out two printed reports as pages of placed text: a comparison of two visits, and a table of
 * the course over a series of visits. Both measure the surface, feed one PageFlow from top to
 * bottom, take the finished pages from it and only then add the footers. The flow holds the
 * current position: text is put at a column, Advance moves down, and MakeRoom comes before lines
 * that must not be parted. A table that may run over a page draws its heads, registers them for
 * the pages that follow and clears them when it ends.
 */
#include "report/ComparisonReport.h"

#include "engine/Catalogue.h"
#include "report/PageFlow.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quendral {

namespace {

constexpr int kLeft = kPageLeft;
constexpr int kListX = 300; // the heads of the lists of indications
constexpr int kItemX = 500; // the indications under them
// Taken off the room of a wrapped text that has a column to its right, so that its longest line
// stops short of that column.
constexpr int kColumnGap = 100;

// The remedies' table: the name, wrapped in its room, then a column each.
constexpr int kMovementX = 2000;
// The head of a visit is put at its place column and spans the score column too: the first visit
// has 2500 to 3250 for its head, place and score together.
constexpr int kFirstPlaceX = 2500;
constexpr int kFirstScoreX = 2850;
constexpr int kSecondPlaceX = 3250;
constexpr int kSecondScoreX = 3600;
// The last column, 550 units short of the 4500 that the layout counts on; a wider column further
// left has to be paid for here.
constexpr int kRemedyChangeX = 3950;

// The miasms' table.
constexpr int kMiasmFirstX = 1500;
constexpr int kMiasmSecondX = 2100;
constexpr int kMiasmChangeX = 2700;

// The course's table.
constexpr int kSelectedX = 750;
// Indexed by the numeric value of the Miasm, so the order here must follow that of the
// enumeration.
constexpr std::array<int, kMiasmCount> kCourseMiasmX{1150, 1500, 1900, 2300};
// The rightmost column of the course's table, because a remedy's name wraps in whatever width the
// page has left from here on.
constexpr int kFirstRemedyX = 2850;
constexpr int kPrescriptionX = 300;

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

// The lines of a text typed over several lines, each as it was typed.
std::vector<std::string> TypedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Goes on while start equals the size, so a text ending in a break yields a last empty line;
    // substr accepts that position, and the loop below removes the line.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // a blank line after each typed one.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// `text`'s typed lines, each wrapped to `room`.
std::vector<std::string> WrappedLines(const TextSurface& surface, std::string_view text, int room) {
    std::vector<std::string> lines;
    for (const std::string& typed : TypedLines(text)) {
        // A blank typed line is passed on as one empty line without asking WrapToWidth, so the
        // spacing between paragraphs survives.
        if (typed.empty()) {
            lines.emplace_back();
            continue;
        }
        for (std::string& line : WrapToWidth(surface, typed, room))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Gives, say, "First visit: Mar 05 2024, 12 selected". The "see below" of the marker refers to the
// block that StoredVisit adds at the end of the report under the same condition.
std::string VisitLine(std::string_view which, const AnalysedVisit& visit) {
    std::string line = std::string(which) + ": " + VisitDateText(visit.date) + ", " +
                       std::to_string(visit.selectedCount) + " selected";
    if (visit.otherCatalogue)
        line += " (another catalogue, see below)";
    return line;
}

void IndicationList(PageFlow& pages, const TextSurface& surface, std::string_view heading,
                    const std::vector<std::string_view>& labels) {
    // Room for the head and one line more, so that the head of a list does not stand alone at the
    // foot of a page.
    pages.MakeRoom(2);
    // The count comes before the colon: "Appeared (2):" with the labels below, or "Appeared (0):
    // none" with nothing to follow.
    pages.Put(kListX, std::string(heading) + " (" + std::to_string(labels.size()) + ")" +
                          (labels.empty() ? ": none" : ":"));
    pages.Advance();
    for (std::string_view label : labels)
        pages.Paragraph(surface, kItemX, label);
}

void Indications(PageFlow& pages, const TextSurface& surface, std::string_view heading,
                 const IndicationChanges& changes) {
    // The group's heading, the head of its first list and one line of that list: one line more
    // than IndicationList asks for itself.
    pages.MakeRoom(3);
    pages.Put(kLeft, std::string(heading));
    pages.Advance();
    IndicationList(pages, surface, "Appeared", changes.appeared);
    IndicationList(pages, surface, "Disappeared", changes.disappeared);
    IndicationList(pages, surface, "Persisting", changes.persisting);
}

// Two texts side by side, each in its half of the page, under their heads.
void SideBySide(PageFlow& pages, const TextSurface& surface, const std::string& leftHead,
                const std::string& rightHead, std::string_view left, std::string_view right) {
    // The right column starts at half the page's width and keeps the same margin at the right edge
    // as the page has at the left. With a width of 4500 it starts at 2250.
    const int half = pages.Measures().width / 2;
    const int leftRoom = half - kLeft - kColumnGap;
    const int rightRoom = pages.Measures().width - kPageLeft - half;
    std::vector<std::string> leftLines = WrappedLines(surface, left, leftRoom);
    std::vector<std::string> rightLines = WrappedLines(surface, right, rightRoom);
    if (leftLines.empty())
        leftLines.emplace_back("none");
    if (rightLines.empty())
        rightLines.emplace_back("none");
    const auto heads = [&](PageFlow& on) {
        on.Put(kLeft, leftHead);
        on.Put(half, rightHead);
        on.Advance();
    };
    // Space is made before the heads are drawn, and they are registered only afterwards, so a page
    // break here does not bring them out twice.
    pages.MakeRoom(2);
    heads(pages);
    pages.RepeatOnNewPage(heads);
    const std::size_t count = std::max(leftLines.size(), rightLines.size());
    // Both columns go down together, line by line, and the shorter one just stops. An empty line
    // puts no text but still advances, which keeps its gap on the page.
    for (std::size_t i = 0; i < count; ++i) {
        pages.MakeRoom(1);
        if (i < leftLines.size() && !leftLines[i].empty())
            pages.Put(kLeft, leftLines[i]);
        if (i < rightLines.size() && !rightLines[i].empty())
            pages.Put(half, rightLines[i]);
        pages.Advance();
    }
    // The heads refer to this function's locals and parameters by reference, so they must be
    // withdrawn before it returns; a later page break would otherwise call them after those are
    // gone.
    pages.RepeatOnNewPage({});
}

void StoredVisit(PageFlow& pages, const TextSurface& surface, std::string_view which,
                 const AnalysedVisit& visit) {
    // A visit stored under this program's catalogue adds nothing, not even the blank line below,
    // so the caller can pass both visits unconditionally.
    if (!visit.otherCatalogue)
        return;
    const StoredAnalysis& stored = visit.stored;
    pages.Advance();
    pages.MakeRoom(4);
    pages.Paragraph(surface, kLeft,
                    "The " + std::string(which) + " as stored: " + OtherCatalogueNote(visit));
    pages.Paragraph(surface, kListX,
                    std::string("Analysed when stored: ") + (stored.done ? "yes" : "no"));
    pages.Paragraph(surface, kListX,
                    "Selected: " + (stored.selected.empty() ? "none" : stored.selected));
    std::string scores;
    for (Miasm m : kAllMiasms) {
        const std::string& score = stored.miasmScores[static_cast<std::size_t>(m)];
        // The comma goes before every score but the first, and a score stored as empty text reads
        // "none", giving a line of the form "name= 3, name= none".
        scores += (scores.empty() ? "" : ", ") + std::string(MiasmName(m)) + "= " +
                  (score.empty() ? "none" : score);
    }
    pages.Paragraph(surface, kListX, scores);
    // The stored list can hold empty entries, so its size does not tell whether there is a remedy;
    // one with only empty entries prints "Remedies: none".
    const bool anyRemedy = std::any_of(stored.remedies.begin(), stored.remedies.end(),
                                       [](const std::string& line) { return !line.empty(); });
    pages.Paragraph(surface, kListX, anyRemedy ? "Remedies:" : "Remedies: none");
    for (const std::string& remedy : stored.remedies) {
        if (!remedy.empty())
            pages.Paragraph(surface, kItemX, remedy);
    }
}

} // namespace

std::string SignedChange(std::int32_t change) {
    // A negative number brings its own minus sign and zero stays bare, so only positive values
    // need a sign added.
    return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

std::string VisitDateText(const CaseDate& date) {
    std::string text = FormatConsultationDate(date);
    if (!text.empty())
        return text;
    // Reached when the date is no day of the calendar. Three ints of at most 11 characters, two
    // hyphens and the terminator take 36 bytes, so even absurd values fit.
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%04d-%02d-%02d", date.year, date.month, date.day);
    return numbers;
}

std::string OtherCatalogueNote(const AnalysedVisit& visit) {
    return "visit of " + VisitDateText(visit.date) + " stored under catalogue version " +
           std::to_string(visit.catalogueVersion) + ", analysed here by version " +
           std::to_string(kCatalogueVersion);
}

std::vector<ReportPage> LayOutComparisonReport(TextSurface& surface,
                                               const VisitComparison& comparison,
                                               std::string_view title, std::string_view header) {
    const PageMeasures measures = MeasurePage(surface);
    PageFlow pages(measures, header);
    const VisitComparison& c = comparison;

    pages.Paragraph(surface, kLeft, title);
    pages.Paragraph(surface, kLeft, VisitLine("First visit", c.first));
    pages.Paragraph(surface, kLeft, VisitLine("Second visit", c.second));
    pages.Paragraph(surface, kLeft, "Days between the visits: " + std::to_string(c.days));
    pages.Advance();

    Indications(pages, surface, "Symptoms", c.symptoms);
    pages.Advance();
    Indications(pages, surface, "Constitution types", c.constitutionTypes);
    pages.Advance();

    // The four miasms are one table, kept on one page.
    pages.MakeRoom(1 + kMiasmCount);
    pages.Put(kLeft, "Miasm");
    pages.Put(kMiasmFirstX, "First");
    pages.Put(kMiasmSecondX, "Second");
    pages.Put(kMiasmChangeX, "Change");
    pages.Advance();
    for (const MiasmChange& m : c.miasms) {
        pages.Put(kLeft, std::string(MiasmName(m.miasm)));
        pages.Put(kMiasmFirstX, Number(m.first));
        pages.Put(kMiasmSecondX, Number(m.second));
        pages.Put(kMiasmChangeX, SignedChange(m.change));
        pages.Advance();
    }
    pages.Advance();

    // Two lines of heads: the visits on the first, the columns on the second, put one line down by
    // the last argument. Advance(2) then passes both.
    const auto remedyHeads = [](PageFlow& on) {
        on.Put(kFirstPlaceX, "First visit");
        on.Put(kSecondPlaceX, "Second visit");
        on.Put(kLeft, "Remedy", 1);
        on.Put(kMovementX, "Movement", 1);
        on.Put(kFirstPlaceX, "place", 1);
        on.Put(kFirstScoreX, "score", 1);
        on.Put(kSecondPlaceX, "place", 1);
        on.Put(kSecondScoreX, "score", 1);
        on.Put(kRemedyChangeX, "Change", 1);
        on.Advance(2);
    };
    // The two lines of heads and at least one line of a remedy.
    pages.MakeRoom(3);
    remedyHeads(pages);
    pages.RepeatOnNewPage(remedyHeads);
    const int nameRoom = kMovementX - kLeft - kColumnGap;
    bool dropped = false;
    for (const RemedyChange& r : c.remedies) {
        const std::vector<std::string> name = WrapToWidth(surface, r.name, nameRoom);
        const int lines = static_cast<int>(name.size());
        // Room for the whole wrapped name is made at once, so a row is not split between pages.
        // The name's lines are put at offsets 0, 1 and so on, the figures beside the first, and
        // the flow then advances by the name's height.
        pages.MakeRoom(lines);
        for (int i = 0; i < lines; ++i)
            pages.Put(kLeft, name[static_cast<std::size_t>(i)], i);
        pages.Put(kMovementX, std::string(MovementName(r.movement)));
        pages.Put(kFirstPlaceX, std::to_string(r.firstRank));
        pages.Put(kFirstScoreX, Number(r.firstScore));
        pages.Put(kSecondPlaceX, std::to_string(r.secondRank));
        pages.Put(kSecondScoreX, Number(r.secondScore));
        pages.Put(kRemedyChangeX, SignedChange(r.change));
        pages.Advance(lines);
        dropped = dropped || r.movement == Movement::Dropped;
    }
    // Withdrawn before the note on dropped remedies, so that a page begun by the note or by later
    // sections does not open with this table's heads.
    pages.RepeatOnNewPage({});
    if (dropped)
        pages.Paragraph(surface, kLeft,
                        "A dropped remedy is shown with the place and score the second visit's "
                        "ticks give it, below the fifth.");
    pages.Advance();

    // This heading plus the two lines SideBySide asks for, so the heading stays with the visits'
    // heads and their first line.
    pages.MakeRoom(3);
    pages.Put(kLeft, "Prescriptions");
    pages.Advance();
    SideBySide(pages, surface, "First visit, " + VisitDateText(c.first.date),
               "Second visit, " + VisitDateText(c.second.date), c.first.prescription,
               c.second.prescription);

    StoredVisit(pages, surface, "first visit", c.first);
    StoredVisit(pages, surface, "second visit", c.second);

    // The footers wait until the flow has given up its pages, since "page N of M" needs the final
    // count.
    std::vector<ReportPage> laidOut = pages.Take();
    AddPageFooters(surface, laidOut, measures, title);
    return laidOut;
}

std::vector<ReportPage> LayOutCourseReport(TextSurface& surface,
                                           const std::vector<CourseRow>& course,
                                           std::string_view title, std::string_view header) {
    const PageMeasures measures = MeasurePage(surface);
    PageFlow pages(measures, header);

    pages.Paragraph(surface, kLeft, title);
    // The span takes the first and last rows as given, without sorting, so it reads from earliest
    // to latest only if the caller passes the visits in that order. An empty course prints
    // "Visits: 0" with no dates.
    std::string span = "Visits: " + std::to_string(course.size());
    if (!course.empty())
        span += ", from " + VisitDateText(course.front().date) + " to " +
                VisitDateText(course.back().date);
    pages.Paragraph(surface, kLeft, span);
    pages.Advance();

    const auto heads = [](PageFlow& on) {
        on.Put(kLeft, "Date");
        on.Put(kSelectedX, "Selected");
        for (Miasm m : kAllMiasms)
            on.Put(kCourseMiasmX[static_cast<std::size_t>(m)], std::string(MiasmName(m)));
        on.Put(kFirstRemedyX, "First remedy");
        on.Advance();
    };
    pages.MakeRoom(2);
    heads(pages);
    pages.RepeatOnNewPage(heads);
    const int remedyRoom = measures.width - kPageLeft - kFirstRemedyX;
    const int prescriptionRoom = measures.width - kPageLeft - kPrescriptionX;
    bool other = false;
    for (const CourseRow& row : course) {
        std::vector<std::string> remedy =
            WrapToWidth(surface, row.firstRemedy.empty() ? "none" : row.firstRemedy, remedyRoom);
        // The label is joined on before wrapping, so it shares the first line with the text and
        // its width counts towards the room. It also means there is a line to print even for a
        // prescription of blank lines only.
        std::vector<std::string> prescription = WrappedLines(
            surface, "Prescription: " + (row.prescription.empty() ? "none" : row.prescription),
            prescriptionRoom);
        // A row and its prescription stay together, unless they alone would fill a page.
        const int lines = static_cast<int>(remedy.size() + prescription.size());
        pages.MakeRoom(std::min(lines, static_cast<int>(remedy.size()) + 1));
        pages.Put(kLeft, VisitDateText(row.date) + (row.otherCatalogue ? " *" : ""));
        pages.Put(kSelectedX, std::to_string(row.selectedCount));
        for (Miasm m : kAllMiasms) {
            const auto i = static_cast<std::size_t>(m);
            pages.Put(kCourseMiasmX[i], Number(row.miasmScores[i]));
        }
        for (std::size_t i = 0; i < remedy.size(); ++i)
            pages.Put(kFirstRemedyX, remedy[i], static_cast<int>(i));
        pages.Advance(static_cast<int>(remedy.size()));
        // Each line asks for its own room, so a long prescription can run on to further pages,
        // where the table's heads come again.
        for (std::string& line : prescription) {
            pages.MakeRoom(1);
            if (!line.empty())
                pages.Put(kPrescriptionX, std::move(line));
            pages.Advance();
        }
        other = other || row.otherCatalogue;
    }
    pages.RepeatOnNewPage({});
    // The asterisk is explained once, below the table, and only if some row carries it.
    if (other) {
        pages.Advance();
        pages.Paragraph(surface, kLeft,
                        "* ticks taken under another catalogue version, analysed here by version " +
                            std::to_string(kCatalogueVersion));
    }

    std::vector<ReportPage> laidOut = pages.Take();
    AddPageFooters(surface, laidOut, measures, title);
    return laidOut;
}

} // namespace quendral
