#include "app/print/PrintPreview.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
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

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            &PrintPreviewPane::PaintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewPane::OnPreviewChanged);
    connect(print, &QPushButton::clicked, this, &PrintPreviewPane::PrintRequested);
    connect(close, &QPushButton::clicked, this, &PrintPreviewPane::CloseRequested);
    // Escape closes the preview as Close does, wherever in the window the keyboard is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &PrintPreviewPane::CloseRequested);
    connect(m_next, &QPushButton::clicked, this,
            [this] { ShowPage(FirstOfPair() + m_pagesShown); });
    connect(m_previous, &QPushButton::clicked, this,
            [this] { ShowPage(FirstOfPair() - m_pagesShown); });
    connect(m_pages, &QPushButton::clicked, this, [this] {
        SetPagesShown(m_pagesShown == 1 ? 2 : 1);
        emit PagesShownChanged(m_pagesShown);
    });
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { Zoom(m_zoomSteps + 1); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { Zoom(m_zoomSteps - 1); });

    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        // The part that takes the keyboard, and so the part a screen reader names.
        view->setAccessibleName(m_preview->accessibleName());
        m_pageView = view;
        m_pageArea = view->viewport();
        m_pageArea->installEventFilter(this);
    }
    SetPagesShown(pagesShown == 2 ? 2 : 1);
}

QList<QGraphicsItem*> PrintPreviewPane::PageItems() const {
    QList<QGraphicsItem*> pages;
    if (!m_pageView || !m_pageView->scene())
        return pages;
    // The preview adds the pages to its scene in their order, so they stack in it.
    for (QGraphicsItem* item : m_pageView->scene()->items(Qt::AscendingOrder)) {
        if (!item->parentItem())
            pages << item;
    }
    return pages;
}

int PrintPreviewPane::FirstOfPair() const {
    const int page = m_preview->currentPage();
    return m_pagesShown == 2 && page % 2 == 0 ? page - 1 : page;
}

void PrintPreviewPane::ShowPage(int page) {
    if (page < 1 || page > m_preview->pageCount())
        return;
    m_preview->setCurrentPage(page);
    if (m_pagesShown == 2 && m_zoomSteps == 0)
        FitPair();
    UpdateButtons();
}

void PrintPreviewPane::ArrangeInPairs() {
    const QList<QGraphicsItem*> pages = PageItems();
    if (m_pagesShown != 2 || pages.isEmpty())
        return;
    // Each page's rectangle holds its margin of grey, as the preview's own rows have it.
    const QSizeF place = pages.first()->boundingRect().size();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const qsizetype row = i / 2;
        const qsizetype column = i % 2;
        pages[i]->setPos(QPointF(static_cast<qreal>(column) * place.width(),
                                 static_cast<qreal>(row) * place.height()));
    }
    QGraphicsScene* scene = m_pageView->scene();
    scene->setSceneRect(scene->itemsBoundingRect());
}

void PrintPreviewPane::FitPair() {
    const QList<QGraphicsItem*> pages = PageItems();
    const qsizetype first = FirstOfPair() - 1;
    if (first < 0 || first >= pages.size())
        return;
    QRectF pair = pages[first]->sceneBoundingRect();
    // The last page of an odd count keeps the place of its pair's second page empty beside
    // it, so that every pair is shown at the same size.
    pair.setWidth(2 * pair.width());
    m_pageView->fitInView(pair, Qt::KeepAspectRatio);
    // Told to the preview as its own zoom, so that Zoom In goes on from here and the preview
    // does not fit the view again to pages of its own choosing when the window changes size.
    const qreal dpiRatio = static_cast<qreal>(m_printer.logicalDpiY()) / m_preview->logicalDpiY();
    m_preview->setZoomFactor(m_pageView->transform().m11() * dpiRatio);
    m_pageView->centerOn(pair.center());
}

void PrintPreviewPane::OnPreviewChanged() {
    // The preview lays its pages out anew (fresh pages, another view) before it says so.
    ArrangeInPairs();
    if (m_pagesShown == 2 && m_zoomSteps == 0)
        FitPair();
    UpdateButtons();
}

void PrintPreviewPane::FocusPage() {
    (m_pageView ? static_cast<QWidget*>(m_pageView) : m_preview)->setFocus(Qt::OtherFocusReason);
}

void PrintPreviewPane::Refresh() {
    m_preview->updatePreview();
}

bool PrintPreviewPane::eventFilter(QObject* watched, QEvent* event) {
    // Qt's preview keeps the page it drew last and paints that again; the page is drawn anew
    // before the paint whenever what it would show has changed. Drawing it anew repaints the
    // preview once more, which then finds the page current, so this never runs on by itself.
    if (watched == m_pageArea && event->type() == QEvent::Paint && m_pagesCurrent &&
        !m_pagesCurrent())
        Refresh();
    // The preview fits only pages laid out its own way to a new size of the window.
    if (watched == m_pageArea && event->type() == QEvent::Resize && m_pagesShown == 2 &&
        m_zoomSteps == 0)
        FitPair();
    return QWidget::eventFilter(watched, event);
}

void PrintPreviewPane::SetPagesShown(int pages) {
    m_pagesShown = pages;
    // Qt's two-page view is the nearest it has: two pages to a row, arranged here.
    m_preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView
                                      : QPrintPreviewWidget::SinglePageView);
    ArrangeInPairs();
    Zoom(0);
    // The button offers the other arrangement.
    m_pages->setText(pages == 2 ? QStringLiteral("&One Page") : QStringLiteral("&Two Page"));
}

void PrintPreviewPane::Zoom(int steps) {
    if (steps < 0 || steps > kMaxZoomSteps)
        return;
    if (steps == 0 && m_pagesShown == 2) {
        m_zoomSteps = 0;
        FitPair();
    } else if (steps == 0) {
        m_preview->fitInView();
    } else {
        const double factor = steps > m_zoomSteps ? kZoomStep : 1 / kZoomStep;
        m_preview->setZoomFactor(m_preview->zoomFactor() * factor);
    }
    m_zoomSteps = steps;
    UpdateButtons();
}

void PrintPreviewPane::UpdateButtons() {
    m_next->setEnabled(FirstOfPair() + m_pagesShown <= m_preview->pageCount());
    m_previous->setEnabled(FirstOfPair() > 1);
    m_zoomIn->setEnabled(m_zoomSteps < kMaxZoomSteps);
    m_zoomOut->setEnabled(m_zoomSteps > 0);
}

} // namespace quendral
