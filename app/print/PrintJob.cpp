#include "print/PrintJob.h"

#include "shell/AtomicFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace quendral {

namespace {

// Qt's print dialog keeps the CUPS options it offers beyond paper and copies (pages per sheet,
// banners, priority...) on the print engine under this key, as name/value pairs.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

class CupsQueue : public PrintQueue {
public:
    bool Submit(const QString& printer, const QString& title, const QByteArray& pdf,
                const QList<PrintOption>& options, QString* cause) override {
        const QByteArray name = printer.toLocal8Bit();
        const QByteArray jobTitle = title.toUtf8();
        cups_option_t* cupsOptions = nullptr;
        int count = 0;
        for (const PrintOption& option : options)
            count = cupsAddOption(option.name.constData(), option.value.constData(), count,
                                  &cupsOptions);
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                      count, cupsOptions);
        cupsFreeOptions(count, cupsOptions);
        if (job <= 0)
            return Refused(cause);

        bool sent =
            cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                              CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        if (sent) {
            sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                        static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
            // Finishing the document is also what tells whether the scheduler kept it.
            const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            if (sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
                return true;
        }
        QString reason;
        Refused(&reason);
        // A job created but never completed would wait in the queue for ever.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        if (cause)
            *cause = reason;
        return false;
    }

    bool IsStopped(const QString& printer) override {
        const QByteArray name = printer.toLocal8Bit();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return false;
        const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
        const bool stopped = state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED;
        cupsFreeDests(1, dest);
        return stopped;
    }

private:
    static bool Refused(QString* cause) {
        // CUPS's own words for a scheduler that is not there are those of the socket ("No
        // such file or directory"), which would send the user looking for a missing file.
        if (cause)
            *cause = SchedulerAnswers() ? QString::fromUtf8(cupsLastErrorString())
                                        : SchedulerUnreachable();
        return false;
    }
};

QList<PrintOption> OptionsOf(QPrinter& printer) {
    QList<PrintOption> options;
    const QPageSize paper = printer.pageLayout().pageSize();
    if (paper.isValid())
        options.append(PrintOption{"media", paper.key().toUtf8()});
    if (printer.copyCount() > 1) {
        options.append(PrintOption{"copies", QByteArray::number(printer.copyCount())});
        if (printer.collateCopies())
            options.append(PrintOption{"Collate", "True"});
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.append(PrintOption{"sides", "one-sided"});
        break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        options.append(PrintOption{"sides", "two-sided-long-edge"});
        break;
    case QPrinter::DuplexShortSide:
        options.append(PrintOption{"sides", "two-sided-short-edge"});
        break;
    }
    if (QPrintEngine* engine = printer.printEngine()) {
        const QStringList pairs = engine->property(kCupsOptionsKey).toStringList();
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            options.append(PrintOption{pairs.at(i).toUtf8(), pairs.at(i + 1).toUtf8()});
    }
    return options;
}

// Draws the job into a PDF on `device`; `pages` tells how many pages it has. false when the
// PDF could not be made.
bool DrawPdf(QIODevice& device, const PrintSettings& settings,
             const std::function<int(QPainter&)>& draw, int* pages) {
    QPdfWriter writer(&device);
    writer.setResolution(settings.resolution);
    writer.setPageLayout(settings.layout);
    writer.setTitle(settings.title);
    writer.setCreator(QStringLiteral("Quendral"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    *pages = draw(painter);
    return painter.end();
}

} // namespace

PrintQueue& SystemPrintQueue() {
    static CupsQueue queue;
    return queue;
}

QString SchedulerName() {
    return QString::fromLocal8Bit(cupsServer());
}

bool SchedulerAnswers() {
    // Long enough for a scheduler on another machine of the network, short enough for a user
    // waiting on a menu command.
    constexpr int kConnectTimeout = 5000; // milliseconds
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kConnectTimeout, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

QString SchedulerUnreachable() {
    return QStringLiteral("The print scheduler \"%1\" cannot be reached.").arg(SchedulerName());
}

QString PrinterStopped(const QString& printer) {
    return QStringLiteral("The printer \"%1\" is stopped; the job waits in its queue.")
        .arg(printer);
}

PrintSettings SettingsOf(QPrinter& printer) {
    PrintSettings settings;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        settings.printer = printer.printerName();
    else
        settings.outputFile = printer.outputFileName();
    settings.title = printer.docName();
    settings.layout = printer.pageLayout();
    settings.resolution = printer.resolution();
    if (!settings.printer.isEmpty())
        settings.options = OptionsOf(printer);
    if (printer.printRange() == QPrinter::PageRange)
        settings.pages = printer.pageRanges();
    return settings;
}

void UseQueueDefaults(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    const QPrinterInfo queue(printer);
    const QPageSize paper = queue.defaultPageSize();
    if (!queue.isNull() && paper.isValid())
        printer.setPageSize(paper);
}

bool RunPrintJob(const PrintSettings& settings, PrintQueue& queue,
                 const std::function<int(QPainter&)>& draw, QString* cause) {
    auto fail = [cause](const QString& why) {
        if (cause)
            *cause = why;
        return false;
    };
    // The whole PDF is made in memory first: the queue takes it in one piece, and a file is
    // then written with every byte checked (QPdfWriter does not look at what its writes return,
    // and a write cut short by a full disk raises no error of its own).
    QByteArray pdf;
    int pages = 0;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        if (!DrawPdf(buffer, settings, draw, &pages))
            return fail(QString());
    }
    if (pages == 0)
        return true;
    if (!settings.printer.isEmpty())
        return queue.Submit(settings.printer, settings.title, pdf, settings.options, cause);
    if (settings.outputFile.isEmpty()) {
        return fail(SchedulerAnswers() ? QStringLiteral("There is no printer to print on.")
                                       : SchedulerUnreachable());
    }

    // The file appears under its name only once it is complete: a folder that cannot be
    // written or a disk that fills up leaves no part of a report behind, and an older file
    // of that name as it was. It follows the rules of every file the program writes: nothing
    // but a regular file is replaced, and a new one is its owner's alone, since it holds a
    // case. A name the user typed into a folder that is not there is a slip to report, not a
    // folder to make.
    QString why;
    if (!WriteFileAtomically(settings.outputFile, pdf, &why,
                             {.newFileMode = 0600, .createFolder = false}))
        return fail(why);
    return true;
}

} // namespace quendral
