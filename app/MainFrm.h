#pragma once

// The main window: menu, toolbar and status bar around the case sheet. Every command of the
// menus, the toolbar and the accelerators is one QAction, enabled exactly when the command
// table below names a handler for it.

#include "app/platform/LockKeys.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QStackedWidget;
class QToolBar;

namespace quendral {

class CQuendralView;
class PrintPreviewPane;
class PrintService;
struct ReportRequest;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Its print commands and preview go through the application's print service.
    explicit CMainFrame(PrintService& printing, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQuendralView* View() const { return m_view; }
    QAction* Action(int commandId) const { return m_actions.value(commandId); }
    QToolBar* ToolBar() const { return m_toolBar; }

    // Runs a command as if its menu item had been chosen. Returns false when nothing handles it.
    bool OnCommand(int commandId);
    // Who carries out a command the frame does not answer itself; its menu item, button and
    // keys are enabled from now on.
    void SetCommand(int commandId, const std::function<void()>& handler);
    // Asked whether the window may close (unsaved changes); closes when it returns true.
    void SetCloseGuard(std::function<bool()> mayClose) { m_closeGuard = std::move(mayClose); }

    // Rebuilds the numbered recently-used entries of the File menu.
    void UpdateRecentFileMenu(const QStringList& menuTexts);

    // The document's title followed by " - Quendral", marked while the case has changes that
    // are not saved.
    void OnUpdateFrameTitle(const QString& documentTitle);
    // What print jobs, the Explain window and a proposed PDF name call the case, when that is
    // not the title (a library visit, whose title names the patient). Empty: the title.
    void SetDocumentName(const QString& name) { m_documentName = name; }

    // The status bar's standing text in place of "Ready" (empty: "Ready" again), for a state
    // that lasts, such as a library server that cannot be reached.
    void SetStatusText(const QString& text);

    // "CAP", "NUM" and "SCRL" while the lock is on, where the windowing system tells.
    void UpdateLockIndicators();

    // Once the window is on screen with its title bar and borders, makes the whole of it,
    // those included, fit the screen's work area. Start-up asks for it before the first show.
    void FitToWorkAreaWhenShown();

    // The preview in place of the sheet, or null.
    PrintPreviewPane* Preview() const { return m_preview; }

signals:
    // The practitioner chose the `index`th entry of the recently-used files.
    void RecentFileChosen(int index);
    // A file was dropped on the window.
    void FileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CommandRoute;
    static const CommandRoute kCommandMap[];
    static const CommandRoute* RouteFor(int commandId);

    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    // Makes the whole window, frame included, fit the screen's work area.
    void FitFrameToWorkArea();

    void OnAppExit();
    void OnViewToolbar();
    void OnViewStatusBar();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFileExportPdf();
    void OnViewExplain();
    void ClosePreview();
    // The name print jobs carry: the document's title ("Untitled" or the file's name), as the
    // window's title shows it.
    QString JobName() const { return m_documentName.isEmpty() ? m_documentTitle : m_documentName; }

    PrintService& m_printing;
    QHash<int, std::function<void()>> m_handlers;
    std::function<bool()> m_closeGuard;
    QString m_documentTitle;
    QString m_documentName;
    QLabel* m_messagePane = nullptr;
    CQuendralView* m_view;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    QList<QAction*> m_recentEntries;
    QHash<int, QAction*> m_actions;
    QStackedWidget* m_pages = nullptr;
    PrintPreviewPane* m_preview = nullptr;
    bool m_toolBarBeforePreview = true;
    QPointer<QWidget> m_focusBeforePreview;
    std::array<QLabel*, kLockIndicatorNames.size()> m_lockIndicators{};
    bool m_fitPending = false;
};

} // namespace quendral
