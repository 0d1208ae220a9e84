// Very long texts and very large numbers: a live object shows a bounded
// part of each text, while the record, the saved file and the generated
// code keep every character; a number beyond its field is clamped and the
// designer says so once.
#include <gtest/gtest.h>

#include <string>

#include "../unit/temp_dir.h"
#include "design_support.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/project_commands.h"

using namespace designtest;

namespace {

class DesignLongTextTest : public DesignTest {
 protected:
  testutil::TempDir dir;
  void TearDown() override {
    ProjectFile.clear();  // set by the loads
    DesignTest::TearDown();
  }
};

// Characters of one, two and three bytes, so that a cut by bytes would show.
std::string LongText(std::size_t repeats) {
  std::string s;
  s.reserve(repeats * 6);
  for (std::size_t i = 0; i < repeats; ++i) s += "a\xC3\xA4\xE2\x82\xAC";
  return s;
}

}  // namespace

TEST_F(DesignLongTextTest, LiveObjectsShowABoundedPartAndRecordsKeepTheWhole) {
  const std::string caption = LongText(10'000'000 / 6);  // 10 MB
  const std::string title = LongText(100'000);
  const std::string item = LongText(50'000);
  const std::string shownCaption = pb::Left(caption, kLiveTextChars);
  const std::string file = dir / "long.pbx";
  std::string bytes = "\xEF\xBB\xBF\n[Objects]\n";
  bytes += "Object_0 = \t1\tForm_0\t100\t0\t0\t0\t0\t0\t0\t600\t400\t0\t\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t" +
           title + "\n";
  bytes += "Object_1 = \t2\tButton_0\t300\t0\t1\t100\t1\t10\t10\t100\t25\t0\t\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t" +
           caption + "\t\t" + item + "\n";
  bytes +=
      "Object_2 = \t2\tListView_0\t301\t0\t1\t100\t6\t10\t50\t200\t100\t0\t\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\n";
  bytes +=
      "Object_3 = \t4\tItem0\t301\t0\t2\t301\t6\t0\t0\t0\t0\t0\t\t\t\t\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t" + item + "\n";
  testutil::writeBytes(file, bytes);

  ASSERT_TRUE(LoadProject(file));
  guitest::Pump(100);

  ASSERT_TRUE(pb::IsGadget(300));
  EXPECT_EQ(RecordNamed("Button_0")->Text, caption) << "the record keeps the whole caption";
  EXPECT_EQ(RecordNamed("Button_0")->ToolTip, item);
  const std::string live = pb::GetGadgetText(300);
  EXPECT_EQ(pb::Len(live), kLiveTextChars);
  EXPECT_EQ(live, shownCaption) << "the first characters, cut between characters";
  EXPECT_EQ(pb::GetWindowTitle(100), pb::Left(title, kLiveTextChars));
  EXPECT_EQ(pb::GetGadgetItemText(301, 0), pb::Left(item, kLiveTextChars));
  EXPECT_EQ(RecordNamed("Item0")->Text, item);

  // Refresh All shows the same bounded part; saving writes every character.
  RefreshAll();
  guitest::Pump(50);
  EXPECT_EQ(pb::GetGadgetText(300), shownCaption);
  ASSERT_TRUE(WriteProjectFile(dir / "again.pbx", {}));
  EXPECT_NE(testutil::readBytes(dir / "again.pbx").find("\t" + caption + "\t\t" + item + "\t"), std::string::npos);
}

TEST_F(DesignLongTextTest, ClampedNumbersAreReportedInOneMessage) {
  const std::string file = dir / "wide.pbx";
  testutil::writeBytes(file,
                       "[Objects]\nObject_0 = \t1\tForm_0\t100\t0\t0\t0\t0\t0\t0\t600\t400\n"
                       "Object_1 = \t2\tButton_0\t300\t0\t1\t100\t1\t10\t10\t99999999999999999999\t25\n"
                       "Object_2 = \t2\tButton_1\t301\t0\t1\t100\t1\t10\t40\t100\t99999999999999999999\n");
  pb::RequesterAnswer ok;
  ok.value = 1;
  pb::QueueRequesterAnswer(ok);
  ASSERT_TRUE(LoadProjectFile(file, DesignerLoadHooks()));
  guitest::Pump(50);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u) << "one message for the whole load";
  EXPECT_EQ(pb::AnsweredRequesters()[0].text,
            "2 numbers in this file lay beyond the range of their fields and became the nearest value that fits "
            "(first at Object_1, Width).");
  EXPECT_EQ(RecordNamed("Button_0")->Width, INT64_MAX);
  EXPECT_TRUE(pb::IsGadget(300)) << "the design is built with a size X can hold";
}
