#pragma once

// The printout of the case on the form, over as many pages as it takes. The layout is worked
// out on an abstract text surface so that it can be checked without a printer; report/qt puts
// it on a QPainter.

#include "engine/CaseRecord.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

// The report's body text, and the small text of the footer that names the case on each page.
enum class TextSize { Normal, Small };

// Where the report goes. Coordinates are report units of 1/600 inch on every device, x to the
// right and y downwards from the top-left corner of the printable area; (x, y) is the top-left
// corner of the text.
class TextSurface {
public:
    virtual ~TextSurface() = default;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Ends the page: what follows goes on a fresh one.
    virtual void NewPage() {}
    // What is measured and drawn from now on is of this size; Normal until told otherwise.
    virtual void SetTextSize(TextSize size) { (void)size; }

    // What the surface knows of its page and font, in report units; 0 where it cannot tell.
    // The report needs them to keep every text inside the page and clear of its neighbours.
    virtual int TextWidth(std::string_view text) const {
        (void)text;
        return 0;
    }
    virtual int PrintableWidth() const { return 0; }
    virtual int PrintableHeight() const { return 0; }
    virtual int LineHeight() const { return 0; }
};

// One printout: the case as it stands (what was typed and ticked, and the texts its last
// ANALYZE left) and the name of its file, which every page's footer carries beside the
// consultation's date. A copy, so that whoever asked is not asked again while the report is
// drawn, however often that is; the case needs no sheet, so a stored visit prints the same way.
struct ReportRequest {
    CaseRecord record;
    std::string fileName; // the document's title; empty reads as "Untitled"

    bool operator==(const ReportRequest&) const = default;
};

// "Tovrin Quendral Version 3.1 Mon DD YYYY HH:MM:SS" for `now` in local time, with English
// month names whatever the process locale. Empty when `now` has no local time or the text
// would not fit in 127 characters.
std::string FormatReportHeader(std::time_t now);

// "Mar 05 2024": the consultation's date as the footer prints it, in English whatever the
// process locale, like the header's date. Empty for a date that is no day of the calendar.
std::string FormatConsultationDate(const CaseDate& date);

// A text that every report prints in the same place, and its room: how far, in report units,
// its line goes on before the next item (or, at the right, before the edge of the narrowest
// page printed on). A text wider than its room runs into its neighbour, so a surface picks its
// font size by these.
struct TextRoom {
    std::string_view text;
    int room;
};

// The labels of the particulars and scores, the list heading, the 112 symptom labels, the
// constitution types' heading and their 20 labels.
std::vector<TextRoom> FixedTextRooms();

// 7.5 inches: what A4 and Letter paper leave inside quarter-inch printer margins, rounded down.
// The layout is drawn for a page at least this wide.
inline constexpr int kLayoutWidth = 4500;

// One text of the report in its place on its page.
struct Placement {
    int x = 0;
    int y = 0;
    std::string text;
    TextSize size = TextSize::Normal;

    bool operator==(const Placement&) const = default;
};

// A page's texts in the order they are drawn.
using ReportPage = std::vector<Placement>;

// The whole report for `report`'s case, laid out on pages of `surface`'s size with its
// measures. Every value keeps its place in the layout where it fits; one that does not is
// wrapped (see the .cpp), and whatever lies below it moves down as far as it must, on to
// further pages if need be. Each page opens with the header and ends with a footer naming the
// case, the consultation's date and "page N of M".
std::vector<ReportPage> LayOutCaseReport(TextSurface& surface, const ReportRequest& report,
                                         std::string_view header);

// Puts `header` in the place of the header that `pages` were laid out with. The header stands
// on a line of its own, so nothing else of the layout depends on its text: pages laid out once
// serve every later moment, each with the clock of its own.
void ReplaceHeader(std::vector<ReportPage>& pages, std::string_view header);

// Draws the pages for which `wanted(number)` holds (numbers from 1; every page when `wanted` is
// empty), starting a new page of the surface between two. Returns how many it drew.
int DrawReportPages(TextSurface& surface, const std::vector<ReportPage>& pages,
                    const std::function<bool(int)>& wanted = {});

// Lays the report out on `surface` and draws all of it.
void DrawCaseReport(TextSurface& surface, const ReportRequest& report, std::string_view header);

} // namespace quendral
