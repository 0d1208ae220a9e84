// The web gadgets' cost: processes and memory (PSS, shared pages split
// among their users) of this program with its web view helper and WebKit's
// processes, for 1 and for 20 web gadgets showing a page, and the CPU all
// of them use while idle (the program waiting in a 50 ms event loop, as the
// designer does). Run under xvfb-run from the build tree (the helper lies
// beside it in bin/). An address as argument is shown instead of a local
// page (the design forms show a web site).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/webview.h"
#include "platform/windows.h"
#include "process_figures.h"

namespace {

constexpr int64_t kWindow = 1;
constexpr int kCounts[] = {1, 20};
constexpr int kColumns = 5;
constexpr int kCell = 150;
constexpr int kReadyMs = 60000;
constexpr int kSettleMs = 3000;
constexpr int kIdleSamples = 5;
constexpr int kIdleSampleMs = 3000;
constexpr int64_t kLoopWaitMs = 50;

using Clock = std::chrono::steady_clock;

std::set<int64_t> OurProcesses() {
  std::set<int64_t> all;
  benchproc::Tree(getpid(), all);
  return all;
}

int64_t TreeTicks() {
  int64_t sum = 0;
  for (int64_t pid : OurProcesses()) sum += benchproc::CpuTicks(pid);
  return sum;
}

void RunLoopFor(int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) pb::WaitWindowEvent(kLoopWaitMs);
}

bool AllLoaded(int count) {
  for (int i = 0; i < count; ++i)
    if (pb::WebGadgetLoadCount(i + 1) < 1) return false;
  return true;
}

void Measure(int count, const std::string& page) {
  const int rows = (count + kColumns - 1) / kColumns;
  pb::OpenWindow(kWindow, 0, 0, kColumns * kCell, rows * kCell, "web_bench");
  for (int i = 0; i < count; ++i)
    pb::WebGadget(i + 1, (i % kColumns) * kCell, (i / kColumns) * kCell, kCell, kCell, page);
  auto end = Clock::now() + std::chrono::milliseconds(kReadyMs);
  while (!AllLoaded(count) && Clock::now() < end) pb::WaitWindowEvent(kLoopWaitMs);
  if (!AllLoaded(count)) std::printf("%2d web gadgets: not all pages loaded in %d ms\n", count, kReadyMs);
  RunLoopFor(kSettleMs);

  std::set<int64_t> processes = OurProcesses();
  int64_t pss = 0;
  for (int64_t pid : processes) pss += benchproc::MemoryKiB(pid, "smaps_rollup", "Pss:");
  std::vector<double> idle;
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (int s = 0; s < kIdleSamples; ++s) {
    int64_t before = TreeTicks();
    auto start = Clock::now();
    RunLoopFor(kIdleSampleMs);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    idle.push_back(100.0 * static_cast<double>(TreeTicks() - before) / ticksPerSecond / seconds);
  }
  std::sort(idle.begin(), idle.end());
  std::printf(
      "%2d web gadgets: %3zu processes, PSS %7.1f MiB in all; idle CPU of all %.2f %% of a core (min of %d "
      "samples of %d ms; median %.2f %%)\n",
      count, processes.size(), static_cast<double>(pss) / 1024.0, idle.front(), kIdleSamples, kIdleSampleMs,
      idle[idle.size() / 2]);
  std::fflush(stdout);
  pb::CloseWindow(kWindow);
  // The helper ends from the idle loop once the last gadget is gone.
  RunLoopFor(kSettleMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "web_bench: no display\n");
    return 1;
  }
  char dir[] = "/tmp/velmora-web-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string file = std::string(dir) + "/page.htm";
  std::ofstream(file) << "<html><head><title>Bench</title></head><body><h1>A page</h1><p>Some text, "
                         "<a href=\"page.htm\">a link</a>.</p></body></html>\n";
  const std::string address = argc > 1 ? argv[1] : "file://" + file;
  for (int count : kCounts) Measure(count, address);
  unlink(file.c_str());
  rmdir(dir);
  return 0;
}
