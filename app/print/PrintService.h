#pragma once

// Everything the program prints goes through here. The application owns one for the run: it
// keeps the printer with the run's page set-up, knows where jobs go (the system's print
// scheduler, or a stand-in a test puts in its place), names each job after the case's file,
// and tells the user when a job did not go out or waits in a stopped queue. The windows ask it
// to print, to preview and to set up the page, and hand it the report to draw; it never calls
// them back.

#include "report/CaseReport.h"

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace quendral {

class PrintQueue;
class TextSurface;
struct PrintSettings;

// Pages that are not the case report (the explanation grid, say), laid out on a surface that
// measures as the device will draw. Called again for every device the pages go to.
using PageLayout = std::function<std::vector<ReportPage>(TextSurface& measure)>;

class PrintService {
public:
    PrintService();
    ~PrintService();
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // The printer and page set-up of the run: what the preview shows and what every print
    // proposes, from the default queue's own paper until the user chooses otherwise.
    QPrinter& Printer();
    // Where jobs for a printer go; the system's scheduler unless a test puts a stand-in here.
    void SetQueue(PrintQueue& queue) { m_queue = &queue; }

    // The preview's One Page / Two Page, as the profile keeps it: 0 until somebody chooses.
    int PreviewPages() const { return m_previewPages; }
    void SetPreviewPages(int pages) { m_previewPages = pages; }
    // Whether this run chose it (only a choice of the run's own is written to the profile).
    bool PreviewPagesChosen() const { return m_previewPagesChosen; }
    void ChoosePreviewPages(int pages) {
        m_previewPages = pages;
        m_previewPagesChosen = true;
    }

    // File > Print: the print dialog over `parent`, then the job. false when the user
    // cancelled, or when the job did not go out (the user has been told why).
    bool PrintWithDialog(QWidget* parent, const ReportRequest& report);
    // Prints on the run's printer as it is set up, without a dialog.
    bool PrintDirect(QWidget* parent, const ReportRequest& report);
    // "-p" and "-pt": the report on the printer named, or the default one when `printerName`
    // is empty, with no window; every message also goes to standard error, where the caller
    // of the command can read it. `fileName` names the file in messages. Returns the exit
    // status: 0 when the queue took the job (one that waits in a stopped queue included).
    int PrintFromCommandLine(const QString& printerName, const QString& fileName,
                             const ReportRequest& report);
    // Other pages than the case report, `title` naming the job: the print dialog and the job,
    // as PrintWithDialog; and a preview of them in a box of their own over `parent`.
    bool PrintPagesWithDialog(QWidget* parent, const QString& title, const PageLayout& layOut);
    void PreviewPages(QWidget* parent, const QString& title, const PageLayout& layOut);

    // File > Export as PDF and --export-pdf: the case report as printing draws it, on paper of
    // `layout`, written to `path` as a whole or not at all (a new file its owner's alone). The
    // PDF's title is the job's name, the file's, never the patient's. false with the reason,
    // naming the file, when it could not be written.
    static bool ExportPdf(const ReportRequest& report, const QString& path, QString* reason,
                          const QPageLayout& layout = DefaultPdfLayout());
    // The same for other pages than the case report, `title` naming the PDF.
    static bool ExportPagesPdf(const QString& title, const PageLayout& layOut, const QString& path,
                               QString* reason, const QPageLayout& layout = DefaultPdfLayout());
    // The paper of a PDF made without a printer: A4, or Letter where the locale measures in
    // inches, inside quarter-inch margins.
    static QPageLayout DefaultPdfLayout();

    // File > Print Setup: printer, paper and orientation for the rest of the run.
    void PageSetup(QWidget* parent);

    // One job as already read from its printer: draws it and hands it on. A job that did not
    // go out is told to the user over `parent` and returns false with its cause (empty where
    // none is known); one that waits in a stopped queue is a success that is told all the
    // same, `notice` getting the words. The three ways of printing above end here.
    bool Print(QWidget* parent, const PrintSettings& settings, const ReportRequest& report,
               QString* cause = nullptr, QString* notice = nullptr);

    // The report for this moment on `painter`'s device: the pages for which `wanted` holds
    // (every page when it is empty). Returns how many it drew.
    static int Draw(QPainter& painter, const ReportRequest& report,
                    const std::function<bool(int)>& wanted = {});

    // The preview's pages of the report for this moment on `painter`'s device. The preview
    // looks at its pages far more often than the case changes, and laying out a long case
    // takes far longer than drawing it: the pages are laid out again only when the case or the
    // page is not that of the last time, and otherwise drawn as laid out then, with the
    // header's clock of now. Returns how many it drew.
    int DrawPreview(QPainter& painter, const ReportRequest& report);
    // Whether the pages DrawPreview drew last are those it would draw on `device` now: the
    // same case on the same page, and the header's clock at the same second.
    bool PreviewIsCurrent(const QPaintDevice& device, const ReportRequest& report) const;
    // The pages DrawPreview drew last; none before it first drew.
    const std::vector<ReportPage>& PreviewReport() const;

private:
    // The print dialog for a job named `title`, every page asked for and the paper chosen kept;
    // false when the user turned it down.
    bool AskPrintDialog(QWidget* parent, const QString& title);
    struct PreviewLayout;
    using DrawPages = std::function<int(QPainter&, const std::function<bool(int)>& wanted)>;

    // Draws a job with `drawPages` and hands it on; the end of every way of printing.
    bool Deliver(QWidget* parent, const PrintSettings& settings, const DrawPages& drawPages,
                 QString* cause, QString* notice);

    std::unique_ptr<QPrinter> m_printer;
    PrintQueue* m_queue;
    int m_previewPages = 0;
    bool m_previewPagesChosen = false;
    std::unique_ptr<PreviewLayout> m_previewLayout;
};

} // namespace quendral
