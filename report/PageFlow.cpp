/*
 * Fills pages line by line from one vertical position, m_y, and wraps texts to the widths the
 * surface reports. Callers reserve lines with MakeRoom, place them with Put and move on with
 * Advance; after the first page only MakeRoom opens another, so Put and Advance alone can run past
 * the bottom. Paragraph takes all three steps for each of its lines. MeasurePage has to come
 * before the flow, and AddPageFooters after its last page.
 */
#include "report/PageFlow.h"

#include <algorithm>

namespace quendral {

namespace {

// The same page furniture as the case report: its header place and footer.
constexpr int kHeaderY = 100;
constexpr int kShortestPrintableHeight = 6300;
constexpr int kFooterGap = 50;
constexpr int kFooterLineHeight = 70;
constexpr int kFooterSpace = 200;

// In UTF-8 each byte of a character after its first has the top bits 10: 0xB7 & 0xC0 is 0x80,
// while the lead byte 0xC2 gives 0xC0.
bool IsContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

} // namespace

std::vector<std::string> WrapToWidth(const TextSurface& surface, std::string_view text, int room) {
    if (surface.TextWidth(text) <= room)
        return {std::string(text)};
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string word(text.substr(at, end - at));
        at = end + 1;
        std::string joined = line;
        if (!joined.empty())
            joined += ' ';
        joined += word;
        if (surface.TextWidth(joined) <= room) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
        // A word wider than the whole room goes character by character.
        while (surface.TextWidth(word) > room && word.size() > 1) {
            // At least one whole character is cut each time, even where it alone is too wide, so
            // the loop ends. With room for three letters, "abcde" gives the line "abc", and "de"
            // stays behind for the next word to join.
            std::size_t cut = 1;
            while (cut < word.size()) {
                std::size_t next = cut + 1;
                while (next < word.size() && IsContinuationByte(word[next]))
                    ++next;
                if (surface.TextWidth(std::string_view(word).substr(0, next)) > room)
                    break;
                cut = next;
            }
            while (cut < word.size() && IsContinuationByte(word[cut]))
                ++cut;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

PageMeasures MeasurePage(TextSurface& surface) {
    PageMeasures m{};
    m.width = std::max(surface.PrintableWidth(), kLayoutWidth);
    const int height =
        surface.PrintableHeight() > 0 ? surface.PrintableHeight() : kShortestPrintableHeight;
    // The footer is printed small, so its height is asked at that size. When the surface reports
    // no sizes, the footer stands at 6300 - 70 = 6230 and the lines above must end by 6180.
    surface.SetTextSize(TextSize::Small);
    const int footerLine = surface.LineHeight() > 0 ? surface.LineHeight() : kFooterLineHeight;
    surface.SetTextSize(TextSize::Normal);
    m.footerY = height - footerLine;
    m.contentBottom = m.footerY - kFooterGap;
    return m;
}

PageFlow::PageFlow(const PageMeasures& measures, std::string_view header)
    : m_measures(measures), m_header(header) {
    Open();
}

void PageFlow::MakeRoom(int lines) {
    // A page with nothing under its header is kept, so a group taller than the page causes no
    // empty one. With a bottom of 6180 a line still fits at 6000, ending at 6100, but not at 6100.
    if (m_y != kPageTop && m_y + lines * kLineSpacing > m_measures.contentBottom) {
        Open();
        if (m_repeat)
            m_repeat(*this);
    }
}

void PageFlow::Put(int x, std::string text, int line) {
    m_pages.back().push_back({x, m_y + line * kLineSpacing, std::move(text)});
}

void PageFlow::Advance(int lines) {
    m_y += lines * kLineSpacing;
}

void PageFlow::Paragraph(const TextSurface& surface, int x, std::string_view text) {
    const int room = m_measures.width - kPageLeft - x;
    std::vector<std::string> lines = WrapToWidth(surface, text, room);
    // A text of nothing but blanks, too wide for the room, wraps to no lines at all.
    if (lines.empty())
        return;
    MakeRoom(1);
    Put(x, std::move(lines.front()));
    Advance();
    if (lines.size() == 1)
        return;
    // The rest goes on indented, and is wrapped again for its narrower room.
    std::string rest;
    for (std::size_t j = 1; j < lines.size(); ++j)
        rest += (j > 1 ? " " : "") + lines[j];
    for (std::string& line : WrapToWidth(surface, rest, room - kWrapIndent)) {
        MakeRoom(1);
        Put(x + kWrapIndent, std::move(line));
        Advance();
    }
}

// Takes effect with the next page opened, not the current one; an empty function ends the
// repeating.
void PageFlow::RepeatOnNewPage(std::function<void(PageFlow&)> repeat) {
    m_repeat = std::move(repeat);
}

void PageFlow::Open() {
    m_pages.emplace_back();
    m_pages.back().push_back({kPageLeft, kHeaderY, m_header});
    m_y = kPageTop;
}

void AddPageFooters(TextSurface& surface, std::vector<ReportPage>& pages,
                    const PageMeasures& measures, std::string_view footer) {
    const std::size_t count = pages.size();
    surface.SetTextSize(TextSize::Small);
    for (std::size_t number = 1; number <= count; ++number) {
        const std::string pageText =
            "page " + std::to_string(number) + " of " + std::to_string(count);
        // Worked out for each page, as "page 10 of 12" may be wider than "page 9 of 12"; the text
        // ends at the right margin.
        const int pageX = measures.width - kPageLeft - surface.TextWidth(pageText);
        std::string text(footer);
        // The footer may lose its end to the page number; the first page names it whole.
        while (surface.TextWidth(text) > pageX - kFooterSpace - kPageLeft && text.size() > 1) {
            text.pop_back();
            while (!text.empty() && IsContinuationByte(text.back()))
                text.pop_back();
        }
        pages[number - 1].push_back({kPageLeft, measures.footerY, text, TextSize::Small});
        pages[number - 1].push_back({pageX, measures.footerY, pageText, TextSize::Small});
    }
    surface.SetTextSize(TextSize::Normal);
}

} // namespace quendral
