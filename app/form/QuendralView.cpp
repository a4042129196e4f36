#include "QuendralView.h"

#include "MateriaMedica.h"
#include "MiasmDescriptions.h"
#include "PainterSurface.h"
#include "Prompts.h"
#include "RemedyComboBox.h"
#include "SheetControls.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <ctime>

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

QString CheckBoxName(int controlId) {
    const Indication& ind =
        IndicationCatalogue[static_cast<std::size_t>(IndicationIndexOf(controlId))];
    return ind.kind == IndicationKind::Symptom ? QStringLiteral("symptom%1").arg(ind.number)
                                               : QStringLiteral("constitution%1").arg(ind.number);
}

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
        QWidget* widget = MakeControl(t, m_units, m_sheet);
        if (!widget)
            continue;
        if (t.kind == ControlKind::CheckBox)
            widget->setObjectName(CheckBoxName(t.id));
        Wire(t, widget);
        if (t.id != kNoId)
            m_controls.insert(t.id, widget);
    }
    m_remedyCombo2 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList2));
    m_remedyCombo3 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList3));
    m_remedyCombo1 = qobject_cast<QComboBox*>(Control(ctl::kRemedyList1));
}

// Connects a control to the routing table, and a multi-line field to the copy of its text.
void CQuendralView::Wire(const ControlTemplate& t, QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, id = t.id] { OnNotify(id, Notification::Clicked); });
    } else if (auto* list = qobject_cast<RemedyComboBox*>(widget)) {
        connect(list, &RemedyComboBox::closedUp, this,
                [this, id = t.id] { OnNotify(id, Notification::CloseUp); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // Reading a long text back out of the editor costs as much as the text is long, and
        // every click reads every field; so the text is kept here as well and read again only
        // after the user has changed it.
        connect(edit->document(), &QTextDocument::contentsChanged, this,
                [this, id = t.id] { m_editorTexts[id].current = false; });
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
    auto* list = qobject_cast<QComboBox*>(Control(controlId));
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

ReportFields CQuendralView::PullReportFields(const QString& fileName) {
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
            .analysisResult = ToReport(m_analysisResult),
            .fileName = ToReport(fileName)};
}

namespace {

QByteArray Recorded(const std::vector<ReportPage>& pages) {
    QByteArray content;
    for (const ReportPage& page : pages) {
        content += "page;";
        for (const Placement& text : page) {
            content += QByteArray::number(text.x) + ',' + QByteArray::number(text.y) + ',' +
                       QByteArray::number(static_cast<int>(text.size)) + ',' +
                       QByteArray::number(qsizetype(text.text.size())) + ':' +
                       QByteArray(text.text.data(), qsizetype(text.text.size()));
        }
    }
    return content;
}

} // namespace

QByteArray CQuendralView::ReportContent(QPaintDevice& device, const QString& fileName) {
    // Measured as the device will draw it: where the lines of a long value break, and so what
    // each page holds, depends on the device's font.
    PainterSurface measure(device);
    const ReportFields fields = PullReportFields(fileName);
    QByteArray content = Recorded(
        LayOutCaseReport(measure, m_engine, fields, FormatReportHeader(std::time(nullptr))));
    UpdateData(false);
    return content;
}

int CQuendralView::OnPrint(QPainter& painter, const QString& fileName,
                           const std::function<bool(int)>& wanted) {
    const ReportFields fields = PullReportFields(fileName);
    const int drawn =
        RenderCaseReport(painter, m_engine, fields, FormatReportHeader(std::time(nullptr)), wanted);
    UpdateData(false);
    return drawn;
}

} // namespace quendral
