#include "app/print/PrintJob.h"

#include "files/AtomicFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <dlfcn.h>

namespace quendral {

namespace {

// Qt's print dialog keeps the CUPS options it offers beyond paper and copies (pages per sheet,
// banners, priority...) on the print engine under this key, as name/value pairs.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The CUPS library, loaded when the program first prints rather than linked: it brings a score
// of libraries of its own (encryption, Kerberos, the network's service discovery) that every
// start loaded for a case that was perhaps never printed.
constexpr char kCupsLibrary[] = "libcups.so.2";

struct CupsCalls {
    decltype(&::cupsServer) server;
    decltype(&::ippPort) port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpClose) close;
    decltype(&::cupsAddOption) addOption;
    decltype(&::cupsFreeOptions) freeOptions;
    decltype(&::cupsCreateJob) createJob;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDocument) finishDocument;
    decltype(&::cupsCancelJob2) cancelJob;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsLastErrorString) lastErrorString;
};

struct LoadedCups {
    CupsCalls calls{};
    bool loaded = false;
    QString problem; // why it could not be loaded
};

template <typename Function> bool Take(void* library, const char* name, Function*& function) {
    // POSIX lets a function's address travel through dlsym's void*.
    function = reinterpret_cast<Function*>(::dlsym(library, name));
    return function != nullptr;
}

LoadedCups LoadCups() {
    LoadedCups cups;
    // Kept for the rest of the run: every later print uses it.
    void* library = ::dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        cups.problem = QStringLiteral("The printing library %1 could not be loaded: %2.")
                           .arg(QLatin1String(kCupsLibrary), QString::fromLocal8Bit(::dlerror()));
        return cups;
    }
    CupsCalls& c = cups.calls;
    cups.loaded = Take(library, "cupsServer", c.server) && Take(library, "ippPort", c.port) &&
                  Take(library, "cupsEncryption", c.encryption) &&
                  Take(library, "httpConnect2", c.connect) && Take(library, "httpClose", c.close) &&
                  Take(library, "cupsAddOption", c.addOption) &&
                  Take(library, "cupsFreeOptions", c.freeOptions) &&
                  Take(library, "cupsCreateJob", c.createJob) &&
                  Take(library, "cupsStartDocument", c.startDocument) &&
                  Take(library, "cupsWriteRequestData", c.writeRequestData) &&
                  Take(library, "cupsFinishDocument", c.finishDocument) &&
                  Take(library, "cupsCancelJob2", c.cancelJob) &&
                  Take(library, "cupsGetNamedDest", c.getNamedDest) &&
                  Take(library, "cupsGetOption", c.getOption) &&
                  Take(library, "cupsFreeDests", c.freeDests) &&
                  Take(library, "cupsLastErrorString", c.lastErrorString);
    if (!cups.loaded)
        cups.problem = QStringLiteral("The printing library %1 lacks %2.")
                           .arg(QLatin1String(kCupsLibrary), QString::fromLocal8Bit(::dlerror()));
    return cups;
}

// The calls of the library, or null when it cannot be had; `problem` then says why.
const CupsCalls* Cups(QString* problem = nullptr) {
    static const LoadedCups kCups = LoadCups();
    if (!kCups.loaded && problem)
        *problem = kCups.problem;
    return kCups.loaded ? &kCups.calls : nullptr;
}

class CupsQueue : public PrintQueue {
public:
    bool Submit(const QString& printer, const QString& title, const QByteArray& pdf,
                const QList<PrintOption>& options, QString* cause) override {
        QString problem;
        const CupsCalls* cups = Cups(&problem);
        if (!cups) {
            if (cause)
                *cause = problem;
            return false;
        }
        const QByteArray name = printer.toLocal8Bit();
        const QByteArray jobTitle = title.toUtf8();
        cups_option_t* cupsOptions = nullptr;
        int count = 0;
        for (const PrintOption& option : options)
            count = cups->addOption(option.name.constData(), option.value.constData(), count,
                                    &cupsOptions);
        const int job = cups->createJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(),
                                        count, cupsOptions);
        cups->freeOptions(count, cupsOptions);
        if (job <= 0)
            return Refused(*cups, cause);

        bool sent =
            cups->startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                                CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        if (sent) {
            sent = cups->writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                          static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
            // Finishing the document is also what tells whether the scheduler kept it.
            const ipp_status_t finished = cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData());
            if (sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
                return true;
        }
        QString reason;
        Refused(*cups, &reason);
        // A job created but never completed would wait in the queue for ever.
        cups->cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        if (cause)
            *cause = reason;
        return false;
    }

    bool IsStopped(const QString& printer) override {
        const CupsCalls* cups = Cups();
        if (!cups)
            return false;
        const QByteArray name = printer.toLocal8Bit();
        cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return false;
        const char* state = cups->getOption("printer-state", dest->num_options, dest->options);
        const bool stopped = state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED;
        cups->freeDests(1, dest);
        return stopped;
    }

private:
    static bool Refused(const CupsCalls& cups, QString* cause) {
        // CUPS's own words for a scheduler that is not there are those of the socket ("No
        // such file or directory"), which would send the user looking for a missing file.
        if (cause)
            *cause = SchedulerAnswers() ? QString::fromUtf8(cups.lastErrorString())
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
    const CupsCalls* cups = Cups();
    return cups ? QString::fromLocal8Bit(cups->server()) : QString();
}

bool SchedulerAnswers() {
    const CupsCalls* cups = Cups();
    if (!cups)
        return false;
    // Long enough for a scheduler on another machine of the network, short enough for a user
    // waiting on a menu command.
    constexpr int kConnectTimeout = 5000; // milliseconds
    http_t* http = cups->connect(cups->server(), cups->port(), nullptr, AF_UNSPEC,
                                 cups->encryption(), 1, kConnectTimeout, nullptr);
    if (!http)
        return false;
    cups->close(http);
    return true;
}

QString SchedulerUnreachable() {
    // Without the library no scheduler can be asked at all, and the library is what is wrong.
    QString problem;
    if (!Cups(&problem))
        return problem;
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
