#pragma once

// The case sheet: the program's only view. It mirrors the sheet's text fields in the 21
// members of CaseFormFields and routes every click and list close-up through one table to
// its handler, which always runs between a pull of the fields and a push back.

#include "app/form/CaseFormFields.h"
#include "app/form/DialogUnits.h"
#include "app/session/CaseEditor.h"
#include "report/CaseReport.h"

#include <QByteArray>
#include <QHash>
#include <QScrollArea>
#include <functional>

class QComboBox;
class QPaintDevice;
class QPainter;

namespace quendral {

class CQuendralView : public QScrollArea, public CaseFormFields, public CaseEditor {
    Q_OBJECT
public:
    enum class Notification { Clicked, Toggled, CloseUp };

    explicit CQuendralView(QWidget* parent = nullptr);
    ~CQuendralView() override;

    // Push the members into the fields, fit the main window to the sheet (never larger than
    // it needs, never grown), and put the three remedy lists back on their first name.
    void OnInitialUpdate() override;

    // The case as the sheet shows it now: pulls the fields (as every handler does first) and
    // takes the ticks, which always match the boxes.
    CaseRecord PullCase() override;
    // The same case read off the sheet as it shows it now, without the pull and push that
    // would move the caret of a field or bring a long text back to its start.
    CaseRecord CaseShown() const;
    // Shows `record` on a sheet as the program starts it: its texts, date and ticks, the
    // reference texts empty, then the initial
    // update. Nothing of the case shown before remains.
    void ShowCase(const CaseRecord& record) override;

    // true: every member takes its field's text (pull). false: every field shows its member
    // (push), writing only what differs; a text of 256 characters or more is shown from its
    // start again either way.
    void UpdateData(bool saveAndValidate = true);

    // Entry point of the routing table: runs the handler for this control and notification,
    // if there is one, between a pull and a push.
    void OnNotify(int controlId, Notification notification);

    const IndicationTicks& Ticks() const { return m_ticks; }
    bool AnalysisDone() const { return m_analysisDone; }

    // The sheet's controls by id (the sheet itself is the scroll area's widget()).
    QWidget* Control(int controlId) const { return m_controls.value(controlId); }

    // The order in which Tab takes the 112 symptoms, and a screen reader finds them: as the
    // sheet has always laid them down (by control id, "1. Abscess" the 98th of them), or in
    // the order of their numbers. The sheet's order is the default.
    void SetSymptomsInNumberOrder(bool inNumberOrder);

    // The print hook: the case as the report prints it at this moment, text typed since the
    // last command included, each page's footer naming `fileName`. Pulls the fields and pushes
    // them back, as every handler does.
    ReportRequest ReportToPrint(const QString& fileName);
    // The same case read off the sheet as it shows it now, without the pull and push: for the
    // preview, which looks again at every paint and must not move the caret of a field or
    // bring a long text back to its start each time.
    ReportRequest ReportShown(const QString& fileName) const;

signals:
    // The practitioner changed the case: typed in a particular, moved the date, ticked a box or
    // ran ANALYZE to a different result. Not sent for what the program itself writes, nor for
    // the reference texts, which are no part of the case.
    void CaseEdited();
    // The practitioner asked, beside ANALYZE, to see the working of its result.
    void ExplainRequested();

public:
    QComboBox* m_remedyCombo2 = nullptr;
    QComboBox* m_remedyCombo3 = nullptr;
    QComboBox* m_remedyCombo1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Route;
    static const Route kMessageMap[];

    void CreateControls();
    void Wire(const ControlTemplate& t, QWidget* widget);
    // Pulls, as every handler does first, and hands the report the fields as now on screen.
    QString FieldText(int controlId) const;
    void SetFieldText(int controlId, const QString& text);
    // Caret and scroll position as writing the field's text again would leave them.
    void ShowFromStart(int controlId);
    // Scrolls the sheet so that as much of `control` shows as the view has room for.
    void Reveal(QWidget* control);
    void OnFocusChanged(QWidget* old, QWidget* now);
    // Shows a scroll bar only where the sheet is more than a rounding pixel larger than the view.
    void FitScrollBars();
    // After the push that ends a handler: what it showed, told to those who hear the sheet
    // rather than see it (see Announcement).
    void Announce();

    void OnIndicationToggled(int controlId);
    void OnAnalyze(int controlId);
    void OnExplain(int controlId);
    // Explain is offered once there is a result to explain.
    void ShowExplainable();
    void OnMiasmButton(int controlId);
    void OnRemedyCloseUp(int controlId);

    // Which boxes are ticked, and whether ANALYZE has run for this case (whatever its
    // outcome: a report printed after a warned-about ANALYZE still heads its symptom list).
    IndicationTicks m_ticks{};
    bool m_analysisDone = false;
    DialogUnits m_units;
    // Set while the program itself writes a field, whose change is then no edit of the user's.
    bool m_writing = false;
    QWidget* m_sheet = nullptr;
    QHash<int, QWidget*> m_controls;
    // The controls between which the symptoms stand in the focus order: the last that takes
    // the keyboard before them, and the first control after them.
    QWidget* m_beforeSymptoms = nullptr;
    QWidget* m_afterSymptoms = nullptr;

    // The text of each multi-line field as the exchange sees it (CR LF line ends), valid
    // until the field's document changes.
    struct EditorText {
        QString text;
        bool current = false;
    };
    mutable QHash<int, EditorText> m_editorTexts;

    // What a handler showed, in words, on a named control: the control takes them as its
    // description and, where `focus` is set, the keyboard, so that a screen reader reads them
    // out at once (it reads the description of the control it is on as it changes, and that of
    // a control the keyboard comes to). ANALYZE tells its outcome on the result field; a miasm
    // button, the description it brought up; a remedy list, the text it filled.
    struct Announcement {
        int controlId = kNoId;
        QString text;
        bool focus = false;
    };
    Announcement m_announcement;
};

} // namespace quendral
