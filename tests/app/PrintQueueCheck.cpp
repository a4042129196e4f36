// The print paths of the window against a real CUPS queue. Not a test of its own: the end-to-end
// print test (tools/print-e2e.sh) runs one function at a time on its private scheduler, after it
// has set the queue up as the function expects, and names the queue in QUENDRAL_E2E_QUEUE.

#include "Commands.h"
#include "MainFrm.h"
#include "PrintPreview.h"
#include "ProgramFixture.h"
#include "PromptRecorder.h"
#include "QuendralApp.h"
#include "Splash.h"
#include "TestHome.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>
#include <cups/cups.h>
#include <memory>

using namespace quendral;
using quendral::test::ProgramFixture;
using quendral::test::PromptRecorder;

namespace {

struct QueuedJob {
    int id;
    QString title;
};

// Every job the queue has had, finished or not.
QList<QueuedJob> JobsOf(const QByteArray& queue) {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<QueuedJob> list;
    for (int i = 0; i < count; ++i)
        list.append({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(count, jobs);
    return list;
}

} // namespace

class PrintQueueCheck : public QObject, private ProgramFixture {
    Q_OBJECT

    QByteArray m_queue;

    // File > Print with the dialog accepted as it opens. Returns the paper it proposed.
    QPageSize::PageSizeId PrintThroughTheDialog(bool accept) {
        QPageSize::PageSizeId proposed = QPageSize::Custom;
        m_prompts->Queue([&proposed, accept](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            proposed = print->printer()->pageLayout().pageSize().id();
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        Frame()->OnCommand(cmd::kFilePrint);
        return proposed;
    }

private slots:
    void init() {
        m_queue = qgetenv("QUENDRAL_E2E_QUEUE");
        QVERIFY2(!m_queue.isEmpty(), "run by tools/print-e2e.sh, which names its queue");
        OpenHome();
        StartProgram();
    }
    void cleanup() {
        if (m_app)
            Stop();
        m_prompts.reset();
        m_home.reset();
    }

    // The queue's default paper is Letter: the preview shows a Letter page and the print
    // dialog proposes Letter, before the dialog has ever been opened.
    void previewAndDialogUseTheQueuesPaper() {
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QVERIFY(Frame()->Preview());
        QCOMPARE(Frame()->Preview()->Printer().pageLayout().pageSize().id(), QPageSize::Letter);
        Frame()->ClosePreview();
        QCOMPARE(PrintThroughTheDialog(false), QPageSize::Letter);
    }

    // The queue refuses jobs: File > Print says so, with the scheduler's reason, and no job
    // is left in the queue.
    void refusedJobIsReported() {
        const qsizetype before = JobsOf(m_queue).size();
        PrintThroughTheDialog(true);
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        const QStringList lines = m_prompts->messages.front().text.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Could not start print job."));
        QVERIFY2(lines.size() == 2 && !lines.at(1).isEmpty(), qPrintable(lines.join(u'|')));
        QCOMPARE(JobsOf(m_queue).size(), before);
    }

    // The queue takes jobs: File > Print sends one, named after the document.
    void acceptedJobIsNamedAfterTheDocument() {
        const QList<QueuedJob> before = JobsOf(m_queue);
        PrintThroughTheDialog(true);
        QVERIFY(m_prompts->messages.empty());
        const QList<QueuedJob> after = JobsOf(m_queue);
        QCOMPARE(after.size(), before.size() + 1);
        int newest = 0;
        QString title;
        for (const QueuedJob& job : after) {
            if (job.id > newest) {
                newest = job.id;
                title = job.title;
            }
        }
        QCOMPARE(title, QStringLiteral("Untitled"));
    }
};

QTEST_MAIN(PrintQueueCheck)
#include "PrintQueueCheck.moc"
