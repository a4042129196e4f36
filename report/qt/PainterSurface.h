#pragma once

// Puts the case report on a QPainter: the printer, the print preview or an image.

#include "CaseReport.h"

#include <string_view>

class QPainter;

namespace quendral {

// Draws report units (1/600 inch) on the painter's device at the device's own resolution, so
// the page keeps its designed size on a 300-, 600- or 1200-dpi printer and in the preview.
// The origin is the device's (0, 0): for a QPrinter, the top-left corner of the printable area.
// Text goes out in the painter's font as it was when the surface was made. Texts are UTF-8;
// each CR and LF inside one is drawn as a blank, so a multi-line field stays on its one line
// with its lines kept apart.
class PainterSurface : public TextSurface {
public:
    explicit PainterSurface(QPainter& painter);

    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    // The width of the painter's device: for a QPrinter, its printable area.
    int PrintableWidth() const override;
    int LineHeight() const override;

private:
    QPainter& m_painter;
    double m_dotsPerUnitX;
    double m_dotsPerUnitY;
    double m_ascent; // in device dots: Qt places text by its baseline, the report by its top
};

// Sets the report's font on `painter` and draws the whole report; the painter's state is
// restored afterwards.
void RenderCaseReportPage(QPainter& painter, const AssessmentEngine& engine,
                          const ReportFields& fields, std::string_view header);

} // namespace quendral
