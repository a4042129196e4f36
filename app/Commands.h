#pragma once

// Command ids with what the user sees of them: the menus, the accelerators, the toolbar and
// the prompts (the status-bar text before the line break and the tooltip after it). The main
// window builds itself from these tables.

#include <QKeyCombination>
#include <array>
#include <span>
#include <string_view>

namespace quendral {

namespace cmd {
inline constexpr int kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604,
                     kFilePrintSetup = 57606, kFilePrint = 57607, kFilePrintDirect = 57608,
                     kFilePrintPreview = 57609, kFileMruFirst = 57616, kFileMruLast = 57619,
                     kEditCopy = 57634, kEditCut = 57635, kEditPaste = 57637, kEditUndo = 57643,
                     kAppAbout = 57664, kAppExit = 57665, kNextPane = 57680, kPrevPane = 57681,
                     kViewToolbar = 59392, kViewStatusBar = 59393,
                     // The program's own, in the range the frameworks leave to programs.
    kViewSymptomsInNumberOrder = 32771, kViewExplain = 32772, kFileExportPdf = 32773,
                     // The case library's.
    kLibraryPatients = 32780, kLibraryFollowUp = 32781, kLibraryAddCase = 32782,
                     kLibraryExportVisit = 32783, kLibraryImport = 32784,
                     kLibraryImportFolder = 32785, kLibraryNew = 32786, kLibraryOpen = 32787,
                     kLibraryChangePassphrase = 32788, kLibraryLockAfter = 32789,
                     kLibraryLock = 32790, kLibraryBackUp = 32791, kLibraryVerifyBackup = 32792,
                     kLibraryRestore = 32793, kLibraryExportCsv = 32794,
                     kLibraryBackupReminder = 32795, kLibraryOpenServer = 32796,
                     kLibraryColleagues = 32797;
} // namespace cmd

struct CommandText {
    int id;
    std::string_view prompt; // "status text\ntooltip"
};

// clang-format off
inline constexpr std::array<CommandText, 37> kCommandPrompts{{
    {cmd::kFileNew,          "Create a new document\nNew"},
    {cmd::kFileOpen,         "Open an existing document\nOpen"},
    {cmd::kFileSave,         "Save the active document\nSave"},
    {cmd::kFileSaveAs,       "Save the active document with a new name\nSave As"},
    {cmd::kFilePrintSetup,   "Change the printer and printing options\nPrint Setup"},
    {cmd::kFilePrint,        "Print the active document\nPrint"},
    {cmd::kFilePrintPreview, "Display full pages\nPrint Preview"},
    {cmd::kFileExportPdf,    "Write the case report to a PDF file\nExport as PDF"},
    {cmd::kFileMruFirst,     "Open this document"},
    {cmd::kEditUndo,         "Undo the last action\nUndo"},
    {cmd::kEditCut,          "Cut the selection and put it on the Clipboard\nCut"},
    {cmd::kEditCopy,         "Copy the selection and put it on the Clipboard\nCopy"},
    {cmd::kEditPaste,        "Insert Clipboard contents\nPaste"},
    {cmd::kAppAbout,         "Display program information, version number and copyright\nAbout"},
    {cmd::kAppExit,          "Quit the application; prompts to save documents\nExit"},
    {cmd::kViewToolbar,      "Show or hide the toolbar\nToggle ToolBar"},
    {cmd::kViewStatusBar,    "Show or hide the status bar\nToggle StatusBar"},
    {cmd::kViewSymptomsInNumberOrder,
                             "Take the symptoms in the order of their numbers with Tab\nSymptoms in Number Order"},
    {cmd::kViewExplain,      "Show what each ticked indication adds to each ranked remedy\nExplain"},
    {cmd::kLibraryPatients,  "Show the patients of the case library and their visits\nPatients"},
    {cmd::kLibraryFollowUp,  "Start a new visit of the patient from their last visit\nFollow-up Visit"},
    {cmd::kLibraryAddCase,   "Add the open case file to the case library as a visit\nAdd to Library"},
    {cmd::kLibraryExportVisit, "Write the library visit shown to a case file\nExport Visit"},
    {cmd::kLibraryImport,    "Add case files to the case library\nImport Case Files"},
    {cmd::kLibraryImportFolder, "Add every case file of a folder to the case library\nImport Folder"},
    {cmd::kLibraryNew,       "Make a new case library\nNew Library"},
    {cmd::kLibraryOpen,      "Open and unlock a case library\nOpen Library"},
    {cmd::kLibraryOpenServer, "Open and unlock a case library on a practice's server\nOpen Library on a Server"},
    {cmd::kLibraryChangePassphrase, "Change the passphrase of the case library\nChange Passphrase"},
    {cmd::kLibraryColleagues, "Add or remove the colleagues who open the case library with a passphrase of their own\nColleagues"},
    {cmd::kLibraryLockAfter, "Choose how long the library stays unlocked while unused\nLock After"},
    {cmd::kLibraryLock,      "Lock the case library now\nLock Library"},
    {cmd::kLibraryBackUp,    "Write the whole case library to one encrypted backup file and read it back\nBack Up"},
    {cmd::kLibraryVerifyBackup, "Read a backup file through and count what it holds, restoring nothing\nVerify Backup"},
    {cmd::kLibraryRestore,   "Replace the case library with a backup, checked whole first\nRestore"},
    {cmd::kLibraryExportCsv, "Write every visit to a spreadsheet file, which is not encrypted\nExport as CSV"},
    {cmd::kLibraryBackupReminder, "Choose after how many days without a backup to be reminded\nBackup Reminder"},
}};
// clang-format on

// Where a menu or the toolbar draws a line between groups.
inline constexpr int kSeparator = 0;
// The greyed "Recent File" item stands where the numbered recently-used entries go.
inline constexpr int kRecentFilePlaceholder = cmd::kFileMruFirst;

struct MenuItem {
    int id;
    std::string_view text; // before the tab: the item; after it: its shortcut, drawn by Qt
};

// clang-format off
inline constexpr MenuItem kFileMenu[] = {
    {cmd::kFileNew,          "&New\tCtrl+N"},
    {cmd::kFileOpen,         "&Open...\tCtrl+O"},
    {cmd::kFileSave,         "&Save\tCtrl+S"},
    {cmd::kFileSaveAs,       "Save &As..."},
    {kSeparator,             ""},
    {cmd::kFilePrint,        "&Print...\tCtrl+P"},
    {cmd::kFilePrintPreview, "Print Pre&view"},
    {cmd::kFilePrintSetup,   "P&rint Setup..."},
    {cmd::kFileExportPdf,    "&Export as PDF..."},
    {kSeparator,             ""},
    {kRecentFilePlaceholder, "Recent File"},
    {kSeparator,             ""},
    {cmd::kAppExit,          "E&xit"},
};
inline constexpr MenuItem kEditMenu[] = {
    {cmd::kEditUndo,         "&Undo\tCtrl+Z"},
    {kSeparator,             ""},
    {cmd::kEditCut,          "Cu&t\tCtrl+X"},
    {cmd::kEditCopy,         "&Copy\tCtrl+C"},
    {cmd::kEditPaste,        "&Paste\tCtrl+V"},
};
inline constexpr MenuItem kViewMenu[] = {
    {cmd::kViewToolbar,      "&Toolbar"},
    {cmd::kViewStatusBar,    "&Status Bar"},
    {kSeparator,             ""},
    {cmd::kViewSymptomsInNumberOrder, "Symptoms in &Number Order"},
    {kSeparator,             ""},
    {cmd::kViewExplain,      "&Explain..."},
};
// The Library menu's groups: the patients and their visits, what goes in and out, the library
// itself.
inline constexpr MenuItem kLibraryMenu[] = {
    {cmd::kLibraryPatients,  "&Patients...\tCtrl+L"},
    {cmd::kLibraryFollowUp,  "&Follow-up Visit"},
    {kSeparator,             ""},
    {cmd::kLibraryAddCase,   "&Add to Library"},
    {cmd::kLibraryExportVisit, "&Export Visit as Case File..."},
    {cmd::kLibraryImport,    "&Import Case Files..."},
    {cmd::kLibraryImportFolder, "Import Fol&der..."},
    {cmd::kLibraryExportCsv, "E&xport Visits as CSV..."},
    {kSeparator,             ""},
    {cmd::kLibraryBackUp,    "&Back Up..."},
    {cmd::kLibraryVerifyBackup, "&Verify Backup..."},
    {cmd::kLibraryRestore,   "&Restore from Backup..."},
    {cmd::kLibraryBackupReminder, "Backup Re&minder..."},
    {kSeparator,             ""},
    {cmd::kLibraryNew,       "&New Library..."},
    {cmd::kLibraryOpen,      "&Open Library..."},
    {cmd::kLibraryOpenServer, "Open Library on a &Server..."},
    {cmd::kLibraryChangePassphrase, "&Change Passphrase..."},
    {cmd::kLibraryColleagues, "Collea&gues..."},
    {cmd::kLibraryLockAfter, "Lock Af&ter..."},
    {cmd::kLibraryLock,      "&Lock Library"},
};
inline constexpr MenuItem kHelpMenu[] = {
    {cmd::kAppAbout,         "&About Quendral..."},
};

struct PullDownMenu {
    std::string_view title;
    std::span<const MenuItem> items;
};
inline constexpr PullDownMenu kMenuBar[] = {
    {"&File", kFileMenu}, {"&Edit", kEditMenu}, {"&View", kViewMenu}, {"&Library", kLibraryMenu},
    {"&Help", kHelpMenu},
};

struct Accelerator {
    int id;
    QKeyCombination keys;
};
inline const Accelerator kAccelerators[] = {
    {cmd::kFileNew,   Qt::CTRL | Qt::Key_N},
    {cmd::kFileOpen,  Qt::CTRL | Qt::Key_O},
    {cmd::kFileSave,  Qt::CTRL | Qt::Key_S},
    {cmd::kFilePrint, Qt::CTRL | Qt::Key_P},
    {cmd::kLibraryPatients, Qt::CTRL | Qt::Key_L},
    {cmd::kEditUndo,  Qt::CTRL | Qt::Key_Z},   {cmd::kEditUndo,  Qt::ALT | Qt::Key_Backspace},
    {cmd::kEditCut,   Qt::CTRL | Qt::Key_X},   {cmd::kEditCut,   Qt::SHIFT | Qt::Key_Delete},
    {cmd::kEditCopy,  Qt::CTRL | Qt::Key_C},   {cmd::kEditCopy,  Qt::CTRL | Qt::Key_Insert},
    {cmd::kEditPaste, Qt::CTRL | Qt::Key_V},   {cmd::kEditPaste, Qt::SHIFT | Qt::Key_Insert},
    {cmd::kNextPane,  QKeyCombination(Qt::Key_F6)},
    {cmd::kPrevPane,  Qt::SHIFT | Qt::Key_F6},
};

// Position of each button's picture in the toolbar strip; a separator has none.
struct ToolButton {
    int id;
    int image;
};
inline constexpr ToolButton kToolBar[] = {
    {cmd::kFileNew, 0}, {cmd::kFileOpen, 1}, {cmd::kFileSave, 2}, {kSeparator, -1},
    {cmd::kEditCut, 3}, {cmd::kEditCopy, 4}, {cmd::kEditPaste, 5}, {kSeparator, -1},
    {cmd::kFilePrint, 6}, {kSeparator, -1},
    {cmd::kAppAbout, 7},
};
// clang-format on

} // namespace quendral
