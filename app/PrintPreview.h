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
    // `pagesShown` is 1 or 2: one page at a time, or two side by side.
    PrintPreviewPane(QPrinter& printer, int pagesShown, QWidget* parent = nullptr);

    QPrintPreviewWidget* Preview() const { return m_preview; }
    int PagesShown() const { return m_pagesShown; }
    // Draws the page again from the current state of the case.
    void Refresh();

signals:
    // Draw the page on this printer's painter.
    void paintRequested(QPrinter* printer);
    void printRequested();
    void closeRequested();

private:
    void SetPagesShown(int pages);
    void UpdateButtons();

    QPrintPreviewWidget* m_preview;
    QPushButton* m_next;
    QPushButton* m_previous;
    QPushButton* m_pages;
    QPushButton* m_zoomIn;
    QPushButton* m_zoomOut;
    int m_pagesShown = 1;
};

} // namespace quendral
