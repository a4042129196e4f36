/*
 * Opens, unlocks and locks a case library and moves visits between it and the case sheet. Library
 * calls run in the client's worker, waited for through Await or queued with Run and answered by a
 * callback. EnsureUnlocked ends in TookKey, which must store the seal before kept changes are
 * offered. ShowVisit fills m_open and the sheet, StartSave writes them back, and OnSaved settles
 * conflicts, an absent server and repeated saves. Lock goes the other way: it waits for the save,
 * seals unsaved work, and then clears the sheet, m_open, the seal and the library, in that order.
 */
#include "app/library/LibrarySession.h"

#include "app/library/PatientBrowser.h"
#include "app/library/ServerPassword.h"
#include "app/platform/Prompts.h"
#include "app/session/CaseSession.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "store/CaseFile.h"
#include "store/CaseStore.h"
#include "store/LibraryExport.h"
#include "store/PostgresDriver.h"
#include "store/ServerLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace quendral {

namespace {

using store::LibraryError;
using store::LibraryErrorKind;

// How long a save may take before the window that waits for it stops waiting (the save goes
// on, and is told of when it ends).
constexpr int kSaveWaitMs = 30000;
// How soon an idle lock held up by an open window or a wait looks again.
constexpr int kLockRetryMs = 100;
// How often a save is tried again while the server is away.
constexpr int kRetryMs = 15000;

// The local calendar date of this computer, not UTC, so a visit late in the evening keeps the day
// the practitioner sees.
CaseDate Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

// Converts by length rather than up to a terminator, so an empty string or one with a zero byte
// inside comes through whole.
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The errors that OnSaved answers by keeping the visit and trying again later. A busy library
// counts as well as an unreachable one; other errors are told at once.
bool ServerIsAway(const LibraryError& error) {
    return error.kind == LibraryErrorKind::Unreachable || error.kind == LibraryErrorKind::Busy;
}

// Shared by the import and export dialogs, so that both offer the same kinds of file.
const QStringList& CaseFileFilters() {
    static const QStringList kFilters{QStringLiteral("Vudeve Files (*.doc)"),
                                      QStringLiteral("All Files (*.*)")};
    return kFilters;
}

// A follow-up visit: what the practitioner examines again (the particulars and the ticks),
// dated today, and nothing of the last visit's analysis or prescription.
store::VisitContent FollowUpContent(store::VisitContent content) {
    // The content came in by value, so the stored visit it was copied from keeps its date and
    // results.
    content.date = Today();
    content.prescription.clear();
    content.analysisDone = false;
    content.symptomsSelected.clear();
    content.analysisResult.clear();
    content.psoraScore.clear();
    content.syphilisScore.clear();
    content.sycosisScore.clear();
    content.tubercularScore.clear();
    content.glossary.clear();
    return content;
}

} // namespace

// What a save in the worker came to: the visit and the patient as stored, or why not.
struct LibrarySession::SaveAnswer {
    // An answer can hold both a visit and an error: the visit is written before the patient, and
    // the patient's write can fail after it.
    std::optional<store::Visit> visit;
    std::optional<store::Patient> patient;
    std::optional<LibraryError> error;
    bool patientConflict = false; // the error is the patient's, not the visit's
};

// The returned questions hold a reference to the print service, which must outlive them.
LibrarySession::Questions LibrarySession::Dialogs(PrintService& printing) {
    return {
        .unlock = [](QWidget* parent, const QString& location,
                     const QString& problem) { return AskUnlock(parent, location, problem); },
        .newLibrary = [](QWidget* parent,
                         const QString& location) { return AskNewLibrary(parent, location); },
        .showRecoveryCode =
            [&printing](QWidget* parent, const crypto::SecretBytes& code) {
                ShowRecoveryCode(parent, printing, code);
            },
        .newPassphrase = [](QWidget* parent) { return AskNewPassphrase(parent); },
        .lockAfterMinutes = [](QWidget* parent,
                               int current) { return AskIdleMinutes(parent, current); },
    };
}

LibrarySession::LibrarySession(CaseSession& session, CaseStore& files, QWidget* window,
                               Questions questions, Settings settings, QObject* parent)
    : QObject(parent), m_session(session), m_files(files), m_window(window),
      m_questions(std::move(questions)), m_settings(std::move(settings)),
      m_client(std::make_unique<LibraryClient>()), m_retry(new QTimer(this)),
      m_idle(new QTimer(this)) {
    setObjectName(QStringLiteral("librarySession"));
    m_retry->setObjectName(QStringLiteral("serverRetry"));
    // Fires once for each start. A retry that fails for want of the server comes back through
    // ServerAway, which starts the timer again.
    m_retry->setSingleShot(true);
    m_retry->setInterval(kRetryMs);
    // By the time it fires, the sheet may show another case, have nothing left to save, or have a
    // save under way; then the tick does nothing. The record is committed afresh, so edits made
    // while waiting are saved too.
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (ShowsVisit() && m_session.Document().IsModified() && !m_saving)
            StartSave(m_session.Commit());
    });
    m_idle->setObjectName(QStringLiteral("idleLock"));
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, &LibrarySession::LockWhenIdle);
    // Another program's change (a server tells), or one of ours.
    connect(m_client.get(), &LibraryClient::LibraryChanged, this, &LibrarySession::RefreshOverview);
    connect(m_client.get(), &LibraryClient::ServerReachable, this, [this](bool reachable) {
        // A save that waits for the server says so already, and its retry clears it.
        if (!m_unlocked || m_retry->isActive())
            return;
        if (!reachable) {
            SetStatus(QStringLiteral("The library's server cannot be reached."));
            // Set after SetStatus, which clears the flag. It marks the status text as this
            // handler's own.
            m_awayTold = true;
        } else if (m_awayTold) {
            // Reached only when the text on show is the one set above, so a reachable server does
            // not wipe some other message.
            SetStatus({});
        }
    });
    // Installed on the application rather than on the window, so that activity in dialogs and in
    // the patients window also puts off the idle lock.
    qApp->installEventFilter(this);
}

LibrarySession::~LibrarySession() {
    qApp->removeEventFilter(this);
    // Closing that window merely hides it, so it is deleted here, and the browser inside it goes
    // with it as its child.
    delete m_patientsWindow;
}

// Gives an empty string when no data folder is found, rather than a path starting at the root.
QString LibrarySession::DefaultLocation() {
    const QString data = XdgFolder("XDG_DATA_HOME", ".local/share");
    return data.isEmpty() ? QString() : data + QStringLiteral("/quendral/library.sqlite");
}

QString LibrarySession::Location() const {
    return m_settings.location.isEmpty() ? DefaultLocation() : m_settings.location;
}

// Both halves are needed: m_open stays set when another case takes the sheet, and is cleared when
// the library locks. Code that saves or names the visit relies on this check first.
bool LibrarySession::ShowsVisit() const {
    return m_open && m_session.Target() == this;
}

// --- Unlocking -------------------------------------------------------------------------------

bool LibrarySession::EnsureUnlocked(const QString& location) {
    // An empty argument stands for the chosen library, or for the default one when none was
    // chosen.
    const QString where = location.isEmpty() ? Location() : location;
    if (m_unlocked && where == m_openLocation)
        return true;
    // One library is open at a time. Going through Lock lets a running save finish and seals
    // unsaved changes with the old library's key before that key is dropped.
    if (m_unlocked)
        Lock();
    // Opened for each unlock, and closed again when it locks or the unlock is given up, so
    // that a locked library holds no connection and a wrong passphrase leaves its files as
    // they were.
    if (!m_libraryOpen || m_openLocation != where) {
        // Two layers of failure: an empty optional means that the wait brought no answer, while a
        // result holding an error means that the library itself refused.
        std::optional<store::LibraryResult<store::Done>> opened;
        // A server that wants a password for this program's role: asked (or taken from the
        // desktop's keyring) and held in memory for the run, then the library opened again.
        for (bool askedBefore = false;; askedBefore = true) {
            opened = Await(
                [where](LibraryClient::Worker& worker) -> store::LibraryResult<store::Done> {
                    // The library held so far is let go before the next is opened, so the worker
                    // never holds two, and a failed opening leaves it with none.
                    worker.library.reset();
                    auto library = store::CaseLibrary::Open(where);
                    if (!library)
                        return library.Error();
                    worker.library = std::move(library.Value());
                    return store::Done{};
                },
                QStringLiteral("Opening the case library..."));
            // Only a request for the server's password goes round again. Success, other errors and
            // a wait without an answer all leave the loop and are told apart below.
            if (!opened || *opened || opened->Error().kind != LibraryErrorKind::ServerPassword)
                break;
            // On the second round and later, askedBefore is true, which means that the password
            // given last time did not open the library.
            auto password = ServerPasswordFor(m_window, where, askedBefore);
            if (!password)
                return false;
            // Stored under the location, where the next round's opening can find it; the password
            // never becomes part of the location text.
            store::SetServerPassword(where, std::move(*password));
        }
        if (!opened)
            return false;
        if (!*opened) {
            // A missing library is an offer rather than an error, since this is what a first start
            // meets.
            if (opened->Error().kind == LibraryErrorKind::NoLibrary) {
                if (Prompts::Message(m_window, QMessageBox::Question,
                                     QStringLiteral("There is no case library at %1 yet.\n\nMake a "
                                                    "new one?")
                                         .arg(where),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
                    NewLibrary();
                // NewLibrary returns nothing, so its outcome is read from the flag: true when a
                // library was made and its key taken, false when the practitioner declined or the
                // making failed.
                return m_unlocked;
            }
            Tell(opened->Error().message);
            return false;
        }
        // Set only after the opening succeeded. Both values together let a later call skip the
        // opening when the same library is still open but locked.
        m_libraryOpen = true;
        m_openLocation = where;
    }
    QString problem;
    // Leaving without the key also closes the library, so no connection stays behind a library
    // that nobody unlocked.
    const auto giveUp = [this] {
        CloseLibrary();
        return false;
    };
    // Goes round for as long as the secret is the trouble. It ends with the key taken, a cancelled
    // question, a wait without an answer, or an error that another try at typing cannot cure.
    for (;;) {
        std::optional<UnlockAnswer> answer = m_questions.unlock(m_window, where, problem);
        if (!answer)
            return giveUp();
        std::optional<crypto::RecoveryCode> code;
        if (answer->isRecoveryCode) {
            // Reads the typed code in place, as a view into the guarded memory, without making a
            // string of it. The view must not be used after the answer is moved further down.
            const auto view = answer->secret.View();
            auto parsed = crypto::RecoveryCode::Parse(
                std::string_view(reinterpret_cast<const char*>(view.data()), view.size()));
            // A code of the wrong form never reaches the library: the question comes straight back
            // with the reason beside the field.
            if (!parsed) {
                problem = QStringLiteral("That is not a recovery code: it has 25 letters and "
                                         "digits, in groups of five.");
                continue;
            }
            code.emplace(std::move(parsed.Value()));
        }
        // Shared ownership keeps the secrets alive for the worker even when the wait here ends
        // first and this function has returned.
        auto secret = std::make_shared<UnlockAnswer>(std::move(*answer));
        auto recovery = std::make_shared<std::optional<crypto::RecoveryCode>>(std::move(code));
        auto unlocked =
            Await(LibraryClient::WithLibrary([secret, recovery](store::CaseLibrary& library)
                                                 -> store::LibraryResult<store::RecoverySeal> {
                      auto done = *recovery ? library.UnlockWithRecoveryCode(**recovery)
                                            : library.Unlock(secret->secret);
                      if (!done)
                          return done.Error();
                      // Fetched in the same call as the unlock, so no other library call can come
                      // between them. This thread gets the sealer and not the library object.
                      return library.RecoverySealer();
                  }),
                  QStringLiteral("Unlocking the case library..."));
        // The unlock may still succeed in the worker after the wait was given up. The closing that
        // giveUp queues runs behind it and drops the library again.
        if (!unlocked)
            return giveUp();
        if (*unlocked) {
            TookKey(std::move(unlocked->Value()));
            return true;
        }
        // A wrong or an unacceptable passphrase is worth another try. Anything else, such as a
        // server that went away, is told and ends the unlock.
        if (unlocked->Error().kind != LibraryErrorKind::WrongPassphrase &&
            unlocked->Error().kind != LibraryErrorKind::BadPassphrase) {
            Tell(unlocked->Error().message);
            return giveUp();
        }
        problem = unlocked->Error().message;
    }
}

// The order matters: the seal and the flag come first, because the idle timer and the overview do
// nothing while m_unlocked is false, and OfferKeptChanges reads m_seal without checking it.
void LibrarySession::TookKey(store::RecoverySeal seal) {
    m_seal.emplace(std::move(seal));
    m_unlocked = true;
    m_client->WatchChanges();
    ResetIdleTimer();
    SetStatus({});
    emit StateChanged();
    RefreshOverview();
    // Comes last because it can ask questions and put a visit on the sheet, which needs everything
    // above in place.
    OfferKeptChanges();
}

void LibrarySession::NewLibrary() {
    // The case on the sheet is settled before anything else, since making a library ends with the
    // patients window and may lock the library that the visit came from.
    if (!m_session.SaveModified())
        return;
    std::optional<NewLibraryAnswer> answer = m_questions.newLibrary(m_window, Location());
    if (!answer)
        return;
    // Locked only after the answer, so that cancelling the question leaves the present library
    // open and unlocked.
    if (m_unlocked)
        Lock();
    m_libraryOpen = false; // the worker lets the one open go
    // Carries both results of the making out of the worker. On failure the seal holds the error
    // and there is no code.
    struct Made {
        store::LibraryResult<store::RecoverySeal> seal;
        std::optional<crypto::SecretBytes> code;
    };
    // Shared with the worker for the same reason as the secret in EnsureUnlocked: the call may
    // outlast the wait.
    auto passphrase = std::make_shared<crypto::SecretBytes>(std::move(answer->passphrase));
    const QString location = answer->location;
    // Copied here, so that the worker does not read m_settings while this thread may change it.
    const std::optional<crypto::KdfCost> chosen = m_settings.kdfCost;
    auto made = Await(
        [location, passphrase, chosen](LibraryClient::Worker& worker) -> Made {
            worker.library.reset();
            const auto cost = LibraryClient::NewPassphraseCost(chosen);
            if (!cost)
                return {cost.Error(), std::nullopt};
            auto created = store::CaseLibrary::Create(location, *passphrase, cost.Value());
            if (!created)
                return {created.Error(), std::nullopt};
            worker.library = std::move(created.Value().library);
            // The sealer is taken through worker.library because the line above has moved the
            // library there out of the created value.
            return {worker.library->RecoverySealer(), std::move(created.Value().recoveryCode)};
        },
        QStringLiteral("Making the case library..."));
    // m_libraryOpen is still false on this path and on a failure, so the next unlock opens a
    // library afresh instead of trusting what the worker holds.
    if (!made)
        return;
    if (!made->seal) {
        Tell(made->seal.Error().message);
        return;
    }
    // The settings change only now, so a library that could not be made leaves the former location
    // as the chosen one.
    m_settings.location = location;
    m_settingsChosen = true;
    m_libraryOpen = true;
    m_openLocation = location;
    // Shown before the key is taken. While m_unlocked is false the idle lock does nothing, so it
    // cannot close the one showing of the code.
    if (made->code)
        m_questions.showRecoveryCode(m_window, *made->code);
    // The code has been shown and is dropped now, rather than living on through the questions and
    // windows that follow.
    made->code.reset();
    TookKey(std::move(made->seal.Value()));
    ShowPatients();
}

void LibrarySession::OpenLibrary() {
    QFileDialog dialog(m_window, QStringLiteral("Open Library"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Case Libraries (*.sqlite)"), QStringLiteral("All Files (*.*)")});
    dialog.selectFile(Location());
    // Accepting with no file selected counts as cancelling, and keeps constFirst from being called
    // on an empty list.
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Made absolute because locations are compared as text and kept in the settings; a relative
    // name would depend on the folder the program runs in.
    const QString location = AbsoluteFileName(dialog.selectedFiles().constFirst());
    OpenAt(location);
}

// The common end of opening a file or a server. The location becomes the chosen one only after the
// library was unlocked, so a mistyped or abandoned choice leaves the settings alone.
void LibrarySession::OpenAt(const QString& location) {
    if (!EnsureUnlocked(location))
        return;
    // Choosing the same library again does not mark the settings as chosen anew.
    if (m_settings.location != location) {
        m_settings.location = location;
        m_settingsChosen = true;
    }
    ShowPatients();
}

void LibrarySession::OpenServerLibrary() {
    QInputDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("serverLocationDialog"));
    dialog.setWindowTitle(QStringLiteral("Open Library on a Server"));
    dialog.setLabelText(QStringLiteral(
        "The library's server, as a postgresql:// location (a password is never part of it;\n"
        "the server's password is asked when it is needed):"));
    // Offers the present server for correction, or just the scheme to type on from when the
    // present library is a file.
    dialog.setTextValue(store::PostgresDriver::IsServerLocation(Location())
                            ? Location()
                            : QStringLiteral("postgresql://"));
    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return;
    // A location pasted with spaces or a line end around it is accepted.
    const QString location = dialog.textValue().trimmed();
    QString problem;
    // The first test short-circuits the second. Text that is no server location at all leaves
    // `problem` empty and gets the general message; one that fails in parsing gets the parser's
    // own reason.
    if (!store::PostgresDriver::IsServerLocation(location) ||
        !store::ParseServerLocation(location, &problem)) {
        Tell(problem.isEmpty() ? QStringLiteral("%1 is no postgresql:// location.").arg(location)
                               : problem);
        return;
    }
    OpenAt(location);
}

void LibrarySession::ChangePassphrase() {
    // The library must be unlocked for the change, so this may ask for the present passphrase
    // first. When it is unlocked already, the present passphrase is not asked again.
    if (!EnsureUnlocked())
        return;
    std::optional<crypto::SecretBytes> answer = m_questions.newPassphrase(m_window);
    if (!answer)
        return;
    auto passphrase = std::make_shared<crypto::SecretBytes>(std::move(*answer));
    const std::optional<crypto::KdfCost> chosen = m_settings.kdfCost;
    const auto changed = Await(
        LibraryClient::WithLibrary(
            [passphrase, chosen](store::CaseLibrary& library) -> store::LibraryResult<store::Done> {
                // Found in the worker along with the change itself. When no cost can be had, the
                // passphrase is not touched.
                const auto cost = LibraryClient::NewPassphraseCost(chosen);
                if (!cost)
                    return cost.Error();
                return library.ChangePassphrase(*passphrase, cost.Value());
            }),
        QStringLiteral("Changing the passphrase..."));
    if (!changed)
        return;
    if (!*changed) {
        Tell(changed->Error().message);
        return;
    }
    Prompts::Message(m_window, QMessageBox::Information,
                     QStringLiteral("The passphrase of the case library was changed."));
}

void LibrarySession::ChooseLockAfter() {
    const std::optional<int> minutes =
        m_questions.lockAfterMinutes(m_window, m_settings.lockAfterMinutes);
    if (!minutes)
        return;
    // A negative number is taken as 0, which means never.
    m_settings.lockAfterMinutes = std::max(0, *minutes);
    m_settingsChosen = true;
    // Makes the new time count from now. Without it, the old time would run on until the next key
    // or click.
    ResetIdleTimer();
}

// --- Locking ---------------------------------------------------------------------------------

void LibrarySession::Lock() {
    // Makes a second call harmless, and guarantees the code below a seal to work with.
    if (!m_unlocked)
        return;
    // A save in flight ends first: it holds what the practitioner asked to keep.
    if (m_saving)
        static_cast<void>(WaitForSave(kSaveWaitMs));
    // A visit whose changes are not stored by now, because the save failed, took too long or was
    // never asked for, is sealed while m_seal and m_open still exist. The sheet is released only
    // after that copy was taken.
    if (ShowsVisit()) {
        if (m_session.Document().IsModified())
            KeepWhileLocked(m_session.Commit());
        // Nothing of the patient stays on screen.
        m_session.ReleaseTarget();
    }
    // Cleared after the sealing, which reads the visit's id and revisions from it. A save answered
    // later finds no visit shown and leaves everything alone.
    m_open.reset();
    m_retry->stop();
    m_idle->stop();
    if (m_patientsWindow)
        m_patientsWindow->close();
    // Closing the window hides it but keeps the browser, so the list of patients is emptied as
    // well.
    if (m_browser)
        m_browser->SetOverview({});
    m_seal.reset();
    // Goes false before control returns to the event loop, so an overview already on its way is
    // dropped when it arrives.
    m_unlocked = false;
    CloseLibrary();
    SetStatus({});
    emit StateChanged();
}

void LibrarySession::LockWhenIdle() {
    // The library may have been locked by other means between two tries.
    if (!m_unlocked)
        return;
    // Locked under an open window or a wait, the library would go from under the code that
    // asked, which goes on with it once they return. So the window is answered as Escape
    // would, so that nothing stays on screen, the wait runs its course, and the lock follows.
    if (Prompts::OpenCount() > 0 || m_client->Waiting() > 0) {
        // Closes one window a try. With two nested questions that close at once, the first try
        // closes the inner one, the second, 100 ms later, the outer one, and the third locks. The
        // tries do not use m_idle, so a key pressed meanwhile does not call the lock off.
        Prompts::CancelInnermost();
        QTimer::singleShot(kLockRetryMs, this, &LibrarySession::LockWhenIdle);
        return;
    }
    Lock();
}

void LibrarySession::CloseLibrary() {
    // Turned off at once, though the worker closes the library later. An unlock asked for in
    // between queues its own opening behind the closing.
    m_libraryOpen = false;
    // The key goes with the library object, in the worker, after any call still queued.
    m_client->Run(
        [](LibraryClient::Worker& worker) {
            worker.library.reset();
            // A value for Run to hand to the callback, which ignores it.
            return 0;
        },
        [](int) {});
}

void LibrarySession::ResetIdleTimer() {
    // Starting a running timer begins its time again. The setting is in minutes and the timer in
    // milliseconds: 15 becomes 900000.
    if (m_unlocked && m_settings.lockAfterMinutes > 0)
        m_idle->start(m_settings.lockAfterMinutes * 60 * 1000);
    else
        m_idle->stop();
}

// Sees the events of the whole application. One key press may pass through here for several
// objects, which merely restarts the timer again.
bool LibrarySession::eventFilter(QObject* watched, QEvent* event) {
    if (m_unlocked) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            ResetIdleTimer();
            break;
        default:
            break;
        }
    }
    // The event is passed on unchanged: this filter watches and swallows nothing.
    return QObject::eventFilter(watched, event);
}

// --- Recovery copies -------------------------------------------------------------------------

QByteArray LibrarySession::Payload(const CaseRecord& record) const {
    QString problem;
    // Needs m_open. OfferKeptChanges reads these same keys back, possibly in a later run, so a key
    // renamed here must be renamed there, and copies already on disk would no longer be
    // understood.
    QJsonObject payload;
    payload.insert(QLatin1String("case"), EncodeCaseObject(record, &problem));
    payload.insert(QLatin1String("visit"), m_open->visit.text);
    // The revisions are those the changes were made on, not the newest ones, so that saving a
    // restored visit can still find a change made elsewhere in the meantime.
    payload.insert(QLatin1String("revision"), m_open->revision);
    payload.insert(QLatin1String("patient"), m_open->patient.id.text);
    payload.insert(QLatin1String("patientRevision"), m_open->patient.revision);
    // Plain text with the patient's case in it; both callers seal it before it goes anywhere.
    return QJsonDocument(payload).toJson(QJsonDocument::Compact);
}

bool LibrarySession::KeepRecoveryCopy(const CaseRecord& record, QString* error) {
    CaseRecovery* recovery = m_session.Recovery();
    // All three are needed: a place to write, the key to seal with, and a visit whose ids and
    // revisions go into the payload.
    if (!recovery || !m_seal || !m_open) {
        if (error)
            *error = QStringLiteral("The case library is locked.");
        return false;
    }
    // The library's id and location are given beside the sealed bytes, because they are needed
    // before the seal can be opened: the location to offer the unlock, the id to match a copy to
    // its library.
    return recovery->WriteSealed(m_seal->Seal(Payload(record)), m_seal->LibraryId(), m_openLocation,
                                 error);
}

// Needs m_seal and m_open, which is why Lock calls it before clearing either. It never refuses:
// when no file can be written, the sealed copy stays in memory.
void LibrarySession::KeepWhileLocked(const CaseRecord& record) {
    CaseRecovery* recovery = m_session.Recovery();
    // A copy of its own, beside the run's, so that the next case on the sheet cannot take its
    // place; it is offered again once the library is unlocked, here or at a later start.
    auto keeper = std::make_shared<CaseRecovery>(recovery ? recovery->Folder() : QString());
    KeptChanges kept;
    kept.copy.sealed = m_seal->Seal(Payload(record));
    kept.copy.libraryId = m_seal->LibraryId();
    kept.copy.libraryLocation = m_openLocation;
    kept.copy.changed = QDateTime::currentDateTime();
    QString error;
    // The keeper is held only when its file was written. A null keeper tells OfferKeptChanges that
    // the copy has no file of its own to discard.
    if (recovery && keeper->WriteSealed(kept.copy.sealed, kept.copy.libraryId,
                                        kept.copy.libraryLocation, &error))
        kept.keeper = keeper;
    else
        Tell(QStringLiteral("The unsaved changes to the visit could not be copied to a safe "
                            "place; they are kept until the program ends.\n%1")
                 .arg(error));
    // The newest goes first, because OfferKeptChanges stops at the first copy that is restored.
    m_kept.prepend(std::move(kept));
}

void LibrarySession::AdoptSealedOrphans(QList<CaseRecovery::Orphan> orphans) {
    if (orphans.isEmpty())
        return;
    // Copied before the loop below moves the orphans, its own source among them, into m_kept.
    const QString location = orphans.constFirst().libraryLocation;
    // Placed behind the copies of this run and without a keeper, since another run wrote their
    // files; these are removed through the session's recovery instead.
    for (CaseRecovery::Orphan& orphan : orphans)
        m_kept.append({std::move(orphan), nullptr});
    SetStatus(QStringLiteral("Unsaved changes to a library visit wait for the library to be "
                             "unlocked."));
    // Unlocks the library of the first orphan. Copies from other libraries stay in m_kept until
    // theirs is unlocked. Declining loses nothing.
    if (Prompts::Message(m_window, QMessageBox::Question,
                         QStringLiteral("Quendral stopped before the changes to a visit of the "
                                        "case library were saved. They are kept, sealed, until "
                                        "the library is unlocked.\n\nUnlock the library now?"),
                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
        EnsureUnlocked(location))
        ShowPatients();
}

// The index moves on only past another library's copy. After a removal the next copy has slid into
// the same place: with copies A and B, letting A go leaves B at index 0, where the loop looks
// next.
void LibrarySession::OfferKeptChanges() {
    for (qsizetype i = 0; i < m_kept.size();) {
        // A copy rather than a reference, since removeCopy takes the element out of the list while
        // its fields are still in use.
        const KeptChanges kept = m_kept.at(i);
        if (kept.copy.libraryId != m_seal->LibraryId()) {
            ++i;
            continue; // another library's: it waits for that one
        }
        // Removes the file and the list entry together, so that a copy dealt with is not offered
        // again now or at the next start.
        const auto removeCopy = [&] {
            if (kept.keeper)
                kept.keeper->Discard();
            else if (CaseRecovery* recovery = m_session.Recovery())
                recovery->Remove(kept.copy);
            m_kept.removeAt(i);
        };
        // A seal that does not open leaves the payload empty, which then fails to decode as a
        // case. Damaged and foreign bytes so end in the one message below.
        const std::optional<QByteArray> plain = m_seal->Open(kept.copy.sealed);
        QJsonObject payload;
        if (plain)
            payload = QJsonDocument::fromJson(*plain).object();
        const DecodedCaseFile decoded =
            DecodeCaseObject(payload.value(QLatin1String("case")).toObject());
        if (decoded.outcome != DecodedCaseFile::Outcome::Case) {
            Tell(QStringLiteral("Unsaved changes to a visit of this library could not be read "
                                "back, and were let go."));
            removeCopy();
            continue;
        }
        const CaseRecord& record = decoded.record;
        const QMessageBox::StandardButton answer = Prompts::Message(
            m_window, QMessageBox::Question,
            QStringLiteral("The changes to the visit of %1 of %2 were not saved. They were last "
                           "changed %3.\n\nRestore them?")
                .arg(Utf8(record.patientName), store::DateText(record.date),
                     QLocale().toString(kept.copy.changed, QLocale::ShortFormat)),
            QMessageBox::Yes | QMessageBox::No);
        // Declining is final: the copy is deleted, not put off.
        if (answer != QMessageBox::Yes) {
            removeCopy();
            continue;
        }
        // Restoring replaces the case on the sheet, so that one is settled first. If this is
        // cancelled, the copy stays as it was.
        if (!m_session.SaveModified())
            return; // they wait for the next unlock
        const store::PatientId patientId{payload.value(QLatin1String("patient")).toString()};
        // The patient is read fresh, because the payload holds their id and revision beside the
        // case, not the stored patient itself.
        const auto patient = Await(
            LibraryClient::WithLibrary(
                [patientId](store::CaseLibrary& library) -> store::LibraryResult<store::Patient> {
                    return library.LoadPatient(patientId);
                }),
            QStringLiteral("Reading the patient..."));
        // The copy is not removed here, so changes whose patient cannot be read now are offered
        // again at the next unlock.
        if (!patient || !*patient) {
            if (patient)
                Tell(patient->Error().message);
            return;
        }
        ShownVisit open;
        open.patient = patient->Value();
        // The revision the changes were made on, so that a change made meanwhile elsewhere
        // is found at the save rather than overwritten.
        open.patient.revision = payload.value(QLatin1String("patientRevision")).toInteger();
        open.visit.text = payload.value(QLatin1String("visit")).toString();
        open.revision = payload.value(QLatin1String("revision")).toInteger();
        // The date as changed on the sheet, which may differ from the date the library has for the
        // visit.
        open.date = record.date;
        // Set before the case is shown, because Title and NeutralName read it.
        m_open = open;
        m_session.ShowTargetCase(*this, record, Title(), NeutralName(), true);
        // The run's own copy holds them now.
        removeCopy();
        return; // the sheet holds one case; others wait
    }
    // The notice that changes wait goes only when none are left. Copies of another library keep
    // it.
    if (m_kept.isEmpty())
        SetStatus({});
}

// --- The patients window ---------------------------------------------------------------------

void LibrarySession::ShowPatients() {
    if (!EnsureUnlocked())
        return;
    // Built at the first showing and kept afterwards; later calls only refresh and raise it.
    if (!m_patientsWindow) {
        auto* window = new QWidget(m_window, Qt::Window);
        window->setObjectName(QStringLiteral("patientsWindow"));
        window->setWindowTitle(QStringLiteral("Patients - Quendral"));
        // Closing hides the window, so m_browser and the connections below stay valid for the next
        // showing.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_browser = new PatientBrowser(window);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
        // Wide enough for the visits beside the patients and every button of the row below.
        window->resize(900, 520);
        // The browser speaks in plain text ids; they are wrapped into the typed ids here, so that
        // a patient's id cannot be passed for a visit's further in.
        connect(m_browser, &PatientBrowser::OpenVisitRequested, this,
                [this](const QString& id) { OpenVisit(store::VisitId{id}); });
        connect(m_browser, &PatientBrowser::FollowUpRequested, this,
                [this](const QString& id) { FollowUpOf(store::PatientId{id}); });
        connect(m_browser, &PatientBrowser::ExportVisitRequested, this,
                [this](const QString& id) { ExportVisitOf(store::VisitId{id}); });
        connect(m_browser, &PatientBrowser::CompareRequested, this,
                &LibrarySession::CompareRequested);
        connect(m_browser, &PatientBrowser::CourseRequested, this,
                &LibrarySession::CourseRequested);
        connect(m_browser, &PatientBrowser::ConsentRequested, this,
                &LibrarySession::ConsentRequested);
        connect(m_browser, &PatientBrowser::ExportPatientRequested, this,
                &LibrarySession::ExportPatientRequested);
        connect(m_browser, &PatientBrowser::EraseRequested, this, &LibrarySession::EraseRequested);
        m_patientsWindow = window;
        // A file is not watched: coming back to the list reads it again (it is cheap).
        connect(qApp, &QApplication::focusWindowChanged, this, [this](QWindow* focus) {
            // Focus is null when the program loses it, and so is the window's handle before it is
            // first shown. Without the test for focus, those two nulls would count as a match.
            if (m_patientsWindow && focus && focus == m_patientsWindow->windowHandle())
                RefreshOverview();
        });
    }
    RefreshOverview();
    m_patientsWindow->show();
    m_patientsWindow->raise();
    m_patientsWindow->activateWindow();
}

// Does not wait: the list is replaced whenever the answer comes. It does nothing while locked or
// before the patients window was first made, so callers need not check either.
void LibrarySession::RefreshOverview() {
    if (!m_unlocked || !m_browser)
        return;
    // A failure is not told, since this runs unasked on focus and change notices; the list then
    // stays as it was.
    m_client->Run(
        LibraryClient::WithLibrary(
            [](store::CaseLibrary& library) -> store::LibraryResult<store::LibraryOverview> {
                return library.Overview();
            }),
        [this](store::LibraryResult<store::LibraryOverview> overview) {
            // Locked meanwhile: nothing of it may show.
            if (overview && m_unlocked && m_browser)
                m_browser->SetOverview(overview.Value());
        });
}

// --- A visit on the sheet --------------------------------------------------------------------

QString LibrarySession::Title() const {
    // Needs m_open. A name of nothing but spaces counts as none, so the title never starts with a
    // blank.
    const QString name = Utf8(m_open->patient.particulars.name).trimmed();
    return QStringLiteral("%1 \u2013 %2")
        .arg(name.isEmpty() ? QStringLiteral("Unnamed patient") : name,
             store::DateText(m_open->date));
}

// Carries the visit's date and nothing that tells whose visit it is, like the file name that
// ExportVisitOf suggests.
QString LibrarySession::NeutralName() const {
    return QStringLiteral("Quendral visit %1").arg(store::DateText(m_open->date));
}

void LibrarySession::OpenVisit(const store::VisitId& visit) {
    if (!EnsureUnlocked())
        return;
    // A visit already on the sheet is brought forward and not read again, which would put the
    // stored version over changes not yet saved.
    if (ShowsVisit() && m_open->visit == visit) {
        if (m_window) {
            m_window->raise();
            m_window->activateWindow();
        }
        return;
    }
    // Asked before the new visit is read, while the old one is still on the sheet and m_open still
    // describes it.
    if (!m_session.SaveModified())
        return;
    const auto stored =
        Await(LibraryClient::WithLibrary(
                  [visit](store::CaseLibrary& library) -> store::LibraryResult<store::StoredVisit> {
                      return library.LoadVisit(visit);
                  }),
              QStringLiteral("Reading the visit..."));
    if (!stored)
        return;
    if (!*stored) {
        Tell(stored->Error().message);
        return;
    }
    ShowVisit(stored->Value());
}

// Replaces the sheet without asking about changes on it. Callers must have settled those before,
// or mean to drop them, as the reload after a conflict does.
void LibrarySession::ShowVisit(const store::StoredVisit& stored) {
    // The revision noted here is what the next save hands back to the library; a different one
    // there by then means that somebody else saved the visit.
    m_open = ShownVisit{stored.patient, stored.visit.id, stored.visit.revision,
                        stored.visit.content.date};
    // A retry and a status text still waiting belong to the visit shown before.
    m_retry->stop();
    SetStatus({});
    m_session.ShowTargetCase(*this,
                             store::ToCaseRecord(stored.patient.particulars, stored.visit.content),
                             Title(), NeutralName());
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
    }
}

// Finds the patient in three steps: the visit on the sheet, then the choice in the patients
// window, and failing both it opens that window and asks for a choice.
void LibrarySession::FollowUp() {
    if (ShowsVisit()) {
        FollowUpOf(m_open->patient.id);
        return;
    }
    if (!EnsureUnlocked())
        return;
    if (const auto patient = m_browser ? m_browser->CurrentPatient() : std::nullopt) {
        FollowUpOf(*patient);
        return;
    }
    ShowPatients();
    Tell(QStringLiteral("Choose the patient in the Patients window first."));
}

void LibrarySession::FollowUpOf(const store::PatientId& patient) {
    if (!EnsureUnlocked() || !m_session.SaveModified())
        return;
    // The patient, and their last visit when they have one.
    struct Last {
        // The patient carries the error when any of the reading fails. A missing visit is no
        // error: the patient then has none yet.
        store::LibraryResult<store::Patient> patient;
        std::optional<store::StoredVisit> visit;
    };
    auto last = Await(
        [patient](LibraryClient::Worker& worker) -> Last {
            if (!worker.library)
                return {LibraryClient::NotOpen(), std::nullopt};
            auto overview = worker.library->Overview();
            if (!overview)
                return {overview.Error(), std::nullopt};
            // Points into the overview read above, so it is good only for as long as that object
            // lives, which is to the end of this call.
            const store::VisitEntry* latest = nullptr;
            for (const store::VisitEntry& entry : overview.Value().visits) {
                // Compares year, then month, then day, so 2 January 2024 comes after 31 December
                // 2023.
                const auto key = [](const store::VisitEntry& e) {
                    return std::tuple(e.summary.date.year, e.summary.date.month,
                                      e.summary.date.day);
                };
                // With equal dates the later entry in the list wins, because of the "or equal".
                // For visits dated 5 March, 10 January and 5 March again, the third is taken.
                if (entry.patientId == patient && (!latest || key(*latest) <= key(entry)))
                    latest = &entry;
            }
            if (!latest)
                return {worker.library->LoadPatient(patient), std::nullopt};
            auto visit = worker.library->LoadVisit(latest->id);
            if (!visit)
                return {visit.Error(), std::nullopt};
            // The stored visit brings its patient along, so the two come from one reading and
            // belong together.
            return {visit.Value().patient, visit.Value()};
        },
        QStringLiteral("Reading the patient's last visit..."));
    if (!last)
        return;
    if (!last->patient) {
        Tell(last->patient.Error().message);
        return;
    }
    // A first visit starts from empty content with today's date; otherwise the last visit's
    // content replaces it, dated today by FollowUpContent.
    store::VisitContent content;
    content.date = Today();
    if (last->visit)
        content = FollowUpContent(last->visit->visit.content);
    // The empty id and revision 0 mark a visit that the library does not have yet. StartSave sees
    // the empty id and adds a visit instead of changing one.
    m_open = ShownVisit{last->patient.Value(), {}, 0, content.date};
    m_retry->stop();
    SetStatus({});
    // Not in the library until it is saved.
    m_session.ShowTargetCase(*this, store::ToCaseRecord(m_open->patient.particulars, content),
                             Title(), NeutralName(), true);
}

// --- Saving ----------------------------------------------------------------------------------

bool LibrarySession::SaveCase(const CaseRecord& record, bool wait) {
    // Without a library visit on the sheet there is nothing this target could save, and m_open may
    // be empty.
    if (!ShowsVisit())
        return false;
    // Two saves never run side by side by this path when nobody waits. The request is noted and
    // answered with true, meaning accepted, not stored; the record given is not kept, because
    // OnSaved commits the sheet again.
    if (m_saving) {
        if (!wait) {
            m_saveAgain = true;
            return true;
        }
        // A caller who waits needs the outcome of this very record, so the earlier save is given
        // its time to end first.
        Settle();
    }
    StartSave(record);
    if (!wait)
        return true;
    // Running out of time does not stop the save. It reports false, so the caller does not go on
    // as if the visit were stored.
    if (!WaitForSave(kSaveWaitMs)) {
        Tell(QStringLiteral("The case library has not answered yet. The visit is kept here, "
                            "and the save goes on."));
        return false;
    }
    // A caller who waited is told in a window. For a save nobody waited for, the status text that
    // ServerAway sets has to do.
    if (!m_lastSaveDone && m_retry->isActive())
        Tell(QStringLiteral("The visit was not saved: the library's server cannot be reached. "
                            "It is kept here, and saved when the server is back."));
    return m_lastSaveDone;
}

// Gives a running save time to end, whatever its outcome; the caller looks at the state
// afterwards.
void LibrarySession::Settle() {
    if (m_saving)
        static_cast<void>(WaitForSave(kSaveWaitMs));
}

// Returns whether no save is in flight any more, not whether it succeeded; m_lastSaveDone tells
// that.
bool LibrarySession::WaitForSave(int timeoutMs) {
    if (!m_saving)
        return true;
    QEventLoop loop;
    QTimer poll;
    // Looks at the flag every 10 ms instead of waiting for one callback, because OnSaved may start
    // a further save, after a conflict for example, and the flag stays set through all of them.
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_saving)
            loop.quit();
    });
    poll.start(10);
    // The loop keeps this thread's events running, and with them the callback that ends the save.
    // Blocking here instead would wait for something that could not arrive.
    m_client->WaitIn(loop, QStringLiteral("Saving to the library..."), m_window, timeoutMs);
    return !m_saving;
}

void LibrarySession::StartSave(const CaseRecord& record) {
    // Copied for the worker, since m_open may be changed or cleared on this thread while the save
    // runs.
    const ShownVisit open = *m_open;
    store::PatientParticulars particulars = store::ParticularsOf(record);
    // The sheet has no place for it; it stays as the library has it.
    particulars.consentDate = open.patient.particulars.consentDate;
    const store::VisitContent content = store::VisitContentOf(record);
    // Two flags: m_saving covers the whole save up to its settled outcome, while m_saveStarted
    // lets OnSaved see that a further save was begun during its own run.
    m_saving = true;
    m_saveStarted = true;
    // The save beginning now takes the place of one asked for earlier.
    m_saveAgain = false;
    // False until OnSaved sees an answer without an error, so a timeout or a lock in between reads
    // as not saved.
    m_lastSaveDone = false;
    m_client->Run(
        [open, particulars, content](LibraryClient::Worker& worker) -> SaveAnswer {
            SaveAnswer answer;
            // The library may have been closed while this call stood in the queue.
            if (!worker.library) {
                answer.error = LibraryClient::NotOpen();
                return answer;
            }
            store::CaseLibrary& library = *worker.library;
            // Compared with the particulars as they were loaded. When they are the same the
            // patient is not written at all, and a change made elsewhere to the patient does not
            // get in the way of saving the visit.
            const bool patientChanged = particulars != open.patient.particulars;
            if (patientChanged) {
                // Found before the visit is written, so that a refusal leaves both as they were.
                auto current = library.LoadPatient(open.patient.id);
                if (!current) {
                    answer.error = current.Error();
                    return answer;
                }
                // If the visit was opened at patient revision 4 and the library now has 5, nothing
                // is written, and the 5 is sent back so that Overwrite can use it.
                if (current.Value().revision != open.patient.revision) {
                    answer.error =
                        LibraryError{LibraryErrorKind::Conflict, {}, current.Value().revision};
                    answer.patientConflict = true;
                    return answer;
                }
            }
            auto visit =
                open.visit.IsNull()
                    ? library.AddVisit(open.patient.id, content)
                    : library.SaveVisit({open.visit, open.patient.id, open.revision, content});
            if (!visit) {
                answer.error = visit.Error();
                return answer;
            }
            // Recorded before the patient is written. If that write fails, OnSaved still learns
            // the new visit's id, and the next try changes that visit instead of adding a second
            // one.
            answer.visit = visit.Value();
            if (patientChanged) {
                auto saved =
                    library.SavePatient({open.patient.id, open.patient.revision, particulars});
                if (!saved)
                    answer.error = saved.Error();
                else
                    answer.patient = saved.Value();
            }
            return answer;
        },
        [this, record](SaveAnswer answer) { OnSaved(record, std::move(answer)); });
}

void LibrarySession::OnSaved(const CaseRecord& record, SaveAnswer answer) {
    // The save counts as in flight until its outcome is settled, a conflict's question
    // included, so that whoever waits for it waits for the answer too.
    const auto settled = qScopeGuard([this] {
        // Runs on every way out. When a nested StartSave has set m_saveStarted again, m_saving is
        // left on for that save to clear.
        if (!m_saveStarted)
            m_saving = false;
    });
    // Cleared before anything below can start another save, so that the guard can tell the two
    // apart.
    m_saveStarted = false;
    // The library locked, or another case took the sheet, while the save was on its way.
    if (!ShowsVisit())
        return;
    // Taken over even when there is an error, because the visit may be stored although the patient
    // was not. Without the new revision, the next save would be refused as a conflict with our
    // own.
    if (answer.visit) {
        m_open->visit = answer.visit->id;
        m_open->revision = answer.visit->revision;
        m_open->date = answer.visit->content.date;
    }
    if (answer.patient)
        m_open->patient = *answer.patient;
    if (!answer.error) {
        m_lastSaveDone = true;
        m_retry->stop();
        SetStatus({});
        // The name or date may have been edited, and m_open was brought up to date just above.
        m_session.RenameTarget(Title(), NeutralName());
        // Given the record that was stored, not the sheet as it is now, since the practitioner may
        // have typed on while the save ran.
        m_session.MarkSaved(record);
        RefreshOverview();
        // The flag is read and cleared in one step, and a further save starts only if the sheet
        // really differs from what was stored. Several requests during one save so come to one
        // more save.
        if (std::exchange(m_saveAgain, false) && m_session.Document().IsModified())
            StartSave(m_session.Commit());
        return;
    }
    const LibraryError& error = *answer.error;
    // Handled while m_saving is still on, so other saves wait until the practitioner has answered.
    if (error.kind == LibraryErrorKind::Conflict) {
        ResolveConflict(record, error, answer.patientConflict);
        return;
    }
    if (ServerIsAway(error)) {
        ServerAway(error.message);
        return;
    }
    // A save refused for another reason would most likely be refused again, so the noted request
    // is dropped with it.
    m_saveAgain = false;
    Tell(QStringLiteral("The visit was not saved: %1").arg(error.message));
}

void LibrarySession::ServerAway(const QString& message) {
    // Kept on the sheet and in its recovery copy; saved once the server answers again.
    SetStatus(QStringLiteral("The library's server cannot be reached: the visit is kept here, "
                             "and saved when the server is back."));
    // The copy covers the time until the server returns: if the program ends first, the changes
    // can be offered at a later start.
    m_session.WriteRecoveryCopy();
    // While this timer runs, the handler for the server's comings and goings leaves the status
    // text alone.
    m_retry->start();
    static_cast<void>(message);
}

// Runs inside OnSaved. Each save it starts goes through OnSaved again, so a change made by yet
// another program during the question simply brings the question back.
void LibrarySession::ResolveConflict(const CaseRecord& record, const LibraryError& error,
                                     bool patient) {
    QMessageBox box(QMessageBox::Warning, Prompts::Caption(),
                    patient ? QStringLiteral("The patient's particulars were changed in another "
                                             "program since you opened this visit.")
                            : QStringLiteral("This visit was changed in another program since "
                                             "you opened it."),
                    QMessageBox::NoButton, m_window);
    // A patient cannot be kept as a second copy this way, so the button is left out and the
    // pointer stays null.
    QPushButton* keep = patient ? nullptr
                                : box.addButton(QStringLiteral("Keep Mine as a New Visit"),
                                                QMessageBox::AcceptRole);
    QPushButton* reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
    QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::YesRole);
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter takes the choice that loses nobody's work where there is one. For a patient there is
    // none, and it takes Overwrite.
    box.setDefaultButton(keep ? keep : overwrite);
    box.setEscapeButton(cancel);
    Prompts::Exec(box);
    QAbstractButton* chosen = box.clickedButton();
    // The test for null comes first because both pointers can be null: no button clicked, and no
    // such button made. They would otherwise compare equal.
    if (chosen && chosen == keep) {
        // A visit of its own, beside the other program's.
        m_open->visit = {};
        // With the id emptied above, the save adds a visit, and the other program's stays
        // untouched.
        m_open->revision = 0;
        StartSave(record);
    } else if (chosen && chosen == overwrite) {
        // Takes on the library's revision, so that the next save is accepted as following it. If
        // the sheet had 4 and the library 6, the save goes out with 6; had it become 7 meanwhile,
        // that is a new conflict.
        if (patient)
            m_open->patient.revision = error.currentRevision;
        else
            m_open->revision = error.currentRevision;
        StartSave(record);
    } else if (chosen && chosen == reload) {
        // Puts the stored visit and its patient over the sheet and drops the changes there, as
        // chosen. If the reading fails, the sheet keeps them.
        const store::VisitId visit = m_open->visit;
        const auto stored = Await(
            LibraryClient::WithLibrary(
                [visit](store::CaseLibrary& library) -> store::LibraryResult<store::StoredVisit> {
                    return library.LoadVisit(visit);
                }),
            QStringLiteral("Reading the visit..."));
        if (stored && *stored)
            ShowVisit(stored->Value());
        else if (stored)
            Tell(stored->Error().message);
    }
    // Cancel: the sheet keeps the changes, unsaved.
}

// --- Into and out of the library -------------------------------------------------------------

LibrarySession::MatchAnswer LibrarySession::AskMatch(const store::Patient& match, bool several,
                                                     bool* forAll) {
    const QString name = Utf8(match.particulars.name);
    QMessageBox box(QMessageBox::Question, Prompts::Caption(),
                    QStringLiteral("Add this visit to %1 (case %2), or keep it as a new patient?")
                        .arg(name, Utf8(match.particulars.caseNumber)),
                    QMessageBox::NoButton, m_window);
    QPushButton* add = box.addButton(QStringLiteral("Add to %1").arg(name), QMessageBox::YesRole);
    QPushButton* fresh = box.addButton(QStringLiteral("New Patient"), QMessageBox::NoRole);
    QAbstractButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(add);
    box.setEscapeButton(cancel);
    // The tick box is left out for a single file, where it would have nothing to apply to.
    if (several)
        box.setCheckBox(new QCheckBox(QStringLiteral("Do the same for the other files"), &box));
    Prompts::Exec(box);
    // Callers with one file pass null. Without the tick box the answer is false.
    if (forAll)
        *forAll = box.checkBox() && box.checkBox()->isChecked();
    if (box.clickedButton() == add)
        return MatchAnswer::AddToPatient;
    if (box.clickedButton() == fresh)
        return MatchAnswer::NewPatient;
    // Cancel, Escape and closing the window all end here.
    return MatchAnswer::Cancel;
}

void LibrarySession::AddOpenCase() {
    if (!EnsureUnlocked())
        return;
    if (ShowsVisit()) {
        Tell(QStringLiteral("The case shown is a visit of the library already."));
        return;
    }
    // The file as saved: changes are saved first, or left out.
    if (!m_session.SaveModified())
        return;
    // A case that was never saved has no path, and the import below needs the bytes of a file as
    // well as the record.
    const QString path = m_session.Document().PathName();
    if (path.isEmpty()) {
        Tell(QStringLiteral("Save the case to a file first; then it can be added to the "
                            "library."));
        return;
    }
    LoadedCase loaded = m_files.Load(path);
    if (loaded.outcome != LoadedCase::Outcome::Case) {
        Tell(loaded.outcome == LoadedCase::Outcome::Empty
                 ? QStringLiteral("%1 holds no case.").arg(FileNameOf(path))
                 : loaded.reason);
        return;
    }
    // Shared between the preview and the import, so that both work on the very bytes read here,
    // even if the file changes during the question.
    auto bytes = std::make_shared<QByteArray>(loaded.bytes);
    const CaseRecord record = loaded.record;
    const auto preview =
        Await(LibraryClient::WithLibrary([record, bytes](store::CaseLibrary& library)
                                             -> store::LibraryResult<store::ImportPreview> {
                  return library.PreviewImport(record, *bytes);
              }),
              QStringLiteral("Reading the case library..."));
    if (!preview)
        return;
    if (!*preview) {
        Tell(preview->Error().message);
        return;
    }
    // Without a match, a new patient: one made meanwhile by another program is never merged
    // with unasked.
    std::optional<store::PatientId> patient;
    store::ImportPatient choice = store::ImportPatient::New;
    // The practitioner is told, and the flow goes on: the import's outcome names a visit, which is
    // then shown in place of the file.
    if (preview->Value().alreadyThere) {
        Tell(QStringLiteral("%1 is in the library already.").arg(FileNameOf(path)));
    } else if (preview->Value().match) {
        switch (AskMatch(*preview->Value().match, false, nullptr)) {
        case MatchAnswer::AddToPatient:
            // Naming the patient is what attaches the visit to them. Left empty, as after New
            // Patient, it goes to a new one.
            patient = preview->Value().match->id;
            break;
        case MatchAnswer::NewPatient:
            break;
        case MatchAnswer::Cancel:
            return;
        }
    }
    const auto stored =
        Await(LibraryClient::WithLibrary(
                  [record, bytes, patient, choice](
                      store::CaseLibrary& library) -> store::LibraryResult<store::StoredVisit> {
                      auto imported = library.ImportCase(record, *bytes, patient, choice);
                      if (!imported)
                          return imported.Error();
                      // Read back in the same call, so the sheet gets the ids and revisions it
                      // needs for saving the visit later.
                      return library.LoadVisit(imported.Value().visit);
                  }),
              QStringLiteral("Adding the case to the library..."));
    if (!stored)
        return;
    if (!*stored) {
        Tell(stored->Error().message);
        return;
    }
    // The sheet held the file as saved, so nothing is lost by showing the visit instead.
    ShowVisit(stored->Value());
    RefreshOverview();
}

void LibrarySession::ImportCaseFiles() {
    QFileDialog dialog(m_window, QStringLiteral("Import Case Files"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(CaseFileFilters());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ImportFiles(dialog.selectedFiles());
}

void LibrarySession::ImportFolder() {
    QFileDialog dialog(m_window, QStringLiteral("Import Folder"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().constFirst();
    // The listing is left to the case store, so a folder import takes the files that it counts as
    // cases.
    const QStringList files = m_files.List(folder);
    if (files.isEmpty()) {
        Tell(QStringLiteral("%1 holds no case files.").arg(folder));
        return;
    }
    ImportFiles(files);
}

void LibrarySession::ImportFiles(const QStringList& paths) {
    if (!EnsureUnlocked())
        return;
    // Each file ends in one of the three: of ten files, seven may be imported, two be there
    // already and one refused. A file that fails does not stop the ones after it.
    int imported = 0;
    int alreadyThere = 0;
    QStringList refused;
    // Empty until an answer is given with the tick box set; from then on it answers for the
    // remaining files without a question.
    std::optional<MatchAnswer> forAll;
    for (const QString& path : paths) {
        // Read as Open reads it, so that what is refused is refused in the same words.
        LoadedCase loaded = m_files.Load(path);
        if (loaded.outcome != LoadedCase::Outcome::Case) {
            refused << (loaded.outcome == LoadedCase::Outcome::Empty
                            ? QStringLiteral("%1 holds no case.").arg(FileNameOf(path))
                            : loaded.reason);
            continue;
        }
        auto bytes = std::make_shared<QByteArray>(loaded.bytes);
        const CaseRecord record = loaded.record;
        const auto preview =
            Await(LibraryClient::WithLibrary([record, bytes](store::CaseLibrary& library)
                                                 -> store::LibraryResult<store::ImportPreview> {
                      return library.PreviewImport(record, *bytes);
                  }),
                  QStringLiteral("Importing %1...").arg(FileNameOf(path)));
        // A wait without an answer ends the whole run, without a summary. Files imported before it
        // stay in the library.
        if (!preview)
            return;
        if (!*preview) {
            refused << QStringLiteral("%1: %2").arg(FileNameOf(path), preview->Error().message);
            continue;
        }
        if (preview->Value().alreadyThere) {
            ++alreadyThere;
            continue;
        }
        std::optional<store::PatientId> patient;
        store::ImportPatient choice = store::ImportPatient::New; // as in AddOpenCase
        if (preview->Value().match) {
            MatchAnswer answer = MatchAnswer::AddToPatient;
            if (forAll) {
                answer = *forAll;
            } else {
                bool same = false;
                answer = AskMatch(*preview->Value().match, paths.size() > 1, &same);
                // Cancel is not remembered even with the box ticked: it leaves out this one file,
                // and the next match is asked about again.
                if (same && answer != MatchAnswer::Cancel)
                    forAll = answer;
            }
            if (answer == MatchAnswer::Cancel) {
                refused << QStringLiteral("%1: not imported, as you chose.").arg(FileNameOf(path));
                continue;
            }
            if (answer == MatchAnswer::AddToPatient)
                patient = preview->Value().match->id;
        }
        const auto outcome = Await(
            LibraryClient::WithLibrary([record, bytes, patient, choice](store::CaseLibrary& library)
                                           -> store::LibraryResult<store::ImportOutcome> {
                return library.ImportCase(record, *bytes, patient, choice);
            }),
            QStringLiteral("Importing %1...").arg(FileNameOf(path)));
        if (!outcome)
            return;
        // The outcome can still say that the file is there already, when another program or an
        // earlier file of this run added it after the preview.
        if (!*outcome)
            refused << QStringLiteral("%1: %2").arg(FileNameOf(path), outcome->Error().message);
        else if (outcome->Value().alreadyThere)
            ++alreadyThere;
        else
            ++imported;
    }
    // Once for the whole run, not once a file.
    RefreshOverview();
    QString summary = QStringLiteral("Imported: %1\nAlready in the library: %2\nRefused: %3")
                          .arg(imported)
                          .arg(alreadyThere)
                          .arg(refused.size());
    if (!refused.isEmpty())
        summary += QStringLiteral("\n\n") + refused.join(u'\n');
    Prompts::Message(m_window, refused.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                     summary);
}

void LibrarySession::ExportVisit() {
    if (ShowsVisit()) {
        // The file holds the visit as the library has it: changes on the sheet are saved
        // first, or left out, as the practitioner answers.
        if (!m_session.SaveModified() || !ShowsVisit())
            return;
        // A follow-up whose changes were left out has no id, and so nothing in the library to
        // export.
        if (m_open->visit.IsNull()) {
            Tell(QStringLiteral("Save the visit first; then it can be exported."));
            return;
        }
        ExportVisitOf(m_open->visit);
        return;
    }
    if (!EnsureUnlocked())
        return;
    // Falls back on the choice in the patients window, as FollowUp does for a patient.
    if (const auto visit = m_browser ? m_browser->CurrentVisit() : std::nullopt) {
        ExportVisitOf(*visit);
        return;
    }
    ShowPatients();
    Tell(QStringLiteral("Choose the visit in the Patients window first."));
}

void LibrarySession::ExportVisitOf(const store::VisitId& visit) {
    if (!EnsureUnlocked())
        return;
    struct Exported {
        store::LibraryResult<QByteArray> bytes;
        CaseDate date;
    };
    // The file's bytes are complete before a place is asked for, so a visit that cannot be read is
    // told at once and not after the practitioner has named a file.
    auto exported = Await(
        [visit](LibraryClient::Worker& worker) -> Exported {
            if (!worker.library)
                return {LibraryClient::NotOpen(), {}};
            auto stored = worker.library->LoadVisit(visit);
            if (!stored)
                return {stored.Error(), {}};
            return {store::CaseFileOf(stored.Value()), stored.Value().visit.content.date};
        },
        QStringLiteral("Reading the visit..."));
    if (!exported)
        return;
    if (!exported->bytes) {
        Tell(exported->bytes.Error().message);
        return;
    }
    QFileDialog dialog(m_window, QStringLiteral("Export Visit"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(CaseFileFilters());
    dialog.setDefaultSuffix(QStringLiteral("doc"));
    // No patient's name: the practitioner names the file, if they want it to carry one.
    dialog.selectFile(QStringLiteral("Quendral visit %1.doc").arg(store::DateText(exported->date)));
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    // Mode 0600 lets only the owner read and write a new file, since it holds a patient's case.
    // The folder must exist already.
    if (!WriteFileAtomically(dialog.selectedFiles().constFirst(), exported->bytes.Value(), &error,
                             {.newFileMode = 0600, .createFolder = false}))
        Tell(error);
}

// --- Telling ---------------------------------------------------------------------------------

void LibrarySession::Tell(const QString& message) {
    // Modal, so the code after a call goes on only when the message is closed; the idle lock
    // closes it as it does other questions.
    Prompts::Message(m_window, QMessageBox::Warning, message);
}

void LibrarySession::SetStatus(const QString& text) {
    // Any new text replaces the notice about the server, so the handler for its return must no
    // longer clear the status. The one place that sets that notice raises the flag again
    // afterwards.
    m_awayTold = false;
    emit StatusChanged(text);
}

} // namespace quendral
