#pragma once

// A fresh application (with its engine) and main window around the case sheet for each test,
// shown on screen so that clicks and keys reach the controls as they would reach a user's.

#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/form/QuendralView.h"
#include "engine/AssessmentEngine.h"

#include <QTest>
#include <memory>

namespace quendral::test {

class SheetFixture {
protected:
    void OpenSheet() {
        m_app = std::make_unique<CQuendralApp>();
        m_frame = std::make_unique<CMainFrame>(m_app->Printing());
        m_view = m_frame->View();
        m_view->OnInitialUpdate();
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }
    void CloseSheet() {
        m_frame.reset();
        m_app.reset();
        m_view = nullptr;
    }

    // The sheet's ticks added up one by one, as its clicks would have.
    AssessmentEngine SheetEngine() const {
        AssessmentEngine engine;
        engine.Restore(m_view->Ticks(), m_view->AnalysisDone());
        return engine;
    }

    std::unique_ptr<CQuendralApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    CQuendralView* m_view = nullptr;
};

} // namespace quendral::test
