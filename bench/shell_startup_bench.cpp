// The designer's start-up under a display. First from exec: the whole
// designer (every part, startup_probe) started as a program, timed to where
// its main loop begins and to its windows drawn, the fastest and the median
// of several starts, in turn with bare_startup_probe (the same windows in
// bare GTK+ 2: the toolkit's floor) and compared by their minima. With the
// path of another probe as argument (one built from other sources), it is
// started in turn with them and compared too.
// Then inside this process, from the toolkit's start to the main loop: the
// whole start-up again (every part installed as the probe does, windows
// opened and placed, toolbox filled), without the cost of exec and loading
// the program. Run under xvfb-run.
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

constexpr int kStarts = 11;

// Milliseconds from exec of a probe to each line it writes: where the main
// loop begins, and its windows drawn.
struct StartTimes {
  double MainLoop = -1;
  double Painted = -1;
};

// Reads up to the next line end; false at the end of the pipe.
bool readLine(int fd) {
  char c = 0;
  while (read(fd, &c, 1) == 1)
    if (c == '\n') return true;
  return false;
}

StartTimes startFromExec(const std::string& probe, const std::string& dir) {
  StartTimes t;
  int out[2];
  if (pipe(out) != 0) return t;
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
  if (pid > 0 && readLine(out[0])) {
    t.MainLoop = msSince(start);
    if (readLine(out[0])) t.Painted = msSince(start);
  }
  close(out[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return t;
}

struct Samples {
  std::string Label, Probe;
  std::vector<double> MainLoop, Painted;
};

double fastest(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void print(const Samples& s) {
  std::printf("%s from exec: to its main loop fastest %.1f ms, median %.1f ms; drawn fastest %.1f ms, median %.1f ms\n",
              s.Label.c_str(), fastest(s.MainLoop), median(s.MainLoop), fastest(s.Painted), median(s.Painted));
}

// Every probe started kStarts times, in turn, so that the machine's load
// falls alike on each.
bool reportStartsFromExec(const std::string& dir, const std::string& reference) {
  const std::string here = pb::GetPathPart(pb::ProgramFilename());
  std::vector<Samples> probes{{"designer", here + "startup_probe", {}, {}},
                              {"bare GTK+ 2, the same windows", here + "bare_startup_probe", {}, {}}};
  if (!reference.empty()) probes.push_back({"reference " + reference, reference, {}, {}});
  for (int i = 0; i < kStarts; ++i) {
    for (Samples& s : probes) {
      const StartTimes t = startFromExec(s.Probe, dir);
      if (t.Painted < 0) {
        std::printf("%s from exec: %s did not reach its main loop and draw\n", s.Label.c_str(), s.Probe.c_str());
        return false;
      }
      s.MainLoop.push_back(t.MainLoop);
      s.Painted.push_back(t.Painted);
    }
  }
  std::printf("%d starts each, interleaved\n", kStarts);
  for (const Samples& s : probes) print(s);
  for (std::size_t i = 1; i < probes.size(); ++i)
    std::printf("designer / %s, fastest: to the main loop %.2f, drawn %.2f\n", probes[i].Label.c_str(),
                fastest(probes[0].MainLoop) / fastest(probes[i].MainLoop),
                fastest(probes[0].Painted) / fastest(probes[i].Painted));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const BenchDesignerDirectory dir;
  if (!dir.ok()) return 1;
  if (!reportStartsFromExec(dir.path(), argc > 1 ? argv[1] : "")) return 1;

  InstallDesignerParts();
  const auto start = std::chrono::steady_clock::now();
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "shell_startup_bench: no display (run it under xvfb-run)\n");
    return 1;
  }
  const double toolkit = msSince(start);
  if (!DesignerStartup()) return 1;
  const double mainLoop = msSince(start);
  MainLoopPass();

  const auto again = std::chrono::steady_clock::now();
  DesignerStartup();
  const double warm = msSince(again);

  std::printf("designer start-up to the main loop: %.1f ms (toolkit start %.1f ms)\n", mainLoop, toolkit);
  std::printf("a second start-up in the same process: %.1f ms\n", warm);
  return 0;
}
