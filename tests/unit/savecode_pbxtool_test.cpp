// pbxtool save: Save Code from the command line, on project files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "temp_dir.h"

using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;

namespace {

const std::string kTool = std::string(VELMORA_BIN) + "/pbxtool";
const std::string kLogin = std::string(VELMORA_FIXTURES) + "/projects/login.pbx";
// login.pbx with its gadget Button_1 replaced by Button_10.
const std::string kLoginChanged = std::string(VELMORA_FIXTURES) + "/savecode/login_changed.pbx";

struct ToolRun {
  int rc;
  std::string out;
};

// Runs the tool through the shell with stdout captured in a file inside `dir` and stderr
// discarded, so `out` holds only stdout. A tool ended by a signal yields rc -1, which never equals
// the 0, 1 or 2 the tests expect.
ToolRun run(const std::string& args, const TempDir& dir) {
  const std::string outFile = dir / "stdout.txt";
  int status = std::system((kTool + " " + args + " >" + outFile + " 2>/dev/null").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(outFile)};
}

// Counts occurrences, overlapping ones included, because each search resumes one byte after the
// last hit: "aaa" holds "aa" twice.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(PbxtoolSave, NewFileThenUpdatesOfTheEventLoop) {
  TempDir dir;
  const std::string code = dir / "gui.pb", generated = dir / "generated.pb";
  // A code file that does not exist is written new, as generate writes it.
  ASSERT_EQ(run("save " + kLogin + " " + code + " --mode 3", dir).rc, 0);
  // The generate command's output is the reference: a save to a missing code file must produce the
  // same bytes.
  ASSERT_EQ(run("generate " + kLogin + " " + generated, dir).rc, 0);
  EXPECT_EQ(readBytes(code), readBytes(generated));

  // The user's code in the branch of Button_0 and in the first block.
  std::string bytes = readBytes(code);
  const std::string branch = "      ElseIf EventGadget = #Button_0\n";
  ASSERT_NE(bytes.find(branch), std::string::npos);
  // A user line goes right after Button_0's branch head inside the event loop, and a user
  // procedure right after the first block's opening marker.
  bytes.insert(bytes.find(branch) + branch.size(), "        LogIn()\n");
  const std::string first = ";-> Add first block of manual code after here\n";
  bytes.insert(bytes.find(first) + first.size(), "Procedure LogIn()\nEndProcedure\n");
  writeBytes(code, bytes);

  // The same project the file came from: the tool reports nothing added or removed, exits 0 and
  // leaves the edited bytes alone.
  ToolRun unchanged = run("save " + kLogin + " " + code + " --mode 3", dir);
  EXPECT_EQ(unchanged.rc, 0);
  EXPECT_EQ(unchanged.out, "No objects have been added or removed\n\nTherefore your codefile will not be altered!\n");
  EXPECT_EQ(readBytes(code), bytes);

  // The changed project swaps Button_1 for Button_10, so mode 3 merges silently. It saves the
  // pre-merge bytes as gui.org, drops Button_1's branch, adds one for Button_10 and keeps both
  // pieces of user code.
  ToolRun merged = run("save " + kLoginChanged + " " + code + " --mode 3", dir);
  EXPECT_EQ(merged.rc, 0);
  EXPECT_EQ(merged.out, "");
  EXPECT_EQ(readBytes(dir / "gui.org"), bytes);
  const std::string after = readBytes(code);
  EXPECT_EQ(count(after, "EventGadget = #Button_1\n"), 0u);
  EXPECT_EQ(count(after, "ElseIf EventGadget =  #Button_10\n"), 1u);
  EXPECT_EQ(count(after, "#Button_0\n        LogIn()\n"), 1u);
  EXPECT_EQ(count(after, "Procedure LogIn()\nEndProcedure\n"), 1u);

  // Update except the event loop: the loop stays, the file is backed up.
  EXPECT_EQ(run("save " + kLogin + " " + code + " --mode 2", dir).rc, 0);
  // Mode 2 backs the previous file up as gui.old and regenerates the procedures from login.pbx, so
  // Button_1's gadget creation is back.
  EXPECT_EQ(readBytes(dir / "gui.old"), after);
  EXPECT_NE(readBytes(code).find("ButtonGadget(#Button_1,"), std::string::npos);
}

TEST(PbxtoolSave, UpdateWithoutEventLoopOfAMissingFile) {
  TempDir dir;
  // With --mode noloop on a missing file, no event loop is written and an empty gui.old is
  // expected.
  ASSERT_EQ(run("save " + kLogin + " " + dir / "gui.pb --mode noloop", dir).rc, 0);
  EXPECT_EQ(readBytes(dir / "gui.old"), "");
  const std::string code = readBytes(dir / "gui.pb");
  EXPECT_EQ(code.find("WaitWindowEvent"), std::string::npos);
  // 47 is the length of the second block's opening marker plus its line end, so the file must end
  // exactly with that marker.
  EXPECT_EQ(code.substr(code.size() - 47), ";-> Add second block of manual code after here\n");
}

TEST(PbxtoolSave, ReportsFilesItCannotUpdateAndBadArguments) {
  TempDir dir;
  const std::string mine = dir / "mine.pb";
  writeBytes(mine, "OpenWindow(0, 0, 0, 100, 100, \"mine\")\n");
  // A file without the generator's markers is refused in mode 2: exit 1, the reason on stdout, the
  // bytes untouched.
  ToolRun refused = run("save " + kLogin + " " + mine + " --mode 2", dir);
  EXPECT_EQ(refused.rc, 1);
  EXPECT_EQ(refused.out,
            "It seems, the selected PureBasic code file\nis not compatible with this version of Velmora!\n\nThe file "
            "is left as it is: its enumeration markers are missing, doubled or out of order\n");
  EXPECT_EQ(readBytes(mine), "OpenWindow(0, 0, 0, 100, 100, \"mine\")\n");
  // Exit 2 is for bad arguments, an unknown mode (5) or no --mode at all; a missing project file
  // gives exit 1 instead.
  EXPECT_EQ(run("save " + kLogin + " " + mine + " --mode 5", dir).rc, 2);
  EXPECT_EQ(run("save " + kLogin + " " + mine, dir).rc, 2);
  EXPECT_EQ(run("save " + dir / "missing.pbx " + mine + " --mode 4", dir).rc, 1);
}

// A write-protected code file in a writable directory is never replaced, in
// any mode: reported, exit 1, no backup. Also as an ordinary user (nobody)
// when the tests run as root and can switch to one.
TEST(PbxtoolSave, WriteProtectedCodeFileStaysInEveryMode) {
  TempDir dir;
  const std::string code = dir / "gui.pb";
  ASSERT_EQ(run("save " + kLogin + " " + code + " --mode 4", dir).rc, 0);
  const std::string before = readBytes(code);
  // The second run as nobody needs root, to chown, and setpriv, to drop privileges; without both,
  // only the first run per mode happens.
  const bool asNobody = geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0;
  constexpr uid_t kNobody = 65534;
  for (const char* mode : {"2", "3", "4", "noloop"}) {
    // Set inside the loop because the nobody branch chowns the file. Root can write a 0444 file
    // anyway, so the tool itself must refuse.
    ASSERT_EQ(chmod(code.c_str(), 0444), 0);
    ToolRun r = run("save " + kLoginChanged + " " + code + " --mode " + mode, dir);
    EXPECT_EQ(r.rc, 1) << mode;
    EXPECT_NE(r.out.find("Save Code " + code), std::string::npos) << mode << ": " << r.out;
    EXPECT_EQ(readBytes(code), before) << mode;
    if (asNobody) {
      // The directory goes to nobody as well, so that user can write the directory and only the
      // file's mode forbids the save.
      ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(chown(code.c_str(), kNobody, kNobody), 0);
      const std::string out = dir / "nobody.txt";
      const int status = std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups " + kTool + " save " +
                                      kLoginChanged + " " + code + " --mode " + mode + " >" + out + " 2>/dev/null")
                                         .c_str());
      EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << mode;
      EXPECT_NE(readBytes(out).find("Save Code " + code), std::string::npos) << mode << ": " << readBytes(out);
      EXPECT_EQ(readBytes(code), before) << mode;
    }
    // No backup appears either: neither gui.old nor gui.org exists after any refused mode.
    EXPECT_NE(access((dir / "gui.old").c_str(), F_OK), 0) << mode;
    EXPECT_NE(access((dir / "gui.org").c_str(), F_OK), 0) << mode;
  }
  // Writable again, the same command updates it.
  ASSERT_EQ(chmod(code.c_str(), 0644), 0);
  // Mode 2 with the changed project on the writable file must succeed and change its bytes.
  EXPECT_EQ(run("save " + kLoginChanged + " " + code + " --mode 2", dir).rc, 0);
  EXPECT_NE(readBytes(code), before);
}
