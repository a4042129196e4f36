// The miasm buttons and the three materia medica viewers on the sheet.

#include "SheetFixture.h"
#include "app/MainFrm.h"
#include "app/form/QuendralView.h"
#include "engine/AssessmentEngine.h"
#include "reference/MateriaMedica.h"
#include "reference/MiasmDescriptions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using namespace quendral;

namespace {

// Latin-1 turns each byte into one QChar. The length is passed along because a string_view need
// not end in a null.
QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What the field shows: the members hold CR LF, the editor LF.
QString Shown(std::string_view text) {
    return Text(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// QObject has to be the first base for moc. The fixture supplies the application, window and view
// that the helpers below reach through m_view.
class ReferenceViewersTest : public QObject, private quendral::test::SheetFixture {
    Q_OBJECT

private:
    QComboBox* List(int n) const {
        return n == 1   ? m_view->m_remedyCombo1
               : n == 2 ? m_view->m_remedyCombo2
                        : m_view->m_remedyCombo3;
    }
    // Relies on the three viewers having consecutive control ids: n = 3 looks up kMateriaMedica1 +
    // 2.
    QPlainTextEdit* Viewer(int n) const {
        return qobject_cast<QPlainTextEdit*>(m_view->Control(ctl::kMateriaMedica1 + n - 1));
    }
    // Opens the list and closes it again, choosing `position` first when it is not -1, the way
    // a user does with the keyboard inside the open list.
    void OpenAndClose(QComboBox* list, int position = -1) {
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        if (position >= 0) {
            // Making the row current only highlights it in the open list; Return then commits it
            // to the combo box and closes the list.
            list->view()->setCurrentIndex(list->model()->index(position, 0));
            QTest::keyClick(list->view(), Qt::Key_Return);
        } else {
            // Escape closes the list and leaves the combo box on the row it had.
            QTest::keyClick(list->view(), Qt::Key_Escape);
        }
        QTRY_VERIFY(!list->view()->isVisible());
        QCoreApplication::processEvents(); // the close-up notice follows the closing
    }
    void Press(int buttonId) { QTest::mouseClick(m_view->Control(buttonId), Qt::LeftButton); }

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so every case
    // starts with a new sheet and nothing carries over.
    void init() { OpenSheet(); }
    void cleanup() { CloseSheet(); }

    void eachMiasmButtonShowsItsDescription_data() {
        // The ids and miasms travel as int, which needs no metatype registration; the test casts
        // the miasm back.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("miasm");
        QTest::newRow("Psoratic:") << int(ctl::kPsoraButton) << int(Miasm::Psora);
        QTest::newRow("Syphilitic:") << int(ctl::kSyphilisButton) << int(Miasm::Syphilis);
        QTest::newRow("Sycotic:") << int(ctl::kSycosisButton) << int(Miasm::Sycosis);
        QTest::newRow("Tuberculosis") << int(ctl::kTubercularButton) << int(Miasm::Tubercular);
    }
    void eachMiasmButtonShowsItsDescription() {
        QFETCH(int, button);
        QFETCH(int, miasm);
        Press(button);
        const std::string_view description = MiasmDescription(static_cast<Miasm>(miasm));
        // The member keeps the description's own line ends, while the control's text is compared
        // with them turned into LF.
        QCOMPARE(m_view->m_miasmDescription, Text(description));
        QCOMPARE(
            qobject_cast<QPlainTextEdit*>(m_view->Control(ctl::kMiasmDescription))->toPlainText(),
            Shown(description));
        // Nothing else moves: no score, no count.
        QVERIFY(m_view->m_psoraScore.isEmpty());
        QVERIFY(m_view->m_symptomsSelected.isEmpty());
        QCOMPARE(SheetEngine().SelectedCount(), 0);
    }

    // The second description replaces the first rather than being added to it, and neither button
    // disturbs the name typed before.
    void lastButtonPressedWins() {
        QTest::keyClicks(m_view->Control(ctl::kPatientName), QStringLiteral("Jane Doe"));
        Press(ctl::kSycosisButton);
        Press(ctl::kPsoraButton);
        QCOMPARE(m_view->m_miasmDescription, Text(MiasmDescription(Miasm::Psora)));
        QCOMPARE(qobject_cast<QLineEdit*>(m_view->Control(ctl::kPatientName))->text(),
                 QStringLiteral("Jane Doe"));
    }

    // Closing the list is what loads a text, not a change of row. The sheet opens with the list on
    // row 0, so Escape alone fills viewer 1 with text 0 and leaves the other two empty.
    void closingWithoutAChoiceShowsTheFirstRemedy() {
        QVERIFY(Viewer(1)->toPlainText().isEmpty());
        OpenAndClose(List(1));
        QCOMPARE(Viewer(1)->toPlainText(), Shown(MateriaMedicaTexts[0]));
        QVERIFY(Viewer(1)->toPlainText().startsWith(
            "Mind: Great fear, anxiety and worry accompany every ailment, however trivial."));
        QVERIFY(Viewer(2)->toPlainText().isEmpty());
        QVERIFY(Viewer(3)->toPlainText().isEmpty());
    }

    void aChoiceShowsTheTextOfItsAlphabeticalPosition_data() {
        QTest::addColumn<int>("viewer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opening");
        QTest::newRow("added 52nd, shown 5th")
            << 1 << "Argentum Nitricum"
            << "Mind: Thinks his understanding will and must fail.";
        // The space at the end belongs to the name: findText matches exactly by default and would
        // not find it without.
        QTest::newRow("added 15th, shown 16th") << 2 << "Caulophyllum "
                                                << "This is a woman's remedy.";
        QTest::newRow("added last") << 3 << "Phosphoric Acid"
                                    << "Mind: Listless.";
    }
    void aChoiceShowsTheTextOfItsAlphabeticalPosition() {
        QFETCH(int, viewer);
        QFETCH(QString, name);
        QFETCH(QString, opening);
        // The row in the list is also the index into MateriaMedicaTexts, so a remedy shown 5th
        // sits at row 4 and takes text 4.
        const int position = List(viewer)->findText(name);
        QVERIFY(position >= 0);
        OpenAndClose(List(viewer), position);
        QCOMPARE(List(viewer)->currentText(), name);
        // The opening words tie the name to its own text. The comparison by position alone would
        // still pass if names and texts were sorted differently.
        QVERIFY(Viewer(viewer)->toPlainText().startsWith(opening));
        QCOMPARE(Viewer(viewer)->toPlainText(),
                 Shown(MateriaMedicaTexts[static_cast<std::size_t>(position)]));
    }

    // The first close-up loads text 0. Two Down keys move the closed list to row 2 while text 0
    // stays, and the next close-up, again without a choice, loads text 2.
    void arrowKeysOnAClosedListChangeOnlyTheName() {
        OpenAndClose(List(2));
        const QString before = Viewer(2)->toPlainText();
        List(2)->setFocus();
        QTest::keyClick(List(2), Qt::Key_Down);
        QTest::keyClick(List(2), Qt::Key_Down);
        QCOMPARE(List(2)->currentIndex(), 2);
        QCOMPARE(Viewer(2)->toPlainText(), before);
        OpenAndClose(List(2)); // Escape: the text follows the name now shown
        QCOMPARE(Viewer(2)->toPlainText(), Shown(MateriaMedicaTexts[2]));
    }

    void viewersAreIndependentAndTypedTextStaysUntilTheNextCloseUp() {
        OpenAndClose(List(1), 10);
        OpenAndClose(List(3), 10); // the same remedy in two viewers
        QCOMPARE(Viewer(1)->toPlainText(), Viewer(3)->toPlainText());
        QVERIFY(Viewer(2)->toPlainText().isEmpty());

        // Typed notes survive another list's close-up and a miasm button. Closing list 3 itself
        // overwrites them with text 10, although its row has not changed.
        Viewer(3)->setPlainText(QStringLiteral("my own notes"));
        OpenAndClose(List(1), 20);
        Press(ctl::kPsoraButton);
        QCOMPARE(Viewer(3)->toPlainText(), QStringLiteral("my own notes"));
        QCOMPARE(Viewer(1)->toPlainText(), Shown(MateriaMedicaTexts[20]));
        OpenAndClose(List(3));
        QCOMPARE(Viewer(3)->toPlainText(), Shown(MateriaMedicaTexts[10]));
    }

    // OpenSheet has already called OnInitialUpdate once; this second call puts the list back on
    // row 0 but leaves text 30 in the viewer, so name and text differ until the list is next
    // closed.
    void initialUpdateResetsTheNamesButKeepsTheTexts() {
        OpenAndClose(List(1), 30);
        m_view->OnInitialUpdate();
        QCOMPARE(List(1)->currentIndex(), 0);
        QCOMPARE(Viewer(1)->toPlainText(), Shown(MateriaMedicaTexts[30]));
    }
};

// The tests drive real widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(ReferenceViewersTest)
#include "ReferenceViewersTest.moc"
