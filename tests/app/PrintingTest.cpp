// Printing and print preview through the real program: the commands, the print dialog answered
// through the prompt seam, and the PDF that comes out, read back with poppler's tools.

#include "ProgramFixture.h"
#include "PromptRecorder.h"
#include "TestHome.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/Splash.h"
#include "app/form/CaseFormFields.h"
#include "app/form/FormTemplate.h"
#include "app/form/IndicationControls.h"
#include "app/form/QuendralView.h"
#include "app/print/PrintJob.h"
#include "app/print/PrintPreview.h"
#include "app/print/PrintService.h"
#include "app/session/QuendralDoc.h"
#include "engine/AssessmentEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quendral;
using quendral::test::ProgramFixture;
using quendral::test::PromptRecorder;
using quendral::test::ReadFile;

namespace {

// Everything of a case that printing must leave alone: the 21 members, what every field shows,
// the ticks, the engine's count, miasm totals and remedy tallies, and AnalysisDone.
struct CaseState {
    QStringList members;
    QStringList fields;
    QStringList ticked;
    std::int32_t selected;
    std::array<std::int32_t, kMiasmCount> miasms;
    RemedyTallies tallies;
    bool analysisDone;

    bool operator==(const CaseState&) const = default;
};

// What one of poppler's tools writes for `arguments`; empty when it could not run.
QString Poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& pdf) {
    return Poppler("pdftotext", {pdf, QStringLiteral("-")});
}

// "Pages", "Page size" and the like, as pdfinfo reports them.
QString PdfInfo(const QString& pdf, const QString& key) {
    for (const QString& line : Poppler("pdfinfo", {pdf}).split(u'\n')) {
        if (line.startsWith(key + u':'))
            return line.sliced(key.size() + 1).trimmed();
    }
    return {};
}

QString PrintLabel(int symptom) {
    const std::string_view label =
        IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(symptom))].printLabel;
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

// Answers the print dialog as a user who prints into a PDF file, after `more` has made any
// further choice on the printer. Records that the dialog was the print dialog.
PromptRecorder::Answer PrintToPdf(const QString& path, bool* seen = nullptr,
                                  const std::function<void(QPrinter&)>& more = {}) {
    return [=](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (!print)
            return int(QDialog::Rejected);
        if (seen)
            *seen = true;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        if (more)
            more(*print->printer());
        return int(QDialog::Accepted);
    };
}

// Answers the print dialog as a user who picks "Print to File", types `path` and presses the
// dialog's own Print button, so that every check the button runs, runs. A dialog that refuses
// the name stays open, and the user then cancels it. `accepted` tells whether it closed on
// Print.
PromptRecorder::Answer PressPrintToFile(const QString& path, bool* accepted) {
    return [=](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (!print)
            return int(QDialog::Rejected);
        print->show(); // the list of printers ends with "Print to File" once the dialog shows
        auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = print->findChild<QDialogButtonBox*>();
        if (!printers || !fileName || !buttons)
            return int(QDialog::Rejected);
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(path);
        buttons->button(QDialogButtonBox::Ok)->click();
        *accepted = !print->isVisible() && print->result() == QDialog::Accepted;
        if (print->isVisible())
            print->reject();
        return print->result();
    };
}

// Puts what `kind` names at `path`: a pipe, a socket, a copy of /dev/null (root only), a
// folder, a read-only or writable (0640) file, or a link to one of them at `elsewhere`.
bool MakeFileOfKind(const QString& kind, const QString& path, const QString& elsewhere) {
    const bool linked = kind.startsWith(QLatin1String("link to"));
    const QString made = linked ? elsewhere : path;
    const QByteArray name = QFile::encodeName(made);
    bool ok = true;
    if (kind.endsWith(QLatin1String("pipe"))) {
        ok = ::mkfifo(name.constData(), 0600) == 0;
    } else if (kind.endsWith(QLatin1String("socket"))) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ok = fd >= 0 && name.size() < qsizetype(sizeof address.sun_path);
        if (ok) {
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        }
        ::close(fd);
    } else if (kind.endsWith(QLatin1String("device"))) {
        ok = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    } else if (kind.endsWith(QLatin1String("folder"))) {
        ok = QDir().mkpath(made);
    } else if (kind.endsWith(QLatin1String("file"))) {
        QFile file(made);
        ok = file.open(QIODevice::WriteOnly) && file.write("an older report") > 0;
        file.close();
        const bool readOnly = kind.contains(QLatin1String("read-only"));
        ok = ok && ::chmod(name.constData(), readOnly ? 0444 : 0640) == 0;
    }
    if (linked || kind == u"dangling link")
        ok = ok && QFile::link(elsewhere, path);
    return ok;
}

struct stat StatOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

// A print queue that takes or refuses every job, as told, and keeps what it was given.
class FakeQueue : public PrintQueue {
public:
    struct Job {
        QString printer;
        QString title;
        QByteArray pdf;
        QList<PrintOption> options;
    };

    bool Submit(const QString& printer, const QString& title, const QByteArray& pdf,
                const QList<PrintOption>& options, QString* cause) override {
        offered.push_back({printer, title, pdf, options});
        if (refusal.isNull())
            return true;
        *cause = refusal;
        return false;
    }
    bool IsStopped(const QString&) override { return stopped; }

    QString refusal; // null: every job is taken
    bool stopped = false;
    std::vector<Job> offered;
};

// Lets files grow only to `bytes` while it lives, as a disk about to fill up would: a write
// past the limit fails (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

} // namespace

class PrintingTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    QString Pdf(const QString& name = QStringLiteral("report.pdf")) const {
        return m_home->FilePath(name);
    }

    void Start() {
        StartProgram();
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    }

    void Type(int id, const QString& text) {
        QWidget* field = View()->Control(id);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // keyClicks takes Latin-1 only; a key with any other letter on it goes in by its text.
    void TypeLetters(int id, const QString& text) {
        QWidget* field = View()->Control(id);
        field->setFocus();
        for (QChar letter : text) {
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(letter), {});
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(letter), {});
        }
    }
    QPushButton* PreviewButton(const char* name) const {
        return Frame()->Preview() ? Frame()->Preview()->findChild<QPushButton*>(name) : nullptr;
    }
    // Symptoms 3 and 83 and one constitution type ticked, then ANALYZE.
    void TickAndAnalyze() {
        BoxNamed(QStringLiteral("symptom3"))->click();
        BoxNamed(QStringLiteral("symptom83"))->click();
        BoxNamed(QStringLiteral("constitution4"))->click();
        qobject_cast<QPushButton*>(View()->Control(ctl::kAnalyze))->click();
    }
    // Every one of the 21 members holds a text, set through the form's own push so that
    // members and fields agree. After TickAndAnalyze() the result holds CR LF line breaks and
    // the glossary is long enough to be rewritten by every push; the others get a format
    // directive and a percent sign that printing must not take for anything else.
    void FillEveryMember() {
        int n = 0;
        for (const SheetField& binding : kSheetFields) {
            QString& member = View()->*binding.member;
            if (member.isEmpty())
                member = QStringLiteral("%d field %1 100%").arg(++n);
        }
        View()->UpdateData(false);
    }
    CaseState Snapshot() const {
        const AssessmentEngine engine = SheetEngine();
        CaseState state{{},
                        {},
                        {},
                        engine.SelectedCount(),
                        engine.MiasmTotals(),
                        engine.Tallies(),
                        engine.AnalysisDone()};
        for (const SheetField& binding : kSheetFields) {
            state.members << View()->*binding.member;
            state.fields << Field(binding.controlId);
        }
        for (QCheckBox* box : View()->widget()->findChildren<QCheckBox*>()) {
            if (box->isChecked())
                state.ticked << box->objectName();
        }
        return state;
    }

private slots:
    void init() {
        OpenHome();
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext and pdfinfo (Debian package poppler-utils) read the printed PDF");
        Start();
    }
    void cleanup() {
        if (m_app)
            Stop();
        m_prompts.reset();
        m_home.reset();
    }

    // The whole report of a case comes out of the print command on one page, with the text
    // typed into the form just before, and nothing of the case changes.
    void printCommandPrintsTheCaseOnOnePage() {
        TickAndAnalyze();
        const QString name = QStringLiteral("Maren Holt");
        const QString analyst = QStringLiteral("Łukasz Wójcik");
        TypeLetters(ctl::kAnalyzedBy, analyst);
        Type(ctl::kAddress, QStringLiteral("Flat 5%d, 100% sure"));
        Type(ctl::kPatientName, name);
        const CaseState typed = Snapshot();

        bool dialogShown = false;
        m_prompts->Queue(PrintToPdf(Pdf(), &dialogShown));
        QVERIFY(Frame()->OnCommand(cmd::kFilePrint));

        QVERIFY(dialogShown);
        const QString text = PdfText(Pdf());
        for (const QString& expected :
             {QStringLiteral("Tovrin Quendral Version 3.1 "), name, analyst,
              QStringLiteral("Flat 5%d, 100% sure"), QStringLiteral("Selected Symptoms="),
              PrintLabel(3), PrintLabel(83)})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
        QCOMPARE(PdfInfo(Pdf(), QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(m_prompts->messages.empty());

        // The typed text reached the members by the report's own pull; beyond that, nothing.
        CaseState expected = typed;
        for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
            const int id = kSheetFields[i].controlId;
            if (id == ctl::kPatientName || id == ctl::kAddress || id == ctl::kAnalyzedBy)
                expected.members[qsizetype(i)] = expected.fields[qsizetype(i)];
        }
        QCOMPARE(Snapshot(), expected);
    }

    void onlyPageOneEverPrints_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("message");

        const QString none;
        const QString noJob = QStringLiteral("Could not start print job.");
        // clang-format off
        QTest::newRow("range 2 to 3")          << "report.pdf"         << 2 << 3 << true  << false << none;
        QTest::newRow("range 1 to 2")          << "report.pdf"         << 1 << 2 << true  << true  << none;
        QTest::newRow("dialog cancelled")      << "report.pdf"         << 0 << 0 << false << false << none;
        QTest::newRow("no such output folder") << "missing/report.pdf" << 0 << 0 << true  << false << noJob;
        // clang-format on
    }
    // The report is page 1 and nothing else: a range that leaves it out, a cancelled dialog
    // or a job that cannot start prints nothing and writes nothing. No job changes the case.
    void onlyPageOneEverPrints() {
        QFETCH(QString, output);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, accept);
        QFETCH(bool, printed);
        QFETCH(QString, message);

        TickAndAnalyze();
        FillEveryMember();
        const CaseState before = Snapshot();
        const QString path = Pdf(output);
        if (accept) {
            m_prompts->Queue(PrintToPdf(path, nullptr, [=](QPrinter& printer) {
                if (from > 0) {
                    printer.setPrintRange(QPrinter::PageRange);
                    printer.setFromTo(from, to);
                }
            }));
        } else {
            m_prompts->Queue([](QDialog&) { return int(QDialog::Rejected); });
        }

        Frame()->OnCommand(cmd::kFilePrint);

        QCOMPARE(m_prompts->dialogs, message.isEmpty() ? 1 : 2);
        QCOMPARE(QFile::exists(path), printed);
        if (!message.isEmpty()) {
            QCOMPARE(m_prompts->messages.size(), std::size_t(1));
            // The cause follows the message on a line of its own.
            const QStringList lines = m_prompts->messages.front().text.split(u'\n');
            QCOMPARE(lines.value(0), message);
            QVERIFY2(lines.size() == 2 && !lines.at(1).isEmpty(), qPrintable(lines.join(u'|')));
            QCOMPARE(m_prompts->messages.front().caption, QStringLiteral("Quendral"));
            QVERIFY(QDir(m_home->Path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
        }
        QCOMPARE(Snapshot(), before);

        // The next job asks for every page again, whatever the last one chose.
        QPrinter* seen = nullptr;
        m_prompts->Queue([&seen](QDialog& dialog) {
            seen = qobject_cast<QPrintDialog*>(&dialog)->printer();
            return int(QDialog::Rejected);
        });
        Frame()->OnCommand(cmd::kFilePrint);
        QVERIFY(seen);
        QCOMPARE(seen->printRange(), QPrinter::AllPages);
    }

    // Preview takes the form's place and hands it back untouched; its page is the report.
    void previewReplacesTheFormAndGivesItBack() {
        TickAndAnalyze();
        FillEveryMember();
        Type(ctl::kPatientName, QStringLiteral(" Holt"));
        const CaseState before = Snapshot();

        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        PrintPreviewPane* preview = Frame()->Preview();
        QVERIFY(preview);
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(!View()->isVisible());
        QVERIFY(!Frame()->ToolBar()->isVisible());
        QVERIFY(!Frame()->menuBar()->isVisible());
        QTRY_COMPARE(preview->Preview()->pageCount(), 1);
        for (const char* name : {"previewPrint", "previewNext", "previewPrev", "previewPages",
                                 "previewZoomIn", "previewZoomOut", "previewClose"})
            QVERIFY2(PreviewButton(name), name);
        // One page only: there is nowhere to page to.
        QVERIFY(!PreviewButton("previewNext")->isEnabled());
        QVERIFY(!PreviewButton("previewPrev")->isEnabled());

        PreviewButton("previewClose")->click();
        QVERIFY(!Frame()->Preview());
        QTRY_VERIFY(View()->isVisible());
        QVERIFY(Frame()->ToolBar()->isVisible());
        QVERIFY(Frame()->menuBar()->isVisible());
        // The preview's drawing pulled the typed name into its member; nothing else changed.
        QVERIFY(View()->m_patientName.endsWith(QLatin1String(" Holt")));
        CaseState expected = before;
        for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
            if (kSheetFields[i].controlId == ctl::kPatientName)
                expected.members[qsizetype(i)] = View()->m_patientName;
        }
        QCOMPARE(Snapshot(), expected);
    }

    void zoomStepsInAndBackToTheWholePage() {
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        PrintPreviewPane* preview = Frame()->Preview();
        QTRY_COMPARE(preview->Preview()->pageCount(), 1);
        QPushButton* in = PreviewButton("previewZoomIn");
        QPushButton* out = PreviewButton("previewZoomOut");
        QVERIFY(in->isEnabled() && !out->isEnabled());
        const double whole = preview->Preview()->zoomFactor();
        for (int step = 1; step <= PrintPreviewPane::kMaxZoomSteps; ++step) {
            in->click();
            QVERIFY(preview->Preview()->zoomFactor() > whole);
        }
        QVERIFY(!in->isEnabled() && out->isEnabled());
        out->click();
        QCOMPARE(preview->ZoomSteps(), PrintPreviewPane::kMaxZoomSteps - 1);
        for (int step = 1; step < PrintPreviewPane::kMaxZoomSteps; ++step)
            out->click();
        QCOMPARE(preview->Preview()->zoomMode(), QPrintPreviewWidget::FitInView);
        QVERIFY(in->isEnabled() && !out->isEnabled());
    }

    // One Page / Two Page is the application's PreviewPages at once, and the profile's after
    // the run; the next run's preview opens with it.
    void pagesShownAreKeptInTheProfile() {
        QCOMPARE(m_app->Printing().PreviewPages(), 0);
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QPushButton* pages = PreviewButton("previewPages");
        QCOMPARE(Frame()->Preview()->PagesShown(), 1);
        QCOMPARE(pages->text(), QStringLiteral("&Two Page"));
        pages->click();
        QCOMPARE(m_app->Printing().PreviewPages(), 2);
        QCOMPARE(pages->text(), QStringLiteral("&One Page"));
        QCOMPARE(Frame()->Preview()->Preview()->viewMode(), QPrintPreviewWidget::FacingPagesView);
        pages->click();
        QCOMPARE(m_app->Printing().PreviewPages(), 1);
        pages->click();
        QCOMPARE(m_app->Printing().PreviewPages(), 2);
        ClosePreview();

        Stop(); // with nothing else changed, closing the preview kept the count
        QFile profile(m_home->FilePath(QStringLiteral("config/quendral.ini")));
        QVERIFY(profile.open(QIODevice::ReadOnly));
        QVERIFY(profile.readAll().contains("PreviewPages=2"));

        Start();
        QCOMPARE(m_app->Printing().PreviewPages(), 2);
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QCOMPARE(Frame()->Preview()->PagesShown(), 2);
        QCOMPARE(Frame()->Preview()->Preview()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    }

    // "Print..." in the preview is the Print command: the print dialog, the page, and the form
    // back in place.
    void printFromThePreviewFollowsThePrintPath() {
        TickAndAnalyze();
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QTRY_COMPARE(Frame()->Preview()->Preview()->pageCount(), 1);
        bool dialogShown = false;
        m_prompts->Queue(PrintToPdf(Pdf(), &dialogShown));
        PreviewButton("previewPrint")->click();
        QVERIFY(dialogShown);
        QVERIFY(PdfText(Pdf()).contains(PrintLabel(83)));
        QCOMPARE(PdfInfo(Pdf(), QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(!Frame()->Preview());
        QTRY_VERIFY(View()->isVisible());
    }

    void refusedJobIsAFailureNeverASuccess_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("taken")   << QString() << false << QString();
        QTest::newRow("taken by a stopped printer")
                                 << QString() << true
                                 << "The printer \"Front desk\" is stopped; the job waits in its queue.";
        QTest::newRow("refused") << "The printer or class is not accepting jobs." << false
                                 << "Could not start print job.\nThe printer or class is not accepting jobs.";
        QTest::newRow("refused without a reason") << "" << false << "Could not start print job.";
        // clang-format on
    }
    // A job for a printer goes to its queue as a finished one-page PDF named after the
    // document; a queue that refuses it is said so, with the queue's reason, never passed over,
    // and a stopped printer that holds it is said to, though the job is in its queue.
    void refusedJobIsAFailureNeverASuccess() {
        QFETCH(QString, refusal);
        QFETCH(bool, stopped);
        QFETCH(QString, message);
        FakeQueue queue;
        queue.refusal = refusal;
        queue.stopped = stopped;
        m_app->Printing().SetQueue(queue);
        TickAndAnalyze();

        PrintSettings settings;
        settings.printer = QStringLiteral("Front desk");
        settings.title = m_app->Document()->Title();
        settings.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Point);
        settings.resolution = 600;
        settings.options = {{"media", "Letter"}};
        QString cause;
        QString notice;
        const bool taken = refusal.isNull();
        QCOMPARE(m_app->Printing().Print(Frame(), settings,
                                         View()->ReportToPrint(m_app->Document()->Title()), &cause,
                                         &notice),
                 taken);

        QCOMPARE(queue.offered.size(), std::size_t(1));
        const FakeQueue::Job& job = queue.offered.front();
        QCOMPARE(job.printer, QStringLiteral("Front desk"));
        QCOMPARE(job.title, QStringLiteral("Untitled"));
        QCOMPARE(job.options.size(), 1);
        QCOMPARE(job.options.front().value, QByteArray("Letter"));
        // What the queue was handed is the report itself, on the paper asked for.
        QFile pdf(Pdf());
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(job.pdf);
        pdf.close();
        QCOMPARE(PdfInfo(Pdf(), QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(PdfInfo(Pdf(), QStringLiteral("Page size")),
                 QStringLiteral("612 x 792 pts (letter)"));
        QVERIFY(PdfText(Pdf()).contains(PrintLabel(83)));

        QCOMPARE(notice, stopped ? message : QString());
        if (message.isEmpty()) {
            QVERIFY(m_prompts->messages.empty());
            return;
        }
        QCOMPARE(cause, refusal);
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(m_prompts->messages.front().text, message);
        QCOMPARE(m_prompts->messages.front().caption, QStringLiteral("Quendral"));
        QCOMPARE(m_prompts->messages.front().icon,
                 taken ? QMessageBox::Information : QMessageBox::Warning);
    }

    void fileThatCannotBeWrittenLeavesNothingBehind_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("diskFull");
        // clang-format off
        QTest::newRow("no such folder")                  << "missing/report.pdf" << false;
        QTest::newRow("read-only folder")                << "locked/report.pdf"  << false;
        QTest::newRow("disk full")                       << "report.pdf"         << true;
        // clang-format on
    }
    // Print to File that cannot write its file says so, and leaves neither a part of the
    // report nor a damaged older report of that name.
    void fileThatCannotBeWrittenLeavesNothingBehind() {
        QFETCH(QString, output);
        QFETCH(bool, diskFull);
        const QString path = Pdf(output);
        const QByteArray older = "an older report";
        if (output.startsWith(QLatin1String("locked/"))) {
            if (geteuid() == 0)
                QSKIP("root writes into a read-only folder all the same");
            QVERIFY(QDir(m_home->Path()).mkdir(QStringLiteral("locked")));
            QVERIFY(QFile::setPermissions(m_home->FilePath(QStringLiteral("locked")),
                                          QFile::ReadOwner | QFile::ExeOwner));
        }
        if (diskFull) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(older);
        }
        const QStringList before = QFileInfo(path).dir().entryList(QDir::Files);
        m_prompts->Queue(PrintToPdf(path));
        {
            std::optional<FileSizeLimit> limit;
            if (diskFull)
                limit.emplace(4096);
            Frame()->OnCommand(cmd::kFilePrint);
        }
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        const QStringList lines = m_prompts->messages.front().text.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Could not start print job."));
        QVERIFY2(lines.size() == 2 && !lines.at(1).isEmpty(), qPrintable(lines.join(u'|')));
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files), before);
        if (diskFull) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), older);
        }
    }

    // A printout goes to a file by the rules of every file the program writes: nothing but a
    // regular file is replaced, directly or behind a link (not even /dev/null by an
    // administrator), a file marked read-only stays, and a new file is its owner's alone.
    void printToFileWritesOnlyRegularFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // "@" stands for the file's name
        // clang-format off
        QTest::newRow("pipe")                   << "pipe"                   << "@ is not a regular file.";
        QTest::newRow("socket")                 << "socket"                 << "@ is not a regular file.";
        QTest::newRow("device")                 << "device"                 << "@ is not a regular file.";
        QTest::newRow("link to a device")       << "link to device"         << "@ is not a regular file.";
        QTest::newRow("link to a pipe")         << "link to pipe"           << "@ is not a regular file.";
        QTest::newRow("link to nothing")        << "dangling link"          << "@ is a symbolic link to a file that does not exist.";
        QTest::newRow("folder")                 << "folder"                 << "@ is a folder.";
        QTest::newRow("read-only file")         << "read-only file"         << "@ is read-only.";
        QTest::newRow("regular file")           << "file"                   << "";
        QTest::newRow("link to a regular file") << "link to file"           << "";
        QTest::newRow("new file")               << "nothing"                << "";
        // clang-format on
    }
    void printToFileWritesOnlyRegularFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        if (kind.endsWith(QLatin1String("device")) && ::geteuid() != 0)
            QSKIP("only root can make a device file");
        const QString path = Pdf();
        const QString elsewhere = Pdf(QStringLiteral("elsewhere"));
        QVERIFY(MakeFileOfKind(kind, path, elsewhere));
        const struct stat before = StatOf(path);
        const struct stat beforeElsewhere = StatOf(elsewhere);

        m_app->Printing().Printer().setOutputFileName(path);
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintDirect));

        if (!refusal.isEmpty()) {
            QCOMPARE(m_prompts->messages.size(), std::size_t(1));
            QCOMPARE(m_prompts->messages.front().text,
                     QStringLiteral("Could not start print job.\n") +
                         refusal.replace(QLatin1String("@"), path));
            const struct stat after = StatOf(path);
            const struct stat afterElsewhere = StatOf(elsewhere);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_rdev, before.st_rdev);
            QCOMPARE(afterElsewhere.st_mode, beforeElsewhere.st_mode);
            QCOMPARE(afterElsewhere.st_ino, beforeElsewhere.st_ino);
            return;
        }
        QVERIFY(m_prompts->messages.empty());
        const QString written = kind.startsWith(QLatin1String("link")) ? elsewhere : path;
        QVERIFY(ReadFile(written).startsWith("%PDF"));
        if (kind.startsWith(QLatin1String("link")))
            QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(StatOf(written).st_mode & 07777, kind == u"nothing" ? mode_t(0600) : mode_t(0640));
    }

    // "Print to File" in the print dialog: the name is checked when Print is pressed, without
    // ever opening it, and a refused name keeps the dialog open for another. Asking before a
    // file is replaced goes through the program's own prompts like every other question.
    void printDialogChecksTheFileName_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");   // to the question whether to replace the file
        QTest::addColumn<QString>("said"); // "@" stands for the file's name, "#" for its folder
        QTest::addColumn<bool>("printed");
        const QString replace = QStringLiteral("@ already exists.\nDo you want to replace it?");
        // clang-format off
        QTest::newRow("new file")          << "nothing"        << 0 << "" << true;
        QTest::newRow("file, replaced")    << "file"           << int(QMessageBox::Yes) << replace << true;
        QTest::newRow("file, kept")        << "file"           << int(QMessageBox::No) << replace << false;
        QTest::newRow("socket")            << "socket"         << 0 << "@ is not a regular file." << false;
        QTest::newRow("device")            << "device"         << 0 << "@ is not a regular file." << false;
        QTest::newRow("link to nothing")   << "dangling link"  << 0
                                           << "@ is a symbolic link to a file that does not exist." << false;
        QTest::newRow("read-only file")    << "read-only file" << 0 << "@ is read-only." << false;
        QTest::newRow("folder")            << "folder"         << 0
                                           << "@ is a folder; choose a file name to print to." << false;
        QTest::newRow("missing folder")    << "missing folder" << 0
                                           << "Cannot write @: the folder # does not exist." << false;
        // clang-format on
    }
    void printDialogChecksTheFileName() {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(QString, said);
        QFETCH(bool, printed);
        if (kind == u"device" && ::geteuid() != 0)
            QSKIP("only root can make a device file");
        const QString folder =
            kind == u"missing folder" ? Pdf(QStringLiteral("missing")) : m_home->Path();
        const QString path = folder + QStringLiteral("/report.pdf");
        if (kind != u"missing folder")
            QVERIFY(MakeFileOfKind(kind, path, Pdf(QStringLiteral("elsewhere"))));
        const struct stat before = StatOf(path);
        // A window that bypasses the prompts would wait for a person for ever; it is closed,
        // and remembered, so the test fails rather than hangs.
        QStringList bypassed;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&bypassed] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                bypassed << (box ? box->text() : window->windowTitle());
                window->close();
            }
        });
        watch.start(50);

        bool accepted = false;
        m_prompts->Queue(PressPrintToFile(path, &accepted));
        if (answer != 0)
            m_prompts->QueueButton(QMessageBox::StandardButton(answer));
        Frame()->OnCommand(cmd::kFilePrint);

        QCOMPARE(bypassed, QStringList());
        QStringList messages;
        for (const auto& message : m_prompts->messages)
            messages << message.text;
        QCOMPARE(messages, said.isEmpty() ? QStringList()
                                          : QStringList{said.replace(QLatin1String("@"), path)
                                                            .replace(QLatin1String("#"), folder)});
        QCOMPARE(accepted, printed);
        if (printed) {
            QVERIFY(ReadFile(path).startsWith("%PDF"));
            return;
        }
        const struct stat after = StatOf(path);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        if (kind.endsWith(QLatin1String("file")))
            QCOMPARE(ReadFile(path), QByteArray("an older report"));
    }

    void jobIsNamedAfterTheDocument_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("name");
        QTest::newRow("new document") << QString() << QStringLiteral("Untitled");
        QTest::newRow("opened file")
            << QStringLiteral("Holt 2024.doc") << QStringLiteral("Holt 2024.doc");
    }
    // The queue, and a file printed from the dialog, show which case a printout is.
    void jobIsNamedAfterTheDocument() {
        QFETCH(QString, document);
        QFETCH(QString, name);
        if (!document.isEmpty()) {
            QFile file(m_home->FilePath(document));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(m_app->OpenDocumentFile(file.fileName()));
        }
        QString proposed;
        m_prompts->Queue(PrintToPdf(
            Pdf(), nullptr, [&proposed](QPrinter& printer) { proposed = printer.docName(); }));
        Frame()->OnCommand(cmd::kFilePrint);
        QCOMPARE(proposed, name);
        QCOMPARE(PdfInfo(Pdf(), QStringLiteral("Title")), name);
    }

    void previewPageIsDrawnForTheMomentOfEachPaint_data() {
        QTest::addColumn<bool>("waitForTheClock");
        QTest::newRow("the clock moves on") << true;
        QTest::newRow("a symptom is ticked behind it") << false;
    }
    // The preview's page is the report of the moment it is painted: the header's clock and the
    // case as they are now, through zooms, not as they were when the preview opened.
    void previewPageIsDrawnForTheMomentOfEachPaint() {
        QFETCH(bool, waitForTheClock);
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        PrintPreviewPane* preview = Frame()->Preview();
        QTRY_COMPARE(preview->Preview()->pageCount(), 1);
        QCoreApplication::processEvents();
        int drawn = 0;
        connect(preview, &PrintPreviewPane::PaintRequested, this, [&drawn] { ++drawn; });
        PrintService& printing = m_app->Printing();
        const std::string openedHeader = printing.PreviewReport().at(0).front().text;

        // Nothing may paint between the change and the zoom, so the zoom's paint must see it.
        if (waitForTheClock) {
            QDeadlineTimer deadline(3000);
            while (FormatReportHeader(std::time(nullptr)) == openedHeader && !deadline.hasExpired())
                QThread::msleep(20);
        } else {
            static_cast<QAbstractButton*>(View()->Control(ControlIdOf(SymptomIndex(7))))->toggle();
        }
        QVERIFY(!printing.PreviewIsCurrent(preview->Printer(),
                                           View()->ReportShown(m_app->Document()->Title())));
        PreviewButton("previewZoomIn")->click();
        QTRY_VERIFY(drawn > 0);
        const ReportPage& page = printing.PreviewReport().at(0);
        if (waitForTheClock) {
            QVERIFY(page.front().text != openedHeader);
        } else {
            QVERIFY(std::ranges::find(page, PrintLabel(7).toStdString(), &Placement::text) !=
                    page.end());
        }
        // Drawing the page repaints the preview, and that paint finds it current: the page
        // is not drawn over and over (once more at most, should the clock move on meanwhile).
        const int settled = drawn;
        QTest::qWait(300);
        QVERIFY2(drawn <= settled + 1, qPrintable(QString::number(drawn - settled)));
    }

    // Two Page shows the pages of a two-page case side by side, page 1 at the left, both whole
    // in the view, also after the window changes size; Next and Prev go by pairs.
    void twoPageViewShowsThePagesSideBySide() {
        for (QCheckBox* box : View()->widget()->findChildren<QCheckBox*>()) {
            if (box->objectName().startsWith(QLatin1String("symptom")))
                box->click();
        }
        View()->m_prescription =
            QStringLiteral("Sulphur 30C, one dose at night.\r\nReview in four weeks.\r\n")
                .repeated(20);
        View()->UpdateData(false);
        Frame()->resize(1920, 1080);
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        PrintPreviewPane* preview = Frame()->Preview();
        QTRY_COMPARE(preview->Preview()->pageCount(), 2);
        PreviewButton("previewPages")->click();
        QCOMPARE(preview->PagesShown(), 2);
        auto* view = preview->Preview()->findChild<QGraphicsView*>();
        QVERIFY(view);
        // Both pages whole in the view, page 2 right of page 1 on the same row.
        const auto sideBySide = [&] {
            const QList<QGraphicsItem*> pages = preview->PageItems();
            if (pages.size() != 2)
                return false;
            const QRectF first = pages[0]->sceneBoundingRect();
            const QRectF second = pages[1]->sceneBoundingRect();
            const QRect shown = view->viewport()->rect().adjusted(-1, -1, 1, 1);
            return second.top() == first.top() && second.left() == first.right() &&
                   shown.contains(view->mapFromScene(first).boundingRect()) &&
                   shown.contains(view->mapFromScene(second).boundingRect());
        };
        QVERIFY(sideBySide());
        QVERIFY(!PreviewButton("previewNext")->isEnabled());
        QVERIFY(!PreviewButton("previewPrev")->isEnabled());
        const QSize before = view->viewport()->size();
        Frame()->resize(1024, 700);
        QTRY_VERIFY(view->viewport()->size() != before);
        QVERIFY(sideBySide());
        // The pages drawn anew (the clock, a change of the case) stand as before.
        preview->Refresh();
        QVERIFY(sideBySide());
        // Back to one page at a time: page 1 whole, page 2 below it.
        PreviewButton("previewPages")->click();
        const QList<QGraphicsItem*> pages = preview->PageItems();
        QVERIFY(pages[1]->sceneBoundingRect().top() >= pages[0]->sceneBoundingRect().bottom());
        QVERIFY(PreviewButton("previewNext")->isEnabled());
    }

    // Print Setup offers paper and orientation; what it chooses stays with the program's
    // printer for the rest of the run: the preview shows it, the print dialog proposes it,
    // and the Print command and printing without the dialog print on it.
    void printSetupServesLaterPrinting() {
        QString shownPaper;
        m_prompts->Queue([&shownPaper](QDialog& dialog) {
            if (dialog.windowTitle() != QStringLiteral("Print Setup"))
                return int(QDialog::Rejected);
            auto* papers = dialog.findChild<QComboBox*>(QStringLiteral("paperSize"));
            auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
            if (!papers || !landscape)
                return int(QDialog::Rejected);
            // "Letter / ANSI A", as Qt names it.
            const int letter = papers->findText(QStringLiteral("Letter"), Qt::MatchStartsWith);
            if (letter < 0)
                return int(QDialog::Rejected);
            shownPaper = papers->currentText();
            papers->setCurrentIndex(letter);
            landscape->click();
            return int(QDialog::Accepted);
        });
        const QString paperBefore = m_app->Printing().Printer().pageLayout().pageSize().name();
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintSetup));
        QCOMPARE(m_prompts->dialogs, 1);
        QCOMPARE(shownPaper, paperBefore);

        const QPageLayout chosen = m_app->Printing().Printer().pageLayout();
        QCOMPARE(chosen.pageSize().id(), QPageSize::Letter);
        QCOMPARE(chosen.orientation(), QPageLayout::Landscape);
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QCOMPARE(Frame()->Preview()->Printer().pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(Frame()->Preview()->Printer().pageLayout().orientation(), QPageLayout::Landscape);
        ClosePreview();

        const QString landscapeLetter = QStringLiteral("792 x 612 pts (letter)");
        QPageLayout proposed;
        m_prompts->Queue(
            PrintToPdf(Pdf(QStringLiteral("first.pdf")), nullptr,
                       [&proposed](QPrinter& printer) { proposed = printer.pageLayout(); }));
        Frame()->OnCommand(cmd::kFilePrint);
        QCOMPARE(proposed.pageSize().id(), QPageSize::Letter);
        QCOMPARE(proposed.orientation(), QPageLayout::Landscape);
        QCOMPARE(PdfInfo(Pdf(QStringLiteral("first.pdf")), QStringLiteral("Page size")),
                 landscapeLetter);

        m_app->Printing().Printer().setOutputFileName(Pdf(QStringLiteral("second.pdf")));
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintDirect));
        QCOMPARE(m_prompts->dialogs, 2); // no dialog for the direct print
        QCOMPARE(PdfInfo(Pdf(QStringLiteral("second.pdf")), QStringLiteral("Page size")),
                 landscapeLetter);
        QVERIFY(PdfText(Pdf(QStringLiteral("second.pdf"))).contains(QLatin1String("Case #")));

        // Cancelled, it changes nothing.
        m_prompts->Queue([](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("portrait"))->click();
            return int(QDialog::Rejected);
        });
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintSetup));
        QCOMPARE(m_app->Printing().Printer().pageLayout().orientation(), QPageLayout::Landscape);
    }

    // With no print scheduler to ask, the print dialog and Print Setup say why they offer no
    // printer, naming the scheduler; printing without the dialog says so too.
    void missingSchedulerIsNamed() {
        const QString scheduler = QString::fromLocal8Bit(qgetenv("CUPS_SERVER"));
        QVERIFY2(scheduler.endsWith(QLatin1String(".sock")),
                 "the tests name a scheduler that is not there");
        const QString why =
            QStringLiteral("No printer can be offered: the print scheduler \"%1\" "
                           "cannot be reached. The report can still be printed to a file.")
                .arg(scheduler);
        QStringList notices;
        const auto readNotice = [&notices](QDialog& dialog) {
            auto* line = dialog.findChild<QLabel*>(QStringLiteral("printerNotice"));
            notices << (line && line->isVisibleTo(&dialog) ? line->text() : QString());
            return int(QDialog::Rejected);
        };
        m_prompts->Queue(readNotice);
        Frame()->OnCommand(cmd::kFilePrint);
        m_prompts->Queue(readNotice);
        Frame()->OnCommand(cmd::kFilePrintSetup);
        QCOMPARE(notices, QStringList({why, why}));

        m_app->Printing().Printer().setOutputFormat(QPrinter::NativeFormat);
        m_app->Printing().Printer().setPrinterName(QString());
        QVERIFY(Frame()->OnCommand(cmd::kFilePrintDirect));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(m_prompts->messages.front().text,
                 QStringLiteral(
                     "Could not start print job.\nThe print scheduler \"%1\" cannot be reached.")
                     .arg(scheduler));
    }

    void pageRangeChoosesPagesOfALongCase_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("pages"); // the footers' page numbers, in the file
        // clang-format off
        QTest::newRow("every page")   << 0 << 0 << QStringList{"page 1 of 2", "page 2 of 2"};
        QTest::newRow("page 1 only")  << 1 << 1 << QStringList{"page 1 of 2"};
        QTest::newRow("page 2 only")  << 2 << 2 << QStringList{"page 2 of 2"};
        QTest::newRow("past the end") << 3 << 4 << QStringList{};
        // clang-format on
    }
    // A case too long for one page prints on as many, and the print dialog's range chooses
    // among them; the preview shows them all.
    void pageRangeChoosesPagesOfALongCase() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, pages);
        for (QCheckBox* box : View()->widget()->findChildren<QCheckBox*>()) {
            if (box->objectName().startsWith(QLatin1String("symptom")))
                box->click();
        }
        qobject_cast<QPushButton*>(View()->Control(ctl::kAnalyze))->click();
        // Long enough to push the symptom list on to a second page of any paper.
        View()->m_prescription =
            QStringLiteral("Sulphur 30C, one dose at night.\r\nReview in four weeks.\r\n")
                .repeated(20);
        View()->UpdateData(false);

        QVERIFY(Frame()->OnCommand(cmd::kFilePrintPreview));
        QTRY_COMPARE(Frame()->Preview()->Preview()->pageCount(), 2);
        QVERIFY(PreviewButton("previewNext")->isEnabled());
        ClosePreview();

        m_prompts->Queue(PrintToPdf(Pdf(), nullptr, [=](QPrinter& printer) {
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
        }));
        Frame()->OnCommand(cmd::kFilePrint);
        QVERIFY(m_prompts->messages.empty());
        QCOMPARE(QFile::exists(Pdf()), !pages.isEmpty());
        if (pages.isEmpty())
            return;
        QCOMPARE(PdfInfo(Pdf(), QStringLiteral("Pages")), QString::number(pages.size()));
        QStringList footers;
        static const QRegularExpression pageOf(QStringLiteral("page \\d+ of \\d+"));
        for (auto match = pageOf.globalMatch(PdfText(Pdf())); match.hasNext();)
            footers << match.next().captured();
        QCOMPARE(footers, pages);
    }
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
