// pbxtool as the tests and users run it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "temp_dir.h"

using testutil::readBytes;
using testutil::TempDir;

namespace {

// Built from compile definitions, so the tests run the pbxtool of the same build; kFixtures ends
// in a slash so a bare fixture name can be appended.
const std::string kTool = std::string(VELMORA_BIN) + "/pbxtool";
const std::string kFixtures = std::string(VELMORA_FIXTURES) + "/projects/";

// Exit code of the command (-1 when a signal ended it); its standard error
// in *err, its standard output in *out. `limits` go before it in the shell
// (`ulimit -f 1`).
int run(const std::string& args, const TempDir& dir, std::string* err = nullptr, std::string* out = nullptr,
        const std::string& limits = "") {
  // Every call writes into the same two files in dir, so each run overwrites the last capture;
  // callers see it only through err and out.
  const std::string errFile = dir / "stderr.txt", outFile = dir / "stdout.txt";
  const std::string command = kTool + " " + args + " >" + outFile + " 2>" + errFile;
  // With limits, bash applies them to itself and then execs pbxtool, so the limit holds for the
  // tool and the tool's own exit or signal becomes the status std::system returns.
  const int status =
      std::system(limits.empty() ? command.c_str() : ("bash -c '" + limits + "; exec " + command + "'").c_str());
  if (err) *err = readBytes(errFile);
  if (out) *out = readBytes(outFile);
  // std::system returns a wait status: an ordinary exit gives the tool's code, while a signal,
  // such as SIGXFSZ when a write passes `ulimit -f`, gives -1, which keeps a kill apart from a
  // reported failure (exit 1).
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Hidden files in the directory: a cut scratch file would be one.
std::vector<std::string> hiddenFiles(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* d = opendir(directory.c_str())) {
    // readdir also lists "." and "..", which start with a dot but are not files, so they are
    // skipped and an empty result means no hidden files.
    while (const dirent* e = readdir(d))
      if (e->d_name[0] == '.' && std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

std::string refusal(const testutil::SpecialFile& f, int megabytes) {
  // The whole standard error is compared, so this text must match pbxtool's message exactly;
  // megabytes is the size limit the caller gave SpecialFiles for that kind of file, e.g. 256 for
  // projects, 1 for preferences, 64 for icons.
  return f.TooLarge ? f.Path + " is larger than " + std::to_string(megabytes) +
                          " MB, more than such a file ever holds, and was not read."
                    : f.Path + " is not a regular file (it is a directory, a pipe or a device) and was not read.";
}

}  // namespace

TEST(Pbxtool, RoundtripOfADesignerFileIsByteForByte) {
  TempDir dir;
  // handedited.expected.pbx is the canonical form of the hand-edited fixture, so it must itself
  // come back unchanged.
  for (const char* name : {"login.pbx", "addressbook.pbx", "newproject.pbx", "handedited.expected.pbx"}) {
    SCOPED_TRACE(name);
    std::string out = dir / name;
    ASSERT_EQ(run("roundtrip " + kFixtures + name + " " + out, dir), 0);
    EXPECT_EQ(readBytes(out), readBytes(kFixtures + name));
  }
}

TEST(Pbxtool, HandEditedFileBecomesCanonical) {
  TempDir dir;
  std::string once = dir / "once.pbx", twice = dir / "twice.pbx";
  ASSERT_EQ(run("roundtrip " + kFixtures + "handedited.pbx " + once, dir), 0);
  EXPECT_EQ(readBytes(once), readBytes(kFixtures + "handedited.expected.pbx"));
  // Feeding the canonical output back in must give the same bytes, which shows the canonical form
  // is a fixed point.
  ASSERT_EQ(run("roundtrip " + once + " " + twice, dir), 0);
  EXPECT_EQ(readBytes(twice), readBytes(once));
}

TEST(Pbxtool, ReportsWhatItCannotDo) {
  TempDir dir;
  std::string err;
  // The input is missing: a nonzero exit and exactly one line naming it.
  EXPECT_NE(run("roundtrip " + dir / "missing.pbx " + dir / "out.pbx", dir, &err), 0);
  EXPECT_EQ(err, "Can't Open Projectfile " + dir / "missing.pbx" + "\n");
  EXPECT_NE(run("roundtrip " + kFixtures + "login.pbx " + dir / "no/dir/out.pbx", dir, &err), 0);
  EXPECT_EQ(err, "Can't Create Projectfile " + dir / "no/dir/out.pbx" + "\n");
  // A number beyond its field is clamped, reported, and the file written.
  const std::string wide = dir / "wide.pbx";
  { std::ofstream(wide) << "[Objects]\nObject_0 = \t1\tForm_0\t100\t0\t0\t0\t0\t0\t0\t99999999999999999999\t400\n"; }
  // 99999999999999999999 exceeds the signed 64-bit range, so the width becomes
  // 9223372036854775807; the run still exits 0, and the warning counts the clamped numbers and
  // names the first object and field.
  EXPECT_EQ(run("roundtrip " + wide + " " + dir / "out.pbx", dir, &err), 0);
  EXPECT_EQ(err, wide +
                     ": 1 number in this file lay beyond the range of its field and became the nearest value that fits "
                     "(first at Object_0, Width).\n");
  EXPECT_NE(readBytes(dir / "out.pbx").find("\t9223372036854775807\t400"), std::string::npos);
  // Exit code 2 is used for usage errors, a missing argument or an unknown command, apart from 1
  // for files that fail.
  EXPECT_EQ(run("roundtrip", dir, &err), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);
  EXPECT_EQ(run("frobnicate a b", dir), 2);
}

TEST(Pbxtool, ProjectsPreferencesAndIconsThatAreNoRegularFileOrTooLargeAreRefusedUnread) {
  TempDir dir;
  std::string err, out;
  const std::string written = dir / "written";
  // 256 << 20 is 268435456 bytes, i.e. 256 MB, the project limit that refusal states.
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "in", 256 << 20)) {
    SCOPED_TRACE(f.What);
    EXPECT_EQ(run("roundtrip " + f.Path + " " + written, dir, &err), 1);
    EXPECT_EQ(err, "Can't Open Projectfile " + f.Path + "\n" + refusal(f, 256) + "\n");
    // A size of -1 means the output file was never created.
    EXPECT_EQ(pb::FileSize(written), -1);
  }
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "cfg", 1 << 20)) {
    SCOPED_TRACE(f.What);
    EXPECT_EQ(run("generate " + kFixtures + "login.pbx " + written + " --cfg " + f.Path, dir, &err), 1);
    EXPECT_EQ(err, "pbxtool generate: " + refusal(f, 1) + "\n");
    EXPECT_EQ(pb::FileSize(written), -1);
  }
  // The icon is copied into the image directory: the code is written, the
  // icon is not, and Save Code says why.
  const std::string cfg = dir / "images.cfg";
  // Points the image directory into dir, so the icon would be copied to dir/images/ plus the
  // icon's file name.
  testutil::writeBytes(cfg, "[VL_Directories]\nImg_Directory = " + dir / "images/" + "\n");
  mkdir((dir / "images").c_str(), 0700);
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "icon", 64 << 20)) {
    SCOPED_TRACE(f.What);
    // Save still exits 0 and writes the code; the icon failure is reported on standard output, not
    // standard error.
    EXPECT_EQ(run("save " + kFixtures + "login.pbx " + written + " --mode 4 --cfg " + cfg + " --icon " + f.Path, dir,
                  &err, &out),
              0);
    EXPECT_NE(out.find("The program icon could not be copied to " + dir / "images/" + pb::GetFilePart(f.Path) + "\n" +
                       refusal(f, 64) + "\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(pb::FileSize(dir / "images/" + pb::GetFilePart(f.Path)), -1);
    EXPECT_GT(pb::FileSize(written), 0);
    // Removed so the next special file's FileSize checks see only what that run wrote.
    pb::DeleteFile(written);
  }
}

TEST(Pbxtool, AFileSizeLimitFailsEveryWriteAndLeavesTheOldFile) {
  TempDir dir;
  const std::string project = kFixtures + "addressbook.pbx";  // larger than the limit in every form
  const std::string target = dir / "target";
  struct {
    const char* what;
    std::string args, error;
  } cases[] = {
      {"roundtrip", "roundtrip " + project + " " + target, "Can't Create Projectfile " + target + "\n"},
      {"generate", "generate " + project + " " + target, "Error: Save Code " + target + "\n"},
      {"save", "save " + project + " " + target + " --mode 4", "pbxtool save: " + target + " was not written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset before each case, so finding "old\n" afterwards shows the failed write did not replace
    // the file.
    testutil::writeBytes(target, "old\n");
    std::string err;
    // `ulimit -f 1` caps any file the tool writes at one block, smaller than every form of the
    // project.
    EXPECT_EQ(run(c.args, dir, &err, nullptr, "ulimit -f 1"), 1) << "reported, not killed by SIGXFSZ";
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(readBytes(target), "old\n");
    // Scratch files are hidden files, so an empty list shows the failed write removed its scratch
    // file.
    EXPECT_EQ(hiddenFiles(dir.path()), std::vector<std::string>{}) << "no cut scratch file is left";
  }
}

TEST(Pbxtool, WriteProtectedTargetsStayAndWhatKilledSavesLeftIsCleared) {
  TempDir dir;
  std::string err;
  // Refused also when the super-user runs it, as Save Code refuses a
  // write-protected code file.
  const std::string project = dir / "locked.pbx", program = dir / "locked.pb";
  for (const std::string& file : {project, program}) {
    testutil::writeBytes(file, "old\n");
    // Mode 0444 makes both targets read-only.
    chmod(file.c_str(), 0444);
  }
  EXPECT_EQ(run("roundtrip " + kFixtures + "login.pbx " + project, dir, &err), 1);
  EXPECT_EQ(err, "Can't Create Projectfile " + project + "\n");
  EXPECT_EQ(run("generate " + kFixtures + "login.pbx " + program, dir, &err), 1);
  EXPECT_EQ(err, "Error: Save Code " + program + "\n");
  // Both refused targets keep their old contents.
  EXPECT_EQ(readBytes(project), "old\n");
  EXPECT_EQ(readBytes(program), "old\n");

  // Scratch files that killed saves of a project left beside it go with
  // its next save.
  const std::string out = dir / "out.pbx";
  // Hidden files named after out.pbx with a six-character suffix, standing for what killed saves
  // left beside it.
  testutil::writeBytes(dir / ".out.pbx.k1LL3d", "cut");
  testutil::writeBytes(dir / ".out.pbx.Xy12Zw", "cut");
  ASSERT_EQ(run("roundtrip " + kFixtures + "login.pbx " + out, dir), 0);
  EXPECT_EQ(hiddenFiles(dir.path()), std::vector<std::string>{});
  EXPECT_EQ(readBytes(out), readBytes(kFixtures + "login.pbx"));
}
