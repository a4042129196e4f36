// A case is the practitioner's record: Save writes all of it, Open brings all of it back (or
// nothing, with the reason), nothing typed goes without a question, and a run that dies keeps
// its unsaved changes for the next start. The program is driven as main() runs it, and every
// modal box is answered through the prompt seam. The crash is a real process, killed.

#include "ProgramFixture.h"
#include "app/Commands.h"
#include "app/form/FormTemplate.h"
#include "app/form/IndicationControls.h"
#include "app/form/QuendralView.h"
#include "app/session/QuendralDoc.h"
#include "app/shell/CaseRecovery.h"
#include "engine/AssessmentEngine.h"
#include "report/qt/PainterSurface.h"
#include "store/CaseFile.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace quendral;
using quendral::test::Choose;
using quendral::test::ReadFile;
using quendral::test::WriteFile;

namespace {

// The particulars a practitioner types, by field, with letters from beyond Latin-1.
// clang-format off
const std::pair<int, const char*> kParticulars[] = {
    {ctl::kCaseNumber,   "2026/117"},
    {ctl::kPatientName,  "Łukasz Żółć"},
    {ctl::kAge,          "34"},
    {ctl::kHeight,       "182 cm"},
    {ctl::kWeight,       "78 kg"},
    {ctl::kAddress,      "Ulica Długa 5, 80-831 Gdańsk"},
    {ctl::kHomePhone,    "+48 58 555 01 23 ext. 4"},
    {ctl::kEmail,        "łukasz@example.org"},
    {ctl::kAnalyzedBy,   "Dr. Ἀσκληπιός"},
    {ctl::kPrescription, "Sulphur 30C, one dose\nReview in 4 weeks"},
};
// clang-format on

// Everything of the case a user can see or print: the fields, the marks, the date, the
// engine's totals and the report's placements (its header's clock aside).
struct SheetState {
    QStringList fields;
    QList<bool> marks;
    QDate date;
    std::int32_t selected = 0;
    std::array<std::int32_t, kMiasmCount> miasms{};
    RemedyTallies tallies{};
    bool analysisDone = false;
    std::vector<ReportPage> report;

    bool operator==(const SheetState&) const = default;
};

QString RecoveryFolder() {
    return CaseRecovery::DefaultFolder();
}

QStringList RecoveryCopies() {
    return QDir(RecoveryFolder()).entryList({QStringLiteral("*.case")}, QDir::Files);
}

// A case file as another run saved it, with `name` typed in.
QByteArray SavedCase(const char* name) {
    CaseRecord record = FreshCase({2026, 1, 5});
    record.patientName = name;
    QString problem;
    return EncodeCaseFile(record, &problem);
}

} // namespace

class CaseKeepingTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private:
    bool Asked(const QString& text) const {
        return std::any_of(m_prompts->messages.begin(), m_prompts->messages.end(),
                           [&](const auto& m) { return m.text == text; });
    }
    QCheckBox* Box(const Indication& indication) const {
        return qobject_cast<QCheckBox*>(View()->Control(ControlIdOf(indication)));
    }
    QDateEdit* DatePicker() const {
        return qobject_cast<QDateEdit*>(View()->Control(ctl::kDatePicker));
    }
    SheetState State() const {
        SheetState state;
        for (const SheetField& field : kSheetFields) {
            if (field.kept)
                state.fields << Field(field.controlId);
        }
        for (const Indication& indication : IndicationCatalogue)
            state.marks << Box(indication)->isChecked();
        state.date = DatePicker()->date();
        const AssessmentEngine engine = SheetEngine();
        state.selected = engine.SelectedCount();
        state.miasms = engine.MiasmTotals();
        state.tallies = engine.Tallies();
        state.analysisDone = engine.AnalysisDone();
        // On an A4 page at a printer's resolution, under the one name the file goes by.
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter page(&buffer);
        page.setResolution(600);
        page.setPageSize(QPageSize(QPageSize::A4));
        // With one header for every moment: its clock is no part of the case.
        const ReportRequest shown = View()->ReportToPrint(QStringLiteral("jones.doc"));
        PainterSurface measure(page);
        state.report = LayOutCaseReport(measure, shown, "header");
        return state;
    }
    // Types as the practitioner does: into the field, at the caret.
    void Type(int id, const QString& text) {
        QWidget* field = View()->Control(id);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->insert(text);
        else
            qobject_cast<QPlainTextEdit*>(field)->insertPlainText(text);
    }
    // Every particular, another date, every one of the 132 boxes, and ANALYZE when asked.
    void FillCase(bool analyse) {
        for (const auto& [id, text] : kParticulars)
            Type(id, QString::fromUtf8(text));
        DatePicker()->setDate(QDate(2025, 3, 9));
        for (const Indication& indication : IndicationCatalogue)
            Box(indication)->click();
        if (analyse)
            Analyze();
    }
    bool Modified() const { return m_app->Document()->IsModified(); }
    // Starts the program with the disclaimer accepted and `answers` queued for what follows.
    bool StartWith(const QStringList& arguments,
                   std::initializer_list<QMessageBox::StandardButton> answers = {}) {
        m_app = std::make_unique<CQuendralApp>();
        m_prompts->QueueButton(QMessageBox::Yes);
        for (const QMessageBox::StandardButton answer : answers)
            m_prompts->QueueButton(answer);
        const bool started = m_app->InitInstance(arguments);
        if (SplashWindow* splash = SplashWindow::Current())
            splash->Dismiss();
        m_prompts->messages.erase(m_prompts->messages.begin()); // the disclaimer
        return started;
    }
    // A second program in a process of its own, at work on a case of `name` until it is
    // killed; true once its recovery copy is on disk.
    bool StartChild(QProcess& child, const QString& name) {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--work-until-killed"), name});
        QByteArray said;
        QDeadlineTimer deadline(30000);
        while (!said.contains("ready") && child.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            said += child.readAll();
        }
        return said.contains("ready");
    }
    static void Kill(QProcess& child) {
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
    }

private slots:
    void init() { OpenHome(); }
    void cleanup() { CloseHome(); }

    // However the case comes back (the Open dialog, the recently-used list, a drop, the
    // command line), it is the case that was saved: fields, marks, date, totals and report.
    void savedCaseComesBackWhole_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("analysed");
        for (const char* route : {"open", "recent", "drop", "command line"}) {
            QTest::addRow("%s, before ANALYZE", route) << route << false;
            QTest::addRow("%s, after ANALYZE", route) << route << true;
        }
    }
    void savedCaseComesBackWhole() {
        QFETCH(QString, route);
        QFETCH(bool, analysed);
        StartProgram();
        const SheetState fresh = State();
        FillCase(analysed);
        QVERIFY(Modified());
        QCOMPARE(ShownTitle(), QStringLiteral("Untitled* - Quendral"));
        const SheetState saved = State();
        QCOMPARE(saved.selected, 132);
        QCOMPARE(saved.analysisDone, analysed);
        const QString path = Case(QStringLiteral("jones.doc"));
        SaveAs(path);
        QCOMPARE(ShownTitle(), QStringLiteral("jones.doc - Quendral"));
        QVERIFY(!Modified());

        if (route == u"command line") {
            Stop();
            QVERIFY(StartWith({path}));
        } else {
            Trigger(cmd::kFileNew); // saved, so nothing is asked
            QCOMPARE(State(), fresh);
            if (route == u"open") {
                m_prompts->Queue(Choose(path));
                Trigger(cmd::kFileOpen);
            } else if (route == u"recent") {
                RecentEntries().at(0)->trigger();
            } else {
                QVERIFY(Drop({QUrl::fromLocalFile(path)}));
            }
        }
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message(0)));
        QCOMPARE(ShownTitle(), QStringLiteral("jones.doc - Quendral"));
        QVERIFY(!Modified());
        QCOMPARE(State(), saved);
        // And a second ANALYZE agrees with what the file kept.
        if (analysed) {
            Analyze();
            QCOMPARE(State(), saved);
            QVERIFY(!Modified());
        }
    }

    // New after any work: the sheet exactly as the program starts it.
    void newGivesTheSheetAsTheProgramStartsIt() {
        StartProgram();
        const SheetState fresh = State();
        QCOMPARE(fresh.date, QDate::currentDate());
        FillCase(true);
        qobject_cast<QPushButton*>(View()->Control(ctl::kSycosisButton))->click();
        View()->m_remedyCombo2->setCurrentIndex(5);
        View()->OnNotify(ctl::kRemedyList2, CQuendralView::Notification::CloseUp);
        QVERIFY(!Field(ctl::kMateriaMedica2).isEmpty());

        m_prompts->QueueButton(QMessageBox::No);
        Trigger(cmd::kFileNew);

        QCOMPARE(Message(0), QStringLiteral("Save changes to Untitled?"));
        QCOMPARE(State(), fresh);
        QVERIFY(!SheetEngine().AnalysisDone());
        for (int id : {ctl::kMiasmDescription, ctl::kMateriaMedica1, ctl::kMateriaMedica2,
                       ctl::kMateriaMedica3})
            QCOMPARE(Field(id), QString());
        QCOMPARE(View()->m_remedyCombo2->currentIndex(), 0);
        QCOMPARE(ShownTitle(), QStringLiteral("Untitled - Quendral"));
        QVERIFY(!Modified());
    }

    // Every way of leaving a changed case asks first; Cancel, and a Yes whose save does not
    // happen, keep the window and the case exactly as they were.
    void leavingAChangedCaseAsks_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("answer");
        for (const char* route : {"new", "open", "recent", "drop", "exit", "close"}) {
            for (const char* answer :
                 {"cancel", "no", "yes", "yes, save fails", "yes, save as cancelled"})
                QTest::addRow("%s, %s", route, answer) << route << answer;
        }
    }
    void leavingAChangedCaseAsks() {
        QFETCH(QString, route);
        QFETCH(QString, answer);
        const bool untitled = answer == u"yes, save as cancelled";
        const QString other = Case(QStringLiteral("other.doc"));
        const QString current = Case(QStringLiteral("current.doc"));
        StartProgram();
        SaveAs(other);
        if (untitled)
            Trigger(cmd::kFileNew);
        else
            SaveAs(current);
        const QByteArray savedBefore = ReadFile(current);
        if (answer == u"yes, save fails")
            QVERIFY(QFile::setPermissions(current, QFileDevice::ReadOwner));
        Type(ctl::kPatientName, QStringLiteral("Jane Doe"));
        qobject_cast<QCheckBox*>(View()->widget()->findChild<QCheckBox*>("symptom3"))->click();
        Analyze();
        const QString name = untitled ? QStringLiteral("Untitled") : QStringLiteral("current.doc");
        QCOMPARE(ShownTitle(), name + QStringLiteral("* - Quendral"));
        const SheetState worked = State();

        if (route == u"open")
            m_prompts->Queue(Choose(other));
        m_prompts->QueueButton(answer == u"cancel" ? QMessageBox::Cancel
                               : answer == u"no"   ? QMessageBox::No
                                                   : QMessageBox::Yes);
        if (untitled)
            m_prompts->Queue([](QDialog&) { return int(QDialog::Rejected); }); // Save As
        if (route == u"new") {
            Trigger(cmd::kFileNew);
        } else if (route == u"open") {
            Trigger(cmd::kFileOpen);
        } else if (route == u"recent") {
            const QList<QAction*> entries = RecentEntries();
            entries.back()->trigger(); // other.doc, the older one
        } else if (route == u"drop") {
            QVERIFY(Drop({QUrl::fromLocalFile(other)}));
        } else if (route == u"exit") {
            Trigger(cmd::kAppExit);
        } else {
            Frame()->close();
        }

        QVERIFY2(Asked(QStringLiteral("Save changes to %1?").arg(name)), qPrintable(Message(0)));
        const auto& question = m_prompts->messages.front();
        QCOMPARE(question.caption, QStringLiteral("Quendral"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const bool wentAhead = answer == u"no" || answer == u"yes";
        if (!wentAhead) {
            QVERIFY(Frame()->isVisible());
            QCOMPARE(ShownTitle(), name + QStringLiteral("* - Quendral"));
            QCOMPARE(State(), worked);
            QVERIFY(Modified());
        } else if (route == u"exit" || route == u"close") {
            QVERIFY(!Frame()->isVisible());
        } else if (route == u"new") {
            QCOMPARE(ShownTitle(), QStringLiteral("Untitled - Quendral"));
            QCOMPARE(State().selected, 0);
        } else {
            QCOMPARE(ShownTitle(), QStringLiteral("other.doc - Quendral"));
        }
        if (answer == u"yes, save fails")
            QVERIFY2(Asked(QStringLiteral("Access to %1 was denied.").arg(current)),
                     qPrintable(Message(1)));
        if (untitled)
            return;
        const DecodedCaseFile file = DecodeCaseFile(ReadFile(current));
        QCOMPARE(file.outcome, DecodedCaseFile::Outcome::Case);
        if (answer == u"yes") {
            QCOMPARE(file.record.patientName, std::string("Jane Doe"));
            QVERIFY(file.record.analysisDone);
        } else {
            QCOMPARE(ReadFile(current), savedBefore);
        }
    }

    // Reading the reference texts, printing and looking are no changes to the case, and nor is
    // an ANALYZE that only warns that nothing is ticked: no question at exit, no copy against a
    // crash.
    void lookingIsNoChange() {
        StartProgram();
        SaveAs(Case(QStringLiteral("jones.doc")));
        Analyze();
        QCOMPARE(Message(0), QStringLiteral("PLEASE SELECT AT LEAST ONE SYMPTOM"));
        m_prompts->messages.clear();
        QVERIFY(!Modified());
        qobject_cast<QPushButton*>(View()->Control(ctl::kPsoraButton))->click();
        View()->m_remedyCombo1->setCurrentIndex(3);
        View()->OnNotify(ctl::kRemedyList1, CQuendralView::Notification::CloseUp);
        Type(ctl::kMateriaMedica1, QStringLiteral(" my own note"));
        Trigger(cmd::kFilePrintPreview);
        ClosePreview();
        QVERIFY(!Modified());
        QCOMPARE(ShownTitle(), QStringLiteral("jones.doc - Quendral"));
        Trigger(cmd::kFileNew);
        QVERIFY(m_prompts->messages.empty());
    }

    // A file that is no case this version reads is refused by name and reason, and nothing
    // changes: not the sheet, not the title, not the list, not the file.
    void filesThatAreNoCaseChangeNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray good = SavedCase("Ann");
        QByteArray newer = good;
        newer.replace("\"version\": 1", "\"version\": 7");
        QJsonObject root = QJsonDocument::fromJson(good).object();
        QJsonObject indications = root.value("indications").toObject();
        indications.insert("symptoms", QJsonArray{"3. Allergies", "113. Hiccups"});
        root.insert("indications", indications);
        const QByteArray unknown = QJsonDocument(root).toJson();
        QByteArray huge = good;
        huge.replace("\"Ann\"", "\"" + QByteArray(kMaxCaseTextLength + 1, 'A') + "\"");
        // clang-format off
        QTest::newRow("word processor document")
            << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0') << "%1 is not a Quendral case file.";
        QTest::newRow("cut short")          << good.left(good.size() / 2)
                                            << "%1 could not be opened: the file is damaged or cut short (";
        QTest::newRow("newer version")      << newer
                                            << "%1 could not be opened: it was saved by a newer version of Quendral (case file version 7; this version reads version 1).";
        QTest::newRow("unknown indication") << unknown
                                            << "%1 could not be opened: it names an indication this version does not know (\"113. Hiccups\").";
        QTest::newRow("absurd field")       << huge
                                            << "%1 could not be opened: the entry \"particulars/name\" is too long (100001 characters";
        // clang-format on
    }
    void filesThatAreNoCaseChangeNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString bad = Case(QStringLiteral("bad.doc"));
        QVERIFY(WriteFile(bad, content));
        const utimbuf old{978350400, 978350400}; // 2001-01-01 12:00 UTC
        QCOMPARE(::utime(QFile::encodeName(bad).constData(), &old), 0);
        StartProgram();
        const QString current = Case(QStringLiteral("current.doc"));
        Type(ctl::kPatientName, QStringLiteral("Jane Doe"));
        SaveAs(current);
        const SheetState before = State();

        m_prompts->Queue(Choose(bad));
        Trigger(cmd::kFileOpen);

        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message(0).startsWith(message.arg(bad)), qPrintable(Message(0)));
        QCOMPARE(State(), before);
        QCOMPARE(ShownTitle(), QStringLiteral("current.doc - Quendral"));
        QCOMPARE(m_app->RecentFiles().Files(), QStringList{current});
        QCOMPARE(ReadFile(bad), content);
        QCOMPARE(QFileInfo(bad).lastModified().toSecsSinceEpoch(), qint64(978350400));
    }

    // The versions before kept no case: their files are empty, and opening one changes the
    // name and nothing else. A sheet it does not hold is then a change to be saved.
    void emptyFileOfEarlierVersionsChangesOnlyTheName_data() {
        QTest::addColumn<bool>("worked");
        QTest::newRow("blank sheet") << false;
        QTest::newRow("sheet with a case") << true;
    }
    void emptyFileOfEarlierVersionsChangesOnlyTheName() {
        QFETCH(bool, worked);
        const QString empty = Case(QStringLiteral("old.doc"));
        QVERIFY(WriteFile(empty, QByteArray()));
        StartProgram();
        if (worked) {
            FillCase(true);
            m_prompts->QueueButton(QMessageBox::No);
        }
        const SheetState before = State();
        QVERIFY(m_app->OpenDocumentFile(empty));
        QCOMPARE(State(), before);
        QCOMPARE(ShownTitle(), worked ? QStringLiteral("old.doc* - Quendral")
                                      : QStringLiteral("old.doc - Quendral"));
        QCOMPARE(QFileInfo(empty).size(), 0);
    }

    // Health data: a new case file is its owner's alone; an existing one keeps what its owner
    // chose; no temporary file is left beside it.
    void caseFilePermissions() {
        StartProgram();
        const QString fresh = Case(QStringLiteral("new.doc"));
        SaveAs(fresh);
        QCOMPARE(QFileInfo(fresh).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser);

        const QString shared = Case(QStringLiteral("shared.doc"));
        QVERIFY(WriteFile(shared, QByteArray()));
        const auto chosen = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(shared, chosen));
        SaveAs(shared);
        QCOMPARE(QFileInfo(shared).permissions(), chosen);
        QVERIFY(ReadFile(shared).startsWith(kCaseFileStart));
        QCOMPARE(QDir(Case(QString())).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A save that cannot finish says why and leaves the file as it was.
    void failedSaveLeavesTheOldFileWhole_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("disk full") << "disk full";
        QTest::newRow("read-only file system") << "read-only file system";
        QTest::newRow("folder gone") << "folder gone";
    }
    void failedSaveLeavesTheOldFileWhole() {
        QFETCH(QString, kind);
        const QString folder = Case(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(folder));
        const bool mounted = kind != u"folder gone";
        if (mounted) {
            if (::geteuid() != 0)
                QSKIP("only root can mount a small file system");
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") !=
                0)
                QSKIP("no tmpfs can be mounted here");
            m_mounted = folder;
        }
        const QString path = folder + QStringLiteral("/jones.doc");
        StartProgram();
        Type(ctl::kPatientName, QStringLiteral("Jane Doe"));
        SaveAs(path);
        const QByteArray saved = ReadFile(path);
        QVERIFY(!saved.isEmpty());

        // The longest text a case may hold, more than the small file system has room for.
        Type(ctl::kPrescription, QString(kMaxCaseTextLength, u'x'));
        QString expected;
        if (kind == u"disk full") {
            expected = path + QStringLiteral(" could not be saved: the disk is full.");
        } else if (kind == u"read-only file system") {
            QCOMPARE(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY, "size=64k"),
                     0);
            expected = path + QStringLiteral(" could not be saved: the file system is read-only.");
        } else {
            QVERIFY(QDir(folder).removeRecursively());
            expected = path + QStringLiteral(" could not be saved: the folder ") + folder +
                       QStringLiteral(" does not exist.");
        }
        Trigger(cmd::kFileSave);

        QCOMPARE(Message(0), expected);
        QVERIFY(Modified());
        QCOMPARE(ShownTitle(), QStringLiteral("jones.doc* - Quendral"));
        if (mounted) {
            QCOMPARE(ReadFile(path), saved);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"jones.doc"});
        } else {
            QVERIFY(!QFileInfo::exists(folder)); // a mistyped folder is not made
        }
    }

    // A run killed with unsaved changes leaves them behind; the next start offers them, and
    // whichever way the user answers, the copy is gone afterwards.
    void killedRunIsOfferedBack_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restored") << true;
        QTest::newRow("declined") << false;
    }
    void killedRunIsOfferedBack() {
        QFETCH(bool, restore);
        QProcess child;
        QVERIFY(StartChild(child, QStringLiteral("Jane Doe")));
        QCOMPARE(RecoveryCopies().size(), 1);
        const QString copy = RecoveryFolder() + u'/' + RecoveryCopies().front();
        QCOMPARE(QFileInfo(copy).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QFileInfo(RecoveryFolder()).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        Kill(child);

        QVERIFY(StartWith({}, {restore ? QMessageBox::Yes : QMessageBox::No}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message(0).startsWith(
                     QStringLiteral("Quendral stopped before the changes to Untitled were saved.")),
                 qPrintable(Message(0)));
        QCOMPARE(m_prompts->messages.front().buttons, QMessageBox::Yes | QMessageBox::No);
        if (!restore) {
            QCOMPARE(Field(ctl::kPatientName), QString());
            QVERIFY(RecoveryCopies().isEmpty());
            return;
        }
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jane Doe"));
        QVERIFY(View()->widget()->findChild<QCheckBox*>("symptom3")->isChecked());
        QCOMPARE(SheetEngine().SelectedCount(), 1);
        QCOMPARE(ShownTitle(), QStringLiteral("Untitled* - Quendral"));
        // The killed run's copy has become this run's, until the case is saved.
        QCOMPARE(RecoveryCopies().size(), 1);
        QVERIFY(!RecoveryFolder().isEmpty() && !QFileInfo::exists(copy));
        SaveAs(Case(QStringLiteral("jane.doc")));
        QVERIFY(RecoveryCopies().isEmpty());
    }

    // Two programs at work at once each keep their own copy; a start offers only the copy of
    // the one that died.
    void runsAtWorkTogetherKeepTheirOwnCopies() {
        QProcess anna;
        QProcess bert;
        QVERIFY(StartChild(anna, QStringLiteral("Anna")));
        QVERIFY(StartChild(bert, QStringLiteral("Bert")));
        QCOMPARE(RecoveryCopies().size(), 2);
        Kill(anna);
        QVERIFY(StartWith({}, {QMessageBox::Yes}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Anna"));
        Kill(bert);
    }

    // A copy that cannot be read is put aside, named once, and nothing of it is left in the
    // way of later starts: not the copy under its own name, not its lock.
    void damagedCopyIsPutAsideWithItsLock() {
        QVERIFY(QDir().mkpath(RecoveryFolder()));
        const QString run = RecoveryFolder() + QStringLiteral("/1-2-3");
        QVERIFY(WriteFile(run + QStringLiteral(".case"),
                          "{\"format\": \"Quendral recovery copy\", \"version\": 1,"));
        QVERIFY(WriteFile(run + QStringLiteral(".lock"), ""));
        QVERIFY(StartWith({}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message(0).contains(run + QStringLiteral(".case.unreadable")),
                 qPrintable(Message(0)));
        QCOMPARE(QDir(RecoveryFolder()).entryList(QDir::Files),
                 QStringList{"1-2-3.case.unreadable"});
    }

    // A clean end takes the copy away; an end the system forces (a logout's SIGTERM) asks
    // nobody and keeps it.
    void copyGoesWithACleanExitAndStaysWhenTheSystemEndsTheRun() {
        StartProgram();
        Type(ctl::kPatientName, QStringLiteral("Jane Doe"));
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryCopies().size(), 1, 10000);
        m_prompts->QueueButton(QMessageBox::No);
        Trigger(cmd::kAppExit);
        QVERIFY(!Frame()->isVisible());
        QVERIFY(RecoveryCopies().isEmpty());
        m_app->ExitInstance();
        m_app.reset();

        StartProgram();
        Type(ctl::kPatientName, QStringLiteral("Jon Roe"));
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        // Only a safety net, should the signal never be seen: the test would otherwise hang.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 128 + SIGTERM);
        QVERIFY(m_prompts->messages.empty());
        m_app->ExitInstance();
        m_app.reset();
        QCOMPARE(RecoveryCopies().size(), 1);

        QVERIFY(StartWith({}, {QMessageBox::Yes}));
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jon Roe"));
    }
};

// The other program of the crash tests: starts as a user would, types a name, ticks "3.
// Allergies", says "ready" once its recovery copy is on disk, and works on until killed.
int WorkUntilKilled(int argc, char* argv[]) {
    QApplication application(argc, argv);
    quendral::test::PromptRecorder prompts;
    prompts.QueueButton(QMessageBox::Yes);
    CQuendralApp app;
    if (!app.InitInstance({}))
        return 2;
    if (SplashWindow* splash = SplashWindow::Current())
        splash->Dismiss();
    CQuendralView* view = app.MainFrame()->View();
    qobject_cast<QLineEdit*>(view->Control(ctl::kPatientName))
        ->insert(QString::fromLocal8Bit(argv[2]));
    view->widget()->findChild<QCheckBox*>("symptom3")->click();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (app.Recovery() && app.Recovery()->HasCopy()) {
            poll.stop();
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    });
    poll.start(50);
    return QApplication::exec();
}

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--work-until-killed") == 0)
        return WorkUntilKilled(argc, argv);
    QApplication application(argc, argv);
    CaseKeepingTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "CaseKeepingTest.moc"
