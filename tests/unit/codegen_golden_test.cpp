// Whole generated programs compared with golden files: pbxtool generate on
// project fixtures, the way a user's project becomes a code file.
//
// To look at a changed output, set VELMORA_WRITE_GOLDEN=1: the test then
// writes what it generated over the golden file, to be checked by hand
// before it is committed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "temp_dir.h"

namespace {

const std::string kDir = std::string(VELMORA_FIXTURES) + "/codegen/";

struct Golden {
  const char* project;
  const char* output;  // its extension decides the GTK section
  const char* arguments;
};

// Runs a command and returns its exit status; its output goes to *text.
int run(const std::string& command, std::string* text) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text->append(buf, n);
  return pclose(p);
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

void checkGolden(const Golden& g) {
  testutil::TempDir tmp;
  ASSERT_TRUE(tmp.ok());
  const std::string out = tmp / g.output;
  std::string log;
  const std::string command = std::string(VELMORA_BIN) + "/pbxtool generate " + quoted(kDir + g.project) + " " +
                              quoted(out) + " " + g.arguments;
  ASSERT_EQ(run("cd " + quoted(kDir) + " && " + command, &log), 0) << command << "\n" << log;
  const std::string golden = kDir + g.output;
  if (std::getenv("VELMORA_WRITE_GOLDEN")) testutil::writeBytes(golden, testutil::readBytes(out));
  if (testutil::readBytes(out) == testutil::readBytes(golden)) return;
  std::string diff;
  run("diff -u " + quoted(golden) + " " + quoted(out), &diff);
  ADD_FAILURE() << g.output << " differs from its golden file:\n" << diff;
}

}  // namespace

TEST(GoldenPrograms, OpenProcedureExampleWithMenuToolBarAndStatusBar) {
  checkGolden({"example_open.pbx", "example_open.pb", "--icon icon.png"});
}

TEST(GoldenPrograms, GadgetExampleWithTooltipContainerAndListView) {
  checkGolden({"example_gadgets.pbx", "example_gadgets.pbi", ""});
}

TEST(GoldenPrograms, FontsImagesScintillaAnchorsAndTwoResizableForms) {
  checkGolden({"full.pbx", "full.pb", "--cfg full.cfg --icon app.png"});
}

TEST(GoldenPrograms, NestingAtAnyDepth) { checkGolden({"nesting.pbx", "nesting.pbi", ""}); }

TEST(GoldenPrograms, TwoRunsWriteTheSameBytes) {
  testutil::TempDir tmp;
  ASSERT_TRUE(tmp.ok());
  std::string log;
  for (const char* name : {"a.pb", "b.pb"}) {
    ASSERT_EQ(run(std::string(VELMORA_BIN) + "/pbxtool generate " + quoted(kDir + "full.pbx") + " " +
                      quoted(tmp / name) + " --cfg " + quoted(kDir + "full.cfg"),
                  &log),
              0)
        << log;
  }
  EXPECT_EQ(testutil::readBytes(tmp / "a.pb"), testutil::readBytes(tmp / "b.pb"));
}

TEST(GoldenPrograms, GenerateFailsWithAMessage) {
  testutil::TempDir tmp;
  ASSERT_TRUE(tmp.ok());
  const std::string tool = std::string(VELMORA_BIN) + "/pbxtool generate ";
  std::string log;
  EXPECT_NE(run(tool + quoted(tmp / "missing.pbx") + " " + quoted(tmp / "x.pb"), &log), 0);
  EXPECT_FALSE(log.empty());
  log.clear();
  EXPECT_NE(run(tool + quoted(kDir + "full.pbx") + " " + quoted(tmp / "no/such/dir/x.pb"), &log), 0);
  EXPECT_FALSE(log.empty());
  log.clear();
  EXPECT_NE(run(tool + quoted(kDir + "full.pbx"), &log), 0);
  EXPECT_FALSE(log.empty());
}
