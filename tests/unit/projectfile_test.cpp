// Project files: what is written in which order, what loading makes of
// designer-written, hand-edited and broken files, and the counters after it.
#include "model/projectfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "codegen/generator.h"
#include "editor/records.h"
#include "model/codecs.h"
#include "model/project_checks.h"
#include "model_fixture.h"
#include "platform/fonts.h"
#include "platform/text.h"

using testutil::ModelTest;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

// VELMORA_FIXTURES is a macro naming the fixture directory. The fixture project files used below
// are read from its projects subdirectory.
const std::string kFixtures = std::string(VELMORA_FIXTURES) + "/projects/";
// These three bytes are the UTF-8 byte-order mark. Written files begin with it on a line of its
// own, which layout skips.
const std::string kBom = "\xEF\xBB\xBF";

// Appends a form record whose Name and Text are both "Form_<number>", sized 600 by 440. Every
// other field keeps whatever AddElement gives a new element.
DesignObject* addForm(int64_t number) {
  DesignObject* o = pb::AddElement(DesignObjects);
  o->Kind = KindForm;
  o->Name = "Form_" + pb::Str(number);
  o->Number = number;
  o->Text = o->Name;
  o->Width = 600;
  o->Height = 440;
  return o;
}

// With the defaults this is a gadget of type 1 lying directly on form 100, at level 1.
DesignObject* addGadget(int64_t number, const std::string& name, int64_t parent = 100, int64_t type = 1) {
  DesignObject* o = pb::AddElement(DesignObjects);
  o->Kind = KindGadget;
  o->Name = name;
  o->Number = number;
  o->Parent = parent;
  o->Level = 1;
  o->Type = type;
  return o;
}

// The name is numbered from number minus 259, so font 260 is "Font_1", as in the files. With load
// false the font stays unloaded; saving then keeps it only if some object uses it (see
// SavingKeepsFontsThatObjectsUse).
FontEntry* addFont(int64_t number, const std::string& family, int64_t size = 10, bool load = true) {
  FontEntry* f = pb::AddElement(FontEntries);
  f->Kind = 16;
  f->Number = number;
  f->Name = "Font_" + pb::Str(number - 259);
  f->Level = 1;
  f->Owner = 100;
  f->StyleText = "Standard";
  f->Size = size;
  f->FontName = family;
  if (load) pb::LoadFont(number, family, size);
  return f;
}

// The owner is the bar number minus 100, so bar 200 belongs to form 100. BarsOfFormInRecords is
// tested against this pairing.
BarEntry* addBar(pb::List<BarEntry>& list, int64_t kind, int64_t number) {
  BarEntry* e = pb::AddElement(list);
  e->Kind = kind;
  e->Number = number;
  e->Level = 1;
  e->Owner = number - 100;
  return e;
}

// The group lines and keys of a written file, "[Group]" and "Key" in order.
std::vector<std::string> layout(const std::string& bytes) {
  // Splits the bytes at line feeds. For a last line without one, find gives npos, the substring
  // runs to the end, and start jumps to size, which ends the loop. Each key line gives the text
  // before " = ", so "Object_1 = \t2..." gives "Object_1".
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end - start);
    start = end == std::string::npos ? bytes.size() : end + 1;
    if (line.empty() || line == kBom) continue;
    out.push_back(line[0] == '[' ? line : line.substr(0, line.find(" = ")));
  }
  return out;
}

// Keeps only the "[Group]" lines of layout, in file order.
std::vector<std::string> groups(const std::string& bytes) {
  std::vector<std::string> g;
  for (const std::string& l : layout(bytes))
    if (l[0] == '[') g.push_back(l);
  return g;
}

// The serialised line of every object, in list order, so records can be compared across a save and
// a load.
std::vector<std::string> allObjectLines() {
  std::vector<std::string> v;
  for (const DesignObject& o : DesignObjects) v.push_back(ObjectToLine(o));
  return v;
}

// Every save and load goes through the same file in the test's temporary directory. A failed write
// marks the test failed, but save still returns whatever bytes are on disk.
struct ProjectFileTest : ModelTest {
  std::string file = dir / "project.pbx";

  std::string save(const BarPresence& bars = {}) {
    EXPECT_TRUE(WriteProjectFile(file, bars));
    return readBytes(file);
  }
  bool load(const std::string& bytes, const ProjectLoadHooks& hooks = {}) {
    writeBytes(file, bytes);
    return LoadProjectFile(file, hooks);
  }
};

}  // namespace

TEST_F(ProjectFileTest, WritesGroupsAndKeysInTheirOrder) {
  addForm(100);
  addGadget(300, "Button_0")->Font = 260;
  addFont(260, "DejaVu Sans");
  addBar(MenuEntries, BarMenu, 200);
  addBar(ToolBarEntries, BarToolBar, 200);
  addBar(StatusBarEntries, BarStatusBar, 200);
  Grid.WebGadgetPath = "/usr/lib/\n";

  // All three bars are present, so every bar counter key is written and the full key order can be
  // checked.
  std::string bytes = save({true, true, true});
  EXPECT_TRUE(bytes.starts_with(kBom + "\n[Global]\nGridX = 5\nGridY = 5\nWebGadgetPath = /usr/lib/ \n[Counter]\n"))
      << "the line feed in the path became a blank";
  std::vector<std::string> want = {
      "[Global]",    "GridX",     "GridY",     "WebGadgetPath", "[Counter]",    "Window",           "Font",
      "Image",       "Menu",      "MenuItem",  "ToolBar",       "ToolBarItem",  "StatusBar",        "Gadget",
      "Enum_Window", "Enum_Font", "Enum_Menu", "Enum_MenuItem", "Enum_ToolBar", "Enum_ToolBarItem", "Enum_StatusBar"};
  // The 16 counter keys already named above are skipped; the rest are appended in CounterKeys
  // order. The written order must therefore follow CounterKeys.
  for (const CounterKey& k : CounterKeys().subspan(16)) want.push_back(k.Key);  // Enum_Button .. Enum_Unknown
  for (const char* rest : {"[Objects]", "Object_0", "Object_1", "[Fonts]", "Font_0", "[Menu]", "Menu_0", "[Toolbar]",
                           "ToolBar_0", "[StatusBar]", "StatusBar_0"})
    want.push_back(rest);
  EXPECT_EQ(layout(bytes), want);
  // One font is saved: 260, which the button uses.
  EXPECT_NE(bytes.find("\nFont = 1\n"), std::string::npos) << "Counter.Font is the number of fonts saved";
  // Object_1 is the button: kind 2, its name, then number 300.
  EXPECT_NE(bytes.find("\nObject_1 = \t2\tButton_0\t300\t"), std::string::npos);
}

TEST_F(ProjectFileTest, CounterKeysOfABarOnlyWhenTheFormHasIt) {
  struct {
    BarPresence bars;
    std::vector<std::string> present, absent;
  } cases[] = {
      {{false, false, false},
       {},
       {"Menu", "MenuItem", "ToolBar", "ToolBarItem", "StatusBar", "Enum_Menu", "Enum_MenuItem", "Enum_ToolBar",
        "Enum_ToolBarItem", "Enum_StatusBar"}},
      {{true, false, false}, {"Menu", "MenuItem", "Enum_Menu", "Enum_MenuItem"}, {"ToolBar", "StatusBar"}},
      {{false, true, false}, {"ToolBar", "ToolBarItem", "Enum_ToolBar", "Enum_ToolBarItem"}, {"Menu", "StatusBar"}},
      {{false, false, true}, {"StatusBar", "Enum_StatusBar"}, {"Menu", "ToolBarItem"}},
  };
  addForm(100);
  // The same single form is saved once per case. Only the BarPresence argument changes which bar
  // keys appear.
  for (const auto& c : cases) {
    std::vector<std::string> keys = layout(save(c.bars));
    auto has = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
    for (const auto& k : c.present) EXPECT_TRUE(has(k)) << k;
    for (const auto& k : c.absent) EXPECT_FALSE(has(k)) << k;
    // These keys belong to no bar and are expected whatever the flags say.
    EXPECT_TRUE(has("Window") && has("Gadget") && has("Enum_Font") && has("Enum_Unknown"));
  }
}

TEST_F(ProjectFileTest, HeadlessBarPresenceReadsTheRecords) {
  // Menu bar 201 is owned by form 101, so form 101 has a menu. Number 200 here is a menu entry,
  // not a menu, so it gives form 100 no menu. Status bar 200 belongs to form 100.
  addBar(MenuEntries, BarMenu, 201);
  addBar(MenuEntries, BarMenuEntry, 200);  // an entry, not a menu
  addBar(StatusBarEntries, BarStatusBar, 200);
  BarPresence a = BarsOfFormInRecords(100), b = BarsOfFormInRecords(101);
  EXPECT_FALSE(a.Menu);
  EXPECT_FALSE(a.ToolBar);
  EXPECT_TRUE(a.StatusBar);
  EXPECT_TRUE(b.Menu);
  EXPECT_FALSE(b.StatusBar);
  // A form number at the top of the range: its bar number stops there.
  addBar(ToolBarEntries, BarToolBar, INT64_MAX);
  // Both forms at the top of the range are expected to find the toolbar numbered INT64_MAX.
  // INT64_MIN must not find it by wrapping round.
  EXPECT_TRUE(BarsOfFormInRecords(INT64_MAX).ToolBar);
  EXPECT_TRUE(BarsOfFormInRecords(INT64_MAX - 1).ToolBar);
  EXPECT_FALSE(BarsOfFormInRecords(INT64_MIN).ToolBar);
}

TEST_F(ProjectFileTest, EmptyListsLeaveTheirGroupsOut) {
  // An empty model writes only the two fixed groups. A group is added only when its list holds at
  // least one record.
  EXPECT_EQ(groups(save()), (std::vector<std::string>{"[Global]", "[Counter]"}));
  addForm(100);
  addBar(StatusBarEntries, BarStatusBar, 200);
  EXPECT_EQ(groups(save()), (std::vector<std::string>{"[Global]", "[Counter]", "[Objects]", "[StatusBar]"}));
}

TEST_F(ProjectFileTest, AListStopsAtTheFirstMissingOrEmptyKey) {
  auto obj = [](int64_t n) { return "\t2\tButton_" + pb::Str(n) + "\t" + pb::Str(300 + n) + "\n"; };
  // Object_3 is missing, so Object_4 is never read and three objects load. Menu_1 has only blanks
  // after " = ", so menus stop there and Menu_2 is never read.
  ASSERT_TRUE(load(kBom + "\n[Objects]\nObject_0 = " + obj(0) + "Object_1 = " + obj(1) + "Object_2 = " + obj(2) +
                   "Object_4 = " + obj(4) + "[Menu]\nMenu_0 = \t10\tMenu_200\t200\nMenu_1 =   \nMenu_2 = \t11\n"));
  EXPECT_EQ(pb::ListSize(DesignObjects), 3);
  EXPECT_EQ(DesignObjects.tail()->Name, "Button_2");
  EXPECT_EQ(pb::ListSize(MenuEntries), 1);
}

TEST_F(ProjectFileTest, HandEditedFileReadsRight) {
  // The fixture is Latin-1 without a byte-order mark, uses lower-case group and key names, holds a
  // font no object uses, and has a gap in its object keys.
  ASSERT_TRUE(LoadProjectFile(kFixtures + "handedited.pbx"));
  EXPECT_EQ(ProjectFile, kFixtures + "handedited.pbx");
  EXPECT_EQ(Grid.GridX, 8);
  EXPECT_EQ(Grid.GridY, 8);
  ASSERT_EQ(pb::ListSize(DesignObjects), 3) << "Object_3 is missing, so Object_4 is never read";
  const DesignObject& form = *DesignObjects.head();
  EXPECT_EQ(form.Text,
            "Gr\xC3\xB6\xC3\x9F"
            "e \xC3\xA4ndern")
      << "Latin-1 without a byte-order mark";
  const DesignObject& button = *DesignObjects.after(DesignObjects.head());
  EXPECT_EQ(button.ToolTip, "\xC3\x84nderungen speichern");
  EXPECT_EQ(button.Anchor, 8);
  EXPECT_EQ(button.Font, 260);
  EXPECT_EQ(pb::ListSize(FontEntries), 1) << "the font no object uses is dropped";
  EXPECT_EQ(FontEntries.head()->FontName, "DejaVu Sans");
  EXPECT_EQ(pb::ListSize(ToolBarEntries), 2) << "group [toolbar] and key toolbar_0 are found";
  EXPECT_EQ(ToolBarEntries.tail()->ToolTip, "Speichert alles");
}

TEST_F(ProjectFileTest, SavingTwiceWritesTheSameBytesAndLoadsTheSameRecords) {
  for (const char* name : {"addressbook.pbx", "login.pbx", "handedited.pbx"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(LoadProjectFile(kFixtures + name));
    std::vector<std::string> loaded = allObjectLines();
    // Bar presence comes from the records of the loaded current form, as a headless save has no
    // form windows to ask.
    BarPresence bars = BarsOfFormInRecords(CurrentForm);
    std::string first = save(bars);
    std::string second = save(bars);
    // Saving twice gives the same bytes. Loading that file gives the same object lines. Saving
    // again reproduces the first bytes.
    EXPECT_EQ(first, second);
    ASSERT_TRUE(LoadProjectFile(file));
    EXPECT_EQ(allObjectLines(), loaded);
    EXPECT_EQ(save(BarsOfFormInRecords(CurrentForm)), first);
  }
}

TEST_F(ProjectFileTest, DesignerWrittenFilesLoadWithTheirCounters) {
  // A consistent file keeps every counter as written.
  for (const char* name : {"addressbook.pbx", "login.pbx", "newproject.pbx"}) {
    SCOPED_TRACE(name);
    std::string bytes = readBytes(kFixtures + name);
    ASSERT_TRUE(LoadProjectFile(kFixtures + name));
    for (const CounterKey& k : CounterKeys()) {
      // The value starts after the line feed, the key and " = ", which is strlen plus 4 characters
      // on from at. Up to 24 characters of it are given to pb::Val, which is compared with the
      // counter field reached through the member pointer.
      std::size_t at = bytes.find("\n" + std::string(k.Key) + " = ");
      if (at == std::string::npos) continue;
      EXPECT_EQ(Counter.*k.Field, pb::Val(bytes.substr(at + std::strlen(k.Key) + 4, 24))) << k.Key;
    }
  }
}

TEST_F(ProjectFileTest, CountersAreRaisedPastWhatIsInUse) {
  struct Case {
    const char* what;
    std::string counters;  // lines of [Counter]
    std::string objects;   // Object_ lines
    std::string fonts;     // Font_ lines
    int64_t window, gadget, enumFont, enumButton, enumIPAddress, enumUnknown, menu;
  };
  // The 41 tabs after the number leave the fields between empty and put the font number in the
  // field that holds an object's font.
  auto o = [](int i, int kind, const char* name, int64_t number, int font = 0) {
    return "Object_" + std::to_string(i) + " = \t" + std::to_string(kind) + "\t" + name + "\t" +
           std::to_string(number) + std::string(41, '\t') + std::to_string(font) + "\n";
  };
  auto f = [](int i, const char* name, int number) {
    return "Font_" + std::to_string(i) + " = \t16\t" + name + "\t" + std::to_string(number) +
           "\t1\t100\t0\tStandard\t10\tSans\n";
  };
  // The cases show these rules. Window is at least the highest form number (Form_150 gives 150,
  // not 151). Gadget goes one past the highest gadget number (420 gives 421), while an item's
  // number (999) does not count. Enum_Button passes the largest "Button_" suffix (Button_12 gives
  // 13, and "007" reads as 7), while other prefixes and an over-long suffix are ignored. Enum_Font
  // follows a font name's suffix (Font_9 gives 9) or font number minus 259 (270 gives 11).
  // Negative counters go back to their floors.
  Case cases[] = {
      {"no counters at all", "", "", "", 100, 300, 0, 0, 0, 0, 0},
      {"only-stored counters stay as read", "Menu = 7\nImage = 3\n", "", "", 100, 300, 0, 0, 0, 0, 7},
      {"consistent values stay", "Window = 101\nGadget = 305\nEnum_Button = 5\nEnum_Font = 2\n",
       o(0, 1, "Form_100", 100) + o(1, 1, "Form_101", 101) + o(2, 2, "Button_4", 304, 261), f(0, "Font_2", 261), 101,
       305, 2, 5, 0, 0, 0},
      {"forms and gadgets past the counters", "Window = 100\nGadget = 301\n",
       o(0, 1, "Form_150", 150) + o(1, 2, "Button_0", 420) + o(2, 4, "Item0", 999), "", 150, 421, 0, 1, 0, 0, 0},
      {"name suffixes per prefix", "Enum_Button = 3\n",
       o(0, 2, "Button_12", 300) + o(1, 2, "ButtonImage_40", 301) + o(2, 2, "IPAdress_2", 302) +
           o(3, 2, "Unkown7", 303) + o(4, 2, "Button_007", 304) + o(5, 2, "MyButton_50", 305) +
           o(6, 2, "Button_99999999999999999999999", 306),
       "", 100, 307, 0, 13, 3, 8, 0},
      {"font numbers and names", "Enum_Font = 0\n", o(0, 2, "Text_0", 300, 265), f(0, "Font_9", 265), 100, 301, 9, 0, 0,
       0, 0},
      {"font number named by an object only", "Enum_Font = 1\n", o(0, 2, "Text_0", 300, 270), "", 100, 301, 11, 0, 0, 0,
       0},
      {"negative counters", "Window = -5\nGadget = -1\nEnum_Font = -300\n", o(0, 2, "Text_0", 854775807), "", 100,
       854775808, 0, 0, 0, 0, 0},
      {"the largest gadget number cannot be passed", "", o(0, 2, "Text_0", INT64_MAX), "", 100, INT64_MAX, 0, 0, 0, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the default model, so counters raised by one case cannot carry into
    // the next.
    testutil::ResetModel();
    ASSERT_TRUE(load("[Counter]\n" + c.counters + "[Fonts]\n" + c.fonts + "[Objects]\n" + c.objects));
    EXPECT_EQ(Counter.Window, c.window);
    EXPECT_EQ(Counter.Gadget, c.gadget);
    EXPECT_EQ(Counter.Enum_Font, c.enumFont);
    EXPECT_EQ(Counter.Enum_Button, c.enumButton);
    EXPECT_EQ(Counter.Enum_IPAddress, c.enumIPAddress);
    EXPECT_EQ(Counter.Enum_Unknown, c.enumUnknown);
    EXPECT_EQ(Counter.Menu, c.menu);
  }
}

TEST_F(ProjectFileTest, FontsOnLoading) {
  std::vector<std::string> events;
  ProjectLoadHooks hooks;
  hooks.fontFailed = [&](const FontEntry& f) { events.push_back("failed " + f.Name); };
  auto obj = [](int i, int font) {
    return "Object_" + std::to_string(i) + " = \t2\tText_" + std::to_string(i) + "\t" + std::to_string(300 + i) +
           std::string(41, '\t') + std::to_string(font) + "\n";
  };
  // Font_2 (size 0) and Font_4 (a blank family) fail and are reported by their entry names. Font_3
  // is unused and is dropped without a report. Object 4 names font 999, for which there is no
  // entry.
  ASSERT_TRUE(
      load("[Fonts]\n"
           "Font_0 = \t16\tFont_1\t260\t1\t100\t1\tBold\t11\tDejaVu Sans\n"
           "Font_1 = \t16\tFont_2\t261\t1\t100\t0\tStandard\t0\tBroken\n"  // size 0 cannot be made
           "Font_2 = \t16\tFont_3\t262\t1\t100\t0\tStandard\t9\tUnused\n"
           "Font_3 = \t16\tFont_4\t263\t1\t100\t0\tStandard\t9\t  \t(a blank name)\n"
           "[Objects]\n" +
               obj(0, 260) + obj(1, 261) + obj(2, 260) + obj(3, 261) + obj(4, 999) + obj(5, 263),
           hooks));
  EXPECT_EQ(events, (std::vector<std::string>{"failed Font_2", "failed Font_4"}));
  ASSERT_EQ(pb::ListSize(FontEntries), 1);
  EXPECT_EQ(FontEntries.head()->Number, 260);
  EXPECT_TRUE(pb::IsFont(260));
  // The object that used the failed font 261 keeps that number even though the entry is gone.
  EXPECT_EQ(DesignObjects.after(DesignObjects.head())->Font, 261) << "the object keeps its font number";
}

TEST_F(ProjectFileTest, SavingKeepsFontsThatObjectsUse) {
  addForm(100);
  addGadget(300, "Text_0")->Font = 261;
  // A font is kept when it is loaded or used. Only 262 is neither, so two fonts are saved, and 261
  // becomes the second key, Font_1.
  addFont(260, "DejaVu Sans");        // loaded, unused: kept
  addFont(261, "Gone", 10, false);    // not loaded, used: kept
  addFont(262, "Unused", 10, false);  // not loaded, unused: dropped
  std::string bytes = save();
  EXPECT_EQ(pb::ListSize(FontEntries), 2);
  EXPECT_NE(bytes.find("\nFont = 2\n"), std::string::npos);
  EXPECT_NE(bytes.find("Font_1 = \t16\tFont_2\t261\t"), std::string::npos);
  EXPECT_EQ(bytes.find("Unused"), std::string::npos);
}

TEST_F(ProjectFileTest, FailuresAreReportedAndChangeNothing) {
  addForm(100);
  // The first write goes into a directory that does not exist, the second to a path that is itself
  // a directory, and the load reads a missing file. All three fail.
  EXPECT_FALSE(WriteProjectFile(dir / "no/such/dir/p.pbx", {}));
  EXPECT_FALSE(WriteProjectFile(dir.path(), {})) << "a directory";
  EXPECT_FALSE(LoadProjectFile(dir / "missing.pbx"));
  EXPECT_EQ(pb::ListSize(DesignObjects), 1) << "the project in memory stays";
  EXPECT_EQ(ProjectFile, "");
}

TEST_F(ProjectFileTest, LoadHooksRunInOrderWithTheFormsCurrent) {
  addForm(100);
  std::vector<std::string> events;
  ProjectLoadHooks hooks;
  // tearDown must see the old model still in memory (its one form). rebuildForms must run after
  // the counters are set from the new file: Form_120 raises Window to 120.
  hooks.tearDown = [&] { events.push_back("tearDown old=" + pb::Str(pb::ListSize(DesignObjects))); };
  hooks.rebuildForms = [&] { events.push_back("rebuild Window=" + pb::Str(Counter.Window)); };
  ASSERT_TRUE(
      load("[Objects]\nObject_0 = \t1\tForm_100\t100\nObject_1 = \t2\tButton_0\t300\n"
           "Object_2 = \t1\tForm_120\t120\n[menu]\n[StatusBar]\nStatusBar_0 = \t12\tStatusBar_200\t200\n",
           hooks));
  EXPECT_EQ(events, (std::vector<std::string>{"tearDown old=1", "rebuild Window=120"}));
  EXPECT_EQ(CurrentForm, 120) << "a file with bars leaves its last form current";
}

TEST_F(ProjectFileTest, MissingGlobalsGetTheirDefaults) {
  Grid.GridX = 17;
  Grid.WebGadgetPath = "old";
  // Keys missing from the file take their defaults rather than keeping the values set before the
  // load: GridX goes back to 5 and the path becomes empty.
  ASSERT_TRUE(load("[Global]\nGridY = 7\n"));
  EXPECT_EQ(Grid.GridX, 5);
  EXPECT_EQ(Grid.GridY, 7);
  EXPECT_EQ(Grid.WebGadgetPath, "");
  EXPECT_EQ(Counter.Image, 0) << "a missing counter reads as 0";
}

TEST_F(ProjectFileTest, NumbersBeyondTheirFieldsAreClampedAndReportedOnce) {
  std::vector<std::string> reports;
  ProjectLoadHooks hooks;
  hooks.numbersClamped = [&](const std::string& report) { reports.push_back(report); };
  // Three numbers are out of range: Button_0's width, Button_1's negative width and Menu_0's
  // owner. Each is clamped to the nearest 64-bit value, and all three are counted in one report
  // that names the first.
  ASSERT_TRUE(load(kBom + "\n[Global]\nGridX = 5\n[Counter]\nWindow = 100\n[Objects]\n"
                          "Object_0 = \t1\tForm_0\t100\t0\t0\t0\t0\t0\t0\t600\t400\n"
                          "Object_1 = \t2\tButton_0\t300\t0\t1\t100\t1\t10\t10\t99999999999999999999\t25\n"
                          "Object_2 = \t2\tButton_1\t301\t0\t1\t100\t1\t10\t10\t-99999999999999999999\t25\n"
                          "[Menu]\nMenu_0 = \t10\tMenu_200\t200\t1\t0\t99999999999999999999\n",
                   hooks));
  const DesignObject* wide = nullptr;
  for (const DesignObject& o : DesignObjects)
    if (o.Name == "Button_0") wide = &o;
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->Width, INT64_MAX) << "not wrapped to 7766279631452241919";
  EXPECT_EQ(MenuEntries.head()->Owner, INT64_MAX);
  ASSERT_EQ(reports.size(), 1u) << "once per load, however many";
  EXPECT_EQ(reports[0],
            "3 numbers in this file lay beyond the range of their fields and became the nearest value that fits "
            "(first at Object_1, Width).");
  // The saved file holds the clamped width, not the text that was read.
  EXPECT_NE(save().find("\t10\t10\t9223372036854775807\t25\t"), std::string::npos) << "saved as clamped";

  // A counter is named by its key; a file in range reports nothing.
  reports.clear();
  // The report names the counter by its key alone and uses the singular wording for one number.
  ASSERT_TRUE(load("[Counter]\nGadget = 77777777777777777777\n", hooks));
  EXPECT_EQ(Counter.Gadget, INT64_MAX);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0],
            "1 number in this file lay beyond the range of its field and became the nearest value that fits "
            "(first at Gadget).");
  reports.clear();
  // The fixture has no number out of range, so the hook is not called.
  ASSERT_TRUE(LoadProjectFile(kFixtures + "addressbook.pbx", hooks));
  EXPECT_TRUE(reports.empty());

  // The first number is the first in the file, whatever order the groups
  // are read in (the objects before the counters, the fonts before them).
  const std::string wideObject = "Object_0 = \t1\tForm_0\t100\t0\t0\t0\t0\t0\t0\t99999999999999999999\n";
  const std::string wideFont = "Font_0 = \t16\tFont_1\t99999999999999999999\n";
  struct {
    std::string bytes, first;
  } orders[] = {
      {"[Global]\nGridY = 99999999999999999999\n[Objects]\n" + wideObject, "GridY"},
      {"[Counter]\nGadget = 99999999999999999999\n[Objects]\n" + wideObject, "Gadget"},
      {"[Objects]\n" + wideObject + "[Counter]\nGadget = 99999999999999999999\n", "Object_0, Width"},
      {"[Fonts]\n" + wideFont + "[Objects]\n" + wideObject, "Font_0, Number"},
      {"[Objects]\n" + wideObject + "[Global]\nGridX = 99999999999999999999\n[Fonts]\n" + wideFont, "Object_0, Width"},
  };
  for (const auto& o : orders) {
    SCOPED_TRACE(o.bytes);
    reports.clear();
    ASSERT_TRUE(load(o.bytes, hooks));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("(first at " + o.first + ")"), std::string::npos) << reports[0];
  }
}

TEST_F(ProjectFileTest, AHugeCaptionLoadsWholeAndSavesByteForByte) {
  addForm(100);
  DesignObject* button = addGadget(300, "Button_0");
  std::string caption;
  caption.reserve(10'000'000);
  while (caption.size() < 10'000'000) caption += "caption \xC3\xA4 ";
  button->Text = caption;
  button->ToolTip = "tip";
  const std::string bytes = save();
  ASSERT_TRUE(load(bytes));
  const DesignObject* back = nullptr;
  for (const DesignObject& o : DesignObjects)
    if (o.Number == 300) back = &o;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Text.size(), caption.size());
  EXPECT_TRUE(back->Text == caption);
  EXPECT_EQ(back->ToolTip, "tip") << "the fields after it stay in place";
  // This save can differ from bytes because the load raised the counters. So the caption is looked
  // for whole, and a further load and save must give these same bytes.
  const std::string again = save();  // with the counters raised by the load
  EXPECT_NE(again.find("\t" + caption + "\t"), std::string::npos);
  ASSERT_TRUE(load(again));
  EXPECT_TRUE(save() == again);
}

TEST_F(ProjectFileTest, BadInputNeverBreaksLoading) {
  std::string good = readBytes(kFixtures + "addressbook.pbx");
  std::string binary;
  // The bytes come from a fixed formula, so the same garbage is tested on every run.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919 + i / 13) & 0xFF);
  std::string manyKeys;
  manyKeys.reserve(4000000);
  manyKeys = "[Objects]\n";
  // A million lines that have an empty key and an empty value.
  for (int i = 0; i < 1000000; ++i) manyKeys += " = \n";
  const char nul[] = "[Objects]\nObject_0 = \t2\tA\0B\t300\n";
  // Taking sizeof minus 1 keeps the embedded NUL and drops only the terminator.
  std::string withNul(nul, sizeof nul - 1);
  std::string longLine = "[Objects]\nObject_0 = \t2\t" + std::string(1 << 20, 'x') + "\t301\n";
  struct {
    const char* what;
    std::string bytes;
    // Only the binary bytes and the two-byte start of the file hold no group, so only they are
    // refused.
    bool refused = false;  // no group of a project file in it
  } cases[] = {
      {"binary garbage", binary, true},
      {"truncated in a record", good.substr(0, good.find("Object_3") + 30)},
      {"truncated in the BOM", good.substr(0, 2), true},
      {"invalid UTF-8 after a BOM", kBom + "\n[Objects]\nObject_0 = \t2\tB\xFF\xC3\t300\t\x80\n"},
      {"a megabyte line", longLine},
      {"numbers beyond 64 bits",
       "[Counter]\nWindow = 999999999999999999999999999\n[Objects]\nObject_0 = \t1\tF\t"
       "99999999999999999999999999999\t-99999999999999999999999999999\n"},
      {"parent naming no record and a parent cycle",
       "[Objects]\nObject_0 = \t2\tA\t300\t0\t1\t301\nObject_1 = \t2\tB\t301\t0\t1\t300\nObject_2 = "
       "\t2\tC\t302\t0\t1\t777\n"},
      {"a million empty keys", manyKeys},
      {"NUL bytes", withNul},
      {"fonts of absurd sizes",
       "[Fonts]\nFont_0 = \t16\tFont_1\t260\t1\t100\t0\tStandard\t9000000000000000000\tSans\n"
       "Font_1 = \t16\tFont_2\t261\t1\t100\t0\tStandard\t3000000\tSans\n"
       "[Objects]\nObject_0 = \t2\tA\t300" +
           std::string(41, '\t') +
           "260\n"
           "Object_1 = \t2\tB\t301" +
           std::string(41, '\t') + "261\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::ResetModel();
    // Loading must succeed exactly when the case is not refused. Either way the counters stay at
    // least at their floors of 100 and 300.
    EXPECT_NE(load(c.bytes), c.refused);
    EXPECT_GE(Counter.Window, 100);
    EXPECT_GE(Counter.Gadget, 300);
    EXPECT_TRUE(WriteProjectFile(dir / "out.pbx", BarsOfFormInRecords(CurrentForm)));
    std::string once = readBytes(dir / "out.pbx");
    ASSERT_TRUE(LoadProjectFile(dir / "out.pbx"));
    EXPECT_TRUE(WriteProjectFile(dir / "out.pbx", BarsOfFormInRecords(CurrentForm)));
    // Whatever the broken input became, saving, loading and saving again must give the same bytes.
    EXPECT_EQ(readBytes(dir / "out.pbx"), once) << "what was saved comes back the same";
  }
}

namespace {

// The gadgets each Open_ procedure of the generated program makes, by
// procedure name: "Open_Form_100" -> "Button_0 Container_0".
std::map<std::string, std::string> gadgetsByProcedure() {
  // An element of Lines can hold several lines joined by line feeds, so each element is split.
  // Using the minimum of find and size turns npos into the end of the element. The "<=" lets the
  // loop also take the empty piece after a final line feed.
  const GeneratedProgram program =
      GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{"program.pb", "", ""}, LngCodeBoxTexts());
  std::map<std::string, std::string> out;
  std::string procedure;
  for (const std::string& element : program.Lines) {
    std::size_t start = 0;
    while (start <= element.size()) {
      const std::size_t end = std::min(element.find('\n', start), element.size());
      const std::string line = element.substr(start, end - start);
      start = end + 1;
      const std::size_t open = line.find("Procedure Open_");
      // Skips the 10 characters of "Procedure " and keeps the text up to '(', for example
      // "Open_Form_100". Gadget lines count only between such a line and EndProcedure.
      if (open == 0) procedure = line.substr(10, line.find('(') - 10);
      if (line == "EndProcedure") procedure.clear();
      const std::size_t gadget = line.find("Gadget(#");
      if (procedure.empty() || gadget == std::string::npos) continue;
      const std::size_t name = gadget + 8;
      std::string& names = out[procedure];
      // The name after "Gadget(#" runs up to the next comma, so "ButtonGadget(#Button_0, ..." adds
      // "Button_0". Names are joined by blanks in the order the program makes them.
      names += (names.empty() ? "" : " ") + line.substr(name, line.find(',', name) - name);
    }
  }
  return out;
}

}  // namespace

TEST_F(ProjectFileTest, FormsAndGadgetsThatShareNumbersLoadWithEveryGadgetOnItsOwnForm) {
  // Written by a designer that gave the 201st form of a project number 300,
  // the first gadget's: 210 forms with a button each, and the first form
  // also holding a container with a button, a list with an item and a
  // splitter of two of its gadgets, all numbered into the forms' range.
  std::string bytes = "[Counter]\nWindow = 309\nGadget = 520\n[Objects]\n";
  int64_t key = 0;
  const auto object = [&](std::initializer_list<std::string> fields) {
    bytes += "Object_" + std::to_string(key++) + " = ";
    for (const std::string& f : fields) bytes += "\t" + f;
    bytes += "\n";
  };
  for (int64_t k = 0; k < 210; ++k) {
    const std::string form = std::to_string(100 + k);
    object({"1", "Form_" + form, form, "0", "0", "0", "0", "0", "0", "600", "400"});
    object({"2", "Button_" + std::to_string(k), std::to_string(300 + k), "0", "1", form, "1", "10", "10", "100", "25"});
    // Only the first form gets the nested gadgets, the list and the splitter.
    if (k > 0) continue;
    // On Form_100: Container_0 holding Box_0 (301, also Form_301's number),
    // itself a container with Inner_0; ListView_0 (302) with its item; a
    // splitter of Button_0 and ListView_0.
    object({"2", "Container_0", "510", "0", "1", "100", "11", "10", "50", "200", "100"});
    object({"2", "Box_0", "301", "0", "2", "510", "11", "5", "5", "80", "60"});
    object({"2", "Inner_0", "511", "0", "3", "301", "1", "5", "5", "60", "25"});
    object({"2", "ListView_0", "302", "0", "1", "100", "6", "10", "200", "100", "100"});
    // The item shares its list's number and names that list as its Parent, so it is left out of
    // the gadget map below.
    object({"4", "Item0", "302", "0", "2", "302", "6"});
    // The last two fields are the splitter's two children, 300 and 302: Button_0 and ListView_0.
    object({"2", "Splitter_0", "512", "0", "1", "100", "29", "10", "300", "200", "100", "0",   "",   "",
            "",  "",           "",    "",  "0", "0",   "0",  "0",  "0",   "0",   "0",   "300", "302"});
  }
  ASSERT_TRUE(load(bytes));

  std::map<int64_t, const DesignObject*> forms, gadgets;
  for (const DesignObject& o : DesignObjects) {
    if (o.Kind == KindForm) {
      EXPECT_TRUE(forms.emplace(o.Number, &o).second) << o.Name;
    } else if (o.Kind == KindGadget) {
      EXPECT_TRUE(gadgets.emplace(o.Number, &o).second) << o.Name;
    }
  }
  // After loading, no gadget number may equal any form number.
  for (const auto& [number, gadget] : gadgets) EXPECT_EQ(forms.count(number), 0u) << gadget->Name << " " << number;
  // Every button sits on the form it follows, at level 1; the boxes in
  // their containers.
  const DesignObject* form = nullptr;
  std::map<std::string, const DesignObject*> byName;
  for (const DesignObject& o : DesignObjects) {
    byName[o.Name] = &o;
    if (o.Kind == KindForm) form = &o;
    if (o.Kind == KindGadget && o.Name.rfind("Button_", 0) == 0) {
      EXPECT_EQ(o.Parent, form->Number) << o.Name;
      EXPECT_EQ(o.Level, 1) << o.Name;
    }
  }
  EXPECT_EQ(byName["Box_0"]->Parent, byName["Container_0"]->Number);
  EXPECT_EQ(byName["Inner_0"]->Parent, byName["Box_0"]->Number);
  EXPECT_EQ(byName["Inner_0"]->Level, 3);
  // The item still shares the list's number, whatever new number the list took.
  EXPECT_EQ(byName["Item0"]->Number, byName["ListView_0"]->Number);
  EXPECT_EQ(byName["Item0"]->Parent, byName["ListView_0"]->Number);
  // The splitter's children follow the gadgets they named, even where those gadgets were
  // renumbered.
  EXPECT_EQ(byName["Splitter_0"]->Child1, byName["Button_0"]->Number);
  EXPECT_EQ(byName["Splitter_0"]->Child2, byName["ListView_0"]->Number);
  // Both counters end past every number in use, so a new form or gadget cannot collide.
  EXPECT_GT(Counter.Gadget, gadgets.rbegin()->first);
  EXPECT_GT(Counter.Gadget, forms.rbegin()->first);

  // The program makes each button in its own form's procedure.
  const std::map<std::string, std::string> made = gadgetsByProcedure();
  EXPECT_EQ(made.at("Open_Form_100"), "Button_0 Container_0 Box_0 Inner_0 ListView_0 Splitter_0");
  for (int64_t k = 1; k < 210; ++k)
    EXPECT_EQ(made.at("Open_Form_" + std::to_string(100 + k)), "Button_" + std::to_string(k)) << k;

  // Mended once: saved and loaded again, nothing moves.
  const std::string saved = save();
  const std::vector<std::string> lines = allObjectLines();
  ASSERT_TRUE(load(saved));
  EXPECT_EQ(allObjectLines(), lines);
  EXPECT_EQ(save(), saved);
}

TEST_F(ProjectFileTest, AThousandNewFormsWithAButtonEachKeepTheirButtons) {
  // Made as the form editor makes them: each form its number, then a button
  // dropped on it.
  std::map<std::string, std::string> expected;  // procedure -> its button
  for (int64_t k = 0; k < 1000; ++k) {
    // The first form takes 100. Each later form takes NextFormNumber and is then counted, as the
    // form editor does.
    const int64_t number = k == 0 ? 100 : NextFormNumber();
    const DesignObject* form = AddFormRecord(number, 0, 0, 600, 400);
    if (k > 0) CountFormNumber(number);
    const std::string button = "Button_" + std::to_string(k);
    // The button takes the gadget counter's value, and the counter moves on by one.
    addGadget(Counter.Gadget++, button, number);
    expected["Open_" + form->Name] = button;
  }
  std::vector<int64_t> numbers;
  for (const DesignObject& o : DesignObjects) numbers.push_back(o.Number);
  std::sort(numbers.begin(), numbers.end());
  // After sorting, adjacent_find finds no equal neighbours, so every form and gadget number is
  // used once.
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "no number is used twice";

  // Each button must still follow its own form at level 1. The sorted numbers after the load must
  // equal those before.
  ASSERT_TRUE(load(save()));
  std::vector<int64_t> loaded;
  int64_t form = 0;
  for (const DesignObject& o : DesignObjects) {
    loaded.push_back(o.Number);
    if (o.Kind == KindForm) form = o.Number;
    if (o.Kind == KindGadget) {
      EXPECT_EQ(o.Parent, form) << o.Name;
      EXPECT_EQ(o.Level, 1) << o.Name;
    }
  }
  std::sort(loaded.begin(), loaded.end());
  EXPECT_EQ(loaded, numbers) << "nothing to mend in a file made so";

  // Each form's Open_ procedure must make exactly the one button dropped on it.
  EXPECT_EQ(gadgetsByProcedure(), expected);
}
