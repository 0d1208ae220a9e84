// The main window's menu and toolbar (window 0) and their item numbers.
// The menu, the toolbar and the F1 shortcut all send menu events of window
// 0, so the items share one number space. A new item gets its number here
// and its place in mainitem::kAll.
#pragma once

#include <cstdint>

constexpr int64_t MainToolBar = 2;
constexpr int64_t MainMenu = 72;

// Item numbers of the main menu, the main toolbar and the F1 shortcut: all
// arrive as menu events of window 0.
namespace mainitem {
constexpr int64_t NewProject = 0, LoadProject = 1, SaveProject = 2, SaveProjectAs = 3;
constexpr int64_t Preferences = 4, Exit = 5;
// Toolbar buttons; the builder buttons lay their window out before showing it.
constexpr int64_t ToolNewForm = 6, ToolMenuBuilder = 7, ToolToolBarBuilder = 8, ToolDelete = 9;
constexpr int64_t ToolStatusBarBuilder = 10, ToolCodeViewer = 13, ToolPureBasic = 14, ToolSaveCode = 15;
constexpr int64_t CreateCode = 11, ColorPicker = 12, RefreshAll = 16;
// Menu entries of the builders: shown without a new layout.
constexpr int64_t MenuBuilder = 17, ToolBarBuilder = 18, StatusBarBuilder = 19;
constexpr int64_t CodeViewer = 23, About = 25;
constexpr int64_t Help = 26;  // also F1 on the tool windows and the current form
// Every item once, for the collision test.
constexpr int64_t kAll[] = {NewProject,
                            LoadProject,
                            SaveProject,
                            SaveProjectAs,
                            Preferences,
                            Exit,
                            ToolNewForm,
                            ToolMenuBuilder,
                            ToolToolBarBuilder,
                            ToolDelete,
                            ToolStatusBarBuilder,
                            ToolCodeViewer,
                            ToolPureBasic,
                            ToolSaveCode,
                            CreateCode,
                            ColorPicker,
                            RefreshAll,
                            MenuBuilder,
                            ToolBarBuilder,
                            StatusBarBuilder,
                            CodeViewer,
                            About,
                            Help};
}  // namespace mainitem
