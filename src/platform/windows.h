// Numbered windows.
//
// Structure of every window (callers that use GTK directly rely on it):
//   GtkWindow (WindowID)
//     GtkVBox (the only child)
//       1st child: the gadget area, a GtkFixed with its own GdkWindow that
//                  holds the gadgets (WindowGadgetArea); background colours
//                  and background pixmaps go on it
//       then the menu bar, the toolbar and the status bar when there are
//       any; they are laid out above and below the gadget area, never in it
// The inner size (WindowWidth, WindowHeight) is the gadget area's size;
// adding or removing a bar keeps it and changes the window instead.
#pragma once

#include <cstdint>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace pb {

// OpenWindow flags.
constexpr int64_t PB_Window_Invisible = 1;
constexpr int64_t PB_Window_SizeGadget = 2;
constexpr int64_t PB_Window_SystemMenu = 4;
constexpr int64_t PB_Window_TitleBar = 8;
constexpr int64_t PB_Window_MaximizeGadget = 16;
constexpr int64_t PB_Window_MinimizeGadget = 32;
constexpr int64_t PB_Window_ScreenCentered = 64;
constexpr int64_t PB_Window_BorderLess = 128;
constexpr int64_t PB_Window_WindowCentered = 256;
constexpr int64_t PB_Window_Maximize = 512;
constexpr int64_t PB_Window_Minimize = 1024;
constexpr int64_t PB_Window_Tool = 2048;
constexpr int64_t PB_Window_NoGadgets = 4096;
constexpr int64_t PB_Window_NoActivate = 8192;

// WindowWidth/WindowHeight modes.
constexpr int64_t PB_Window_InnerCoordinate = 0;
constexpr int64_t PB_Window_FrameCoordinate = 1;

// Keyboard shortcut modifiers, added to a GDK key value (F1 is 65470).
constexpr int64_t PB_Shortcut_Shift = 0x10000000;
constexpr int64_t PB_Shortcut_Control = 0x20000000;
constexpr int64_t PB_Shortcut_Alt = 0x40000000;

// Opens a window with an inner area of width x height. x or y of -65535
// (PB_Ignore) leaves the position to the toolkit. Unless flag 4096 is given,
// its gadget area becomes the current gadget list. Returns the number for
// PB_Any, else WindowID; 0 on failure.
int64_t OpenWindow(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& title,
                   int64_t flags = PB_Window_SystemMenu, GtkWidget* parent = nullptr);
// Closes the window with its gadgets, toolbar and status bar and drops its
// queued events. Menus stay (they are freed by FreeMenu).
void CloseWindow(int64_t number);
int64_t IsWindow(int64_t number);
// The GtkWindow, or nullptr.
GtkWidget* WindowID(int64_t number);
// The gadget area (first child of the window's box), or nullptr.
GtkWidget* WindowGadgetArea(int64_t number);
// The window number of a WindowID, -1 when it is no window of ours.
int64_t WindowNumber(GtkWidget* windowId);

void HideWindow(int64_t number, int64_t state);  // 1 hide, 0 show
void ResizeWindow(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height);
int64_t WindowWidth(int64_t number, int64_t mode = PB_Window_InnerCoordinate);
int64_t WindowHeight(int64_t number, int64_t mode = PB_Window_InnerCoordinate);
// Position of the window frame on the screen.
int64_t WindowX(int64_t number);
int64_t WindowY(int64_t number);
// Pointer in the gadget area, -1 when outside.
int64_t WindowMouseX(int64_t number);
int64_t WindowMouseY(int64_t number);
void SetWindowTitle(int64_t number, const std::string& title);
std::string GetWindowTitle(int64_t number);
// Colour 0xBBGGRR of the gadget area; -1 back to the default.
void SetWindowColor(int64_t number, int64_t color);
int64_t GetWindowColor(int64_t number);
void SetActiveWindow(int64_t number);
// The window that has the focus, -1 when none of ours has it.
int64_t GetActiveWindow();
// A disabled window takes no input and reports no size events.
void DisableWindow(int64_t number, int64_t state);
// 1 keeps the window above the others.
void StickyWindow(int64_t number, int64_t state);

// Key combination on the window that posts a menu event with `item`.
// Binding the same combination again only changes the item.
void AddKeyboardShortcut(int64_t window, int64_t shortcut, int64_t item);
void RemoveKeyboardShortcut(int64_t window, int64_t shortcut);

// Fast (re)building of a window's gadgets. While a visible window gets
// gadgets one by one, GTK+ 2 recomputes all sibling windows for every one
// (about the cube of their count). Between these two calls the gadget area
// is kept off the screen, so building costs little; End shows it once.
// Commands behave the same in between (sizes and states are the ones
// given); calls nest, and CloseWindow ends them.
void BeginGadgetAreaBuild(int64_t window);
void EndGadgetAreaBuild(int64_t window);

}  // namespace pb
