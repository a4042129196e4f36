#pragma once

// The page rules that every printout besides the case report shares with it: the header at the
// top of each page, lines that fill the page from under it and go on to a fresh one, a text
// wrapped to the room it has, and a small footer naming the printout with "page N of M".

#include "report/CaseReport.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendral {

inline constexpr int kPageLeft = 100;    // the left margin of every line, and the right one
inline constexpr int kPageTop = 300;     // the first line under the header, on every page
inline constexpr int kLineSpacing = 100; // from one line to the next
inline constexpr int kWrapIndent = 200;  // of the lines a wrapped text goes on over
// Between the parts of a footer: a middle dot with a blank either side.
inline constexpr std::string_view kPageFooterJoint = " \xc2\xb7 ";

// Fits `text` into lines no wider than `room`, broken at blanks, and inside a word only where
// the word alone is wider than the room. A surface that cannot measure is taken to fit it all.
std::vector<std::string> WrapToWidth(const TextSurface& surface, std::string_view text, int room);

// The page as the surface measures it, in report units.
struct PageMeasures {
    int width;         // never narrower than the layout
    int contentBottom; // where the lines above the footer end
    int footerY;
};

PageMeasures MeasurePage(TextSurface& surface);

// Lines as they fill the pages, each page opening with `header`: a group of lines that belong
// together (a table row whose text wraps) is never split, and what RepeatOnNewPage names (a
// table's column heads) comes again at the top of every page it goes on to.
class PageFlow {
public:
    PageFlow(const PageMeasures& measures, std::string_view header);

    // Room for `lines` lines from here on this page, or a fresh page.
    void MakeRoom(int lines);
    // `text` at `x`, `line` lines below the current one.
    void Put(int x, std::string text, int line = 0);
    void Advance(int lines = 1);
    // Lays `text` out from `x` to the right edge, going on indented below.
    void Paragraph(const TextSurface& surface, int x, std::string_view text);
    void RepeatOnNewPage(std::function<void(PageFlow&)> repeat);
    // The lines so far on this page: none when it was just opened.
    bool AtTopOfPage() const { return m_y == kPageTop; }
    const PageMeasures& Measures() const { return m_measures; }
    std::vector<ReportPage> Take() { return std::move(m_pages); }

private:
    void Open();

    PageMeasures m_measures;
    std::string m_header;
    std::vector<ReportPage> m_pages;
    std::function<void(PageFlow&)> m_repeat;
    int m_y = kPageTop;
};

// Ends every page with the small footer: `footer` at the left (cut short where it would reach
// the page number) and "page N of M" at the right.
void AddPageFooters(TextSurface& surface, std::vector<ReportPage>& pages,
                    const PageMeasures& measures, std::string_view footer);

} // namespace quendral
