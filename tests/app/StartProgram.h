#pragma once

// Starts the program as main() does, for tests that need it running: the disclaimer answered
// Yes and the title picture taken away, since it would swallow the first key or click.

#include "PromptRecorder.h"
#include "QuendralApp.h"
#include "Splash.h"

#include <QMessageBox>
#include <QTest>
#include <memory>

namespace quendral::test {

// Leaves `prompts` with no record of what start-up showed.
inline void StartProgram(std::unique_ptr<CQuendralApp>& app, PromptRecorder& prompts) {
    app = std::make_unique<CQuendralApp>();
    prompts.QueueButton(QMessageBox::Yes);
    QVERIFY(app->InitInstance({}));
    if (SplashWindow* splash = SplashWindow::Current())
        splash->Dismiss();
    prompts.messages.clear();
    prompts.dialogs = 0;
}

} // namespace quendral::test
