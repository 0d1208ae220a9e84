// The property panel's and object tree's rules that need no window: field
// layout per gadget type, colour fields against the generated code, anchor
// boxes, image numbers, property texts, font rows, image copies, tree rows
// and the regrouping of records.
#include "editor/panel_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>

#include "codegen/generator.h"
#include "editor/object_tree.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/gadgets.h"
#include "temp_dir.h"

using namespace panel;

namespace {

struct RulesTest : ::testing::Test {
  void SetUp() override {
    LoadBuiltinTexts();
    pb::ClearList(DesignObjects);
    pb::ClearList(FontEntries);
    pb::ClearList(TreeObjects);
  }
  void TearDown() override {
    pb::ClearList(DesignObjects);
    pb::ClearList(FontEntries);
    pb::ClearList(TreeObjects);
  }
};

DesignObject& add(int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t level,
                  int64_t type = 0) {
  pb::LastElement(DesignObjects);
  DesignObject& o = *pb::AddElement(DesignObjects);
  o.Kind = kind, o.Name = name, o.Text = name, o.Number = number, o.Parent = parent, o.Level = level, o.Type = type;
  return o;
}

std::string names() {
  std::string s;
  for (const DesignObject& o : DesignObjects) s += (s.empty() ? "" : " ") + o.Name;
  return s;
}

// What a type shows besides the colours, written out per type so a wrong
// switch in the layout shows as the type it breaks.
struct Expected {
  bool caption = true, path = false, minMax = false, image = false, childList = false, calendar = false;
  std::string attributes;  // "": none; "listicon", "splitter", "scrollarea"
};

std::map<int64_t, Expected> expectedLayouts() {
  std::map<int64_t, Expected> e;
  for (const GadgetKindRow& k : GadgetKindRows()) e[k.Type] = {};
  for (int64_t t : {23, 24, 25}) e[t].caption = false, e[t].path = true;
  for (int64_t t : {14, 15, 17, 26}) e[t].minMax = true;
  for (int64_t t : {9, 19}) e[t].image = true;
  for (int64_t t : {6, 8, 12, 27, 28}) e[t].childList = true;
  for (int64_t t : {20, 21}) e[t].calendar = true;
  e[12].attributes = "listicon";
  e[29].attributes = "splitter";
  e[16].attributes = "scrollarea";
  return e;
}

std::string attributesOf(const PanelLayout& l) {
  if (l.ColumnWidthLabel && l.Attribute1Shown && !l.Attribute2Shown && !l.SplitterLabel && !l.InnerWidthLabel)
    return "listicon";
  if (l.SplitterLabel && l.Attribute2Shown && !l.Attribute1Shown && !l.ColumnWidthLabel && !l.InnerWidthLabel)
    return "splitter";
  if (l.InnerWidthLabel && l.InnerHeightLabel && l.Attribute1Shown && l.Attribute2Shown && !l.SplitterLabel &&
      !l.ColumnWidthLabel)
    return "scrollarea";
  if (!l.InnerWidthLabel && !l.InnerHeightLabel && !l.SplitterLabel && !l.ColumnWidthLabel && !l.Attribute1Shown &&
      !l.Attribute2Shown)
    return "";
  return "mixed";
}

// The colour texts that the generated code of one gadget carries.
unsigned colourSlotsInCode(int64_t type) {
  pb::ClearList(DesignObjects);
  DesignObject& f = add(KindForm, "Form_100", 100, 0, 0);
  f.Width = 300, f.Height = 200;
  DesignObject& g = add(KindGadget, "G", 300, 100, 1, type);
  g.Width = 100, g.Height = 50;
  const char* colours[kColourSlots] = {"A10001", "A20002", "A30003", "A40004", "A50005", "A60006"};
  for (int i = 0; i < kColourSlots; ++i) g.*kColourMembers[i] = colours[i];
  CodeTarget target;
  const std::string code =
      JoinCodeLines(GenerateProgram(GlobalProject(), CodeOptions{}, target, LngCodeBoxTexts()).Lines);
  unsigned found = 0;
  for (int i = 0; i < kColourSlots; ++i)
    if (code.find(colours[i]) != std::string::npos) found |= ColourBit(static_cast<ColourSlot>(i));
  return found;
}

}  // namespace

TEST_F(RulesTest, LayoutPerGadgetTypeAndForm) {
  const auto expected = expectedLayouts();
  ASSERT_EQ(expected.size(), 32u);
  for (const auto& [type, e] : expected) {
    SCOPED_TRACE("type " + std::to_string(type));
    DesignObject g;
    g.Kind = KindGadget, g.Type = type, g.Anchor = 5;
    const PanelLayout l = LayoutFor(&g);
    EXPECT_TRUE(l.Selected);
    EXPECT_EQ(l.CaptionEnabled, e.caption);
    EXPECT_EQ(l.PathEnabled, e.path);
    EXPECT_EQ(l.MinMaxShown, e.minMax);
    EXPECT_EQ(l.ImageEnabled, e.image);
    EXPECT_EQ(l.ChildListEnabled, e.childList);
    EXPECT_EQ(l.CalendarLabels, e.calendar);
    EXPECT_EQ(attributesOf(l), e.attributes);
    EXPECT_EQ(l.ColoursShown, l.Colours != 0);
    EXPECT_EQ(l.Anchors, (std::array<bool, 4>{true, false, true, false}));
  }
  // A form: title as caption, no ranges or attributes, only its window
  // colour, no child list.
  DesignObject form;
  form.Kind = KindForm;
  const PanelLayout l = LayoutFor(&form);
  EXPECT_TRUE(l.CaptionEnabled);
  EXPECT_FALSE(l.PathEnabled || l.MinMaxShown || l.ImageEnabled || l.ChildListEnabled || l.CalendarLabels);
  EXPECT_EQ(attributesOf(l), "");
  EXPECT_EQ(l.Colours, ColourBit(BaseSlot));
  EXPECT_TRUE(l.ColoursShown);
  // Nothing selected: nothing enabled.
  const PanelLayout none = LayoutFor(nullptr);
  EXPECT_FALSE(none.Selected || none.CaptionEnabled || none.ChildListEnabled);
  EXPECT_EQ(none.Colours, 0u);
}

TEST_F(RulesTest, EveryColourTheGeneratedCodeWritesHasItsFieldEnabled) {
  for (const GadgetKindRow& k : GadgetKindRows()) {
    if (k.Type == pb::PB_GadgetType_Splitter) continue;  // a splitter needs children to be written
    SCOPED_TRACE("type " + std::to_string(k.Type));
    const unsigned inCode = colourSlotsInCode(k.Type);
    const unsigned enabled = PanelColourFields(KindGadget, k.Type);
    EXPECT_EQ(inCode & ~enabled, 0u) << "a colour reaches the code but cannot be set";
  }
  // The tree: its back colour and its text colour, which the design and the
  // code keep in the background-text field; nothing else.
  EXPECT_EQ(PanelColourFields(KindGadget, 27), ColourBit(BaseSlot) | ColourBit(BackgroundTextSlot));
  EXPECT_EQ(colourSlotsInCode(27), ColourBit(BaseSlot) | ColourBit(BackgroundTextSlot));
  // Items, tabs and columns have no colours.
  EXPECT_EQ(PanelColourFields(KindItem, 6), 0u);
  EXPECT_EQ(PanelColourFields(KindColumn, 12), 0u);
}

// The panel offers a kind exactly the colours the generated program sets on
// it, which are its row's in the kind table; the design form reads the same
// row (tests/gui/gadget_colours_test.cpp). The labels follow the row too.
TEST_F(RulesTest, PanelOffersExactlyTheColoursTheCodeWritesForEveryKind) {
  for (const GadgetKindRow& k : GadgetKindRows()) {
    if (k.Type == pb::PB_GadgetType_Splitter) continue;  // a splitter needs children to be written
    SCOPED_TRACE("type " + std::to_string(k.Type));
    const unsigned offered = PanelColourFields(KindGadget, k.Type);
    EXPECT_EQ(offered, colourSlotsInCode(k.Type));
    EXPECT_EQ(offered, ColourSlotsOf(k.Type));
    DesignObject g;
    g.Kind = KindGadget, g.Type = k.Type;
    const bool calendar = k.Type == pb::PB_GadgetType_Calendar || k.Type == pb::PB_GadgetType_Date;
    EXPECT_EQ(LayoutFor(&g).ColourLabelSlots[ActiveSlot], calendar ? txt::BackgroundMonthTitle : txt::ActiveColour);
    EXPECT_EQ(LayoutFor(&g).ColourLabelSlots[ForegroundSlot], calendar ? txt::OtherMonth : txt::ForegroundColour);
  }
  // A progress bar: the generated program sets no colour on it, so the
  // panel offers none.
  EXPECT_EQ(PanelColourFields(KindGadget, pb::PB_GadgetType_ProgressBar), 0u);
  // A calendar's grey-text colour (the Foreground field) is written nowhere.
  EXPECT_EQ(PanelColourFields(KindGadget, pb::PB_GadgetType_Calendar) & ColourBit(ForegroundSlot), 0u);
  // A type outside the table has no colours.
  EXPECT_EQ(PanelColourFields(KindGadget, 30), 0u);
}

TEST_F(RulesTest, AnchorBoxes) {
  EXPECT_EQ(AnchorBoxesOf(11), (std::array<bool, 4>{true, true, false, true}));
  EXPECT_EQ(AnchorBoxesOf(15), (std::array<bool, 4>{true, true, true, true}));
  for (int64_t none : {0, -1, 16, 17, 255}) EXPECT_EQ(AnchorBoxesOf(none), (std::array<bool, 4>{})) << none;
  EXPECT_EQ(AnchorFromBoxes({true, false, false, true}), 9);
  EXPECT_EQ(AnchorFromBoxes({false, true, true, false}), 6);
  EXPECT_EQ(AnchorFromBoxes({}), 0);
}

TEST_F(RulesTest, FieldValues) {
  // Raised to the smallest size, lowered to the largest the caller gives.
  struct {
    const char* typed;
    int64_t maximum, size;
  } sizes[] = {{"3", 1600, 6},        {"", 1600, 6},           {"0", 1600, 6},     {"-20", 1600, 6},
               {"6", 1600, 6},        {"120", 1600, 120},      {"12ab", 1600, 12}, {"1600", 1600, 1600},
               {"99999", 1600, 1600}, {"99999", 32000, 32000}, {"50", 0, 6}};
  for (const auto& s : sizes) EXPECT_EQ(SizeFromField(s.typed, s.maximum), s.size) << s.typed << " " << s.maximum;

  // A caption longer than its field shows its beginning and keeps the rest,
  // counted in characters.
  struct {
    const char* text;
    int64_t fieldChars;
    const char* shown;
    const char* kept;
  } captions[] = {{"", 4, "", ""},
                  {"Save", 4, "Save", ""},
                  {"Saved", 4, "Save", "d"},
                  {"\u00C4rger", 2, "\u00C4r", "ger"},
                  {"\u65E5\u672C\u8A9E", 1, "\u65E5", "\u672C\u8A9E"}};
  for (const auto& c : captions) {
    const CaptionInField split = SplitCaption(c.text, c.fieldChars);
    EXPECT_EQ(split.Shown, c.shown) << c.text;
    EXPECT_EQ(split.Kept, c.kept) << c.text;
    EXPECT_EQ(split.Shown + split.Kept, c.text);
  }

  struct {
    const char* name;
    int64_t image;
  } images[] = {{"Image_12", 13}, {"Image_7", 8}, {"Image_0", 1}, {"Form_100", 1}, {"Form_101", 2}, {"X", 1}};
  for (const auto& i : images) EXPECT_EQ(ImageNumberFromName(i.name), i.image) << i.name;

  struct {
    const char* typed;
    const char* kept;
  } texts[] = {{"plain", "plain"},      {"a\tb", "a b"}, {"one\ntwo", "one two"}, {"one\r\ntwo", "one two"},
               {"one\rtwo", "one two"}, {"\t\n", "  "},  {"ä\tö", "ä ö"}};
  for (const auto& t : texts) EXPECT_EQ(CleanPropertyText(t.typed), t.kept) << t.typed;
}

TEST_F(RulesTest, FontRowsMatchWholeEntries) {
  auto font = [](const char* name, int64_t size, int64_t style, int64_t number) {
    pb::LastElement(FontEntries);
    FontEntry& f = *pb::AddElement(FontEntries);
    f.FontName = name, f.Size = size, f.Style = style, f.StyleText = FontStyleText(style), f.Number = number;
    return &f;
  };
  FontEntry* small = font("Sans", 1, 1, 260);
  FontEntry* both = font("Sans", 10, 3, 261);
  FontEntry* standard = font("Sans", 10, 0, 262);
  EXPECT_EQ(FontRowText(*both), "Sans, 10, Bold, Italic");
  EXPECT_EQ(FontRowText(*standard), "Sans, 10, Standard");
  EXPECT_EQ(FontEntryForRow("Sans, 10, Bold, Italic"), both);
  EXPECT_EQ(FontEntryForRow("Sans, 1, Bold"), small);
  EXPECT_EQ(FontEntryForRow("Sans, 10, Standard"), standard);
  // Rows of no entry: a longer size, a shorter style, an edited text.
  EXPECT_EQ(FontEntryForRow("Sans, 10, Bold"), nullptr);
  EXPECT_EQ(FontEntryForRow("Sans, 1, Bold, Italic"), nullptr);
  EXPECT_EQ(FontEntryForRow("Sans"), nullptr);
}

TEST_F(RulesTest, ImageCopyNeverEmptiesTheFileItself) {
  testutil::TempDir dir;
  const std::string image = dir / "pic.png";
  testutil::writeBytes(image, "PNGDATA");
  // The chosen file already lies in the image directory, by the same path
  // and through a link to the directory.
  EXPECT_EQ(CopyImageIntoDirectory(image, dir.path()), ImageCopy::AlreadyThere);
  ASSERT_EQ(symlink(dir.path().c_str(), (dir / "link").c_str()), 0);
  EXPECT_EQ(CopyImageIntoDirectory(dir / "link/pic.png", dir.path()), ImageCopy::AlreadyThere);
  EXPECT_EQ(testutil::readBytes(image), "PNGDATA");
  // From elsewhere it is copied; into a missing directory it fails.
  testutil::TempDir other;
  EXPECT_EQ(CopyImageIntoDirectory(image, other.path()), ImageCopy::Copied);
  EXPECT_EQ(testutil::readBytes(other / "pic.png"), "PNGDATA");
  EXPECT_EQ(CopyImageIntoDirectory(image, other / "missing/"), ImageCopy::Failed);
}

TEST_F(RulesTest, TreeLabelsCutLongTexts) {
  DesignObject o;
  o.Name = "Button_0";
  o.Text = "0123456789abcdef";  // 16: whole
  EXPECT_EQ(TreeRowLabel(o), "Button_0 - 0123456789abcdef");
  o.Text = "0123456789abcdefg";  // 17: cut
  EXPECT_EQ(TreeRowLabel(o), "Button_0 - 0123456789abcdef...");
  o.Text = "äöüäöüäöüäöüäöüä";  // 16 characters, 32 bytes
  EXPECT_EQ(TreeRowLabel(o), "Button_0 - äöüäöüäöüäöüäöüä");
  o.Text.clear();
  EXPECT_EQ(TreeRowLabel(o), "Button_0 - ");
}

TEST_F(RulesTest, GadgetAddedToAnEarlierFormMovesBehindThatFormsRecords) {
  add(KindForm, "Form_100", 100, 0, 0);
  add(KindGadget, "Container_0", 300, 100, 1, 11);
  add(KindGadget, "Button_0", 301, 300, 2, 1);
  add(KindGadget, "ListIcon_0", 302, 100, 1, 12);
  add(KindColumn, "Column1", 302, 302, 2, 12);
  add(KindForm, "Form_101", 101, 0, 0);
  add(KindGadget, "Text_0", 303, 101, 1, 3);
  DesignObject& added = add(KindGadget, "Button_1", 304, 100, 1, 1);

  EXPECT_EQ(RegroupDesignObjects(), 1);
  // Behind the list icon's column, not between the list icon and it.
  EXPECT_EQ(names(), "Form_100 Container_0 Button_0 ListIcon_0 Column1 Button_1 Form_101 Text_0");
  EXPECT_EQ(RegroupDesignObjects(), 0);

  // Into a form without gadgets: right behind the form.
  pb::ClearList(DesignObjects);
  add(KindForm, "Form_100", 100, 0, 0);
  add(KindForm, "Form_101", 101, 0, 0);
  add(KindGadget, "Text_0", 300, 101, 1, 3);
  add(KindGadget, "Button_0", 301, 100, 1, 1);
  EXPECT_EQ(RegroupDesignObjects(), 1);
  EXPECT_EQ(names(), "Form_100 Button_0 Form_101 Text_0");
  (void)added;
}

TEST_F(RulesTest, RowsSkipRecordsWithoutOneAndMapThroughTreeObjects) {
  add(KindForm, "Form_100", 100, 0, 0);
  add(5, "Old", 0, 100, 1);  // from an old project file: no row
  DesignObject& button = add(KindGadget, "Button_0", 300, 100, 1, 1);
  DesignObject& list = add(KindGadget, "ListView_0", 301, 100, 1, 6);
  DesignObject& item = add(KindItem, "Item0", 301, 301, 2, 6);

  const std::vector<TreeRow> rows = TreeRowsOf(DesignObjects);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].Object, &button);
  EXPECT_EQ(rows[3].Level, 2);

  RebuildTreeObjects();
  EXPECT_EQ(TreeRecordAt(1), &button);
  EXPECT_EQ(TreeRecordAt(2), &list);
  EXPECT_EQ(TreeRecordAt(3), &item);
  EXPECT_EQ(TreeRecordAt(4), nullptr);
  EXPECT_EQ(TreeRecordAt(-1), nullptr);
  EXPECT_EQ(TreeRowOf(&list), 2);
  EXPECT_EQ(TreeRowOf(&*pb::SelectElement(DesignObjects, 1)), -1);
  EXPECT_EQ(OwnerOfItem(item), &list);
}
