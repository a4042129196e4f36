#pragma once

// What the tests that run the whole program share: a private home for its files (with a
// "cases" folder), a recorder that answers its modal windows, the application object itself,
// started and ended as main() does, and the ways a user drives it: commands, menus, drops,
// file dialogs, the sheet's boxes and fields.

#include "PromptRecorder.h"
#include "TestHome.h"
#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/Splash.h"
#include "app/form/FormTemplate.h"
#include "app/form/QuendralView.h"
#include "app/print/PrintPreview.h"
#include "app/shell/RecentFileList.h"
#include "engine/AssessmentEngine.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <array>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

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

// Written out here on its own, so that a slip in the program's copy shows.
inline const char kDisclaimer[] =
    "\tQUENDRAL - TOVRIN HOMEOPATHIC SOFTWARE\n"
    "\n"
    "\t\tEDUCATIONAL PROGRAM #2008\n"
    "\n"
    "WARNING: THIS PROGRAM IS INTENDED FOR EDUCATIONAL PURPOSES.\n"
    "THIS PROGRAM IS NOT INTENDED TO BE USED AS A SUBSTITUTE FOR \n"
    "THE EVALUATION OF ANY DISEASE. PLEASE CONSULT QUALIFIED PROFESSIONALS. \n"
    "\n"
    "\n"
    "\n"
    "\n"
    "********THIS PROGRAM IS ONLY FOR EDUCATIONAL PURPOSES********\n"
    " \n"
    " \n"
    "\t!!!FOR EDUCATIONAL USE ONLY!!!\n"
    "\n"
    "\t\t            \n"
    "\t\tIf you agree please click Yes.\n";

// The profile as any plain INI reader sees it: group names exactly as written between the
// brackets, and "key=value" lines filed under "group/key".
struct IniFile {
    QStringList groups;
    QMap<QString, QString> values;
};

inline IniFile ReadIni(const QString& path) {
    IniFile ini;
    QString group;
    for (const QByteArray& raw : ReadFile(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            ini.groups << group;
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
            ini.values.insert(group + u'/' + line.first(equals), line.sliced(equals + 1));
        }
    }
    return ini;
}

// Everything of a case that no File command may touch.
struct CaseState {
    std::int32_t selected;
    std::array<std::int32_t, kMiasmCount> miasms;
    RemedyTallies tallies;
    bool analysisDone;
    QStringList ticked;
    QStringList resultFields;
    QString analysisResult, glossary;

    bool operator==(const CaseState&) const = default;
};

class ProgramFixture {
protected:
    // A fresh home and recorder, before the program starts.
    void OpenHome() {
        m_home = std::make_unique<TestHome>();
        QVERIFY(m_home->IsValid());
        QVERIFY(QDir(m_home->Path()).mkpath(QStringLiteral("cases")));
        m_prompts = std::make_unique<PromptRecorder>();
    }

    // Ends whatever a test left running, its title picture included, then removes the home.
    // Windows deleted later are deleted now, while the files they might touch still exist.
    void CloseHome() {
        if (SplashWindow* splash = SplashWindow::Current())
            splash->Dismiss();
        m_app.reset();
        // Undone whatever the test's outcome, before the folder goes.
        if (!m_mounted.isEmpty())
            ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
        m_mounted.clear();
        if (!m_readOnlyFolder.isEmpty())
            QFile::setPermissions(m_readOnlyFolder, QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        m_readOnlyFolder.clear();
        // Qt cannot name these to remove them with the rest.
        for (const QByteArray& raw : std::as_const(m_rawFiles))
            ::unlink(raw.constData());
        m_rawFiles.clear();
        m_prompts.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(QDir::tempPath());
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

    // Entries of a folder as the system lists them, whatever their names' encoding.
    static int EntryCount(const QByteArray& folder) {
        int count = 0;
        if (DIR* dir = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ++count;
            }
            ::closedir(dir);
        }
        return count;
    }

    QString ProfilePath() const { return m_home->FilePath(QStringLiteral("config/quendral.ini")); }
    QString Case(const QString& name) const {
        return m_home->FilePath(QStringLiteral("cases/") + name);
    }
    QString Title() const { return ShownTitle(); }
    QStringList Recent() const { return m_app->RecentFiles().Files(); }

    // A fresh application object through InitInstance, with the disclaimer answered Yes.
    bool StartRaw(const QStringList& arguments = {}) {
        m_app = std::make_unique<CQuendralApp>();
        m_prompts->QueueButton(QMessageBox::Yes);
        return m_app->InitInstance(arguments);
    }
    // As StartRaw(), and then the tests see only what came after the disclaimer. The title
    // picture shows once per run and would take the first click, so it goes at once.
    bool Start(const QStringList& arguments = {}) {
        const bool started = StartRaw(arguments);
        if (SplashWindow* splash = SplashWindow::Current())
            splash->Dismiss();
        if (!m_prompts->messages.empty() &&
            m_prompts->messages.front().text == QLatin1String(kDisclaimer)) {
            m_prompts->messages.erase(m_prompts->messages.begin());
            --m_prompts->dialogs;
        }
        return started;
    }

    // Saves the untitled or current document under `path` through Save As.
    void SaveAs(const QString& path) {
        m_prompts->Queue(Choose(path));
        Trigger(cmd::kFileSaveAs);
    }
    QString Message(std::size_t index = 0) const {
        return index < m_prompts->messages.size() ? m_prompts->messages[index].text : QString();
    }

    QCheckBox* BoxNamed(const QString& name) const {
        return View()->widget()->findChild<QCheckBox*>(name);
    }
    QString Field(int id) const {
        QWidget* field = View()->Control(id);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    }
    // The sheet's ticks added up one by one, as the sheet's clicks would have: what the
    // checks below compare.
    AssessmentEngine SheetEngine() const {
        AssessmentEngine engine;
        engine.Restore(View()->Ticks(), View()->AnalysisDone());
        return engine;
    }
    CaseState Snapshot() const {
        const AssessmentEngine engine = SheetEngine();
        CaseState state{engine.SelectedCount(),
                        engine.MiasmTotals(),
                        engine.Tallies(),
                        engine.AnalysisDone(),
                        {},
                        {},
                        View()->m_analysisResult,
                        View()->m_glossary};
        for (QCheckBox* box : View()->widget()->findChildren<QCheckBox*>()) {
            if (box->isChecked())
                state.ticked << box->objectName();
        }
        state.ticked.sort();
        for (int id :
             {ctl::kSymptomsSelected, ctl::kAnalysisResult, ctl::kPsoraScore, ctl::kSyphilisScore,
              ctl::kSycosisScore, ctl::kTubercularScore, ctl::kGlossary})
            state.resultFields << Field(id);
        return state;
    }
    void Analyze() { qobject_cast<QPushButton*>(View()->Control(ctl::kAnalyze))->click(); }
    // Ticks, analyses, then leaves the form as a user in the middle of work does: a name typed
    // but not yet taken by any handler, and a remedy list moved off its first entry.
    void WorkOnACase() {
        BoxNamed(QStringLiteral("symptom3"))->click();
        BoxNamed(QStringLiteral("symptom83"))->click();
        BoxNamed(QStringLiteral("constitution4"))->click();
        Analyze();
        qobject_cast<QLineEdit*>(View()->Control(ctl::kPatientName))
            ->setText(QStringLiteral("Jane Doe"));
        View()->m_remedyCombo2->setCurrentIndex(7);
    }

    CMainFrame* Frame() const { return m_app->MainFrame(); }
    // The title as the desktop shows it: "jones.doc - Quendral", with "*" after the name
    // while the case has unsaved changes.
    QString ShownTitle() const {
        const QWindow* window = Frame()->windowHandle();
        return window ? window->title() : Frame()->windowTitle();
    }
    CQuendralView* View() const { return Frame()->View(); }

    QString m_mounted;            // a small file system mounted by the test
    QString m_readOnlyFolder;     // a folder the test made read-only
    QList<QByteArray> m_rawFiles; // files whose names are not UTF-8
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<PromptRecorder> m_prompts;
    std::unique_ptr<CQuendralApp> m_app;
};

} // namespace quendral::test
