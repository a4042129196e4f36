#pragma once

// Puts the case report on a QPainter: the printer, the print preview or an image.

#include "report/CaseReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

class QPaintDevice;
class QPainter;

namespace quendral {

// Draws report units (1/600 inch) on a device at the device's own resolution, so the page
// keeps its designed size on a 300-, 600- or 1200-dpi printer and in the preview. On paper
// narrower than the layout (A5, say) the whole page is drawn smaller, in proportion, so that
// nothing runs off its right edge. The origin is the device's (0, 0): for a QPrinter, the
// top-left corner of the printable area. Texts are UTF-8; each CR and LF inside one is drawn
// as a blank.
class PainterSurface : public TextSurface {
public:
    // Measures for `device`, and draws on it through `painter` when given one open on it
    // (the painter's font is the surface's to set while it draws; its other state is kept).
    explicit PainterSurface(QPaintDevice& device, QPainter* painter = nullptr);

    void TextOut(int x, int y, std::string_view text) override;
    // A new sheet of the printer, or page of the preview or PDF; nothing on other devices.
    void NewPage() override;
    void SetTextSize(TextSize size) override;
    int TextWidth(std::string_view text) const override;
    // The device's size: for a QPrinter, its printable area.
    int PrintableWidth() const override;
    int PrintableHeight() const override;
    int LineHeight() const override;

private:
    const QFontMetricsF& Metrics() const { return m_metrics[static_cast<std::size_t>(m_size)]; }

    QPaintDevice& m_device;
    QPainter* m_painter;
    double m_dotsPerUnitX;
    double m_dotsPerUnitY;
    std::array<QFont, 2> m_fonts;           // by TextSize
    std::array<QFontMetricsF, 2> m_metrics; // of m_fonts on the device
    TextSize m_size = TextSize::Normal;
};

// Lays the report out for the painter's device and draws the pages for which `wanted(number)`
// holds (every page when it is empty), a new page of the device between two; the painter's
// state is restored afterwards. Returns how many pages it drew.
int RenderCaseReport(QPainter& painter, const ReportRequest& report, std::string_view header,
                     const std::function<bool(int)>& wanted = {});

// The same for pages already laid out, by a PainterSurface on a device of the same size and
// resolution as the painter's.
int RenderReportPages(QPainter& painter, const std::vector<ReportPage>& pages,
                      const std::function<bool(int)>& wanted = {});

} // namespace quendral
