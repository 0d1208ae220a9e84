// The keys that the designer's dialogs answer beside their buttons: Escape
// leaves a dialog as its close box does, Return confirms it.
//
// Escape arrives as a menu event of its window with the item PB_Menu_Escape
// (a negative number: no menu, toolbar or shortcut item has one), so a
// window whose close box does nothing can still be left by the key; a
// window loop that ends on its close box takes EventClosesWindow instead.
// Return arrives as a left click of the button it stands for, so the loop
// that reads clicks needs nothing more.
#pragma once

#include <cstdint>

namespace pb {

// Key values of the toolkit (GDK), as AddKeyboardShortcut takes them.
constexpr int64_t PB_Key_Return = 0xff0d;
constexpr int64_t PB_Key_Escape = 0xff1b;
constexpr int64_t PB_Key_KeypadEnter = 0xff8d;

constexpr int64_t PB_Menu_Escape = -PB_Key_Escape;

// Escape pressed anywhere in `window` sends the menu event PB_Menu_Escape
// of that window. Binding it again changes nothing.
void EscapeClosesWindow(int64_t window);
// Whether the event `event` (as WaitWindowEvent returned it) is Escape in
// `window`, or that or its close box.
bool EventIsEscapeIn(int64_t event, int64_t window);
bool EventClosesWindow(int64_t event, int64_t window);

// Return or keypad Enter pressed anywhere in `window` queues a left click of
// `button` (a gadget of that window), whatever has the keyboard focus.
void ReturnClicks(int64_t window, int64_t button);
// The same only while the string gadget `field` has the focus: elsewhere
// in the window Return keeps its own meaning (a focused button presses).
void ReturnInFieldClicks(int64_t field, int64_t button);

}  // namespace pb
