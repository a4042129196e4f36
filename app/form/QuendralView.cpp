#include "QuendralView.h"

#include "DatePicker.h"
#include "MateriaMedica.h"
#include "MiasmDescriptions.h"
#include "PainterSurface.h"
#include "Prompts.h"
#include "RemedyComboBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>
#include <ctime>
#include <limits>
#include <qdrawutil.h>

namespace quendral {

namespace {

QString FromEngine(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToReport(const QString& text) {
    return text.toUtf8().toStdString();
}

// The fields hold line breaks as CR LF, as every text of the engine does; a multi-line
// editor holds them as LF.
QString ToEditor(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
QString FromEditor(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Texts this long are shown from their start again by every push, even when unchanged, which
// brings a scrolled multi-line field back to its first line.
constexpr qsizetype kAlwaysRewriteLength = 256;

// A run of this many characters without a blank is no word of any language: a line break
// must fall inside it anyway.
constexpr qsizetype kUnbrokenRunLength = 1000;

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

// A multi-line field that sets its line breaking for what is pasted before the paste is laid
// out.
class MultiLineField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (source->hasText())
            FitWrapTo(this, source->text(), true);
        QPlainTextEdit::insertFromMimeData(source);
    }
};

Miasm MiasmOfButton(int controlId) {
    switch (controlId) {
    case ctl::kSyphilisButton:
        return Miasm::Syphilis;
    case ctl::kSycosisButton:
        return Miasm::Sycosis;
    case ctl::kTubercularButton:
        return Miasm::Tubercular;
    default:
        return Miasm::Psora;
    }
}

QString CheckBoxName(int controlId) {
    const Indication& ind =
        IndicationCatalogue[static_cast<std::size_t>(IndicationIndexOf(controlId))];
    return ind.kind == IndicationKind::Symptom ? QStringLiteral("symptom%1").arg(ind.number)
                                               : QStringLiteral("constitution%1").arg(ind.number);
}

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

} // namespace

struct CQuendralView::Route {
    int firstId;
    int lastId;
    Notification notification;
    void (CQuendralView::*handler)(int controlId);
};

// clang-format off
const CQuendralView::Route CQuendralView::kMessageMap[] = {
    // controls                                          notification            handler
    {kSymptomControlIds.first,      kSymptomControlIds.last,      Notification::Clicked, &CQuendralView::OnIndicationClicked},
    {kConstitutionControlIds.first, kConstitutionControlIds.last, Notification::Clicked, &CQuendralView::OnIndicationClicked},
    {ctl::kAnalyze,           ctl::kAnalyze,             Notification::Clicked,  &CQuendralView::OnAnalyze},
    {ctl::kPsoraButton,       ctl::kTubercularButton,    Notification::Clicked,  &CQuendralView::OnMiasmButton},
    {ctl::kRemedyList1,       ctl::kRemedyList3,         Notification::CloseUp,  &CQuendralView::OnRemedyCloseUp},
};
// clang-format on

CQuendralView::CQuendralView(AssessmentEngine& engine, QWidget* parent)
    : QScrollArea(parent), m_engine(engine), m_units(SheetFont()) {
    setObjectName(QStringLiteral("caseForm"));
    setAccessibleName(QStringLiteral("Case sheet"));
    m_sheet = new QWidget;
    m_sheet->setObjectName(QStringLiteral("sheet"));
    m_sheet->setFont(SheetFont());
    m_sheet->setFixedSize(m_units.toPixels(kSheetSize).size());
    CreateControls();
    setWidget(m_sheet);
    setWidgetResizable(false);
}

CQuendralView::~CQuendralView() = default;

void CQuendralView::CreateControls() {
    for (const ControlTemplate& t : CaseFormTemplate(m_units)) {
        const QString text = FromEngine(t.text);
        QWidget* widget = nullptr;
        switch (t.kind) {
        case ControlKind::Edit:
            if (t.style & kMultiLine) {
                auto* edit = new MultiLineField(m_sheet);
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
                // Reading a long text back out of the editor costs as much as the text is long,
                // and every click reads every field; so the text is kept here as well and read
                // again only after the user has changed it.
                connect(edit->document(), &QTextDocument::contentsChanged, this,
                        [this, id = t.id] { m_editorTexts[id].current = false; });
            } else {
                auto* edit = new QLineEdit(m_sheet);
                edit->setReadOnly(t.style & kReadOnly);
                // The sheet's fields take text of any length; Qt would cut a paste at 32767.
                edit->setMaxLength(std::numeric_limits<int>::max());
                widget = edit;
            }
            widget->setAccessibleName(text);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(text, m_sheet);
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
            widget = label;
            break;
        }
        case ControlKind::CheckBox:
            widget = new QCheckBox(text, m_sheet);
            break;
        case ControlKind::DatePicker: {
            // Shown for the practitioner's convenience only: nothing reads or prints it.
            auto* date = new DatePicker(m_sheet);
            date->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
            date->setAccessibleName(text);
            widget = date;
            break;
        }
        case ControlKind::PushButton: {
            auto* button = (t.style & kHeavyEdge) ? new HeavyEdgeButton(text, m_sheet)
                                                  : new QPushButton(text, m_sheet);
            button->setDefault(t.style & kDefaultLook);
            button->setAutoDefault(false);
            widget = button;
            break;
        }
        case ControlKind::GroupBox: {
            auto* group = (t.style & kHeavyEdge) ? new HeavyEdgeGroupBox(text, m_sheet)
                                                 : new QGroupBox(text, m_sheet);
            if (t.style & kCentred)
                group->setAlignment(Qt::AlignHCenter);
            group->setFlat(t.style & kFlat);
            widget = group;
            break;
        }
        case ControlKind::DropDownList: {
            auto* list = new RemedyComboBox(m_sheet);
            list->setEditable(false);
            list->setOpenHeight(m_units.toPixels(t.rect).height());
            for (std::string_view name : RemedyListNames)
                AddSorted(*list, FromEngine(name));
            list->setAccessibleName(text);
            connect(list, &RemedyComboBox::closedUp, this,
                    [this, id = t.id] { OnNotify(id, Notification::CloseUp); });
            widget = list;
            break;
        }
        case ControlKind::SymptomBoxes:
        case ControlKind::ConstitutionBoxes:
            // CaseFormTemplate has already expanded these into one row per check box.
            continue;
        }

        QRect place = m_units.toPixels(t.rect);
        if (t.kind == ControlKind::DropDownList) {
            // The rectangle's height is the list opened; closed, it is as tall as its font needs.
            place.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(place);
        widget->setObjectName(t.kind == ControlKind::CheckBox ? CheckBoxName(t.id)
                                                              : FromEngine(t.objectName));
        if (widget->accessibleName().isEmpty())
            widget->setAccessibleName(QString(text).remove(QLatin1Char('&')));

        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, id = t.id] { OnNotify(id, Notification::Clicked); });
        }
        if (t.id != kNoId)
            m_controls.insert(t.id, widget);
    }
    m_remedyCombo2 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList2));
    m_remedyCombo3 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList3));
    m_remedyCombo1 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList1));
}

QString CQuendralView::FieldText(int controlId) const {
    QWidget* field = Control(controlId);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
        EditorText& kept = m_editorTexts[controlId];
        if (!kept.current) {
            kept.text = FromEditor(edit->toPlainText());
            kept.current = true;
            // The user may have added or removed an unbroken run.
            FitWrapTo(edit, kept.text, false);
        }
        return kept.text;
    }
    return static_cast<QLineEdit*>(field)->text();
}

void CQuendralView::SetFieldText(int controlId, const QString& text) {
    QWidget* field = Control(controlId);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
        // The line breaking that suits the new text is set while the cheaper of the two texts
        // is in the field, so that no text is laid out the slow way.
        const bool unbroken = HasUnbrokenRun(text);
        if (unbroken)
            FitWrapTo(edit, text, false);
        edit->setPlainText(ToEditor(text));
        if (!unbroken)
            FitWrapTo(edit, text, false);
    } else
        static_cast<QLineEdit*>(field)->setText(text);
}

void CQuendralView::ShowFromStart(int controlId) {
    QWidget* field = Control(controlId);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
        // What writing the text again shows: the caret on the first character, nothing
        // selected, the first line at the top.
        // Each step only where needed: moving the caret makes Qt measure the whole paragraph
        // it leaves, which for a long text costs as much as a layout.
        const QTextCursor caret = edit->textCursor();
        if (caret.position() != 0 || caret.hasSelection())
            edit->setTextCursor(QTextCursor(edit->document()));
        for (QScrollBar* bar : {edit->verticalScrollBar(), edit->horizontalScrollBar()}) {
            if (bar->value() != bar->minimum())
                bar->setValue(bar->minimum());
        }
    } else {
        // A single-line field given its text again has the caret after its last character.
        auto* line = static_cast<QLineEdit*>(field);
        if (line->hasSelectedText())
            line->deselect();
        const int end = static_cast<int>(line->text().size());
        if (line->cursorPosition() != end)
            line->setCursorPosition(end);
    }
}

void CQuendralView::UpdateData(bool saveAndValidate) {
    for (const FieldBinding& binding : kFieldExchangeOrder) {
        QString& member = this->*binding.member;
        if (saveAndValidate) {
            member = FieldText(binding.controlId);
            continue;
        }
        const QString shown = FieldText(binding.controlId);
        // Texts that share their storage are equal without comparing them character by
        // character, which for a long text takes as long as laying it out would.
        const bool same =
            (member.constData() == shown.constData() && member.size() == shown.size()) ||
            member == shown;
        if (!same) {
            SetFieldText(binding.controlId, member);
        } else if (member.size() >= kAlwaysRewriteLength) {
            // A long text is shown from its start again after every push. Writing the same
            // text again would do that too, but Qt then lays out the whole text anew, which
            // for a long line without blanks takes seconds; moving there costs nothing.
            ShowFromStart(binding.controlId);
        }
    }
}

void CQuendralView::OnNotify(int controlId, Notification notification) {
    for (const Route& route : kMessageMap) {
        if (controlId < route.firstId || controlId > route.lastId ||
            route.notification != notification)
            continue;
        // Pull first so that whatever was typed survives the push that ends every handler.
        UpdateData(true);
        (this->*route.handler)(controlId);
        UpdateData(false);
        return;
    }
}

void CQuendralView::OnInitialUpdate() {
    UpdateData(false);

    if (QWidget* frame = window(); frame && frame != this) {
        if (frame->layout())
            frame->layout()->activate();
        // What the frame needs around its central area (bars, borders) stays the same as the
        // frame shrinks, so the frame that shows the whole sheet is that plus the sheet and
        // this view's own border. The central area is measured rather than this view, whose
        // size is only settled once the window is on screen; at start-up it is not yet.
        const auto* mainWindow = qobject_cast<QMainWindow*>(frame);
        const QWidget* area =
            mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : this;
        const QSize chrome = frame->size() - area->size();
        QSize needed = m_sheet->size() + QSize(2 * frameWidth(), 2 * frameWidth()) + chrome;
        // Where one direction still has to scroll, its scroll bar takes room from the other.
        const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const bool scrollsDown = frame->height() < needed.height();
        const bool scrollsAcross = frame->width() < needed.width();
        if (scrollsDown)
            needed.rwidth() += barWidth;
        if (scrollsAcross)
            needed.rheight() += barWidth;
        const QSize shrunk = frame->size().boundedTo(needed);
        if (shrunk != frame->size())
            frame->resize(shrunk);
    }

    for (QComboBox* list : {m_remedyCombo1, m_remedyCombo2, m_remedyCombo3}) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(0);
    }

    // As a form does, the keyboard starts on the first field in tab order, so that typing
    // goes to "Case #" at once; a field the user is in already keeps the focus.
    const QWidget* focused = window()->focusWidget();
    if (!focused || !m_sheet->isAncestorOf(focused))
        Control(ctl::kCaseNumber)->setFocus(Qt::OtherFocusReason);
}

void CQuendralView::OnIndicationClicked(int controlId) {
    m_engine.ToggleIndication(controlId);
}

void CQuendralView::OnAnalyze(int) {
    const AnalysisResult result = m_engine.RunAnalysis();
    // The box comes up while the sheet still shows the previous result; the texts change only
    // with the push after the user has dismissed it.
    if (result.warning)
        Prompts::Message(this, QMessageBox::Warning, FromEngine(*result.warning));
    m_symptomsSelected = FromEngine(result.countText);
    m_analysisResult = FromEngine(result.resultText);
    m_psoraScore = FromEngine(result.psoraText);
    m_syphilisScore = FromEngine(result.syphilisText);
    m_sycosisScore = FromEngine(result.sycosisText);
    m_tubercularScore = FromEngine(result.tubercularText);
    if (result.glossaryText)
        m_glossary = FromEngine(*result.glossaryText);
}

void CQuendralView::OnMiasmButton(int controlId) {
    m_miasmDescription = FromEngine(MiasmDescription(MiasmOfButton(controlId)));
}

void CQuendralView::OnRemedyCloseUp(int controlId) {
    QComboBox* list = qobject_cast<QComboBox*>(Control(controlId));
    const int position = list->currentIndex();
    if (position < 0 || position >= kMateriaMedicaCount)
        return;
    const QString text = FromEngine(MateriaMedicaTexts[static_cast<std::size_t>(position)]);
    switch (controlId) {
    case ctl::kRemedyList1:
        m_materiaMedica1 = text;
        break;
    case ctl::kRemedyList2:
        m_materiaMedica2 = text;
        break;
    default:
        m_materiaMedica3 = text;
        break;
    }
}

ReportFields CQuendralView::PullReportFields() {
    // The page shows what the screen shows now, text typed since the last command included.
    UpdateData(true);
    return {.caseNumber = ToReport(m_caseNumber),
            .patientName = ToReport(m_patientName),
            .age = ToReport(m_age),
            .height = ToReport(m_height),
            .weight = ToReport(m_weight),
            .address = ToReport(m_address),
            .homePhone = ToReport(m_homePhone),
            .email = ToReport(m_email),
            .analyzedBy = ToReport(m_analyzedBy),
            .symptomsSelected = ToReport(m_symptomsSelected),
            .prescription = ToReport(m_prescription),
            .psoraScore = ToReport(m_psoraScore),
            .syphilisScore = ToReport(m_syphilisScore),
            .sycosisScore = ToReport(m_sycosisScore),
            .tubercularScore = ToReport(m_tubercularScore),
            .analysisResult = ToReport(m_analysisResult)};
}

namespace {

class ContentRecorder : public TextSurface {
public:
    void TextOut(int x, int y, std::string_view text) override {
        content += QByteArray::number(x) + ',' + QByteArray::number(y) + ',' +
                   QByteArray::number(qsizetype(text.size())) + ':' +
                   QByteArray(text.data(), qsizetype(text.size()));
    }
    QByteArray content;
};

} // namespace

QByteArray CQuendralView::ReportContent() {
    ContentRecorder recorder;
    const ReportFields fields = PullReportFields();
    DrawCaseReport(recorder, m_engine, fields, FormatReportHeader(std::time(nullptr)));
    UpdateData(false);
    return recorder.content;
}

void CQuendralView::OnPrint(QPainter& painter) {
    const ReportFields fields = PullReportFields();
    RenderCaseReportPage(painter, m_engine, fields, FormatReportHeader(std::time(nullptr)));
    UpdateData(false);
}

} // namespace quendral
