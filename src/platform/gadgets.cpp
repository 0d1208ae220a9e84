// Gadget registry, creation protocol, pointer handling shared by all
// kinds, gadget lists and the commands common to every kind.
#include "platform/gadgets.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/guistate.h"
#include "platform/windows.h"
#include "platform/xerrors.h"

namespace pb {
namespace gui {
namespace {

// Every gadget widget carries its gadget's number, which also marks it as
// wired, and an area the number of the gadget made in it last. Kept in the
// pointer itself, one above the number so that gadget 0 is not a null
// pointer: a widget costs no allocation.
const DataKey kGadgetNumber{"pb-gadget"};
const DataKey kLastGadget{"pb-last-gadget"};

void setNumberData(GObject* object, const DataKey& key, int64_t number) {
  g_object_set_qdata(object, key.quark(), NumberData(number + 1));
}

bool getNumberData(GObject* object, const DataKey& key, int64_t& number) {
  gpointer data = g_object_get_qdata(object, key.quark());
  if (!data) return false;
  number = DataNumber(data) - 1;
  return true;
}

// Signals every gadget widget connects, looked up once: a connection by name
// parses the name again each time.
struct GadgetSignals {
  guint event, focusIn, focusOut, buttonPress, buttonRelease, realize;
};

const GadgetSignals& gadgetSignals() {
  static const GadgetSignals ids{g_signal_lookup("event", GTK_TYPE_WIDGET),
                                 g_signal_lookup("focus-in-event", GTK_TYPE_WIDGET),
                                 g_signal_lookup("focus-out-event", GTK_TYPE_WIDGET),
                                 g_signal_lookup("button-press-event", GTK_TYPE_WIDGET),
                                 g_signal_lookup("button-release-event", GTK_TYPE_WIDGET),
                                 g_signal_lookup("realize", GTK_TYPE_WIDGET)};
  return ids;
}

void connectById(GtkWidget* w, guint signal, GCallback handler, gpointer data, bool after = false) {
  g_signal_connect_closure_by_id(w, signal, 0, g_cclosure_new(handler, data, nullptr), after);
}

std::vector<GadgetList>& lists() {
  static std::vector<GadgetList> all;
  return all;
}

PangoFontDescription* defaultFont = nullptr;

// --- pointer handling ---------------------------------------------------
//
// Inner widgets (the button inside a combo box, the scrollbars of a list)
// keep presses to themselves, so the layer re-emits their button events as
// "event" on the GadgetID. When the same press later bubbles up to the
// GadgetID by itself, it is stopped there so handlers see it once.

struct Signature {
  GdkEventType type = GDK_NOTHING;
  guint32 time = 0;
  double x = 0, y = 0;
  guint button = 0;
  bool operator==(const Signature&) const = default;
};

Signature lastForwarded;
int forwarding = 0;

Signature signatureOf(const GdkEvent* e) {
  return {e->type, e->button.time, e->button.x_root, e->button.y_root, e->button.button};
}

void handlePointer(Gadget& g, GtkWidget* widget, GdkEvent* e) {
  switch (e->type) {
    case GDK_BUTTON_PRESS:
      // A press kept for a drag belongs to that press only: once the button
      // went down again, a drag begun now must not take its stale time.
      if (e->button.button == 1) NoteDragStart(INT64_MIN);
      if (g.postsClicks && e->button.button == 1) PostGadgetEvent(g.number, PB_EventType_LeftClick);
      if ((g.postsClicks || g.postsRightClick) && e->button.button == 3)
        PostGadgetEvent(g.number, PB_EventType_RightClick);
      if (g.postsDragStart && e->button.button == 1) {
        // The press is kept: a drag begun later from the queued drag-start
        // event needs it for its time and pointer.
        if (g.pressEvent) gdk_event_free(g.pressEvent);
        g.pressEvent = gdk_event_copy(e);
        g.pressX = e->button.x_root;
        g.pressY = e->button.y_root;
        g.dragArmed = true;
      }
      break;
    case GDK_2BUTTON_PRESS:
      if (g.postsClicks && e->button.button == 1) PostGadgetEvent(g.number, PB_EventType_LeftDoubleClick);
      if (g.postsClicks && e->button.button == 3) PostGadgetEvent(g.number, PB_EventType_RightDoubleClick);
      break;
    case GDK_BUTTON_RELEASE:
      if (e->button.button == 1) g.dragArmed = false;
      break;
    case GDK_MOTION_NOTIFY:
      if (g.dragArmed && (e->motion.state & GDK_BUTTON1_MASK) &&
          gtk_drag_check_threshold(widget, static_cast<int>(g.pressX), static_cast<int>(g.pressY),
                                   static_cast<int>(e->motion.x_root), static_cast<int>(e->motion.y_root))) {
        g.dragArmed = false;
        NoteDragStart(g.number);
        PostGadgetEvent(g.number, PB_EventType_DragStart);
      }
      if (e->motion.is_hint) gdk_event_request_motions(&e->motion);
      break;
    default: break;
  }
}

// Every event of a widget passes its "event" handlers, exposes too: those
// go on without looking the gadget up.
bool isPointerEvent(const GdkEvent* e) { return IsButtonEvent(e) || e->type == GDK_MOTION_NOTIFY; }

gboolean onIdEvent(GtkWidget* widget, GdkEvent* e, gpointer data) {
  if (!isPointerEvent(e)) return FALSE;
  if (IsButtonEvent(e) && forwarding == 0 && signatureOf(e) == lastForwarded) {
    g_signal_stop_emission_by_name(widget, "event");
    return FALSE;
  }
  Gadget* g = FindGadget(DataNumber(data));
  if (g) handlePointer(*g, widget, e);
  return FALSE;
}

gboolean onInnerEvent(GtkWidget* widget, GdkEvent* e, gpointer data) {
  if (!isPointerEvent(e)) return FALSE;
  Gadget* g = FindGadget(DataNumber(data));
  if (!g || !g->id) return FALSE;
  if (e->type == GDK_MOTION_NOTIFY) {
    handlePointer(*g, widget, e);
    return FALSE;
  }
  Signature s = signatureOf(e);
  if (forwarding == 0 && s == lastForwarded) return FALSE;  // passed on below already
  lastForwarded = s;
  gboolean handled = FALSE;
  ++forwarding;
  g_signal_emit_by_name(g->id, "event", e, &handled);
  --forwarding;
  return handled;
}

// A press ends at the gadget it was made on: it must not select the
// container or form around it as well.
gboolean stopAtGadget(GtkWidget*, GdkEventButton*, gpointer) { return TRUE; }

gboolean onFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
  Gadget* g = FindGadget(DataNumber(data));
  if (g) {
    NoteActiveWindow(g->window, true);
    PostGadgetEvent(g->number, PB_EventType_Focus);
  }
  return FALSE;
}

gboolean onFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
  PostGadgetEvent(DataNumber(data), PB_EventType_LostFocus);
  return FALSE;
}

// Widgets get their gadget's number, the event mask and the GadgetID's
// "event" handler when the gadget is made: that handler comes before any
// the program connects later, so that it can stop a press seen twice. The
// other handlers (inner widgets' presses, focus, the stop at the gadget) are
// connected when the first press or focus change reaches the gadget
// (ArmGadgetsAt), before GTK delivers it: most gadgets of a big form are
// never touched, and every handler costs its widget time on each build.
const DataKey kArmed{"pb-armed"};

void markWidget(Gadget& g, GtkWidget* w) {
  if (g_object_get_qdata(G_OBJECT(w), kGadgetNumber.quark())) return;
  setNumberData(G_OBJECT(w), kGadgetNumber, g.number);
  int mask = GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK;
  if (g.postsDragStart) mask |= GDK_BUTTON1_MOTION_MASK;
  gtk_widget_add_events(w, mask);
  if (w == g.id) connectById(w, gadgetSignals().event, G_CALLBACK(onIdEvent), NumberData(g.number));
}

void armWidget(Gadget& g, GtkWidget* w) {
  if (g_object_get_qdata(G_OBJECT(w), kArmed.quark())) return;
  g_object_set_qdata(G_OBJECT(w), kArmed.quark(), GINT_TO_POINTER(1));
  gpointer data = NumberData(g.number);
  const GadgetSignals& signals = gadgetSignals();
  if (w != g.id) connectById(w, signals.event, G_CALLBACK(onInnerEvent), data);
  if (GTK_WIDGET_CAN_FOCUS(w) || GTK_IS_ENTRY(w) || GTK_IS_TREE_VIEW(w) || GTK_IS_TEXT_VIEW(w)) {
    connectById(w, signals.focusIn, G_CALLBACK(onFocusIn), data);
    connectById(w, signals.focusOut, G_CALLBACK(onFocusOut), data);
  }
}

void wireWidget(Gadget& g, GtkWidget* w) {
  markWidget(g, w);
  if (!g.armed) return;
  // A splitter's widgets hold its children's: those keep their own gadget's
  // handlers.
  int64_t owner;
  if (getNumberData(G_OBJECT(w), kGadgetNumber, owner) && owner == g.number) armWidget(g, w);
}

void wireTree(Gadget& g, GtkWidget* w);

void wireChild(GtkWidget* child, gpointer gadget) { wireTree(*static_cast<Gadget*>(gadget), child); }

// A label inside a gadget draws text only: it has no window of its own, so
// no press, motion or focus ever reaches it, and GadgetOfWidget finds its
// gadget above it.
bool receivesNothing(const Gadget& g, GtkWidget* w) {
  return w != g.id && w != g.outer && GTK_IS_LABEL(w) && !gtk_label_get_selectable(GTK_LABEL(w));
}

void wireTree(Gadget& g, GtkWidget* w) {
  if (receivesNothing(g, w)) return;
  wireWidget(g, w);
  // Gadgets inside a container are gadgets of their own.
  if (IsGadgetListArea(w)) return;
  if (GTK_IS_CONTAINER(w)) gtk_container_forall(GTK_CONTAINER(w), wireChild, &g);
}

void wireGadget(Gadget& g) {
  if (g.id && g.id != g.outer) wireWidget(g, g.id);
  wireTree(g, g.outer);
}

void armGadget(Gadget& g) {
  if (!g.armed) {
    g.armed = true;
    const GadgetSignals& signals = gadgetSignals();
    connectById(g.outer, signals.buttonPress, G_CALLBACK(stopAtGadget), nullptr, true);
    connectById(g.outer, signals.buttonRelease, G_CALLBACK(stopAtGadget), nullptr, true);
  }
  // Again on every press: inner widgets made since are wired too.
  wireGadget(g);
}

void onOuterRealized(GtkWidget*, gpointer data) {
  // Some widgets make their inner parts only when they get a screen.
  Gadget* g = FindGadget(DataNumber(data));
  if (g && g->outer) wireGadget(*g);
}

// Putting a gadget into a realized area makes its windows at once. Placed
// where GtkFixed will lay it out, they are made there instead of at the
// default spot and moved by the next layout, which in GDK costs work for
// every sibling window (a fifth of adding a gadget to a form of 2,000).
// On an area built off the screen, a gadget of a given size is not asked
// for its size first: GtkFixed gives it that size whatever it asks for,
// asking costs text measuring (an entry's font metrics), and showing it makes
// the layout that ends the build ask again anyway. (On a shown form the
// toolkit lays the gadget out against what it was asked here.)
void allocateBeforePut(Gadget& g) {
  GtkAllocation a{g.x, g.y, g.width, g.height};
  const Window* w = FindWindow(g.window);
  if (!w || w->hiddenBuilds == 0 || a.width <= 0 || a.height <= 0) {
    GtkRequisition r;
    gtk_widget_size_request(g.outer, &r);
    a.width = r.width;
    a.height = r.height;
  }
  gtk_widget_size_allocate(g.outer, &a);
}

bool isAncestorGadget(int64_t ancestor, const Gadget& g) {
  int64_t p = g.parent;
  for (int guard = 0; p != kNoGadget && guard < 1000; ++guard) {
    if (p == ancestor) return true;
    Gadget* pg = Gadgets().find(p);
    if (!pg) return false;
    p = pg->parent;
  }
  return false;
}

void applyDefaultFont(Gadget& g) {
  if (!defaultFont) return;
  if (!IsFontID(defaultFont)) {
    defaultFont = nullptr;  // freed since it was made the default
    return;
  }
  g.applyFont(defaultFont);
}

void modifyFontTree(GtkWidget* w, const PangoFontDescription* font);

void modifyFontChild(GtkWidget* child, gpointer font) {
  modifyFontTree(child, static_cast<const PangoFontDescription*>(font));
}

void modifyFontTree(GtkWidget* w, const PangoFontDescription* font) {
  gtk_widget_modify_font(w, const_cast<PangoFontDescription*>(font));
  if (IsGadgetListArea(w)) return;
  if (GTK_IS_CONTAINER(w))
    gtk_container_forall(GTK_CONTAINER(w), modifyFontChild, const_cast<PangoFontDescription*>(font));
}

PangoFontDescription* fontArgument(PangoFontDescription* font) {
  if (font == reinterpret_cast<PangoFontDescription*>(-1)) return nullptr;
  return font;
}

}  // namespace

// --- Gadget defaults ----------------------------------------------------------

Gadget::~Gadget() {
  if (pressEvent) gdk_event_free(pressEvent);
  if (outer) g_object_remove_weak_pointer(G_OBJECT(outer), reinterpret_cast<gpointer*>(&outer));
}

std::string Gadget::text() { return ""; }
void Gadget::setText(const std::string&) {}
int64_t Gadget::state() { return 0; }
void Gadget::setState(int64_t) {}
int64_t Gadget::addItem(int64_t, const std::string&, GdkPixbuf*, int64_t) { return 0; }
void Gadget::removeItem(int64_t) {}
void Gadget::clearItems() {}
int64_t Gadget::countItems() { return 0; }
std::string Gadget::itemText(int64_t, int64_t) { return ""; }
void Gadget::setItemText(int64_t, const std::string&, int64_t) {}
int64_t Gadget::itemState(int64_t) { return 0; }
void Gadget::setItemState(int64_t, int64_t) {}
int64_t Gadget::itemData(int64_t) { return 0; }
void Gadget::setItemData(int64_t, int64_t) {}
GdkPixbuf* Gadget::itemImage(int64_t) { return nullptr; }
void Gadget::setItemImage(int64_t, GdkPixbuf*) {}
int64_t Gadget::itemAttribute(int64_t, int64_t, int64_t) { return 0; }
void Gadget::setItemAttribute(int64_t, int64_t, int64_t, int64_t) {}
int64_t Gadget::addColumn(int64_t, const std::string&, int64_t) { return 0; }
void Gadget::removeColumn(int64_t) {}
int64_t Gadget::attribute(int64_t) { return 0; }
void Gadget::setAttribute(int64_t, int64_t) {}
bool Gadget::setColor(int, const GdkColor*) { return false; }
GtkWidget* Gadget::listArea(int64_t) { return nullptr; }
void Gadget::applyFont(const PangoFontDescription* f) {
  if (outer) modifyFontTree(outer, f);
}
GtkWidget* Gadget::focusWidget() { return id; }
void Gadget::resized() {}
GtkRequisition Gadget::requiredSize() {
  int w0, h0;
  gtk_widget_get_size_request(outer, &w0, &h0);
  gtk_widget_set_size_request(outer, -1, -1);
  GtkRequisition r;
  gtk_widget_size_request(outer, &r);
  gtk_widget_set_size_request(outer, w0, h0);
  return r;
}
void Gadget::release() {}

// --- registry --------------------------------------------------------------

NumberedObjects<Gadget>& Gadgets() {
  // Never destroyed: GTK must not be torn down by static destructors at exit.
  static auto* all = new NumberedObjects<Gadget>;
  return *all;
}

Gadget* FindGadget(int64_t number) {
  Gadget* g = Gadgets().find(number);
  return (g && g->outer) ? g : nullptr;
}

Gadget* GadgetOfWidget(GtkWidget* widget) {
  for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
    int64_t number;
    if (getNumberData(G_OBJECT(w), kGadgetNumber, number)) return FindGadget(number);
  }
  return nullptr;
}

void WireInnerWidget(Gadget& gadget, GtkWidget* widget) { wireTree(gadget, widget); }

void ArmGadgetsAt(GtkWidget* widget) {
  for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w)) {
    int64_t number;
    if (!getNumberData(G_OBJECT(w), kGadgetNumber, number)) continue;
    Gadget* g = FindGadget(number);
    if (g) armGadget(*g);
  }
}

bool LastGadgetOfArea(GtkWidget* area, int64_t& number) {
  return area && getNumberData(G_OBJECT(area), kLastGadget, number);
}

// --- gadget lists -------------------------------------------------------------

GadgetList* CurrentGadgetList() { return lists().empty() ? nullptr : &lists().back(); }

void ResetGadgetLists(const GadgetList& base) {
  lists().clear();
  lists().push_back(base);
}

void ForgetGadgetListsOfWindow(int64_t window) {
  auto& l = lists();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const GadgetList& e) { return e.window == window; }), l.end());
}

void ForgetGadgetListsOfGadget(int64_t gadget) {
  auto& l = lists();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const GadgetList& e) { return e.ownerIsGadget && e.owner == gadget; }),
          l.end());
}

// --- creation protocol ------------------------------------------------------

namespace {
int gFailingCreations = 0;
}  // namespace

Placement BeginGadget(int64_t number) {
  Placement p;
  if (!EnsureGtk()) return p;
  if (gFailingCreations > 0) {
    --gFailingCreations;
    return p;
  }
  if (number != PB_Any) FreeGadgetNow(number);
  p.list = CurrentGadgetList();
  if (!p.list || !p.list->fixed || !FindWindow(p.list->window)) return p;
  p.number = Gadgets().reserve(number);
  p.chosen = number == PB_Any;
  p.ok = true;
  return p;
}

int64_t PlaceGadget(const Placement& p, std::unique_ptr<Gadget> gadget, int64_t x, int64_t y, int64_t width,
                    int64_t height) {
  Gadget& g = *gadget;
  g.number = p.number;
  g.window = p.list->window;
  g.area = p.list->fixed;
  g.parent = p.list->ownerIsGadget ? p.list->owner : kNoGadget;
  g.x = LivePosition(x);
  g.y = LivePosition(y);
  g.width = LiveSize(width);
  g.height = LiveSize(height);
  if (!g.id) g.id = g.outer;
  g_object_add_weak_pointer(G_OBJECT(g.outer), reinterpret_cast<gpointer*>(&g.outer));
  Gadgets().put(p.number, std::move(gadget));

  wireGadget(g);
  gtk_widget_set_size_request(g.outer, g.width, g.height);
  allocateBeforePut(g);
  PutInGadgetArea(g);
  // Option gadgets look here for the gadget made before them in this list.
  setNumberData(G_OBJECT(g.area), kLastGadget, g.number);
  gtk_widget_show_all(g.outer);
  wireGadget(g);
  // Shown in a realized area, its inner parts are there and wired now.
  if (!GTK_WIDGET_REALIZED(g.outer))
    connectById(g.outer, gadgetSignals().realize, G_CALLBACK(onOuterRealized), NumberData(g.number), true);
  applyDefaultFont(g);
  g.resized();
  return p.chosen ? p.number : reinterpret_cast<int64_t>(g.id);
}

GtkWidget* ForgetGadgetTree(int64_t number) {
  Gadget* top = Gadgets().find(number);
  if (!top) return nullptr;
  GtkWidget* outer = top->outer;
  std::vector<int64_t> inside;
  Gadgets().forEach([&](int64_t n, Gadget& g) {
    if (isAncestorGadget(number, g)) inside.push_back(n);
  });
  inside.push_back(number);
  for (int64_t n : inside) {
    Gadget* g = Gadgets().find(n);
    if (g) g->release();
    ForgetGadgetListsOfGadget(n);
    Gadgets().free(n);
  }
  return outer;
}

bool ForgetGadgetsOfWindow(int64_t window) {
  std::vector<int64_t> numbers;
  bool clientSideOnly = true;
  Gadgets().forEach([&](int64_t n, Gadget& g) {
    if (g.window != window) return;
    numbers.push_back(n);
    if (g.hasNativeWindow()) clientSideOnly = false;
  });
  for (int64_t n : numbers) {
    Gadget* g = Gadgets().find(n);
    if (g) g->release();
    Gadgets().free(n);
  }
  return clientSideOnly;
}

void FreeGadgetNow(int64_t number) {
  if (!Gadgets().exists(number)) return;
  QuietEvents quiet;
  GtkWidget* outer = ForgetGadgetTree(number);
  if (outer) gtk_widget_destroy(outer);
}

}  // namespace gui

using gui::FindGadget;
using gui::Gadget;

// --- gadget lists ----------------------------------------------------------------

GtkWidget* UseGadgetList(GtkWidget* windowId) {
  gui::GadgetList* cur = gui::CurrentGadgetList();
  GtkWidget* previous = cur ? WindowID(cur->window) : nullptr;
  gui::Window* w = gui::WindowOfHandle(windowId);
  if (w) gui::ResetGadgetLists({w->number, w->area, -1, false});
  return previous;
}

int64_t OpenGadgetList(int64_t gadget, int64_t tab) {
  Gadget* g = FindGadget(gadget);
  if (!g) return 0;
  bool panel = g->type == PB_GadgetType_Panel;
  if (!panel && g->type != PB_GadgetType_Container && g->type != PB_GadgetType_ScrollArea) return 0;
  GtkWidget* area = g->listArea(tab);
  if (!area && !(panel && tab < 0)) return 0;
  gui::lists().push_back({g->window, area, gadget, true});
  return 1;
}

void CloseGadgetList() {
  if (gui::lists().size() > 1) gui::lists().pop_back();
}

// --- common commands -------------------------------------------------------------

int64_t IsGadget(int64_t number) { return FindGadget(number) ? 1 : 0; }

GtkWidget* GadgetID(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->id : nullptr;
}

int64_t GadgetType(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->type : 0;
}

void FreeGadget(int64_t number) { gui::FreeGadgetNow(number); }

int64_t GadgetX(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->x : 0;
}

int64_t GadgetY(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->y : 0;
}

int64_t GadgetWidth(int64_t number, int64_t mode) {
  Gadget* g = FindGadget(number);
  if (!g) return 0;
  return mode == PB_Gadget_RequiredSize ? g->requiredSize().width : g->width;
}

int64_t GadgetHeight(int64_t number, int64_t mode) {
  Gadget* g = FindGadget(number);
  if (!g) return 0;
  return mode == PB_Gadget_RequiredSize ? g->requiredSize().height : g->height;
}

void ResizeGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  bool moved = false;
  if (x != PB_Ignore && LivePosition(x) != g->x) g->x = LivePosition(x), moved = true;
  if (y != PB_Ignore && LivePosition(y) != g->y) g->y = LivePosition(y), moved = true;
  if (width != PB_Ignore) g->width = LiveSize(width);
  if (height != PB_Ignore) g->height = LiveSize(height);
  GtkWidget* holder = moved ? gui::GadgetHolder(*g) : nullptr;
  if (holder) gtk_fixed_move(GTK_FIXED(holder), g->outer, g->x, g->y);
  gtk_widget_set_size_request(g->outer, g->width, g->height);
  g->resized();
}

void HideGadget(int64_t number, int64_t state) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  if (state)
    gtk_widget_hide(g->outer);
  else
    gtk_widget_show(g->outer);
}

void DisableGadget(int64_t number, int64_t state) {
  Gadget* g = FindGadget(number);
  if (g) gtk_widget_set_sensitive(g->outer, state == 0);
}

void GadgetToolTip(int64_t number, const std::string& text) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  std::string t = gui::ToUtf8(text);
  const char* tip = t.empty() ? nullptr : t.c_str();
  // No tip for a gadget that has none changes nothing (every new gadget).
  if (!tip && !g->hasToolTip) return;
  gtk_widget_set_tooltip_text(g->id, tip);
  if (g->outer != g->id) gtk_widget_set_tooltip_text(g->outer, tip);
  g->hasToolTip = tip != nullptr;
}

void SetGadgetFont(int64_t number, PangoFontDescription* font) {
  font = gui::fontArgument(font);
  if (font && !IsFontID(font)) return;  // not a loaded font: nothing safe to use
  if (number == PB_Default) {
    gui::defaultFont = font;
    return;
  }
  Gadget* g = FindGadget(number);
  if (!g) return;
  g->font = font;
  g->applyFont(font);
}

PangoFontDescription* GetGadgetFont(int64_t number) {
  if (number == PB_Default) return gui::defaultFont;
  Gadget* g = FindGadget(number);
  return (g && IsFontID(g->font)) ? g->font : nullptr;
}

void SetGadgetColor(int64_t number, int64_t colorType, int64_t color) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  GdkColor c = gui::ToGdkColor(color);
  if (!g->setColor(static_cast<int>(colorType), color < 0 ? nullptr : &c)) return;
  if (color < 0)
    g->colors.erase(static_cast<int>(colorType));
  else
    g->colors[static_cast<int>(colorType)] = color & 0xFFFFFF;
}

int64_t GetGadgetColor(int64_t number, int64_t colorType) {
  Gadget* g = FindGadget(number);
  if (!g) return -1;
  auto it = g->colors.find(static_cast<int>(colorType));
  return it == g->colors.end() ? -1 : it->second;
}

void SetGadgetText(int64_t number, const std::string& text) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  gui::QuietEvents quiet;
  g->setText(gui::ToUtf8(text));
}

std::string GetGadgetText(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->text() : "";
}

void SetGadgetState(int64_t number, int64_t state) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  gui::QuietEvents quiet;
  g->setState(state);
}

int64_t GetGadgetState(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->state() : 0;
}

void SetGadgetData(int64_t number, int64_t value) {
  Gadget* g = FindGadget(number);
  if (g) g->data = value;
}

int64_t GetGadgetData(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->data : 0;
}

void SetGadgetAttribute(int64_t number, int64_t attribute, int64_t value) {
  Gadget* g = FindGadget(number);
  if (g) g->setAttribute(attribute, value);
}

int64_t GetGadgetAttribute(int64_t number, int64_t attribute) {
  Gadget* g = FindGadget(number);
  return g ? g->attribute(attribute) : 0;
}

void SetActiveGadget(int64_t number) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  GtkWidget* w = g->focusWidget();
  if (w) gtk_widget_grab_focus(w);
  if (GetActiveWindow() < 0) gui::NoteActiveWindow(g->window, true);
}

int64_t GetActiveGadget() {
  gui::Window* w = gui::FindWindow(GetActiveWindow());
  if (!w) return -1;
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(w->toplevel));
  Gadget* g = focus ? gui::GadgetOfWidget(focus) : nullptr;
  return g ? g->number : -1;
}

int64_t GadgetWindow(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->window : -1;
}

// --- items and columns ---------------------------------------------------------

int64_t AddGadgetItem(int64_t number, int64_t position, const std::string& text, GdkPixbuf* image, int64_t flags) {
  Gadget* g = FindGadget(number);
  if (!g) return 0;
  gui::QuietEvents quiet;
  return g->addItem(position, gui::ToUtf8(text), image, flags);
}

void RemoveGadgetItem(int64_t number, int64_t item) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  gui::QuietEvents quiet;
  g->removeItem(item);
}

void ClearGadgetItems(int64_t number) {
  Gadget* g = FindGadget(number);
  if (g) g->clearItems();
}

int64_t CountGadgetItems(int64_t number) {
  Gadget* g = FindGadget(number);
  return g ? g->countItems() : 0;
}

std::string GetGadgetItemText(int64_t number, int64_t item, int64_t column) {
  Gadget* g = FindGadget(number);
  return g ? g->itemText(item, column) : "";
}

void SetGadgetItemText(int64_t number, int64_t item, const std::string& text, int64_t column) {
  Gadget* g = FindGadget(number);
  if (g) g->setItemText(item, gui::ToUtf8(text), column);
}

int64_t GetGadgetItemState(int64_t number, int64_t item) {
  Gadget* g = FindGadget(number);
  return g ? g->itemState(item) : 0;
}

void SetGadgetItemState(int64_t number, int64_t item, int64_t state) {
  Gadget* g = FindGadget(number);
  if (!g) return;
  gui::QuietEvents quiet;
  g->setItemState(item, state);
}

int64_t GetGadgetItemData(int64_t number, int64_t item) {
  Gadget* g = FindGadget(number);
  return g ? g->itemData(item) : 0;
}

void SetGadgetItemData(int64_t number, int64_t item, int64_t value) {
  Gadget* g = FindGadget(number);
  if (g) g->setItemData(item, value);
}

void SetGadgetItemImage(int64_t number, int64_t item, GdkPixbuf* image) {
  Gadget* g = FindGadget(number);
  if (g) g->setItemImage(item, image);
}

int64_t GetGadgetItemAttribute(int64_t number, int64_t item, int64_t attribute, int64_t column) {
  Gadget* g = FindGadget(number);
  return g ? g->itemAttribute(item, attribute, column) : 0;
}

void SetGadgetItemAttribute(int64_t number, int64_t item, int64_t attribute, int64_t value, int64_t column) {
  Gadget* g = FindGadget(number);
  if (g) g->setItemAttribute(item, attribute, value, column);
}

int64_t AddGadgetColumn(int64_t number, int64_t position, const std::string& title, int64_t width) {
  Gadget* g = FindGadget(number);
  return g ? g->addColumn(position, gui::ToUtf8(title), width) : 0;
}

void RemoveGadgetColumn(int64_t number, int64_t column) {
  Gadget* g = FindGadget(number);
  if (g) g->removeColumn(column);
}

void FailNextGadgetCreations(int count) { gui::gFailingCreations = count; }

}  // namespace pb
