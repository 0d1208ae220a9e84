// Every GUI test starts from a clean state, whatever ran before it in the
// same process: the designer keeps its state in globals (the project, the
// editor's selection, the parts table, the colour picker's state, the
// requester answers), and a test that leaves them set must not decide the
// outcome of the next one. Installed once for the whole test program.
#include <gtest/gtest.h>

#include <utility>

#include "editor/design_forms.h"
#include "editor/mouse_editing.h"
#include "editor/object_tree.h"
#include "gui_test_support.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/windows.h"
#include "shell/designer.h"
#include "shell/external_programs.h"
#include "model/designer_parts.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/projectfile.h"

namespace {

constexpr int64_t kFirstFormWindow = 100;
constexpr int64_t kLastProjectFont = 299;
constexpr int64_t kFirstProjectFont = 260;

void cleanState() {
  for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
  for (int64_t n = kFirstProjectFont; n <= kLastProjectFont; ++n) pb::FreeFont(n);
  // The designer's own windows a test left open: one left modal keeps the
  // pointer grab, and the next test's clicks go nowhere.
  for (int64_t w : {int64_t{MainWindow}, int64_t{MenuBuilderWindow}, int64_t{ToolBarBuilderWindow},
                    int64_t{StatusBarBuilderWindow}, int64_t{GadgetsWindow}, int64_t{PropertiesWindow},
                    int64_t{ObjectTreeWindow}, int64_t{CodeViewerWindow}, int64_t{GadgetSelectorWindow}})
    pb::CloseWindow(w);
  // A grab a test left behind (a modal loop it ended early) would take the
  // next test's clicks.
  if (gdk_display_get_default()) {
    while (GtkWidget* grab = gtk_grab_get_current()) gtk_grab_remove(grab);
    gdk_pointer_ungrab(GDK_CURRENT_TIME);
    gdk_keyboard_ungrab(GDK_CURRENT_TIME);
  }
  // Design forms a test left open.
  for (const DesignObject& o : DesignObjects)
    if (o.Kind == KindForm && o.Number >= kFirstFormWindow) pb::CloseWindow(o.Number);
  ClearProjectLists();
  SelectedObject = SelectedItem = nullptr;
  ResetCounters();
  InitGrid();
  CurrentForm = Counter.Window;
  ProjectFile.clear();
  SetProjectModified(false);
  // The preferences of a first start: a test that set options (a gadget
  // font, an image directory) must not change what the next one generates.
  LastProjectDir.clear();
  ReadStartupPreferences("", "");
  pb::ClearList(TreeObjects);
  TreeSelectedRow = 0;
  Parts() = DesignerParts{};
  // The views listen again when a test installs them.
  ClearChangeListeners();
  ColorPickerProgram = PickerNotTried;
  Quit = 0;
  for (GdkCursor*& cursor : DesignCursors)
    if (cursor) gdk_cursor_unref(std::exchange(cursor, nullptr));
  pb::ResetRequesterAnswers();
  pb::FailNextGadgetCreations(0);
  LoadBuiltinTexts();
  if (gdk_display_get_default()) guitest::Drain();
}

class CleanStateListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { cleanState(); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStateListener);
  return true;
}();

}  // namespace
