// The Scintilla gadget: text through messages with buffer addresses, and
// styling by the program through style-needed notifications.
#include <gtest/gtest.h>

#include <Scintilla.h>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/scintilla.h"

using namespace pb;

namespace {

// Each test opens window 1 at 500x300 to hold its gadget and closes it afterwards.
class PlatformScintillaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    guitest::OpenShownWindow(1, 500, 300);
  }
  void TearDown() override { CloseWindow(1); }
};

std::string textByMessages(int64_t gadget) {
  intptr_t length = ScintillaSendMessage(gadget, SCI_GETLENGTH);
  // On the heap, far above 4 GB on x86-64: an address cut to 32 bits
  // would crash here.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  // wParam counts the terminating NUL, hence length + 1; the returned count, not the buffer's end,
  // sets the string's size.
  intptr_t copied = ScintillaSendMessage(gadget, SCI_GETTEXT, length + 1, reinterpret_cast<intptr_t>(buffer.data()));
  return std::string(buffer.data(), static_cast<size_t>(copied));
}

TEST_F(PlatformScintillaTest, TextRoundTripsThroughMessagesAndTheGadgetText) {
  EXPECT_EQ(InitScintilla(), 1);
  ASSERT_NE(ScintillaGadget(1, 5, 5, 400, 250), 0);
  EXPECT_EQ(GadgetType(1), PB_GadgetType_Scintilla);
  std::string big;
  // 5000 lines, each with a two-byte é, so the length in bytes that SCI_GETLENGTH is checked
  // against differs from the length in characters.
  for (int i = 0; i < 5000; ++i) big += "  TextGadget(#Text_" + std::to_string(i) + ", 10, 10, 100, 20, \"é\")\n";
  std::vector<std::pair<const char*, std::string>> cases = {
      {"one line", "Procedure Open_Window_0()"},
      {"UTF-8 and line ends", "; Größe €\r\nEnumeration\n  #Window_0\nEndEnumeration\n"},
      {"empty", ""},
      {"a large file", big},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ScintillaSendMessage(1, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
    EXPECT_EQ(ScintillaSendMessage(1, SCI_GETLENGTH), static_cast<intptr_t>(text.size()));
    EXPECT_EQ(textByMessages(1), text);
    EXPECT_EQ(GetGadgetText(1), text);
    // Setting through the gadget text and reading through messages shows that both reach the same
    // editor buffer.
    SetGadgetText(1, text + "!");
    EXPECT_EQ(textByMessages(1), text + "!");
  }
  // An unknown gadget number and a gadget of another type both answer 0.
  EXPECT_EQ(ScintillaSendMessage(99, SCI_GETLENGTH), 0) << "no gadget 99";
  ButtonGadget(2, 0, 0, 10, 10, "not Scintilla");
  EXPECT_EQ(ScintillaSendMessage(2, SCI_GETLENGTH), 0);
}

// What the callback saw, and the styling it does as the code viewer does.
struct Notified {
  int64_t gadget = -1;
  int styleNeeded = 0;
};
// Global because the callback is a plain function that gets only the gadget number and the
// notification.
Notified seen;

// Styles everything from the end of the styled text up to the notified position with style 5, and
// ignores other notifications. With the 47-byte code below, the styled end reaches 47 once every
// part has been asked for.
void styleAsKeywords(int64_t gadget, SCNotification* n) {
  if (n->nmhdr.code != SCN_STYLENEEDED) return;
  seen.gadget = gadget;
  ++seen.styleNeeded;
  intptr_t start = ScintillaSendMessage(gadget, SCI_GETENDSTYLED);
  intptr_t end = n->position;
  ScintillaSendMessage(gadget, SCI_STARTSTYLING, start);
  ScintillaSendMessage(gadget, SCI_SETSTYLING, end - start, 5);
}

TEST_F(PlatformScintillaTest, StyleNeededReachesTheCallbackWithNoLexerSet) {
  // Reset, since the global may still hold what an earlier test saw.
  seen = Notified{};
  ASSERT_NE(ScintillaGadget(7, 5, 5, 400, 250, styleAsKeywords), 0);
  std::string code = "Procedure A()\n  ProcedureReturn 1\nEndProcedure\n";
  ScintillaSendMessage(7, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(code.c_str()));
  guitest::Pump(300);  // painting the text asks for its styles
  EXPECT_GT(seen.styleNeeded, 0);
  EXPECT_EQ(seen.gadget, 7);
  EXPECT_EQ(ScintillaSendMessage(7, SCI_GETENDSTYLED), static_cast<intptr_t>(code.size()))
      << "the styles the callback set were taken";
  // Position 3 lies in the first word, which has style 5 only because the callback set it.
  EXPECT_EQ(ScintillaSendMessage(7, SCI_GETSTYLEAT, 3), 5);
}

}  // namespace

namespace {

// The gadget's own wiring of presses must leave the editor its mouse: a
// click places the caret, and a right click still posts its event.
TEST_F(PlatformScintillaTest, PointerClicksReachTheEditor) {
  ASSERT_NE(ScintillaGadget(3, 0, 0, 400, 250), 0);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\n";
  ScintillaSendMessage(3, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
  guitest::Pump(200);
  const intptr_t line = 3;
  const int y = static_cast<int>(
      ScintillaSendMessage(3, SCI_POINTYFROMPOSITION, 0, ScintillaSendMessage(3, SCI_POSITIONFROMLINE, line)) +
      ScintillaSendMessage(3, SCI_TEXTHEIGHT, line) / 2);
  int sx, sy;
  // x 200 lies within the 400-wide gadget; the point is turned into screen coordinates for xdo.
  guitest::ScreenPoint(GadgetID(3), 200, y, sx, sy);
  // Pending events are dropped so that only events from these clicks follow.
  guitest::Drain();
  ASSERT_TRUE(guitest::Xdo("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1"));
  guitest::Pump(150);
  // The caret is on the clicked line only if the press reached the editor.
  EXPECT_EQ(ScintillaSendMessage(3, SCI_LINEFROMPOSITION, ScintillaSendMessage(3, SCI_GETCURRENTPOS)), line);

  guitest::Drain();
  // The right button at the same pointer position; the gadget must still post its own event.
  ASSERT_TRUE(guitest::Xdo("click 3"));
  const guitest::Seen seen = guitest::WaitFor(PB_Event_Gadget, 1000);
  EXPECT_EQ(seen.object, 3);
  EXPECT_EQ(seen.type, PB_EventType_RightClick);
}

}  // namespace
