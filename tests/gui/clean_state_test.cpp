// Every GUI test starts from a clean state, whatever ran before it in the
// same process: the designer keeps its state in globals (the project, the
// editor's selection, the parts table, the colour picker's state, the
// requester answers), and a test that leaves them set must not decide the
// outcome of the next one. Installed once for the whole test program.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <functional>
#include <utility>
#include <vector>

#include "editor/design_forms.h"
#include "editor/mouse_editing.h"
#include "editor/object_tree.h"
#include "gui_test_support.h"
#include "model/designer_parts.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/guistate.h"
#include "platform/requesters.h"
#include "platform/windows.h"
#include "shell/designer.h"
#include "shell/external_programs.h"
#include "shell_test_support.h"

namespace {

constexpr int64_t kLastProjectFont = 299;
constexpr int64_t kFirstProjectFont = 260;

// The input focus and the pointer as a fresh X server has them, as ctest
// gives each test: the focus follows the pointer, which stands at the
// screen's centre. A window manager stopped by a test hands the focus back
// to the pointer with a time later than any event this process has seen;
// a window presented after that asks for the focus with the time of the
// last user event and is refused, and the window a click left under the
// pointer stays the active one. Focus given by xdotool is also newer than
// this process's events. So the focus is set with the server's own time,
// and the process takes that time as its last user event's. A pointer left
// resting over a toolbar would also show a tooltip in the next test.
void resetFocusAndPointer() {
  GdkWindowAttr attributes{};
  attributes.window_type = GDK_WINDOW_TOPLEVEL;
  attributes.wclass = GDK_INPUT_OUTPUT;
  attributes.width = attributes.height = 1;
  attributes.event_mask = GDK_PROPERTY_CHANGE_MASK;
  GdkWindow* clock = gdk_window_new(nullptr, &attributes, 0);
  const guint32 now = gdk_x11_get_server_time(clock);
  gdk_x11_window_set_user_time(clock, now);
  gdk_window_destroy(clock);
  Display* display = gdk_x11_get_default_xdisplay();
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, now);
  GdkScreen* screen = gdk_screen_get_default();
  XWarpPointer(display, None, gdk_x11_get_default_root_xwindow(), 0, 0, 0, 0, gdk_screen_get_width(screen) / 2,
               gdk_screen_get_height(screen) / 2);
  gdk_flush();
}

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
  // Design forms and any other window a test left open (a form whose
  // record is gone too): under the pointer it would be the active window,
  // which the next test's GetActiveWindow finds first.
  std::vector<int64_t> open;
  pb::gui::Windows().forEach([&](int64_t n, pb::gui::Window&) { open.push_back(n); });
  for (int64_t n : open) pb::CloseWindow(n);
  if (gdk_display_get_default()) resetFocusAndPointer();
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
  // Programs the designer started: a viewer or picker left running would
  // be the one the next test's F1 or colour field finds.
  StopHelpViewer();
  ResetColorPicker();
  PickedColor.clear();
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

// What a test leaves of the input focus does not decide whom the next
// one's SetActiveWindow gives it to. Window 60 stands for the last test's
// window, 61 for the next test's.
TEST(CleanStateTest, AWindowTheNextTestActivatesTakesTheFocusWhateverHeldItBefore) {
  ASSERT_TRUE(guitest::StartGui()) << "no display";
  constexpr int64_t kLeft = 60, kNext = 61;
  struct Case {
    const char* what;
    std::function<bool(GtkWidget* left)> leave;  // false: not possible here
  } cases[] = {
      {"a window manager stopped with the pointer over a window",
       [](GtkWidget* left) {
         {
           const shelltest::OpenboxRunning wm;
           if (!wm.ok()) return false;
         }
         return guitest::Xdo("mousemove " + guitest::Center(left));
       }},
      {"the focus given by xdotool", [](GtkWidget* left) { return guitest::FocusWindow(left); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guitest::OpenShownWindow(kLeft, 300, 200, 40, 40);
    GtkWidget* left = pb::WindowID(kLeft);
    // A click of the last test: the process has seen a user event.
    ASSERT_TRUE(guitest::ClickOn(left));
    guitest::Pump(50);
    if (!c.leave(left)) {
      pb::CloseWindow(kLeft);
      continue;
    }
    cleanState();
    guitest::OpenShownWindow(kNext, 200, 100, 1000, 100);
    GtkWidget* next = pb::WindowID(kNext);
    pb::SetActiveWindow(kNext);
    for (int i = 0; i < 150 && !gtk_window_is_active(GTK_WINDOW(next)); ++i) guitest::Pump(20);
    EXPECT_TRUE(gtk_window_is_active(GTK_WINDOW(next)));
    EXPECT_FALSE(gtk_window_is_active(GTK_WINDOW(left)));
    pb::CloseWindow(kNext);
    pb::CloseWindow(kLeft);
  }
}

}  // namespace
