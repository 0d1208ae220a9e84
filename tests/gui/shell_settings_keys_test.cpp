// The Settings window driven by the keyboard: moving the focus with Tab and
// Shift+Tab over its buttons and check boxes acts on nothing, and a "[..]"
// button whose requester closed does not open it again when it gets the
// focus back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "codegen/save_code_gui.h"
#include "model/fixed_numbers.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "shell/language_gui.h"
#include "shell/settings_window.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using pb::RequesterKind;
using shelltest::DesignerDir;
using shelltest::Queue;

namespace {

// Spare answers: a requester opened by mistake takes one instead of showing
// a dialog that nobody closes.
constexpr int kSpareAnswers = 8;

// Once the spare answers are gone, real dialogs show: each is cancelled and
// counted, so a loop of requesters ends the test instead of hanging it.
struct DialogGuard {
  int cancelled = 0;
  guint source = g_timeout_add(50, &DialogGuard::poll, this);
  ~DialogGuard() { g_source_remove(source); }
  static gboolean poll(gpointer data) {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (GTK_IS_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) {
        gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
        ++static_cast<DialogGuard*>(data)->cancelled;
      }
    g_list_free(all);
    return TRUE;
  }
};

// Each flow runs without a window manager and under openbox.
class SettingsKeysTest : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<shelltest::OpenboxRunning> openbox;
  DesignerDir designer;
  SettingsWindow settings;
  bool open = false;
  std::unique_ptr<DialogGuard> dialogs;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    if (GetParam()) {
      openbox = std::make_unique<shelltest::OpenboxRunning>();
      if (!openbox->ok()) GTEST_SKIP() << "openbox is not installed";
    }
    LoadBuiltinTexts();
    ASSERT_TRUE(OpenMainWindow());
    CreateMainMenu();
    pb::ResetRequesterAnswers();
    for (int i = 0; i < kSpareAnswers; ++i) Queue(RequesterKind::Path, 0, "");
    dialogs = std::make_unique<DialogGuard>();
  }
  void TearDown() override {
    if (open) settings.Close();
    dialogs.reset();
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
    openbox.reset();
  }
  // Hands every event that arrives within `ms` to the window; false once it
  // asked to close.
  bool serve(int ms) {
    bool stays = true;
    for (const guitest::Seen& seen : guitest::Collect(ms)) {
      if (dialogs && dialogs->cancelled > 0) return stays;
      pb::PostEvent(seen.event, seen.window, seen.object, seen.type);
      stays = settings.HandleEvent(pb::WaitWindowEvent(0)) && stays;
    }
    return stays;
  }
  void focusSettings() { ASSERT_TRUE(guitest::FocusWindow(pb::WindowID(settings.Window))); }
};

}  // namespace

TEST_P(SettingsKeysTest, TabAndShiftTabOverEveryPageActOnNothing) {
  ASSERT_TRUE(settings.Open(MainWindow));
  open = true;
  const std::string before = BasicUserFont;
  for (int64_t page : {SettingsWindow::Directories, SettingsWindow::Options, SettingsWindow::General}) {
    settings.ShowPage(page);
    focusSettings();
    for (const char* key : {"Tab", "shift+Tab"})
      for (int i = 0; i < 14; ++i) {
        ASSERT_TRUE(guitest::Xdo(std::string("key ") + key));
        ASSERT_TRUE(serve(30)) << "the focus on a button closed the window (page " << page << ", " << key << ")";
        ASSERT_EQ(dialogs->cancelled, 0) << "requesters kept opening";
      }
  }
  EXPECT_EQ(pb::PendingRequesterAnswers(), kSpareAnswers) << "a requester was opened by a focus change";
  EXPECT_EQ(dialogs->cancelled, 0);
  EXPECT_EQ(pb::FileSize(designer.cfg()), -1) << "the focus on OK or Apply wrote the preferences";
  EXPECT_EQ(BasicUserFont, before);
}

TEST_P(SettingsKeysTest, ABrowseButtonOpensItsRequesterOncePerClick) {
  ASSERT_TRUE(settings.Open(MainWindow));
  open = true;
  settings.ShowPage(SettingsWindow::Directories);
  pb::ResetRequesterAnswers();
  Queue(RequesterKind::Path, 0, "/chosen/images/");
  Queue(RequesterKind::Path, 0, "");  // cancelled
  for (int i = 0; i < kSpareAnswers; ++i) Queue(RequesterKind::Path, 0, "/again/");

  const int64_t button = settings.RowButtons[SettingsWindow::Image];
  for (const char* expected : {"/chosen/images/", "/chosen/images/"}) {
    focusSettings();
    ASSERT_TRUE(guitest::ClickOn(pb::GadgetID(button)));
    ASSERT_TRUE(serve(200));
    // The window shows again and its button has the focus back.
    focusSettings();
    ASSERT_TRUE(serve(200));
    ASSERT_EQ(dialogs->cancelled, 0) << "requesters kept opening";
    EXPECT_EQ(ImageDirectory, expected);
  }
  EXPECT_EQ(pb::AnsweredRequesters().size(), 2u) << "one requester per click, none on regaining the focus";
  EXPECT_EQ(dialogs->cancelled, 0);
  EXPECT_EQ(pb::GetGadgetText(settings.RowFields[SettingsWindow::Image]), "/chosen/images/");
}

// The other modal windows with an OK button: the focus landing on OK (by
// Tab, or given back after a requester) answers nothing; only the close box
// below ends them, with their "nothing chosen" answer.
TEST_P(SettingsKeysTest, FocusOnOkOfTheOtherModalWindowsChoosesNothing) {
  testutil::writeBytes(designer.dir / "Language_Deutsch.catalog", "CatalogFile\n");
  Language = "before";
  LanguageChooser chooser;
  ASSERT_TRUE(chooser.Open(designer.dir.path()));
  pb::PostEvent(pb::PB_Event_Gadget, chooser.Window, chooser.Ok, pb::PB_EventType_Focus);
  pb::PostEvent(pb::PB_Event_CloseWindow, chooser.Window, 0);
  chooser.Run();
  EXPECT_EQ(Language, "before");

  SaveOptionsDialog dialog;
  ASSERT_TRUE(dialog.Open(MainWindow));
  pb::PostEvent(pb::PB_Event_Gadget, dialog.Window, dialog.Ok, pb::PB_EventType_Focus);
  pb::PostEvent(pb::PB_Event_CloseWindow, dialog.Window, 0);
  EXPECT_EQ(dialog.Run(MainWindow), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, SettingsKeysTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openbox" : "NoWindowManager");
                         });

// The program's working directory for a while.
class WorkingIn {
 public:
  explicit WorkingIn(const std::string& dir) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingIn() { std::filesystem::current_path(before_); }
  WorkingIn(const WorkingIn&) = delete;
  WorkingIn& operator=(const WorkingIn&) = delete;

 private:
  std::filesystem::path before_;
};

// A directory typed into the real directory requester, as a user types one
// (the requester starts where the program runs when the field is empty): it
// becomes the field's and the setting's value. Where the program runs there
// is a folder, which the requester may offer in its location field while the
// user types (the cursor behind the name; about one run in thirty under
// load): the typed path replaces that name instead of going behind it
// ("Help/tmp/...").
TEST_P(SettingsKeysTest, ADirectoryTypedIntoTheRequesterIsTaken) {
  testutil::TempDir typed, start;
  std::filesystem::create_directory(start / "Help");
  const WorkingIn there(start.path());
  ProjectDirectory.clear();
  ASSERT_TRUE(settings.Open(MainWindow));
  open = true;
  settings.ShowPage(SettingsWindow::Directories);
  pb::ResetRequesterAnswers();  // the real requester
  dialogs.reset();
  bool typedIn = false;
  const shelltest::WhenShown type(Lng[txt::ChooseProjectDir], [&](int64_t, GtkWidget* dialog) {
    guitest::FocusWindow(dialog);
    typedIn = guitest::Xdo("type --delay 20 '" + typed.path() + "'");
    guitest::Pump(500);
    guitest::Xdo("key Return");
  });
  // A requester that did not take the path is cancelled after a while.
  const int64_t started = pb::ElapsedMilliseconds();
  const shelltest::Poll giveUp([&] {
    GtkWidget* dialog = shelltest::FindToplevel(Lng[txt::ChooseProjectDir]);
    if (!dialog || pb::ElapsedMilliseconds() - started < 5000) return false;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    return true;
  });
  focusSettings();
  ASSERT_TRUE(guitest::ClickOn(pb::GadgetID(settings.RowButtons[SettingsWindow::Project])));
  ASSERT_TRUE(serve(300));
  for (int i = 0; i < 30 && pb::GetGadgetText(settings.RowFields[SettingsWindow::Project]).empty(); ++i) serve(100);
  EXPECT_TRUE(typedIn);
  EXPECT_EQ(pb::GetGadgetText(settings.RowFields[SettingsWindow::Project]), typed.path());
  EXPECT_EQ(ProjectDirectory, typed.path());
}
