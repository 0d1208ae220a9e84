/*
 * Starts GTK once, either through InitGui with the process arguments or lazily through EnsureGtk
 * with none; both paths install input watching and X error trapping. InitGui also keeps the
 * arguments GTK left, which ProgramParameter reads in order or by index. ExamineDesktops caches
 * monitor geometry, which the Desktop calls read.
 */
#include "platform/desktop.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "platform/guistate.h"
#include "platform/xerrors.h"

namespace pb {
namespace {

// Arguments after the program name; next is where the argument-less ProgramParameter reads and
// advances.
struct Parameters {
  std::vector<std::string> args;
  size_t next = 0;
};

Parameters& parameters() {
  static Parameters p;
  return p;
}

// Shared by EnsureGtk and InitGui, so GTK starts at most once; a failed start is tried again on
// the next call.
bool gtkStarted = false;

struct Monitor {
  int x, y, width, height;
};

std::vector<Monitor>& monitors() {
  static std::vector<Monitor> all;
  return all;
}

}  // namespace

namespace gui {

bool EnsureGtk() {
  if (gtkStarted) return true;
  gtkStarted = gtk_init_check(nullptr, nullptr);
  if (gtkStarted) {
    WatchInput();
    TrapXErrors();
  }
  return gtkStarted;
}

}  // namespace gui

bool InitGui(int* argc, char*** argv) {
  if (!gtkStarted) {
    // Making the font map first starts the font configuration's loading on
    // the text library's own thread, beside the toolkit's start and the first
    // windows; made at the first text, it held up that text until loaded.
    pango_cairo_font_map_get_default();
    gtkStarted = gtk_init_check(argc, argv);
    if (gtkStarted) {
      gui::WatchInput();
      TrapXErrors();
    }
  }
  // Runs even when GTK is already up, so each call resets the cursor and reloads from argv after
  // gtk_init_check took GTK's options out.
  Parameters& p = parameters();
  p.args.clear();
  p.next = 0;
  if (argc && argv && *argv) {
    // Entry 0, the program name, is skipped; a null entry becomes an empty string.
    for (int i = 1; i < *argc; ++i) p.args.emplace_back((*argv)[i] ? (*argv)[i] : "");
  }
  return gtkStarted;
}

std::string ProgramParameter() {
  Parameters& p = parameters();
  if (p.next >= p.args.size()) return "";
  return p.args[p.next++];
}

std::string ProgramParameter(int64_t index) {
  Parameters& p = parameters();
  if (index < 0 || index >= static_cast<int64_t>(p.args.size())) return "";
  return p.args[static_cast<size_t>(index)];
}

int64_t CountProgramParameters() { return static_cast<int64_t>(parameters().args.size()); }

int64_t ExamineDesktops() {
  auto& all = monitors();
  all.clear();
  // Clearing first means a failed start or a missing screen leaves zero monitors.
  if (!gui::EnsureGtk()) return 0;
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) return 0;
  int n = gdk_screen_get_n_monitors(screen);
  for (int i = 0; i < n; ++i) {
    GdkRectangle r;
    gdk_screen_get_monitor_geometry(screen, i, &r);
    all.push_back({r.x, r.y, r.width, r.height});
  }
  // The monitor at the origin comes first, whatever order X reports.
  std::stable_sort(all.begin(), all.end(), [](const Monitor& a, const Monitor& b) {
    // Only origin versus non-origin is ordered; e.g. (1920,0),(0,0),(3840,0) becomes
    // (0,0),(1920,0),(3840,0).
    bool ao = a.x == 0 && a.y == 0, bo = b.x == 0 && b.y == 0;
    return ao && !bo;
  });
  return static_cast<int64_t>(all.size());
}

namespace {
const Monitor* monitorAt(int64_t desktop) {
  auto& all = monitors();
  // With no monitors found this examines again on every call; an index out of range gives nullptr,
  // so the readers return 0.
  if (all.empty()) ExamineDesktops();
  if (desktop < 0 || desktop >= static_cast<int64_t>(all.size())) return nullptr;
  return &all[static_cast<size_t>(desktop)];
}
}  // namespace

int64_t DesktopWidth(int64_t desktop) {
  const Monitor* m = monitorAt(desktop);
  return m ? m->width : 0;
}

int64_t DesktopHeight(int64_t desktop) {
  const Monitor* m = monitorAt(desktop);
  return m ? m->height : 0;
}

int64_t DesktopX(int64_t desktop) {
  const Monitor* m = monitorAt(desktop);
  return m ? m->x : 0;
}

int64_t DesktopY(int64_t desktop) {
  const Monitor* m = monitorAt(desktop);
  return m ? m->y : 0;
}

}  // namespace pb
