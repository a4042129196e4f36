#pragma once

// The application's style with a focus mark that can be seen. Fusion outlines the focused check
// box in the window colour made a fifth darker and mostly transparent, which against the window
// itself is next to invisible, and gives a focused scroll area (the case sheet, a multi-line
// field with a heavy edge) no mark at all. Here the mark is drawn solid, in the palette's
// highlight made as dark (or as light) as it takes to stand out 3:1 against both the window and
// the field colour, around the label of a check box and over the frame of a scroll area.

#include <QProxyStyle>

namespace quendral {

class FocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Makes this the application's style, over the style the application has now. Once is
    // enough; later calls leave it as it is.
    static void Install();

    // The name QStyleFactory knows the application's own style by, beneath this one.
    static QString BaseStyleName();

    // The colour of the mark for `palette`.
    static QColor MarkColour(const QPalette& palette);

    // The contrast ratio of two colours as WCAG defines it: 1 for equal colours, 21 for black on
    // white.
    static double Contrast(const QColor& a, const QColor& b);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

protected:
    explicit FocusStyle(QStyle* base);
};

} // namespace quendral
