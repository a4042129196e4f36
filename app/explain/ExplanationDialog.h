#pragma once

// Why this remedy: the explanation grid of a case in a window of its own. One row per ticked
// indication, one column per ranked remedy (the five of the sheet, or ten on request), each
// cell what the indication adds to the remedy, in the repertory custom by weight of type too;
// below it, which indications feed each miasm, the remedies the ranking's order left out of a
// tie, and the selected column read as a sentence. It shows the case as it was when opened:
// the ticks of a copy, never the sheet.

#include "engine/CaseRecord.h"
#include "engine/Explanation.h"

#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QTableWidget;

namespace quendral {

class CQuendralView;
class PrintService;

// Keeps `explain` enabled exactly while `view` shows a result of ANALYZE: checked whenever the
// case changes and whenever a menu holding the action opens.
void KeepEnabledWhileAnalysed(QAction& explain, CQuendralView& view);

class ExplanationDialog : public QDialog {
    Q_OBJECT
public:
    // `fileName` names the case (the document's title) in the window's title and on paper.
    ExplanationDialog(const CaseRecord& record, const QString& fileName, PrintService& printing,
                      QWidget* parent = nullptr);

    // Shows the explanation of `record` through Prompts::Exec; with nothing ticked there is no
    // ranking to explain, and the user is told so instead.
    static void Show(QWidget* parent, const CaseRecord& record, const QString& fileName,
                     PrintService& printing);

    const Explanation& Shown() const { return m_explanation; }
    QTableWidget* Grid() const { return m_grid; }
    QTableWidget* MiasmGrid() const { return m_miasms; }
    QCheckBox* NextFive() const { return m_nextFive; }
    QLabel* TiedLeftOut() const { return m_tied; }
    QLabel* Sentence() const { return m_sentence; }

    // "no contribution": what an empty cell says to a screen reader.
    static const QString& NoContribution();

private:
    void Fill(int remedies);
    void ShowSentence(int column);
    void Print();
    void Preview();
    // The grid as a PDF file, the same pages as printing, after the usual questions.
    void ExportPdf();

    IndicationTicks m_ticks;
    QString m_fileName;
    PrintService& m_printing;
    Explanation m_explanation;
    QTableWidget* m_grid;
    QTableWidget* m_miasms;
    QCheckBox* m_nextFive;
    QLabel* m_tied;
    QLabel* m_sentence;
};

} // namespace quendral
