#include "app/print/PrintService.h"

#include "app/platform/Prompts.h"
#include "app/print/PrintDialogs.h"
#include "app/print/PrintJob.h"
#include "app/print/PrintToFileCheck.h"
#include "report/qt/PainterSurface.h"

#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <ctime>

namespace quendral {

namespace {

// Each job starts with every page asked for, as a fresh print dialog would: a range chosen for
// an earlier job, one that left out the first page say, would otherwise quietly print less
// again.
void AskForAllPages(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
}

QString JobTitle(const ReportRequest& report) {
    const std::string& name = report.fileName;
    return name.empty() ? QStringLiteral("Untitled")
                        : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Printing for the desktop happens in a window nobody sees, so every message of a print from
// the command line is also written where the caller can read it.
void SayOnTerminal(const QString& message) {
    for (const QString& line : message.split(u'\n'))
        std::fprintf(stderr, "quendral: %s\n", qPrintable(line));
}

std::string HeaderForNow() {
    return FormatReportHeader(std::time(nullptr));
}

} // namespace

// What a preview's pages were laid out for, and the pages.
struct PrintService::PreviewLayout {
    // The page as PainterSurface measures it.
    struct Page {
        int width;
        int height;
        int dpiX;
        int dpiY;

        bool operator==(const Page&) const = default;
    };
    static Page PageOf(const QPaintDevice& device) {
        return {device.width(), device.height(), device.logicalDpiX(), device.logicalDpiY()};
    }

    // Whether these pages are those of `report` on `device`, whatever the header says.
    bool LaidOutFor(const QPaintDevice& device, const ReportRequest& report) const {
        return page == PageOf(device) && laidOut == report;
    }

    Page page;
    ReportRequest laidOut;
    std::string header;
    std::vector<ReportPage> pages;
};

PrintService::PrintService() : m_queue(&SystemPrintQueue()) {}

PrintService::~PrintService() = default;

QPrinter& PrintService::Printer() {
    if (!m_printer) {
        // Preview, printing without the dialog and the dialog's first proposal all start
        // from the default queue's own paper.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        UseQueueDefaults(*m_printer);
    }
    return *m_printer;
}

int PrintService::Draw(QPainter& painter, const ReportRequest& report,
                       const std::function<bool(int)>& wanted) {
    return RenderCaseReport(painter, report, HeaderForNow(), wanted);
}

int PrintService::DrawPreview(QPainter& painter, const ReportRequest& report) {
    QPaintDevice& device = *painter.device();
    const std::string header = HeaderForNow();
    if (!m_previewLayout || !m_previewLayout->LaidOutFor(device, report)) {
        // Measured as the device will draw it: where the lines of a long value break, and so
        // what each page holds, depends on the device's font.
        PainterSurface measure(device);
        m_previewLayout = std::make_unique<PreviewLayout>(
            PreviewLayout{PreviewLayout::PageOf(device), report, header,
                          LayOutCaseReport(measure, report, header)});
    } else if (m_previewLayout->header != header) {
        ReplaceHeader(m_previewLayout->pages, header);
        m_previewLayout->header = header;
    }
    return RenderReportPages(painter, m_previewLayout->pages);
}

bool PrintService::PreviewIsCurrent(const QPaintDevice& device, const ReportRequest& report) const {
    return m_previewLayout && m_previewLayout->LaidOutFor(device, report) &&
           m_previewLayout->header == HeaderForNow();
}

const std::vector<ReportPage>& PrintService::PreviewReport() const {
    static const std::vector<ReportPage> kNone;
    return m_previewLayout ? m_previewLayout->pages : kNone;
}

bool PrintService::Print(QWidget* parent, const PrintSettings& settings,
                         const ReportRequest& report, QString* cause, QString* notice) {
    return Deliver(
        parent, settings,
        [&report](QPainter& painter, const std::function<bool(int)>& wanted) {
            return Draw(painter, report, wanted);
        },
        cause, notice);
}

bool PrintService::Deliver(QWidget* parent, const PrintSettings& settings,
                           const DrawPages& drawPages, QString* cause, QString* notice) {
    QString why;
    int pages = 0;
    const auto draw = [&drawPages, &settings, &pages](QPainter& painter) {
        pages = drawPages(painter, [&settings](int page) {
            return settings.pages.isEmpty() || settings.pages.contains(page);
        });
        return pages;
    };
    if (RunPrintJob(settings, *m_queue, draw, &why)) {
        // A stopped printer takes the job and holds it: the user must know that it waits.
        if (pages > 0 && !settings.printer.isEmpty() && m_queue->IsStopped(settings.printer)) {
            const QString waits = PrinterStopped(settings.printer);
            Prompts::Message(parent, QMessageBox::Information, waits);
            if (notice)
                *notice = waits;
        }
        return true;
    }
    // The printout is a record of the case: a job that did not go out must never pass for
    // one that did.
    QString message = QStringLiteral("Could not start print job.");
    if (!why.isEmpty())
        message += QLatin1Char('\n') + why;
    Prompts::Message(parent, QMessageBox::Warning, message);
    if (cause)
        *cause = why;
    return false;
}

bool PrintService::AskPrintDialog(QWidget* parent, const QString& title) {
    QPrinter& printer = Printer();
    AskForAllPages(printer);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, 0xFFFF);
    CheckOutputFileOnPrint(dialog);
    AddNotice(dialog, NoPrinterNotice());
    PageSetupKeeper keeper(dialog);
    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return false;
    keeper.Settle();
    return true;
}

bool PrintService::PrintPagesWithDialog(QWidget* parent, const QString& title,
                                        const PageLayout& layOut) {
    if (!AskPrintDialog(parent, title))
        return false;
    QPrinter& printer = Printer();
    return Deliver(
        parent, SettingsOf(printer),
        [&layOut](QPainter& painter, const std::function<bool(int)>& wanted) {
            PainterSurface measure(*painter.device());
            return RenderReportPages(painter, layOut(measure), wanted);
        },
        nullptr, nullptr);
}

void PrintService::PreviewPages(QWidget* parent, const QString& title, const PageLayout& layOut) {
    QPrinter& printer = Printer();
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview - %1").arg(title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&layOut](QPrinter* device) {
                         QPainter painter(device);
                         PainterSurface measure(*device);
                         RenderReportPages(painter, layOut(measure));
                     });
    Prompts::Exec(dialog);
}

QPageLayout PrintService::DefaultPdfLayout() {
    const QPageSize paper(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                              ? QPageSize::Letter
                              : QPageSize::A4);
    return {paper, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch};
}

bool PrintService::ExportPdf(const ReportRequest& report, const QString& path, QString* reason,
                             const QPageLayout& layout) {
    return ExportPagesPdf(
        JobTitle(report),
        [&report](TextSurface& measure) {
            return LayOutCaseReport(measure, report, HeaderForNow());
        },
        path, reason, layout);
}

bool PrintService::ExportPagesPdf(const QString& title, const PageLayout& layOut,
                                  const QString& path, QString* reason, const QPageLayout& layout) {
    PrintSettings settings;
    settings.outputFile = path;
    settings.title = title;
    settings.layout = layout;
    QString why;
    const bool written = RunPrintJob(
        settings, SystemPrintQueue(),
        [&layOut](QPainter& painter) {
            PainterSurface measure(*painter.device());
            return RenderReportPages(painter, layOut(measure));
        },
        &why);
    if (!written && reason)
        *reason = why.isEmpty() ? QStringLiteral("%1 could not be written.").arg(path) : why;
    return written;
}

bool PrintService::PrintWithDialog(QWidget* parent, const ReportRequest& report) {
    if (!AskPrintDialog(parent, JobTitle(report)))
        return false;
    QPrinter& printer = Printer();
    return Print(parent, SettingsOf(printer), report, nullptr, nullptr);
}

bool PrintService::PrintDirect(QWidget* parent, const ReportRequest& report) {
    QPrinter& printer = Printer();
    AskForAllPages(printer);
    printer.setDocName(JobTitle(report));
    return Print(parent, SettingsOf(printer), report, nullptr, nullptr);
}

int PrintService::PrintFromCommandLine(const QString& printerName, const QString& fileName,
                                       const ReportRequest& report) {
    auto fail = [](const QString& message) {
        SayOnTerminal(message);
        Prompts::Message(nullptr, QMessageBox::Warning, message);
        return 1;
    };
    // Without a scheduler no printer is known at all; saying that the printer is not known, or
    // that there is no default one, would send the user to the wrong place.
    if (!SchedulerAnswers())
        return fail(QStringLiteral("Could not start print job.\n") + SchedulerUnreachable());
    const bool named = !printerName.isEmpty();
    const QPrinterInfo target =
        named ? QPrinterInfo::printerInfo(printerName) : QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        return fail(
            named ? QStringLiteral("The printer \"%1\" is not known.").arg(printerName)
                  : QStringLiteral("There is no default printer to print %1 on.").arg(fileName));
    }
    QPrinter printer(target, QPrinter::HighResolution);
    UseQueueDefaults(printer);
    printer.setDocName(JobTitle(report));
    QString cause;
    QString notice;
    if (!Print(nullptr, SettingsOf(printer), report, &cause, &notice)) {
        SayOnTerminal(QStringLiteral("Could not start print job."));
        if (!cause.isEmpty())
            SayOnTerminal(cause);
        return 1;
    }
    // The job is in the queue: a success, but the caller must hear that it waits there.
    if (!notice.isEmpty())
        SayOnTerminal(notice);
    return 0;
}

void PrintService::PageSetup(QWidget* parent) {
    // Qt's page set-up dialog cannot choose the printer on this platform, and its print
    // dialog keeps the paper behind a second dialog that forgets it; the program's own shows
    // printer, paper and orientation together. Accepting it prints nothing: it keeps the
    // choice for every later print of the run.
    PrintSetupDialog dialog(Printer(), parent);
    if (Prompts::Exec(dialog) == QDialog::Accepted)
        dialog.Apply();
}

} // namespace quendral
