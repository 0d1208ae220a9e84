// The designer's start-up: the language, the windows at their places, the
// new project it begins with, and the program's exit without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "codegen/code_viewer.h"
#include "editor/mouse_editing.h"
#include "editor/records.h"
#include "editor/toolbox_gadgets.h"
#include "model/catalogs.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "shell/designer.h"
#include "shell/main_menu_items.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using shelltest::DesignerDir;

namespace {

// A catalog whose slot 149 (New Project) and 81 (Gadgets) are translated.
std::string catalog(const std::string& newProject, const std::string& gadgets) {
  std::string text = "CatalogFile\nh2\nh3\nh4\n\n";
  for (int slot = 1; slot <= 222; ++slot)
    text += (slot == txt::MenuNewProject ? newProject : slot == txt::GadgetsTitle ? gadgets : Lng[slot]) + "\n";
  return text;
}

class StartupTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    InstallDesignerParts();
    LoadBuiltinTexts();
  }
  void TearDown() override { Parts() = DesignerParts{}; }
};

// The designer run as a program keeps its preferences beside the program,
// which every test program run at the same time shares (ctest runs tests
// in parallel): one run's file would spare the next its language chooser.
// Held while the designer runs and its file is removed again.
class BesideTheProgram {
 public:
  BesideTheProgram() : fd_(open(VELMORA_BIN "/designer-program-test.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~BesideTheProgram() {
    if (fd_ >= 0) close(fd_);
  }
  BesideTheProgram(const BesideTheProgram&) = delete;
  BesideTheProgram& operator=(const BesideTheProgram&) = delete;

 private:
  int fd_;
};

}  // namespace

TEST_F(StartupTest, WindowsStandOneBelowTheOtherAtTheLeftEdge) {
  designer.writeCfg();
  ASSERT_TRUE(DesignerStartup());
  guitest::Pump(100);

  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");
  EXPECT_NE(gtk_window_get_icon(GTK_WINDOW(pb::WindowID(MainWindow))), nullptr);
  struct {
    int64_t window, width, height;
  } stack[] = {
      {MainWindow, 350, 80}, {GadgetsWindow, 350, 160}, {PropertiesWindow, 350, 335}, {ObjectTreeWindow, 350, 280}};
  int64_t y = 0;
  for (const auto& w : stack) {
    SCOPED_TRACE(w.window);
    EXPECT_EQ(pb::WindowX(w.window), 0);
    EXPECT_EQ(pb::WindowY(w.window), y);
    EXPECT_EQ(pb::WindowWidth(w.window), w.width);
    EXPECT_EQ(pb::WindowHeight(w.window), w.height);
    y += pb::WindowHeight(w.window, pb::PB_Window_FrameCoordinate) + 1;
  }
  EXPECT_GT(pb::WindowHeight(MainWindow, pb::PB_Window_FrameCoordinate), 80) << "menu and toolbar around the area";
  pb::ExamineDesktops();
  EXPECT_EQ(pb::WindowX(CodeViewerWindow), pb::DesktopWidth(0) / 2 - 400);
  EXPECT_EQ(pb::WindowY(CodeViewerWindow), pb::DesktopHeight(0) - 350);
  EXPECT_FALSE(gtk_widget_get_visible(pb::WindowID(CodeViewerWindow))) << "the code viewer waits for its command";

  // The properties window belongs to the main window; the code viewer is a
  // window of its own, so that minimising it leaves the others.
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(pb::WindowID(PropertiesWindow))),
            GTK_WINDOW(pb::WindowID(MainWindow)));
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(pb::WindowID(CodeViewerWindow))), nullptr);
  // The designer begins with a new project: one form, built and current.
  ASSERT_EQ(pb::ListSize(DesignObjects), 1);
  ASSERT_NE(FindFormRecord(100), nullptr);
  EXPECT_EQ(FindFormRecord(100)->Name, "Form_100");
  EXPECT_EQ(CurrentForm, 100);
  EXPECT_TRUE(pb::IsWindow(100));
  for (int64_t window : BuilderWindows) EXPECT_FALSE(pb::IsWindow(window)) << "a builder is made when first shown";

  // The toolbox: one image per kind, 160 up, each knowing its kind.
  ASSERT_EQ(pb::ListSize(GadgetKinds), 32);
  int64_t gadget = FirstToolboxGadget;
  for (const GadgetKind& kind : GadgetKinds) {
    ASSERT_TRUE(pb::IsGadget(gadget)) << gadget;
    EXPECT_EQ(pb::GadgetType(gadget), pb::PB_GadgetType_Image);
    EXPECT_EQ(pb::GetGadgetData(gadget), gadget - FirstToolboxGadget) << "the kind's index";
    gchar* tip = gtk_widget_get_tooltip_text(pb::GadgetID(gadget));
    EXPECT_STREQ(tip, kind.Command.c_str());
    g_free(tip);
    ++gadget;
  }
  EXPECT_FALSE(pb::IsGadget(FirstToolboxGadget + 32));
  EXPECT_EQ(pb::GadgetX(FirstToolboxGadget + 31), 2 + 37 * 4);
  EXPECT_EQ(pb::GadgetY(FirstToolboxGadget + 31), 92);

  // The main menu and the fixed images.
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 0), "New Project");
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 4), "Preferences");
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 16), "Refresh All        ");
  for (int64_t image = 3; image <= 24; ++image) EXPECT_TRUE(pb::IsImage(image)) << image;
  EXPECT_EQ(pb::ImageWidth(fixedimage::Default), 16);
  for (int shape = 1; shape <= 9; ++shape) EXPECT_NE(DesignCursors[shape], nullptr) << shape;
}

TEST_F(StartupTest, FirstStartAsksForTheLanguageAndKeepsTheChoice) {
  testutil::writeBytes(designer.dir / "Language_Deutsch.catalog", catalog("&Neues Projekt", "Gadgets DE"));
  testutil::writeBytes(designer.dir / "Language_Zulu.catalog", catalog("&Iphrojekthi", "Zulu"));
  auto ok = shelltest::ClickWhenShown("Sprache wählen ", "OK");
  ASSERT_TRUE(DesignerStartup());
  EXPECT_TRUE(ok->done()) << "the chooser was shown";
  EXPECT_EQ(Language, "Deutsch") << "OK takes the first name";
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 0), "Neues Projekt");
  EXPECT_EQ(pb::GetMenuItemText(MainMenu, 4), "Preferences");
  EXPECT_EQ(pb::GetWindowTitle(GadgetsWindow), "Gadgets DE");
  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");
  // Kept for the next start, which then asks no more.
  EXPECT_EQ(LanguageSetting, "Deutsch");
  EXPECT_EQ(PickStartupLanguage(designer.dir.path(), designer.cfg()), "Deutsch");
}

TEST_F(StartupTest, LanguageFromThePreferencesAndEnglishForABadCatalog) {
  testutil::writeBytes(designer.dir / "Language_Deutsch.catalog", catalog("&Neues Projekt", "Gadgets DE"));
  testutil::writeBytes(designer.dir / "Language_Broken.catalog", " CatalogFile\nnot a catalog\n");
  designer.writeCfg("[VL_General]\nVL_Language = Broken\n[VL_Directories]\nPro_Directory = /Deutsch/\n");
  ASSERT_TRUE(DesignerStartup());
  EXPECT_EQ(Language, "Broken");
  EXPECT_EQ(Lng[txt::MenuNewProject], "&New Project") << "an unusable catalog leaves the English texts";
  EXPECT_EQ(pb::GetWindowTitle(GadgetsWindow), "Gadgets");
}

TEST_F(StartupTest, APreferencesFileThatIsAPipeIsNamedAndTheDefaultsTaken) {
  // Read blindly, a FIFO without a writer would hold the start for ever.
  ASSERT_EQ(mkfifo(designer.cfg().c_str(), 0600), 0);
  pb::ResetRequesterAnswers();
  shelltest::Queue(pb::RequesterKind::Message, pb::PB_MessageRequester_Ok);
  ASSERT_TRUE(DesignerStartup());
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Error");
  EXPECT_EQ(pb::AnsweredRequesters()[0].text,
            designer.cfg() + " is not a regular file (it is a directory, a pipe or a device) and was not read.");
  EXPECT_EQ(ProgramDirectory, DesignerDirectory) << "the start-up default";
  EXPECT_EQ(pb::GetWindowTitle(MainWindow), "Velmora");
}

TEST_F(StartupTest, ACatalogWithoutEndIsNamedAndTheEnglishTextsStay) {
  const std::string catalog = designer.dir / "Language_Zero.catalog";
  ASSERT_EQ(symlink("/dev/zero", catalog.c_str()), 0);
  designer.writeCfg("[VL_General]\nVL_Language = Zero\n");
  pb::ResetRequesterAnswers();
  shelltest::Queue(pb::RequesterKind::Message, pb::PB_MessageRequester_Ok);
  ASSERT_TRUE(DesignerStartup());
  EXPECT_EQ(Language, "Zero");
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters()[0].text,
            catalog + " is not a regular file (it is a directory, a pipe or a device) and was not read.");
  EXPECT_EQ(Lng[txt::MenuNewProject], "&New Project");
  EXPECT_EQ(pb::GetWindowTitle(GadgetsWindow), "Gadgets");
}

TEST(DesignerProgram, EveryPartFillsItsSlots) {
  Parts() = DesignerParts{};
  InstallDesignerParts();
  EXPECT_EQ(EmptyPartSlots(Parts()), std::vector<std::string>{});
  Parts() = DesignerParts{};
}

TEST(DesignerProgram, WithoutADisplayItSaysWhyAndFails) {
  const std::string command = "env -u DISPLAY " + std::string(VELMORA_BIN) + "/Velmora 2>&1";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, out)) text += buffer;
  const int status = pclose(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
  EXPECT_NE(text.find("Velmora: cannot open the display"), std::string::npos) << text;
}

TEST(DesignerProgram, RunsUntilExitIsAnsweredNo) {
  ASSERT_TRUE(shelltest::StartGui()) << "no display";
  const BesideTheProgram alone;
  Parts() = DesignerParts{};
  // Beside the test program there is no preferences file: the chooser comes
  // first (OK takes the first of the catalogs delivered there), then the
  // designer runs. Once it is up and has a change, Exit twice: Cancel keeps
  // it running, No ends it.
  auto chooser = shelltest::ClickWhenShown("Sprache wählen ", "OK");
  g_timeout_add(
      20,
      [](gpointer) -> gboolean {
        if (DesignCursors[1] == nullptr) return TRUE;  // start-up not done yet
        SetProjectModified(true);
        pb::PostEvent(pb::PB_Event_Menu, MainWindow, mainitem::Exit);
        pb::PostEvent(pb::PB_Event_Menu, MainWindow, 99);  // no such item
        pb::PostEvent(pb::PB_Event_Menu, MainWindow, mainitem::Exit);
        return FALSE;
      },
      nullptr);
  shelltest::Queue(pb::RequesterKind::Message, pb::PB_MessageRequester_Cancel);
  shelltest::Queue(pb::RequesterKind::Message, pb::PB_MessageRequester_No);
  char name[] = "gui_tests";
  char* args[] = {name, nullptr};
  EXPECT_EQ(DesignerMain(1, args), 0);
  EXPECT_TRUE(chooser->done());
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
  EXPECT_EQ(pb::AnsweredRequesters().size(), 2u);
  EXPECT_EQ(Quit, 1);
  // The language chosen at the first start is kept; nothing else is
  // written, at exit neither.
  const std::string preferences = DesignerPreferencesFile();
  const int64_t written = pb::FileSize(preferences);
  const std::string picked = PickStartupLanguage(DesignerDirectory, preferences);
  pb::DeleteFile(preferences);  // the next test starts without it again
  EXPECT_GT(written, 0) << "the chosen language is written at start-up";
  EXPECT_EQ(picked, Language);
  EXPECT_FALSE(Language.empty());
}

TEST(DesignerProgram, ASaveBeyondTheFileSizeLimitIsReportedAndTheDesignerRunsOn) {
  ASSERT_TRUE(shelltest::StartGui()) << "no display";
  const BesideTheProgram alone;
  Parts() = DesignerParts{};
  pb::ResetRequesterAnswers();
  testutil::TempDir dir;
  static std::string project;
  project = dir / "project.pbx";
  testutil::writeBytes(project, "old");
  auto chooser = shelltest::ClickWhenShown("Sprache wählen ", "OK");
  // Once the designer runs: a file-size limit far below any project, Save
  // Project As, then Exit.
  g_timeout_add(
      20,
      [](gpointer) -> gboolean {
        if (DesignCursors[1] == nullptr) return TRUE;
        struct rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
        pb::PostEvent(pb::PB_Event_Menu, MainWindow, mainitem::SaveProjectAs);
        pb::PostEvent(pb::PB_Event_Menu, MainWindow, mainitem::Exit);
        return FALSE;
      },
      nullptr);
  shelltest::Queue(pb::RequesterKind::SaveFile, 0, project);
  shelltest::Queue(pb::RequesterKind::Message, pb::PB_MessageRequester_Ok);
  char name[] = "gui_tests";
  char* args[] = {name, nullptr};
  const int code = DesignerMain(1, args);
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
  pb::DeleteFile(DesignerPreferencesFile());  // the next test starts without it again
  EXPECT_EQ(code, 0) << "the designer ran until Exit";
  EXPECT_TRUE(chooser->done());
  ASSERT_EQ(pb::AnsweredRequesters().size(), 2u);
  EXPECT_EQ(pb::AnsweredRequesters()[1].text, Lng[txt::CannotCreateProject] + project);
  EXPECT_EQ(testutil::readBytes(project), "old");
  int64_t hidden = 0;
  if (pb::ExamineDirectory(0, dir.path(), ".*")) {
    while (pb::NextDirectoryEntry(0)) ++hidden;
    pb::FinishDirectory(0);
  }
  EXPECT_EQ(hidden, 0) << "no cut scratch file is left";
}
