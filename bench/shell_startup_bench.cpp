// The designer's start-up under a display. First from exec: the whole
// designer (every part, startup_probe) started as a program until its first
// main-loop pass, the fastest and the median of several starts. Then inside
// this process from the toolkit's start to the first pass, with the windows
// opened and placed and the toolbox filled; the editor's parts are those
// linked into this program (none here), so that figure is the shell's own
// share. Run under xvfb-run.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_projects.h"
#include "model/designer_state.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/designer.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr int kStarts = 9;

// Milliseconds from exec of the probe to its line at the first main-loop
// pass (its exit is not counted); negative when it did not get there.
double startFromExec(const std::string& probe, const std::string& dir) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(probe.c_str(), probe.c_str(), dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char c = 0;
  const bool got = pid > 0 && read(out[0], &c, 1) == 1;
  const double ms = msSince(start);
  close(out[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return got ? ms : -1;
}

void reportStartsFromExec(const std::string& dir) {
  const std::string probe = pb::GetPathPart(pb::ProgramFilename()) + "startup_probe";
  std::vector<double> runs;
  for (int i = 0; i < kStarts; ++i) {
    const double ms = startFromExec(probe, dir);
    if (ms < 0) {
      std::printf("designer from exec: %s did not reach its main loop\n", probe.c_str());
      return;
    }
    runs.push_back(ms);
  }
  std::sort(runs.begin(), runs.end());
  std::printf("designer from exec to its first main-loop pass: fastest %.1f ms, median %.1f ms (%d starts)\n",
              runs.front(), runs[runs.size() / 2], kStarts);
}

}  // namespace

int main(int argc, char** argv) {
  const BenchDesignerDirectory dir;
  if (!dir.ok()) return 1;
  reportStartsFromExec(dir.path());

  const auto start = std::chrono::steady_clock::now();
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "shell_startup_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  const double toolkit = msSince(start);
  if (!DesignerStartup()) return 1;
  const double firstPass = msSince(start);
  MainLoopPass();

  const auto again = std::chrono::steady_clock::now();
  DesignerStartup();
  const double warm = msSince(again);

  std::printf("designer start-up to the first main-loop pass: %.1f ms (toolkit start %.1f ms)\n", firstPass, toolkit);
  std::printf("a second start-up in the same process:       %.1f ms\n", warm);
  return 0;
}
