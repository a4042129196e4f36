// The sheet for those who do not use it with eyes and a mouse alone, and on screens smaller or
// finer than the one it was drawn for: what assistive technology is told about its controls,
// the focus mark, the keyboard in the print preview, a focused control scrolled into view, and
// the scroll bars. ctest runs it twice, at the scale factors 1 and 1.5.

#include "SheetFixture.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/form/FormTemplate.h"
#include "app/form/IndicationControls.h"
#include "app/form/QuendralView.h"
#include "app/platform/FocusStyle.h"
#include "app/print/PrintDialogs.h"
#include "app/print/PrintPreview.h"
#include "engine/Catalogue.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>
#include <utility>

using namespace quendral;

namespace {

// The sheet's control of that object name, or the sheet's view for "caseForm".
QWidget* ControlNamed(CQuendralView* view, const QString& name) {
    if (name == view->objectName())
        return view;
    return view->widget()->findChild<QWidget*>(name);
}

// The control that Tab leaves for `control` (backwards: that Shift+Tab leaves for it).
QWidget* Neighbour(QWidget* control, bool backwards) {
    QWidget* at = control;
    do {
        at = backwards ? at->nextInFocusChain() : at->previousInFocusChain();
    } while (at != control &&
             (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible() || !at->isEnabled()));
    return at;
}

// The pixels that the focus turned from a colour near `background` into one standing 3:1 or
// more apart from it: the part of the focus mark that WCAG 2.2 (1.4.11) counts. A pixel that
// stood out before (a letter of the label, now on a tinted ground) is no part of the mark.
int MarkPixels(const QImage& without, const QImage& with, const QColor& background) {
    int count = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor before(without.pixel(x, y));
            const QColor after(with.pixel(x, y));
            if (FocusStyle::Contrast(after, background) >= 3 &&
                FocusStyle::Contrast(before, background) < 3)
                ++count;
        }
    }
    return count;
}

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class AccessibilityTest : public QObject, private quendral::test::SheetFixture {
    Q_OBJECT

private:
    void Activate() {
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    }
    // The part of the sheet the view shows.
    QRect Shown() const { return {-m_view->widget()->pos(), m_view->viewport()->size()}; }

private slots:
    void init() { OpenSheet(); }
    void cleanup() { CloseSheet(); }

    // Qt names a drop-down list by its entry on Linux, so a screen reader heard three lists
    // all called "Aconitum Nap".
    void remedyListsAreNamedByWhatTheyAre() {
        for (int n = 1; n <= 3; ++n) {
            auto* list =
                m_view->widget()->findChild<QComboBox*>(QStringLiteral("remedyCombo%1").arg(n));
            QAccessibleInterface* account = Accessible(list);
            QCOMPARE(account->role(), QAccessible::ComboBox);
            list->setCurrentIndex(n * 7);
            QCOMPARE(account->text(QAccessible::Name), QStringLiteral("Materia medica %1").arg(n));
            // The entry is read as the list's value and text.
            QCOMPARE(account->text(QAccessible::Value), list->currentText());
            QAccessibleTextInterface* text = account->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), list->currentText());
            QVERIFY(account->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::showMenuAction()));
            QCOMPARE(account->childCount(), 1);
        }
    }

    // Qt reports every single-line field as editable, the read-only ones included.
    void fieldsTellWhetherTheyCanBeChanged_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("editable");
        QTest::newRow("count") << int(ctl::kSymptomsSelected) << false;
        QTest::newRow("Psora score") << int(ctl::kPsoraScore) << false;
        QTest::newRow("Tubercular score") << int(ctl::kTubercularScore) << false;
        QTest::newRow("analysis result") << int(ctl::kAnalysisResult) << false;
        QTest::newRow("glossary") << int(ctl::kGlossary) << false;
        QTest::newRow("name") << int(ctl::kPatientName) << true;
        QTest::newRow("prescription") << int(ctl::kPrescription) << true;
    }
    void fieldsTellWhetherTheyCanBeChanged() {
        QFETCH(int, id);
        QFETCH(bool, editable);
        QAccessibleInterface* account = Accessible(m_view->Control(id));
        QCOMPARE(bool(account->state().editable), editable);
        QCOMPARE(bool(account->state().readOnly), !editable);
        // Still read as text, and still named.
        QVERIFY(account->textInterface());
        QVERIFY(!account->text(QAccessible::Name).isEmpty());
        m_view->m_psoraScore = QStringLiteral("12");
        m_view->UpdateData(false);
        if (id == ctl::kPsoraScore)
            QCOMPARE(account->textInterface()->text(0, 2), QStringLiteral("12"));
    }

    // Qt offers Increase and Decrease for the date, as for every spin box, but carried them
    // out through a number the date does not have: they did nothing. They step the part the
    // keyboard is on, the day where it is on none, as Up and Down do.
    void dateStepsWithIncreaseAndDecrease() {
        auto* date = qobject_cast<QDateEdit*>(m_view->Control(ctl::kDatePicker));
        QAccessibleInterface* account = Accessible(date);
        QCOMPARE(account->role(), QAccessible::SpinBox);
        QCOMPARE(account->text(QAccessible::Name), QStringLiteral("Date"));
        QCOMPARE(account->text(QAccessible::Value), date->text());
        QAccessibleActionInterface* actions = account->actionInterface();
        QVERIFY(actions);
        const QDate today = date->date();
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(date->date(), today.addDays(-1));
        QCOMPARE(account->textInterface()->text(0, account->textInterface()->characterCount()),
                 date->text());
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(date->date(), today.addDays(1));
        date->setCurrentSection(QDateTimeEdit::YearSection);
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(date->date(), today.addDays(1).addYears(-1));
    }

    // Qt names a drop-down list by its entry, so Print Setup's lists were read as "A4" and the
    // printer's name, twice each, and never as what they choose.
    void printSetupListsAreNamedByWhatTheyChoose() {
        PrintSetupDialog dialog(m_app->Printing().Printer());
        for (const auto& [object, name] :
             {std::pair{"printerName", "Printer name"}, std::pair{"paperSize", "Paper size"}}) {
            auto* list = dialog.findChild<QComboBox*>(QLatin1String(object));
            QVERIFY(list);
            QCOMPARE(Accessible(list)->text(QAccessible::Name), QLatin1String(name));
        }
    }

    void checkBoxesAreNamedByTheirLabels() {
        for (const Indication& ind : IndicationCatalogue) {
            const QString label =
                QString::fromLatin1(ind.dialogLabel.data(), qsizetype(ind.dialogLabel.size()));
            QAccessibleInterface* account = Accessible(m_view->Control(ControlIdOf(ind)));
            QCOMPARE(account->role(), QAccessible::CheckBox);
            QCOMPARE(account->text(QAccessible::Name), label);
        }
    }

    // An empty pane was read as nothing at all; the preview's page had no name.
    void statusPanesAndPreviewPageAreNamed() {
        const std::pair<const char*, const char*> panes[] = {{"indicatorCAP", "Caps Lock"},
                                                             {"indicatorNUM", "Num Lock"},
                                                             {"indicatorSCRL", "Scroll Lock"}};
        for (auto [pane, name] : panes) {
            auto* label = m_frame->statusBar()->findChild<QLabel*>(QLatin1String(pane));
            QVERIFY(label);
            // Where the windowing system tells, the name adds "on" or "off".
            QVERIFY(Accessible(label)->text(QAccessible::Name).startsWith(QLatin1String(name)));
        }
        m_frame->OnCommand(cmd::kFilePrintPreview);
        PrintPreviewPane* preview = m_frame->Preview();
        QVERIFY(preview);
        QCOMPARE(Accessible(preview)->text(QAccessible::Name), QStringLiteral("Print Preview"));
        QCOMPARE(Accessible(preview->Preview())->text(QAccessible::Name),
                 QStringLiteral("Preview page"));
        QVERIFY(preview->Preview()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == preview->Preview());
        QCOMPARE(Accessible(QApplication::focusWidget())->text(QAccessible::Name),
                 QStringLiteral("Preview page"));
    }

    // Fusion outlined a focused check box in the window colour made a little darker and mostly
    // transparent (1.1:1), and marked neither the sheet nor a default button when focused.
    void focusMarkStandsOut_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("check box") << "symptom3";
        QTest::newRow("constitution check box") << "constitution20";
        QTest::newRow("field") << "patientName";
        QTest::newRow("read-only field") << "psoraScore";
        QTest::newRow("multi-line field") << "prescription";
        QTest::newRow("read-only multi-line field") << "analysisResult";
        QTest::newRow("field with a heavy edge") << "miasmDescription";
        QTest::newRow("button with a heavy edge") << "analyzeButton";
        QTest::newRow("Explain, once there is a result") << "explainButton";
        QTest::newRow("button with the default look") << "psoraButton";
        QTest::newRow("remedy list") << "remedyCombo2";
        QTest::newRow("date") << "datePicker";
        QTest::newRow("the sheet itself") << "caseForm";
    }
    void focusMarkStandsOut() {
        QFETCH(QString, name);
        QWidget* control = ControlNamed(m_view, name);
        QVERIFY(control);
        if (!control->isEnabled()) { // Explain waits for a result
            qobject_cast<QAbstractButton*>(ControlNamed(m_view, QStringLiteral("symptom3")))
                ->click();
            qobject_cast<QAbstractButton*>(ControlNamed(m_view, QStringLiteral("analyzeButton")))
                ->click();
            QVERIFY(control->isEnabled());
        }
        Activate();
        // Reached with Tab, as a keyboard user reaches it.
        QWidget* before = Neighbour(control, false);
        before->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(before->hasFocus());
        const QImage without = control->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(control->hasFocus());
        const QImage with = control->grab().toImage();

        const QColor background = m_view->widget()->palette().color(QPalette::Window);
        // At least as many pixels as a line along half the control's outline.
        const int needed = qRound((control->width() + control->height()) * with.devicePixelRatio());
        const int mark = MarkPixels(without, with, background);
        QVERIFY2(mark >= needed, qPrintable(QStringLiteral("%1 pixels of the mark stand out 3:1, "
                                                           "%2 needed")
                                                .arg(mark)
                                                .arg(needed)));
    }

    void escapeClosesThePreviewAndGivesTheFocusBack_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Close") << false;
    }
    void escapeClosesThePreviewAndGivesTheFocusBack() {
        QFETCH(bool, byEscape);
        Activate();
        QWidget* prescription = m_view->Control(ctl::kPrescription);
        prescription->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(prescription->hasFocus());
        m_frame->OnCommand(cmd::kFilePrintPreview);
        PrintPreviewPane* preview = m_frame->Preview();
        QVERIFY(preview);
        QTRY_VERIFY(preview->isAncestorOf(QApplication::focusWidget()));
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(preview->findChild<QWidget*>(QStringLiteral("previewClose")),
                              Qt::LeftButton);
        QTRY_VERIFY(m_frame->Preview() == nullptr);
        QTRY_VERIFY(prescription->hasFocus());
        QVERIFY(m_view->isVisible());
    }

    // Qt brought only the caret's line of a multi-line field into view, so on a laptop a
    // materia medica text tabbed into showed 43 of its 238 pixels.
    void focusedControlIsScrolledIntoView_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QSize>("window");
        const QSize laptop(1226, 700);
        QTest::newRow("materia medica text, Tab") << "materiaMedica1" << false << laptop;
        QTest::newRow("materia medica text, Shift+Tab") << "materiaMedica1" << true << laptop;
        QTest::newRow("glossary") << "glossary" << false << laptop;
        QTest::newRow("check box") << "constitution1" << false << laptop;
        QTest::newRow("date, narrow window") << "datePicker" << false << QSize(700, 500);
        QTest::newRow("taller than the window") << "materiaMedica2" << false << QSize(1226, 260);
    }
    void focusedControlIsScrolledIntoView() {
        QFETCH(QString, name);
        QFETCH(bool, backwards);
        QFETCH(QSize, window);
        m_frame->resize(window);
        Activate();
        QWidget* control = ControlNamed(m_view, name);
        QWidget* from = Neighbour(control, backwards);
        from->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QTRY_VERIFY(from->hasFocus());
        // The view where a user scrolling by wheel may have left it: the control cut by the
        // edge it is reached from, 43 pixels of it showing.
        const QRect place = control->geometry();
        QScrollBar* down = m_view->verticalScrollBar();
        down->setValue(backwards ? place.bottom() - 43
                                 : place.top() - m_view->viewport()->height() + 43);
        m_view->horizontalScrollBar()->setValue(0);

        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_VERIFY(control->hasFocus());
        const QRect shown = Shown();
        if (place.height() <= shown.height()) {
            QVERIFY2(shown.contains(place), qPrintable(name));
        } else {
            // As much as the window can show, from its top.
            QCOMPARE(shown.top(), place.top());
            QVERIFY(shown.left() <= place.left() && shown.right() >= place.right());
        }
    }

    // A control taken by a click is where the pointer is: scrolling it into view between the
    // press and the release would take the click away from it.
    void clickOnAPartlyShownBoxTicksIt() {
        m_frame->resize(1226, 500);
        Activate();
        auto* box = m_view->widget()->findChild<QCheckBox*>(QStringLiteral("constitution1"));
        QScrollBar* down = m_view->verticalScrollBar();
        // Two thirds of the box above the view's foot.
        down->setValue(box->geometry().bottom() - m_view->viewport()->height() + box->height() / 3);
        const int before = down->value();
        const QPoint at = box->mapTo(m_frame.get(), QPoint(6, box->height() / 3));
        QTest::mouseClick(m_frame->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(box->isChecked());
        QCOMPARE(SheetEngine().SelectedCount(), 1);
        QCOMPARE(down->value(), before);
    }

    // Where a device pixel is a fraction of a logical one, the window fitted to the sheet
    // came out one pixel narrower than the sheet, and a scroll bar appeared for that pixel.
    void noScrollBarForARoundingPixel_data() {
        QTest::addColumn<int>("shortBy");
        QTest::newRow("as wide as the sheet") << 0;
        QTest::newRow("a pixel short") << 1;
        QTest::newRow("two pixels short") << 2;
    }
    void noScrollBarForARoundingPixel() {
        QFETCH(int, shortBy);
        const qreal ratio = m_frame->devicePixelRatioF();
        const bool fractional = !qFuzzyCompare(ratio, qRound(ratio) * 1.0);
        const bool expected = shortBy > (fractional ? 1 : 0);
        m_frame->resize(1226, 600);
        const int bar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
        // Room across, beside the vertical bar the sheet's height asks for.
        auto room = [&] { return m_view->maximumViewportSize().width() - bar; };
        QTRY_VERIFY(m_frame->width() == 1226);
        const int wanted = m_view->widget()->width() - shortBy;
        m_frame->resize(m_frame->width() + wanted - room(), 600);
        QTRY_COMPARE(room(), wanted);
        QTRY_COMPARE(m_view->horizontalScrollBar()->isVisible(), expected);
        QVERIFY(m_view->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
