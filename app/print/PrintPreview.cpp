#include "print/PrintPreview.h"

#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace quendral {

namespace {
// Each Zoom In enlarges the page by half again; Zoom Out goes back the same way, and from the
// first step straight to the whole page, whatever size the window has meanwhile taken.
constexpr double kZoomStep = 1.5;
} // namespace

PrintPreviewPane::PrintPreviewPane(QPrinter& printer, int pagesShown, QWidget* parent)
    : QWidget(parent), m_printer(printer), m_preview(new QPrintPreviewWidget(&printer, this)) {
    setObjectName(QStringLiteral("printPreview"));
    setAccessibleName(QStringLiteral("Print Preview"));
    m_preview->setObjectName(QStringLiteral("previewPage"));
    m_preview->setAccessibleName(QStringLiteral("Preview page"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    auto button = [this, bar](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton* print = button(QStringLiteral("&Print..."), "previewPrint");
    m_next = button(QStringLiteral("&Next Page"), "previewNext");
    m_previous = button(QStringLiteral("Pre&v Page"), "previewPrev");
    m_pages = button(QString(), "previewPages");
    m_zoomIn = button(QStringLiteral("Zoom &In"), "previewZoomIn");
    m_zoomOut = button(QStringLiteral("Zoom &Out"), "previewZoomOut");
    QPushButton* close = button(QStringLiteral("&Close"), "previewClose");
    bar->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        if (m_pageState)
            m_shownState = m_pageState();
        emit PaintRequested(target);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewPane::UpdateButtons);
    connect(print, &QPushButton::clicked, this, &PrintPreviewPane::PrintRequested);
    connect(close, &QPushButton::clicked, this, &PrintPreviewPane::CloseRequested);
    // Escape closes the preview as Close does, wherever in the window the keyboard is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &PrintPreviewPane::CloseRequested);
    connect(m_next, &QPushButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(m_previous, &QPushButton::clicked, this,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    connect(m_pages, &QPushButton::clicked, this, [this] {
        SetPagesShown(m_pagesShown == 1 ? 2 : 1);
        emit PagesShownChanged(m_pagesShown);
    });
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { Zoom(m_zoomSteps + 1); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { Zoom(m_zoomSteps - 1); });

    SetPagesShown(pagesShown == 2 ? 2 : 1);

    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        // The part that takes the keyboard, and so the part a screen reader names.
        view->setAccessibleName(m_preview->accessibleName());
        m_pageView = view;
        m_pageArea = view->viewport();
        m_pageArea->installEventFilter(this);
    }
}

void PrintPreviewPane::FocusPage() {
    (m_pageView ? m_pageView : m_preview)->setFocus(Qt::OtherFocusReason);
}

void PrintPreviewPane::Refresh() {
    m_preview->updatePreview();
}

bool PrintPreviewPane::eventFilter(QObject* watched, QEvent* event) {
    // Qt's preview keeps the page it drew last and paints that again; the page is drawn anew
    // before the paint whenever what it would show has changed. Drawing it anew repaints the
    // preview once more, which then finds the page current, so this never runs on by itself.
    if (watched == m_pageArea && event->type() == QEvent::Paint && m_pageState &&
        m_pageState() != m_shownState)
        Refresh();
    return QWidget::eventFilter(watched, event);
}

void PrintPreviewPane::SetPagesShown(int pages) {
    m_pagesShown = pages;
    m_preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView
                                      : QPrintPreviewWidget::SinglePageView);
    Zoom(0);
    // The button offers the other arrangement.
    m_pages->setText(pages == 2 ? QStringLiteral("&One Page") : QStringLiteral("&Two Page"));
}

void PrintPreviewPane::Zoom(int steps) {
    if (steps < 0 || steps > kMaxZoomSteps)
        return;
    if (steps == 0) {
        m_preview->fitInView();
    } else {
        const double factor = steps > m_zoomSteps ? kZoomStep : 1 / kZoomStep;
        m_preview->setZoomFactor(m_preview->zoomFactor() * factor);
    }
    m_zoomSteps = steps;
    UpdateButtons();
}

void PrintPreviewPane::UpdateButtons() {
    m_next->setEnabled(m_preview->currentPage() < m_preview->pageCount());
    m_previous->setEnabled(m_preview->currentPage() > 1);
    m_zoomIn->setEnabled(m_zoomSteps < kMaxZoomSteps);
    m_zoomOut->setEnabled(m_zoomSteps > 0);
}

} // namespace quendral
