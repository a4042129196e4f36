#pragma once

// What the tests that run the whole program share: a private home for its files, a recorder
// that answers its modal windows, and the application object itself, started and ended as
// main() does.

#include "MainFrm.h"
#include "PromptRecorder.h"
#include "QuendralApp.h"
#include "Splash.h"
#include "TestHome.h"

#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <memory>

namespace quendral::test {

class ProgramFixture {
protected:
    // A fresh home and recorder, before the program starts.
    void OpenHome() {
        m_home = std::make_unique<TestHome>();
        QVERIFY(m_home->IsValid());
        m_prompts = std::make_unique<PromptRecorder>();
    }

    // Ends whatever a test left running, its title picture included, then removes the home.
    // Windows deleted later are deleted now, while the files they might touch still exist.
    void CloseHome() {
        if (SplashWindow* splash = SplashWindow::Current())
            splash->Dismiss();
        m_app.reset();
        m_prompts.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_home.reset();
    }

    // The program as main() starts it: the disclaimer answered Yes and the title picture
    // taken away, since it would swallow the first key or click. The recorder is left with
    // no record of what start-up showed.
    void StartProgram() {
        m_app = std::make_unique<CQuendralApp>();
        m_prompts->QueueButton(QMessageBox::Yes);
        QVERIFY(m_app->InitInstance({}));
        if (SplashWindow* splash = SplashWindow::Current())
            splash->Dismiss();
        m_prompts->messages.clear();
        m_prompts->dialogs = 0;
    }

    // The end of a run as main() has it: the window closes, then the profile is written.
    void Stop() {
        Frame()->close();
        m_app->ExitInstance();
        m_app.reset();
    }

    CMainFrame* Frame() const { return m_app->MainFrame(); }
    // The title as the desktop shows it: "jones.doc - Quendral", with "*" after the name
    // while the case has unsaved changes.
    QString ShownTitle() const {
        const QWindow* window = Frame()->windowHandle();
        return window ? window->title() : Frame()->windowTitle();
    }
    CQuendralView* View() const { return Frame()->View(); }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<PromptRecorder> m_prompts;
    std::unique_ptr<CQuendralApp> m_app;
};

} // namespace quendral::test
