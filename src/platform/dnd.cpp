/*
 * Handles both ends of drag and drop. Each drop target widget carries a DropSite that says which
 * text and private types it accepts with which actions. Four signal handlers drive a drop: motion
 * answers with an action, drop asks for the data, and data-received turns it into a drop event for
 * the queue. A drag runs in a nested main loop on one hidden source widget until drag-end, sharing
 * the single Drag state with the source's handlers. The kept button press of the last drag-start
 * gadget lets GTK take over the held button.
 */
#include "platform/dnd.h"

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <string>

#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/guistate.h"
#include "platform/windows.h"

namespace pb {
namespace {

// Info numbers tell onDataGet which kind of data the requested target wants.
constexpr guint kInfoText = 1;
constexpr guint kInfoPrivate = 2;
const char* const kSiteKey = "pb-drop-site";

// Private types travel as target names with the number appended: type 7 gives the prefix followed
// by "7".
std::string privateTarget(int64_t type) { return "application/x-velmora-private-" + std::to_string(type); }

bool privateTypeOf(const std::string& target, int64_t& type) {
  const std::string prefix = "application/x-velmora-private-";
  if (target.compare(0, prefix.size(), prefix) != 0) return false;
  // The rest of the name is parsed as a number; a name with the prefix but no digits yields 0.
  type = std::atoll(target.c_str() + prefix.size());
  return true;
}

// What a widget accepts: text with some actions, private types each with
// their own actions. Kept on the widget.
struct DropSite {
  int64_t window = -1;
  int64_t gadget = kNoGadgetSite;
  int64_t textActions = 0;
  std::map<int64_t, int64_t> privateActions;
  // Marks a site that belongs to a window's gadget area rather than to a gadget.
  static constexpr int64_t kNoGadgetSite = INT64_MIN;
};

// A gadget site reports its gadget's current window; a window site reports the stored window
// number.
gui::Event baseEvent(const DropSite& s) {
  gui::Event e;
  if (s.gadget != DropSite::kNoGadgetSite) {
    e.event = PB_Event_GadgetDrop;
    e.object = s.gadget;
    e.window = GadgetWindow(s.gadget);
  } else {
    e.event = PB_Event_WindowDrop;
    e.window = s.window;
  }
  return e;
}

DropSite* siteOf(GtkWidget* w) { return static_cast<DropSite*>(g_object_get_data(G_OBJECT(w), kSiteKey)); }

void markRowAt(GtkWidget* widget, gint x, gint y, bool on);

// Allowed actions for the best target the drag offers, 0 when none fits.
int64_t allowedFor(GtkWidget* widget, GdkDragContext* context, GdkAtom* targetOut) {
  // A widget without a DropSite accepts nothing.
  DropSite* site = siteOf(widget);
  if (!site) return 0;
  // GTK picks the first target in the widget's list that the drag also offers.
  GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
  if (target == GDK_NONE) return 0;
  if (targetOut) *targetOut = target;
  gchar* name = gdk_atom_name(target);
  int64_t type = 0;
  // count() is checked first so that an unknown type is not added to the map.
  int64_t allowed = privateTypeOf(name, type) ? (site->privateActions.count(type) ? site->privateActions[type] : 0)
                                              : site->textActions;
  g_free(name);
  return allowed;
}

GdkDragAction chooseAction(GdkDragContext* context, int64_t allowed) {
  // The source's suggested action wins when allowed; otherwise the first action both sides share,
  // from bit 1 (copy, 2) up to bit 7, with bit 0 (the default action) skipped.
  if (context->suggested_action & allowed) return context->suggested_action;
  for (int bit = 1; bit < 8; ++bit) {
    int a = 1 << bit;
    if ((context->actions & a) && (allowed & a)) return GdkDragAction(a);
  }
  return GdkDragAction(0);
}

gboolean onDragMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer) {
  GdkDragAction action = chooseAction(context, allowedFor(widget, context, nullptr));
  // An action of 0 tells the source the drop would be refused here.
  gdk_drag_status(context, action, time);
  markRowAt(widget, x, y, action != 0);
  if (action)
    gtk_drag_highlight(widget);
  else
    gtk_drag_unhighlight(widget);
  // TRUE on every path, because the widget has no default drop handling and these handlers do it
  // all.
  return TRUE;
}

void onDragLeave(GtkWidget* widget, GdkDragContext*, guint, gpointer) {
  gtk_drag_unhighlight(widget);
  markRowAt(widget, 0, 0, false);
}

gboolean onDragDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer) {
  GdkAtom target = GDK_NONE;
  GdkDragAction action = chooseAction(context, allowedFor(widget, context, &target));
  if (!action) {
    // Every drop must end with gtk_drag_finish, here as a refusal.
    gtk_drag_finish(context, FALSE, FALSE, time);
    return TRUE;
  }
  // The data arrives later in onDataReceived, which finishes the drop.
  gtk_drag_get_data(widget, context, target, time);
  return TRUE;
}

// A drop on a list or tree makes the row under the pointer current: the
// program reads "the current item after the drop".
void selectRowAt(GtkWidget* widget, gint x, gint y) {
  if (!GTK_IS_TREE_VIEW(widget)) return;
  GtkTreeView* view = GTK_TREE_VIEW(widget);
  gint bx = 0, by = 0;
  // Drag positions are widget coordinates; the row lookup needs bin-window coordinates.
  gtk_tree_view_convert_widget_to_bin_window_coords(view, x, y, &bx, &by);
  GtkTreePath* path = nullptr;
  if (!gtk_tree_view_get_path_at_pos(view, bx, by, &path, nullptr, nullptr, nullptr)) return;
  // Moving the cursor must post no change event of its own, only the drop.
  gui::QuietEvents quiet;
  gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
  gtk_tree_path_free(path);
}

void markRowAt(GtkWidget* widget, gint x, gint y, bool on) {
  if (!GTK_IS_TREE_VIEW(widget)) return;
  GtkTreeView* view = GTK_TREE_VIEW(widget);
  GtkTreePath* path = nullptr;
  GtkTreeViewDropPosition where;
  if (on && gtk_tree_view_get_dest_row_at_pos(view, x, y, &path, &where)) {
    // Every row is marked as a drop into or before it, whatever part of the row the pointer is
    // over.
    gtk_tree_view_set_drag_dest_row(view, path, GTK_TREE_VIEW_DROP_INTO_OR_BEFORE);
    gtk_tree_path_free(path);
  } else {
    // A null path removes the mark.
    gtk_tree_view_set_drag_dest_row(view, nullptr, GTK_TREE_VIEW_DROP_BEFORE);
  }
}

void onDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint,
                    guint time, gpointer) {
  // The widget's own handler (an entry inserting the text) must not run.
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  // Clears the row marked during motion.
  markRowAt(widget, 0, 0, false);
  DropSite* site = siteOf(widget);
  // A negative length means the source delivered nothing.
  if (!site || gtk_selection_data_get_length(data) < 0) {
    gtk_drag_finish(context, FALSE, FALSE, time);
    return;
  }
  gui::Event e = baseEvent(*site);
  gchar* targetName = gdk_atom_name(gtk_selection_data_get_target(data));
  int64_t type = 0;
  if (privateTypeOf(targetName, type)) {
    e.dropFormat = PB_Drop_Private;
    e.dropPrivate = type;
  } else {
    e.dropFormat = PB_Drop_Text;
    guchar* text = gtk_selection_data_get_text(data);
    e.dropText = text ? reinterpret_cast<char*>(text) : "";
    g_free(text);
  }
  g_free(targetName);
  // The action actually chosen for this drop, reported by EventDropAction.
  e.dropAction = context->action;
  // Finishing comes before the row selection and the entry update, so the source learns the result
  // first.
  gtk_drag_finish(context, TRUE, FALSE, time);
  selectRowAt(widget, x, y);
  // A colour dropped on a string field must be what the field holds when
  // the program handles the drop.
  if (e.dropFormat == PB_Drop_Text && GTK_IS_ENTRY(widget)) {
    gui::QuietEvents quiet;
    gtk_entry_set_text(GTK_ENTRY(widget), gui::ToUtf8(e.dropText).c_str());
  }
  gui::Post(e);
}

// Rebuilds the widget's whole target list and the union of its actions from the site on each
// change.
void rebuildDest(GtkWidget* widget, DropSite& site) {
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  int64_t actions = 0;
  if (site.textActions) {
    gtk_target_list_add_text_targets(list, kInfoText);
    actions |= site.textActions;
  }
  for (auto& [type, a] : site.privateActions) {
    // A type turned off with actions 0 stays in the map but offers no target.
    if (!a) continue;
    gtk_target_list_add(list, gdk_atom_intern(privateTarget(type).c_str(), FALSE), GTK_TARGET_SAME_APP, kInfoPrivate);
    actions |= a;
  }
  // Nothing accepted: the widget stops being a drop target entirely.
  if (!actions) {
    gtk_drag_dest_unset(widget);
  } else {
    // No GtkDestDefaults, so GTK neither answers motion nor finishes drops itself; the handlers
    // above do both.
    gtk_drag_dest_set(widget, GtkDestDefaults(0), nullptr, 0, GdkDragAction(actions));
    gtk_drag_dest_set_target_list(widget, list);
  }
  gtk_target_list_unref(list);
}

void enableDrop(GtkWidget* widget, int64_t window, int64_t gadget, int64_t format, int64_t actions,
                int64_t privateType) {
  if (!widget) return;
  DropSite* site = siteOf(widget);
  if (!site) {
    site = new DropSite;
    // The site lives as long as the widget, and the handlers are connected only with the first
    // site, so repeated calls never connect them twice.
    g_object_set_data_full(G_OBJECT(widget), kSiteKey, site, [](gpointer p) { delete static_cast<DropSite*>(p); });
    // The widget's own drop handling (an entry inserting text) stays out.
    g_signal_connect(widget, "drag-motion", G_CALLBACK(onDragMotion), nullptr);
    g_signal_connect(widget, "drag-leave", G_CALLBACK(onDragLeave), nullptr);
    g_signal_connect(widget, "drag-drop", G_CALLBACK(onDragDrop), nullptr);
    g_signal_connect(widget, "drag-data-received", G_CALLBACK(onDataReceived), nullptr);
  }
  // The last call's window and gadget win; actions are kept per format.
  site->window = window;
  site->gadget = gadget;
  if (format == PB_Drop_Text) site->textActions = actions;
  if (format == PB_Drop_Private) site->privateActions[privateType] = actions;
  rebuildDest(widget, *site);
}

// --- drag source --------------------------------------------------------------

struct Drag {
  // Status of the single drag in progress; onDataGet, onDragFailed and onDragEnd fill it while
  // runDrag waits.
  bool running = false;
  bool done = false;
  bool failed = false;
  int64_t result = 0;
  std::string text;
  int64_t privateType = 0;
  bool isPrivate = false;
};

Drag drag;

void onDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer) {
  if (info == kInfoPrivate) {
    std::string token = std::to_string(drag.privateType);
    // The private payload is just the type number in decimal, as 8-bit data.
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8, reinterpret_cast<const guchar*>(token.data()),
                           static_cast<gint>(token.size()));
  } else {
    gtk_selection_data_set_text(data, drag.text.c_str(), static_cast<gint>(drag.text.size()));
  }
}

// FALSE leaves the rest of the failure to GTK's default handling.
gboolean onDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer) {
  drag.failed = true;
  return FALSE;
}

void onDragEnd(GtkWidget*, GdkDragContext* context, gpointer) {
  // drag-end also follows a failed drag, which is why failure is noted first and reported as 0.
  drag.result = drag.failed ? 0 : context->action;
  drag.done = true;
}

GtkWidget* dragSource() {
  static GtkWidget* source = nullptr;
  if (!source) {
    source = gtk_invisible_new();
    // An invisible widget created once and kept for the whole program: every drag starts from it.
    g_object_ref_sink(source);
    g_signal_connect(source, "drag-data-get", G_CALLBACK(onDataGet), nullptr);
    g_signal_connect(source, "drag-failed", G_CALLBACK(onDragFailed), nullptr);
    g_signal_connect(source, "drag-end", G_CALLBACK(onDragEnd), nullptr);
  }
  return source;
}

// A drag is carried by a held mouse button and ends when it is let go.
// Begun with no button down (the user let go before the program handled
// the drag-start event), GTK would drag along with the bare pointer until
// the next click, and the command would not return until then.
bool buttonHeld() {
  GdkModifierType mask = GdkModifierType(0);
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, nullptr, nullptr, &mask);
  return (mask & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK)) != 0;
}

int64_t runDrag(GtkTargetList* targets, int64_t actions) {
  // Nested drags, no display or no held button end at once with 0; targets is released on every
  // path, as the caller hands it over.
  if (drag.running || !gui::EnsureGtk() || !buttonHeld()) {
    gtk_target_list_unref(targets);
    return 0;
  }
  drag.running = true;
  drag.done = false;
  drag.failed = false;
  drag.result = 0;
  GdkEvent* press = nullptr;
  // The press kept for the gadget whose drag-start was noted last; with none, GTK begins without a
  // press event.
  gui::Gadget* from = gui::FindGadget(gui::LastDragStartGadget());
  if (from && from->pressEvent) press = from->pressEvent;
  // That press serves this drag only: a later drag that no drag-start
  // event began (another button held) would grab with its stale time and
  // be refused.
  gui::NoteDragStart(INT64_MIN);
  // Actions 0 fall back to copy; button 1 is what GTK is told carries the drag.
  GdkDragContext* context =
      gtk_drag_begin(dragSource(), targets, GdkDragAction(actions ? actions : PB_Drag_Copy), 1, press);
  gtk_target_list_unref(targets);
  if (!context) {
    drag.running = false;
    return 0;
  }
  while (!drag.done) gtk_main_iteration();
  drag.running = false;
  return drag.result;
}

// INT64_MIN stands for no drag-start gadget noted.
int64_t lastDragStart = INT64_MIN;

}  // namespace

namespace gui {

int64_t LastDragStartGadget() { return lastDragStart; }
void NoteDragStart(int64_t gadget) { lastDragStart = gadget; }

}  // namespace gui

int64_t DragText(const std::string& text, int64_t actions) {
  // Text is converted to UTF-8 before onDataGet hands it out.
  drag.text = gui::ToUtf8(text);
  drag.isPrivate = false;
  GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_text_targets(targets, kInfoText);
  return runDrag(targets, actions);
}

int64_t DragPrivate(int64_t type, int64_t actions) {
  drag.privateType = type;
  drag.isPrivate = true;
  GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
  // GTK_TARGET_SAME_APP keeps the private token inside this program.
  gtk_target_list_add(targets, gdk_atom_intern(privateTarget(type).c_str(), FALSE), GTK_TARGET_SAME_APP, kInfoPrivate);
  return runDrag(targets, actions);
}

void EnableWindowDrop(int64_t window, int64_t format, int64_t actions, int64_t privateType) {
  // A window drop site sits on the window's gadget area widget.
  enableDrop(WindowGadgetArea(window), window, DropSite::kNoGadgetSite, format, actions, privateType);
}

void EnableGadgetDrop(int64_t gadget, int64_t format, int64_t actions, int64_t privateType) {
  enableDrop(GadgetID(gadget), GadgetWindow(gadget), gadget, format, actions, privateType);
}

}  // namespace pb
