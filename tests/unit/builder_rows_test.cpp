// The builders' row models and Apply, without a display: rows in, records
// out, and the lines the generator writes from those records.
#include "editor/builder_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "codegen_support.h"
#include "editor/menu_builder_rows.h"
#include "editor/statusbar_builder_rows.h"
#include "editor/toolbar_builder_rows.h"
#include "model/language.h"
#include "model/projectfile.h"
#include "model/text_slots.h"
#include "temp_dir.h"

namespace {

// Fills MenuRow in its field order: type, text, identifier, icon file.
MenuRow Row(int64_t type, std::string text = "", std::string ident = "", std::string icon = "") {
  return MenuRow{type, std::move(text), std::move(ident), std::move(icon)};
}

// Marks the menu record itself as -1, so the expected lists can show where it falls.
std::vector<int64_t> Types(const std::vector<BarEntry>& records) {
  std::vector<int64_t> out;
  for (const BarEntry& r : records) out.push_back(r.Kind == BarMenu ? -1 : r.EntryType);
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Restarts at at + 1, so overlapping matches count too. The tests expect exactly 1, which
  // catches a line that is written twice.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Starts from the last element, so records from repeated calls follow those already in the list,
// in order.
void Fill(pb::List<BarEntry>& list, const std::vector<BarEntry>& records) {
  pb::LastElement(list);
  for (const BarEntry& r : records) *list.add() = r;
}

}  // namespace

// --- menu ---------------------------------------------------------------------

TEST(MenuBuilderRows, MnemonicsArePlaced) {
  // Shows where the '&' goes: "Open" has no upper-case P, so "P" puts it in front; "p" marks the
  // lower-case p; an empty mnemonic puts it in front.
  EXPECT_EQ(WithMnemonic("Open", "P"), "&Open") << "no upper-case P: in front";
  EXPECT_EQ(WithMnemonic("Open", "p"), "O&pen");
  EXPECT_EQ(WithMnemonic("Open", ""), "&Open");
}

TEST(MenuBuilderRows, ApplyGivesTheRecordsOfEachRowKind) {
  const MenuRows rows = {Row(MenuTitle, "&File"),
                         Row(MenuItemEntry, "Öffnen", "Menu_Öffnen Datei", "open.png"),
                         Row(MenuSubMenu, "Neue Datei", "", "new.png"),
                         Row(MenuItemEntry, "Text", "Menu_Text"),
                         Row(MenuCloseSubMenu),
                         Row(MenuBarEntry),
                         Row(MenuItemEntry, "Quit", "")};
  // Form 100, with flags 1 and style 2, which appear only on the menu record.
  const std::vector<BarEntry> r = MenuRecordsFromRows(rows, 100, 1, 2);
  // One menu record plus one record for each of the seven rows.
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(std::tie(r[0].Kind, r[0].Number, r[0].Name, r[0].Level, r[0].Owner, r[0].Flags, r[0].Style),
            std::make_tuple(int64_t{10}, int64_t{200}, std::string("Menu_200"), int64_t{1}, int64_t{100}, int64_t{1},
                            int64_t{2}));
  struct Expected {
    int64_t type;
    const char *name, *text, *image, *file;
  };
  // Types are title 10, item 2, submenu 1, close 4 and bar 5. The item name "Menu_Öffnen Datei"
  // becomes "#Menu_Oeffnen_Datei", and an item without a name takes its text ("#Menu_Quit"). Close
  // and bar records have the text "()". Every item and submenu gets an image label, even without a
  // file.
  const Expected want[] = {{10, "", "&File", "", ""},
                           {2, "#Menu_Oeffnen_Datei", "Öffnen", "Menu_Oeffnen_Datei_Image", "open.png"},
                           {1, "Neue Datei", "", "SubMenu_Neue_Datei_Image", "new.png"},
                           {2, "#Menu_Text", "Text", "Menu_Text_Image", ""},
                           {4, "", "()", "", ""},
                           {5, "", "()", "", ""},
                           {2, "#Menu_Quit", "Quit", "Menu_Quit_Image", ""}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const BarEntry& e = r[i + 1];
    SCOPED_TRACE(i);
    // Every entry hangs below the menu record (owner 200, level 2) and is numbered 0, 1, 2… in row
    // order.
    EXPECT_EQ(std::tie(e.Kind, e.Number, e.Level, e.Owner, e.EntryType),
              std::make_tuple(int64_t{11}, int64_t(i), int64_t{2}, int64_t{200}, want[i].type));
    EXPECT_EQ(e.Name, want[i].name);
    EXPECT_EQ(e.Text, want[i].text);
    EXPECT_EQ(e.Image, want[i].image);
    EXPECT_EQ(e.ImageFile, want[i].file);
  }
}

TEST(MenuBuilderRows, WhatTheListShowsNeverChangesTheRecords) {
  // Texts that the old display-text parsing would have cut or misread.
  const MenuRows rows = {Row(MenuTitle, "A <b> #1"), Row(MenuItemEntry, "Save #2 <as>", "Menu_Save"),
                         Row(MenuItemEntry, "Open", "#Menu_Open"), Row(MenuSubMenu, "More <<x>>")};
  const std::vector<BarEntry> r = MenuRecordsFromRows(rows, 100, 0, 1);
  // The records keep the typed text as it is; only MenuRowText adds the " - name   <<icon>>" shown
  // in the list.
  EXPECT_EQ(r[1].Text, "A <b> #1");
  EXPECT_EQ(std::tie(r[2].Name, r[2].Text), std::make_tuple(std::string("#Menu_Save"), std::string("Save #2 <as>")));
  EXPECT_EQ(r[3].Name, "#Menu_Open") << "a typed # is not doubled";
  EXPECT_EQ(r[4].Name, "More <<x>>");
  EXPECT_EQ(MenuRowText(rows[1]), "Save #2 <as> - #Menu_Save   <<>>");
  EXPECT_EQ(MenuRowText(rows[2]), "Open - #Menu_Open   <<>>");
  EXPECT_EQ(MenuRowText(Row(MenuSubMenu, "Recent", "", "r.png")), "Recent   <<r.png>>");
  // Titles sit at level 0 and their entries at level 1.
  EXPECT_EQ(MenuRowSublevel(rows[0]), 0);
  EXPECT_EQ(MenuRowSublevel(rows[1]), 1);
}

TEST(MenuBuilderRows, SubmenusAreAlwaysBalanced) {
  struct Case {
    const char* what;
    MenuRows rows;
    std::vector<int64_t> types;  // -1 is the menu record
  };
  // In the first case, the open S is closed before title B, and T and U are closed at the end,
  // giving the three records of type 4. In the second case, the stray close row simply disappears.
  const Case cases[] = {
      {"unclosed before the next title and at the end",
       {Row(MenuTitle, "A"), Row(MenuSubMenu, "S"), Row(MenuItemEntry, "x", "X"), Row(MenuTitle, "B"),
        Row(MenuSubMenu, "T"), Row(MenuSubMenu, "U")},
       {-1, 10, 1, 2, 4, 10, 1, 1, 4, 4}},
      {"a close with nothing open is left out",
       {Row(MenuTitle, "A"), Row(MenuCloseSubMenu), Row(MenuItemEntry, "x", "X")},
       {-1, 10, 2}},
      {"balanced rows stay as they are",
       {Row(MenuTitle, "A"), Row(MenuSubMenu, "S"), Row(MenuCloseSubMenu), Row(MenuBarEntry)},
       {-1, 10, 1, 4, 5}},
  };
  for (const Case& c : cases) {
    const std::vector<BarEntry> r = MenuRecordsFromRows(c.rows, 100, 0, 1);
    EXPECT_EQ(Types(r), c.types) << c.what;
    // Inserted close records get numbers too, so numbering has no gaps after balancing.
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_EQ(r[i].Number, int64_t(i - 1)) << c.what << ": ids in order";
  }
  // Two submenus, T and U, are open at the end of the first case, matching the two closes added
  // there.
  EXPECT_EQ(OpenSubMenus(cases[0].rows), 2);
  EXPECT_EQ(OpenSubMenus(cases[2].rows), 0);
}

TEST(MenuBuilderRows, UpDownSwapNeighboursAndDoNothingAtTheEdges) {
  const MenuRows start = {Row(MenuTitle, "0"), Row(MenuTitle, "1"), Row(MenuTitle, "2")};
  struct Case {
    std::size_t row;
    int direction;
    bool moved;
    const char* order;
  };
  // An edge move, or a row index past the end (5), returns false and leaves the order "012". A
  // move inside the range swaps the two neighbours.
  const Case cases[] = {{0, -1, false, "012"}, {2, 1, false, "012"}, {1, -1, true, "102"},
                        {1, 1, true, "021"},   {0, 1, true, "102"},  {5, 1, false, "012"}};
  for (const Case& c : cases) {
    MenuRows rows = start;
    EXPECT_EQ(MoveMenuRow(rows, c.row, c.direction), c.moved);
    std::string order;
    for (const MenuRow& r : rows) order += r.Text;
    EXPECT_EQ(order, c.order) << c.row << " " << c.direction;
  }
}

TEST(MenuBuilderRows, DeletingASubmenuTakesItsNextCloseRow) {
  MenuRows rows = {Row(MenuSubMenu, "S"), Row(MenuItemEntry, "a", "A"), Row(MenuCloseSubMenu), Row(MenuCloseSubMenu)};
  // Deleting the submenu takes the first close after it (row 2); the item and the last close stay.
  ASSERT_TRUE(DeleteMenuRow(rows, 0));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Type, MenuItemEntry) << "the rows between stay";
  EXPECT_EQ(rows[1].Type, MenuCloseSubMenu);
  // An index past the end deletes nothing.
  EXPECT_FALSE(DeleteMenuRow(rows, 7));
}

TEST(MenuBuilderRows, RecordsGiveTheSameRowsBackAndOtherFormsStay) {
  const MenuRows rows = {Row(MenuTitle, "&File"), Row(MenuItemEntry, "Open", "Menu_Open", "o.png"),
                         Row(MenuSubMenu, "Neue Datei"), Row(MenuCloseSubMenu), Row(MenuBarEntry)};
  pb::List<BarEntry> list;
  Fill(list, MenuRecordsFromRows({Row(MenuTitle, "Other")}, 101, 0, 1));
  // The second ReplaceFormBar replaces the "Old" menu of form 100, and form 101's menu stays
  // untouched.
  ReplaceFormBar(list, 100, kMenuBar, MenuRecordsFromRows({Row(MenuTitle, "Old")}, 100, 0, 1));
  ReplaceFormBar(list, 100, kMenuBar, MenuRecordsFromRows(rows, 100, 0, 1));
  const MenuRows back = MenuRowsFromRecords(list, 100);
  ASSERT_EQ(back.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(MenuRowText(back[i]), MenuRowText(rows[i]));
  EXPECT_EQ(MenuRowsFromRecords(list, 101)[0].Text, "Other");
  // Form 101 has 2 records (menu and title), and form 100 has 6 (menu and five rows).
  EXPECT_EQ(list.size(), 2 + 6);
  EXPECT_EQ(RemoveFormBar(list, 102, kMenuBar), -1) << "a form without a menu removes nothing";
  EXPECT_EQ(list.size(), 8);
}

TEST(MenuBuilderRows, GeneratedMenuLines) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 300, 200);
  // The submenu is left open, so the generated code must close it after MenuBar.
  Fill(p.Menus, MenuRecordsFromRows({Row(MenuTitle, "File"), Row(MenuItemEntry, "Öffnen", "Menu_Öffnen Datei"),
                                     Row(MenuSubMenu, "Neue Datei", "", "n.png"), Row(MenuBarEntry)},
                                    100, 0, 1));
  const std::string code = JoinCodeLines(Generate(p));
  for (const char* line : {"    If CreateImageMenu(#Menu_200, WindowID(#Form_100))\n", "      MenuTitle(\"File\")\n",
                           "      MenuItem(#Menu_Oeffnen_Datei, \"Öffnen\", 0)\n",
                           "      OpenSubmenu(\"Neue Datei\", CatchImage(#SubMenu_Neue_Datei_Image, "
                           "?SubMenu_Neue_Datei_Image))\n",
                           "      MenuBar()\n      CloseSubmenu()\n    EndIf\n"})
    EXPECT_EQ(Count(code, line), 1) << line << code;
}

// --- toolbar ---------------------------------------------------------------------

namespace {

ToolBarRow Standard(int64_t icon, bool toggle = false, std::string tip = "") {
  ToolBarRow r;
  r.Kind = ToolBarRowKind::Standard;
  // The text is "icon" plus the number, as the list shows it.
  r.Text = "icon" + std::to_string(icon);
  r.Icon = icon;
  r.Toggle = toggle;
  r.ToolTip = std::move(tip);
  return r;
}
ToolBarRow Image(std::string file, bool toggle = false) {
  ToolBarRow r;
  r.Kind = ToolBarRowKind::Image;
  // An image button shows its file name as its text.
  r.Text = r.ImageFile = std::move(file);
  r.Toggle = toggle;
  return r;
}
ToolBarRow Separator() {
  ToolBarRow r;
  r.Kind = ToolBarRowKind::Separator;
  return r;
}

}  // namespace

TEST(ToolBarBuilderRows, EveryButtonGetsItsOwnNameAndNumber) {
  // The counter gives the toolbar's number and the numbers of its entries, and it is advanced
  // through the reference.
  int64_t counter = 200;
  const std::vector<BarEntry> r =
      ToolBarRecordsFromRows({Standard(6), Standard(0, true, "Cut it"), Separator(), Image("save.png"), Standard(6),
                              Image("save.png", true), Image("my icon.png")},
                             100, counter);
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(std::tie(r[0].Kind, r[0].Number, r[0].Name, r[0].Level, r[0].Owner),
            std::make_tuple(int64_t{14}, int64_t{200}, std::string("ToolBar_200"), int64_t{1}, int64_t{100}));
  struct Expected {
    int64_t kind, flags;
    const char *name, *text, *image, *file, *tip;
  };
  // Kinds are standard 1, image 2 and separator 3, and a toggle sets flag 1. A repeated icon or
  // file gets "_2", and a file name loses its extension, with spaces turned into '_' ("my
  // icon.png" becomes "TB200Item_my_icon").
  const Expected want[] = {{1, 0, "TB200Item_6", "icon6", "6", "", ""},
                           {1, 1, "TB200Item_0", "icon0", "0", "", "Cut it"},
                           {3, 0, "", "()", "", "", ""},
                           {2, 0, "TB200Item_save", "save.png", "TBImage_save", "save.png", ""},
                           {1, 0, "TB200Item_6_2", "icon6", "6", "", ""},
                           {2, 1, "TB200Item_save_2", "save.png", "TBImage_save_2", "save.png", ""},
                           {2, 0, "TB200Item_my_icon", "my icon.png", "TBImage_my_icon", "my icon.png", ""}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const BarEntry& e = r[i + 1];
    SCOPED_TRACE(i);
    // Entries are numbered 200 + i, separator included, so the seven rows end the counter at 207.
    EXPECT_EQ(std::tie(e.Kind, e.Level, e.Owner, e.Number, e.ButtonKind, e.Flags),
              std::make_tuple(int64_t{15}, int64_t{2}, int64_t{200}, int64_t(200 + i), want[i].kind, want[i].flags));
    EXPECT_EQ(e.Name, want[i].name);
    EXPECT_EQ(e.Text, want[i].text);
    EXPECT_EQ(e.Image, want[i].image);
    EXPECT_EQ(e.ImageFile, want[i].file);
    EXPECT_EQ(e.ToolTip, want[i].tip);
  }
  EXPECT_EQ(counter, 207) << "Counter.ToolBarItem grows by one per button";
}

TEST(ToolBarBuilderRows, NamesOfOtherToolbarsAreNotTakenAgain) {
  pb::List<BarEntry> list;
  int64_t counter = 200;
  Fill(list, ToolBarRecordsFromRows({Image("save.png")}, 101, counter));
  Fill(list, ToolBarRecordsFromRows({Image("save.png")}, 100, counter));
  const pb::List<DesignObject> objects;
  const pb::List<FontEntry> fonts;
  const pb::List<BarEntry> none;
  const NameSet used = NamesOutsideFormBar({objects, fonts, none, list, none}, list, 100, kToolBarBar);
  // Contains matches without regard to case, as "tb201item_SAVE" shows.
  EXPECT_TRUE(used.Contains("tb201item_SAVE") && used.Contains("TBImage_save") && used.Contains("ToolBar_201"));
  EXPECT_FALSE(used.Contains("TB200Item_save") || used.Contains("ToolBar_200")) << "form 100's own names are free";
  // With the other toolbar's names taken, both the button name and its image label get "_2".
  const std::vector<BarEntry> r = ToolBarRecordsFromRows({Image("save.png")}, 100, counter, used);
  EXPECT_EQ(r[1].Name, "TB200Item_save_2");
  EXPECT_EQ(r[1].Image, "TBImage_save_2") << "one DataSection label per image";
}

TEST(ToolBarBuilderRows, ListColumnsAndRowsFromRecords) {
  // The separator's column comes from the Lng text table, which must be loaded first.
  LoadBuiltinTexts();
  // Columns are text, toggle letter "T" with the kind, tool tip, and file.
  EXPECT_EQ(ToolBarRowColumns(Standard(7, true, "tip")),
            (std::vector<std::string>{"icon7", "T   Standard", "tip", ""}));
  EXPECT_EQ(ToolBarRowColumns(Image("a.png")), (std::vector<std::string>{"a.png", "   User", "", "a.png"}));
  EXPECT_EQ(ToolBarRowColumns(Separator())[1], Lng[txt::Separator]);

  pb::List<BarEntry> list;
  int64_t counter = 200;
  const ToolBarRows rows = {Standard(0, true, "t"), Separator(), Image("b.png", true)};
  Fill(list, ToolBarRecordsFromRows(rows, 100, counter));
  const ToolBarRows back = ToolBarRowsFromRecords(list, 100);
  ASSERT_EQ(back.size(), 3u);
  // Rows rebuilt from records show the same columns as the rows they came from.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(ToolBarRowColumns(back[i]), ToolBarRowColumns(rows[i])) << i;
  EXPECT_EQ(back[0].Icon, 0) << "a Cut button stays a standard button";
}

TEST(ToolBarBuilderRows, GeneratedCodeDeclaresEachConstantOnce) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 300, 200);
  int64_t counter = 200;
  Fill(p.ToolBars, ToolBarRecordsFromRows({Standard(7, false, "Open"), Standard(7), Separator(), Image("save.png"),
                                           Image("save.png", true)},
                                          100, counter));
  const std::string code = JoinCodeLines(Generate(p));
  // Declared in the enumeration: three blanks before a button, two before an image.
  for (const char* constant : {"\n   #TB200Item_7\n", "\n   #TB200Item_7_2\n", "\n   #TB200Item_save\n",
                               "\n   #TB200Item_save_2\n", "\n  #TBImage_save\n", "\n  #TBImage_save_2\n"})
    EXPECT_EQ(Count(code, constant), 1) << constant << code;
  for (const char* line : {"      ToolBarStandardButton(#TB200Item_7, 7)\n",
                           "      ToolBarToolTip(#ToolBar_200, #TB200Item_7, \"Open\")\n", "      ToolBarSeparator()\n",
                           "      ToolBarImageButton(#TB200Item_save_2, CatchImage(#TBImage_save_2, ?TBImage_save_2), "
                           "$1)\n",
                           "  TBImage_save_2:\n"})
    EXPECT_EQ(Count(code, line), 1) << line << code;
}

// --- status bar -------------------------------------------------------------------

namespace {

StatusBarRow Field(int64_t kind, std::string width, int64_t flags = 0) {
  StatusBarRow r;
  r.Kind = kind;
  r.Width = std::move(width);
  r.Flags = flags;
  return r;
}
StatusBarRow Progress(int64_t min, int64_t max) {
  // Every progress field here is 80 wide, and its value is taken from the range.
  StatusBarRow r = Field(FieldProgressBar, "80");
  r.Min = min;
  r.Max = max;
  r.Value = ProgressValue(min, max);
  return r;
}

}  // namespace

TEST(StatusBarBuilderRows, LettersInTheOrderBACOrR) {
  // Flag bits are A=1, B=2, C=4 and R=8, written in the order B, A, then C or R: 11 = 8+2+1 gives
  // "BAR".
  const std::pair<int64_t, const char*> letters[] = {{0, ""},   {1, "A"},   {2, "B"},   {4, "C"},
                                                     {8, "R"},  {3, "BA"},  {5, "AC"},  {9, "AR"},
                                                     {6, "BC"}, {10, "BR"}, {7, "BAC"}, {11, "BAR"}};
  for (const auto& [flags, text] : letters) EXPECT_EQ(StyleLetters(flags), text) << flags;
  // (10+20)/2 = 15, which is the middle of 10..20; an empty range 3..3 gives 3.
  EXPECT_EQ(ProgressValue(10, 20), 15) << "the middle of the range, not half its length";
  EXPECT_EQ(ProgressValue(0, 100), 50);
  EXPECT_EQ(ProgressValue(3, 3), 3);
}

TEST(StatusBarBuilderRows, EachFieldKeepsItsOwnValues) {
  StatusBarRow text = Field(FieldText, kIgnoreWidth, FieldRaised);
  text.Text = "Ready";
  StatusBarRow image = Field(FieldImage, "40", FieldBorderless | FieldCentered);
  image.ImagePath = "/somewhere/pic.png";
  image.ImageFile = "pic.png";
  const StatusBarRows rows = {text, image, Progress(10, 20), Progress(0, 100)};
  // Columns are width, content, then the style letters with the kind; a text field adds no kind
  // word.
  EXPECT_EQ(StatusBarRowColumns(rows[0]), (std::vector<std::string>{"#PB_Ignore", "Ready", "A"}));
  EXPECT_EQ(StatusBarRowColumns(rows[1]), (std::vector<std::string>{"40", "/somewhere/pic.png", "BC Image"}));
  EXPECT_EQ(StatusBarRowColumns(rows[2]), (std::vector<std::string>{"80", "Value: 15;  Min.: 10; Max.: 20", " P"}));

  const std::vector<BarEntry> r = StatusBarRecordsFromRows(rows, 100);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(std::tie(r[0].Kind, r[0].Number, r[0].Name, r[0].Level, r[0].Owner),
            std::make_tuple(int64_t{12}, int64_t{200}, std::string("StatusBar_200"), int64_t{1}, int64_t{100}));
  for (std::size_t i = 1; i < r.size(); ++i) {
    // Each field record carries the bar's number and name, its 0-based field index and owner 0.
    EXPECT_EQ(std::tie(r[i].Kind, r[i].Number, r[i].FieldIndex, r[i].Level, r[i].Name, r[i].Owner),
              std::make_tuple(int64_t{13}, int64_t{200}, int64_t(i - 1), int64_t{2}, std::string("StatusBar_200"),
                              int64_t{0}));
  }
  EXPECT_EQ(std::tie(r[1].FieldKind, r[1].Width, r[1].Text, r[1].Flags),
            std::make_tuple(int64_t{3}, std::string("#PB_Ignore"), std::string("Ready"), int64_t{1}));
  // The image label is made from the bar number and the field index, and flags 6 = Borderless (2)
  // | Centered (4).
  EXPECT_EQ(std::tie(r[2].FieldKind, r[2].Image, r[2].ImageFile, r[2].Flags, r[2].Text),
            std::make_tuple(int64_t{1}, std::string("200_Image_1"), std::string("pic.png"), int64_t{6}, std::string()));
  EXPECT_EQ(std::tie(r[3].Min, r[3].Max, r[3].Value), std::make_tuple(int64_t{10}, int64_t{20}, int64_t{15}));
  EXPECT_EQ(std::tie(r[4].Min, r[4].Max, r[4].Value), std::make_tuple(int64_t{0}, int64_t{100}, int64_t{50}));

  pb::List<BarEntry> list;
  Fill(list, r);
  const StatusBarRows back = StatusBarRowsFromRecords(list, 100);
  ASSERT_EQ(back.size(), 4u);
  // The loaded row knows only the file name, not the original path.
  EXPECT_EQ(StatusBarRowColumns(back[1]), (std::vector<std::string>{"40", "pic.png", "BC Image"}))
      << "a loaded image field shows its file name";
  for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(StatusBarRowColumns(back[i]), StatusBarRowColumns(rows[i])) << i;
}

TEST(StatusBarBuilderRows, GeneratedStatusBarLines) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 300, 200);
  StatusBarRow text = Field(FieldText, kIgnoreWidth);
  text.Text = "Ready";
  Fill(p.StatusBars, StatusBarRecordsFromRows({text, Progress(10, 20)}, 100));
  const std::string code = JoinCodeLines(Generate(p));
  EXPECT_EQ(Count(code,
                  "    If CreateStatusBar(#StatusBar_200, WindowID(#Form_100))\n"
                  "      AddStatusBarField(#PB_Ignore)\n"
                  "      StatusBarText(#StatusBar_200, 0, \"Ready\", $0)\n"
                  "      AddStatusBarField(80)\n"
                  "      StatusBarProgress(#StatusBar_200, 1, 15, $0, 10, 20)\n"
                  "    EndIf\n"),
            1)
      << code;
}

// --- project file ------------------------------------------------------------------

TEST(BuilderRecords, SurviveSaveAndLoad) {
  testutil::TempDir dir;
  ASSERT_TRUE(dir.ok());
  // The project lists and counters are global, so they are cleared first to keep earlier tests out
  // of the saved records.
  ClearProjectLists();
  ResetCounters();
  DesignObject& form = *DesignObjects.add();
  form.Kind = KindForm;
  form.Name = form.Text = "Form_100";
  form.Number = 100;
  form.Width = 600;
  form.Height = 400;
  const std::vector<BarEntry> menu = MenuRecordsFromRows(
      {Row(MenuTitle, "&File"), Row(MenuItemEntry, "Open", "Menu_Open", "o.png"), Row(MenuSubMenu, "More")}, 100, 1, 2);
  int64_t counter = 200;
  const std::vector<BarEntry> toolbar =
      ToolBarRecordsFromRows({Standard(7, true, "tip"), Separator(), Image("save.png")}, 100, counter);
  StatusBarRow text = Field(FieldText, kIgnoreWidth, FieldRaised | FieldRight);
  text.Text = "Ready";
  const std::vector<BarEntry> status = StatusBarRecordsFromRows({text, Progress(10, 20)}, 100);
  ReplaceFormBar(MenuEntries, 100, kMenuBar, menu);
  ReplaceFormBar(ToolBarEntries, 100, kToolBarBar, toolbar);
  ReplaceFormBar(StatusBarEntries, 100, kStatusBarBar, status);

  ASSERT_TRUE(WriteProjectFile(dir / "bars.pbx", BarPresence{true, true, true}));
  // Cleared before loading, so the lists hold only what the file gives back.
  ClearProjectLists();
  ASSERT_TRUE(LoadProjectFile(dir / "bars.pbx"));
  // Compares every field of each record, in list order.
  const auto same = [](const pb::List<BarEntry>& list, const std::vector<BarEntry>& want) {
    ASSERT_EQ(list.size(), static_cast<int64_t>(want.size()));
    std::size_t i = 0;
    for (const BarEntry& e : list) {
      const BarEntry& w = want[i++];
      EXPECT_EQ(
          std::tie(e.Kind, e.Name, e.Number, e.FieldIndex, e.Level, e.EntryType, e.Owner, e.ButtonKind, e.FieldKind,
                   e.Flags, e.Image, e.Width, e.Style, e.Min, e.Max, e.Value, e.Text, e.ImageFile, e.ToolTip),
          std::tie(w.Kind, w.Name, w.Number, w.FieldIndex, w.Level, w.EntryType, w.Owner, w.ButtonKind, w.FieldKind,
                   w.Flags, w.Image, w.Width, w.Style, w.Min, w.Max, w.Value, w.Text, w.ImageFile, w.ToolTip))
          << i;
    }
  };
  same(MenuEntries, menu);
  same(ToolBarEntries, toolbar);
  same(StatusBarEntries, status);
  // Leaves the global lists empty for the tests that follow.
  ClearProjectLists();
}
