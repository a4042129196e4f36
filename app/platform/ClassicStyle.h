#pragma once

// The application's style with two habits of the classic desktop controls the program was
// designed for, given to the widgets that need them:
//  - a drop-down list opens below its field as a scrolling list of the height it is given,
//    where Fusion would open it as a menu tall enough for every entry;
//  - a disabled menu item can be highlighted, so that its prompt shows on the status bar
//    (Qt's menus tell nothing about an item they will not highlight).
// Being the application's style underneath, it draws its focus mark as well.

#include "app/platform/FocusStyle.h"

namespace quendral {

class ClassicStyle : public FocusStyle {
    Q_OBJECT
public:
    // Gives `widget` the style; the widget owns it.
    static void Apply(QWidget* widget);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    // Draws the highlight under a disabled menu item too, so the user sees which item the
    // prompt belongs to.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    explicit ClassicStyle(QStyle* base);
};

} // namespace quendral
