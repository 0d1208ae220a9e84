// Moving and resizing gadgets with the mouse on the design forms. There are
// no pointer callbacks for it: TrackFormMouse runs once per pass of the main
// loop and polls the button and the pointer. A press on a gadget selects it
// (the design widgets' event handler does that); held for 150 ms, the
// gadget follows the pointer, or the edges near which it was pressed do,
// while a framed label shows where it will land on the grid. The release
// writes the snapped geometry into the record, the live gadget and the
// panel.
//
// The label is a small window of its own over the form, not a gadget in
// the form's list: moving a gadget inside a list with hundreds of gadgets
// lays them all out again, a dozen milliseconds per pointer step.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/model.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkCursor GdkCursor;

// The form editor's cursors, entries 1 to 9 by cursor shape (entry 0 stays
// empty: shape 0 is the default cursor). Made once at start-up.
extern std::array<GdkCursor*, 10> DesignCursors;
// Makes DesignCursors (needs the display).
void CreateDesignCursors();

// One poll of the mouse (form: CurrentForm; gadget: unused). Returns the
// dragged record's number, 0 when nothing is dragged.
int64_t TrackFormMouse(int64_t form, int64_t gadget);
// 1 while the button (0 left, 1 right, 2 middle) is down, read on the
// content of a form window (its WindowID); 0 for no window or another
// button.
int64_t MouseButtonDown(GtkWidget* window, int64_t button);
// The cursor over the content of a form window: 0 the default, 1 to 9 the
// shapes of DesignCursors.
void SetDesignCursor(GtkWidget* window, int64_t shape);
// The pointer in the inner area of a form or of a gadget that holds
// gadgets, counted from the scrolled origin of a scroll area. The raw
// pointer position: also outside the window, never a stand-in value.
int64_t ContainerMouseX(DesignObject* object);
int64_t ContainerMouseY(DesignObject* object);
// Whether a mouse drag of a gadget is running now.
bool MouseDragRunning();
// The drag label while it is shown: its text, and where it stands in the
// dragged gadget's parent (the geometry that follows the pointer).
bool DragLabelShown();
std::string DragLabelText();
struct DragLabelPlace {
  int64_t X = 0, Y = 0, Width = 0, Height = 0;
};
DragLabelPlace DragLabelGeometry();
