// A designer without its shell for the property panel's GUI tests: the main
// window, the property window, the object-tree window and a new project's
// design form, with the main loop's gadget dispatch.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "design_support.h"
#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/panel_rules.h"
#include "editor/property_panel.h"
#include "gui_test_support.h"
#include "model/designer_parts.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/fonts.h"
#include "platform/requesters.h"

namespace paneltest {

using namespace panel;

inline bool Enabled(int64_t gadget) { return gtk_widget_is_sensitive(pb::GadgetID(gadget)); }

// Shown on its tab: the gadget and every container up to the panel.
inline bool Shown(int64_t gadget) {
  for (GtkWidget* w = pb::GadgetID(gadget); w && !GTK_IS_NOTEBOOK(w); w = gtk_widget_get_parent(w))
    if (!gtk_widget_get_visible(w)) return false;
  return true;
}

inline pb::RequesterAnswer Answer(pb::RequesterKind kind, const std::string& text = "", int64_t value = 0) {
  pb::RequesterAnswer a;
  a.kind = kind;
  a.text = text;
  a.value = value;
  return a;
}

class PanelGuiTest : public ::testing::Test {
 protected:
  DesignObject* form = nullptr;

  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    LoadBuiltinTexts();
    pb::ResetRequesterAnswers();
    ImageDirectory.clear();
    UseGadgetFont = "0";
    ASSERT_TRUE(pb::OpenWindow(MainWindow, 0, 0, 350, 80, "Velmora", pb::PB_Window_SystemMenu));
    InstallPropertyPanel();
    OpenPropertiesWindow(MainWindow);
    ASSERT_TRUE(pb::IsWindow(kWindow));
    ShowEveryTab();
    pb::ResizeWindow(kWindow, 0, 120, pb::PB_Ignore, pb::PB_Ignore);
    pb::OpenWindow(kTreeWindow, 0, 480, 350, 280, Lng[txt::ViewerTitle], pb::PB_Window_SystemMenu,
                   pb::WindowID(MainWindow));
    pb::TreeGadget(kTree, 0, 0, 350, 280);
    TreeSelectedRow = 0;
    NewProject();
    ShowObjectProperties(nullptr);
    form = FindFormRecord(100);
    ASSERT_NE(form, nullptr);
    Loop();
  }

  void TearDown() override {
    for (DesignObject& r : DesignObjects)
      if (r.Kind == KindForm && pb::IsWindow(r.Number)) pb::CloseWindow(r.Number);
    for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
    for (int64_t w : {kWindow, kTreeWindow, int64_t{0}}) pb::CloseWindow(w);
    ClearProjectLists();
    pb::ClearList(TreeObjects);
    SelectedObject = SelectedItem = nullptr;
    pb::ResetRequesterAnswers();
    Parts() = DesignerParts{};
  }

  // The tabs after General are built when first shown: the tests read
  // them all, as a user who has looked at each.
  static void ShowEveryTab() {
    for (int64_t tab : {kTabItems, kTabImages, kTabExtra, kTabColours, kTabGeneral}) pb::SetGadgetState(kPanel, tab);
  }

  // The main loop's share: gadget events go to the panel's handlers by
  // their type.
  static void Loop(int ms = 30) {
    guitest::Pump(ms);
    for (int64_t e; (e = pb::WindowEvent()) != 0;) {
      if (e != pb::PB_Event_Gadget) continue;
      switch (pb::EventType()) {
        case pb::PB_EventType_Change: ApplyPropertyField(pb::EventGadget()); break;
        case pb::PB_EventType_LeftClick: HandleGadgetClick(pb::EventGadget()); break;
        case pb::PB_EventType_RightClick: HandleGadgetRightClick(pb::EventGadget()); break;
        case pb::PB_EventType_LostFocus: PropertyFieldLeft(pb::EventGadget()); break;
        default: break;
      }
    }
  }

  // The user types `text` into a string field of window 5 (replacing what
  // it held); without focus the field is changed behind the user's back.
  static void Type(int64_t field, const std::string& text, bool focus = true) {
    pb::SetActiveWindow(kWindow);
    if (focus) pb::SetActiveGadget(field);
    gtk_entry_set_text(GTK_ENTRY(pb::GadgetID(field)), text.c_str());
    Loop();
  }

  // A click on a button or check box of window 5.
  static void Click(int64_t gadget) {
    pb::SetActiveWindow(kWindow);
    pb::SetActiveGadget(gadget);
    gtk_button_clicked(GTK_BUTTON(pb::GadgetID(gadget)));
    Loop();
  }

  // A click on row `row` of a list or tree gadget.
  static void ClickRow(int64_t gadget, int64_t row) {
    pb::SetActiveWindow(pb::GadgetWindow(gadget));
    pb::SetActiveGadget(gadget);
    pb::SetGadgetState(gadget, row);
    pb::PostEvent(pb::PB_Event_Gadget, pb::GadgetWindow(gadget), gadget, pb::PB_EventType_LeftClick);
    pb::PostEvent(pb::PB_Event_Gadget, pb::GadgetWindow(gadget), gadget, pb::PB_EventType_Change);
    Loop();
  }

  // Ticks or unticks the box of row `row` of flag list 101 as a click does.
  static void ToggleFlagRow(int64_t row) {
    pb::SetActiveWindow(kWindow);
    pb::SetActiveGadget(kFlagList);
    GtkTreeViewColumn* col = gtk_tree_view_get_column(GTK_TREE_VIEW(pb::GadgetID(kFlagList)), 0);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(col));
    for (GList* c = cells; c; c = c->next)
      if (GTK_IS_CELL_RENDERER_TOGGLE(c->data)) g_signal_emit_by_name(c->data, "toggled", std::to_string(row).c_str());
    g_list_free(cells);
    Loop();
  }

  static int64_t FlagRow(const std::string& name) {
    for (int64_t i = 0; i < pb::CountGadgetItems(kFlagList); ++i)
      if (pb::GetGadgetItemText(kFlagList, i) == name) return i;
    return -1;
  }

  // A new gadget of `type` on the form (or another form), selected, as a
  // drop makes it.
  DesignObject* Add(int64_t type, int64_t x = 100, int64_t y = 100) { return AddTo(form, type, x, y); }
  DesignObject* AddTo(DesignObject* owner, int64_t type, int64_t x = 100, int64_t y = 100) {
    DesignObject* g = designtest::NewGadgetOn(owner, type, x, y);
    Loop();
    return g;
  }
};

}  // namespace paneltest
