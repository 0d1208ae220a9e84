// Drag and drop.
//
// A drag runs to its end before DragText or DragPrivate returns; the
// result is the action the drop performed, 0 when nothing took the data.
// A drag needs a held mouse button: with none down it ends at once with 0.
// A drag is normally begun when a gadget's drag-start event
// (PB_EventType_DragStart) is handled: the layer kept the button press
// that led to it, so GTK can take the drag over from the pressed button.
// Drops arrive as PB_Event_WindowDrop or PB_Event_GadgetDrop; EventDropType,
// EventDropText, EventDropAction and EventDropPrivate describe them.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

// Formats.
constexpr int64_t PB_Drop_Text = -1;
constexpr int64_t PB_Drop_Private = -4;
// Actions (bit sets).
constexpr int64_t PB_Drag_None = 0;
constexpr int64_t PB_Drag_Copy = 2;
constexpr int64_t PB_Drag_Move = 4;
constexpr int64_t PB_Drag_Link = 8;

// Text goes also to other programs.
int64_t DragText(const std::string& text, int64_t actions = PB_Drag_Copy);
// A private token of `type` that only drop targets of this program that
// accept that type take.
int64_t DragPrivate(int64_t type, int64_t actions = PB_Drag_Copy);

// Make a window's gadget area or a gadget accept drops of a format with the
// given actions (for PB_Drop_Private: of that private type). Calls for
// several formats add up; actions 0 stops accepting the format. A text
// drop on a string gadget replaces its text with the dropped text.
void EnableWindowDrop(int64_t window, int64_t format, int64_t actions, int64_t privateType = 0);
void EnableGadgetDrop(int64_t gadget, int64_t format, int64_t actions, int64_t privateType = 0);

}  // namespace pb
