// The case library's patient browser finds patients as a practitioner types, sorts them, keeps
// the user's choice through a search and a refresh, offers only what applies to that choice,
// asks for it by the right ids and is used from the keyboard alone.

#include "app/library/PatientBrowser.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace quendral;
using namespace quendral::store;

namespace {

// Feeds a PatientBrowser with overviews built by hand and checks what its tables, labels, buttons
// and signals make of them. Fixture() assembles the records and Tally() derives visit counts and
// last visits, which have to be derived again when the visits of a remaining patient change. Tests
// hand the data over with SetOverview() and reach child widgets through Find(), so the object
// names are part of what they depend on. Those that click, or ask about focus or visibility, call
// show() first. Answers are read back as column texts, current ids and recorded signals.
PatientEntry PatientOf(const char* id, const char* name, const char* caseNumber) {
    PatientEntry entry;
    entry.patient.id.text = QString::fromLatin1(id);
    entry.patient.revision = 1;
    entry.patient.particulars.name = name;
    entry.patient.particulars.caseNumber = caseNumber;
    return entry;
}

// The patient text has to equal an id given to PatientOf() for the visit to be counted and listed.
// Fixture() breaks this on purpose with v-of-damaged, whose patient is not in the list.
VisitEntry VisitOf(const char* id, const char* patient, CaseDate date, int selected,
                   const char* remedy) {
    VisitEntry entry;
    entry.id.text = QString::fromLatin1(id);
    entry.patientId.text = QString::fromLatin1(patient);
    entry.revision = 1;
    // Filled by position: the number ends up in the second column of the visit table and the
    // remedy in the third.
    entry.summary = {date, selected, remedy};
    return entry;
}

// Counts and last visits worked out as the library does.
void Tally(LibraryOverview& overview) {
    // Each patient is reset before counting, so the function can be run again over an overview
    // that was tallied earlier. In Fixture(), p-asa gets 3 visits and 2026-01-15, while p-emile
    // gets 0 and no date.
    for (PatientEntry& patient : overview.patients) {
        patient.visitCount = 0;
        patient.lastVisit.reset();
        for (const VisitEntry& visit : overview.visits) {
            // A visit whose patient is not in the overview matches in no round and so adds to
            // nobody's count.
            if (visit.patientId != patient.patient.id)
                continue;
            ++patient.visitCount;
            // std::tie compares year, then month, then day: 2025-03-01 loses to 2026-01-15 on the
            // year, although its month is the larger. The first visit found fills an empty date.
            const CaseDate& d = visit.summary.date;
            if (!patient.lastVisit ||
                std::tie(patient.lastVisit->year, patient.lastVisit->month,
                         patient.lastVisit->day) < std::tie(d.year, d.month, d.day))
                patient.lastVisit = d;
        }
    }
}

// Four patients whose names and case numbers differ in accents, case and digits; a patient
// record and a visit record that do not open, and a visit of that patient that does.
LibraryOverview Fixture() {
    LibraryOverview overview;
    // The numbers 2026/9, 2026/10 and 2026/100 are chosen because sorting them as text would put 9
    // last, whereas sorting the digits as numbers puts it first.
    overview.patients = {
        PatientOf("p-asa", "Åsa Lindström", "2026/9"),
        PatientOf("p-lindgren", "asa lindgren", "2026/10"),
        PatientOf("p-emile", "Émile Zola", "A-100"),
        PatientOf("p-zoe", "Zoë Müller", "2026/100"),
    };
    // The visits of p-asa are deliberately out of date order, so a list that merely kept this
    // order would fail. One patient has none and two have one each, which gives the sort by visits
    // an empty case and a tie.
    overview.visits = {
        VisitOf("v-asa-2025", "p-asa", {2025, 3, 1}, 12, "Sulphur"),
        VisitOf("v-asa-2026", "p-asa", {2026, 1, 15}, 8, "Pulsatilla"),
        VisitOf("v-asa-2024", "p-asa", {2024, 11, 20}, 5, ""),
        VisitOf("v-lindgren", "p-lindgren", {2026, 2, 1}, 3, "Lycopodium"),
        VisitOf("v-zoe", "p-zoe", {2023, 5, 5}, 1, "Natrum muriaticum"),
        VisitOf("v-of-damaged", "p-damaged", {2022, 1, 1}, 4, "Sepia"),
    };
    // Each entry gives the kind of record, its id and a message. The damaged label shows the ids,
    // but not these messages.
    overview.damaged = {
        {QStringLiteral("patients"), QStringLiteral("p-damaged"),
         QStringLiteral("Patient p-damaged does not open.")},
        {QStringLiteral("visits"), QStringLiteral("v-damaged"),
         QStringLiteral("Visit v-damaged does not open.")},
    };
    Tally(overview);
    return overview;
}

// Ends the whole run when the child is missing instead of returning null, since callers use the
// pointer without a check. Both the type and the object name have to match.
template <class T> T* Find(const PatientBrowser& browser, const char* name) {
    T* child = browser.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no %s in the patient browser", name);
    return child;
}

// Reads the view's own model from row 0 down, so the list follows the table's current sorting and
// filtering. A cell without a value yields an empty string.
QStringList Column(const QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts.append(table->model()->index(row, column).data().toString());
    return texts;
}

// visualRect() answers in viewport coordinates, and a table receives its mouse events there, so
// the click is sent to the viewport. The row has to exist, because an invalid index has an empty
// rectangle and nothing to hit.
void ClickRow(QTableView* table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Selects the patient by clicking their row, as a user would.
void ChoosePatient(PatientBrowser& browser, const QString& name) {
    auto* table = Find<QTableView>(browser, "patientTable");
    const int row = static_cast<int>(Column(table, 0).indexOf(name));
    // A name that is absent or hidden by the search gives -1. The failed check then returns from
    // this helper alone; the calling test is marked as failed but runs on.
    QVERIFY2(row >= 0, qPrintable(name));
    ClickRow(table, row);
}

} // namespace

// Holds no state of its own: each test function, and each data row, builds its own PatientBrowser
// on the stack. A choice, a search text or a sort order set in one browser object therefore does
// not reach the next test.
class PatientBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs findsWhatIsTyped() once for each row added here, pairing it with this function
    // by the _data suffix.
    void findsWhatIsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found"); // by name, in the order of names
        const QString asa = QStringLiteral("Åsa Lindström");
        const QString lindgren = QStringLiteral("asa lindgren");
        const QString emile = QStringLiteral("Émile Zola");
        const QString zoe = QStringLiteral("Zoë Müller");
        // With accents and case set aside, p-lindgren comes before p-asa: the surnames agree up to
        // "lind", and then g sorts before s.
        QTest::newRow("nothing") << QString() << QStringList{lindgren, asa, emile, zoe};
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringList{lindgren, asa, emile, zoe};
        QTest::newRow("without accents") << QStringLiteral("asa") << QStringList{lindgren, asa};
        QTest::newRow("capitals") << QStringLiteral("LINDSTROM") << QStringList{asa};
        QTest::newRow("accents typed") << QStringLiteral("Lindström") << QStringList{asa};
        QTest::newRow("accent on a capital") << QStringLiteral("emile") << QStringList{emile};
        // The text may stop in the middle of a number: "2026/1" finds 2026/10 and 2026/100, but
        // not 2026/9.
        QTest::newRow("case number") << QStringLiteral("2026/1") << QStringList{lindgren, zoe};
        QTest::newRow("letters of a case number") << QStringLiteral("a-1") << QStringList{emile};
        // Each word has to match, in the name or in the case number. "asa" alone finds two
        // patients, and "2026/9" then leaves one of them.
        QTest::newRow("name and case number") << QStringLiteral("asa 2026/9") << QStringList{asa};
        QTest::newRow("two words, blanks around")
            << QStringLiteral("  zoe   muller ") << QStringList{zoe};
        QTest::newRow("no one") << QStringLiteral("nobody") << QStringList{};
    }

    void findsWhatIsTyped() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        auto* search = Find<QLineEdit>(browser, "patientSearch");
        QCOMPARE(search->placeholderText(), QStringLiteral("Search by name or case number"));
        // Key by key: QTest::keyClicks types Latin-1 alone.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Read directly after the last key, without a wait, so the filter has to be applied as the
        // user types.
        QCOMPARE(Column(Find<QTableView>(browser, "patientTable"), 0), found);
        // The total stands alone while nobody is filtered out, as with empty or blank text.
        // Otherwise both numbers are shown, down to "0 of 4 patients" for the last row.
        QCOMPARE(Find<QLabel>(browser, "patientCount")->text(),
                 found.size() == 4 ? QStringLiteral("4 patients")
                                   : QStringLiteral("%1 of 4 patients").arg(found.size()));
    }

    void sortsByEachColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("names");
        const QString asa = QStringLiteral("Åsa Lindström");
        const QString lindgren = QStringLiteral("asa lindgren");
        const QString emile = QStringLiteral("Émile Zola");
        const QString zoe = QStringLiteral("Zoë Müller");
        QTest::newRow("name") << 0 << Qt::AscendingOrder << QStringList{lindgren, asa, emile, zoe};
        QTest::newRow("name, descending")
            << 0 << Qt::DescendingOrder << QStringList{zoe, emile, asa, lindgren};
        // Digits count by value, so 9, 10 and 100 follow each other within 2026, and A-100 comes
        // after the entries that begin with a digit.
        QTest::newRow("case number, digits as numbers")
            << 1 << Qt::AscendingOrder << QStringList{asa, lindgren, zoe, emile};
        // p-emile has no visit and goes before each date; then come 2023-05-05, 2026-01-15 and
        // 2026-02-01.
        QTest::newRow("last visit, none first")
            << 2 << Qt::AscendingOrder << QStringList{emile, zoe, asa, lindgren};
        QTest::newRow("last visit, newest first")
            << 2 << Qt::DescendingOrder << QStringList{lindgren, asa, zoe, emile};
        // The counts are 0, 1, 1 and 3; the two patients with one visit stand in the order of
        // their names.
        QTest::newRow("visits, ties by name")
            << 3 << Qt::AscendingOrder << QStringList{emile, lindgren, zoe, asa};
        // Not the previous list turned round: that would put p-zoe before p-lindgren. The counts
        // are reversed while the tie keeps its ascending order of names.
        QTest::newRow("visits, descending, ties still by name")
            << 3 << Qt::DescendingOrder << QStringList{asa, lindgren, zoe, emile};
    }

    void sortsByEachColumn() {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, names);
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        auto* table = Find<QTableView>(browser, "patientTable");
        table->sortByColumn(column, order);
        QCOMPARE(Column(table, 0), names);
        // The arrow in the header has to mark the same column as the sorting.
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), column);
    }

    void showsTheColumnsAndTheVisitsNewestFirst() {
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        auto* patients = Find<QTableView>(browser, "patientTable");
        QStringList headers;
        for (int c = 0; c < patients->model()->columnCount(); ++c)
            headers.append(patients->model()->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Case number"),
                                       QStringLiteral("Last visit"), QStringLiteral("Visits")}));
        // No sort was asked for, so the rows stand in order of names. The empty third cell belongs
        // to p-emile, who has no visit.
        QCOMPARE(Column(patients, 2),
                 (QStringList{QStringLiteral("2026-02-01"), QStringLiteral("2026-01-15"), QString(),
                              QStringLiteral("2023-05-05")}));
        QCOMPARE(Column(patients, 3), (QStringList{"1", "3", "0", "1"}));

        ChoosePatient(browser, QStringLiteral("Åsa Lindström"));
        auto* visits = Find<QTableView>(browser, "visitTable");
        QCOMPARE(Column(visits, 0), (QStringList{"2026-01-15", "2025-03-01", "2024-11-20"}));
        QCOMPARE(Column(visits, 1), (QStringList{"8", "12", "5"}));
        QCOMPARE(Column(visits, 2), (QStringList{"Pulsatilla", "Sulphur", ""}));
        // No visit has been clicked: choosing the patient selects the newest visit by itself.
        QCOMPARE(browser.CurrentVisit(), std::optional(VisitId{QStringLiteral("v-asa-2026")}));

        // A screen reader names each cell by its patient and its column.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(patients);
        // A null interface is ruled out here, because the lines below call through it.
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Patients"));
        // Row 1, column 1 is the case number of p-asa, the second patient in order of names.
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 1);
        QVERIFY(cell && cell->tableCellInterface());
        const QList<QAccessibleInterface*> rowHeads = cell->tableCellInterface()->rowHeaderCells();
        const QList<QAccessibleInterface*> columnHeads =
            cell->tableCellInterface()->columnHeaderCells();
        // The names are copied out before the interfaces are deleted, and the comparison waits
        // until after that, so that a failing QCOMPARE cannot return early and skip the deletion.
        QStringList heads;
        for (QAccessibleInterface* head : rowHeads + columnHeads)
            heads.append(head->text(QAccessible::Name));
        // Qt makes the header cells afresh for each call and leaves them to the caller.
        for (QAccessibleInterface* head : rowHeads + columnHeads)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(head));
        QCOMPARE(heads,
                 (QStringList{QStringLiteral("Åsa Lindström"), QStringLiteral("Case number")}));
    }

    // The user's patient and visit stay chosen while a search hides them, and through refreshes
    // that add, change and remove records around them.
    void keepsTheChoiceThroughSearchAndRefresh() {
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        auto* patients = Find<QTableView>(browser, "patientTable");
        auto* visits = Find<QTableView>(browser, "visitTable");
        auto* search = Find<QLineEdit>(browser, "patientSearch");
        // Neither the default column nor the default direction, so a refresh that reset the
        // sorting would show in the checks below.
        patients->sortByColumn(2, Qt::DescendingOrder);
        ChoosePatient(browser, QStringLiteral("Åsa Lindström"));
        // Row 1 and not row 0, which is selected automatically. A fallback to the newest visit
        // could otherwise pass for a kept choice.
        ClickRow(visits, 1); // 2025-03-01
        const PatientId asa{QStringLiteral("p-asa")};
        const VisitId chosen{QStringLiteral("v-asa-2025")};
        QCOMPARE(browser.CurrentVisit(), std::optional(chosen));

        search->setText(QStringLiteral("zola"));
        // While the search hides the chosen patient, the browser reports no current patient and
        // lists no visits, although it still remembers the choice.
        QCOMPARE(browser.CurrentPatient(), std::nullopt);
        QCOMPARE(visits->model()->rowCount(), 0);
        // Brings p-asa back without a click. This search leaves out p-zoe alone, who has no "a" in
        // name or case number.
        search->setText(QStringLiteral("a"));
        QCOMPARE(browser.CurrentPatient(), std::optional(asa));
        QCOMPARE(browser.CurrentVisit(), std::optional(chosen));

        // Another room adds a patient and a newer visit of Åsa's.
        LibraryOverview more = Fixture();
        more.patients.push_back(PatientOf("p-anna", "Anna Berg", "2026/11"));
        more.visits.push_back(VisitOf("v-anna", "p-anna", {2026, 3, 1}, 2, "Sepia"));
        more.visits.push_back(VisitOf("v-asa-new", "p-asa", {2026, 3, 2}, 9, "Calcarea"));
        // Without a new tally, p-asa would keep 2026-01-15 as last visit and the added patient
        // would have none, so the order expected below could not come about.
        Tally(more);
        browser.SetOverview(more);
        QCOMPARE(search->text(), QStringLiteral("a"));
        QCOMPARE(patients->horizontalHeader()->sortIndicatorSection(), 2);
        QCOMPARE(patients->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Last visits, newest first: 2026-03-02, 2026-03-01, 2026-02-01, then none. p-zoe stays
        // hidden by the search.
        QCOMPARE(Column(patients, 0),
                 (QStringList{"Åsa Lindström", "Anna Berg", "asa lindgren", "Émile Zola"}));
        QCOMPARE(browser.CurrentPatient(), std::optional(asa));
        // v-asa-new is now the newest visit, yet the selection stays where the user put it.
        QCOMPARE(browser.CurrentVisit(), std::optional(chosen));
        QCOMPARE(Column(visits, 0).size(), 4);

        // The chosen visit goes: the patient's newest is selected in its place.
        LibraryOverview fewer = more;
        std::erase_if(fewer.visits, [&](const VisitEntry& v) { return v.id == chosen; });
        Tally(fewer);
        browser.SetOverview(fewer);
        QCOMPARE(browser.CurrentVisit(), std::optional(VisitId{QStringLiteral("v-asa-new")}));

        // The patient is erased elsewhere.
        LibraryOverview erased = fewer;
        std::erase_if(erased.patients, [&](const PatientEntry& p) { return p.patient.id == asa; });
        // The visits go together with their patient. No tally is needed, since the counts of those
        // who remain do not change.
        std::erase_if(erased.visits, [&](const VisitEntry& v) { return v.patientId == asa; });
        browser.SetOverview(erased);
        // No other patient is chosen in place of the one who is gone, and the visit list empties
        // with the choice.
        QCOMPARE(browser.CurrentPatient(), std::nullopt);
        QCOMPARE(visits->model()->rowCount(), 0);
        QVERIFY(!Find<QPushButton>(browser, "followUpVisit")->isEnabled());
        // An unknown id gives a null pointer, so callers have to check before they use it.
        QCOMPARE(browser.PatientById(asa), nullptr);
    }

    void offersOnlyWhatApplies_data() {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<int>("visitsSelected"); // -1: as the choice of patient left them
        // open, export visit, follow-up, compare, course, patient menu
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("no patient")
            << QString() << -1 << QList<bool>{false, false, false, false, false, false};
        // A follow-up and the patient menu need a patient and nothing more; the other four need
        // visits.
        QTest::newRow("no visits") << QStringLiteral("Émile Zola") << -1
                                   << QList<bool>{false, false, true, false, false, true};
        // The single visit is selected automatically, so it can be opened and exported. Comparing
        // takes at least two visits, whereas the course is offered from one.
        QTest::newRow("one visit") << QStringLiteral("Zoë Müller") << -1
                                   << QList<bool>{true, true, true, false, true, true};
        QTest::newRow("three visits") << QStringLiteral("Åsa Lindström") << -1
                                      << QList<bool>{true, true, true, true, true, true};
        // Opening and exporting act on exactly one selected visit, so selecting two disables both.
        QTest::newRow("two visits selected") << QStringLiteral("Åsa Lindström") << 2
                                             << QList<bool>{false, false, true, true, true, true};
        // Comparing stays available without a selection, because it then falls back on the
        // patient's latest two visits.
        QTest::newRow("no visit selected") << QStringLiteral("Åsa Lindström") << 0
                                           << QList<bool>{false, false, true, true, true, true};
    }

    void offersOnlyWhatApplies() {
        QFETCH(QString, patient);
        QFETCH(int, visitsSelected);
        QFETCH(QList<bool>, enabled);
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        // An empty name stands for no patient, so nothing is clicked and the browser is checked as
        // it first appears.
        if (!patient.isEmpty())
            ChoosePatient(browser, patient);
        auto* visits = Find<QTableView>(browser, "visitTable");
        // Choosing the patient has already selected row 0, so a Ctrl+click on that row takes it
        // out and leaves no visit selected.
        if (visitsSelected == 0)
            ClickRow(visits, 0, Qt::ControlModifier);
        // Here the Ctrl+click adds row 2 to the selected row 0, which makes two.
        if (visitsSelected == 2)
            ClickRow(visits, 2, Qt::ControlModifier);
        QList<bool> shown;
        for (const char* name :
             {"openVisit", "exportVisit", "followUpVisit", "compareVisits", "patientCourse"})
            shown.append(Find<QPushButton>(browser, name)->isEnabled());
        shown.append(Find<QToolButton>(browser, "patientMenu")->isEnabled());
        QCOMPARE(shown, enabled);
        // The entries of the menu follow the state of the button that opens it, so the last flag
        // serves for both.
        for (QAction* action : Find<QToolButton>(browser, "patientMenu")->menu()->actions())
            QVERIFY(action->isSeparator() || action->isEnabled() == enabled.last());
    }

    void asksByTheRightIds() {
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        ChoosePatient(browser, QStringLiteral("Åsa Lindström"));
        const QString asa = QStringLiteral("p-asa");

        // A spy records emissions from its construction on, so it has to exist before the first
        // click.
        QSignalSpy open(&browser, &PatientBrowser::OpenVisitRequested);
        QSignalSpy exportVisit(&browser, &PatientBrowser::ExportVisitRequested);
        Find<QPushButton>(browser, "openVisit")->click();
        Find<QPushButton>(browser, "exportVisit")->click();
        auto* visits = Find<QTableView>(browser, "visitTable");
        // A double click is a click and then a second press that the window system marks.
        const QPoint oldest = visits->visualRect(visits->model()->index(2, 0)).center();
        ClickRow(visits, 2);
        QTest::mouseDClick(visits->viewport(), Qt::LeftButton, {}, oldest);
        QTest::mouseRelease(visits->viewport(), Qt::LeftButton, {}, oldest);
        // One from the button and one from the double click. The plain click on row 2 in between
        // only selects; if it opened the visit too, there would be three.
        QCOMPARE(open.size(), 2);
        QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("v-asa-2026"));
        QCOMPARE(open.at(1).at(0).toString(), QStringLiteral("v-asa-2024"));
        QCOMPARE(exportVisit.size(), 1);
        QCOMPARE(exportVisit.at(0).at(0).toString(), QStringLiteral("v-asa-2026"));

        // For each request about the patient, the button or entry, and the signal.
        const std::pair<QObject*, void (PatientBrowser::*)(QString)> patientRequests[] = {
            {Find<QPushButton>(browser, "followUpVisit"), &PatientBrowser::FollowUpRequested},
            {Find<QPushButton>(browser, "patientCourse"), &PatientBrowser::CourseRequested},
            {Find<QAction>(browser, "recordConsent"), &PatientBrowser::ConsentRequested},
            {Find<QAction>(browser, "exportPatient"), &PatientBrowser::ExportPatientRequested},
            {Find<QAction>(browser, "erasePatient"), &PatientBrowser::EraseRequested},
        };
        // A fresh spy in each round starts at zero, so a count of 1 means that this control sent
        // this signal once.
        for (const auto& [control, signal] : patientRequests) {
            QSignalSpy spy(&browser, signal);
            // Buttons and actions are held as QObject because they share no nearer base. The cast
            // gives null for an action, which is triggered instead of clicked.
            if (auto* button = qobject_cast<QPushButton*>(control))
                button->click();
            else
                qobject_cast<QAction*>(control)->trigger();
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.at(0).at(0).toString(), asa);
        }

        // Compare: the latest two unless exactly two are selected, then those, oldest first.
        QSignalSpy compare(&browser, &PatientBrowser::CompareRequested);
        auto* compareButton = Find<QPushButton>(browser, "compareVisits");
        // At this point row 2 alone is still selected from the double click, so this is the case
        // of a single selected visit.
        compareButton->click();
        // A click without Ctrl replaces the earlier selection, so the next Ctrl+click makes
        // exactly two.
        ClickRow(visits, 0);                      // 2026-01-15
        ClickRow(visits, 2, Qt::ControlModifier); // 2024-11-20
        compareButton->click();
        ClickRow(visits, 1, Qt::ControlModifier); // all three
        compareButton->click();
        QCOMPARE(compare.size(), 3);
        QCOMPARE(compare.at(0).at(0).toString(), asa);
        // An empty list means that no pair was picked. One selected visit and three selected
        // visits both lead to it.
        QCOMPARE(compare.at(0).at(1).toStringList(), QStringList{});
        // The newer visit was clicked first, yet the older comes first: the list goes by date and
        // not by the order of the clicks.
        QCOMPARE(compare.at(1).at(1).toStringList(),
                 (QStringList{QStringLiteral("v-asa-2024"), QStringLiteral("v-asa-2026")}));
        QCOMPARE(compare.at(2).at(1).toStringList(), QStringList{});
    }

    void isUsedFromTheKeyboard() {
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        browser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&browser));
        auto* search = Find<QLineEdit>(browser, "patientSearch");
        auto* patients = Find<QTableView>(browser, "patientTable");
        auto* visits = Find<QTableView>(browser, "visitTable");
        search->setFocus();
        QSignalSpy open(&browser, &PatientBrowser::OpenVisitRequested);

        QTest::keyClicks(search, QStringLiteral("zoe"));
        // Down leaves the search field for the list and selects the first patient found there.
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(patients->hasFocus());
        QCOMPARE(browser.CurrentPatient(), std::optional(PatientId{QStringLiteral("p-zoe")}));
        // Return in the patient list opens the visit selected for that patient, here the only one.
        QTest::keyClick(patients, Qt::Key_Return);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("v-zoe"));
        // From the first row there is nowhere further up to go, so Up leads back to the search
        // field.
        QTest::keyClick(patients, Qt::Key_Up);
        QVERIFY(search->hasFocus());
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(search->text(), QString());

        // Tab from the search field walks the lists, then the buttons in their row.
        QStringList order;
        QWidget* at = search;
        // One step for each of the eight names expected below, starting from the search field.
        for (int i = 0; i < 8; ++i) {
            at = at->nextInFocusChain();
            // The focus chain holds every widget of the window, including those that take no focus
            // by Tab and hidden ones; these are skipped. Whether a widget is enabled is not asked,
            // so a button that is greyed at the moment still counts in the order.
            while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible())
                at = at->nextInFocusChain();
            order.append(at->objectName());
        }
        QCOMPARE(order,
                 (QStringList{"patientTable", "visitTable", "openVisit", "followUpVisit",
                              "compareVisits", "patientCourse", "exportVisit", "patientMenu"}));

        // The Åsa of the list; Enter in the visits opens the one chosen there.
        patients->setFocus();
        // Ctrl+Home goes to the first row of the table, where Home alone would stay in the current
        // row. Down then reaches p-asa in second place.
        QTest::keyClick(patients, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(patients, Qt::Key_Down);
        QCOMPARE(browser.CurrentPatient(), std::optional(PatientId{QStringLiteral("p-asa")}));
        visits->setFocus();
        // The newest visit is selected to begin with, so one step down reaches the visit of
        // 2025-03-01.
        QTest::keyClick(visits, Qt::Key_Down);
        // Key_Enter is the key on the number pad, a different key code from the Key_Return used
        // above; both have to open a visit.
        QTest::keyClick(visits, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(open.size(), 2);
        QCOMPARE(open.at(1).at(0).toString(), QStringLiteral("v-asa-2025"));

        // The keyboard sorts from the list's context menu.
        for (QAction* action : patients->actions()) {
            // The text is compared with its mnemonic mark. If no entry matched, nothing would be
            // sorted, and the check below would fail because the order of names begins with
            // 2026/10.
            if (action->text() == QStringLiteral("Sort by &Case Number"))
                action->trigger();
        }
        QCOMPARE(Column(patients, 1), (QStringList{"2026/9", "2026/10", "2026/100", "A-100"}));
    }

    // What does not open is counted and named by its id; a readable visit of a patient who
    // does not open is listed nowhere.
    void countsTheRecordsThatDoNotOpen() {
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        auto* damaged = Find<QLabel>(browser, "damagedRecords");
        QVERIFY(damaged->isVisible());
        // The label counts damaged patients and damaged visits together.
        QCOMPARE(damaged->text(), QStringLiteral("2 records could not be opened."));
        QCOMPARE(damaged->toolTip(), QStringLiteral("Patient p-damaged\nVisit v-damaged"));
        auto* patients = Find<QTableView>(browser, "patientTable");
        QCOMPARE(patients->model()->rowCount(), 4);
        // Goes through all the patients in turn. Sepia is the remedy of v-of-damaged and of no
        // other visit in this fixture, so finding it would mean that visit was listed under
        // somebody.
        for (int row = 0; row < 4; ++row) {
            ClickRow(patients, row);
            QVERIFY(!Column(Find<QTableView>(browser, "visitTable"), 2).contains("Sepia"));
        }
        // A visit that no listed patient owns cannot be selected, and the call says so by
        // returning false.
        QVERIFY(!browser.SelectVisit(VisitId{QStringLiteral("v-of-damaged")}));

        LibraryOverview whole = Fixture();
        // v-of-damaged is still among the visits and still has no patient, but it does not count
        // as damaged, so the label goes away.
        whole.damaged.clear();
        browser.SetOverview(whole);
        QVERIFY(!damaged->isVisible());
    }

    void selectsWhatTheWindowAsksFor() {
        PatientBrowser browser;
        browser.SetOverview(Fixture());
        browser.show();
        auto* search = Find<QLineEdit>(browser, "patientSearch");
        search->setText(QStringLiteral("zola"));
        // The search for "zola" hides this visit's patient, so the browser has to clear the search
        // before it can select. The oldest visit is asked for because the newest would be selected
        // anyway.
        QVERIFY(browser.SelectVisit(VisitId{QStringLiteral("v-asa-2024")}));
        QCOMPARE(search->text(), QString());
        QCOMPARE(browser.CurrentPatient(), std::optional(PatientId{QStringLiteral("p-asa")}));
        QCOMPARE(browser.CurrentVisit(), std::optional(VisitId{QStringLiteral("v-asa-2024")}));
        QVERIFY(browser.SelectPatient(PatientId{QStringLiteral("p-zoe")}));
        // Selecting a patient from code also selects the newest visit, as a click does.
        QCOMPARE(browser.CurrentVisit(), std::optional(VisitId{QStringLiteral("v-zoe")}));
        QVERIFY(!browser.SelectPatient(PatientId{QStringLiteral("p-nobody")}));
        // A request that cannot be met leaves the earlier choice in place.
        QCOMPARE(browser.CurrentPatient(), std::optional(PatientId{QStringLiteral("p-zoe")}));
    }
};

QTEST_MAIN(PatientBrowserTest)
#include "PatientBrowserTest.moc"
