#include "app/platform/ClassicStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace quendral {

ClassicStyle::ClassicStyle(QStyle* base) : FocusStyle(base) {}

void ClassicStyle::Apply(QWidget* widget) {
    // A base of its own, of the same kind as the application's: a proxy takes ownership of its
    // base, and the application's style must stay the application's.
    QStyle* base = QStyleFactory::create(BaseStyleName());
    auto* style = new ClassicStyle(base);
    style->setParent(widget);
    widget->setStyle(style);
}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_ComboBox_Popup:
        return 0;
    case SH_Menu_AllowActiveAndDisabled:
        return 1;
    default:
        return FocusStyle::styleHint(hint, option, widget, returnData);
    }
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item && (item->state & State_Selected) &&
        !(item->state & State_Enabled) && item->menuItemType != QStyleOptionMenuItem::Separator) {
        // The base style highlights enabled items only: the bar goes down first, and the
        // item, greyed as it is, on top.
        painter->fillRect(item->rect, item->palette.brush(QPalette::Active, QPalette::Highlight));
        QStyleOptionMenuItem plain = *item;
        plain.state &= ~State_Selected;
        plain.palette.setColor(QPalette::Disabled, QPalette::Text,
                               item->palette.color(QPalette::Active, QPalette::Midlight));
        plain.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                               item->palette.color(QPalette::Active, QPalette::Midlight));
        FocusStyle::drawControl(element, &plain, painter, widget);
        return;
    }
    FocusStyle::drawControl(element, option, painter, widget);
}

} // namespace quendral
