#pragma once

// The application object: runs the start-up sequence, creates the case session, the main
// window, the profile and the print service, and connects them; the commands themselves are
// carried out by their owners.

#include "app/library/LibrarySession.h"
#include "app/print/PrintService.h"
#include "app/session/CaseSession.h"
#include "app/session/RecentDocuments.h"
#include "app/session/TerminationSignals.h"
#include "app/shell/CaseRecovery.h"
#include "app/shell/CommandLine.h"
#include "app/shell/Profile.h"
#include "app/shell/RecentFileList.h"
#include "store/CaseFileStore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace quendral {

class CMainFrame;
class CQuendralDoc;

class CQuendralApp : public QObject {
    Q_OBJECT
public:
    explicit CQuendralApp(QObject* parent = nullptr);
    ~CQuendralApp() override;

    // The start-up sequence. false: the program ends now with ExitCode() (the disclaimer was
    // declined, the command line asked for no window, or the first document failed). true
    // with Terminating() set: a signal came once the window was up; ExitInstance() follows
    // without the main loop.
    [[nodiscard]] bool InitInstance(const QStringList& arguments);
    // Writes the profile. Called once the main window has closed.
    int ExitInstance();
    // Whether the run is ending because the system asked it to (SIGTERM, SIGHUP, SIGINT):
    // nobody may be there to answer a message then.
    bool Terminating() const { return m_terminating; }
    // The run's exit status; after a signal 128 plus its number, as a shell reports a process
    // that a signal ended, so that whoever started the program can tell.
    int ExitCode() const {
        return m_terminating && m_signals->First() != 0 ? 128 + m_signals->First() : m_exitCode;
    }

    static QString DisclaimerText();
    // The names the desktop knows the program by. Called by main() once the QApplication
    // exists.
    static void SetApplicationNames();

    // The open case and its document; null before start-up has read the profile.
    CaseSession* Session() const { return m_session.get(); }
    CQuendralDoc* Document() const;
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // The case library in the window; null before the main window exists.
    LibrarySession* Library() const { return m_library; }
    const RecentFileList& RecentFiles() const;
    // Everything the run prints goes through here: the printer and page set-up, the queue,
    // the preview's page count and what the user is told.
    PrintService& Printing() { return m_printing; }
    // The copy of unsaved changes kept against a crash; null for a run without a window.
    CaseRecovery* Recovery() const;

    // Opens `path` as the document after asking to save the changes of the case shown (see
    // CaseSession::OpenFile).
    [[nodiscard]] bool OpenDocumentFile(const QString& path);

    bool SymptomsInNumberOrder() const { return m_symptomsInNumberOrder; }

protected:
    // Offers every event of the program to the splash screen first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int PrintFromCommandLine(const CommandLineInfo& info);
    [[nodiscard]] bool ProcessShellCommand(const CommandLineInfo& info);
    void CreateMainFrame(bool withSplash);
    // Gives each command of the frame its owner.
    void ConnectCommands();
    void ConnectLibrary();
    // The Library menu's items that need an unlocked library.
    void ShowLibraryState();
    // The comparison window over a library patient's visits: `visitIds` two of them, or none
    // for the latest two.
    void ShowComparison(const QString& patientId, const QStringList& visitIds, bool course);
    void OnAppAbout();
    // View > Symptoms in Number Order: switches the order in which Tab takes the symptoms,
    // for the rest of the run and, through the profile, the runs after it.
    void OnViewSymptomsInNumberOrder();
    // The profile's entries besides the recently-used list, as this run leaves them.
    void WriteSettings(Profile& profile) const;
    void RefreshRecentFileMenu();
    // Gives the sheet, and the View menu's check mark, the symptom order of the run.
    void ShowSymptomOrder();
    void ReportProblem(const QString& message);
    // Everything the run does on its way out when the system ends it (SIGTERM, SIGHUP,
    // SIGINT), at whatever moment that comes.
    void Terminate();

    TerminationSignals* m_signals;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<RecentDocuments> m_recentFiles;
    // Before the frame: its print preview holds on to the printer until the frame is gone.
    PrintService m_printing;
    CaseFileStore m_store;
    std::unique_ptr<CaseSession> m_session;
    std::unique_ptr<CMainFrame> m_frame;
    // The frame's: its questions and windows belong to the frame, and it goes with it.
    QPointer<LibrarySession> m_library;
    int m_exitCode = 0;
    bool m_terminating = false;
    // Tab takes the symptoms in number order; from the profile until the user switches it,
    // and written back only when this run did (another window may have changed it meanwhile).
    bool m_symptomsInNumberOrder = false;
    bool m_symptomOrderChosen = false;
};

} // namespace quendral
