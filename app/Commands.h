#pragma once

// Command ids of the menus, toolbar and accelerators, with their prompts: the status-bar text
// before the line break and the tooltip after it.

#include <array>
#include <string_view>

namespace quendral {

namespace cmd {
inline constexpr int kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604,
                     kFilePrintSetup = 57606, kFilePrint = 57607, kFilePrintDirect = 57608,
                     kFilePrintPreview = 57609, kFileMruFirst = 57616, kFileMruLast = 57619,
                     kEditCopy = 57634, kEditCut = 57635, kEditPaste = 57637, kEditUndo = 57643,
                     kAppAbout = 57664, kAppExit = 57665, kNextPane = 57680, kPrevPane = 57681,
                     kViewToolbar = 59392, kViewStatusBar = 59393;
} // namespace cmd

struct CommandText {
    int id;
    std::string_view prompt; // "status text\ntooltip"
};

// clang-format off
inline constexpr std::array<CommandText, 16> kCommandPrompts{{
    {cmd::kFileNew,          "Create a new document\nNew"},
    {cmd::kFileOpen,         "Open an existing document\nOpen"},
    {cmd::kFileSave,         "Save the active document\nSave"},
    {cmd::kFileSaveAs,       "Save the active document with a new name\nSave As"},
    {cmd::kFilePrintSetup,   "Change the printer and printing options\nPrint Setup"},
    {cmd::kFilePrint,        "Print the active document\nPrint"},
    {cmd::kFilePrintPreview, "Display full pages\nPrint Preview"},
    {cmd::kFileMruFirst,     "Open this document"},
    {cmd::kEditUndo,         "Undo the last action\nUndo"},
    {cmd::kEditCut,          "Cut the selection and put it on the Clipboard\nCut"},
    {cmd::kEditCopy,         "Copy the selection and put it on the Clipboard\nCopy"},
    {cmd::kEditPaste,        "Insert Clipboard contents\nPaste"},
    {cmd::kAppAbout,         "Display program information, version number and copyright\nAbout"},
    {cmd::kAppExit,          "Quit the application; prompts to save documents\nExit"},
    {cmd::kViewToolbar,      "Show or hide the toolbar\nToggle ToolBar"},
    {cmd::kViewStatusBar,    "Show or hide the status bar\nToggle StatusBar"},
}};
// clang-format on

} // namespace quendral
