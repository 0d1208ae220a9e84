// The About window, the language chooser, the re-texting of the tool
// windows and the property panel's "Update Form" button.
#include <gtest/gtest.h>

#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "editor/toolbox_gadgets.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "shell/language_gui.h"
#include "model/fixed_numbers.h"
#include "model/text_slots.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using shelltest::DesignerDir;

namespace {

// Each test gets its own designer directory and an open main window; Drain discards the events
// that opening the main window queued.
class WindowsTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    LoadBuiltinTexts();
    ASSERT_TRUE(OpenMainWindow());
    guitest::Drain();
  }
  // Some tests overwrite Lng entries, so the built-in texts are loaded again for the next test.
  void TearDown() override { LoadBuiltinTexts(); }
};

}  // namespace

// The About window's base size is 400 x 340 with OK at y 305; a longer text adds height, and OK
// moves down by the same amount.
TEST_F(WindowsTest, AboutShowsItsTextModallyAndGrowsForLongTexts) {
  AboutWindow about;
  ASSERT_TRUE(about.Open(MainWindow));
  EXPECT_EQ(pb::GetWindowTitle(about.Window), "About Velmora");
  EXPECT_EQ(pb::WindowWidth(about.Window), 400);
  EXPECT_EQ(pb::WindowHeight(about.Window), 340);
  EXPECT_EQ(pb::GadgetY(about.Ok), 305);
  const std::string text = pb::GetGadgetText(about.Editor);
  // rfind with start 0 checks a prefix: the text begins with "Velmora", a carriage return and the
  // tagline.
  EXPECT_EQ(text.rfind("Velmora\r" + Lng[txt::AboutTagline], 0), 0u) << text;
  EXPECT_NE(text.find("Version 1.2.0  x64 (20.08.2015)"), std::string::npos);
  EXPECT_EQ(pb::GetGadgetFont(about.Editor), pb::FontID(0)) << "the text has its font, number 0";
  EXPECT_NE(pb::FontID(0), nullptr);

  // Events of other windows are dropped while it is open, not kept.
  pb::PostEvent(pb::PB_Event_Menu, MainWindow, 6);
  pb::PostEvent(pb::PB_Event_Gadget, about.Window, about.Ok);
  about.Run(MainWindow);
  EXPECT_FALSE(pb::IsWindow(about.Window));
  EXPECT_TRUE(shelltest::WindowEnabled(MainWindow));
  for (int64_t e = pb::WindowEvent(); e != 0; e = pb::WindowEvent()) EXPECT_NE(e, pb::PB_Event_Menu);

  // A long translation makes the window taller.
  Lng[txt::AboutStory6] = std::string(300, 'x');
  AboutWindow tall;
  ASSERT_TRUE(tall.Open(MainWindow));
  // The growth is checked to be 1 more than a multiple of 19, e.g. 20 or 39; OK's y grows by the
  // same amount.
  const int64_t growth = pb::WindowHeight(tall.Window) - 340;
  EXPECT_GT(growth, 0);
  EXPECT_EQ((growth - 1) % 19, 0) << growth;
  EXPECT_EQ(pb::GadgetY(tall.Ok), 305 + growth);
  // The close box also ends the About window's Run.
  pb::PostEvent(pb::PB_Event_CloseWindow, tall.Window, 0);
  tall.Run(MainWindow);
  EXPECT_FALSE(pb::IsWindow(tall.Window));
}

// The catalogs are written unsorted but offered in sorted order as options 501 to 504. For four
// options the window is 2 * 35 + 65 = 135 high, with option 503 at x 135 and 504 at y 40.
TEST_F(WindowsTest, ChooserOffersTheCatalogsSortedAndTakesTheChosenOne) {
  for (const char* name : {"Zulu", "Deutsch", "Italiano", "English"})
    testutil::writeBytes(designer.dir / ("Language_" + std::string(name) + ".catalog"), "CatalogFile\n");
  LanguageChooser chooser;
  ASSERT_TRUE(chooser.Open(designer.dir.path()));
  EXPECT_EQ(pb::GetWindowTitle(chooser.Window), "Sprache wählen ");
  EXPECT_EQ(pb::WindowHeight(chooser.Window), 2 * 35 + 65);
  ASSERT_EQ(chooser.Options, (std::vector<int64_t>{501, 502, 503, 504}));
  const char* sorted[] = {"Deutsch", "English", "Italiano", "Zulu"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pb::GetGadgetText(501 + i), sorted[i]);
  EXPECT_EQ(pb::GadgetX(503), 135);
  EXPECT_EQ(pb::GadgetY(504), 40);
  // The first option is selected when the window opens, so OK without a choice takes "Deutsch".
  EXPECT_EQ(pb::GetGadgetState(501), 1) << "the first is chosen from the start";
  EXPECT_FALSE(gtk_widget_get_visible(pb::GadgetID(chooser.NoCatalogText)));

  // Language is cleared so the result can only come from the chooser; option 503 is "Italiano",
  // third in sorted order.
  Language = "";
  pb::SetGadgetState(503, 1);
  pb::PostEvent(pb::PB_Event_Gadget, chooser.Window, chooser.Ok);
  chooser.Run();
  EXPECT_EQ(Language, "Italiano");
  EXPECT_FALSE(pb::IsWindow(chooser.Window));

  // The close box chooses nothing.
  LanguageChooser closed;
  ASSERT_TRUE(closed.Open(designer.dir.path()));
  pb::PostEvent(pb::PB_Event_CloseWindow, closed.Window, 0);
  closed.Run();
  EXPECT_EQ(Language, "Italiano");

  // Without catalogs it says so, and OK keeps the built-in texts.
  LanguageChooser none;
  // A path holding no catalogs: no options, and the "No Language File" text is shown.
  ASSERT_TRUE(none.Open(designer.dir / "empty/"));
  EXPECT_TRUE(none.Options.empty());
  EXPECT_TRUE(gtk_widget_get_visible(pb::GadgetID(none.NoCatalogText)));
  EXPECT_EQ(pb::GetGadgetText(none.NoCatalogText), "No Language File (.catalog) found!");
  Language = "";
  pb::PostEvent(pb::PB_Event_Gadget, none.Window, none.Ok);
  none.Run();
  // OK with no options leaves Language empty, so the built-in texts stay.
  EXPECT_EQ(Language, "");
}

// ApplyLanguage retexts only windows that exist, so the properties window and its gadgets are
// built here by hand with the numbers from panel.
TEST_F(WindowsTest, ApplyLanguageRetextsTheWindowsThatExist) {
  OpenGadgetsWindow(MainWindow);
  OpenObjectTreeWindow(MainWindow);
  // A property panel as its part builds it: panel 76 with five tabs, list
  // 110 with a column, label 77.
  pb::OpenWindow(PropertiesWindow, 0, 300, 350, 335, "Properties");
  // Five tabs, because the Colours text goes to tab index 4.
  pb::PanelGadget(panel::kPanel, 0, 0, 350, 300);
  for (int i = 0; i < 5; ++i) pb::AddGadgetItem(panel::kPanel, -1, "tab");
  pb::CloseGadgetList();
  pb::ListIconGadget(panel::kChildList, 0, 0, 300, 100, "old", 100);
  pb::TextGadget(panel::kIdentLabel, 0, 0, 50, 20, "old");

  Lng[txt::GadgetsTitle] = "Werkzeuge";
  Lng[txt::GadgetList] = "Liste";
  Lng[txt::ViewerTitle] = "Baum";
  Lng[txt::Properties] = "Eigenschaften";
  Lng[txt::Colours] = "Farben";
  Lng[txt::ColumnsItems] = "Spalten";
  Lng[txt::Ident] = "Name";
  ApplyLanguage();
  EXPECT_EQ(pb::GetWindowTitle(GadgetsWindow), "Werkzeuge");
  EXPECT_EQ(pb::GetGadgetItemText(ToolboxPanel, 0), "Liste");
  EXPECT_EQ(pb::GetWindowTitle(ObjectTreeWindow), "Baum");
  EXPECT_EQ(pb::GetWindowTitle(PropertiesWindow), "Eigenschaften");
  EXPECT_EQ(pb::GetGadgetItemText(panel::kPanel, 4), "Farben");
  // Item index -1 reads the list's column header.
  EXPECT_EQ(pb::GetGadgetItemText(panel::kChildList, -1), "Spalten") << "the column header";
  EXPECT_EQ(pb::GetGadgetText(panel::kIdentLabel), "Name");
  // The main window title is DesignerName, not a catalog text, so it does not change.
  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");
}

// DrawUpdateFormButton gives Add and Delete one width, at least Delete's required size, places
// them 15 below the list (5 + 250 + 15 = 270), and leaves a 5 gap: Delete at 5 + w + 5.
TEST_F(WindowsTest, UpdateFormButtonsShareTheListWidth) {
  pb::OpenWindow(PropertiesWindow, 0, 300, 350, 335, "Properties");
  pb::ListIconGadget(panel::kChildList, 5, 5, 300, 250, "Columns - Items", 100);
  pb::ButtonGadget(panel::kAddItemButton, 0, 0, 10, 10, "Add");
  pb::ButtonGadget(panel::kDeleteItemButton, 0, 0, 10, 10, "Delete");
  pb::CanvasGadget(panel::kUpdateFormCanvas, 5, 300, 200, 30);
  DrawUpdateFormButton();
  const int64_t w = pb::GadgetWidth(panel::kAddItemButton);
  EXPECT_EQ(pb::GadgetWidth(panel::kDeleteItemButton), w);
  EXPECT_GE(w, pb::GadgetWidth(panel::kDeleteItemButton, pb::PB_Gadget_RequiredSize));
  EXPECT_EQ(pb::GadgetX(panel::kAddItemButton), 5);
  EXPECT_EQ(pb::GadgetY(panel::kAddItemButton), 270);
  EXPECT_EQ(pb::GadgetX(panel::kDeleteItemButton), w + 10);

  // Long texts: at most half the list's width less 5.
  pb::SetGadgetText(panel::kDeleteItemButton, std::string(80, 'W'));
  DrawUpdateFormButton();
  EXPECT_EQ(pb::GadgetWidth(panel::kAddItemButton), (300 - 5) / 2);
  EXPECT_EQ(pb::GadgetWidth(panel::kDeleteItemButton), (300 - 5) / 2);
}
