// Records shared by the source files of the GUI half of the runtime layer.
// Callers never include this: the public headers (events.h, windows.h,
// gadgets.h, ...) hold the commands.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects.h"

namespace pb::gui {

// Starts GTK on first use when the program did not call InitGui itself.
bool EnsureGtk();
// Puts the layer's handler in front of GTK's for every GDK event, so that a
// wait can tell input from GTK's own timers. Called once GTK runs; nothing
// else may replace GDK's event handler.
void WatchInput();

// The number given to a widget's signal handlers. Handlers look their
// object up by number, so a handler of a freed object finds nothing.
inline gpointer NumberData(int64_t number) { return reinterpret_cast<gpointer>(static_cast<intptr_t>(number)); }
inline int64_t DataNumber(gpointer data) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(data)); }

// The name of a kind of data kept on widgets, looked up as a quark once: keys
// read for every widget of every gadget made cost no string lookup.
class DataKey {
 public:
  explicit constexpr DataKey(const char* name) : name_(name) {}
  GQuark quark() const {
    if (!quark_) quark_ = g_quark_from_static_string(name_);
    return quark_;
  }

 private:
  const char* name_;
  mutable GQuark quark_ = 0;
};

inline bool IsButtonEvent(const GdkEvent* e) {
  return e->type == GDK_BUTTON_PRESS || e->type == GDK_2BUTTON_PRESS || e->type == GDK_3BUTTON_PRESS ||
         e->type == GDK_BUTTON_RELEASE;
}

// Colours arrive as 0xBBGGRR.
GdkColor ToGdkColor(int64_t color);
int64_t FromGdkColor(const GdkColor& color);
// Text for GTK: bytes that are not UTF-8 are taken as Latin-1.
std::string ToUtf8(const std::string& text);

// --- events -------------------------------------------------------------

struct Event {
  int64_t event = 0;
  int64_t window = -1;
  int64_t object = 0;  // gadget, menu item or 0
  int64_t type = 0;
  int64_t dropFormat = 0;
  int64_t dropAction = 0;
  int64_t dropPrivate = 0;
  std::string dropText;
};

void Post(const Event& event);
void PostGadgetEvent(int64_t gadget, int64_t type);
void PostWindowEvent(int64_t window, int64_t event);
void PostMenuEvent(int64_t window, int64_t item);
void DropQueuedEvents(int64_t window);

// While one of these lives, nothing is queued: commands that set contents
// must not read as user input.
class QuietEvents {
 public:
  QuietEvents();
  ~QuietEvents();
  QuietEvents(const QuietEvents&) = delete;
  QuietEvents& operator=(const QuietEvents&) = delete;
};

// --- windows ------------------------------------------------------------

enum class BarRole { Menu = 1, ToolBar = 2, StatusBar = 3 };

struct Window {
  int64_t number = 0;
  GtkWidget* toplevel = nullptr;  // cleared when GTK destroys it
  GtkWidget* box = nullptr;       // the one child of the toplevel
  GtkWidget* area = nullptr;      // the gadget area, first child of the box
  int64_t flags = 0;
  int innerWidth = 0;
  int innerHeight = 0;
  int x = 0;
  int y = 0;
  // While the toplevel has not yet taken the size the program last gave it
  // (awaitedSize: inner size and bars), the gadget area's allocations are
  // passing ones, not sizes anyone gave the window. staleSizes are the
  // toplevel sizes it had or was given before, oldest first: a late answer
  // of the window manager to an earlier resize carries one (RefitWindow).
  bool awaitingSize = false;
  std::pair<int, int> awaitedSize{0, 0};
  std::vector<std::pair<int, int>> staleSizes;
  int reportedWidth = -1;  // last size told by a size event
  int reportedHeight = -1;
  bool disabled = false;
  bool resizable = true;
  bool placedByProgram = false;  // its size hints say so (moveToplevel)
  int hiddenBuilds = 0;          // nesting of BeginGadgetAreaBuild
  GtkAccelGroup* accel = nullptr;
  std::map<int64_t, int64_t> shortcuts;  // shortcut -> menu item
  int64_t lastState = 0;                 // GdkWindowState seen last

  ~Window();
};

NumberedObjects<Window>& Windows();
Window* FindWindow(int64_t number);
// The window whose toplevel is this widget (WindowID), or nullptr.
Window* WindowOfHandle(GtkWidget* toplevel);
// Puts a menu bar, toolbar or status bar into the window outside its gadget
// area, or takes it out, keeping the inner size.
void AttachBar(Window& window, GtkWidget* bar, BarRole role);
void DetachBar(GtkWidget* bar);
// Makes the toplevel fit the inner size plus its bars.
void RefitWindow(Window& window);
// Takes the window's bars out before it goes: toolbars and status bars are
// forgotten, menus stay alive apart from the window.
void ForgetBarsOfWindow(int64_t window);
// The window that had the focus last (-1 none).
void NoteActiveWindow(int64_t window, bool active);

// --- gadget lists -------------------------------------------------------

struct GadgetList {
  int64_t window = -1;
  GtkWidget* fixed = nullptr;  // nullptr: a panel without a tab yet
  int64_t owner = -1;          // gadget that opened it, -1 for a window
  bool ownerIsGadget = false;
};

// The current gadget list, or nullptr.
GadgetList* CurrentGadgetList();
void ResetGadgetLists(const GadgetList& base);
// Forgets lists that belong to a window or gadget that is going away.
void ForgetGadgetListsOfWindow(int64_t window);
void ForgetGadgetListsOfGadget(int64_t gadget);

// --- gadgets ------------------------------------------------------------

constexpr int64_t kNoGadget = INT64_MIN;

class Gadget {
 public:
  virtual ~Gadget();

  int64_t number = 0;
  int64_t window = -1;
  int type = 0;
  int64_t flags = 0;
  GtkWidget* outer = nullptr;  // placed in the gadget list; cleared on destroy
  GtkWidget* id = nullptr;     // GadgetID: where callers hook "event"
  GtkWidget* area = nullptr;   // the GtkFixed it sits in (nullptr in a splitter)
  int64_t parent = kNoGadget;  // container, panel, scroll area or splitter
  int x = 0, y = 0, width = 0, height = 0;
  int64_t data = 0;
  PangoFontDescription* font = nullptr;  // as given, for GetGadgetFont
  std::map<int, int64_t> colors;

  // Pointer handling shared by all kinds (see gadgets.cpp).
  bool postsClicks = false;      // left/right clicks and double clicks on press
  bool postsRightClick = false;  // only right clicks (Scintilla)
  bool postsDragStart = false;
  GdkEvent* pressEvent = nullptr;  // kept to begin a drag later
  bool dragArmed = false;
  double pressX = 0, pressY = 0;
  bool armed = false;       // its press and focus handlers are connected (ArmGadgetsAt)
  bool hasToolTip = false;  // GadgetToolTip gave it one

  // Kind-specific behaviour; the defaults do nothing.
  virtual std::string text();
  virtual void setText(const std::string& text);
  virtual int64_t state();
  virtual void setState(int64_t state);
  virtual int64_t addItem(int64_t position, const std::string& text, GdkPixbuf* image, int64_t flags);
  virtual void removeItem(int64_t item);
  virtual void clearItems();
  virtual int64_t countItems();
  virtual std::string itemText(int64_t item, int64_t column);
  virtual void setItemText(int64_t item, const std::string& text, int64_t column);
  virtual int64_t itemState(int64_t item);
  virtual void setItemState(int64_t item, int64_t state);
  virtual int64_t itemData(int64_t item);
  virtual void setItemData(int64_t item, int64_t value);
  virtual GdkPixbuf* itemImage(int64_t item);
  virtual void setItemImage(int64_t item, GdkPixbuf* image);
  virtual int64_t itemAttribute(int64_t item, int64_t attribute, int64_t column);
  virtual void setItemAttribute(int64_t item, int64_t attribute, int64_t value, int64_t column);
  virtual int64_t addColumn(int64_t position, const std::string& title, int64_t width);
  virtual void removeColumn(int64_t column);
  virtual int64_t attribute(int64_t attribute);
  virtual void setAttribute(int64_t attribute, int64_t value);
  // Returns false for a colour type the kind has no use for.
  virtual bool setColor(int colorType, const GdkColor* color);
  // The gadget list of a container kind; tab -1 for the current one.
  virtual GtkWidget* listArea(int64_t tab);
  // Widgets that carry text, for fonts; the default is every widget below
  // the outer one that is not a gadget list.
  virtual void applyFont(const PangoFontDescription* font);
  // The widget that takes the keyboard focus for SetActiveGadget.
  virtual GtkWidget* focusWidget();
  // After ResizeGadget changed the size.
  virtual void resized();
  // The size its content needs (GadgetWidth/Height with
  // PB_Gadget_RequiredSize), whatever size it was given.
  virtual GtkRequisition requiredSize();
  // Called before the widget goes (child gadgets already forgotten).
  virtual void release();
  // Whether its widgets draw in an X window of their own (another
  // program's, or GL's), which GTK must take down itself.
  virtual bool hasNativeWindow() const { return false; }
};

NumberedObjects<Gadget>& Gadgets();
Gadget* FindGadget(int64_t number);
// The gadget a widget belongs to (walking up from inner widgets), or nullptr.
Gadget* GadgetOfWidget(GtkWidget* widget);

// Creation protocol used by every kind: Begin frees an old gadget of the
// number and checks that there is a gadget list; Place puts the built
// widgets into it, wires the events and registers the gadget. Returns the
// creation command's result (number for PB_Any, else the GadgetID).
struct Placement {
  int64_t number = 0;
  bool chosen = false;  // the caller asked for PB_Any
  GadgetList* list = nullptr;
  bool ok = false;
};
Placement BeginGadget(int64_t number);
int64_t PlaceGadget(const Placement& placement, std::unique_ptr<Gadget> gadget, int64_t x, int64_t y, int64_t width,
                    int64_t height);
// Frees the records of a gadget and of every gadget inside it, without
// touching widgets. Returns the outer widget of `number` (or nullptr).
GtkWidget* ForgetGadgetTree(int64_t number);
// Forgets every gadget of a window (its widgets go with the window).
// False when one of them has a native window (Gadget::hasNativeWindow).
bool ForgetGadgetsOfWindow(int64_t window);
// Connects the layer's pointer handling to widgets a kind adds after its
// creation (panel pages, for example).
void WireInnerWidget(Gadget& gadget, GtkWidget* widget);
// Connects the press and focus handlers of the gadgets at and around a
// widget: called for every button event before GTK delivers it and for
// every focus change before it happens.
void ArmGadgetsAt(GtkWidget* widget);
// The number of the gadget placed last in a gadget list area; false when
// none was.
bool LastGadgetOfArea(GtkWidget* area, int64_t& number);
// Makes a GtkFixed that holds gadgets: it gets its own window so that
// presses and background colours reach it.
GtkWidget* NewGadgetListArea();
// Marks a widget as a gadget list so that font and event walks stop there.
bool IsGadgetListArea(GtkWidget* widget);
// Puts a gadget's outer widget at its place in its list area `g.area`: into
// the area itself or one of its tiles (gadget_tiles.cpp), both GtkFixed at
// the area's origin.
void PutInGadgetArea(Gadget& g);
// The GtkFixed that holds the gadget in its list area (the area or a tile),
// or nullptr when it lies elsewhere (a splitter's child).
GtkWidget* GadgetHolder(const Gadget& g);

// Frees a gadget; used by FreeGadget and by re-creation.
void FreeGadgetNow(int64_t number);

// Rewrites what is typed or pasted into an entry as a string gadget with
// these flags would (digits only, upper or lower case).
void FilterEntryInput(GtkWidget* entry, int64_t stringFlags);

// The backing surface of a canvas gadget, and the call that shows what
// was drawn on it.
cairo_surface_t* CanvasSurface(int64_t gadget);
void CanvasChanged(int64_t gadget);

// --- drag and drop ----------------------------------------------------------

// The gadget whose press armed the drag-start event last, or kNoGadget.
int64_t LastDragStartGadget();
void NoteDragStart(int64_t gadget);

}  // namespace pb::gui
