// The program as a whole, started the way main() starts it: the disclaimer, the main window's
// commands, the File commands and the document, the profile across runs and the command
// line. Every modal box is answered here through the prompt seam.

#include "AboutBox.h"
#include "AssessmentEngine.h"
#include "Commands.h"
#include "MainFrm.h"
#include "ProgramFixture.h"
#include "PromptRecorder.h"
#include "QuendralApp.h"
#include "QuendralDoc.h"
#include "Splash.h"
#include "TestHome.h"
#include "form/FormTemplate.h"
#include "form/QuendralView.h"
#include "shell/CaseFile.h"
#include "shell/DesktopRegistration.h"
#include "shell/FileSystem.h"
#include "shell/Profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quendral;
using quendral::test::Choose;
using quendral::test::FileDialogSeen;
using quendral::test::PromptRecorder;
using quendral::test::ShownMessage;

using quendral::test::ReadFile;
using quendral::test::WriteFile;

namespace {

// Written out here on its own, so that a slip in the program's copy shows.
const char kDisclaimer[] =
    "\tQUENDRAL - TOVRIN HOMEOPATHIC SOFTWARE\n"
    "\n"
    "\t\tEDUCATIONAL PROGRAM #2008\n"
    "\n"
    "WARNING: THIS PROGRAM IS INTENDED FOR EDUCATIONAL PURPOSES.\n"
    "THIS PROGRAM IS NOT INTENDED TO BE USED AS A SUBSTITUTE FOR \n"
    "THE EVALUATION OF ANY DISEASE. PLEASE CONSULT QUALIFIED PROFESSIONALS. \n"
    "\n"
    "\n"
    "\n"
    "\n"
    "********THIS PROGRAM IS ONLY FOR EDUCATIONAL PURPOSES********\n"
    " \n"
    " \n"
    "\t!!!FOR EDUCATIONAL USE ONLY!!!\n"
    "\n"
    "\t\t            \n"
    "\t\tIf you agree please click Yes.\n";

// The profile as any plain INI reader sees it: group names exactly as written between the
// brackets, and "key=value" lines filed under "group/key".
struct IniFile {
    // Kept in file order with repeats, so a comparison with an exact list also fails on a group
    // written twice or in another place.
    QStringList groups;
    // Filed under names like "Settings/PreviewPages". If a key occurs twice in one group, the
    // later line replaces the earlier one.
    QMap<QString, QString> values;
};

// Reads the bytes directly instead of going through a settings class, so escaping or reordering by
// the program's writer would show. For example "[Settings]" followed by "PreviewPages=2" gives the
// group "Settings" and the value "2" under "Settings/PreviewPages". Trimming also removes a
// carriage return at the end of a line.
IniFile ReadIni(const QString& path) {
    IniFile ini;
    QString group;
    for (const QByteArray& raw : ReadFile(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            ini.groups << group;
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
            // The position must be above zero: -1 means there is no equals sign, and 0 means an
            // empty key. The split is at the first equals sign, so a path that contains another
            // one stays whole.
            ini.values.insert(group + u'/' + line.first(equals), line.sliced(equals + 1));
        }
    }
    return ini;
}

// Everything of a case that no File command may touch.
struct CaseState {
    // The first four members come from the engine, the rest from the form, so a command that
    // resets only one side is noticed.
    std::int32_t selected;
    std::array<std::int32_t, kMiasmCount> miasms;
    RemedyTallies tallies;
    bool analysisDone;
    QStringList ticked;
    // The texts stand in the fixed order in which Snapshot() asks for the fields, so equal lists
    // mean equal fields.
    QStringList resultFields;
    QString analysisResult, glossary;

    // Defaulted, so a member added later takes part in the comparison without further work.
    // Snapshot() must fill it, though.
    bool operator==(const CaseState&) const = default;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after every test and every data row. Each test therefore gets a fresh home folder and prompt
// recorder, but all of them share one process, and what happens once per process depends on the
// order of the tests.
class ShellTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private:
    // Set only after the mount succeeded, so cleanup() never unmounts something the test did not
    // mount. Empty means there is nothing to undo.
    QString m_mounted;            // a small file system mounted by the test
    // Filled once the permissions have been taken away. Cleanup() gives them back, because the
    // files inside a read-only folder cannot be deleted.
    QString m_readOnlyFolder;     // a folder the test made read-only
    // Full paths as raw bytes, ready for unlink(). A test adds a name as soon as the file exists,
    // so that a failed check later on does not leave it behind.
    QList<QByteArray> m_rawFiles; // files whose names are not UTF-8

    // Entries of a folder as the system lists them, whatever their names' encoding.
    static int EntryCount(const QByteArray& folder) {
        // Uses readdir() and compares only against the two dot entries, so a name that cannot be
        // decoded still counts. A folder that cannot be opened gives 0, which fails any test
        // expecting files.
        int count = 0;
        if (DIR* dir = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ++count;
            }
            ::closedir(dir);
        }
        return count;
    }

    QString ProfilePath() const { return m_home->FilePath(QStringLiteral("config/quendral.ini")); }
    // An empty name gives the folder itself with a slash at its end. Tests rely on that to prefix
    // a raw file name or to change into the folder.
    QString Case(const QString& name) const {
        return m_home->FilePath(QStringLiteral("cases/") + name);
    }
    QString Title() const { return ShownTitle(); }
    QStringList Recent() const { return m_app->RecentFiles().Files(); }

    // A fresh application object through InitInstance, with the disclaimer answered Yes.
    bool StartRaw(const QStringList& arguments = {}) {
        // The new object is built before the assignment drops an old one. A test that starts the
        // program twice therefore ends the first run beforehand, with Stop() or a reset, so that
        // two runs do not overlap.
        m_app = std::make_unique<CQuendralApp>();
        // Queued before InitInstance() because the disclaimer is modal: it is opened and answered
        // while that call is still running.
        m_prompts->QueueButton(QMessageBox::Yes);
        return m_app->InitInstance(arguments);
    }
    // As StartRaw(), and then the tests see only what came after the disclaimer. The title
    // picture shows once per run and would take the first click, so it goes at once.
    bool Start(const QStringList& arguments = {}) {
        // The result is kept and returned after the tidying up, because a start that returns false
        // may still have shown the disclaimer, and its messages are checked too.
        const bool started = StartRaw(arguments);
        if (SplashWindow* splash = SplashWindow::Current())
            splash->Dismiss();
        // The disclaimer is dropped only if its text matches the copy above exactly. A changed
        // wording stays in the list and upsets the message counts of nearly every test, instead of
        // being swallowed here.
        if (!m_prompts->messages.empty() &&
            m_prompts->messages.front().text == QLatin1String(kDisclaimer)) {
            // The list and the dialog counter are corrected together, so that after Start() both
            // describe only what came later. A test can then expect exactly one dialog for one
            // Save As.
            m_prompts->messages.erase(m_prompts->messages.begin());
            --m_prompts->dialogs;
        }
        return started;
    }

    // Saves the untitled or current document under `path` through Save As.
    void SaveAs(const QString& path) {
        // The answer has to be waiting before the command is triggered, since the file dialog runs
        // inside Trigger(). Nothing is checked here: callers look at the title, the list and the
        // messages, so the helper also serves for saves that must fail.
        m_prompts->Queue(Choose(path));
        Trigger(cmd::kFileSaveAs);
    }
    // An index past the end gives an empty string instead of reading outside the list. A
    // comparison then fails with readable output, and a row that expects an empty message also
    // proves that nothing was said.
    QString Message(std::size_t index = 0) const {
        return index < m_prompts->messages.size() ? m_prompts->messages[index].text : QString();
    }

    // Finds the box by its object name and returns null for an unknown one. Callers click the
    // result without a check, so the names must match those on the form.
    QCheckBox* Indication(const QString& name) const {
        return View()->widget()->findChild<QCheckBox*>(name);
    }
    QString Field(int id) const {
        // Works for the two kinds of text field only. Any other control gives a null pointer in
        // the last cast, so a new id has to belong to a line edit or a plain text edit.
        QWidget* field = View()->Control(id);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    }
    // Collects the case from three places: the engine's numbers, the view's own strings and what
    // the widgets show. The patient name and the remedy lists are not included, so a test that
    // cares about them checks them separately.
    CaseState Snapshot() const {
        const AssessmentEngine& engine = m_app->Engine();
        CaseState state{engine.SelectedCount(),
                        engine.MiasmTotals(),
                        engine.Tallies(),
                        engine.AnalysisDone(),
                        {},
                        {},
                        View()->m_analysisResult,
                        View()->m_glossary};
        for (QCheckBox* box : View()->widget()->findChildren<QCheckBox*>()) {
            if (box->isChecked())
                state.ticked << box->objectName();
        }
        // Sorted so that the comparison depends on which boxes are ticked and not on the order in
        // which the widgets are found.
        state.ticked.sort();
        for (int id :
             {ctl::kSymptomsSelected, ctl::kAnalysisResult, ctl::kPsoraScore, ctl::kSyphilisScore,
              ctl::kSycosisScore, ctl::kTubercularScore, ctl::kGlossary})
            state.resultFields << Field(id);
        return state;
    }
    // Goes through the button instead of calling the engine, so the form's own handler runs and
    // fills the result fields as it would for a user.
    void Analyze() { qobject_cast<QPushButton*>(View()->Control(ctl::kAnalyze))->click(); }
    // Ticks, analyses, then leaves the form as a user in the middle of work does: a name typed
    // but not yet taken by any handler, and a remedy list moved off its first entry.
    void WorkOnACase() {
        // The boxes are clicked, not set, so that their click handlers run. They are ticked before
        // Analyze(), which gives the snapshot real scores to lose.
        Indication(QStringLiteral("symptom3"))->click();
        Indication(QStringLiteral("symptom83"))->click();
        Indication(QStringLiteral("constitution4"))->click();
        Analyze();
        // Setting the text from code does not send the signals for edited text or finished
        // editing, so the name exists in the field alone. A command that refreshes the form from
        // stored data would wipe it, and that is what the test wants to see.
        qobject_cast<QLineEdit*>(View()->Control(ctl::kPatientName))
            ->setText(QStringLiteral("Jane Doe"));
        // An entry other than the first, because re-initialising the list would put it back to the
        // start. The missing-file test looks for the same index 7 afterwards.
        View()->m_remedyCombo2->setCurrentIndex(7);
    }

private slots:
    void init() {
        OpenHome();
        // Only the folder for cases is made here. The configuration folder is left out on purpose
        // of the checks that a declined or help-only start creates none.
        QVERIFY(QDir(m_home->Path()).mkpath(QStringLiteral("cases")));
    }
    void cleanup() {
        // The application goes first, so that it never outlives the prompt recorder that answers
        // its boxes or the folder that holds its profile.
        m_app.reset();
        // Undone whatever the test's outcome, before the folder goes.
        if (!m_mounted.isEmpty())
            ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
        // Emptied so that the cleanup of the next test does not try to unmount the same folder
        // again.
        m_mounted.clear();
        if (!m_readOnlyFolder.isEmpty())
            QFile::setPermissions(m_readOnlyFolder, QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        m_readOnlyFolder.clear();
        // Qt cannot name these to remove them with the rest.
        for (const QByteArray& raw : std::as_const(m_rawFiles))
            ::unlink(raw.constData());
        m_rawFiles.clear();
        m_prompts.reset();
        // Objects passed to deleteLater() go only when their event is delivered, and no event loop
        // need run between two tests. Delivering the events now keeps old widgets out of the next
        // test's list of top-level windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The command line test changes into the home folder. The process has to leave it before
        // the folder is removed, or later relative paths would start from a directory that is
        // gone.
        QDir::setCurrent(QDir::tempPath());
        m_home.reset();
    }

    // The title picture shows at most once per run, so the tests that look for it come
    // before any other start.
    void declinedDisclaimerLeavesNoTrace() {
        // Taken before the start and compared afterwards, so a window that was created but never
        // shown is noticed as well.
        const QWidgetList before = QApplication::topLevelWidgets();
        m_app = std::make_unique<CQuendralApp>();
        // Built by hand instead of through StartRaw(), which would queue a Yes.
        m_prompts->QueueButton(QMessageBox::No);
        QVERIFY(!m_app->InitInstance({}));

        QCOMPARE(m_prompts->dialogs, 1);
        const ShownMessage& box = m_prompts->messages.front();
        QCOMPARE(box.text, QString::fromLatin1(kDisclaimer));
        // The text has eighteen lines and each ends in a line break, the last one included. The
        // separate count makes a lost blank line easy to tell from a changed word.
        QCOMPARE(box.text.count(u'\n'), 18);
        QCOMPARE(box.caption, QStringLiteral("Quendral"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);

        QVERIFY(!m_app->MainFrame());
        // The same list as before means that neither the main window nor the box itself was left
        // behind, hidden or not.
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QVERIFY(!SplashWindow::Current());
        // Nothing written anywhere: no profile, no desktop files.
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("config"))));
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
    }

    // Asking for the usage or the version is answered on standard output alone: no
    // disclaimer, no window, no profile, no desktop files, and success.
    void helpAndVersionShowNoWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help") << QStringList{"--help"};
        // The named file does not exist and printing is asked for first. The version request still
        // has to win, since otherwise a message about the missing file would raise the dialog
        // count.
        QTest::newRow("version after a print request")
            << QStringList{"-p", "jones.doc", "--version"};
    }
    void helpAndVersionShowNoWindow() {
        QFETCH(QStringList, arguments);
        const QWidgetList before = QApplication::topLevelWidgets();
        m_app = std::make_unique<CQuendralApp>();
        // False here means only that there is nothing left to run, not that something failed. The
        // exit code of 0 checked below makes that difference, where a refused file gives 1.
        QVERIFY(!m_app->InitInstance(arguments));
        QCOMPARE(m_prompts->dialogs, 0);
        QCOMPARE(m_app->ExitCode(), 0);
        QVERIFY(!m_app->MainFrame());
        QCOMPARE(QApplication::topLevelWidgets(), before);
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("config"))));
        QVERIFY(!QFileInfo::exists(m_home->FilePath(QStringLiteral("data"))));
    }

    // The start with the switch comes first and must not use up the one showing per run, so the
    // plain start after it still has a picture to show. StartRaw() is used because Start() would
    // dismiss the picture before it could be seen.
    void splashOnlyWithoutEmbedding() {
        QVERIFY(StartRaw({QStringLiteral("-Embedding")}));
        QVERIFY(!SplashWindow::Current());
        // Ends the first run before the second object is made, as both live in the same process.
        m_app.reset();
        QVERIFY(StartRaw());
        QVERIFY2(SplashWindow::Current(), "no title picture, or one was already shown");
        SplashWindow::Current()->Dismiss();
    }

    void acceptedDisclaimerShowsUntitledWindow() {
        QVERIFY(Start());
        QVERIFY(Frame()->isVisible());
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
        // Start() has already taken the disclaimer out, so an empty list means that an ordinary
        // start says nothing else.
        QVERIFY(m_prompts->messages.empty());
    }

    void menusAsListed() {
        QVERIFY(Start());
        // Negative, so that they cannot be mistaken for a command number. The lookup below accepts
        // only ids above zero, and 0 itself marks a separator.
        constexpr int kMenuTitle = -2, kPlaceholder = -1;
        struct Item {
            const char* shown; // the text, then a tab and the shortcut Qt draws; "" separates
            int id;
            bool enabled;
        };
        // clang-format off
        const Item expected[] = {
            {"&File",                kMenuTitle,              true},
            {"&New\tCtrl+N",         cmd::kFileNew,           true},
            {"&Open...\tCtrl+O",     cmd::kFileOpen,          true},
            {"&Save\tCtrl+S",        cmd::kFileSave,          true},
            {"Save &As...",          cmd::kFileSaveAs,        true},
            {"",                     0,                       true},
            {"&Print...\tCtrl+P",    cmd::kFilePrint,         true},
            {"Print Pre&view",       cmd::kFilePrintPreview,  true},
            {"P&rint Setup...",      cmd::kFilePrintSetup,    true},
            {"",                     0,                       true},
            {"Recent File",          kPlaceholder,            false},
            {"",                     0,                       true},
            {"E&xit",                cmd::kAppExit,           true},
            {"&Edit",                kMenuTitle,              true},
            {"&Undo\tCtrl+Z",        cmd::kEditUndo,          false},
            {"",                     0,                       true},
            {"Cu&t\tCtrl+X",         cmd::kEditCut,           false},
            {"&Copy\tCtrl+C",        cmd::kEditCopy,          false},
            {"&Paste\tCtrl+V",       cmd::kEditPaste,         false},
            {"&View",                kMenuTitle,              true},
            {"&Toolbar",             cmd::kViewToolbar,       true},
            {"&Status Bar",          cmd::kViewStatusBar,     true},
            {"&Help",                kMenuTitle,              true},
            {"&About Quendral...",   cmd::kAppAbout,          true},
        };
        // clang-format on
        QStringList want;
        // Each entry becomes one line of text, for instance "&Undo", a tab, "Ctrl+Z", then the id
        // and "disabled". Comparing two lists of strings lets a failure name the first entry that
        // differs.
        for (const Item& item : expected)
            want << QStringLiteral("%1 | %2 | %3")
                        .arg(QLatin1String(item.shown))
                        .arg(item.id)
                        .arg(item.enabled ? "enabled" : "disabled");

        // Finds the id by asking the window which action it holds for each listed command and
        // comparing pointers. An entry with the right text but wired to some other action comes
        // out as -1 and so does not match.
        const auto idOf = [&](QAction* action) {
            for (const Item& item : expected) {
                if (item.id > 0 && Frame()->Action(item.id) == action)
                    return item.id;
            }
            return action->isSeparator() ? 0 : int(kPlaceholder);
        };
        QStringList have;
        // The menu titles are written as enabled without looking, as only their text and order are
        // checked. The order in the table is the order on screen, since both lists are built from
        // top to bottom.
        for (QAction* title : Frame()->menuBar()->actions()) {
            have << QStringLiteral("%1 | %2 | enabled").arg(title->text()).arg(kMenuTitle);
            for (QAction* action : title->menu()->actions()) {
                // Hidden actions are passed over, because the table describes what a user sees.
                // They may still be in the menu.
                if (!action->isVisible())
                    continue;
                // Words only: the buttons' pictures stay on the toolbar.
                QVERIFY2(action->icon().isNull() || !action->isIconVisibleInMenu(),
                         qPrintable(action->text()));
                // Built as Qt draws it: the text, a tab, then the first shortcut. The further keys
                // of a command do not appear in a menu and are covered by the accelerator test.
                QString shown = action->isSeparator() ? QString() : action->text();
                if (!action->shortcut().isEmpty())
                    shown += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
                // A separator is reported as enabled whatever its state, which matches the value
                // "true" in its table rows.
                have << QStringLiteral("%1 | %2 | %3")
                            .arg(shown)
                            .arg(idOf(action))
                            .arg(action->isEnabled() || action->isSeparator() ? "enabled"
                                                                              : "disabled");
            }
        }
        QCOMPARE(have, want);

        // The program's status-bar prompts and the tooltips of the buttons.
        QCOMPARE(Frame()->Action(cmd::kFileSaveAs)->statusTip(),
                 QStringLiteral("Save the active document with a new name"));
        QCOMPARE(Frame()->Action(cmd::kViewStatusBar)->toolTip(),
                 QStringLiteral("Toggle StatusBar"));
    }

    // Each key reaches exactly one command, and only the one the accelerator table names.
    void acceleratorsAsListed() {
        QVERIFY(Start());
        // clang-format off
        const std::pair<const char*, int> keys[] = {
            {"Ctrl+N", cmd::kFileNew},   {"Ctrl+O", cmd::kFileOpen}, {"Ctrl+S", cmd::kFileSave},
            {"Ctrl+P", cmd::kFilePrint},
            {"Ctrl+Z", cmd::kEditUndo},  {"Alt+Backspace", cmd::kEditUndo},
            {"Ctrl+X", cmd::kEditCut},   {"Shift+Del", cmd::kEditCut},
            {"Ctrl+C", cmd::kEditCopy},  {"Ctrl+Ins", cmd::kEditCopy},
            {"Ctrl+V", cmd::kEditPaste}, {"Shift+Ins", cmd::kEditPaste},
            {"F6", cmd::kNextPane},      {"Shift+F6", cmd::kPrevPane},
        };
        // clang-format on
        const QList<QAction*> all = Frame()->findChildren<QAction*>();
        // Some commands have two keys, such as Ctrl+X and Shift+Del for Cut, so every key is
        // looked up by itself among all shortcuts of each action.
        for (const auto& [text, id] : keys) {
            const QKeySequence key(QString::fromLatin1(text));
            QList<QAction*> holders;
            // All actions under the window are searched, not just those in the menus. If two
            // enabled actions in the same window held one key, Qt would call it ambiguous and
            // trigger neither.
            for (QAction* action : all) {
                if (action->shortcuts().contains(key))
                    holders << action;
            }
            // Comparing with a list of one checks three things at once: somebody holds the key,
            // nobody else does, and the holder is the right command. The key's text is printed if
            // it fails.
            QVERIFY2(holders == QList<QAction*>{Frame()->Action(id)}, text);
        }

        // The window has one pane: the pane keys go nowhere and the focus stays put.
        Frame()->activateWindow();
        // The focus widget is known only while the window is active, so without this wait the
        // comparison below could fail for reasons that have nothing to do with the keys.
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        QWidget* field = View()->Control(ctl::kAge);
        field->setFocus();
        // The plain key and the one with Shift are both sent to a field that has the focus. The
        // field must still have it after each of them, which shows that neither key moves on to
        // another control.
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6}) {
            QTest::keyClick(field, key.key(), key.keyboardModifiers());
            QCOMPARE(QApplication::focusWidget(), field);
        }
        QCOMPARE(m_prompts->dialogs, 0);
    }

    void toolBarAndStatusBar() {
        QVERIFY(Start());
        QToolBar* bar = Frame()->ToolBar();
        QStringList buttons;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                buttons << QStringLiteral("|");
                continue;
            }
            // Every button needs a picture, as the bar is checked here through tooltips and a
            // button without an icon would otherwise pass unnoticed.
            QVERIFY2(!action->icon().isNull(), qPrintable(action->toolTip()));
            // Asks the button widget and not the action, so the check is on what the user can
            // really press.
            buttons << action->toolTip() +
                           (bar->widgetForAction(action)->isEnabled() ? "" : " (disabled)");
        }
        // The bars stand for separators, so the grouping is compared together with the order and
        // the disabled state.
        QCOMPARE(buttons,
                 (QStringList{"New", "Open", "Save", "|", "Cut (disabled)", "Copy (disabled)",
                              "Paste (disabled)", "|", "Print", "|", "About"}));
        QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
        QVERIFY(bar->isFloatable() && bar->isMovable());

        // The message pane, then the lock indicators, which this platform cannot fill.
        QStringList panes;
        // Written as object name and text, so an indicator that is missing differs from one that
        // is present but empty.
        for (QLabel* pane : Frame()->statusBar()->findChildren<QLabel*>())
            panes << pane->objectName() + u'=' + pane->text();
        QCOMPARE(panes, (QStringList{"messagePane=Ready",
                                     "indicatorCAP=", "indicatorNUM=", "indicatorSCRL="}));
    }

    void viewItemsToggleTheirBars_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("toolbar") << int(cmd::kViewToolbar);
        QTest::newRow("status bar") << int(cmd::kViewStatusBar);
    }
    void viewItemsToggleTheirBars() {
        QFETCH(int, command);
        QVERIFY(Start());
        // The cast gives both branches of the conditional the same type, since a tool bar and a
        // status bar have no implicit conversion to each other.
        QWidget* bar = command == cmd::kViewToolbar ? static_cast<QWidget*>(Frame()->ToolBar())
                                                    : Frame()->statusBar();
        QAction* item = Frame()->Action(command);
        QVERIFY(item->isCheckable());
        // The bars start out shown, so the first trigger hides. The third pass proves that hiding
        // works again after the bar was brought back, and the check mark has to follow each time.
        for (bool shown : {false, true, false}) {
            Trigger(command);
            QCOMPARE(bar->isVisible(), shown);
            QCOMPARE(item->isChecked(), shown);
        }
    }

    void saveWritesTheCase() {
        QVERIFY(Start());
        const QString path = Case(QStringLiteral("jones.doc"));
        // The chosen file already exists and holds something else, so the save has to replace it
        // completely and not add to it.
        QVERIFY(WriteFile(path, "an old case of some other program"));

        FileDialogSeen seen;
        // The recorder fills this in while the dialog is open. The values stay readable
        // afterwards, when the dialog itself may be gone.
        m_prompts->Queue(Choose(path, &seen));
        Trigger(cmd::kFileSave); // untitled: asks for a name
        QCOMPARE(seen.title, QStringLiteral("Save As"));
        QCOMPARE(seen.mode, QFileDialog::AcceptSave);
        QCOMPARE(seen.filters, (QStringList{"Vudeve Files (*.doc)", "All Files (*.*)"}));
        QCOMPARE(seen.proposedName, QStringLiteral("Untitled.doc"));

        // Only the start is checked here, which tells a real case file from the old content. The
        // whole content is compared further down, against a second save.
        QVERIFY(ReadFile(path).startsWith(kCaseFileStart));
        QCOMPARE(Title(), QStringLiteral("jones.doc - Quendral"));
        QCOMPARE(Recent(), QStringList{path});
        QCOMPARE(RecentEntries().size(), 1);
        // The ampersand makes the digit the key for that entry in the open menu.
        QVERIFY(RecentEntries().front()->text().startsWith(QStringLiteral("&1 ")));

        // A titled document saves at once, over whatever the file came to hold meanwhile.
        const QByteArray saved = ReadFile(path);
        // The content is changed behind the program's back, so the following save can only restore
        // it by really writing. A save skipped because the document is unchanged would leave the
        // wrong text.
        QVERIFY(WriteFile(path, "written meanwhile"));
        Trigger(cmd::kFileSave);
        // Still the single dialog of the first save: the second one asked for no name and no
        // confirmation.
        QCOMPARE(m_prompts->dialogs, 1);
        QCOMPARE(ReadFile(path), saved);
        QVERIFY(m_prompts->messages.empty());
    }

    // Newest first, at most four, kept across runs in the profile as a plain INI reader
    // expects it.
    void recentFilesSurviveARestart() {
        // Five files go into a list of four. After e.doc the list is e, d, c, b, and a.doc has
        // dropped out. Saving c.doc again moves it up, which gives c, e, d, b.
        QVERIFY(Start());
        for (const char* name : {"a.doc", "b.doc", "c.doc", "d.doc", "e.doc"})
            SaveAs(Case(QString::fromLatin1(name)));
        SaveAs(Case(QStringLiteral("c.doc"))); // again: to the top, not listed twice
        QStringList expected;
        for (const char* name : {"c.doc", "e.doc", "d.doc", "b.doc"})
            expected << Case(QString::fromLatin1(name));
        QCOMPARE(Recent(), expected);

        // Numbered from 1 with paths no longer than a menu can show, the placeholder gone.
        const QList<QAction*> entries = RecentEntries();
        QCOMPARE(entries.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QString text = entries.at(i)->text();
            QVERIFY2(text.startsWith(QStringLiteral("&%1 ").arg(i + 1)), qPrintable(text));
            // Three characters are taken off for the ampersand, the digit and the space, which
            // leaves at most thirty for the path.
            QVERIFY2(text.size() - 3 <= 30, qPrintable(text));
            // However much of the folder part is cut away, the file name has to remain, because it
            // is what the user recognises.
            QVERIFY2(text.endsWith(QFileInfo(expected.at(i)).fileName()), qPrintable(text));
        }
        for (QAction* action : MenuNamed(QStringLiteral("&File"))->actions())
            QVERIFY(!(action->isVisible() && action->text() == QStringLiteral("Recent File")));
        // The run is ended before the profile is read, so the file is seen as the next start will
        // find it.
        Stop();

        const IniFile ini = ReadIni(ProfilePath());
        // The exact group name matters: Qt's own INI writer would turn the spaces into %20, and
        // another reader would then not find the list.
        QCOMPARE(ini.groups, (QStringList{"Recent File List", "Settings"}));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ini.values.value(QStringLiteral("Recent File List/File%1").arg(i + 1)),
                     expected.at(i));
        QVERIFY(!ini.values.contains(QStringLiteral("Recent File List/File5")));

        QVERIFY(Start());
        QCOMPARE(Recent(), expected);
        QCOMPARE(RecentEntries().size(), 4);
        // The list comes back, but the last document does not: a start without arguments always
        // has an untitled one.
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
    }

    void recentEntryOpensOrIsRemoved() {
        QVERIFY(Start());
        const QString kept = Case(QStringLiteral("kept.doc"));
        const QString gone = Case(QStringLiteral("gone.doc"));
        SaveAs(kept);
        SaveAs(gone);
        // Leaves the current document without touching the list, which is gone.doc, kept.doc at
        // this point. Index 1 is therefore kept.doc.
        Trigger(cmd::kFileNew);
        QVERIFY(QFile::remove(gone));

        RecentEntries().at(1)->trigger(); // kept.doc
        QCOMPARE(Title(), QStringLiteral("kept.doc - Quendral"));
        // Opening the entry moved it to the top, so gone.doc is now at index 1 and the next line
        // triggers the missing file.
        QCOMPARE(Recent(), (QStringList{kept, gone}));

        RecentEntries().at(1)->trigger(); // gone.doc
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().contains(gone), qPrintable(Message()));
        // An entry chosen from the list is removed when its file is missing. Choosing the same
        // kind of file in the Open dialog leaves the list alone, as the next test shows.
        QCOMPARE(Recent(), QStringList{kept});
        QCOMPARE(RecentEntries().size(), 1);
        QCOMPARE(Title(), QStringLiteral("kept.doc - Quendral"));
    }

    // A file that cannot be opened is reported by name, and the case, the list and the title
    // stay exactly as they were, even when the list names that very file.
    void missingFileOnOpenChangesNothing() {
        QVERIFY(Start());
        const QString current = Case(QStringLiteral("current.doc"));
        const QString missing = Case(QStringLiteral("missing.doc"));
        // Saved first and removed afterwards, so that the list contains the very path that will
        // fail to open.
        SaveAs(missing);
        SaveAs(current);
        QVERIFY(QFile::remove(missing));
        WorkOnACase();
        // Taken after the work, since the point is that the unsaved state survives.
        const CaseState before = Snapshot();

        // Two answers are queued for one command: the file dialog and the question about saving.
        // The question is the first recorded message and the report about the file the second.
        m_prompts->Queue(Choose(missing));
        m_prompts->QueueButton(QMessageBox::No); // "Save changes to current.doc?"
        Trigger(cmd::kFileOpen);

        QCOMPARE(m_prompts->messages.size(), std::size_t(2));
        QCOMPARE(Message(1), missing + QStringLiteral(" was not found."));
        QCOMPARE(m_prompts->messages.back().caption, QStringLiteral("Quendral"));
        // The star stays, so answering No did not mark the document as saved although no other one
        // replaced it.
        QCOMPARE(Title(), QStringLiteral("current.doc* - Quendral"));
        QCOMPARE(Recent(), (QStringList{current, missing}));
        QCOMPARE(Snapshot(), before);
        // Not even re-initialised: the typed name and the chosen remedy are still there.
        QCOMPARE(Field(ctl::kPatientName), QStringLiteral("Jane Doe"));
        QCOMPARE(View()->m_remedyCombo2->currentIndex(), 7);
    }

    void unwritableTargetChangesNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cause");
        QTest::newRow("folder") << QStringLiteral("folder.doc") << QStringLiteral("folder");
        QTest::newRow("missing folder")
            << QStringLiteral("nowhere/case.doc") << QStringLiteral("does not exist");
        // Only the start of the wording is expected here. The test also looks for the full path,
        // which ties the message to the right file.
        QTest::newRow("read-only file")
            << QStringLiteral("locked.doc") << QStringLiteral("Access to");
    }
    void unwritableTargetChangesNothing() {
        QFETCH(QString, target);
        QFETCH(QString, cause);
        const QString path = Case(target);
        // All three obstacles are made for every row, and the row's target picks one. The checks
        // at the end can then confirm that none of them was harmed.
        QVERIFY(QDir().mkpath(Case(QStringLiteral("folder.doc"))));
        QVERIFY(WriteFile(Case(QStringLiteral("locked.doc")), "keep me"));
        // The program must refuse a file marked read-only even where the system would let
        // it write (the tests may well run as an administrator).
        QVERIFY(QFile::setPermissions(Case(QStringLiteral("locked.doc")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QVERIFY(Start());
        const QString current = Case(QStringLiteral("current.doc"));
        // Gives the document a name first, so that a failed Save As has something to lose: its
        // title, its path and its place in the list.
        SaveAs(current);

        SaveAs(path);

        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().contains(path) && Message().contains(cause), qPrintable(Message()));
        QCOMPARE(Title(), QStringLiteral("current.doc - Quendral"));
        QCOMPARE(Recent(), QStringList{current});
        // The path is checked in the document as well as in the title, because a later plain Save
        // would write to this path.
        QCOMPARE(m_app->Document()->PathName(), current);
        QVERIFY(QFileInfo(Case(QStringLiteral("folder.doc"))).isDir());
        // A save into a missing folder must not create that folder on the way.
        QVERIFY(!QFileInfo::exists(Case(QStringLiteral("nowhere"))));
        QCOMPARE(ReadFile(Case(QStringLiteral("locked.doc"))), QByteArray("keep me"));
    }

    void unusableProfileStillStarts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folder");
        // The literal is broken after the first byte because E is a hexadecimal digit and would be
        // read as part of the escape. The zero bytes are added separately, as a plain string would
        // end at the first one. A well-formed list follows them, so an empty list at the end shows
        // that the whole file was refused.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01") +
                                       QByteArray(3, '\0') +
                                       "[Recent File List]\nFile1=/tmp/x.doc\n"
                                << false;
        QTest::newRow("not an INI file")
            << QByteArray("<?xml version=\"1.0\"?>\n<a>=</a>\n[") << false;
        // The content stays empty here, since the flag makes the test create a directory under the
        // profile's name.
        QTest::newRow("folder in its place") << QByteArray() << true;
    }
    void unusableProfileStillStarts() {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        QVERIFY(QDir().mkpath(QFileInfo(ProfilePath()).absolutePath()));
        QVERIFY(folder ? QDir().mkpath(ProfilePath()) : WriteFile(ProfilePath(), content));
        QVERIFY(Start());
        QVERIFY(Frame()->isVisible());
        QVERIFY(Recent().isEmpty());
        // Starting says nothing about the profile. Trouble with it is reported only when the list
        // has to be written, as the tests further down show.
        QVERIFY(m_prompts->messages.empty());
        Stop(); // and ends without harm, whether or not the profile can be written
    }

    // Anything but a regular file is refused by name, whichever way it comes: waiting on a
    // pipe would freeze the window for good, and a device is no document.
    void nonRegularFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("route");
        // clang-format off
        for (const char* route : {"open", "save as", "command line", "drop", "recent", "print"})
            QTest::addRow("pipe, %s", route) << "fifo" << route;
        QTest::newRow("link to a pipe, open")     << "link to fifo" << "open";
        QTest::newRow("link to a pipe, save as")  << "link to fifo" << "save as";
        QTest::newRow("socket, open")             << "socket" << "open";
        QTest::newRow("device, open")             << "device" << "open";
        QTest::newRow("device, save as")          << "device" << "save as";
        // clang-format on
    }
    void nonRegularFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, route);
        const QString path = Case(QStringLiteral("special.doc"));
        // For the link kinds the special file is made under another name and special.doc only
        // points to it. For the others both names are the same.
        const QString made =
            kind.startsWith(QStringLiteral("link")) ? Case(QStringLiteral("pipe")) : path;
        const QByteArray madeName = QFile::encodeName(made);
        if (kind.endsWith(QStringLiteral("fifo"))) {
            QCOMPARE(::mkfifo(madeName.constData(), 0600), 0);
        } else if (kind == u"socket") {
            // Binding a local socket creates its file, and the file stays after the descriptor is
            // closed, so no server is needed.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The address has a short fixed length. The name must be strictly shorter, which
            // leaves the last zero byte of the cleared structure in place.
            QVERIFY(madeName.size() < qsizetype(sizeof address.sun_path));
            std::memcpy(address.sun_path, madeName.constData(), size_t(madeName.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (kind == u"device") {
            if (::geteuid() != 0)
                QSKIP("only root can make a device file");
            QCOMPARE(::mknod(madeName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        }
        if (made != path)
            QVERIFY(QFile::link(made, path));
        // Taken from the special file itself and not from the link, so that the comparison at the
        // end is about the object that must not be replaced.
        struct stat before {};
        QCOMPARE(::stat(madeName.constData(), &before), 0);
        // The message uses the name the user chose. For a link that is special.doc, not the pipe
        // behind it.
        const QString refused = path + QStringLiteral(" is not a regular file.");

        if (route == u"command line" || route == u"print") {
            const QStringList arguments =
                route == u"print" ? QStringList{QStringLiteral("-p"), path} : QStringList{path};
            // When the file comes from the command line or a print request, the refusal ends the
            // program with exit code 1. No window is left to show it in.
            QVERIFY(!Start(arguments));
            QCOMPARE(Message(), refused);
            QCOMPARE(m_app->ExitCode(), 1);
        } else {
            const QString current = Case(QStringLiteral("current.doc"));
            if (route == u"recent") {
                // The entry has to be in the profile before the start, since a special file can
                // never get into the list by being opened.
                QVERIFY(WriteFile(ProfilePath(),
                                  "[Recent File List]\nFile1=" + QFile::encodeName(path) + "\n"));
            }
            QVERIFY(Start());
            // Gives the window a named document, so the checks below can tell that the refusal
            // left it in place.
            SaveAs(current);
            QVERIFY(m_prompts->messages.empty());
            if (route == u"open") {
                m_prompts->Queue(Choose(path));
                Trigger(cmd::kFileOpen);
            } else if (route == u"save as") {
                SaveAs(path);
            } else if (route == u"drop") {
                // The drop itself is accepted, because it carries a local file. The refusal
                // follows as a message when the file is opened.
                QVERIFY(Drop({QUrl::fromLocalFile(path)}));
            } else {
                // The save just made put current.doc in front of the entry read from the profile,
                // so the special file is at index 1.
                QCOMPARE(Recent(), (QStringList{current, path}));
                RecentEntries().at(1)->trigger();
            }
            QCOMPARE(m_prompts->messages.size(), std::size_t(1));
            QCOMPARE(Message(), refused);
            QCOMPARE(Title(), QStringLiteral("current.doc - Quendral"));
            // A recently-used entry that led there goes, so that it cannot be chosen again.
            QCOMPARE(Recent(), QStringList{current});
        }
        struct stat after {};
        QCOMPARE(::stat(madeName.constData(), &after), 0);
        // The mode includes the type of the file. A save that wrote a new file and renamed it over
        // the old one would turn the pipe into a regular file, and this comparison would catch it.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    // The message names the real cause, not a guess.
    void failuresNameTheirCause_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("expected");
        // The name has 524 characters with its ending, more than the 255 bytes that Linux file
        // systems commonly allow for one name.
        const QString tooLong = QString(520, u'n') + QStringLiteral(".doc");
        // clang-format off
        QTest::newRow("open, name too long")  << tooLong << false << " could not be opened: File name too long.";
        QTest::newRow("save, name too long")  << tooLong << true  << " could not be saved: File name too long.";
        QTest::newRow("open, file as folder") << "plain.doc/case.doc" << false
                                              << " could not be opened: A part of the path is not a folder.";
        QTest::newRow("save, file as folder") << "plain.doc/case.doc" << true
                                              << " could not be saved: A part of the path is not a folder.";
        QTest::newRow("open, missing")        << "missing.doc" << false << " was not found.";
        // clang-format on
    }
    void failuresNameTheirCause() {
        QFETCH(QString, name);
        QFETCH(bool, save);
        QFETCH(QString, expected);
        // A regular file, so that "plain.doc/case.doc" uses it as a folder and fails for that
        // reason instead of for a missing file.
        QVERIFY(WriteFile(Case(QStringLiteral("plain.doc")), "x"));
        QVERIFY(Start());
        const QString path = Case(name);
        if (save)
            SaveAs(path);
        else
            QVERIFY(!m_app->OpenDocumentFile(path));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(Message(), path + expected);
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
        // A failed attempt must not enter the list, whether it was an open or a save.
        QVERIFY(Recent().isEmpty());
    }

    // A file name that is not UTF-8 reaches the file system as the bytes it came with, from
    // the command line, a drop and the recently-used list alike.
    void fileNamesKeepTheirBytes() {
        const QByteArray folder = QFile::encodeName(Case(QString()));
        // The byte E9 followed by a full stop is no valid UTF-8 sequence, so an ordinary
        // conversion to text and back would not return the same name.
        const QByteArray raw = folder + "caf\xE9.doc";
        // Created with the system call, because going through a text name is the very step under
        // test.
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        m_rawFiles << raw;
        // A second file with a plain name. It is opened later to move the title away, and it is
        // why the folder holds two entries after the save and not one.
        QVERIFY(WriteFile(Case(QStringLiteral("other.doc")), ""));
        const QString name = DecodeFileName(raw); // as main() takes it from the command line
        const QString title = DecodeFileName("caf\xE9.doc") + QStringLiteral(" - Quendral");

        QVERIFY(Start({name}));
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message()));
        QCOMPARE(Title(), title);
        Trigger(cmd::kFileSave);
        QVERIFY(m_prompts->messages.empty());
        // Saved under the same bytes: no second file beside it.
        QCOMPARE(EntryCount(folder), 2);

        // Switches to the other document first. Without that the title would be right already, and
        // the drop would prove nothing.
        QVERIFY(m_app->OpenDocumentFile(Case(QStringLiteral("other.doc"))));
        // The byte travels as %E9 in the address, with the slashes left as they are. Building it
        // from encoded bytes avoids a text conversion before the program sees it.
        QVERIFY(Drop({QUrl::fromEncoded("file://" + raw.toPercentEncoding("/"))}));
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message()));
        QCOMPARE(Title(), title);
        Stop();

        QVERIFY(Start());
        // Asks with value(), so an empty list gives an empty string and a failed comparison
        // instead of a crash.
        QCOMPARE(Recent().value(0), name);
        RecentEntries().at(0)->trigger();
        QVERIFY2(m_prompts->messages.empty(), qPrintable(Message()));
        QCOMPARE(Title(), title);
    }

    // The list goes to the profile as soon as it changes, merged with what another window of
    // the program wrote meanwhile, so that neither loses the other's entries.
    void recentFilesAreWrittenWhenTheyChange() {
        const QString a = Case(QStringLiteral("a.doc")), b = Case(QStringLiteral("b.doc")),
                      c = Case(QStringLiteral("c.doc"));
        QVERIFY(Start());
        SaveAs(a);
        // Read while the program is still running: the entry has to be there after the save and
        // not only after the exit.
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")), a);

        // Another window saves b.doc (it read a.doc from the profile first).
        Profile other(ProfilePath());
        // Loaded before it is changed, as a second window would do, so that the later save starts
        // from what the file holds.
        QCOMPARE(other.Load(), Profile::State::Read);
        other.SetRecentFiles({b, a});
        QVERIFY(other.Save());

        SaveAs(c);
        // This window knew only a.doc until now. That b.doc stands between c.doc and a.doc shows
        // that the file was read again before it was written.
        QCOMPARE(Recent(), (QStringList{c, b, a}));
        Stop();
        const IniFile ini = ReadIni(ProfilePath());
        QCOMPARE((QStringList{ini.values.value(QStringLiteral("Recent File List/File1")),
                              ini.values.value(QStringLiteral("Recent File List/File2")),
                              ini.values.value(QStringLiteral("Recent File List/File3"))}),
                 (QStringList{c, b, a}));
        QVERIFY(m_prompts->messages.empty());
    }

    // A desktop logging out sends SIGTERM: the run ends the ordinary way, and what only the
    // exit writes (the preview's page count) is written.
    void terminationSignalEndsTheRunCleanly() {
        QVERIFY(Start());
        // Set to a value that the run has to carry over to the profile, where the test finds it
        // after the exit.
        m_app->Printing().ChoosePreviewPages(2);
        // A timer of zero length fires only once the event loop runs, so the signal arrives inside
        // exec() as it would in a real session and not before.
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        // Only a safety net, should the signal never be seen: the test would otherwise hang.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        // The safety timer would end the loop with 99, so a result of 0 also proves that the
        // signal did it.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(m_app->Terminating());
        QVERIFY(!Frame()->isVisible());
        // Called by hand, because in the test there is no main() to call it after the loop. It
        // writes the settings that are saved only at the end.
        m_app->ExitInstance();
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Settings/PreviewPages")),
                 QStringLiteral("2"));
        QVERIFY(m_prompts->messages.empty());
    }

    // A profile that cannot be written is said once; the list still works for the rest of
    // the run.
    void unsavableProfileIsReportedOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe in its place") << "fifo";
        QTest::newRow("link to nothing") << "dangling link";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full disk") << "full";
        // Marked read-only by its owner: kept as it is even by an administrator.
        QTest::newRow("read-only file") << "read-only file";
    }
    void unsavableProfileIsReportedOnce() {
        QFETCH(QString, kind);
        const QString folder = QFileInfo(ProfilePath()).absolutePath();
        // Made in advance, so that each row fails for its own obstacle and not for a folder that
        // is missing.
        QVERIFY(QDir().mkpath(folder));
        const QByteArray profileName = QFile::encodeName(ProfilePath());
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(profileName.constData(), 0600), 0);
        } else if (kind == u"dangling link") {
            // The folder the link points into does not exist either, so writing through the link
            // cannot create the file.
            QVERIFY(QFile::link(m_home->FilePath(QStringLiteral("nowhere/quendral.ini")),
                                ProfilePath()));
        } else if (kind == u"read-only file") {
            QVERIFY(WriteFile(ProfilePath(), "; kept as it is\n"));
            QVERIFY(QFile::setPermissions(ProfilePath(), QFileDevice::ReadOwner |
                                                             QFileDevice::ReadGroup |
                                                             QFileDevice::ReadOther));
        } else if (kind == u"read-only") {
            if (::geteuid() == 0)
                QSKIP("root writes into a read-only folder");
            // Reading and entering remain allowed, so the start can look for a profile while new
            // files in the folder are refused.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            m_readOnlyFolder = folder;
        } else {
            if (::geteuid() != 0)
                QSKIP("only root can mount a small file system");
            // A tiny file system is mounted over the configuration folder, so that filling it
            // affects nothing else on the machine. If mounting is not permitted, the row is
            // skipped.
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") !=
                0)
                QSKIP("no tmpfs can be mounted here");
            m_mounted = folder;
            QFile filler(folder + QStringLiteral("/filler"));
            // Unbuffered, so that each write reports at once whether it fitted. With a buffer the
            // failure would surface only later, at a flush.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            // With 64 KB of space the loop ends after at most sixteen blocks of 4096 bytes, at the
            // first write that is refused or cut short.
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
        }

        QVERIFY(Start());
        const QString a = Case(QStringLiteral("a.doc")), b = Case(QStringLiteral("b.doc"));
        SaveAs(a);
        // The second save tries the profile again and must stay silent, while the list in memory
        // goes on growing.
        SaveAs(b);
        QCOMPARE(Recent(), (QStringList{b, a}));
        // The message count is taken only after the exit, so an attempt to save at the end of the
        // run is covered by "once" too.
        Stop();
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().startsWith(
                     QStringLiteral("The list of recently used files could not be saved.")) &&
                     Message().contains(ProfilePath()),
                 qPrintable(Message()));
        if (kind == u"fifo")
            QVERIFY(QFileInfo(ProfilePath()).isFile() == false &&
                    QFileInfo(ProfilePath()).exists());
        // QFileInfo::exists() follows the link, so this pair of checks says that the link is still
        // there and that nothing was created at its far end.
        if (kind == u"dangling link")
            QVERIFY(QFileInfo(ProfilePath()).isSymLink() && !QFileInfo::exists(ProfilePath()));
        if (kind == u"read-only file") {
            QCOMPARE(ReadFile(ProfilePath()), QByteArray("; kept as it is\n"));
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(ProfilePath()).constData(), &info), 0);
            // The mask drops the bits for the file type. What is left, 0444, is exactly the three
            // read permissions given above, so the mark was not lifted to write and put back
            // wrongly.
            QCOMPARE(info.st_mode & 07777, mode_t(0444));
        }
    }

    // Another window of the program holding the profile for longer than a write ever takes
    // keeps this one from writing for a moment: said once, and the entry goes to the file
    // with the next change, merged with what the other window wrote.
    void profileHeldByAnotherWindow() {
        const QString a = Case(QStringLiteral("a.doc"));
        const QString b = Case(QStringLiteral("b.doc"));
        const QString other = Case(QStringLiteral("other.doc"));
        // Another window's entry, present before the start. It shows later whether a write that
        // was held up still merges with what the file contains.
        QVERIFY(WriteFile(ProfilePath(),
                          "[Recent File List]\nFile1=" + QFile::encodeName(other) + "\n"));
        QVERIFY(Start());
        {
            // Held only for this block. The lock is released at the closing brace, which is what
            // lets the save of b.doc reach the file.
            const ProfileLock otherWindow(ProfilePath());
            // Makes sure that the test really has the lock, as otherwise the save would simply
            // succeed and the missing message would mislead.
            QCOMPARE(otherWindow.Status(), ProfileLock::State::Held);
            SaveAs(a);
        }
        QCOMPARE(Recent(), (QStringList{a, other}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(Message(), QStringLiteral("The list of recently used files could not be saved.\n"
                                           "%1 is in use by another running Quendral.")
                                .arg(ProfilePath()));
        // The file still begins with the other window's entry, so the program did not write past
        // the lock.
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")),
                 other);

        SaveAs(b);
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        const IniFile ini = ReadIni(ProfilePath());
        // The entry for a.doc arrives together with b.doc, although it could not be written at its
        // own time. Nothing is lost and no second message appears.
        QCOMPARE((QStringList{ini.values.value(QStringLiteral("Recent File List/File1")),
                              ini.values.value(QStringLiteral("Recent File List/File2")),
                              ini.values.value(QStringLiteral("Recent File List/File3"))}),
                 (QStringList{b, a, other}));
    }

    // A profile that cannot be read is kept under another name before a new one is written,
    // and the user hears of it once.
    void unreadableProfileIsSetAsideOnce() {
        QVERIFY(WriteFile(ProfilePath(), "[Recent File List]\nFile1=/a.doc\n"));
        // One byte over the limit, so the file is refused for its size even though it starts with
        // a well-formed list. Resizing fills the rest with zero bytes.
        QVERIFY(QFile::resize(ProfilePath(), Profile::kMaxProfileBytes + 1));
        QVERIFY(Start());
        QVERIFY(Recent().isEmpty());
        // Nothing is said at the start, since nothing has been overwritten yet. The message comes
        // with the first save of the list.
        QVERIFY(m_prompts->messages.empty());
        SaveAs(Case(QStringLiteral("a.doc")));
        SaveAs(Case(QStringLiteral("b.doc")));
        Stop();
        const QString aside = ProfilePath() + QStringLiteral(".unreadable");
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QVERIFY2(Message().contains(ProfilePath()) && Message().contains(aside),
                 qPrintable(Message()));
        // The size shows that the old file was moved or copied whole, not cut to the limit.
        QCOMPARE(QFileInfo(aside).size(), Profile::kMaxProfileBytes + 1);
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")),
                 Case(QStringLiteral("b.doc")));
    }

    void exitOnAnUnchangedCaseAsksNothing() {
        QVERIFY(Start());
        SaveAs(Case(QStringLiteral("jones.doc")));
        Trigger(cmd::kAppExit);
        QVERIFY(!Frame()->isVisible());
        QCOMPARE(m_prompts->dialogs, 1); // the Save As above, nothing since
        m_app->ExitInstance();
        QCOMPARE(ReadIni(ProfilePath()).values.value(QStringLiteral("Recent File List/File1")),
                 Case(QStringLiteral("jones.doc")));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // It begins with a slash, which on this platform is the start of an absolute path, so it
        // has to be treated as a file. The real switch is written with a dash.
        const QString missing = QStringLiteral("/Unregister");
        QTest::newRow("none") << QStringList() << true << "Untitled - Quendral"
                              << "";
        QTest::newRow("relative name") << QStringList{"smith.doc"} << true << "smith.doc - Quendral"
                                       << "";
        QTest::newRow("absolute path")
            << QStringList{"@/smith.doc"} << true << "smith.doc - Quendral"
            << "";
        QTest::newRow("absolute path that reads like a switch")
            << QStringList{missing} << false << "" << missing + " was not found.";
        QTest::newRow("embedding, then a name")
            << QStringList{"-embedding", "smith.doc"} << true << "smith.doc - Quendral"
            << "";
        // Only the first name counts. The second file does not exist in this test, and the empty
        // message shows that it was not even looked for.
        QTest::newRow("unknown switch and extra names")
            << QStringList{"-dde", "smith.doc", "jones.doc"} << true << "smith.doc - Quendral"
            << "";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, started);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QVERIFY(WriteFile(Case(QStringLiteral("smith.doc")), ""));
        // Makes the bare name "smith.doc" resolve to the file just written. The cleanup leaves the
        // folder again.
        QDir::setCurrent(Case(QString()));
        // The home folder is not known when the rows are built, so "@" stands for it. One
        // character is cut from the folder because it ends in a slash: "@/smith.doc" becomes the
        // cases folder, one slash and the name.
        arguments.replaceInStrings(QStringLiteral("@"), Case(QString()).chopped(1));

        QCOMPARE(Start(arguments), started);
        QCOMPARE(Message(), message);
        // A refused start has no window to ask, so the checks below apply only to the rows that
        // run.
        if (!started)
            return;
        QVERIFY(Frame()->isVisible());
        QCOMPARE(Title(), title);
        if (title != QStringLiteral("Untitled - Quendral"))
            QCOMPARE(Recent(), QStringList{Case(QStringLiteral("smith.doc"))});
    }

    void unregisterRemovesRegistrationOnly() {
        QVERIFY(Start()); // registers the program with the desktop
        SaveAs(Case(QStringLiteral("jones.doc")));
        Stop();
        // Taken before the removal, so that the loop further down goes through the same files that
        // were seen to exist.
        const QStringList registered = DesktopIntegrationFiles();
        QVERIFY(QFileInfo::exists(registered.front()));
        const QByteArray profile = ReadFile(ProfilePath());
        QVERIFY(profile.contains("jones.doc"));

        // Written in capitals here and in mixed case in the next test, so the switch has to be
        // recognised in either spelling.
        QVERIFY(!Start({QStringLiteral("-UNREGISTER")}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        QCOMPARE(Message(), QStringLiteral("System registry entries have been removed and the "
                                           "INI file (if any) was deleted."));
        QCOMPARE(m_prompts->messages.front().caption, QStringLiteral("Quendral"));
        for (const QString& file : registered)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        QVERIFY(!m_app->MainFrame() || !m_app->MainFrame()->isVisible());
        // The object is destroyed before the profile is read, so that a write at the end of this
        // run would be noticed too.
        m_app.reset();
        QCOMPARE(ReadFile(ProfilePath()), profile);
    }

    // A file that cannot be removed is reported, not covered by the message that all is gone.
    void unregisterThatFailsSaysSo() {
        const QString entry = DesktopIntegrationFiles().front();
        QVERIFY(WriteFile(entry + QStringLiteral("/in-the-way"), "x")); // a folder in its place
        QVERIFY(!Start({QStringLiteral("-Unregister")}));
        QCOMPARE(m_prompts->messages.size(), std::size_t(1));
        // The icon tells this apart from the success message, and the text has to name the entry
        // that is still there.
        QCOMPARE(m_prompts->messages.front().icon, QMessageBox::Warning);
        QVERIFY2(Message().contains(entry), qPrintable(Message()));
        QCOMPARE(m_app->ExitCode(), 1);
    }

    void droppedFileIsOpened() {
        QVERIFY(Start());
        const QString path = Case(QStringLiteral("dropped.doc"));
        QVERIFY(WriteFile(path, ""));
        QVERIFY(Frame()->acceptDrops());

        // An address on the web is not a local file, so the drop is turned down as a whole,
        // without a message and without a new title.
        QVERIFY(!Drop({QUrl(QStringLiteral("https://example.org/case.doc"))}));
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));

        QVERIFY(Drop({QUrl::fromLocalFile(path)}));
        QCOMPARE(Title(), QStringLiteral("dropped.doc - Quendral"));
        QCOMPARE(Recent(), QStringList{path});
        QVERIFY(m_prompts->messages.empty());
    }

    void aboutBox() {
        QVERIFY(Start());
        // Set only inside the handler. If the command opened no dialog, the checks in it would
        // never run and the test would pass without having looked at anything.
        bool seen = false;
        m_prompts->Queue([&seen](QDialog& dialog) {
            seen = true;
            // The checks return from the enclosing function with no value when they fail. The
            // handler itself has to return a result, so they stand in an inner function without
            // one, and the dialog is still answered after a failure.
            [&] {
                QVERIFY(qobject_cast<AboutBox*>(&dialog));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("About Quendral"));
                QStringList texts;
                for (QLabel* label : dialog.findChildren<QLabel*>())
                    texts << label->text();
                QVERIFY2(texts.contains(QStringLiteral("Quendral Version 1.0")),
                         qPrintable(texts.join(u'|')));
                const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
                QCOMPARE(buttons.size(), 1);
                QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
                QVERIFY(buttons.front()->isDefault());
                buttons.front()->click();
                // Read right after the click, which proves that the button is connected and
                // accepts the dialog.
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
            }();
            return dialog.result();
        });
        Trigger(cmd::kAppAbout);
        QVERIFY(seen);
        QCOMPARE(m_prompts->dialogs, 1);
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The included moc file is required
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
