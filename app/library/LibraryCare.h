#pragma once

// Looking after the case library from the window: backups (made, verified, restored, and a
// reminder when the last one is old), the visits as a spreadsheet, and a patient's rights
// (the day of their consent, a copy of their records, their erasure). Every call to the
// library runs in the LibraryClient's worker through the same store functions as the command
// line; every question and answer is a modal box through Prompts.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace quendral {

class LibraryClient;
class PrintService;

// Where the two settings of backups are kept from run to run: a time and a number, never
// anything of a patient.
class BackupSettings {
public:
    virtual ~BackupSettings() = default;
    // When the newest backup that was read back whole was made; empty when none was.
    virtual std::optional<QDateTime> LastVerifiedBackup() const = 0;
    // Days after which the window reminds of a backup; 0 never.
    virtual int BackupReminderDays() const = 0;
    // Each false, with the reason, when the setting could not be kept.
    virtual bool SetLastVerifiedBackup(const QDateTime& madeAt, QString* error) = 0;
    virtual bool SetBackupReminderDays(int days, QString* error) = 0;
};

// The settings in the program's profile, read afresh at each question and written at once
// under the profile's lock, so that every window of the program sees the same ones.
class ProfileBackupSettings : public BackupSettings {
public:
    explicit ProfileBackupSettings(QString profilePath);
    std::optional<QDateTime> LastVerifiedBackup() const override;
    int BackupReminderDays() const override;
    bool SetLastVerifiedBackup(const QDateTime& madeAt, QString* error) override;
    bool SetBackupReminderDays(int days, QString* error) override;

private:
    QString m_path;
};

class LibraryCare : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultReminderDays = 7;

    // `window` is the parent of every box. Without `settings` they are kept in the profile at
    // Profile::DefaultPath().
    LibraryCare(LibraryClient& client, PrintService& printing, QWidget* window,
                std::unique_ptr<BackupSettings> settings = nullptr);
    ~LibraryCare() override;

    // Library > Back Up...: the whole library into a file chosen, owner-only, then read back
    // from the disk; only then is it a verified backup, whose time is kept.
    void BackUp();
    // A backup file checked to its end with the open library's key, nothing restored.
    void VerifyBackup();
    // A backup, opened with its passphrase or recovery code and checked whole, in the open
    // library's place once the practitioner has confirmed what it holds. The library is then
    // closed for it and opened again, locked: LibraryReplaced follows, whether it was replaced
    // or not. A backup refused before that (a wrong passphrase, a damaged file) leaves the
    // library open as it was.
    void Restore();
    // After each unlock: when the last verified backup is older than the period chosen, Notice
    // says so and, once a run, a box offers to back up now.
    void CheckBackupReminder();
    // Asks the period of the reminder.
    void SetReminderDays();
    // Every visit as a row of a CSV file, on request without names and contacts, after the
    // dialog has said that the file is not encrypted.
    void ExportCsv();

    // A patient's rights, for the patient browser.
    void RecordConsent(const QString& patientId);
    // Particulars and every visit as a case file, and each visit's printout as a PDF, into a
    // new folder.
    void ExportPatient(const QString& patientId);
    // Once their name has been typed: erased for good, a dated mark left in their place.
    void ErasePatient(const QString& patientId);

signals:
    // A line for the status bar.
    void Notice(const QString& text);
    // Something in the library changed (a patient's consent, an erasure): lists refresh.
    void LibraryChanged();
    // The library was closed and opened again, locked (a restore, done or refused): the
    // session asks for its passphrase again.
    void LibraryReplaced();

private:
    // Runs `then` with the open library's location once it is known to be unlocked; otherwise
    // says why nothing can be done.
    void WithUnlockedLibrary(std::function<void(const QString& location)> then);
    void Tell(const QString& text);
    void Warn(const QString& text);
    // Keeps the time of a verified backup when it is the newest; a sentence to add to the
    // message when it could not be kept.
    QString NoteVerifiedBackup(const QDateTime& madeAt);
    void AskRestore(const QString& location, const QString& file, const QString& problem);

    LibraryClient& m_client;
    PrintService& m_printing;
    QWidget* m_window;
    std::unique_ptr<BackupSettings> m_settings;
    bool m_reminded = false; // the box of the reminder was shown this run
};

} // namespace quendral
