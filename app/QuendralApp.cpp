#include "app/QuendralApp.h"

#include "app/AboutBox.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/QuendralDoc.h"
#include "app/Splash.h"
#include "app/form/QuendralView.h"
#include "app/platform/FocusStyle.h"
#include "app/platform/Prompts.h"
#include "app/shell/DesktopRegistration.h"
#include "app/shell/Version.h"
#include "files/FileSystem.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace quendral {

namespace {

// The signal handler may do almost nothing safely; it writes one byte here, and the event loop,
// watching the other end, ends the run the ordinary way, profile written. A logout or a
// closed terminal (SIGTERM, SIGHUP) and Ctrl+C in the terminal that started the program
// (SIGINT) all end it so.
int g_signalSocket[2] = {-1, -1};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
// What the signals did before, given back when the application object goes (a test harness
// that runs the program in its own process has handlers of its own).
struct sigaction g_previousActions[std::size(kTerminationSignals)];

extern "C" void WakeOnSignal(int signal) {
    const int saved = errno;
    // The signal's number, for the exit status; every one of them fits in a byte.
    const auto byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t ignored = ::write(g_signalSocket[1], &byte, 1);
    errno = saved;
}

// Within this long of a change, the case is in the recovery copy.
constexpr int kRecoveryDelayMs = 2000;

CaseDate Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

const QStringList& FileFilters() {
    static const QStringList kFilters{QStringLiteral("Vudeve Files (*.doc)"),
                                      QStringLiteral("All Files (*.*)")};
    return kFilters;
}

} // namespace

CQuendralApp::CQuendralApp(QObject* parent) : QObject(parent), m_recoveryTimer(new QTimer(this)) {
    // Before any window: every control, the disclaimer's buttons included, shows its focus.
    FocusStyle::Install();
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(kRecoveryDelayMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, &CQuendralApp::WriteRecoveryCopy);
}

CQuendralApp::~CQuendralApp() {
    if (m_signalNotifier) {
        for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
            ::sigaction(kTerminationSignals[i], &g_previousActions[i], nullptr);
    }
}

void CQuendralApp::WatchTerminationSignals() {
    if (g_signalSocket[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSocket) !=
            0) {
            g_signalSocket[0] = g_signalSocket[1] = -1;
            return; // the program still runs; a signal then ends it the hard way
        }
    }
    m_signalNotifier = new QSocketNotifier(g_signalSocket[0], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this,
            &CQuendralApp::OnTerminationSignal);
    struct sigaction action {};
    action.sa_handler = WakeOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
        ::sigaction(kTerminationSignals[i], &action, &g_previousActions[i]);
}

void CQuendralApp::OnTerminationSignal() {
    char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(g_signalSocket[0], bytes, sizeof bytes)) > 0) {
        // The first signal decides: a second one while the run ends changes nothing.
        if (m_signal == 0)
            m_signal = static_cast<unsigned char>(bytes[0]);
    }
    Terminate();
}

void CQuendralApp::Terminate() {
    // From here on nothing may wait for an answer: nobody may be there to give one.
    m_terminating = true;
    // Closing the window as the user would.
    if (m_frame)
        m_frame->close();
    // Every event loop ends, the one of a modal box included, and one started later returns
    // at once, until the main loop would begin: a box of start-up (the disclaimer, a file
    // that is not there, "-p" without a printer, "-Unregister") goes with its loop, and
    // InitInstance() then ends start-up. quit() would do nothing before the main loop runs.
    // After the main loop, ExitInstance() writes the profile as after File Exit.
    QCoreApplication::exit(ExitCode());
}

QString CQuendralApp::DisclaimerText() {
    // clang-format off
    static const char* const kLines[] = {
        "\tQUENDRAL - TOVRIN HOMEOPATHIC SOFTWARE",
        "",
        "\t\tEDUCATIONAL PROGRAM #2008",
        "",
        "WARNING: THIS PROGRAM IS INTENDED FOR EDUCATIONAL PURPOSES.",
        "THIS PROGRAM IS NOT INTENDED TO BE USED AS A SUBSTITUTE FOR ",
        "THE EVALUATION OF ANY DISEASE. PLEASE CONSULT QUALIFIED PROFESSIONALS. ",
        "",
        "",
        "",
        "",
        "********THIS PROGRAM IS ONLY FOR EDUCATIONAL PURPOSES********",
        " ",
        " ",
        "\t!!!FOR EDUCATIONAL USE ONLY!!!",
        "",
        "\t\t            ",
        "\t\tIf you agree please click Yes.",
    };
    // clang-format on
    QString text;
    for (const char* line : kLines)
        text += QString::fromLatin1(line) + QLatin1Char('\n');
    return text;
}

void CQuendralApp::SetApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("quendral"));
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("quendral"));
    // No display name: on X11 Qt appends it to every window title that does not already end
    // with it, and the dialogs' titles are "Open" and "Save As", nothing more.
}

bool CQuendralApp::InitInstance(const QStringList& arguments) {
    // Asking for the usage or the version is no use of the program: no disclaimer for it.
    const CommandLineInfo info = ParseCommandLine(arguments);
    if (PrintInformation(info, &m_exitCode))
        return false;

    // A signal ends the run cleanly from the disclaimer on, the disclaimer included.
    WatchTerminationSignals();

    // Nothing happens, and nothing is written, until the user has accepted the disclaimer.
    if (Prompts::Message(nullptr, QMessageBox::Warning, DisclaimerText(),
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes ||
        m_terminating) {
        // A print command that printed nothing has failed, whoever called it.
        if (info.action == CommandLineInfo::Action::FilePrint ||
            info.action == CommandLineInfo::Action::FilePrintTo)
            m_exitCode = 1;
        return false;
    }

    SplashWindow::SetAllowed(info.showSplash);

    m_profile = std::make_unique<Profile>(Profile::DefaultPath());
    m_profile->Load();
    m_recentFiles.SetFiles(m_profile->RecentFiles());
    m_printing.SetPreviewPages(m_profile->PreviewPages());
    m_symptomsInNumberOrder = m_profile->SymptomsInNumberOrder().value_or(false);

    if (info.action != CommandLineInfo::Action::Unregister) {
        // A desktop that cannot take the registration still gets a working program; a box at
        // every start would be worse than no file icon, so the reason goes to the terminal.
        QString why;
        if (!RegisterDesktopIntegration(QCoreApplication::applicationFilePath(), &why))
            std::fprintf(stderr, "quendral: %s\n", qPrintable(why));
    }

    const bool interactive = info.action == CommandLineInfo::Action::FileNew ||
                             info.action == CommandLineInfo::Action::FileOpen;
    if (interactive)
        m_recovery = std::make_unique<CaseRecovery>(CaseRecovery::DefaultFolder());

    QCoreApplication::instance()->installEventFilter(this);
    // A signal that came during a box of start-up ends start-up here: the main loop, once
    // begun, would no longer know of it.
    if (!ProcessShellCommand(info) || m_terminating)
        return false;

    m_frame->FitToWorkAreaWhenShown();
    m_frame->show();
    if (m_recovery)
        OfferRecovery();
    // A signal during the recovery question leaves Terminating() set: the main loop, begun
    // after it, would never learn of it and run on without a window, so RunProgram() goes
    // straight to ExitInstance().
    return true;
}

bool CQuendralApp::ProcessShellCommand(const CommandLineInfo& info) {
    switch (info.action) {
    case CommandLineInfo::Action::Unregister: {
        QString error;
        if (!UnregisterDesktopIntegration(&error)) {
            // Saying the entries are gone when some are not would leave the user no reason
            // to look.
            m_exitCode = 1;
            Prompts::Message(nullptr, QMessageBox::Warning, error);
            return false;
        }
        Prompts::Message(nullptr, QMessageBox::Information,
                         QString::fromLatin1(kUnregisterMessage));
        return false;
    }
    case CommandLineInfo::Action::FileNew:
        CreateMainFrame(true);
        OnFileNew();
        return true;
    case CommandLineInfo::Action::FileOpen:
        CreateMainFrame(true);
        if (!OpenDocumentFile(info.fileName)) {
            m_exitCode = 1;
            return false;
        }
        return true;
    case CommandLineInfo::Action::FilePrint:
    case CommandLineInfo::Action::FilePrintTo:
        m_exitCode = PrintFromCommandLine(info);
        return false;
    case CommandLineInfo::Action::ShowHelp:
    case CommandLineInfo::Action::ShowVersion:
    case CommandLineInfo::Action::LibraryCommand:
    case CommandLineInfo::Action::ExplainCommand:
    case CommandLineInfo::Action::ExportPdfCommand:
        // Answered before start-up; no window either way.
        return false;
    }
    return false;
}

void CQuendralApp::CreateMainFrame(bool withSplash) {
    if (m_frame)
        return;
    m_document = std::make_unique<CQuendralDoc>();
    m_frame = std::make_unique<CMainFrame>(*this, m_printing);
    if (withSplash)
        SplashWindow::ShowOver(m_frame.get());
    connect(m_document.get(), &CQuendralDoc::TitleChanged, m_frame.get(),
            &CMainFrame::OnUpdateFrameTitle);
    connect(m_document.get(), &CQuendralDoc::ModifiedChanged, m_frame.get(),
            &QWidget::setWindowModified);
    // A case that some file holds again (saved, opened, or a new blank one) needs no copy.
    connect(m_document.get(), &CQuendralDoc::ModifiedChanged, this, [this](bool modified) {
        if (!modified)
            DiscardRecoveryCopy();
    });
    connect(m_frame->View(), &CQuendralView::CaseEdited, this, &CQuendralApp::OnCaseEdited);
    m_frame->OnUpdateFrameTitle(m_document->Title());
    RefreshRecentFileMenu();
    ShowSymptomOrder();
}

void CQuendralApp::OnViewSymptomsInNumberOrder() {
    m_symptomsInNumberOrder = !m_symptomsInNumberOrder;
    m_symptomOrderChosen = true;
    ShowSymptomOrder();
}

void CQuendralApp::ShowSymptomOrder() {
    if (!m_frame)
        return;
    m_frame->View()->SetSymptomsInNumberOrder(m_symptomsInNumberOrder);
    m_frame->Action(cmd::kViewSymptomsInNumberOrder)->setChecked(m_symptomsInNumberOrder);
}

bool CQuendralApp::eventFilter(QObject* watched, QEvent* event) {
    if (SplashWindow::FilterInput(event))
        return true;
    if ((event->type() == QEvent::KeyRelease) && m_frame) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            m_frame->UpdateLockIndicators();
    }
    return QObject::eventFilter(watched, event);
}

int CQuendralApp::PrintFromCommandLine(const CommandLineInfo& info) {
    // Printing for the desktop happens in a window nobody sees, so every failure is also
    // written where the caller can read it.
    auto fail = [](const QString& message) {
        for (const QString& line : message.split(u'\n'))
            std::fprintf(stderr, "quendral: %s\n", qPrintable(line));
        Prompts::Message(nullptr, QMessageBox::Warning, message);
        return 1;
    };
    if (info.fileName.isEmpty())
        return fail(QStringLiteral("No file was named to print."));
    const bool namedPrinter = info.action == CommandLineInfo::Action::FilePrintTo;
    if (namedPrinter && info.printerName.isEmpty())
        return fail(QStringLiteral("No printer was named to print %1 on.").arg(info.fileName));

    CreateMainFrame(false);
    QString error;
    CQuendralDoc::Opened opened = CQuendralDoc::Opened::Case;
    if (!m_document->OnOpenDocument(info.fileName, &error, &opened))
        return fail(error);
    // A file of the versions that saved no case prints the empty sheet it always printed.
    m_frame->View()->ShowCase(opened == CQuendralDoc::Opened::Case ? m_document->Case()
                                                                   : FreshCase(Today()));

    return m_printing.PrintFromCommandLine(namedPrinter ? info.printerName : QString(),
                                           info.fileName,
                                           m_frame->View()->ReportToPrint(m_document->Title()));
}

int CQuendralApp::ExitInstance() {
    if (m_profile) {
        {
            const ProfileLock lock(m_profile->Path());
            if (lock.Status() == ProfileLock::State::Busy) {
                ProfileLockedOut();
            } else {
                MergeRecentFilesFromDisk();
                SaveProfile();
            }
        }
        ShowProfileReports();
    }
    return m_exitCode;
}

void CQuendralApp::MergeRecentFilesFromDisk() {
    // What the file holds is the newest state when our own last write went through: any
    // later write came from another window of the program, which merged ours in first. After
    // a failed write our list is the newer one, and the file's entries only fill it up.
    QStringList files;
    const bool read = m_profile->Load() == Profile::State::Read;
    if (read && !m_profileWriteFailed) {
        files = m_profile->RecentFiles();
    } else {
        files = m_recentFiles.Files();
        if (read)
            files += m_profile->RecentFiles();
    }
    m_recentFiles.SetFiles(files);
}

void CQuendralApp::SaveProfile() {
    m_profile->SetRecentFiles(m_recentFiles.Files());
    // Only a count this run chose is written; otherwise the file keeps the one it has, which
    // another window of the program may have changed meanwhile.
    m_profile->SetPreviewPages(m_printing.PreviewPagesChosen() ? m_printing.PreviewPages() : 0);
    m_profile->SetSymptomsInNumberOrder(
        m_symptomOrderChosen ? std::optional<bool>(m_symptomsInNumberOrder) : std::nullopt);
    QString error;
    const bool saved = m_profile->Save(&error);
    m_profileWriteFailed = !saved;
    if (!m_profile->SetAsidePath().isEmpty()) {
        m_profileReports << (QStringLiteral(
                                 "%1 could not be read. It has been kept as %2, and a new "
                                 "profile has been started.")
                                 .arg(m_profile->Path(), m_profile->SetAsidePath()));
    }
    if (!saved)
        ReportProfileFailure(error);
}

void CQuendralApp::ProfileLockedOut() {
    // As after a failed write: the list in memory is the newer one, and the next write
    // merges the file's entries in behind it.
    m_profileWriteFailed = true;
    ReportProfileFailure(
        QStringLiteral("%1 is in use by another running Quendral.").arg(m_profile->Path()));
}

void CQuendralApp::ReportProfileFailure(const QString& reason) {
    // Once per run: the list keeps working in memory, and the same words at every Open
    // would only be in the way.
    if (m_profileFailureReported)
        return;
    m_profileFailureReported = true;
    m_profileReports
        << QStringLiteral("The list of recently used files could not be saved.\n%1").arg(reason);
}

void CQuendralApp::ShowProfileReports() {
    const QStringList reports = std::exchange(m_profileReports, {});
    for (const QString& report : reports)
        ReportProblem(report);
}

void CQuendralApp::ReportProblem(const QString& message) {
    if (m_terminating) {
        std::fprintf(stderr, "quendral: %s\n", qPrintable(message));
        return;
    }
    Prompts::Message(m_frame && m_frame->isVisible() ? m_frame.get() : nullptr,
                     QMessageBox::Warning, message);
}

void CQuendralApp::OnFileNew() {
    if (!SaveModified())
        return;
    static_cast<void>(m_document->OnNewDocument(FreshCase(Today()))); // cannot fail
    m_frame->View()->ShowCase(m_document->Case());
}

void CQuendralApp::OnFileOpen() {
    QFileDialog dialog(m_frame.get(), QStringLiteral("Open"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileFilters());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A file that cannot be opened has been named to the user; nothing else to do.
    static_cast<void>(OpenDocumentFile(dialog.selectedFiles().constFirst()));
}

bool CQuendralApp::OpenDocumentFile(const QString& path) {
    return OpenDocument(path) == OpenOutcome::Opened;
}

CQuendralApp::OpenOutcome CQuendralApp::OpenDocument(const QString& path) {
    const QString absolute = AbsoluteFileName(path);
    if (!m_document->PathName().isEmpty() && absolute == m_document->PathName()) {
        m_frame->raise();
        m_frame->activateWindow();
        return OpenOutcome::Opened;
    }
    if (!SaveModified())
        return OpenOutcome::Cancelled;
    QString error;
    CQuendralDoc::Opened opened = CQuendralDoc::Opened::Case;
    bool unreadable = false;
    if (!m_document->OnOpenDocument(path, &error, &opened, &unreadable)) {
        Prompts::Message(m_frame.get(), QMessageBox::Warning, error);
        return unreadable ? OpenOutcome::Unreadable : OpenOutcome::Refused;
    }
    AddToRecentFileList(m_document->PathName());
    CQuendralView* view = m_frame->View();
    if (opened == CQuendralDoc::Opened::Case) {
        view->ShowCase(m_document->Case());
        return OpenOutcome::Opened;
    }
    // A file of the versions that saved no case: only the name changes, as it always did.
    // What the sheet shows is then in no file, unless it is a blank case (of whatever date).
    view->OnInitialUpdate();
    const CaseRecord shown = view->PullCase();
    m_document->SetCase(shown);
    if (shown != FreshCase(shown.date))
        OnCaseEdited();
    return OpenOutcome::Opened;
}

void CQuendralApp::OnFileSave() {
    static_cast<void>(DoFileSave()); // a failure has been shown
}

void CQuendralApp::OnFileSaveAs() {
    static_cast<void>(DoSaveAs()); // a failure has been shown
}

bool CQuendralApp::DoFileSave() {
    if (m_document->PathName().isEmpty())
        return DoSaveAs();
    return DoSave(m_document->PathName());
}

bool CQuendralApp::DoSaveAs() {
    QFileDialog dialog(m_frame.get(), QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(FileFilters());
    dialog.setDefaultSuffix(QStringLiteral("doc"));
    dialog.selectFile(m_document->PathName().isEmpty()
                          ? m_document->Title() + QStringLiteral(".doc")
                          : m_document->PathName());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return DoSave(dialog.selectedFiles().constFirst());
}

bool CQuendralApp::DoSave(const QString& path) {
    m_document->SetCase(m_frame->View()->PullCase());
    QString error;
    if (!m_document->OnSaveDocument(path, &error)) {
        Prompts::Message(m_frame.get(), QMessageBox::Warning, error);
        return false;
    }
    AddToRecentFileList(m_document->PathName());
    return true;
}

bool CQuendralApp::SaveModified() {
    if (!m_document || !m_document->IsModified())
        return true;
    const QMessageBox::StandardButton answer =
        Prompts::Message(m_frame.get(), QMessageBox::Warning,
                         QStringLiteral("Save changes to %1?").arg(m_document->Title()),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::Yes:
        return DoFileSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CQuendralApp::CanCloseFrame() {
    if (m_terminating) {
        if (m_document && m_document->IsModified())
            WriteRecoveryCopy();
        return true;
    }
    if (!SaveModified())
        return false;
    // Saved, or let go on purpose: either way nothing is left to recover.
    DiscardRecoveryCopy();
    return true;
}

void CQuendralApp::OnCaseEdited() {
    m_document->SetModifiedFlag(true);
    if (m_recovery && !m_recoveryTimer->isActive())
        m_recoveryTimer->start();
}

void CQuendralApp::WriteRecoveryCopy() {
    m_recoveryTimer->stop();
    if (!m_recovery || !m_document || !m_document->IsModified())
        return;
    QString error;
    if (m_recovery->Write(m_frame->View()->PullCase(), m_document->PathName(), &error))
        return;
    if (!m_recoveryFailureReported) {
        // Once per run: the case itself is unharmed, and the same words at every keystroke
        // would only be in the way.
        m_recoveryFailureReported = true;
        ReportProblem(QStringLiteral("The unsaved changes could not be copied to a safe place "
                                     "in case the program stops unexpectedly; save the case to "
                                     "keep them.\n%1")
                          .arg(error));
    }
}

void CQuendralApp::DiscardRecoveryCopy() {
    m_recoveryTimer->stop();
    if (m_recovery)
        m_recovery->Discard();
}

void CQuendralApp::OfferRecovery() {
    QStringList unreadable;
    const QList<CaseRecovery::Orphan> orphans = m_recovery->FindOrphans(&unreadable);
    for (const QString& aside : std::as_const(unreadable))
        ReportProblem(QStringLiteral("A copy of unsaved changes from an earlier run could not be "
                                     "read. It has been kept as %1.")
                          .arg(aside));
    for (const CaseRecovery::Orphan& orphan : orphans) {
        const QString name = orphan.documentPath.isEmpty() ? QStringLiteral("Untitled")
                                                           : FileNameOf(orphan.documentPath);
        const QMessageBox::StandardButton answer = Prompts::Message(
            m_frame.get(), QMessageBox::Question,
            QStringLiteral("Quendral stopped before the changes to %1 were saved. They were "
                           "last changed %2.\n\nRestore the unsaved case?")
                .arg(name, QLocale().toString(orphan.changed, QLocale::ShortFormat)),
            QMessageBox::Yes | QMessageBox::No);
        // A signal that ended the run during the question answered nothing: the copy waits
        // for the next start.
        if (m_terminating)
            return;
        if (answer != QMessageBox::Yes) {
            m_recovery->Remove(orphan);
            continue;
        }
        m_document->OnRecoverDocument(orphan.record, orphan.documentPath);
        m_frame->View()->ShowCase(orphan.record);
        // This run's own copy first, so that the case is on disk at every moment.
        WriteRecoveryCopy();
        if (m_recovery->HasCopy())
            m_recovery->Remove(orphan);
        // The window holds one case; any other copy waits for a later start.
        return;
    }
}

void CQuendralApp::OnFileMru(int index) {
    const QStringList files = m_recentFiles.Files();
    if (index < 0 || index >= files.size())
        return;
    // Only an entry whose file cannot be read goes; a file that is there but no case this
    // version reads stays listed, as does the entry the user turned back from.
    if (OpenDocument(files.at(index)) == OpenOutcome::Unreadable)
        RemoveFromRecentFileList(files.at(index));
}

void CQuendralApp::OnAppAbout() {
    AboutBox about(m_frame.get());
    Prompts::Exec(about);
}

void CQuendralApp::OnFilePrintSetup() {
    m_printing.PageSetup(m_frame.get());
}

void CQuendralApp::AddToRecentFileList(const QString& path) {
    // The document's own path is always one the list can hold.
    ChangeRecentFiles([&path](RecentFileList& list) { static_cast<void>(list.Add(path)); });
}

void CQuendralApp::RemoveFromRecentFileList(const QString& path) {
    ChangeRecentFiles([&path](RecentFileList& list) { list.Remove(path); });
}

void CQuendralApp::ChangeRecentFiles(const std::function<void(RecentFileList&)>& change) {
    // Written when it changes, not only at exit: a run that ends without an exit (a crash, a
    // power cut) keeps its list, and a second window of the program sees it. One window at a
    // time from reading the file to writing it back: two that overlap would each write what
    // they read plus their own entry, and the later write would drop the earlier one's.
    {
        const ProfileLock lock(m_profile->Path());
        const bool lockedOut = lock.Status() == ProfileLock::State::Busy;
        if (!lockedOut)
            MergeRecentFilesFromDisk();
        change(m_recentFiles);
        RefreshRecentFileMenu();
        if (lockedOut)
            ProfileLockedOut();
        else
            SaveProfile();
    }
    ShowProfileReports();
}

void CQuendralApp::RefreshRecentFileMenu() {
    if (!m_frame)
        return;
    QStringList texts;
    for (int i = 0; i < m_recentFiles.Size(); ++i)
        texts << m_recentFiles.MenuText(i);
    m_frame->UpdateRecentFileMenu(texts);
}

} // namespace quendral
