// The help viewer, the colour picker and the PureBasic IDE: when each is
// started, tested and stopped, with stand-in programs in a temporary
// directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/designer_parts.h"
#include "model/designer_state.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "platform/files.h"
#include "platform/programs.h"
#include "shell/external_programs.h"
#include "temp_dir.h"

using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;

namespace {

// Polls `done` every 5 ms for up to five seconds and returns false on timeout, so tests can wait
// for child processes that start, write or end on their own schedule without a fixed sleep.
bool eventually(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Writes a shell script with a shebang line and marks it executable, so the code under test can
// launch it as if it were the real program; chmod's result is not checked.
void script(const std::string& path, const std::string& body) {
  writeBytes(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

// The designer's message, colour-requester and drag callbacks are redirected into the vectors
// below, so each test can check what the user would have seen without any window.
struct ProgramsTest : ::testing::Test {
  TempDir dir;
  std::vector<std::string> messages;  // "title|text"
  std::vector<std::string> drags;
  std::vector<int64_t> colours;  // answers of the colour requester, in order
  // Counts every call to the requester, including calls that find `colours` empty and answer -1.
  int colourRequests = 0;
  DesignObject selected;

  // The help and picker state is global, so each test starts from no help program, a picker not
  // yet tried, no path, no picked colour and a selected object.
  void SetUp() override {
    LoadBuiltinTexts();
    DesignerDirectory = dir.path();
    DesignerParts& d = Parts();
    d.message = [this](const std::string& title, const std::string& text) { messages.push_back(title + "|" + text); };
    // Answers are popped from the front in order; an empty queue answers -1, which the tests use
    // as a cancelled requester.
    d.askColor = [this] {
      ++colourRequests;
      if (colours.empty()) return int64_t{-1};
      int64_t c = colours.front();
      colours.erase(colours.begin());
      return c;
    };
    d.dragText = [this](const std::string& text) { drags.push_back(text); };
    HelpProgram = 0;
    ColorPickerProgram = PickerNotTried;
    ColorPickerPath.clear();
    PickedColor.clear();
    SelectedObject = &selected;
  }
  void TearDown() override {
    StopHelpViewer();
    StopColorPicker();
    Parts() = {};
    SelectedObject = nullptr;
  }
  int starts(const std::string& counter) { return static_cast<int>(readBytes(counter).size()); }
};

}  // namespace

TEST_F(ProgramsTest, HelpViewerStartsOnceAndStopsOnLoadAndQuit) {
  const std::string counter = dir / "starts";
  // `exec` replaces the shell with sleep, so the process ID stays that of the still-running
  // program after the printf has recorded one start.
  script(dir / "VelmoraHelp", "printf x >> '" + counter + "'\nexec sleep 30\n");

  StartHelpViewer();
  ASSERT_TRUE(pb::ProgramRunning(HelpProgram));
  const int64_t first = HelpProgram;
  ASSERT_TRUE(eventually([&] { return starts(counter) == 1; }));
  StartHelpViewer();  // F1 while it runs
  EXPECT_EQ(HelpProgram, first);
  // The 50 ms pause gives a wrongly started second copy time to write its "x" before the count is
  // checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(starts(counter), 1);
  EXPECT_TRUE(messages.empty());

  // Load Project stops it and forgets it; the next F1 starts a new one.
  const int64_t pid = pb::ProgramID(first);
  // The process ID is taken before the stop, because the handle is released by it; kill(pid, 0)
  // then fails once the process is gone, which may take a moment.
  StopHelpViewer();
  EXPECT_EQ(HelpProgram, 0);
  EXPECT_FALSE(pb::IsProgram(first));
  EXPECT_TRUE(eventually([&] { return kill(static_cast<pid_t>(pid), 0) != 0; }));
  StartHelpViewer();
  EXPECT_NE(HelpProgram, 0);
  EXPECT_TRUE(eventually([&] { return starts(counter) == 2; }));
}

TEST_F(ProgramsTest, EndedHelpViewerIsForgottenAndAMissingOneReported) {
  script(dir / "VelmoraHelp", "exit 0\n");
  StartHelpViewer();
  const int64_t ended = HelpProgram;
  // The script exits at once; waiting until it has ended makes sure ForgetEndedHelpViewer sees an
  // ended program rather than one still starting.
  ASSERT_TRUE(eventually([&] { return !pb::ProgramRunning(ended); }));
  ForgetEndedHelpViewer();  // an activate event
  EXPECT_EQ(HelpProgram, 0);
  EXPECT_TRUE(pb::IsProgram(ended)) << "forgotten, not released";
  // Forgetting leaves the handle open, so the test closes it itself.
  pb::CloseProgram(ended);

  // With the script deleted, the next start finds no help program and must report it instead of
  // starting anything.
  pb::DeleteFile(dir / "VelmoraHelp");
  StartHelpViewer();
  EXPECT_EQ(messages, std::vector<std::string>{"Missing File!|Sorry, no HelpFile found!"});
  EXPECT_EQ(HelpProgram, 0);
}

TEST_F(ProgramsTest, ColourFieldWithoutPickerFallsBackToTheRequester) {
  const std::string noPicker = "Error|No ColorPicker found in Preferences!\n\nSystem ColorRequester will be used.";
  StartColorPicker(300);  // not a colour field
  // Both calls together leave exactly one message, so field 300 adds none and 141 reports the
  // missing picker once.
  StartColorPicker(141);
  EXPECT_EQ(messages, std::vector<std::string>{noPicker});
  EXPECT_EQ(ColorPickerProgram, PickerUseRequester);
  EXPECT_EQ(colourRequests, 0) << "the requester waits for the next focus";

  colours = {0xFF0000};  // 0xBBGGRR: pure blue
  EXPECT_FALSE(StartColorPicker(141)) << "only the base colour goes back to the first tab";
  EXPECT_EQ(ColorPickerProgram, PickerRequesterUsed);
  EXPECT_EQ(PickedColor, "#0000FF");
  EXPECT_EQ(drags, std::vector<std::string>{"#0000FF"});

  // From the menu with the requester used last: the message again, then the
  // requester at once. Cancelled, it offers nothing and keeps the colour.
  ColorPickerFromMenu();
  // The menu shows the missing-picker message again and opens the requester, which answers -1
  // because `colours` is empty at this point.
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(ColorPickerProgram, PickerUseRequester);
  EXPECT_EQ(PickedColor, "#0000FF");
  EXPECT_EQ(drags.size(), 1u);

  // -1 is the value the askColor callback treats as a cancelled requester.
  colours = {-1};
  EXPECT_TRUE(StartColorPicker(139)) << "the base colour: back to the first tab";
  EXPECT_EQ(ColorPickerProgram, PickerRequesterUsed);
  EXPECT_EQ(drags.size(), 1u) << "a cancelled requester starts no drag";

  SelectedObject = nullptr;
  ColorPickerProgram = PickerUseRequester;
  StartColorPicker(141);
  // Three requests so far: one at the first 141, one from the menu and one at 139; the fourth call
  // must not ask again.
  EXPECT_EQ(colourRequests, 3) << "nothing without a selected object";
}

TEST_F(ProgramsTest, PickerProgramRunsOnceAndResetStopsIt) {
  ColorPickerPath = dir / "picker";
  script(ColorPickerPath, "exec sleep 30\n");
  // 147 and 149 are taken as colour fields here; the second call and the menu must reuse the
  // running picker.
  StartColorPicker(147);
  ASSERT_TRUE(pb::ProgramRunning(ColorPickerProgram));
  const int64_t picker = ColorPickerProgram;
  StartColorPicker(149);
  ColorPickerFromMenu();
  EXPECT_EQ(ColorPickerProgram, picker);
  EXPECT_TRUE(messages.empty());

  // The Settings window wrote the preferences: the picker must not run on.
  const int64_t pid = pb::ProgramID(picker);
  // ResetColorPicker both stops the running picker and returns the state to "not tried", so the
  // next colour field looks the picker up again.
  ResetColorPicker();
  EXPECT_EQ(ColorPickerProgram, PickerNotTried);
  EXPECT_TRUE(eventually([&] { return kill(static_cast<pid_t>(pid), 0) != 0; }));
}

TEST_F(ProgramsTest, APickerTheUserClosedStartsAgain) {
  const std::string counter = dir / "starts";
  ColorPickerPath = dir / "picker";
  // The script writes its start and exits at once, as if the user had closed the picker.
  script(ColorPickerPath, "printf x >> '" + counter + "'\n");  // the user closes it at once
  const auto ended = [&] { return !pb::ProgramRunning(ColorPickerProgram); };
  StartColorPicker(147);
  // Waiting for both the count and the ended state makes the next start see an ended picker, not
  // one still running.
  ASSERT_TRUE(eventually([&] { return starts(counter) == 1 && ended(); }));
  StartColorPicker(149);  // focus on a colour field again
  EXPECT_TRUE(eventually([&] { return starts(counter) == 2 && ended(); }));
  ColorPickerFromMenu();
  EXPECT_TRUE(eventually([&] { return starts(counter) == 3; }));
  // messages.front() is only evaluated when the expectation fails, that is when messages holds at
  // least one entry.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(colourRequests, 0);
}

// Input is 0xBBGGRR and output is "#RRGGBB"; for 0x123456 the low byte 0x56 is red, 0x34 green and
// 0x12 blue, giving "#563412".
TEST(PickedColour, SixHexDigitsRedFirst) {
  struct {
    int64_t bgr;
    const char* text;
  } cases[] = {
      {0xFF0000, "#0000FF"}, {0x0000FF, "#FF0000"}, {0x123456, "#563412"}, {0, "#000000"}, {0xFFFFFF, "#FFFFFF"}};
  for (const auto& c : cases) EXPECT_EQ(PickedColorText(c.bgr), c.text);
}

TEST_F(ProgramsTest, IdeGetsOneArgumentInTheProgramDirectory) {
  // Blanks in both directory names check that the path reaches the IDE as one argument.
  const std::string pbDir = dir / "pure basic/";
  pb::CreateDirectory(pbDir);
  const std::string record = dir / "args";
  script(pbDir + "purebasic", "for a in \"$@\"; do echo \"[$a]\"; done > '" + record + "'\npwd >> '" + record + "'\n");
  PureBasicDirectory = pbDir;
  ProgramDirectory = dir / "work dir/";
  pb::CreateDirectory(ProgramDirectory);

  // With neither a code file nor a viewer copy there is nothing to open, so no IDE starts.
  EXPECT_FALSE(StartPureBasicIde("", ""));
  EXPECT_EQ(messages.back(), "Error|No codefile found! Please save your form as PB-code first.");

  // The viewer's copy wins over the code file; blanks stay in one argument.
  ASSERT_TRUE(StartPureBasicIde(dir / "my code.pb", dir / "view copy.pb"));
  // pwd prints the directory without its closing "/", hence "work dir" straight after the line
  // break.
  EXPECT_EQ(readBytes(record), "[" + dir / "view copy.pb" + "]\n" + dir.path() + "work dir\n");
  ASSERT_TRUE(StartPureBasicIde(dir / "my code.pb", ""));
  EXPECT_EQ(readBytes(record), "[" + dir / "my code.pb" + "]\n" + dir.path() + "work dir\n");

  PureBasicDirectory = dir / "nowhere/";
  messages.clear();
  EXPECT_FALSE(StartPureBasicIde(dir / "my code.pb", ""));
  EXPECT_EQ(messages, std::vector<std::string>{"Error|Could not find PureBasic!"});
}
