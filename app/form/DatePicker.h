#pragma once

#include "store/CaseFile.h"

#include <QChildEvent>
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
        // The calendar is built when it first drops down, not with the sheet: most cases never
        // open it, and building it took a noticeable share of the program's start.
        setCalendarPopup(true);
        // Said here, though it is Qt's own range too: a case file with a date outside it is
        // refused, as the field would otherwise change the date without a word.
        setDateRange(QDate(kEarliestCaseDate.year, kEarliestCaseDate.month, kEarliestCaseDate.day),
                     QDate(kLatestCaseDate.year, kLatestCaseDate.month, kLatestCaseDate.day));
    }

    // Steps the part of the date the keyboard is on (the day where it is on none) by `steps`,
    // as Up and Down do: for assistive technology's Increase and Decrease.
    void StepCurrentPart(int steps) {
        if (currentSection() == NoSection)
            setCurrentSection(DaySection);
        stepBy(steps);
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

    void childEvent(QChildEvent* event) override {
        // The calendar's drop-down is a child window of the field, made when first needed.
        if (event->added() && event->child()->isWidgetType())
            event->child()->installEventFilter(this);
        QDateEdit::childEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
            auto* popup = static_cast<QWidget*>(watched);
            const QPoint corner = mapToGlobal(QPoint(width(), height()));
            popup->move(corner.x() - popup->width(), corner.y());
        }
        return QDateEdit::eventFilter(watched, event);
    }
};

} // namespace quendral
