// The case sheet driven through real widgets: clicks, typing and the exchange between the
// fields and the view's members.

#include "PromptRecorder.h"
#include "SheetFixture.h"
#include "app/MainFrm.h"
#include "app/form/FormTemplate.h"
#include "app/form/IndicationControls.h"
#include "app/form/QuendralView.h"
#include "app/platform/Prompts.h"
#include "engine/AssessmentEngine.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <set>

using namespace quendral;
using quendral::test::PromptRecorder;
using quendral::test::ShownMessage;

namespace {

QString Row(int row) {
    return QString::fromLatin1(RemedyTable[static_cast<std::size_t>(row - 1)].label);
}

} // namespace

class CaseFormTest : public QObject, private quendral::test::SheetFixture {
    Q_OBJECT

private:
    template <typename T> T* Field(int id) const {
        T* widget = qobject_cast<T*>(m_view->Control(id));
        Q_ASSERT(widget);
        return widget;
    }
    QCheckBox* Symptom(int number) const {
        return m_view->widget()->findChild<QCheckBox*>(QStringLiteral("symptom%1").arg(number));
    }
    void Click(QWidget* widget) {
        m_view->ensureWidgetVisible(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
    }
    void TypeName(const QString& name) {
        QLineEdit* edit = Field<QLineEdit>(ctl::kPatientName);
        edit->setFocus();
        QTest::keyClicks(edit, name);
    }

private slots:
    void init() { OpenSheet(); }
    void cleanup() { CloseSheet(); }

    void startsEmpty() {
        for (const SheetField& binding : kSheetFields) {
            QVERIFY((m_view->*binding.member).isEmpty());
            QWidget* field = m_view->Control(binding.controlId);
            if (auto* line = qobject_cast<QLineEdit*>(field))
                QVERIFY(line->text().isEmpty());
            else
                QVERIFY(qobject_cast<QPlainTextEdit*>(field)->toPlainText().isEmpty());
        }
        for (QCheckBox* box : m_view->widget()->findChildren<QCheckBox*>())
            QVERIFY(!box->isChecked());
        for (QComboBox* list :
             {m_view->m_remedyCombo1, m_view->m_remedyCombo2, m_view->m_remedyCombo3})
            QCOMPARE(list->currentText(), QStringLiteral("Aconitum Nap "));
    }

    void typedNameSurvivesEveryHandler_data() {
        QTest::addColumn<int>("control");
        QTest::newRow("symptom tick") << 1002;
        QTest::newRow("constitution tick") << 1200;
        QTest::newRow("ANALYZE") << int(ctl::kAnalyze);
        QTest::newRow("miasm button") << int(ctl::kSycosisButton);
    }
    void typedNameSurvivesEveryHandler() {
        QFETCH(int, control);
        PromptRecorder prompts; // ANALYZE with nothing ticked warns
        TypeName(QStringLiteral("Jane Doe"));
        Click(m_view->Control(control));
        QCOMPARE(Field<QLineEdit>(ctl::kPatientName)->text(), QStringLiteral("Jane Doe"));
        QCOMPARE(m_view->m_patientName, QStringLiteral("Jane Doe"));
    }

    void typedNameSurvivesAListClosing() {
        TypeName(QStringLiteral("Jane Doe"));
        m_view->m_remedyCombo2->showPopup();
        QTRY_VERIFY(m_view->m_remedyCombo2->view()->isVisible());
        m_view->m_remedyCombo2->hidePopup();
        QTRY_VERIFY(!m_view->m_materiaMedica2.isEmpty());
        QCOMPARE(Field<QLineEdit>(ctl::kPatientName)->text(), QStringLiteral("Jane Doe"));
    }

    void analyzeShowsTheSevenTexts() {
        Click(Symptom(3));
        Click(Symptom(83));
        QVERIFY(Symptom(3)->isChecked());
        QCOMPARE(SheetEngine().SelectedCount(), 2);
        QTest::mouseClick(m_view->Control(ctl::kAnalyze), Qt::LeftButton);

        const QString five = Row(2) + "\r\n" + Row(70) + "\r\n" + Row(32) + "\r\n" + Row(36) +
                             "\r\n" + Row(3) + "\r\n";
        QCOMPARE(m_view->m_analysisResult, five);
        QCOMPARE(Field<QPlainTextEdit>(ctl::kAnalysisResult)->toPlainText(),
                 QString(five).replace("\r\n", "\n"));
        const std::pair<int, const char*> shown[] = {{ctl::kSymptomsSelected, "2"},
                                                     {ctl::kPsoraScore, "2"},
                                                     {ctl::kSyphilisScore, "1"},
                                                     {ctl::kSycosisScore, "1"},
                                                     {ctl::kTubercularScore, "0"}};
        for (auto [id, text] : shown)
            QCOMPARE(Field<QLineEdit>(id)->text(), QString::fromLatin1(text));
        QCOMPARE(m_view->m_glossary, QString::fromLatin1(ConstitutionGlossary.data(),
                                                         qsizetype(ConstitutionGlossary.size())));
    }

    void analyzeWithNothingTickedWarnsAndKeepsTheGlossary() {
        PromptRecorder prompts;
        Click(Symptom(3));
        QTest::mouseClick(m_view->Control(ctl::kAnalyze), Qt::LeftButton);
        const QString glossary = m_view->m_glossary;
        QVERIFY(!glossary.isEmpty());
        Click(Symptom(3));
        QVERIFY(!Symptom(3)->isChecked());
        // While the box is up the command has run but the sheet has not changed yet.
        bool doneWhileShown = false;
        QString resultWhileShown;
        prompts.Queue([&](QDialog&) {
            doneWhileShown = SheetEngine().AnalysisDone();
            resultWhileShown = Field<QPlainTextEdit>(ctl::kAnalysisResult)->toPlainText();
            return int(QMessageBox::Ok);
        });
        QTest::mouseClick(m_view->Control(ctl::kAnalyze), Qt::LeftButton);
        QVERIFY(doneWhileShown);
        QVERIFY(resultWhileShown != QStringLiteral("You must select at least one symptom"));

        QCOMPARE(prompts.messages.size(), size_t(1));
        const ShownMessage& box = prompts.messages.front();
        QCOMPARE(box.text, QStringLiteral("PLEASE SELECT AT LEAST ONE SYMPTOM"));
        QCOMPARE(box.caption, QStringLiteral("Quendral"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(Field<QPlainTextEdit>(ctl::kAnalysisResult)->toPlainText(),
                 QStringLiteral("You must select at least one symptom"));
        for (int id : {ctl::kSymptomsSelected, ctl::kPsoraScore, ctl::kSyphilisScore,
                       ctl::kSycosisScore, ctl::kTubercularScore})
            QCOMPARE(Field<QLineEdit>(id)->text(), QStringLiteral("0"));
        QCOMPARE(m_view->m_glossary, glossary);
        QVERIFY(SheetEngine().AnalysisDone());
    }

    // The sheet's own table of check boxes: each indication's box found by its id and back,
    // and ids of other controls (ANALYZE, a score field, the lists) found as no indication.
    void checkBoxIdsLookUpBothWays() {
        std::set<int> ids;
        for (int i = 0; i < kIndicationCount; ++i) {
            const int id = ControlIdOf(i);
            QVERIFY(ids.insert(id).second);
            QCOMPARE(IndicationIndexOf(id), i);
            QVERIFY(qobject_cast<QCheckBox*>(m_view->Control(id)));
            if (i >= kSymptomCount)
                QCOMPARE(id, 1193 + i - kSymptomCount);
        }
        for (int id : {0, 1000, 1001, 1013, 1126, 1165, 1183, 1192, 1213, -5, 99999})
            QCOMPARE(IndicationIndexOf(id), -1);
    }

    // A box's mark and the engine's totals move together whichever way the box changes. The
    // toggle action (what a screen reader, switch access or voice control uses) reports no
    // click, so it once ticked the box and left the totals behind.
    void everyWayOfTickingCountsOnce_data() {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("untick");
        QTest::newRow("mouse") << "mouse"
                               << "mouse";
        QTest::newRow("Space") << "Space"
                               << "Space";
        QTest::newRow("toggle action") << "toggle action"
                                       << "toggle action";
        QTest::newRow("toggle action, then mouse") << "toggle action"
                                                   << "mouse";
        QTest::newRow("program") << "program"
                                 << "program";
        // As a case being loaded does it: the case's ticks first, then the box set to match.
        QTest::newRow("case, then program") << "case, then program"
                                            << "case, then program";
    }
    void everyWayOfTickingCountsOnce() {
        QFETCH(QString, tick);
        QFETCH(QString, untick);
        const int index = SymptomIndex(3);
        const int boxId = ControlIdOf(index);
        auto* box = qobject_cast<QCheckBox*>(m_view->Control(boxId));
        auto change = [&](const QString& way, bool on) {
            if (way == QLatin1String("mouse")) {
                Click(box);
            } else if (way == QLatin1String("Space")) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            } else if (way == QLatin1String("toggle action")) {
                QAccessible::queryAccessibleInterface(box)->actionInterface()->doAction(
                    QAccessibleActionInterface::toggleAction());
            } else {
                if (way.startsWith(QLatin1String("case"))) {
                    CaseRecord loaded = m_view->PullCase();
                    loaded.ticks[static_cast<std::size_t>(index)] = on;
                    m_view->ShowCase(loaded);
                }
                box->setChecked(on);
                box->setChecked(on); // told twice, counted once
            }
        };
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        change(tick, true);
        QVERIFY(box->isChecked());
        QCOMPARE(SheetEngine().SelectedCount(), 1);
        QVERIFY(SheetEngine().IsSelected(index));
        change(untick, false);
        QVERIFY(!box->isChecked());
        QCOMPARE(SheetEngine().SelectedCount(), 0);
        QVERIFY(!SheetEngine().IsSelected(index));
    }

    // After ANALYZE the result field has the keyboard and carries the outcome in words, which
    // a screen reader reads out as the focus arrives (or, where the field had it already, as
    // the words change).
    void analyzeHandsTheOutcomeToTheResultField() {
        PromptRecorder prompts;
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        Click(Symptom(3));
        Click(Symptom(83));
        QWidget* result = m_view->Control(ctl::kAnalysisResult);
        TypeName(QStringLiteral("Jane Doe"));
        QTest::keyClick(m_frame.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(result->hasFocus());
        const QString twoTicked =
            QStringLiteral("Number of symptoms selected: 2. Psora 2, Syphilis "
                           "1, Sycosis 1, Tubercular 0. Best remedy: ") +
            Row(2).simplified() + QLatin1Char('.');
        QCOMPARE(result->accessibleDescription(), twoTicked);

        Click(Symptom(83));
        result->setFocus();
        QTest::keyClick(m_frame.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(result->accessibleDescription().startsWith(
            QStringLiteral("Number of symptoms selected: 1.")));
        QVERIFY(result->hasFocus());

        // Nothing ticked: the warning box has said it, and the keyboard stays where it was.
        Click(Symptom(3));
        TypeName(QString());
        QTest::keyClick(m_frame.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(prompts.messages.size(), size_t(1));
        QVERIFY(m_view->Control(ctl::kPatientName)->hasFocus());
        QVERIFY(result->accessibleDescription().isEmpty());
    }

    void tickingLeavesTheLastResultOnShow() {
        Click(Symptom(3));
        QTest::mouseClick(m_view->Control(ctl::kAnalyze), Qt::LeftButton);
        Click(Symptom(83));
        QCOMPARE(Field<QLineEdit>(ctl::kSymptomsSelected)->text(), QStringLiteral("1"));
        QCOMPARE(SheetEngine().SelectedCount(), 2);
    }

    // Explain stands beside ANALYZE and is offered once there is a result; from the keyboard
    // it opens the working of that result, as View > Explain does.
    void explainBesideAnalyzeOpensTheGrid() {
        auto* explain = qobject_cast<QPushButton*>(m_view->Control(ctl::kExplain));
        QVERIFY(explain);
        QVERIFY(!explain->isEnabled());
        qobject_cast<QAbstractButton*>(m_view->Control(ControlIdOf(SymptomIndex(3))))->click();
        qobject_cast<QAbstractButton*>(m_view->Control(ctl::kAnalyze))->click();
        QVERIFY(explain->isEnabled());
        QStringList shown;
        Prompts::SetResponder([&shown](QDialog& dialog) {
            shown << dialog.objectName();
            return int(QDialog::Rejected);
        });
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        explain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(explain, Qt::Key_Space);
        Prompts::SetResponder(nullptr);
        QCOMPARE(shown, QStringList{QStringLiteral("explanationDialog")});
    }

    void altARunsAnalyze() {
        PromptRecorder prompts;
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        QTest::keyClick(m_frame.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(prompts.messages.size(), size_t(1));
        QVERIFY(SheetEngine().AnalysisDone());
    }

    // Long texts are always rewritten, which brings a scrolled field back to its top; short
    // unchanged ones are left alone so nothing flickers.
    // A push writes a field only when its text changed: writing an unchanged long text again
    // would make Qt lay it all out anew, seconds for a long line.
    void pushWritesOnlyChangedTexts() {
        auto* prescription = Field<QPlainTextEdit>(ctl::kPrescription);
        QSignalSpy writes(prescription, &QPlainTextEdit::textChanged);
        m_view->m_prescription = QStringLiteral("Sulphur 30C");
        m_view->UpdateData(false);
        QCOMPARE(writes.count(), 1);
        m_view->UpdateData(false);
        QCOMPARE(writes.count(), 1);

        m_view->m_prescription = QString(300, QLatin1Char('x'));
        m_view->UpdateData(false);
        m_view->UpdateData(false);
        m_view->UpdateData(false);
        QCOMPARE(writes.count(), 2);

        // Typed by the user, then pulled and pushed by a click: nothing to write.
        prescription->moveCursor(QTextCursor::End);
        prescription->insertPlainText(QStringLiteral("\nrepeat in a week"));
        const int afterTyping = static_cast<int>(writes.count());
        m_view->UpdateData(true);
        m_view->UpdateData(false);
        QCOMPARE(writes.count(), afterTyping);
        QVERIFY(m_view->m_prescription.endsWith(QStringLiteral("\r\nrepeat in a week")));
    }

    // A text of 256 characters or more is shown from its start after every push, whether it
    // changed or not; a shorter one stays where the user left it.
    void pushShowsLongTextsFromTheStart_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("fromStart");
        // clang-format off
        QTest::newRow("long prescription")        << int(ctl::kPrescription) << 40 << true;
        QTest::newRow("short prescription")       << int(ctl::kPrescription) << 20 << false;
        QTest::newRow("long materia medica text") << int(ctl::kMateriaMedica2) << 40 << true;
        QTest::newRow("long name")                << int(ctl::kPatientName) << 40 << true;
        QTest::newRow("short name")               << int(ctl::kPatientName) << 20 << false;
        // clang-format on
    }
    void pushShowsLongTextsFromTheStart() {
        QFETCH(int, field);
        QFETCH(int, lines);
        QFETCH(bool, fromStart);
        QWidget* control = m_view->Control(field);
        auto* multiLine = qobject_cast<QPlainTextEdit*>(control);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i % 10, 2);
        // 8 characters a line and the line breaks: 20 lines stay short, 40 are long.
        const QString joined = text.join(multiLine ? QStringLiteral("\r\n") : QStringLiteral(" "));
        QCOMPARE(joined.size() >= 256, fromStart);
        for (const SheetField& binding : kSheetFields) {
            if (binding.controlId == field)
                m_view->*binding.member = joined;
        }
        m_view->UpdateData(false);

        // The user moves into the text: caret near the end, scrolled down.
        if (multiLine) {
            multiLine->moveCursor(QTextCursor::End);
            QScrollBar* bar = multiLine->verticalScrollBar();
            bar->setValue(bar->maximum());
            QVERIFY(bar->value() > 0);
        } else {
            static_cast<QLineEdit*>(control)->setCursorPosition(5);
        }

        m_view->UpdateData(true);
        m_view->UpdateData(false);
        if (multiLine) {
            QCOMPARE(multiLine->textCursor().position() == 0, fromStart);
            QCOMPARE(multiLine->verticalScrollBar()->value() == 0, fromStart);
        } else {
            // Given its text again, a single-line field has the caret after the last character.
            const int expected = fromStart ? static_cast<int>(joined.size()) : 5;
            QCOMPARE(static_cast<QLineEdit*>(control)->cursorPosition(), expected);
        }
    }

    // A field holding a run of a thousand characters or more without a blank breaks its lines
    // anywhere (Qt would take minutes to lay out an unbroken megabyte at word boundaries);
    // every other text keeps breaking between words.
    void unbrokenTextsBreakAnywhere() {
        auto* field = Field<QPlainTextEdit>(ctl::kPrescription);
        const QString unbroken(1000, QLatin1Char('x'));
        const QString words = QString(QStringLiteral("Sulphur 30C ")).repeated(200);
        QCOMPARE(field->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        // Pasted: the line breaking is set before the text is laid out.
        QGuiApplication::clipboard()->setText(unbroken);
        field->paste();
        QCOMPARE(field->wordWrapMode(), QTextOption::WrapAnywhere);
        // Typed over: back to words with the next click's pull.
        field->setPlainText(words);
        m_view->UpdateData(true);
        QCOMPARE(field->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Written by a push.
        m_view->m_prescription = words + unbroken;
        m_view->UpdateData(false);
        QCOMPARE(field->wordWrapMode(), QTextOption::WrapAnywhere);
        m_view->m_prescription = words + unbroken.chopped(1);
        m_view->UpdateData(false);
        QCOMPARE(field->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(field->toPlainText(), words + unbroken.chopped(1));

        // The glossary does not wrap at all, and stays so.
        auto* glossary = Field<QPlainTextEdit>(ctl::kGlossary);
        m_view->m_glossary = unbroken;
        m_view->UpdateData(false);
        QCOMPARE(glossary->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    // The clipboard's data belongs to the clipboard, which may change or drop it whenever
    // events are handled, and fetching its text from another program handles some. A paste
    // takes the text once and inserts just that: asked twice, the data could answer
    // differently the second time (here), or be gone (a crash).
    void pasteTakesTheClipboardsTextOnce() {
        // Says one thing when first asked, another after.
        class ChangingData : public QMimeData {
        public:
            explicit ChangingData(QStringList answers) : m_answers(std::move(answers)) {}
            QStringList formats() const override { return {QStringLiteral("text/plain")}; }
            bool hasFormat(const QString& format) const override { return format == u"text/plain"; }
            mutable int asked = 0;

        protected:
            QVariant retrieveData(const QString&, QMetaType) const override {
                return m_answers.at(std::min<qsizetype>(asked++, m_answers.size() - 1));
            }

        private:
            QStringList m_answers;
        };
        auto* field = Field<QPlainTextEdit>(ctl::kPrescription);
        const QString unbroken(1000, QLatin1Char('x'));
        auto* data = new ChangingData({unbroken, QStringLiteral("Sulphur 30C")});
        QGuiApplication::clipboard()->setMimeData(data);
        field->paste();
        QCOMPARE(data->asked, 1);
        QCOMPARE(field->toPlainText(), unbroken);
        QCOMPARE(field->wordWrapMode(), QTextOption::WrapAnywhere);
    }

    // Qt cuts a single-line field at 32767 characters unless told otherwise; the sheet's
    // fields hold text of any length, pasted or pushed.
    void singleLineFieldsTakeAnyLength() {
        auto* address = Field<QLineEdit>(ctl::kAddress);
        const QString pasted(100000, QLatin1Char('a'));
        address->insert(pasted);
        m_view->UpdateData(true);
        QCOMPARE(m_view->m_address.size(), pasted.size());

        m_view->m_address = pasted + QStringLiteral("b");
        m_view->UpdateData(false);
        QCOMPARE(address->text().size(), pasted.size() + 1);
    }

    void pullTakesTheWholeText() {
        auto* address = Field<QLineEdit>(ctl::kAddress);
        address->setText(QString(400, QLatin1Char('a')) + QStringLiteral(" %d %s"));
        m_view->UpdateData(true);
        QCOMPARE(m_view->m_address, QString(400, QLatin1Char('a')) + QStringLiteral(" %d %s"));
    }

    void controlsStandWhereTheTableSays() {
        const DialogUnits units(SheetFont());
        for (const ControlTemplate& t : CaseFormTemplate(units)) {
            if (t.id == kNoId)
                continue;
            const QRect expected = units.ToPixels(t.rect);
            const QRect actual = m_view->Control(t.id)->geometry();
            if (t.kind == ControlKind::DropDownList) {
                QCOMPARE(actual.topLeft(), expected.topLeft());
                QCOMPARE(actual.width(), expected.width());
            } else {
                QCOMPARE(actual, expected);
            }
        }
        QCOMPARE(m_view->widget()->size(), units.ToPixels(kSheetSize).size());
        // Spot checks against the grid: symptoms 3 and 83 stand one unit right of column 2.
        QCOMPARE(Symptom(3)->geometry().left(), units.ToPixelsX(290));
        QCOMPARE(Symptom(83)->geometry().left(), units.ToPixelsX(290));
        QCOMPARE(Symptom(7)->geometry().left(), units.ToPixelsX(289));
        QCOMPARE(Symptom(112)->geometry().top(), units.ToPixelsY(445));
        auto* last = m_view->widget()->findChild<QCheckBox*>(QStringLiteral("constitution20"));
        QCOMPARE(last->geometry().topLeft(), QPoint(units.ToPixelsX(110), units.ToPixelsY(535)));
    }

    void everyLabelFitsItsBox() {
        for (QLabel* label : m_view->widget()->findChildren<QLabel*>()) {
            const int needed =
                label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->frameWidth();
            QVERIFY2(needed <= label->width(), qPrintable(label->text()));
        }
        for (QCheckBox* box : m_view->widget()->findChildren<QCheckBox*>())
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
        for (QPushButton* button : m_view->widget()->findChildren<QPushButton*>()) {
            const int needed =
                button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
            QVERIFY2(needed <= button->width() - 2, qPrintable(button->text()));
        }
    }

    // A heavy edge is raised on the outside and sunken within, where a plain push button or
    // group box has one thin line.
    void heavyEdgesAreRaisedOutsideAndSunkenInside_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("ANALYZE") << "analyzeButton";
        QTest::newRow("CONSTITUTION") << "constitutionGroup";
    }
    void heavyEdgesAreRaisedOutsideAndSunkenInside() {
        QFETCH(QString, name);
        QWidget* control = m_view->widget()->findChild<QWidget*>(name);
        QVERIFY(control);
        const QImage image = control->grab().toImage();
        const int y = image.height() / 2;
        const int face = control->palette().color(QPalette::Button).lightness();
        auto lightness = [&](int x) { return image.pixelColor(x, y).lightness(); };
        QVERIFY2(lightness(0) > face, "no raised outer edge");
        QVERIFY2(lightness(3) < face && lightness(4) < face, "no sunken edge within");
        // The same on the right, where light and shade change places.
        const int right = image.width() - 1;
        QVERIFY(image.pixelColor(right, y).lightness() < face);
    }

    void focusFollowsTheTemplate() {
        QList<QWidget*> expected;
        for (const ControlTemplate& t : CaseFormTemplate(DialogUnits(SheetFont()))) {
            if (t.id != kNoId)
                expected << m_view->Control(t.id);
        }
        QList<QWidget*> visited;
        QWidget* widget = expected.front();
        while (visited.size() < expected.size()) {
            visited << widget;
            do {
                widget = widget->nextInFocusChain();
            } while (!expected.contains(widget) && widget != expected.front());
            if (widget == expected.front())
                break;
        }
        QCOMPARE(visited, expected);
    }

    void symptomOrderForTabAndScreenReader_data() {
        QTest::addColumn<bool>("inNumberOrder");
        QTest::newRow("as the sheet lays them down") << false;
        QTest::newRow("in number order") << true;
    }
    // Tab and a screen reader take the symptoms in one order: by default the sheet's, where
    // "1. Abscess" comes 91st; on request by their numbers. Either way the E-mail field comes
    // before them and the date after them, and the order can be switched back and forth.
    void symptomOrderForTabAndScreenReader() {
        QFETCH(bool, inNumberOrder);
        m_view->SetSymptomsInNumberOrder(!inNumberOrder);
        m_view->SetSymptomsInNumberOrder(inNumberOrder);
        QList<QWidget*> expected;
        for (const ControlTemplate& t : CaseFormTemplate(DialogUnits(SheetFont()))) {
            if (t.id >= kSymptomControlIds.first && t.id <= kSymptomControlIds.last)
                expected << m_view->Control(t.id);
        }
        if (inNumberOrder) {
            expected.clear();
            for (int number = 1; number <= kSymptomCount; ++number)
                expected << m_view->Control(ControlIdOf(SymptomIndex(number)));
        }
        const QWidget* abscess = m_view->Control(ControlIdOf(SymptomIndex(1)));
        QCOMPARE(expected.indexOf(abscess), inNumberOrder ? 0 : 90);
        expected.prepend(m_view->Control(ctl::kEmail));
        expected << m_view->Control(ctl::kDatePicker);

        QList<QWidget*> tabbed{expected.front()};
        while (tabbed.size() < expected.size()) {
            QWidget* next = tabbed.back()->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            tabbed << next;
        }
        QCOMPARE(tabbed, expected);

        // A screen reader meets the sheet's children in this order.
        QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(m_view->widget());
        QList<QWidget*> read;
        for (int i = 0; i < sheet->childCount(); ++i) {
            auto* widget = qobject_cast<QWidget*>(sheet->child(i)->object());
            if (expected.contains(widget))
                read << widget;
        }
        QCOMPARE(read, expected);
    }

    void dateShowsTodayAndItsCalendarDropsDownRightAligned() {
        auto* date = Field<QDateEdit>(ctl::kDatePicker);
        QCOMPARE(date->date(), QDate::currentDate());
        QCOMPARE(date->displayFormat(), QLocale().dateFormat(QLocale::ShortFormat));
        QVERIFY(date->calendarPopup());
        // Built when it first drops down, not with the sheet.
        QVERIFY(!date->findChild<QCalendarWidget*>());
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
        QWidget* calendar = date->calendarWidget()->window();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->geometry().right() + 1, date->mapToGlobal(QPoint(date->width(), 0)).x());
        QCOMPARE(calendar->geometry().top(), date->mapToGlobal(QPoint(0, date->height())).y());
        calendar->hide();
    }

    void remedyListsAreSortedWithoutRegardToCase() {
        // clang-format off
        const char* positions[] = {
            "Aconitum Nap ", "Aletris Far ", "Alumina ", "Apis Mel ", "Argentum Nitricum", "Arnica Montana ",
            "Arsenicum Album ", "Aurum Met ", "Belladonna ", "Borax ", "Bryonia ", "Calcarea Carb ",
            "Cannabis Indica ", "Cantharis ", "Carbo Veg ", "Caulophyllum ", "Causticum ", "Chamomilla ",
            "China ", "Cimicifuga ", "Coffea Cruda ", "Colocynthus ", "Conium ", "Ferrum Met ", "Gelsemium ",
            "Graphites ", "Helonias ", "Hepar Sulph ", "Hyocyamus ", "Ignatia ", "Iodium ", "Ipecac ",
            "Kali Carb ", "Kreosotum ", "Lachesis ", "Lycopodium ", "Magnesia Phos ", "Mercurius ",
            "Natrum Mur ", "Nitric Acid ", "Nux Moschata ", "Nux Vomica", "Petroleum ", "Phosphoric Acid",
            "Phosphorus ", "Pulsatilla ", "Rhus Tox ", "Sabina ", "Sepia ", "Silicea ", "Sulphur ",
            "Tabacum ", "Veratrum Album", "Zincum Met"};
        // clang-format on
        for (QComboBox* list :
             {m_view->m_remedyCombo1, m_view->m_remedyCombo2, m_view->m_remedyCombo3}) {
            QCOMPARE(list->count(), 54);
            QVERIFY(!list->isEditable());
            for (int i = 0; i < 54; ++i)
                QCOMPARE(list->itemText(i), QString::fromLatin1(positions[i]));
        }
    }

    // At start-up the window is fitted before it is first shown.
    void initialUpdateFitsAWindowNotYetShown() {
        CQuendralApp app;
        CMainFrame frame(app.Printing());
        frame.resize(3000, 3000);
        frame.View()->OnInitialUpdate();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE(frame.View()->viewport()->size(), frame.View()->widget()->size());
    }

    void initialUpdateShrinksButNeverGrows() {
        m_frame->resize(3000, 3000);
        QTRY_COMPARE(m_frame->size(), QSize(3000, 3000));
        m_view->OnInitialUpdate();
        const QSize fitted = m_frame->size();
        QVERIFY(fitted.width() < 3000 && fitted.height() < 3000);
        QTRY_COMPARE(m_view->viewport()->size(), m_view->widget()->size());

        // Shorter than the sheet: it scrolls down, and its whole width still shows beside the
        // vertical scroll bar.
        m_frame->resize(3000, 500);
        QTRY_COMPARE(m_frame->size(), QSize(3000, 500));
        m_view->OnInitialUpdate();
        QVERIFY(m_frame->width() < 3000);
        QTRY_VERIFY(m_view->verticalScrollBar()->isVisible());
        QVERIFY(!m_view->horizontalScrollBar()->isVisible());
        QCOMPARE(m_view->viewport()->width(), m_view->widget()->width());

        m_frame->resize(400, 300);
        QTRY_COMPARE(m_frame->size(), QSize(400, 300));
        m_view->OnInitialUpdate();
        QCOMPARE(m_frame->size(), QSize(400, 300));
    }
};

QTEST_MAIN(CaseFormTest)
#include "CaseFormTest.moc"
