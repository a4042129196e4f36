#pragma once

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>

namespace quendral {

// The date in the sheet's top-right corner. Its calendar drops down aligned with the field's
// right edge, so that it opens over the sheet rather than past the window's edge.
//
// It keys like a date picker control, not like a spin box: Tab and Shift+Tab leave it at once,
// and Left and Right step between day, month and year.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr) : QDateEdit(QDate::currentDate(), parent) {
        setCalendarPopup(true);
        calendarWidget()->window()->installEventFilter(this);
    }

protected:
    bool focusNextPrevChild(bool next) override {
        // QDateTimeEdit would spend Tab on its next part first, so its own handling is skipped.
        return QAbstractSpinBox::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool left = event->key() == Qt::Key_Left;
        if ((left || event->key() == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
            const int to = currentSectionIndex() + (left ? -1 : 1);
            if (to >= 0 && to < sectionCount())
                QDateEdit::focusNextPrevChild(!left); // selects that part, focus stays
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* popup = calendarWidget()->window();
        if (watched == popup && event->type() == QEvent::Show) {
            const QPoint corner = mapToGlobal(QPoint(width(), height()));
            popup->move(corner.x() - popup->width(), corner.y());
        }
        return QDateEdit::eventFilter(watched, event);
    }
};

} // namespace quendral
