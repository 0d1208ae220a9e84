// The one event queue of all windows.
//
// Events are queued by GTK signal handlers while GTK runs: inside
// WaitWindowEvent, WindowEvent, a requester or a drag. A handler never
// calls back into the program; the program reads the queue.
//
// Queue rules the callers rely on:
// - An event equal in number, window, object and type to the last event
//   still in the queue is not queued again.
// - SetGadgetText, SetGadgetState, SetGadgetItemState, AddGadgetItem and
//   RemoveGadgetItem (and the creation commands) queue nothing while they
//   work, so filling gadgets never reads as user input. SetGadgetItemText,
//   ClearGadgetItems and AddGadgetColumn have no such protection.
// - CloseWindow drops the queued events of its window.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

// Event numbers.
constexpr int64_t PB_Event_Menu = 1;
constexpr int64_t PB_Event_CloseWindow = 2;
constexpr int64_t PB_Event_Gadget = 3;
constexpr int64_t PB_Event_Repaint = 4;
constexpr int64_t PB_Event_MoveWindow = 5;
constexpr int64_t PB_Event_SizeWindow = 6;
constexpr int64_t PB_Event_ActivateWindow = 7;
constexpr int64_t PB_Event_DeactivateWindow = 8;
constexpr int64_t PB_Event_WindowDrop = 10;
constexpr int64_t PB_Event_GadgetDrop = 11;
constexpr int64_t PB_Event_MinimizeWindow = 12;
constexpr int64_t PB_Event_MaximizeWindow = 13;
constexpr int64_t PB_Event_RestoreWindow = 14;
// Clicks on a window's own gadget area (not on a gadget).
constexpr int64_t PB_Event_LeftClick = 16;
constexpr int64_t PB_Event_RightClick = 17;
constexpr int64_t PB_Event_LeftDoubleClick = 18;
constexpr int64_t PB_Event_MouseMove = 24;

// Gadget event types (EventType after PB_Event_Gadget).
constexpr int64_t PB_EventType_LeftClick = 0;
constexpr int64_t PB_EventType_RightClick = 1;
constexpr int64_t PB_EventType_LeftDoubleClick = 2;
constexpr int64_t PB_EventType_RightDoubleClick = 3;
constexpr int64_t PB_EventType_Focus = 256;
constexpr int64_t PB_EventType_LostFocus = 512;
constexpr int64_t PB_EventType_Change = 768;
constexpr int64_t PB_EventType_DragStart = 2048;

// Waits for the next event. Without a time-out (-1) it blocks until GTK
// handled input (a GDK event: pointer, keys, exposes, focus, sizes); with
// one it returns at the latest after `timeout` milliseconds. GTK's own
// timers and idle work do not end the wait. Blocks in the GTK main loop, so
// an idle wait costs no CPU. Returns the event number, 0 when the time ran
// out with no input handled, -1 when GTK handled input that made no event.
int64_t WaitWindowEvent(int64_t timeout = -1);
// Lets GTK handle what is pending, then returns the next event or 0.
int64_t WindowEvent();
// Takes every queued event and drops it, letting GTK do its pending work:
// what a command caused (resizes, focus, list texts) is not read later as
// user input.
void DrainEvents();

// Describe the event returned last. EventGadget and EventMenu both give
// its object (gadget number, menu or toolbar item, or 0).
int64_t EventWindow();
int64_t EventGadget();
int64_t EventMenu();
int64_t EventType();
// Whether the event returned last is a click on `gadget` (a button or check
// box pressed by mouse or keyboard). Focus and lost-focus events of the same
// gadget are not clicks: a window loop that took them for one would act
// again each time the gadget gets the focus back after a requester.
bool EventIsClickOn(int64_t gadget);
// For drop events: format (-1 text, -4 private), the text (empty for other
// formats), the action performed and the private type. They stay valid
// until the next wait.
int64_t EventDropType();
std::string EventDropText();
int64_t EventDropAction();
int64_t EventDropPrivate();

// Queues an event as a GTK handler would (same queue rules).
void PostEvent(int64_t event, int64_t window, int64_t object, int64_t type = 0);

// Number of queued events (tests and diagnostics).
int64_t QueuedEventCount();

}  // namespace pb
