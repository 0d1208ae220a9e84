/*
 * Turns Escape and Return into events that the window loops already read. Escape becomes a
 * keyboard shortcut that posts a menu event. Return is caught either by a key-press handler on the
 * window or by the activate signal of an entry, and each posts a left click of the button as a
 * gadget event. Every connection owns a heap copy of its window and button, which the connection's
 * destroy notify deletes.
 */
#include "platform/keys.h"

#include <gtk/gtk.h>

#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

namespace pb {
namespace {

struct ClickTarget {
  int64_t window;
  int64_t button;
};

void postClick(const ClickTarget& t) { PostEvent(PB_Event_Gadget, t.window, t.button, PB_EventType_LeftClick); }

bool isReturn(const GdkEventKey* e) {
  // Return with Ctrl or Alt held does not count.
  const bool plain = (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) == 0;
  return plain && (e->keyval == PB_Key_Return || e->keyval == PB_Key_KeypadEnter);
}

// Before the window hands the key to its focus widget (a radio button or a
// combo box would take Return for themselves).
gboolean onWindowKey(GtkWidget*, GdkEventKey* e, gpointer data) {
  // FALSE passes every other key on to the focus widget. TRUE after posting stops Return here, so
  // a focused widget never also acts on it.
  if (!isReturn(e)) return FALSE;
  postClick(*static_cast<ClickTarget*>(data));
  return TRUE;
}

void onFieldActivated(GtkEntry*, gpointer data) { postClick(*static_cast<ClickTarget*>(data)); }

void connectClick(GtkWidget* widget, const char* signal, GCallback callback, ClickTarget target) {
  g_signal_connect_data(
      widget, signal, callback, new ClickTarget(target),
      [](gpointer data, GClosure*) { delete static_cast<ClickTarget*>(data); }, GConnectFlags(0));
}

}  // namespace

void EscapeClosesWindow(int64_t window) { AddKeyboardShortcut(window, PB_Key_Escape, PB_Menu_Escape); }

bool EventIsEscapeIn(int64_t event, int64_t window) {
  return event == PB_Event_Menu && EventWindow() == window && EventMenu() == PB_Menu_Escape;
}

bool EventClosesWindow(int64_t event, int64_t window) {
  return (event == PB_Event_CloseWindow && EventWindow() == window) || EventIsEscapeIn(event, window);
}

void ReturnClicks(int64_t window, int64_t button) {
  if (GtkWidget* top = WindowID(window))
    connectClick(top, "key-press-event", G_CALLBACK(onWindowKey), {window, button});
}

void ReturnInFieldClicks(int64_t field, int64_t button) {
  GtkWidget* entry = GadgetID(field);
  if (entry && GTK_IS_ENTRY(entry))
    connectClick(entry, "activate", G_CALLBACK(onFieldActivated), {GadgetWindow(button), button});
}

}  // namespace pb
