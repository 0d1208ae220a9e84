// F1 in the designer starts the real help viewer, once.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/programs.h"
#include "platform/windows.h"
#include "shell/designer.h"
#include "shell/external_programs.h"
#include "shell_test_support.h"
#include "web_test_support.h"

using shelltest::DesignerDir;

namespace {

// Help viewers whose parent is this process.
int ViewersRunning() {
  int count = 0;
  DIR* proc = opendir("/proc");
  // Returns -1 when /proc cannot be opened, so the checks against 1 and 0 below fail instead of
  // counting nothing.
  if (!proc) return -1;
  while (dirent* e = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    // Entries without a readable stat file, such as ".", are skipped here.
    if (!std::getline(stat, line)) continue;
    // The name sits in parentheses and may hold spaces or ')', so the last ')' ends it; for "123
    // (VelmoraHelp) S 456 …" the scan reads state 'S' and parent 456.
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::string name = line.substr(open + 1, close - open - 1);
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2) continue;
    // Zombies are left out: a viewer that was killed but not yet reaped still has an entry.
    if (name == "VelmoraHelp" && parent == getpid() && state != 'Z') ++count;
  }
  closedir(proc);
  return count;
}

TEST(ShellHelp, F1StartsTheViewerOnce) {
  ASSERT_TRUE(shelltest::StartGui()) << "no display";
  DesignerDir designer;
  designer.writeCfg();
  // The viewer finds its helper and its pages beside its real path.
  ASSERT_EQ(symlink(VELMORA_BIN "/VelmoraHelp", (designer.dir / "VelmoraHelp").c_str()), 0);
  ASSERT_TRUE(DesignerStartup());
  guitest::Drain();
  // Cleared so that the wait below sees only the viewer this F1 starts.
  HelpProgram = 0;

  guitest::FocusWindow(pb::WindowID(0));
  guitest::Xdo("key F1");
  ASSERT_TRUE(webtest::PassUntil([] { return HelpProgram != 0; }, 5000, [] { MainLoopPass(); }));
  const int64_t first = HelpProgram;
  ASSERT_TRUE(webtest::PassUntil([] { return guitest::Xdo("search --onlyvisible --name '^Help$' >/dev/null"); },
                                 webtest::kReadyMs, [] { MainLoopPass(); }))
      << "the viewer shows its window";

  guitest::FocusWindow(pb::WindowID(0));
  guitest::Xdo("key F1");
  // Always runs the loop the full 500 ms, giving a second F1 time to start another viewer if it
  // would.
  webtest::PassUntil([] { return false; }, 500, [] { MainLoopPass(); });
  EXPECT_EQ(HelpProgram, first);
  EXPECT_EQ(ViewersRunning(), 1);

  // Killed (as Load Project and Quit do), the viewer takes its helper and
  // WebKit's processes with it.
  std::vector<int64_t> tree;
  // Taken while the viewer runs, so the later check also covers its children.
  webtest::ProcessTree(pb::ProgramID(HelpProgram), tree);
  EXPECT_GE(tree.size(), 2u) << "the viewer and its helper";
  StopHelpViewer();
  EXPECT_TRUE(webtest::PassUntil([] { return ViewersRunning() == 0; }, 5000, [] { MainLoopPass(); }));
  EXPECT_TRUE(webtest::PassUntil(
      [&] {
        // A single survivor keeps the wait going until the 5000 ms run out.
        for (int64_t pid : tree)
          if (!webtest::ProcessGone(pid)) return false;
        return true;
      },
      5000, [] { MainLoopPass(); }));
}

}  // namespace
