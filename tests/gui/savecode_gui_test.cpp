// Save Code in the designer: the "Select Options" window and the command
// with its requesters and message boxes.
#include <gtest/gtest.h>

#include "../unit/temp_dir.h"
#include "codegen/save_code_gui.h"
#include "gui_test_support.h"
#include "platform/files.h"
#include "platform/requesters.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"

namespace {

using guitest::Answer;

// Setup opens MainWindow as the dialog's parent and resets the requester answers so earlier queues
// are not consumed. Teardown also clears DesignObjects.
class SaveCodeGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    LoadBuiltinTexts();
    ASSERT_TRUE(pb::OpenWindow(MainWindow, 10, 10, 300, 200, "main", pb::PB_Window_SystemMenu));
    pb::ResetRequesterAnswers();
    guitest::Drain();
  }
  void TearDown() override {
    pb::CloseWindow(MainWindow);
    pb::ResetRequesterAnswers();
    pb::ClearList(DesignObjects);
  }
};

TEST_F(SaveCodeGuiTest, OptionsWindowGrowsWithItsTextsAndAnswersTheChosenOption) {
  SaveOptionsDialog dialog;
  ASSERT_TRUE(dialog.Open(0));
  EXPECT_EQ(pb::GetWindowTitle(dialog.Window), "Select Options");
  // The first option starts selected.
  EXPECT_EQ(pb::GetGadgetState(dialog.Options[0]), 1);
  EXPECT_EQ(pb::GetGadgetText(dialog.Options[3]), "Overwrite existing Code File");
  const int64_t w = pb::GadgetWidth(dialog.Options[0]);
  // The layout derives from the option width w, e.g. w = 200 gives a 230-wide window, a 220-wide
  // container and OK at x 70.
  EXPECT_EQ(pb::WindowWidth(dialog.Window), w + 30);
  EXPECT_EQ(pb::GadgetWidth(dialog.Container), w + 20);
  EXPECT_EQ(pb::GadgetX(dialog.Ok), w / 2 - 30);

  // The third option chosen and OK: answer 3, the main window enabled again.
  pb::SetGadgetState(dialog.Options[2], 1);
  // This event names window 0 and gadget 999; Run ignores it and reaches the OK event.
  pb::PostEvent(pb::PB_Event_Gadget, 0, 999);  // not the dialog's: dropped
  pb::PostEvent(pb::PB_Event_Gadget, dialog.Window, dialog.Ok);
  // Run returns the chosen option counting from 1, so Options[2] gives 3, and the dialog window is
  // closed.
  EXPECT_EQ(dialog.Run(0), 3);
  EXPECT_FALSE(pb::IsWindow(dialog.Window));
  // Disabling a window makes its content insensitive, not the toplevel.
  EXPECT_TRUE(gtk_widget_get_sensitive(gtk_bin_get_child(GTK_BIN(pb::WindowID(MainWindow)))));

  // A long translation: the window grows so the text fits.
  const std::string english = Lng[txt::UpdateWithLoop];
  // A 120-character text forces the window past 400 pixels. The English text is restored so later
  // tests see it.
  Lng[txt::UpdateWithLoop] = std::string(120, 'W');
  SaveOptionsDialog wide;
  ASSERT_TRUE(wide.Open(0));
  EXPECT_GT(pb::WindowWidth(wide.Window), 400);
  EXPECT_GE(pb::GadgetWidth(wide.Options[2]), pb::GadgetWidth(wide.Options[2], pb::PB_Gadget_RequiredSize));
  Lng[txt::UpdateWithLoop] = english;

  // The close box: answer 0, kept in SaveChoice by SelectSaveOptions.
  pb::PostEvent(pb::PB_Event_CloseWindow, wide.Window, 0);
  EXPECT_EQ(wide.Run(0), 0);
}

TEST_F(SaveCodeGuiTest, CommandAsksThroughTheRequestersAndWritesTheFile) {
  testutil::TempDir dir;
  ProjectDirectory = dir.path();
  ImageDirectory = dir.path();
  DontCreateEventLoop = "0";
  // The project holds a single form, number 100, with no gadgets.
  DesignObject* form = pb::AddElement(DesignObjects);
  form->Kind = KindForm, form->Name = "Form_100", form->Number = 100, form->Width = 300, form->Height = 200;

  // No gadgets: the question comes once; No writes nothing.
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::SaveFile, dir / "gui.pb"));
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, ""));
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::Message, "", pb::PB_MessageRequester_No));
  SaveCode(std::string());
  // A size of -1 means no file was written.
  EXPECT_EQ(pb::FileSize(dir / "gui.pb"), -1);
  const auto& asked = pb::AnsweredRequesters();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].title, "Save Code");
  // The suggested file name lies in the project directory.
  EXPECT_EQ(asked[0].text, dir / "Velmora_01.pb");
  EXPECT_EQ(asked[0].pattern, "PB-File (*.pb *.pbi)|*.pb;*.pbi");
  EXPECT_EQ(asked[1].title, "Select Program Icon");
  EXPECT_EQ(asked[1].pattern, "Image (*.png)|*.png");
  EXPECT_EQ(asked[2].title, "Information");
  EXPECT_EQ(asked[2].text, "No gadgets have been defined. Continue anyway?");
  EXPECT_EQ(asked[2].flags, pb::PB_MessageRequester_YesNo);

  pb::ResetRequesterAnswers();
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::SaveFile, dir / "gui.pb"));
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, ""));
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::Message, "", pb::PB_MessageRequester_Yes));
  SaveCode(std::string());
  // All three queued answers were consumed.
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
  EXPECT_NE(testutil::readBytes(dir / "gui.pb").find("Procedure Open_Form_100()"), std::string::npos);
  // CodeFile remembers where the code was saved.
  EXPECT_EQ(CodeFile, dir / "gui.pb");
}

}  // namespace
