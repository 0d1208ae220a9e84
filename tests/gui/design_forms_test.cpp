// The live design of a loaded project: every record as a widget of its kind
// at its place, with items, tabs, columns, colours, fonts, images and bars;
// Refresh All gives the same again.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "design_support.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "model/fixed_numbers.h"

using namespace designtest;

namespace {

// True only when both numbers resolve to widgets and the gadget's widget sits anywhere below the
// container's widget, not just as a direct child; an unknown number gives false instead of a GTK
// call on null.
bool Inside(int64_t gadget, int64_t container) {
  GtkWidget* g = pb::GadgetID(gadget);
  GtkWidget* c = pb::GadgetID(container);
  return g && c && gtk_widget_is_ancestor(g, c);
}

// The gadget must be a tree view. GTK hands back a new list that the caller frees, while the
// columns in it stay owned by the view.
int ColumnCount(int64_t gadget) {
  GList* columns = gtk_tree_view_get_columns(GTK_TREE_VIEW(pb::GadgetID(gadget)));
  int n = static_cast<int>(g_list_length(columns));
  g_list_free(columns);
  return n;
}

// Gives -1 for a name no record has, so a missing fixture record turns into a failed check on an
// invalid number rather than a null dereference.
int64_t Number(const std::string& name) {
  DesignObject* r = RecordNamed(name);
  return r ? r->Number : -1;
}

// What a user sees of the design: per gadget its type, window and geometry.
using Snapshot = std::map<int64_t, std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t, int64_t>>;
// Keyed by gadget number, so two snapshots compare equal regardless of record order. Gadget
// records with no live gadget, such as OpenGL without GLX, are left out of both snapshots alike.
Snapshot TakeSnapshot() {
  Snapshot s;
  for (const DesignObject& r : DesignObjects) {
    if (r.Kind != KindGadget || !pb::IsGadget(r.Number)) continue;
    const int64_t n = r.Number;
    s[n] = {pb::GadgetType(n), pb::GadgetWindow(n), pb::GadgetX(n),
            pb::GadgetY(n),    pb::GadgetWidth(n),  pb::GadgetHeight(n)};
  }
  return s;
}

class DesignFormsTest : public DesignTest {};

}  // namespace

TEST_F(DesignFormsTest, LoadedProjectShowsEveryRecordAsALiveObject) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  guitest::Pump(100);
  // A requester answered here would mean some fixture image failed to load.
  EXPECT_TRUE(pb::AnsweredRequesters().empty()) << "every image of the fixture loads";

  for (DesignObject* f : RecordsOfKind(KindForm)) {
    SCOPED_TRACE(f->Name);
    ASSERT_TRUE(pb::IsWindow(f->Number));
    // The record's Handle holds the window pointer as an integer.
    EXPECT_EQ(f->Handle, reinterpret_cast<int64_t>(pb::WindowID(f->Number)));
    EXPECT_EQ(pb::WindowWidth(f->Number), f->Width);
    EXPECT_EQ(pb::WindowHeight(f->Number), f->Height);
    EXPECT_EQ(pb::GetWindowTitle(f->Number), f->Text);
    EXPECT_EQ(f->ParentObject, nullptr);
  }
  EXPECT_EQ(CurrentForm, 101) << "the last form";

  int kinds = 0;
  for (DesignObject* g : RecordsOfKind(KindGadget)) {
    SCOPED_TRACE(g->Name);
    DesignObject* parent = FindObjectRecord(g->Parent);
    EXPECT_EQ(g->ParentObject, parent);
    if (g->Type == pb::PB_GadgetType_Web) {
      EXPECT_EQ(g->Text, "http://example.org/typed") << "the record keeps the typed address";
    }
    // Such a gadget is not counted in kinds and none of its live checks run.
    if (g->Type == pb::PB_GadgetType_OpenGL && !pb::IsGadget(g->Number)) continue;  // no GLX on this display
    ++kinds;
    ASSERT_TRUE(pb::IsGadget(g->Number));
    EXPECT_EQ(g->Handle, reinterpret_cast<int64_t>(pb::GadgetID(g->Number)));
    EXPECT_EQ(pb::GadgetType(g->Number), g->Type);
    // Walks up through gadget parents until a non-gadget is reached. For String_1 in Container_1
    // in Container_0 on form 100, form goes Container_1, then Container_0, then 100.
    int64_t form = g->Parent;
    for (DesignObject* p = parent; p && p->Kind == KindGadget; p = p->ParentObject) form = p->Parent;
    EXPECT_EQ(pb::GadgetWindow(g->Number), form);
    if (parent && parent->Kind == KindGadget) {
      // Nesting is checked through the widget tree, since a gadget inside a container still
      // reports its form as its window.
      EXPECT_TRUE(Inside(g->Number, parent->Number));
    }
    // A splitter places its two children itself, so their live geometry need not match their
    // records.
    const bool splitterChild = g->Name == "String_2" || g->Name == "Editor_1";
    if (!splitterChild) {
      EXPECT_EQ(pb::GadgetX(g->Number), g->X);
      EXPECT_EQ(pb::GadgetY(g->Number), g->Y);
      EXPECT_EQ(pb::GadgetWidth(g->Number), g->Width);
      EXPECT_EQ(pb::GadgetHeight(g->Number), g->Height);
    }
    // Only for records of level 0 or 1, the reference geometry must equal the record's own.
    if (g->Level < 2) {
      EXPECT_EQ(std::tie(g->RefX, g->RefY, g->RefWidth, g->RefHeight), std::tie(g->X, g->Y, g->Width, g->Height));
    }
  }
  // Enough gadget types actually built to cover the fixture, even with OpenGL skipped.
  EXPECT_GE(kinds, 30);

  // Items, tabs and columns from their own records.
  EXPECT_EQ(pb::CountGadgetItems(Number("ListView_0")), 3);
  EXPECT_EQ(pb::GetGadgetItemText(Number("ListView_0"), 2), "List three");
  EXPECT_EQ(pb::CountGadgetItems(Number("ComboBox_0")), 2);
  EXPECT_EQ(pb::CountGadgetItems(Number("Tree_0")), 3);
  // The second tree item is one level below the first.
  EXPECT_EQ(pb::GetGadgetItemAttribute(Number("Tree_0"), 1, pb::PB_Tree_SubLevel), 1);
  EXPECT_EQ(pb::CountGadgetItems(Number("ListIcon_0")), 2) << "the two sample rows";
  EXPECT_EQ(pb::GetGadgetItemText(Number("ListIcon_0"), 1), "Item1");
  EXPECT_EQ(ColumnCount(Number("ListIcon_0")), 3);
  const int64_t panel = Number("Panel_0");
  EXPECT_EQ(pb::CountGadgetItems(panel), 2);
  EXPECT_EQ(pb::GetGadgetItemText(panel, 1), "Second");
  EXPECT_EQ(pb::CountGadgetItems(Number("ListView_1")), 2) << "a list on the second tab";

  // Nesting: deeper containers, panel tabs, the scroll area, the splitter.
  EXPECT_TRUE(Inside(Number("String_1"), Number("Container_1")));
  EXPECT_TRUE(Inside(Number("Container_1"), Number("Container_0")));
  EXPECT_TRUE(Inside(Number("Text_1"), Number("ScrollArea_0")));
  EXPECT_TRUE(Inside(Number("String_2"), Number("Splitter_0")));
  EXPECT_TRUE(Inside(Number("Editor_1"), Number("Splitter_0")));
  // The splitter's position is restored from its record.
  EXPECT_EQ(pb::GetGadgetState(Number("Splitter_0")), 80);
  EXPECT_EQ(LastSplitterChild1, Number("String_2"));
  EXPECT_EQ(LastSplitterChild2, Number("Editor_1"));

  // Colours, fonts, images.
  EXPECT_EQ(pb::GetGadgetColor(Number("String_0"), pb::PB_Gadget_BackColor), SwapBR(0xFFFFE0));
  EXPECT_EQ(pb::GetGadgetColor(Number("String_0"), pb::PB_Gadget_FrontColor), SwapBR(0x0000FF));
  EXPECT_EQ(pb::GetGadgetColor(Number("Text_0"), pb::PB_Gadget_BackColor), 0xC6C6C6) << "grey without a colour";
  EXPECT_EQ(pb::GetGadgetColor(Number("Container_0"), pb::PB_Gadget_BackColor), SwapBR(0xC0FFC0));
  EXPECT_EQ(pb::GetGadgetFont(Number("Editor_0")), pb::FontID(260));
  EXPECT_TRUE(pb::IsImage(ObjectImageNumber(fixedimage::FirstProject)));
  EXPECT_EQ(pb::ImageWidth(ObjectImageNumber(fixedimage::FirstProject)), 64);
  EXPECT_EQ(pb::ImageWidth(fixedimage::Default), 16) << "the designer's default image is still its own";
  EXPECT_EQ(RecordNamed("Form_101")->BaseColour, "") << "a background image takes the colour's place";
  EXPECT_EQ(pb::GetGadgetText(Number("HyperLink_0")), "Hyper link");

  // Every form shows its bars; menu items and toolbar buttons are disabled.
  EXPECT_TRUE(pb::IsMenu(200));
  EXPECT_TRUE(pb::IsMenu(201));
  EXPECT_EQ(pb::GetMenuItemText(200, 201), "Open");
  EXPECT_EQ(pb::GetMenuItemText(201, 209), "Copy");
  EXPECT_TRUE(pb::IsToolBar(200));
  EXPECT_FALSE(pb::IsToolBar(201));
  EXPECT_TRUE(pb::IsStatusBar(200));
  EXPECT_EQ(pb::GetStatusBarText(200, 0), "Ready");
  EXPECT_EQ(pb::GetStatusBarText(201, 0), "Second form");
  // The inner width stays at the form's size although a menu, toolbar and status bar are attached.
  EXPECT_EQ(pb::WindowWidth(100), 900) << "bars keep the inner size";

  // A screenshot is taken only when this environment variable names a file.
  if (const char* shot = std::getenv("VELMORA_DESIGN_SHOT")) Screenshot(shot);
}

TEST_F(DesignFormsTest, RefreshAllGivesTheSameDesignAgainAndKeepsTheSelection) {
  ASSERT_TRUE(LoadProject(kAllKinds));
  // Taken before anything is changed, so the rebuild can be compared against the load.
  const Snapshot before = TakeSnapshot();
  ASSERT_GE(before.size(), 38u);
  DesignObject* deep = RecordNamed("String_1");
  // A gadget two containers deep is selected so the check covers a record that can only be rebuilt
  // after both its containers.
  SelectedObject = deep;
  // Values left over from an earlier splitter must neither make children
  // nor start another rebuild.
  SplitterChildType1 = pb::PB_GadgetType_Button;
  SplitterChildType2 = pb::PB_GadgetType_Button;
  // Starts the tree empty, so the row count checked later can only come from the rebuild.
  ShowEmptyObjectTree();

  RefreshAll();
  // Same type, window and geometry for every live gadget after the rebuild.
  EXPECT_EQ(TakeSnapshot(), before);
  EXPECT_EQ(SelectedObject, deep);
  EXPECT_TRUE(pb::IsGadget(deep->Number)) << "a gadget two containers deep is built again";
  EXPECT_TRUE(Inside(deep->Number, Number("Container_1")));
  EXPECT_EQ(pb::GetGadgetText(Number("String_2")), "Upper") << "the splitter's child from its own record";
  // The leftover splitter child types are cleared by the rebuild rather than turned into gadgets.
  EXPECT_EQ(SplitterChildType1, 0);
  EXPECT_EQ(SplitterChildType2, 0);
  EXPECT_EQ(TreeRows(), static_cast<int64_t>(TreeObjects.size())) << "the rebuild refreshes the tree";
  // The tree holds more rows than there are live gadgets.
  EXPECT_GT(TreeRows(), static_cast<int64_t>(before.size()));
  EXPECT_EQ(RefreshContainer, -1);
  EXPECT_EQ(pb::CountGadgetItems(Number("ListView_1")), 2);
  EXPECT_TRUE(pb::IsMenu(200));
  EXPECT_TRUE(pb::IsStatusBar(201));
  // The rebuild leaves no events waiting to be handled.
  EXPECT_EQ(pb::QueuedEventCount(), 0);
}
