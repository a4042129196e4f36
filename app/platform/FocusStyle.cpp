#include "app/platform/FocusStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace quendral {

namespace {

// WCAG asks 3:1 of a focus mark; a little more keeps it there where a fractional scale factor
// blends the mark's edge with what lies beside it.
constexpr double kMarkContrast = 4.5;

double Luminance(const QColor& colour) {
    auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// A band `width` pixels wide just inside `rect`.
void DrawRing(QPainter& painter, const QRect& rect, int width, const QColor& colour) {
    if (rect.width() <= 2 * width || rect.height() <= 2 * width) {
        painter.fillRect(rect, colour);
        return;
    }
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    const int inner = rect.height() - 2 * width;
    painter.fillRect(QRect(rect.left(), rect.top() + width, width, inner), colour);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top() + width, width, inner), colour);
}

} // namespace

FocusStyle::FocusStyle(QStyle* base) : QProxyStyle(base) {}

void FocusStyle::Install() {
    if (qobject_cast<FocusStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusStyle(QStyleFactory::create(QApplication::style()->name())));
}

QString FocusStyle::BaseStyleName() {
    QStyle* style = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

double FocusStyle::Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusStyle::MarkColour(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor field = palette.color(QPalette::Active, QPalette::Base);
    auto weakest = [&](const QColor& c) {
        return std::min(Contrast(c, window), Contrast(c, field));
    };
    // The highlight keeps its hue and goes darker on light colours, lighter on dark ones.
    const bool light = Luminance(window) + Luminance(field) > 0.4;
    QColor mark = palette.color(QPalette::Active, QPalette::Highlight);
    for (int step = 0; step < 40 && weakest(mark) < kMarkContrast; ++step)
        mark = light ? mark.darker(110) : mark.lighter(110);
    if (weakest(mark) < kMarkContrast)
        mark = palette.color(QPalette::Active, QPalette::WindowText);
    return mark;
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        DrawRing(*painter, option->rect, 1, MarkColour(option->palette));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    // A scroll area's only edge is its frame, so the mark goes over the frame: the edge of the
    // case sheet, of the texts with their heavy edge and of the plain multi-line fields alike.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    if (element == CE_ShapedFrame && area) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        DrawRing(*painter, option->rect, std::clamp(area->frameWidth(), 1, 2),
                 MarkColour(option->palette));
        painter->restore();
    }
    // Fusion marks a focused button by the colour of its outline, which a default button has
    // already; such a button gets the classic ring inside its edge instead.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButton && button &&
        (button->features & QStyleOptionButton::DefaultButton)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        DrawRing(*painter, subElementRect(SE_PushButtonFocusRect, option, widget), 1,
                 MarkColour(option->palette));
        painter->restore();
    }
}

} // namespace quendral
