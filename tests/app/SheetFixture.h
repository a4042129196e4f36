#pragma once

// A fresh engine and main window around the case sheet for each test, shown on screen so that
// clicks and keys reach the controls as they would reach a user's.

#include "AssessmentEngine.h"
#include "MainFrm.h"
#include "QuendralView.h"

#include <QTest>
#include <memory>

namespace quendral::test {

class SheetFixture {
protected:
    void OpenSheet() {
        m_engine = std::make_unique<AssessmentEngine>();
        m_frame = std::make_unique<CMainFrame>(*m_engine);
        m_view = m_frame->View();
        m_view->OnInitialUpdate();
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }
    void CloseSheet() {
        m_frame.reset();
        m_engine.reset();
        m_view = nullptr;
    }

    std::unique_ptr<AssessmentEngine> m_engine;
    std::unique_ptr<CMainFrame> m_frame;
    CQuendralView* m_view = nullptr;
};

} // namespace quendral::test
