// The menu, toolbar and status-bar builders: tool windows 1, 2 and 3, in
// which the user composes the current form's bars. Each keeps a row model
// (menu_builder_rows.h, toolbar_builder_rows.h, statusbar_builder_rows.h);
// its window shows the rows, and Apply turns them into the form's records
// and its live bar. The windows are made once at start-up and hidden; the
// main loop shows one and runs its modal loop, which drops the events of
// every other window until OK or the close box ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/model/designer_parts.h"

namespace builders {

// Windows.
constexpr int64_t kMenuWindow = 1, kToolBarWindow = 2, kStatusBarWindow = 3;

// Menu builder (window 1).
constexpr int64_t kMenuList = 2, kMenuText = 3, kMenuIdent = 4, kMenuAdd = 5, kMenuChangeId = 6;
constexpr int64_t kMenuTitleMode = 7, kMenuItemMode = 8, kMenuSubMode = 9, kMenuCloseMode = 10, kMenuBarMode = 11;
constexpr int64_t kMenuDelete = 12, kMenuUp = 13, kMenuDown = 14, kMenuIconBox = 15, kMenuShortcutBox = 16;
constexpr int64_t kMenuShortcut = 21, kMenuModernLook = 22, kMenuInsert = 23, kMenuReplace = 24;
constexpr int64_t kMenuOk = 25, kMenuApply = 26, kMenuDeleteAll = 27;

// Toolbar builder (window 2) and its preview toolbar.
constexpr int64_t kToolList = 28, kToolPreview = 29, kToolAdd = 30, kToolDelete = 31, kToolInsert = 32;
constexpr int64_t kToolTipLabel = 33, kToolTip = 34, kToolUserIcon = 36, kToolStandardIcon = 37;
constexpr int64_t kToolToggle = 38, kToolSeparator = 39, kToolIcons = 40;
constexpr int64_t kToolOk = 41, kToolApply = 42, kToolDeleteAll = 43;

// Status-bar builder (window 3).
constexpr int64_t kStatusList = 44, kStatusText = 45, kStatusAdd = 46, kStatusDelete = 47, kStatusInsert = 48;
constexpr int64_t kStatusReplace = 49, kStatusNoBorder = 50, kStatusRaised = 51, kStatusStandard = 52;
constexpr int64_t kStatusCentered = 53, kStatusRight = 54, kStatusImage = 55, kStatusProgress = 56;
constexpr int64_t kStatusMin = 57, kStatusMinMaxLabel = 58, kStatusMax = 59, kStatusIgnore = 60;
constexpr int64_t kStatusWidth = 61, kStatusOk = 63, kStatusApply = 64, kStatusDeleteAll = 65;

// The builders' small font ("Arial Unicode MS" 8).
constexpr int64_t kBuilderFont = 0;

}  // namespace builders

int64_t OpenMenuBuilder();
int64_t LayoutMenuBuilder();
int64_t MenuBuilderLoop();
int64_t ApplyMenuBuilder();

int64_t OpenToolBarBuilder();
int64_t LayoutToolBarBuilder();
int64_t ToolBarBuilderLoop();
int64_t ApplyToolBarBuilder();

int64_t OpenStatusBarBuilder();
int64_t LayoutStatusBarBuilder();
int64_t StatusBarBuilderLoop();
int64_t ApplyStatusBarBuilder();

// Apply without the windows: the rows become the current form's records
// (replacing its bar of that kind) and its live bar, built once.
struct MenuRow;
struct ToolBarRow;
struct StatusBarRow;
void ApplyMenuRows(const std::vector<MenuRow>& rows, int64_t flags, int64_t style);
void ApplyToolBarRows(const std::vector<ToolBarRow>& rows);
void ApplyStatusBarRows(const std::vector<StatusBarRow>& rows);

// Fills the builders' slots of the table.
void InstallBuilders(DesignerParts& parts);
