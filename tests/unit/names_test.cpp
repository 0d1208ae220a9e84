// Names and texts a user can type, or a project file can hold, never make
// the generated program fail to compile: hostile texts and names through
// the name rules, the builders' row models, the panel, the loader and the
// generator, each program checked by CheckProgram.
#include "model/names.h"
#include "model/text_slots.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "codegen_support.h"
#include "editor/builder_rows.h"
#include "editor/menu_builder_rows.h"
#include "editor/panel_rules.h"
#include "editor/statusbar_builder_rows.h"
#include "editor/toolbar_builder_rows.h"
#include "model_fixture.h"
#include "platform/gadgets.h"
#include "program_check.h"

namespace {

// Texts that break a literal, a line or a name.
const char* const kHostileTexts[] = {"Say \"Hi\"", "\"",    "\"\"",   "a\"b\"c", "two\nlines",
                                     "cr\r",       "plain", "Größe…", ""};

// Stops at the first name that is not a valid constant or that a NameSet already holds, and writes
// the reason into *why; the NameSet ignores case (see the MENU_QUIT check), so "Button_1" and
// "BUTTON_1" count as the same name. An empty list returns true, and why must point to a string
// whenever a name can fail.
bool AllValidAndDistinct(const std::vector<std::string>& names, std::string* why) {
  NameSet seen;
  for (const std::string& n : names) {
    // The comma operator stores the reason first and then yields false, so the one return both
    // reports and fails.
    if (!IsConstantName(n)) return *why = "invalid: " + n, false;
    if (seen.Contains(n)) return *why = "twice: " + n, false;
    seen.Add(n);
  }
  return true;
}

std::vector<std::string> DeclaredOf(const NamedLists& lists) {
  std::vector<std::string> out;
  // Collects only the Name strings; duplicates are kept so that AllValidAndDistinct can find them.
  for (const DeclaredName& n : DeclaredNames(lists, true)) out.push_back(n.Name);
  return out;
}

// Empty ident and icon leave the constant and the image name to the builder under test.
MenuRow Item(std::string text, std::string ident = "", std::string icon = "") {
  return MenuRow{MenuItemEntry, std::move(text), std::move(ident), std::move(icon)};
}

ToolBarRow ImageRow(std::string file) {
  ToolBarRow r;
  r.Kind = ToolBarRowKind::Image;
  // Text and ImageFile hold the same file name, so the builder must derive the button's constant
  // from the file, e.g. "Größe.png" gives TB200Item_Groesse.
  r.Text = file;
  r.ImageFile = std::move(file);
  return r;
}

}  // namespace

TEST(Names, TypedTextsCleanIntoNames) {
  struct Case {
    const char *typed, *name;
  };
  // The cases trace the cleaning rules: umlauts become two letters ("Größe" gives "Groesse"),
  // accents drop ("Café-Crème" gives "Cafe_Creme"), & is removed, and a leading digit gets an
  // underscore ("1st" gives "_1st"). Runs of other signs become one underscore, which is kept at
  // the end ("Save as…") but not at the ends of "..a.b..". A text that cleans to nothing gives "".
  const Case cases[] = {{"Button_1", "Button_1"},
                        {"My Calendar", "My_Calendar"},
                        {"login.txt", "login_txt"},
                        {"v1.2", "v1_2"},
                        {"Save as…", "Save_as_"},
                        {"Größe", "Groesse"},
                        {"Menu_Öffnen Datei", "Menu_Oeffnen_Datei"},
                        {"Café-Crème", "Cafe_Creme"},
                        {"&Open", "Open"},
                        {"1st", "_1st"},
                        {"..a.b..", "a_b"},
                        {"\xff", "_"},
                        {".", ""},
                        {"&&", ""},
                        {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CleanConstantName(c.typed), c.name);
    // An empty expected name is skipped here, because "" is itself not a valid constant (see the
    // list below).
    if (*c.name) {
      EXPECT_TRUE(IsConstantName(c.name));
    }
  }
  // The part is appended after a prefix, so it keeps its leading digit and only its blank is
  // replaced.
  EXPECT_EQ(CleanNamePart("1st icon"), "1st_icon") << "after a prefix a digit may lead";
  for (const char* bad : {"", "1st", "a b", "a.b", "a-b", "ä", "#a"}) EXPECT_FALSE(IsConstantName(bad)) << bad;

  NameSet used;
  used.Add("Menu_Quit");
  EXPECT_TRUE(used.Contains("MENU_QUIT")) << "PureBasic ignores case";
  // "menu_quit" matches the stored "Menu_Quit" without regard to case, so the first free suffix _2
  // is appended. The typed case is kept.
  EXPECT_EQ(UniqueName("menu_quit", used), "menu_quit_2");
  used.Add("menu_quit_2");
  // Both the plain name and _2 are taken once case is ignored, so the search goes on to _3 and
  // keeps this call's own spelling.
  EXPECT_EQ(UniqueName("Menu_Quit", used), "Menu_Quit_3");
}

TEST(Names, MenuBuilderGivesEveryItemItsOwnValidConstant) {
  NameSet otherForm;
  // The set holds names from outside this menu; the builder must avoid them as well as its own.
  otherForm.Add("Menu_Quit");  // an item of another form's menu
  otherForm.Add("MENU_200");   // a gadget the user named so
  const MenuRows rows = {MenuRow{MenuTitle, "Say \"Hi\"", "", ""},
                         Item("login.txt"),
                         Item("v1.2"),
                         Item("Save as…"),
                         Item("Größe"),
                         Item("."),
                         Item(""),
                         Item(""),
                         Item("Quit"),
                         Item("Quit"),
                         Item("Exit", "#QUIT", "x.png"),
                         Item("Dots", "..."),
                         MenuRow{MenuSubMenu, "C# tools", "", "s.png"},
                         MenuRow{MenuSubMenu, "C# tools", "", "s.png"},
                         MenuRow{MenuCloseSubMenu, "", "", ""}};
  // r[0] is the menu record and r[1] onward follow the rows in order, so r[9] is the first "Quit"
  // item and r[13] the second "C# tools" submenu.
  const std::vector<BarEntry> r = MenuRecordsFromRows(rows, 100, 0, 2, otherForm);
  std::vector<std::string> names = {r[0].Name};
  for (const BarEntry& e : r) {
    // Item constants are stored with a leading '#', which is cut off before the validity check.
    // Each image name is checked as well.
    if (IsMenuItemConstant(e)) names.push_back(e.Name.substr(1));
    if (!e.ImageFile.empty()) names.push_back(e.Image);
  }
  // The outside names are added so that a builder name that equals one of them, even in another
  // case, fails the distinctness check.
  names.push_back("Menu_Quit");
  names.push_back("MENU_200");
  std::string why;
  EXPECT_TRUE(AllValidAndDistinct(names, &why)) << why;
  // Menu_200 is taken as MENU_200 once case is ignored, so the menu constant gets the _2 suffix.
  EXPECT_EQ(r[0].Name, "Menu_200_2");
  EXPECT_EQ(r[2].Name, "#Menu_login_txt");
  // The first "Quit" cannot use Menu_Quit, which another form holds, so it gets _2. The second
  // Quit and "Exit" with "#QUIT" must then take other free names.
  EXPECT_EQ(r[9].Name, "#Menu_Quit_2");
  EXPECT_EQ(r[1].Text, "Say \"Hi\"") << "texts stay as typed";
  EXPECT_FALSE(IsMenuItemConstant(r[13])) << "a submenu caption holding # is a text, not a constant";
  EXPECT_EQ(DefaultMenuIdent("login.txt"), "Menu_login_txt") << "field 4 shows a valid constant while typing";
}

TEST(Names, ToolBarAndStatusBarBuildersKeepNamesDistinctWithoutRegardToCase) {
  NameSet used;
  used.Add("TB200ITEM_SAVE");
  used.Add("statusbar_200");
  int64_t counter = 0;
  const std::vector<BarEntry> t =
      ToolBarRecordsFromRows({ImageRow("save.png"), ImageRow("Größe.png"), ImageRow("1.png"), ImageRow("my icon.png"),
                              ImageRow("My Icon.png")},
                             100, counter, used);
  // t[0] is the toolbar record and has no image. From t[1] on, both the button constant and its
  // image name are checked.
  std::vector<std::string> names = {"TB200ITEM_SAVE", "statusbar_200", t[0].Name};
  for (std::size_t i = 1; i < t.size(); ++i) {
    names.push_back(t[i].Name);
    names.push_back(t[i].Image);
  }
  StatusBarRow image;
  image.Kind = FieldImage;
  image.ImageFile = "a.png";
  const std::vector<BarEntry> s = StatusBarRecordsFromRows({image}, 100, used);
  names.push_back(s[0].Name);
  // The image of a status field is checked with kImageLabelPrefix in front, so it must also stay
  // distinct from every constant.
  names.push_back(kImageLabelPrefix + s[1].Image);
  std::string why;
  EXPECT_TRUE(AllValidAndDistinct(names, &why)) << why;
  // TB200Item_save is taken as TB200ITEM_SAVE once case is ignored, so the file "save.png" yields
  // the _2 name.
  EXPECT_EQ(t[1].Name, "TB200Item_save_2");
  EXPECT_EQ(t[2].Name, "TB200Item_Groesse");
  EXPECT_EQ(t[3].Name, "TB200Item_1");
  // statusbar_200 is already used, so the bar takes StatusBar_200_2, and its field shares that
  // name.
  EXPECT_EQ(s[0].Name, "StatusBar_200_2");
  EXPECT_EQ(s[1].Name, s[0].Name) << "a field is written under its bar's constant";
}

TEST(Names, PanelRenameTakesAValidUniqueName) {
  pb::List<DesignObject> objects;
  const pb::List<FontEntry> fonts;
  const pb::List<BarEntry> none;
  auto add = [&](int64_t kind, const std::string& name, int64_t number) -> DesignObject& {
    pb::LastElement(objects);
    DesignObject& o = *objects.add();
    o.Kind = kind;
    o.Name = name;
    o.Number = number;
    return o;
  };
  add(KindForm, "Form_100", 100);
  add(KindGadget, "BUTTON_0", 300);
  DesignObject& self = add(KindGadget, "Button_5", 301);
  add(KindGadget, "A_1", 302);
  const NamedLists lists{objects, fonts, none, none, none};
  struct Case {
    const char *typed, *name;
  };
  // "Button_0" clashes with BUTTON_0 and gets _2. "BUTTON_5" is only self's own name in another
  // case, so it is kept. Texts that clean to nothing ("" and "...") leave the name at Button_5.
  // "GadgetFont" comes back with _2.
  const Case cases[] = {{"My Calendar", "My_Calendar"},
                        {"Button_0", "Button_0_2"},
                        {"form_100", "form_100_2"},
                        {"BUTTON_5", "BUTTON_5"},
                        {"1", "_1"},
                        {"", "Button_5"},
                        {"...", "Button_5"},
                        {"GadgetFont", "GadgetFont_2"}};
  for (const Case& c : cases) EXPECT_EQ(panel::NameFromField(c.typed, self, lists), c.name) << c.typed;
  self.ImageFile = "x.png";
  self.Image = 1;
  // Once self has an image, the image constant is derived from the name; "A" would need A_1, which
  // object 302 holds, so the name moves on to A_2.
  EXPECT_EQ(panel::NameFromField("A", self, lists), "A_2") << "its image constant A_1 is taken";
  self.Name = "A";
  // With the name "A", image number 1 would clash with A_1, so 2 is the first free number.
  EXPECT_EQ(panel::FreeImageNumber(self, lists), 2) << "A_1 is a gadget's name: the image takes A_2";
}

// --- the loader -------------------------------------------------------------------

struct NamesLoadTest : testutil::ModelTest {
  std::string file = dir / "names.pbx";

  // Text is set to the name as well, so a hostile name also ends up in a written text; the 100 by
  // 100 size gives each object a nonzero area.
  DesignObject& object(int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t type = 0) {
    pb::LastElement(DesignObjects);
    DesignObject& o = *DesignObjects.add();
    o.Kind = kind;
    o.Name = name;
    o.Text = name;
    o.Number = number;
    o.Parent = parent;
    o.Type = type;
    o.Width = o.Height = 100;
    return o;
  }
  BarEntry& bar(pb::List<BarEntry>& list, int64_t kind, const std::string& name, int64_t number, int64_t owner) {
    return TestProject().Bar(list, kind, name, number, owner);
  }
};

TEST_F(NamesLoadTest, LoadCleansEveryNameAndReportsOnce) {
  // "My Form" and "MY FORM" both clean to names that are equal without regard to case, so the
  // second form must be renamed.
  object(KindForm, "My Form", 100, 0);
  object(KindGadget, "My Calendar", 300, 100, pb::PB_GadgetType_Calendar);
  // "my_calendar" is already valid, but it clashes with the cleaned "My_Calendar" of object 300,
  // so it becomes my_calendar_2.
  object(KindGadget, "my_calendar", 301, 100, pb::PB_GadgetType_String);
  object(KindGadget, "1st", 302, 100, pb::PB_GadgetType_String);
  object(KindGadget, ".", 303, 100, pb::PB_GadgetType_Button);
  DesignObject& split = object(KindGadget, "Split", 304, 100, pb::PB_GadgetType_Splitter);
  split.Child1 = 300;
  // The splitter names its children by their old constants; after loading, these must match the
  // children's new names.
  split.Child1Name = "#My Calendar";
  split.Child2 = 301;
  split.Child2Name = "#my_calendar";
  object(KindForm, "MY FORM", 101, 0);
  bar(MenuEntries, BarMenu, "Menu_200", 200, 100);
  // An invalid item name, a name that another form's "#menu_quit" matches without regard to case,
  // a bare "#", and a name without '#'.
  for (const char* name : {"#Menu_login.txt", "#Menu_Quit", "#", "Menu_Plain"}) {
    BarEntry& e = bar(MenuEntries, BarMenuEntry, name, 0, 200);
    e.EntryType = MenuItemEntry;
    e.Text = "x";
  }
  bar(MenuEntries, BarMenu, "Menu_201", 201, 101);
  BarEntry& quit = bar(MenuEntries, BarMenuEntry, "#menu_quit", 0, 201);
  quit.EntryType = MenuItemEntry;
  bar(ToolBarEntries, BarToolBar, "ToolBar_200", 200, 100);
  BarEntry& button = bar(ToolBarEntries, BarToolButton, "TB200Item_a b", 7, 200);
  button.Image = "7";
  bar(StatusBarEntries, BarStatusBar, "StatusBar 200", 200, 100);
  bar(StatusBarEntries, BarStatusField, "StatusBar 200", 200, 0).FieldKind = FieldText;
  // An image field without a file: its image is named nowhere in the code.
  BarEntry& picture = bar(StatusBarEntries, BarStatusField, "StatusBar 200", 200, 0);
  picture.FieldKind = FieldImage;
  picture.FieldIndex = 1;
  picture.Image = "12 x";
  ASSERT_TRUE(WriteProjectFile(file, {}));
  // The model is cleared so that only the file on disk can supply the records that the load is
  // checked on.
  testutil::ResetModel();

  int reports = 0;
  std::vector<std::string> changes;
  ProjectLoadHooks hooks;
  // All changes must arrive in one call; each entry reads "record: old -> new", e.g. "Object_1: My
  // Calendar -> My_Calendar".
  hooks.namesChanged = [&](const std::vector<std::string>& c) {
    ++reports;
    changes = c;
  };
  ASSERT_TRUE(LoadProjectFile(file, hooks));
  EXPECT_EQ(reports, 1);
  const NamedLists lists = GlobalNamedLists();
  std::string why;
  EXPECT_TRUE(AllValidAndDistinct(DeclaredOf(lists), &why)) << why;
  EXPECT_NE(std::find(changes.begin(), changes.end(), "Object_1: My Calendar -> My_Calendar"), changes.end());
  const DesignObject* s = nullptr;
  for (const DesignObject& o : DesignObjects)
    if (o.Number == 304) s = &o;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Child1Name, "#My_Calendar") << "the splitter follows its renamed child";
  EXPECT_EQ(s->Child2Name, "#my_calendar_2");
  // The first and last status records are the bar and its image field, so both must carry the same
  // cleaned name.
  EXPECT_EQ(StatusBarEntries.last()->Name, StatusBarEntries.first()->Name);

  // The loaded project must pass the program check and the generator's own name guard (an empty
  // string means no problem).
  const GeneratedProgram program = GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{}, BoxTexts());
  const ProgramCheck check = CheckProgram(program.Lines);
  EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
  EXPECT_EQ(ProgramNameProblem(GlobalProject(), CodeOptions{}), "");
  for (const std::string& line : program.Lines)
    EXPECT_EQ(line.find("StatusBarImage"), std::string::npos) << "an image field without a file includes no image: " << line;

  // Clean names load without a report.
  ASSERT_TRUE(WriteProjectFile(file, {}));
  reports = 0;
  ASSERT_TRUE(LoadProjectFile(file, hooks));
  EXPECT_EQ(reports, 0);
}

// --- the generator ------------------------------------------------------------------

TEST(GeneratedStrings, EveryKindOfTextReadsBackAsTheRecordsText) {
  for (const char* text : kHostileTexts) {
    SCOPED_TRACE(testing::Message() << '[' << text << ']');
    TestProject p;
    DesignObject& form = p.Form("Form_100", 100, 0, 0, 600, 400, 2);
    form.Text = text;
    // The image file starts with the hostile text, so quotes and line breaks also reach a path
    // literal.
    form.ImageFile = text + std::string(".png");
    form.Image = 1;
    DesignObject& b = p.Gadget(pb::PB_GadgetType_Button, "Button_0", 300, 100, 1, 0, 0, 10, 10);
    b.Text = b.ToolTip = text;
    b.Font = 260;
    DesignObject& li = p.Gadget(pb::PB_GadgetType_ListIcon, "ListIcon_0", 301, 100, 1, 0, 0, 10, 10);
    li.Text = text;
    p.Item(li, 1, text, KindColumn);
    DesignObject& d = p.Gadget(pb::PB_GadgetType_Date, "Date_0", 302, 100, 1, 0, 0, 10, 10);
    d.Mask = text;
    DesignObject& e = p.Gadget(pb::PB_GadgetType_ExplorerList, "ExplorerList_0", 303, 100, 1, 0, 0, 10, 10);
    e.Path = text;
    DesignObject& w = p.Gadget(pb::PB_GadgetType_Web, "Web_0", 304, 100, 1, 0, 0, 10, 10);
    w.Text = text;
    DesignObject& tree = p.Gadget(pb::PB_GadgetType_Tree, "Tree_0", 305, 100, 1, 0, 0, 10, 10);
    p.Item(tree, 0, text);
    DesignObject& h = p.Gadget(pb::PB_GadgetType_HyperLink, "HyperLink_0", 306, 100, 1, 0, 0, 10, 10);
    h.Text = text;
    pb::LastElement(p.Fonts);
    FontEntry& f = *p.Fonts.add();
    f.Kind = KindFont;
    f.Name = "Font_1";
    f.Number = 260;
    f.FontName = text;
    p.Bar(p.Menus, BarMenu, "Menu_200", 200, 100);
    p.Bar(p.Menus, BarMenuEntry, "", 0, 200).EntryType = MenuTitle;
    p.Menus.last()->Text = text;
    BarEntry& sub = p.Bar(p.Menus, BarMenuEntry, text, 1, 200);
    sub.EntryType = MenuSubMenu;
    BarEntry& item = p.Bar(p.Menus, BarMenuEntry, "#Menu_X", 2, 200);
    item.EntryType = MenuItemEntry;
    item.Text = text;
    p.Bar(p.ToolBars, BarToolBar, "ToolBar_200", 200, 100);
    BarEntry& tb = p.Bar(p.ToolBars, BarToolButton, "TB200Item_7", 7, 200);
    tb.Image = "7";
    tb.ToolTip = text;
    p.Bar(p.StatusBars, BarStatusBar, "StatusBar_200", 200, 100);
    BarEntry& field = p.Bar(p.StatusBars, BarStatusField, "StatusBar_200", 200, 0);
    field.FieldKind = FieldText;
    field.Text = text;
    CodeOptions o;
    o.UseGadgetFont = "1";
    o.GadgetFontName = text;
    o.ImageDirectory = text;
    // The third CodeTarget field also embeds the text, giving one more path that must stay a
    // well-formed literal.
    const CodeList code = Generate(p, o, CodeTarget{"x.pb", "", text + std::string("icon.png")});
    const ProgramCheck check = CheckProgram(code);
    for (const std::string& problem : check.Problems) ADD_FAILURE() << problem;
    // Form title, caption, tooltip, list-icon title, column, mask, path, web
    // address, tree item, link, font name, menu title, submenu, item,
    // toolbar tooltip, status text, the gadget font (an empty tooltip is
    // not written).
    const auto n = std::count(check.Strings.begin(), check.Strings.end(), std::string(text));
    // check.Strings holds the decoded value of each string literal. An empty text gives two fewer
    // matches, since an empty tooltip is not written (see the list above).
    EXPECT_GE(n, *text ? 17 : 15);
    // The image directory and the file name are joined without a separator, e.g. "cr\r" gives
    // "cr\rcr\r.png".
    const std::string path = std::string(text) + text + ".png";
    EXPECT_NE(std::find(check.Strings.begin(), check.Strings.end(), path), check.Strings.end()) << "image file";
  }
}

TEST(GeneratedStrings, TextsWithoutQuotesAreWrittenAsBefore) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400).Text = "Hello, World <&>";
  const std::string code = JoinCodeLines(Generate(p));
  EXPECT_NE(code.find("OpenWindow(#Form_100, 0, 0, 600, 400, \"Hello, World <&>\")"), std::string::npos);
  p.Objects.first()->Text = "Say \"Hi\"";
  // A quote cannot sit inside a literal, so "Say \"Hi\"" is written as pieces joined with +
  // #DQUOTE$, while the quote-free title above stays a single literal.
  EXPECT_NE(JoinCodeLines(Generate(p)).find(", \"Say \" + #DQUOTE$ + \"Hi\" + #DQUOTE$)"), std::string::npos);
}

TEST(GeneratorGuard, RefusesAnInvalidOrDoubledNameNamingTheRecord) {
  // The built-in texts fill Lng, which the expected problem messages start with.
  LoadBuiltinTexts();
  TestProject sound;
  sound.Form("Form_100", 100, 0, 0, 600, 400);
  sound.Gadget(pb::PB_GadgetType_Button, "Button_1", 300, 100, 1, 0, 0, 10, 10);
  // A form with one validly named gadget must produce the empty string.
  EXPECT_EQ(ProgramNameProblem(sound.View(), CodeOptions{}), "");

  struct Case {
    const char* what;
    std::function<void(TestProject&)> spoil;
    int slot;
    const char* named;
  };
  // Each case spoils one record, and the message must start with the text of its slot and name the
  // record, e.g. "#BUTTON_1 (Object_2)". The gadget-font case names no record, only the constant.
  const Case cases[] = {
      {"blank", [](TestProject& p) { p.Objects.last()->Name = "My Calendar"; }, txt::NameNotValid,
       "#My Calendar (Object_1)"},
      {"case", [](TestProject& p) { p.Gadget(1, "BUTTON_1", 301, 100, 1, 0, 0, 9, 9); }, txt::NameUsedTwice,
       "#BUTTON_1 (Object_2)"},
      {"menu item",
       [](TestProject& p) { p.Bar(p.Menus, BarMenuEntry, "#Menu_login.txt", 0, 200).EntryType = MenuItemEntry; },
       txt::NameNotValid, "#Menu_login.txt (Menu_0)"},
      {"gadget font", [](TestProject& p) { p.Objects.last()->Name = "GadgetFont"; }, txt::NameUsedTwice, "#GadgetFont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProject p;
    p.Form("Form_100", 100, 0, 0, 600, 400);
    p.Gadget(pb::PB_GadgetType_Button, "Button_1", 300, 100, 1, 0, 0, 10, 10);
    c.spoil(p);
    CodeOptions o;
    // The gadget font is turned on so that its constant #GadgetFont is declared and can clash with
    // a gadget of that name.
    o.UseGadgetFont = "1";
    const std::string problem = ProgramNameProblem(p.View(), o);
    EXPECT_TRUE(problem.starts_with(Lng[c.slot])) << problem;
    EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
  }
}

// The check itself finds what the generator used to write.
TEST(ProgramCheckTool, FindsBrokenStringsNamesAndChains) {
  // Each sample holds one fault: a quote that breaks a literal, an unclosed literal, a dotted or
  // empty constant, a constant given twice in another case, a blank in a name, a dotted label, and
  // one event chain that tests a menu constant twice in another case.
  const std::vector<std::vector<std::string>> broken = {
      {"  ButtonGadget(#Button_0, 1, 2, 3, 4, \"Say \"Hi\"\")"},
      {"  OpenWindow(#Form_100, 0, 0, 1, 1, \"open"},
      {"Enumeration", "  #Menu_login.txt", "EndEnumeration"},
      {"Enumeration", "  #", "EndEnumeration"},
      {"Enumeration", "  #Button_1", "  #BUTTON_1", "EndEnumeration"},
      {"  ButtonGadget(#My Calendar, 1, 2, 3, 4, \"x\")"},
      {"DataSection", "  a.b:", "EndDataSection"},
      {"Repeat", "    Case #PB_Event_Menu", "      If EventMenu = #Menu_Quit", "      ElseIf EventMenu = #menu_quit"}};
  for (const auto& program : broken) EXPECT_FALSE(CheckProgram(program).Problems.empty()) << program.back();
  // Quotes and line feeds come only from #DQUOTE$ and #LF$ and names are joined with |, so nothing
  // is reported.
  const ProgramCheck fine = CheckProgram({"  X(#A, \"a\" + #DQUOTE$ + #LF$, #B | #C)", "  IncludeBinary #DQUOTE$"});
  EXPECT_TRUE(fine.Problems.empty()) << fine.Problems.front();
  // Literal pieces and joined constants are decoded into one value each: "a" + #DQUOTE$ + #LF$
  // gives "a\"\n", and the #DQUOTE$ after IncludeBinary gives "\"".
  EXPECT_EQ(fine.Strings, (std::vector<std::string>{"a\"\n", "\""}));
}

// pbxtool loads as the designer does: it says what it changed and writes a
// program PureBasic can read.
TEST_F(NamesLoadTest, PbxtoolReportsTheChangesAndWritesASoundProgram) {
  object(KindForm, "Form_100", 100, 0);
  // The tooltip holds quotes, so the written program must encode it and still read it back
  // unchanged.
  object(KindGadget, "My Calendar", 300, 100, pb::PB_GadgetType_Calendar).ToolTip = "Say \"Hi\"";
  // Already valid, but it matches the cleaned "My_Calendar" without regard to case, so the tool
  // must rename it to MY_CALENDAR_2.
  object(KindGadget, "MY_CALENDAR", 301, 100, pb::PB_GadgetType_Button);
  ASSERT_TRUE(WriteProjectFile(file, {}));
  const std::string program = dir / "out.pb", err = dir / "err.txt";
  // Standard error goes to err.txt, where the name report is read from below.
  const int status =
      std::system((std::string(VELMORA_BIN) + "/pbxtool generate " + file + " " + program + " 2>" + err).c_str());
  // WEXITSTATUS takes the tool's exit code out of the status that std::system returns; 0 is
  // expected.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string report = testutil::readBytes(err);
  EXPECT_NE(report.find(Lng[txt::NamesChanged]), std::string::npos) << report;
  EXPECT_NE(report.find("Object_1: My Calendar -> My_Calendar"), std::string::npos) << report;
  EXPECT_NE(report.find("Object_2: MY_CALENDAR -> MY_CALENDAR_2"), std::string::npos) << report;
  std::vector<std::string> lines;
  const std::string bytes = testutil::readBytes(program);
  // Splits the bytes at each '\n'; a last line without a line feed is not collected.
  for (std::size_t start = 0, lf; (lf = bytes.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.push_back(bytes.substr(start, lf - start));
  const ProgramCheck check = CheckProgram(lines);
  EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
  EXPECT_NE(std::find(check.Strings.begin(), check.Strings.end(), "Say \"Hi\""), check.Strings.end());
}
