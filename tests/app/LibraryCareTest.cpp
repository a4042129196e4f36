// The library's care from the window: backups made, verified and restored, the reminder, the
// visits as CSV and a patient's rights, each on a real library (made at the cheapest key cost)
// opened in the LibraryClient's worker, every box answered through the prompt recorder. What
// the store and the command line do on their own is tested with them; here, what the window
// adds: its questions, what it tells, what it keeps, and that it leaves nothing half done.

#include "app/library/LibraryCare.h"

#include "LibraryTestSupport.h"
#include "PromptRecorder.h"
#include "TestHome.h"
#include "app/library/LibraryClient.h"
#include "app/print/PrintService.h"
#include "app/shell/Profile.h"
#include "store/BackupFile.h"
#include "store/Passphrase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>
#include <sys/stat.h>

using namespace quendral;
using namespace quendral::store;
using quendral::test::PromptRecorder;
using quendral::test::ReadFile;
using quendral::test::TestHome;
using quendral::test::WriteFile;

namespace {

// Works LibraryCare on a real library file with two patients and three visits, then checks the
// boxes, the written files and the library itself. For each test, init creates that library,
// closes it and opens it again inside the LibraryClient's worker, and the tests reach it there
// through InWorker. LibraryCare's longer actions return before they are finished, so a test waits
// for a message, a dialog count or a signal before it looks at the result. The answers to the
// boxes are queued in the PromptRecorder before the action starts.
constexpr int kWaitMs = 60000;
// Has spaces and letters outside ASCII, so the passphrase must be encoded the same way when the
// library is made, unlocked and restored.
const QString kPassphrase = QStringLiteral("Kolibri über Åland");
// The ö takes two bytes in UTF-8. Searches for the whole name therefore depend on the files
// holding UTF-8, and the erasure test uses a spelling with a plain o as its near miss.
const std::string kName = "Ingrid Lindström";

using store::test::Secret;

// Gives a case dated in March 2026 on the given day. The name and the address are what the export
// tests search for later, so changing them here means changing those searches too.
CaseRecord Case(const std::string& caseNumber, const std::string& name, int day) {
    CaseRecord record = FreshCase({2026, 3, day});
    record.caseNumber = caseNumber;
    record.patientName = name;
    record.address = "Rue des Écoles 4, Lyon";
    record.homePhone = "+33 4 72 00 00 00";
    record.prescription = "Natrum muriaticum 200C";
    record.ticks[2] = record.ticks[40] = record.ticks[120] = true;
    return record;
}

// Keeps the permission bits and drops the file's type. A file that is missing gives 0, which
// cannot pass for 0600 or 0700.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every file of a folder and its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden files and subfolders are included, so a leftover temporary file in the library's
    // folder would show as a difference. The map is keyed by path, so comparing two snapshots
    // compares both names and contents.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(file, ReadFile(file));
    }
    return files;
}

// Answers a file chooser with `path`.
PromptRecorder::Answer Choose(const QString& path) {
    // The path is captured by value, because the answer runs long after this function has
    // returned. A dialog that is no file chooser is rejected, which ends the action as if
    // cancelled.
    return [path](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->selectFile(path);
        return int(QDialog::Accepted);
    };
}

// Answers the question for a passphrase: types it into the dialog's hidden field.
PromptRecorder::Answer Type(const QString& passphrase) {
    return [passphrase](QDialog& dialog) {
        const auto fields = dialog.findChildren<QLineEdit*>();
        for (QLineEdit* field : fields) {
            // The field is found by its hidden echo and not by a name, so this answer fits
            // whichever dialog asks for a passphrase.
            if (field->echoMode() == QLineEdit::Password) {
                field->setText(passphrase);
                // As a person would: through OK, where the dialog takes what was typed.
                if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                    buttons->button(QDialogButtonBox::Ok)->click();
                else
                    dialog.accept();
                // The dialog's own result is passed on, since the OK button may have refused what
                // was typed. Returning Accepted here regardless would hide that.
                return dialog.result();
            }
        }
        return int(QDialog::Rejected);
    };
}

} // namespace

// Everything below is built anew by init for each test and data row, so no test sees a library, a
// profile or a reminder state left by another.
class LibraryCareTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QTemporaryDir> m_files; // backups and exports, outside the library's folder
    std::unique_ptr<LibraryClient> m_client;
    std::unique_ptr<PrintService> m_printing;
    std::unique_ptr<QWidget> m_window;
    LibraryCare* m_care = nullptr; // a child of the window
    QString m_library;
    // LibraryCare is given the text of this id, while calls on the library itself take the whole
    // id.
    PatientId m_ingrid;

    QString File(const QString& name) const { return m_files->filePath(name); }
    QString LibraryFolder() const { return QFileInfo(m_library).absolutePath(); }

    // Runs `work` in the library's worker and waits for its value.
    template <class Work> auto InWorker(Work work) {
        using Value = std::invoke_result_t<Work&, LibraryClient::Worker&>;
        // Empty until the callback has run, which tells "no answer yet" apart from a value such as
        // false.
        std::optional<Value> out;
        m_client->Run(std::move(work), [&out](Value value) { out.emplace(std::move(value)); });
        // The callback holds a reference to the local above, so returning early with the work
        // still pending would leave it pointing at a dead variable. There would be no value to
        // return either, so the whole run is stopped.
        if (!QTest::qWaitFor([&] { return out.has_value(); }, kWaitMs))
            qFatal("the library's worker did not answer");
        return std::move(*out);
    }

    // The result is unwrapped without a check, so this may be called only while the worker's
    // library is open and unlocked.
    LibraryOverview Overview() {
        return InWorker(
            [](LibraryClient::Worker& worker) { return worker.library->Overview().Value(); });
    }

    // Writes the backup directly and not through LibraryCare, so nothing is noted in the profile.
    // The test of damaged backups relies on that when it expects no verified backup at the end.
    LibraryResult<BackupSummary> Backup(const QString& file) {
        return InWorker([file](LibraryClient::Worker& worker) {
            return WriteBackupFile(*worker.library, file);
        });
    }

    // The count is a total over the recorder's life. After a first action with one message, the
    // wait for the second action asks for 2.
    static bool WaitForMessages(const PromptRecorder& recorder, std::size_t count) {
        return QTest::qWaitFor([&] { return recorder.messages.size() >= count; }, kWaitMs);
    }

private slots:
    void init() {
        m_home = std::make_unique<TestHome>();
        QVERIFY(m_home->IsValid());
        // Set before the care, the client or a Profile is made, so that paths worked out from HOME
        // lead into the temporary folder.
        qputenv("HOME", QFile::encodeName(m_home->Path()));
        m_files = std::make_unique<QTemporaryDir>();
        m_library = m_home->FilePath(QStringLiteral("data/quendral/library.sqlite"));
        {
            // The library made here lives only within these braces, so it is closed before the
            // worker opens the same file.
            auto made =
                CaseLibrary::Create(m_library, Secret(kPassphrase), crypto::kCheapestKdfCost);
            QVERIFY(made);
            CaseLibrary& library = *made.Value().library;
            const auto ingrid = library.AddPatient(ParticularsOf(Case("101", kName, 3)));
            const auto bertil = library.AddPatient(ParticularsOf(Case("102", "Bertil Nyqvist", 4)));
            QVERIFY(ingrid && bertil);
            m_ingrid = ingrid.Value().id;
            // Two visits of one day: their printouts need names of their own.
            for (const auto& [patient, day] :
                 {std::pair{m_ingrid, 3}, std::pair{m_ingrid, 3}, std::pair{bertil.Value().id, 4}})
                QVERIFY(library.AddVisit(patient, VisitContentOf(Case("", "", day))));
        }
        m_client = std::make_unique<LibraryClient>();
        // The path is copied into the lambda, so the worker's code does not reach into the test
        // object. The library is handed to the worker only once it is unlocked, and a failure of
        // either step comes back as false.
        const bool unlocked = InWorker([path = m_library](LibraryClient::Worker& worker) {
            auto opened = CaseLibrary::Open(path);
            if (!opened || !opened.Value()->Unlock(Secret(kPassphrase)))
                return false;
            worker.library = std::move(opened).Value();
            return true;
        });
        QVERIFY(unlocked);
        m_printing = std::make_unique<PrintService>();
        m_window = std::make_unique<QWidget>();
        // The window owns the care, so destroying the window is enough to destroy both.
        m_care = new LibraryCare(*m_client, *m_printing, m_window.get());
    }

    void cleanup() {
        // The order matters. The care was given the client and the print service by reference, so
        // it goes first, with its window. The client follows, and the folders are removed only
        // when nothing works in them.
        m_window.reset();
        m_client.reset();
        m_printing.reset();
        m_files.reset();
        m_home.reset();
    }

    // --- Backups -------------------------------------------------------------------------------

    void backUpThenVerify() {
        PromptRecorder recorder;
        const QString file = File(QStringLiteral("practice.qbk"));
        recorder.Queue(Choose(file));
        // One second is taken off in case the time is stored in whole seconds. A backup begun at
        // 10:00:05.7 and stored as 10:00:05 is still later than the limit of 10:00:04.7.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        m_care->BackUp();
        QVERIFY(WaitForMessages(recorder, 1));
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Information);
        // These are the numbers init put in: two patients, with two visits for one and one for the
        // other.
        QVERIFY2(recorder.messages.back().text.contains(u"2 patients, 3 visits"),
                 qPrintable(recorder.messages.back().text));
        QCOMPARE(ModeOf(file), mode_t(0600));
        // Kept in the profile, where the reminder of the next run finds it.
        Profile profile(Profile::DefaultPath());
        // A new Profile object reads the file from disk, so this shows that the time was really
        // saved and not just held in memory.
        profile.Load();
        QVERIFY(profile.LastVerifiedBackup());
        QVERIFY(*profile.LastVerifiedBackup() >= before);
        // No patient's name may end up in the profile, which is not encrypted. The search text
        // stops before the ö, so it does not depend on how that letter is encoded.
        QVERIFY(!ReadFile(Profile::DefaultPath()).contains("Lindstr"));

        // Only the file is queued and no passphrase, because verifying does not ask for one.
        recorder.Queue(Choose(file));
        m_care->VerifyBackup();
        QVERIFY(WaitForMessages(recorder, 2));
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Information);
        QVERIFY2(
            recorder.messages.back().text.contains(u"2 patients, 3 visits and 0 erasure marks"),
            qPrintable(recorder.messages.back().text));
    }

    void damagedBackupRefused_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut") << "cut"
                             << "cut short";
        QTest::newRow("flipped") << "flip"
                                 << "damaged";
        QTest::newRow("appended") << "append"
                                  << "added after its end";
    }

    void damagedBackupRefused() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString good = File(QStringLiteral("good.qbk"));
        QVERIFY(Backup(good));
        QByteArray bytes = ReadFile(good);
        // Each damage is as small as it can be: the last byte goes, one bit in the middle changes
        // (a byte 41 hex becomes 40), or a single zero byte is added. The three must be told apart
        // in the message, as each row expects a reason of its own.
        if (damage == u"cut")
            bytes.chop(1);
        else if (damage == u"flip")
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
        else
            bytes.append('\0');
        const QString bad = File(QStringLiteral("bad.qbk"));
        QVERIFY(WriteFile(bad, bytes));
        PromptRecorder recorder;
        recorder.Queue(Choose(bad));
        m_care->VerifyBackup();
        QVERIFY(WaitForMessages(recorder, 1));
        // The report must be a warning, so that a refused file cannot be taken for a good one at a
        // glance.
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Warning);
        QVERIFY2(recorder.messages.back().text.contains(reason),
                 qPrintable(recorder.messages.back().text));
        // A refused backup is no verified one.
        Profile profile(Profile::DefaultPath());
        profile.Load();
        QVERIFY(!profile.LastVerifiedBackup());
    }

    void restoreReplacesTheLibrary() {
        const QString file = File(QStringLiteral("practice.qbk"));
        QVERIFY(Backup(file));
        // Since the backup: a patient more, and another passphrase.
        const bool changed = InWorker([](LibraryClient::Worker& worker) {
            // Both changes must succeed, as the checks after the restore rest on them: the patient
            // count shows whose data is there, and the passphrase shows whose key.
            return worker.library->AddPatient(ParticularsOf(Case("103", "Later Patient", 5)))
                       .Ok() &&
                   worker.library
                       ->ChangePassphrase(Secret(QStringLiteral("another one")),
                                          crypto::kCheapestKdfCost)
                       .Ok();
        });
        QVERIFY(changed);

        PromptRecorder recorder;
        QSignalSpy replaced(m_care, &LibraryCare::LibraryReplaced);
        // The answers follow the order of the boxes: which file, the passphrase and the consent to
        // replace. The passphrase is the one the backup was made under, not the one the library
        // has by now.
        recorder.Queue(Choose(file));
        recorder.Queue(Type(kPassphrase));
        recorder.QueueButton(QMessageBox::Yes);
        m_care->Restore();
        // The first message is the question and the second is the report after the restore.
        QVERIFY(WaitForMessages(recorder, 2));
        QCOMPARE(replaced.count(), 1);
        const QString question = recorder.messages.at(0).text;
        QVERIFY2(
            question.startsWith(
                QStringLiteral("Replace the library at %1 with the backup of ").arg(m_library)),
            qPrintable(question));
        QVERIFY2(question.contains(u"(2 patients, 3 visits)?"), qPrintable(question));
        QCOMPARE(recorder.messages.at(1).icon, QMessageBox::Information);

        // Opened again, locked; the backup's passphrase opens it, and the later patient is gone.
        const auto unlocked = InWorker([](LibraryClient::Worker& worker) {
            // A library that is missing or still unlocked counts as a failure, so that the Unlock
            // below really tests the passphrase against a locked library.
            if (!worker.library || worker.library->IsUnlocked())
                return false;
            return worker.library->Unlock(Secret(kPassphrase)).Ok();
        });
        QVERIFY(unlocked);
        // With the later patient there had been three.
        QCOMPARE(Overview().patients.size(), std::size_t(2));
    }

    void failedRestoreLeavesTheLibrary() {
        const QString file = File(QStringLiteral("practice.qbk"));
        QVERIFY(Backup(file));
        // Taken after the backup, which is written to another folder, so any difference found
        // later comes from the failed restore.
        const auto before = Snapshot(LibraryFolder());
        PromptRecorder recorder;
        QSignalSpy replaced(m_care, &LibraryCare::LibraryReplaced);
        // With the wrong passphrase the question to replace is never reached, so no button is
        // queued. The dialogs are the chooser, the passphrase and the passphrase once more.
        recorder.Queue(Choose(file));
        recorder.Queue(Type(QStringLiteral("not the passphrase")));
        recorder.Queue([](QDialog&) { return int(QDialog::Rejected); }); // asked again: given up
        m_care->Restore();
        // No message comes in this case, so the dialogs are counted instead.
        QVERIFY(QTest::qWaitFor([&] { return recorder.dialogs == 3; }, kWaitMs));
        // The last dialog may close while the worker is still busy. Without this wait, the
        // snapshot could be taken too early to catch a late change.
        QVERIFY(m_client->WaitForWorker(kWaitMs));
        QCOMPARE(replaced.count(), 0);
        QVERIFY(recorder.messages.empty());
        QCOMPARE(Snapshot(LibraryFolder()), before);
        QCOMPARE(Overview().patients.size(), std::size_t(2)); // still open, still unlocked
    }

    void reminder_data() {
        QTest::addColumn<int>("days"); // -1: never chosen
        QTest::addColumn<int>("age");  // of the last verified backup, in days; -1: none
        QTest::addColumn<bool>("reminded");
        QTest::newRow("no backup yet") << -1 << -1 << true;
        // The default period is a week, so a backup 8 days old is overdue and one of 6 days is
        // not. With a chosen period of 30 days, the same 8 days are in time.
        QTest::newRow("older than the default week") << -1 << 8 << true;
        QTest::newRow("within the default week") << -1 << 6 << false;
        QTest::newRow("within the period chosen") << 30 << 8 << false;
        // Zero turns the reminder off altogether, even when there is no verified backup at all.
        QTest::newRow("never remind") << 0 << -1 << false;
    }

    void reminder() {
        QFETCH(int, days);
        QFETCH(int, age);
        QFETCH(bool, reminded);
        Profile profile(Profile::DefaultPath());
        // For -1 nothing is set, so the profile has no value and the default applies. Zero is a
        // real choice and is stored.
        if (days >= 0)
            profile.SetBackupReminderDays(days);
        if (age >= 0)
            profile.SetLastVerifiedBackup(QDateTime::currentDateTimeUtc().addDays(-age));
        // The test's Profile and the care share nothing but the file, so the settings have to be
        // on disk before the check.
        QVERIFY(profile.Save());

        PromptRecorder recorder;
        QSignalSpy notices(m_care, &LibraryCare::Notice);
        // Queued for every row. Where no reminder is due, the answer is simply left over.
        recorder.QueueButton(QMessageBox::No);
        // Called twice to tell the two kinds of reminder apart: when one is due, two notices must
        // come but only one box. Each row has a new LibraryCare, so the box may appear again in
        // the next row.
        m_care->CheckBackupReminder();
        m_care->CheckBackupReminder();
        QCOMPARE(notices.count(), reminded ? 2 : 0);
        // The box once a run, the status line each time.
        QCOMPARE(recorder.messages.size(), std::size_t(reminded ? 1 : 0));
    }

    void reminderPeriodChosen() {
        PromptRecorder recorder;
        recorder.Queue([](QDialog& dialog) {
            auto* days = dialog.findChild<QSpinBox*>(QStringLiteral("reminderDays"));
            // The answer also checks that the dialog opens with the default. If it does not, the
            // dialog is rejected, nothing is stored and the last comparison fails.
            if (!days || days->value() != LibraryCare::kDefaultReminderDays)
                return int(QDialog::Rejected);
            days->setValue(0);
            return int(QDialog::Accepted);
        });
        // The profile is read straight after this call, so the choice must be saved by the time it
        // returns.
        m_care->SetReminderDays();
        Profile profile(Profile::DefaultPath());
        profile.Load();
        // The zero must come back as a stored value, different from an empty optional, which would
        // bring the default back.
        QCOMPARE(profile.BackupReminderDays(), std::optional<int>(0));
    }

    // --- Exports -------------------------------------------------------------------------------

    void csvExport_data() {
        QTest::addColumn<bool>("anonymised");
        QTest::newRow("whole") << false;
        QTest::newRow("anonymised") << true;
    }

    void csvExport() {
        QFETCH(bool, anonymised);
        const QString file = File(QStringLiteral("visits.csv"));
        PromptRecorder recorder;
        QString notice;
        // The widgets are found by their object names. If one is missing, the dialog is rejected,
        // no message follows and the wait below fails. The notice is copied out here because the
        // label goes away with the dialog.
        recorder.Queue([&](QDialog& dialog) {
            auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("csvFile"));
            auto* leaveOut = dialog.findChild<QCheckBox*>(QStringLiteral("anonymised"));
            auto* shown = dialog.findChild<QLabel*>(QStringLiteral("csvNotice"));
            if (!path || !leaveOut || !shown)
                return int(QDialog::Rejected);
            notice = shown->text();
            path->setText(file);
            leaveOut->setChecked(anonymised);
            return int(QDialog::Accepted);
        });
        m_care->ExportCsv();
        QVERIFY(WaitForMessages(recorder, 1));
        QVERIFY2(notice.contains(u"A CSV file is not encrypted: anyone who gets the file can "
                                 u"read it."),
                 qPrintable(notice));
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Information);
        QCOMPARE(ModeOf(file), mode_t(0600));
        const QByteArray csv = ReadFile(file);
        // Counting line ends gives 1 for the names and 3 for the visits. This holds only as long
        // as no field has such a line end within it.
        QCOMPARE(csv.count("\r\n"), 4); // the column names and three visits
        // One comparison serves both rows: the name must be there in the whole export and absent
        // from the anonymised one.
        QCOMPARE(csv.contains(QByteArray::fromStdString(kName)), !anonymised);
        QCOMPARE(csv.contains("Rue des"), !anonymised);
        // The case number stays in both kinds of export, in quotes.
        QVERIFY(csv.contains("\"101\""));
    }

    // --- A patient's rights --------------------------------------------------------------------

    void consentRecordedAndCleared() {
        // A day other than today, so that the stored date cannot be mistaken for the one the
        // dialog offers by itself.
        const QDate day = QDate::currentDate().addDays(-30);
        PromptRecorder recorder;
        QSignalSpy changed(m_care, &LibraryCare::LibraryChanged);
        recorder.Queue([day](QDialog& dialog) {
            auto* date = dialog.findChild<QDateEdit*>(QStringLiteral("consentDate"));
            // With no consent recorded yet, the dialog has to open on today's date.
            if (!date || date->date() != QDate::currentDate())
                return int(QDialog::Rejected);
            date->setDate(day);
            return int(QDialog::Accepted);
        });
        m_care->RecordConsent(m_ingrid.text);
        // The wait notices only a signal that comes after it has begun, so RecordConsent must
        // return before the change is announced.
        QVERIFY(changed.wait(kWaitMs));
        // Reads the date back from the library itself, since the dialog could show a date that was
        // never stored.
        const auto consent = [this] {
            return InWorker([id = m_ingrid](LibraryClient::Worker& worker) {
                return worker.library->LoadPatient(id).Value().particulars.consentDate;
            });
        };
        QCOMPARE(consent(), std::optional<CaseDate>(CaseDate{day.year(), day.month(), day.day()}));

        recorder.Queue([day](QDialog& dialog) {
            auto* date = dialog.findChild<QDateEdit*>(QStringLiteral("consentDate"));
            auto* none = dialog.findChild<QRadioButton*>(QStringLiteral("noConsent"));
            // The dialog must now open on the recorded day, which shows that it loads the
            // patient's consent first.
            if (!date || date->date() != day || !none)
                return int(QDialog::Rejected);
            none->setChecked(true);
            return int(QDialog::Accepted);
        });
        m_care->RecordConsent(m_ingrid.text);
        QVERIFY(changed.wait(kWaitMs));
        QCOMPARE(consent(), std::nullopt);
        QVERIFY(recorder.messages.empty());
    }

    void patientExported() {
        // Checked at the start, so that a missing tool is reported as such and not as an empty PDF
        // much later.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (Debian package poppler-utils) reads the PDFs back");
        // An empty folder chosen is taken, and made its owner's alone.
        const QString folder = File(QStringLiteral("copy"));
        QVERIFY(QDir().mkpath(folder));
        // The folder starts with mode 0705, open for others to list and enter. The export has to
        // narrow it to 0700, so the later check cannot pass by chance.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
        PromptRecorder recorder;
        recorder.Queue(Choose(folder));
        m_care->ExportPatient(m_ingrid.text);
        QVERIFY(WaitForMessages(recorder, 1));
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Information);
        QVERIFY2(recorder.messages.back().text.contains(u"not encrypted"),
                 qPrintable(recorder.messages.back().text));
        QCOMPARE(ModeOf(folder), mode_t(0700));

        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        // One for each of the patient's two visits; the other patient's visit must not be among
        // them.
        QCOMPARE(files.filter(QStringLiteral(".doc")).size(), 2);
        QVERIFY(files.contains(QStringLiteral("particulars.txt")));
        // Both visits are of one day, so the second one gets "-2" in its name. It is listed first
        // because the names are sorted and a hyphen comes before a full stop.
        const QStringList pdfs{QStringLiteral("visit-2026-03-03-2.pdf"),
                               QStringLiteral("visit-2026-03-03.pdf")};
        QCOMPARE(files.filter(QStringLiteral(".pdf")), pdfs);
        for (const QString& pdf : pdfs) {
            QCOMPARE(ModeOf(QDir(folder).filePath(pdf)), mode_t(0600));
            QProcess text;
            text.start(QStringLiteral("pdftotext"),
                       {QDir(folder).filePath(pdf), QStringLiteral("-")});
            QVERIFY(text.waitForFinished(kWaitMs));
            // Finding the name shows that the page has readable text on it, and that the visit was
            // printed with its patient's particulars.
            QVERIFY2(QString::fromUtf8(text.readAllStandardOutput())
                         .contains(QString::fromStdString(kName)),
                     qPrintable(pdf));
        }
    }

    void erasureConfirmedByName() {
        // The id has to be readable in the file beforehand, or its absence after the erasure would
        // prove nothing. SQLite may still keep recent changes in the "-wal" file, so either place
        // will do.
        const QByteArray id = m_ingrid.text.toUtf8();
        QVERIFY(ReadFile(m_library).contains(id) ||
                ReadFile(m_library + QStringLiteral("-wal")).contains(id));
        PromptRecorder recorder;
        QSignalSpy changed(m_care, &LibraryCare::LibraryChanged);
        // Makes an answer that types a name and notes whether that enables the button. It then
        // accepts the dialog in any case, so the name is also tested behind the button.
        const auto typeName = [](const QString& typed, bool* enabled) {
            return [typed, enabled](QDialog& dialog) {
                auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("confirmName"));
                auto* erase = dialog.findChild<QPushButton*>(QStringLiteral("erase"));
                if (!field || !erase)
                    return int(QDialog::Rejected);
                field->setText(typed);
                *enabled = erase->isEnabled();
                // As a click would, whether the button lets it or not.
                dialog.accept();
                return dialog.result();
            };
        };
        // Starts as true, so the false expected below can only have been set by the answer.
        bool enabled = true;
        // A plain o in place of the ö is already another name, so a comparison that ignores
        // accents would fail here.
        recorder.Queue(typeName(QStringLiteral("Ingrid Lindstrom"), &enabled));
        m_care->ErasePatient(m_ingrid.text);
        QVERIFY(WaitForMessages(recorder, 1));
        QVERIFY(!enabled);
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Warning);
        QVERIFY(recorder.messages.back().text.contains(u"nothing was erased"));
        QCOMPARE(Overview().patients.size(), std::size_t(2));
        // A refused erasure must not announce a change.
        QCOMPARE(changed.count(), 0);

        recorder.Queue(
            typeName(QStringLiteral("  ") + QString::fromStdString(kName) + u' ', &enabled));
        m_care->ErasePatient(m_ingrid.text);
        QVERIFY(WaitForMessages(recorder, 2));
        QVERIFY(enabled);
        QCOMPARE(recorder.messages.back().icon, QMessageBox::Information);
        QVERIFY2(recorder.messages.back().text.contains(u"2 visits"),
                 qPrintable(recorder.messages.back().text));
        // Read right after the message, so the change has to be announced before the report is
        // shown.
        QCOMPARE(changed.count(), 1);
        const LibraryOverview overview = Overview();
        QCOMPARE(overview.patients.size(), std::size_t(1));
        QVERIFY(overview.patients.front().patient.id != m_ingrid);
        // Searches each file in the library's folder, side files included, for the bytes of the id
        // and the name. It is not enough that the patient is gone from the overview, because
        // deleted rows can stay in a database's free space.
        for (const auto& [file, bytes] : Snapshot(LibraryFolder()).asKeyValueRange()) {
            QVERIFY2(!bytes.contains(id), qPrintable(file));
            QVERIFY2(!bytes.contains(QByteArray::fromStdString(kName)), qPrintable(file));
        }
    }
};

QTEST_MAIN(LibraryCareTest)
#include "LibraryCareTest.moc"
