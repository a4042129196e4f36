#include "QuendralApp.h"

#include "AboutBox.h"
#include "DesktopRegistration.h"
#include "FileSystem.h"
#include "MainFrm.h"
#include "PrintDialogs.h"
#include "PrintJob.h"
#include "Prompts.h"
#include "QuendralDoc.h"
#include "QuendralView.h"
#include "Splash.h"
#include "Version.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendral {

namespace {

// The signal handler may do almost nothing safely; it writes one byte here, and the event loop,
// watching the other end, ends the run the ordinary way, profile written.
int g_signalSocket[2] = {-1, -1};
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP};

extern "C" void WakeOnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(g_signalSocket[1], &byte, 1);
    errno = saved;
}

const QStringList& FileFilters() {
    static const QStringList filters{QStringLiteral("Vudeve Files (*.doc)"),
                                     QStringLiteral("All Files (*.*)")};
    return filters;
}

} // namespace

CQuendralApp::CQuendralApp(QObject* parent) : QObject(parent) {}

CQuendralApp::~CQuendralApp() {
    if (m_signalNotifier) {
        for (const int signal : kTerminationSignals)
            std::signal(signal, SIG_DFL);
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
    for (const int signal : kTerminationSignals)
        ::sigaction(signal, &action, nullptr);
}

void CQuendralApp::OnTerminationSignal() {
    char bytes[16];
    while (::read(g_signalSocket[0], bytes, sizeof bytes) > 0) {
    }
    m_terminating = true;
    // Closing the window as the user would, then leaving every event loop, a modal box's
    // included; main() then writes the profile as after File Exit.
    if (m_frame)
        m_frame->close();
    QCoreApplication::quit();
}

QString CQuendralApp::DisclaimerText() {
    // clang-format off
    static const char* const lines[] = {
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
    for (const char* line : lines)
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

    // Nothing happens, and nothing is written, until the user has accepted the disclaimer.
    if (Prompts::Message(nullptr, QMessageBox::Warning, DisclaimerText(),
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;

    SplashWindow::SetAllowed(info.showSplash);

    m_profile = std::make_unique<Profile>(Profile::DefaultPath());
    m_profile->Load();
    m_recentFiles.setFiles(m_profile->recentFiles());
    m_previewPages = m_profile->previewPages();
    WatchTerminationSignals();

    if (info.action != CommandLineInfo::Action::Unregister) {
        // A desktop that cannot take the registration still gets a working program; a box at
        // every start would be worse than no file icon, so the reason goes to the terminal.
        QString why;
        if (!RegisterDesktopIntegration(QCoreApplication::applicationFilePath(), &why))
            std::fprintf(stderr, "quendral: %s\n", qPrintable(why));
    }

    QCoreApplication::instance()->installEventFilter(this);
    if (!ProcessShellCommand(info))
        return false;

    m_frame->FitToWorkAreaWhenShown();
    m_frame->show();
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
        // Answered before start-up; no window either way.
        return false;
    }
    return false;
}

void CQuendralApp::CreateMainFrame(bool withSplash) {
    if (m_frame)
        return;
    m_document = std::make_unique<CQuendralDoc>();
    m_frame = std::make_unique<CMainFrame>(*this);
    if (withSplash)
        SplashWindow::ShowOver(m_frame.get());
    connect(m_document.get(), &CQuendralDoc::titleChanged, m_frame.get(),
            &CMainFrame::OnUpdateFrameTitle);
    m_frame->OnUpdateFrameTitle(m_document->Title());
    RefreshRecentFileMenu();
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
    if (!m_document->OnOpenDocument(info.fileName, &error))
        return fail(error);
    m_frame->View()->OnInitialUpdate();

    // Without a scheduler no printer is known at all; saying that the printer is not known, or
    // that there is no default one, would send the user to the wrong place.
    if (!SchedulerAnswers())
        return fail(QStringLiteral("Could not start print job.\n") + SchedulerUnreachable());
    const QPrinterInfo target =
        namedPrinter ? QPrinterInfo::printerInfo(info.printerName) : QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        return fail(
            namedPrinter
                ? QStringLiteral("The printer \"%1\" is not known.").arg(info.printerName)
                : QStringLiteral("There is no default printer to print %1 on.").arg(info.fileName));
    }
    QPrinter printer(target, QPrinter::HighResolution);
    UseQueueDefaults(printer);
    printer.setDocName(m_frame->JobName());
    QString cause;
    QString notice;
    if (!m_frame->PrintReport(printer, &cause, &notice)) {
        std::fprintf(stderr, "quendral: Could not start print job.\n");
        if (!cause.isEmpty())
            std::fprintf(stderr, "quendral: %s\n", qPrintable(cause));
        return 1;
    }
    // The job is in the queue: a success, but the caller must hear that it waits there.
    if (!notice.isEmpty())
        std::fprintf(stderr, "quendral: %s\n", qPrintable(notice));
    return 0;
}

int CQuendralApp::ExitInstance() {
    if (m_profile) {
        MergeRecentFilesFromDisk();
        SaveProfile();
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
        files = m_profile->recentFiles();
    } else {
        files = m_recentFiles.files();
        if (read)
            files += m_profile->recentFiles();
    }
    m_recentFiles.setFiles(files);
}

void CQuendralApp::SaveProfile() {
    m_profile->setRecentFiles(m_recentFiles.files());
    m_profile->setPreviewPages(m_previewPagesChanged ? m_previewPages : 0);
    QString error;
    const bool saved = m_profile->Save(&error);
    m_profileWriteFailed = !saved;
    if (!m_profile->SetAsidePath().isEmpty()) {
        ReportProblem(QStringLiteral("%1 could not be read. It has been kept as %2, and a new "
                                     "profile has been started.")
                          .arg(m_profile->path(), m_profile->SetAsidePath()));
    }
    if (!saved && !m_profileFailureReported) {
        // Once per run: the list keeps working in memory, and the same words at every Open
        // would only be in the way.
        m_profileFailureReported = true;
        ReportProblem(
            QStringLiteral("The list of recently used files could not be saved.\n%1").arg(error));
    }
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
    // The document holds nothing and is never modified, so nothing is asked and nothing is
    // cleared: the ticks, totals and texts of the case stay as they are.
    static_cast<void>(m_document->OnNewDocument()); // an empty document cannot fail
    m_frame->View()->OnInitialUpdate();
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
    const QString absolute = AbsoluteFileName(path);
    if (!m_document->PathName().isEmpty() && absolute == m_document->PathName()) {
        m_frame->raise();
        m_frame->activateWindow();
        return true;
    }
    QString error;
    if (!m_document->OnOpenDocument(path, &error)) {
        Prompts::Message(m_frame.get(), QMessageBox::Warning, error);
        return false;
    }
    AddToRecentFileList(m_document->PathName());
    m_frame->View()->OnInitialUpdate();
    return true;
}

void CQuendralApp::OnFileSave() {
    if (m_document->PathName().isEmpty())
        OnFileSaveAs();
    else
        static_cast<void>(DoSave(m_document->PathName())); // a failure has been shown
}

void CQuendralApp::OnFileSaveAs() {
    QFileDialog dialog(m_frame.get(), QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(FileFilters());
    dialog.setDefaultSuffix(QStringLiteral("doc"));
    dialog.selectFile(m_document->PathName().isEmpty()
                          ? m_document->Title() + QStringLiteral(".doc")
                          : m_document->PathName());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    static_cast<void>(DoSave(dialog.selectedFiles().constFirst())); // a failure has been shown
}

bool CQuendralApp::DoSave(const QString& path) {
    QString error;
    if (!m_document->OnSaveDocument(path, &error)) {
        Prompts::Message(m_frame.get(), QMessageBox::Warning, error);
        return false;
    }
    AddToRecentFileList(m_document->PathName());
    return true;
}

void CQuendralApp::OnFileMru(int index) {
    const QStringList files = m_recentFiles.files();
    if (index < 0 || index >= files.size())
        return;
    // Only an entry of the list goes when its file cannot be opened; a failed Open or drop
    // leaves the list as it was.
    if (!OpenDocumentFile(files.at(index)))
        RemoveFromRecentFileList(files.at(index));
}

void CQuendralApp::OnAppAbout() {
    AboutBox about(m_frame.get());
    Prompts::Exec(about);
}

QPrinter& CQuendralApp::Printer() {
    if (!m_printer) {
        // Preview, printing without the dialog and the dialog's first proposal all start
        // from the default queue's own paper.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        UseQueueDefaults(*m_printer);
    }
    return *m_printer;
}

void CQuendralApp::OnFilePrintSetup() {
    // Qt's page set-up dialog cannot choose the printer on this platform, and its print
    // dialog keeps the paper behind a second dialog that forgets it; the program's own shows
    // printer, paper and orientation together. Accepting it prints nothing: it keeps the
    // choice for every later print of the run.
    PrintSetupDialog dialog(Printer(), m_frame.get());
    if (Prompts::Exec(dialog) == QDialog::Accepted)
        dialog.Apply();
}

void CQuendralApp::AddToRecentFileList(const QString& path) {
    // The document's own path is always one the list can hold.
    ChangeRecentFiles([&path](RecentFileList& list) { static_cast<void>(list.add(path)); });
}

void CQuendralApp::RemoveFromRecentFileList(const QString& path) {
    ChangeRecentFiles([&path](RecentFileList& list) { list.remove(path); });
}

void CQuendralApp::ChangeRecentFiles(const std::function<void(RecentFileList&)>& change) {
    // Written when it changes, not only at exit: a run that ends without an exit (a crash, a
    // power cut) keeps its list, and a second window of the program sees it.
    MergeRecentFilesFromDisk();
    change(m_recentFiles);
    RefreshRecentFileMenu();
    SaveProfile();
}

void CQuendralApp::RefreshRecentFileMenu() {
    if (!m_frame)
        return;
    QStringList texts;
    for (int i = 0; i < m_recentFiles.size(); ++i)
        texts << m_recentFiles.menuText(i);
    m_frame->UpdateRecentFileMenu(texts);
}

} // namespace quendral
