// Save Code: the requesters and the dialog, new files, the update that
// keeps the event loop, the update without event loop, and files this
// program cannot update.
#include <sys/stat.h>

#include "platform/files.h"
#include "savecode_support.h"

namespace {

struct SaveCodeTest : ::testing::Test {
  testutil::TempDir dir;
  SampleProject project;
  SaveCodeSettings settings;
  ScriptedDialogs dialogs;
  std::string file;

  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    settings.ProjectDirectory = dir.path();
    settings.Options.ImageDirectory = dir / "img/";
    mkdir(settings.Options.ImageDirectory.c_str(), 0755);
    file = dir / "gui.pb";
    WindowIconFile.clear();
    settings.BoxTexts = BoxTexts();
  }

  SaveCodeResult save(std::initializer_list<int> options = {}) {
    dialogs.SaveFiles.push_back(file);
    dialogs.Options.insert(dialogs.Options.end(), options.begin(), options.end());
    return SaveCode(project.View(), settings, dialogs);
  }
  // A file the generator wrote, with the user's code in it.
  std::string generatedWithUserCode(UserCode& user) {
    const std::string bytes = WithUserCode(FreshProgram(project, file), user);
    testutil::writeBytes(file, bytes);
    return bytes;
  }
  CodeSource source() const { return SourceFor(project, file); }
};

std::string tail(const std::string& bytes, std::size_t from) { return bytes.substr(from); }

// The event loop of a file: from the line after the second block's end.
std::string eventLoopOf(const std::string& bytes) {
  std::size_t at = bytes.find(std::string(markers::SecondBlockEnd));
  return at == std::string::npos ? std::string() : tail(bytes, bytes.find('\n', at) + 1);
}

TEST_F(SaveCodeTest, CancellingTheCodeFileRequesterEndsBeforeTheIconRequester) {
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Cancelled);
  EXPECT_EQ(dialogs.SaveDefaults, std::vector<std::string>{dir / "Velmora_01.pb"});
  EXPECT_TRUE(dialogs.IconFiles.empty());
  EXPECT_EQ(pb::FileSize(file), -1);
}

TEST_F(SaveCodeTest, NewFileIsTheGeneratedProgramWithoutBackup) {
  EXPECT_EQ(save(), SaveCodeResult::Written);
  EXPECT_EQ(ReadLines(file), FreshProgram(project, file));
  EXPECT_EQ(CodeFile, file);
  EXPECT_EQ(CodePath, dir.path());
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(pb::FileSize(dir / "gui.old"), -1);
  EXPECT_EQ(pb::FileSize(dir / "gui.org"), -1);
}

TEST_F(SaveCodeTest, ProgramIconIsCopiedAndKeptWhenTheRequesterIsCancelled) {
  testutil::writeBytes(dir / "icon.png", "png bytes");
  dialogs.IconFiles.push_back(dir / "icon.png");
  EXPECT_EQ(save(), SaveCodeResult::Written);
  EXPECT_EQ(WindowIconFile, dir / "img/icon.png");
  EXPECT_EQ(testutil::readBytes(dir / "img/icon.png"), "png bytes");
  EXPECT_NE(testutil::readBytes(file).find("  IncludeBinary \"" + dir / "img/icon.png\""), std::string::npos);

  // The next command's icon requester is cancelled: the icon stays.
  EXPECT_EQ(save({SaveOverwrite}), SaveCodeResult::Written);
  EXPECT_EQ(WindowIconFile, dir / "img/icon.png");
}

TEST_F(SaveCodeTest, ClosingTheDialogChangesNothing) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  SaveChoice = 3;  // an earlier command's answer is not acted on
  EXPECT_EQ(save({0}), SaveCodeResult::Cancelled);
  EXPECT_EQ(SaveChoice, 0);
  EXPECT_EQ(testutil::readBytes(file), before);
}

TEST_F(SaveCodeTest, NewNameStartsOverAndRefusedMergeToo) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  // "different Filename": both requesters again, then a new file.
  dialogs.SaveFiles.push_back(file);
  dialogs.SaveFiles.push_back(dir / "other.pb");
  dialogs.Options.push_back(SaveNewName);
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Written);
  EXPECT_EQ(ReadLines(dir / "other.pb"), FreshProgram(project, dir / "other.pb"));

  // The merge not confirmed: the command starts over; cancelled there.
  project.remove("Button_1");
  dialogs.Answers.push_back(false);
  EXPECT_EQ(save({SaveUpdateWithLoop}), SaveCodeResult::Cancelled);
  EXPECT_EQ(dialogs.SaveDefaults.size(), 4u);
  EXPECT_EQ(testutil::readBytes(file), before);
}

TEST_F(SaveCodeTest, NoGadgetsIsAskedOncePerCommandAndNoWritesNothing) {
  for (const char* g : {"Button_1", "Button_10", "String_2", "Text_3"}) project.remove(g);
  testutil::writeBytes(file, "");
  dialogs.SaveFiles.push_back(file);
  dialogs.SaveFiles.push_back(dir / "new.pb");
  dialogs.Options.push_back(SaveNewName);
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Written);
  EXPECT_EQ(dialogs.Questions, std::vector<std::string>{"Information|No gadgets have been defined. Continue anyway?"});

  dialogs.Questions.clear();
  dialogs.Answers.push_back(false);
  dialogs.SaveFiles.push_back(dir / "never.pb");
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Cancelled);
  EXPECT_EQ(dialogs.Questions.size(), 1u);
  EXPECT_EQ(pb::FileSize(dir / "never.pb"), -1);
}

TEST_F(SaveCodeTest, UpdateKeepingTheLoopKeepsBlocksAndLoopAndBacksUp) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  project.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  const std::string after = testutil::readBytes(file);
  EXPECT_EQ(testutil::readBytes(dir / "gui.old"), before);

  // The procedures are new, the loop is the old one (line ends now LF).
  EXPECT_NE(after.find("CheckBoxGadget(#CheckBox_5"), std::string::npos);
  EXPECT_EQ(eventLoopOf(after), eventLoopOf(before));
  const CodeLines lines = SplitCodeLines(after);
  for (const auto& [key, line] : user)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << key << ": " << line;
  EXPECT_EQ(after.find('\r'), std::string::npos);
  // An empty line before each opening marker.
  EXPECT_NE(after.find("\n\n" + std::string(markers::FirstBlockStart) + "\n"), std::string::npos);
  EXPECT_NE(after.find("\n\n" + std::string(markers::SecondBlockStart) + "\n"), std::string::npos);

  // Twice: the same bytes, the first result now the backup.
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  EXPECT_EQ(testutil::readBytes(file), after);
  EXPECT_EQ(testutil::readBytes(dir / "gui.old"), after);
  EXPECT_EQ(pb::FileSize(dir / "TEMP"), -1);
}

TEST_F(SaveCodeTest, UpdateWithoutEventLoopOfAMissingFile) {
  settings.DontCreateEventLoop = "1";
  EXPECT_EQ(save(), SaveCodeResult::Written);
  const GeneratedParts parts = GenerateParts(source());
  CodeLines expected = parts.Header;
  expected.emplace_back(markers::FirstBlockStart);
  expected.emplace_back(markers::FirstBlockEnd);
  expected.insert(expected.end(), parts.Procedures.begin(), parts.Procedures.end());
  expected.emplace_back(markers::SecondBlockStart);
  EXPECT_EQ(ReadLines(file), expected);
  EXPECT_EQ(pb::FileSize(dir / "gui.old"), 0);
  EXPECT_TRUE(dialogs.Options.empty() && dialogs.Messages.empty());

  // Updated again, it stays as it is.
  const std::string first = testutil::readBytes(file);
  EXPECT_EQ(save(), SaveCodeResult::Written);
  EXPECT_EQ(testutil::readBytes(file), first);
}

TEST_F(SaveCodeTest, UpdateWithoutEventLoopKeepsWhatFollowsTheSecondBlock) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  settings.DontCreateEventLoop = "1";
  project.remove("Button_1");
  EXPECT_EQ(save(), SaveCodeResult::Written);
  const std::string after = testutil::readBytes(file);
  EXPECT_EQ(eventLoopOf(after), eventLoopOf(before));  // Button_1's branch stays: the loop is the user's
  EXPECT_EQ(after.find("ButtonGadget(#Button_1,"), std::string::npos);
  EXPECT_EQ(testutil::readBytes(dir / "gui.old"), before);
}

// Files that lost markers: nothing is taken twice, nothing is dropped.
struct DamagedFile {
  const char* name;
  std::vector<std::string_view> removedMarkers;
  bool refused;
};

class DamagedFiles : public SaveCodeTest, public ::testing::WithParamInterface<std::tuple<DamagedFile, int>> {};

TEST_P(DamagedFiles, AreRefusedOrUpdatedWithoutLoss) {
  const auto& [damage, mode] = GetParam();
  UserCode user;
  std::string bytes = generatedWithUserCode(user);
  for (std::string_view marker : damage.removedMarkers) {
    const std::size_t at = bytes.find(std::string(marker) + "\n");
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, marker.size() + 1);
  }
  if (damage.refused) bytes = "; my own program\nOpenWindow(0, 0, 0, 100, 100, \"x\")\n";
  testutil::writeBytes(file, bytes);
  project.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);

  if (mode == 0) settings.DontCreateEventLoop = "1";
  const SaveCodeResult result = save({mode == 0 ? 0 : mode});
  const std::string after = testutil::readBytes(file);
  if (damage.refused) {
    EXPECT_EQ(result, SaveCodeResult::Incompatible);
    EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Error|It seems, the selected PureBasic code file\n"
                                                         "is not compatible with this version of Velmora!"});
    EXPECT_EQ(after, bytes);
    EXPECT_EQ(pb::FileSize(dir / "gui.old"), -1);
    EXPECT_EQ(pb::FileSize(dir / "gui.org"), -1);
    return;
  }
  EXPECT_EQ(result, SaveCodeResult::Written);
  const CodeLines lines = SplitCodeLines(after);
  auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  };
  EXPECT_EQ(count("Procedure Open_Form_100()"), 1);
  EXPECT_EQ(count("Procedure Resize_Form_100()"), 1);
  EXPECT_EQ(count("  Event = WaitWindowEvent()"), 1);
  EXPECT_EQ(count(std::string(markers::FirstBlockEnd)), 1);
  EXPECT_EQ(count("End"), 1);
  for (const auto& [key, line] : user)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << key << ": " << line;
  if (mode == SaveUpdateWithLoop) ExpectSoundMerge(lines, project, file, user);
}

const DamagedFile kDamage[] = {
    {"without_markers", {}, true},
    {"only_the_first_marker",
     {markers::FirstBlockEnd, markers::SecondBlockStart, markers::SecondBlockEnd},
     false},
    {"without_second_block", {markers::SecondBlockStart, markers::SecondBlockEnd}, false},
    {"without_first_closing_marker", {markers::FirstBlockEnd}, false},
};

INSTANTIATE_TEST_SUITE_P(Modes, DamagedFiles,
                         ::testing::Combine(::testing::ValuesIn(kDamage),
                                            ::testing::Values(int(SaveUpdateKeepLoop), int(SaveUpdateWithLoop), 0)),
                         [](const auto& info) {
                           const int mode = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  (mode == 0 ? "noloop" : "mode" + std::to_string(mode));
                         });

TEST_F(SaveCodeTest, LastLineWithoutLineEnd) {
  UserCode user;
  std::string bytes = generatedWithUserCode(user);
  ASSERT_EQ(bytes.back(), '\n');
  bytes.pop_back();
  testutil::writeBytes(file, bytes);
  project.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
  EXPECT_EQ(save({SaveUpdateWithLoop}), SaveCodeResult::Written);
  ExpectSoundMerge(ReadLines(file), project, file, user);
  const std::string merged = testutil::readBytes(file);
  EXPECT_EQ(merged.substr(merged.size() - 12), "Forever\nEnd\n");
  testutil::writeBytes(file, bytes);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  const std::string updated = testutil::readBytes(file);
  EXPECT_EQ(updated.substr(updated.size() - 12), "Forever\nEnd\n");
}

TEST_F(SaveCodeTest, OwnOpenProcedureInsideACompleteFirstBlockStays) {
  UserCode user;
  std::string bytes = generatedWithUserCode(user);
  const std::string own = "Procedure Open_Db()\n  ProcedureReturn 1\nEndProcedure\n";
  bytes.insert(bytes.find(std::string(markers::FirstBlockEnd)), own);
  testutil::writeBytes(file, bytes);
  project.remove("Button_1");
  EXPECT_EQ(save({SaveUpdateWithLoop}), SaveCodeResult::Written);
  EXPECT_NE(testutil::readBytes(file).find(own + std::string(markers::FirstBlockEnd)), std::string::npos);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  EXPECT_NE(testutil::readBytes(file).find(own + std::string(markers::FirstBlockEnd)), std::string::npos);
}

TEST_F(SaveCodeTest, TextsThatLostCharactersAreNamed) {
  project.find("Button_1")->Text = "Caf\xC3\xA9 \xE2\x82\xAC";  // é is kept, € is not
  EXPECT_EQ(save(), SaveCodeResult::Written);
  EXPECT_NE(testutil::readBytes(file).find("\"Caf\xE9 \""), std::string::npos);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_NE(dialogs.Messages[0].find("Information|"), std::string::npos);
  EXPECT_NE(dialogs.Messages[0].find("\nButton_1: Text"), std::string::npos);
  EXPECT_EQ(dialogs.Messages[0].find("Button_10"), std::string::npos);
}

TEST_F(SaveCodeTest, FailedUpdateLeavesFileAndBackupAsTheyWere) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  ASSERT_EQ(mkdir((dir / "gui.old").c_str(), 0755), 0);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Failed);
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Error|Save Code " + file + "\n" + kSaveCodeFailedText});
  EXPECT_EQ(testutil::readBytes(file), before);
  EXPECT_EQ(pb::FileSize(dir / "gui.old"), -2);
}

}  // namespace
