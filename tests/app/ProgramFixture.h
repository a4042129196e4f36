#pragma once

// What the tests that run the whole program share: a private home for its files, a recorder
// that answers its modal windows, and the application object itself, started and ended as
// main() does.

#include "MainFrm.h"
#include "PromptRecorder.h"
#include "QuendralApp.h"
#include "Splash.h"
#include "TestHome.h"
#include "print/PrintPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <memory>

namespace quendral::test {

// What a file dialog showed before the test answered it.
struct FileDialogSeen {
    QString title;
    QStringList filters;
    QString proposedName;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Answers a file dialog as a user who picks `path`.
inline PromptRecorder::Answer Choose(const QString& path, FileDialogSeen* seen = nullptr) {
    return [path, seen](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        if (seen) {
            seen->title = files->windowTitle();
            seen->filters = files->nameFilters();
            seen->proposedName = QFileInfo(files->selectedFiles().value(0)).fileName();
            seen->mode = files->acceptMode();
        }
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
}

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

    // Runs a command as its menu item or key would.
    void Trigger(int commandId) {
        QAction* action = Frame()->Action(commandId);
        QVERIFY2(action, qPrintable(QString::number(commandId)));
        action->trigger();
    }
    QMenu* MenuNamed(const QString& title) const {
        for (QAction* item : Frame()->menuBar()->actions()) {
            if (item->text() == title)
                return item->menu();
        }
        return nullptr;
    }
    // The numbered recently-used entries as the File menu shows them.
    QList<QAction*> RecentEntries() const {
        QList<QAction*> entries;
        // Compared by hand: a regular expression will not look at a text holding a byte of a
        // file name that is not UTF-8.
        const auto numbered = [](const QString& text) {
            return text.size() > 2 && text[0] == u'&' && text[1] >= u'1' && text[1] <= u'9' &&
                   text[2] == u' ';
        };
        for (QAction* action : MenuNamed(QStringLiteral("&File"))->actions()) {
            if (action->isVisible() && numbered(action->text()))
                entries << action;
        }
        return entries;
    }
    // Drops `urls` on the main window as a file manager would; true when the window took them.
    bool Drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint where = Frame()->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &enter);
        QDropEvent event(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &event);
        return enter.isAccepted() && event.isAccepted();
    }

    // Closes Print Preview with its own Close button, as the user does.
    void ClosePreview() {
        if (PrintPreviewPane* preview = Frame()->Preview())
            preview->findChild<QAbstractButton*>(QStringLiteral("previewClose"))->click();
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
