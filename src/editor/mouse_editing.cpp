// TrackFormMouse and the pointer helpers it uses.
#include "editor/mouse_editing.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "editor/design_forms.h"
#include "editor/mouse_logic.h"
#include "editor/property_panel.h"
#include "platform/gadgets.h"
#include "platform/timeutil.h"
#include "platform/windows.h"
#include "model/project_changes.h"

using namespace mouse;

std::array<GdkCursor*, 10> DesignCursors{};

void CreateDesignCursors() {
  // Shapes 2 and 3, and 4 and 5, are cursors of one type each; the form
  // editor decides which edge takes which.
  constexpr GdkCursorType shapes[] = {GDK_X_CURSOR,          GDK_SB_V_DOUBLE_ARROW,  GDK_SB_V_DOUBLE_ARROW,
                                      GDK_SB_H_DOUBLE_ARROW, GDK_SB_H_DOUBLE_ARROW,  GDK_TOP_LEFT_CORNER,
                                      GDK_TOP_RIGHT_CORNER,  GDK_BOTTOM_LEFT_CORNER, GDK_BOTTOM_RIGHT_CORNER};
  for (std::size_t i = 0; i < std::size(shapes); ++i) DesignCursors[i + 1] = gdk_cursor_new(shapes[i]);
}

namespace {

// The GDK window of a form's content, where the pointer is read and the
// cursor is set.
GdkWindow* contentWindow(GtkWidget* window) {
  if (!window) return nullptr;
  GtkWidget* area = pb::WindowGadgetArea(pb::WindowNumber(window));
  GtkWidget* content = area ? area : gtk_bin_get_child(GTK_BIN(window));
  return content ? gtk_widget_get_window(content) : nullptr;
}

void pointerOnScreen(int64_t& x, int64_t& y) {
  gint px = 0, py = 0;
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &px, &py, nullptr);
  x = px;
  y = py;
}

// The toplevel GDK window under the pointer, nullptr over none of ours.
GdkWindow* toplevelAtPointer() {
  GdkWindow* w = gdk_display_get_window_at_pointer(gdk_display_get_default(), nullptr, nullptr);
  return w ? gdk_window_get_toplevel(w) : nullptr;
}

// The widget a gadget's list holds (a scrolled kind's outer frame), whose
// allocation is the gadget's X, Y, Width, Height.
GtkWidget* placedWidget(int64_t gadget) {
  GtkWidget* w = pb::GadgetID(gadget);
  while (w) {
    GtkWidget* parent = gtk_widget_get_parent(w);
    if (!parent || GTK_IS_FIXED(parent)) return w;
    w = parent;
  }
  return nullptr;
}

// The screen position of a widget's top-left corner.
bool widgetOnScreen(GtkWidget* w, int64_t& x, int64_t& y) {
  GtkWidget* top = w ? gtk_widget_get_toplevel(w) : nullptr;
  if (!top || !gtk_widget_get_realized(top)) return false;
  gint tx = 0, ty = 0, ox = 0, oy = 0;
  if (!gtk_widget_translate_coordinates(w, top, 0, 0, &tx, &ty)) return false;
  gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
  x = ox + tx;
  y = oy + ty;
  return true;
}

// The framed label of a drag: a popup window, placed on the screen over
// the dragged gadget's parent.
class DragLabelWindow {
 public:
  void Show(GtkWidget* form, int64_t originX, int64_t originY, const Geometry& g) {
    Hide();
    originX_ = originX;
    originY_ = originY;
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(form));
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
    label_ = gtk_label_new("0 - 0");
    // Smaller than its text when the gadget is: the frame shows its size.
    gtk_widget_set_size_request(label_, 1, 1);
    gtk_container_add(GTK_CONTAINER(frame), label_);
    gtk_container_add(GTK_CONTAINER(window_), frame);
    text_ = "0 - 0";
    Place(g);
    gtk_widget_show_all(window_);
  }
  void Place(const Geometry& g) {
    if (!window_) return;
    place_ = g;
    gtk_window_move(GTK_WINDOW(window_), static_cast<gint>(originX_ + g.X), static_cast<gint>(originY_ + g.Y));
    gtk_window_resize(GTK_WINDOW(window_), static_cast<gint>(std::max<int64_t>(g.Width, 1)),
                      static_cast<gint>(std::max<int64_t>(g.Height, 1)));
  }
  void SetText(const std::string& text) {
    if (!label_ || text == text_) return;
    text_ = text;
    gtk_label_set_text(GTK_LABEL(label_), text.c_str());
  }
  void Hide() {
    if (window_) gtk_widget_destroy(window_);
    window_ = label_ = nullptr;
  }
  bool Shown() const { return window_ != nullptr; }
  const std::string& Text() const { return text_; }
  const Geometry& Place() const { return place_; }

 private:
  GtkWidget* window_ = nullptr;
  GtkWidget* label_ = nullptr;
  int64_t originX_ = 0, originY_ = 0;
  std::string text_;
  Geometry place_;
};
DragLabelWindow dragLabel;

// A splitter's child is placed and sized by its splitter.
bool isSplitterChild(int64_t number) {
  for (const DesignObject& r : DesignObjects)
    if (r.Kind == KindGadget && r.Type == pb::PB_GadgetType_Splitter && (r.Child1 == number || r.Child2 == number))
      return true;
  return false;
}

// The drag of one gadget, from the press to the release.
struct Track {
  bool pressed = false;
  bool dragging = false;
  bool ignoring = false;
  bool started = false;
  int64_t pressTime = 0;
  int64_t pressX = 0, pressY = 0;  // on the screen
  GdkWindow* pressedToplevel = nullptr;
  int64_t number = 0;  // the dragged gadget
  int64_t form = 0;    // its form
  DragEdges edges;
  Geometry start, fresh, snapped;
  int64_t dx = 0, dy = 0;
  std::string label;
};
Track track;

void setCursors(int64_t form, int64_t gadget, int64_t shape) {
  SetDesignCursor(pb::WindowID(form), shape);
  // The pressed gadget holds the pointer while the button is down: the
  // cursor shows only when its own window has it too.
  GtkWidget* g = pb::GadgetID(gadget);
  if (g && gtk_widget_get_has_window(g) && gtk_widget_get_window(g)) {
    GdkCursor* cursor =
        shape > 0 && shape < static_cast<int64_t>(DesignCursors.size()) ? DesignCursors[shape] : nullptr;
    gdk_window_set_cursor(gtk_widget_get_window(g), cursor);
  }
}

void endDrag() {
  dragLabel.Hide();
  if (track.started) setCursors(track.form, track.number, kCursorDefault);
  const bool keepPressed = track.pressed;
  track = Track{};
  track.pressed = keepPressed;
  track.ignoring = keepPressed;  // nothing more until the button is let go
}

// The first pass after 150 ms: the press point decides what the drag
// changes; a press off the selected gadget moves nothing until the next.
bool setUp() {
  DesignObject* object = SelectedObject;
  if (!object || object->Kind != KindGadget || !pb::IsGadget(object->Number)) return false;
  if (isSplitterChild(object->Number)) return false;
  DesignObject* form = FormOf(object);
  if (!form || !pb::IsWindow(form->Number)) return false;
  // Pressed on another window (a tool window, another form): not a drag.
  if (track.pressedToplevel != gtk_widget_get_window(pb::WindowID(form->Number))) return false;
  GtkWidget* placed = placedWidget(object->Number);
  int64_t gx = 0, gy = 0;
  if (!placed || !widgetOnScreen(placed, gx, gy)) return false;
  const Geometry g = GeometryOf(*object);
  const int64_t mx = g.X + (track.pressX - gx), my = g.Y + (track.pressY - gy);
  if (!PressInside(g, mx, my)) return false;

  track.started = true;
  track.number = object->Number;
  track.form = form->Number;
  track.edges = EdgesAt(g, mx, my);
  track.start = track.fresh = track.snapped = g;
  setCursors(track.form, track.number, CursorShapeFor(track.edges));
  pb::HideGadget(object->Number, 1);
  // The parent's inner area on the screen: where the gadget stands, less
  // its place in there.
  dragLabel.Show(pb::WindowID(form->Number), gx - g.X, gy - g.Y, g);
  return true;
}

void follow() {
  int64_t x = 0, y = 0;
  pointerOnScreen(x, y);
  track.dx = x - track.pressX;
  track.dy = y - track.pressY;
  const Geometry fresh = DraggedGeometry(track.start, track.edges, track.dx, track.dy);
  if (fresh == track.fresh && !track.label.empty()) return;
  track.fresh = fresh;
  track.snapped = SnapToGrid(fresh, Grid);
  track.label = DragLabel(track.edges, track.snapped);
  dragLabel.SetText(track.label);
  dragLabel.Place(fresh);
}

void release() {
  DesignObject* object = RecordOf(KindGadget, track.number);
  const bool moved = track.dx != 0 || track.dy != 0;
  if (object && moved) {
    const Geometry s = track.snapped;
    object->X = s.X, object->Y = s.Y, object->Width = s.Width, object->Height = s.Height;
    RebaseAnchor(*object);
    if (pb::IsGadget(object->Number)) pb::ResizeGadget(object->Number, s.X, s.Y, s.Width, s.Height);
    ProjectChanged(Change::Edited, object);
  }
  if (pb::IsGadget(track.number)) pb::HideGadget(track.number, 0);
  endDrag();
  track.ignoring = false;
  track.pressed = false;
  if (object) ShowObjectProperties(object);
}

}  // namespace

int64_t MouseButtonDown(GtkWidget* window, int64_t button) {
  static constexpr int kMasks[] = {GDK_BUTTON1_MASK, GDK_BUTTON3_MASK, GDK_BUTTON2_MASK};
  if (button < 0 || button > 2) return 0;
  GdkWindow* content = contentWindow(window);
  if (!content) return 0;
  GdkModifierType mask = GdkModifierType(0);
  gdk_window_get_pointer(content, nullptr, nullptr, &mask);
  return (mask & kMasks[button]) ? 1 : 0;
}

void SetDesignCursor(GtkWidget* window, int64_t shape) {
  GdkWindow* content = contentWindow(window);
  if (!content) return;
  GdkCursor* cursor = shape > 0 && shape < static_cast<int64_t>(DesignCursors.size()) ? DesignCursors[shape] : nullptr;
  gdk_window_set_cursor(content, cursor);
}

namespace {

int64_t containerMouse(DesignObject* object, bool vertical) {
  DesignObject* form = FormOf(object);
  if (!form || !pb::IsWindow(form->Number)) return 0;
  GtkWidget* area = pb::WindowGadgetArea(form->Number);
  if (!area) return 0;
  gint x = 0, y = 0;
  gtk_widget_get_pointer(area, &x, &y);
  const Offset inner = InnerAreaOffset(object, [](int64_t scrollArea) {
    return Offset{pb::GetGadgetAttribute(scrollArea, pb::PB_ScrollArea_X),
                  pb::GetGadgetAttribute(scrollArea, pb::PB_ScrollArea_Y)};
  });
  return vertical ? y - inner.Y : x - inner.X;
}

}  // namespace

int64_t ContainerMouseX(DesignObject* object) { return containerMouse(object, false); }
int64_t ContainerMouseY(DesignObject* object) { return containerMouse(object, true); }

bool MouseDragRunning() { return track.started; }
bool DragLabelShown() { return dragLabel.Shown(); }
std::string DragLabelText() { return dragLabel.Shown() ? dragLabel.Text() : std::string(); }
DragLabelPlace DragLabelGeometry() {
  const Geometry& g = dragLabel.Place();
  return {g.X, g.Y, g.Width, g.Height};
}

int64_t TrackFormMouse(int64_t form, int64_t) {
  // The button is read on the current form, or on the dragged gadget's own.
  const int64_t readOn = track.started ? track.form : form;
  if (!pb::IsWindow(readOn)) {
    if (track.started) release();
    return 0;
  }
  const bool down = MouseButtonDown(pb::WindowID(readOn), 0) != 0;
  if (!down) {
    const bool wasDrag = track.started;
    if (wasDrag) release();
    track = Track{};
    return 0;
  }
  if (!track.pressed) {
    track = Track{};
    track.pressed = true;
    track.pressTime = pb::ElapsedMilliseconds();
    pointerOnScreen(track.pressX, track.pressY);
    track.pressedToplevel = toplevelAtPointer();
    return 0;
  }
  if (track.ignoring) return 0;
  if (!track.dragging) {
    if (pb::ElapsedMilliseconds() - track.pressTime < kHoldMilliseconds) return 0;
    track.dragging = true;
  }
  if (!track.started && !setUp()) {
    // A press on a form, on nothing or off the selection: no drag until
    // the button is let go and pressed again.
    track.dragging = false;
    track.ignoring = true;
    return 0;
  }
  if (!RecordOf(KindGadget, track.number)) {
    endDrag();  // the gadget was removed meanwhile
    return 0;
  }
  follow();
  return track.number;
}
