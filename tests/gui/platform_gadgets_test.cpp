// Gadgets of the runtime layer: every kind made and read back, numbering,
// gadget lists and fonts.
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "platform/scintilla.h"

using namespace pb;

namespace {

class GadgetsTest : public ::testing::Test {
 protected:
  // Each test starts from here: without a display the test stops, otherwise window 1 is opened,
  // 600 by 400, and the gadgets made without a container go onto it.
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    ASSERT_TRUE(OpenWindow(1, 10, 10, 600, 400, "gadgets", PB_Window_SystemMenu));
  }
  // Closing window 1 frees the gadgets still on it, as the last test shows for window 2, so
  // numbers reused by the next test start empty.
  void TearDown() override { CloseWindow(1); }
};

// One row of the kind table: the name is shown by SCOPED_TRACE on failure, type is what GadgetType
// must report, make builds the gadget under the number it is given and returns the creator's
// result, and check exercises that gadget.
struct KindCase {
  const char* name;
  int64_t type;
  std::function<int64_t(int64_t)> make;
  std::function<void(int64_t)> check;
};

// The names are joined to d with no separator added, so d is expected to end with one; the folder
// holds one file and one sub-folder, enough to see folders listed before files.
std::string fillExplorerDir(const std::string& d) {
  g_file_set_contents((d + "form.pbx").c_str(), "x", 1, nullptr);
  g_mkdir((d + "sub").c_str(), 0700);
  return d;
}

// Reads every item's text in one column, asking CountGadgetItems on each pass, so a gadget without
// items gives an empty vector.
std::vector<std::string> itemTexts(int64_t g, int64_t column = 0) {
  std::vector<std::string> t;
  for (int64_t i = 0; i < CountGadgetItems(g); ++i) t.push_back(GetGadgetItemText(g, i, column));
  return t;
}

// Makes every gadget kind once, each under the next free number, and checks its type, its returned
// handle and what its text, state or items read back.
TEST_F(GadgetsTest, EveryKindReadsBackItsTypeTextStateAndItems) {
  // Image 1 (8 by 8) is shared by the button image and the image gadget cases and stays until the
  // end of the test.
  CreateImage(1, 8, 8);
  // The explorer cases compare GetGadgetText with dir itself, so the gadgets must report the path
  // exactly as given, trailing separator included.
  guitest::TempDir temp("velmora-explorer");
  std::string dir = fillExplorerDir(temp.path());
  const int64_t date = 1700000000;  // 2023-11-14 22:13:20
  // Several cases make helper gadgets at n + 1000; the table's own numbers stay far below that, so
  // helpers never collide with a case's gadget.
  std::vector<KindCase> cases = {
      {"button", PB_GadgetType_Button, [](int64_t n) { return ButtonGadget(n, 5, 5, 80, 25, "Go"); },
       [](int64_t n) {
         // The creation text reads back first, then a set text replaces it.
         EXPECT_EQ(GetGadgetText(n), "Go");
         SetGadgetText(n, "Stop");
         EXPECT_EQ(GetGadgetText(n), "Stop");
       }},
      {"toggle button", PB_GadgetType_Button,
       [](int64_t n) { return ButtonGadget(n, 5, 5, 80, 25, "T", PB_Button_Toggle); },
       [](int64_t n) {
         // A toggle button starts released and keeps the state it is set to.
         EXPECT_EQ(GetGadgetState(n), 0);
         SetGadgetState(n, 1);
         EXPECT_EQ(GetGadgetState(n), 1);
       }},
      {"button image", PB_GadgetType_ButtonImage,
       [](int64_t n) { return ButtonImageGadget(n, 5, 5, 40, 30, ImageID(1)); }, [](int64_t) {}},
      {"string", PB_GadgetType_String, [](int64_t n) { return StringGadget(n, 5, 5, 80, 25, "abc"); },
       [](int64_t n) {
         EXPECT_EQ(GetGadgetText(n), "abc");
         // A non-ASCII character must survive the round trip through the toolkit's UTF-8 text.
         SetGadgetText(n, "é and more");
         EXPECT_EQ(GetGadgetText(n), "é and more");
       }},
      {"numeric string", PB_GadgetType_String,
       [](int64_t n) { return StringGadget(n, 5, 5, 80, 25, "4a2", PB_String_Numeric); },
       [](int64_t n) {
         // The numeric flag strips everything but digits from the initial text too: "4a2" becomes
         // "42".
         EXPECT_EQ(GetGadgetText(n), "42");
         SetGadgetText(n, "x1y2");
         // Set texts are filtered the same way: "x1y2" keeps only "1" and "2".
         EXPECT_EQ(GetGadgetText(n), "12");
         SetGadgetText(n, "-5");
         EXPECT_EQ(GetGadgetText(n), "-5") << "a negative value shows as it is";
         SetGadgetText(n, "4-2");
         // In "4-2" the minus is not in first place, so it is dropped and "42" remains.
         EXPECT_EQ(GetGadgetText(n), "42") << "a minus only at the start";
       }},
      {"text", PB_GadgetType_Text, [](int64_t n) { return TextGadget(n, 5, 5, 80, 25, "Label", PB_Text_Border); },
       [](int64_t n) { EXPECT_EQ(GetGadgetText(n), "Label"); }},
      {"check box", PB_GadgetType_CheckBox, [](int64_t n) { return CheckBoxGadget(n, 5, 5, 80, 25, "C"); },
       [](int64_t n) {
         EXPECT_EQ(GetGadgetText(n), "C");
         EXPECT_EQ(GetGadgetState(n), 0);
         SetGadgetState(n, 1);
         EXPECT_EQ(GetGadgetState(n), 1);
       }},
      {"option", PB_GadgetType_Option,
       [](int64_t n) {
         // The helper option A is made first so that B, made right after it, joins A's group.
         OptionGadget(n + 1000, 5, 5, 80, 25, "A");
         return OptionGadget(n, 5, 30, 80, 25, "B");
       },
       [](int64_t n) {
         EXPECT_EQ(GetGadgetState(n + 1000), 0) << "no option is chosen at first";
         EXPECT_EQ(GetGadgetState(n), 0);
         // Choosing A and then B must leave only B chosen.
         SetGadgetState(n + 1000, 1);
         SetGadgetState(n, 1);
         EXPECT_EQ(GetGadgetState(n + 1000), 0) << "options made one after the other are one group";
         EXPECT_EQ(GetGadgetState(n), 1);
         // Setting the chosen option to 0 leaves the group with nothing chosen.
         SetGadgetState(n, 0);
         EXPECT_EQ(GetGadgetState(n), 0);
         // The helper is freed so it does not stay in the group of a later option.
         FreeGadget(n + 1000);
       }},
      {"list view", PB_GadgetType_ListView, [](int64_t n) { return ListViewGadget(n, 5, 5, 100, 100); },
       [](int64_t n) {
         for (const char* t : {"b", "c", "d"}) AddGadgetItem(n, -1, t);
         // Inserting at 0 puts "a" ahead of the three appended rows.
         AddGadgetItem(n, 0, "a");
         EXPECT_EQ(itemTexts(n), (std::vector<std::string>{"a", "b", "c", "d"}));
         // A fresh list view has no selection and reports -1.
         EXPECT_EQ(GetGadgetState(n), -1);
         SetGadgetState(n, 2);
         EXPECT_EQ(GetGadgetState(n), 2);
         // A list view's text is the selected row's text: state 2 is "c".
         EXPECT_EQ(GetGadgetText(n), "c");
         // Item data moves with its item: the 77 stored on "d" at index 3 reads back at index 2
         // once row 0 is removed.
         SetGadgetItemData(n, 3, 77);
         RemoveGadgetItem(n, 0);
         EXPECT_EQ(itemTexts(n), (std::vector<std::string>{"b", "c", "d"}));
         EXPECT_EQ(GetGadgetItemData(n, 2), 77);
         // Setting -1 removes the selection again.
         SetGadgetState(n, -1);
         EXPECT_EQ(GetGadgetState(n), -1);
       }},
      {"frame", PB_GadgetType_Frame, [](int64_t n) { return FrameGadget(n, 5, 5, 100, 100, "F"); },
       [](int64_t n) { EXPECT_EQ(GetGadgetText(n), "F"); }},
      {"combo box", PB_GadgetType_ComboBox, [](int64_t n) { return ComboBoxGadget(n, 5, 5, 100, 25); },
       [](int64_t n) {
         AddGadgetItem(n, -1, "one");
         AddGadgetItem(n, -1, "two");
         // A combo box with items still starts with nothing selected.
         EXPECT_EQ(GetGadgetState(n), -1);
         SetGadgetState(n, 1);
         // Selecting index 1 makes the gadget's text that item's text.
         EXPECT_EQ(GetGadgetText(n), "two");
         EXPECT_EQ(CountGadgetItems(n), 2);
       }},
      {"editable combo box", PB_GadgetType_ComboBox,
       [](int64_t n) { return ComboBoxGadget(n, 5, 5, 100, 25, PB_ComboBox_Editable); },
       [](int64_t n) {
         // An editable combo box takes any text, not only one of its items.
         SetGadgetText(n, "typed");
         EXPECT_EQ(GetGadgetText(n), "typed");
       }},
      {"image", PB_GadgetType_Image, [](int64_t n) { return ImageGadget(n, 5, 5, 10, 10, ImageID(1)); },
       [](int64_t n) { EXPECT_EQ(GetGadgetState(n), reinterpret_cast<int64_t>(ImageID(1))); }},
      {"hyperlink", PB_GadgetType_HyperLink,
       [](int64_t n) { return HyperLinkGadget(n, 5, 5, 100, 25, "link", RGB(0, 0, 255)); },
       [](int64_t n) { EXPECT_EQ(GetGadgetText(n), "link"); }},
      {"container", PB_GadgetType_Container,
       [](int64_t n) {
         // Making the container opens its gadget list, so the button lands inside it;
         // CloseGadgetList returns to window 1's list before make returns.
         int64_t r = ContainerGadget(n, 50, 50, 100, 100);
         ButtonGadget(n + 1000, 3, 4, 50, 20, "in");
         CloseGadgetList();
         return r;
       },
       [](int64_t n) {
         // The child's position is relative to the container: 3, not 50 + 3.
         EXPECT_EQ(GadgetX(n + 1000), 3);
         EXPECT_TRUE(gtk_widget_is_ancestor(GadgetID(n + 1000), GadgetID(n)));
         // Freeing the container must also free the button inside it.
         FreeGadget(n);
         EXPECT_EQ(IsGadget(n + 1000), 0) << "a freed container takes its gadgets along";
       }},
      {"list icon", PB_GadgetType_ListIcon,
       [](int64_t n) { return ListIconGadget(n, 5, 5, 200, 100, "Name", 80, PB_ListIcon_CheckBoxes); },
       [](int64_t n) {
         // The "Value" column is added as column 1, after the "Name" column the gadget was made
         // with.
         AddGadgetColumn(n, 1, "Value", 50);
         // A line feed in the item text splits it over the columns: "Item0" goes to column 0 and
         // "A" to column 1.
         AddGadgetItem(n, -1, "Item0\nA");
         AddGadgetItem(n, -1, "Item1\nB");
         EXPECT_EQ(itemTexts(n, 0), (std::vector<std::string>{"Item0", "Item1"}));
         EXPECT_EQ(itemTexts(n, 1), (std::vector<std::string>{"A", "B"}));
         // Only row 1 is checked; row 0 must still read 0.
         SetGadgetItemState(n, 1, PB_ListIcon_Checked);
         EXPECT_EQ(GetGadgetItemState(n, 1), PB_ListIcon_Checked);
         EXPECT_EQ(GetGadgetItemState(n, 0), 0);
         // Column widths are set and read through the item attribute calls, with the column as the
         // last argument.
         SetGadgetItemAttribute(n, 0, PB_ListIcon_ColumnWidth, 120, 0);
         EXPECT_EQ(GetGadgetItemAttribute(n, 0, PB_ListIcon_ColumnWidth, 0), 120);
         // Removing column 0 moves "Value" into column 0, so row 0 then reads "A".
         RemoveGadgetColumn(n, 0);
         EXPECT_EQ(GetGadgetItemText(n, 0, 0), "A");
       }},
      {"IP address", PB_GadgetType_IPAddress, [](int64_t n) { return IPAddressGadget(n, 5, 5, 150, 25); },
       [](int64_t n) {
         SetGadgetText(n, "10.0.1.255");
         // The state packs one octet per byte, first octet lowest: 10 + 0·256 + 1·65536 +
         // 255·16777216 = 4278255626.
         EXPECT_EQ(GetGadgetState(n), 10 | (1 << 16) | (int64_t{255} << 24));
         EXPECT_EQ(GetGadgetText(n), "10.0.1.255");
       }},
      {"progress bar", PB_GadgetType_ProgressBar, [](int64_t n) { return ProgressBarGadget(n, 5, 5, 100, 20, 0, 100); },
       [](int64_t n) {
         SetGadgetState(n, 40);
         EXPECT_EQ(GetGadgetState(n), 40);
         // The maximum given at creation reads back as an attribute.
         EXPECT_EQ(GetGadgetAttribute(n, PB_ProgressBar_Maximum), 100);
       }},
      {"scroll bar", PB_GadgetType_ScrollBar, [](int64_t n) { return ScrollBarGadget(n, 5, 5, 100, 20, 0, 100, 10); },
       [](int64_t n) {
         SetGadgetState(n, 30);
         EXPECT_EQ(GetGadgetState(n), 30);
         SetGadgetState(n, 500);
         // With maximum 100 and page length 10, 500 is clamped to 100 − 10 + 1 = 91.
         EXPECT_EQ(GetGadgetState(n), 91) << "the largest value is maximum - page length + 1";
       }},
      {"scroll area", PB_GadgetType_ScrollArea,
       [](int64_t n) {
         // The inner area is 400 by 300 with a step of 10; the button at 300, 200 lies outside the
         // 100 by 100 view but inside the inner area.
         int64_t r = ScrollAreaGadget(n, 5, 5, 100, 100, 400, 300, 10);
         ButtonGadget(n + 1000, 300, 200, 50, 20, "far");
         CloseGadgetList();
         return r;
       },
       [](int64_t n) {
         EXPECT_EQ(GetGadgetAttribute(n, PB_ScrollArea_InnerWidth), 400);
         // The inner height can change after creation and reads back as set.
         SetGadgetAttribute(n, PB_ScrollArea_InnerHeight, 500);
         EXPECT_EQ(GetGadgetAttribute(n, PB_ScrollArea_InnerHeight), 500);
         // The button must sit inside the scroll area's widgets, not on the window.
         EXPECT_TRUE(gtk_widget_is_ancestor(GadgetID(n + 1000), GadgetID(n)));
       }},
      {"track bar", PB_GadgetType_TrackBar, [](int64_t n) { return TrackBarGadget(n, 5, 5, 100, 25, 0, 10); },
       [](int64_t n) {
         // A value inside the 0 to 10 range is kept as set.
         SetGadgetState(n, 7);
         EXPECT_EQ(GetGadgetState(n), 7);
       }},
      {"calendar", PB_GadgetType_Calendar, [date](int64_t n) { return CalendarGadget(n, 5, 5, 200, 160, date); },
       [date](int64_t n) { EXPECT_EQ(GetGadgetState(n), date - date % 86400) << "the selected day"; }},
      {"date", PB_GadgetType_Date,
       [date](int64_t n) { return DateGadget(n, 5, 5, 160, 25, "%dd.%mm.%yyyy %hh:%ii", date); },
       [date](int64_t n) {
         // The text follows the format's day, month, four-digit year, hour and minute fields.
         EXPECT_EQ(GetGadgetText(n), "14.11.2023 22:13");
         // The state keeps the whole timestamp, seconds included, although the format shows none.
         EXPECT_EQ(GetGadgetState(n), date);
       }},
      {"editor", PB_GadgetType_Editor, [](int64_t n) { return EditorGadget(n, 5, 5, 200, 100); },
       [](int64_t n) {
         // An editor's items are its lines: two from the text plus one appended makes three.
         SetGadgetText(n, "one\ntwo");
         AddGadgetItem(n, -1, "three");
         EXPECT_EQ(CountGadgetItems(n), 3);
         EXPECT_EQ(GetGadgetItemText(n, 2), "three");
         EXPECT_EQ(GetGadgetText(n), "one\ntwo\nthree");
         // The attribute is two flags joined with OR; each can then be read back on its own.
         SetGadgetAttribute(n, PB_Editor_ReadOnly | PB_Editor_WordWrap, 1);
         EXPECT_EQ(GetGadgetAttribute(n, PB_Editor_ReadOnly), 1);
       }},
      {"explorer list", PB_GadgetType_ExplorerList,
       [dir](int64_t n) { return ExplorerListGadget(n, 5, 5, 200, 100, dir); },
       [dir](int64_t n) {
         EXPECT_EQ(GetGadgetText(n), dir);
         // ".." comes first, then folders, then files.
         EXPECT_EQ(itemTexts(n), (std::vector<std::string>{"..", "sub", "form.pbx"})) << "folders first";
       }},
      {"explorer tree", PB_GadgetType_ExplorerTree,
       [dir](int64_t n) { return ExplorerTreeGadget(n, 5, 5, 200, 100, dir); },
       [dir](int64_t n) { EXPECT_EQ(GetGadgetText(n), dir) << "the given directory is selected"; }},
      {"explorer combo", PB_GadgetType_ExplorerCombo,
       [dir](int64_t n) { return ExplorerComboGadget(n, 5, 5, 200, 25, dir); },
       [dir](int64_t n) { EXPECT_EQ(GetGadgetText(n), dir); }},
      {"spin", PB_GadgetType_Spin, [](int64_t n) { return SpinGadget(n, 5, 5, 80, 25, 0, 10, PB_Spin_Numeric); },
       [](int64_t n) {
         SetGadgetState(n, 5);
         EXPECT_EQ(GetGadgetState(n), 5);
         EXPECT_EQ(GetGadgetText(n), "5");
       }},
      {"text spin", PB_GadgetType_Spin, [](int64_t n) { return SpinGadget(n, 5, 5, 80, 25, 0, 10); },
       [](int64_t n) {
         // Without the numeric flag any text is kept; the pump gives the toolkit its turn before
         // the text is read back.
         SetGadgetText(n, "#PB_Ignore");
         guitest::Pump();
         EXPECT_EQ(GetGadgetText(n), "#PB_Ignore") << "without the numeric flag the text is the program's";
       }},
      {"tree", PB_GadgetType_Tree, [](int64_t n) { return TreeGadget(n, 5, 5, 200, 150); },
       [](int64_t n) {
         AddGadgetItem(n, -1, "form", nullptr, 0);
         AddGadgetItem(n, -1, "g1", nullptr, 1);
         AddGadgetItem(n, -1, "g2", nullptr, 1);
         AddGadgetItem(n, -1, "form2", nullptr, 0);
         // Inserting at position 3, where "form2" stands, with level 1 puts "g3" in front of
         // "form2" as the last child of "form".
         AddGadgetItem(n, 3, "g3", nullptr, 1);  // behind g2, still under "form"
         EXPECT_EQ(itemTexts(n), (std::vector<std::string>{"form", "g1", "g2", "g3", "form2"}));
         EXPECT_EQ(GetGadgetItemAttribute(n, 3, PB_Tree_SubLevel), 1);
         EXPECT_EQ(GetGadgetItemAttribute(n, 4, PB_Tree_SubLevel), 0);
         // A parent row starts collapsed.
         EXPECT_EQ(GetGadgetItemState(n, 0), PB_Tree_Collapsed);
         // Selecting row 2 makes it the gadget's state and text and expands its parent "form".
         SetGadgetItemState(n, 2, PB_Tree_Selected | PB_Tree_Expanded);
         EXPECT_EQ(GetGadgetState(n), 2);
         EXPECT_EQ(GetGadgetText(n), "g2");
         EXPECT_EQ(GetGadgetItemState(n, 0), PB_Tree_Expanded) << "selecting a row opens its parents";
         // Removing "form" removes g1, g2 and g3 with it, leaving only "form2".
         RemoveGadgetItem(n, 0);
         EXPECT_EQ(itemTexts(n), (std::vector<std::string>{"form2"})) << "an item goes with its sub-items";
       }},
      {"panel", PB_GadgetType_Panel,
       [](int64_t n) {
         int64_t r = PanelGadget(n, 5, 5, 200, 150);
         // Adding a tab makes that tab's page the current gadget list, so the next button lands on
         // "first".
         AddGadgetItem(n, -1, "first");
         ButtonGadget(n + 1000, 5, 5, 50, 20, "on first");
         // Adding "second" switches the list to the new tab; CloseGadgetList then leaves the
         // panel.
         AddGadgetItem(n, -1, "second");
         CloseGadgetList();
         return r;
       },
       [](int64_t n) {
         EXPECT_EQ(CountGadgetItems(n), 2);
         EXPECT_EQ(itemTexts(n), (std::vector<std::string>{"first", "second"}));
         // The first tab is shown at first.
         EXPECT_EQ(GetGadgetState(n), 0);
         SetGadgetState(n, 1);
         EXPECT_EQ(GetGadgetState(n), 1);
         // OpenGadgetList with a tab index reopens that tab's page as the current list.
         ASSERT_TRUE(OpenGadgetList(n, 1));
         ButtonGadget(n + 1001, 5, 5, 50, 20, "on second");
         CloseGadgetList();
         // The panel's GadgetID is a GtkNotebook, whose pages are looked up to check where each
         // button was placed.
         GtkNotebook* nb = GTK_NOTEBOOK(GadgetID(n));
         EXPECT_TRUE(gtk_widget_is_ancestor(GadgetID(n + 1000), gtk_notebook_get_nth_page(nb, 0)));
         EXPECT_TRUE(gtk_widget_is_ancestor(GadgetID(n + 1001), gtk_notebook_get_nth_page(nb, 1)));
         // Removing tab 0 frees the gadgets on it, while tab 1's button stays.
         RemoveGadgetItem(n, 0);
         EXPECT_EQ(IsGadget(n + 1000), 0) << "a removed tab takes its gadgets along";
         EXPECT_EQ(IsGadget(n + 1001), 1);
       }},
      {"splitter", PB_GadgetType_Splitter,
       [](int64_t n) {
         // Both halves are made before the splitter, which then takes them as its two children.
         StringGadget(n + 1000, 0, 0, 10, 10, "top");
         ButtonGadget(n + 1001, 0, 0, 10, 10, "bottom");
         return SplitterGadget(n, 5, 5, 200, 200, n + 1000, n + 1001);
       },
       [](int64_t n) {
         // The splitter reports its halves by gadget number.
         EXPECT_EQ(GetGadgetAttribute(n, PB_Splitter_FirstGadget), n + 1000);
         EXPECT_EQ(GetGadgetAttribute(n, PB_Splitter_SecondGadget), n + 1001);
         // The state is the position of the divider.
         SetGadgetState(n, 60);
         EXPECT_EQ(GetGadgetState(n), 60);
         // A half keeps its own gadget type inside the splitter.
         EXPECT_EQ(GadgetType(n + 1000), PB_GadgetType_String);
         // Freeing the splitter frees both halves, so the sum of their IsGadget results is 0.
         FreeGadget(n);
         EXPECT_EQ(IsGadget(n + 1000) + IsGadget(n + 1001), 0);
       }},
      {"scintilla", PB_GadgetType_Scintilla, [](int64_t n) { return ScintillaGadget(n, 5, 5, 200, 100); },
       [](int64_t n) {
         SetGadgetText(n, "Procedure x()");
         EXPECT_EQ(GetGadgetText(n), "Procedure x()");
       }},
      {"canvas", PB_GadgetType_Canvas, [](int64_t n) { return CanvasGadget(n, 5, 5, 100, 50); },
       [](int64_t n) { EXPECT_NE(CanvasOutput(n), 0); }},
  };
  // Each case gets the next number from 10 upwards; all gadgets stay on window 1 until TearDown
  // closes it.
  int64_t number = 10;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t result = c.make(number);
    // ASSERT stops the whole test at the first kind that cannot be made, since the later checks
    // would read a missing gadget.
    ASSERT_NE(result, 0);
    // With an explicit number the creator returns the widget pointer as an integer, which must
    // equal GadgetID.
    EXPECT_EQ(result, reinterpret_cast<int64_t>(GadgetID(number))) << "a given number returns the GadgetID";
    EXPECT_EQ(GadgetType(number), c.type);
    // The pump runs before the check so the check sees the gadget after the toolkit has had its
    // turn.
    guitest::Pump();
    c.check(number);
    number += 1;
  }
  guitest::Drain();
}

TEST_F(GadgetsTest, WebGadgetsAreAlwaysMadeAndOpenGLLeavesNothingWhenItCannotBe) {
  // The button takes number 5 first, so the web gadget is made under a number already in use.
  ButtonGadget(5, 0, 0, 10, 10, "old");
  // The web view is a helper program's: the gadget exists whether or not it starts.
  int64_t web = WebGadget(5, 0, 0, 100, 100, "about:blank");
  EXPECT_NE(web, 0);
  EXPECT_EQ(GadgetType(5), PB_GadgetType_Web);
  EXPECT_EQ(GetGadgetText(5), "about:blank");
  FreeGadget(5);
  // An OpenGL gadget may fail to be made; on failure number 6 must not be left half registered.
  int64_t gl = OpenGLGadget(6, 0, 0, 100, 100);
  if (gl)
    EXPECT_EQ(GadgetType(6), PB_GadgetType_OpenGL);
  else
    EXPECT_EQ(IsGadget(6), 0);
}

// Walks down through containers with a single child until it meets a label; a widget that is
// neither label nor GtkBin, or an empty bin, gives nullptr.
GtkLabel* FirstLabel(GtkWidget* w) {
  if (GTK_IS_LABEL(w)) return GTK_LABEL(w);
  if (!GTK_IS_BIN(w)) return nullptr;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(w));
  return child ? FirstLabel(child) : nullptr;
}

// GTK+ 2 draws a wrapping label at the left whatever its alignment, so the
// alignment flags must survive the wrapping that long texts need.
TEST_F(GadgetsTest, TextGadgetsAlignShortTextAndWrapLongText) {
  struct Case {
    int64_t flags;
    // 0 keeps the text at the left, 0.5 centres it, 1 puts it at the right.
    double share;  // of the free room left of the text
  };
  const Case cases[] = {{0, 0.0}, {PB_Text_Center, 0.5}, {PB_Text_Right, 1.0}};
  int64_t n = 20;
  for (const Case& c : cases) {
    // Gadgets 20, 21 and 22 are stacked 30 pixels apart, as n − 20 runs 0, 1, 2.
    ASSERT_TRUE(TextGadget(n, 10, 10 + 30 * (n - 20), 300, 25, "Short", c.flags));
    guitest::Pump(50);
    GtkLabel* label = FirstLabel(GadgetID(n));
    ASSERT_NE(label, nullptr);
    int textWidth = 0;
    // The pixel width of the laid-out text gives the free room, 300 minus that width.
    pango_layout_get_pixel_size(gtk_label_get_layout(label), &textWidth, nullptr);
    gint x = 0, y = 0;
    gtk_label_get_layout_offsets(label, &x, &y);
    // The layout offset is taken relative to the label's own allocation, so the gadget's position
    // on the window drops out.
    const int offset = x - GTK_WIDGET(label)->allocation.x;
    // Example: text 40 pixels wide and centred gives 0.5 × (300 − 40) = 130, within 2 pixels.
    EXPECT_NEAR(offset, c.share * (300 - textWidth), 2) << "flags " << c.flags;
    ++n;
  }

  // Text wider than the gadget wraps inside its width, also after SetGadgetText.
  SetGadgetText(20, std::string(30, 'W') + " " + std::string(30, 'W'));
  guitest::Pump(50);
  GtkLabel* label = FirstLabel(GadgetID(20));
  EXPECT_TRUE(gtk_label_get_line_wrap(label));
  EXPECT_LE(GTK_WIDGET(label)->requisition.width, 300);
  // Narrower, it wraps inside its new width.
  ResizeGadget(20, PB_Ignore, PB_Ignore, 200, PB_Ignore);
  guitest::Pump(50);
  EXPECT_TRUE(gtk_label_get_line_wrap(label));
  EXPECT_LE(GTK_WIDGET(label)->requisition.width, 200);
  SetGadgetText(20, "Short again");
  // Once the text fits again, wrapping is turned off.
  EXPECT_FALSE(gtk_label_get_line_wrap(label));
  int requested = 0;
  gtk_widget_get_size_request(GTK_WIDGET(label), &requested, nullptr);
  // A size request of -1 means the label is back to its natural width.
  EXPECT_EQ(requested, -1) << "unwrapped, it asks for its text's width";
}

// A text's back colour shows on the screen, several texts of one colour
// alike; taken away, the window's own colour shows again and a font the
// text was given since stays on its text.
TEST_F(GadgetsTest, TextBackColoursShowComeAndGoAndKeepTheFont) {
  constexpr int64_t kGreen = 0x30A030, kPurple = 0xB040B0;  // the same read either way round
  struct Text {
    int64_t number, colour;
  };
  // Gadgets 40 and 41 share one colour, so changing one must not change the other.
  const Text texts[] = {{40, kGreen}, {41, kGreen}, {42, kPurple}};
  for (const Text& t : texts) {
    ASSERT_TRUE(TextGadget(t.number, 10, 10 + 30 * (t.number - 40), 120, 25, "T"));
    SetGadgetColor(t.number, PB_Gadget_BackColor, t.colour);
  }
  // Gadget 43 has no back colour and gives the window's own colour as a reference.
  ASSERT_TRUE(TextGadget(43, 10, 100, 120, 25, "plain"));
  guitest::Pump(100);
  // Right of the text, inside the gadget.
  const auto shown = [](int64_t n) {
    int x = 0, y = 0;
    guitest::ScreenPoint(GadgetID(n), GadgetID(n)->allocation.width - 4, GadgetID(n)->allocation.height / 2, x, y);
    return guitest::ScreenColorAt(x, y);
  };
  for (const Text& t : texts) EXPECT_EQ(shown(t.number), t.colour) << "text " << t.number;
  const guint32 plain = shown(43);
  // The plain colour differs from green, so a later match with plain proves the green went away.
  EXPECT_NE(plain, static_cast<guint32>(kGreen));

  ASSERT_NE(LoadFont(1, "Monospace", 15), 0);
  // Setting a font after the colour must leave the colour on screen.
  SetGadgetFont(40, FontID(1));
  guitest::Pump(100);
  EXPECT_EQ(shown(40), static_cast<guint32>(kGreen)) << "a font leaves the colour";
  // -1 removes the back colour, and the getter reports -1 afterwards.
  SetGadgetColor(40, PB_Gadget_BackColor, -1);
  guitest::Pump(100);
  EXPECT_EQ(shown(40), plain);
  EXPECT_EQ(GetGadgetColor(40, PB_Gadget_BackColor), -1);
  EXPECT_EQ(shown(41), static_cast<guint32>(kGreen)) << "the other text of that colour keeps it";
  // The label inside gadget 40 must still carry the 15-point font after the colour is removed.
  const PangoFontDescription* font = GTK_WIDGET(FirstLabel(GadgetID(40)))->style->font_desc;
  EXPECT_EQ(pango_font_description_get_size(font), 15 * PANGO_SCALE);
  FreeFont(1);
}

// The widget a gadget's list holds: GadgetID or the one around it.
GtkWidget* placedWidget(int64_t gadget) {
  GtkWidget* w = GadgetID(gadget);
  while (w && gtk_widget_get_parent(w) && !GTK_IS_FIXED(gtk_widget_get_parent(w))) w = gtk_widget_get_parent(w);
  return w;
}

// Gadgets are laid out where and as large as they were made, on a shown
// form as on one built off the screen; a size of 0 is the natural size.
TEST_F(GadgetsTest, GadgetsTakeTheirPlaceAndSizeOrTheirNaturalSize) {
  struct Case {
    const char* name;
    std::function<void(int64_t, int64_t, int64_t)> make;  // number, width, height
  };
  const std::vector<Case> cases = {
      {"button", [](int64_t n, int64_t w, int64_t h) { ButtonGadget(n, 7, 9, w, h, "Go"); }},
      {"string", [](int64_t n, int64_t w, int64_t h) { StringGadget(n, 7, 9, w, h, "text"); }},
      {"spin", [](int64_t n, int64_t w, int64_t h) { SpinGadget(n, 7, 9, w, h, 0, 10); }},
      {"combo box", [](int64_t n, int64_t w, int64_t h) { ComboBoxGadget(n, 7, 9, w, h); }},
      {"list view", [](int64_t n, int64_t w, int64_t h) { ListViewGadget(n, 7, 9, w, h); }},
      {"text", [](int64_t n, int64_t w, int64_t h) { TextGadget(n, 7, 9, w, h, "Label"); }},
      {"progress bar", [](int64_t n, int64_t w, int64_t h) { ProgressBarGadget(n, 7, 9, w, h, 0, 100); }},
  };
  // Each kind is checked on the shown window and again built inside BeginGadgetAreaBuild and
  // EndGadgetAreaBuild on window 1.
  for (bool offScreen : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (offScreen ? " off the screen" : " on the screen"));
      if (offScreen) BeginGadgetAreaBuild(1);
      // Gadget 30 gets an explicit 123 by 45 size; gadget 31 gets 0 by 0 and so its natural size.
      c.make(30, 123, 45);
      c.make(31, 0, 0);
      if (offScreen) EndGadgetAreaBuild(1);
      guitest::Pump(30);
      // The outer placed widget, not an inner part, must have the given position and size.
      const GtkAllocation a = placedWidget(30)->allocation;
      EXPECT_EQ(a.x, 7);
      EXPECT_EQ(a.y, 9);
      EXPECT_EQ(a.width, 123);
      EXPECT_EQ(a.height, 45);
      GtkWidget* natural = placedWidget(31);
      GtkRequisition r;
      gtk_widget_size_request(natural, &r);
      // A natural-size gadget is given exactly the size it requests.
      EXPECT_EQ(natural->allocation.width, r.width);
      EXPECT_EQ(natural->allocation.height, r.height);
      // Both are freed so the next case can reuse numbers 30 and 31.
      FreeGadget(30);
      FreeGadget(31);
    }
  }
}

// A combo box made off the screen opens its list where its items can be
// clicked.
TEST_F(GadgetsTest, AComboBoxMadeOffTheScreenOpensItsList) {
  BeginGadgetAreaBuild(1);
  ASSERT_TRUE(ComboBoxGadget(50, 20, 20, 150, 28));
  for (const char* item : {"one", "two", "three"}) AddGadgetItem(50, -1, item);
  EndGadgetAreaBuild(1);
  guitest::Pump(50);
  // The list is opened directly through the toolkit, outside any build bracket.
  gtk_combo_box_popup(GTK_COMBO_BOX(GadgetID(50)));
  guitest::Pump(100);
  GtkWidget* menu = nullptr;
  // The popup menu lives in its own toplevel, found by the widget it is attached to; the list of
  // toplevels must be freed afterwards.
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(l->data));
    if (child && GTK_IS_MENU(child) && gtk_menu_get_attach_widget(GTK_MENU(child)) == GadgetID(50)) menu = child;
  }
  g_list_free(all);
  ASSERT_NE(menu, nullptr);
  GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
  // The menu must hold one entry per item added.
  ASSERT_EQ(g_list_length(items), 3u);
  GtkWidget* last = GTK_WIDGET(g_list_last(items)->data);
  g_list_free(items);
  // The last entry must be mapped and larger than 1 by 1, so it was laid out where it can be
  // clicked.
  EXPECT_TRUE(GTK_WIDGET_MAPPED(last));
  EXPECT_GT(last->allocation.width, 1);
  EXPECT_GT(last->allocation.height, 1);
  // Closing the popup keeps the menu from staying open into TearDown.
  gtk_combo_box_popdown(GTK_COMBO_BOX(GadgetID(50)));
}

// A tooltip reaches the whole gadget (a list view's frame too) and goes again.
TEST_F(GadgetsTest, ToolTipsAreSetOnTheWholeGadgetAndCleared) {
  ASSERT_TRUE(ListViewGadget(40, 5, 5, 100, 80));
  ASSERT_TRUE(ButtonGadget(41, 5, 100, 100, 25, "Go"));
  GtkWidget* parts[] = {GadgetID(40), placedWidget(40)};
  // A list view's GadgetID differs from its placed widget, so the tooltip must reach both.
  ASSERT_NE(parts[0], parts[1]);
  // An empty text on a gadget without a tooltip leaves it without one.
  GadgetToolTip(41, "");
  EXPECT_FALSE(gtk_widget_get_has_tooltip(GadgetID(41)));
  GadgetToolTip(40, "first");
  // A second tooltip replaces the first on every part.
  GadgetToolTip(40, "second");
  for (GtkWidget* w : parts) {
    // The returned text is a new copy and is freed with g_free.
    gchar* tip = gtk_widget_get_tooltip_text(w);
    EXPECT_STREQ(tip, "second");
    g_free(tip);
  }
  // An empty text clears the tooltip from every part.
  GadgetToolTip(40, "");
  for (GtkWidget* w : parts) {
    EXPECT_FALSE(gtk_widget_get_has_tooltip(w));
    EXPECT_EQ(gtk_widget_get_tooltip_text(w), nullptr);
  }
}

// Where the first column's text starts in a list's row, from the column's
// left edge, as last drawn.
int listTextStart(int64_t list, int row) {
  // Fills column 0's renderers with the given row's data and asks for the text renderer's position
  // in the column; a missing row, or no text renderer, gives -1.
  GtkTreeView* view = GTK_TREE_VIEW(GadgetID(list));
  GtkTreeViewColumn* col = gtk_tree_view_get_column(view, 0);
  GtkTreeModel* model = gtk_tree_view_get_model(view);
  GtkTreeIter iter;
  if (!gtk_tree_model_iter_nth_child(model, &iter, nullptr, row)) return -1;
  // Without filling the cells first, the positions would reflect whichever row was drawn last
  // instead of this one.
  gtk_tree_view_column_cell_set_cell_data(col, model, &iter, FALSE, FALSE);
  int start = -1, width = 0;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
  for (GList* c = cells; c; c = c->next)
    if (GTK_IS_CELL_RENDERER_TEXT(c->data))
      gtk_tree_view_column_cell_get_position(col, GTK_CELL_RENDERER(c->data), &start, &width);
  g_list_free(cells);
  return start;
}

// The colour on the screen in a list's row, `dx` from its first column's
// left edge, as 0xRRGGBB.
guint32 listShownAt(int64_t list, int row, int dx) {
  // Takes column 0's cell rectangle for the row in bin-window coordinates, adds the bin window's
  // screen origin and samples at half the row height.
  GtkTreeView* view = GTK_TREE_VIEW(GadgetID(list));
  GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
  GdkRectangle cell;
  gtk_tree_view_get_cell_area(view, path, gtk_tree_view_get_column(view, 0), &cell);
  gtk_tree_path_free(path);
  int ox = 0, oy = 0;
  gdk_window_get_origin(gtk_tree_view_get_bin_window(view), &ox, &oy);
  return guitest::ScreenColorAt(ox + cell.x + dx, oy + cell.y + cell.height / 2);
}

// A list's rows show an image before their text (after the check box) once
// any row has one, however it came: the rows without images look as before.
TEST_F(GadgetsTest, ListRowsShowImagesBeforeTheirTextHoweverTheyCome) {
  // Image 9 is 16 pixels square; list 30 is freed and made again for each case.
  constexpr int64_t kRed = 9, kList = 30, kSide = 16;
  ASSERT_TRUE(CreateImage(kRed, kSide, kSide, 24, RGB(255, 0, 0)));
  struct Case {
    const char* name;
    std::function<int64_t()> make;
    std::function<void()> giveImage;  // to row 1
  };
  // Each list icon has a 200-pixel "Name" column; only the flags change between cases.
  auto listIcon = [](int64_t flags) { return ListIconGadget(kList, 10, 10, 300, 150, "Name", 200, flags); };
  const Case cases[] = {
      {"list icon, image set later", [&] { return listIcon(0); }, [] { SetGadgetItemImage(kList, 1, ImageID(kRed)); }},
      {"list icon with check boxes", [&] { return listIcon(PB_ListIcon_CheckBoxes); },
       [] { SetGadgetItemImage(kList, 1, ImageID(kRed)); }},
      {"list view, image with a new row", [] { return ListViewGadget(kList, 10, 10, 300, 150, 0); },
       [] {
         // A list view gets its image by replacing row 1 with a row added with an image.
         RemoveGadgetItem(kList, 1);
         AddGadgetItem(kList, 1, "row 1", ImageID(kRed));
       }},
      {"list icon, its first column made again", [&] { return listIcon(0); },
       [] {
         // The image is set first and the first column made again afterwards, so the image must
         // survive the new column.
         SetGadgetItemImage(kList, 1, ImageID(kRed));
         RemoveGadgetColumn(kList, 0);
         AddGadgetColumn(kList, 0, "Again", 200);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make());
    // Three rows without images are added before any image exists.
    for (int row = 0; row < 3; ++row) AddGadgetItem(kList, -1, "row " + std::to_string(row));
    guitest::Pump(100);
    const int before = listTextStart(kList, 0);
    // Half an image width past the text start is not red before any image.
    EXPECT_NE(listShownAt(kList, 1, before + kSide / 2), 0xFF0000u);

    c.giveImage();
    guitest::Pump(100);
    // Example: text starting at 4 means red is read at 4 + 8 = 12, and the text of both rows must
    // then start at 4 + 16 = 20.
    EXPECT_EQ(listShownAt(kList, 1, before + kSide / 2), 0xFF0000u) << "the image, where the text began";
    EXPECT_EQ(listTextStart(kList, 1), before + kSide);
    EXPECT_EQ(listTextStart(kList, 0), before + kSide) << "a row without an image keeps its text in line";
    EXPECT_NE(listShownAt(kList, 0, before + kSide / 2), 0xFF0000u);
    FreeGadget(kList);
  }
  FreeImage(kRed);
}

// A list icon with check boxes whose first column is removed and made again
// shows its boxes in the new first column, and they still check rows.
TEST_F(GadgetsTest, ACheckBoxListIconKeepsItsBoxesWhenItsFirstColumnIsMadeAgain) {
  constexpr int64_t kList = 30;
  // The check-box list icon starts with a toggle renderer in its first column.
  ASSERT_TRUE(ListIconGadget(kList, 10, 10, 300, 150, "Name", 200, PB_ListIcon_CheckBoxes));
  AddGadgetItem(kList, -1, "row 0");
  // Two rounds show the box survives the column being made again more than once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    RemoveGadgetColumn(kList, 0);
    guitest::Pump(50);
    AddGadgetColumn(kList, 0, "Again", 200);
    guitest::Pump(50);
    GtkTreeViewColumn* first = gtk_tree_view_get_column(GTK_TREE_VIEW(GadgetID(kList)), 0);
    ASSERT_TRUE(first);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(first));
    int boxes = 0;
    // The new first column must hold exactly one toggle renderer.
    for (GList* l = cells; l; l = l->next) boxes += GTK_IS_CELL_RENDERER_TOGGLE(l->data) ? 1 : 0;
    g_list_free(cells);
    EXPECT_EQ(boxes, 1);
    SetGadgetItemState(kList, 0, PB_ListIcon_Checked);
    // Only the checked bit is compared, so other state bits do not matter.
    EXPECT_EQ(GetGadgetItemState(kList, 0) & PB_ListIcon_Checked, PB_ListIcon_Checked);
    // The row is unchecked so the next round starts from the same state.
    SetGadgetItemState(kList, 0, 0);
  }
}

// Appending (-1) takes a short path; it must place items exactly where an
// insert at the end does, level jumps cut included.
TEST_F(GadgetsTest, TreeAppendPlacesItemsAsAnInsertAtTheEnd) {
  ASSERT_TRUE(TreeGadget(30, 5, 5, 200, 150));
  // Tree 31 gets every item by inserting at its current count, the long path the -1 appends are
  // compared against.
  ASSERT_TRUE(TreeGadget(31, 210, 5, 200, 150));
  const int64_t levels[] = {1, 0, 1, 2, 5, 1, 0, 3, 2, 0};
  for (size_t i = 0; i < std::size(levels); ++i) {
    const std::string text = "item" + std::to_string(i);
    AddGadgetItem(30, -1, text, nullptr, levels[i]);
    // Same text and asked level for both trees, so any difference comes from the path taken.
    AddGadgetItem(31, CountGadgetItems(31), text, nullptr, levels[i]);
  }
  ASSERT_EQ(CountGadgetItems(30), static_cast<int64_t>(std::size(levels)));
  for (int64_t i = 0; i < CountGadgetItems(31); ++i) {
    EXPECT_EQ(GetGadgetItemText(30, i), GetGadgetItemText(31, i));
    EXPECT_EQ(GetGadgetItemAttribute(30, i, PB_Tree_SubLevel), GetGadgetItemAttribute(31, i, PB_Tree_SubLevel))
        << "item " << i;
  }
  EXPECT_EQ(GetGadgetItemAttribute(30, 0, PB_Tree_SubLevel), 0) << "the first item has nothing above it";
  // Item 4 asks for level 5 after item 3 at level 2, so it is placed at 3.
  EXPECT_EQ(GetGadgetItemAttribute(30, 4, PB_Tree_SubLevel), 3) << "a jump is cut to one level deeper";
}

// Reading items by index walks on from the item read before; an item added
// or removed before that one, or a cleared tree, must not leave a read on a
// stale row.
TEST_F(GadgetsTest, TreeItemReadsFollowAddsRemovesAndClears) {
  ASSERT_TRUE(TreeGadget(32, 5, 5, 200, 150));
  const int64_t levels[] = {0, 1, 1, 2, 0, 1};
  for (size_t i = 0; i < std::size(levels); ++i) AddGadgetItem(32, -1, "a" + std::to_string(i), nullptr, levels[i]);
  auto texts = [] {
    std::string all;
    for (int64_t i = 0; i < CountGadgetItems(32); ++i) all += GetGadgetItemText(32, i) + " ";
    return all;
  };
  EXPECT_EQ(texts(), "a0 a1 a2 a3 a4 a5 ");
  // Reading index 4 leaves the walk at "a4".
  EXPECT_EQ(GetGadgetItemText(32, 4), "a4");
  // Inserting at 1 shifts "a4" to index 5, so a walk resumed from the old row would be off by one.
  AddGadgetItem(32, 1, "new", nullptr, 1);
  EXPECT_EQ(GetGadgetItemText(32, 5), "a4") << "an item added before the last one read";
  EXPECT_EQ(texts(), "a0 new a1 a2 a3 a4 a5 ");
  // Removing index 2 ("a1", which has no children) moves "a4" back to index 4.
  RemoveGadgetItem(32, 2);
  EXPECT_EQ(GetGadgetItemText(32, 4), "a4") << "an item removed before the last one read";
  // Index 3 is "a3", still a child of "a2" at level 2.
  EXPECT_EQ(GetGadgetItemAttribute(32, 3, PB_Tree_SubLevel), 2);
  // Selecting index 5 picks "a5"; state and item text must agree.
  SetGadgetItemState(32, 5, PB_Tree_Selected);
  EXPECT_EQ(GetGadgetState(32), 5);
  EXPECT_EQ(GetGadgetItemText(32, 5), "a5");
  ClearGadgetItems(32);
  // After clearing, reading any index gives an empty text.
  EXPECT_EQ(GetGadgetItemText(32, 0), "");
  AddGadgetItem(32, -1, "b0", nullptr, 0);
  AddGadgetItem(32, -1, "b1", nullptr, 0);
  EXPECT_EQ(GetGadgetItemText(32, 1), "b1");
  // Reading past the last item also gives an empty text.
  EXPECT_EQ(GetGadgetItemText(32, 2), "") << "past the last item";
  EXPECT_EQ(texts(), "b0 b1 ");
}

// Appending walks on from the last item appended, and the selected item's
// index is found by comparing rows. Between appends, removing the last item
// or its parent, clearing, or inserting at a position (the end included)
// must leave neither a stale last item nor a stale index: after each step
// the appended tree holds what a tree filled only by inserts at the end
// holds, every item selected reads back its own index, and the whole tree
// is what the step should leave.
TEST_F(GadgetsTest, TreeAppendAndSelectionFollowRemovesClearsAndInserts) {
  enum Kind { Append, Insert, Remove, Clear };
  struct Step {
    Kind kind;
    int64_t at;     // Insert, Remove
    int64_t level;  // Append, Insert
    std::string text;
    std::vector<std::string> after;  // every item as "text:level"
  };
  // Example: "Remove 1" on a0 a1 a2 b0 drops a1 with its descendants a2 and b0, leaving a0, so the
  // next append asking level 2 is cut to 1.
  const std::vector<Step> steps = {
      {Append, 0, 0, "a0", {"a0:0"}},
      {Append, 0, 1, "a1", {"a0:0", "a1:1"}},
      {Append, 0, 2, "a2", {"a0:0", "a1:1", "a2:2"}},
      {Append, 0, 2, "a3", {"a0:0", "a1:1", "a2:2", "a3:2"}},
      {Remove, 3, 0, "", {"a0:0", "a1:1", "a2:2"}},
      {Append, 0, 3, "b0", {"a0:0", "a1:1", "a2:2", "b0:3"}},
      {Remove, 1, 0, "", {"a0:0"}},
      {Append, 0, 2, "b1", {"a0:0", "b1:1"}},
      {Insert, 2, 2, "c0", {"a0:0", "b1:1", "c0:2"}},
      {Append, 0, 3, "b2", {"a0:0", "b1:1", "c0:2", "b2:3"}},
      {Insert, 1, 1, "c1", {"a0:0", "c1:1", "b1:1", "c0:2", "b2:3"}},
      {Append, 0, 1, "b3", {"a0:0", "c1:1", "b1:1", "c0:2", "b2:3", "b3:1"}},
      {Insert, 0, 0, "c2", {"c2:0", "a0:0", "c1:1", "b1:1", "c0:2", "b2:3", "b3:1"}},
      {Append, 0, 0, "b4", {"c2:0", "a0:0", "c1:1", "b1:1", "c0:2", "b2:3", "b3:1", "b4:0"}},
      {Remove, 7, 0, "", {"c2:0", "a0:0", "c1:1", "b1:1", "c0:2", "b2:3", "b3:1"}},
      {Append, 0, 2, "b5", {"c2:0", "a0:0", "c1:1", "b1:1", "c0:2", "b2:3", "b3:1", "b5:2"}},
      {Clear, 0, 0, "", {}},
      {Append, 0, 2, "d0", {"d0:0"}},
      {Append, 0, 1, "d1", {"d0:0", "d1:1"}},
      {Remove, 0, 0, "", {}},
      {Append, 0, 1, "d2", {"d2:0"}},
  };
  // Tree 33 is filled only by appends, tree 34 by inserts at its current count, then both must
  // list the same items.
  const int64_t appended = 33, inserted = 34;
  ASSERT_TRUE(TreeGadget(appended, 5, 5, 200, 150));
  ASSERT_TRUE(TreeGadget(inserted, 210, 5, 200, 150));
  auto items = [](int64_t g) {
    std::vector<std::string> all;
    for (int64_t i = 0; i < CountGadgetItems(g); ++i)
      all.push_back(GetGadgetItemText(g, i) + ":" + std::to_string(GetGadgetItemAttribute(g, i, PB_Tree_SubLevel)));
    return all;
  };
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& s = steps[k];
    for (int64_t g : {appended, inserted}) {
      // The appended tree uses -1 while the other inserts at its count, so both get the same item
      // at the end.
      if (s.kind == Append) AddGadgetItem(g, g == appended ? -1 : CountGadgetItems(g), s.text, nullptr, s.level);
      if (s.kind == Insert) AddGadgetItem(g, s.at, s.text, nullptr, s.level);
      if (s.kind == Remove) RemoveGadgetItem(g, s.at);
      if (s.kind == Clear) ClearGadgetItems(g);
    }
    EXPECT_EQ(items(appended), s.after) << "step " << k;
    EXPECT_EQ(items(appended), items(inserted)) << "step " << k;
    const int64_t count = CountGadgetItems(appended);
    // Selecting from the last index down means each index is found by walking from the first item.
    for (int64_t i = count - 1; i >= 0; --i) {  // backwards: each index is found from the first item
      SetGadgetState(appended, i);
      // Reading another item between selecting and asking puts the walk elsewhere: with three
      // items, selecting 2 reads item 0.
      GetGadgetItemText(appended, count - 1 - i);  // the last item read is another one
      EXPECT_EQ(GetGadgetState(appended), i) << "step " << k;
      EXPECT_EQ(GetGadgetText(appended), GetGadgetItemText(appended, i)) << "step " << k;
    }
    // After -1 no item is selected.
    SetGadgetState(appended, -1);
    EXPECT_EQ(GetGadgetState(appended), -1) << "step " << k << ": nothing selected";
  }
}

TEST_F(GadgetsTest, TreeAppendFollowsTheLastItemAfterOtherChanges) {
  ASSERT_TRUE(TreeGadget(32, 5, 5, 200, 150));
  const auto level = [](int64_t item) { return GetGadgetItemAttribute(32, item, PB_Tree_SubLevel); };
  // Items a0, a1 and a2 get levels 0, 1 and 2.
  for (int64_t depth : {0, 1, 2}) AddGadgetItem(32, -1, "a" + std::to_string(depth), nullptr, depth);
  RemoveGadgetItem(32, 2);
  // Level 5 is cut to one below the last item; after a2's removal that is a1, so "b" lands at 2.
  AddGadgetItem(32, -1, "b", nullptr, 5);
  EXPECT_EQ(GetGadgetItemText(32, 2), "b");
  EXPECT_EQ(level(2), 2) << "under a1, the last item once a2 was removed";
  // An insert at 0 must not change which item the next append follows.
  AddGadgetItem(32, 0, "top", nullptr, 0);
  // Level 9 after "b" at level 2 is cut to 3.
  AddGadgetItem(32, -1, "c", nullptr, 9);
  EXPECT_EQ(itemTexts(32), (std::vector<std::string>{"top", "a0", "a1", "b", "c"}));
  EXPECT_EQ(level(4), 3) << "under b, still the last item after an insert before it";
  ClearGadgetItems(32);
  // In an emptied tree the first append is cut to level 0.
  AddGadgetItem(32, -1, "d", nullptr, 1);
  EXPECT_EQ(itemTexts(32), std::vector<std::string>{"d"});
  EXPECT_EQ(level(0), 0) << "the first item of an emptied tree";
}

TEST_F(GadgetsTest, ATreeRefilledAfterClearingKeepsOrderLevelsAndShowsItsRows) {
  ASSERT_TRUE(TreeGadget(32, 5, 5, 200, 150));
  AddGadgetItem(32, -1, "old", nullptr, 0);
  // A selected row is cleared away, so refilling must not depend on it.
  SetGadgetItemState(32, 0, PB_Tree_Selected);
  ClearGadgetItems(32);
  // Entry 7 asks level 5 after level 1 and is placed at 2.
  const int64_t asked[] = {0, 1, 2, 2, 1, 0, 1, 5, 0};
  const int64_t placed[] = {0, 1, 2, 2, 1, 0, 1, 2, 0};  // one deeper than the item before at most
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(asked); ++i) {
    names.push_back("r" + std::to_string(i));
    AddGadgetItem(32, -1, names.back(), nullptr, asked[i]);
  }
  EXPECT_EQ(itemTexts(32), names);
  for (size_t i = 0; i < std::size(placed); ++i)
    EXPECT_EQ(GetGadgetItemAttribute(32, static_cast<int64_t>(i), PB_Tree_SubLevel), placed[i]) << names[i];
  // This append follows the reads of every row above, and must still take level 1.
  AddGadgetItem(32, -1, "after", nullptr, 1);
  EXPECT_EQ(GetGadgetItemAttribute(32, 9, PB_Tree_SubLevel), 1) << "an append after the rows were read";
  ClearGadgetItems(32);
  AddGadgetItem(32, -1, "t0", nullptr, 0);
  AddGadgetItem(32, -1, "t1", nullptr, 1);
  // The pump lets the view get its model back before it is inspected.
  guitest::Pump(50);
  GtkTreeModel* shown = gtk_tree_view_get_model(GTK_TREE_VIEW(GadgetID(32)));
  ASSERT_TRUE(shown) << "the view has its rows back once the toolkit idles";
  // The view's top level holds only "t0", as "t1" is its child, while CountGadgetItems counts
  // both.
  EXPECT_EQ(gtk_tree_model_iter_n_children(shown, nullptr), 1);
  EXPECT_EQ(CountGadgetItems(32), 2);
}

TEST_F(GadgetsTest, NumbersFollowTheNumberingRules) {
  // A weak pointer on the first button becomes nullptr once the widget is destroyed.
  int64_t first = ButtonGadget(3, 0, 0, 50, 20, "first");
  GtkWidget* old = GadgetID(3);
  g_object_add_weak_pointer(G_OBJECT(old), reinterpret_cast<gpointer*>(&old));
  guitest::Pump();
  // Making a string gadget under number 3 replaces the button.
  int64_t second = StringGadget(3, 0, 0, 50, 20, "second");
  guitest::Pump();
  EXPECT_NE(first, second);
  EXPECT_EQ(old, nullptr) << "re-creating under a used number frees the old gadget";
  EXPECT_EQ(GadgetType(3), PB_GadgetType_String);

  // PB_Any makes the library choose the number, which is then returned instead of the widget
  // pointer.
  int64_t chosen = TextGadget(PB_Any, 0, 0, 50, 20, "any");
  EXPECT_GE(chosen, kFirstChosenNumber) << "-1 gives a number unequal to every small number";
  EXPECT_EQ(GetGadgetText(chosen), "any");

  // Unknown numbers give 0, nullptr or an empty text, and a setter on one does nothing.
  EXPECT_EQ(IsGadget(999), 0);
  EXPECT_EQ(GadgetID(999), nullptr);
  EXPECT_EQ(GetGadgetText(999), "");
  EXPECT_EQ(IsWindow(999), 0);
  EXPECT_EQ(WindowID(999), nullptr);
  EXPECT_EQ(ImageID(999), nullptr);
  SetGadgetText(999, "nothing happens");

  // Only x and height change: the button at 0, 0, 50 by 20 becomes 30, 0, 50 by 40.
  ResizeGadget(3, 30, PB_Ignore, PB_Ignore, 40);
  EXPECT_EQ(GadgetX(3), 30);
  EXPECT_EQ(GadgetY(3), 0);
  EXPECT_EQ(GadgetWidth(3), 50);
  EXPECT_EQ(GadgetHeight(3), 40);
  int w, h;
  // The new height is also the widget's size request.
  gtk_widget_get_size_request(GadgetID(3), &w, &h);
  EXPECT_EQ(h, 40);
}

// Widgets find their gadget by the number they carry: gadget 0 and numbers
// chosen by PB_Any are found like any other, from inner widgets too.
TEST_F(GadgetsTest, EveryNumberIsFoundFromItsWidgetsGadgetZeroToo) {
  const int64_t chosen = StringGadget(PB_Any, 0, 0, 50, 20, "any");
  // Gadget 0 is included because number 0 must be found like any other, and a PB_Any number is
  // made again under the same number.
  for (int64_t number : {int64_t{0}, int64_t{7}, chosen}) {
    SCOPED_TRACE(number);
    ComboBoxGadget(number, 10, 10, 120, 28, PB_ComboBox_Editable);  // its entry takes the focus
    SetActiveGadget(number);
    EXPECT_EQ(GetActiveGadget(), number);
    // A spin gadget under the same number replaces the combo box; it is checked the same way.
    SpinGadget(number, 10, 10, 120, 28, 0, 10, PB_Spin_Numeric);
    SetActiveGadget(number);
    EXPECT_EQ(GetActiveGadget(), number);
    // Freeing leaves the number free for the next loop pass.
    FreeGadget(number);
  }

  // Option 1 made right after option 0 joins its group, so choosing 1 unchooses 0.
  OptionGadget(0, 10, 50, 80, 25, "A");
  OptionGadget(1, 10, 80, 80, 25, "B");
  SetGadgetState(0, 1);
  SetGadgetState(1, 1);
  EXPECT_EQ(GetGadgetState(0), 0) << "an option made after option 0 joins its group";
}

TEST_F(GadgetsTest, DefaultFontAppliesToGadgetsMadeLaterUntilItIsFreed) {
  // Font 158 is 14 points and bold; the family name is passed with its quotes as written.
  ASSERT_TRUE(LoadFont(158, "\"Serif\"", 14, PB_Font_Bold));
  ButtonGadget(1, 0, 0, 50, 20, "before");
  // PB_Default makes the font the default for gadgets made later.
  SetGadgetFont(PB_Default, FontID(158));
  ButtonGadget(2, 0, 30, 50, 20, "after");
  auto fontOf = [](int64_t g) {
    // A button's bin child is its label; the size is read in points.
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(GadgetID(g)));
    return pango_font_description_get_size(label->style->font_desc) / PANGO_SCALE;
  };
  EXPECT_EQ(fontOf(2), 14);
  EXPECT_NE(fontOf(1), 14) << "gadgets that exist keep their font";
  // Freeing the font clears the default, so later gadgets fall back to the theme's font.
  FreeFont(158);
  ButtonGadget(3, 0, 60, 50, 20, "freed");
  EXPECT_NE(fontOf(3), 14) << "a freed default font is not used any more";
  EXPECT_EQ(GetGadgetFont(PB_Default), nullptr);
}

TEST_F(GadgetsTest, GadgetListsNestAndUseGadgetListSwitchesWindows) {
  // Opening window 2 makes its gadget list current.
  ASSERT_TRUE(OpenWindow(2, 0, 0, 200, 200, "second", PB_Window_SystemMenu));
  // UseGadgetList returns the list that was current before the switch.
  GtkWidget* previous = UseGadgetList(WindowID(1));
  EXPECT_EQ(previous, WindowID(2)) << "a new window's list became current";
  // The container's list is used until CloseGadgetList, so "inside" goes into it and "beside" onto
  // window 1.
  ContainerGadget(20, 0, 0, 100, 100);
  ButtonGadget(21, 0, 0, 10, 10, "inside");
  CloseGadgetList();
  ButtonGadget(22, 0, 0, 10, 10, "beside");
  EXPECT_TRUE(gtk_widget_is_ancestor(GadgetID(21), GadgetID(20)));
  EXPECT_FALSE(gtk_widget_is_ancestor(GadgetID(22), GadgetID(20)));
  EXPECT_EQ(GadgetWindow(22), 1);
  // A button has no gadget list, so opening one fails with 0.
  EXPECT_EQ(OpenGadgetList(22), 0) << "a button has no gadget list";
  // The container's list is open on window 1 when UseGadgetList switches to window 2.
  ASSERT_TRUE(OpenGadgetList(20));
  UseGadgetList(WindowID(2));
  // After the switch, gadgets land on window 2 even though the container's list was opened.
  ButtonGadget(23, 0, 0, 10, 10, "on two");
  EXPECT_EQ(GadgetWindow(23), 2);
  CloseGadgetList();  // nothing left to close: the window's list stays
  ButtonGadget(24, 0, 0, 10, 10, "still two");
  EXPECT_EQ(GadgetWindow(24), 2);
  // A window made with PB_Window_NoGadgets does not take over the current list, so gadget 25 still
  // lands on window 2.
  OpenWindow(3, 0, 0, 100, 100, "no list", PB_Window_NoGadgets);
  ButtonGadget(25, 0, 0, 10, 10, "not on three");
  EXPECT_EQ(GadgetWindow(25), 2);
  CloseWindow(3);
  // Closing window 2 frees the gadgets made on it.
  CloseWindow(2);
  EXPECT_EQ(IsGadget(23), 0) << "closing a window frees its gadgets";
}

}  // namespace
