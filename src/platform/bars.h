// Menus, toolbars and status bars of numbered windows.
//
// Each one belongs to the window whose WindowID it is given and sits in the
// window's box outside the gadget area (see windows.h); the window grows so
// that its inner size stays. Choosing a menu item or clicking a toolbar
// button posts a menu event with the item number.
#pragma once

#include <cstdint>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;

namespace pb {

// --- menus ------------------------------------------------------------------
// A menu lives apart from its window: closing the window takes the menu
// off it but the menu number stays until FreeMenu.

// The following MenuTitle, MenuItem, OpenSubMenu, CloseSubMenu and MenuBar
// calls fill this menu. Returns the number for PB_Any, else MenuID; 0 when
// the window is unknown.
int64_t CreateMenu(int64_t number, GtkWidget* windowId);
// The same; its items show the images they are given.
int64_t CreateImageMenu(int64_t number, GtkWidget* windowId);
// In texts "&" marks the mnemonic letter ("&&" is a plain "&") and a TAB
// starts the shortcut text shown at the right.
void MenuTitle(const std::string& text);
void MenuItem(int64_t item, const std::string& text, GdkPixbuf* image = nullptr);
void OpenSubMenu(const std::string& text, GdkPixbuf* image = nullptr);
void CloseSubMenu();
void MenuBar();
void DisableMenuItem(int64_t menu, int64_t item, int64_t state);
std::string GetMenuItemText(int64_t menu, int64_t item);
void FreeMenu(int64_t number);
int64_t IsMenu(int64_t number);
// The GtkMenuBar, or nullptr.
GtkWidget* MenuID(int64_t number);
// Height of a menu bar.
int64_t MenuHeight();

// --- toolbars -----------------------------------------------------------------

constexpr int64_t PB_ToolBar_Normal = 0;
constexpr int64_t PB_ToolBar_Toggle = 1;

// Stock icons of ToolBarStandardButton: 0 cut, 1 copy, 2 paste, 3 undo,
// 4 redo, 5 delete, 6 new, 7 open, 8 save, 9 none, 10 properties, 11 help,
// 12 find, 13 replace, 14 print.
int64_t CreateToolBar(int64_t number, GtkWidget* windowId);
void ToolBarStandardButton(int64_t item, int64_t icon, int64_t mode = PB_ToolBar_Normal);
void ToolBarImageButton(int64_t item, GdkPixbuf* image, int64_t mode = PB_ToolBar_Normal);
void ToolBarSeparator();
void ToolBarToolTip(int64_t toolbar, int64_t item, const std::string& text);
// The tooltip of a toolbar item; empty when it has none or there is no such item.
std::string GetToolBarToolTip(int64_t toolbar, int64_t item);
void DisableToolBarButton(int64_t toolbar, int64_t item, int64_t state);
// Toggle buttons: 1 pressed. Setting the state posts no event.
int64_t GetToolBarButtonState(int64_t toolbar, int64_t item);
void SetToolBarButtonState(int64_t toolbar, int64_t item, int64_t state);
void FreeToolBar(int64_t number);
int64_t IsToolBar(int64_t number);
GtkWidget* ToolBarID(int64_t number);
int64_t ToolBarHeight(int64_t number);

// --- status bars ------------------------------------------------------------------

// Appearance bits of a field.
constexpr int64_t PB_StatusBar_Raised = 1;
constexpr int64_t PB_StatusBar_BorderLess = 2;
constexpr int64_t PB_StatusBar_Center = 4;
constexpr int64_t PB_StatusBar_Right = 8;

int64_t CreateStatusBar(int64_t number, GtkWidget* windowId);
// Adds a field to the status bar created last; -65535 (PB_Ignore): the
// field takes the width that is left.
void AddStatusBarField(int64_t width);
void StatusBarText(int64_t number, int64_t field, const std::string& text, int64_t appearance = 0);
void StatusBarImage(int64_t number, int64_t field, GdkPixbuf* image, int64_t appearance = 0);
void StatusBarProgress(int64_t number, int64_t field, int64_t value, int64_t appearance = 0, int64_t minimum = 0,
                       int64_t maximum = 100);
// The text a field shows (empty for image and progress fields).
std::string GetStatusBarText(int64_t number, int64_t field);
void FreeStatusBar(int64_t number);
int64_t IsStatusBar(int64_t number);
GtkWidget* StatusBarID(int64_t number);
int64_t StatusBarHeight(int64_t number);

}  // namespace pb
