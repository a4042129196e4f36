// The main window's menus, accelerators, toolbar, status bar and About box, as listed for the
// program.

#include "ProgramFixture.h"
#include "app/AboutBox.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using namespace quendral;

// Starts the program anew for each test and compares its main window with lists written out by
// hand: menus, shortcuts, toolbar, status bar and About box. Live widgets are flattened into
// strings of the same form as the expected ones, so one comparison covers wording, order and state
// together. init() and cleanup() bracket each test, and Start() has to succeed before Frame() or
// View() is used. Dialogs go through m_prompts, where a test queues a handler in advance and can
// check afterwards how many dialogs came up.
class MainWindowTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so both rows
    // of viewItemsToggleTheirBars begin with their own OpenHome().
    void init() { OpenHome(); }
    // cleanup() also runs after a failed check has made a test return early, so CloseHome() is
    // reached even when Start() did not succeed.
    void cleanup() { CloseHome(); }

    // Turns the table and the live menu bar into lines of "text | id | state" and compares the two
    // lists. Visible entries have to match in wording, order, shortcut, command and enabled state.
    void menusAsListed() {
        QVERIFY(Start());
        // Both markers are negative so that they cannot be mistaken for a command, since idOf
        // looks up ids above zero; 0 is left for separators.
        constexpr int kMenuTitle = -2, kPlaceholder = -1;
        struct Item {
            const char* shown; // the text, then a tab and the shortcut Qt draws; "" separates
            int id;
            // The state right after Start(), before anything is selected or unlocked. Separators
            // are listed as true because the reading loop below writes them as enabled whatever
            // the action reports.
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
            {"&Export as PDF...",    cmd::kFileExportPdf,     true},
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
            {"",                     0,                       true},
            {"Symptoms in &Number Order", cmd::kViewSymptomsInNumberOrder, true},
            {"",                     0,                       true},
            // Only once there is a result of ANALYZE to explain.
            {"&Explain...",          cmd::kViewExplain,       false},
            {"&Library",             kMenuTitle,              true},
            {"&Patients...\tCtrl+L", cmd::kLibraryPatients,  true},
            {"&Follow-up Visit",     cmd::kLibraryFollowUp,   true},
            {"",                     0,                       true},
            {"&Add to Library",      cmd::kLibraryAddCase,    true},
            {"&Export Visit as Case File...", cmd::kLibraryExportVisit, true},
            {"&Import Case Files...", cmd::kLibraryImport,    true},
            {"Import Fol&der...",    cmd::kLibraryImportFolder, true},
            {"E&xport Visits as CSV...", cmd::kLibraryExportCsv, true},
            {"",                     0,                       true},
            {"&Back Up...",          cmd::kLibraryBackUp,     true},
            {"&Verify Backup...",    cmd::kLibraryVerifyBackup, true},
            {"&Restore from Backup...", cmd::kLibraryRestore, true},
            {"Backup Re&minder...",  cmd::kLibraryBackupReminder, true},
            {"",                     0,                       true},
            {"&New Library...",      cmd::kLibraryNew,        true},
            {"&Open Library...",     cmd::kLibraryOpen,       true},
            {"Open Library on a &Server...", cmd::kLibraryOpenServer, true},
            // Only while a library is unlocked.
            {"&Change Passphrase...", cmd::kLibraryChangePassphrase, false},
            {"Collea&gues...",       cmd::kLibraryColleagues, true},
            {"Lock Af&ter...",       cmd::kLibraryLockAfter,  true},
            {"&Lock Library",        cmd::kLibraryLock,       false},
            {"&Help",                kMenuTitle,              true},
            {"&About Quendral...",   cmd::kAppAbout,          true},
        };
        // clang-format on
        QStringList want;
        // The first row, for example, becomes "&File | -2 | enabled".
        for (const Item& item : expected)
            want << QStringLiteral("%1 | %2 | %3")
                        .arg(QLatin1String(item.shown))
                        .arg(item.id)
                        .arg(item.enabled ? "enabled" : "disabled");

        // Identifies an entry by comparing action pointers, not texts. An entry with the right
        // words but wired to some other action therefore comes out as -1 and fails the comparison.
        const auto idOf = [&](QAction* action) {
            for (const Item& item : expected) {
                if (item.id > 0 && Frame()->Action(item.id) == action)
                    return item.id;
            }
            return action->isSeparator() ? 0 : int(kPlaceholder);
        };
        QStringList have;
        // Each title must own a menu, because its menu is dereferenced at once. The title's own
        // enabled state is not read; its line is written as enabled.
        for (QAction* title : Frame()->menuBar()->actions()) {
            have << QStringLiteral("%1 | %2 | enabled").arg(title->text()).arg(kMenuTitle);
            for (QAction* action : title->menu()->actions()) {
                // Hidden entries are passed over, so the table above lists what a user can see and
                // not each action that exists.
                if (!action->isVisible())
                    continue;
                // Words only: the buttons' pictures stay on the toolbar.
                QVERIFY2(action->icon().isNull() || !action->isIconVisibleInMenu(),
                         qPrintable(action->text()));
                // A separator is reduced to an empty text to match the "" rows, whatever text its
                // action may hold.
                QString shown = action->isSeparator() ? QString() : action->text();
                // shortcut() gives the primary key alone. Second keys such as Alt+Backspace for
                // Undo do not appear here and are checked in acceleratorsAsListed().
                if (!action->shortcut().isEmpty())
                    shown += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
                have << QStringLiteral("%1 | %2 | %3")
                            .arg(shown)
                            .arg(idOf(action))
                            .arg(action->isEnabled() || action->isSeparator() ? "enabled"
                                                                              : "disabled");
            }
        }
        // A missing or extra entry shifts all that follow it, so the first differing index that
        // QCOMPARE reports is the place to look.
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
            {"Ctrl+P", cmd::kFilePrint}, {"Ctrl+L", cmd::kLibraryPatients},
            {"Ctrl+Z", cmd::kEditUndo},  {"Alt+Backspace", cmd::kEditUndo},
            {"Ctrl+X", cmd::kEditCut},   {"Shift+Del", cmd::kEditCut},
            {"Ctrl+C", cmd::kEditCopy},  {"Ctrl+Ins", cmd::kEditCopy},
            {"Ctrl+V", cmd::kEditPaste}, {"Shift+Ins", cmd::kEditPaste},
            {"F6", cmd::kNextPane},      {"Shift+F6", cmd::kPrevPane},
        };
        // clang-format on
        const QList<QAction*> all = Frame()->findChildren<QAction*>();
        // Two rows may name the same command: Ctrl+Z and Alt+Backspace must both be held by the
        // kEditUndo action.
        for (const auto& [text, id] : keys) {
            const QKeySequence key(QString::fromLatin1(text));
            QList<QAction*> holders;
            // Looks through the actions found anywhere below the frame, not just those in menus,
            // so a key claimed a second time elsewhere is noticed.
            for (QAction* action : all) {
                if (action->shortcuts().contains(key))
                    holders << action;
            }
            // Equality with a one-element list rejects three cases at once: no holder, the wrong
            // holder, and two holders, which Qt would treat as an ambiguous shortcut.
            QVERIFY2(holders == QList<QAction*>{Frame()->Action(id)}, text);
        }

        // The window has one pane: the pane keys go nowhere and the focus stays put.
        Frame()->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks below would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        QWidget* field = View()->Control(ctl::kAge);
        field->setFocus();
        // The first key is wrapped explicitly because a braced list needs a single element type,
        // and Qt::SHIFT | Qt::Key_F6 is already a QKeyCombination.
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
            // A separator has no icon, so it has to be handled before the icon check below.
            if (action->isSeparator()) {
                buttons << QStringLiteral("|");
                continue;
            }
            QVERIFY2(!action->icon().isNull(), qPrintable(action->toolTip()));
            // The state is read from the button widget, not from its action, so it is what the
            // user meets on the bar. Cut, for example, gives "Cut (disabled)".
            buttons << action->toolTip() +
                           (bar->widgetForAction(action)->isEnabled() ? "" : " (disabled)");
        }
        QCOMPARE(buttons,
                 (QStringList{"New", "Open", "Save", "|", "Cut (disabled)", "Copy (disabled)",
                              "Paste (disabled)", "|", "Print", "|", "About"}));
        QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
        QVERIFY(bar->isFloatable() && bar->isMovable());

        // The message pane, then the lock indicators, which this platform cannot fill.
        QStringList panes;
        // The labels come back in the order of the child list, so the comparison fixes the order
        // of the panes as well as their names and texts.
        for (QLabel* pane : Frame()->statusBar()->findChildren<QLabel*>())
            panes << pane->objectName() + u'=' + pane->text();
        QCOMPARE(panes, (QStringList{"messagePane=Ready",
                                     "indicatorCAP=", "indicatorNUM=", "indicatorSCRL="}));
    }

    void viewItemsToggleTheirBars_data() {
        QTest::addColumn<int>("command");
        // The cast matches the column's declared type; Qt Test asserts when a value of another
        // type is streamed into a row.
        QTest::newRow("toolbar") << int(cmd::kViewToolbar);
        QTest::newRow("status bar") << int(cmd::kViewStatusBar);
    }
    void viewItemsToggleTheirBars() {
        QFETCH(int, command);
        QVERIFY(Start());
        // The cast gives both branches a common type, as a toolbar pointer and a status bar
        // pointer do not convert to each other.
        QWidget* bar = command == cmd::kViewToolbar ? static_cast<QWidget*>(Frame()->ToolBar())
                                                    : Frame()->statusBar();
        QAction* item = Frame()->Action(command);
        QVERIFY(item->isCheckable());
        // Starting with false shows that the bar was visible after Start(). The two further rounds
        // show that the command brings it back and hides it again, with the check mark in step
        // each time.
        for (bool shown : {false, true, false}) {
            Trigger(command);
            QCOMPARE(bar->isVisible(), shown);
            QCOMPARE(item->isChecked(), shown);
        }
    }

    void aboutBox() {
        QVERIFY(Start());
        // Checks inside a handler that is not called would pass unnoticed; this flag, tested after
        // the trigger, rules that out.
        bool seen = false;
        // Queued before the command is triggered, because the dialog is handled while Trigger()
        // runs.
        m_prompts->Queue([&seen](QDialog& dialog) {
            seen = true;
            // QVERIFY and QCOMPARE leave with a plain return, which does not compile in a lambda
            // that returns a value. The inner lambda returns nothing, so a failed check leaves it
            // alone and the outer one still hands back a result.
            [&] {
                QVERIFY(qobject_cast<AboutBox*>(&dialog));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("About Quendral"));
                QStringList texts;
                for (QLabel* label : dialog.findChildren<QLabel*>())
                    texts << label->text();
                QVERIFY2(texts.contains(QStringLiteral("Quendral Version 1.0")),
                         qPrintable(texts.join(u'|')));
                const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
                // Also guards the calls to front() below, which need a list that is not empty.
                QCOMPARE(buttons.size(), 1);
                QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
                QVERIFY(buttons.front()->isDefault());
                buttons.front()->click();
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
            }();
            return dialog.result();
        });
        Trigger(cmd::kAppAbout);
        QVERIFY(seen);
        QCOMPARE(m_prompts->dialogs, 1);
        // Opening and closing the box leaves the untitled document as it was.
        QCOMPARE(Title(), QStringLiteral("Untitled - Quendral"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
