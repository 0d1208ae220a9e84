#include "platform/events.h"

#include <gtk/gtk.h>

#include <deque>

#include "platform/guistate.h"

namespace pb {
namespace {

std::deque<gui::Event>& queue() {
  static std::deque<gui::Event> q;
  return q;
}

gui::Event& current() {
  static gui::Event e;
  return e;
}

int quietDepth = 0;

bool sameEvent(const gui::Event& a, const gui::Event& b) {
  return a.event == b.event && a.window == b.window && a.object == b.object && a.type == b.type;
}

int64_t takeNext() {
  current() = std::move(queue().front());
  queue().pop_front();
  return current().event;
}

gboolean onWaitTimeout(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return FALSE;
}

// GDK events handled so far: input, exposes, focus and size changes, as
// opposed to GTK's timers and idle work (cursor blinks, tooltips, deferred
// resizes), which must not end a wait.
uint64_t inputCount = 0;

void onGdkEvent(GdkEvent* event, gpointer) {
  ++inputCount;
  if (gui::IsButtonEvent(event)) gui::ArmGadgetsAt(gtk_get_event_widget(event));
  gtk_main_do_event(event);
}

}  // namespace

namespace gui {

GdkColor ToGdkColor(int64_t color) {
  GdkColor c;
  c.pixel = 0;
  c.red = static_cast<guint16>((color & 0xFF) * 257);
  c.green = static_cast<guint16>(((color >> 8) & 0xFF) * 257);
  c.blue = static_cast<guint16>(((color >> 16) & 0xFF) * 257);
  return c;
}

int64_t FromGdkColor(const GdkColor& color) {
  return (color.red >> 8) | ((color.green >> 8) << 8) | (static_cast<int64_t>(color.blue >> 8) << 16);
}

std::string ToUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  std::string out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      // A byte that starts no valid sequence: its Latin-1 character.
      unsigned char b = static_cast<unsigned char>(*p);
      char buf[6];
      int n = g_unichar_to_utf8(b, buf);
      out.append(buf, static_cast<size_t>(n));
      ++p;
    } else {
      const char* next = g_utf8_next_char(p);
      out.append(p, static_cast<size_t>(next - p));
      p = next;
    }
  }
  return out;
}

void WatchInput() { gdk_event_handler_set(onGdkEvent, nullptr, nullptr); }

QuietEvents::QuietEvents() { ++quietDepth; }
QuietEvents::~QuietEvents() { --quietDepth; }

void Post(const Event& event) {
  if (quietDepth > 0) return;
  auto& q = queue();
  if (!q.empty() && sameEvent(q.back(), event)) return;
  q.push_back(event);
}

void PostGadgetEvent(int64_t gadget, int64_t type) {
  Gadget* g = FindGadget(gadget);
  if (!g) return;
  Event e;
  e.event = PB_Event_Gadget;
  e.window = g->window;
  e.object = gadget;
  e.type = type;
  Post(e);
}

void PostWindowEvent(int64_t window, int64_t event) {
  Event e;
  e.event = event;
  e.window = window;
  Post(e);
}

void PostMenuEvent(int64_t window, int64_t item) {
  Event e;
  e.event = PB_Event_Menu;
  e.window = window;
  e.object = item;
  Post(e);
}

void DropQueuedEvents(int64_t window) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) {
    if (it->window == window)
      it = q.erase(it);
    else
      ++it;
  }
}

}  // namespace gui

int64_t WaitWindowEvent(int64_t timeout) {
  current() = gui::Event{};
  if (!queue().empty()) return takeNext();
  if (!gui::EnsureGtk()) return 0;
  // Blocks in the GTK main loop, woken by a time-out source at the latest:
  // no polling, so an idle loop costs nothing. GTK's own timers may wake
  // it; only an event or handled input ends the wait before its time.
  bool timedOut = false;
  guint source = timeout >= 0 ? g_timeout_add(static_cast<guint>(timeout), onWaitTimeout, &timedOut) : 0;
  uint64_t before = inputCount;
  while (queue().empty() && !timedOut && inputCount == before) gtk_main_iteration_do(TRUE);
  if (source && !timedOut) g_source_remove(source);
  if (!queue().empty()) return takeNext();
  return inputCount != before ? -1 : 0;
}

int64_t WindowEvent() {
  current() = gui::Event{};
  if (!queue().empty()) return takeNext();
  if (!gui::EnsureGtk()) return 0;
  // Everything GTK has pending (input, resizes, redraws), but not forever:
  // a source that is always ready must not hang the caller.
  for (int i = 0; i < 10000 && queue().empty() && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
  return queue().empty() ? 0 : takeNext();
}

void DrainEvents() {
  while (WindowEvent() != 0) {
  }
}

int64_t EventWindow() { return current().window; }
int64_t EventGadget() { return current().object; }
int64_t EventMenu() { return current().object; }
int64_t EventType() { return current().type; }
bool EventIsClickOn(int64_t gadget) {
  return current().event == PB_Event_Gadget && current().object == gadget && current().type == PB_EventType_LeftClick;
}
int64_t EventDropType() { return current().dropFormat; }
std::string EventDropText() { return current().dropText; }
int64_t EventDropAction() { return current().dropAction; }
int64_t EventDropPrivate() { return current().dropPrivate; }

void PostEvent(int64_t event, int64_t window, int64_t object, int64_t type) {
  gui::Event e;
  e.event = event;
  e.window = window;
  e.object = object;
  e.type = type;
  gui::Post(e);
}

int64_t QueuedEventCount() { return static_cast<int64_t>(queue().size()); }

}  // namespace pb
