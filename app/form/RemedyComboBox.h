#pragma once

#include "app/platform/ClassicStyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>

namespace quendral {

// A drop-down list that reports when its list part closes, however it closed: a choice, the
// same choice again, Escape, or a click elsewhere. The materia medica viewers answer that
// moment rather than every change of selection, so stepping through the closed list with the
// arrow keys changes the name shown but not the text beneath it.
//
// Open, field and list together are as tall as the sheet gives it, and the list scrolls.
class RemedyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit RemedyComboBox(QWidget* parent = nullptr) : QComboBox(parent) {
        ClassicStyle::Apply(this);
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    // The height of field and open list together, in pixels; 0 leaves the list as Qt sizes it.
    void SetOpenHeight(int pixels) { m_openHeight = pixels; }
    int OpenHeight() const { return m_openHeight; }

    void showPopup() override {
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        if (m_openHeight <= height() || !popup->isVisible())
            return;
        const QRect field(mapToGlobal(QPoint(0, 0)), size());
        QRect place = popup->geometry();
        place.setHeight(m_openHeight - height());
        // Below the field where the screen has room, as Qt placed it; above it otherwise.
        const QRect area = screen()->availableGeometry();
        if (field.bottom() + place.height() <= area.bottom())
            place.moveTop(field.bottom() + 1);
        else
            place.moveBottom(field.top() - 1);
        popup->setGeometry(place);
    }

    void hidePopup() override {
        const bool wasOpen = view() && view()->isVisible();
        QComboBox::hidePopup();
        // A choice made in the open list becomes the current entry only after the list has
        // closed, so the notice is posted to follow it: the handler reads the new choice.
        if (wasOpen)
            QMetaObject::invokeMethod(this, &RemedyComboBox::ClosedUp, Qt::QueuedConnection);
    }

signals:
    void ClosedUp();

private:
    int m_openHeight = 0;
};

} // namespace quendral
