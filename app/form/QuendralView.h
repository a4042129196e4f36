#pragma once

// The case sheet: the program's only view. It mirrors the sheet's text fields in the 21
// members of CaseFormFields and routes every click and list close-up through one table to
// its handler, which always runs between a pull of the fields and a push back.

#include "AssessmentEngine.h"
#include "CaseFormFields.h"
#include "CaseReport.h"
#include "DialogUnits.h"

#include <QByteArray>
#include <QHash>
#include <QScrollArea>
#include <functional>

class QComboBox;
class QPaintDevice;
class QPainter;

namespace quendral {

class CQuendralView : public QScrollArea, public CaseFormFields {
    Q_OBJECT
public:
    enum class Notification { Clicked, CloseUp };

    explicit CQuendralView(AssessmentEngine& engine, QWidget* parent = nullptr);
    ~CQuendralView() override;

    // Push the members into the fields, fit the main window to the sheet (never larger than
    // it needs, never grown), and put the three remedy lists back on their first name.
    void OnInitialUpdate();

    // true: every member takes its field's text (pull). false: every field shows its member
    // (push), writing only what differs; a text of 256 characters or more is shown from its
    // start again either way.
    void UpdateData(bool saveAndValidate = true);

    // Entry point of the routing table: runs the handler for this control and notification,
    // if there is one, between a pull and a push.
    void OnNotify(int controlId, Notification notification);

    // The sheet's controls by id, and the sheet itself.
    QWidget* Control(int controlId) const { return m_controls.value(controlId); }
    QWidget* Sheet() const { return m_sheet; }
    const DialogUnits& Units() const { return m_units; }

    // The print hook: draws the case report for this moment on the pages of `painter`'s
    // device, those for which `wanted(number)` holds (all when it is empty), each page's
    // footer naming `fileName`. Returns how many pages it drew.
    int OnPrint(QPainter& painter, const QString& fileName,
                const std::function<bool(int)>& wanted = {});
    // Every text of the report for this moment with its place on its page of `device`, as
    // OnPrint would draw it: equal for two moments exactly when their pages are.
    QByteArray ReportContent(QPaintDevice& device, const QString& fileName);

    QComboBox* m_remedyCombo2 = nullptr;
    QComboBox* m_remedyCombo3 = nullptr;
    QComboBox* m_remedyCombo1 = nullptr;

private:
    struct Route;
    static const Route kMessageMap[];

    void CreateControls();
    void Wire(const ControlTemplate& t, QWidget* widget);
    // Pulls, as every handler does first, and hands the report the fields as now on screen.
    ReportFields PullReportFields(const QString& fileName);
    QString FieldText(int controlId) const;
    void SetFieldText(int controlId, const QString& text);
    // Caret and scroll position as writing the field's text again would leave them.
    void ShowFromStart(int controlId);

    void OnIndicationClicked(int controlId);
    void OnAnalyze(int controlId);
    void OnMiasmButton(int controlId);
    void OnRemedyCloseUp(int controlId);

    AssessmentEngine& m_engine;
    DialogUnits m_units;
    QWidget* m_sheet = nullptr;
    QHash<int, QWidget*> m_controls;

    // The text of each multi-line field as the exchange sees it (CR LF line ends), valid
    // until the field's document changes.
    struct EditorText {
        QString text;
        bool current = false;
    };
    mutable QHash<int, EditorText> m_editorTexts;
};

} // namespace quendral
