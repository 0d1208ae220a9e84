// The editing commands on the live design: new project, new form, new
// gadgets at the drop point, items, tabs and columns, deletion, re-creating
// one gadget, and what happens when images or parents are missing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../unit/temp_dir.h"
#include "design_support.h"
#include "editor/drag_drop.h"
#include "editor/panel_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/project_changes.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

using namespace designtest;

namespace {

// True only when both gadgets exist and the first widget lies somewhere inside the second.
bool Inside(int64_t gadget, int64_t container) {
  GtkWidget* g = pb::GadgetID(gadget);
  GtkWidget* c = pb::GadgetID(container);
  return g && c && gtk_widget_is_ancestor(g, c);
}

// The number of the record with that name, or -1 when no record has it.
int64_t Number(const std::string& name) {
  DesignObject* r = RecordNamed(name);
  return r ? r->Number : -1;
}

// Record names in list order, separated by spaces, so one string checks both contents and order.
std::string Names() {
  std::string s;
  for (const DesignObject& r : DesignObjects) s += (s.empty() ? "" : " ") + r.Name;
  return s;
}

// A message-requester answer carrying the button value to return.
pb::RequesterAnswer Answer(int64_t value) {
  pb::RequesterAnswer a;
  a.kind = pb::RequesterKind::Message;
  a.value = value;
  return a;
}

class DesignCommandsTest : public DesignTest {
 protected:
  // A new gadget of `type` dropped at x, y of `parent`, the kind's template
  // prepared as the drop handler does.
  DesignObject* Drop(DesignObject* parent, int64_t type, int64_t x, int64_t y, int64_t tab = 0) {
    // Types without a kind give no gadget.
    GadgetKind* kind = KindOfType(type);
    if (!kind) return nullptr;
    // Level 1 on a form, one deeper under any other parent, two deeper under a panel. For example,
    // a list in Container_1 (level 2) inside Container_0 (level 1) gets level 3.
    kind->Template.Level =
        parent->Kind == KindForm ? 1 : parent->Level + (parent->Type == pb::PB_GadgetType_Panel ? 2 : 1);
    // The panel tab the new gadget is placed on; 0 for the first tab or for parents without tabs.
    kind->Template.Position = tab;
    return CreateGadgetFromType(parent, kind, x, y);
  }
};

}  // namespace

TEST_F(DesignCommandsTest, NewProjectStartsFromForm100AndNothingOfTheOldProject) {
  // A loaded project first, so the test can show that none of it survives NewProject.
  ASSERT_TRUE(LoadProject(kAllKinds));
  // Points at an old record, so the new form's selection shows that the selection was replaced.
  SelectedObject = RecordNamed("Button_0");
  NewProject();

  ASSERT_EQ(DesignObjects.size(), 1);
  const DesignObject& f = *DesignObjects.head();
  EXPECT_EQ(f.Name, "Form_100");
  EXPECT_EQ(f.Text, "Form_100");
  EXPECT_EQ(std::tie(f.Number, f.X, f.Y, f.Width, f.Height, f.Flags, f.Level, f.Parent),
            std::make_tuple(int64_t{100}, int64_t{380}, int64_t{100}, int64_t{600}, int64_t{440}, int64_t{0},
                            int64_t{0}, int64_t{0}));
  EXPECT_TRUE(pb::IsWindow(100));
  EXPECT_EQ(pb::WindowWidth(100), 600);
  EXPECT_EQ(pb::WindowHeight(100), 440);
  EXPECT_EQ(pb::WindowX(100), 380);
  EXPECT_FALSE(pb::IsWindow(101)) << "the old project's forms are closed";
  EXPECT_FALSE(pb::IsMenu(200)) << "Form_100 gets none of the old project's bars";
  EXPECT_FALSE(pb::IsToolBar(200));
  EXPECT_FALSE(pb::IsStatusBar(200));
  EXPECT_TRUE(FontEntries.empty() && MenuEntries.empty() && ToolBarEntries.empty() && StatusBarEntries.empty());
  EXPECT_EQ(SelectedObject, DesignObjects.head()) << "the new form is selected, ready for editing";
  // The next free gadget number; forms take numbers from 100 on.
  EXPECT_EQ(Counter.Gadget, 300);
  EXPECT_EQ(CurrentForm, 100);
  EXPECT_EQ(AddFontRecord()->Number, 260) << "fonts are numbered afresh, without a clash";

  AddNewForm();
  AddNewForm();
  EXPECT_EQ(Names(), "Form_100 Form_101 Form_102");
  DesignObject* f2 = RecordNamed("Form_102");
  // Form_102 lies 50 right and 50 down of Form_100's 380, 100, two new forms later.
  EXPECT_EQ(std::tie(f2->Number, f2->X, f2->Y, f2->Width, f2->Height),
            std::make_tuple(int64_t{102}, int64_t{430}, int64_t{150}, int64_t{600}, int64_t{440}));
  // The window counter holds the last form number used.
  EXPECT_EQ(Counter.Window, 102);
  EXPECT_TRUE(pb::IsWindow(101));
  EXPECT_TRUE(pb::IsWindow(102));
  EXPECT_EQ(CurrentForm, 102);
}

TEST_F(DesignCommandsTest, NewFormsAfterALoadFollowTheLoadedCounter) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  // The loaded counter is 101, so the next new form must be 102.
  ASSERT_EQ(Counter.Window, 101);
  AddNewForm();
  EXPECT_NE(RecordNamed("Form_102"), nullptr);
  EXPECT_TRUE(pb::IsWindow(102));
  EXPECT_TRUE(pb::IsGadget(Number("Button_0"))) << "the other forms are built again";
}

TEST_F(DesignCommandsTest, GadgetsDroppedOnAFormAreCentredOnTheDropPoint) {
  NewProject();
  DesignObject* form = FindFormRecord(100);
  DesignObject* a = Drop(form, pb::PB_GadgetType_Button, 100, 100);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name, "Button_0");
  EXPECT_EQ(a->Number, 300);
  EXPECT_EQ(a->Text, "Button_0");
  // A button template is 120 by 25, so a drop at 100, 100 gives 100 - 60 = 40 and 100 - 12 = 88.
  EXPECT_EQ(std::tie(a->X, a->Y, a->Width, a->Height),
            std::make_tuple(int64_t{40}, int64_t{88}, int64_t{120}, int64_t{25}));
  EXPECT_EQ(SelectedObject, a);
  DesignObject* b = Drop(form, pb::PB_GadgetType_Button, 10, 5);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Name, "Button_1");
  // A drop at 10, 5 would give -50 and -7; the position is held at 0, 0.
  EXPECT_EQ(std::tie(b->X, b->Y), std::make_tuple(int64_t{0}, int64_t{0}));
  // Two gadgets took 300 and 301.
  EXPECT_EQ(Counter.Gadget, 302);
  ASSERT_TRUE(pb::IsGadget(300));
  EXPECT_EQ(pb::GadgetWindow(300), 100);
  EXPECT_EQ(pb::GadgetX(300), 40);
  EXPECT_EQ(pb::GadgetY(300), 88);
  EXPECT_EQ(a->ParentObject, form);
  EXPECT_EQ(Names(), "Form_100 Button_0 Button_1");
}

TEST_F(DesignCommandsTest, NewListsAndPanelsComeWithTheirFirstItem) {
  NewProject();
  DesignObject* form = FindFormRecord(100);
  for (int64_t type : {pb::PB_GadgetType_Panel, pb::PB_GadgetType_ComboBox, pb::PB_GadgetType_ListView,
                       pb::PB_GadgetType_Tree, pb::PB_GadgetType_ListIcon}) {
    SCOPED_TRACE(type);
    DesignObject* g = Drop(form, type, 200, 200);
    ASSERT_NE(g, nullptr);
    // For these types the first item is a record of its own, right after the gadget and with the
    // gadget's number.
    DesignObject* next = DesignObjects.after(g);
    if (type == pb::PB_GadgetType_ListIcon) {
      EXPECT_EQ(next, nullptr) << "a list icon's first column is its own";
      EXPECT_EQ(pb::CountGadgetItems(g->Number), 2) << "the sample rows";
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Kind, KindItem);
    EXPECT_EQ(next->Name, "Item0");
    EXPECT_EQ(next->Number, g->Number);
    EXPECT_EQ(pb::CountGadgetItems(g->Number), 1);
  }
}

TEST_F(DesignCommandsTest, GadgetsDroppedIntoContainersGoBehindTheirWholeContent) {
  NewProject();
  DesignObject* form = FindFormRecord(100);
  DesignObject* outer = Drop(form, pb::PB_GadgetType_Container, 200, 200);
  ASSERT_NE(outer, nullptr);
  DesignObject* inner = Drop(outer, pb::PB_GadgetType_Container, 110, 110);
  ASSERT_NE(inner, nullptr);
  DesignObject* deep = Drop(inner, pb::PB_GadgetType_ListView, 50, 50);
  ASSERT_NE(deep, nullptr);
  DesignObject* last = Drop(outer, pb::PB_GadgetType_Button, 60, 20);
  ASSERT_NE(last, nullptr);
  // Button_0 was dropped on the outer container after the inner one was filled, and goes behind
  // all of the outer container's content, including ListView_0's item.
  EXPECT_EQ(Names(), "Form_100 Container_0 Container_1 ListView_0 Item0 Button_0");
  EXPECT_EQ(deep->Level, 3);
  EXPECT_TRUE(Inside(deep->Number, inner->Number));
  EXPECT_TRUE(Inside(last->Number, outer->Number));
  EXPECT_FALSE(Inside(last->Number, inner->Number));

  // The panel's first tab: a new gadget becomes the tab's first record.
  DesignObject* panel = Drop(form, pb::PB_GadgetType_Panel, 400, 300);
  ASSERT_NE(panel, nullptr);
  DesignObject* onTab = Drop(panel, pb::PB_GadgetType_CheckBox, 60, 20, 0);
  ASSERT_NE(onTab, nullptr);
  DesignObject* second = Drop(panel, pb::PB_GadgetType_Option, 60, 60, 0);
  ASSERT_NE(second, nullptr);
  // Option_0 was dropped after CheckBox_0 but comes first: each new gadget on a tab goes directly
  // behind the panel's Item0.
  EXPECT_EQ(Names(), "Form_100 Container_0 Container_1 ListView_0 Item0 Button_0 Panel_0 Item0 Option_0 CheckBox_0");
  EXPECT_TRUE(Inside(onTab->Number, panel->Number));
}

TEST_F(DesignCommandsTest, AGadgetThatCannotBeMadeLeavesNoRecord) {
  NewProject();
  DesignObject* form = FindFormRecord(100);
  // Makes creation fail for the next two gadgets, so both Web drops below fail.
  pb::FailNextGadgetCreations(2);
  EXPECT_EQ(Drop(form, pb::PB_GadgetType_Web, 100, 100), nullptr);
  EXPECT_EQ(Names(), "Form_100");
  EXPECT_EQ(Counter.Gadget, 300) << "the number stays free";
  EXPECT_EQ(Counter.Enum_Web, 1) << "the name counter has moved on";
  EXPECT_EQ(SelectedObject, form) << "the form stays selected";
  DesignObject* next = Drop(form, pb::PB_GadgetType_Web, 100, 100);
  EXPECT_EQ(next, nullptr);
  EXPECT_EQ(Counter.Enum_Web, 2);
  DesignObject* b = Drop(form, pb::PB_GadgetType_Button, 100, 100);
  ASSERT_NE(b, nullptr);
  // The number left free by the failed drops goes to the next gadget that is made.
  EXPECT_EQ(b->Number, 300);
}

TEST_F(DesignCommandsTest, DeletingTakesTheSelectionWithEverythingInsideIt) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  // Numbers taken before deleting, because the records disappear.
  const int64_t nested = Number("String_1"), panelList = Number("ListView_1");
  SelectedObject = RecordNamed("Container_0");
  DeleteSelectedObject();
  EXPECT_EQ(SelectedObject, nullptr);
  for (const char* gone : {"Container_0", "Button_1", "Container_1", "String_1"})
    EXPECT_EQ(RecordNamed(gone), nullptr) << gone;
  EXPECT_FALSE(pb::IsGadget(nested));
  // A gadget outside the deleted container still exists after the rebuild.
  EXPECT_TRUE(pb::IsGadget(panelList)) << "the rest is built again";

  // A splitter child takes its splitter; the other child stays a gadget of
  // its form.
  SelectedObject = RecordNamed("String_2");
  DeleteSelectedObject();
  EXPECT_EQ(RecordNamed("Splitter_0"), nullptr);
  ASSERT_NE(RecordNamed("Editor_1"), nullptr);
  EXPECT_TRUE(pb::IsGadget(Number("Editor_1")));
  // The remaining splitter child is rebuilt as a gadget directly on window 101.
  EXPECT_EQ(pb::GadgetWindow(Number("Editor_1")), 101);

  // A form goes with its gadgets and its bars; the other form keeps its own.
  SelectedObject = RecordNamed("Form_100");
  DeleteSelectedObject();
  EXPECT_FALSE(pb::IsWindow(100));
  EXPECT_EQ(RecordNamed("Button_0"), nullptr);
  // No menu entry still belongs to the deleted form.
  for (const BarEntry& e : MenuEntries) EXPECT_NE(e.Owner, 100);
  EXPECT_TRUE(ToolBarEntries.empty());
  EXPECT_FALSE(pb::IsMenu(200));
  EXPECT_TRUE(pb::IsMenu(201));
  EXPECT_TRUE(pb::IsStatusBar(201));

  // With nothing selected the list stays the same length.
  const int64_t before = DesignObjects.size();
  DeleteSelectedObject();  // nothing selected
  EXPECT_EQ(DesignObjects.size(), before);
}

TEST_F(DesignCommandsTest, ItemsTabsAndColumnsAreAddedAndRemovedOnRecordAndGadget) {
  NewProject();
  DesignObject* form = FindFormRecord(100);
  DesignObject* icon = Drop(form, pb::PB_GadgetType_ListIcon, 200, 200);
  ASSERT_NE(icon, nullptr);
  // Each command announces its items once; the panel listens.
  int itemChanges = 0;
  const int listener = AddChangeListener([&](Change change, DesignObject* record) {
    if (change == Change::ItemsChanged && record == icon) ++itemChanges;
  });
  // Each item on a list icon is a column record: Column1, then Column2.
  AddGadgetItemRecord(icon);
  AddGadgetItemRecord(icon);
  RemoveChangeListener(listener);
  EXPECT_EQ(Names(), "Form_100 ListIcon_0 Column1 Column2");
  EXPECT_EQ(itemChanges, 2);
  GList* columns = gtk_tree_view_get_columns(GTK_TREE_VIEW(pb::GadgetID(icon->Number)));
  // The gadget shows its own first column plus the two added ones.
  EXPECT_EQ(g_list_length(columns), 3u);
  g_list_free(columns);

  DeletePanelTab(icon, 0);  // the first listed column
  EXPECT_EQ(Names(), "Form_100 ListIcon_0 Column1");
  // Deleting a column asks nothing.
  EXPECT_TRUE(pb::AnsweredRequesters().empty()) << "no question for columns";

  DesignObject* panel = Drop(form, pb::PB_GadgetType_Panel, 400, 300);
  // The panel comes with Item0, so two more give three tabs.
  AddGadgetItemRecord(panel);
  AddGadgetItemRecord(panel);
  ASSERT_EQ(pb::CountGadgetItems(panel->Number), 3);
  // The first answer is No and the second Yes, so the first delete keeps the tab and the second
  // removes it.
  pb::QueueRequesterAnswer(Answer(pb::PB_MessageRequester_No));
  DeletePanelTab(panel, 1);
  EXPECT_EQ(pb::CountGadgetItems(panel->Number), 3) << "No keeps the tab";
  pb::QueueRequesterAnswer(Answer(pb::PB_MessageRequester_Yes));
  DeletePanelTab(panel, 1);
  EXPECT_EQ(pb::CountGadgetItems(panel->Number), 2);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 2u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Delete Item");
  EXPECT_EQ(pb::AnsweredRequesters()[0].text, "Item and all gadgets placed on this item will be deleted!!!");
  // The question defaults to No, so pressing Return keeps the tab.
  EXPECT_TRUE(pb::AnsweredRequesters()[0].flags & pb::PB_MessageRequester_DefaultNo) << "Return keeps the tab";
  EXPECT_EQ(Names(), "Form_100 ListIcon_0 Column1 Panel_0 Item0 Item1");

  DesignObject* list = Drop(form, pb::PB_GadgetType_ListView, 100, 300);
  // Item0 plus one added item, then index 0 deleted: one item is left, and its record is named
  // Item0 at position 0.
  AddGadgetItemRecord(list);
  DeletePanelTab(list, 0);
  EXPECT_EQ(pb::CountGadgetItems(list->Number), 1);
  EXPECT_EQ(DesignObjects.tail()->Name, "Item0");
  EXPECT_EQ(DesignObjects.tail()->Position, 0);
}

TEST_F(DesignCommandsTest, RecreatingAGadgetKeepsItsItemsAndContentWhereverItStands) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  // A list on a panel tab keeps its items.
  DesignObject* list = RecordNamed("ListView_1");
  // A list on a panel tab keeps both of its items, stays on the panel, and leaves PendingItemCount
  // back at 0.
  RecreateGadget(list);
  EXPECT_EQ(pb::CountGadgetItems(list->Number), 2);
  EXPECT_TRUE(Inside(list->Number, Number("Panel_0")));
  EXPECT_EQ(PendingItemCount, 0);

  // A container keeps what lies inside it, at every depth.
  DesignObject* container = RecordNamed("Container_0");
  // "FFFFFF" reads the same with red and blue swapped, so the check does not depend on the
  // colour's byte order.
  container->BaseColour = "FFFFFF";
  RecreateGadget(container);
  EXPECT_EQ(pb::GetGadgetColor(container->Number, pb::PB_Gadget_BackColor), 0xFFFFFF);
  EXPECT_TRUE(Inside(Number("String_1"), Number("Container_1")));
  EXPECT_TRUE(Inside(Number("Container_1"), container->Number));
  EXPECT_EQ(pb::GetGadgetText(Number("String_1")), "Nested deeper");

  // A splitter makes its children from its own copies, then the whole
  // design is built again from the records.
  DesignObject* splitter = RecordNamed("Splitter_0");
  // The splitter's own copy is used for its children, but the rebuild from the records that
  // follows brings back String_2's text "Upper".
  splitter->Child1Text = "splitter's copy";
  RecreateGadget(splitter);
  EXPECT_EQ(pb::GadgetType(splitter->Number), pb::PB_GadgetType_Splitter);
  EXPECT_EQ(pb::GetGadgetText(Number("String_2")), "Upper");
  EXPECT_TRUE(Inside(Number("String_2"), splitter->Number));
  // Both splitter child types are back at 0 afterwards.
  EXPECT_EQ(SplitterChildType1, 0);
  EXPECT_EQ(SplitterChildType2, 0);
  EXPECT_TRUE(pb::IsGadget(Number("Button_0")));
}

TEST_F(DesignCommandsTest, ImagesThatDoNotLoadAreReportedAndReplaced) {
  // No image can load from this directory, so each image is reported.
  ImageDirectory = "/nonexistent/";
  DesignObject* f = AddFormRecord(100, 10, 10, 300, 200);
  f->ImageFile = "missing.png";
  f->Image = 59;
  f->BaseColour = "FF0000";
  pb::LastElement(DesignObjects);
  DesignObject* image = pb::AddElement(DesignObjects);
  image->Kind = KindGadget, image->Name = "Image_0", image->Number = 300, image->Parent = 100, image->Level = 1;
  image->Type = pb::PB_GadgetType_Image, image->Width = image->Height = 40, image->ImageFile = "gone.png",
  image->Image = 60;
  DesignObject* button = pb::AddElement(DesignObjects);
  *button = *image;
  button->Name = "ButtonImage_0", button->Number = 301, button->Type = pb::PB_GadgetType_ButtonImage;
  // One acknowledgement for each of the three load reports: the form's image and both gadgets'
  // images.
  for (int i = 0; i < 3; ++i) pb::QueueRequesterAnswer(Answer(1));
  // Records added by hand leave the counter as it was, so it is set to the form's number.
  Counter.Window = 100;

  RefreshAll();
  ASSERT_EQ(pb::AnsweredRequesters().size(), 3u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Load Image");
  EXPECT_EQ(pb::AnsweredRequesters()[0].text,
            "Could not load the specified image <<missing.png>>.\nMake sure IMAGE DIRECTORY has been set correctly in "
            "Preferences!");
  EXPECT_EQ(f->BaseColour, "FF0000") << "the form keeps its colour";
  // The window colour is the record's hex colour with red and blue swapped.
  EXPECT_EQ(pb::GetWindowColor(100), SwapBR(0xFF0000));
  EXPECT_TRUE(pb::IsGadget(300)) << "an image gadget shows the default image";
  EXPECT_FALSE(pb::IsGadget(301)) << "a button image directly on a form is not made";
  EXPECT_EQ(RecordNamed("ButtonImage_0")->Handle, 0);
  // Image 16 pixels wide: the designer's own default image was not replaced by a failed load.
  EXPECT_EQ(pb::ImageWidth(fixedimage::Default), 16) << "the designer's image 0 is untouched";
}

TEST_F(DesignCommandsTest, DesignFormsAreAlwaysShownAndOrphansAreNotBuilt) {
  DesignObject* f = AddFormRecord(100, 10, 10, 300, 200);
  // Flags that would hide or minimise a running form.
  f->Flags = pb::PB_Window_Invisible | pb::PB_Window_Minimize | pb::PB_Window_SystemMenu;
  pb::LastElement(DesignObjects);
  DesignObject* orphan = pb::AddElement(DesignObjects);
  // Parent 999 names no form, so this gadget has no place to be built.
  orphan->Kind = KindGadget, orphan->Name = "Button_0", orphan->Number = 300, orphan->Parent = 999, orphan->Level = 1;
  orphan->Type = pb::PB_GadgetType_Button, orphan->Width = 100, orphan->Height = 25;
  DesignObject* item = pb::AddElement(DesignObjects);
  // An item whose parent gadget 998 does not exist.
  item->Kind = KindItem, item->Name = "Item0", item->Number = 998, item->Parent = 998,
  item->Type = pb::PB_GadgetType_ListView;
  Counter.Window = 100;

  RefreshAll();
  ASSERT_TRUE(pb::IsWindow(100));
  // The design form is shown despite its Invisible and Minimize flags.
  EXPECT_TRUE(GTK_WIDGET_VISIBLE(pb::WindowID(100)));
  guitest::Pump(100);
  GdkWindow* w = pb::WindowID(100)->window;
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(gdk_window_get_state(w) & GDK_WINDOW_STATE_ICONIFIED);
  EXPECT_EQ(f->Flags, pb::PB_Window_Invisible | pb::PB_Window_Minimize | pb::PB_Window_SystemMenu)
      << "the record keeps its flags for the generated code";
  EXPECT_FALSE(pb::IsGadget(300)) << "not built on the designer's own window";
  EXPECT_EQ(orphan->Handle, 0);
  // The orphan gets neither a widget handle nor a parent record.
  EXPECT_EQ(orphan->ParentObject, nullptr);
}

TEST_F(DesignCommandsTest, EveryEditingCommandMarksTheProjectChangedOnceAndNewProjectStartsUnchanged) {
  NewProject();
  // NewProject starts unchanged even though it creates a form.
  EXPECT_FALSE(ProjectModified()) << "a new project has nothing to save";
  DesignObject* form = FindFormRecord(CurrentForm);
  ASSERT_TRUE(form);
  std::vector<Change> heard;
  // Records every announcement, in order, so each case can compare the exact list.
  const int listener = AddChangeListener([&](Change c, DesignObject*) { heard.push_back(c); });
  DesignObject* list = nullptr;
  struct Case {
    const char* what;
    std::function<void()> command;
    std::vector<Change> announced;
  } cases[] = {
      {"new form", [] { AddNewForm(); }, {Change::Added}},
      {"new gadget with its first item",
       [&] { list = Drop(form, pb::PB_GadgetType_ListView, 100, 100); },
       {Change::Added}},
      {"an item", [&] { AddGadgetItemRecord(list); }, {Change::ItemsChanged}},
      {"an item deleted", [&] { DeletePanelTab(list, 0); }, {Change::ItemsChanged}},
      {"no such item: nothing", [&] { DeletePanelTab(list, 9); }, {}},
      {"a colour dropped",
       [&] {
         SelectedObject = list;
         ApplyDroppedColor(panel::kColourFields[0], "#102030");
       },
       {Change::Edited}},
      {"the selection deleted",
       [&] {
         SelectedObject = list;
         DeleteSelectedObject();
       },
       {Change::Removed}},
      {"nothing selected: nothing deleted", [] { DeleteSelectedObject(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    // Cleared before each case, so the flag afterwards comes only from that command.
    SetProjectModified(false);
    c.command();
    EXPECT_EQ(heard, c.announced);
    // The project is marked changed exactly when something was announced.
    EXPECT_EQ(ProjectModified(), !c.announced.empty());
  }
  RemoveChangeListener(listener);
}

TEST_F(DesignCommandsTest, FormsNumberedLikeGadgetsByAnOlderDesignerBuildEveryGadgetOnItsOwnForm) {
  // An older designer gave the 201st form number 300, Button_0's: 203 forms
  // with one button each, buttons 300 and up.
  testutil::TempDir dir;
  // Forms 100 to 302 and buttons 300 to 502, so forms 300, 301 and 302 share their numbers with
  // Button_0 to Button_2.
  std::string bytes = "[Counter]\nWindow = 302\nGadget = 503\n[Objects]\n";
  for (int64_t k = 0; k < 203; ++k) {
    const std::string form = std::to_string(100 + k), key = std::to_string(2 * k);
    // Each form record has an even key and its button the next odd one, so every button follows
    // its own form in the list.
    bytes += "Object_" + key + " = \t1\tForm_" + form + "\t" + form + "\t0\t0\t0\t0\t0\t0\t300\t200\n";
    bytes += "Object_" + std::to_string(2 * k + 1) + " = \t2\tButton_" + std::to_string(k) + "\t" +
             std::to_string(300 + k) + "\t0\t1\t" + form + "\t1\t10\t10\t100\t25\n";
  }
  testutil::writeBytes(dir / "forms.pbx", bytes);
  ASSERT_TRUE(LoadProject(dir / "forms.pbx"));
  // The button exists and its toplevel widget is the window of the given form.
  const auto onItsForm = [](const DesignObject& button, int64_t form) {
    return pb::IsGadget(button.Number) &&
           gtk_widget_get_toplevel(GTK_WIDGET(pb::GadgetID(button.Number))) == GTK_WIDGET(pb::WindowID(form));
  };
  int64_t form = 0, built = 0;
  // Each gadget is checked against the last form seen before it, which is its own form.
  for (const DesignObject& r : DesignObjects) {
    if (r.Kind == KindForm) form = r.Number;
    if (r.Kind == KindGadget) built += onItsForm(r, form) ? 1 : 0;
  }
  EXPECT_EQ(built, 203);

  // New forms and gadgets go on beside them without a clash.
  AddNewForm();
  // The last form record in the list is the one just added.
  DesignObject* newForm = RecordsOfKind(KindForm).back();
  EXPECT_EQ(FindGadgetRecord(newForm->Number), nullptr);
  DesignObject* button = Drop(newForm, pb::PB_GadgetType_Button, 50, 50);
  ASSERT_NE(button, nullptr);
  // The new button's number belongs to no form, and the new form's number belongs to no gadget.
  EXPECT_EQ(FindFormRecord(button->Number), nullptr);
  EXPECT_TRUE(onItsForm(*button, newForm->Number));
}
