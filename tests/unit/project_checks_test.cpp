// What loading refuses (files that are no project, nesting deeper than a
// user builds) and what it repairs (a Level that does not fit the record's
// place in the tree), and that generation from a repaired file stays small.
#include "model/project_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "codegen/generator.h"
#include "model/language.h"
#include "model/projectfile.h"
#include "model/text_slots.h"
#include "model_fixture.h"
#include "platform/text.h"

using testutil::ModelTest;
using testutil::writeBytes;

namespace {

constexpr int64_t kContainerType = 11;
constexpr int64_t kPanelType = 28;
constexpr int64_t kButtonType = 1;

// An object line: Kind, Name, Number, Position, Level, Parent, Type, then
// X, Y, Width, Height.
std::string object(int index, int64_t kind, const std::string& name, int64_t number, const std::string& level,
                   int64_t parent, int64_t type) {
  return "Object_" + std::to_string(index) + " = \t" + pb::Str(kind) + "\t" + name + "\t" + pb::Str(number) + "\t0\t" +
         level + "\t" + pb::Str(parent) + "\t" + pb::Str(type) + "\t10\t10\t200\t100\n";
}

// A form holding `depth` containers, each inside the one before.
std::string nestedContainers(int depth) {
  std::string text = "[Objects]\n" + object(0, KindForm, "Form_100", 100, "0", 0, 0);
  for (int i = 0; i < depth; ++i)
    text += object(i + 1, KindGadget, "Container_" + std::to_string(i), 300 + i, std::to_string(i + 1),
                   i == 0 ? 100 : 300 + i - 1, kContainerType);
  return text;
}

struct ProjectChecksTest : ModelTest {
  std::string file = dir / "project.pbx";
  std::string refusal;

  bool load(const std::string& bytes) {
    writeBytes(file, bytes);
    return LoadProjectFile(file, {}, &refusal);
  }
};

}  // namespace

TEST_F(ProjectChecksTest, AFileThatIsNoProjectIsRefusedAndTheProjectStays) {
  ASSERT_TRUE(load(nestedContainers(2)));
  const std::string current = ProjectFile;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a text file", "Some notes about the program.\nTo do: the About window.\n"},
      {"an empty file", ""},
      {"another program's settings", "[Window]\nWidth = 300\n[Recent]\nFile_0 = a.txt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(dir / "notes.pbx", c.bytes);
    EXPECT_FALSE(LoadProjectFile(dir / "notes.pbx", {}, &refusal));
    EXPECT_EQ(refusal, Lng[txt::NotAProject]);
    EXPECT_EQ(ProjectFile, current) << "a later Save Project must not overwrite the refused file";
    EXPECT_EQ(pb::ListSize(DesignObjects), 3) << "the project in memory stays";
  }
  // Any group of a project file is enough.
  EXPECT_TRUE(load("[Counter]\nWindow = 100\n"));
  EXPECT_TRUE(refusal.empty());
}

TEST_F(ProjectChecksTest, LevelsAreSetFromTheTreeWhateverTheFileSays) {
  const std::string bytes = "[Objects]\n" + object(0, KindForm, "Form_100", 100, "1000000000000", 0, 0) +
                            object(1, KindGadget, "Container_0", 300, "4611686018427387904", 100, kContainerType) +
                            object(2, KindGadget, "Button_0", 301, "100000000", 300, kButtonType) +
                            object(3, KindGadget, "Panel_0", 302, "-5", 100, kPanelType) +
                            object(4, KindItem, "Item0", 302, "9223372036854775807", 302, 0) +
                            object(5, KindGadget, "Button_1", 303, "1", 302, kButtonType) +
                            object(6, KindGadget, "Button_2", 304, "7", 999, kButtonType);
  ASSERT_TRUE(load(bytes));
  std::vector<int64_t> levels;
  for (const DesignObject& o : DesignObjects) levels.push_back(o.Level);
  EXPECT_EQ(levels, (std::vector<int64_t>{0, 1, 2, 1, 2, 3, 1})) << "a parent that is not there: on the form";

  // Generation indents by Level: it stays the size of the project.
  const GeneratedProgram program =
      GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{dir / "out.pb", "", ""}, CodeBoxTexts{});
  EXPECT_LT(JoinCodeLines(program.Lines).size(), 20000u);
}

TEST_F(ProjectChecksTest, NestingDeeperThanTheLimitIsRefused) {
  ASSERT_TRUE(load(nestedContainers(kMaxNestingLevel)));
  EXPECT_EQ(DesignObjects.tail()->Level, kMaxNestingLevel);
  const std::string current = ProjectFile;
  for (int depth : {static_cast<int>(kMaxNestingLevel) + 1, 4000}) {
    SCOPED_TRACE(depth);
    writeBytes(dir / "deep.pbx", nestedContainers(depth));
    EXPECT_FALSE(LoadProjectFile(dir / "deep.pbx", {}, &refusal));
    EXPECT_EQ(refusal, Lng[txt::NestedTooDeep]);
    EXPECT_EQ(ProjectFile, current);
    EXPECT_EQ(pb::ListSize(DesignObjects), kMaxNestingLevel + 1);
  }
  // A claimed Level alone is no nesting: it is repaired, not refused.
  ASSERT_TRUE(load("[Objects]\n" + object(0, KindForm, "Form_100", 100, "0", 0, 0) +
                   object(1, KindGadget, "Button_0", 300, "5000", 100, kButtonType)));
  EXPECT_EQ(DesignObjects.tail()->Level, 1);
}

TEST_F(ProjectChecksTest, AGadgetNumberedAsItsOwnFormIsToldFromTheFormByItsPlace) {
  // Form_300 holds a button before Container_A (300 too) and one after it
  // whose Parent 300 is the container's; Form_301 holds Button_B (301,
  // no container) and after it Button_C whose Parent 301 is the form.
  ASSERT_TRUE(load("[Objects]\n" + object(0, KindForm, "Form_300", 300, "0", 0, 0) +
                   object(1, KindGadget, "Before", 302, "1", 300, kButtonType) +
                   object(2, KindGadget, "Container_A", 300, "1", 300, kContainerType) +
                   object(3, KindGadget, "Inside", 303, "1", 300, kButtonType) +
                   object(4, KindForm, "Form_301", 301, "0", 0, 0) +
                   object(5, KindGadget, "Button_B", 301, "1", 301, kButtonType) +
                   object(6, KindGadget, "Button_C", 304, "2", 301, kButtonType)));
  std::map<std::string, const DesignObject*> named;
  for (const DesignObject& o : DesignObjects) named[o.Name] = &o;
  const int64_t container = named["Container_A"]->Number, button = named["Button_B"]->Number;
  EXPECT_GT(container, 304);
  EXPECT_GT(button, 304);
  EXPECT_NE(container, button);
  struct {
    const char* name;
    int64_t parent, level;
  } expected[] = {
      {"Before", 300, 1}, {"Container_A", 300, 1}, {"Inside", container, 2}, {"Button_B", 301, 1}, {"Button_C", 301, 1},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(named[e.name]->Parent, e.parent);
    EXPECT_EQ(named[e.name]->Level, e.level);
  }
  EXPECT_GT(Counter.Gadget, std::max(container, button));

  // A file whose numbers are apart keeps every number.
  DesignObjects.clear();
  ASSERT_TRUE(load(nestedContainers(3)));
  EXPECT_EQ(SeparateFormAndGadgetNumbers(DesignObjects), 0);
  std::string numbers;
  for (const DesignObject& o : DesignObjects) numbers += pb::Str(o.Number) + " ";
  EXPECT_EQ(numbers, "100 300 301 302 ");
}
