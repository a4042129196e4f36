// The program on a real desktop: an X display with a window manager that frames, places and
// activates its windows (tools/desktop-session.sh starts both). What the offscreen tests
// cannot see is checked here as a user meets it: keys and clicks come through the X server
// (xdotool), and the window's place and title are read from the X server (xwininfo, xprop).

#include "ProgramFixture.h"
#include "PromptRecorder.h"
#include "TestHome.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/Splash.h"
#include "app/form/FormTemplate.h"
#include "app/form/IndicationControls.h"
#include "app/form/QuendralView.h"
#include "app/form/RemedyComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace quendral;
using quendral::test::ProgramFixture;
using quendral::test::PromptRecorder;

namespace {

// Runs one of the X tools and returns what it printed.
QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Keys and pointer through the X server, as from a keyboard and a mouse.
void Xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

QString Id(const QWidget* window) {
    return QString::number(window->winId());
}

// The numbers after "=" in xprop's answer, e.g. "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5".
QList<int> XpropNumbers(const QStringList& arguments) {
    const QString line = Tool(QStringLiteral("xprop"), arguments);
    QList<int> numbers;
    for (const QString& part : line.section(QLatin1Char('='), 1).split(QLatin1Char(',')))
        numbers << part.trimmed().toInt();
    return numbers;
}

// Where the X server has a window (its inside, without the frame round it).
QRect XwininfoGeometry(const QWidget* window) {
    const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Id(window)});
    auto value = [&info](const char* label) {
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

// The frame the window manager has put round `window`, as a user sees its outline.
QRect OuterFrame(const QWidget* window) {
    const QList<int> extents =
        XpropNumbers({QStringLiteral("-id"), Id(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (extents.size() != 4)
        return QRect();
    return XwininfoGeometry(window).adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

QRect WorkArea() {
    const QList<int> area =
        XpropNumbers({QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

QString XTitle(const QWidget* window) {
    const QString line = Tool(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), Id(window), QStringLiteral("_NET_WM_NAME")});
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    return open < 0 ? QString() : line.mid(open + 1).chopped(2); // up to the closing quote
}

void ClickAt(const QPoint& global) {
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void PointAt(const QPoint& global) {
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y())});
}

} // namespace

class DesktopTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    // Starts the program with the disclaimer answered Yes, and waits until its window is on
    // screen and has the keyboard. The title picture would take the first key or click, so
    // it goes first.
    void Start() {
        StartProgram();
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
    }

    QMenu* MenuNamed(const QString& title) const {
        for (QAction* item : Frame()->menuBar()->actions()) {
            if (item->text() == title)
                return item->menu();
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        CQuendralApp::SetApplicationNames();
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "run under tools/desktop-session.sh");
        QVERIFY2(WorkArea().isValid(), "no window manager");
    }
    void init() { OpenHome(); }
    void cleanup() { CloseHome(); }

    // "quendral missing.doc": the box saying so comes up while the title picture is still
    // there. It must be the window in front, and the user's first Return must answer it.
    void startUpMessageIsInFrontAndTakesTheFirstKey() {
        bool splashGone = false;
        int result = 0;
        m_prompts->QueueButton(QMessageBox::Yes); // the disclaimer
        m_prompts->Queue([&](QDialog& box) {
            splashGone = SplashWindow::Current() == nullptr;
            // Return goes to whichever window has the keyboard once the box is active; a
            // box that never gets it is given up after a while.
            QTimer poll;
            connect(&poll, &QTimer::timeout, &box, [&] {
                if (QApplication::activeWindow() == &box) {
                    poll.stop();
                    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
                }
            });
            poll.start(100);
            QTimer::singleShot(15000, &box, [&box] { box.done(-1); });
            result = box.exec();
            return result;
        });
        m_app = std::make_unique<CQuendralApp>();
        QVERIFY(!m_app->InitInstance({m_home->FilePath(QStringLiteral("missing.doc"))}));
        QCOMPARE(m_prompts->messages.size(), size_t(2));
        QVERIFY(m_prompts->messages.back().text.contains(QStringLiteral("was not found")));
        QVERIFY2(splashGone, "the box came up under the title picture");
        QCOMPARE(result, int(QMessageBox::Ok));
    }

    // The window opens as large as the work area with its title bar and borders, so the
    // status bar at its foot is on screen.
    void wholeWindowAndStatusBarOnScreen() {
        Start();
        const QRect area = WorkArea();
        auto where = [](const QRect& r) {
            return QStringLiteral("%1x%2 at %3,%4")
                .arg(r.width())
                .arg(r.height())
                .arg(r.x())
                .arg(r.y());
        };
        QTRY_VERIFY2(area.contains(OuterFrame(Frame())),
                     qPrintable(where(OuterFrame(Frame())) + QStringLiteral(" in ") + where(area)));
        // The sheet is taller than this screen, so the window takes the work area's height.
        QCOMPARE(OuterFrame(Frame()).height(), area.height());
        const QRect inside = XwininfoGeometry(Frame());
        const QRect bar = Frame()->statusBar()->geometry().translated(inside.topLeft());
        QVERIFY(Frame()->statusBar()->isVisible());
        QVERIFY(area.contains(bar));
    }

    void typingGoesToCaseNumberAtOnce() {
        Start();
        Xdotool({QStringLiteral("type"), QStringLiteral("42")});
        auto* caseNumber = qobject_cast<QLineEdit*>(View()->Control(ctl::kCaseNumber));
        QTRY_COMPARE(caseNumber->text(), QStringLiteral("42"));
    }

    void openListIsAsTallAsTheSheetSaysAndScrolls_data() {
        QTest::addColumn<int>("id");
        // At the screen's foot the list opens above its field; with the sheet scrolled to its
        // end there is room below.
        QTest::addColumn<bool>("sheetScrolledToEnd");
        QTest::addColumn<bool>("opensBelow");
        QTest::newRow("left") << ctl::kRemedyList1 << false << false;
        QTest::newRow("middle") << ctl::kRemedyList2 << false << false;
        QTest::newRow("right") << ctl::kRemedyList3 << false << false;
        QTest::newRow("left, room below") << ctl::kRemedyList1 << true << true;
    }
    void openListIsAsTallAsTheSheetSaysAndScrolls() {
        QFETCH(int, id);
        QFETCH(bool, sheetScrolledToEnd);
        QFETCH(bool, opensBelow);
        Start();
        auto* list = qobject_cast<RemedyComboBox*>(View()->Control(id));
        QVERIFY(list);
        View()->ensureWidgetVisible(list);
        if (sheetScrolledToEnd)
            View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
        ClickAt(list->mapToGlobal(list->rect().center()));
        QWidget* popup = list->view()->window();
        QTRY_VERIFY(popup->isVisible());
        int expected = 0;
        for (const ControlTemplate& t : CaseFormTemplate(DialogUnits(SheetFont()))) {
            if (t.id == id)
                expected = DialogUnits(SheetFont()).ToPixels(t.rect).height();
        }
        // Field and open list together span the height the sheet's table gives, whether the
        // list opens below the field or, near the screen's foot, above it.
        const QRect field(list->mapToGlobal(QPoint(0, 0)), list->size());
        QTRY_COMPARE(XwininfoGeometry(popup).united(field).height(), expected);
        QCOMPARE(XwininfoGeometry(popup).top() > field.top(), opensBelow);
        QVERIFY(list->view()->verticalScrollBar()->isVisible());
        QCOMPARE(list->count(), 54);
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!popup->isVisible());
    }

    // Qt's menus neither highlight a disabled item nor tell of it, so its prompt never
    // reached the status bar.
    void highlightedItemShowsItsPrompt_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("Undo") << "&Edit"
                              << "&Undo"
                              << "Undo the last action";
        QTest::newRow("Cut") << "&Edit"
                             << "Cu&t"
                             << "Cut the selection and put it on the Clipboard";
        QTest::newRow("Copy") << "&Edit"
                              << "&Copy"
                              << "Copy the selection and put it on the Clipboard";
        QTest::newRow("Paste") << "&Edit"
                               << "&Paste"
                               << "Insert Clipboard contents";
        QTest::newRow("empty recent list") << "&File"
                                           << "Recent File"
                                           << "Open this document";
        QTest::newRow("enabled New") << "&File"
                                     << "&New"
                                     << "Create a new document";
    }
    void highlightedItemShowsItsPrompt() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, prompt);
        Start();
        QMenu* pullDown = MenuNamed(menu);
        QVERIFY(pullDown);
        QAction* title = pullDown->menuAction();
        ClickAt(
            Frame()->menuBar()->mapToGlobal(Frame()->menuBar()->actionGeometry(title).center()));
        QTRY_VERIFY(pullDown->isVisible());
        QAction* action = nullptr;
        for (QAction* a : pullDown->actions()) {
            if (a->text() == item)
                action = a;
        }
        QVERIFY(action);
        PointAt(pullDown->mapToGlobal(pullDown->actionGeometry(action).center()));
        QTRY_COMPARE(Frame()->statusBar()->currentMessage(), prompt);
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("Escape")});
        QTRY_VERIFY(!pullDown->isVisible());
    }

    void tabLeavesTheDatePickerAtOnce_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>(
            "step"); // +1 the next control in the sheet's order, -1 the one before
        QTest::newRow("Tab") << "Tab" << 1;
        QTest::newRow("Shift+Tab") << "shift+Tab" << -1;
    }
    void tabLeavesTheDatePickerAtOnce() {
        QFETCH(QString, key);
        QFETCH(int, step);
        Start();
        QList<int> order;
        for (const ControlTemplate& t : CaseFormTemplate(DialogUnits(SheetFont()))) {
            if (t.id != kNoId)
                order << t.id;
        }
        const int picker = static_cast<int>(order.indexOf(ctl::kDatePicker));
        QWidget* expected = View()->Control(order.at(picker + step));
        QWidget* date = View()->Control(ctl::kDatePicker);
        date->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(date->hasFocus());
        Xdotool({QStringLiteral("key"), key});
        QTRY_COMPARE(QApplication::focusWidget(), expected);
    }

    // With View > Symptoms in Number Order, the Tab key goes from the E-mail field to
    // "1. Abscess", then "2. ...", and Shift+Tab back.
    void tabTakesTheSymptomsInNumberOrder() {
        Start();
        Frame()->Action(cmd::kViewSymptomsInNumberOrder)->trigger();
        const auto symptom = [this](int number) {
            return View()->Control(ControlIdOf(SymptomIndex(number)));
        };
        QWidget* email = View()->Control(ctl::kEmail);
        email->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(email->hasFocus());
        Xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        QTRY_COMPARE(QApplication::focusWidget(), symptom(1));
        Xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        QTRY_COMPARE(QApplication::focusWidget(), symptom(2));
        Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")});
        QTRY_COMPARE(QApplication::focusWidget(), symptom(1));
    }

    void arrowsStepBetweenTheDatesParts() {
        Start();
        auto* date = qobject_cast<QDateEdit*>(View()->Control(ctl::kDatePicker));
        date->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(date->hasFocus());
        date->setCurrentSectionIndex(0);
        const int last = date->sectionCount() - 1;
        QVERIFY(last >= 2);
        // Right to the end and one more, which stays; then Left back again.
        struct Step {
            const char* key;
            int section;
        };
        const Step steps[] = {{"Right", 1}, {"Right", 2}, {"Right", 2},
                              {"Left", 1},  {"Left", 0},  {"Left", 0}};
        for (const Step& s : steps) {
            Xdotool({QStringLiteral("key"), QLatin1String(s.key)});
            QTRY_COMPARE(date->currentSectionIndex(), std::min(s.section, last));
            QVERIFY(date->hasFocus());
        }
        QCOMPARE(date->date(), QDate::currentDate());
    }

    // Qt on X11 appends the application's display name to a title that does not end with
    // it; the titles the user reads are read back from the X server.
    void titlesAreTheirOwn_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("Open") << cmd::kFileOpen << "Open";
        QTest::newRow("Save As") << cmd::kFileSaveAs << "Save As";
        QTest::newRow("About") << cmd::kAppAbout << "About Quendral";
    }
    void titlesAreTheirOwn() {
        QFETCH(int, command);
        QFETCH(QString, title);
        Start();
        QCOMPARE(XTitle(Frame()), QStringLiteral("Untitled - Quendral"));
        QString seen;
        m_prompts->Queue([&seen](QDialog& dialog) {
            dialog.show();
            if (QTest::qWaitForWindowExposed(&dialog))
                seen = XTitle(&dialog);
            dialog.hide();
            return int(QDialog::Rejected);
        });
        Frame()->Action(command)->trigger();
        QCOMPARE(seen, title);
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
