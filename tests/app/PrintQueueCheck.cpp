// The print paths of the window against a real CUPS queue. Not a test of its own: the end-to-end
// print test (tools/print-e2e.sh) runs one function at a time on its private scheduler, after it
// has set the queue up as the function expects, and names the queue in QUENDRAL_E2E_QUEUE.

#include "ProgramFixture.h"
#include "PromptRecorder.h"
#include "TestHome.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/Splash.h"
#include "app/print/PrintPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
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

// Every job the queue has had, finished or not; or only those not finished.
QList<QueuedJob> JobsOf(const QByteArray& queue, int which = CUPS_WHICHJOBS_ALL) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0, which);
    QList<QueuedJob> list;
    for (int i = 0; i < count; ++i)
        list.append({jobs[i].id, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(count, jobs);
    return list;
}

// Chooses `paper` on the page tab of the print dialog as a user would, once the tab is up,
// and closes the tab with OK, or with Cancel when `paper` is Custom. Tells the paper the tab
// showed when it opened.
void AnswerPageTab(QPageSize::PageSizeId paper, QPageSize::PageSizeId* shown) {
    QTimer::singleShot(0, [=] {
        auto* tab = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* papers = tab ? tab->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")) : nullptr;
        if (!papers) {
            AnswerPageTab(paper, shown); // not up yet
            return;
        }
        *shown = papers->currentData().value<QPageSize>().id();
        if (paper == QPageSize::Custom) {
            tab->reject();
            return;
        }
        for (int i = 0; i < papers->count(); ++i) {
            if (papers->itemData(i).value<QPageSize>().id() == paper)
                papers->setCurrentIndex(i);
        }
        tab->accept();
    });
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
        ClosePreview();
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

    // The queue is stopped (cupsdisable): File > Print hands it the job, which waits there,
    // and says so.
    void stoppedPrinterHoldsTheJobAndSaysSo() {
        const qsizetype waiting = JobsOf(m_queue, CUPS_WHICHJOBS_ACTIVE).size();
        PrintThroughTheDialog(true);
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(m_prompts->messages.front().text,
                 QStringLiteral("The printer \"%1\" is stopped; the job waits in its queue.")
                     .arg(QString::fromLocal8Bit(m_queue)));
        QCOMPARE(m_prompts->messages.front().icon, QMessageBox::Information);
        QCOMPARE(JobsOf(m_queue, CUPS_WHICHJOBS_ACTIVE).size(), waiting + 1);
    }

    // Paper chosen on the print dialog's page tab serves the rest of the run, though the
    // queue's own paper is Letter. Chosen for a PDF file, the next print dialog, which opens
    // on the queue, proposes it and shows it on its page tab, and prints on it whether the tab
    // is looked at or not; the preview shows it.
    void paperChosenInTheDialogIsKept() {
        struct Job {
            bool toFile;
            QPageSize::PageSizeId choose; // on the page tab; Custom: leave it with Cancel
            bool openPageTab;
        };
        const QString file = m_home->FilePath(QStringLiteral("first.pdf"));
        QList<QPageSize::PageSizeId> proposed;
        QList<QPageSize::PageSizeId> shown;
        for (const Job& job : {Job{true, QPageSize::A5, true}, Job{false, QPageSize::Custom, true},
                               Job{false, QPageSize::Custom, false}}) {
            m_prompts->Queue([&, job](QDialog& dialog) {
                auto* print = qobject_cast<QPrintDialog*>(&dialog);
                if (!print)
                    return int(QDialog::Rejected);
                // Shown, as exec() would, so that the dialog offers its file entry.
                print->show();
                proposed << print->printer()->pageLayout().pageSize().id();
                auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
                auto* fileName = print->findChild<QLineEdit*>(QStringLiteral("filename"));
                auto* properties = print->findChild<QPushButton*>(QStringLiteral("properties"));
                if (!printers || !fileName || !properties)
                    return int(QDialog::Rejected);
                if (job.toFile) {
                    printers->setCurrentIndex(printers->count() - 1);
                    fileName->setText(file);
                }
                if (job.openPageTab) {
                    shown << QPageSize::Custom;
                    AnswerPageTab(job.choose, &shown.back());
                    properties->click();
                }
                // As the Print button does: the dialog hands its choices to the printer.
                print->accept();
                return print->result();
            });
            Frame()->OnCommand(cmd::kFilePrint);
            QCOMPARE(m_app->Printing().Printer().pageLayout().pageSize().id(), QPageSize::A5);
        }
        QVERIFY(QFile::exists(file));
        QCOMPARE(proposed, (QList{QPageSize::Letter, QPageSize::A5, QPageSize::A5}));
        QCOMPARE(shown, (QList{QPageSize::Letter, QPageSize::A5}));
        QVERIFY(m_prompts->messages.empty());

        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QCOMPARE(Frame()->Preview()->Printer().pageLayout().pageSize().id(), QPageSize::A5);
    }

    // No scheduler answers: the print dialog can offer only a file, and says why.
    void dialogSaysWhyOnlyAFileIsOffered() {
        QString notice;
        m_prompts->Queue([&notice](QDialog& dialog) {
            if (auto* line = dialog.findChild<QLabel*>(QStringLiteral("printerNotice")))
                notice = line->text();
            return int(QDialog::Rejected);
        });
        Frame()->OnCommand(cmd::kFilePrint);
        QCOMPARE(notice, QStringLiteral("No printer can be offered: the print scheduler \"%1\" "
                                        "cannot be reached. The report can still be printed to a "
                                        "file.")
                             .arg(QString::fromLocal8Bit(qgetenv("CUPS_SERVER"))));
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
