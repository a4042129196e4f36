#include "app/form/SheetControls.h"

#include "app/form/DatePicker.h"
#include "app/form/ReadOnlyField.h"
#include "app/form/RemedyComboBox.h"
#include "reference/MateriaMedica.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <array>
#include <limits>
#include <qdrawutil.h>

namespace quendral {

namespace {

// A run of this many characters without a blank is no word of any language: a line break
// must fall inside it anyway.
constexpr qsizetype kUnbrokenRunLength = 1000;

QString FromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A multi-line field that sets its line breaking for what is pasted before the paste is laid
// out.
//
// The text is taken from the clipboard's data once, and only that copy is used: the data
// belongs to the clipboard, which may replace or delete it whenever events are handled
// (fetching the text from another program on X11 handles some, so may laying out the field),
// and asking it a second time could read what is gone.
class MultiLineField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly() || !source)
            return;
        const QString text = source->text();
        source = nullptr; // not to be touched again
        if (text.isNull())
            return;
        FitWrapTo(this, text, true);
        // What QPlainTextEdit itself does with plain text: insert it at the caret, in place of
        // any selection, and keep the caret in view.
        insertPlainText(text);
        ensureCursorVisible();
    }
};

// A sorted list box files each new name where it belongs alphabetically, case ignored, so a
// name's position is its alphabetical rank whatever order the names arrive in.
void AddSorted(QComboBox& list, const QString& name) {
    int at = 0;
    while (at < list.count() && QString::compare(list.itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    list.insertItem(at, name);
}

// The heavy edge of the classic dialog templates: a raised frame with a line of the face
// colour inside it, then the sunken client edge, then the thin sunken static edge. Returns
// what lies inside.
QRect DrawHeavyEdge(QPainter& painter, const QRect& outer, const QPalette& palette) {
    QRect r = outer;
    qDrawWinPanel(&painter, r, palette, false);
    r.adjust(2, 2, -2, -2);
    qDrawPlainRect(&painter, r, palette.color(QPalette::Button));
    r.adjust(1, 1, -1, -1);
    qDrawWinPanel(&painter, r, palette, true);
    r.adjust(2, 2, -2, -2);
    qDrawShadeRect(&painter, r, palette, true);
    return r.adjusted(1, 1, -1, -1);
}

class HeavyEdgeButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = DrawHeavyEdge(painter, rect(), palette());
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

class HeavyEdgeGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        option.rect = DrawHeavyEdge(painter, rect(), palette());
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
};

// --- One factory for each kind of control -----------------------------------------------------

QWidget* MakeEdit(const ControlTemplate& t, const DialogUnits&, QWidget* sheet) {
    QWidget* widget = nullptr;
    if (t.style & kMultiLine) {
        auto* edit = new MultiLineField(sheet);
        edit->setReadOnly(t.style & kReadOnly);
        edit->setLineWrapMode((t.style & kWordWrap) ? QPlainTextEdit::WidgetWidth
                                                    : QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy((t.style & kVScroll) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((t.style & kHScroll) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        if (t.style & kHeavyEdge) {
            edit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            edit->setLineWidth(2);
        }
        widget = edit;
    } else {
        auto* edit = (t.style & kReadOnly) ? new ReadOnlyField(sheet) : new QLineEdit(sheet);
        // The sheet's fields take text of any length; Qt would cut a paste at 32767.
        edit->setMaxLength(std::numeric_limits<int>::max());
        widget = edit;
    }
    widget->setAccessibleName(FromTable(t.text));
    return widget;
}

QWidget* MakeLabel(const ControlTemplate& t, const DialogUnits&, QWidget* sheet) {
    auto* label = new QLabel(FromTable(t.text), sheet);
    label->setTextFormat(Qt::PlainText);
    // A framed label would otherwise indent its text by half an "x" and clip it.
    label->setIndent(0);
    label->setMargin(0);
    Qt::Alignment align = Qt::AlignLeft;
    if (t.style & kCentred)
        align = Qt::AlignHCenter;
    if (t.style & kRightAligned)
        align = Qt::AlignRight;
    label->setAlignment(align | Qt::AlignVCenter);
    if (t.style & kThinEdge)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QWidget* MakeCheckBox(const ControlTemplate& t, const DialogUnits&, QWidget* sheet) {
    return new QCheckBox(FromTable(t.text), sheet);
}

QWidget* MakeDatePicker(const ControlTemplate& t, const DialogUnits&, QWidget* sheet) {
    // The consultation's date: the case keeps it and the report's footer prints it.
    auto* date = new DatePicker(sheet);
    date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    date->setAccessibleName(FromTable(t.text));
    return date;
}

QWidget* MakePushButton(const ControlTemplate& t, const DialogUnits&, QWidget* sheet) {
    const QString text = FromTable(t.text);
    auto* button =
        (t.style & kHeavyEdge) ? new HeavyEdgeButton(text, sheet) : new QPushButton(text, sheet);
    button->setDefault(t.style & kDefaultLook);
    button->setAutoDefault(false);
    return button;
}

QWidget* MakeGroupBox(const ControlTemplate& t, const DialogUnits&, QWidget* sheet) {
    const QString text = FromTable(t.text);
    auto* group =
        (t.style & kHeavyEdge) ? new HeavyEdgeGroupBox(text, sheet) : new QGroupBox(text, sheet);
    if (t.style & kCentred)
        group->setAlignment(Qt::AlignHCenter);
    group->setFlat(t.style & kFlat);
    return group;
}

QWidget* MakeDropDownList(const ControlTemplate& t, const DialogUnits& units, QWidget* sheet) {
    auto* list = new RemedyComboBox(sheet);
    list->setEditable(false);
    list->SetOpenHeight(units.ToPixels(t.rect).height());
    for (std::string_view name : RemedyListNames)
        AddSorted(*list, FromTable(name));
    list->setAccessibleName(FromTable(t.text));
    // Open, the list part has the keyboard and is read out under the same name.
    list->view()->setAccessibleName(FromTable(t.text));
    return list;
}

using Factory = QWidget* (*)(const ControlTemplate&, const DialogUnits&, QWidget*);

// By ControlKind; the two check-box groups have none, the table expands them first.
// clang-format off
constexpr std::array<Factory, 9> kFactories{
    MakeEdit,           // Edit
    MakeLabel,          // Label
    MakeCheckBox,       // CheckBox
    MakeDatePicker,     // DatePicker
    MakePushButton,     // PushButton
    MakeGroupBox,       // GroupBox
    MakeDropDownList,   // DropDownList
    nullptr,            // SymptomBoxes
    nullptr,            // ConstitutionBoxes
};
// clang-format on
static_assert(static_cast<std::size_t>(ControlKind::ConstitutionBoxes) + 1 == kFactories.size());

} // namespace

bool HasUnbrokenRun(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run >= kUnbrokenRunLength)
            return true;
    }
    return false;
}

// Qt's line breaking looks for the end of the word before it breaks a line inside it, for each
// line anew, so an unbroken megabyte takes minutes to lay out. Where the text holds such a run,
// lines break anywhere instead, which looks the same for that run and costs a single pass.
// `onlyTowardsAnywhere`: the text is being added to, so a run already there may remain.
void FitWrapTo(QPlainTextEdit* edit, QStringView text, bool onlyTowardsAnywhere) {
    if (edit->lineWrapMode() == QPlainTextEdit::NoWrap)
        return;
    const bool unbroken = HasUnbrokenRun(text);
    if (onlyTowardsAnywhere && !unbroken)
        return;
    const QTextOption::WrapMode mode =
        unbroken ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (edit->wordWrapMode() != mode)
        edit->setWordWrapMode(mode);
}

QWidget* MakeControl(const ControlTemplate& row, const DialogUnits& units, QWidget* sheet) {
    const Factory make = kFactories[static_cast<std::size_t>(row.kind)];
    if (!make)
        return nullptr;
    QWidget* widget = make(row, units, sheet);
    QRect place = units.ToPixels(row.rect);
    if (row.kind == ControlKind::DropDownList) {
        // The rectangle's height is the list opened; closed, it is as tall as its font needs.
        place.setHeight(widget->sizeHint().height());
    }
    widget->setGeometry(place);
    widget->setObjectName(FromTable(row.objectName));
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(FromTable(row.text).remove(QLatin1Char('&')));
    return widget;
}

} // namespace quendral
