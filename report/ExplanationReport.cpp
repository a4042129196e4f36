#include "report/ExplanationReport.h"

#include "engine/Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace quendral {

namespace {

// The same page furniture as the case report: its header place, line spacing and footer.
constexpr int kLeft = 100;
constexpr int kHeaderY = 100;
constexpr int kTop = 300; // the first line under the header, on every page
constexpr int kLineSpacing = 100;
constexpr int kShortestPrintableHeight = 6300;
constexpr int kFooterGap = 50;
constexpr int kFooterLineHeight = 70;
constexpr int kFooterSpace = 200;
// A column of numbers up to 2 digits, its code above it, and a gap to the next.
constexpr int kCellWidth = 250;
constexpr int kIndent = 200; // of the lines a wrapped text goes on over
constexpr std::string_view kFooterJoint = " \xc2\xb7 ";

bool IsContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// Fits `text` into lines no wider than `room`, broken at blanks, and inside a word only where
// the word alone is wider than the room. A surface that cannot measure is taken to fit it all.
std::vector<std::string> Wrap(const TextSurface& surface, std::string_view text, int room) {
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

struct Measures {
    int width;
    int contentBottom;
    int footerY;
};

Measures MeasuresOf(TextSurface& surface) {
    Measures m{};
    m.width = std::max(surface.PrintableWidth(), kLayoutWidth);
    const int height =
        surface.PrintableHeight() > 0 ? surface.PrintableHeight() : kShortestPrintableHeight;
    surface.SetTextSize(TextSize::Small);
    const int footerLine = surface.LineHeight() > 0 ? surface.LineHeight() : kFooterLineHeight;
    surface.SetTextSize(TextSize::Normal);
    m.footerY = height - footerLine;
    m.contentBottom = m.footerY - kFooterGap;
    return m;
}

// Lines as they fill the pages: a group of lines that belong together (a grid row whose label
// wraps) is never split, and the grid's heads come again at the top of a page it goes on to.
class Pages {
public:
    Pages(const Measures& measures, std::string_view header)
        : m_measures(measures), m_header(header) {
        Open();
    }

    // Room for `lines` lines from here on this page, or a fresh page.
    void MakeRoom(int lines) {
        if (m_y != kTop && m_y + lines * kLineSpacing > m_measures.contentBottom) {
            Open();
            if (m_repeat)
                m_repeat(*this);
        }
    }
    void Put(int x, std::string text, int line = 0) {
        m_pages.back().push_back({x, m_y + line * kLineSpacing, std::move(text)});
    }
    void Advance(int lines = 1) { m_y += lines * kLineSpacing; }
    // Lays `text` out from `x` to the right edge, going on indented below.
    void Paragraph(const TextSurface& surface, int x, std::string_view text) {
        const int room = m_measures.width - kLeft - x;
        std::vector<std::string> lines = Wrap(surface, text, room);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 1) {
                // The rest goes on indented, and is wrapped again for its narrower room.
                std::string rest;
                for (std::size_t j = 1; j < lines.size(); ++j)
                    rest += (j > 1 ? " " : "") + lines[j];
                std::vector<std::string> indented = Wrap(surface, rest, room - kIndent);
                for (std::string& line : indented) {
                    MakeRoom(1);
                    Put(x + kIndent, std::move(line));
                    Advance();
                }
                return;
            }
            MakeRoom(1);
            Put(x, std::move(lines[i]));
            Advance();
        }
    }
    void RepeatOnNewPage(std::function<void(Pages&)> repeat) { m_repeat = std::move(repeat); }
    std::vector<ReportPage> Take() { return std::move(m_pages); }

private:
    void Open() {
        m_pages.emplace_back();
        m_pages.back().push_back({kLeft, kHeaderY, m_header});
        m_y = kTop;
    }

    Measures m_measures;
    std::string m_header;
    std::vector<ReportPage> m_pages;
    std::function<void(Pages&)> m_repeat;
    int m_y = kTop;
};

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

} // namespace

std::string ExplanationColumnCode(std::size_t column) {
    return "R" + std::to_string(column + 1);
}

int ExplanationColumnX(std::size_t columns, std::size_t column) {
    return kLayoutWidth - static_cast<int>(columns - column) * kCellWidth;
}

std::vector<ReportPage> LayOutExplanationReport(TextSurface& surface,
                                                const Explanation& explanation,
                                                std::string_view fileName,
                                                std::string_view header) {
    const Measures measures = MeasuresOf(surface);
    const std::string name = fileName.empty() ? "Untitled" : std::string(fileName);
    const std::size_t columns = explanation.columns.size();
    const int gridX = ExplanationColumnX(columns, 0);
    const int labelRoom = gridX - kLeft - kLeft / 2;
    Pages pages(measures, header);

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

    const auto heads = [&](Pages& on) {
        on.Put(kLeft, "Indication");
        for (std::size_t c = 0; c < columns; ++c)
            on.Put(ExplanationColumnX(columns, c), ExplanationColumnCode(c));
        on.Advance();
    };
    // The heads, with at least the first row below them.
    pages.MakeRoom(2);
    heads(pages);
    pages.RepeatOnNewPage(heads);
    for (std::size_t r = 0; r < explanation.rows.size(); ++r) {
        const std::vector<std::string> label = Wrap(surface, explanation.rows[r].label, labelRoom);
        const int lines = static_cast<int>(label.size());
        pages.MakeRoom(lines);
        for (int i = 0; i < lines; ++i)
            pages.Put(kLeft, label[static_cast<std::size_t>(i)], i);
        for (std::size_t c = 0; c < columns; ++c) {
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
    pages.MakeRoom(2);
    pages.Put(kLeft, "Miasms");
    pages.Advance();
    for (Miasm m : kAllMiasms) {
        const auto index = static_cast<std::size_t>(m);
        std::string line =
            std::string(MiasmName(m)) + ": " + Number(explanation.miasmScores[index]) + " =";
        const std::vector<int>& rows = explanation.miasmRows[index];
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
    const std::size_t count = laidOut.size();
    surface.SetTextSize(TextSize::Small);
    for (std::size_t number = 1; number <= count; ++number) {
        const std::string pageText =
            "page " + std::to_string(number) + " of " + std::to_string(count);
        const int pageX = measures.width - kLeft - surface.TextWidth(pageText);
        std::string footer = "Explanation" + std::string(kFooterJoint) + name;
        // The file's name may lose its end to the page number; the first page names it whole.
        while (surface.TextWidth(footer) > pageX - kFooterSpace - kLeft && footer.size() > 1) {
            footer.pop_back();
            while (!footer.empty() && IsContinuationByte(footer.back()))
                footer.pop_back();
        }
        laidOut[number - 1].push_back({kLeft, measures.footerY, footer, TextSize::Small});
        laidOut[number - 1].push_back({pageX, measures.footerY, pageText, TextSize::Small});
    }
    surface.SetTextSize(TextSize::Normal);
    return laidOut;
}

} // namespace quendral
