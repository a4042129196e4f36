// The Explain window shows the explanation's numbers as they are, reads them out to a screen
// reader, and is left with the keyboard.

#include "app/explain/ExplanationDialog.h"

#include "TableHeaders.h"
#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"
#include "engine/Catalogue.h"
#include "engine/Explanation.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

using namespace quendral;

namespace {

// Compares what the explanation window displays with what a direct call of Explain returns for the
// same ticks, so the expected scores come from the engine and are not written down here. A test
// builds a CaseRecord from symptom and type numbers, opens the dialog on it and reads the widgets
// back. The PrintService is declared before the dialog in each test, so it is still there when the
// dialog is destroyed. Where boxes have to be answered, a responder is installed in Prompts, and
// cleanup takes it away again.
CaseRecord CaseOf(const std::vector<int>& symptoms, const std::vector<int>& types) {
    CaseRecord record;
    for (int n : symptoms)
        record.ticks[static_cast<std::size_t>(SymptomIndex(n))] = true;
    for (int k : types)
        record.ticks[static_cast<std::size_t>(ConstitutionTypeIndex(k))] = true;
    // Set by hand, because the ticks above are written straight into the record.
    record.analysisDone = true;
    return record;
}

// A string_view need not end in a zero byte, so its length is passed along with its data.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class ExplanationDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Responders capture locals of their test by reference. QtTest calls cleanup after each test
    // function and data row, even one that failed half way, so no later test can run into a
    // responder whose locals are gone.
    void cleanup() { Prompts::SetResponder(nullptr); }

    void showsTheNumbersOfTheExplanation_data() {
        QTest::addColumn<std::vector<int>>("symptoms");
        QTest::addColumn<std::vector<int>>("types");
        QTest::addColumn<bool>("ten");
        // The first two rows tick the same symptoms and differ only in the box for the next five,
        // so both column limits are tried on one case.
        QTest::newRow("screenshot")
            << std::vector<int>{3, 11, 14, 16, 28, 30} << std::vector<int>{} << false;
        QTest::newRow("screenshot, next five")
            << std::vector<int>{3, 11, 14, 16, 28, 30} << std::vector<int>{} << true;
        QTest::newRow("shared tally") << std::vector<int>{2, 77} << std::vector<int>{} << false;
        QTest::newRow("symptoms and types")
            << std::vector<int>{41, 83} << std::vector<int>{1, 14} << false;
    }

    void showsTheNumbersOfTheExplanation() {
        QFETCH(std::vector<int>, symptoms);
        QFETCH(std::vector<int>, types);
        QFETCH(bool, ten);
        const CaseRecord record = CaseOf(symptoms, types);
        PrintService printing;
        ExplanationDialog dialog(record, QStringLiteral("jones.doc"), printing);
        // The grid is read straight after this without waiting, so ticking the box has to refill
        // it at once.
        if (ten)
            dialog.NextFive()->setChecked(true);
        const Explanation e =
            Explain(record.ticks, ten ? kMaxExplainedRemedies : kExplainedRemedies);
        QTableWidget* grid = dialog.Grid();

        QCOMPARE(grid->rowCount(), static_cast<int>(e.rows.size()));
        QCOMPARE(grid->columnCount(), static_cast<int>(e.columns.size()));
        for (int r = 0; r < grid->rowCount(); ++r) {
            const auto row = static_cast<std::size_t>(r);
            QCOMPARE(grid->verticalHeaderItem(r)->text(), Q(e.rows[row].label));
            for (int c = 0; c < grid->columnCount(); ++c) {
                // Cells are indexed by row first, then by column: a row is something ticked, a
                // column is a remedy.
                const std::int32_t cell = e.cells[row][static_cast<std::size_t>(c)];
                QTableWidgetItem* item = grid->item(r, c);
                // A zero is left blank for the eye but has words for the screen reader. A cell of
                // 3 reads "3" in both roles and is bold, a 2 is italic, and a 1 is in plain type.
                QCOMPARE(item->text(), cell == 0 ? QString() : QString::number(cell));
                QCOMPARE(item->data(Qt::AccessibleTextRole).toString(),
                         cell == 0 ? QStringLiteral("no contribution") : QString::number(cell));
                QCOMPARE(item->font().bold(), cell == 3);
                QCOMPARE(item->font().italic(), cell == 2);
            }
        }
        for (int c = 0; c < grid->columnCount(); ++c) {
            const ExplainedRemedy& remedy = e.columns[static_cast<std::size_t>(c)];
            const QString head = grid->horizontalHeaderItem(c)->text();
            QVERIFY2(head.startsWith(Q(remedy.name)), qPrintable(head));
            QVERIFY2(head.contains(QStringLiteral("score %1, covers %2 of %3")
                                       .arg(remedy.score)
                                       .arg(remedy.covers)
                                       .arg(e.rows.size())),
                     qPrintable(head));
            // Choosing a column reads it as a sentence.
            grid->setCurrentCell(0, c);
            // The sentence follows the current cell, so it has to change with each turn of this
            // loop.
            QCOMPARE(dialog.Sentence()->text(), Q(ColumnSentence(e, static_cast<std::size_t>(c))));
        }
        // The enum's value is the index into the scores and also the row in the miasm grid, so the
        // two must keep the same order.
        for (Miasm m : kAllMiasms) {
            const auto i = static_cast<std::size_t>(m);
            QCOMPARE(dialog.MiasmGrid()->item(static_cast<int>(i), 0)->text(),
                     QString::number(e.miasmScores[i]));
            QCOMPARE(dialog.MiasmGrid()->verticalHeaderItem(static_cast<int>(i))->text(),
                     Q(MiasmName(m)));
        }
        for (const ExplainedRemedy& tied : e.tiedLeftOut)
            QVERIFY2(dialog.TiedLeftOut()->text().contains(Q(tied.name)),
                     qPrintable(dialog.TiedLeftOut()->text()));
    }

    void headersReachTheScreenReader() {
        const CaseRecord record = CaseOf({3, 11}, {});
        PrintService printing;
        ExplanationDialog dialog(record, QStringLiteral("jones.doc"), printing);
        dialog.show();
        const auto heads = test::FirstCellHeaders(dialog.Grid());
        QVERIFY(heads);
        // The first cell must have exactly one header each way: its row's label and its column's
        // remedy.
        QCOMPARE(heads->rows, 1);
        QCOMPARE(heads->columns, 1);
        QCOMPARE(heads->row, QStringLiteral("3. Allergies"));
        QVERIFY(heads->column.contains(QStringLiteral("score")));
    }

    // Export as PDF writes the grid's own pages, owner-only, with every column's remedy and
    // score on paper.
    void gridExportsAsPdf() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("explained.pdf"));
        // The file chooser is accepted with the path above. Another kind of box is turned down, so
        // the test goes on to its checks instead of waiting for a person.
        Prompts::SetResponder([&path](QDialog& dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
                chooser->selectFile(path);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        const CaseRecord record = CaseOf({3, 11, 14, 16, 28, 30}, {});
        PrintService printing;
        ExplanationDialog dialog(record, QStringLiteral("jones.doc"), printing);
        dialog.findChild<QPushButton*>(QStringLiteral("exportExplanation"))->click();
        QVERIFY(QFileInfo::exists(path));
        // The mask keeps only the read bits of group and others, and an empty result means neither
        // of them may read the file.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QProcess pdftotext;
        // The "-" sends the text to standard output. The wait below also fails if the tool could
        // not be started.
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        const Explanation explanation = Explain(record.ticks);
        for (const auto& column : explanation.columns)
            QVERIFY2(text.contains(QString::number(column.score)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("3. Allergies")));
        QVERIFY(text.contains(QStringLiteral("page 1 of")));
    }

    void escapeCloses() {
        const CaseRecord record = CaseOf({3}, {});
        PrintService printing;
        ExplanationDialog dialog(record, QStringLiteral("jones.doc"), printing);
        dialog.show();
        // Focus and keys need a window that is really on the screen, so the test waits for that
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Grid()->setFocus();
        // The key goes to the grid and not to the dialog, which shows that the table lets Escape
        // through to its window.
        QTest::keyClick(dialog.Grid(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    }

    void nothingTickedIsToldNotShown() {
        QStringList shown;
        // A message box leaves two entries, its class name and its text, and another dialog leaves
        // one. A count of two with "QMessageBox" first therefore means that one message was shown
        // and no explanation window.
        Prompts::SetResponder([&shown](QDialog& box) {
            shown << box.metaObject()->className();
            if (auto* message = qobject_cast<QMessageBox*>(&box))
                shown << message->text();
            return static_cast<int>(QDialog::Accepted);
        });
        PrintService printing;
        ExplanationDialog::Show(nullptr, CaseRecord{}, QStringLiteral("Untitled"), printing);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0), QStringLiteral("QMessageBox"));
        QVERIFY(shown.at(1).contains(QStringLiteral("nothing"), Qt::CaseInsensitive) ||
                shown.at(1).contains(QStringLiteral("No indication")));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included below
// it.
QTEST_MAIN(ExplanationDialogTest)
#include "ExplanationDialogTest.moc"
