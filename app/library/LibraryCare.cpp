#include "app/library/LibraryCare.h"

#include "app/library/LibraryClient.h"
#include "app/library/LibraryDialogs.h"
#include "app/platform/Prompts.h"
#include "app/print/PrintService.h"
#include "app/shell/Profile.h"
#include "files/AtomicFile.h"
#include "files/FileSystem.h"
#include "store/BackupFile.h"
#include "store/LibraryExport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimeZone>
#include <QVBoxLayout>
#include <utility>

namespace quendral {

namespace {

using store::BackupSummary;
using store::LibraryError;
using store::LibraryErrorKind;
using store::LibraryResult;
using Worker = LibraryClient::Worker;

const QString kBackupFilter = QStringLiteral("Quendral Backups (*.qbk)");
const QString kAllFilesFilter = QStringLiteral("All Files (*)");

// Runs `work` in the library's thread and `then` with its value in the window's, unless the
// object that asked is gone by then.
template <class Work, class Then>
void Call(LibraryClient& client, QObject* owner, Work work, Then then) {
    client.Run(std::move(work),
               [owner = QPointer<QObject>(owner), then = std::move(then)](auto value) mutable {
                   if (owner)
                       then(std::move(value));
               });
}

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Count(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString Holds(const BackupSummary& summary) {
    return QStringLiteral("%1, %2").arg(Count(summary.patients, "patient", "patients"),
                                        Count(summary.visits, "visit", "visits"));
}

QString LocalTime(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QDateTime MadeAt(const BackupSummary& summary) {
    return QDateTime::fromMSecsSinceEpoch(summary.madeAt, QTimeZone::utc());
}

// The patient as the boxes name them: by name, else by case number, else by id.
QString Named(const store::Patient& patient) {
    const QString name = Utf8(patient.particulars.name).trimmed();
    const QString number = Utf8(patient.particulars.caseNumber).trimmed();
    if (!name.isEmpty())
        return number.isEmpty() ? name : QStringLiteral("%1 (case number %2)").arg(name, number);
    return number.isEmpty() ? QStringLiteral("patient %1").arg(patient.id.text)
                            : QStringLiteral("the patient with case number %1").arg(number);
}

// What the practitioner types to confirm an erasure: the name as stored, or where the patient
// has none, the case number, or the id. Blanks at either end and the form of accented letters
// do not count, as on the command line.
QString Folded(const QString& text) {
    return text.trimmed().normalized(QString::NormalizationForm_C);
}

struct Confirmation {
    QString label;
    QString expected;
};

Confirmation ConfirmationFor(const store::Patient& patient) {
    const QString name = Folded(Utf8(patient.particulars.name));
    if (!name.isEmpty())
        return {QStringLiteral("Type the patient's name to confirm:"), name};
    const QString number = Folded(Utf8(patient.particulars.caseNumber));
    if (!number.isEmpty())
        return {QStringLiteral("Type the patient's case number to confirm:"), number};
    return {QStringLiteral("Type the patient's id to confirm:"), patient.id.text};
}

QLabel* WordWrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A line with the warning icon beside it, for what the practitioner must not miss.
QWidget* WarningRow(const QString& text, const QString& objectName, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    const int size = row->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, row);
    icon->setPixmap(row->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    QLabel* label = WordWrapped(text, row);
    label->setObjectName(objectName);
    layout->addWidget(label, 1);
    return row;
}

// A file to write: the program's own question before replacing one, as File > Export as PDF
// asks it, whichever chooser the desktop provides. Empty when the practitioner cancelled.
QString ChooseFileToWrite(QWidget* parent, const QString& title, const QStringList& filters,
                          const QString& suffix, const QString& proposed) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(proposed);
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path)) {
        QString why;
        if (!CheckReplaceable(path, &why)) {
            Prompts::Message(parent, QMessageBox::Warning, why);
            return {};
        }
        if (Prompts::Message(parent, QMessageBox::Warning,
                             QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(path).fileName()),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return {};
    }
    return path;
}

QString ChooseBackupToRead(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({kBackupFilter, kAllFilesFilter});
    dialog.setDirectory(QDir::homePath());
    if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The way into a backup as typed, kept in guarded memory between the trial restore and the
// real one.
struct TypedSecret {
    crypto::SecretBytes typed;
    std::optional<crypto::RecoveryCode> code;

    store::BackupSecret Secret() const {
        return code ? store::BackupSecret{nullptr, &*code} : store::BackupSecret{&typed, nullptr};
    }
};

QString RecoveryCodeProblem(crypto::RecoveryCodeError error) {
    switch (error) {
    case crypto::RecoveryCodeError::BadCharacter:
        return QStringLiteral("That is not a recovery code: it holds a character no recovery "
                              "code has.");
    case crypto::RecoveryCodeError::WrongLength:
        return QStringLiteral("That is not a recovery code: a recovery code has 25 characters.");
    case crypto::RecoveryCodeError::Mistyped:
        return QStringLiteral("The recovery code is mistyped: its last character does not "
                              "match the others.");
    case crypto::RecoveryCodeError::OutOfMemory:
        break;
    }
    return QStringLiteral("There is no guarded memory left to hold the recovery code.");
}

struct RestoreOutcome {
    LibraryResult<BackupSummary> restored;
    QString reopenProblem; // why the library could not be opened again afterwards
};

struct CsvOutcome {
    LibraryResult<int> rows;
    QStringList missing;
};

struct PatientExport {
    LibraryResult<QStringList> files;
    std::optional<store::PatientRecords> records;
};

} // namespace

// --- Settings ----------------------------------------------------------------------------------

ProfileBackupSettings::ProfileBackupSettings(QString profilePath)
    : m_path(std::move(profilePath)) {}

std::optional<QDateTime> ProfileBackupSettings::LastVerifiedBackup() const {
    Profile profile(m_path);
    profile.Load();
    return profile.LastVerifiedBackup();
}

int ProfileBackupSettings::BackupReminderDays() const {
    Profile profile(m_path);
    profile.Load();
    return profile.BackupReminderDays().value_or(LibraryCare::kDefaultReminderDays);
}

namespace {

// Reads the profile as it is now, changes one value and writes it back under the lock, so
// that what another window wrote meanwhile is kept.
bool ChangeProfile(const QString& path, const std::function<void(Profile&)>& change,
                   QString* error) {
    const ProfileLock lock(path);
    if (lock.Status() == ProfileLock::State::Busy) {
        *error = QStringLiteral("%1 is in use by another running Quendral.").arg(path);
        return false;
    }
    Profile profile(path);
    profile.Load();
    change(profile);
    return profile.Save(error);
}

} // namespace

bool ProfileBackupSettings::SetLastVerifiedBackup(const QDateTime& madeAt, QString* error) {
    return ChangeProfile(
        m_path, [&](Profile& profile) { profile.SetLastVerifiedBackup(madeAt); }, error);
}

bool ProfileBackupSettings::SetBackupReminderDays(int days, QString* error) {
    return ChangeProfile(
        m_path, [&](Profile& profile) { profile.SetBackupReminderDays(days); }, error);
}

// --- The library's care ------------------------------------------------------------------------

LibraryCare::LibraryCare(LibraryClient& client, PrintService& printing, QWidget* window,
                         std::unique_ptr<BackupSettings> settings)
    : QObject(window), m_client(client), m_printing(printing), m_window(window),
      m_settings(settings ? std::move(settings)
                          : std::make_unique<ProfileBackupSettings>(Profile::DefaultPath())) {}

LibraryCare::~LibraryCare() = default;

void LibraryCare::Tell(const QString& text) {
    Prompts::Message(m_window, QMessageBox::Information, text);
}

void LibraryCare::Warn(const QString& text) {
    Prompts::Message(m_window, QMessageBox::Warning, text);
}

void LibraryCare::WithUnlockedLibrary(std::function<void(const QString& location)> then) {
    struct State {
        bool open = false;
        bool unlocked = false;
        QString location;
    };
    Call(
        m_client, this,
        [](Worker& worker) {
            State state;
            if (worker.library) {
                state.open = true;
                state.unlocked = worker.library->IsUnlocked();
                state.location = worker.library->Location();
            }
            return state;
        },
        [this, then = std::move(then)](const State& state) {
            if (!state.open)
                Warn(QStringLiteral("No case library is open."));
            else if (!state.unlocked)
                Warn(QStringLiteral("The case library at %1 is locked: unlock it first.")
                         .arg(state.location));
            else
                then(state.location);
        });
}

QString LibraryCare::NoteVerifiedBackup(const QDateTime& madeAt) {
    const auto last = m_settings->LastVerifiedBackup();
    if (last && *last >= madeAt)
        return {};
    QString error;
    if (m_settings->SetLastVerifiedBackup(madeAt, &error))
        return {};
    return QStringLiteral("\n\nIts time could not be noted for the backup reminder: %1").arg(error);
}

// --- Backups -----------------------------------------------------------------------------------

void LibraryCare::BackUp() {
    WithUnlockedLibrary([this](const QString&) {
        const QString file =
            ChooseFileToWrite(m_window, QStringLiteral("Back Up the Library"),
                              {kBackupFilter, kAllFilesFilter}, QStringLiteral("qbk"),
                              QStringLiteral("quendral-backup-%1.qbk")
                                  .arg(QDate::currentDate().toString(Qt::ISODate)));
        if (file.isEmpty())
            return;
        emit Notice(QStringLiteral("Backing up the library to %1...").arg(file));
        Call(m_client, this,
             LibraryClient::WithLibrary(
                 [file](store::CaseLibrary& library) -> LibraryResult<BackupSummary> {
                     return store::WriteBackupFile(library, file);
                 }),
             [this, file](const LibraryResult<BackupSummary>& written) {
                 if (!written) {
                     emit Notice(QStringLiteral("The library was not backed up."));
                     Warn(QStringLiteral("The library was not backed up.\n%1")
                              .arg(written.Error().message));
                     return;
                 }
                 const QString noted = NoteVerifiedBackup(MadeAt(written.Value()));
                 emit Notice(QStringLiteral("The library is backed up."));
                 Tell(QStringLiteral("The library is backed up in %1, and the file reads back "
                                     "whole: %2.\n\nKeep the backup away from this computer. "
                                     "It opens with the library's passphrase or recovery code "
                                     "as they are today.%3")
                          .arg(file, Holds(written.Value()), noted));
             });
    });
}

void LibraryCare::VerifyBackup() {
    WithUnlockedLibrary([this](const QString&) {
        const QString file = ChooseBackupToRead(m_window, QStringLiteral("Verify a Backup"));
        if (file.isEmpty())
            return;
        Call(m_client, this,
             LibraryClient::WithLibrary(
                 [file](store::CaseLibrary& library) -> LibraryResult<BackupSummary> {
                     store::BackupFileSource reading(file);
                     if (!reading.Problem().isEmpty())
                         return LibraryError{LibraryErrorKind::StorageFailed,
                                             reading.Problem() + u'.', 0};
                     return library.CheckBackup(reading.Source());
                 }),
             [this, file](const LibraryResult<BackupSummary>& checked) {
                 if (!checked) {
                     Warn(QStringLiteral("%1 is not a whole backup of this library.\n%2")
                              .arg(file, checked.Error().message));
                     return;
                 }
                 const BackupSummary& summary = checked.Value();
                 const QString noted = NoteVerifiedBackup(MadeAt(summary));
                 Tell(QStringLiteral("%1 is a whole backup of this library, made %2: %3 and %4.%5")
                          .arg(file, LocalTime(MadeAt(summary)), Holds(summary),
                               Count(summary.erasures, "erasure mark", "erasure marks"), noted));
             });
    });
}

void LibraryCare::Restore() {
    // A locked library may be restored too: a library that no longer opens, or whose
    // passphrase is lost, is when a backup is wanted most.
    Call(
        m_client, this,
        [](Worker& worker) { return worker.library ? worker.library->Location() : QString(); },
        [this](const QString& location) {
            if (location.isEmpty()) {
                Warn(QStringLiteral("No case library is open: open the one to replace first."));
                return;
            }
            const QString file =
                ChooseBackupToRead(m_window, QStringLiteral("Restore the Library from a Backup"));
            if (!file.isEmpty())
                AskRestore(location, file, {});
        });
}

void LibraryCare::AskRestore(const QString& location, const QString& file, const QString& problem) {
    std::optional<UnlockAnswer> answer = AskUnlock(m_window, file, problem);
    if (!answer)
        return;
    auto secret = std::make_shared<TypedSecret>(TypedSecret{std::move(answer->secret), {}});
    if (answer->isRecoveryCode) {
        auto code = crypto::RecoveryCode::Parse(secret->typed.Text());
        if (!code) {
            AskRestore(location, file, RecoveryCodeProblem(code.Error()));
            return;
        }
        secret->code.emplace(std::move(code).Value());
    }
    emit Notice(QStringLiteral("Checking the backup %1...").arg(file));
    // First built and checked where nobody looks: what it holds is told before anything is
    // replaced, and a backup that does not open replaces nothing.
    Call(
        m_client, this,
        [file, secret](Worker&) -> LibraryResult<BackupSummary> {
            store::BackupFileSource reading(file);
            if (!reading.Problem().isEmpty())
                return LibraryError{LibraryErrorKind::StorageFailed, reading.Problem() + u'.', 0};
            return store::CaseLibrary::RestoreBackup(QString(), reading.Source(), secret->Secret(),
                                                     false);
        },
        [this, location, file, secret](const LibraryResult<BackupSummary>& trial) {
            emit Notice(QString());
            if (!trial && trial.Error().kind == LibraryErrorKind::WrongPassphrase) {
                AskRestore(location, file, trial.Error().message);
                return;
            }
            if (!trial) {
                Warn(QStringLiteral("%1 cannot be restored.\n%2\n\nThe library at %3 is as it "
                                    "was.")
                         .arg(file, trial.Error().message, location));
                return;
            }
            const QString question =
                QStringLiteral("Replace the library at %1 with the backup of %2 (%3)?\n\n"
                               "Whatever was saved in the library since the backup was made "
                               "is lost. The library is then locked: it opens with the "
                               "passphrase or recovery code of the backup.")
                    .arg(location, LocalTime(MadeAt(trial.Value())), Holds(trial.Value()));
            if (Prompts::Message(m_window, QMessageBox::Question, question,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return;
            emit Notice(QStringLiteral("Restoring the library from %1...").arg(file));
            Call(
                m_client, this,
                [location, file, secret](Worker& worker) -> RestoreOutcome {
                    if (!worker.library || worker.library->Location() != location)
                        return {LibraryClient::NotOpen(), {}};
                    // The restore refuses a library that a connection still has open, this
                    // program's own included.
                    worker.library.reset();
                    RestoreOutcome outcome{LibraryError{}, {}};
                    {
                        store::BackupFileSource reading(file);
                        outcome.restored =
                            reading.Problem().isEmpty()
                                ? store::CaseLibrary::RestoreBackup(location, reading.Source(),
                                                                    secret->Secret(), true)
                                : LibraryResult<BackupSummary>(
                                      LibraryError{LibraryErrorKind::StorageFailed,
                                                   reading.Problem() + u'.', 0});
                    }
                    auto reopened = store::CaseLibrary::Open(location);
                    if (reopened)
                        worker.library = std::move(reopened).Value();
                    else
                        outcome.reopenProblem = reopened.Error().message;
                    return outcome;
                },
                [this, location](const RestoreOutcome& outcome) {
                    emit Notice(QString());
                    emit LibraryReplaced();
                    const QString reopen =
                        outcome.reopenProblem.isEmpty()
                            ? QString()
                            : QStringLiteral("\n\nThe library could not be opened again: %1")
                                  .arg(outcome.reopenProblem);
                    if (!outcome.restored) {
                        Warn(QStringLiteral("The backup was not restored.\n%1\n\nThe library at "
                                            "%2 is as it was.%3")
                                 .arg(outcome.restored.Error().message, location, reopen));
                        return;
                    }
                    Tell(QStringLiteral("The library at %1 is now the backup of %2: %3.%4")
                             .arg(location, LocalTime(MadeAt(outcome.restored.Value())),
                                  Holds(outcome.restored.Value()), reopen));
                });
        });
}

void LibraryCare::CheckBackupReminder() {
    const int days = m_settings->BackupReminderDays();
    if (days <= 0)
        return;
    const auto last = m_settings->LastVerifiedBackup();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (last && last->secsTo(now) < qint64(days) * 24 * 60 * 60)
        return;
    const QString text =
        last ? QStringLiteral("The last verified backup of the library was made %1, %2 ago.")
                   .arg(LocalTime(*last), Count(last->daysTo(now), "day", "days"))
             : QStringLiteral("The library has no verified backup yet.");
    emit Notice(text);
    // The box once a run: at every unlock it would only be in the way.
    if (std::exchange(m_reminded, true))
        return;
    if (Prompts::Message(m_window, QMessageBox::Question,
                         text + QStringLiteral("\n\nBack the library up now?"),
                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        BackUp();
}

void LibraryCare::SetReminderDays() {
    QDialog dialog(m_window);
    dialog.setWindowTitle(QStringLiteral("Backup Reminder"));
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 60);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = WordWrapped(QStringLiteral("Remind me to back up the library when the last "
                                             "verified backup is older than:"),
                              &dialog);
    layout->addWidget(label);
    auto* days = new QSpinBox(&dialog);
    days->setObjectName(QStringLiteral("reminderDays"));
    days->setRange(0, 365);
    days->setSuffix(QStringLiteral(" days"));
    days->setSpecialValueText(QStringLiteral("Never remind me"));
    days->setValue(m_settings->BackupReminderDays());
    label->setBuddy(days);
    layout->addWidget(days);
    const auto last = m_settings->LastVerifiedBackup();
    layout->addWidget(WordWrapped(
        last ? QStringLiteral("The last verified backup was made %1.").arg(LocalTime(*last))
             : QStringLiteral("No backup has been verified yet."),
        &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (Prompts::Exec(dialog) != QDialog::Accepted)
        return;
    QString error;
    if (!m_settings->SetBackupReminderDays(days->value(), &error))
        Warn(QStringLiteral("The backup reminder could not be changed.\n%1").arg(error));
}

// --- Exports -----------------------------------------------------------------------------------

void LibraryCare::ExportCsv() {
    WithUnlockedLibrary([this](const QString&) {
        QDialog dialog(m_window);
        dialog.setWindowTitle(QStringLiteral("Export Visits as CSV"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(WordWrapped(QStringLiteral("Every visit of the library as a row of a "
                                                     "spreadsheet, in a CSV file."),
                                      &dialog));
        auto* fileRow = new QHBoxLayout;
        auto* fileLabel = new QLabel(QStringLiteral("&File:"), &dialog);
        auto* file = new QLineEdit(&dialog);
        file->setObjectName(QStringLiteral("csvFile"));
        file->setText(QDir::home().filePath(QStringLiteral("quendral-visits-%1.csv")
                                                .arg(QDate::currentDate().toString(Qt::ISODate))));
        fileLabel->setBuddy(file);
        auto* choose = new QPushButton(QStringLiteral("&Choose..."), &dialog);
        fileRow->addWidget(fileLabel);
        fileRow->addWidget(file, 1);
        fileRow->addWidget(choose);
        layout->addLayout(fileRow);
        auto* anonymised = new QCheckBox(QStringLiteral("Leave out names, addresses, telephone "
                                                        "numbers and e-mail addresses "
                                                        "(anonymised)"),
                                         &dialog);
        anonymised->setObjectName(QStringLiteral("anonymised"));
        layout->addWidget(anonymised);
        layout->addWidget(WarningRow(
            QStringLiteral("A CSV file is not encrypted: anyone who gets the file can read it. "
                           "Keep it where only you can read it, and delete it when it has "
                           "served. Even without names, its case numbers and patient ids lead "
                           "back to the patients through the library."),
            QStringLiteral("csvNotice"), &dialog));
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        ok->setText(QStringLiteral("&Export"));
        connect(file, &QLineEdit::textChanged, ok,
                [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
        connect(choose, &QPushButton::clicked, &dialog, [&dialog, file] {
            QFileDialog chooser(&dialog, QStringLiteral("Export Visits as CSV"));
            chooser.setAcceptMode(QFileDialog::AcceptSave);
            chooser.setNameFilters({QStringLiteral("CSV Files (*.csv)"), kAllFilesFilter});
            chooser.setDefaultSuffix(QStringLiteral("csv"));
            // Asked once the dialog is accepted, whichever way the name was given.
            chooser.setOption(QFileDialog::DontConfirmOverwrite, true);
            chooser.selectFile(file->text());
            if (Prompts::Exec(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
                file->setText(chooser.selectedFiles().constFirst());
        });
        if (Prompts::Exec(dialog) != QDialog::Accepted || file->text().trimmed().isEmpty())
            return;
        const QString path = AbsoluteFileName(file->text().trimmed());
        if (QFileInfo::exists(path)) {
            QString why;
            if (!CheckReplaceable(path, &why)) {
                Warn(why);
                return;
            }
            if (Prompts::Message(m_window, QMessageBox::Warning,
                                 QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(path).fileName()),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return;
        }
        Call(
            m_client, this,
            [path, anonymous = anonymised->isChecked()](Worker& worker) {
                CsvOutcome outcome{LibraryClient::NotOpen(), {}};
                if (!worker.library)
                    return outcome;
                auto csv = store::VisitsAsCsv(*worker.library, anonymous);
                if (!csv) {
                    outcome.rows = csv.Error();
                    return outcome;
                }
                QString error;
                if (!WriteFileAtomically(
                        path, csv.Value().text, &error,
                        {.newFileMode = 0600, .ownerOnly = true, .createFolder = false})) {
                    outcome.rows = LibraryError{LibraryErrorKind::StorageFailed, error, 0};
                    return outcome;
                }
                outcome.rows = csv.Value().rows;
                outcome.missing = csv.Value().missing;
                return outcome;
            },
            [this, path](const CsvOutcome& outcome) {
                if (!outcome.rows) {
                    Warn(QStringLiteral("The visits were not exported.\n%1")
                             .arg(outcome.rows.Error().message));
                    return;
                }
                const QString written =
                    QStringLiteral("%1 written to %2.")
                        .arg(Count(outcome.rows.Value(), "visit", "visits"), path);
                if (outcome.missing.isEmpty())
                    Tell(written);
                else
                    Warn(written +
                         QStringLiteral("\n\nThese records do not open and are not in "
                                        "it:\n") +
                         outcome.missing.join(u'\n'));
            });
    });
}

// --- A patient's rights ------------------------------------------------------------------------

void LibraryCare::RecordConsent(const QString& patientId) {
    const store::PatientId id{patientId};
    Call(m_client, this,
         LibraryClient::WithLibrary(
             [id](store::CaseLibrary& library) -> LibraryResult<store::Patient> {
                 return library.LoadPatient(id);
             }),
         [this, patientId](const LibraryResult<store::Patient>& loaded) {
             if (!loaded) {
                 Warn(loaded.Error().message);
                 return;
             }
             const store::Patient& patient = loaded.Value();
             const std::optional<CaseDate>& recorded = patient.particulars.consentDate;
             QDialog dialog(m_window);
             dialog.setWindowTitle(QStringLiteral("Consent"));
             dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 60);
             auto* layout = new QVBoxLayout(&dialog);
             layout->addWidget(
                 WordWrapped(QStringLiteral("The day %1 agreed to their records being kept:")
                                 .arg(Named(patient)),
                             &dialog));
             auto* given = new QRadioButton(QStringLiteral("Consent &given on"), &dialog);
             given->setObjectName(QStringLiteral("consentGiven"));
             auto* date = new QDateEdit(&dialog);
             date->setObjectName(QStringLiteral("consentDate"));
             date->setCalendarPopup(true);
             date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
             // Consent is recorded once given, never ahead of it.
             date->setMaximumDate(QDate::currentDate());
             date->setDate(recorded ? QDate(recorded->year, recorded->month, recorded->day)
                                    : QDate::currentDate());
             auto* dateRow = new QHBoxLayout;
             dateRow->addWidget(given);
             dateRow->addWidget(date, 1);
             layout->addLayout(dateRow);
             auto* none = new QRadioButton(QStringLiteral("&No consent recorded"), &dialog);
             none->setObjectName(QStringLiteral("noConsent"));
             layout->addWidget(none);
             // Opened to record it: given, today unless a day was recorded before.
             given->setChecked(true);
             connect(given, &QRadioButton::toggled, date, &QWidget::setEnabled);
             auto* buttons =
                 new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
             connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
             connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
             layout->addWidget(buttons);
             if (Prompts::Exec(dialog) != QDialog::Accepted)
                 return;
             store::Patient changed = patient;
             if (given->isChecked()) {
                 const QDate day = date->date();
                 changed.particulars.consentDate = CaseDate{day.year(), day.month(), day.day()};
             } else {
                 changed.particulars.consentDate.reset();
             }
             if (changed == patient)
                 return;
             Call(m_client, this,
                  LibraryClient::WithLibrary(
                      [changed](store::CaseLibrary& library) -> LibraryResult<store::Patient> {
                          return library.SavePatient(changed);
                      }),
                  [this, patientId](const LibraryResult<store::Patient>& saved) {
                      if (!saved && saved.Error().kind == LibraryErrorKind::Conflict) {
                          Warn(QStringLiteral("The patient was changed by another program since "
                                              "they were read, so their consent was not recorded. "
                                              "They have been read again."));
                          emit LibraryChanged();
                          RecordConsent(patientId);
                          return;
                      }
                      if (!saved) {
                          Warn(QStringLiteral("The consent was not recorded.\n%1")
                                   .arg(saved.Error().message));
                          return;
                      }
                      const auto& day = saved.Value().particulars.consentDate;
                      emit Notice(
                          day ? QStringLiteral("Consent recorded: %1.").arg(store::DateText(*day))
                              : QStringLiteral("No consent is recorded now."));
                      emit LibraryChanged();
                  });
         });
}

void LibraryCare::ExportPatient(const QString& patientId) {
    WithUnlockedLibrary([this, patientId](const QString&) {
        QFileDialog dialog(m_window, QStringLiteral("Export the Patient's Records"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("New folder:"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDirectory(QDir::homePath());
        dialog.selectFile(
            QStringLiteral("patient-records-%1").arg(QDate::currentDate().toString(Qt::ISODate)));
        if (Prompts::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString folder = AbsoluteFileName(dialog.selectedFiles().constFirst());
        // The copy goes into a folder of its own, which the export makes readable by its owner
        // alone: an empty one chosen is made again that way, anything else is left alone.
        const QFileInfo there(folder);
        const bool emptyFolder =
            there.isDir() && !there.isSymLink() &&
            QDir(folder)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty();
        if (there.exists() && !emptyFolder) {
            Warn(QStringLiteral("%1 is already there and is not an empty folder: choose a new "
                                "folder for the patient's records.")
                     .arg(folder));
            return;
        }
        Call(
            m_client, this,
            [folder, emptyFolder, id = store::PatientId{patientId}](Worker& worker) {
                PatientExport done{LibraryClient::NotOpen(), {}};
                if (!worker.library)
                    return done;
                if (emptyFolder && !QDir().rmdir(folder)) {
                    done.files =
                        LibraryError{LibraryErrorKind::StorageFailed,
                                     QStringLiteral("%1 could not be used.").arg(folder), 0};
                    return done;
                }
                done.files = store::ExportPatient(*worker.library, id, folder);
                if (!done.files)
                    return done;
                auto records = worker.library->LoadPatientRecords(id);
                if (!records) {
                    done.files = records.Error();
                    return done;
                }
                done.records = std::move(records).Value();
                return done;
            },
            [this, folder](const PatientExport& done) {
                if (!done.files) {
                    Warn(QStringLiteral("The patient's records were not exported.\n%1")
                             .arg(done.files.Error().message));
                    return;
                }
                // Each visit as it prints, beside its case file, on the run's paper.
                const QPageLayout paper = m_printing.Printer().pageLayout();
                const store::PatientRecords& records = *done.records;
                QDir into(folder);
                int pdfs = 0;
                for (const store::StoredVisit& stored : records.visits) {
                    const QString day = store::DateText(stored.visit.content.date);
                    QString name = QStringLiteral("visit-%1.pdf").arg(day);
                    for (int n = 2; into.exists(name); ++n)
                        name = QStringLiteral("visit-%1-%2.pdf").arg(day).arg(n);
                    const ReportRequest report{
                        store::ToCaseRecord(records.patient.particulars, stored.visit.content),
                        name.toStdString()};
                    QString reason;
                    if (!PrintService::ExportPdf(report, into.filePath(name), &reason, paper)) {
                        Warn(QStringLiteral("The patient's printed visits were not all "
                                            "exported: %1 of %2 are in %3.\n%4")
                                 .arg(pdfs)
                                 .arg(records.visits.size())
                                 .arg(folder, reason));
                        return;
                    }
                    ++pdfs;
                }
                Tell(QStringLiteral("The records of %1 are in %2: their particulars, and %3 as "
                                    "case files and as printed (PDF).\n\nThese files are not "
                                    "encrypted: anyone who gets them can read them. Hand them "
                                    "over safely, and delete your copy when it has served.")
                         .arg(Named(records.patient), folder,
                              Count(qint64(records.visits.size()), "visit", "visits")));
            });
    });
}

void LibraryCare::ErasePatient(const QString& patientId) {
    const store::PatientId id{patientId};
    Call(
        m_client, this,
        LibraryClient::WithLibrary(
            [id](store::CaseLibrary& library) -> LibraryResult<store::Patient> {
                return library.LoadPatient(id);
            }),
        [this](const LibraryResult<store::Patient>& loaded) {
            if (!loaded) {
                Warn(loaded.Error().message);
                return;
            }
            const store::Patient& patient = loaded.Value();
            const Confirmation confirmation = ConfirmationFor(patient);
            QDialog dialog(m_window);
            dialog.setWindowTitle(QStringLiteral("Erase Patient"));
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(WordWrapped(QStringLiteral("Erase %1 and every visit of theirs "
                                                         "from the library?")
                                              .arg(Named(patient)),
                                          &dialog));
            layout->addWidget(WarningRow(
                QStringLiteral("This cannot be undone. Only a dated mark that a patient was "
                               "erased stays in the library.\n\nBackups made before now still "
                               "hold the patient: restoring one of them brings the patient "
                               "back."),
                QStringLiteral("erasureWarning"), &dialog));
            auto* label = WordWrapped(confirmation.label, &dialog);
            layout->addWidget(label);
            auto* typed = new QLineEdit(&dialog);
            typed->setObjectName(QStringLiteral("confirmName"));
            label->setBuddy(typed);
            layout->addWidget(typed);
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
            QPushButton* erase =
                buttons->addButton(QStringLiteral("&Erase"), QDialogButtonBox::DestructiveRole);
            erase->setObjectName(QStringLiteral("erase"));
            // Enter erases only once what was typed matches: until then the button is off.
            erase->setEnabled(false);
            erase->setDefault(true);
            buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
            connect(typed, &QLineEdit::textChanged, erase, [erase, confirmation](const QString& t) {
                erase->setEnabled(Folded(t) == confirmation.expected);
            });
            connect(erase, &QPushButton::clicked, &dialog, &QDialog::accept);
            connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            layout->addWidget(buttons);
            if (Prompts::Exec(dialog) != QDialog::Accepted)
                return;
            if (Folded(typed->text()) != confirmation.expected) {
                Warn(QStringLiteral("What was typed does not match %1: nothing was erased.")
                         .arg(Named(patient)));
                return;
            }
            Call(m_client, this,
                 LibraryClient::WithLibrary(
                     [id = patient.id, revision = patient.revision](store::CaseLibrary& library) {
                         return library.ErasePatient(id, revision);
                     }),
                 [this](const LibraryResult<store::ErasureOutcome>& erased) {
                     if (!erased) {
                         if (erased.Error().kind == LibraryErrorKind::Conflict)
                             emit LibraryChanged();
                         Warn(
                             QStringLiteral("Nothing was erased.\n%1").arg(erased.Error().message));
                         return;
                     }
                     emit LibraryChanged();
                     QString text = QStringLiteral("The patient is erased, with %1.")
                                        .arg(Count(erased.Value().visits, "visit", "visits"));
                     if (!erased.Value().logCleared)
                         text += QStringLiteral(
                             "\n\nAnother program is reading the library, so copies of the "
                             "erased records may stay in its log until that program closes it.");
                     if (erased.Value().logCleared)
                         Tell(text);
                     else
                         Warn(text);
                 });
        });
}

} // namespace quendral
