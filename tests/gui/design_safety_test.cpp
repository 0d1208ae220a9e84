// The user's design is never lost without a question that names it: the
// whole designer under openbox, driven with real input (xdotool). Delete
// twice after a gadget was deleted keeps the form; New and Load over an
// unsaved change ask first; the menu builder's pressed mode toggle, pressed
// again, keeps Add working; forms placed by the window manager at a load
// stay unchanged.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <utility>
#include <vector>

#include "design_support.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/menu_builder_gadgets.h"
#include "editor/toolbar_builder_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "platform/bars.h"
#include "platform/files.h"
#include "platform/timeutil.h"
#include "shell/designer.h"
#include "shell/main_menu_items.h"
#include "shell/project_commands.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using shelltest::Queue;
using RK = pb::RequesterKind;
using designtest::KindOfType;
using designtest::RecordNamed;
using designtest::RecordsOfKind;

namespace {

constexpr int kBuilderTimeoutMs = 15000;

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

class DesignSafetyTest : public ::testing::Test {
 protected:
  shelltest::DesignerDir designer;
  std::unique_ptr<shelltest::OpenboxRunning> wm;

  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    wm = std::make_unique<shelltest::OpenboxRunning>();
    if (!wm->ok()) GTEST_SKIP() << "needs openbox";
    designer.writeCfg();
    Parts() = DesignerParts{};
    InstallDesignerParts();
    ASSERT_TRUE(DesignerStartup());
    ProjectDirectory = designer.dir.path();
    pb::ResetRequesterAnswers();
    passes(800);
  }
  void TearDown() override {
    for (const DesignObject& r : DesignObjects)
      if (r.Kind == KindForm && pb::IsWindow(r.Number)) pb::CloseWindow(r.Number);
    ClearProjectLists();
    SelectedObject = SelectedItem = nullptr;
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
    wm.reset();
    guitest::Drain();
  }

  void passes(int ms) { shelltest::RunMainLoop(ms); }
  // Real input while the main loop runs, then the loop settles.
  void input(const std::string& args, int settle = 600) { shelltest::InputWhileRunning(args, settle); }
  std::string formPoint(int64_t form, int x, int y) {
    int sx = 0, sy = 0;
    guitest::ScreenPoint(pb::WindowGadgetArea(form), x, y, sx, sy);
    return At(sx, sy);
  }
  std::string gadgetPoint(const DesignObject& r) {
    int sx = 0, sy = 0;
    guitest::ScreenPoint(pb::GadgetID(r.Number), 10, 8, sx, sy);
    return At(sx, sy);
  }
  // The n-th item of the main toolbar (0: Delete, two separators, 3: New Form).
  std::string toolButton(int n) {
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(pb::ToolBarID(MainToolBar)), n);
    return guitest::Center(GTK_WIDGET(item));
  }
  // The n-th entry of the main window's first menu title, by the keyboard.
  void projectMenuEntry(int n) {
    const gulong xid = GDK_WINDOW_XID(pb::WindowID(MainWindow)->window);
    std::string keys;
    for (int i = 0; i <= n; ++i) keys += " Down";
    input("mousemove --window " + std::to_string(xid) + " 25 10 click 1 sleep 0.4 key" + keys + " Return", 800);
  }
  DesignObject* dropButton(int64_t x, int64_t y) {
    DesignObject* form = FindFormRecord(CurrentForm);
    DesignObject* b = CreateGadgetFromType(form, KindOfType(pb::PB_GadgetType_Button), x, y);
    passes(300);
    return b;
  }
  // Whether a builder's window stands, laid out, on the screen.
  static bool placed(int64_t okButton) {
    GtkWidget* ok = pb::GadgetID(okButton);
    return ok && gtk_widget_get_mapped(ok) && ok->allocation.width > 1;
  }
  // Ends a builder's loop with its close box should a click go astray.
  static std::unique_ptr<shelltest::Poll> closeAfterTimeout(int64_t window) {
    const int64_t giveUp = pb::ElapsedMilliseconds() + kBuilderTimeoutMs;
    return std::make_unique<shelltest::Poll>([=] {
      if (pb::ElapsedMilliseconds() < giveUp) return false;
      pb::PostEvent(pb::PB_Event_CloseWindow, window, 0);
      return true;
    });
  }
  int64_t count(int64_t kind) { return static_cast<int64_t>(RecordsOfKind(kind).size()); }
};

}  // namespace

TEST_F(DesignSafetyTest, TwoDeletesAfterAGadgetKeepTheForm) {
  DesignObject* first = dropButton(100, 60);
  DesignObject* second = dropButton(100, 160);
  ASSERT_TRUE(first && second);
  const std::string firstName = first->Name, secondName = second->Name;

  input("mousemove " + gadgetPoint(*first) + " click 1");
  ASSERT_EQ(SelectedObject, first);
  Queue(RK::Message, pb::PB_MessageRequester_Yes);
  input("mousemove " + toolButton(0) + " click 1", 1000);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].text, "The gadget " + firstName + " will be deleted. Continue?");
  EXPECT_TRUE(pb::AnsweredRequesters()[0].flags & pb::PB_MessageRequester_DefaultNo) << "Return keeps it";
  EXPECT_EQ(RecordNamed(firstName), nullptr);
  // The rebuild made the form's window anew and the window manager
  // activated it: still nothing is selected.
  EXPECT_EQ(SelectedObject, nullptr);

  // The second Delete finds nothing to delete and asks nothing.
  pb::ResetRequesterAnswers();
  Queue(RK::Message, pb::PB_MessageRequester_Yes);
  input("mousemove " + toolButton(0) + " click 1", 1000);
  EXPECT_EQ(pb::PendingRequesterAnswers(), 1) << "no question";
  EXPECT_EQ(count(KindForm), 1);
  EXPECT_NE(RecordNamed(secondName), nullptr);

  // A click on the form itself selects it; the question names the form and
  // what goes with it, and No keeps it all.
  pb::ResetRequesterAnswers();
  input("mousemove " + formPoint(CurrentForm, 400, 300) + " click 1");
  ASSERT_NE(SelectedObject, nullptr);
  EXPECT_EQ(SelectedObject->Kind, KindForm);
  Queue(RK::Message, pb::PB_MessageRequester_No);
  input("mousemove " + toolButton(0) + " click 1", 1000);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].text, "The form Form_100 and the 1 gadgets on it will be deleted. Continue?");
  EXPECT_TRUE(pb::AnsweredRequesters()[0].flags & pb::PB_MessageRequester_DefaultNo) << "Return keeps it";
  EXPECT_EQ(count(KindForm), 1);
  EXPECT_NE(RecordNamed(secondName), nullptr);
}

TEST_F(DesignSafetyTest, NewAndLoadOverAnUnsavedChangeAskFirst) {
  EXPECT_FALSE(ProjectModified()) << "a new project has nothing to save";
  input("mousemove " + toolButton(3) + " click 1", 1000);  // New Form
  ASSERT_EQ(count(KindForm), 2);
  EXPECT_TRUE(ProjectModified());

  // Load Project, Cancel: no file asked for, both forms stay.
  Queue(RK::Message, pb::PB_MessageRequester_Cancel);
  projectMenuEntry(1);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].text, "Save Project?");
  EXPECT_EQ(count(KindForm), 2);

  // New Project, Yes: saved first, then the new project; nothing to save.
  pb::ResetRequesterAnswers();
  const std::string saved = designer.dir / "two.pbx";
  Queue(RK::Message, pb::PB_MessageRequester_Yes);
  Queue(RK::SaveFile, 0, saved);
  projectMenuEntry(0);
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
  EXPECT_GT(pb::FileSize(saved), 0);
  EXPECT_EQ(count(KindForm), 1);
  EXPECT_FALSE(ProjectModified());

  // Load Project with nothing changed asks for the file only.
  pb::ResetRequesterAnswers();
  Queue(RK::OpenFile, 0, saved);
  projectMenuEntry(1);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].kind, RK::OpenFile);
  EXPECT_EQ(count(KindForm), 2) << "the saved project is back";
  EXPECT_FALSE(ProjectModified());
}

TEST_F(DesignSafetyTest, FormsPlacedByTheWindowManagerStayUnchangedAndAUserMoveCounts) {
  // While openbox frames and places new windows, a frame stands at the
  // screen's corner for a moment: loading must not take that for a move.
  // Several forms over several loads meet it for sure on the code before.
  constexpr int kForms = 6, kLoads = 4;
  for (int i = 1; i < kForms; ++i) AddNewForm();
  std::vector<std::pair<int64_t, int64_t>> places;
  for (DesignObject* form : RecordsOfKind(KindForm)) {
    form->X = 300 + 40 * static_cast<int64_t>(places.size());
    form->Y = 150 + 30 * static_cast<int64_t>(places.size());
    places.emplace_back(form->X, form->Y);
  }
  ASSERT_EQ(places.size(), static_cast<size_t>(kForms));
  const std::string saved = designer.dir / "six.pbx";
  Queue(RK::SaveFile, 0, saved);
  SaveProject(1);
  ASSERT_FALSE(ProjectModified());

  for (int load = 0; load < kLoads; ++load) {
    pb::ResetRequesterAnswers();
    Queue(RK::OpenFile, 0, saved);
    LoadProject();
    passes(700);
    const std::vector<DesignObject*> forms = RecordsOfKind(KindForm);
    ASSERT_EQ(forms.size(), places.size());
    for (size_t i = 0; i < forms.size(); ++i) {
      EXPECT_EQ(forms[i]->X, places[i].first) << "load " << load << ", form " << i;
      EXPECT_EQ(forms[i]->Y, places[i].second) << "load " << load << ", form " << i;
    }
    ASSERT_FALSE(ProjectModified()) << "load " << load << " left a change nobody made";
  }

  // The user moves a form: its record takes the place the frame now has.
  DesignObject* form = RecordsOfKind(KindForm).front();
  GdkWindow* top = pb::WindowID(form->Number)->window;
  input("windowmove " + std::to_string(GDK_WINDOW_XID(top)) + " 520 330", 700);
  int frameX = 0, frameY = 0;
  gdk_window_get_root_origin(top, &frameX, &frameY);
  EXPECT_NE(form->X, places[0].first);
  EXPECT_EQ(form->X, frameX);
  EXPECT_EQ(form->Y, frameY);
  EXPECT_TRUE(ProjectModified());
}

TEST_F(DesignSafetyTest, ThePressedMenuModePressedAgainKeepsAddWorking) {
  // The builder's loop runs while xdotool clicks: Title (already pressed),
  // the text field, Add, Apply, OK. The window is placed by the window
  // manager first; a guard ends the loop should a click go astray.
  shelltest::Poll clicks([&] {
    if (!placed(menubuilder::OkButton)) return false;
    guitest::Pump(500);
    const auto centre = [](int64_t g) { return guitest::Center(pb::GadgetID(g)); };
    guitest::XdoAsync(
        "mousemove " + centre(menubuilder::TitleToggle) + " click 1 sleep 0.3 mousemove " +
        centre(menubuilder::TextField) + " click 1 sleep 0.2 key ctrl+a shift+f i l e sleep 0.3 mousemove " +
        centre(menubuilder::AddButton) + " click 1 sleep 0.3 mousemove " + centre(menubuilder::ApplyButton) +
        " click 1 sleep 0.3 mousemove " + centre(menubuilder::OkButton) + " click 1");
    return true;
  });
  const auto guard = closeAfterTimeout(MenuBuilderWindow);
  DispatchMenuItem(mainitem::ToolMenuBuilder);  // the toolbar's button
  EXPECT_FALSE(guard->done()) << "OK ended the builder";
  int64_t titles = 0;
  std::string shown;
  for (const BarEntry& e : MenuEntries)
    if (e.Kind == BarMenuEntry && e.EntryType == MenuTitle) {
      ++titles;
      shown = e.Text;
    }
  EXPECT_EQ(titles, 1) << "Add made the title";
  EXPECT_EQ(shown, "File");
  EXPECT_TRUE(ProjectModified()) << "Apply changed the project";
}

TEST_F(DesignSafetyTest, TheToolbarBuildersControlsStayWhereTheyWereAfterTheFirstAdd) {
  const auto screenY = [] {
    int x = 0, y = 0;
    guitest::ScreenPoint(pb::GadgetID(toolbarbuilder::AddButton), 0, 0, x, y);
    return y;
  };
  int before = 0, after = 0;
  shelltest::Poll add([&] {
    if (!placed(toolbarbuilder::OkButton)) return false;
    guitest::Pump(500);
    before = screenY();
    guitest::XdoAsync("mousemove " + guitest::Center(pb::GadgetID(toolbarbuilder::AddButton)) + " click 1");
    return true;
  });
  shelltest::Poll ok([&] {
    if (!add.done() || pb::CountGadgetItems(toolbarbuilder::List) != 1) return false;
    guitest::Pump(300);
    after = screenY();
    guitest::XdoAsync("mousemove " + guitest::Center(pb::GadgetID(toolbarbuilder::OkButton)) + " click 1");
    return true;
  });
  const auto guard = closeAfterTimeout(ToolBarBuilderWindow);
  DispatchMenuItem(mainitem::ToolToolBarBuilder);  // the toolbar's button
  EXPECT_FALSE(guard->done()) << "OK ended the builder";
  ASSERT_TRUE(ok.done());
  EXPECT_EQ(after, before) << "the preview's first button moved the controls";
}
