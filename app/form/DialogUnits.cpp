#include "app/form/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace quendral {

namespace {

// Rounds like the integer scaling of dialog coordinates has always done: to nearest.
int Scale(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) : m_font(font) {
    const QFontMetrics metrics(font);
    // The average over the letters, as dialog units have always been measured; a font's own
    // "average width" field varies too much between font families.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::ToPixelsX(int du) const {
    return Scale(du, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int du) const {
    return Scale(du, m_baseY, 8);
}

QRect DialogUnits::ToPixels(const DuRect& r) const {
    const int left = ToPixelsX(r.x);
    const int top = ToPixelsY(r.y);
    return {left, top, ToPixelsX(r.x + r.w) - left, ToPixelsY(r.y + r.h) - top};
}

int DialogUnits::TextWidth(const QString& text) const {
    const int px = QFontMetrics(m_font).horizontalAdvance(text);
    return (px * 4 + m_baseX - 1) / m_baseX;
}

QFont SheetFont() {
    // Liberation Sans keeps the proportions of the narrow sans serifs the sheet was designed
    // around: at 13 pixels every label fits its box (tested), where DejaVu Sans, being wider
    // for its letter average, clips "Age:" and "Email:" at any size a screen can hold.
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                 QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

} // namespace quendral
