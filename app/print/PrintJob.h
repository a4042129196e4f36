#pragma once

// One print job whose outcome is known. Qt's own CUPS engine hands its spool file to CUPS when
// the painter ends and drops CUPS's answer, so a queue that refuses the job looked like a
// success. Here the page is drawn into a PDF first, and the PDF is then either written to the
// file the user chose or handed to the print queue, each with its result checked.

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace quendral {

struct PrintOption {
    QByteArray name;
    QByteArray value;
};

// Where finished jobs go: the system's print scheduler, or a stand-in in tests.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    // Hands `pdf` to `printer` as one job called `title`. false when the queue did not take
    // it; `cause` then holds the reason, where there is one.
    virtual bool Submit(const QString& printer, const QString& title, const QByteArray& pdf,
                        const QList<PrintOption>& options, QString* cause) = 0;
    // Whether `printer` is stopped: it takes jobs, but they wait in its queue until someone
    // starts it again.
    virtual bool IsStopped(const QString& printer) = 0;
};

// The CUPS scheduler the environment names (CUPS_SERVER, client.conf), as every CUPS client.
PrintQueue& SystemPrintQueue();

// That scheduler as the environment names it: a host, or the path of a local socket.
QString SchedulerName();
// Whether it answers at all.
bool SchedulerAnswers();
// 'The print scheduler "NAME" cannot be reached.'
QString SchedulerUnreachable();
// 'The printer "NAME" is stopped; the job waits in its queue.'
QString PrinterStopped(const QString& printer);

// What a job takes from the printer as the user left it.
struct PrintSettings {
    QString printer;    // the queue; empty when the job goes to `outputFile`
    QString outputFile; // a PDF file, from "Print to File" in the print dialog
    QString title;
    QPageLayout layout;
    int resolution = 1200;
    QList<PrintOption> options; // copies, sides, paper and the dialog's own choices
    QPageRanges pages;          // the pages asked for; empty for all of them
};

PrintSettings SettingsOf(QPrinter& printer);

// Gives `printer` the paper its queue is set up with, as the print dialog does when it opens.
// A QPrinter otherwise starts with the paper of the user's locale on whatever queue it is.
void UseQueueDefaults(QPrinter& printer);

// Draws the job with `draw`, which returns how many pages it drew, and delivers it; a job of
// no pages (a page range past the end) is nothing to deliver, and succeeds. On failure returns
// false with a cause for the user: nothing reached the queue, and no file, not even a part of
// one, was written.
[[nodiscard]] bool RunPrintJob(const PrintSettings& settings, PrintQueue& queue,
                               const std::function<int(QPainter&)>& draw, QString* cause);

} // namespace quendral
