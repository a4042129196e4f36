#pragma once

// The application object: runs the start-up sequence, owns the document, the main window and
// the profile, and carries out the File and Help commands.

#include "app/print/PrintService.h"
#include "app/shell/CaseRecovery.h"
#include "app/shell/CommandLine.h"
#include "app/shell/Profile.h"
#include "app/shell/RecentFileList.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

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
    int ExitCode() const { return m_terminating && m_signal != 0 ? 128 + m_signal : m_exitCode; }

    static QString DisclaimerText();
    // The names the desktop knows the program by. Called by main() once the QApplication
    // exists.
    static void SetApplicationNames();

    CQuendralDoc* Document() const { return m_document.get(); }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    const RecentFileList& RecentFiles() const { return m_recentFiles; }
    // Everything the run prints goes through here: the printer and page set-up, the queue,
    // the preview's page count and what the user is told.
    PrintService& Printing() { return m_printing; }

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileMru(int index);
    void OnAppAbout();
    void OnFilePrintSetup();
    // View > Symptoms in Number Order: switches the order in which Tab takes the symptoms,
    // for the rest of the run and, through the profile, the runs after it.
    void OnViewSymptomsInNumberOrder();
    bool SymptomsInNumberOrder() const { return m_symptomsInNumberOrder; }
    // Opens `path` as the document (the recently-used list, a dropped file, the command line),
    // after asking to save the changes of the case shown. false: not opened (the user kept
    // the case shown, or the file was refused and the user told why).
    [[nodiscard]] bool OpenDocumentFile(const QString& path);

    // Asks "Save changes to NAME?" when the case has changes that no file holds, and saves on
    // Yes. false: the user chose Cancel, or the save failed or was cancelled; whatever was
    // about to replace the case must not happen.
    [[nodiscard]] bool SaveModified();
    // Whether the main window may close now: the case is saved, or the user let its changes
    // go. When the system ends the program nobody may be there to answer; the changes are
    // then kept in the recovery copy for the next start.
    [[nodiscard]] bool CanCloseFrame();

    // The copy of unsaved changes kept against a crash; null for a run without a window.
    CaseRecovery* Recovery() const { return m_recovery.get(); }

protected:
    // Offers every event of the program to the splash screen first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class OpenOutcome { Opened, Cancelled, Unreadable, Refused };
    OpenOutcome OpenDocument(const QString& path);
    // Save on a titled case, Save As on an untitled one; true when the case is now in a file.
    [[nodiscard]] bool DoFileSave();
    [[nodiscard]] bool DoSaveAs();
    void OnCaseEdited();
    void WriteRecoveryCopy();
    void DiscardRecoveryCopy();
    // Offers back, one by one, the cases that runs which did not end cleanly left unsaved.
    void OfferRecovery();
    int PrintFromCommandLine(const CommandLineInfo& info);
    [[nodiscard]] bool ProcessShellCommand(const CommandLineInfo& info);
    void CreateMainFrame(bool withSplash);
    [[nodiscard]] bool DoSave(const QString& path);
    void AddToRecentFileList(const QString& path);
    void RemoveFromRecentFileList(const QString& path);
    // Applies `change` to the recently-used list as it is now on disk (another window of the
    // program may have changed it) and writes the list back at once.
    void ChangeRecentFiles(const std::function<void(RecentFileList&)>& change);
    // Takes in what another window of the program wrote since the last write.
    void MergeRecentFilesFromDisk();
    void SaveProfile();
    // Another window of the program kept the profile locked for the whole wait: nothing is
    // written this time.
    void ProfileLockedOut();
    void ReportProfileFailure(const QString& reason);
    // Shows what went wrong with the profile. Only once the lock is let go: a box waits for
    // the user, and another window of the program would wait for the lock all that time.
    void ShowProfileReports();
    void RefreshRecentFileMenu();
    // Gives the sheet, and the View menu's check mark, the symptom order of the run.
    void ShowSymptomOrder();
    void ReportProblem(const QString& message);
    void WatchTerminationSignals();
    void OnTerminationSignal();
    // Everything the run does on its way out when the system ends it (SIGTERM, SIGHUP,
    // SIGINT), at whatever moment that comes.
    void Terminate();

    std::unique_ptr<Profile> m_profile;
    RecentFileList m_recentFiles;
    // Before the frame: its print preview holds on to the printer until the frame is gone.
    PrintService m_printing;
    std::unique_ptr<CQuendralDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    int m_exitCode = 0;
    // The last write of the profile failed: the list in memory holds entries the file lacks.
    bool m_profileWriteFailed = false;
    bool m_profileFailureReported = false;
    QStringList m_profileReports; // to be shown once the profile is let go
    bool m_terminating = false;
    int m_signal = 0; // the signal that ended the run
    // Tab takes the symptoms in number order; from the profile until the user switches it,
    // and written back only when this run did (another window may have changed it meanwhile).
    bool m_symptomsInNumberOrder = false;
    bool m_symptomOrderChosen = false;
    QSocketNotifier* m_signalNotifier = nullptr;
    std::unique_ptr<CaseRecovery> m_recovery;
    // Started by the first change after a write, so that every change is on disk within its
    // interval, however long the practitioner goes on typing.
    QTimer* m_recoveryTimer = nullptr;
    bool m_recoveryFailureReported = false;
};

} // namespace quendral
