// The web gadgets' cost: processes and memory (PSS, shared pages split
// among their users) of this program with its web view helper and WebKit's
// processes, for 1 and for 20 web gadgets showing a page, and the CPU all
// of them use at rest (the program waiting in a 50 ms event loop, as the
// designer does), over one window of 30 s: pages that wake up now and then
// show in a long window, not in the quietest of several short ones. Pages
// go on working for a while after they report loaded (a site that cannot be
// reached shows an error page, and WebKit stays busy for seconds after it),
// so the window starts once all of them together used less than 1 % of a
// core over 3 s, and the time that took is printed too. The
// page is the address every web gadget on a design form shows, or the
// address given as argument. Run under xvfb-run from the build tree (the
// helper lies beside it in bin/).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "editor/design_forms.h"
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
constexpr int kRestProbeMs = 3000;
constexpr double kRestPercent = 1.0;
constexpr int kRestWaitMs = 60000;
constexpr int kIdleWindowMs = 30000;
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

// Percent of a core all our processes used while the loop ran `ms`.
double CpuPercentOver(int ms) {
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  const int64_t before = TreeTicks();
  const auto start = Clock::now();
  RunLoopFor(ms);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * static_cast<double>(TreeTicks() - before) / ticksPerSecond / seconds;
}

// Seconds until the pages are at rest (see the top), or -1 when they were
// not within kRestWaitMs.
double SecondsToRest() {
  const auto start = Clock::now();
  const auto end = start + std::chrono::milliseconds(kRestWaitMs);
  while (CpuPercentOver(kRestProbeMs) >= kRestPercent)
    if (Clock::now() >= end) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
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
  const double toRest = SecondsToRest();

  std::set<int64_t> processes = OurProcesses();
  int64_t pss = 0;
  for (int64_t pid : processes) pss += benchproc::MemoryKiB(pid, "smaps_rollup", "Pss:");
  const double idle = CpuPercentOver(kIdleWindowMs);
  std::printf("%2d web gadgets: %3zu processes, PSS %7.1f MiB in all; at rest %.2f %% of a core (all of them, %d s",
              count, processes.size(), static_cast<double>(pss) / 1024.0, idle, kIdleWindowMs / 1000);
  if (toRest < 0)
    std::printf("; not at rest %d s after loading)\n", kRestWaitMs / 1000);
  else
    std::printf(", at rest %.0f s after loading)\n", toRest);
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
  const std::string address = argc > 1 ? argv[1] : kWebHomePage;
  std::printf("web gadgets showing %s\n", address.c_str());
  for (int count : kCounts) Measure(count, address);
  return 0;
}
