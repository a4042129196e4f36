#pragma once

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>

namespace quendral {

// The date in the sheet's top-right corner. Its calendar drops down aligned with the field's
// right edge, so that it opens over the sheet rather than past the window's edge.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr) : QDateEdit(QDate::currentDate(), parent) {
        setCalendarPopup(true);
        calendarWidget()->window()->installEventFilter(this);
    }

protected:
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
