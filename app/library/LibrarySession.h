#pragma once

// The case library in the window: where it is and whether it is unlocked, the patients window,
// the visit the sheet shows (and saving it back, conflicts and a server that is away
// included), follow-up visits, imports and exports, and locking, on request and after the idle
// time the practitioner sets.
//
// The sheet shows a visit through the case session as a case no file holds: this object is
// the session's CaseTarget, so Save writes into the visit and the recovery copy is sealed with
// a key of the library. The title names the patient; nothing that leaves the screen does.
// Every library call runs in the library's worker thread (LibraryClient). Where the window must
// know the outcome before it goes on (unlocking, a "Save changes?" before the case is
// replaced), it waits in a local event loop under a small busy window, which keeps it painted
// but takes no input meanwhile.

#include "app/library/LibraryClient.h"
#include "app/library/LibraryDialogs.h"
#include "app/session/CaseTarget.h"
#include "app/shell/CaseRecovery.h"
#include "crypto/PassphraseKdf.h"
#include "store/CaseLibrary.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace quendral {

class CaseSession;
class CaseStore;
class PatientBrowser;
class PrintService;

class LibrarySession : public QObject, public CaseTarget {
    Q_OBJECT
public:
    // The questions the library asks; the real dialogs unless a test answers them itself.
    struct Questions {
        std::function<std::optional<UnlockAnswer>(QWidget*, const QString& location,
                                                  const QString& problem)>
            unlock;
        std::function<std::optional<NewLibraryAnswer>(QWidget*, const QString& location)>
            newLibrary;
        std::function<void(QWidget*, const crypto::SecretBytes& code)> showRecoveryCode;
        std::function<std::optional<crypto::SecretBytes>(QWidget*)> newPassphrase;
        std::function<std::optional<int>(QWidget*, int current)> lockAfterMinutes;
    };
    static Questions Dialogs(PrintService& printing);

    struct Settings {
        QString location;         // empty: DefaultLocation()
        int lockAfterMinutes = 0; // 0: never
        // The cost of a new passphrase's key derivation; empty: about a second on this machine.
        std::optional<crypto::KdfCost> kdfCost;
    };

    // Shows visits through `session`, reads case files through `files`, and asks its
    // questions over `window`.
    LibrarySession(CaseSession& session, CaseStore& files, QWidget* window, Questions questions,
                   Settings settings, QObject* parent = nullptr);
    ~LibrarySession() override;

    // $XDG_DATA_HOME/quendral/library.sqlite
    static QString DefaultLocation();
    QString Location() const;
    int LockAfterMinutes() const { return m_settings.lockAfterMinutes; }
    // Whether this run chose a library or a lock time, which the profile then keeps.
    bool SettingsChosen() const { return m_settingsChosen; }

    bool IsUnlocked() const { return m_unlocked; }
    // Whether the sheet shows a visit of the library.
    bool ShowsVisit() const;
    // The window that lists the patients; null until it is first shown.
    QWidget* PatientsWindow() const { return m_patientsWindow; }
    PatientBrowser* Browser() const { return m_browser; }
    LibraryClient& Client() { return *m_client; }
    // In place of the dialogs (tests), and of the key derivation's cost.
    void SetQuestions(Questions questions) { m_questions = std::move(questions); }
    void SetKdfCost(std::optional<crypto::KdfCost> cost) { m_settings.kdfCost = cost; }
    // Empty: tuned to about a second on this machine when a passphrase is wrapped.
    std::optional<crypto::KdfCost> ChosenKdfCost() const { return m_settings.kdfCost; }

    // --- The Library menu -------------------------------------------------------------------
    void NewLibrary();
    void OpenLibrary();
    // A library on a practice's server, by its postgresql:// location.
    void OpenServerLibrary();
    void ShowPatients();
    void FollowUp();
    void AddOpenCase();
    void ExportVisit();
    void ImportCaseFiles();
    void ImportFolder();
    void ChangePassphrase();
    void ChooseLockAfter();
    void Lock();

    // Opens and unlocks the library (at `location`, or the one chosen), asking what it needs
    // to; true once it is unlocked.
    [[nodiscard]] bool EnsureUnlocked(const QString& location = {});
    // Reads the list of patients again, after a change made elsewhere in the program.
    void RefreshOverview();

    // --- From the patients window -----------------------------------------------------------
    void OpenVisit(const store::VisitId& visit);
    void FollowUpOf(const store::PatientId& patient);
    void ExportVisitOf(const store::VisitId& visit);
    // Imports `paths` as Import Case Files does, with a summary at the end.
    void ImportFiles(const QStringList& paths);

    // Copies of unsaved visits that runs which did not end cleanly left, sealed: offered once
    // their library is unlocked; until then the practitioner is told that they wait.
    void AdoptSealedOrphans(QList<CaseRecovery::Orphan> orphans);

    // --- CaseTarget -------------------------------------------------------------------------
    [[nodiscard]] bool SaveCase(const CaseRecord& record, bool wait) override;
    [[nodiscard]] bool KeepRecoveryCopy(const CaseRecord& record, QString* error) override;
    void Settle() override;

signals:
    // Unlocked or locked.
    void StateChanged();
    // What the patients window asks for that others carry out (comparisons, a patient's
    // rights), as its own signals say.
    void CompareRequested(const QString& patientId, const QStringList& visitIds);
    void CourseRequested(const QString& patientId);
    void ConsentRequested(const QString& patientId);
    void ExportPatientRequested(const QString& patientId);
    void EraseRequested(const QString& patientId);
    // The status bar's standing text (empty: none), such as a server that cannot be reached.
    void StatusChanged(const QString& text);

protected:
    // Any key or click in the program puts the idle lock off.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The visit the sheet shows: what it was read at, for the save that follows.
    struct ShownVisit {
        store::Patient patient; // its particulars and revision as read
        store::VisitId visit;   // null for a follow-up visit not saved yet
        store::Revision revision = 0;
        CaseDate date;
    };
    struct SaveAnswer;
    // A sealed copy of a visit's unsaved changes, waiting for its library to be unlocked.
    struct KeptChanges {
        CaseRecovery::Orphan copy;
        // This run's own copy, made when the library locked; null for one left by another run.
        std::shared_ptr<CaseRecovery> keeper;
    };

    // The client's Await, over the main window.
    template <class Work> auto Await(Work work, const QString& what) {
        return m_client->Await(std::move(work), what, m_window);
    }

    void TookKey(store::RecoverySeal seal);
    // Unlocks the library at `location`, keeps it as the one the program opens from now on,
    // and lists its patients: Open Library and Open Library on a Server alike.
    void OpenAt(const QString& location);
    // The idle time's lock, once no window or wait of the program is open.
    void LockWhenIdle();
    void CloseLibrary();
    void ShowVisit(const store::StoredVisit& stored);
    QString Title() const;
    QString NeutralName() const;
    void StartSave(const CaseRecord& record);
    void OnSaved(const CaseRecord& record, SaveAnswer answer);
    [[nodiscard]] bool WaitForSave(int timeoutMs);
    void ResolveConflict(const CaseRecord& record, const store::LibraryError& error, bool patient);
    void ServerAway(const QString& message);
    QByteArray Payload(const CaseRecord& record) const;
    void KeepWhileLocked(const CaseRecord& record);
    void OfferKeptChanges();
    enum class MatchAnswer { AddToPatient, NewPatient, Cancel };
    MatchAnswer AskMatch(const store::Patient& match, bool several, bool* forAll);
    void ResetIdleTimer();
    void Tell(const QString& message);
    void SetStatus(const QString& text);

    CaseSession& m_session;
    CaseStore& m_files;
    QPointer<QWidget> m_window;
    Questions m_questions;
    Settings m_settings;
    bool m_settingsChosen = false;
    std::unique_ptr<LibraryClient> m_client;
    bool m_unlocked = false;
    bool m_libraryOpen = false; // the worker holds a library, unlocked or not
    QString m_openLocation;     // where that library is
    std::optional<store::RecoverySeal> m_seal;
    std::optional<ShownVisit> m_open;
    // A save in flight, and whether the sheet is to be saved again when it ends.
    bool m_saving = false;
    bool m_saveAgain = false;
    bool m_saveStarted = false; // a save was started while the last one's outcome was settled
    bool m_lastSaveDone = false;
    bool m_awayTold = false; // the status says the server is away, found by the client's check
    QTimer* m_retry;
    QTimer* m_idle;
    QList<KeptChanges> m_kept;
    QPointer<QWidget> m_patientsWindow;
    PatientBrowser* m_browser = nullptr;
};

} // namespace quendral
