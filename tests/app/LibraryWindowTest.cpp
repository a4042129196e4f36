// The case library in the window, against a real library file and real encryption: making and
// unlocking a library, importing case files, a visit opened into the sheet, saved back, saved
// by two programs at once, followed up, locked away and exported, and what never leaves the
// library in the clear.

#include "LibraryTestSupport.h"
#include "ProgramFixture.h"
#include "app/library/LibrarySession.h"
#include "app/session/CaseSession.h"
#include "app/session/QuendralDoc.h"
#include "store/CaseFile.h"
#include "store/CaseLibrary.h"
#include "store/Passphrase.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>

using namespace quendral;
using namespace quendral::test;

namespace {

const QString kPassphrase = QStringLiteral("correct horse battery staple");

using store::test::Secret;

CaseRecord Record(const std::string& caseNumber, const std::string& name, int day) {
    CaseRecord record = FreshCase({2026, 3, day});
    record.caseNumber = caseNumber;
    record.patientName = name;
    record.address = "Rue des Écoles 4, Lyon";
    record.prescription = "Natrum muriaticum 200C";
    record.ticks[2] = record.ticks[40] = record.ticks[120] = true;
    record.analysisDone = true;
    record.symptomsSelected = "3";
    record.analysisResult = "Natrum Mur 200C\r\nSepia 30C\r\n";
    return record;
}

QByteArray Encoded(const CaseRecord& record) {
    QString problem;
    return EncodeCaseFile(record, &problem);
}

// Every file under `folder`, with its bytes.
QMap<QString, QByteArray> FilesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, ReadFile(path));
    }
    return files;
}

// Clicks the button of a message box that bears `text`.
PromptRecorder::Answer Click(const QString& text) {
    return [text](QDialog& dialog) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                button->click();
                return 0;
            }
        }
        qWarning("no button %s", qPrintable(text));
        return int(QMessageBox::Cancel);
    };
}

} // namespace

class LibraryWindowTest : public QObject, public ProgramFixture {
    Q_OBJECT

    // What the library's questions were asked and answer.
    QStringList m_unlockAnswers; // passphrases typed, in order; none left: Cancel
    int m_unlockAsked = 0;
    int m_codesShown = 0;

    QString LibraryPath() const {
        return m_home->FilePath(QStringLiteral("data/quendral/library.sqlite"));
    }
    LibrarySession* Library() const { return m_app->Library(); }
    CQuendralDoc* Document() const { return m_app->Document(); }

    void AnswerQuestions() {
        LibrarySession::Questions questions;
        questions.unlock = [this](QWidget*, const QString&,
                                  const QString&) -> std::optional<UnlockAnswer> {
            ++m_unlockAsked;
            if (m_unlockAnswers.isEmpty())
                return std::nullopt;
            return UnlockAnswer{Secret(m_unlockAnswers.takeFirst()), false};
        };
        questions.newLibrary = [this](QWidget*,
                                      const QString& offered) -> std::optional<NewLibraryAnswer> {
            if (offered != LibraryPath())
                qWarning("offered %s", qPrintable(offered));
            return NewLibraryAnswer{offered, Secret(kPassphrase)};
        };
        questions.showRecoveryCode = [this](QWidget*, const crypto::SecretBytes& code) {
            if (code.Size() > 0)
                ++m_codesShown;
        };
        questions.newPassphrase = [](QWidget*) { return std::optional<crypto::SecretBytes>(); };
        questions.lockAfterMinutes = [](QWidget*, int) { return std::optional<int>(); };
        Library()->SetQuestions(std::move(questions));
        Library()->SetKdfCost(crypto::kCheapestKdfCost);
    }

    // The library as a second program sees it.
    std::unique_ptr<store::CaseLibrary> Other() {
        auto opened = store::CaseLibrary::Open(LibraryPath());
        if (!opened)
            return nullptr;
        auto library = std::move(opened.Value());
        if (!library->Unlock(Secret(kPassphrase)))
            return nullptr;
        return library;
    }

    // A new library with `records` imported, each from a case file of its own.
    void MakeLibrary(const std::vector<CaseRecord>& records) {
        Trigger(cmd::kLibraryNew);
        QVERIFY(Library()->IsUnlocked());
        QStringList files;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QString path = Case(QStringLiteral("import%1.doc").arg(i));
            QVERIFY(WriteFile(path, Encoded(records[i])));
            files << path;
        }
        if (!files.isEmpty())
            Library()->ImportFiles(files);
    }

    store::VisitId OnlyVisit() {
        auto other = Other();
        const auto overview = other->Overview();
        if (!overview || overview.Value().visits.size() != 1)
            return {};
        return overview.Value().visits.front().id;
    }

    // Types into a field of the sheet as the practitioner does.
    void Type(int control, const QString& text) {
        QWidget* field = View()->Control(control);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(field))
            lines->selectAll();
        else
            QFAIL("no text field");
        QTest::keyClicks(field, text);
    }

    // A visit of Jane Doe open on the sheet with "mine" typed as its prescription, which another
    // program (handed back) has meanwhile saved with "theirs".
    std::unique_ptr<store::CaseLibrary> VisitChangedElsewhere(store::VisitId* visit) {
        MakeLibrary({Record("17", "Jane Doe", 5)});
        *visit = OnlyVisit();
        Library()->OpenVisit(*visit);
        auto other = Other();
        store::Visit theirs = other->LoadVisit(*visit).Value().visit;
        theirs.content.prescription = "theirs";
        if (!other->SaveVisit(theirs))
            return nullptr;
        Type(ctl::kPrescription, QStringLiteral("mine"));
        return other;
    }

    void SaveAndWait() {
        Trigger(cmd::kFileSave);
        QTRY_VERIFY(!Document()->IsModified());
    }

private slots:
    void init() {
        OpenHome();
        m_unlockAnswers.clear();
        m_unlockAsked = 0;
        m_codesShown = 0;
        QVERIFY(WriteFile(ProfilePath(), kProfileWithoutBackupReminder));
        StartProgram();
        AnswerQuestions();
    }
    void cleanup() { CloseHome(); }

    // A new library shows its recovery code once and then its patients; an imported case
    // opens into the sheet under the patient's name and the visit's date, saves back into the
    // library, and opens again with the edit after the library was locked. The same file
    // imported again is known. Nothing of the visit reaches the recently-used list, the
    // profile or a print job's name.
    void importOpenEditSaveReopen() {
        MakeLibrary({Record("17", "Jane Doe", 5)});
        QCOMPARE(m_codesShown, 1);
        QVERIFY(Library()->PatientsWindow() && Library()->PatientsWindow()->isVisible());
        QCOMPARE(Message(), QStringLiteral("Imported: 1\nAlready in the library: 0\nRefused: 0"));
        Library()->ImportFiles({Case(QStringLiteral("import0.doc"))});
        QCOMPARE(Message(1), QStringLiteral("Imported: 0\nAlready in the library: 1\nRefused: 0"));

        const store::VisitId visit = OnlyVisit();
        QVERIFY(!visit.IsNull());
        Library()->OpenVisit(visit);
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jane Doe"));
        QCOMPARE(ShownTitle(), QStringLiteral("Jane Doe \u2013 2026-03-05 - Quendral"));
        QCOMPARE(QString::fromStdString(m_app->Session()->Report().fileName),
                 QStringLiteral("Quendral visit 2026-03-05"));
        FileDialogSeen seen;
        m_prompts->Queue(Choose(Case(QStringLiteral("visit.pdf")), &seen));
        Trigger(cmd::kFileExportPdf);
        QCOMPARE(seen.proposedName, QStringLiteral("Quendral visit 2026-03-05.pdf"));

        Type(ctl::kPrescription, QStringLiteral("Sepia 30C"));
        QVERIFY(Document()->IsModified());
        SaveAndWait();
        QCOMPARE(Other()->LoadVisit(visit).Value().visit.content.prescription, "Sepia 30C");

        Library()->Lock();
        QCOMPARE(Field(ctl::kPatientName), QString());
        QVERIFY(!Library()->PatientsWindow()->isVisible());
        m_unlockAnswers << kPassphrase;
        Library()->OpenVisit(visit);
        QCOMPARE(m_unlockAsked, 1);
        QCOMPARE(Field(ctl::kPrescription), QStringLiteral("Sepia 30C"));

        QVERIFY(Recent().isEmpty());
        Stop();
        const QByteArray profile = ReadFile(ProfilePath());
        QVERIFY(profile.contains("Library="));
        QVERIFY(!profile.contains("Jane"));
        QVERIFY(!profile.contains("2026-03-05"));
    }

    // A folder's case files go in one by one, read as Open reads them: what Open refuses is
    // refused in the same words, and the summary counts every file.
    void importFolderRefusesAsOpenDoes() {
        MakeLibrary({});
        const QString folder = m_home->FilePath(QStringLiteral("import"));
        QVERIFY(WriteFile(folder + QStringLiteral("/a.doc"), Encoded(Record("17", "Jane Doe", 5))));
        QVERIFY(WriteFile(folder + QStringLiteral("/b.doc"), Encoded(Record("18", "John Roe", 6))));
        const QString notes = Case(QStringLiteral("notes.doc"));
        QVERIFY(WriteFile(notes, "not a case"));
        m_prompts->messages.clear();
        m_prompts->Queue(Choose(folder));
        Trigger(cmd::kLibraryImportFolder);
        QCOMPARE(Message(), QStringLiteral("Imported: 2\nAlready in the library: 0\nRefused: 0"));
        QCOMPARE(Other()->Overview().Value().patients.size(), std::size_t{2});

        m_prompts->messages.clear();
        Library()->ImportFiles({notes, folder + QStringLiteral("/a.doc")});
        QVERIFY(!m_app->OpenDocumentFile(notes));
        QCOMPARE(Message(),
                 QStringLiteral("Imported: 0\nAlready in the library: 1\nRefused: 1\n\n") +
                     Message(1));
    }

    // A follow-up starts from the last visit: the particulars and ticks as they were, today's
    // date, nothing analysed; it is in the library only once saved, as a visit of its own.
    void followUpVisit() {
        MakeLibrary({Record("17", "Jane Doe", 5)});
        const store::VisitId first = OnlyVisit();
        Library()->OpenVisit(first);
        const IndicationTicks ticks = View()->Ticks();
        Trigger(cmd::kLibraryFollowUp);
        QCOMPARE(View()->Ticks(), ticks);
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jane Doe"));
        QVERIFY(!View()->AnalysisDone());
        QCOMPARE(Field(ctl::kAnalysisResult), QString());
        QCOMPARE(Field(ctl::kPrescription), QString());
        const QDate today = QDate::currentDate();
        QCOMPARE(m_app->Session()->Commit().date,
                 (CaseDate{today.year(), today.month(), today.day()}));
        QVERIFY(Document()->IsModified());
        QCOMPARE(Other()->Overview().Value().visits.size(), std::size_t{1});

        SaveAndWait();
        const auto overview = Other()->Overview().Value();
        QCOMPARE(overview.visits.size(), std::size_t{2});
        QCOMPARE(overview.patients.size(), std::size_t{1});
        QCOMPARE(Other()->LoadVisit(first).Value().visit.content,
                 store::VisitContentOf(Record("17", "Jane Doe", 5)));
    }

    // A visit saved by another program since the sheet read it is never overwritten unasked:
    // the save says so, and each answer does what it says.
    void conflictAsksAndEachAnswerDoesWhatItSays_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("stored"); // the visit's prescription afterwards
        QTest::addColumn<int>("visits");     // visits in the library afterwards
        QTest::addColumn<QString>("shown");  // the sheet's prescription afterwards
        QTest::addColumn<bool>("modified");
        QTest::newRow("keep mine") << "Keep Mine as a New Visit"
                                   << "theirs" << 2 << "mine" << false;
        QTest::newRow("reload") << "Reload"
                                << "theirs" << 1 << "theirs" << false;
        QTest::newRow("overwrite") << "Overwrite"
                                   << "mine" << 1 << "mine" << false;
        QTest::newRow("cancel") << "Cancel"
                                << "theirs" << 1 << "mine" << true;
    }
    void conflictAsksAndEachAnswerDoesWhatItSays() {
        QFETCH(QString, choice);
        QFETCH(QString, stored);
        QFETCH(int, visits);
        QFETCH(QString, shown);
        QFETCH(bool, modified);
        store::VisitId visit;
        const auto other = VisitChangedElsewhere(&visit);
        QVERIFY(other);
        m_prompts->messages.clear();
        m_prompts->Queue(Click(choice));
        Trigger(cmd::kFileSave);
        QTRY_VERIFY(!m_prompts->messages.empty());
        QCOMPARE(Message(), QStringLiteral("This visit was changed in another program since you "
                                           "opened it."));
        QTRY_COMPARE(Document()->IsModified(), modified);
        QTest::qWait(50);
        QCOMPARE(Document()->IsModified(), modified);
        QCOMPARE(QString::fromStdString(other->LoadVisit(visit).Value().visit.content.prescription),
                 stored);
        QCOMPARE(int(other->Overview().Value().visits.size()), visits);
        QCOMPARE(Field(ctl::kPrescription), shown);
    }

    // The same when the save is the answer to "Save changes?" before another visit opens:
    // the question is answered before the other visit takes the sheet.
    void conflictWhileSavingChangesBeforeAnotherVisit() {
        MakeLibrary({Record("17", "Jane Doe", 5), Record("18", "John Roe", 6)});
        const auto overview = Other()->Overview().Value();
        const store::VisitId jane = overview.visits[0].patientId == overview.patients[0].patient.id
                                        ? overview.visits[0].id
                                        : overview.visits[1].id;
        const store::VisitId john =
            jane == overview.visits[0].id ? overview.visits[1].id : overview.visits[0].id;
        Library()->OpenVisit(jane);
        auto other = Other();
        store::Visit theirs = other->LoadVisit(jane).Value().visit;
        theirs.content.prescription = "theirs";
        QVERIFY(other->SaveVisit(theirs));
        Type(ctl::kPrescription, QStringLiteral("mine"));

        m_prompts->QueueButton(QMessageBox::Yes);
        m_prompts->Queue(Click(QStringLiteral("Keep Mine as a New Visit")));
        Library()->OpenVisit(john);
        QCOMPARE(other->Overview().Value().visits.size(), std::size_t{3});
        QCOMPARE(other->LoadVisit(jane).Value().visit.content.prescription, "theirs");
        QCOMPARE(Field(ctl::kPatientName),
                 QString::fromStdString(other->LoadVisit(john).Value().patient.particulars.name));
        QVERIFY(!Document()->IsModified());
    }

    // The idle time running out while a question is open (the practitioner walked away from
    // the conflict's question): the lock waits until the question is answered, then keeps
    // what was asked for and takes the visit off the screen.
    void idleLockWaitsForTheOpenQuestion() {
        store::VisitId visit;
        const auto other = VisitChangedElsewhere(&visit);
        QVERIFY(other);

        auto* idle = Library()->findChild<QTimer*>(QStringLiteral("idleLock"));
        QVERIFY(idle);
        bool unlockedWhileAsked = false;
        const PromptRecorder::Answer keepMine = Click(QStringLiteral("Keep Mine as a New Visit"));
        m_prompts->Queue([&](QDialog& dialog) {
            idle->start(0);
            QTest::qWait(50);
            unlockedWhileAsked = Library()->IsUnlocked();
            return keepMine(dialog);
        });
        Trigger(cmd::kFileSave);
        QTRY_VERIFY(!Library()->IsUnlocked());
        QVERIFY(unlockedWhileAsked);
        QCOMPARE(Field(ctl::kPrescription), QString());
        QCOMPARE(other->LoadVisit(visit).Value().visit.content.prescription, "theirs");
        const auto visits = other->Overview().Value().visits;
        QCOMPARE(visits.size(), std::size_t{2});
        const store::VisitId mine = visits[0].id == visit ? visits[1].id : visits[0].id;
        QCOMPARE(other->LoadVisit(mine).Value().visit.content.prescription, "mine");
    }

    // Locking (the idle time's doing, or the practitioner's) takes the visit off the screen
    // and keeps its unsaved changes sealed; the next unlock offers them back.
    void lockKeepsUnsavedChangesSealed() {
        MakeLibrary({Record("17", "Jane Doe", 5)});
        Library()->OpenVisit(OnlyVisit());
        Type(ctl::kPatientName, QStringLiteral("Zenobia Quartermaine"));

        Library()->Lock();
        QCOMPARE(Field(ctl::kPatientName), QString());
        QCOMPARE(ShownTitle(), QStringLiteral("Untitled - Quendral"));
        QVERIFY(!Document()->IsModified());
        const QMap<QString, QByteArray> files = FilesUnder(m_home->Path());
        bool sealedCopy = false;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (it.key().startsWith(Case(QString())))
                continue; // the case files the library was made from
            QVERIFY2(!it.value().contains("Zenobia"), qPrintable(it.key()));
            QVERIFY2(!it.value().contains("Jane Doe"), qPrintable(it.key()));
            sealedCopy = sealedCopy || (it.key().contains(QLatin1String("/recovery/")) &&
                                        it.key().endsWith(QLatin1String(".case")));
        }
        QVERIFY(sealedCopy);

        m_unlockAnswers << kPassphrase;
        m_prompts->messages.clear();
        m_prompts->QueueButton(QMessageBox::Yes);
        Trigger(cmd::kLibraryPatients);
        QVERIFY(Message().startsWith(QStringLiteral(
            "The changes to the visit of Zenobia Quartermaine of 2026-03-05 were not saved.")));
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Zenobia Quartermaine"));
        QVERIFY(Document()->IsModified());
    }

    // The idle time is the practitioner's: a key or a click puts it off.
    void idleTimeRestartsOnInput() {
        MakeLibrary({});
        auto* idle = Library()->findChild<QTimer*>(QStringLiteral("idleLock"));
        QVERIFY(idle);
        QVERIFY(idle->isActive());
        QCOMPARE(idle->interval(), 10 * 60 * 1000);
        idle->stop();
        QTest::keyClick(View()->Control(ctl::kAge), Qt::Key_5);
        QVERIFY(idle->isActive());
        Library()->Lock();
        QTest::keyClick(View()->Control(ctl::kAge), Qt::Key_5);
        QVERIFY(!idle->isActive());
    }

    // A wrong passphrase changes nothing on disk, the library included.
    void wrongPassphraseChangesNoFile() {
        MakeLibrary({Record("17", "Jane Doe", 5)});
        Library()->Lock();
        QVERIFY(Library()->Client().WaitForWorker(5000));
        const QMap<QString, QByteArray> before = FilesUnder(m_home->Path());
        m_unlockAnswers << QStringLiteral("wrong horse");
        Trigger(cmd::kLibraryPatients);
        QVERIFY(Library()->Client().WaitForWorker(5000));
        QCOMPARE(m_unlockAsked, 2); // asked again after the wrong one, then cancelled
        QVERIFY(!Library()->IsUnlocked());
        const QMap<QString, QByteArray> after = FilesUnder(m_home->Path());
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // Add to Library takes the open case file as saved; a patient with the same case number
    // and name is the practitioner's to choose, never merged unasked.
    void addToLibraryAsksAboutTheMatch_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("patients");
        QTest::newRow("same patient") << "Add to Jane Doe" << 1;
        QTest::newRow("new patient") << "New Patient" << 2;
    }
    void addToLibraryAsksAboutTheMatch() {
        QFETCH(QString, answer);
        QFETCH(int, patients);
        MakeLibrary({Record("17", "Jane Doe", 5)});
        const QString file = Case(QStringLiteral("second.doc"));
        QVERIFY(WriteFile(file, Encoded(Record("17", "Jane Doe", 9))));
        QVERIFY(m_app->OpenDocumentFile(file));
        m_prompts->messages.clear();
        m_prompts->Queue(Click(answer));
        Trigger(cmd::kLibraryAddCase);
        QCOMPARE(Message(), QStringLiteral("Add this visit to Jane Doe (case 17), or keep it as a "
                                           "new patient?"));
        const auto overview = Other()->Overview().Value();
        QCOMPARE(int(overview.patients.size()), patients);
        QCOMPARE(overview.visits.size(), std::size_t{2});
        QCOMPARE(ShownTitle(), QStringLiteral("Jane Doe \u2013 2026-03-09 - Quendral"));
    }

    // Export Visit writes the imported file itself while the visit is unchanged, and the case
    // afresh once it was edited; owner-only either way.
    void exportVisit() {
        const CaseRecord original = Record("17", "Jane Doe", 5);
        MakeLibrary({original});
        const store::VisitId visit = OnlyVisit();
        const QString exported = Case(QStringLiteral("exported.doc"));
        m_prompts->Queue(Choose(exported));
        Library()->ExportVisitOf(visit);
        QCOMPARE(ReadFile(exported), Encoded(original));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(exported).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);

        // Changes on the sheet are saved first when the practitioner says so, else left out.
        Library()->OpenVisit(visit);
        Type(ctl::kPrescription, QStringLiteral("Sepia 30C"));
        const QString edited = Case(QStringLiteral("edited.doc"));
        m_prompts->QueueButton(QMessageBox::Yes);
        m_prompts->Queue(Choose(edited));
        Trigger(cmd::kLibraryExportVisit);
        QVERIFY(!Document()->IsModified());
        DecodedCaseFile decoded = DecodeCaseFile(ReadFile(edited));
        QCOMPARE(decoded.outcome, DecodedCaseFile::Outcome::Case);
        QCOMPARE(decoded.record.prescription, std::string("Sepia 30C"));

        Type(ctl::kPrescription, QStringLiteral("Arnica 200C"));
        const QString asSaved = Case(QStringLiteral("as-saved.doc"));
        m_prompts->QueueButton(QMessageBox::No);
        m_prompts->Queue(Choose(asSaved));
        Trigger(cmd::kLibraryExportVisit);
        QVERIFY(Document()->IsModified());
        decoded = DecodeCaseFile(ReadFile(asSaved));
        QCOMPARE(decoded.record.prescription, std::string("Sepia 30C"));
    }

    // The patients window reaches what others carry out: Compare Visits opens the comparison
    // of the patient's latest two visits, and Record Consent the consent question, each over
    // the main window.
    void patientsWindowReachesComparisonAndConsent() {
        MakeLibrary({Record("17", "Jane Doe", 5)});
        {
            auto other = Other();
            QVERIFY(other);
            const auto overview = other->Overview();
            QVERIFY(overview && overview.Value().patients.size() == 1);
            store::VisitContent later = store::VisitContentOf(Record("17", "Jane Doe", 19));
            QVERIFY(other->AddVisit(overview.Value().patients.front().patient.id, later));
        }
        Library()->RefreshOverview();
        auto* table = Library()->PatientsWindow()->findChild<QAbstractItemView*>(
            QStringLiteral("patientTable"));
        QVERIFY(table);
        QTRY_COMPARE(table->model()->rowCount(), 1);
        table->setCurrentIndex(table->model()->index(0, 0));

        QStringList seen;
        m_prompts->Queue([&seen](QDialog& dialog) {
            const auto choosers = dialog.findChildren<QComboBox*>();
            seen << dialog.objectName() << dialog.windowTitle();
            for (QComboBox* chooser : choosers)
                seen << chooser->objectName() + QLatin1Char('=') + chooser->currentText();
            return int(QDialog::Rejected);
        });
        const int before = m_prompts->dialogs;
        auto* compare =
            Library()->PatientsWindow()->findChild<QPushButton*>(QStringLiteral("compareVisits"));
        QVERIFY(compare);
        // The second visit reaches the window with the refresh, which answers from the worker.
        QTRY_VERIFY(compare->isEnabled());
        compare->click();
        QTRY_COMPARE(m_prompts->dialogs, before + 1);
        QCOMPARE(seen.value(0), QStringLiteral("comparisonWindow"));
        QVERIFY2(seen.value(1).contains(QStringLiteral("Jane Doe")), qPrintable(seen.join('|')));
        const auto chosen = [&seen](const QString& chooser, const QString& date) {
            return std::any_of(seen.begin(), seen.end(), [&](const QString& item) {
                return item.startsWith(chooser + QLatin1Char('=')) && item.contains(date);
            });
        };
        // The earlier visit first, the later second: the latest two, in order of date.
        QVERIFY2(chosen(QStringLiteral("firstVisit"), QStringLiteral("1. ")) &&
                     chosen(QStringLiteral("secondVisit"), QStringLiteral("2. ")),
                 qPrintable(seen.join('|')));

        QString consent;
        m_prompts->Queue([&consent](QDialog& dialog) {
            if (dialog.findChild<QWidget*>(QStringLiteral("consentDate")))
                consent =
                    dialog.objectName().isEmpty() ? QStringLiteral("consent") : dialog.objectName();
            return int(QDialog::Rejected);
        });
        QVERIFY(QMetaObject::invokeMethod(
            Library()->PatientsWindow()->findChild<QAction*>(QStringLiteral("recordConsent")),
            "trigger"));
        QTRY_VERIFY(!consent.isEmpty());
    }
};

QTEST_MAIN(LibraryWindowTest)
#include "LibraryWindowTest.moc"
