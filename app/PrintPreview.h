#pragma once

// Print preview in place of the case sheet: the page as it will print, with its own bar.

#include <QWidget>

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
    int PagesShown() const { return m_pagesShown; }
    // How far Zoom In has gone from the whole page: 0 to kMaxZoomSteps.
    int ZoomSteps() const { return m_zoomSteps; }
    // Draws the page again from the current state of the case.
    void Refresh();

    static constexpr int kMaxZoomSteps = 2;

signals:
    // Draw the page on this printer's painter.
    void paintRequested(QPrinter* printer);
    void printRequested();
    void closeRequested();
    // The user switched between One Page and Two Page.
    void pagesShownChanged(int pages);

private:
    void SetPagesShown(int pages);
    void Zoom(int steps);
    void UpdateButtons();

    QPrintPreviewWidget* m_preview;
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_pages;
    QPushButton* m_zoomIn;
    QPushButton* m_zoomOut;
    int m_pagesShown = 1;
    int m_zoomSteps = 0;
};

} // namespace quendral
