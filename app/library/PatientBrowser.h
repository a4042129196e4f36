#pragma once

// The case library's patients and their visits, as a widget for a window to hold: a search
// field that narrows the list at each keystroke (case and accents aside, over the name and the
// case number), the patients in a sortable table, the selected patient's visits newest first,
// and the buttons that ask for something to be done with them. It is handed the library's
// overview as a value and never reads the library itself: what a button asks for goes out as a
// signal carrying ids, for the window that owns the library to do.

#include "store/CaseLibrary.h"
#include "store/LibraryModel.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace quendral {

class PatientListModel;
class VisitListModel;

class PatientBrowser : public QWidget {
    Q_OBJECT
public:
    explicit PatientBrowser(QWidget* parent = nullptr);
    ~PatientBrowser() override;

    // Shows `overview` in place of what was shown. The search text, the sort, the selected
    // patient and visits and the list's scroll position stay as they were where they still
    // exist, so that a refresh made because another room saved something does not disturb
    // whoever is at the list. Taken by value so that a caller done with it can move it in.
    void SetOverview(store::LibraryOverview overview);

    std::optional<store::PatientId> CurrentPatient() const;
    // The visit selected in the visits table, when exactly one is.
    std::optional<store::VisitId> CurrentVisit() const;
    // The selected visits of the current patient, oldest first.
    std::vector<store::VisitId> SelectedVisits() const;

    // What the last overview holds of a patient or a visit; null for an id it does not hold.
    const store::PatientEntry* PatientById(const store::PatientId& id) const;
    const store::VisitEntry* VisitById(const store::VisitId& id) const;

    // Makes the patient current (clearing a search that hides them), or a visit and its
    // patient: for a window that has just saved one. False for an id the overview does not
    // hold.
    bool SelectPatient(const store::PatientId& id);
    bool SelectVisit(const store::VisitId& id);

signals:
    void OpenVisitRequested(QString visitId);
    void FollowUpRequested(QString patientId);
    // `visitIds` are the two visits selected, oldest first; empty for the patient's latest two.
    void CompareRequested(QString patientId, QStringList visitIds);
    void CourseRequested(QString patientId);
    void ExportVisitRequested(QString visitId);
    void ConsentRequested(QString patientId);
    void ExportPatientRequested(QString patientId);
    void EraseRequested(QString patientId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(const QString& typed);
    // Into the list from the search field: the current patient, or the first one shown.
    void EnterList();
    void PatientChanged();
    // Selects the chosen patient and visits where the list shows them; the patient's row, or
    // -1.
    int RestoreChoice();
    // The visits of the patient at `patient` in the overview (none for -1), with the chosen
    // ones selected, or else the newest.
    void ShowVisitsOf(int patient);
    void MakeCurrentRow(int row);
    void OpenCurrentVisit();
    void UpdateButtons();
    void UpdateCount();
    void ShowDamaged();
    // The position in the overview of the selected patient; -1 for none.
    int CurrentPatientIndex() const;
    // Positions in the overview of the selected visits, oldest first.
    std::vector<int> SelectedVisitIndexes() const;
    std::vector<QString> SelectedVisitIds() const;

    PatientListModel* m_patients;
    VisitListModel* m_visits;
    QLineEdit* m_search;
    QLabel* m_count;
    QTableView* m_patientTable;
    QTableView* m_visitTable;
    QLabel* m_damaged;
    QPushButton* m_open;
    QPushButton* m_followUp;
    QPushButton* m_compare;
    QPushButton* m_course;
    QPushButton* m_exportVisit;
    QToolButton* m_patientMenu;
    // The patient and visits the user chose, by id: a search that hides them and a refresh
    // leave them chosen, and they are selected again as soon as they are shown.
    QString m_chosenPatient;
    std::vector<QString> m_chosenVisits;
    // Set while the program rather than the user changes a selection.
    bool m_restoring = false;
};

} // namespace quendral
