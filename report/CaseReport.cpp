#include "report/CaseReport.h"

#include "report/ReportLayout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <utility>
// The C headers on purpose: only they declare the POSIX calls used below (newlocale,
// strftime_l, localtime_r, tzset).
#include <locale.h> // NOLINT(modernize-deprecated-headers)
#include <time.h>   // NOLINT(modernize-deprecated-headers)

namespace quendral {
namespace {

// strftime's own format. %b and %X are locale-dependent, hence the "C" locale below.
constexpr char kHeaderFormat[] = "Tovrin Quendral Version 3.1 %b %d %Y %X";
// The consultation's date as the header writes the date.
constexpr char kDateFormat[] = "%b %d %Y";
// 127 characters and the terminator; a longer header is dropped rather than cut.
constexpr std::size_t kHeaderBufferSize = 128;

// Holds a "C" locale for the duration of one formatting call.
class CLocale {
public:
    CLocale() : m_locale(newlocale(LC_ALL_MASK, "C", locale_t{})) {}
    ~CLocale() {
        if (m_locale != locale_t{}) {
            freelocale(m_locale);
        }
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale;
};

// `format` applied to `time` in the "C" locale; empty when it cannot be, or when the text would
// not fit in 127 characters.
std::string FormatInCLocale(const char* format, const std::tm& time) {
    const CLocale c;
    if (c.Get() == locale_t{}) {
        return {};
    }
    char text[kHeaderBufferSize];
    // 0 also when the text does not fit.
    const std::size_t length = strftime_l(text, sizeof text, format, &time, c.Get());
    return {text, length};
}

constexpr int kLineSpacing = 100;

using Point = ReportPoint;

constexpr Point kHeaderAt{100, 100};
constexpr std::string_view kListHeading = "Selected Symptoms=";
constexpr Point kListHeadingAt{100, 2000};
constexpr int kFirstListLine = 2100;
// The ticked constitution types have a heading of their own below the symptom list, a line
// apart from its longest column, so that the count beside the list heading, which counts them
// too, adds up on paper.
constexpr std::string_view kConstitutionHeading = "Constitution Types=";
constexpr std::string_view kLineBreak = "\r\n";
// Where the designed page puts the text of `field`, and a label of the program's own.
constexpr Point TextPlace(std::string CaseRecord::*field) {
    for (const DesignItem& item : kPageDesign) {
        if (item.field == field) {
            return item.textAt;
        }
    }
    return {};
}
constexpr Point LabelPlace(std::string_view label) {
    for (const DesignItem& item : kPageDesign) {
        if (item.label == label) {
            return item.labelAt;
        }
    }
    return {};
}
constexpr Point kAnalysisHeadingAt = LabelPlace("Analysis");
constexpr Point kResultAt = TextPlace(&CaseRecord::analysisResult);
constexpr Point kSymptomCountAt = TextPlace(&CaseRecord::symptomsSelected);

// 10.5 inches: Letter paper inside quarter-inch margins, the shorter of the two usual pages.
// A surface that cannot tell its height is taken to have this one.
constexpr int kShortestPrintableHeight = 6300;
// A continued page takes up the case where the first page starts its particulars.
constexpr int kContinuedPageTop = 300;
// The footer sits on the last line of the printable area, this far below the page's content.
constexpr int kFooterGap = 50;
constexpr int kFooterLineHeight = 70; // when the surface cannot tell its small text's height
constexpr int kFooterMargin = 100;    // from either side, as the header keeps from the left
constexpr int kFooterSpace = 200;     // at least between the case's name and the page number
constexpr std::string_view kFooterJoint = " \xc2\xb7 "; // a middle dot between its parts
constexpr std::string_view kEllipsis = "\xe2\x80\xa6";
// A footer part longer than this many characters is cut before it is measured at all: the
// footer only names the case, the particulars above hold every word.
constexpr std::size_t kFooterPartLimit = 120;

// Symptoms 1-40, 41-80 and 81-112 each have a column of their own, so a symptom's column
// follows from its number, never from how full the other columns are.
struct SymptomColumn {
    int lastNumber;
    int x;
};
constexpr std::array<SymptomColumn, 3> kSymptomColumns{{{40, 200}, {80, 1700}, {112, 3200}}};

std::size_t ColumnOf(int symptomNumber) {
    std::size_t column = 0;
    while (symptomNumber > kSymptomColumns[column].lastNumber) {
        ++column;
    }
    return column;
}

// --- What the page holds, in the order it is drawn -------------------------------------------

// A text of the report as the layout places it when everything fits.
enum class Kind {
    Fixed,  // the program's own text: its font is chosen so that it fits its room
    Value,  // a field as typed: its line breaks are kept, and it wraps where it does not fit
    Result, // the analysis result: it breaks only between remedies
};

struct DesignText {
    Point at;
    std::string_view text;
    Kind kind;
    bool heading = false; // never the last line of a page
};

// Every text of the first page but the footer, the header first.
std::vector<DesignText> DesignOf(const CaseRecord& record, std::string_view header) {
    std::vector<DesignText> texts;
    texts.push_back({kHeaderAt, header, Kind::Fixed});

    // Before the first ANALYZE of the run there is no heading, but the ticked symptoms are
    // listed all the same, each where it would stand after an analysis: the printout is the
    // only record a case leaves, so a report printed before ANALYZE must not lose the ticks.
    if (record.analysisDone) {
        texts.push_back({kListHeadingAt, kListHeading, Kind::Fixed});
    }
    std::array<int, kSymptomColumns.size()> nextLine;
    nextLine.fill(kFirstListLine);
    for (int number = 1; number <= kSymptomCount; ++number) {
        const int index = SymptomIndex(number);
        if (!record.ticks[static_cast<std::size_t>(index)]) {
            continue;
        }
        const std::size_t column = ColumnOf(number);
        texts.push_back({{kSymptomColumns[column].x, nextLine[column]},
                         IndicationCatalogue[static_cast<std::size_t>(index)].printLabel,
                         Kind::Fixed});
        nextLine[column] += kLineSpacing;
    }

    // The types go down the three columns of the list, in the sheet's order, the columns as
    // evenly filled as they can be.
    std::vector<std::string_view> types;
    for (int k = 1; k <= kConstitutionTypeCount; ++k) {
        const int index = ConstitutionTypeIndex(k);
        if (record.ticks[static_cast<std::size_t>(index)]) {
            types.push_back(IndicationCatalogue[static_cast<std::size_t>(index)].dialogLabel);
        }
    }
    if (!types.empty()) {
        const int headingY = *std::ranges::max_element(nextLine) + kLineSpacing;
        texts.push_back({{kListHeadingAt.x, headingY}, kConstitutionHeading, Kind::Fixed, true});
        const std::size_t rows =
            (types.size() + kSymptomColumns.size() - 1) / kSymptomColumns.size();
        for (std::size_t i = 0; i < types.size(); ++i) {
            texts.push_back({{kSymptomColumns[i / rows].x,
                              headingY + kLineSpacing * (1 + static_cast<int>(i % rows))},
                             types[i],
                             Kind::Fixed});
        }
    }

    for (const DesignItem& item : kPageDesign) {
        if (!item.label.empty()) {
            texts.push_back({item.labelAt, item.label, Kind::Fixed});
        }
        if (item.field) {
            texts.push_back(
                {item.textAt, record.*item.field, item.result ? Kind::Result : Kind::Value});
        }
    }
    return texts;
}

// --- Breaking text into lines ----------------------------------------------------------------

bool IsContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0U) == 0x80U;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) {
        ++at;
    }
    return at;
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// The lines of a value as typed: CR LF, a lone LF or a lone CR ends a line. A break at the very
// end starts no line of its own.
std::vector<std::string_view> TypedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') {
            continue;
        }
        lines.push_back(text.substr(begin, at - begin));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
        }
        begin = at + 1;
    }
    if (begin < text.size() || lines.empty()) {
        lines.push_back(text.substr(begin));
    }
    return lines;
}

// The start of `text` at `length` bytes, moved back to the beginning of a character.
std::size_t CharacterBoundary(std::string_view text, std::size_t length) {
    while (length > 0 && length < text.size() && IsContinuationByte(text[length])) {
        --length;
    }
    return length;
}

// A text up to this long, in bytes, is measured whole first: nearly every text of the report
// is, and fits at that one measurement. A longer one is measured from a start of kFirstProbe
// bytes on, longer than most lines it breaks into.
constexpr std::size_t kWholeAtOnce = 1024;
constexpr std::size_t kFirstProbe = 128;

// The longest start of `text`, cut between two characters, that is no wider than `room`; at
// least one character, so that a line always takes something.
//
// Only starts of up to about twice the answer are ever measured, never the whole text: a long
// paragraph measured whole for each of its lines took time that grew with the square of its
// length (seconds for a page of typing pasted without a line break), and a text of some
// hundred thousand characters is wider than Qt can measure at all, so that it came out as
// fitting and ran off the page on one line.
std::size_t FittingLength(const TextSurface& surface, std::string_view text, int room) {
    std::size_t fits = 0;                  // a start known to fit
    std::size_t tooLong = text.size() + 1; // one known not to
    // Doubling until a start is too wide, or the whole text fits...
    for (std::size_t probe = text.size() <= kWholeAtOnce ? text.size() : kFirstProbe;
         fits < text.size(); probe *= 2) {
        const std::size_t at = CharacterBoundary(text, std::min(probe, text.size()));
        if (at <= fits) {
            continue;
        }
        if (surface.TextWidth(text.substr(0, at)) > room) {
            tooLong = at;
            break;
        }
        fits = at;
    }
    // ...then halving between the two.
    while (fits < text.size()) {
        std::size_t middle = CharacterBoundary(text, fits + (tooLong - fits) / 2);
        if (middle <= fits) {
            middle = NextCharacter(text, fits);
        }
        if (middle >= tooLong || middle > text.size()) {
            break;
        }
        if (surface.TextWidth(text.substr(0, middle)) <= room) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    return fits > 0 ? fits : std::min(NextCharacter(text, 0), text.size());
}

// Whether all of `text` fits `room`: measured whole where it is short, and otherwise in
// doubling starts, the first too wide of which answers (see FittingLength).
bool FitsWhole(const TextSurface& surface, std::string_view text, int room) {
    if (text.empty()) {
        return true;
    }
    for (std::size_t probe = kWholeAtOnce;; probe *= 2) {
        const std::size_t at = CharacterBoundary(text, std::min(probe, text.size()));
        if (surface.TextWidth(text.substr(0, at)) > room) {
            return false;
        }
        if (at >= text.size()) {
            return true;
        }
    }
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Characters after which a word without blanks (an e-mail address, a file path, a number with
// dashes) breaks most readably.
constexpr std::string_view kWordBreaks = "@.-_/,;:+)";

// Breaks one typed line into lines no wider than `room`: at blanks, or, for a word longer than
// the room, after one of kWordBreaks, or else wherever it must. The blanks a line is broken at
// are dropped; every other character is kept, in order.
void WrapInto(std::vector<std::string>& lines, const TextSurface& surface, std::string_view text,
              int room) {
    bool first = true;
    while (true) {
        if (!first) {
            while (!text.empty() && IsBlank(text.front())) {
                text.remove_prefix(1);
            }
            if (text.empty()) {
                return;
            }
        }
        const std::size_t fits = text.empty() ? 0 : FittingLength(surface, text, room);
        if (fits == text.size()) {
            lines.emplace_back(text);
            return;
        }
        // Leading blanks belong to the first line as typed; they are no place to break.
        std::size_t lead = 0;
        while (lead < text.size() && IsBlank(text[lead])) {
            ++lead;
        }
        std::size_t cut = fits;
        std::size_t next = fits;
        std::size_t blank = std::min(fits, text.size() - 1);
        while (blank > lead && !IsBlank(text[blank])) {
            --blank;
        }
        if (blank > lead) {
            cut = blank;
            next = blank + 1;
        } else {
            // Not so early that the line is left half empty.
            for (std::size_t at = fits; at > lead + (fits - lead) / 2; --at) {
                if (kWordBreaks.find(text[at - 1]) != std::string_view::npos) {
                    cut = at;
                    next = at;
                    break;
                }
            }
        }
        lines.emplace_back(WithoutTrailingBlanks(text.substr(0, cut)));
        text.remove_prefix(next);
        first = false;
    }
}

// --- The analysis result ---------------------------------------------------------------------

// The remedies of an analysis result, each without the CR LF that ends it, as offsets into the
// text so that a line of several keeps the breaks between them exactly as held.
struct Piece {
    std::size_t begin;
    std::size_t end;
};

std::vector<Piece> RemediesOf(std::string_view result) {
    std::vector<Piece> pieces;
    std::size_t begin = 0;
    for (std::size_t at = result.find(kLineBreak); at != std::string_view::npos;
         at = result.find(kLineBreak, begin)) {
        pieces.push_back({begin, at});
        begin = at + kLineBreak.size();
    }
    if (begin < result.size()) {
        pieces.push_back({begin, result.size()});
    }
    return pieces;
}

// The result of the analysis is the one outcome of the case, and the printout its only record:
// it stays on its one line at (50, 1700) where that line fits the page, and otherwise goes on
// over as few lines as it takes, broken only between remedies, so that no remedy is cut.
std::vector<std::string> ResultLines(const TextSurface& surface, std::string_view result) {
    const int room = surface.PrintableWidth() - kResultAt.x;
    std::string_view oneLine = result;
    while (oneLine.ends_with(kLineBreak)) {
        oneLine.remove_suffix(kLineBreak.size());
    }
    if (room <= 0 || FitsWhole(surface, oneLine, room)) {
        return {std::string(result)};
    }
    const std::vector<Piece> pieces = RemediesOf(result);
    auto span = [&](std::size_t first, std::size_t last) {
        return result.substr(pieces[first].begin, pieces[last].end - pieces[first].begin);
    };
    std::vector<std::string> lines;
    for (std::size_t first = 0; first < pieces.size();) {
        // A remedy too wide for the page on its own still gets a line of its own.
        std::size_t last = first;
        while (last + 1 < pieces.size() && surface.TextWidth(span(first, last + 1)) <= room) {
            ++last;
        }
        lines.emplace_back(span(first, last));
        first = last + 1;
    }
    return lines;
}

// --- Laying the texts out --------------------------------------------------------------------

// The page as the surface tells it, or as the layout assumes where it cannot.
struct PageMeasures {
    int width;
    int height;
    int lineHeight;    // from one line of a text to the next
    int contentBottom; // the lowest a line may reach above the footer
    int footerY;
    bool measuresWidths; // false: texts are taken to fill their room
};

PageMeasures MeasuresOf(TextSurface& surface) {
    PageMeasures measures{};
    // A surface narrower than the layout is its own to scale (report/qt does); the layout
    // never squeezes its columns.
    measures.width = std::max(surface.PrintableWidth(), kLayoutWidth);
    measures.height =
        surface.PrintableHeight() > 0 ? surface.PrintableHeight() : kShortestPrintableHeight;
    // The layout's lines are 100 units apart and its font is chosen to fit them; a line of a
    // wrapped text never takes more.
    measures.lineHeight =
        surface.LineHeight() > 0 ? std::min(surface.LineHeight(), kLineSpacing) : kLineSpacing;
    measures.measuresWidths = surface.TextWidth("M") > 0;
    surface.SetTextSize(TextSize::Small);
    const int footerLine = surface.LineHeight() > 0 ? surface.LineHeight() : kFooterLineHeight;
    surface.SetTextSize(TextSize::Normal);
    measures.footerY = measures.height - footerLine;
    measures.contentBottom = measures.footerY - kFooterGap;
    return measures;
}

// One text broken into the lines it takes, at the x of its place.
struct Block {
    int order = 0; // in drawing order
    int x = 0;
    int width = 0; // of its widest line
    std::vector<std::string> lines;
    // Laid under the other texts of its row rather than in its own narrow column.
    bool ownLine = false;
};

// Texts the layout puts on one line, which move down together.
struct Row {
    int y = 0; // on the first page, where everything fits
    std::vector<Block> blocks;
    bool keepWithNext = false; // a heading: never the last line of a page
};

int WidestLine(const TextSurface& surface, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, surface.TextWidth(line));
    }
    return widest;
}

bool AllFit(const TextSurface& surface, const std::vector<std::string_view>& lines, int room) {
    return std::ranges::all_of(
        lines, [&](std::string_view line) { return FitsWhole(surface, line, room); });
}

// A value that fits its column keeps its place, exactly as typed. One that does not, and whose
// column ends before the page does, goes on a line of its own under its row, from its own x to
// the right edge: an e-mail address, a telephone number or a name then reads unbroken in one
// piece (wrapped in a column of an inch or two it would be split at an arbitrary point, where
// a wrong break invites a wrong reading), and the other particulars of the row stay where they
// are. A value whose column already reaches the right edge (the address, the prescription, the
// weight) wraps within that column, under its own first line.
Block ValueBlock(const TextSurface& surface, const PageMeasures& page, const DesignText& text,
                 int room) {
    Block block;
    block.x = text.at.x;
    const std::vector<std::string_view> typed = TypedLines(text.text);
    if (typed.size() == 1 && FitsWhole(surface, typed.front(), room)) {
        block.lines.emplace_back(typed.front());
    } else {
        const int ownRoom = page.width - text.at.x;
        int wrapRoom = room;
        if (ownRoom > room && !AllFit(surface, typed, room)) {
            block.ownLine = true;
            wrapRoom = ownRoom;
        }
        for (std::string_view line : typed) {
            WrapInto(block.lines, surface, line, wrapRoom);
        }
        room = wrapRoom;
    }
    block.width = page.measuresWidths ? WidestLine(surface, block.lines) : room;
    return block;
}

std::vector<Row> RowsOf(const TextSurface& surface, const PageMeasures& page,
                        const std::vector<DesignText>& texts) {
    std::vector<int> ys;
    ys.reserve(texts.size());
    for (const DesignText& text : texts) {
        ys.push_back(text.at.y);
    }
    std::ranges::sort(ys);
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<Row> rows(ys.size());
    for (std::size_t r = 0; r < ys.size(); ++r) {
        rows[r].y = ys[r];
        rows[r].keepWithNext = ys[r] == kAnalysisHeadingAt.y || ys[r] == kListHeadingAt.y;
    }
    for (std::size_t order = 0; order < texts.size(); ++order) {
        const DesignText& text = texts[order];
        const auto row = std::ranges::lower_bound(ys, text.at.y) - ys.begin();
        if (text.heading) {
            rows[static_cast<std::size_t>(row)].keepWithNext = true;
        }
        // Its room: to the next text on its line, or to the right edge.
        int end = page.width;
        for (const DesignText& other : texts) {
            if (other.at.y == text.at.y && other.at.x > text.at.x) {
                end = std::min(end, other.at.x);
            }
        }
        const int room = end - text.at.x;
        Block block;
        switch (text.kind) {
        case Kind::Fixed:
            block.x = text.at.x;
            block.lines.emplace_back(text.text);
            block.width = page.measuresWidths ? surface.TextWidth(text.text) : room;
            // The rule parts the particulars from the analysis: nothing stands beside it.
            if (text.text == kSeparatorRule) {
                block.width = room;
            }
            break;
        case Kind::Value:
            block = ValueBlock(surface, page, text, room);
            break;
        case Kind::Result:
            block.x = text.at.x;
            block.lines = ResultLines(surface, text.text);
            block.width = page.measuresWidths ? WidestLine(surface, block.lines) : room;
            break;
        }
        block.order = static_cast<int>(order);
        rows[static_cast<std::size_t>(row)].blocks.push_back(std::move(block));
    }
    return rows;
}

// A place in the flow of pages.
struct Cursor {
    std::size_t page = 0;
    int y = INT_MIN;
};

// The pages as they fill: what each holds and the room it takes.
class PageFlow {
public:
    // `headerWidth`: how far the header, repeated atop every further page, reaches.
    PageFlow(const PageMeasures& page, std::string_view header, int headerWidth)
        : m_page(page), m_header(header), m_headerWidth(headerWidth) {}

    // A span of lines to place: from x, this wide, this many lines tall.
    struct Span {
        int x;
        int width;
        std::size_t lines;
    };

    // The highest y at or below `floor` on `page` where none of `spans`, all starting at that
    // y, meets a text already there. Only what stays on the page counts.
    int FirstFreeY(std::size_t page, const std::vector<Span>& spans, int floor) {
        const std::vector<Box>& boxes = Page(page).boxes;
        int y = floor;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Span& span : spans) {
                const int height = std::max(
                    m_page.lineHeight, std::min(static_cast<int>(span.lines) * m_page.lineHeight,
                                                m_page.contentBottom - y));
                for (const Box& box : boxes) {
                    if (span.x < box.right && box.left < span.x + span.width && y < box.bottom &&
                        box.top < y + height) {
                        y = box.bottom;
                        moved = true;
                    }
                }
            }
        }
        return y;
    }

    // Whether a text starting at y on `page` with this much below it fits; on a page that
    // holds nothing but its header, anything fits, so that the flow always goes on.
    bool Fits(std::size_t page, int y, int height) {
        return y + height <= m_page.contentBottom || Page(page).onlyHeader;
    }

    // Puts the lines of `block`, the first at (x, y) of `page`; lines that would reach into
    // the footer go on at the top of the next page. Returns where its last line ends.
    Cursor Put(std::size_t page, const Block& block, int y) {
        std::size_t first = 0;
        for (std::size_t line = first; line < block.lines.size(); ++line) {
            if (line > first && y + m_page.lineHeight > m_page.contentBottom) {
                ++page;
                y = FirstFreeY(page, {{block.x, block.width, block.lines.size() - line}},
                               kContinuedPageTop);
                first = line;
            }
            PageState& state = Page(page);
            state.onlyHeader = false;
            state.boxes.push_back({block.x, block.x + block.width, y, y + m_page.lineHeight});
            state.lines.push_back({block.order, line, {block.x, y, block.lines[line]}});
            y += m_page.lineHeight;
        }
        return {page, y};
    }

    std::size_t Count() const { return m_pages.size(); }

    // The page's texts in drawing order.
    ReportPage Texts(std::size_t page) {
        std::vector<Line>& lines = Page(page).lines;
        std::ranges::stable_sort(lines, [](const Line& a, const Line& b) {
            return std::pair(a.order, a.index) < std::pair(b.order, b.index);
        });
        ReportPage texts;
        texts.reserve(lines.size());
        for (Line& line : lines) {
            texts.push_back(std::move(line.placement));
        }
        return texts;
    }

private:
    struct Box {
        int left;
        int right;
        int top;
        int bottom;
    };
    struct Line {
        int order;
        std::size_t index;
        Placement placement;
    };
    struct PageState {
        std::vector<Box> boxes;
        std::vector<Line> lines;
        bool onlyHeader = true;
    };

    // The page, and every page before it, made as needed; each after the first opens with
    // the header where the first page has it.
    PageState& Page(std::size_t page) {
        while (m_pages.size() <= page) {
            PageState& state = m_pages.emplace_back();
            if (m_pages.size() > 1) {
                state.lines.push_back({0, 0, {kHeaderAt.x, kHeaderAt.y, std::string(m_header)}});
                state.boxes.push_back({kHeaderAt.x, kHeaderAt.x + m_headerWidth, kHeaderAt.y,
                                       kHeaderAt.y + m_page.lineHeight});
            }
        }
        return m_pages[page];
    }

    const PageMeasures& m_page;
    std::string_view m_header;
    int m_headerWidth;
    std::vector<PageState> m_pages;
};

std::vector<PageFlow::Span> SpansOf(const std::vector<const Block*>& blocks) {
    std::vector<PageFlow::Span> spans;
    spans.reserve(blocks.size());
    for (const Block* block : blocks) {
        spans.push_back({block->x, block->width, block->lines.size()});
    }
    return spans;
}

struct Placed {
    Cursor start; // where the first line went
    Cursor end;   // where the last line ends
};

// Puts `blocks` side by side at the first y, at or below `at.y` on `at.page` or at the top of
// a later page, where they meet no other text and their first `heightNeeded` units fit.
Placed Place(PageFlow& flow, const std::vector<const Block*>& blocks, Cursor at, int heightNeeded) {
    const std::vector<PageFlow::Span> spans = SpansOf(blocks);
    int y = flow.FirstFreeY(at.page, spans, at.y);
    while (!flow.Fits(at.page, y, heightNeeded)) {
        ++at.page;
        y = flow.FirstFreeY(at.page, spans, kContinuedPageTop);
    }
    Placed placed{{at.page, y}, {at.page, y}};
    for (const Block* block : blocks) {
        const Cursor end = flow.Put(at.page, *block, y);
        placed.end = std::max(placed.end, end, [](const Cursor& a, const Cursor& b) {
            return std::pair(a.page, a.y) < std::pair(b.page, b.y);
        });
    }
    return placed;
}

Cursor Later(Cursor a, Cursor b) {
    return std::pair(a.page, a.y) < std::pair(b.page, b.y) ? b : a;
}

// Rows go down the page in the layout's order. On the first page a row keeps the place the
// layout gives it unless a text above reaches into it; then it moves down just below that
// text, and keeps at least a line's distance from the row above, so that the symptom list and
// the scores keep their spacing. A text beside it
// that runs on down (the prescription beside the scores) does not move it. A row that no
// longer fits goes to the next page, and rows after it follow there, as far apart as the
// layout has them. A row's own lines come under it, before the next row.
void Flow(PageFlow& flow, const PageMeasures& page, const std::vector<Row>& rows) {
    Cursor previous;    // where the row above went
    Cursor ownLinesEnd; // where the lines of its own under the row above end
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        std::vector<const Block*> inRow;
        std::vector<const Block*> ownLines;
        for (const Block& block : row.blocks) {
            (block.ownLine ? ownLines : inRow).push_back(&block);
        }
        Cursor at{0, row.y};
        if (r > 0) {
            const int gap = row.y - rows[r - 1].y;
            at = {previous.page, previous.page == 0
                                     ? std::max(row.y, previous.y + std::min(gap, kLineSpacing))
                                     : previous.y + gap};
            at = Later(at, ownLinesEnd);
        }
        int needed = page.lineHeight;
        if (row.keepWithNext && r + 1 < rows.size()) {
            needed += rows[r + 1].y - row.y;
        }
        previous = Place(flow, inRow, at, needed).start;
        ownLinesEnd = {};
        for (const Block* block : ownLines) {
            const Placed placed = Place(
                flow, {block}, {previous.page, previous.y + page.lineHeight}, page.lineHeight);
            ownLinesEnd = Later(ownLinesEnd, placed.end);
        }
    }
}

// A part of the footer on one line, and no longer than the footer can use.
std::string FooterPart(std::string_view text) {
    std::string part;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); at = NextCharacter(text, at)) {
        if (++characters > kFooterPartLimit) {
            part += kEllipsis;
            break;
        }
        const std::string_view character = text.substr(at, NextCharacter(text, at) - at);
        const bool blank = character == "\r" || character == "\n" || character == "\t";
        part += blank ? std::string_view(" ") : character;
    }
    return part;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += kFooterJoint;
        }
        joined += part;
    }
    return joined;
}

// "Case # NUMBER · NAME · FILE", each part only where the form has it, the file always. Where
// the line is too long for its room, the longest part is shortened, with an ellipsis, until it
// fits: the footer names the case, the particulars above hold every word of it.
std::string FooterText(const TextSurface& surface, const ReportRequest& report, int room) {
    const CaseRecord& record = report.record;
    std::vector<std::string> parts;
    if (!record.caseNumber.empty()) {
        parts.push_back("Case # " + FooterPart(record.caseNumber));
    }
    if (!record.patientName.empty()) {
        parts.push_back(FooterPart(record.patientName));
    }
    parts.push_back(FooterPart(report.fileName.empty() ? "Untitled" : report.fileName));
    std::string text = Joined(parts);
    while (surface.TextWidth(text) > room) {
        auto longest = std::ranges::max_element(
            parts, [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        std::string& part = *longest;
        if (part.ends_with(kEllipsis)) {
            part.resize(part.size() - kEllipsis.size());
        }
        if (part.empty()) {
            break;
        }
        std::size_t last = part.size() - 1;
        while (last > 0 && IsContinuationByte(part[last])) {
            --last;
        }
        part.resize(last);
        part += kEllipsis;
        text = Joined(parts);
    }
    return text;
}

} // namespace

std::vector<TextRoom> FixedTextRooms() {
    std::vector<TextRoom> rooms;
    for (const DesignItem& item : kPageDesign) {
        if (!item.label.empty() && item.field) {
            rooms.push_back({item.label, item.textAt.x - item.labelAt.x});
        }
    }
    rooms.push_back({kListHeading, kSymptomCountAt.x - kListHeadingAt.x});
    for (int number = 1; number <= kSymptomCount; ++number) {
        const std::size_t column = ColumnOf(number);
        const int end =
            column + 1 < kSymptomColumns.size() ? kSymptomColumns[column + 1].x : kLayoutWidth;
        rooms.push_back(
            {IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(number))].printLabel,
             end - kSymptomColumns[column].x});
    }
    // Nothing stands beside the constitution heading. A type's column depends on how many are
    // ticked, so each has the room of the narrowest.
    rooms.push_back({kConstitutionHeading, kLayoutWidth - kListHeadingAt.x});
    int narrowest = kLayoutWidth - kSymptomColumns.back().x;
    for (std::size_t column = 0; column + 1 < kSymptomColumns.size(); ++column) {
        narrowest = std::min(narrowest, kSymptomColumns[column + 1].x - kSymptomColumns[column].x);
    }
    for (int k = 1; k <= kConstitutionTypeCount; ++k) {
        rooms.push_back(
            {IndicationCatalogue[static_cast<std::size_t>(ConstitutionTypeIndex(k))].dialogLabel,
             narrowest});
    }
    return rooms;
}

std::string FormatReportHeader(std::time_t now) {
    // Follow the time zone the environment names now, as plain localtime would.
    tzset();
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    // The process locale is the user's (Qt sets it from the environment at start-up), but the
    // header keeps English month names and the 24-hour clock on every machine.
    return FormatInCLocale(kHeaderFormat, local);
}

std::string FormatConsultationDate(const CaseDate& date) {
    constexpr std::array<int, 12> kDaysIn{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12) {
        return {};
    }
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    const int days = kDaysIn[static_cast<std::size_t>(date.month - 1)] + (leap && date.month == 2);
    if (date.day < 1 || date.day > days) {
        return {};
    }
    std::tm day{};
    day.tm_year = date.year - 1900;
    day.tm_mon = date.month - 1;
    day.tm_mday = date.day;
    return FormatInCLocale(kDateFormat, day);
}

void ReplaceHeader(std::vector<ReportPage>& pages, std::string_view header) {
    for (ReportPage& page : pages) {
        if (!page.empty() && page.front().x == kHeaderAt.x && page.front().y == kHeaderAt.y) {
            page.front().text = header;
        }
    }
}

std::vector<ReportPage> LayOutCaseReport(TextSurface& surface, const ReportRequest& report,
                                         std::string_view header) {
    const PageMeasures page = MeasuresOf(surface);
    const std::vector<DesignText> texts = DesignOf(report.record, header);
    const std::vector<Row> rows = RowsOf(surface, page, texts);

    // The header is the first text of the first row.
    PageFlow flow(page, header, rows.front().blocks.front().width);
    Flow(flow, page, rows);

    const std::size_t count = flow.Count();
    std::vector<ReportPage> pages;
    surface.SetTextSize(TextSize::Small);
    // The date of the consultation goes with the page number, on the side that is never
    // shortened: the case's name may lose letters to fit, the date must not.
    std::string dated;
    if (const std::string date = FormatConsultationDate(report.record.date); !date.empty()) {
        dated = "Consultation " + date + std::string(kFooterJoint);
    }
    for (std::size_t number = 1; number <= count; ++number) {
        ReportPage onPage = flow.Texts(number - 1);
        const std::string pageText =
            dated + "page " + std::to_string(number) + " of " + std::to_string(count);
        const int pageX = page.width - kFooterMargin - surface.TextWidth(pageText);
        onPage.push_back({kFooterMargin, page.footerY,
                          FooterText(surface, report, pageX - kFooterSpace - kFooterMargin),
                          TextSize::Small});
        onPage.push_back({pageX, page.footerY, pageText, TextSize::Small});
        pages.push_back(std::move(onPage));
    }
    surface.SetTextSize(TextSize::Normal);
    return pages;
}

int DrawReportPages(TextSurface& surface, const std::vector<ReportPage>& pages,
                    const std::function<bool(int)>& wanted) {
    int drawn = 0;
    TextSize size = TextSize::Normal;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (wanted && !wanted(static_cast<int>(index) + 1)) {
            continue;
        }
        if (drawn > 0) {
            surface.NewPage();
        }
        for (const Placement& text : pages[index]) {
            if (text.size != size) {
                size = text.size;
                surface.SetTextSize(size);
            }
            surface.TextOut(text.x, text.y, text.text);
        }
        ++drawn;
    }
    if (size != TextSize::Normal) {
        surface.SetTextSize(TextSize::Normal);
    }
    return drawn;
}

void DrawCaseReport(TextSurface& surface, const ReportRequest& report, std::string_view header) {
    DrawReportPages(surface, LayOutCaseReport(surface, report, header));
}

} // namespace quendral
