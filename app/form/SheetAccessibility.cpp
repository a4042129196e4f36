#include "app/form/SheetAccessibility.h"

#include "app/form/DatePicker.h"
#include "app/form/ReadOnlyField.h"
#include "app/form/RemedyComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace quendral {

namespace {

// One line of text that a control shows and assistive technology reads through the text
// interface: the characters, where each one stands on screen and which character is at a point.
class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ShownTextAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        startOffset = std::clamp(startOffset, 0, int(shown.size()));
        endOffset = std::clamp(endOffset, startOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Shown().size()); }

    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics = widget()->fontMetrics();
        const QRect area = TextArea();
        const int left = area.left() + metrics.horizontalAdvance(shown.left(offset));
        const int top = area.center().y() - metrics.height() / 2;
        const QRect local(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return {widget()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i) {
            if (characterRect(i).contains(point))
                return i;
        }
        return -1;
    }

    // No caret and nothing selected, unless a subclass has them.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString Shown() const = 0;
    // Where the text stands in the widget.
    virtual QRect TextArea() const = 0;
};

// A drop-down list keeps its name while its entry changes, and reads its entry as its value
// and its text, as a drop-down list of the desktop's own toolkit does.
class NamedListAccessible : public ShownTextAccessible {
public:
    explicit NamedListAccessible(QComboBox* list)
        : ShownTextAccessible(list, QAccessible::ComboBox) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == List()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAbstractItemView* view = List()->view();
        if (!view->isVisible())
            return nullptr;
        const QRect open(view->mapToGlobal(QPoint(0, 0)), view->size());
        return open.contains(x, y) ? child(0) : nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (List()->view()->isVisible())
                List()->hidePopup();
            else
                List()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QString Shown() const override { return List()->currentText(); }
    QRect TextArea() const override {
        QStyleOptionComboBox option;
        option.initFrom(List());
        option.editable = false;
        option.frame = List()->hasFrame();
        option.currentText = List()->currentText();
        return List()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, List());
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// A field the user reads but cannot change: read-only and, unlike Qt's line edits, not
// editable. The user may still move the caret and select in it, to copy a score.
class ReadOnlyFieldAccessible : public ShownTextAccessible {
public:
    explicit ReadOnlyFieldAccessible(QLineEdit* field)
        : ShownTextAccessible(field, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Field()->isReadOnly();
        state.editable = !Field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && Field()->hasSelectedText()) {
            *startOffset = Field()->selectionStart();
            *endOffset = *startOffset + Field()->selectionLength();
        }
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { Field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        Field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }

protected:
    QString Shown() const override { return Field()->text(); }
    QRect TextArea() const override {
        QStyleOptionFrame option;
        option.initFrom(Field());
        option.lineWidth =
            Field()->hasFrame()
                ? Field()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Field())
                : 0;
        return Field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Field());
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

// The date reads as its text, and takes Increase and Decrease as Up and Down do: Qt offers the
// two actions for every spin box but carries them out through a number the date does not
// have, so over the accessibility bus they did nothing.
class DatePickerAccessible : public ShownTextAccessible {
public:
    explicit DatePickerAccessible(DatePicker* date)
        : ShownTextAccessible(date, QAccessible::SpinBox) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Date()->isEnabled() && !Date()->isReadOnly())
            names << increaseAction() << decreaseAction();
        return names;
    }
    void doAction(const QString& action) override {
        if (action == increaseAction() || action == decreaseAction()) {
            if (Date()->isEnabled() && !Date()->isReadOnly())
                Date()->StepCurrentPart(action == increaseAction() ? 1 : -1);
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == increaseAction())
            return {QStringLiteral("Up")};
        if (action == decreaseAction())
            return {QStringLiteral("Down")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    QString Shown() const override { return Date()->text(); }
    QRect TextArea() const override {
        const QLineEdit* field = Date()->findChild<QLineEdit*>();
        return field ? field->geometry() : Date()->rect();
    }

private:
    DatePicker* Date() const { return static_cast<DatePicker*>(widget()); }
};

QAccessibleInterface* SheetAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(RemedyComboBox::staticMetaObject.className())) {
        if (auto* list = qobject_cast<RemedyComboBox*>(object))
            return new NamedListAccessible(list);
    } else if (className == QLatin1String(QComboBox::staticMetaObject.className())) {
        // Any other list that the program has given a name, as Print Setup does its own.
        auto* list = qobject_cast<QComboBox*>(object);
        if (list && !list->accessibleName().isEmpty())
            return new NamedListAccessible(list);
    } else if (className == QLatin1String(ReadOnlyField::staticMetaObject.className())) {
        if (auto* field = qobject_cast<ReadOnlyField*>(object))
            return new ReadOnlyFieldAccessible(field);
    } else if (className == QLatin1String(DatePicker::staticMetaObject.className())) {
        if (auto* date = qobject_cast<DatePicker*>(object))
            return new DatePickerAccessible(date);
    }
    return nullptr;
}

} // namespace

void InstallSheetAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(SheetAccessibleFactory);
}

} // namespace quendral
