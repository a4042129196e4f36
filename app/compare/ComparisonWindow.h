#pragma once

// Two visits of a patient side by side, and the course of treatment over all of them, in a
// window of its own. It is handed the visits as plain data (the library is not its business):
// both visits are analysed afresh from their ticks, a visit taken under another catalogue is
// marked and shown as stored too, and either page prints or goes to a PDF under a name that
// does not identify the patient.

#include "engine/VisitComparison.h"

#include <QDialog>
#include <QString>
#include <vector>

class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quendral {

class PrintService;

// One of the patient's visits as the library keeps it.
struct ComparableVisit {
    QString id; // the library's id of the visit; never shown
    VisitToCompare visit;
};

// Which page the window opens on.
enum class CompareStart : std::uint8_t {
    LatestTwo, // the latest visit against the one before it
    Course,    // the course of treatment over every visit
};

class ComparisonWindow : public QDialog {
    Q_OBJECT
public:
    // `patientTitle` names the patient in the window's title only: never on a print job or in
    // a file's name. `visits` may come in any order; they are shown in order of date.
    ComparisonWindow(const QString& patientTitle, std::vector<ComparableVisit> visits,
                     PrintService& printing, QWidget* parent = nullptr);

    // Compares the visits at `first` and `second` (places in date order, as the choosers list
    // them).
    void CompareAt(int first, int second);
    void Swap();
    void ShowPage(CompareStart page);

    const std::vector<ComparableVisit>& Visits() const { return m_visits; }
    const VisitComparison& Shown() const { return m_comparison; }
    const std::vector<CourseRow>& Course() const { return m_course; }

    QTabWidget* Pages() const { return m_pages; }
    QComboBox* FirstChooser() const { return m_firstChooser; }
    QComboBox* SecondChooser() const { return m_secondChooser; }
    QPushButton* SwapButton() const { return m_swap; }
    QLabel* Summary() const { return m_summary; }
    QTableWidget* SymptomTable() const { return m_symptoms; }
    QTableWidget* TypeTable() const { return m_types; }
    QTableWidget* MiasmTable() const { return m_miasms; }
    QTableWidget* RemedyTable() const { return m_remedies; }
    QPlainTextEdit* FirstPrescription() const { return m_firstPrescription; }
    QPlainTextEdit* SecondPrescription() const { return m_secondPrescription; }
    QGroupBox* StoredBox() const { return m_storedBox; }
    QTableWidget* StoredTable() const { return m_stored; }
    QTableWidget* CourseTable() const { return m_courseTable; }
    QChartView* CourseChart() const { return m_chart; }

    // What prints, and its job's name: the page in front.
    QString JobTitle() const;

private:
    void Fill();
    void FillCourse();
    void Print();
    void Preview();
    void ExportPdf();

    QString m_patientTitle;
    std::vector<ComparableVisit> m_visits;
    PrintService& m_printing;
    VisitComparison m_comparison;
    std::vector<CourseRow> m_course;

    QTabWidget* m_pages;
    QComboBox* m_firstChooser;
    QComboBox* m_secondChooser;
    QPushButton* m_swap;
    QLabel* m_summary;
    QTableWidget* m_symptoms;
    QTableWidget* m_types;
    QTableWidget* m_miasms;
    QTableWidget* m_remedies;
    QPlainTextEdit* m_firstPrescription;
    QPlainTextEdit* m_secondPrescription;
    QLabel* m_firstPrescriptionLabel;
    QLabel* m_secondPrescriptionLabel;
    QGroupBox* m_storedBox;
    QTableWidget* m_stored;
    QTableWidget* m_courseTable;
    QChartView* m_chart;
};

// Opens the comparison of `visits` (one patient's) over `parent` through Prompts::Exec, on the
// page `start` asks for. With one visit there is nothing to set beside it: the visit is shown
// against itself and the course has its one row. With none the user is told so instead.
void ShowVisitComparison(QWidget* parent, PrintService& printing, const QString& patientTitle,
                         std::vector<ComparableVisit> visits,
                         CompareStart start = CompareStart::LatestTwo);

} // namespace quendral
