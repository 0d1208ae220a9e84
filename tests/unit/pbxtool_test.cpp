// pbxtool as the tests and users run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_dir.h"

using testutil::readBytes;
using testutil::TempDir;

namespace {

const std::string kTool = std::string(VELMORA_BIN) + "/pbxtool";
const std::string kFixtures = std::string(VELMORA_FIXTURES) + "/projects/";

// Exit code of the command; its standard error in *err.
int run(const std::string& args, const TempDir& dir, std::string* err = nullptr) {
  std::string errFile = dir / "stderr.txt";
  int status = std::system((kTool + " " + args + " 2>" + errFile).c_str());
  if (err) *err = readBytes(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Pbxtool, RoundtripOfADesignerFileIsByteForByte) {
  TempDir dir;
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
  ASSERT_EQ(run("roundtrip " + once + " " + twice, dir), 0);
  EXPECT_EQ(readBytes(twice), readBytes(once));
}

TEST(Pbxtool, ReportsWhatItCannotDo) {
  TempDir dir;
  std::string err;
  EXPECT_NE(run("roundtrip " + dir / "missing.pbx " + dir / "out.pbx", dir, &err), 0);
  EXPECT_EQ(err, "Can't Open Projectfile " + dir / "missing.pbx" + "\n");
  EXPECT_NE(run("roundtrip " + kFixtures + "login.pbx " + dir / "no/dir/out.pbx", dir, &err), 0);
  EXPECT_EQ(err, "Can't Create Projectfile " + dir / "no/dir/out.pbx" + "\n");
  // A number beyond its field is clamped, reported, and the file written.
  const std::string wide = dir / "wide.pbx";
  { std::ofstream(wide) << "[Objects]\nObject_0 = \t1\tForm_0\t100\t0\t0\t0\t0\t0\t0\t99999999999999999999\t400\n"; }
  EXPECT_EQ(run("roundtrip " + wide + " " + dir / "out.pbx", dir, &err), 0);
  EXPECT_EQ(err, wide +
                     ": 1 number in this file lay beyond the range of its field and became the nearest value that fits "
                     "(first at Object_0, Width).\n");
  EXPECT_NE(readBytes(dir / "out.pbx").find("\t9223372036854775807\t400"), std::string::npos);
  EXPECT_EQ(run("roundtrip", dir, &err), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);
  EXPECT_EQ(run("frobnicate a b", dir), 2);
}
