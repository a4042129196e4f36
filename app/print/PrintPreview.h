#pragma once

// Print preview in place of the case sheet: the page as it will print, with its own bar.

#include <QList>
#include <QWidget>
#include <functional>

class QGraphicsItem;
class QGraphicsView;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace quendral {

class PrintPreviewPane : public QWidget {
    Q_OBJECT
public:
    // `pagesShown` is 1 or 2: one page at a time, or two side by side. Anything else (the
    // profile's 0 for "never chosen") shows one.
    PrintPreviewPane(QPrinter& printer, int pagesShown, QWidget* parent = nullptr);

    QPrintPreviewWidget* Preview() const { return m_preview; }
    // The printer whose page the preview shows.
    QPrinter& Printer() const { return m_printer; }
    int PagesShown() const { return m_pagesShown; }
    // How far Zoom In has gone from the whole page: 0 to kMaxZoomSteps.
    int ZoomSteps() const { return m_zoomSteps; }
    // Draws the page again from the current state of the case.
    void Refresh();
    // Gives the keyboard to the page, where the arrow keys scroll it.
    void FocusPage();
    // Whether the pages shown are those of this moment. Asked every time the preview paints,
    // and the pages are drawn again where they are not, so the page is always that of this
    // moment (the header's clock included), through every zoom and page switch.
    void SetPagesCurrent(std::function<bool()> current) { m_pagesCurrent = std::move(current); }
    // The pages as they stand in the preview, page 1 first.
    QList<QGraphicsItem*> PageItems() const;

    static constexpr int kMaxZoomSteps = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Draw the page on this printer's painter.
    void PaintRequested(QPrinter* printer);
    void PrintRequested();
    void CloseRequested();
    // The user switched between One Page and Two Page.
    void PagesShownChanged(int pages);

private:
    void SetPagesShown(int pages);
    void Zoom(int steps);
    void UpdateButtons();
    // Goes to `page`; in the two-page view, to the pair that holds it.
    void ShowPage(int page);
    // The first page of the pair that holds the current page.
    int FirstOfPair() const;
    // Two pages to a row, page 1 at the left: Qt's own two-page view is a book's, with page 1
    // alone on the right and each later pair a row further down, so that the pages of a
    // two-page report stood apart diagonally and the second was cut off.
    void ArrangeInPairs();
    // The whole of the current pair in view, as large as the view allows.
    void FitPair();
    void OnPreviewChanged();

    QPrinter& m_printer;
    QPrintPreviewWidget* m_preview;
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_pages;
    QPushButton* m_zoomIn;
    QPushButton* m_zoomOut;
    int m_pagesShown = 1;
    int m_zoomSteps = 0;
    QGraphicsView* m_pageView = nullptr; // the scrolling view of the pages
    QWidget* m_pageArea = nullptr;       // where the preview paints its pages
    std::function<bool()> m_pagesCurrent;
};

} // namespace quendral
