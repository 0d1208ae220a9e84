// Flag text: table order, shared bits, value 0, kinds without a table; and
// the editor's BuildFlagText, which generating code never touches.
#include <gtest/gtest.h>

#include "codegen/flags.h"
#include "codegen/generator.h"
#include "model/language.h"
#include "model/text_slots.h"

// Each case gives a kind, an object type, the flag bits and the text expected back. The text is
// the matching names with the #PB_ prefix, joined by " | ", with a space before and after, in the
// order of the kind's table. It is empty when no name matches, when the kind or type has no table,
// or for a type number with no table such as 99.
TEST(FlagText, SetFlagsInTableOrder) {
  struct Case {
    int64_t kind, type, flags;
    const char* text;
  };
  const Case cases[] = {
      {KindForm, 0, 4 | 2, " #PB_Window_SystemMenu | #PB_Window_SizeGadget "},  // table order, not bit order
      {KindForm, 0, 2, " #PB_Window_SizeGadget "},
      {KindForm, 0, 0, ""},
      {KindForm, 0, 0x800, ""},                                             // no name carries the bit
      {KindGadget, 33, 4, " #PB_Canvas_Keyboard | #PB_Canvas_DrawFocus "},  // DrawFocus shares bit 4
      {KindGadget, 14, 0xFFFF, " #PB_ProgressBar_Vertical "},               // Smooth is 0: never set
      {KindGadget, 20, 1, " #PB_Calendar_Borderless "},
      {KindGadget, 6, 3, " #PB_ListView_Multiselect | #PB_ListView_Clickselect "},
      {KindGadget, 24, 16384, " #PB_Explorer_NoLines "},
      {KindGadget, 23, 16384, ""},  // the list's own table has no NoLines
      {KindGadget, 25, 0x30000, " #PB_Explorer_DrivesOnly | #PB_Explorer_Editable "},
      {KindGadget, 2, 16 | 1, " #PB_String_Numeric | #PB_String_Password "},
      {KindGadget, 7, 0xFF, ""},   // Frame
      {KindGadget, 13, 0xFF, ""},  // IPAddress
      {KindGadget, 5, 0xFF, ""},   // Option
      {KindGadget, 28, 0xFF, ""},  // Panel
      {KindGadget, 31, 0xFF, ""},  // Scintilla
      {KindGadget, 18, 0xFF, ""},  // Web
      {KindGadget, 99, 0xFF, ""},  // no such type
      {KindItem, 6, 3, ""},
      {KindColumn, 12, 3, ""},
  };
  // Kind and type are streamed into each failure message, so a failing row can be found in the
  // case table.
  for (const Case& c : cases)
    EXPECT_EQ(FlagTextFor(c.kind, c.type, c.flags), c.text) << "kind " << c.kind << " type " << c.type;
}

namespace {
// Starts at -1, so a refill with flags 0 can be told apart from no refill at all.
int64_t gRefilledWith = -1;
int gRefills = 0;
// Installed as the flag list refill hook: it keeps the last flags it was given and counts its
// calls.
void recordRefill(int64_t flags) {
  gRefilledWith = flags;
  ++gRefills;
}
}  // namespace

// BuildFlagText fills the shared FlagTable and FlagText and calls the refill hook with the
// object's flags. For a form with 4 | 2, the table has 11 entries from Window_SystemMenu to value
// 0x400, and the hook receives 6.
TEST(BuildFlagText, FillsTheTableAndTheTextAndRefillsThePanelList) {
  SetFlagListRefill(recordRefill);
  DesignObject window;
  window.Kind = KindForm;
  window.Flags = 4 | 2;
  BuildFlagText(&window);
  ASSERT_EQ(FlagTable.size(), 11);
  EXPECT_EQ(FlagTable.head()->Name, "Window_SystemMenu");
  EXPECT_EQ(FlagTable.tail()->Value, 0x400);
  EXPECT_EQ(FlagText, " #PB_Window_SystemMenu | #PB_Window_SizeGadget ");
  EXPECT_EQ(gRefilledWith, 6);

  // An item kind has no table, so the table left by the window must be emptied, not kept.
  DesignObject item;
  item.Kind = KindItem;
  item.Flags = 3;
  BuildFlagText(&item);
  EXPECT_TRUE(FlagTable.empty());
  EXPECT_EQ(FlagText, "");

  // The counter is reset so the next check counts only the call made for a null object, which must
  // still refill once, with 0.
  gRefills = 0;
  BuildFlagText(nullptr);
  EXPECT_TRUE(FlagTable.empty());
  EXPECT_EQ(FlagText, "");
  EXPECT_EQ(gRefills, 1);
  EXPECT_EQ(gRefilledWith, 0);
  // Unhooks the recorder so later tests do not write into these globals.
  SetFlagListRefill(nullptr);
}

// The panel state is built for a string gadget with flag 16, then a program is generated whose
// gadgets carry other flags. FlagText, the 6-entry FlagTable and the refill count must all be left
// as they were.
TEST(BuildFlagText, GeneratingCodeLeavesWhatThePanelShows) {
  pb::List<DesignObject> objects;
  pb::List<FontEntry> fonts;
  pb::List<BarEntry> menus, toolBars, statusBars;
  DesignObject& form = *objects.add();
  form.Kind = KindForm, form.Name = "Form_100", form.Number = 100, form.Flags = 2;
  DesignObject& button = *objects.add();
  button.Kind = KindGadget, button.Type = 1, button.Name = "Button_0", button.Number = 300, button.Parent = 100;
  button.Level = 1, button.Flags = 1;

  DesignObject shown;
  shown.Kind = KindGadget, shown.Type = 2, shown.Flags = 16;
  SetFlagListRefill(recordRefill);
  BuildFlagText(&shown);
  // Reset after BuildFlagText, so only calls made during generation would be counted.
  gRefills = 0;
  // The built-in texts are loaded only when the CodeNote1 slot is still empty, so an earlier load
  // is not repeated.
  if (Lng[txt::CodeNote1].empty()) LoadBuiltinTexts();
  GenerateProgram({objects, fonts, menus, toolBars, statusBars}, {}, {}, LngCodeBoxTexts());
  EXPECT_EQ(FlagText, " #PB_String_Numeric ");
  EXPECT_EQ(FlagTable.size(), 6);
  EXPECT_EQ(gRefills, 0);
  SetFlagListRefill(nullptr);
}
