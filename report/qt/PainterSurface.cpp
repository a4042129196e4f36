#include "PainterSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace quendral {
namespace {

constexpr double kUnitsPerInch = 600.0;
// Lines of the report are 100 units (1/6 inch) apart.
constexpr double kLineSpacingUnits = 100.0;

constexpr double kLargestPointSize = 10.0;
constexpr double kSmallestPointSize = 6.0;
constexpr double kPointSizeStep = 0.5;

QString ToQString(std::string_view text) {
    // The view hands over its fields as UTF-8, so a name like "Łukasz" prints as typed.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt draws CR and LF as nothing at all, which would run the lines of a multi-line field into
// each other ("1M][Caclarea"); a blank for each keeps them apart and still on the one line.
QString ForDrawing(std::string_view text) {
    QString drawn = ToQString(text);
    for (QChar& ch : drawn) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            ch = QLatin1Char(' ');
        }
    }
    return drawn;
}

bool FitsTheLayout(const QFont& font, QPaintDevice& device) {
    const QFontMetricsF metrics(font, &device);
    const double dotsPerUnitX = device.logicalDpiX() / kUnitsPerInch;
    const double dotsPerUnitY = device.logicalDpiY() / kUnitsPerInch;
    if (metrics.height() > kLineSpacingUnits * dotsPerUnitY) {
        return false;
    }
    // Half a blank at least between a label and what follows it on the line, or "Age=" and
    // the age, or two symptoms side by side, would read as one.
    const double gap = metrics.horizontalAdvance(QChar(' ')) / 2;
    return std::ranges::all_of(FixedTextRooms(), [&](const TextRoom& fixed) {
        return metrics.horizontalAdvance(ToQString(fixed.text)) + gap <= fixed.room * dotsPerUnitX;
    });
}

// One plain sans-serif font for the whole page, as large as the line spacing and the room of
// every fixed text allow on this device. Which sans-serif font a machine substitutes varies,
// so the size is measured rather than assumed.
QFont ReportFont(QPaintDevice& device) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    for (double size = kLargestPointSize; size > kSmallestPointSize; size -= kPointSizeStep) {
        font.setPointSizeF(size);
        if (FitsTheLayout(font, device)) {
            return font;
        }
    }
    font.setPointSizeF(kSmallestPointSize);
    return font;
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter)
    : m_painter(painter), m_dotsPerUnitX(painter.device()->logicalDpiX() / kUnitsPerInch),
      m_dotsPerUnitY(painter.device()->logicalDpiY() / kUnitsPerInch),
      m_ascent(QFontMetricsF(painter.font(), painter.device()).ascent()) {}

void PainterSurface::TextOut(int x, int y, std::string_view text) {
    const QPointF baseline(x * m_dotsPerUnitX, y * m_dotsPerUnitY + m_ascent);
    m_painter.drawText(baseline, ForDrawing(text));
}

int PainterSurface::TextWidth(std::string_view text) const {
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    // Rounded up, so that a text said to fit does fit.
    return static_cast<int>(
        std::ceil(metrics.horizontalAdvance(ForDrawing(text)) / m_dotsPerUnitX));
}

int PainterSurface::PrintableWidth() const {
    return static_cast<int>(m_painter.device()->width() / m_dotsPerUnitX);
}

int PainterSurface::LineHeight() const {
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    return static_cast<int>(std::ceil(metrics.lineSpacing() / m_dotsPerUnitY));
}

void RenderCaseReportPage(QPainter& painter, const AssessmentEngine& engine,
                          const ReportFields& fields, std::string_view header) {
    painter.save();
    painter.setFont(ReportFont(*painter.device()));
    PainterSurface surface(painter);
    DrawCaseReport(surface, engine, fields, header);
    painter.restore();
}

} // namespace quendral
