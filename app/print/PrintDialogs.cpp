#include "app/print/PrintDialogs.h"

#include "app/print/PrintJob.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quendral {

namespace {

// The papers offered when no printer tells its own: the usual ones of either side of the
// Atlantic.
constexpr QPageSize::PageSizeId kCommonPapers[] = {
    QPageSize::A4, QPageSize::Letter, QPageSize::Legal,     QPageSize::A5,
    QPageSize::A3, QPageSize::B5,     QPageSize::Executive,
};

int IndexOfPaper(const QComboBox& papers, const QPageSize& paper) {
    for (int i = 0; i < papers.count(); ++i) {
        if (papers.itemData(i).value<QPageSize>().isEquivalentTo(paper))
            return i;
    }
    return -1;
}

} // namespace

QString NoPrinterNotice() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    if (!SchedulerAnswers()) {
        return QStringLiteral("No printer can be offered: the print scheduler \"%1\" cannot be "
                              "reached. The report can still be printed to a file.")
            .arg(SchedulerName());
    }
    return QStringLiteral(
        "No printer is set up on this computer. The report can still be printed to a file.");
}

void AddNotice(QDialog& dialog, const QString& notice) {
    if (notice.isEmpty())
        return;
    auto* line = new QLabel(notice, &dialog);
    line->setObjectName(QStringLiteral("printerNotice"));
    line->setWordWrap(true);
    line->setTextFormat(Qt::PlainText);
    if (auto* box = qobject_cast<QBoxLayout*>(dialog.layout())) {
        box->insertWidget(0, line);
    } else if (!dialog.layout()) {
        (new QVBoxLayout(&dialog))->addWidget(line);
    } else {
        dialog.layout()->addWidget(line);
    }
}

PageSetupKeeper::PageSetupKeeper(QPrintDialog& dialog)
    : m_dialog(dialog), m_layout(dialog.printer()->pageLayout()),
      m_printerName(dialog.printer()->printerName()) {
    dialog.installEventFilter(this);
}

bool PageSetupKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_dialog && event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Show && watched != &m_dialog &&
               !m_pageTabsSeen.contains(watched)) {
        // Qt's page tab is a dialog of its own, opened by the Properties button; it is the
        // one with the paper sizes.
        auto* pageTab = qobject_cast<QDialog*>(watched);
        if (pageTab && pageTab->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
            m_pageTabsSeen.insert(watched);
            ShowKeptPageSetUp(*pageTab);
            connect(pageTab, &QDialog::accepted, this, [this] { m_chosenOnPageTab = true; });
        }
    }
    return QObject::eventFilter(watched, event);
}

void PageSetupKeeper::ShowKeptPageSetUp(QDialog& pageTab) {
    const QPrinter& printer = *m_dialog.printer();
    // Another printer starts from its own paper.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != m_printerName)
        return;
    if (auto* papers = pageTab.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
        const int index = IndexOfPaper(*papers, m_layout.pageSize());
        if (index >= 0)
            papers->setCurrentIndex(index);
    }
    const bool landscape = m_layout.orientation() == QPageLayout::Landscape;
    auto* orientation = pageTab.findChild<QRadioButton*>(landscape ? QStringLiteral("landscape")
                                                                   : QStringLiteral("portrait"));
    // Clicked, as a user would: the tab takes the orientation from the click.
    if (orientation && !orientation->isChecked())
        orientation->click();
}

void PageSetupKeeper::Settle() {
    if (m_chosenOnPageTab)
        return;
    QPrinter& printer = *m_dialog.printer();
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != m_printerName)
        UseQueueDefaults(printer);
    else
        printer.setPageLayout(m_layout);
}

PrintSetupDialog::PrintSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_printers(new QComboBox(this)),
      m_papers(new QComboBox(this)),
      m_portrait(new QRadioButton(QStringLiteral("Po&rtrait"), this)),
      m_landscape(new QRadioButton(QStringLiteral("L&andscape"), this)) {
    setObjectName(QStringLiteral("printSetup"));
    setWindowTitle(QStringLiteral("Print Setup"));
    m_printers->setObjectName(QStringLiteral("printerName"));
    m_papers->setObjectName(QStringLiteral("paperSize"));
    // Qt names a drop-down list after its current entry ("A4"), which a screen reader then
    // reads twice, as name and value, and never says what the list chooses; a list given a
    // name is read by it (form/SheetAccessibility).
    m_printers->setAccessibleName(QStringLiteral("Printer name"));
    m_papers->setAccessibleName(QStringLiteral("Paper size"));
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));

    auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(QStringLiteral("&Name:"), m_printers);
    auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("Si&ze:"), m_papers);
    auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientations = new QVBoxLayout(orientationBox);
    orientations->addWidget(m_portrait);
    orientations->addWidget(m_landscape);
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paperBox, 1);
    paperRow->addWidget(orientationBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(paperRow);
    layout->addWidget(buttons);
    AddNotice(*this, NoPrinterNotice());

    const QStringList queues = QPrinterInfo::availablePrinterNames();
    m_printers->addItems(queues);
    QString current =
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    if (!queues.contains(current))
        current = QPrinterInfo::defaultPrinterName();
    m_printers->setCurrentIndex(static_cast<int>(queues.indexOf(current)));
    m_printers->setEnabled(!queues.isEmpty());
    ListPapers(printer.pageLayout().pageSize());
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)
        ->setChecked(true);

    connect(m_printers, &QComboBox::currentIndexChanged, this, [this] { ListPapers({}); });
}

void PrintSetupDialog::ListPapers(const QPageSize& keep) {
    m_papers->clear();
    const QPrinterInfo queue = QPrinterInfo::printerInfo(m_printers->currentText());
    QList<QPageSize> papers = queue.isNull() ? QList<QPageSize>() : queue.supportedPageSizes();
    if (papers.isEmpty()) {
        for (QPageSize::PageSizeId id : kCommonPapers)
            papers.append(QPageSize(id));
    }
    for (const QPageSize& paper : papers)
        m_papers->addItem(paper.name(), QVariant::fromValue(paper));
    int index = keep.isValid() ? IndexOfPaper(*m_papers, keep) : -1;
    if (index < 0 && !queue.isNull())
        index = IndexOfPaper(*m_papers, queue.defaultPageSize());
    m_papers->setCurrentIndex(std::max(index, 0));
}

void PrintSetupDialog::Apply() {
    const QString queue = m_printers->currentText();
    if (!queue.isEmpty() &&
        (m_printer.outputFormat() != QPrinter::NativeFormat || m_printer.printerName() != queue)) {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(queue);
    }
    m_printer.setPageSize(m_papers->currentData().value<QPageSize>());
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
}

} // namespace quendral
