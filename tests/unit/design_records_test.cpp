// The form editor's record operations: names and counters, where new
// records go, splitter order, removal of subtrees, items, tabs and columns,
// fonts and the image numbers of the live design.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/records.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model_fixture.h"

namespace {

// Gadget type numbers the records below use; KindOf looks each one up in GadgetKindRows.
enum : int64_t {
  Button = 1,
  ListView = 6,
  ComboBox = 8,
  Container = 11,
  ListIcon = 12,
  ScrollArea = 16,
  Tree = 27,
  Panel = 28,
  Splitter = 29,
};

// Fields in the order the brace lists give them; position and the two splitter children default to
// 0.
struct Rec {
  int64_t kind;
  const char* name;
  int64_t number, parent, type, level, position = 0, child1 = 0, child2 = 0;
};

// Appends the records in the order given.
void Build(std::initializer_list<Rec> recs) {
  // Each record goes after the current last one in the global DesignObjects, so the list order is
  // the order of the initializer list.
  for (const Rec& r : recs) {
    pb::LastElement(DesignObjects);
    DesignObject* o = pb::AddElement(DesignObjects);
    o->Kind = r.kind;
    o->Name = r.name;
    o->Number = r.number;
    o->Parent = r.parent;
    o->Type = r.type;
    o->Level = r.level;
    o->Position = r.position;
    o->Child1 = r.child1;
    o->Child2 = r.child2;
  }
}

// Record names joined by single spaces, used to compare whole list orders in one string.
std::string Order() {
  std::string s;
  for (const DesignObject& r : DesignObjects) s += (s.empty() ? "" : " ") + r.Name;
  return s;
}

// The first record carrying the name, or nullptr when none does.
DesignObject* Named(const std::string& name) {
  for (DesignObject& r : DesignObjects)
    if (r.Name == name) return &r;
  return nullptr;
}

// Uses the first kind row with this type. An unknown type gets an empty command and prefix, which
// sends NextGadgetName to the shared unknown counter.
GadgetKind KindOf(int64_t type) {
  for (const GadgetKindRow& row : GadgetKindRows())
    if (row.Type == type) return GadgetKind{row.Type, row.Command, row.Prefix, 0, {}, {}};
  return GadgetKind{type, "", "", 0, {}, {}};
}

// A form with a container that holds a list view with items and a nested
// container with a button; a panel with two tabs; and a scroll area.
void BuildNesting() {
  // Forms sit at level 0 and their gadgets at level 1. Items reuse their gadget's number and take
  // it as parent. Panel tabs are items at level 2, and gadgets on a tab sit at level 3 with
  // Position set to the tab index: PB0 is on tab 0, and PC1 with its button is on tab 1.
  Build({
      {KindForm, "F", 100, 0, 0, 0},
      {KindGadget, "C", 300, 100, Container, 1},
      {KindGadget, "LV", 301, 300, ListView, 2},
      {KindItem, "LV.0", 301, 301, ListView, 3, 0},
      {KindItem, "LV.1", 301, 301, ListView, 3, 1},
      {KindGadget, "C2", 302, 300, Container, 2},
      {KindGadget, "B", 303, 302, Button, 3},
      {KindGadget, "P", 310, 100, Panel, 1},
      {KindItem, "P.0", 310, 310, Panel, 2, 0},
      {KindGadget, "PB0", 311, 310, Button, 3, 0},
      {KindItem, "P.1", 310, 310, Panel, 2, 1},
      {KindGadget, "PC1", 312, 310, Container, 3, 1},
      {KindGadget, "PC1B", 313, 312, Button, 4},
      {KindGadget, "S", 320, 100, ScrollArea, 1},
      {KindGadget, "Last", 330, 100, Button, 1},
  });
}

using DesignRecords = testutil::ModelTest;

}  // namespace

// Each kind has its own counter, and it counts names handed out. Type 13 gives the name exactly as
// written here, and type 99, with no row, falls back to the "Unkown" names and
// Counter.Enum_Unknown.
TEST_F(DesignRecords, GadgetNamesCountPerKindAndNeverGoBack) {
  GadgetKind button = KindOf(Button), ip = KindOf(13), other = KindOf(99);
  EXPECT_EQ(NextGadgetName(button), "Button_0");
  EXPECT_EQ(NextGadgetName(button), "Button_1");
  EXPECT_EQ(Counter.Enum_Button, 2);
  EXPECT_EQ(NextGadgetName(ip), "IPAdress_0");
  EXPECT_EQ(Counter.Enum_IPAddress, 1);
  // A type without a kind row shares the unknown counter.
  EXPECT_EQ(NextGadgetName(other), "Unkown0");
  EXPECT_EQ(NextGadgetName(other), "Unkown1");
  EXPECT_EQ(Counter.Enum_Unknown, 2);
}

// A name the user gave another record, in any case, is never handed out
// again: PureBasic would see one constant twice.
TEST_F(DesignRecords, NewNamesSkipNamesInUse) {
  // "BUTTON_0" blocks "Button_0" despite the case difference, so the gadget counter passes it and
  // ends at 2. Forms and fonts keep their number and gain "_2" instead: "form_102" forces
  // "Form_102_2", and "font_1" forces "Font_1_2".
  AddFormRecord(100, 0, 0, 600, 400);
  DesignObject* renamed = AddFormRecord(101, 0, 0, 600, 400);
  renamed->Name = "BUTTON_0";
  pb::LastElement(FontEntries);
  FontEntries.add()->Name = "font_1";
  FontEntries.last()->Kind = KindFont;
  EXPECT_EQ(NextGadgetName(KindOf(Button)), "Button_1");
  EXPECT_EQ(Counter.Enum_Button, 2);
  renamed->Name = "form_102";
  EXPECT_EQ(AddFormRecord(102, 0, 0, 600, 400)->Name, "Form_102_2");
  EXPECT_EQ(AddFontRecord()->Name, "Font_1_2");
}

// Worked rows: window 99 gives 100, and window 50 also gives 100. Window 299 with gadget counter
// 300 gives 300 and pushes the gadget counter to 301. Window 150 with gadgets 151 and 152 in use
// skips to 153 and leaves the gadget counter at 300.
TEST_F(DesignRecords, NewFormsFollowTheWindowCounterAndNeverTakeAGadgetsNumber) {
  // The counters before, gadget numbers in use, the new form's number and
  // the counters after it was counted.
  struct {
    int64_t window, gadget;
    std::vector<int64_t> gadgets;
    int64_t next, windowAfter, gadgetAfter;
  } cases[] = {
      {100, 300, {}, 101, 101, 300},
      {150, 300, {300, 301}, 151, 151, 300},
      {50, 300, {}, 100, 100, 300},
      {99, 300, {}, 100, 100, 300},
      {298, 300, {}, 299, 299, 300},
      // The 201st form: the gadget counter's next number, which it passes.
      {299, 300, {}, 300, 300, 301},
      {299, 350, {300, 349}, 350, 350, 351},
      {350, 400, {}, 400, 400, 401},
      // Numbers a hand-made file gave gadgets are skipped, also where the
      // gadget counter lags behind them.
      {150, 300, {151, 152}, 153, 153, 300},
      {299, 300, {300, 301}, 302, 302, 303},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << ", gadget " << c.gadget);
    // The model is reset for each case because the gadgets and counters of one case would change
    // the next.
    testutil::ResetModel();
    // These gadgets only occupy numbers; no form record is needed for that.
    for (int64_t number : c.gadgets) Build({{KindGadget, "B", number, 100, Button, 1}});
    Counter.Window = c.window;
    Counter.Gadget = c.gadget;
    EXPECT_EQ(NextFormNumber(), c.next);
    CountFormNumber(c.next);
    EXPECT_EQ(Counter.Window, c.windowAfter);
    EXPECT_EQ(Counter.Gadget, c.gadgetAfter);
  }
}

// Items LV.0 and LV.1 share number 301 with LV, and the panel's tabs share 310, yet the lookups
// return the gadget records. The index checks show the list cursor stays on the record found.
TEST_F(DesignRecords, LookupsFindTheFirstOfTheirKindAndLeaveTheCursorThere) {
  BuildNesting();
  EXPECT_EQ(FindFormRecord(100), Named("F"));
  EXPECT_EQ(pb::ListIndex(DesignObjects), 0);
  EXPECT_EQ(FindGadgetRecord(301), Named("LV"));
  EXPECT_EQ(pb::ListIndex(DesignObjects), 2);
  EXPECT_EQ(FindObjectRecord(310), Named("P")) << "not its tab records";
  EXPECT_EQ(FindFormRecord(300), nullptr);
  EXPECT_EQ(DesignObjects.current(), DesignObjects.tail()) << "a miss leaves the cursor on the last record";
  EXPECT_EQ(FindGadgetRecord(100), nullptr);
}

// The end is the last record belonging to the head, nested content included. A record with nothing
// inside, such as a tab item, an empty scroll area or a list item, is its own end.
TEST_F(DesignRecords, SubtreeEndCoversItemsAndNestedGadgets) {
  BuildNesting();
  struct {
    const char* head;
    const char* end;
  } cases[] = {{"F", "Last"},  {"C", "B"},      {"LV", "LV.1"}, {"C2", "B"},     {"P", "PC1B"},
               {"P.0", "P.0"}, {"PC1", "PC1B"}, {"S", "S"},     {"LV.0", "LV.0"}};
  for (auto c : cases) EXPECT_EQ(SubtreeEnd(Named(c.head)), Named(c.end)) << c.head;
}

// Each case starts from a fresh model because an insertion shifts the records later cases look
// for.
TEST_F(DesignRecords, NewGadgetRecordsGoWhereTheirParentKeepsThem) {
  struct {
    const char* parent;
    int64_t tab;
    const char* after;  // the record the new one follows
  } cases[] = {
      {"F", 0, "Last"},                  // on a form: at the end of the list
      {"C", 0, "B"},                     // after the nested container's button, not between C2 and B
      {"C2", 0, "B"},    {"S", 0, "S"},  // an empty scroll area: right after it
      {"LV", 0, "LV.1"},                 // (a list is no container, but it keeps its items)
      {"P", 0, "PB0"},                   // the last gadget of tab 0
      {"P", 1, "PC1B"},                  // after the container on tab 1 with its button
  };
  for (auto c : cases) {
    SCOPED_TRACE(std::string(c.parent) + " tab " + std::to_string(c.tab));
    testutil::ResetModel();
    BuildNesting();
    DesignObject* r = InsertDesignObject(Named(c.parent), c.tab);
    ASSERT_NE(r, nullptr);
    r->Name = "New";
    // The new record must come right after the expected one and must also be left as the list's
    // current record.
    EXPECT_EQ(DesignObjects.before(r), Named(c.after)) << Order();
    EXPECT_EQ(DesignObjects.current(), r);
  }
}

TEST_F(DesignRecords, AGadgetOnAPanelTabWithoutARecordFindsNoPlace) {
  BuildNesting();
  const std::string before = Order();
  // Tab 2 does not exist, so no place is found and the list stays as it was. A null parent
  // likewise yields nullptr.
  EXPECT_EQ(InsertDesignObject(Named("P"), 2), nullptr);
  EXPECT_EQ(Order(), before);
  EXPECT_EQ(InsertDesignObject(nullptr, 0), nullptr);
}

// On tab 0, PlaceOnPanelTab moves the gadget up to just after the tab record P.0, ahead of PB0. On
// tab 1 it already sits after the tab's last content, PC1B, and does not move.
TEST_F(DesignRecords, AGadgetOnThePanelsFirstTabBecomesItsFirstRecord) {
  BuildNesting();
  DesignObject* onFirst = InsertDesignObject(Named("P"), 0);
  onFirst->Kind = KindGadget, onFirst->Name = "New0", onFirst->Number = 340, onFirst->Parent = 310;
  onFirst->Position = 0, onFirst->Level = 3;
  PlaceOnPanelTab(onFirst);
  EXPECT_EQ(DesignObjects.before(onFirst), Named("P.0"));

  DesignObject* onSecond = InsertDesignObject(Named("P"), 1);
  onSecond->Kind = KindGadget, onSecond->Name = "New1", onSecond->Number = 341, onSecond->Parent = 310;
  onSecond->Position = 1, onSecond->Level = 3;
  PlaceOnPanelTab(onSecond);
  EXPECT_EQ(DesignObjects.before(onSecond), Named("PC1B")) << "later tabs: stays the tab's last record";
  EXPECT_EQ(Order(), "F C LV LV.0 LV.1 C2 B P P.0 New0 PB0 P.1 PC1 PC1B New1 S Last");
}

TEST_F(DesignRecords, APanelWhoseFirstRecordIsNoTabTakesTheGadgetAfterItsLastContent) {
  // The tab records come after gadgets here (a hand-edited file).
  Build({
      {KindForm, "F", 100, 0, 0, 0},
      {KindGadget, "P", 310, 100, Panel, 1},
      {KindGadget, "PC", 311, 310, Container, 3, 0},
      {KindGadget, "PCB", 312, 311, Button, 4},
      {KindItem, "P.0", 310, 310, Panel, 2, 0},
      {KindItem, "P.1", 310, 310, Panel, 2, 1},
      {KindGadget, "PD", 313, 310, Container, 3, 0},
      {KindGadget, "PDB", 314, 313, Button, 4},
      {KindGadget, "Last", 330, 100, Button, 1},
  });
  // InsertDesignObject first puts the new record after the tab record P.1, and PlaceOnPanelTab
  // then moves it past PD and PDB, the panel's last content.
  DesignObject* r = InsertDesignObject(Named("P"), 1);
  r->Kind = KindGadget, r->Name = "New", r->Number = 340, r->Parent = 310, r->Position = 1;
  EXPECT_EQ(Order(), "F P PC PCB P.0 P.1 New PD PDB Last");
  PlaceOnPanelTab(r);
  EXPECT_EQ(Order(), "F P PC PCB P.0 P.1 PD PDB New Last");
}

TEST_F(DesignRecords, APanelWithoutTabRecordsMovesNothing) {
  Build({
      {KindForm, "F", 100, 0, 0, 0},
      {KindGadget, "P", 310, 100, Panel, 1},
      {KindGadget, "PB", 311, 310, Button, 3, 0},
      {KindGadget, "Last", 330, 100, Button, 1},
  });
  // Appended after Last on purpose: with no tab records on the panel, PlaceOnPanelTab leaves the
  // record where it is.
  pb::LastElement(DesignObjects);
  DesignObject* r = pb::AddElement(DesignObjects);
  r->Kind = KindGadget, r->Name = "New", r->Number = 340, r->Parent = 310;
  PlaceOnPanelTab(r);
  EXPECT_EQ(Order(), "F P PB Last New");
}

// A splitter is moved to just after the whole subtree of whichever child comes later, including
// items and nested gadgets. Nested splitters work out as in the fourth case: Inner moves after B,
// and Outer, whose children are 400 and 303, then moves after C.
TEST_F(DesignRecords, SplittersFollowTheWholeSubtreeOfTheirLaterChild) {
  struct {
    const char* name;
    std::initializer_list<Rec> recs;
    const char* order;
  } cases[] = {
      {"splitter before a list with items",
       {{KindForm, "F", 100, 0, 0, 0},
        {KindGadget, "Sp", 400, 100, Splitter, 1, 0, 301, 302},
        {KindGadget, "B", 301, 100, Button, 1},
        {KindGadget, "LV", 302, 100, ListView, 1},
        {KindItem, "LV.0", 302, 302, ListView, 2},
        {KindItem, "LV.1", 302, 302, ListView, 2, 1},
        {KindGadget, "Last", 303, 100, Button, 1}},
       "F B LV LV.0 LV.1 Sp Last"},
      {"splitter before a container with content",
       {{KindForm, "F", 100, 0, 0, 0},
        {KindGadget, "Sp", 400, 100, Splitter, 1, 0, 301, 302},
        {KindGadget, "B", 301, 100, Button, 1},
        {KindGadget, "C", 302, 100, Container, 1},
        {KindGadget, "CB", 303, 302, Button, 2},
        {KindGadget, "Last", 304, 100, Button, 1}},
       "F B C CB Sp Last"},
      {"a splitter already after its children stays",
       {{KindForm, "F", 100, 0, 0, 0},
        {KindGadget, "A", 301, 100, Button, 1},
        {KindGadget, "B", 302, 100, Button, 1},
        {KindGadget, "Sp", 400, 100, Splitter, 1, 0, 301, 302}},
       "F A B Sp"},
      {"nested splitters: the inner one first, the outer after it",
       {{KindForm, "F", 100, 0, 0, 0},
        {KindGadget, "Outer", 401, 100, Splitter, 1, 0, 400, 303},
        {KindGadget, "Inner", 400, 100, Splitter, 1, 0, 301, 302},
        {KindGadget, "A", 301, 100, Button, 1},
        {KindGadget, "B", 302, 100, Button, 1},
        {KindGadget, "C", 303, 100, Button, 1}},
       "F A B Inner C Outer"},
      {"a splitter without children ends the walk: the one before it stays",
       {{KindForm, "F", 100, 0, 0, 0},
        {KindGadget, "Sp1", 400, 100, Splitter, 1, 0, 301, 302},
        {KindGadget, "A", 301, 100, Button, 1},
        {KindGadget, "B", 302, 100, Button, 1},
        {KindGadget, "Sp2", 401, 100, Splitter, 1, 0, 998, 999}},
       "F Sp1 A B Sp2"},
  };
  // Reset per case, since each case brings its own full record list.
  for (auto& c : cases) {
    testutil::ResetModel();
    Build(c.recs);
    OrderSplittersAfterChildren();
    EXPECT_EQ(Order(), c.order) << c.name;
  }
}

// Sp is added with children 330 (Last) and 320 (S). Removing a gadget also removes any splitter
// that names it as a child, while a removal that touches neither child leaves Sp in place.
TEST_F(DesignRecords, RemovingAGadgetTakesEverythingInsideItAndSplittersThatUsedIt) {
  struct {
    const char* removed;
    const char* left;
  } cases[] = {
      {"C", "F P P.0 PB0 P.1 PC1 PC1B S Last Sp"},  // with its list, items, nested container, button
      {"P", "F C LV LV.0 LV.1 C2 B S Last Sp"},     // tabs and the gadgets on them
      {"LV", "F C C2 B P P.0 PB0 P.1 PC1 PC1B S Last Sp"},
      // A splitter goes with either child; its other child stays.
      {"Last", "F C LV LV.0 LV.1 C2 B P P.0 PB0 P.1 PC1 PC1B S"},
  };
  for (auto c : cases) {
    testutil::ResetModel();
    BuildNesting();
    Build({{KindGadget, "Sp", 400, 100, Splitter, 1, 0, 330, 320}});
    RemoveObjectWithSubtree(Named(c.removed)->Number);
    EXPECT_EQ(Order(), c.left) << c.removed;
  }
  testutil::ResetModel();
  BuildNesting();
  // Here Sp's child 313 lies inside the panel, so removing the panel takes Sp too, while its other
  // child Last stays.
  Build({{KindGadget, "Sp", 400, 100, Splitter, 1, 0, 313, 330}});
  RemoveObjectWithSubtree(310);
  EXPECT_EQ(Order(), "F C LV LV.0 LV.1 C2 B S Last") << "the splitter's child PC1B went with the panel";
}

// Removal follows ownership, not numbers alone. Menu 201 of form 101 stays even though entry 201
// of form 100's menu goes. Status fields have owner 0 and go or stay with the status bar they
// follow.
TEST_F(DesignRecords, RemovingAFormTakesItsGadgetsAndBarsButNoOtherForms) {
  BuildNesting();
  Build({{KindForm, "F2", 101, 0, 0, 0}, {KindGadget, "F2B", 340, 101, Button, 1}});
  auto bar = [](pb::List<BarEntry>& list, int64_t kind, int64_t number, int64_t owner, const char* text) {
    pb::LastElement(list);
    BarEntry* e = pb::AddElement(list);
    e->Kind = kind, e->Number = number, e->Owner = owner, e->Text = text;
  };
  bar(MenuEntries, BarMenu, 200, 100, "menu100");
  bar(MenuEntries, BarMenuEntry, 201, 200, "item100");
  bar(MenuEntries, BarMenu, 201, 101, "menu101");
  bar(MenuEntries, BarMenuEntry, 202, 201, "item101");
  bar(ToolBarEntries, BarToolBar, 200, 100, "tb100");
  bar(ToolBarEntries, BarToolButton, 201, 200, "button100");
  bar(ToolBarEntries, BarToolBar, 201, 101, "tb101");
  bar(StatusBarEntries, BarStatusBar, 200, 100, "sb100");
  bar(StatusBarEntries, BarStatusField, 200, 0, "field100");
  bar(StatusBarEntries, BarStatusBar, 201, 101, "sb101");
  bar(StatusBarEntries, BarStatusField, 201, 0, "field101");

  RemoveObjectWithSubtree(100);
  EXPECT_EQ(Order(), "F2 F2B");
  auto texts = [](const pb::List<BarEntry>& list) {
    std::string s;
    for (const BarEntry& e : list) s += (s.empty() ? "" : " ") + e.Text;
    return s;
  };
  EXPECT_EQ(texts(MenuEntries), "menu101 item101");
  EXPECT_EQ(texts(ToolBarEntries), "tb101");
  EXPECT_EQ(texts(StatusBarEntries), "sb101 field101");
}

// Removing tab 1 returns 1 and takes OnSecond with it. Item2 becomes Item1 at position 1 and keeps
// its text. OnThird moves from tab 2 to tab 1, while Deep, inside the container, keeps position 0.
TEST_F(DesignRecords, RemovingAPanelTabTakesItsGadgetsAndRenumbersTheRest) {
  Build({
      {KindForm, "F", 100, 0, 0, 0},
      {KindGadget, "P", 310, 100, Panel, 1},
      {KindItem, "Item0", 310, 310, Panel, 2, 0},
      {KindItem, "Item1", 310, 310, Panel, 2, 1},
      {KindGadget, "OnSecond", 311, 310, Button, 3, 1},
      {KindItem, "Item2", 310, 310, Panel, 2, 2},
      {KindGadget, "OnThird", 312, 310, Container, 3, 2},
      {KindGadget, "Deep", 313, 312, Button, 4},
      {KindGadget, "Last", 330, 100, Button, 1},
  });
  Named("Item2")->Text = "Third";
  EXPECT_EQ(RemoveChildItem(Named("P"), 1), 1);
  std::string got;
  for (const DesignObject& r : DesignObjects) got += r.Name + ":" + std::to_string(r.Position) + " ";
  EXPECT_EQ(got, "F:0 P:0 Item0:0 Item1:1 OnThird:1 Deep:0 Last:0 ");
  EXPECT_EQ(Named("Item1")->Text, "Third") << "a tab keeps its text";
  EXPECT_EQ(RemoveChildItem(Named("P"), 5), -1) << "no such tab";
}

// The return value is the removed record's Position: 0 for the first list item, and 1 for the list
// icon's column at index 0. Survivors are renamed from their new positions and keep their texts.
TEST_F(DesignRecords, RemovingItemsAndColumnsRenumbersThem) {
  Build({
      {KindForm, "F", 100, 0, 0, 0},
      {KindGadget, "LV", 301, 100, ListView, 1},
      {KindItem, "a", 301, 301, ListView, 2, 0},
      {KindItem, "b", 301, 301, ListView, 2, 1},
      {KindItem, "c", 301, 301, ListView, 2, 2},
      {KindGadget, "LI", 302, 100, ListIcon, 1},
      {KindColumn, "x", 302, 302, ListIcon, 2, 1},
      {KindColumn, "y", 302, 302, ListIcon, 2, 2},
      {KindColumn, "z", 302, 302, ListIcon, 2, 3},
  });
  Named("b")->Text = "B", Named("c")->Text = "C", Named("y")->Text = "Y", Named("z")->Text = "Z";
  EXPECT_EQ(RemoveChildItem(Named("LV"), 0), 0);
  // The list lists columns from 0: index 0 is the column at Position 1.
  EXPECT_EQ(RemoveChildItem(Named("LI"), 0), 1);
  std::string got;
  for (const DesignObject& r : DesignObjects)
    if (r.Kind != KindGadget && r.Kind != KindForm)
      got += r.Name + "/" + r.Text + ":" + std::to_string(r.Position) + " ";
  EXPECT_EQ(got, "Item0/B:0 Item1/C:1 Column1/Y:1 Column2/Z:2 ");
}

// The delete command announces a renumbering alone only when it changed
// something: the answer must say so for names and places alike.
TEST_F(DesignRecords, RenumberingSaysWhetherANameOrPlaceChanged) {
  // The result is true when any name or position had to change. A second pass must then find
  // nothing left to change.
  struct Case {
    const char* what;
    std::initializer_list<Rec> children;  // of gadget 300, after its record
    int64_t type;
    bool changed;
    const char* after;
  };
  // Columns count from 1, so Column1 at 1 is in order. A lone item at position 1 moves to 0. A
  // gadget on tab 1 of a one-tab panel is put on tab 0.
  const Case cases[] = {
      {"items in order",
       {{KindItem, "Item0", 300, 300, ListView, 2, 0}, {KindItem, "Item1", 300, 300, ListView, 2, 1}},
       ListView,
       false,
       "Item0:0 Item1:1"},
      {"an item's name",
       {{KindItem, "Item0", 300, 300, ListView, 2, 0}, {KindItem, "Old", 300, 300, ListView, 2, 1}},
       ListView,
       true,
       "Item0:0 Item1:1"},
      {"an item's place", {{KindItem, "Item0", 300, 300, ListView, 2, 1}}, ListView, true, "Item0:0"},
      {"columns from 1", {{KindColumn, "Column1", 300, 300, ListIcon, 2, 1}}, ListIcon, false, "Column1:1"},
      {"a gadget on a tab",
       {{KindItem, "Item0", 300, 300, Panel, 2, 0}, {KindGadget, "OnTab", 301, 300, Button, 3, 0}},
       Panel,
       false,
       "Item0:0 OnTab:0"},
      {"a gadget on the wrong tab",
       {{KindItem, "Item0", 300, 300, Panel, 2, 0}, {KindGadget, "OnTab", 301, 300, Button, 3, 1}},
       Panel,
       true,
       "Item0:0 OnTab:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the lists are cleared here, so the gadget counters carry over between cases.
    ClearProjectLists();
    Build({{KindForm, "F", 100, 0, 0, 0}, {KindGadget, "G", 300, 100, c.type, 1}});
    Build(c.children);
    EXPECT_EQ(RenumberChildItems(Named("G")), c.changed);
    std::string got;
    for (const DesignObject& r : DesignObjects)
      if (r.Parent == 300) got += (got.empty() ? "" : " ") + r.Name + ":" + std::to_string(r.Position);
    EXPECT_EQ(got, c.after);
    EXPECT_FALSE(RenumberChildItems(Named("G"))) << "a second pass changes nothing";
  }
  EXPECT_FALSE(RenumberChildItems(nullptr));
}

// The initial −1 in pos is overwritten by each call. A list icon's first column gets position 1
// and a tree's first item position 0. A new panel tab goes after PCB, the end of the panel's
// content. A plain button takes no items and yields nullptr.
TEST_F(DesignRecords, NewItemsTabsAndColumnsFollowTheLastOfTheirGadget) {
  Build({
      {KindForm, "F", 100, 0, 0, 0},
      {KindGadget, "LI", 302, 100, ListIcon, 1},
      {KindGadget, "P", 310, 100, Panel, 1},
      {KindItem, "P.0", 310, 310, Panel, 2, 0},
      {KindGadget, "PC", 311, 310, Container, 3, 0},
      {KindGadget, "PCB", 312, 311, Button, 4},
      {KindGadget, "T", 320, 100, Tree, 1},
      {KindGadget, "Last", 330, 100, Button, 1},
  });
  int64_t pos = -1;
  DesignObject* c1 = AddItemRecord(Named("LI"), pos);
  EXPECT_EQ(pos, 1);
  DesignObject* c2 = AddItemRecord(Named("LI"), pos);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(c1->Name, "Column1");
  EXPECT_EQ(c2->Name, "Column2");
  EXPECT_EQ(c2->Kind, KindColumn);
  EXPECT_EQ(c2->Attribute1, 100);
  EXPECT_EQ(c2->Level, 2);
  EXPECT_EQ(c2->Type, ListIcon);

  DesignObject* tab = AddItemRecord(Named("P"), pos);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(tab->Name, "Item1");
  EXPECT_EQ(tab->Text, "Item1");
  EXPECT_EQ(tab->ParentObject, Named("P"));
  AddItemRecord(Named("T"), pos);
  EXPECT_EQ(pos, 0);
  AddItemRecord(Named("T"), pos);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(AddItemRecord(Named("Last"), pos), nullptr);
  EXPECT_EQ(Order(), "F LI Column1 Column2 P P.0 PC PCB Item1 T Item0 Item1 Last");
}

// Fonts are numbered from 260 in creation order and named Font_n by Counter.Enum_Font. The owner
// is CurrentForm, and size, style flags, style text and face come from the user font preferences,
// the size read from the string "11".
TEST_F(DesignRecords, FontRecordsAreNumberedFrom260) {
  CurrentForm = 102;
  BasicUserFont = "DejaVu Sans";
  BasicUserFontSize = "11";
  FlagUserFontStyle = 3;
  BasicUserFontStyle = "Bold, Italic";
  FontEntry* a = AddFontRecord();
  FontEntry* b = AddFontRecord();
  EXPECT_EQ(a->Number, 260);
  EXPECT_EQ(a->Name, "Font_1");
  EXPECT_EQ(b->Number, 261);
  EXPECT_EQ(b->Name, "Font_2");
  EXPECT_EQ(Counter.Enum_Font, 2);
  EXPECT_EQ(a->Kind, 16);
  EXPECT_EQ(a->Level, 1);
  EXPECT_EQ(a->Owner, 102);
  EXPECT_EQ(a->Size, 11);
  EXPECT_EQ(a->Style, 3);
  EXPECT_EQ(a->StyleText, "Bold, Italic");
  EXPECT_EQ(a->FontName, "DejaVu Sans");
}

// Every image number, 0 included, maps above 58. Only 0 is shown as 0, the default image.
TEST_F(DesignRecords, LiveImagesNeverTakeTheDesignersOwnNumbers) {
  EXPECT_EQ(ObjectImageShown(0), 0) << "no image: the default image";
  for (int64_t image : {0, 1, 58, 59, 60, 200, 100000}) {
    EXPECT_GT(ObjectImageNumber(image), 58) << image;
    EXPECT_EQ(ObjectImageShown(image), image == 0 ? 0 : ObjectImageNumber(image));
  }
  // The same number in each kind of record gives different images.
  const int64_t n = 201;
  // For n = 201 the design, menu, toolbar and status bar image numbers are pairwise distinct.
  const int64_t numbers[] = {ObjectImageNumber(n), kMenuImages + n, kToolBarImages + n, kStatusBarImages + n};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(numbers[i], numbers[j]);
}

TEST_F(DesignRecords, ClearingTheProjectEmptiesEveryList) {
  BuildNesting();
  pb::AddElement(FontEntries);
  pb::AddElement(MenuEntries);
  pb::AddElement(ToolBarEntries);
  pb::AddElement(StatusBarEntries);
  ClearProjectLists();
  EXPECT_TRUE(DesignObjects.empty());
  EXPECT_TRUE(FontEntries.empty());
  EXPECT_TRUE(MenuEntries.empty());
  EXPECT_TRUE(ToolBarEntries.empty());
  EXPECT_TRUE(StatusBarEntries.empty());
}

// GadgetsInside(100) counts C, LV, C2, B, P, PB0, PC1, PC1B, S and Last: 10. GadgetsInside(300)
// counts LV, C2 and B: 3.
TEST_F(DesignRecords, TheDeleteQuestionNamesTheGadgetOrTheFormWithAllItsGadgets) {
  LoadBuiltinTexts();
  BuildNesting();
  // Every gadget at any depth counts; items and tabs are no gadgets.
  EXPECT_EQ(GadgetsInside(100), 10);
  EXPECT_EQ(GadgetsInside(300), 3);
  EXPECT_EQ(GadgetsInside(330), 0);
  EXPECT_EQ(DeleteQuestion(*Named("F")), "The form F and the 10 gadgets on it will be deleted. Continue?");
  EXPECT_EQ(DeleteQuestion(*Named("LV")), "The gadget LV will be deleted. Continue?");

  // The bars the form owns go with it, and the question says which.
  const auto bar = [](pb::List<BarEntry>& list, int64_t kind, int64_t owner) {
    BarEntry* e = pb::AddElement(list);
    e->Kind = kind, e->Owner = owner, e->Number = owner + 100;
  };
  // A bar owned by form 101 leaves the question about form 100 unchanged.
  bar(StatusBarEntries, BarStatusBar, 101);  // another form's
  EXPECT_EQ(DeleteQuestion(*Named("F")), "The form F and the 10 gadgets on it will be deleted. Continue?");
  bar(ToolBarEntries, BarToolBar, 100);
  EXPECT_EQ(DeleteQuestion(*Named("F")),
            "The form F and the 10 gadgets on it will be deleted, with its toolbar. Continue?");
  bar(MenuEntries, BarMenu, 100);
  bar(StatusBarEntries, BarStatusBar, 100);
  // The name is put into the text after the placeholders are filled, so its "%2" is not replaced
  // again.
  Named("F")->Name = "F %2";  // a placeholder in a name is no placeholder
  EXPECT_EQ(DeleteQuestion(*Named("F %2")),
            "The form F %2 and the 10 gadgets on it will be deleted, with its menu, toolbar and status bar. Continue?");
}

TEST_F(DesignRecords, AnEditWatchAnnouncesOneEditOnlyWhenAWatchedRecordChanged) {
  BuildNesting();
  ClearChangeListeners();
  std::vector<std::pair<Change, DesignObject*>> heard;
  // The listener captures heard by reference, which is why listeners are cleared again before the
  // test returns.
  AddChangeListener([&](Change c, DesignObject* r) { heard.emplace_back(c, r); });
  DesignObject* c = Named("C");
  DesignObject* b = Named("B");
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::size_t announced;
  } cases[] = {
      {"nothing changed", [] {}, 0},
      {"a value typed again", [&] { c->X = c->X; }, 0},
      {"one field", [&] { c->Width += 10; }, 1},
      {"both watched records: still one edit", [&] { c->Text = "c", b->Text = "b"; }, 1},
      {"a new font", [] { pb::AddElement(FontEntries); }, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    heard.clear();
    // The modified flag is cleared before each case, so only the watch's announcement can set it.
    SetProjectModified(false);
    {
      // The watch covers only this block; its announcement is checked after the block closes, when
      // the watch goes out of scope.
      const EditWatch watch{c, b, nullptr};
      k.edit();
    }
    ASSERT_EQ(heard.size(), k.announced);
    EXPECT_EQ(ProjectModified(), k.announced > 0);
    if (k.announced) {
      EXPECT_EQ(heard[0].first, Change::Edited);
    }
  }
  // A watched record removed meanwhile is neither read nor announced.
  heard.clear();
  {
    // B is removed while it is watched, and the watch then reads nothing of it and announces
    // nothing.
    const EditWatch watch{b};
    RemoveObjectWithSubtree(303);
  }
  EXPECT_TRUE(heard.empty());
  ClearChangeListeners();
}
