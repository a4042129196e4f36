// The title picture at start-up: how long it stays, what takes it away, and that the press
// which takes it away does nothing else.

#include "app/Splash.h"

#include "ProgramFixture.h"
#include "PromptRecorder.h"
#include "TestHome.h"
#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/form/QuendralView.h"

#include <QCheckBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace quendral;
using quendral::test::PromptRecorder;

class SplashTest : public QObject, private quendral::test::ProgramFixture {
    Q_OBJECT

private:
    // Starts the program as a user would, the disclaimer answered Yes.
    void Start(const QStringList& arguments = {}) {
        m_prompts->QueueButton(QMessageBox::Yes);
        m_app = std::make_unique<CQuendralApp>();
        QVERIFY(m_app->InitInstance(arguments));
        QVERIFY(QTest::qWaitForWindowExposed(m_app->MainFrame()));
    }

private slots:
    void init() { OpenHome(); }
    void cleanup() { CloseHome(); }

    void showsCentredAtThePicturesSizeAndGoesByItself() {
        Start();
        QPointer<SplashWindow> splash = SplashWindow::Current();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->size(), QSize(520, 317));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        const QRect area = splash->screen()->availableGeometry();
        QVERIFY(qAbs(splash->geometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(splash->geometry().center().y() - area.center().y()) <= 1);

        QTRY_VERIFY_WITH_TIMEOUT(SplashWindow::Current() == nullptr,
                                 SplashWindow::kDisplayMilliseconds + 3000);
        QTRY_VERIFY(splash.isNull()); // the window took its object with it
    }

    // ctest runs this at the scale factors 1 and 2. At 2 the small picture was enlarged and
    // blurred; the large one is drawn pixel for pixel instead, in the same logical size.
    void pictureIsDrawnAtTheScreensResolution() {
        Start();
        SplashWindow* splash = SplashWindow::Current();
        QVERIFY(splash);
        const qreal ratio = splash->devicePixelRatioF();
        QCOMPARE(splash->size(), QSize(520, 317));
        const QImage shown = splash->grab().toImage();
        const QString source =
            ratio > 1 ? QStringLiteral(":/splash@2x.png") : QStringLiteral(":/splash.bmp");
        const QImage picture = QImage(source).convertToFormat(shown.format());
        QCOMPARE(shown.size(), (QSizeF(520, 317) * ratio).toSize());
        QCOMPARE(picture.size(), shown.size());
        // Compared without the ratio each carries, pixel by pixel.
        QImage bare = shown;
        bare.setDevicePixelRatio(1);
        QVERIFY(bare == picture);
    }

    void aClickTakesItAwayAndTicksNothing() {
        Start();
        QVERIFY(SplashWindow::Current());
        auto* box = View()->widget()->findChild<QCheckBox*>(QStringLiteral("symptom1"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(SplashWindow::Current() == nullptr);
        QVERIFY(!box->isChecked());
        QCOMPARE(SheetEngine().SelectedCount(), 0);

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(box->isChecked()); // the next click is the user's again
        QCOMPARE(SheetEngine().SelectedCount(), 1);
    }

    void aKeyTakesItAwayAndRunsNothing() {
        Start();
        QVERIFY(SplashWindow::Current());
        m_app->MainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->MainFrame()));
        QTest::keyClick(m_app->MainFrame(), Qt::Key_A, Qt::AltModifier); // would run ANALYZE
        QVERIFY(SplashWindow::Current() == nullptr);
        QVERIFY(!SheetEngine().AnalysisDone());
        QCOMPARE(m_prompts->messages.size(), size_t(1)); // the disclaimer only
    }

    void releasesAndMovesPass() {
        Start();
        QWidget* sheet = View()->widget();
        QTest::mouseMove(sheet, QPoint(50, 50));
        QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::keyRelease(sheet, Qt::Key_Shift);
        QVERIFY(SplashWindow::Current() != nullptr);
    }

    void noSplashWhenEmbedded() {
        Start({QStringLiteral("-Embedding")});
        QVERIFY(SplashWindow::Current() == nullptr);
    }

    void noSplashAfterNo() {
        m_prompts->QueueButton(QMessageBox::No);
        m_app = std::make_unique<CQuendralApp>();
        QVERIFY(!m_app->InitInstance({}));
        QVERIFY(SplashWindow::Current() == nullptr);
        QVERIFY(m_app->MainFrame() == nullptr);
    }
};

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
