#include "platform/windows.h"

#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/events.h"
#include "platform/guistate.h"
#include "platform/xerrors.h"

namespace pb {
namespace gui {
namespace {

const char* const kBarRole = "pb-bar-role";
const char* const kWindowNumber = "pb-window";

int64_t activeWindow = -1;

// The window's box is a GtkVBox whose first child must stay the gadget area
// (callers style "the first child" for background pixmaps), while menus
// and toolbars show above it. A plain box lays children out in list order,
// so this subclass places them by role instead.
void boxSizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  widget->allocation = *allocation;
  GtkWidget* area = nullptr;
  GtkWidget* menu = nullptr;
  GtkWidget* tool = nullptr;
  GtkWidget* status = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = children; l; l = l->next) {
    GtkWidget* child = GTK_WIDGET(l->data);
    switch (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(child), kBarRole))) {
      case static_cast<int>(BarRole::Menu): menu = child; break;
      case static_cast<int>(BarRole::ToolBar): tool = child; break;
      case static_cast<int>(BarRole::StatusBar): status = child; break;
      default:
        if (!area) area = child;
        break;
    }
  }
  g_list_free(children);
  int top = allocation->y;
  int bottom = allocation->y + allocation->height;
  auto place = [&](GtkWidget* w, int y, int h) {
    GtkAllocation a{allocation->x, y, allocation->width, std::max(h, 1)};
    gtk_widget_size_allocate(w, &a);
  };
  for (GtkWidget* bar : {menu, tool}) {
    if (!bar || !GTK_WIDGET_VISIBLE(bar)) continue;
    GtkRequisition r;
    gtk_widget_get_child_requisition(bar, &r);
    place(bar, top, r.height);
    top += r.height;
  }
  if (status && GTK_WIDGET_VISIBLE(status)) {
    GtkRequisition r;
    gtk_widget_get_child_requisition(status, &r);
    bottom -= r.height;
    place(status, bottom, r.height);
  }
  if (area && GTK_WIDGET_VISIBLE(area)) place(area, top, bottom - top);
}

void boxClassInit(gpointer klass, gpointer) { GTK_WIDGET_CLASS(klass)->size_allocate = boxSizeAllocate; }

GType windowBoxType() {
  static GType type = 0;
  if (!type) {
    type = g_type_register_static_simple(GTK_TYPE_VBOX, "PbWindowBox", sizeof(GtkVBoxClass), boxClassInit,
                                         sizeof(GtkVBox), nullptr, GTypeFlags(0));
  }
  return type;
}

int barsHeight(const Window& w) {
  int h = 0;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w.box));
  for (GList* l = children; l; l = l->next) {
    GtkWidget* child = GTK_WIDGET(l->data);
    if (child == w.area || !GTK_WIDGET_VISIBLE(child)) continue;
    GtkRequisition r;
    gtk_widget_size_request(child, &r);
    h += r.height;
  }
  g_list_free(children);
  return h;
}

int64_t numberOf(gpointer data) { return DataNumber(data); }

void onSetFocus(GtkWindow*, GtkWidget* focus, gpointer) {
  if (focus) ArmGadgetsAt(focus);
}

gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
  PostWindowEvent(numberOf(data), PB_Event_CloseWindow);
  return TRUE;  // the program decides whether the window closes
}

// Whether a window manager runs on the window's screen: the window its
// check property names still stands (the property outlives a manager that
// ended). Asked of the server each time, as managers come and go.
bool windowManagerRuns(GdkWindow* window) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const ::Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(gdk_drawable_get_screen(window)));
  const Atom check =
      gdk_x11_get_xatom_by_name_for_display(gdk_drawable_get_display(window), "_NET_SUPPORTING_WM_CHECK");
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return false;
  const ::Window supporting = count == 1 && format == 32 ? *reinterpret_cast<::Window*>(data) : 0;
  XFree(data);
  if (!supporting) return false;
  ::Window rootAgain = 0, parent = 0, *children = nullptr;
  unsigned childCount = 0;
  if (!XQueryTree(display, root, &rootAgain, &parent, &children, &childCount)) return false;
  const bool stands = std::find(children, children + childCount, supporting) != children + childCount;
  if (children) XFree(children);
  return stands;
}

// The toplevel's size after the program resized it or changed its bars:
// the first size that is no older one answers it (the size given, or the
// one the window manager allowed).
void noteToplevelSize(Window& w, std::pair<int, int> size) {
  if (!w.awaitingSize) return;
  if (size != w.awaitedSize && std::find(w.staleSizes.begin(), w.staleSizes.end(), size) != w.staleSizes.end()) return;
  w.awaitingSize = false;
  w.staleSizes.clear();
}

gboolean onConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
  Window* w = FindWindow(numberOf(data));
  if (!w || !widget->window) return FALSE;
  noteToplevelSize(*w, {event->width, event->height});
  // While a window manager frames and places a new window, the frame stands
  // at the screen's corner for a moment, and the server's own configures
  // can meet it. The manager tells the settled position, and every move it
  // makes later, by a configure it sends itself: under a manager only those
  // carry positions.
  if (!event->send_event && windowManagerRuns(widget->window)) return FALSE;
  int x = 0, y = 0;
  gdk_window_get_root_origin(widget->window, &x, &y);
  if (x != w->x || y != w->y) {
    w->x = x;
    w->y = y;
    PostWindowEvent(w->number, PB_Event_MoveWindow);
  }
  return FALSE;
}

// Sizes that the program set itself are not reported, nor what the area
// passes through until the toplevel has answered the program's last resize
// (late answers to earlier ones, the old size less a bar just added); a
// size the user gives the window is, unless the window is disabled.
void onAreaAllocate(GtkWidget*, GtkAllocation* a, gpointer data) {
  Window* w = FindWindow(numberOf(data));
  if (!w) return;
  if (a->width == w->innerWidth && a->height == w->innerHeight) return;
  if (a->width <= 1 && a->height <= 1) return;  // not laid out yet
  if (w->awaitingSize) return;
  w->innerWidth = a->width;
  w->innerHeight = a->height;
  if (!w->disabled) PostWindowEvent(w->number, PB_Event_SizeWindow);
}

gboolean onFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
  NoteActiveWindow(numberOf(data), true);
  PostWindowEvent(numberOf(data), PB_Event_ActivateWindow);
  return FALSE;
}

gboolean onFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
  NoteActiveWindow(numberOf(data), false);
  PostWindowEvent(numberOf(data), PB_Event_DeactivateWindow);
  return FALSE;
}

gboolean onWindowState(GtkWidget*, GdkEventWindowState* e, gpointer data) {
  Window* w = FindWindow(numberOf(data));
  if (!w) return FALSE;
  GdkWindowState now = e->new_window_state;
  if ((now & GDK_WINDOW_STATE_ICONIFIED) && !(w->lastState & GDK_WINDOW_STATE_ICONIFIED)) {
    PostWindowEvent(w->number, PB_Event_MinimizeWindow);
  } else if ((now & GDK_WINDOW_STATE_MAXIMIZED) && !(w->lastState & GDK_WINDOW_STATE_MAXIMIZED)) {
    PostWindowEvent(w->number, PB_Event_MaximizeWindow);
  } else if (w->lastState & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED)) {
    PostWindowEvent(w->number, PB_Event_RestoreWindow);
  }
  w->lastState = now;
  return FALSE;
}

gboolean onAreaButton(GtkWidget*, GdkEventButton* e, gpointer data) {
  Window* w = FindWindow(numberOf(data));
  if (!w || w->disabled) return FALSE;
  if (e->type == GDK_BUTTON_PRESS && e->button == 1) PostWindowEvent(w->number, PB_Event_LeftClick);
  if (e->type == GDK_BUTTON_PRESS && e->button == 3) PostWindowEvent(w->number, PB_Event_RightClick);
  if (e->type == GDK_2BUTTON_PRESS && e->button == 1) PostWindowEvent(w->number, PB_Event_LeftDoubleClick);
  return FALSE;
}

gboolean onAreaMotion(GtkWidget*, GdkEventMotion*, gpointer data) {
  PostWindowEvent(numberOf(data), PB_Event_MouseMove);
  return FALSE;
}

gboolean onAreaExpose(GtkWidget*, GdkEventExpose*, gpointer data) {
  PostWindowEvent(numberOf(data), PB_Event_Repaint);
  return FALSE;
}

struct ShortcutKey {
  int64_t window;
  int64_t shortcut;
};

gboolean onShortcut(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) {
  auto* key = static_cast<ShortcutKey*>(data);
  Window* w = FindWindow(key->window);
  if (!w) return FALSE;
  auto it = w->shortcuts.find(key->shortcut);
  if (it == w->shortcuts.end()) return FALSE;
  PostMenuEvent(w->number, it->second);
  return TRUE;
}

void freeShortcutKey(gpointer data, GClosure*) { delete static_cast<ShortcutKey*>(data); }

void splitShortcut(int64_t shortcut, guint& key, GdkModifierType& mods) {
  key = gdk_keyval_to_lower(static_cast<guint>(shortcut & 0x0FFFFFFF));
  int m = 0;
  if (shortcut & PB_Shortcut_Shift) m |= GDK_SHIFT_MASK;
  if (shortcut & PB_Shortcut_Control) m |= GDK_CONTROL_MASK;
  if (shortcut & PB_Shortcut_Alt) m |= GDK_MOD1_MASK;
  mods = GdkModifierType(m);
}

// Moves the toplevel to (w.x, w.y). GTK+ 2 marks the size hints as giving
// the program's own position only in the hints it sends when it first maps
// the window; hints sent after (a bar added, a size changed) lose the mark,
// and a window manager that reads them after that places the window where
// it likes. A design form gets its status bar right after it is shown, and
// openbox then put it elsewhere: so every size hint of a window the program
// placed keeps the mark.
void moveToplevel(Window& w) {
  gtk_window_move(GTK_WINDOW(w.toplevel), w.x, w.y);
  if (w.placedByProgram) return;
  w.placedByProgram = true;
  GdkGeometry unused{};
  gtk_window_set_geometry_hints(GTK_WINDOW(w.toplevel), nullptr, &unused, GDK_HINT_POS);
}

void placeWindow(Window& w, int64_t x, int64_t y, GtkWidget* parent) {
  int px = LivePosition(x), py = LivePosition(y);
  bool place = x != PB_Ignore && y != PB_Ignore;
  GdkScreen* screen = gtk_widget_get_screen(w.toplevel);
  if (w.flags & PB_Window_ScreenCentered) {
    px = (gdk_screen_get_width(screen) - w.innerWidth) / 2;
    py = (gdk_screen_get_height(screen) - w.innerHeight) / 2;
    place = true;
  } else if ((w.flags & PB_Window_WindowCentered) && parent) {
    Window* p = WindowOfHandle(parent);
    if (p) {
      px = static_cast<int>(WindowX(p->number)) + (p->innerWidth - w.innerWidth) / 2;
      py = static_cast<int>(WindowY(p->number)) + (p->innerHeight - w.innerHeight) / 2;
      place = true;
    }
  }
  if (!place) return;
  w.x = std::max(px, 0);
  w.y = std::max(py, 0);
  moveToplevel(w);
}

void connectWindowSignals(Window& w) {
  gpointer data = NumberData(w.number);
  g_signal_connect(w.toplevel, "delete-event", G_CALLBACK(onDelete), data);
  g_signal_connect(w.toplevel, "configure-event", G_CALLBACK(onConfigure), data);
  g_signal_connect(w.toplevel, "focus-in-event", G_CALLBACK(onFocusIn), data);
  g_signal_connect(w.toplevel, "focus-out-event", G_CALLBACK(onFocusOut), data);
  g_signal_connect(w.toplevel, "window-state-event", G_CALLBACK(onWindowState), data);
  g_signal_connect(w.area, "size-allocate", G_CALLBACK(onAreaAllocate), data);
  g_signal_connect(w.area, "button-press-event", G_CALLBACK(onAreaButton), data);
  g_signal_connect(w.area, "motion-notify-event", G_CALLBACK(onAreaMotion), data);
  g_signal_connect(w.area, "expose-event", G_CALLBACK(onAreaExpose), data);
}

// GTK takes a window's widgets down one at a time, and for each GDK works
// out the regions of all its sibling windows again: closing a form of
// 20,000 gadgets cost a third as much as making it. The gadgets' GDK windows
// all lie inside the gadget area's, on the client side (no gadget with a
// native window), so the area's GDK window goes first, in one piece, with
// the toplevel hidden; GTK then finds each widget's window gone and only
// lets go of it. The reference taken here stands for GTK's own, which its
// destroy of the (already destroyed) area window drops.
void takeDownGadgetArea(Window& w) {
  if (!w.toplevel || !w.area || !GTK_WIDGET_REALIZED(w.area) || !w.area->window) return;
  gtk_widget_hide(w.toplevel);
  GdkWindow* area = w.area->window;
  g_object_ref(area);
  gdk_window_destroy(area);
}

}  // namespace

Window::~Window() {
  if (accel) g_object_unref(accel);
  if (toplevel) {
    GtkWidget* top = toplevel;
    g_object_remove_weak_pointer(G_OBJECT(top), reinterpret_cast<gpointer*>(&toplevel));
    toplevel = nullptr;
    gtk_widget_destroy(top);
  }
}

NumberedObjects<Window>& Windows() {
  // Never destroyed: GTK must not be torn down by static destructors at exit.
  static auto* all = new NumberedObjects<Window>;
  return *all;
}

Window* FindWindow(int64_t number) {
  Window* w = Windows().find(number);
  return (w && w->toplevel) ? w : nullptr;
}

Window* WindowOfHandle(GtkWidget* toplevel) {
  if (!toplevel || !GTK_IS_WINDOW(toplevel)) return nullptr;
  gpointer data = g_object_get_data(G_OBJECT(toplevel), kWindowNumber);
  if (!data) return nullptr;
  Window* w = FindWindow(*static_cast<int64_t*>(data));
  return (w && w->toplevel == toplevel) ? w : nullptr;
}

void NoteActiveWindow(int64_t window, bool active) {
  if (active)
    activeWindow = window;
  else if (activeWindow == window)
    activeWindow = -1;
}

void AttachBar(Window& window, GtkWidget* bar, BarRole role) {
  // One bar of each role per window: an older one leaves the window.
  GList* children = gtk_container_get_children(GTK_CONTAINER(window.box));
  for (GList* l = children; l; l = l->next) {
    GtkWidget* child = GTK_WIDGET(l->data);
    if (child != bar && GPOINTER_TO_INT(g_object_get_data(G_OBJECT(child), kBarRole)) == static_cast<int>(role))
      gtk_container_remove(GTK_CONTAINER(window.box), child);
  }
  g_list_free(children);
  g_object_set_data(G_OBJECT(bar), kBarRole, GINT_TO_POINTER(static_cast<int>(role)));
  if (gtk_widget_get_parent(bar) != window.box) {
    if (gtk_widget_get_parent(bar)) gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(bar)), bar);
    gtk_box_pack_start(GTK_BOX(window.box), bar, FALSE, FALSE, 0);
  }
  gtk_widget_show(bar);
  RefitWindow(window);
}

void DetachBar(GtkWidget* bar) {
  GtkWidget* box = bar ? gtk_widget_get_parent(bar) : nullptr;
  if (!box) return;
  gtk_container_remove(GTK_CONTAINER(box), bar);
  Window* w = WindowOfHandle(gtk_widget_get_toplevel(box));
  if (w) RefitWindow(*w);
}

namespace {

// Enough for a size typed digit by digit, and more than a window manager
// keeps unanswered.
constexpr std::size_t kStaleSizes = 16;

void addStale(Window& w, std::pair<int, int> size) {
  if (size.first <= 1 && size.second <= 1) return;
  auto& stale = w.staleSizes;
  if (std::find(stale.begin(), stale.end(), size) == stale.end()) stale.push_back(size);
  if (stale.size() > kStaleSizes) stale.erase(stale.begin());
}

// The program gives the toplevel a new size: until it has it, the area's
// allocations are passing ones (onAreaAllocate).
void awaitToplevelSize(Window& w) {
  if (!w.toplevel) return;
  const std::pair<int, int> size{std::max(w.innerWidth, 1), std::max(w.innerHeight + barsHeight(w), 1)};
  const GtkAllocation& now = w.toplevel->allocation;
  const std::pair<int, int> current{now.width, now.height};
  if (w.awaitingSize) addStale(w, w.awaitedSize);
  addStale(w, current);
  std::erase(w.staleSizes, size);
  w.awaitedSize = size;
  w.awaitingSize = gtk_widget_get_realized(w.toplevel) ? current != size : true;
  if (!w.awaitingSize) w.staleSizes.clear();
}

}  // namespace

void RefitWindow(Window& w) {
  awaitToplevelSize(w);
  if (w.resizable) {
    gtk_widget_set_size_request(w.area, 1, 1);
    gtk_window_resize(GTK_WINDOW(w.toplevel), std::max(w.innerWidth, 1), std::max(w.innerHeight + barsHeight(w), 1));
  } else {
    // A fixed-size window takes the size its contents ask for.
    gtk_widget_set_size_request(w.area, std::max(w.innerWidth, 1), std::max(w.innerHeight, 1));
  }
}

}  // namespace gui

using gui::FindWindow;
using gui::Window;

int64_t OpenWindow(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& title,
                   int64_t flags, GtkWidget* parent) {
  if (number != PB_Any) CloseWindow(number);
  if (!gui::EnsureGtk()) return 0;
  int64_t n = gui::Windows().reserve(number);
  auto w = std::make_unique<Window>();
  w->number = n;
  w->flags = flags;
  w->innerWidth = LiveSize(width, 1);
  w->innerHeight = LiveSize(height, 1);
  w->resizable = (flags & (PB_Window_SizeGadget | PB_Window_MaximizeGadget)) != 0;

  w->toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Before the focus moves, the gadget that gets it connects its handlers.
  g_signal_connect(w->toplevel, "set-focus", G_CALLBACK(gui::onSetFocus), nullptr);
  g_object_add_weak_pointer(G_OBJECT(w->toplevel), reinterpret_cast<gpointer*>(&w->toplevel));
  g_object_set_data_full(G_OBJECT(w->toplevel), gui::kWindowNumber, new int64_t(n),
                         [](gpointer p) { delete static_cast<int64_t*>(p); });
  GtkWindow* top = GTK_WINDOW(w->toplevel);
  gtk_window_set_title(top, gui::ToUtf8(title).c_str());
  if (flags & PB_Window_BorderLess) gtk_window_set_decorated(top, FALSE);
  if (!w->resizable) gtk_window_set_resizable(top, FALSE);
  if (flags & PB_Window_Tool) gtk_window_set_type_hint(top, GDK_WINDOW_TYPE_HINT_UTILITY);
  if (flags & PB_Window_NoActivate) gtk_window_set_focus_on_map(top, FALSE);
  if (parent && GTK_IS_WINDOW(parent)) gtk_window_set_transient_for(top, GTK_WINDOW(parent));

  w->box = GTK_WIDGET(g_object_new(gui::windowBoxType(), nullptr));
  gtk_container_add(GTK_CONTAINER(w->toplevel), w->box);
  w->area = gui::NewGadgetListArea();
  gtk_widget_add_events(w->area, GDK_POINTER_MOTION_MASK | GDK_EXPOSURE_MASK);
  gtk_box_pack_start(GTK_BOX(w->box), w->area, TRUE, TRUE, 0);
  gtk_widget_show(w->area);
  gtk_widget_show(w->box);
  if (w->resizable) gtk_window_set_default_size(top, w->innerWidth, w->innerHeight);
  gui::RefitWindow(*w);
  gui::placeWindow(*w, x, y, parent);
  gui::connectWindowSignals(*w);

  Window& win = *w;
  gui::Windows().put(n, std::move(w));
  if (!(flags & PB_Window_NoGadgets)) gui::ResetGadgetLists({n, win.area, -1, false});
  if (!(flags & PB_Window_Invisible)) {
    gtk_widget_show(win.toplevel);
    if (flags & PB_Window_Maximize) gtk_window_maximize(top);
    if (flags & PB_Window_Minimize) gtk_window_iconify(top);
  }
  return number == PB_Any ? n : reinterpret_cast<int64_t>(win.toplevel);
}

void CloseWindow(int64_t number) {
  if (!gui::Windows().exists(number)) return;
  gui::QuietEvents quiet;
  const bool clientSideOnly = gui::ForgetGadgetsOfWindow(number);
  gui::ForgetBarsOfWindow(number);
  gui::ForgetGadgetListsOfWindow(number);
  if (gui::Window* w = gui::FindWindow(number); w && clientSideOnly) gui::takeDownGadgetArea(*w);
  gui::Windows().free(number);
  gui::DropQueuedEvents(number);
  gui::NoteActiveWindow(number, false);
}

int64_t IsWindow(int64_t number) { return FindWindow(number) ? 1 : 0; }

GtkWidget* WindowID(int64_t number) {
  Window* w = FindWindow(number);
  return w ? w->toplevel : nullptr;
}

GtkWidget* WindowGadgetArea(int64_t number) {
  Window* w = FindWindow(number);
  return w ? w->area : nullptr;
}

int64_t WindowNumber(GtkWidget* windowId) {
  Window* w = gui::WindowOfHandle(windowId);
  return w ? w->number : -1;
}

void HideWindow(int64_t number, int64_t state) {
  Window* w = FindWindow(number);
  if (!w) return;
  if (state)
    gtk_widget_hide(w->toplevel);
  else
    gtk_widget_show(w->toplevel);
}

void ResizeWindow(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height) {
  Window* w = FindWindow(number);
  if (!w) return;
  if (x != PB_Ignore || y != PB_Ignore) {
    if (x != PB_Ignore) w->x = LivePosition(x);
    if (y != PB_Ignore) w->y = LivePosition(y);
    gui::moveToplevel(*w);
  }
  if (width != PB_Ignore || height != PB_Ignore) {
    if (width != PB_Ignore) w->innerWidth = LiveSize(width, 1);
    if (height != PB_Ignore) w->innerHeight = LiveSize(height, 1);
    gui::RefitWindow(*w);
  }
}

namespace {

// How long a window just shown may take the window manager to frame it: a
// busy machine can take more than half a second, and a frame read as
// missing makes the tool windows overlap.
constexpr int kFrameWaitMs = 2000;
// _NET_FRAME_EXTENTS: left, right, top, bottom, four 32-bit values.
constexpr gulong kFrameExtentsBytes = 4 * 4;

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

bool readFrameExtents(GdkWindow* window, FrameExtents& e) {
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  const bool found = gdk_property_get(window, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                                      gdk_atom_intern_static_string("CARDINAL"), 0, kFrameExtentsBytes, FALSE, &type,
                                      &format, &length, &data) &&
                     format == 32 && data && length >= static_cast<gint>(4 * sizeof(long));
  if (found) {
    const long* v = reinterpret_cast<const long*>(data);
    e = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  }
  g_free(data);
  return found;
}

// The window manager's frame around a shown window, from the extents it
// publishes. A window manager sets them only once it has framed the window,
// which comes some time after showing it: read before, the frame would be
// missing from the window's height, so a window just shown is waited for.
// Without a window manager there is no frame.
FrameExtents frameExtents(const Window& w) {
  FrameExtents e;
  GtkWidget* top = w.toplevel;
  if (!top || !top->window || !gtk_widget_get_visible(top)) return e;
  GdkScreen* screen = gtk_widget_get_screen(top);
  if (!gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"))) return e;
  // Asked of the server alone: running GTK's loop here would take in sizes
  // that lag behind a resize on its way and overwrite the window's own.
  gdk_flush();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameWaitMs);
  while (!readFrameExtents(top->window, e) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return e;
}

}  // namespace

// The frame sizes are what the window was given plus the window manager's
// frame: the size the toolkit reports lags behind a resize still on its way
// through the window manager.
int64_t WindowWidth(int64_t number, int64_t mode) {
  Window* w = FindWindow(number);
  if (!w) return 0;
  if (mode != PB_Window_FrameCoordinate) return w->innerWidth;
  const FrameExtents e = frameExtents(*w);
  return w->innerWidth + e.left + e.right;
}

int64_t WindowHeight(int64_t number, int64_t mode) {
  Window* w = FindWindow(number);
  if (!w) return 0;
  if (mode != PB_Window_FrameCoordinate) return w->innerHeight;
  const FrameExtents e = frameExtents(*w);
  return w->innerHeight + gui::barsHeight(*w) + e.top + e.bottom;
}

// The position the last settled configure reported (or the program set):
// asking the server now could meet a window manager half-way through
// placing the window.
int64_t WindowX(int64_t number) {
  Window* w = FindWindow(number);
  return w ? w->x : 0;
}

int64_t WindowY(int64_t number) {
  Window* w = FindWindow(number);
  return w ? w->y : 0;
}

namespace {
bool pointerInArea(int64_t number, int& x, int& y) {
  Window* w = FindWindow(number);
  if (!w || !w->area->window) return false;
  gdk_window_get_pointer(w->area->window, &x, &y, nullptr);
  return x >= 0 && y >= 0 && x < w->area->allocation.width && y < w->area->allocation.height;
}
}  // namespace

int64_t WindowMouseX(int64_t number) {
  int x, y;
  return pointerInArea(number, x, y) ? x : -1;
}

int64_t WindowMouseY(int64_t number) {
  int x, y;
  return pointerInArea(number, x, y) ? y : -1;
}

void SetWindowTitle(int64_t number, const std::string& title) {
  Window* w = FindWindow(number);
  if (w) gtk_window_set_title(GTK_WINDOW(w->toplevel), gui::ToUtf8(title).c_str());
}

std::string GetWindowTitle(int64_t number) {
  Window* w = FindWindow(number);
  if (!w) return "";
  const char* t = gtk_window_get_title(GTK_WINDOW(w->toplevel));
  return t ? t : "";
}

void SetWindowColor(int64_t number, int64_t color) {
  Window* w = FindWindow(number);
  if (!w) return;
  if (color < 0) {
    gtk_widget_modify_bg(w->area, GTK_STATE_NORMAL, nullptr);
    g_object_set_data(G_OBJECT(w->area), "pb-color", nullptr);
    return;
  }
  GdkColor c = gui::ToGdkColor(color);
  gtk_widget_modify_bg(w->area, GTK_STATE_NORMAL, &c);
  g_object_set_data(G_OBJECT(w->area), "pb-color", GSIZE_TO_POINTER(static_cast<gsize>(color) + 1));
}

int64_t GetWindowColor(int64_t number) {
  Window* w = FindWindow(number);
  if (!w) return -1;
  gsize stored = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(w->area), "pb-color"));
  return stored ? static_cast<int64_t>(stored - 1) : -1;
}

void SetActiveWindow(int64_t number) {
  Window* w = FindWindow(number);
  if (!w) return;
  gtk_window_present(GTK_WINDOW(w->toplevel));
  gui::NoteActiveWindow(number, true);
}

int64_t GetActiveWindow() {
  int64_t found = -1;
  gui::Windows().forEach([&](int64_t n, Window& w) {
    if (found < 0 && w.toplevel && gtk_window_is_active(GTK_WINDOW(w.toplevel))) found = n;
  });
  if (found >= 0) return found;
  return FindWindow(gui::activeWindow) ? gui::activeWindow : -1;
}

void DisableWindow(int64_t number, int64_t state) {
  Window* w = FindWindow(number);
  if (!w) return;
  w->disabled = state != 0;
  gtk_widget_set_sensitive(w->box, !w->disabled);
}

void StickyWindow(int64_t number, int64_t state) {
  Window* w = FindWindow(number);
  if (w) gtk_window_set_keep_above(GTK_WINDOW(w->toplevel), state != 0);
}

void AddKeyboardShortcut(int64_t window, int64_t shortcut, int64_t item) {
  Window* w = FindWindow(window);
  if (!w) return;
  auto it = w->shortcuts.find(shortcut);
  if (it != w->shortcuts.end()) {
    it->second = item;
    return;
  }
  if (!w->accel) {
    w->accel = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(w->toplevel), w->accel);
  }
  guint key;
  GdkModifierType mods;
  gui::splitShortcut(shortcut, key, mods);
  GClosure* closure =
      g_cclosure_new(G_CALLBACK(gui::onShortcut), new gui::ShortcutKey{window, shortcut}, gui::freeShortcutKey);
  gtk_accel_group_connect(w->accel, key, mods, GtkAccelFlags(0), closure);
  w->shortcuts[shortcut] = item;
}

void RemoveKeyboardShortcut(int64_t window, int64_t shortcut) {
  Window* w = FindWindow(window);
  if (!w || !w->accel || !w->shortcuts.count(shortcut)) return;
  guint key;
  GdkModifierType mods;
  gui::splitShortcut(shortcut, key, mods);
  gtk_accel_group_disconnect_key(w->accel, key, mods);
  w->shortcuts.erase(shortcut);
}

void BeginGadgetAreaBuild(int64_t window) {
  Window* w = FindWindow(window);
  if (!w) return;
  // Only the GdkWindow goes off the screen; the widget stays "visible" to
  // GTK, so the window keeps its size and nothing is laid out again.
  if (++w->hiddenBuilds == 1 && w->area->window) gdk_window_hide(w->area->window);
}

void EndGadgetAreaBuild(int64_t window) {
  Window* w = FindWindow(window);
  if (!w || w->hiddenBuilds == 0) return;
  if (--w->hiddenBuilds == 0 && w->area->window && GTK_WIDGET_MAPPED(w->area)) {
    // Showing the window marks all of it for drawing (a further
    // gtk_widget_queue_draw would walk every gadget window again for nothing).
    gdk_window_show_unraised(w->area->window);
    // Drawn at once: GDK files each window it must draw in one list, walking
    // all the windows filed before it, so the areas of 1,000 forms shown one
    // after another at the end of a Refresh All made it take twice as long.
    gdk_window_process_updates(w->area->window, TRUE);
  }
}

}  // namespace pb
