// The Settings window: what OK, Apply and Cancel write, the "[..]" buttons,
// the gadget-font option and the language change.
#include <gtest/gtest.h>

#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/records.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/programs.h"
#include "platform/windows.h"
#include "shell/external_programs.h"
#include "shell/main_menu_items.h"
#include "shell/settings_window.h"
#include "shell/toolwindows.h"
#include "design_support.h"
#include "shell_test_support.h"

using pb::RequesterKind;
using shelltest::DesignerDir;
using shelltest::Queue;
using testutil::readBytes;

namespace {

// The exact bytes of the preferences file after OK with fill(): the same three-byte prefix and
// newline that DesignerDir::writeCfg writes, then the five row values in fill()'s order,
// EnableExplicit 1, and every font key at 0 or empty because the font option is never checked
// here.
const std::string kWritten =
    "\xEF\xBB\xBF\n"
    "[VL_General]\n"
    "VL_Language = Deutsch\n"
    "VL_ColorPicker = /usr/bin/picker\n"
    "\n"
    "[VL_Directories]\n"
    "PB_Directory = /opt/pb/\n"
    "Progr_Directory = /home/u/work/\n"
    "Pro_Directory = /home/u/projects/\n"
    "Img_Directory = /home/u/images/\n"
    "\n"
    "[Opts]\n"
    "EnableExplicit = 1\n"
    "Don't_create_event_loop = 0\n"
    "Use a different font for all gadgets = 0\n"
    "Basic User Font = \n"
    "Basic User Font Size = 0\n"
    "Flag User Font Style = 0\n"
    "Basic User Font Style = 0\n";

// Builds a catalog: a "CatalogFile" line, three header lines and a blank line, then one line per
// slot from 1 to kLngSlots - 1, holding the built-in Lng text except at MenuNewProject, which gets
// newProject.
std::string catalog(const std::string& newProject) {
  std::string text = "CatalogFile\nh2\nh3\nh4\n\n";
  // Slot 0 is never written, so the first text line is slot 1. For "&Neues Projekt" the main menu
  // later shows "Neues Projekt", without the ampersand.
  for (int slot = 1; slot < kLngSlots; ++slot) text += (slot == txt::MenuNewProject ? newProject : Lng[slot]) + "\n";
  return text;
}

// Each test gets its own designer directory and a SettingsWindow. SetUp leaves the main window and
// menu open and two catalogs on disk, so the language combo offers exactly two names.
class SettingsTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  SettingsWindow settings;
  void SetUp() override {
    // Without a display the assertion ends SetUp, and the test body does not run.
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    LoadBuiltinTexts();
    ASSERT_TRUE(OpenMainWindow());
    CreateMainMenu();
    // The two catalogs, Deutsch and Zulu, are what the language combo lists; OK with "Deutsch"
    // loads the first.
    testutil::writeBytes(designer.dir / "Language_Deutsch.catalog", catalog("&Neues Projekt"));
    testutil::writeBytes(designer.dir / "Language_Zulu.catalog", catalog("&Iphrojekthi"));
    // Clears queued and recorded requester answers so that none left from an earlier test is
    // consumed or checked here.
    pb::ResetRequesterAnswers();
  }
  void TearDown() override {
    // Resets the part slots to an empty DesignerParts, so the next test starts without the parts
    // this one used.
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
  }
  // Only posts the click; a following Run or HandleEvent(pb::WaitWindowEvent(0)) must fetch it
  // before anything happens.
  void click(int64_t gadget) {
    pb::PostEvent(pb::PB_Event_Gadget, settings.Window, gadget, pb::PB_EventType_LeftClick);
  }
  // Row i of RowFields takes fields[i]. This matches kWritten's order: colour picker, PureBasic,
  // program, project and image directory.
  void fill() {
    pb::SetGadgetText(settings.LanguageCombo, "Deutsch");
    const char* fields[] = {"/usr/bin/picker", "/opt/pb/", "/home/u/work/", "/home/u/projects/", "/home/u/images/"};
    for (int row = 0; row < 5; ++row) pb::SetGadgetText(settings.RowFields[row], fields[row]);
    // Checking EnableExplicit is what produces "EnableExplicit = 1" in the file and
    // EnableExplicitOption "1".
    pb::SetGadgetState(settings.EnableExplicit, 1);
  }
};

}  // namespace

// The builders are opened and shrunk to 50 x 50 before Settings opens; after OK they must be
// larger than that, which shows that the language change lays them out again.
TEST_F(SettingsTest, OkWritesTheFieldsByteForByteAndAppliesTheLanguage) {
  // The builders, made before and squeezed: the new language lays them out
  // again.
  const int64_t builders[] = {MenuBuilderWindow, ToolBarBuilderWindow, StatusBarBuilderWindow};
  OpenMenuBuilder();
  OpenToolBarBuilder();
  OpenStatusBarBuilder();
  for (int64_t window : builders) {
    ASSERT_TRUE(pb::IsWindow(window)) << window;
    pb::ResizeWindow(window, pb::PB_Ignore, pb::PB_Ignore, 50, 50);
  }
  // Opening with MainWindow as parent disables the main window until Close, as the next checks and
  // those after Close show.
  ASSERT_TRUE(settings.Open(MainWindow));
  EXPECT_EQ(pb::GetWindowTitle(settings.Window), "Settings for Velmora");
  EXPECT_FALSE(shelltest::WindowEnabled(MainWindow));
  EXPECT_EQ(pb::CountGadgetItems(settings.LanguageCombo), 2);
  fill();
  // The OK click is queued before Run, so Run's loop takes it at once and returns.
  click(settings.Ok);
  settings.Run();
  settings.Close();
  EXPECT_TRUE(shelltest::WindowEnabled(MainWindow));
  EXPECT_FALSE(pb::IsWindow(settings.Window));

  // Comparing against kWritten checks the prefix, the key order and the blank lines between
  // sections, not just the values.
  EXPECT_EQ(readBytes(designer.cfg()), kWritten);
  EXPECT_EQ(PureBasicDirectory, "/opt/pb/");
  EXPECT_EQ(EnableExplicitOption, "1");
  EXPECT_EQ(Language, "Deutsch");
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 0), "Neues Projekt");
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 4), "Preferences") << "a fixed text";
  // The main window keeps DesignerName as its title whatever the catalog holds.
  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");
  for (int64_t window : builders) {
    EXPECT_GT(pb::WindowWidth(window), 50) << window;
    EXPECT_GT(pb::WindowHeight(window), 50) << window;
  }
}

// Cancel after fill() must leave no preferences file; FileSize returns -1 when the file does not
// exist.
TEST_F(SettingsTest, CancelWritesNothingAndApplyKeepsTheWindow) {
  ASSERT_TRUE(settings.Open(MainWindow));
  fill();
  click(settings.Cancel);
  settings.Run();
  settings.Close();
  EXPECT_EQ(pb::FileSize(designer.cfg()), -1);

  // Apply writes and goes on; the close box then ends the loop.
  SettingsWindow again;
  ASSERT_TRUE(again.Open(MainWindow));
  // With no preferences file, the program row is filled from the designer directory.
  EXPECT_EQ(pb::GetGadgetText(again.RowFields[SettingsWindow::Program]), designer.dir.path())
      << "without a file the program directory is the designer's";
  pb::PostEvent(pb::PB_Event_Gadget, again.Window, again.Apply);
  // HandleEvent returns true while the window should stay open: after Apply it does, and after the
  // close box it returns false.
  EXPECT_TRUE(again.HandleEvent(pb::WaitWindowEvent(0)));
  EXPECT_GT(pb::FileSize(designer.cfg()), 0);
  pb::PostEvent(pb::PB_Event_CloseWindow, again.Window, 0);
  EXPECT_FALSE(again.HandleEvent(pb::WaitWindowEvent(0)));
  // Close is still needed after the loop ends, so that the window is destroyed and the main window
  // enabled again.
  again.Close();
}

// Each browse button shows a requester whose queued answer decides the result; an empty path
// counts as cancelled.
TEST_F(SettingsTest, BrowseButtonsTakeAnAnswerAndKeepTheValueWhenCancelled) {
  ASSERT_TRUE(settings.Open(MainWindow));
  pb::SetGadgetText(settings.RowFields[SettingsWindow::Project], "/old/projects/");
  // The field and the global both hold the old value, so the checks below can show that a cancel
  // changes neither.
  ProjectDirectory = "/old/projects/";
  Queue(RequesterKind::Path, 0, "");
  // The comma operator posts the click first, then WaitWindowEvent(0) fetches that event for
  // HandleEvent.
  ASSERT_TRUE(settings.HandleEvent((click(settings.RowButtons[SettingsWindow::Project]), pb::WaitWindowEvent(0))));
  EXPECT_EQ(pb::AnsweredRequesters().back().title, "Choose your Project Directory");
  EXPECT_EQ(ProjectDirectory, "/old/projects/");
  EXPECT_EQ(pb::GetGadgetText(settings.RowFields[SettingsWindow::Project]), "/old/projects/");

  // A non-empty answer is written both to ImageDirectory and to the image row's field.
  Queue(RequesterKind::Path, 0, "/new/images/");
  settings.HandleEvent((click(settings.RowButtons[SettingsWindow::Image]), pb::WaitWindowEvent(0)));
  EXPECT_EQ(ImageDirectory, "/new/images/");
  EXPECT_EQ(pb::GetGadgetText(settings.RowFields[SettingsWindow::Image]), "/new/images/");

  // The colour picker row asks for a file, not a path, with the "All Files|*.*" pattern.
  Queue(RequesterKind::OpenFile, 0, "/usr/bin/gpick");
  settings.HandleEvent((click(settings.RowButtons[SettingsWindow::ColorPicker]), pb::WaitWindowEvent(0)));
  EXPECT_EQ(pb::AnsweredRequesters().back().title, "Choose your Colour Picker");
  EXPECT_EQ(pb::AnsweredRequesters().back().pattern, "All Files|*.*") << "every file shows";
  EXPECT_EQ(ColorPickerPath, "/usr/bin/gpick");
  EXPECT_TRUE(gtk_widget_get_visible(pb::WindowID(settings.Window))) << "shown again";
  settings.Close();
}

// DesignerDirectory points into a subdirectory that does not exist, so writing Velmora.cfg fails
// on Apply and an "Error" requester names the full path.
TEST_F(SettingsTest, ApplyStopsARunningPickerAndReportsAFileItCannotWrite) {
  DesignerDirectory = designer.dir / "gone/";  // no such directory: the file cannot be written
  ASSERT_TRUE(settings.Open(MainWindow));
  // A process that is still running when Apply is handled; Apply must end it and set
  // ColorPickerProgram back to PickerNotTried.
  ColorPickerProgram = pb::RunProgram("sleep", "30", "", pb::PB_Program_Open);
  const int64_t picker = ColorPickerProgram;
  Queue(RequesterKind::Message, 1);
  settings.HandleEvent((click(settings.Apply), pb::WaitWindowEvent(0)));
  EXPECT_EQ(pb::AnsweredRequesters().back().title, "Error");
  EXPECT_EQ(pb::AnsweredRequesters().back().text, "Error: " + designer.dir / "gone/Velmora.cfg");
  EXPECT_EQ(ColorPickerProgram, PickerNotTried);
  EXPECT_FALSE(pb::IsProgram(picker));
  settings.Close();
}

// rebuilt() sets the record's Text and returns a check of whether the built gadget shows that
// text. Since only a rebuild copies the record to the gadget, the check tells whether the design
// was rebuilt.
TEST_F(SettingsTest, GadgetFontOptionAsksForAFontAndRebuildsTheDesign) {
  // A button whose record changed after it was built: a rebuild shows the
  // record's text.
  NewProject();
  DesignObject* button = designtest::NewGadgetOn(FindFormRecord(CurrentForm), pb::PB_GadgetType_Button, 60, 30);
  ASSERT_NE(button, nullptr);
  const auto rebuilt = [&](const std::string& text) {
    button->Text = text;
    // The text is captured by value so that each returned check keeps its own expected string.
    return [&, text] { return pb::GetGadgetText(button->Number) == text; };
  };
  auto firstRebuild = rebuilt("rebuilt once");
  // Before any rebuild the built button still shows its old text.
  ASSERT_FALSE(firstRebuild());
  ASSERT_TRUE(settings.Open(MainWindow));
  // An accepted font answer (value 1): DejaVu Sans, size 11, bold.
  pb::RequesterAnswer font = shelltest::Answer(RequesterKind::Font, 1);
  font.fontName = "DejaVu Sans";
  font.fontSize = 11;
  font.fontStyle = pb::PB_Font_Bold_Style;
  pb::QueueRequesterAnswer(font);
  // The handler reads the checkbox state, so the state is set before the click is posted.
  pb::SetGadgetState(settings.UseFont, 1);
  settings.HandleEvent((click(settings.UseFont), pb::WaitWindowEvent(0)));
  EXPECT_EQ(UseGadgetFont, "1");
  EXPECT_EQ(BasicUserFont, "DejaVu Sans");
  EXPECT_EQ(BasicUserFontSize, "11");
  // The style is kept both as the word "Bold" and as FlagUserFontStyle 1.
  EXPECT_EQ(BasicUserFontStyle, "Bold");
  EXPECT_EQ(FlagUserFontStyle, 1);
  EXPECT_EQ(GadgetFontName, "DejaVu Sans");
  // The chosen font is loaded under the fixed number DefaultGadget and made the default for new
  // gadgets.
  EXPECT_TRUE(pb::IsFont(fixedfont::DefaultGadget));
  EXPECT_EQ(pb::GetGadgetFont(pb::PB_Default), pb::FontID(fixedfont::DefaultGadget));
  // The summary lines pad "Size:" and "Style:" to one width, e.g. "Size:   11".
  EXPECT_EQ(pb::GetGadgetText(settings.FontText), "DejaVu Sans\nSize:   11\nStyle:  Bold");
  EXPECT_TRUE(gtk_widget_get_visible(pb::GadgetID(settings.FontText)));
  EXPECT_TRUE(firstRebuild()) << "the design is built again with the font";

  // Off again: the font goes, the toolkit's returns.
  auto secondRebuild = rebuilt("rebuilt twice");
  // Unchecking frees the font, clears BasicUserFont and hides the summary text; a default gadget
  // font of nullptr means the toolkit's own font.
  settings.HandleEvent((pb::SetGadgetState(settings.UseFont, 0), click(settings.UseFont), pb::WaitWindowEvent(0)));
  EXPECT_EQ(UseGadgetFont, "0");
  EXPECT_FALSE(pb::IsFont(fixedfont::DefaultGadget));
  EXPECT_EQ(pb::GetGadgetFont(pb::PB_Default), nullptr);
  EXPECT_EQ(BasicUserFont, "");
  EXPECT_FALSE(gtk_widget_get_visible(pb::GadgetID(settings.FontText)));
  EXPECT_TRUE(secondRebuild()) << "the design is built again without the font";

  // A cancelled font requester unchecks the box and rebuilds nothing.
  auto noRebuild = rebuilt("not rebuilt");
  // A font answer of 0 is a cancelled requester: the handler sets the box back to 0 and does not
  // rebuild, so noRebuild stays false.
  Queue(RequesterKind::Font, 0);
  pb::SetGadgetState(settings.UseFont, 1);
  settings.HandleEvent((click(settings.UseFont), pb::WaitWindowEvent(0)));
  EXPECT_EQ(pb::GetGadgetState(settings.UseFont), 0);
  EXPECT_EQ(UseGadgetFont, "0");
  EXPECT_FALSE(noRebuild());
  settings.Close();
}

// The tree has four pages, and selecting an item shows only the page with the same index.
TEST_F(SettingsTest, TreeShowsOnePageAtATime) {
  ASSERT_TRUE(settings.Open(MainWindow));
  // The visibility of each page in settings.Pages, in order.
  auto shown = [&] {
    std::vector<bool> v;
    for (int64_t page : settings.Pages) v.push_back(gtk_widget_get_visible(pb::GadgetID(page)));
    return v;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  // Item 2, "Directories & Programs", is the third page.
  pb::SetGadgetState(settings.Tree, 2);
  settings.HandleEvent((click(settings.Tree), pb::WaitWindowEvent(0)));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(pb::GetGadgetItemText(settings.Tree, 2), "Directories & Programs");
  settings.Close();
}
