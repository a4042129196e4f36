#pragma once

#include <QAbstractItemView>
#include <QComboBox>

namespace quendral {

// A drop-down list that reports when its list part closes, however it closed: a choice, the
// same choice again, Escape, or a click elsewhere. The materia medica viewers answer that
// moment rather than every change of selection, so stepping through the closed list with the
// arrow keys changes the name shown but not the text beneath it.
class RemedyComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void hidePopup() override {
        const bool wasOpen = view() && view()->isVisible();
        QComboBox::hidePopup();
        // A choice made in the open list becomes the current entry only after the list has
        // closed, so the notice is posted to follow it: the handler reads the new choice.
        if (wasOpen)
            QMetaObject::invokeMethod(this, &RemedyComboBox::closedUp, Qt::QueuedConnection);
    }

signals:
    void closedUp();
};

} // namespace quendral
