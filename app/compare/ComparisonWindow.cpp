/*
 * Shows a patient's visits in a dialog of two pages, one comparing a chosen pair and one following
 * the whole course in a table and a chart, and prints, previews or exports the page in view. The
 * constructor sorts the visits by date, so an index in a chooser is also an index into m_visits. A
 * new pair goes through CompareAt, which stores the result in m_comparison and calls Fill to show
 * it. FillCourse prepares the other page and m_course. The printing methods lay out copies of
 * these two results and analyse nothing again.
 */
#include "app/compare/ComparisonWindow.h"

#include "app/platform/Prompts.h"
#include "app/print/PdfExport.h"
#include "app/print/PrintService.h"
#include "engine/Catalogue.h"
#include "report/ComparisonReport.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <ctime>

namespace quendral {

namespace {

// The job's names: a print queue and a PDF's properties are seen by more people than the
// paper, so they never name the patient.
const QString kComparisonJob = QStringLiteral("Visit comparison");
// Both names also begin the title on the pages, where Print, Preview and ExportPdf add the
// patient's title after them.
const QString kCourseJob = QStringLiteral("Course of treatment");

// The length is passed along because a string_view need not end in a null byte.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Leaving out Qt::ItemIsEditable makes the cell read-only, while it can still be selected. The
// item belongs to nobody until setItem hands it to a table.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* NumberItem(const QString& text) {
    QTableWidgetItem* item = ReadOnlyItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A table that is read, not edited: Tab leaves it and the arrows move inside, and a screen
// reader hears it by `name`.
QTableWidget* ReadingTable(const QString& objectName, const QString& accessibleName,
                           QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    // Rows as high as their text, no higher, so that a table shows as many as it can.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// Tall enough for every row of a short table, header and frame included.
void FitHeightToRows(QTableWidget& table) {
    // With a header of 24 pixels, a frame of 1 and four rows of 20, the height is 24 + 2 + 80 =
    // 106. It is fixed, so a table filled anew has to come through here again.
    int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
    for (int row = 0; row < table.rowCount(); ++row)
        height += table.verticalHeader()->sectionSizeHint(row);
    if (table.horizontalScrollBar()->isVisible())
        height += table.horizontalScrollBar()->sizeHint().height();
    table.setFixedHeight(height);
}

// The buddy gets the focus when the letter after the & in the text is pressed with Alt, so these
// letters should differ within a page.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QString DateOf(const CaseDate& date) {
    return QString::fromStdString(VisitDateText(date));
}

QDateTime ChartTime(const CaseDate& date) {
    // Noon, so that no time zone moves a visit to another day on the axis.
    return {QDate(date.year, date.month, date.day), QTime(12, 0)};
}

// The visits' choosers name each visit by its place and date, so that two of one day differ.
QString ChooserText(int place, const ComparableVisit& visit) {
    // `place` counts from 0 as the index does, but is shown from 1: index 0 reads "1." and the
    // date.
    QString text = QStringLiteral("%1. %2").arg(place + 1).arg(DateOf(visit.visit.record.date));
    if (visit.visit.catalogueVersion != kCatalogueVersion)
        text += QStringLiteral(" (another catalogue)");
    return text;
}

QString SummaryOf(const VisitComparison& c) {
    const auto visitText = [](const char* which, const AnalysedVisit& visit) {
        QString text = QStringLiteral("%1 visit: %2, %3 selected.")
                           .arg(QLatin1String(which), DateOf(visit.date))
                           .arg(visit.selectedCount);
        if (visit.otherCatalogue)
            text += QStringLiteral(" Its ticks were taken under another catalogue, version %1, "
                                   "and are analysed here by version %2; the visit as stored is "
                                   "shown below.")
                        .arg(visit.catalogueVersion)
                        .arg(kCatalogueVersion);
        return text;
    };
    // The %1 for the days stays open in the text until the last line fills it. That works because
    // the sentences before it have had their own markers replaced by dates and numbers; a % marker
    // left in them would take the days too. The count can be negative, hence the test for -1: 1
    // and -1 give "day", 0 and 28 give "days".
    QString text = visitText("First", c.first) + u' ' + visitText("Second", c.second) + u' ';
    text += c.days == 1 || c.days == -1 ? QStringLiteral("%1 day between the visits.")
                                        : QStringLiteral("%1 days between the visits.");
    return text.arg(c.days);
}

// One row per indication that appeared, disappeared or stayed, in that order.
void FillIndications(QTableWidget& table, const IndicationChanges& changes) {
    // clearContents empties the cells but keeps the headers, so each row below gets a new header
    // item as well as a new cell.
    table.clearContents();
    const std::array<std::pair<const std::vector<std::string_view>*, QString>, 3> groups{{
        {&changes.appeared, QStringLiteral("appeared")},
        {&changes.disappeared, QStringLiteral("disappeared")},
        {&changes.persisting, QStringLiteral("persisting")},
    }};
    // The rows are counted first because setItem needs its row to exist. With 2 appeared, 1
    // disappeared and 3 persisting there are 6 rows: 0 and 1, then 2, then 3 to 5.
    int rows = 0;
    for (const auto& group : groups)
        rows += static_cast<int>(group.first->size());
    table.setRowCount(rows);
    int row = 0;
    for (const auto& [labels, change] : groups) {
        for (std::string_view label : *labels) {
            table.setVerticalHeaderItem(row, new QTableWidgetItem(Q(label)));
            table.setItem(row, 0, ReadOnlyItem(change));
            ++row;
        }
    }
    // An empty table would say nothing to whoever comes to it with Tab.
    if (rows == 0) {
        table.setRowCount(1);
        table.setVerticalHeaderItem(0, new QTableWidgetItem(QStringLiteral("none")));
        table.setItem(0, 0, ReadOnlyItem(QStringLiteral("ticked at neither visit")));
    }
    table.resizeColumnsToContents();
    table.horizontalHeader()->setStretchLastSection(true);
}

} // namespace

// The window takes the visits over but only refers to `printing`, which must outlive it. Widgets
// are built first, then connected, then filled, since Fill and FillCourse write into nearly all of
// them.
ComparisonWindow::ComparisonWindow(const QString& patientTitle, std::vector<ComparableVisit> visits,
                                   PrintService& printing, QWidget* parent)
    : QDialog(parent), m_patientTitle(patientTitle), m_visits(std::move(visits)),
      m_printing(printing), m_pages(new QTabWidget(this)) {
    setObjectName(QStringLiteral("comparisonWindow"));
    setWindowTitle(QStringLiteral("Compare Visits - %1").arg(patientTitle));
    // Choosers, course and chart all rely on this order. The sort is stable, so visits of the same
    // day keep the order in which the caller gave them.
    std::stable_sort(
        m_visits.begin(), m_visits.end(), [](const ComparableVisit& a, const ComparableVisit& b) {
            return DaysSinceEpoch(a.visit.record.date) < DaysSinceEpoch(b.visit.record.date);
        });

    // --- The comparison ------------------------------------------------------------------------
    auto* comparison = new QWidget(m_pages);
    m_firstChooser = new QComboBox(comparison);
    m_firstChooser->setObjectName(QStringLiteral("firstVisit"));
    m_firstChooser->setAccessibleName(QStringLiteral("First visit"));
    m_secondChooser = new QComboBox(comparison);
    m_secondChooser->setObjectName(QStringLiteral("secondVisit"));
    m_secondChooser->setAccessibleName(QStringLiteral("Second visit"));
    // Both choosers get the same entries in the order of m_visits; CompareAt uses their index
    // directly.
    for (std::size_t i = 0; i < m_visits.size(); ++i) {
        const QString text = ChooserText(static_cast<int>(i), m_visits[i]);
        m_firstChooser->addItem(text);
        m_secondChooser->addItem(text);
    }
    m_swap = new QPushButton(QStringLiteral("S&wap"), comparison);
    m_swap->setObjectName(QStringLiteral("swapVisits"));
    m_swap->setToolTip(QStringLiteral("Put the second visit first and the first second"));
    m_swap->setAutoDefault(false);

    auto* choosers = new QHBoxLayout;
    choosers->addWidget(BuddyLabel(QStringLiteral("&First visit:"), m_firstChooser, comparison));
    choosers->addWidget(m_firstChooser, 1);
    choosers->addWidget(BuddyLabel(QStringLiteral("&Second visit:"), m_secondChooser, comparison));
    choosers->addWidget(m_secondChooser, 1);
    choosers->addWidget(m_swap);

    m_summary = new QLabel(comparison);
    m_summary->setObjectName(QStringLiteral("comparisonSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, because QLabel picks a focus policy of its own when those
    // change. Strong focus lets Tab reach the text.
    m_summary->setFocusPolicy(Qt::StrongFocus);
    m_summary->setAccessibleName(QStringLiteral("Visits compared"));

    m_symptoms =
        ReadingTable(QStringLiteral("symptomChanges"), QStringLiteral("Symptoms"), comparison);
    m_symptoms->setColumnCount(1);
    m_symptoms->setHorizontalHeaderLabels({QStringLiteral("Change")});
    m_types = ReadingTable(QStringLiteral("constitutionTypeChanges"),
                           QStringLiteral("Constitution types"), comparison);
    m_types->setColumnCount(1);
    m_types->setHorizontalHeaderLabels({QStringLiteral("Change")});

    m_miasms = ReadingTable(QStringLiteral("miasmChanges"), QStringLiteral("Miasms"), comparison);
    m_miasms->setColumnCount(3);
    // The rows never change in number: a miasm's enum value is its row here and in Fill, so the
    // values must run from 0 to kMiasmCount - 1.
    m_miasms->setRowCount(kMiasmCount);
    for (Miasm m : kAllMiasms)
        m_miasms->setVerticalHeaderItem(static_cast<int>(m), new QTableWidgetItem(Q(MiasmName(m))));

    m_remedies =
        ReadingTable(QStringLiteral("remedyChanges"), QStringLiteral("Remedies"), comparison);
    m_remedies->setColumnCount(6);
    m_remedies->setHorizontalHeaderLabels(
        {QStringLiteral("Movement"), QStringLiteral("First place"), QStringLiteral("First score"),
         QStringLiteral("Second place"), QStringLiteral("Second score"), QStringLiteral("Change")});

    m_firstPrescription = new QPlainTextEdit(comparison);
    m_firstPrescription->setObjectName(QStringLiteral("firstPrescription"));
    m_secondPrescription = new QPlainTextEdit(comparison);
    m_secondPrescription->setObjectName(QStringLiteral("secondPrescription"));
    // With a line spacing of 15 pixels, a frame of 1 and a document margin of 4, the height is
    // limited to 75 + 10 = 85.
    for (QPlainTextEdit* edit : {m_firstPrescription, m_secondPrescription}) {
        // Five lines in view; a longer prescription scrolls.
        edit->setMaximumHeight(
            edit->fontMetrics().lineSpacing() * 5 +
            2 * (edit->frameWidth() + static_cast<int>(edit->document()->documentMargin())));
        edit->setReadOnly(true);
        edit->setTabChangesFocus(true);
        // Must follow setReadOnly, which sets interaction flags of its own and would take
        // selecting by keyboard away again.
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // The texts stay empty until Fill writes the dates of the chosen visits into them.
    m_firstPrescriptionLabel = BuddyLabel({}, m_firstPrescription, comparison);
    m_secondPrescriptionLabel = BuddyLabel({}, m_secondPrescription, comparison);

    m_storedBox =
        new QGroupBox(QStringLiteral("Visits of another catalogue, as stored"), comparison);
    m_storedBox->setObjectName(QStringLiteral("storedBox"));
    m_stored =
        ReadingTable(QStringLiteral("storedAnalysis"), QStringLiteral("As stored"), m_storedBox);
    {
        // Fill builds its values in this same order: three columns, one for each miasm, then the
        // remedies, 8 columns with four miasms. A column added here needs its value there at the
        // same place.
        QStringList heads{QStringLiteral("Catalogue version"), QStringLiteral("Analysed"),
                          QStringLiteral("Selected")};
        for (Miasm m : kAllMiasms)
            heads << Q(MiasmName(m));
        heads << QStringLiteral("Remedies");
        m_stored->setColumnCount(static_cast<int>(heads.size()));
        m_stored->setHorizontalHeaderLabels(heads);
        m_stored->horizontalHeader()->setStretchLastSection(true);
    }
    (new QVBoxLayout(m_storedBox))->addWidget(m_stored);

    auto* grid = new QGridLayout;
    grid->addWidget(BuddyLabel(QStringLiteral("S&ymptoms:"), m_symptoms, comparison), 0, 0);
    // Symptoms and types span rows 1 and 2, while the miasm table sits in row 1 alone. Row 2 has
    // the stretch, so spare height goes to the two long tables and the miasm table keeps its
    // fitted height.
    grid->addWidget(m_symptoms, 1, 0, 2, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Constitution &types:"), m_types, comparison), 0, 1);
    grid->addWidget(m_types, 1, 1, 2, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("&Miasms:"), m_miasms, comparison), 0, 2);
    grid->addWidget(m_miasms, 1, 2, Qt::AlignTop);
    grid->addWidget(
        BuddyLabel(QStringLiteral("&Remedies (a dropped remedy with its place and score under "
                                  "the second visit's ticks):"),
                   m_remedies, comparison),
        3, 0, 1, 3);
    grid->addWidget(m_remedies, 4, 0, 1, 3);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);

    auto* prescriptions = new QGridLayout;
    prescriptions->addWidget(m_firstPrescriptionLabel, 0, 0);
    prescriptions->addWidget(m_secondPrescriptionLabel, 0, 1);
    prescriptions->addWidget(m_firstPrescription, 1, 0);
    prescriptions->addWidget(m_secondPrescription, 1, 1);

    auto* comparisonLayout = new QVBoxLayout(comparison);
    comparisonLayout->addLayout(choosers);
    comparisonLayout->addWidget(m_summary);
    comparisonLayout->addLayout(grid, 1);
    comparisonLayout->addLayout(prescriptions);
    comparisonLayout->addWidget(m_storedBox);
    m_pages->addTab(comparison, QStringLiteral("&Comparison"));

    // --- The course ----------------------------------------------------------------------------
    auto* course = new QWidget(m_pages);
    m_courseTable =
        ReadingTable(QStringLiteral("courseTable"), QStringLiteral("Course of treatment"), course);
    {
        // FillCourse addresses these columns by number: 0 for the count, 1 to kMiasmCount for the
        // scores, then the remedy and the prescription, which are 5 and 6 with four miasms.
        QStringList heads{QStringLiteral("Selected")};
        for (Miasm m : kAllMiasms)
            heads << Q(MiasmName(m));
        heads << QStringLiteral("First remedy") << QStringLiteral("Prescription");
        m_courseTable->setColumnCount(static_cast<int>(heads.size()));
        m_courseTable->setHorizontalHeaderLabels(heads);
    }
    m_chart = new QChartView(course);
    m_chart->setObjectName(QStringLiteral("courseChart"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setAccessibleName(QStringLiteral("Miasm scores over the visits"));
    m_chart->setAccessibleDescription(
        QStringLiteral("A plot of the four miasm scores at each visit's date; the table above "
                       "holds the same numbers."));
    m_chart->setMinimumHeight(220);
    // addWidget moves the chart from `course` into the splitter. Equal stretch factors share extra
    // height evenly between table and chart.
    auto* split = new QSplitter(Qt::Vertical, course);
    auto* tablePart = new QWidget(split);
    auto* tableLayout = new QVBoxLayout(tablePart);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(
        BuddyLabel(QStringLiteral("&Visits, one row each:"), m_courseTable, tablePart));
    tableLayout->addWidget(m_courseTable);
    split->addWidget(tablePart);
    split->addWidget(m_chart);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    (new QVBoxLayout(course))->addWidget(split);
    // Added second, so its index is 1; ShowPage, JobTitle and the printing methods test for that
    // number.
    m_pages->addTab(course, QStringLiteral("C&ourse of Treatment"));

    // --- Printing ------------------------------------------------------------------------------
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("printComparison"));
    QPushButton* preview =
        buttons->addButton(QStringLiteral("Print Pre&view"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("previewComparison"));
    QPushButton* exportPdf =
        buttons->addButton(QStringLiteral("&Export as PDF..."), QDialogButtonBox::ActionRole);
    exportPdf->setObjectName(QStringLiteral("exportComparison"));
    // Enter in a chooser or a table is no press of Print.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &ComparisonWindow::Print);
    connect(preview, &QPushButton::clicked, this, &ComparisonWindow::Preview);
    connect(exportPdf, &QPushButton::clicked, this, &ComparisonWindow::ExportPdf);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);

    // Reads both choosers whichever of them changed, so one slot serves both.
    const auto chosen = [this] {
        CompareAt(m_firstChooser->currentIndex(), m_secondChooser->currentIndex());
    };
    // Connected only after the choosers were filled: the first addItem moves the index from -1 to
    // 0 and would otherwise start a comparison before the tables exist.
    connect(m_firstChooser, &QComboBox::currentIndexChanged, this, chosen);
    connect(m_secondChooser, &QComboBox::currentIndexChanged, this, chosen);
    connect(m_swap, &QPushButton::clicked, this, &ComparisonWindow::Swap);

    // The course depends on the visits and not on the chosen pair, so it is filled here and
    // CompareAt leaves it alone.
    FillCourse();
    // The latest visit against the one before; a single visit against itself.
    const int last = static_cast<int>(m_visits.size()) - 1;
    // With three visits `last` is 2 and the pair is 1 and 2; with one visit it is 0 and 0. Without
    // visits `last` is -1, the pair becomes 0 and 0, and CompareAt returns without doing anything.
    CompareAt(std::max(last - 1, 0), std::max(last, 0));
    resize(1040, 760);
}

// The one way to a new pair, used by the constructor, the choosers and Swap. An index outside the
// visits, such as the -1 of an empty chooser, leaves the window as it was.
void ComparisonWindow::CompareAt(int first, int second) {
    const int count = static_cast<int>(m_visits.size());
    if (count == 0 || first < 0 || second < 0 || first >= count || second >= count)
        return;
    {
        // Without the blockers each setCurrentIndex that changes something would call back into
        // CompareAt, the first time with only one chooser moved. They end with this block, before
        // Fill.
        const QSignalBlocker blockFirst(m_firstChooser);
        const QSignalBlocker blockSecond(m_secondChooser);
        m_firstChooser->setCurrentIndex(first);
        m_secondChooser->setCurrentIndex(second);
    }
    m_comparison = CompareVisits(m_visits[static_cast<std::size_t>(first)].visit,
                                 m_visits[static_cast<std::size_t>(second)].visit);
    Fill();
}

// Both indexes are read before either chooser moves, and CompareAt then sets the two in one go,
// with a single comparison.
void ComparisonWindow::Swap() {
    CompareAt(m_secondChooser->currentIndex(), m_firstChooser->currentIndex());
}

// Only turns the page: both pages are already filled when the constructor ends.
void ComparisonWindow::ShowPage(CompareStart page) {
    m_pages->setCurrentIndex(page == CompareStart::Course ? 1 : 0);
}

// Follows the page in view at the moment of the call, so a caller that needs one name throughout
// must keep the result.
QString ComparisonWindow::JobTitle() const {
    return m_pages->currentIndex() == 1 ? kCourseJob : kComparisonJob;
}

// Shows m_comparison on the first page, replacing whatever the last pair left. CompareAt must have
// set the choosers as well, since the summary looks at their indexes.
void ComparisonWindow::Fill() {
    const VisitComparison& c = m_comparison;
    QString summary = SummaryOf(c);
    // Compares indexes and not dates, so two different visits of the same day are not taken for
    // one visit.
    if (m_firstChooser->currentIndex() == m_secondChooser->currentIndex())
        summary += m_visits.size() == 1
                       ? QStringLiteral(" The patient has one visit: it is compared with itself, "
                                        "and nothing has changed.")
                       : QStringLiteral(" A visit compared with itself: nothing has changed.");
    m_summary->setText(summary);

    FillIndications(*m_symptoms, c.symptoms);
    FillIndications(*m_types, c.constitutionTypes);

    const QString first = QStringLiteral("First visit\n%1").arg(DateOf(c.first.date));
    const QString second = QStringLiteral("Second visit\n%1").arg(DateOf(c.second.date));
    // The headers carry the dates, so they are set anew for each pair, unlike those of the
    // remedies, which the constructor sets for good.
    m_miasms->setHorizontalHeaderLabels({first, second, QStringLiteral("Change")});
    // The row comes from the enum value and not from the position in c.miasms, which keeps the
    // scores beside the names set in the constructor. setItem deletes the item it replaces.
    for (const MiasmChange& m : c.miasms) {
        const int row = static_cast<int>(m.miasm);
        m_miasms->setItem(row, 0, NumberItem(QString::number(m.first)));
        m_miasms->setItem(row, 1, NumberItem(QString::number(m.second)));
        m_miasms->setItem(row, 2, NumberItem(QString::fromStdString(SignedChange(m.change))));
    }
    m_miasms->resizeColumnsToContents();
    FitHeightToRows(*m_miasms);

    m_remedies->clearContents();
    // The count follows the comparison, so rows of a longer list before it disappear. A remedy's
    // name is the row's header and not a cell, which is why the columns start with the movement.
    m_remedies->setRowCount(static_cast<int>(c.remedies.size()));
    for (int row = 0; row < m_remedies->rowCount(); ++row) {
        const RemedyChange& r = c.remedies[static_cast<std::size_t>(row)];
        m_remedies->setVerticalHeaderItem(row, new QTableWidgetItem(Q(r.name)));
        m_remedies->setItem(row, 0, ReadOnlyItem(Q(MovementName(r.movement))));
        m_remedies->setItem(row, 1, NumberItem(QString::number(r.firstRank)));
        m_remedies->setItem(row, 2, NumberItem(QString::number(r.firstScore)));
        m_remedies->setItem(row, 3, NumberItem(QString::number(r.secondRank)));
        m_remedies->setItem(row, 4, NumberItem(QString::number(r.secondScore)));
        m_remedies->setItem(row, 5, NumberItem(QString::fromStdString(SignedChange(r.change))));
    }
    m_remedies->resizeColumnsToContents();

    m_firstPrescriptionLabel->setText(
        QStringLiteral("Prescription at the first visit, %1:").arg(DateOf(c.first.date)));
    m_secondPrescriptionLabel->setText(
        QStringLiteral("Prescription at the second visit, %1:").arg(DateOf(c.second.date)));
    m_firstPrescription->setPlainText(Q(c.first.prescription));
    m_secondPrescription->setPlainText(Q(c.second.prescription));
    // Taken from the labels, so it must come after their setText; a screen reader then hears which
    // visit and date a prescription belongs to.
    m_firstPrescription->setAccessibleName(m_firstPrescriptionLabel->text());
    m_secondPrescription->setAccessibleName(m_secondPrescriptionLabel->text());

    // Each visit of another catalogue in a column of its own, as its sheet showed it then.
    std::vector<const AnalysedVisit*> other;
    QStringList heads;
    // `other` points into m_comparison, which stays unchanged until this call ends. Its entries
    // and `heads` grow together, so row n of the table has header n.
    if (c.first.otherCatalogue) {
        other.push_back(&c.first);
        heads << QStringLiteral("First visit, %1").arg(DateOf(c.first.date));
    }
    if (c.second.otherCatalogue) {
        other.push_back(&c.second);
        heads << QStringLiteral("Second visit, %1").arg(DateOf(c.second.date));
    }
    // The box is hidden when both visits are of the current catalogue; otherwise the table has one
    // row or two.
    m_storedBox->setVisible(!other.empty());
    m_stored->clearContents();
    m_stored->setRowCount(static_cast<int>(other.size()));
    m_stored->setVerticalHeaderLabels(heads);
    for (int row = 0; row < m_stored->rowCount(); ++row) {
        const AnalysedVisit& visit = *other[static_cast<std::size_t>(row)];
        const StoredAnalysis& stored = visit.stored;
        QStringList remedies;
        // Empty lines are skipped so that the joined text has no stray separators: "A", "" and "B"
        // become "A; B".
        for (const std::string& line : stored.remedies) {
            if (!line.empty())
                remedies << Q(line);
        }
        // The order has to match the column headings set in the constructor, because the loop
        // below places the values by position.
        QStringList values{QString::number(visit.catalogueVersion),
                           stored.done ? QStringLiteral("yes") : QStringLiteral("no"),
                           Q(stored.selected)};
        for (const std::string& score : stored.miasmScores)
            values << Q(score);
        values << remedies.join(QStringLiteral("; "));
        for (int column = 0; column < values.size(); ++column)
            m_stored->setItem(row, column, ReadOnlyItem(values.at(column)));
    }
    m_stored->resizeColumnsToContents();
    m_stored->horizontalHeader()->setStretchLastSection(true);
    // Comes last, since the height is worked out from the rows and headers just filled.
    FitHeightToRows(*m_stored);
}

// Fills the second page from all visits and keeps the rows in m_course, from which Print, Preview
// and ExportPdf later copy.
void ComparisonWindow::FillCourse() {
    std::vector<VisitToCompare> visits;
    visits.reserve(m_visits.size());
    // Only the `visit` part of each entry goes into the analysis; the order stays that of
    // m_visits.
    for (const ComparableVisit& visit : m_visits)
        visits.push_back(visit.visit);
    m_course = CourseOfTreatment(visits);

    m_courseTable->setRowCount(static_cast<int>(m_course.size()));
    for (int row = 0; row < m_courseTable->rowCount(); ++row) {
        const CourseRow& r = m_course[static_cast<std::size_t>(row)];
        QString date = DateOf(r.date);
        if (r.otherCatalogue)
            date += QStringLiteral(" (another catalogue)");
        m_courseTable->setVerticalHeaderItem(row, new QTableWidgetItem(date));
        m_courseTable->setItem(row, 0, NumberItem(QString::number(r.selectedCount)));
        // Column 0 holds the number selected, so score m goes into column m + 1.
        for (std::size_t m = 0; m < kMiasmCount; ++m)
            m_courseTable->setItem(row, static_cast<int>(m) + 1,
                                   NumberItem(QString::number(r.miasmScores[m])));
        QTableWidgetItem* remedy = ReadOnlyItem(Q(r.firstRemedy));
        // The cell stays blank to the eye, while a screen reader is given "none" to say.
        if (r.firstRemedy.empty())
            remedy->setData(Qt::AccessibleTextRole, QStringLiteral("none"));
        m_courseTable->setItem(row, 1 + kMiasmCount, remedy);
        m_courseTable->setItem(row, 2 + kMiasmCount, ReadOnlyItem(Q(r.prescription)));
    }
    m_courseTable->resizeColumnsToContents();
    m_courseTable->horizontalHeader()->setStretchLastSection(true);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Miasm scores over the visits"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("MMM d yyyy"));
    time->setTitleText(QStringLiteral("Date of the visit"));
    auto* score = new QValueAxis;
    score->setLabelFormat(QStringLiteral("%d"));
    score->setTitleText(QStringLiteral("Score"));
    // The axes go into the chart before any series is attached to them, and the chart owns them
    // from here on.
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(score, Qt::AlignLeft);
    // Four lines that may lie on one another: each in a dash of its own, which print and
    // eyes that do not tell the colours apart can follow too.
    constexpr std::array<Qt::PenStyle, kMiasmCount> kDashes{Qt::SolidLine, Qt::DashLine,
                                                            Qt::DotLine, Qt::DashDotLine};
    // Starts at 0, so that without visits the score axis still runs from 0 to 1.
    std::int32_t highest = 0;
    for (Miasm m : kAllMiasms) {
        const auto i = static_cast<std::size_t>(m);
        auto* series = new QLineSeries(chart);
        series->setName(Q(MiasmName(m)));
        for (const CourseRow& row : m_course) {
            // The date axis works in milliseconds since the epoch, so that is the x value of a
            // point.
            series->append(static_cast<qreal>(ChartTime(row.date).toMSecsSinceEpoch()),
                           row.miasmScores[i]);
            highest = std::max(highest, row.miasmScores[i]);
        }
        // A line through one point draws nothing; the marks make a single visit visible.
        series->setPointsVisible(true);
        // The series must be in the chart before attachAxis, which only joins series and axes of
        // the same chart.
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(score);
        // Starting from the pen the series already has keeps the colour the chart gave it; only
        // width and dash change.
        QPen pen = series->pen();
        pen.setWidth(2);
        pen.setStyle(kDashes[i]);
        series->setPen(pen);
    }
    // front and back serve as the first and last date, which relies on the sort in the
    // constructor. Without visits both would be invalid, so the time axis is left as it is.
    if (!m_course.empty()) {
        // A day either side, so that a single visit, or the first and last, are not on the edge.
        time->setRange(ChartTime(m_course.front().date).addDays(-1),
                       ChartTime(m_course.back().date).addDays(1));
        // A single visit gets 3 ticks: the day before, the day itself and the day after. Four
        // visits or more get 6, so that the dates do not crowd the axis.
        time->setTickCount(std::min<int>(static_cast<int>(m_course.size()) + 2, 6));
    }
    // One above the highest score, so no line runs along the top edge. With a highest score of 4
    // the axis goes from 0 to 5 with 6 ticks, one for each whole number; there are never more than
    // 11 ticks.
    score->setRange(0, highest + 1);
    score->setTickCount(std::min(highest + 2, 11));
    // setChart hands the former chart back to the caller without deleting it, so it has to be
    // deleted here, after the new one is in place.
    QChart* old = m_chart->chart();
    m_chart->setChart(chart);
    delete old;
}

// Prints the page in view. The header's time is taken once, before the dialog opens. The callback
// holds references to local copies, so PrintPagesWithDialog must be finished with it before it
// returns, and the result laid out cannot change while the dialog is open. Its outcome is not used
// here.
void ComparisonWindow::Print() {
    const std::string header = FormatReportHeader(std::time(nullptr));
    const std::string title = (JobTitle() + QStringLiteral(": ") + m_patientTitle).toStdString();
    if (m_pages->currentIndex() == 1) {
        const std::vector<CourseRow> course = m_course;
        static_cast<void>(m_printing.PrintPagesWithDialog(this, kCourseJob, [&](TextSurface& on) {
            return LayOutCourseReport(on, course, title, header);
        }));
        return;
    }
    const VisitComparison comparison = m_comparison;
    static_cast<void>(m_printing.PrintPagesWithDialog(this, kComparisonJob, [&](TextSurface& on) {
        return LayOutComparisonReport(on, comparison, title, header);
    }));
}

// Works like Print, except that the header is made inside the callback: each time the pages are
// laid out they carry the time of that moment, not of the opening of the preview.
void ComparisonWindow::Preview() {
    const std::string title = (JobTitle() + QStringLiteral(": ") + m_patientTitle).toStdString();
    if (m_pages->currentIndex() == 1) {
        const std::vector<CourseRow> course = m_course;
        m_printing.PreviewPages(this, kCourseJob, [&](TextSurface& on) {
            return LayOutCourseReport(on, course, title, FormatReportHeader(std::time(nullptr)));
        });
        return;
    }
    const VisitComparison comparison = m_comparison;
    m_printing.PreviewPages(this, kComparisonJob, [&](TextSurface& on) {
        return LayOutComparisonReport(on, comparison, title,
                                      FormatReportHeader(std::time(nullptr)));
    });
}

// Title, page choice and results are settled before the file dialog opens, so the file holds what
// was in view when the button was pressed. The page layout comes from the printer, which gives the
// PDF the same paper and margins as a print.
void ComparisonWindow::ExportPdf() {
    const std::string header = FormatReportHeader(std::time(nullptr));
    const QString job = JobTitle();
    const std::string title = (job + QStringLiteral(": ") + m_patientTitle).toStdString();
    const QPageLayout paper = m_printing.Printer().pageLayout();
    const bool course = m_pages->currentIndex() == 1;
    const std::vector<CourseRow> rows = m_course;
    const VisitComparison comparison = m_comparison;
    // One callback for both pages: `course` picks the report, and both results are copied
    // beforehand although only one of them is used.
    const PageLayout layOut = [&](TextSurface& on) {
        return course ? LayOutCourseReport(on, rows, title, header)
                      : LayOutComparisonReport(on, comparison, title, header);
    };
    // The suggested file name is the job's name with .pdf, so it does not name the patient either.
    // The inner function gets the chosen path and reports a failure through `why`.
    static_cast<void>(ExportPdfWithDialog(
        this, job + QStringLiteral(".pdf"), [&](const QString& path, QString* why) {
            return PrintService::ExportPagesPdf(job, layOut, path, why, paper);
        }));
}

// The way in for callers. A patient without visits gets a message and no window, because choosers
// and tables would all be empty. `start` picks the page shown first.
void ShowVisitComparison(QWidget* parent, PrintService& printing, const QString& patientTitle,
                         std::vector<ComparableVisit> visits, CompareStart start) {
    if (visits.empty()) {
        Prompts::Message(parent, QMessageBox::Information,
                         QStringLiteral("This patient has no visit yet: there is nothing to "
                                        "compare."));
        return;
    }
    // The window lives on the stack of this call, so it must not be used after Exec returns;
    // `visits` is moved into it and is not to be read again here.
    ComparisonWindow window(patientTitle, std::move(visits), printing, parent);
    window.ShowPage(start);
    Prompts::Exec(window);
}

} // namespace quendral
