#pragma once

// Positions on the case sheet are given in dialog units, which scale with the sheet's font:
// a horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height. Laying the sheet out in these units keeps every label in its box
// whatever font size the platform picks.

#include <QFont>
#include <QRect>

namespace quendral {

struct DuRect {
    int x, y, w, h;
    friend bool operator==(const DuRect&, const DuRect&) = default;
};

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int ToPixelsX(int du) const;
    int ToPixelsY(int du) const;
    // Each edge is mapped on its own, so neighbouring controls stay flush after rounding.
    QRect ToPixels(const DuRect& r) const;

    // Width of `text` in dialog units, rounded up.
    int TextWidth(const QString& text) const;

private:
    QFont m_font;
    int m_baseX;
    int m_baseY;
};

// The font the sheet is laid out in: a sans serif of the platform at a fixed pixel size,
// chosen so that every label fits the box the layout table gives it.
QFont SheetFont();

} // namespace quendral
