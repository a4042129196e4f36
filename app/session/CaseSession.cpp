#include "app/session/CaseSession.h"

#include "app/platform/Prompts.h"
#include "app/session/CaseEditor.h"
#include "app/session/CaseTarget.h"
#include "app/session/RecentDocuments.h"
#include "app/shell/CaseRecovery.h"
#include "files/FileSystem.h"
#include "store/CaseStore.h"

#include <QDate>
#include <QFileDialog>
#include <QLocale>
#include <QTimer>

namespace quendral {

namespace {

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

CaseSession::CaseSession(CaseStore& store, RecentDocuments& recent, QObject* parent)
    : QObject(parent), m_store(store), m_recent(recent), m_case(FreshCase(Today())),
      m_recoveryTimer(new QTimer(this)) {
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(kRecoveryDelayMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, &CaseSession::WriteRecoveryCopy);
    // A case that some file holds again (saved, opened, or a new blank one) needs no copy.
    connect(&m_document, &CQuendralDoc::ModifiedChanged, this, [this](bool modified) {
        if (!modified)
            DiscardRecoveryCopy();
    });
}

CaseSession::~CaseSession() = default;

void CaseSession::Attach(CaseEditor& editor, QWidget* window) {
    m_editor = &editor;
    m_window = window;
}

void CaseSession::KeepRecoveryCopies(std::unique_ptr<CaseRecovery> recovery) {
    m_recovery = std::move(recovery);
}

const CaseRecord& CaseSession::Commit() {
    if (m_editor)
        m_case = m_editor->PullCase();
    return m_case;
}

ReportRequest CaseSession::Report() {
    return {.record = Commit(), .fileName = m_document.NeutralName().toStdString()};
}

void CaseSession::New() {
    if (!SaveModified())
        return;
    m_target = nullptr;
    m_case = FreshCase(Today());
    m_document.SetPath(QString());
    m_document.SetModifiedFlag(false);
    m_editor->ShowCase(m_case);
}

void CaseSession::ShowTargetCase(CaseTarget& target, const CaseRecord& record, const QString& title,
                                 const QString& neutralName, bool modified) {
    m_recoveryTimer->stop();
    m_target = &target;
    m_case = record;
    m_document.SetLibraryVisit(title, neutralName);
    m_document.SetModifiedFlag(modified);
    m_editor->ShowCase(m_case);
    if (modified)
        WriteRecoveryCopy();
}

void CaseSession::RenameTarget(const QString& title, const QString& neutralName) {
    if (m_target)
        m_document.SetLibraryVisit(title, neutralName);
}

void CaseSession::MarkSaved(const CaseRecord& saved) {
    if (m_target && Commit() == saved)
        m_document.SetModifiedFlag(false);
}

void CaseSession::ReleaseTarget() {
    if (!m_target)
        return;
    m_target = nullptr;
    m_recoveryTimer->stop();
    // The copy on disk is this run's and goes with the modified flag; the target has kept its
    // own copy of the changes where it must.
    m_case = FreshCase(Today());
    m_document.SetPath(QString());
    m_document.SetModifiedFlag(false);
    m_editor->ShowCase(m_case);
}

void CaseSession::Open() {
    QFileDialog dialog(m_window, QStringLiteral("Open"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileFilters());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A file that cannot be opened has been named to the user; nothing else to do.
    static_cast<void>(OpenFile(dialog.selectedFiles().constFirst()));
}

bool CaseSession::OpenFile(const QString& path) {
    return OpenDocument(path) == OpenOutcome::Opened;
}

bool CaseSession::Load(const QString& path, QString* error) {
    LoadedCase loaded = m_store.Load(path);
    if (!loaded.Loaded()) {
        if (error)
            *error = loaded.reason;
        return false;
    }
    // A file of the versions that kept no case prints the empty sheet it always printed.
    m_case =
        loaded.outcome == LoadedCase::Outcome::Case ? std::move(loaded.record) : FreshCase(Today());
    m_document.SetPath(loaded.location);
    m_document.SetModifiedFlag(false);
    return true;
}

CaseSession::OpenOutcome CaseSession::OpenDocument(const QString& path) {
    const QString absolute = AbsoluteFileName(path);
    if (!m_document.PathName().isEmpty() && absolute == m_document.PathName()) {
        if (m_window) {
            m_window->raise();
            m_window->activateWindow();
        }
        return OpenOutcome::Opened;
    }
    if (!SaveModified())
        return OpenOutcome::Cancelled;
    LoadedCase loaded = m_store.Load(path);
    if (!loaded.Loaded()) {
        Prompts::Message(m_window, QMessageBox::Warning, loaded.reason);
        return loaded.outcome == LoadedCase::Outcome::Unreadable ? OpenOutcome::Unreadable
                                                                 : OpenOutcome::Refused;
    }
    m_target = nullptr;
    m_document.SetPath(loaded.location);
    m_document.SetModifiedFlag(false);
    m_recent.Add(m_document.PathName());
    if (loaded.outcome == LoadedCase::Outcome::Case) {
        m_case = std::move(loaded.record);
        m_editor->ShowCase(m_case);
        return OpenOutcome::Opened;
    }
    // A file of the versions that saved no case: only the name changes, as it always did.
    // What the sheet shows is then in no file, unless it is a blank case (of whatever date).
    m_editor->OnInitialUpdate();
    const CaseRecord& shown = Commit();
    if (shown != FreshCase(shown.date))
        OnCaseEdited();
    return OpenOutcome::Opened;
}

void CaseSession::Save() {
    static_cast<void>(DoFileSave(false)); // a failure has been shown
}

void CaseSession::SaveAs() {
    static_cast<void>(DoSaveAs()); // a failure has been shown
}

bool CaseSession::DoFileSave(bool wait) {
    if (m_target)
        return m_target->SaveCase(Commit(), wait);
    if (m_document.PathName().isEmpty())
        return DoSaveAs();
    return DoSave(m_document.PathName());
}

bool CaseSession::DoSaveAs() {
    QFileDialog dialog(m_window, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(FileFilters());
    dialog.setDefaultSuffix(QStringLiteral("doc"));
    dialog.selectFile(m_document.PathName().isEmpty()
                          ? m_document.NeutralName() + QStringLiteral(".doc")
                          : m_document.PathName());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return DoSave(dialog.selectedFiles().constFirst());
}

bool CaseSession::DoSave(const QString& path) {
    const StoreResult saved = m_store.Save(path, Commit());
    if (!saved) {
        Prompts::Message(m_window, QMessageBox::Warning, saved.reason);
        return false;
    }
    // A library visit written to a file is a copy taken out of the library: the visit stays
    // the document, and no list of recent files learns of the copy.
    if (m_target)
        return true;
    m_document.SetPath(AbsoluteFileName(path));
    m_document.SetModifiedFlag(false);
    m_recent.Add(m_document.PathName());
    return true;
}

bool CaseSession::SaveModified() {
    if (m_target)
        m_target->Settle();
    if (!m_document.IsModified())
        return true;
    const QMessageBox::StandardButton answer =
        Prompts::Message(m_window, QMessageBox::Warning,
                         QStringLiteral("Save changes to %1?").arg(m_document.Title()),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::Yes:
        return DoFileSave(true);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CaseSession::CanClose() {
    if (m_terminating) {
        if (m_document.IsModified())
            WriteRecoveryCopy();
        return true;
    }
    if (!SaveModified())
        return false;
    // Saved, or let go on purpose: either way nothing is left to recover.
    DiscardRecoveryCopy();
    return true;
}

void CaseSession::OnCaseEdited() {
    m_document.SetModifiedFlag(true);
    if (m_recovery && !m_recoveryTimer->isActive())
        m_recoveryTimer->start();
}

void CaseSession::WriteRecoveryCopy() {
    m_recoveryTimer->stop();
    if (!m_recovery || !m_document.IsModified())
        return;
    QString error;
    if (m_target ? m_target->KeepRecoveryCopy(Commit(), &error)
                 : m_recovery->Write(Commit(), m_document.PathName(), &error))
        return;
    if (!m_recoveryFailureReported) {
        // Once per run: the case itself is unharmed, and the same words at every keystroke
        // would only be in the way.
        m_recoveryFailureReported = true;
        Tell(QStringLiteral("The unsaved changes could not be copied to a safe place in case "
                            "the program stops unexpectedly; save the case to keep them.\n%1")
                 .arg(error));
    }
}

void CaseSession::DiscardRecoveryCopy() {
    m_recoveryTimer->stop();
    if (m_recovery)
        m_recovery->Discard();
}

void CaseSession::OfferRecovery() {
    if (!m_recovery)
        return;
    QStringList unreadable;
    QList<CaseRecovery::Orphan> orphans = m_recovery->FindOrphans(&unreadable);
    // Those of library visits wait for their library to be unlocked.
    for (auto it = orphans.begin(); it != orphans.end();) {
        if (it->IsSealed()) {
            m_sealedOrphans << *it;
            it = orphans.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& aside : std::as_const(unreadable))
        Tell(QStringLiteral("A copy of unsaved changes from an earlier run could not be read. It "
                            "has been kept as %1.")
                 .arg(aside));
    for (const CaseRecovery::Orphan& orphan : orphans) {
        const QString name = orphan.documentPath.isEmpty() ? QStringLiteral("Untitled")
                                                           : FileNameOf(orphan.documentPath);
        const QMessageBox::StandardButton answer = Prompts::Message(
            m_window, QMessageBox::Question,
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
        // It belongs to its file (none for an untitled case) and differs from what that file
        // holds, so it is modified.
        m_target = nullptr;
        m_case = orphan.record;
        m_document.SetPath(orphan.documentPath);
        m_editor->ShowCase(m_case);
        m_document.SetModifiedFlag(true);
        // This run's own copy first, so that the case is on disk at every moment.
        WriteRecoveryCopy();
        if (m_recovery->HasCopy())
            m_recovery->Remove(orphan);
        // The window holds one case; any other copy waits for a later start.
        return;
    }
}

void CaseSession::OpenRecent(int index) {
    const QStringList files = m_recent.List().Files();
    if (index < 0 || index >= files.size())
        return;
    // Only an entry whose file cannot be read goes; a file that is there but no case this
    // version reads stays listed, as does the entry the user turned back from.
    if (OpenDocument(files.at(index)) == OpenOutcome::Unreadable)
        m_recent.Remove(files.at(index));
}

void CaseSession::Tell(const QString& message) {
    if (m_report)
        m_report(message);
}

} // namespace quendral
