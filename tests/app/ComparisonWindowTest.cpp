// The window that sets two visits side by side and draws the course of treatment: what it
// picks by default, what Swap and a visit against itself show, how a visit of another
// catalogue is marked, what a screen reader and the keyboard get, and the PDF it writes.

#include "app/compare/ComparisonWindow.h"

#include "TableHeaders.h"
#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"
#include "engine/Catalogue.h"
#include "report/ComparisonReport.h"

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

using namespace quendral;

namespace {

// Builds visits with known ticks, hands them to a ComparisonWindow and reads back its choosers,
// tables, chart and summary, mostly against the results of CompareVisits and the window's own
// Shown() and Course(). Helpers flatten tables into string lists, so that a whole column or row is
// compared in one step. Dialogs are answered by a responder set through Prompts before the click
// or call that opens them. An exported PDF is read back by outside programs, each given at most
// kRunMs milliseconds to finish.
constexpr int kRunMs = 30000;

// A string_view need not end in a null character, so the length is passed along instead of being
// searched for.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Builds a visit from symptom and type numbers, which SymptomIndex and ConstitutionTypeIndex turn
// into places in one shared array of ticks. Leaving out the version gives a visit of the current
// catalogue. Patient name and case number are the same for each visit, so tests can look for
// "Holt" where it must or must not appear.
ComparableVisit Visit(const QString& id, const std::vector<int>& symptoms,
                      const std::vector<int>& types, CaseDate date, std::string prescription,
                      int catalogueVersion = kCatalogueVersion) {
    ComparableVisit visit{id, {}};
    CaseRecord& record = visit.visit.record;
    for (int n : symptoms)
        record.ticks[static_cast<std::size_t>(SymptomIndex(n))] = true;
    for (int k : types)
        record.ticks[static_cast<std::size_t>(ConstitutionTypeIndex(k))] = true;
    record.date = date;
    record.prescription = std::move(prescription);
    record.patientName = "Maren Holt";
    record.caseNumber = "Q-17";
    visit.visit.catalogueVersion = catalogueVersion;
    // Only a visit of another catalogue carries a stored analysis. Its remedies and scores are
    // made-up values, so a test can tell whether the window shows what was stored or what it
    // worked out anew.
    if (catalogueVersion != kCatalogueVersion) {
        record.analysisDone = true;
        record.symptomsSelected = "2";
        // Two remedies on lines ended by CR LF, the last one included; the stored table is
        // expected to join them with "; " and add no empty item at the end.
        record.analysisResult = "Stored Remedy 30C\r\nStored Other 6X\r\n";
        record.psoraScore = "5";
        record.syphilisScore = "0";
        record.sycosisScore = "3";
        record.tubercularScore = "1";
    }
    return visit;
}

// Three visits handed over out of order; the latest is the one of December.
std::vector<ComparableVisit> ThreeVisits() {
    // In order of date these are v-oct, v-nov, v-dec. From November to December symptom 83
    // appears, 3 persists and type 1 disappears, so one pair covers three kinds of change. Tests
    // rely on these ticks and dates, and on December standing first in this list.
    return {Visit(QStringLiteral("v-dec"), {3, 83}, {}, {2026, 12, 1}, "Sulphur 30C\nweekly"),
            Visit(QStringLiteral("v-oct"), {}, {2}, {2026, 10, 1}, ""),
            Visit(QStringLiteral("v-nov"), {3}, {1}, {2026, 11, 1}, "Natrum mur 200C")};
}

// The table's rows as "row head=cell|cell|...", in order.
QStringList RowsOf(const QTableWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        // A cell without an item becomes an empty string, so the later cells of the row keep their
        // positions. The row head is read without such a check and must exist.
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
        rows << table.verticalHeaderItem(r)->text() + u'=' + cells.join(u'|');
    }
    return rows;
}

// Collects the heads of the rows whose column 0 holds exactly the word `change`. This suits the
// symptom, type and remedy tables; column 0 of the miasm table holds a score instead.
QStringList LabelsWith(const QTableWidget& table, const QString& change) {
    QStringList labels;
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.item(r, 0)->text() == change)
            labels << table.verticalHeaderItem(r)->text();
    return labels;
}

// Keeps the order of the labels, and comparing two QStringLists depends on order, so the tests
// also hold the tables to the sequence CompareVisits gives.
QStringList ToStrings(const std::vector<std::string_view>& labels) {
    QStringList list;
    for (std::string_view label : labels)
        list << Q(label);
    return list;
}

// Only the right and lower edges are kept, since those are what is compared with the page size.
// Pages count from 1, so a lookup in the list of page sizes subtracts one.
struct PdfWord {
    QString text;
    double xMax, yMax;
    int page;
};

// The PDF's words with their boxes, and each page's size, by pdftotext -bbox.
bool ReadPdf(const QString& pdf, std::vector<PdfWord>* words, std::vector<QSizeF>* pages) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program cannot be started, so the exit code is
    // read only after a run that ended in time.
    if (!pdftotext.waitForFinished(kRunMs) || pdftotext.exitCode() != 0)
        return false;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression pagePattern(
        QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re"));
    static const QRegularExpression wordPattern(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    // The text before the first "<page " is the head of the HTML, so the loop starts at piece 1,
    // which is also the number of the first page.
    const QStringList pageTexts = html.split(QStringLiteral("<page "));
    for (int p = 1; p < pageTexts.size(); ++p) {
        // split() removes the separator, so it is put back for the pattern to match. Without a
        // match both sizes would be 0, and the words of that page would then fail the bounds
        // check.
        const auto size = pagePattern.match(QStringLiteral("<page ") + pageTexts.at(p));
        pages->emplace_back(size.captured(1).toDouble(), size.captured(2).toDouble());
        for (auto match = wordPattern.globalMatch(pageTexts.at(p)); match.hasNext();) {
            const auto m = match.next();
            QString text = m.captured(5);
            // The output is HTML, where an ampersand in a label is written as an entity; it is
            // turned back so the word equals the label's own text.
            text.replace(QLatin1String("&amp;"), QLatin1String("&"));
            // Compatibility normalisation turns a ligature such as "ﬁ" into the letters "fi", so
            // that a word drawn with ligatures still matches the plain label.
            words->push_back({text.normalized(QString::NormalizationForm_KC),
                              m.captured(3).toDouble(), m.captured(4).toDouble(), p});
        }
    }
    // A PDF without words counts as a failure; otherwise the loop that checks each word's place
    // would pass with nothing to check.
    return !words->empty();
}

// Answers the file chooser with `path`, noting the name it proposed, and turns down the rest.
Prompts::Responder ChoosingFile(const QString& path, QString* proposed) {
    // The pointer is captured by value, so the string it points to must live as long as the
    // responder is in use.
    return [path, proposed](QDialog& dialog) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            // The proposed name has to be read before selectFile() below replaces the selection
            // with the test's own path.
            if (!chooser->selectedFiles().isEmpty())
                *proposed = QFileInfo(chooser->selectedFiles().constFirst()).fileName();
            chooser->selectFile(path);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared; a slot ending in _data
// supplies the rows for the test of the same name. In each test the PrintService is declared
// before the window and so is destroyed after it.
class ComparisonWindowTest : public QObject {
    Q_OBJECT

private slots:
    // When initTestCase fails, QtTest runs none of the tests, so a machine without the tool gets
    // this one message.
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (Debian package poppler-utils) reads the PDF back");
    }
    // Runs after each test, also after one that a failed check ended early. The responders hold
    // references or pointers to local variables of the test, which no longer exist by then, so
    // none may stay set.
    void cleanup() { Prompts::SetResponder(nullptr); }

    void opensOnTheLatestTwoInOrderOfDate() {
        PrintService printing;
        const std::vector<ComparableVisit> visits = ThreeVisits();
        ComparisonWindow window(QStringLiteral("Maren Holt"), visits, printing);
        QCOMPARE(window.Visits().at(0).id, QStringLiteral("v-oct"));
        QCOMPARE(window.Visits().at(2).id, QStringLiteral("v-dec"));
        QCOMPARE(window.FirstChooser()->currentIndex(), 1);
        QCOMPARE(window.SecondChooser()->currentIndex(), 2);
        QCOMPARE(window.FirstChooser()->count(), 3);
        QVERIFY(window.FirstChooser()->itemText(1).contains(QStringLiteral("Nov 01 2026")));
        QVERIFY(window.windowTitle().contains(QStringLiteral("Maren Holt")));

        // `visits` keeps the order it was handed over in, so index 2 is November and index 0 is
        // December, while the window's own sorted list has them at 1 and 2.
        const VisitComparison expected = CompareVisits(visits[2].visit, visits[0].visit);
        // From November 1 to December 1 is 30 days.
        QCOMPARE(window.Shown().days, 30);
        QCOMPARE(LabelsWith(*window.SymptomTable(), QStringLiteral("appeared")),
                 ToStrings(expected.symptoms.appeared));
        QCOMPARE(LabelsWith(*window.SymptomTable(), QStringLiteral("persisting")),
                 ToStrings(expected.symptoms.persisting));
        QCOMPARE(LabelsWith(*window.TypeTable(), QStringLiteral("disappeared")),
                 ToStrings(expected.constitutionTypes.disappeared));
        for (const MiasmChange& m : expected.miasms) {
            // The enum value serves as the row number, so the table must list the miasms in the
            // order of the enum.
            const int row = static_cast<int>(m.miasm);
            QCOMPARE(window.MiasmTable()->verticalHeaderItem(row)->text(), Q(MiasmName(m.miasm)));
            QCOMPARE(window.MiasmTable()->item(row, 0)->text(), QString::number(m.first));
            QCOMPARE(window.MiasmTable()->item(row, 1)->text(), QString::number(m.second));
            QCOMPARE(window.MiasmTable()->item(row, 2)->text(), Q(SignedChange(m.change)));
        }
        QCOMPARE(window.RemedyTable()->rowCount(), static_cast<int>(expected.remedies.size()));
        for (int row = 0; row < window.RemedyTable()->rowCount(); ++row) {
            const RemedyChange& r = expected.remedies[static_cast<std::size_t>(row)];
            // The first arg() call fills %1 and %2 together, and each later call fills the lowest
            // marker left. The cells are thus movement, first rank, first score, second rank,
            // second score and change, which makes the change column 5.
            QCOMPARE(RowsOf(*window.RemedyTable()).at(row),
                     QStringLiteral("%1=%2|%3|%4|%5|%6|%7")
                         .arg(Q(r.name), Q(MovementName(r.movement)))
                         .arg(r.firstRank)
                         .arg(r.firstScore)
                         .arg(r.secondRank)
                         .arg(r.secondScore)
                         .arg(Q(SignedChange(r.change))));
        }
        // Makes sure this pair of visits really yields a dropped remedy, so the row comparison
        // above has covered that case.
        QVERIFY(LabelsWith(*window.RemedyTable(), QStringLiteral("dropped")).size() >= 1);
        QCOMPARE(window.FirstPrescription()->toPlainText(), QStringLiteral("Natrum mur 200C"));
        QCOMPARE(window.SecondPrescription()->toPlainText(), QStringLiteral("Sulphur 30C\nweekly"));
        // The window was never shown, so isVisible() would be false for any of its children.
        // isHidden() tells whether the box itself was hidden.
        QVERIFY(window.StoredBox()->isHidden());
        QCOMPARE(window.Pages()->currentIndex(), 0);
    }

    // Swap puts the second visit first: appeared and disappeared change places, and every
    // change turns its sign.
    void swapMirrorsTheComparison() {
        PrintService printing;
        ComparisonWindow window(QStringLiteral("Maren Holt"), ThreeVisits(), printing);
        // October against December: symptoms 3 and 83 appear and type 2 disappears, which gives
        // both lists something to mirror.
        window.CompareAt(0, 2);
        // The lists are copied as text before the click, because Swap refills the same tables.
        const QStringList appeared = LabelsWith(*window.SymptomTable(), QStringLiteral("appeared"));
        const QStringList typesGone =
            LabelsWith(*window.TypeTable(), QStringLiteral("disappeared"));
        const QStringList miasms = RowsOf(*window.MiasmTable());
        // With empty lists the comparisons after the swap would hold without showing anything.
        QVERIFY(!appeared.isEmpty() && !typesGone.isEmpty());

        window.SwapButton()->click();
        QCOMPARE(window.FirstChooser()->currentIndex(), 2);
        QCOMPARE(window.SecondChooser()->currentIndex(), 0);
        // October 1 to December 1 is 31 + 30 = 61 days, and the count turns negative when the
        // later visit stands first.
        QCOMPARE(window.Shown().days, -61);
        QCOMPARE(LabelsWith(*window.SymptomTable(), QStringLiteral("disappeared")), appeared);
        QCOMPARE(LabelsWith(*window.SymptomTable(), QStringLiteral("appeared")), QStringList());
        QCOMPARE(LabelsWith(*window.TypeTable(), QStringLiteral("appeared")), typesGone);
        for (int row = 0; row < kMiasmCount; ++row) {
            // A row reads like "Psora=5|3|-2". Split at the bars it gives "Psora=5", "3" and "-2",
            // so index 2 is the change.
            const int before = miasms.at(row).split(u'|').at(2).toInt();
            QCOMPARE(window.MiasmTable()->item(row, 2)->text().toInt(), -before);
        }
        QVERIFY(window.Summary()->text().contains(QStringLiteral("-61 days")));
    }

    // A visit against itself, chosen or as a patient's only visit, shows nothing changed.
    void aVisitAgainstItselfShowsNoChange_data() {
        QTest::addColumn<bool>("only");
        QTest::newRow("chosen twice") << false;
        QTest::newRow("the only visit") << true;
    }
    void aVisitAgainstItselfShowsNoChange() {
        QFETCH(bool, only);
        PrintService printing;
        std::vector<ComparableVisit> visits = ThreeVisits();
        // Keeps only the December visit, so both choosers have to stand on index 0 without any
        // call to CompareAt.
        if (only)
            visits.resize(1);
        ComparisonWindow window(QStringLiteral("Maren Holt"), visits, printing);
        if (!only)
            window.CompareAt(2, 2);
        QCOMPARE(window.FirstChooser()->currentIndex(), window.SecondChooser()->currentIndex());
        QVERIFY2(window.Summary()->text().contains(QStringLiteral("nothing has changed")),
                 qPrintable(window.Summary()->text()));
        for (QTableWidget* table : {window.SymptomTable(), window.TypeTable()}) {
            QVERIFY(LabelsWith(*table, QStringLiteral("appeared")).isEmpty());
            QVERIFY(LabelsWith(*table, QStringLiteral("disappeared")).isEmpty());
        }
        for (int row = 0; row < kMiasmCount; ++row)
            QCOMPARE(window.MiasmTable()->item(row, 2)->text(), QStringLiteral("0"));
        for (int row = 0; row < window.RemedyTable()->rowCount(); ++row) {
            QCOMPARE(window.RemedyTable()->item(row, 0)->text(), QStringLiteral("unchanged"));
            QCOMPARE(window.RemedyTable()->item(row, 5)->text(), QStringLiteral("0"));
        }
        // The course lists the patient's visits, whichever pair is being compared: three rows
        // here, or one for the only visit.
        QCOMPARE(window.CourseTable()->rowCount(), only ? 1 : 3);
    }

    void aVisitOfAnotherCatalogueIsMarkedAndShownAsStored() {
        PrintService printing;
        std::vector<ComparableVisit> visits = ThreeVisits();
        // Handed over last but dated September 1, it sorts to index 0 and moves December to index
        // 3. The version is one above the current one, so it stays a different one when
        // kCatalogueVersion changes.
        visits.push_back(Visit(QStringLiteral("v-old"), {3, 30}, {}, {2026, 9, 1}, "Pulsatilla",
                               kCatalogueVersion + 1));
        ComparisonWindow window(QStringLiteral("Maren Holt"), visits, printing);
        QVERIFY(window.FirstChooser()->itemText(0).contains(QStringLiteral("another catalogue")));
        // The window opens on November and December, both of this catalogue, so the summary must
        // not carry the mark yet. Ignoring case also catches the phrase at the start of a
        // sentence.
        QVERIFY(!window.Summary()->text().contains(QStringLiteral("another catalogue"),
                                                   Qt::CaseInsensitive));
        window.CompareAt(0, 3);
        QVERIFY2(window.Summary()->text().contains(
                     QStringLiteral("another catalogue, version %1").arg(kCatalogueVersion + 1)),
                 qPrintable(window.Summary()->text()));
        QVERIFY(!window.StoredBox()->isHidden());
        QTableWidget* stored = window.StoredTable();
        // Only the September visit has another catalogue, so the December visit gets no row here.
        QCOMPARE(stored->rowCount(), 1);
        QVERIFY(stored->verticalHeaderItem(0)->text().startsWith(QStringLiteral("First visit")));
        QCOMPARE(stored->item(0, 0)->text(), QString::number(kCatalogueVersion + 1));
        QCOMPARE(stored->horizontalHeaderItem(3)->text(), QStringLiteral("Psora"));
        // The 5 is the score written into the record by Visit(), not one computed from the ticks.
        QCOMPARE(stored->item(0, 3)->text(), QStringLiteral("5"));
        QCOMPARE(stored->item(0, stored->columnCount() - 1)->text(),
                 QStringLiteral("Stored Remedy 30C; Stored Other 6X"));
        // Analysed now as well: the remedies' table is this program's ranking.
        QCOMPARE(window.RemedyTable()->rowCount(),
                 static_cast<int>(window.Shown().remedies.size()));
        QVERIFY(window.CourseTable()->verticalHeaderItem(0)->text().contains(
            QStringLiteral("another catalogue")));
    }

    // Every table names itself and every row and column, and a cell gives a screen reader
    // its row's and column's heads.
    void everyTableHasItsHeads() {
        PrintService printing;
        std::vector<ComparableVisit> visits = ThreeVisits();
        // Without a visit of another catalogue in the pair the table of stored results would have
        // no rows, and the check on rowCount() below covers that table as well.
        visits.push_back(
            Visit(QStringLiteral("v-old"), {3}, {}, {2026, 9, 1}, "", kCatalogueVersion + 1));
        ComparisonWindow window(QStringLiteral("Maren Holt"), visits, printing);
        window.CompareAt(0, 3);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QTableWidget* table : window.findChildren<QTableWidget*>()) {
            QVERIFY2(!table->accessibleName().isEmpty(), qPrintable(table->objectName()));
            QVERIFY2(table->rowCount() > 0, qPrintable(table->objectName()));
            for (int c = 0; c < table->columnCount(); ++c)
                QVERIFY2(table->horizontalHeaderItem(c) &&
                             !table->horizontalHeaderItem(c)->text().isEmpty(),
                         qPrintable(table->objectName()));
            for (int r = 0; r < table->rowCount(); ++r)
                QVERIFY2(table->verticalHeaderItem(r) &&
                             !table->verticalHeaderItem(r)->text().isEmpty(),
                         qPrintable(table->objectName()));
        }
        window.ShowPage(CompareStart::Course);
        for (QTableWidget* table : {window.RemedyTable(), window.CourseTable()}) {
            // The result must be tested before it is used. The first cell is expected to report
            // exactly one row head and one column head, with the texts the table shows.
            const auto heads = test::FirstCellHeaders(table);
            QVERIFY(heads);
            QCOMPARE(heads->rows, 1);
            QCOMPARE(heads->columns, 1);
            QCOMPARE(heads->row, table->verticalHeaderItem(0)->text());
            QCOMPARE(heads->column, table->horizontalHeaderItem(0)->text());
        }
        QVERIFY(!window.CourseChart()->accessibleName().isEmpty());
    }

    // The course: one row per visit in order of date, and the plot's four lines through the
    // same numbers.
    void courseShowsEveryVisitInTableAndPlot() {
        PrintService printing;
        ComparisonWindow window(QStringLiteral("Maren Holt"), ThreeVisits(), printing);
        const std::vector<CourseRow>& course = window.Course();
        QTableWidget* table = window.CourseTable();
        QCOMPARE(table->rowCount(), 3);
        const QList<QAbstractSeries*> series = window.CourseChart()->chart()->series();
        // One line per miasm, in the order of the enum, which is what lets series.at(m) be matched
        // with miasmScores[m].
        QCOMPARE(series.size(), kMiasmCount);
        for (int row = 0; row < 3; ++row) {
            const CourseRow& r = course[static_cast<std::size_t>(row)];
            QCOMPARE(table->verticalHeaderItem(row)->text(), Q(VisitDateText(r.date)));
            QCOMPARE(table->item(row, 0)->text(), QString::number(r.selectedCount));
            for (int m = 0; m < kMiasmCount; ++m) {
                // Column 0 is the count of selected symptoms, so the scores start at column 1; the
                // four of them end at column 4, before the first remedy in 5 and the prescription
                // in 6.
                QCOMPARE(table->item(row, 1 + m)->text(),
                         QString::number(r.miasmScores[static_cast<std::size_t>(m)]));
                auto* line = qobject_cast<QLineSeries*>(series.at(m));
                QVERIFY(line);
                QCOMPARE(line->name(), Q(MiasmName(static_cast<Miasm>(m))));
                QCOMPARE(line->at(row).y(), r.miasmScores[static_cast<std::size_t>(m)]);
            }
            QCOMPARE(table->item(row, 5)->text(), Q(r.firstRemedy));
            QCOMPARE(table->item(row, 6)->text(), Q(r.prescription));
        }
        const auto* first = qobject_cast<QLineSeries*>(series.at(0));
        // The points must run from left to right in order of date; how a date becomes an x value
        // is left open.
        QVERIFY(first->at(0).x() < first->at(1).x() && first->at(1).x() < first->at(2).x());
    }

    // The choosers, Swap and the tables are reached with Tab, and a visit is chosen with the
    // arrow keys.
    void keyboardReachesAndChoosesVisits() {
        PrintService printing;
        ComparisonWindow window(QStringLiteral("Maren Holt"), ThreeVisits(), printing);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // The window system activates a window some time after the request, and keyboard focus
        // depends on it, so the test waits here instead of checking once.
        QTRY_VERIFY(window.isActiveWindow());
        window.FirstChooser()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window.FirstChooser());
        // The first chooser opens on index 1, November; Up moves it to October, and the distance
        // to December becomes 61 days.
        QTest::keyClick(window.FirstChooser(), Qt::Key_Up);
        QCOMPARE(window.FirstChooser()->currentIndex(), 0);
        QCOMPARE(window.Shown().days, 61);

        QList<QWidget*> reached;
        // Each widget is noted before Tab is sent from it, and the loop ends when focus returns to
        // one already noted, or after 30 steps. A table or text box that used Tab for itself would
        // keep the focus, end the loop early and leave the widgets after it out of `reached`.
        for (int i = 0; i < 30 && !reached.contains(QApplication::focusWidget()); ++i) {
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* wanted : std::initializer_list<QWidget*>{
                 window.SecondChooser(), window.SwapButton(), window.SymptomTable(),
                 window.TypeTable(), window.MiasmTable(), window.RemedyTable(),
                 window.FirstPrescription(), window.SecondPrescription()})
            QVERIFY2(reached.contains(wanted), qPrintable(wanted->objectName()));
        // indexOf() gives -1 for a widget that is missing, which would pass as "before"; the loop
        // above has already ruled that out.
        QVERIFY(reached.indexOf(window.FirstChooser()) < reached.indexOf(window.SecondChooser()));
        QVERIFY(reached.indexOf(window.SecondChooser()) < reached.indexOf(window.SwapButton()));

        // Alt+O turns to the course, Escape closes.
        QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(window.Pages()->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
    }

    // The page in front goes to paper as a job, and to a PDF, that names no patient.
    void printJobsNameNoPatient() {
        PrintService printing;
        ComparisonWindow window(QStringLiteral("Maren Holt"), ThreeVisits(), printing);
        QStringList jobs;
        // The job's name is read while the print dialog is open, so it must be set before the
        // dialog appears. Turning the dialog down then keeps anything from being printed.
        Prompts::SetResponder([&jobs](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog))
                jobs << print->printer()->docName();
            return int(QDialog::Rejected);
        });
        window.findChild<QPushButton*>(QStringLiteral("printComparison"))->click();
        window.ShowPage(CompareStart::Course);
        window.findChild<QPushButton*>(QStringLiteral("printComparison"))->click();
        QCOMPARE(jobs, (QStringList{QStringLiteral("Visit comparison"),
                                    QStringLiteral("Course of treatment")}));
    }

    void exportedPdfHoldsEveryItemInsideThePage_data() {
        QTest::addColumn<bool>("course");
        QTest::newRow("comparison") << false;
        QTest::newRow("course") << true;
    }
    void exportedPdfHoldsEveryItemInsideThePage() {
        QFETCH(bool, course);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QString proposed;
        Prompts::SetResponder(ChoosingFile(path, &proposed));
        PrintService printing;
        std::vector<ComparableVisit> visits = ThreeVisits();
        // Compared with December this visit shares symptom 3, loses 30 and gains 83, so the page
        // has persisting, disappeared and appeared symptoms to print, along with stored results.
        visits.push_back(Visit(QStringLiteral("v-old"), {3, 30}, {}, {2026, 9, 1}, "Pulsatilla",
                               kCatalogueVersion + 1));
        ComparisonWindow window(QStringLiteral("Maren Holt"), visits, printing);
        window.CompareAt(0, 3);
        if (course)
            window.ShowPage(CompareStart::Course);
        window.findChild<QPushButton*>(QStringLiteral("exportComparison"))->click();
        QVERIFY(QFileInfo::exists(path));
        // The file holds a patient's data, so neither the group nor other users may have the right
        // to read it.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QCOMPARE(proposed, course ? QStringLiteral("Course of treatment.pdf")
                                  : QStringLiteral("Visit comparison.pdf"));

        std::vector<PdfWord> words;
        std::vector<QSizeF> pages;
        QVERIFY(ReadPdf(path, &words, &pages));
        QStringList text;
        for (const PdfWord& word : words) {
            const QSizeF& page = pages.at(static_cast<std::size_t>(word.page - 1));
            // pdftotext measures from the top left corner in the same units as the page size, so a
            // word that is cut off on the right or at the foot has an edge beyond these limits.
            QVERIFY2(word.xMax <= page.width() && word.yMax <= page.height(),
                     qPrintable(word.text));
            text << word.text;
        }
        const QString all = text.join(u' ');
        // The page itself does name the patient, unlike the file name and the properties. "page 1
        // of 1" also requires that either export fits on a single page.
        QStringList expected{QStringLiteral("Maren Holt"), QStringLiteral("page 1 of 1")};
        for (Miasm m : kAllMiasms)
            expected << Q(MiasmName(m));
        if (course) {
            for (const CourseRow& row : window.Course()) {
                expected << Q(VisitDateText(row.date));
                // A visit may have no first remedy; then there is nothing to look for.
                // simplified() reduces runs of spaces, as the check goes word by word.
                if (!row.firstRemedy.empty())
                    expected << Q(row.firstRemedy).simplified();
            }
            expected << QStringLiteral("Sulphur 30C") << QStringLiteral("First remedy");
        } else {
            const VisitComparison& c = window.Shown();
            for (const auto* labels :
                 {&c.symptoms.appeared, &c.symptoms.disappeared, &c.symptoms.persisting,
                  &c.constitutionTypes.appeared, &c.constitutionTypes.disappeared})
                for (std::string_view label : *labels)
                    expected << Q(label);
            for (const RemedyChange& r : c.remedies)
                expected << Q(r.name).simplified();
            // These come from the stored analysis and from the two prescriptions, "weekly" being
            // the second line of December's, so text after a line break must be printed too.
            expected << QStringLiteral("Stored Remedy 30C") << QStringLiteral("Pulsatilla")
                     << QStringLiteral("Sulphur 30C") << QStringLiteral("weekly");
        }
        // Word by word: a long item may go on over two lines, beside another column.
        for (const QString& item : expected)
            for (const QString& word : item.split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(text.contains(word) || text.contains(word + u',') ||
                             text.contains(word + u':'),
                         qPrintable(word + QStringLiteral(" of ") + item +
                                    QStringLiteral(" not in: ") + all));

        // The file's properties name the job, not the patient.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(kRunMs));
        const QString properties = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(!properties.contains(QStringLiteral("Holt")), qPrintable(properties));
    }

    void noVisitIsToldNotShown() {
        QStringList shown;
        // The comparison window is itself a QDialog, so it reaches the responder just as a message
        // box does, and the list records which of them came up and in what order.
        Prompts::SetResponder([&shown](QDialog& box) {
            shown << box.metaObject()->className();
            if (auto* window = qobject_cast<ComparisonWindow*>(&box))
                shown << window->JobTitle();
            return static_cast<int>(QDialog::Accepted);
        });
        PrintService printing;
        ShowVisitComparison(nullptr, printing, QStringLiteral("Maren Holt"), {});
        // An empty list of visits must lead to a message box and nothing more; a window opened
        // after it would add further entries.
        QCOMPARE(shown, QStringList{QStringLiteral("QMessageBox")});
        // Cleared so that the next comparison sees only what the second call brings up.
        shown.clear();
        ShowVisitComparison(nullptr, printing, QStringLiteral("Maren Holt"), ThreeVisits(),
                            CompareStart::Course);
        // The job title follows the page in front, so it shows that the window opened on the
        // course as requested.
        QCOMPARE(shown, (QStringList{QStringLiteral("quendral::ComparisonWindow"),
                                     QStringLiteral("Course of treatment")}));
    }
};

// Creates the QApplication that widgets need before it runs the tests. The moc file is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ComparisonWindowTest)
#include "ComparisonWindowTest.moc"
