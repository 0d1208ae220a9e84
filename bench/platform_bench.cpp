// The GUI half of the runtime layer under load: building 500 and 2,000
// buttons in one visible window, one by one with the queue drained after
// each (as the designer builds a form), with and without a hidden rebuild
// of the gadget area; and the CPU an idle WaitWindowEvent(50) loop uses.
//
//   platform_bench [--idle-seconds N] [--skip-slow]
//
// --skip-slow leaves out the one-by-one build of 2,000 buttons in a
// visible area, which takes tens of seconds.
#include <gtk/gtk.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

using namespace pb;

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double cpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void drain() {
  while (WindowEvent() != 0) {
  }
}

// Until everything is laid out and drawn.
void settle() {
  drain();
  gdk_window_process_all_updates();
  gdk_flush();
  drain();
}

void openWindow() {
  OpenWindow(1, 0, 0, 1500, 1000, "bench", PB_Window_SystemMenu);
  settle();
}

// Buttons on a grid, each followed by draining the queue.
void makeButtons(int count) {
  for (int i = 0; i < count; ++i) {
    ButtonGadget(i, (i % 36) * 41, (i / 36) * 17, 40, 16, std::to_string(i));
    drain();
  }
}

double build(int count, bool hidden) {
  openWindow();
  auto start = std::chrono::steady_clock::now();
  if (hidden) BeginGadgetAreaBuild(1);
  makeButtons(count);
  if (hidden) EndGadgetAreaBuild(1);
  settle();
  double took = seconds(std::chrono::steady_clock::now() - start);
  CloseWindow(1);
  settle();
  return took;
}

void idle(int secondsToWait) {
  openWindow();
  for (int i = 0; i < 20; ++i) ButtonGadget(i, i * 50, 10, 45, 25, "b");
  settle();
  int zeros = 0, inputs = 0, events = 0;
  double cpu0 = cpuSeconds();
  auto start = std::chrono::steady_clock::now();
  auto end = start + std::chrono::seconds(secondsToWait);
  while (std::chrono::steady_clock::now() < end) {
    int64_t e = WaitWindowEvent(50);
    if (e == 0)
      ++zeros;
    else if (e < 0)
      ++inputs;
    else
      ++events;
  }
  double wall = seconds(std::chrono::steady_clock::now() - start);
  double cpu = cpuSeconds() - cpu0;
  std::printf(
      "idle WaitWindowEvent(50) for %.1f s: CPU %.3f s = %.2f%% of a core (%d time-outs, %d inputs, %d events)\n", wall,
      cpu, 100.0 * cpu / wall, zeros, inputs, events);
  CloseWindow(1);
}

}  // namespace

int main(int argc, char** argv) {
  int idleSeconds = 10;
  bool skipSlow = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--idle-seconds") && i + 1 < argc) idleSeconds = std::atoi(argv[++i]);
    if (!std::strcmp(argv[i], "--skip-slow")) skipSlow = true;
  }
  if (!InitGui(&argc, &argv)) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  for (int count : {500, 2000}) {
    std::printf("%5d buttons, hidden rebuild:  %7.3f s\n", count, build(count, true));
    std::fflush(stdout);
    if (count > 500 && skipSlow) continue;
    std::printf("%5d buttons, one by one shown: %7.3f s\n", count, build(count, false));
    std::fflush(stdout);
  }
  idle(idleSeconds);
  return 0;
}
