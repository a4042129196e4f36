#pragma once

// The open case: what the last Open or Save left (the committed case), the document that
// names it, and every command that replaces or keeps it: New, Open, Save, Save As, a
// recently-used file, a dropped file, the "Save changes?" questions, and the recovery copy that
// keeps unsaved changes against a crash, with its offer at the next start. The sheet edits the
// case and is asked for it in one call (Commit) before a save, a recovery copy or a print.

#include "app/session/QuendralDoc.h"
#include "app/shell/CaseRecovery.h"
#include "engine/CaseRecord.h"
#include "report/CaseReport.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

class QTimer;

namespace quendral {

class CaseEditor;
class CaseStore;
class CaseTarget;
class RecentDocuments;

class CaseSession : public QObject {
    Q_OBJECT
public:
    // Cases are loaded from and saved to `store`; `recent` hears of every file opened or saved.
    CaseSession(CaseStore& store, RecentDocuments& recent, QObject* parent = nullptr);
    ~CaseSession() override;

    // The sheet that shows the case, and the window its questions belong to.
    void Attach(CaseEditor& editor, QWidget* window);
    // Keeps unsaved changes in `recovery` from now on (a run with a window).
    void KeepRecoveryCopies(std::unique_ptr<CaseRecovery> recovery);
    // Nobody may be there to answer a question: the system is ending the run.
    void SetTerminating() { m_terminating = true; }
    // Where a problem nobody asked about is told (a box, or the terminal once the run ends).
    void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }

    CQuendralDoc& Document() { return m_document; }
    const CQuendralDoc& Document() const { return m_document; }
    CaseRecovery* Recovery() const { return m_recovery.get(); }
    // The case as last committed.
    const CaseRecord& Case() const { return m_case; }
    // Takes the sheet's case as it stands now into the session.
    const CaseRecord& Commit();
    // The report of the case as it stands now, under the document's title.
    ReportRequest Report();

    void New();
    void Open();
    void Save();
    void SaveAs();
    // Opens the `index`th recently-used file; an entry whose file cannot be read at all goes.
    void OpenRecent(int index);
    // Opens `path` (a recently-used entry, a dropped file, the command line) after asking to
    // save the changes of the case shown. false: not opened (the user kept the case shown, or
    // the file was refused and the user told why).
    [[nodiscard]] bool OpenFile(const QString& path);
    // Reads `path` for a run without a window (printing from the command line): its case, or
    // a fresh one for a file of the versions that kept no case. false: `error` says why.
    [[nodiscard]] bool Load(const QString& path, QString* error);

    // Asks "Save changes to NAME?" when the case has changes that no file holds, and saves on
    // Yes. false: the user chose Cancel, or the save failed or was cancelled; whatever was
    // about to replace the case must not happen.
    [[nodiscard]] bool SaveModified();
    // Whether the window may close now: the case is saved, or the user let its changes go.
    // When the system ends the program the changes are kept in the recovery copy instead.
    [[nodiscard]] bool CanClose();

    // --- A case that no file holds (a visit of the case library) ---------------------------
    // Shows `record` as held by `target`, under `title` on screen and `neutralName` wherever
    // a name leaves the screen. The caller has asked to save the case shown (SaveModified).
    // `modified`: the case differs from what the target holds (restored unsaved changes).
    void ShowTargetCase(CaseTarget& target, const CaseRecord& record, const QString& title,
                        const QString& neutralName, bool modified = false);
    CaseTarget* Target() const { return m_target; }
    // The target's names changed (a patient renamed, a visit saved as a new one).
    void RenameTarget(const QString& title, const QString& neutralName);
    // The target holds `saved` now: the document is saved unless the sheet has changed since.
    void MarkSaved(const CaseRecord& saved);
    // The target goes (the library locks): a fresh case in its place, without a question and
    // without touching the recovery copy's file, which the target has dealt with.
    void ReleaseTarget();
    // Copies of unsaved library visits found at start, which only their library's key opens;
    // handed over once.
    QList<CaseRecovery::Orphan> TakeSealedOrphans() { return std::exchange(m_sealedOrphans, {}); }

    // The practitioner changed the case on the sheet.
    void OnCaseEdited();
    // Offers back, one by one, the cases that runs which did not end cleanly left unsaved.
    void OfferRecovery();
    void WriteRecoveryCopy();

private:
    enum class OpenOutcome { Opened, Cancelled, Unreadable, Refused };
    OpenOutcome OpenDocument(const QString& path);
    [[nodiscard]] bool DoFileSave(bool wait);
    [[nodiscard]] bool DoSaveAs();
    [[nodiscard]] bool DoSave(const QString& path);
    void DiscardRecoveryCopy();
    void Tell(const QString& message);

    CaseStore& m_store;
    RecentDocuments& m_recent;
    CQuendralDoc m_document;
    CaseRecord m_case;
    CaseEditor* m_editor = nullptr;
    CaseTarget* m_target = nullptr;
    QList<CaseRecovery::Orphan> m_sealedOrphans;
    QPointer<QWidget> m_window;
    std::function<void(const QString&)> m_report;
    bool m_terminating = false;
    std::unique_ptr<CaseRecovery> m_recovery;
    // Started by the first change after a write, so that every change is on disk within its
    // interval, however long the practitioner goes on typing.
    QTimer* m_recoveryTimer;
    bool m_recoveryFailureReported = false;
};

} // namespace quendral
