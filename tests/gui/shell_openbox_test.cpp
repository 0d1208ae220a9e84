// The designer started as a user starts it, under a window manager
// (openbox): the main window and the tool windows stand one below the other
// at the left edge, their frames included, without overlapping, on every
// start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../unit/temp_dir.h"

namespace {

const std::vector<std::string> kStack = {"Velmora", "Gadgets", "Properties", "Viewer"};

struct Frame {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const Frame&) const = default;
};

pid_t spawn(const std::vector<std::string>& args, const std::string& dir = "") {
  pid_t pid = fork();
  if (pid == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// A program started by the test, stopped when the object goes: a failed
// assertion must not leave a window manager running for the tests after it.
class Running {
 public:
  explicit Running(const std::vector<std::string>& args, const std::string& dir = "") : pid_(spawn(args, dir)) {}
  ~Running() { stop(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

bool onPath(const char* program) {
  const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The frames (children of the root window) of the visible windows, by the
// name of the client window inside each.
class XScreenFrames {
 public:
  XScreenFrames() : display_(XOpenDisplay(nullptr)) {}
  ~XScreenFrames() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  // Up when it announces frame extents: a manager that has set its check
  // window may not yet have listed what it supports, and GTK keeps a first
  // answer without the extents for seconds.
  bool windowManagerRuns() {
    Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    Atom supported = XInternAtom(display_, "_NET_SUPPORTED", True);
    Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    if (check == None || supported == None) return false;
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data) XFree(data);
    if (count == 0) return false;
    data = nullptr;
    count = 0;
    XGetWindowProperty(display_, DefaultRootWindow(display_), supported, 0, 1024, False, XA_ATOM, &type, &format,
                       &count, &after, &data);
    bool found = false;
    for (unsigned long i = 0; data && i < count; ++i) found = found || reinterpret_cast<Atom*>(data)[i] == extents;
    if (data) XFree(data);
    return found;
  }

  // Waits until the manager frames (reparents) a window of the test's own:
  // a manager that has announced itself may still be starting up, and a
  // window it does not frame in time would be stacked without its frame.
  bool windowManagerFrames() {
    Window root = DefaultRootWindow(display_);
    Window probe = XCreateSimpleWindow(display_, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display_, probe);
    XSync(display_, False);
    bool framed = false;
    for (int i = 0; i < 500 && !framed; ++i) {
      Window r, parent, *children = nullptr;
      unsigned int n = 0;
      if (XQueryTree(display_, probe, &r, &parent, &children, &n)) framed = parent != root;
      if (children) XFree(children);
      if (framed) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // Mapped before the manager took over the root, the probe would never
      // be framed: map it again now and then.
      if (i % 10 == 9) {
        XUnmapWindow(display_, probe);
        XMapWindow(display_, probe);
        XSync(display_, False);
      }
    }
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return framed;
  }

  std::map<std::string, Frame> frames() {
    std::map<std::string, Frame> out;
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &n)) return out;
    for (unsigned int i = 0; i < n; ++i) {
      XWindowAttributes a;
      // Tooltips and menus are no frames: a tooltip of the designer's
      // toolbar under a pointer left there bears the program's name.
      if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable || a.override_redirect)
        continue;
      const std::string name = clientName(children[i]);
      if (!name.empty())
        out[name] = {a.y, a.y + a.height + 2 * a.border_width, a.x, a.x + a.width + 2 * a.border_width};
    }
    if (children) XFree(children);
    return out;
  }

 private:
  std::string clientName(Window w, int depth = 0) {
    char* name = nullptr;
    if (XFetchName(display_, w, &name) && name) {
      std::string s = name;
      XFree(name);
      if (!s.empty()) return s;
    }
    if (depth > 3) return "";
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    std::string found;
    if (XQueryTree(display_, w, &root, &parent, &children, &n))
      for (unsigned int i = 0; i < n && found.empty(); ++i) found = clientName(children[i], depth + 1);
    if (children) XFree(children);
    return found;
  }
  Display* display_;
};

}  // namespace

TEST(DesignerUnderOpenbox, ToolWindowsStandOneBelowTheOtherWithoutOverlapOnEveryStart) {
  if (!onPath("openbox")) GTEST_SKIP() << "openbox is not installed";
  XScreenFrames screen;
  ASSERT_TRUE(screen.ok()) << "no display";
  testutil::TempDir dir;
  std::filesystem::copy_file(std::string(VELMORA_BIN) + "/Velmora", dir / "Velmora");
  testutil::writeBytes(dir / "Velmora.cfg", "\xEF\xBB\xBF\n[VL_General]\nVL_Language = \n");

  Running openbox({"openbox"});
  for (int i = 0; i < 200 && !screen.windowManagerRuns(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(screen.windowManagerRuns());
  ASSERT_TRUE(screen.windowManagerFrames());

  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    Running designer({dir / "Velmora"}, dir.path());
    std::map<std::string, Frame> frames;
    // Up when every window stands and has stood still for half a second:
    // on a busy machine the designer may pause between opening its windows
    // and placing them.
    constexpr int kStillSamples = 10;
    std::map<std::string, Frame> last;
    int still = 0;
    for (int i = 0; i < 300 && still < kStillSamples; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      frames = screen.frames();
      bool all = true;
      for (const std::string& name : kStack) all = all && frames.count(name);
      still = (all && frames.count("Form_100") && frames == last) ? still + 1 : 0;
      last = frames;
    }
    designer.stop();
    int below = 0;
    for (const std::string& name : kStack) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(frames.count(name));
      const Frame& f = frames[name];
      EXPECT_EQ(f.left, 0);
      EXPECT_GE(f.top, below) << "overlaps the window above it";
      EXPECT_LE(f.top, below + 2) << "a gap between the windows";
      below = f.bottom;
    }
  }
}
