// The case report as a PDF file, from the window's File > Export as PDF and from the command
// line's --export-pdf, read back with poppler's pdftotext and pdfinfo (poppler-utils).

#include "app/print/PdfExport.h"

#include "TestHome.h"
#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"
#include "engine/AssessmentEngine.h"
#include "engine/Catalogue.h"
#include "store/CaseFile.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <sys/stat.h>

using namespace quendral;
using quendral::test::ReadFile;
using quendral::test::TestHome;
using quendral::test::WriteFile;

namespace {

// Limit in milliseconds for one child process, used for the poppler tools and for the program
// under test alike; a data row that starts several processes can take longer in total.
constexpr int kRunMs = 60000;

// Gives the tool's standard output, or an empty string when the tool is missing, fails to start,
// overruns kRunMs or exits with anything but 0. Callers can't tell these cases apart, so a
// comparison of two results means something only if one of them is also known to hold text.
QString Poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kRunMs) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF without the header's clock, which moves on between two jobs.
QString PdfTextWithoutClock(const QString& pdf) {
    // The "-" sends pdftotext's output to standard output, where Poppler() reads it, instead of to
    // a .txt file beside the PDF.
    QStringList lines = Poppler("pdftotext", {pdf, QStringLiteral("-")}).split(u'\n');
    lines.removeIf([](const QString& line) { return line.startsWith(u"Tovrin Quendral"); });
    return lines.join(u'\n');
}

// Looks up one "Key:   value" line of pdfinfo's output. For "Pages" the line "Pages:   2" is cut
// after 6 characters, the key and its colon, and trimmed to "2". An absent key gives an empty
// string, as a failed run does.
QString PdfInfo(const QString& pdf, const QString& key) {
    for (const QString& line : Poppler("pdfinfo", {pdf}).split(u'\n')) {
        if (line.startsWith(key + u':'))
            return line.sliced(key.size() + 1).trimmed();
    }
    return {};
}

// Permission bits alone: the mask drops the file type, so a regular file's 0100600 becomes 0600. A
// path that can't be read gives 0, which fails a comparison with 0600.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A case after ANALYZE, with a patient whose name must not reach the PDF's title.
ReportRequest AnalysedCase() {
    CaseRecord record;
    record.caseNumber = "Q-17";
    record.patientName = "Maren Holt";
    record.prescription = "Sulphur 30C, one dose";
    record.date = {2025, 3, 4};
    AssessmentEngine engine;
    for (int n : {3, 11, 14, 16, 28, 30})
        record.ticks[static_cast<std::size_t>(SymptomIndex(n))] = true;
    record.ticks[static_cast<std::size_t>(ConstitutionTypeIndex(1))] = true;
    // RunAnalysis takes no arguments and works on what the engine holds, so the ticks have to be
    // complete and restored before it is called.
    engine.Restore(record.ticks, false);
    const AnalysisResult result = engine.RunAnalysis();
    // The record carries the results as text next to the ticks, so the report and the encoded case
    // file are both built from this one record.
    record.analysisDone = true;
    record.symptomsSelected = result.countText;
    record.analysisResult = result.resultText;
    record.psoraScore = result.psoraText;
    record.syphilisScore = result.syphilisText;
    record.sycosisScore = result.sycosisText;
    record.tubercularScore = result.tubercularText;
    return {record, "holt.doc"};
}

// Answers the file chooser with `path`, and every message box with `answer`, noting its text.
Prompts::Responder Answering(const QString& path, QMessageBox::StandardButton answer,
                             QStringList* messages) {
    // The lambda copies `path` and `answer` but keeps only the pointer to `messages`, so the
    // caller's list must live as long as the responder is installed.
    return [=](QDialog& dialog) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            chooser->selectFile(path);
            return int(QDialog::Accepted);
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            *messages << box->text();
            return int(answer);
        }
        // Any other dialog is turned down without a note in `messages`.
        return int(QDialog::Rejected);
    };
}

} // namespace

class PdfExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A failure here stops the whole run. Without it, missing tools would show up only as
        // empty texts in later tests.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext and pdfinfo (Debian package poppler-utils) read the PDF back");
    }
    // Runs after each test and each data row, even when a QVERIFY has returned early. The
    // responders refer to locals of the test that has just ended, so none may stay installed.
    void cleanup() { Prompts::SetResponder(nullptr); }

    // Prints first, then exports with the page layout the print job used, so that both PDFs break
    // their pages alike and can be compared.
    void exportHoldsWhatPrintingToAFileHolds() {
        TestHome home;
        const QString printed = home.FilePath(QStringLiteral("printed.pdf"));
        const QString exported = home.FilePath(QStringLiteral("exported.pdf"));
        const ReportRequest report = AnalysedCase();
        PrintService printing;

        // Stands in for the user choosing a PDF file in the print dialog: the printer is
        // redirected before the dialog counts as accepted.
        Prompts::SetResponder([&](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        });
        QVERIFY(printing.PrintWithDialog(nullptr, report));
        QStringList messages;
        Prompts::SetResponder(Answering(exported, QMessageBox::Yes, &messages));
        QVERIFY(ExportPdfWithDialog(nullptr, report, printing.Printer().pageLayout()));
        // The exported file did not exist, so neither a question about replacing it nor an error
        // may have appeared.
        QVERIFY(messages.isEmpty());

        const QString text = PdfTextWithoutClock(exported);
        QVERIFY(text.contains(QStringLiteral("Maren Holt")));
        QVERIFY(text.contains(QStringLiteral("Selected Symptoms=")));
        // The two checks above prove the exported text isn't empty, so two failed pdftotext runs
        // can't pass as equal here. The title check below does the same for pdfinfo.
        QCOMPARE(text, PdfTextWithoutClock(printed));
        QCOMPARE(PdfInfo(exported, QStringLiteral("Pages")),
                 PdfInfo(printed, QStringLiteral("Pages")));
        QCOMPARE(PdfInfo(exported, QStringLiteral("Page size")),
                 PdfInfo(printed, QStringLiteral("Page size")));
        // Named after the file, as the print job is: the patient stays inside the report.
        QCOMPARE(PdfInfo(exported, QStringLiteral("Title")), QStringLiteral("holt.doc"));
        QCOMPARE(ModeOf(exported), mode_t(0600));
    }

    void replacingAFileIsAskedFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("kept") << int(QMessageBox::No);
        QTest::newRow("replaced") << int(QMessageBox::Yes);
    }
    // Whichever button is given, exactly one question appears. With No the export returns false
    // and the file still begins "an older file"; with Yes it returns true and the file begins
    // "%PDF".
    void replacingAFileIsAskedFirst() {
        QFETCH(int, answer);
        TestHome home;
        const QString path = home.FilePath(QStringLiteral("there.pdf"));
        QVERIFY(WriteFile(path, "an older file"));
        QStringList messages;
        Prompts::SetResponder(
            Answering(path, static_cast<QMessageBox::StandardButton>(answer), &messages));
        const bool written =
            ExportPdfWithDialog(nullptr, AnalysedCase(), PrintService::DefaultPdfLayout());
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("there.pdf already exists")),
                 qPrintable(messages.first()));
        QCOMPARE(written, answer == QMessageBox::Yes);
        // Looks at the disk as well as the return value, so a refusal that still touched the start
        // of the file would be caught.
        QCOMPARE(ReadFile(path).startsWith("%PDF"), answer == QMessageBox::Yes);
    }

    // The chosen folder doesn't exist, so the export has to return false, show a single message
    // naming the file, and leave nothing at the path.
    void aFileThatCannotBeWrittenIsTold() {
        TestHome home;
        const QString path = home.FilePath(QStringLiteral("no such folder/report.pdf"));
        QStringList messages;
        Prompts::SetResponder(Answering(path, QMessageBox::Ok, &messages));
        QVERIFY(!ExportPdfWithDialog(nullptr, AnalysedCase(), PrintService::DefaultPdfLayout()));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("report.pdf")),
                 qPrintable(messages.first()));
        QVERIFY(!QFileInfo::exists(path));
    }

    // The verb as a script runs it: its own process, no display at all, and a desktop's
    // platform named in the environment all the same.
    void commandLineWritesThePdfWithoutADisplay_data() {
        QTest::addColumn<QString>("input");  // under the home; "case.doc" is a good case file
        QTest::addColumn<QString>("output"); // under the home
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("written") << "case.doc"
                                 << "out.pdf" << 0 << "";
        QTest::newRow("no such case file") << "missing.doc"
                                           << "out.pdf" << 1 << "missing.doc could not be read";
        QTest::newRow("not a case file") << "junk.doc"
                                         << "out.pdf" << 1 << "junk.doc could not be read";
        QTest::newRow("folder not there") << "case.doc"
                                          << "nowhere/out.pdf" << 1 << "out.pdf";
        QTest::newRow("a folder in the way") << "case.doc"
                                             << "folder" << 1 << "folder";
    }
    void commandLineWritesThePdfWithoutADisplay() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(int, status);
        QFETCH(QString, complaint);
        TestHome home;
        QString problem;
        // Each row gets the good case, the junk file and the folder; "missing.doc" and "nowhere"
        // are deliberately never made.
        QVERIFY(WriteFile(home.FilePath(QStringLiteral("case.doc")),
                          EncodeCaseFile(AnalysedCase().record, &problem)));
        QVERIFY(WriteFile(home.FilePath(QStringLiteral("junk.doc")), "not a case"));
        QVERIFY(QDir(home.Path()).mkpath(QStringLiteral("folder")));

        // Starts from an empty environment, so the child inherits no DISPLAY or other desktop
        // variable from the session running the tests. HOME points into the test's own folder.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), home.Path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.Path());
        // The xcb platform needs an X server and none is named, so a program that obeyed this
        // variable could not start its GUI.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(
            QStringLiteral(QUENDRAL_PROGRAM),
            {QStringLiteral("--export-pdf"), home.FilePath(input), home.FilePath(output)});
        QVERIFY(process.waitForFinished(kRunMs));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == status, qPrintable(errors));
        const QString pdf = home.FilePath(output);
        if (status == 0) {
            QCOMPARE(ModeOf(pdf), mode_t(0600));
            QVERIFY(PdfTextWithoutClock(pdf).contains(QStringLiteral("Maren Holt")));
            // The title comes from the input's name, not from "out.pdf".
            QCOMPARE(PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("case.doc"));
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        } else {
            QVERIFY2(errors.contains(complaint), qPrintable(errors));
            // Tests for a regular file, not mere existence, because in the last row the output
            // path is a folder that rightly remains.
            QVERIFY(!QFileInfo(pdf).isFile());
        }
    }

    // With the output path left out, the program exits with 2, distinct from the 1 of a run that
    // failed on its files, and names the verb on standard error.
    void commandLineRefusesAWrongUsage() {
        QProcess process;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUENDRAL_PROGRAM),
                      {QStringLiteral("--export-pdf"), QStringLiteral("case.doc")});
        QVERIFY(process.waitForFinished(kRunMs));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(u"--export-pdf"));
    }
};

QTEST_MAIN(PdfExportTest)
#include "PdfExportTest.moc"
