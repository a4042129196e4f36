#include "ClassicStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace quendral {

ClassicStyle::ClassicStyle(QStyle* base) : QProxyStyle(base) {}

void ClassicStyle::Apply(QWidget* widget) {
    // A base of its own, of the same kind as the application's: a proxy takes ownership of its
    // base, and the application's style must stay the application's.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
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
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace quendral
