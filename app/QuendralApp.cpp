#include "app/QuendralApp.h"

#include "app/AboutBox.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/Splash.h"
#include "app/compare/ComparisonWindow.h"
#include "app/form/QuendralView.h"
#include "app/library/LibraryCare.h"
#include "app/library/LibraryColleagues.h"
#include "app/platform/FocusStyle.h"
#include "app/platform/Prompts.h"
#include "app/session/QuendralDoc.h"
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

CQuendralApp::CQuendralApp(QObject* parent)
    : QObject(parent), m_signals(new TerminationSignals(this)) {
    // Before any window: every control, the disclaimer's buttons included, shows its focus.
    FocusStyle::Install();
    connect(m_signals, &TerminationSignals::Received, this, &CQuendralApp::Terminate);
}

CQuendralApp::~CQuendralApp() = default;

void CQuendralApp::Terminate() {
    // From here on nothing may wait for an answer: nobody may be there to give one.
    m_terminating = true;
    if (m_session)
        m_session->SetTerminating();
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

CQuendralDoc* CQuendralApp::Document() const {
    return m_session ? &m_session->Document() : nullptr;
}

const RecentFileList& CQuendralApp::RecentFiles() const {
    static const RecentFileList kNone;
    return m_recentFiles ? m_recentFiles->List() : kNone;
}

CaseRecovery* CQuendralApp::Recovery() const {
    return m_session ? m_session->Recovery() : nullptr;
}

bool CQuendralApp::OpenDocumentFile(const QString& path) {
    return m_session && m_session->OpenFile(path);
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
    m_signals->Watch();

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
    m_recentFiles = std::make_unique<RecentDocuments>(
        *m_profile, [this](Profile& profile) { WriteSettings(profile); },
        [this](const QString& message) { ReportProblem(message); });
    m_recentFiles->TakeLoaded();
    connect(m_recentFiles.get(), &RecentDocuments::Changed, this,
            &CQuendralApp::RefreshRecentFileMenu);
    m_session = std::make_unique<CaseSession>(m_store, *m_recentFiles);
    m_session->SetReporter([this](const QString& message) { ReportProblem(message); });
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
        m_session->KeepRecoveryCopies(
            std::make_unique<CaseRecovery>(CaseRecovery::DefaultFolder()));

    QCoreApplication::instance()->installEventFilter(this);
    // A signal that came during a box of start-up ends start-up here: the main loop, once
    // begun, would no longer know of it.
    if (!ProcessShellCommand(info) || m_terminating)
        return false;

    m_frame->FitToWorkAreaWhenShown();
    m_frame->show();
    m_session->OfferRecovery();
    if (m_library && !m_terminating)
        m_library->AdoptSealedOrphans(m_session->TakeSealedOrphans());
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
        m_session->New();
        return true;
    case CommandLineInfo::Action::FileOpen:
        CreateMainFrame(true);
        if (!m_session->OpenFile(info.fileName)) {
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
    m_frame = std::make_unique<CMainFrame>(m_printing);
    if (withSplash)
        SplashWindow::ShowOver(m_frame.get());
    CQuendralView* view = m_frame->View();
    m_session->Attach(*view, m_frame.get());
    CQuendralDoc& document = m_session->Document();
    connect(&document, &CQuendralDoc::TitleChanged, m_frame.get(), &CMainFrame::OnUpdateFrameTitle);
    connect(&document, &CQuendralDoc::ModifiedChanged, m_frame.get(), &QWidget::setWindowModified);
    connect(view, &CQuendralView::CaseEdited, m_session.get(), &CaseSession::OnCaseEdited);
    // A library visit's title names the patient; print jobs and proposed file names do not.
    connect(&document, &CQuendralDoc::TitleChanged, m_frame.get(),
            [frame = m_frame.get(), &document] { frame->SetDocumentName(document.NeutralName()); });
    ConnectCommands();
    ConnectLibrary();
    m_frame->OnUpdateFrameTitle(document.Title());
    RefreshRecentFileMenu();
    ShowSymptomOrder();
}

void CQuendralApp::ConnectCommands() {
    CaseSession* session = m_session.get();
    CMainFrame* frame = m_frame.get();
    // clang-format off
    const std::pair<int, std::function<void()>> commands[] = {
        {cmd::kFileNew,                   [session] { session->New(); }},
        {cmd::kFileOpen,                  [session] { session->Open(); }},
        {cmd::kFileSave,                  [session] { session->Save(); }},
        {cmd::kFileSaveAs,                [session] { session->SaveAs(); }},
        {cmd::kFilePrintSetup,            [this, frame] { m_printing.PageSetup(frame); }},
        {cmd::kAppAbout,                  [this] { OnAppAbout(); }},
        {cmd::kViewSymptomsInNumberOrder, [this] { OnViewSymptomsInNumberOrder(); }},
    };
    // clang-format on
    for (const auto& [id, handler] : commands)
        frame->SetCommand(id, handler);
    connect(frame, &CMainFrame::RecentFileChosen, session, &CaseSession::OpenRecent);
    // A file that cannot be opened has been named to the user; nothing else to do.
    connect(frame, &CMainFrame::FileDropped, session,
            [session](const QString& path) { static_cast<void>(session->OpenFile(path)); });
    frame->SetCloseGuard([session] { return session->CanClose(); });
}

void CQuendralApp::ConnectLibrary() {
    constexpr int kDefaultLockAfterMinutes = 10;
    LibrarySession::Settings settings;
    settings.location = m_profile->LibraryLocation().value_or(QString());
    settings.lockAfterMinutes =
        m_profile->LibraryLockAfterMinutes().value_or(kDefaultLockAfterMinutes);
    m_library = new LibrarySession(*m_session, m_store, m_frame.get(),
                                   LibrarySession::Dialogs(m_printing), settings, m_frame.get());
    LibrarySession* library = m_library;
    CMainFrame* frame = m_frame.get();
    // clang-format off
    const std::pair<int, std::function<void()>> commands[] = {
        {cmd::kLibraryPatients,         [library] { library->ShowPatients(); }},
        {cmd::kLibraryFollowUp,         [library] { library->FollowUp(); }},
        {cmd::kLibraryAddCase,          [library] { library->AddOpenCase(); }},
        {cmd::kLibraryExportVisit,      [library] { library->ExportVisit(); }},
        {cmd::kLibraryImport,           [library] { library->ImportCaseFiles(); }},
        {cmd::kLibraryImportFolder,     [library] { library->ImportFolder(); }},
        {cmd::kLibraryNew,              [library] { library->NewLibrary(); }},
        {cmd::kLibraryOpen,             [library] { library->OpenLibrary(); }},
        {cmd::kLibraryOpenServer,       [library] { library->OpenServerLibrary(); }},
        {cmd::kLibraryChangePassphrase, [library] { library->ChangePassphrase(); }},
        {cmd::kLibraryLockAfter,        [library] { library->ChooseLockAfter(); }},
        {cmd::kLibraryLock,             [library] { library->Lock(); }},
    };
    // clang-format on
    for (const auto& [id, handler] : commands)
        frame->SetCommand(id, handler);
    connect(library, &LibrarySession::StatusChanged, frame, &CMainFrame::SetStatusText);
    connect(library, &LibrarySession::StateChanged, this, &CQuendralApp::ShowLibraryState);

    // Backups, exports and a patient's rights: each on the library as it is unlocked.
    auto* care = new LibraryCare(library->Client(), m_printing, frame);
    const auto unlockedThen = [library](auto act) {
        return [library, act] {
            if (library->EnsureUnlocked())
                act();
        };
    };
    // A new colleague's passphrase costs what the session's own new passphrase does.
    auto* colleagues = new LibraryColleagues(library->Client(), m_printing, frame,
                                             [library] { return library->ChosenKdfCost(); });
    connect(colleagues, &LibraryColleagues::Notice, frame, &CMainFrame::SetStatusText);
    // clang-format off
    const std::pair<int, std::function<void()>> careCommands[] = {
        {cmd::kLibraryBackUp,         unlockedThen([care] { care->BackUp(); })},
        {cmd::kLibraryVerifyBackup,   unlockedThen([care] { care->VerifyBackup(); })},
        {cmd::kLibraryRestore,        unlockedThen([care] { care->Restore(); })},
        {cmd::kLibraryExportCsv,      unlockedThen([care] { care->ExportCsv(); })},
        {cmd::kLibraryBackupReminder, [care] { care->SetReminderDays(); }},
        {cmd::kLibraryColleagues,     unlockedThen([colleagues] { colleagues->Show(); })},
    };
    // clang-format on
    for (const auto& [id, handler] : careCommands)
        frame->SetCommand(id, handler);
    connect(library, &LibrarySession::ConsentRequested, care, &LibraryCare::RecordConsent);
    connect(library, &LibrarySession::ExportPatientRequested, care, &LibraryCare::ExportPatient);
    connect(library, &LibrarySession::EraseRequested, care, &LibraryCare::ErasePatient);
    connect(care, &LibraryCare::LibraryChanged, library, &LibrarySession::RefreshOverview);
    // The library restored is another one: its key is asked for again.
    connect(care, &LibraryCare::LibraryReplaced, library, &LibrarySession::Lock);
    connect(care, &LibraryCare::Notice, frame, &CMainFrame::SetStatusText);
    connect(library, &LibrarySession::StateChanged, care, [library, care] {
        if (library->IsUnlocked())
            care->CheckBackupReminder();
    });

    connect(library, &LibrarySession::CompareRequested, this,
            [this](const QString& patient, const QStringList& visits) {
                ShowComparison(patient, visits, false);
            });
    connect(library, &LibrarySession::CourseRequested, this,
            [this](const QString& patient) { ShowComparison(patient, {}, true); });
    ShowLibraryState();
}

void CQuendralApp::ShowComparison(const QString& patientId, const QStringList& visitIds,
                                  bool course) {
    if (!m_library || !m_library->EnsureUnlocked())
        return;
    m_library->Client().Run(
        LibraryClient::WithLibrary([id = store::PatientId{patientId}](store::CaseLibrary& library) {
            return library.LoadPatientRecords(id);
        }),
        [this, visitIds, course](store::LibraryResult<store::PatientRecords> records) {
            if (!records) {
                ReportProblem(records.Error().message);
                return;
            }
            const store::PatientRecords& patient = records.Value();
            std::vector<ComparableVisit> visits;
            for (const store::StoredVisit& stored : patient.visits) {
                if (!visitIds.isEmpty() && !visitIds.contains(stored.visit.id.text))
                    continue;
                visits.push_back(
                    {stored.visit.id.text,
                     {store::ToCaseRecord(patient.patient.particulars, stored.visit.content),
                      stored.visit.content.catalogueVersion}});
            }
            const QString name = QString::fromStdString(patient.patient.particulars.name);
            ShowVisitComparison(m_frame.get(), m_printing,
                                name.trimmed().isEmpty() ? QStringLiteral("Patient") : name,
                                std::move(visits),
                                course ? CompareStart::Course : CompareStart::LatestTwo);
        });
}

void CQuendralApp::ShowLibraryState() {
    const bool unlocked = m_library && m_library->IsUnlocked();
    for (int id : {cmd::kLibraryChangePassphrase, cmd::kLibraryLock})
        m_frame->Action(id)->setEnabled(unlocked);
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

    // The file's case is printed as it stands: no window is built for it.
    QString error;
    if (!m_session->Load(info.fileName, &error))
        return fail(error);
    return m_printing.PrintFromCommandLine(namedPrinter ? info.printerName : QString(),
                                           info.fileName, m_session->Report());
}

int CQuendralApp::ExitInstance() {
    if (m_recentFiles)
        m_recentFiles->WriteAtExit();
    return m_exitCode;
}

void CQuendralApp::WriteSettings(Profile& profile) const {
    // Only what this run chose is written; otherwise the file keeps what it has, which
    // another window of the program may have changed meanwhile.
    profile.SetPreviewPages(m_printing.PreviewPagesChosen() ? m_printing.PreviewPages() : 0);
    profile.SetSymptomsInNumberOrder(
        m_symptomOrderChosen ? std::optional<bool>(m_symptomsInNumberOrder) : std::nullopt);
    if (m_library && m_library->SettingsChosen()) {
        profile.SetLibraryLocation(m_library->Location());
        profile.SetLibraryLockAfterMinutes(m_library->LockAfterMinutes());
    } else {
        profile.SetLibraryLocation(std::nullopt);
        profile.SetLibraryLockAfterMinutes(std::nullopt);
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

void CQuendralApp::OnAppAbout() {
    AboutBox about(m_frame.get());
    Prompts::Exec(about);
}

void CQuendralApp::RefreshRecentFileMenu() {
    if (!m_frame)
        return;
    m_frame->UpdateRecentFileMenu(m_recentFiles->MenuTexts());
}

} // namespace quendral
