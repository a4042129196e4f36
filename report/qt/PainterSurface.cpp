#include "report/qt/PainterSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace quendral {
namespace {

constexpr double kUnitsPerInch = 600.0;
// Lines of the report are 100 units (1/6 inch) apart.
constexpr double kLineSpacingUnits = 100.0;

constexpr double kLargestPointSize = 10.0;
constexpr double kSmallestPointSize = 6.0;
constexpr double kPointSizeStep = 0.5;
// The footer's text, against the body's.
constexpr double kSmallTextScale = 0.75;

QString ToQString(std::string_view text) {
    // The view hands over its fields as UTF-8, so a name like "Łukasz" prints as typed.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt draws CR and LF as nothing at all, which would run the remedies of the analysis result,
// kept on one line with their breaks, into each other ("1M][Caclarea"); a blank for each keeps
// them apart.
QString ForDrawing(std::string_view text) {
    QString drawn = ToQString(text);
    for (QChar& ch : drawn) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            ch = QLatin1Char(' ');
        }
    }
    return drawn;
}

// How much of the layout's size a report unit keeps on this device: 1, or less on a page
// narrower than the layout.
double ScaleFor(const QPaintDevice& device) {
    const double widthInUnits = device.width() * kUnitsPerInch / device.logicalDpiX();
    return std::min(1.0, widthInUnits / kLayoutWidth);
}

bool FitsTheLayout(const QFont& font, QPaintDevice& device, double dotsPerUnitX,
                   double dotsPerUnitY) {
    const QFontMetricsF metrics(font, &device);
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

QFont ReportFontOfSize(double pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

// One plain sans-serif font for the whole page, as large as the line spacing and the room of
// every fixed text allow on this device. Which sans-serif font a machine substitutes varies,
// so the size is measured rather than assumed. Measuring takes a while and the preview asks
// on every paint, so the answer is kept for each resolution and scale (on the one thread
// that draws).
double ReportPointSize(QPaintDevice& device, double dotsPerUnitX, double dotsPerUnitY) {
    static std::map<std::tuple<int, int, double>, double> known;
    const auto key = std::tuple(device.logicalDpiX(), device.logicalDpiY(), dotsPerUnitX);
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    double size = kLargestPointSize;
    while (size > kSmallestPointSize &&
           !FitsTheLayout(ReportFontOfSize(size), device, dotsPerUnitX, dotsPerUnitY)) {
        size -= kPointSizeStep;
    }
    known.emplace(key, size);
    return size;
}

} // namespace

PainterSurface::PainterSurface(QPaintDevice& device, QPainter* painter)
    : m_device(device), m_painter(painter),
      m_dotsPerUnitX(device.logicalDpiX() / kUnitsPerInch * ScaleFor(device)),
      m_dotsPerUnitY(device.logicalDpiY() / kUnitsPerInch * ScaleFor(device)),
      m_fonts{ReportFontOfSize(ReportPointSize(device, m_dotsPerUnitX, m_dotsPerUnitY)),
              ReportFontOfSize(ReportPointSize(device, m_dotsPerUnitX, m_dotsPerUnitY) *
                               kSmallTextScale)},
      m_metrics{QFontMetricsF(m_fonts[0], &device), QFontMetricsF(m_fonts[1], &device)} {
    if (m_painter != nullptr) {
        m_painter->setFont(m_fonts[0]);
    }
}

void PainterSurface::TextOut(int x, int y, std::string_view text) {
    if (m_painter == nullptr) {
        return;
    }
    // Qt places text by its baseline, the report by its top.
    const QPointF baseline(x * m_dotsPerUnitX, y * m_dotsPerUnitY + Metrics().ascent());
    m_painter->drawText(baseline, ForDrawing(text));
}

void PainterSurface::NewPage() {
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(&m_device)) {
        paged->newPage();
    }
}

void PainterSurface::SetTextSize(TextSize size) {
    m_size = size;
    if (m_painter != nullptr) {
        m_painter->setFont(m_fonts[static_cast<std::size_t>(size)]);
    }
}

int PainterSurface::TextWidth(std::string_view text) const {
    // Rounded up, so that a text said to fit does fit.
    return static_cast<int>(
        std::ceil(Metrics().horizontalAdvance(ForDrawing(text)) / m_dotsPerUnitX));
}

int PainterSurface::PrintableWidth() const {
    return static_cast<int>(m_device.width() / m_dotsPerUnitX);
}

int PainterSurface::PrintableHeight() const {
    return static_cast<int>(m_device.height() / m_dotsPerUnitY);
}

int PainterSurface::LineHeight() const {
    return static_cast<int>(std::ceil(Metrics().lineSpacing() / m_dotsPerUnitY));
}

int RenderCaseReport(QPainter& painter, const ReportRequest& report, std::string_view header,
                     const std::function<bool(int)>& wanted) {
    PainterSurface measure(*painter.device());
    return RenderReportPages(painter, LayOutCaseReport(measure, report, header), wanted);
}

int RenderReportPages(QPainter& painter, const std::vector<ReportPage>& pages,
                      const std::function<bool(int)>& wanted) {
    painter.save();
    PainterSurface surface(*painter.device(), &painter);
    const int drawn = DrawReportPages(surface, pages, wanted);
    painter.restore();
    return drawn;
}

} // namespace quendral
