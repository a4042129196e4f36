#include "app/form/QuendralView.h"

#include "app/form/DatePicker.h"
#include "app/form/IndicationControls.h"
#include "app/form/RemedyComboBox.h"
#include "app/form/SheetAccessibility.h"
#include "app/form/SheetControls.h"
#include "app/platform/Prompts.h"
#include "engine/Assessment.h"
#include "reference/MateriaMedica.h"
#include "reference/MiasmDescriptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <utility>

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

// Room left round a control scrolled into view, in dialog units, so that the label above or
// before it shows too (the "PRESCRIPTION" over its field stands 9 units above it).
constexpr int kRevealMarginX = 8;
constexpr int kRevealMarginY = 12;

// The outcome of an analysis in one sentence, for those who hear the sheet rather than see it.
QString AnalysisSummary(const AnalysisResult& result) {
    const QString best =
        FromEngine(result.resultText).section(QLatin1String("\r\n"), 0, 0).simplified();
    return QStringLiteral("Number of symptoms selected: %1. Psora %2, Syphilis %3, Sycosis %4, "
                          "Tubercular %5. Best remedy: %6.")
        .arg(FromEngine(result.countText), FromEngine(result.psoraText),
             FromEngine(result.syphilisText), FromEngine(result.sycosisText),
             FromEngine(result.tubercularText), best);
}

QString CheckBoxName(int controlId) {
    const Indication& ind =
        IndicationCatalogue[static_cast<std::size_t>(IndicationIndexOf(controlId))];
    return ind.kind == IndicationKind::Symptom ? QStringLiteral("symptom%1").arg(ind.number)
                                               : QStringLiteral("constitution%1").arg(ind.number);
}

// The controls that tell what their handler showed (see CQuendralView::Announcement).
constexpr std::array<int, 8> kAnnouncingControls{
    ctl::kAnalysisResult,   ctl::kPsoraButton, ctl::kSyphilisButton, ctl::kSycosisButton,
    ctl::kTubercularButton, ctl::kRemedyList1, ctl::kRemedyList2,    ctl::kRemedyList3};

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
    {kSymptomControlIds.first,      kSymptomControlIds.last,      Notification::Toggled, &CQuendralView::OnIndicationToggled},
    {kConstitutionControlIds.first, kConstitutionControlIds.last, Notification::Toggled, &CQuendralView::OnIndicationToggled},
    {ctl::kAnalyze,           ctl::kAnalyze,             Notification::Clicked,  &CQuendralView::OnAnalyze},
    {ctl::kExplain,           ctl::kExplain,             Notification::Clicked,  &CQuendralView::OnExplain},
    {ctl::kPsoraButton,       ctl::kTubercularButton,    Notification::Clicked,  &CQuendralView::OnMiasmButton},
    {ctl::kRemedyList1,       ctl::kRemedyList3,         Notification::CloseUp,  &CQuendralView::OnRemedyCloseUp},
};
// clang-format on

CQuendralView::CQuendralView(QWidget* parent) : QScrollArea(parent), m_units(SheetFont()) {
    setObjectName(QStringLiteral("caseForm"));
    setAccessibleName(QStringLiteral("Case sheet"));
    m_sheet = new QWidget;
    m_sheet->setObjectName(QStringLiteral("sheet"));
    m_sheet->setFont(SheetFont());
    m_sheet->setFixedSize(m_units.ToPixels(kSheetSize).size());
    InstallSheetAccessibility();
    CreateControls();
    ShowExplainable();
    setWidget(m_sheet);
    setWidgetResizable(false);
    connect(qApp, &QApplication::focusChanged, this, &CQuendralView::OnFocusChanged);
}

CQuendralView::~CQuendralView() {
    // The sheet's fields are destroyed after this object has stopped being a view, and the
    // keyboard focus moves among them as they go: no such move may reach the view any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void CQuendralView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    FitScrollBars();
}

void CQuendralView::FitScrollBars() {
    // Where a device pixel is not a whole number of logical ones (a scale factor of 1.5), a
    // window fitted to the sheet can come out a pixel short of it; a scroll bar for that pixel
    // of empty margin would only take a strip of the sheet away.
    const qreal ratio = devicePixelRatioF();
    const int slack = qFuzzyCompare(ratio, std::round(ratio)) ? 0 : 1;
    const QSize room = maximumViewportSize();
    const QSize sheet = m_sheet->size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Each bar, once there, takes its width from the other direction.
    bool across = sheet.width() > room.width() + slack;
    bool down = sheet.height() > room.height() + slack;
    across = sheet.width() > room.width() - (down ? bar : 0) + slack;
    down = sheet.height() > room.height() - (across ? bar : 0) + slack;
    setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CQuendralView::OnFocusChanged(QWidget* old, QWidget* now) {
    // Focus that comes with the window's activation is where the user left it; focus taken by a
    // click is where the user is looking, and scrolling then would move the control from under
    // the pointer before the button is let go.
    if (!old || !now || !m_sheet->isAncestorOf(now) ||
        QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    QWidget* control = now;
    while (control->parentWidget() != m_sheet)
        control = control->parentWidget();
    Reveal(control);
}

void CQuendralView::Reveal(QWidget* control) {
    // Along each axis: the whole control with a margin where the view has room for that, the
    // whole control where it has room for that alone, and its start (top or left) otherwise.
    auto reveal = [](QScrollBar* bar, int start, int length, int viewLength, int margin) {
        const int view = bar->value();
        const int room = std::max(0, std::min(margin, (viewLength - length) / 2));
        int to = view;
        if (length >= viewLength || start - room < view)
            to = start - room;
        else if (start + length + room > view + viewLength)
            to = start + length + room - viewLength;
        if (to != view)
            bar->setValue(to);
    };
    const QRect place = control->geometry();
    reveal(horizontalScrollBar(), place.left(), place.width(), viewport()->width(),
           m_units.ToPixelsX(kRevealMarginX));
    reveal(verticalScrollBar(), place.top(), place.height(), viewport()->height(),
           m_units.ToPixelsY(kRevealMarginY));
}

void CQuendralView::CreateControls() {
    const auto isSymptom = [](int id) {
        return id >= kSymptomControlIds.first && id <= kSymptomControlIds.last;
    };
    bool symptomsSeen = false;
    for (const ControlTemplate& t : CaseFormTemplate(m_units)) {
        QWidget* widget = MakeControl(t, m_units, m_sheet);
        if (!widget)
            continue;
        if (t.kind == ControlKind::CheckBox)
            widget->setObjectName(CheckBoxName(t.id));
        Wire(t, widget);
        if (t.id != kNoId)
            m_controls.insert(t.id, widget);
        if (isSymptom(t.id))
            symptomsSeen = true;
        else if (!symptomsSeen && widget->focusPolicy() != Qt::NoFocus)
            m_beforeSymptoms = widget;
        else if (symptomsSeen && !m_afterSymptoms)
            m_afterSymptoms = widget;
    }
    m_remedyCombo2 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList2));
    m_remedyCombo3 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList3));
    m_remedyCombo1 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList1));
}

void CQuendralView::SetSymptomsInNumberOrder(bool inNumberOrder) {
    std::vector<int> ids;
    for (int number = 1; number <= kSymptomCount; ++number)
        ids.push_back(ControlIdOf(SymptomIndex(number)));
    // The sheet lays them down in ascending control id.
    if (!inNumberOrder)
        std::ranges::sort(ids);
    // Tab: each box follows the one before it. Assistive technology walks the sheet's children
    // in their order, which Qt keeps as their stacking order; the boxes lie side by side, so
    // stacking them differently changes nothing on screen.
    QWidget* previous = m_beforeSymptoms;
    for (int id : ids) {
        QWidget* box = Control(id);
        QWidget::setTabOrder(previous, box);
        box->stackUnder(m_afterSymptoms);
        previous = box;
    }
}

// Connects a control to the routing table, and a multi-line field to the copy of its text.
void CQuendralView::Wire(const ControlTemplate& t, QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        // Every change of a tick ends in toggled(): a click, Space, the toggle action of a
        // screen reader or switch access, a program setting it. clicked() comes with the first
        // two only.
        connect(box, &QCheckBox::toggled, this,
                [this, id = t.id] { OnNotify(id, Notification::Toggled); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, id = t.id] { OnNotify(id, Notification::Clicked); });
    } else if (auto* list = qobject_cast<RemedyComboBox*>(widget)) {
        connect(list, &RemedyComboBox::ClosedUp, this,
                [this, id = t.id] { OnNotify(id, Notification::CloseUp); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // Reading a long text back out of the editor costs as much as the text is long, and
        // every click reads every field; so the text is kept here as well and read again only
        // after the user has changed it.
        connect(edit->document(), &QTextDocument::contentsChanged, this,
                [this, id = t.id] { m_editorTexts[id].current = false; });
    }

    const auto* binding =
        std::find_if(kSheetFields.begin(), kSheetFields.end(),
                     [&t](const SheetField& field) { return field.controlId == t.id; });
    if (binding != kSheetFields.end() && binding->typed) {
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            connect(line, &QLineEdit::textEdited, this, &CQuendralView::CaseEdited);
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            connect(edit, &QPlainTextEdit::textChanged, this, [this] {
                if (!m_writing)
                    emit CaseEdited();
            });
    }
    if (auto* date = qobject_cast<DatePicker*>(widget)) {
        connect(date, &QDateEdit::dateChanged, this, [this] {
            if (!m_writing)
                emit CaseEdited();
        });
    }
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
    const QScopedValueRollback writing(m_writing, true);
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
    for (const SheetField& binding : kSheetFields) {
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
        Announce();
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

CaseRecord CQuendralView::PullCase() {
    UpdateData(true);
    return CaseShown();
}

CaseRecord CQuendralView::CaseShown() const {
    CaseRecord record;
    for (const SheetField& field : kSheetFields) {
        if (field.kept)
            record.*field.kept = ToReport(FieldText(field.controlId));
    }
    const QDate date = static_cast<QDateEdit*>(Control(ctl::kDatePicker))->date();
    record.date = {date.year(), date.month(), date.day()};
    record.ticks = m_ticks;
    record.analysisDone = m_analysisDone;
    return record;
}

void CQuendralView::ShowCase(const CaseRecord& record) {
    // The reference texts belong to no case: the sheet shows them as it does at start.
    for (const SheetField& field : kSheetFields)
        this->*field.member = field.kept ? CaseText(record.*field.kept) : QString();
    // What the last ANALYZE, miasm button or list told assistive technology was of the sheet
    // that goes.
    for (int id : kAnnouncingControls)
        Control(id)->setAccessibleDescription(QString());

    m_ticks = record.ticks;
    m_analysisDone = record.analysisDone;
    ShowExplainable();
    for (int i = 0; i < kIndicationCount; ++i) {
        auto* box = static_cast<QAbstractButton*>(Control(ControlIdOf(i)));
        const QSignalBlocker quiet(box);
        box->setChecked(m_ticks[static_cast<std::size_t>(i)]);
    }
    {
        const QScopedValueRollback writing(m_writing, true);
        static_cast<QDateEdit*>(Control(ctl::kDatePicker))
            ->setDate(QDate(record.date.year, record.date.month, record.date.day));
    }
    OnInitialUpdate();
}

void CQuendralView::OnIndicationToggled(int controlId) {
    const bool ticked = static_cast<QAbstractButton*>(Control(controlId))->isChecked();
    // The case changes only where the tick and the box disagree: a box set to what the case
    // already holds, or a change reported twice, is counted once.
    bool& tick = m_ticks[static_cast<std::size_t>(IndicationIndexOf(controlId))];
    if (tick != ticked) {
        tick = ticked;
        emit CaseEdited();
    }
}

void CQuendralView::OnAnalyze(int) {
    const CaseFormFields before = *this;
    const bool analysedBefore = std::exchange(m_analysisDone, true);
    ShowExplainable();
    const AnalysisResult result = Analyse(m_ticks);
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
    const bool changed =
        std::any_of(kSheetFields.begin(), kSheetFields.end(), [&](const SheetField& field) {
            return field.kept && !field.typed && before.*field.member != this->*field.member;
        });
    // A warning changes nothing of the case: what it leaves on the sheet only says again that
    // nothing is ticked.
    if (!result.warning && (changed || !analysedBefore))
        emit CaseEdited();

    // After a warning the box has said all there is, and the user goes back to the ticks.
    m_announcement = {.controlId = ctl::kAnalysisResult,
                      .text = result.warning ? QString() : AnalysisSummary(result),
                      .focus = !result.warning};
}

void CQuendralView::OnExplain(int) {
    emit ExplainRequested();
}

void CQuendralView::ShowExplainable() {
    Control(ctl::kExplain)->setEnabled(m_analysisDone);
}

void CQuendralView::Announce() {
    const Announcement told = std::exchange(m_announcement, {});
    if (told.controlId == kNoId)
        return;
    // The four buttons share one description field: only the one that filled it describes it.
    if (told.controlId >= ctl::kPsoraButton && told.controlId <= ctl::kTubercularButton) {
        for (int id = ctl::kPsoraButton; id <= ctl::kTubercularButton; ++id)
            Control(id)->setAccessibleDescription(QString());
    }
    QWidget* control = Control(told.controlId);
    control->setAccessibleDescription(told.text);
    if (told.focus && !control->hasFocus())
        control->setFocus(Qt::OtherFocusReason);
}

void CQuendralView::OnMiasmButton(int controlId) {
    m_miasmDescription = FromEngine(MiasmDescription(MiasmOfButton(controlId)));
    m_announcement = {.controlId = controlId, .text = m_miasmDescription, .focus = true};
}

void CQuendralView::OnRemedyCloseUp(int controlId) {
    auto* list = qobject_cast<QComboBox*>(Control(controlId));
    const int position = list->currentIndex();
    if (position < 0 || position >= kMateriaMedicaCount)
        return;
    const QString text = FromEngine(MateriaMedicaTexts[static_cast<std::size_t>(position)]);
    m_announcement = {.controlId = controlId, .text = text, .focus = true};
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

ReportRequest CQuendralView::ReportShown(const QString& fileName) const {
    return {.record = CaseShown(), .fileName = ToReport(fileName)};
}

ReportRequest CQuendralView::ReportToPrint(const QString& fileName) {
    // The page shows what the screen shows now, text typed since the last command included;
    // the fields are pulled and pushed as every handler does.
    UpdateData(true);
    ReportRequest request = ReportShown(fileName);
    UpdateData(false);
    return request;
}

} // namespace quendral
