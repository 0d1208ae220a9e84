// Helpers for GUI tests of the web gadget and the help viewer: waiting for
// the helper program, and clicking rows of list and tree gadgets.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/webview.h"

namespace webtest {

// A cold start of WebKit takes about a second; a loaded machine more.
constexpr int kReadyMs = 30000;
constexpr int kLoadMs = 15000;

// Runs `pass` (one event-loop pass) until `done` or the time is up.
inline bool PassUntil(const std::function<bool()>& done, int ms, const std::function<void()>& pass) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    pass();
  }
  return true;
}

inline bool Until(const std::function<bool()>& done, int ms = kLoadMs) {
  return PassUntil(done, ms, [] { pb::WaitWindowEvent(20); });
}

inline bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Clicks the `row`-th visible row of a GtkTreeView (list view, tree with
// every chapter expanded).
inline bool ClickRow(GtkWidget* treeView, int row) {
  GtkTreePath* first = gtk_tree_path_new_first();
  GdkRectangle cell;
  gtk_tree_view_get_background_area(GTK_TREE_VIEW(treeView), first, nullptr, &cell);
  gtk_tree_path_free(first);
  int wx = 0, wy = 0;
  gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(treeView), cell.x + 40,
                                                    cell.y + row * cell.height + cell.height / 2, &wx, &wy);
  int x, y;
  guitest::ScreenPoint(treeView, wx, wy, x, y);
  return guitest::Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// The fake helper beside the tests and what it is to do (see
// fake_web_helper.cpp), for as long as the object lives.
inline std::string FakeHelper() { return std::string(VELMORA_BIN) + "/FakeWebView"; }
struct FakeHelperMode {
  explicit FakeHelperMode(const char* mode) { setenv("VELMORA_FAKE_WEBVIEW", mode, 1); }
  ~FakeHelperMode() { unsetenv("VELMORA_FAKE_WEBVIEW"); }
};

// Runs the event loop until `gadget` posts the web gadget's failure event.
inline bool UntilFailedEvent(int64_t gadget, int ms = kLoadMs) {
  bool seen = false;
  PassUntil([&] { return seen; }, ms,
            [&] {
              if (pb::WaitWindowEvent(20) == pb::PB_Event_Gadget && pb::EventGadget() == gadget &&
                  pb::EventType() == pb::WebEventType_Failed)
                seen = true;
            });
  return seen;
}

// Whether a process has ended (gone, or a zombie waiting to be reaped).
inline bool ProcessGone(int64_t pid) {
  if (pid <= 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The processes started by `pid` (WebKit's web and network processes of a
// helper, the helper of a viewer).
inline std::vector<int64_t> ChildrenOf(int64_t pid) {
  std::vector<int64_t> children;
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  int64_t child;
  while (list >> child) children.push_back(child);
  return children;
}

// The process and every process below it.
inline void ProcessTree(int64_t pid, std::vector<int64_t>& all) {
  all.push_back(pid);
  for (int64_t child : ChildrenOf(pid)) ProcessTree(child, all);
}

}  // namespace webtest
