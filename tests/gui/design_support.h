// A designer without its shell for the design-form tests: window 0 stands
// in for the main window, image 0 is the default image, the model is empty,
// and the fixture images are the image directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "gui_test_support.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/projectfile.h"
#include "platform/bars.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "platform/requesters.h"
#include "platform/windows.h"

namespace designtest {

inline const std::string kFixtures = std::string(VELMORA_FIXTURES) + "/";
inline const std::string kAllKinds = kFixtures + "design/allkinds.pbx";

inline GadgetKind* KindOfType(int64_t type) {
  if (GadgetKinds.empty()) LoadGadgetTypes();
  for (GadgetKind& k : GadgetKinds)
    if (k.Type == type) return &k;
  return nullptr;
}

// A new gadget of `type` on `form`, centred on x, y, as a drop on the form
// makes it: the kind's template prepared as the drop handler does, the
// form's gadget list in use.
inline DesignObject* NewGadgetOn(DesignObject* form, int64_t type, int64_t x, int64_t y) {
  GadgetKind* kind = KindOfType(type);
  if (!form || !kind) return nullptr;
  kind->Template.Level = 1;
  kind->Template.Position = 0;
  pb::UseGadgetList(pb::WindowID(form->Number));
  return CreateGadgetFromType(form, kind, x, y);
}

// All records of a kind, in list order.
inline std::vector<DesignObject*> RecordsOfKind(int64_t kind) {
  std::vector<DesignObject*> out;
  for (DesignObject& r : DesignObjects)
    if (r.Kind == kind) out.push_back(&r);
  return out;
}

inline DesignObject* RecordNamed(const std::string& name) {
  for (DesignObject& r : DesignObjects)
    if (r.Name == name) return &r;
  return nullptr;
}

// Loads a project as the designer does, with the form editor's rebuild.
inline bool LoadProject(const std::string& path) {
  ProjectLoadHooks hooks;
  hooks.rebuildForms = [] { RebuildAfterLoad(); };
  return LoadProjectFile(path, hooks);
}

// Writes the whole screen to `file` (PNG); for looking at the design.
inline void Screenshot(const std::string& file) {
  guitest::Pump(300);
  GdkWindow* root = gdk_get_default_root_window();
  int w = 0, h = 0;
  gdk_drawable_get_size(root, &w, &h);
  GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, root, nullptr, 0, 0, 0, 0, w, h);
  if (shot) {
    gdk_pixbuf_save(shot, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
  }
}

class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    LoadBuiltinTexts();
    if (GadgetKinds.empty()) LoadGadgetTypes();
    ASSERT_TRUE(pb::OpenWindow(MainWindow, 0, 0, 200, 100, "main", pb::PB_Window_SystemMenu));
    pb::CreateImage(fixedimage::Default, 16, 16, 24, 0xFF0000);  // the default image: blue
    ImageDirectory = kFixtures + "design/";
    UseGadgetFont = "1";
    pb::ResetRequesterAnswers();
    ResetCounters();
    InitGrid();
    guitest::Drain();
  }
  void TearDown() override {
    pb::CloseWindow(panel::kTreeWindow);
    for (const DesignObject& r : DesignObjects)
      if (r.Kind == KindForm) pb::CloseWindow(r.Number);
    for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
    ClearProjectLists();
    SelectedObject = SelectedItem = nullptr;
    pb::CloseWindow(MainWindow);
    pb::ResetRequesterAnswers();
  }

  // The object tree beside the design, emptied: a refresh of the tree
  // shows every row again.
  void ShowEmptyObjectTree() {
    if (!pb::IsWindow(panel::kTreeWindow)) {
      pb::OpenWindow(panel::kTreeWindow, 0, 480, 350, 280, "Tree");
      pb::TreeGadget(panel::kTree, 0, 0, 350, 280);
    }
    pb::ClearGadgetItems(panel::kTree);
  }
  int64_t TreeRows() { return pb::CountGadgetItems(panel::kTree); }
};

}  // namespace designtest
