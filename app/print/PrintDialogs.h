#pragma once

// What the program adds to Qt's print dialog, and its own Print Setup dialog. One page set-up
// serves the whole run: the paper and orientation chosen in Print Setup or in the print
// dialog's page tab are what the preview shows and what every later print proposes, until the
// user chooses others or another printer.

#include <QDialog>
#include <QObject>
#include <QPageLayout>
#include <QSet>
#include <QString>

class QComboBox;
class QLabel;
class QPrintDialog;
class QPrinter;
class QRadioButton;

namespace quendral {

// Why a print dialog can offer no printer, only a file: the scheduler cannot be reached, or
// it has no printer set up. Empty when there are printers.
QString NoPrinterNotice();

// Shows `notice` as a line at the top of `dialog`, named "printerNotice"; nothing when it is
// empty.
void AddNotice(QDialog& dialog, const QString& notice);

// Keeps the run's page set-up through one use of Qt's print dialog. On opening, that dialog
// puts a printer that last printed to a file back on a queue, and the page tab it makes for
// the queue starts from the queue's default paper, not the printer's; accepting the dialog
// then hands the tab's paper to the printer. So A5 chosen for one job came back as A4 for the
// next. The tab is therefore shown with the run's paper and orientation, and where the user
// did not choose on it, the printer gets them back once the dialog has been accepted.
class PageSetupKeeper : public QObject {
    Q_OBJECT
public:
    explicit PageSetupKeeper(QPrintDialog& dialog);

    // Call once the dialog has been accepted.
    void Settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowKeptPageSetUp(QDialog& pageTab);

    QPrintDialog& m_dialog;
    QPageLayout m_layout;
    QString m_printerName;
    QSet<QObject*> m_pageTabsSeen;
    bool m_chosenOnPageTab = false;
};

// File > Print Setup: the printer, its paper size and the orientation, kept for every later
// print of the run. Prints nothing.
class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    // Gives the printer what the dialog shows; call once it has been accepted.
    void Apply();

private:
    // Fills the paper sizes for the printer chosen, keeping `keep` where that printer has it
    // and taking its own default paper otherwise.
    void ListPapers(const QPageSize& keep);

    QPrinter& m_printer;
    QComboBox* m_printers;
    QComboBox* m_papers;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

} // namespace quendral
