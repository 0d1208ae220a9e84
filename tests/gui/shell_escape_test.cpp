// The keys a user expects of a dialog, pressed for real: Escape leaves every
// dialog, builder and the About window (a builder as its close box does,
// Settings and the save options as Cancel), the code viewer goes out of
// sight and the Gadget Selector is cancelled; Return confirms the language
// chooser and adds a row in the menu builder. Without a window manager and
// under openbox.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "codegen/save_code_gui.h"
#include "editor/design_forms.h"
#include "editor/gadget_selector.h"
#include "editor/menu_builder_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "shell/language_gui.h"
#include "shell/main_menu_items.h"
#include "shell_test_support.h"

using shelltest::DesignerDir;

namespace {

class KeysTest : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<shelltest::OpenboxRunning> openbox;
  DesignerDir designer;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    if (GetParam()) {
      openbox = std::make_unique<shelltest::OpenboxRunning>();
      if (!openbox->ok()) GTEST_SKIP() << "openbox is not installed";
    }
    designer.writeCfg();
    InstallDesignerParts();
    ASSERT_TRUE(DesignerStartup());
    guitest::Drain();
  }
  void TearDown() override {
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
    openbox.reset();
  }
  static bool visible(int64_t window) { return pb::IsWindow(window) && gtk_widget_get_visible(pb::WindowID(window)); }
};

// Presses `keys` in the window titled `title` once its loop shows it.
std::unique_ptr<shelltest::WhenShown> pressWhenShown(const std::string& title, const std::string& keys) {
  return std::make_unique<shelltest::WhenShown>(title, [keys](int64_t, GtkWidget* top) {
    EXPECT_TRUE(guitest::FocusWindow(top));
    EXPECT_TRUE(guitest::Xdo("key " + keys));
  });
}

// A safety net: a window that did not take the key is closed after a while
// by its close box, so that the test fails instead of hanging.
std::unique_ptr<shelltest::Poll> closeLater(const std::string& title) {
  auto started = std::make_shared<int64_t>(pb::ElapsedMilliseconds());
  return std::make_unique<shelltest::Poll>([title, started] {
    GtkWidget* top = shelltest::FindToplevel(title);
    if (!top || pb::ElapsedMilliseconds() - *started < 4000) return false;
    ADD_FAILURE() << title << " stayed after the key";
    pb::PostEvent(pb::PB_Event_CloseWindow, pb::WindowNumber(top), 0);
    return true;
  });
}

}  // namespace

TEST_P(KeysTest, EscapeLeavesEveryDialogBuilderAndTheAboutWindow) {
  struct Case {
    std::string title;
    std::function<void()> run;  // returns when the window's loop has ended
    std::function<void()> left;
  } cases[] = {
      {Lng[txt::MenuBuilderTitle], [] { DispatchMenuItem(mainitem::MenuBuilder); },
       [] { EXPECT_FALSE(visible(MenuBuilderWindow)); }},
      {Lng[txt::ToolBarBuilderTitle], [] { DispatchMenuItem(mainitem::ToolBarBuilder); },
       [] { EXPECT_FALSE(visible(ToolBarBuilderWindow)); }},
      {Lng[txt::StatusBarBuilderTitle], [] { DispatchMenuItem(mainitem::ToolStatusBarBuilder); },
       [] { EXPECT_FALSE(visible(StatusBarBuilderWindow)); }},
      {Lng[txt::SettingsTitle], [] { DispatchMenuItem(mainitem::Preferences); }, [] {}},
      {Lng[txt::AboutTitle], [] { DispatchMenuItem(mainitem::About); }, [] {}},
      {Lng[txt::SelectOptions], [] { EXPECT_EQ(SelectSaveOptions(MainWindow), 0) << "nothing chosen"; }, [] {}},
  };
  const std::string settingsBefore = testutil::readBytes(designer.cfg());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const auto press = pressWhenShown(c.title, "Escape");
    const auto net = closeLater(c.title);
    c.run();
    EXPECT_TRUE(press->done()) << "the window was shown";
    c.left();
    EXPECT_EQ(shelltest::FindToplevel(c.title), nullptr);
    EXPECT_TRUE(shelltest::WindowEnabled(MainWindow)) << "the main window takes input again";
  }
  EXPECT_EQ(testutil::readBytes(designer.cfg()), settingsBefore) << "Escape in Settings is Cancel";

  // The windows the main loop serves.
  pb::HideWindow(CodeViewerWindow, 0);
  ASSERT_TRUE(guitest::FocusWindow(pb::WindowID(CodeViewerWindow)));
  shelltest::InputWhileRunning("key Escape", 200);
  EXPECT_FALSE(visible(CodeViewerWindow));
  EXPECT_TRUE(visible(MainWindow));

  OpenGadgetSelector();
  ASSERT_TRUE(guitest::FocusWindow(pb::WindowID(GadgetSelectorWindow)));
  shelltest::InputWhileRunning("key Escape", 200);
  EXPECT_FALSE(pb::IsWindow(GadgetSelectorWindow));
  EXPECT_EQ(SplitterFirstChoice, 0);
}

TEST_P(KeysTest, ReturnConfirmsTheLanguageChooserAndAddsAMenuRow) {
  for (const char* name : {"Language_Deutsch.catalog", "Language_English.catalog"})
    testutil::writeBytes(designer.dir / name, "CatalogFile\n");
  const std::string chooser = "Sprache w\xC3\xA4hlen ";
  struct Case {
    const char* key;
    const char* language;  // chosen
  } cases[] = {{"Return", "Deutsch"}, {"KP_Enter", "Deutsch"}, {"Escape", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Language.clear();
    const auto press = pressWhenShown(chooser, c.key);
    const auto net = closeLater(chooser);
    ChooseLanguage();
    EXPECT_TRUE(press->done());
    EXPECT_EQ(Language, c.language);
  }
  Language.clear();

  // In the menu builder, Return in the text field adds the row typed there
  // (Title is the mode it starts in); Apply takes it.
  const auto typeRow = std::make_unique<shelltest::WhenShown>(Lng[txt::MenuBuilderTitle], [](int64_t, GtkWidget* top) {
    EXPECT_TRUE(guitest::FocusWindow(top));
    pb::SetActiveGadget(menubuilder::TextField);
    EXPECT_TRUE(guitest::Xdo("type File"));
    EXPECT_TRUE(guitest::Xdo("key Return"));
  });
  const auto applyRow = std::make_unique<shelltest::Poll>([] {
    if (pb::CountGadgetItems(menubuilder::List) == 0) return false;
    pb::PostEvent(pb::PB_Event_Gadget, MenuBuilderWindow, menubuilder::ApplyButton, pb::PB_EventType_LeftClick);
    return true;
  });
  // Apply drops the events queued meanwhile: the close box comes after it.
  const auto close = std::make_unique<shelltest::Poll>([] {
    if (MenuEntries.empty()) return false;
    pb::PostEvent(pb::PB_Event_CloseWindow, MenuBuilderWindow, 0);
    return true;
  });
  const auto net = closeLater(Lng[txt::MenuBuilderTitle]);
  DispatchMenuItem(mainitem::MenuBuilder);
  EXPECT_TRUE(typeRow->done());
  EXPECT_TRUE(applyRow->done()) << "Return added a row";
  int titles = 0;
  for (const BarEntry& e : MenuEntries)
    if (e.Kind == BarMenuEntry && e.Text == "File") ++titles;
  EXPECT_EQ(titles, 1) << "Apply took the row Return added";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, KeysTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openbox" : "NoWindowManager");
                         });
