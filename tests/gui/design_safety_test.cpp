// The user's design is never lost without a question that names it, nor
// changed behind the user's back: the whole designer under openbox, driven
// with real input (xdotool). Delete twice after a gadget was deleted keeps
// the form; New and Load over an unsaved change ask first; the menu
// builder's pressed mode toggle, pressed again, keeps Add working; forms
// placed by the window manager at a load stay unchanged, bars included;
// sizes typed into the panel are the sizes, within what the screen holds;
// the toolbox drops onto the form after a delete, New, Load and Refresh All.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <utility>
#include <vector>

#include "design_support.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/menu_builder_gadgets.h"
#include "editor/panel_gadgets.h"
#include "editor/statusbar_builder_gadgets.h"
#include "editor/toolbar_builder_gadgets.h"
#include "editor/toolbox_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "platform/bars.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/timeutil.h"
#include "platform/xerrors.h"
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
  // Drags the Button entry of the toolbox onto the current form with the
  // mouse, as a user does; the number of gadgets on the form after it.
  int64_t dragButtonOntoForm(int x, int y) {
    int64_t index = 0;
    for (const GadgetKind& k : GadgetKinds) {
      if (k.Type == pb::PB_GadgetType_Button) break;
      ++index;
    }
    int sx = 0, sy = 0;
    guitest::ScreenPoint(pb::GadgetID(FirstToolboxGadget + index), 10, 10, sx, sy);
    input("mousemove " + At(sx, sy) + " mousedown 1 sleep 0.2 mousemove " + At(sx + 8, sy + 6) +
          " sleep 0.1 mousemove " + At(sx + 30, sy + 20) + " sleep 0.3 mousemove " + formPoint(CurrentForm, x, y) +
          " sleep 0.3 mousemove_relative 1 1 sleep 0.3 mouseup 1");
    return count(KindGadget);
  }
  // Types into a field of the property panel at a normal typing speed, then
  // leaves it with Tab.
  void type(int64_t field, const std::string& text) {
    input("mousemove " + guitest::Center(pb::GadgetID(field)) + " click 1 key ctrl+a sleep 0.1 type --delay 110 -- " +
              text,
          1000);
    typed = pb::GetGadgetText(field);
    input("key Tab", 300);
  }
  std::string typed;  // what the field held before it was left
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

TEST_F(DesignSafetyTest, ATypedFormSizeIsTheSizeAndTheFieldIsNeverRefilledUnderTheCaret) {
  // At a normal typing speed the window manager's answers to each keystroke's
  // resize come while the next digits are typed; a late one carries a size
  // the panel asked for before.
  DesignObject* form = FindFormRecord(CurrentForm);
  ASSERT_TRUE(form);
  input("mousemove " + formPoint(form->Number, 400, 300) + " click 1");
  ASSERT_EQ(SelectedObject, form);
  const struct {
    int64_t field;
    const char* typed;
  } kTyped[] = {{panel::kWidthField, "250"}, {panel::kWidthField, "450"},  {panel::kHeightField, "300"},
                {panel::kWidthField, "800"}, {panel::kHeightField, "520"}, {panel::kWidthField, "700"}};
  for (const auto& t : kTyped) {
    SCOPED_TRACE(std::string("typed ") + t.typed);
    type(t.field, t.typed);
    EXPECT_EQ(typed, t.typed) << "the field kept what was typed";
    const int64_t size = t.field == panel::kWidthField ? form->Width : form->Height;
    EXPECT_EQ(size, pb::Val(t.typed)) << "the record holds it";
  }
  EXPECT_EQ(pb::WindowWidth(form->Number), 700);
  EXPECT_EQ(pb::WindowHeight(form->Number), 520);
  EXPECT_EQ(form->X, 380) << "the window stays where it was";
  EXPECT_EQ(form->Y, 100);
}

TEST_F(DesignSafetyTest, TypedSizesAreKeptWithinWhatTheScreenAndTheToolkitHoldAndTheFieldShowsTheValueUsed) {
  DesignObject* form = FindFormRecord(CurrentForm);
  DesignObject* button = dropButton(100, 60);
  ASSERT_TRUE(form && button);
  pb::ExamineDesktops();
  const int64_t screenWidth = pb::DesktopWidth(0), screenHeight = pb::DesktopHeight(0);

  // Gadget sizes: raised to the smallest, lowered to what the toolkit holds.
  input("mousemove " + gadgetPoint(*button) + " click 1");
  ASSERT_EQ(SelectedObject, button);
  const struct {
    int64_t field;
    const char* typed;
    int64_t used;
  } kSizes[] = {{panel::kWidthField, "0", 6},
                {panel::kHeightField, "-20", 6},
                {panel::kWidthField, "99999", pb::kMaxLiveSize},
                {panel::kWidthField, "150", 150},
                {panel::kHeightField, "30", 30}};
  for (const auto& s : kSizes) {
    SCOPED_TRACE(std::string("typed ") + s.typed);
    type(s.field, s.typed);
    EXPECT_EQ(s.field == panel::kWidthField ? button->Width : button->Height, s.used);
    EXPECT_EQ(pb::GetGadgetText(s.field), std::to_string(s.used)) << "the field left shows the value used";
  }
  EXPECT_EQ(pb::GadgetWidth(button->Number), 150);
  EXPECT_EQ(pb::GadgetHeight(button->Number), 30);

  // Too large a form: with its frame it fits the screen where it stands
  // (the window manager would move a larger one, partly off the screen).
  input("mousemove " + formPoint(form->Number, 400, 300) + " click 1");
  ASSERT_EQ(SelectedObject, form);
  type(panel::kHeightField, "99999");
  type(panel::kWidthField, "99999");
  const int64_t frameWidth = pb::WindowWidth(form->Number, pb::PB_Window_FrameCoordinate);
  const int64_t frameHeight = pb::WindowHeight(form->Number, pb::PB_Window_FrameCoordinate);
  EXPECT_EQ(form->X, 380) << "the form stays where it stands";
  EXPECT_EQ(form->Y, 100);
  EXPECT_EQ(pb::WindowX(form->Number), 380);
  EXPECT_EQ(form->X + frameWidth, screenWidth);
  EXPECT_EQ(form->Y + frameHeight, screenHeight);
  EXPECT_EQ(form->Width, pb::WindowWidth(form->Number));
  EXPECT_EQ(form->Height, pb::WindowHeight(form->Number));
  EXPECT_EQ(pb::GetGadgetText(panel::kWidthField), std::to_string(form->Width)) << "the field left shows it";
}

TEST_F(DesignSafetyTest, ALoadGivesBackTheSavedFormsWithTheirBarsAndChangesNothing) {
  // The login form with a status bar only, and with its menu too: each load
  // puts the form where it was saved, at its size, and leaves nothing to save.
  const std::string login = testutil::readBytes(designtest::kFixtures + "projects/login.pbx");
  const size_t menu = login.find("[Menu]"), status = login.find("[StatusBar]");
  ASSERT_NE(menu, std::string::npos);
  const struct {
    const char* what;
    std::string file;
  } kProjects[] = {{"a status bar", login.substr(0, menu) + login.substr(status)}, {"a menu and a status bar", login}};
  for (const auto& p : kProjects) {
    SCOPED_TRACE(p.what);
    const std::string file = designer.dir / "bars.pbx";
    testutil::writeBytes(file, p.file);
    for (int load = 0; load < 4; ++load) {
      SCOPED_TRACE("load " + std::to_string(load + 1));
      pb::ResetRequesterAnswers();
      Queue(RK::OpenFile, 0, file);
      projectMenuEntry(1);
      passes(500);
      DesignObject* form = FindFormRecord(100);
      ASSERT_TRUE(form);
      EXPECT_EQ(pb::AnsweredRequesters().size(), 1u) << "no question before the load";
      EXPECT_EQ(form->X, 380);
      EXPECT_EQ(form->Y, 100);
      EXPECT_EQ(form->Width, 320);
      EXPECT_EQ(form->Height, 200);
      EXPECT_EQ(pb::WindowX(100), 380) << "the window stands where the form was saved";
      EXPECT_EQ(pb::WindowY(100), 100);
      EXPECT_EQ(pb::WindowWidth(100), 320);
      EXPECT_EQ(pb::WindowHeight(100), 200);
      EXPECT_FALSE(ProjectModified()) << "the load changed nothing";
    }
  }
}

TEST_F(DesignSafetyTest, AStatusBarAppliedInItsBuilderKeepsTheFormsSizeAsTheReloadedFormHasIt) {
  DesignObject* form = FindFormRecord(CurrentForm);
  ASSERT_TRUE(form);
  const int64_t width = form->Width, height = form->Height;
  // Add a field, Apply, OK, with real clicks once the builder stands.
  shelltest::Poll clicks([&] {
    if (!placed(statusbarbuilder::OkButton)) return false;
    guitest::Pump(500);
    const auto centre = [](int64_t g) { return guitest::Center(pb::GadgetID(g)); };
    guitest::XdoAsync("mousemove " + centre(statusbarbuilder::TextField) +
                      " click 1 sleep 0.2 key ctrl+a shift+r e a d y sleep 0.3 mousemove " +
                      centre(statusbarbuilder::AddButton) + " click 1 sleep 0.3 mousemove " +
                      centre(statusbarbuilder::ApplyButton) + " click 1 sleep 0.8 mousemove " +
                      centre(statusbarbuilder::OkButton) + " click 1");
    return true;
  });
  const auto guard = closeAfterTimeout(StatusBarBuilderWindow);
  DispatchMenuItem(mainitem::ToolStatusBarBuilder);
  EXPECT_FALSE(guard->done()) << "OK ended the builder";
  passes(800);
  ASSERT_FALSE(StatusBarEntries.empty()) << "Apply made the status bar";
  EXPECT_EQ(form->Width, width);
  EXPECT_EQ(form->Height, height) << "the bar takes no height from the form";
  EXPECT_EQ(pb::WindowHeight(form->Number), height);

  const std::string file = designer.dir / "status.pbx";
  Queue(RK::SaveFile, 0, file);
  ASSERT_EQ(SaveProject(1), 1);
  Queue(RK::OpenFile, 0, file);
  projectMenuEntry(1);
  passes(500);
  DesignObject* loaded = FindFormRecord(CurrentForm);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Height, height);
  EXPECT_EQ(pb::WindowHeight(loaded->Number), height) << "live as after Apply";
  EXPECT_FALSE(ProjectModified());
}

TEST_F(DesignSafetyTest, TheToolboxDropsOntoTheFormAfterADeleteANewALoadAndRefreshAll) {
  ASSERT_EQ(dragButtonOntoForm(200, 100), 1);
  DesignObject* button = RecordsOfKind(KindGadget).front();
  input("mousemove " + gadgetPoint(*button) + " click 1");
  ASSERT_EQ(SelectedObject, button);
  Queue(RK::Message, pb::PB_MessageRequester_Yes);
  input("mousemove " + toolButton(0) + " click 1", 1000);
  ASSERT_EQ(count(KindGadget), 0) << "deleted";
  EXPECT_EQ(dragButtonOntoForm(200, 100), 1) << "a drop after a delete";
  EXPECT_EQ(dragButtonOntoForm(200, 200), 2) << "and the next one";

  const std::string file = designer.dir / "drops.pbx";
  Queue(RK::SaveFile, 0, file);
  ASSERT_EQ(SaveProject(1), 1);
  projectMenuEntry(0);  // New Project, nothing to save
  ASSERT_EQ(count(KindGadget), 0);
  EXPECT_EQ(dragButtonOntoForm(200, 100), 1) << "a drop after New";

  Queue(RK::Message, pb::PB_MessageRequester_No);  // Save Project? No
  Queue(RK::OpenFile, 0, file);
  projectMenuEntry(1);
  ASSERT_EQ(count(KindGadget), 2) << "loaded";
  EXPECT_EQ(dragButtonOntoForm(300, 300), 3) << "a drop after Load";

  DispatchMenuItem(mainitem::RefreshAll);
  passes(500);
  EXPECT_EQ(dragButtonOntoForm(100, 300), 4) << "a drop after Refresh All";
}
