// The property panel's requesters: image files for image gadgets and form
// backgrounds, and fonts. Answered through the runtime's requester seam.
#include "../unit/temp_dir.h"
#include "panel_test_support.h"

using namespace paneltest;

namespace {

const std::string kPng = std::string(VELMORA_FIXTURES) + "/../../src/resources/icons/button.png";

struct ImageFiles {
  testutil::TempDir chosen, images;
  ImageFiles() {
    testutil::writeBytes(chosen / "pic.png", testutil::readBytes(kPng));
    // Backgrounds are asked for as BMP; the toolkit tells images by content.
    testutil::writeBytes(chosen / "back.bmp", testutil::readBytes(kPng));
    ImageDirectory = images.path();
  }
};

pb::RequesterAnswer fontAnswer(const std::string& name, int64_t size, int64_t style) {
  pb::RequesterAnswer a = Answer(pb::RequesterKind::Font, "", 1);
  a.fontName = name;
  a.fontSize = size;
  a.fontStyle = style;
  return a;
}

}  // namespace

TEST_F(PanelGuiTest, ImageGadgetTakesACopiedImageAndLosesItWhenCancelled) {
  ImageFiles files;
  DesignObject* image = Add(9);
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(Enabled(kImage1Button));

  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, files.chosen / "pic.png"));
  Click(kImage1Button);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);  // no "Load Image" message either
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Select Image");
  EXPECT_EQ(pb::AnsweredRequesters()[0].pattern, "Image Files (*.png, *.jpg)|*.png;*.jpg");
  EXPECT_EQ(testutil::readBytes(files.images / "pic.png"), testutil::readBytes(kPng));
  EXPECT_EQ(image->ImageFile, "pic.png");
  EXPECT_EQ(image->Image, 1);  // Image_0
  EXPECT_EQ(pb::GetGadgetText(kImage1Field), "pic.png");
  EXPECT_TRUE(pb::IsGadget(image->Number));

  // The image directory's own file chosen again: left whole.
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, files.images / "pic.png"));
  Click(kImage1Button);
  EXPECT_EQ(testutil::readBytes(files.images / "pic.png"), testutil::readBytes(kPng));
  EXPECT_EQ(image->ImageFile, "pic.png");

  // A copy that fails is told, and the gadget keeps its image.
  ImageDirectory = files.images / "missing/";
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, files.chosen / "pic.png"));
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::Message, "", 1));
  Click(kImage1Button);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 4u);
  EXPECT_EQ(pb::AnsweredRequesters()[3].kind, pb::RequesterKind::Message);
  EXPECT_NE(pb::AnsweredRequesters()[3].text.find("pic.png"), std::string::npos);
  EXPECT_EQ(image->ImageFile, "pic.png");
  ImageDirectory = files.images.path();

  // Cancelled: the way to take the image away.
  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, ""));
  Click(kImage1Button);
  EXPECT_EQ(image->ImageFile, "");
  EXPECT_EQ(pb::GetGadgetText(kImage1Field), "");
}

TEST_F(PanelGuiTest, FormBackgroundIsChosenKeptOnCancelAndDeleted) {
  ImageFiles files;
  DesignObject* onForm = Add(1);
  ASSERT_NE(onForm, nullptr);
  ShowObjectProperties(form);
  // Opening the Images tab is a change: it enables the background row.
  pb::SetActiveWindow(kWindow);
  gtk_notebook_set_current_page(GTK_NOTEBOOK(pb::GadgetID(kPanel)), kTabImages);
  Loop();
  ASSERT_TRUE(Enabled(kBackgroundButton));

  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, files.chosen / "back.bmp"));
  Click(kBackgroundButton);
  EXPECT_EQ(pb::AnsweredRequesters().back().pattern, "Image Files (*.bmp)|*.bmp");
  EXPECT_EQ(form->ImageFile, "back.bmp");
  EXPECT_EQ(form->Image, 1);  // Form_100
  EXPECT_EQ(pb::GetGadgetText(kBackgroundField), "back.bmp");
  EXPECT_TRUE(pb::IsWindow(form->Number));
  EXPECT_TRUE(pb::IsGadget(onForm->Number));  // the form's gadgets are made again with it

  pb::QueueRequesterAnswer(Answer(pb::RequesterKind::OpenFile, ""));
  Click(kBackgroundButton);
  EXPECT_EQ(form->ImageFile, "back.bmp");
  EXPECT_EQ(pb::GetGadgetText(kBackgroundField), "back.bmp");

  Click(kBackgroundDeleteButton);
  EXPECT_EQ(form->ImageFile, "");
  EXPECT_EQ(pb::GetGadgetText(kBackgroundField), "");
  EXPECT_TRUE(pb::IsGadget(onForm->Number));

  // A gadget has no background: the button does nothing for it.
  DesignObject* button = Add(1);
  ASSERT_NE(button, nullptr);
  const size_t asked = pb::AnsweredRequesters().size();
  Click(kBackgroundButton);
  EXPECT_EQ(pb::AnsweredRequesters().size(), asked);
}

TEST_F(PanelGuiTest, FontsAreSharedChosenByTheirWholeRowAndFreedWhenUnused) {
  DesignObject* first = Add(1);
  DesignObject* second = Add(1, 200, 200);
  ASSERT_TRUE(first && second);

  ShowObjectProperties(first);
  pb::QueueRequesterAnswer(fontAnswer("DejaVu Sans", 12, 1));
  Click(kNewFontButton);
  ASSERT_EQ(pb::ListSize(FontEntries), 1);
  EXPECT_EQ(first->Font, 260);
  EXPECT_TRUE(pb::IsFont(260));
  EXPECT_EQ(BasicUserFont, "DejaVu Sans");
  EXPECT_EQ(BasicUserFontStyle, "Bold");
  EXPECT_EQ(pb::GetGadgetText(kFontCombo), "DejaVu Sans, 12, Bold");

  // The same font for another gadget: the same entry.
  ShowObjectProperties(second);
  pb::QueueRequesterAnswer(fontAnswer("DejaVu Sans", 12, 1));
  Click(kNewFontButton);
  EXPECT_EQ(pb::ListSize(FontEntries), 1);
  EXPECT_EQ(second->Font, 260);

  // Sizes 1 and 10, "Bold" and "Bold, Italic": picked by the whole row.
  pb::QueueRequesterAnswer(fontAnswer("DejaVu Sans", 1, 1));
  Click(kNewFontButton);
  pb::QueueRequesterAnswer(fontAnswer("DejaVu Sans", 10, 1));
  Click(kNewFontButton);
  pb::QueueRequesterAnswer(fontAnswer("DejaVu Sans", 10, 3));
  Click(kNewFontButton);
  ASSERT_EQ(pb::ListSize(FontEntries), 4);
  for (const char* row : {"DejaVu Sans, 10, Bold", "DejaVu Sans, 10, Bold, Italic", "DejaVu Sans, 1, Bold"}) {
    pb::SetGadgetText(kFontCombo, row);
    Click(kSelectFontButton);
    const FontEntry* chosen = nullptr;
    for (const FontEntry& f : FontEntries)
      if (f.Number == second->Font) chosen = &f;
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(FontRowText(*chosen), row);
  }
  const int64_t before = second->Font;
  pb::SetGadgetText(kFontCombo, "DejaVu Sans, 11, Bold");  // no such font
  Click(kSelectFontButton);
  EXPECT_EQ(second->Font, before);

  // Cancel: the font stays while another gadget uses it.
  pb::SetGadgetText(kFontCombo, "DejaVu Sans, 12, Bold");
  Click(kSelectFontButton);
  ASSERT_EQ(second->Font, 260);
  Click(kCancelFontButton);
  EXPECT_EQ(second->Font, 0);
  EXPECT_TRUE(pb::IsFont(260));
  ShowObjectProperties(first);
  Click(kCancelFontButton);
  EXPECT_FALSE(pb::IsFont(260));
  for (const FontEntry& f : FontEntries) EXPECT_NE(f.Number, 260);
  ASSERT_EQ(pb::CountGadgetItems(kFontCombo), pb::ListSize(FontEntries)) << "the list lost the freed font";
  EXPECT_EQ(pb::GetGadgetState(kFontCombo), pb::ListSize(FontEntries) - 1) << "the last font chosen";
}
