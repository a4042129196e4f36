/*
 * Turns the ticks of one case into a window that shows how each ranked remedy and each miasm came
 * by its score. Fill is the centre: it reruns Explain on the copied ticks, keeps the result in
 * m_explanation and rebuilds both tables and the tie line from it. ShowSentence and the three
 * output commands then read that stored result, so paper, PDF and preview cover the same five or
 * ten remedies as the screen. Printing, PDF and preview share one layout function and differ in
 * where the pages go. Show is the guarded way in, turning away a case with no ticks before a
 * dialog is built.
 */
#include "app/explain/ExplanationDialog.h"

#include "app/form/QuendralView.h"
#include "app/platform/Prompts.h"
#include "app/print/PdfExport.h"
#include "app/print/PrintService.h"
#include "report/ExplanationReport.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

namespace quendral {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The repertory custom: a weight of 1 in plain type, 2 in italics, 3 in bold.
QFont TypeOfWeight(QFont font, std::int32_t weight) {
    // The font comes in by value, so the caller's own font stays as it was. Weight 3 gives bold
    // without italics, and anything above 3 is bold as well, in step with WeightName.
    font.setItalic(weight == 2);
    font.setBold(weight >= 3);
    return font;
}

// Callers must deal with 0 first, since everything except 1 and 2 is called bold here.
QString WeightName(std::int32_t weight) {
    switch (weight) {
    case 1:
        return QStringLiteral("plain");
    case 2:
        return QStringLiteral("italic");
    default:
        return QStringLiteral("bold");
    }
}

// The item has no owner until setItem hands it to a table. Leaving out the editable flag keeps it
// read-only while it can still be selected and reached.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// Call this once the action sits in its menus: only the holders it has at that moment are
// connected. The action is the context of the connections, so they end with it. The menu
// connections do not end with the view, so the view must outlive the action or those menus.
void KeepEnabledWhileAnalysed(QAction& explain, CQuendralView& view) {
    const auto update = [&explain, &view] { explain.setEnabled(view.AnalysisDone()); };
    update();
    QObject::connect(&view, &CQuendralView::CaseEdited, &explain, update);
    // A case opened from a file brings its result without an edit.
    for (QObject* holder : explain.associatedObjects()) {
        // An action can be held by other widgets too, such as a toolbar, which have no aboutToShow
        // signal.
        if (auto* menu = qobject_cast<QMenu*>(holder))
            QObject::connect(menu, &QMenu::aboutToShow, &explain, update);
    }
}

const QString& ExplanationDialog::NoContribution() {
    static const QString kText = QStringLiteral("no contribution");
    return kText;
}

// The ticks are copied but the print service is kept by reference, so it must outlive the dialog.
// The widgets are children of the dialog and are destroyed with it.
ExplanationDialog::ExplanationDialog(const CaseRecord& record, const QString& fileName,
                                     PrintService& printing, QWidget* parent)
    : QDialog(parent), m_ticks(record.ticks), m_fileName(fileName), m_printing(printing),
      m_grid(new QTableWidget(this)), m_miasms(new QTableWidget(this)),
      m_nextFive(new QCheckBox(QStringLiteral("Show the &next five remedies"), this)),
      m_tied(new QLabel(this)), m_sentence(new QLabel(this)) {
    setObjectName(QStringLiteral("explanationDialog"));
    setWindowTitle(QStringLiteral("Why These Remedies - %1").arg(fileName));

    auto* gridLabel =
        new QLabel(QStringLiteral("&Contribution of each ticked indication to each ranked remedy "
                                  "(weight 1 plain, 2 italic, 3 bold):"),
                   this);
    // The buddy makes the ampersand shortcut in the label move the focus to the grid.
    gridLabel->setBuddy(m_grid);
    m_grid->setObjectName(QStringLiteral("explanationGrid"));
    m_grid->setAccessibleName(QStringLiteral("Contributions"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false); // Tab moves on to the next control; arrows move inside
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    m_sentence->setObjectName(QStringLiteral("columnSentence"));
    m_sentence->setWordWrap(true);
    m_sentence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // This has to follow setTextInteractionFlags, which sets a focus policy of its own; set
    // earlier, it would be overwritten and Tab would pass the label by.
    m_sentence->setFocusPolicy(Qt::StrongFocus);
    m_sentence->setAccessibleName(QStringLiteral("Selected remedy's score"));

    m_tied->setObjectName(QStringLiteral("tiedLeftOut"));
    m_tied->setWordWrap(true);
    m_tied->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_tied->setFocusPolicy(Qt::StrongFocus);
    m_tied->setAccessibleName(QStringLiteral("Tied and left out"));

    auto* miasmLabel =
        new QLabel(QStringLiteral("&Miasms: each ticked indication that feeds one adds 1"), this);
    miasmLabel->setBuddy(m_miasms);
    m_miasms->setObjectName(QStringLiteral("miasmGrid"));
    m_miasms->setAccessibleName(QStringLiteral("Miasms"));
    m_miasms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_miasms->setTabKeyNavigation(false);
    m_miasms->setColumnCount(2);
    m_miasms->setHorizontalHeaderLabels(
        {QStringLiteral("Score"), QStringLiteral("Indications that feed it")});
    m_miasms->horizontalHeader()->setStretchLastSection(true);
    m_miasms->setWordWrap(true);

    m_nextFive->setObjectName(QStringLiteral("nextFiveRemedies"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("printExplanation"));
    QPushButton* preview =
        buttons->addButton(QStringLiteral("Print Pre&view"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("previewExplanation"));
    QPushButton* exportPdf =
        buttons->addButton(QStringLiteral("&Export as PDF..."), QDialogButtonBox::ActionRole);
    exportPdf->setObjectName(QStringLiteral("exportExplanation"));
    // The Close button has the reject role, so pressing it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(exportPdf, &QPushButton::clicked, this, &ExplanationDialog::ExportPdf);
    connect(print, &QPushButton::clicked, this, &ExplanationDialog::Print);
    connect(preview, &QPushButton::clicked, this, &ExplanationDialog::Preview);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridLabel);
    layout->addWidget(m_grid, 3);
    layout->addWidget(m_nextFive);
    layout->addWidget(m_sentence);
    layout->addWidget(m_tied);
    layout->addWidget(miasmLabel);
    layout->addWidget(m_miasms, 1);
    layout->addWidget(buttons);

    connect(m_nextFive, &QCheckBox::toggled, this,
            [this](bool ten) { Fill(ten ? kMaxExplainedRemedies : kExplainedRemedies); });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { ShowSentence(column); });
    // A click on a heading need not move the current cell, so it is connected to the sentence
    // separately.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ExplanationDialog::ShowSentence);

    Fill(kExplainedRemedies);
    resize(900, 640);
}

// Runs once at the end of construction and again at each toggle of the check box. The result is
// replaced before the grid is touched, because resizing the grid can move the current cell and so
// call ShowSentence, which must find the new columns.
void ExplanationDialog::Fill(int remedies) {
    m_explanation = Explain(m_ticks, remedies);
    const Explanation& e = m_explanation;
    const auto rows = static_cast<int>(e.rows.size());
    const auto columns = static_cast<int>(e.columns.size());
    const QString ticked = QString::number(rows);

    m_grid->clear();
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        // The strings go into arg together, so a percent sign in a remedy's name is not taken for
        // a place marker. With 7 ticks, a remedy covering 3 of them reads "covers 3 of 7".
        const ExplainedRemedy& remedy = e.columns[static_cast<std::size_t>(c)];
        auto* head = new QTableWidgetItem(QStringLiteral("%1\nscore %2, covers %3 of %4")
                                              .arg(Q(remedy.name), QString::number(remedy.score),
                                                   QString::number(remedy.covers), ticked));
        m_grid->setHorizontalHeaderItem(c, head);
    }
    for (int r = 0; r < rows; ++r) {
        const ExplainedIndication& row = e.rows[static_cast<std::size_t>(r)];
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(Q(row.label)));
        for (int c = 0; c < columns; ++c) {
            const std::int32_t cell =
                e.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // A zero is left blank for the eye and spoken as "no contribution". A cell of 2 shows
            // an italic "2" and is described as "adds 2, in italic type".
            QTableWidgetItem* item = ReadOnlyItem(cell == 0 ? QString() : QString::number(cell));
            item->setTextAlignment(Qt::AlignCenter);
            if (cell == 0) {
                item->setData(Qt::AccessibleTextRole, NoContribution());
            } else {
                item->setFont(TypeOfWeight(m_grid->font(), cell));
                item->setData(Qt::AccessibleTextRole, QString::number(cell));
                item->setData(
                    Qt::AccessibleDescriptionRole,
                    QStringLiteral("adds %1, in %2 type").arg(cell).arg(WeightName(cell)));
            }
            m_grid->setItem(r, c, item);
        }
    }
    // Sizing waits until the fonts are set, as bold and italic text differ in width from plain.
    m_grid->resizeColumnsToContents();
    m_grid->resizeRowsToContents();

    QString tied;
    if (e.tiedLeftOut.empty()) {
        tied = QStringLiteral("No other remedy ties with the last one shown.");
    } else {
        QStringList names;
        for (const ExplainedRemedy& remedy : e.tiedLeftOut)
            names << Q(remedy.name);
        // This reads the last column, so it relies on a tie being reported only when at least one
        // remedy is shown.
        tied = QStringLiteral("Tied with %1 at %2 and left out by the ranking's order: %3.")
                   .arg(Q(e.columns.back().name), QString::number(e.columns.back().score),
                        names.join(QStringLiteral("; ")));
    }
    m_tied->setText(tied);

    m_miasms->setRowCount(kMiasmCount);
    for (Miasm m : kAllMiasms) {
        // The enum's value serves as both table row and array index, so the values must run from 0
        // to kMiasmCount - 1.
        const auto index = static_cast<std::size_t>(m);
        const int row = static_cast<int>(index);
        m_miasms->setVerticalHeaderItem(row, new QTableWidgetItem(Q(MiasmName(m))));
        m_miasms->setItem(row, 0, ReadOnlyItem(QString::number(e.miasmScores[index])));
        QStringList feeding;
        // miasmRows holds positions in e.rows, not labels, so each one is looked up there.
        for (int r : e.miasmRows[index])
            feeding << Q(e.rows[static_cast<std::size_t>(r)].label);
        QTableWidgetItem* item = ReadOnlyItem(feeding.join(QStringLiteral(", ")));
        if (feeding.isEmpty())
            item->setData(Qt::AccessibleTextRole, NoContribution());
        m_miasms->setItem(row, 1, item);
    }
    m_miasms->resizeRowsToContents();

    // Every refill goes back to the first column's sentence, whichever was selected before; -1
    // empties it when there are no columns.
    ShowSentence(columns > 0 ? 0 : -1);
}

void ExplanationDialog::ShowSentence(int column) {
    // The size is cast to int so that -1, which Qt reports when no cell is current, compares as a
    // negative number.
    if (column < 0 || column >= static_cast<int>(m_explanation.columns.size())) {
        m_sentence->clear();
        return;
    }
    m_sentence->setText(Q(ColumnSentence(m_explanation, static_cast<std::size_t>(column))));
}

void ExplanationDialog::Print() {
    const Explanation explanation = m_explanation;
    const std::string fileName = m_fileName.toStdString();
    // The header is made once, before the dialog, so each call of the layout carries the same
    // time. The callback captures these locals by reference and must not be kept after the call
    // returns.
    const std::string header = FormatReportHeader(std::time(nullptr));
    static_cast<void>(m_printing.PrintPagesWithDialog(this, m_fileName, [&](TextSurface& measure) {
        return LayOutExplanationReport(measure, explanation, fileName, header);
    }));
}

void ExplanationDialog::ExportPdf() {
    const Explanation explanation = m_explanation;
    const std::string fileName = m_fileName.toStdString();
    const std::string header = FormatReportHeader(std::time(nullptr));
    // The printer's current page layout is passed on, so the PDF takes the same paper, orientation
    // and margins.
    const QPageLayout paper = m_printing.Printer().pageLayout();
    // Only the last extension is dropped: "case.v2.txt" proposes "case.v2 explained.pdf". A name
    // with nothing before its last dot, such as ".txt", gives "Untitled explained.pdf".
    const QString base = QFileInfo(m_fileName).completeBaseName();
    const QString proposed =
        (base.isEmpty() ? QStringLiteral("Untitled") : base) + QStringLiteral(" explained.pdf");
    static_cast<void>(ExportPdfWithDialog(this, proposed, [&](const QString& path, QString* why) {
        return PrintService::ExportPagesPdf(
            m_fileName,
            [&](TextSurface& measure) {
                return LayOutExplanationReport(measure, explanation, fileName, header);
            },
            path, why, paper);
    }));
}

void ExplanationDialog::Preview() {
    const Explanation explanation = m_explanation;
    const std::string fileName = m_fileName.toStdString();
    m_printing.PreviewPages(this, m_fileName, [&](TextSurface& measure) {
        // Here the header is made inside the callback, so its time is taken afresh each time the
        // preview lays out its pages.
        return LayOutExplanationReport(measure, explanation, fileName,
                                       FormatReportHeader(std::time(nullptr)));
    });
}

void ExplanationDialog::Show(QWidget* parent, const CaseRecord& record, const QString& fileName,
                             PrintService& printing) {
    if (std::none_of(record.ticks.begin(), record.ticks.end(), [](auto tick) { return tick; })) {
        Prompts::Message(parent, QMessageBox::Information,
                         QStringLiteral("No indication is ticked: there is no ranking to "
                                        "explain."));
        return;
    }
    // The dialog lives on the stack and is gone when Show returns, so Exec must not return until
    // the window is closed.
    ExplanationDialog dialog(record, fileName, printing, parent);
    Prompts::Exec(dialog);
}

} // namespace quendral
