// Starting, watching, stopping and reaping programs.
#include "platform/programs.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

using namespace pb;
using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;

namespace {

// Our child processes from /proc: all of them, or only the zombies.
int childProcesses(bool zombiesOnly) {
  int n = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return -1;
  while (dirent* e = readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    // A process may end between the listing and the read: plain read(2)
    // then fails with ESRCH, where a stream would throw.
    const int fd = open((std::string("/proc/") + e->d_name + "/stat").c_str(), O_RDONLY);
    if (fd < 0) continue;
    char buf[512];
    const ssize_t got = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (got <= 0) continue;
    const std::string stat(buf, static_cast<std::size_t>(got));
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) != 2) continue;
    if (ppid == getpid() && (!zombiesOnly || state == 'Z')) ++n;
  }
  closedir(proc);
  return n;
}

// Polls until `done` holds, for at most five seconds.
bool eventually(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool processExists(int64_t pid) { return access(("/proc/" + std::to_string(pid)).c_str(), F_OK) == 0; }

}  // namespace

TEST(Programs, SplitParameters) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    V want;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"a b", {"a", "b"}},
      {"  a   b  ", {"a", "b"}},
      {"\"/my dir/file.pb\" -x", {"/my dir/file.pb", "-x"}},
      {"x\"a b\"y", {"xa by"}},
      {"\"\" z", {"", "z"}},
      {"\"open end", {"open end"}},
      {"a\tb", {"a\tb"}},  // only blanks separate
  };
  for (const Case& c : cases) EXPECT_EQ(SplitParameters(c.text), c.want) << c.text;
}

TEST(Programs, KilledProgramEndsAndIsReaped) {
  int64_t h = RunProgram("sleep", "30", "", PB_Program_Open);
  ASSERT_NE(h, 0);
  EXPECT_EQ(IsProgram(h), 1);
  EXPECT_EQ(ProgramRunning(h), 1);
  const int64_t pid = ProgramID(h);
  ASSERT_GT(pid, 0);
  KillProgram(h);
  EXPECT_TRUE(eventually([&] { return ProgramRunning(h) == 0; }));
  EXPECT_FALSE(processExists(pid));  // reaped: no zombie left
  EXPECT_EQ(IsProgram(h), 1);        // the handle stays open until closed
  EXPECT_EQ(ProgramExitCode(h), 128 + 9);
  KillProgram(h);  // ended: its pid is not ours any more, nothing is sent
  CloseProgram(h);
  EXPECT_EQ(IsProgram(h), 0);

  // An ended program is reaped by the layer's thread, without being asked.
  int64_t quick = RunProgram("sh", "-c \"exit 7\"", "", PB_Program_Open);
  ASSERT_NE(quick, 0);
  const int64_t quickPid = ProgramID(quick);
  EXPECT_TRUE(eventually([&] { return !processExists(quickPid); }));
  EXPECT_EQ(ProgramRunning(quick), 0);
  EXPECT_EQ(ProgramExitCode(quick), 7);
  CloseProgram(quick);
}

TEST(Programs, WaitingRunGetsItsOwnExitWhileTheReaperRuns) {
  int64_t background = RunProgram("sleep", "30", "", PB_Program_Open);  // keeps the reaper busy
  ASSERT_NE(background, 0);
  for (int i = 0; i < 20; ++i) {
    int64_t h = RunProgram("sh", "-c \"exit " + std::to_string(i + 1) + "\"", "", PB_Program_Wait | PB_Program_Open);
    ASSERT_NE(h, 0);
    EXPECT_EQ(ProgramRunning(h), 0);
    EXPECT_EQ(ProgramExitCode(h), i + 1);
    CloseProgram(h);
  }
  TempDir dir;
  EXPECT_NE(RunProgram("sh", "-c \"echo done > out\"", dir.path(), PB_Program_Wait), 0);
  EXPECT_EQ(readBytes(dir / "out"), "done\n");  // it had ended when the call returned
  EXPECT_EQ(ProgramRunning(background), 1);
  KillProgram(background);
  CloseProgram(background);
}

TEST(Programs, ParametersAndWorkingDirectory) {
  TempDir dir;
  ASSERT_NE(RunProgram("/bin/sh", "-c \"echo $# $2 > out\" x a \"b c\" d", dir.path(), PB_Program_Wait), 0);
  EXPECT_EQ(readBytes(dir / "out"), "3 b c\n");

  // A relative program name is found from the caller's directory, even
  // though the program runs in another one.
  const std::string script = dir / "where.sh";
  writeBytes(script, "#!/bin/sh\npwd > \"$1\"\n");
  chmod(script.c_str(), 0755);
  char* cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  EXPECT_NE(RunProgram("./where.sh", dir / "pwd.txt", "/", PB_Program_Wait), 0);
  ASSERT_EQ(chdir(cwd), 0);
  free(cwd);
  EXPECT_EQ(readBytes(dir / "pwd.txt"), "/\n");
}

TEST(Programs, WhatCannotStartGivesZero) {
  TempDir dir;
  writeBytes(dir / "plain.txt", "not a program");
  for (const std::string& program : {std::string("velmora-no-such-program"), std::string("/no/such/program"),
                                     dir.path(), dir / "plain.txt", std::string()}) {
    for (int flags : {0, int{PB_Program_Wait}, int{PB_Program_Open}})
      EXPECT_EQ(RunProgram(program, "", "", flags), 0) << program << " flags " << flags;
  }
  EXPECT_EQ(RunProgram("true", "", dir / "no/such/dir", PB_Program_Open), 0);

  for (int64_t unknown : {int64_t{0}, int64_t{987654}, int64_t{-1}}) {
    EXPECT_EQ(IsProgram(unknown), 0);
    EXPECT_EQ(ProgramRunning(unknown), 0);
    EXPECT_EQ(ProgramExitCode(unknown), 0);
    EXPECT_EQ(ProgramID(unknown), 0);
    KillProgram(unknown);
    CloseProgram(unknown);
  }
}

TEST(Programs, ProgramsWithoutAHandleLeaveNoZombie) {
  EXPECT_NE(RunProgram("true", "", "", 0), 0);
  int64_t h = RunProgram("sleep", "0.1", "", PB_Program_Open);
  ASSERT_NE(h, 0);
  CloseProgram(h);  // released while it runs: still reaped when it ends
  EXPECT_EQ(IsProgram(h), 0);
  EXPECT_TRUE(eventually([] { return childProcesses(false) == 0; }));
  EXPECT_EQ(childProcesses(true), 0);
}
