// Helpers for GUI tests of the runtime layer.
//
// Under ctest every GUI test runs on an X server of its own (see
// own-display.sh), so tests may move the pointer, type keys and take the
// focus. Xvfb has no window manager: a window's close box is imitated with
// SendDeleteWindow, the focus is given with FocusWindow.
//
// UsePrivateDisplay starts such a server from inside a test process that
// is run by hand on a shared display.
#pragma once

#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/windows.h"

namespace guitest {

inline pid_t& privateServer() {
  static pid_t pid = 0;
  return pid;
}

inline void stopPrivateServer() {
  if (privateServer() > 0) {
    kill(privateServer(), SIGTERM);
    waitpid(privateServer(), nullptr, 0);
    privateServer() = 0;
  }
}

// Starts an Xvfb of our own and points DISPLAY at it, unless GTK already
// runs in this process (then the tests share its display, which is safe
// when the binary runs its tests one after the other).
inline bool UsePrivateDisplay() {
  if (gdk_display_get_default()) return true;
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (pid < 0 || number.empty()) return false;
  privateServer() = pid;
  std::atexit(stopPrivateServer);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

// A fresh directory under the temporary directory, removed with all it
// holds when the object goes. path() ends with "/".
class TempDir {
 public:
  explicit TempDir(const char* prefix) {
    gchar* dir = g_dir_make_tmp((std::string(prefix) + "-XXXXXX").c_str(), nullptr);
    if (dir) path_ = std::string(dir) + "/";
    g_free(dir);
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline bool StartGui() {
  int argc = 0;
  char** argv = nullptr;
  return pb::InitGui(&argc, &argv);
}

// Lets GTK handle what is pending for `ms` milliseconds without taking
// events from the layer's queue.
inline void Pump(int ms = 0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
  gdk_flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Drops every queued event.
inline void Drain() {
  Pump();
  pb::DrainEvents();
}

struct Seen {
  int64_t event = 0, window = -1, object = 0, type = 0;
};

// Waits up to `ms` for an event with this number (others are skipped).
inline Seen WaitFor(int64_t event, int ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    int64_t e = pb::WaitWindowEvent(20);
    if (e == event) return {e, pb::EventWindow(), pb::EventGadget(), pb::EventType()};
  }
  return {};
}

// Every event that arrives within `ms` milliseconds, in order.
inline std::vector<Seen> Collect(int ms) {
  std::vector<Seen> seen;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    int64_t e = pb::WaitWindowEvent(10);
    if (e > 0) seen.push_back({e, pb::EventWindow(), pb::EventGadget(), pb::EventType()});
  }
  return seen;
}

// Runs xdotool with the arguments and waits for it.
inline bool Xdo(const std::string& args) {
  gdk_flush();
  std::string cmd = "xdotool " + args;
  return std::system(cmd.c_str()) == 0;
}

// Starts xdotool without waiting (for drags, which the test must serve).
inline pid_t XdoAsync(const std::string& args) {
  gdk_flush();
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", ("xdotool " + args).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

inline void WaitChild(pid_t pid) {
  if (pid <= 0) return;
  int status;
  while (waitpid(pid, &status, WNOHANG) == 0) Pump(10);
}

// Screen position of a point inside a widget.
inline void ScreenPoint(GtkWidget* w, int dx, int dy, int& x, int& y) {
  GtkWidget* top = gtk_widget_get_toplevel(w);
  int tx = 0, ty = 0;
  gtk_widget_translate_coordinates(w, top, dx, dy, &tx, &ty);
  int ox = 0, oy = 0;
  gdk_window_get_origin(top->window, &ox, &oy);
  x = ox + tx;
  y = oy + ty;
}

// The colour shown on the screen at a point, as 0xRRGGBB (0xFFFFFFFF when
// it cannot be read). Nothing is drawn first: callers pump when they must.
inline guint32 ScreenColorAt(int x, int y) {
  GdkPixbuf* p = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, x, y, 0, 0, 1, 1);
  if (!p) return 0xFFFFFFFF;
  const guchar* px = gdk_pixbuf_get_pixels(p);
  const guint32 rgb = (px[0] << 16) | (px[1] << 8) | px[2];
  g_object_unref(p);
  return rgb;
}

inline std::string Center(GtkWidget* w) {
  int x, y;
  ScreenPoint(w, w->allocation.width / 2, w->allocation.height / 2, x, y);
  return std::to_string(x) + " " + std::to_string(y);
}

// Clicks a widget's middle with a button.
inline bool ClickOn(GtkWidget* w, int button = 1) {
  return Xdo("mousemove " + Center(w) + " click " + std::to_string(button));
}

// Gives a window the keyboard focus (there is no window manager to do it).
inline bool FocusWindow(GtkWidget* toplevel) {
  // Under a window manager a new window is viewable only once the manager
  // has mapped its frame; focusing it before fails with BadMatch. Try again
  // for a while instead.
  for (int attempt = 0; attempt < 20; ++attempt) {
    Pump(attempt == 0 ? 0 : 100);
    if (!gdk_window_is_viewable(toplevel->window)) continue;
    if (Xdo("windowfocus --sync " + std::to_string(GDK_WINDOW_XID(toplevel->window)))) {
      Pump(50);
      return true;
    }
  }
  return false;
}

// The close box of a window as a window manager would report it.
inline void SendDeleteWindow(GtkWidget* toplevel) {
  Display* dpy = GDK_WINDOW_XDISPLAY(toplevel->window);
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = GDK_WINDOW_XID(toplevel->window);
  e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, e.xclient.window, False, NoEventMask, &e);
  XFlush(dpy);
}

// An answer for the requester seam: a chosen path, or a message result.
inline pb::RequesterAnswer Answer(pb::RequesterKind kind, const std::string& text, int64_t value = 0) {
  pb::RequesterAnswer a;
  a.kind = kind;
  a.text = text;
  a.value = value;
  return a;
}

// Opens a visible window at a fixed place and waits until it is shown.
inline void OpenShownWindow(int64_t number, int64_t width = 400, int64_t height = 300, int64_t x = 40, int64_t y = 40) {
  pb::OpenWindow(number, x, y, width, height, "test", pb::PB_Window_SystemMenu);
  Pump(150);
}

}  // namespace guitest
