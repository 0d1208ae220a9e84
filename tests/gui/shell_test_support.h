// Helpers for the designer shell's GUI tests: a designer directory of its
// own, and answers for the shell's own modal windows (found by their title
// while their loop runs).
#pragma once

#include <gtk/gtk.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../unit/temp_dir.h"
#include "gui_test_support.h"
#include "model/designer_parts.h"
#include "model/designer_state.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/model.h"
#include "platform/requesters.h"
#include "platform/timeutil.h"
#include "platform/windows.h"
#include "shell/designer.h"

namespace shelltest {

// Each test on an X server of its own: the shell's windows have tooltips and
// menus that ask the server where the pointer is, and on a display shared
// with tests running in parallel the window under it may be gone by then.
inline bool StartGui() { return guitest::UsePrivateDisplay() && guitest::StartGui(); }

// Whether a window takes input (DisableWindow makes its box insensitive).
inline bool WindowEnabled(int64_t window) {
  GtkWidget* top = pb::WindowID(window);
  return top && gtk_widget_is_sensitive(gtk_bin_get_child(GTK_BIN(top)));
}

// The toplevel window whose title is `title`, or nullptr.
inline GtkWidget* FindToplevel(const std::string& title) {
  GList* all = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* l = all; l; l = l->next) {
    GtkWindow* w = GTK_WINDOW(l->data);
    const char* t = gtk_window_get_title(w);
    if (t && title == t && gtk_widget_get_visible(GTK_WIDGET(w))) found = GTK_WIDGET(w);
  }
  g_list_free(all);
  return found;
}

inline GtkWidget* findButton(GtkWidget* widget, const std::string& label) {
  if (GTK_IS_BUTTON(widget)) {
    const char* l = gtk_button_get_label(GTK_BUTTON(widget));
    if (l && label == l) return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = findButton(GTK_WIDGET(c->data), label);
  g_list_free(children);
  return found;
}

// Asks `step` every `ms` milliseconds from the toolkit's loop (a modal
// window's own loop included) until it reports that it has done its part.
class Poll {
 public:
  explicit Poll(std::function<bool()> step, guint ms = 20) : step_(std::move(step)) {
    source_ = g_timeout_add(ms, &Poll::tick, this);
  }
  ~Poll() {
    if (source_) g_source_remove(source_);
  }
  Poll(const Poll&) = delete;
  Poll& operator=(const Poll&) = delete;
  bool done() const { return source_ == 0; }

 private:
  static gboolean tick(gpointer data) {
    auto* self = static_cast<Poll*>(data);
    if (!self->step_()) return TRUE;
    self->source_ = 0;
    return FALSE;
  }
  std::function<bool()> step_;
  guint source_ = 0;
};

// While a modal window's own loop runs: once the window titled `title` is
// shown, `act` gets its number (once).
class WhenShown : public Poll {
 public:
  WhenShown(std::string title, std::function<void(int64_t window, GtkWidget* toplevel)> act)
      : Poll([title = std::move(title), act = std::move(act)] {
          GtkWidget* top = FindToplevel(title);
          if (!top) return false;
          act(pb::WindowNumber(top), top);
          return true;
        }) {}
};

// Closes the window titled `title` with its close box once it is shown.
inline std::unique_ptr<WhenShown> CloseWhenShown(const std::string& title) {
  return std::make_unique<WhenShown>(
      title, [](int64_t window, GtkWidget*) { pb::PostEvent(pb::PB_Event_CloseWindow, window, 0); });
}

// Clicks the button labelled `label` of the window titled `title`.
inline std::unique_ptr<WhenShown> ClickWhenShown(const std::string& title, const std::string& label) {
  return std::make_unique<WhenShown>(title, [label](int64_t, GtkWidget* top) {
    if (GtkWidget* b = findButton(top, label)) gtk_button_clicked(GTK_BUTTON(b));
  });
}

// openbox on the test's display for as long as the object lives, so that a
// flow runs as on a desktop (placement, frames, focus by the window
// manager). ok() is false when openbox is not installed or did not start.
class OpenboxRunning {
 public:
  OpenboxRunning() {
    if (std::system("command -v openbox >/dev/null 2>&1") != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      execlp("openbox", "openbox", static_cast<char*>(nullptr));
      _exit(127);
    }
    GdkAtom check = gdk_atom_intern_static_string("_NET_SUPPORTING_WM_CHECK");
    for (int i = 0; i < 250 && !ok_; ++i) {
      GdkAtom type;
      gint format = 0, length = 0;
      guchar* data = nullptr;
      ok_ = gdk_property_get(gdk_get_default_root_window(), check, GDK_NONE, 0, 4, FALSE, &type, &format, &length,
                             &data) &&
            length > 0;
      g_free(data);
      if (!ok_) guitest::Pump(20);
    }
    guitest::Pump(100);
  }
  ~OpenboxRunning() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    guitest::Pump(50);
  }
  OpenboxRunning(const OpenboxRunning&) = delete;
  OpenboxRunning& operator=(const OpenboxRunning&) = delete;
  bool ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

inline pb::RequesterAnswer Answer(pb::RequesterKind kind, int64_t value = 0, const std::string& text = "") {
  pb::RequesterAnswer a;
  a.kind = kind;
  a.value = value;
  a.text = text;
  return a;
}

inline void Queue(pb::RequesterKind kind, int64_t value = 0, const std::string& text = "") {
  pb::QueueRequesterAnswer(Answer(kind, value, text));
}

// The designer's main loop for `ms` milliseconds.
inline void RunMainLoop(int ms) {
  const int64_t end = pb::ElapsedMilliseconds() + ms;
  while (pb::ElapsedMilliseconds() < end) MainLoopPass();
}
// Real input from xdotool while the main loop runs, then `settle` more
// milliseconds of it.
inline void InputWhileRunning(const std::string& args, int settle) {
  const pid_t xdo = guitest::XdoAsync(args);
  int status = 0;
  while (waitpid(xdo, &status, WNOHANG) == 0) MainLoopPass();
  RunMainLoop(settle);
}

// A designer directory with a preferences file, so that start-up asks for
// no language.
struct DesignerDir {
  testutil::TempDir dir;
  DesignerDir() {
    DesignerDirectory = dir.path();
    DesignerName = "Velmora";
  }
  std::string cfg() const { return dir / "Velmora.cfg"; }
  void writeCfg(const std::string& body = "[VL_General]\nVL_Language = \n") {
    testutil::writeBytes(cfg(), "\xEF\xBB\xBF\n" + body);
  }
};

}  // namespace shelltest
