#include "app/MainFrm.h"

#include "app/Commands.h"
#include "app/explain/ExplanationDialog.h"
#include "app/form/QuendralView.h"
#include "app/platform/ClassicStyle.h"
#include "app/platform/LockKeys.h"
#include "app/platform/Prompts.h"
#include "app/print/PdfExport.h"
#include "app/print/PrintPreview.h"
#include "app/print/PrintService.h"
#include "app/session/QuendralDoc.h"
#include "app/shell/Resources.h"
#include "files/FileSystem.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>
#include <span>

namespace quendral {

namespace {

constexpr QSize kButtonImage(16, 15);

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view PromptOf(int id) {
    for (const CommandText& c : kCommandPrompts) {
        if (c.id == id)
            return c.prompt;
    }
    return {};
}

} // namespace

// The commands the frame answers itself, with the view behind it. The others reach their
// owners (the case session, the application) through SetCommand; a command nobody answers
// (Undo, Cut, Copy, Paste, the pane keys) keeps its menu item, button and keys disabled.
struct CMainFrame::CommandRoute {
    int id;
    void (CMainFrame::*handler)();
};

// clang-format off
const CMainFrame::CommandRoute CMainFrame::kCommandMap[] = {
    {cmd::kFilePrint,        &CMainFrame::OnFilePrint},
    {cmd::kFilePrintDirect,  &CMainFrame::OnFilePrintDirect},
    {cmd::kFilePrintPreview, &CMainFrame::OnFilePrintPreview},
    {cmd::kFileExportPdf,    &CMainFrame::OnFileExportPdf},
    {cmd::kViewExplain,      &CMainFrame::OnViewExplain},
    {cmd::kAppExit,          &CMainFrame::OnAppExit},
    {cmd::kViewToolbar,      &CMainFrame::OnViewToolbar},
    {cmd::kViewStatusBar,    &CMainFrame::OnViewStatusBar},
};
// clang-format on

CMainFrame::CMainFrame(PrintService& printing, QWidget* parent)
    : QMainWindow(parent), m_printing(printing), m_view(new CQuendralView(this)) {
    InitResources();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quendral-32.png")));
    // The preview takes the sheet's place and gives it back as it was.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_view);
    setCentralWidget(m_pages);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    KeepEnabledWhileAnalysed(*m_actions.value(cmd::kViewExplain), *m_view);
    connect(m_view, &CQuendralView::ExplainRequested, this, &CMainFrame::OnViewExplain);
    setAcceptDrops(true);
    OnUpdateFrameTitle(QStringLiteral("Untitled"));
    // Start as large as the screen allows; the form then shrinks the window to the sheet
    // where the sheet needs less, so the whole width of the sheet shows wherever it can. The
    // title bar and borders are not known before the window manager has framed the window;
    // start-up has them taken off once it has (FitToWorkAreaWhenShown).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize());
}

void CMainFrame::FitToWorkAreaWhenShown() {
    m_fitPending = true;
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_fitPending && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && m_fitPending &&
        windowHandle()->isExposed()) {
        // By the first exposure the window manager has put its frame round the window.
        m_fitPending = false;
        windowHandle()->removeEventFilter(this);
        FitFrameToWorkArea();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::FitFrameToWorkArea() {
    const QScreen* display = screen();
    if (!display)
        return;
    const QRect area = display->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QSize chrome = outer.size() - inner.size();
    const QSize fitted = inner.size().boundedTo(area.size() - chrome);
    // Where the window manager put the frame, moved only as far as it takes to bring it all
    // into the work area.
    QPoint place = outer.topLeft();
    const QSize outerFitted = fitted + chrome;
    place.setX(qBound(area.left(), place.x(), area.right() + 1 - outerFitted.width()));
    place.setY(qBound(area.top(), place.y(), area.bottom() + 1 - outerFitted.height()));
    if (fitted != inner.size())
        resize(fitted);
    if (place != outer.topLeft())
        move(place);
}

CMainFrame::~CMainFrame() = default;

const CMainFrame::CommandRoute* CMainFrame::RouteFor(int commandId) {
    for (const CommandRoute& route : kCommandMap) {
        if (route.id == commandId)
            return &route;
    }
    return nullptr;
}

bool CMainFrame::OnCommand(int commandId) {
    if (commandId >= cmd::kFileMruFirst && commandId <= cmd::kFileMruLast) {
        emit RecentFileChosen(commandId - cmd::kFileMruFirst);
        return true;
    }
    if (const CommandRoute* route = RouteFor(commandId)) {
        (this->*route->handler)();
        return true;
    }
    const auto handler = m_handlers.constFind(commandId);
    if (handler == m_handlers.cend())
        return false;
    (*handler)();
    return true;
}

void CMainFrame::SetCommand(int commandId, const std::function<void()>& handler) {
    m_handlers.insert(commandId, handler);
    if (QAction* action = Action(commandId))
        action->setEnabled(true);
}

void CMainFrame::CreateActions() {
    auto make = [this](int id, const QString& text) {
        if (m_actions.contains(id))
            return;
        auto* action = new QAction(text, this);
        const QStringList prompt = Text(PromptOf(id)).split(QLatin1Char('\n'));
        action->setStatusTip(prompt.value(0));
        if (prompt.size() > 1)
            action->setToolTip(prompt.value(1));
        action->setEnabled(RouteFor(id) != nullptr);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions.insert(id, action);
        addAction(action); // so its keys work with the menu closed
    };
    for (const PullDownMenu& menu : kMenuBar) {
        for (const MenuItem& item : menu.items) {
            if (item.id != kSeparator && item.id != kRecentFilePlaceholder)
                make(item.id, Text(item.text).split(QLatin1Char('\t')).constFirst());
        }
    }
    for (const Accelerator& a : kAccelerators)
        make(a.id, QString());
    for (const Accelerator& a : kAccelerators) {
        QAction* action = m_actions.value(a.id);
        QList<QKeySequence> keys = action->shortcuts();
        keys << QKeySequence(a.keys);
        action->setShortcuts(keys);
    }
    for (int id : {cmd::kViewToolbar, cmd::kViewStatusBar}) {
        m_actions.value(id)->setCheckable(true);
        m_actions.value(id)->setChecked(true);
    }
    m_actions.value(cmd::kViewSymptomsInNumberOrder)->setCheckable(true);
    m_actions.value(cmd::kAppAbout)->setIcon(windowIcon());
}

void CMainFrame::CreateMenus() {
    for (const PullDownMenu& bar : kMenuBar) {
        QMenu* menu = menuBar()->addMenu(Text(bar.title));
        menu->setToolTipsVisible(false);
        // Disabled items highlight too, and so show their prompts like every other item.
        ClassicStyle::Apply(menu);
        if (bar.title == "&File")
            m_fileMenu = menu;
        for (const MenuItem& item : bar.items) {
            if (item.id == kSeparator) {
                menu->addSeparator();
            } else if (item.id == kRecentFilePlaceholder) {
                m_recentPlaceholder = menu->addAction(Text(item.text));
                m_recentPlaceholder->setEnabled(false);
                m_recentPlaceholder->setStatusTip(Text(PromptOf(cmd::kFileMruFirst)));
            } else {
                // The menus are words only; the pictures belong to the toolbar buttons.
                m_actions.value(item.id)->setIconVisibleInMenu(false);
                menu->addAction(m_actions.value(item.id));
            }
        }
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Standard"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(kButtonImage);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    const QPixmap strip(QStringLiteral(":/toolbar.png"));
    for (const ToolButton& button : kToolBar) {
        if (button.id == kSeparator) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.value(button.id);
        if (!strip.isNull())
            action->setIcon(QIcon(
                strip.copy(QRect(QPoint(button.image * kButtonImage.width(), 0), kButtonImage))));
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, m_actions.value(cmd::kViewToolbar),
            &QAction::setChecked);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // The idle text sits under the fly-by prompts, which show over it while the pointer is on
    // a menu item or a button.
    m_messagePane = new QLabel(QStringLiteral("Ready"), bar);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    bar->addWidget(m_messagePane, 1);
    for (std::size_t i = 0; i < kLockIndicatorNames.size(); ++i) {
        const QLatin1String name(kLockIndicatorNames[i]);
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("indicator%1").arg(name));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(name) + 12);
        bar->addPermanentWidget(pane);
        m_lockIndicators[i] = pane;
    }
    UpdateLockIndicators();
}

void CMainFrame::SetStatusText(const QString& text) {
    m_messagePane->setText(text.isEmpty() ? QStringLiteral("Ready") : text);
}

void CMainFrame::UpdateLockIndicators() {
    const LockState state = QueryLockState();
    const std::array<bool, kLockIndicatorNames.size()> on{state.caps, state.num, state.scroll};
    for (std::size_t i = 0; i < kLockIndicatorNames.size(); ++i) {
        m_lockIndicators[i]->setText(on[i] ? QLatin1String(kLockIndicatorNames[i]) : QString());
        // A pane that is empty while its lock is off would otherwise be read as nothing at all.
        QString name = QLatin1String(kLockKeyNames[i]);
        if (state.known)
            name += on[i] ? QStringLiteral(" on") : QStringLiteral(" off");
        m_lockIndicators[i]->setAccessibleName(name);
    }
}

void CMainFrame::UpdateRecentFileMenu(const QStringList& menuTexts) {
    qDeleteAll(m_recentEntries);
    m_recentEntries.clear();
    m_recentPlaceholder->setVisible(menuTexts.isEmpty());
    for (int i = 0; i < menuTexts.size() && cmd::kFileMruFirst + i <= cmd::kFileMruLast; ++i) {
        auto* entry = new QAction(menuTexts.at(i), m_fileMenu);
        entry->setStatusTip(Text(PromptOf(cmd::kFileMruFirst)));
        const int id = cmd::kFileMruFirst + i;
        connect(entry, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_fileMenu->insertAction(m_recentPlaceholder, entry);
        m_recentEntries << entry;
    }
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle) {
    m_documentTitle = documentTitle;
    // "[*]" is where Qt marks a window whose document has unsaved changes ("jones.doc* -
    // Quendral"), in whatever way the desktop shows that.
    setWindowTitle(documentTitle + QStringLiteral("[*] - Quendral"));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            activateWindow();
            // The path's bytes as the URL carries them, percent-encoded: toLocalFile() would
            // replace those of a name that is not UTF-8, and the file would not be found.
            // A file that cannot be opened has been named to the user; nothing else to do.
            emit FileDropped(DecodeFileName(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
            return;
        }
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The case is the practitioner's record: changes no file holds are saved, or let go on
    // purpose, before the window goes.
    if (!m_closeGuard || m_closeGuard())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::changeEvent(QEvent* event) {
    // A lock key pressed while another window had the keyboard never reaches us, so the
    // indicators are read afresh whenever the window comes back to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateLockIndicators();
    QMainWindow::changeEvent(event);
}

void CMainFrame::OnAppExit() {
    close();
}
void CMainFrame::OnViewToolbar() {
    m_toolBar->setVisible(!m_toolBar->isVisible());
}
void CMainFrame::OnViewStatusBar() {
    statusBar()->setVisible(!statusBar()->isVisible());
    m_actions.value(cmd::kViewStatusBar)->setChecked(statusBar()->isVisible());
}

void CMainFrame::OnFilePrint() {
    // A job that did not go out has been reported to the user; the preview closes either way.
    static_cast<void>(m_printing.PrintWithDialog(this, m_view->ReportToPrint(JobName())));
    if (m_preview)
        ClosePreview();
}

void CMainFrame::OnFilePrintDirect() {
    // A job that did not go out has been reported to the user.
    static_cast<void>(m_printing.PrintDirect(this, m_view->ReportToPrint(JobName())));
}

void CMainFrame::OnFileExportPdf() {
    // Written, or the user has been told why not (or chose not to).
    static_cast<void>(ExportPdfWithDialog(this, m_view->ReportToPrint(JobName()),
                                          m_printing.Printer().pageLayout()));
}

void CMainFrame::OnViewExplain() {
    ExplanationDialog::Show(this, m_view->ReportToPrint(JobName()).record, JobName(), m_printing);
}

void CMainFrame::OnFilePrintPreview() {
    if (m_preview)
        return;
    m_preview = new PrintPreviewPane(m_printing.Printer(), m_printing.PreviewPages(), m_pages);
    // The page of the moment of each paint: the case as the sheet shows it, the clock as it is.
    // Drawing it is the print hook, pull and push included; looking whether it changed reads
    // the sheet and leaves it alone.
    connect(m_preview, &PrintPreviewPane::PaintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        m_printing.DrawPreview(painter, m_view->ReportToPrint(JobName()));
    });
    m_preview->SetPagesCurrent([this] {
        return m_printing.PreviewIsCurrent(m_preview->Printer(), m_view->ReportShown(JobName()));
    });
    connect(m_preview, &PrintPreviewPane::PrintRequested, this,
            [this] { OnCommand(cmd::kFilePrint); });
    connect(m_preview, &PrintPreviewPane::CloseRequested, this, &CMainFrame::ClosePreview);
    connect(m_preview, &PrintPreviewPane::PagesShownChanged, this,
            [this](int pages) { m_printing.ChoosePreviewPages(pages); });
    m_toolBarBeforePreview = m_toolBar->isVisible();
    m_toolBar->hide();
    // The preview's bar has its own keys (Alt+V is Prev Page), so the menu goes while it is up.
    menuBar()->hide();
    // The keyboard goes back where it was when the preview closes; meanwhile it is on the page.
    m_focusBeforePreview = focusWidget();
    m_pages->addWidget(m_preview);
    m_pages->setCurrentWidget(m_preview);
    m_preview->FocusPage();
}

void CMainFrame::ClosePreview() {
    if (!m_preview)
        return;
    m_pages->setCurrentWidget(m_view);
    m_pages->removeWidget(m_preview);
    m_preview->deleteLater();
    m_preview = nullptr;
    m_toolBar->setVisible(m_toolBarBeforePreview);
    menuBar()->show();
    QWidget* back = m_focusBeforePreview;
    if (back && m_view->isAncestorOf(back) && back->isVisibleTo(this))
        back->setFocus(Qt::OtherFocusReason);
    else
        m_view->setFocus(Qt::OtherFocusReason);
}

} // namespace quendral
