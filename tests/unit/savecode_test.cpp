// Save Code: the requesters and the dialog, new files, the update that
// keeps the event loop, the update without event loop, and files this
// program cannot update.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "model/language.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "savecode_support.h"

namespace {

// Shared fixture: a temp project directory, the sample project, settings that point into that
// directory, and scripted dialogs whose queues each test fills before SaveCode runs.
struct SaveCodeTest : ::testing::Test {
  testutil::TempDir dir;
  SampleProject project;
  SaveCodeSettings settings;
  ScriptedDialogs dialogs;
  std::string file;

  // The image directory must exist so icons can be copied into it. WindowIconFile is global state
  // that the icon test leaves set, so it is cleared before each test.
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    settings.ProjectDirectory = dir.path();
    settings.Options.ImageDirectory = dir / "img/";
    mkdir(settings.Options.ImageDirectory.c_str(), 0755);
    file = dir / "gui.pb";
    WindowIconFile.clear();
    settings.BoxTexts = BoxTexts();
  }

  // Queues the code file for the first requester and the given dialog choices. With an empty list
  // the dialog answers 0 when it is asked.
  SaveCodeResult save(std::initializer_list<int> options = {}) {
    dialogs.SaveFiles.push_back(file);
    dialogs.Options.insert(dialogs.Options.end(), options.begin(), options.end());
    return SaveCode(project.View(), settings, dialogs);
  }
  // A file the generator wrote, with the user's code in it.
  std::string generatedWithUserCode(UserCode& user) {
    // Writes a generated program with user code in every block and branch to `file`; `user`
    // records each inserted line by its place.
    const std::string bytes = WithUserCode(FreshProgram(project, file), user);
    testutil::writeBytes(file, bytes);
    return bytes;
  }
  CodeSource source() const { return SourceFor(project, file); }
};

std::string tail(const std::string& bytes, std::size_t from) { return bytes.substr(from); }

// The event loop of a file: from the line after the second block's end.
std::string eventLoopOf(const std::string& bytes) {
  // Returns the bytes after the second closing marker's line. Without the marker the result is
  // empty, so two files that both lack it compare equal.
  std::size_t at = bytes.find(std::string(markers::SecondBlockEnd));
  return at == std::string::npos ? std::string() : tail(bytes, bytes.find('\n', at) + 1);
}

TEST_F(SaveCodeTest, CancellingTheCodeFileRequesterEndsBeforeTheIconRequester) {
  // Nothing is queued, so the code file requester returns empty and the command stops. The default
  // offered is dir/Velmora_01.pb, and FileSize -1, PureBasic's value for a missing file, shows
  // nothing was written.
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Cancelled);
  EXPECT_EQ(dialogs.SaveDefaults, std::vector<std::string>{dir / "Velmora_01.pb"});
  EXPECT_TRUE(dialogs.IconFiles.empty());
  EXPECT_EQ(pb::FileSize(file), -1);
}

TEST_F(SaveCodeTest, NewFileIsTheGeneratedProgramWithoutBackup) {
  // A missing target gets the fresh program line for line. The CodeFile and CodePath globals
  // remember the target, and neither gui.old nor gui.org is made.
  EXPECT_EQ(save(), SaveCodeResult::Written);
  EXPECT_EQ(ReadLines(file), FreshProgram(project, file));
  EXPECT_EQ(CodeFile, file);
  EXPECT_EQ(CodePath, dir.path());
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(pb::FileSize(dir / "gui.old"), -1);
  EXPECT_EQ(pb::FileSize(dir / "gui.org"), -1);
}

TEST_F(SaveCodeTest, ProgramIconIsCopiedAndKeptWhenTheRequesterIsCancelled) {
  // The chosen icon is copied into the image directory, WindowIconFile points at the copy, and the
  // generated code includes the copy's path.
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
  // The options queue answers 0, the value for a closed dialog: the result is Cancelled,
  // SaveChoice goes back to 0 and the file keeps its bytes.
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
  // Two requesters are answered, `file` and then other.pb after SaveNewName. The new name is
  // treated as a missing file and written fresh.
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Written);
  EXPECT_EQ(ReadLines(dir / "other.pb"), FreshProgram(project, dir / "other.pb"));

  // The merge not confirmed: the command starts over; cancelled there.
  project.remove("Button_1");
  // Removing Button_1 makes the loop update ask for confirmation. The refusal restarts the command
  // at the requester, whose queue is now empty. SaveDefaults reaches 4, two requesters in each
  // command.
  dialogs.Answers.push_back(false);
  EXPECT_EQ(save({SaveUpdateWithLoop}), SaveCodeResult::Cancelled);
  EXPECT_EQ(dialogs.SaveDefaults.size(), 4u);
  EXPECT_EQ(testutil::readBytes(file), before);
}

TEST_F(SaveCodeTest, NoGadgetsIsAskedOncePerCommandAndNoWritesNothing) {
  // With every gadget removed, the no-gadgets question is asked once, although two requesters run
  // in the same command; `file` exists but is empty.
  for (const char* g : {"Button_1", "Button_10", "String_2", "Text_3"}) project.remove(g);
  testutil::writeBytes(file, "");
  dialogs.SaveFiles.push_back(file);
  dialogs.SaveFiles.push_back(dir / "new.pb");
  dialogs.Options.push_back(SaveNewName);
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Written);
  EXPECT_EQ(dialogs.Questions, std::vector<std::string>{"Information|No gadgets have been defined. Continue anyway?"});

  dialogs.Questions.clear();
  // Answering No cancels the command, and never.pb is never created.
  dialogs.Answers.push_back(false);
  dialogs.SaveFiles.push_back(dir / "never.pb");
  EXPECT_EQ(SaveCode(project.View(), settings, dialogs), SaveCodeResult::Cancelled);
  EXPECT_EQ(dialogs.Questions.size(), 1u);
  EXPECT_EQ(pb::FileSize(dir / "never.pb"), -1);
}

TEST_F(SaveCodeTest, UpdateKeepingTheLoopKeepsBlocksAndLoopAndBacksUp) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  // CheckBox_5 gives the update something to write.
  project.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  const std::string after = testutil::readBytes(file);
  // The previous bytes, CR LF lines included, become gui.old.
  EXPECT_EQ(testutil::readBytes(dir / "gui.old"), before);

  // The procedures are new, the loop is the old one (line ends now LF).
  EXPECT_NE(after.find("CheckBoxGadget(#CheckBox_5"), std::string::npos);
  EXPECT_EQ(eventLoopOf(after), eventLoopOf(before));
  const CodeLines lines = SplitCodeLines(after);
  // User lines are stored without line ends, so a line written with CR LF still matches after
  // splitting.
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
  // No TEMP file is left in the directory after the write.
  EXPECT_EQ(pb::FileSize(dir / "TEMP"), -1);
}

TEST_F(SaveCodeTest, UpdateWithoutEventLoopOfAMissingFile) {
  // DontCreateEventLoop is a string setting; "1" selects the update without event loop, and for a
  // missing file no dialog is shown.
  settings.DontCreateEventLoop = "1";
  EXPECT_EQ(save(), SaveCodeResult::Written);
  const GeneratedParts parts = GenerateParts(source());
  // Expected layout: the generated header, an empty first block, the procedures, then the second
  // opening marker as the last line, with no loop.
  CodeLines expected = parts.Header;
  expected.emplace_back(markers::FirstBlockStart);
  expected.emplace_back(markers::FirstBlockEnd);
  expected.insert(expected.end(), parts.Procedures.begin(), parts.Procedures.end());
  expected.emplace_back(markers::SecondBlockStart);
  EXPECT_EQ(ReadLines(file), expected);
  // A backup is still made: an empty gui.old (FileSize 0).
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
  // Button_1's gadget creation is gone from the regenerated procedures.
  EXPECT_EQ(after.find("ButtonGadget(#Button_1,"), std::string::npos);
  EXPECT_EQ(testutil::readBytes(dir / "gui.old"), before);
}

// Damaged or hand-moved markers: a file that cannot be accounted for line
// by line is refused and left as it is, in every mode; the one common slip,
// a missing first opening marker, is updated without loss.
struct DamagedFile {
  const char* name;
  std::function<void(std::string&)> damage;
  bool refused;
};

// Removes the first occurrence of `line` followed by a line end and returns what it removed, or an
// empty string when that text is absent.
std::string eraseLine(std::string& bytes, std::string_view line) {
  const std::size_t at = bytes.find(std::string(line) + "\n");
  if (at == std::string::npos) return {};
  bytes.erase(at, line.size() + 1);
  return std::string(line) + "\n";
}

// The text from the line holding `from` up to the line holding `to` (excluded).
std::string cut(std::string& bytes, std::string_view from, std::string_view to) {
  // rfind from the hit finds the preceding line end; when there is none, npos + 1 wraps to 0, the
  // start of the file. `to` is searched from `a` on, so it must come after `from`.
  const std::size_t a = bytes.rfind('\n', bytes.find(from)) + 1;
  const std::size_t b = bytes.rfind('\n', bytes.find(to, a)) + 1;
  std::string part = bytes.substr(a, b - a);
  bytes.erase(a, b - a);
  return part;
}

// Each damage case runs in three modes: keep the loop, merge with the loop, and 0 for the update
// without event loop.
class DamagedFiles : public SaveCodeTest, public ::testing::WithParamInterface<std::tuple<DamagedFile, int>> {};

TEST_P(DamagedFiles, AreRefusedUnchangedOrUpdatedWithoutLoss) {
  const auto& [damage, mode] = GetParam();
  UserCode user;
  std::string bytes = generatedWithUserCode(user);
  // The damage is applied before the bytes are written, and CheckBox_5 is added so every mode has
  // something to change.
  damage.damage(bytes);
  testutil::writeBytes(file, bytes);
  project.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);

  if (mode == 0) settings.DontCreateEventLoop = "1";
  const SaveCodeResult result = save({mode == 0 ? 0 : mode});
  const std::string after = testutil::readBytes(file);
  if (damage.refused) {
    // A refusal means Incompatible, exactly one error message, the file byte for byte as written,
    // and no backup of either kind.
    EXPECT_EQ(result, SaveCodeResult::Incompatible);
    // The message says why, after the words every refusal has.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(
        dialogs.Messages[0].rfind("Error|It seems, the selected PureBasic code file\n"
                                  "is not compatible with this version of Velmora!\n\nThe file is left as it is: ",
                                  0),
        0u)
        << dialogs.Messages[0];
    EXPECT_EQ(after, bytes);
    EXPECT_EQ(pb::FileSize(dir / "gui.old"), -1);
    EXPECT_EQ(pb::FileSize(dir / "gui.org"), -1);
    return;
  }
  // Updated without loss: one Open_Form_100 procedure, one event loop and one first opening
  // marker, even where that marker was removed, with each user line exactly once.
  EXPECT_EQ(result, SaveCodeResult::Written);
  const CodeLines lines = SplitCodeLines(after);
  auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
  };
  EXPECT_EQ(count("Procedure Open_Form_100()"), 1);
  EXPECT_EQ(count("  Event = WaitWindowEvent()"), 1);
  EXPECT_EQ(count(std::string(markers::FirstBlockStart)), 1);
  for (const auto& [key, line] : user) {
    if (line != "EndProcedure") {  // the generator writes that line too
      EXPECT_EQ(count(line), 1) << key << ": " << line;
    }
  }
  // Only the merge with the loop gets the full checks; the other modes keep the old loop as it
  // stands.
  if (mode == SaveUpdateWithLoop) ExpectSoundMerge(lines, project, file, user);
}

// Each entry damages a generated file that holds user code. The move below the loop cuts from the
// second opening marker to the line holding Define.i Event and appends it. The cut inside a
// procedure deletes from Form_101's OpenWindow line up to the second opening marker.
const DamagedFile kDamage[] = {
    {"not_a_generated_file", [](std::string& b) { b = "; my own program\nOpenWindow(0, 0, 0, 100, 100, \"x\")\n"; },
     true},
    {"without_first_closing_marker", [](std::string& b) { eraseLine(b, markers::FirstBlockEnd); }, true},
    {"without_second_block",
     [](std::string& b) {
       // Both second-block markers go, so the file has no second block at all.
       eraseLine(b, markers::SecondBlockStart);
       eraseLine(b, markers::SecondBlockEnd);
     },
     true},
    {"first_block_pasted_twice",
     [](std::string& b) {
       // Everything from the first opening marker's line up to Open_Form_100's head is cut and
       // pasted back twice, so the first block appears twice.
       const std::string block = cut(b, markers::FirstBlockStart, "Procedure Open_Form_100()");
       b.insert(b.find("Procedure Open_Form_100()"), block + block);
     },
     true},
    {"second_block_moved_below_the_loop",
     [](std::string& b) { b += cut(b, markers::SecondBlockStart, "Define.i Event"); }, true},
    {"cut_inside_a_procedure",
     [](std::string& b) { cut(b, "  OpenWindow(#Form_101", std::string(markers::SecondBlockStart)); }, true},
    {"without_enumeration_start", [](std::string& b) { eraseLine(b, markers::EnumerationStart); }, true},
    {"own_line_between_the_procedures",
     [](std::string& b) { b.insert(b.find("Procedure Open_Form_101()"), "Global Lost = 1\n"); }, true},
    {"without_first_opening_marker", [](std::string& b) { eraseLine(b, markers::FirstBlockStart); }, false},
    // As an update without event loop leaves a new file: all that follows
    // the opening marker stays.
    {"without_second_closing_marker", [](std::string& b) { eraseLine(b, markers::SecondBlockEnd); }, false},
    {"marker_texts_quoted_in_comments",
     [](std::string& b) {
       // The quoted marker texts sit inside longer lines, so they are not whole-line markers and
       // the file is still updated.
       b.insert(b.find(std::string(markers::FirstBlockEnd)),
                "; do not write below \";-> End first block of manual code before here\"\n"
                "Debug \";-> Add second block of manual code after here\"\n");
     },
     false},
};

// Test names join the damage name with noloop, or with mode and the option's number, for example
// without_enumeration_start_noloop.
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
  // The final line end is dropped, so the file ends on End without one.
  ASSERT_EQ(bytes.back(), '\n');
  bytes.pop_back();
  testutil::writeBytes(file, bytes);
  project.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
  // Both updates must restore the final line end: the last 12 bytes are Forever, a line end, End
  // and a line end.
  EXPECT_EQ(save({SaveUpdateWithLoop}), SaveCodeResult::Written);
  ExpectSoundMerge(ReadLines(file), project, file, user);
  const std::string merged = testutil::readBytes(file);
  EXPECT_EQ(merged.substr(merged.size() - 12), "Forever\nEnd\n");
  // The unterminated bytes are written back so that the keep-loop update starts from the same
  // file.
  testutil::writeBytes(file, bytes);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  const std::string updated = testutil::readBytes(file);
  EXPECT_EQ(updated.substr(updated.size() - 12), "Forever\nEnd\n");
}

TEST_F(SaveCodeTest, OwnOpenProcedureInsideACompleteFirstBlockStays) {
  UserCode user;
  std::string bytes = generatedWithUserCode(user);
  // A user procedure whose name starts with Open_, like the generated ones, placed right before
  // the first closing marker.
  const std::string own = "Procedure Open_Db()\n  ProcedureReturn 1\nEndProcedure\n";
  bytes.insert(bytes.find(std::string(markers::FirstBlockEnd)), own);
  testutil::writeBytes(file, bytes);
  project.remove("Button_1");
  // With Button_1 removed, both update modes must keep that procedure directly before the marker.
  EXPECT_EQ(save({SaveUpdateWithLoop}), SaveCodeResult::Written);
  EXPECT_NE(testutil::readBytes(file).find(own + std::string(markers::FirstBlockEnd)), std::string::npos);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Written);
  EXPECT_NE(testutil::readBytes(file).find(own + std::string(markers::FirstBlockEnd)), std::string::npos);
}

TEST_F(SaveCodeTest, TextsThatLostCharactersAreNamedWithTheCharacters) {
  // é is kept; €, „, … and “ are not, and each is named once.
  project.find("Button_1")->Text = "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9E\xE2\x80\xA6\xE2\x80\x9C \xE2\x82\xAC";
  EXPECT_EQ(save(), SaveCodeResult::Written);
  // é is written as a single byte, and the lost characters are dropped, leaving the spaces between
  // them.
  EXPECT_NE(testutil::readBytes(file).find("\"Caf\xE9   \""), std::string::npos);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  // One Information message lists the object and property with its lost characters. Button_10,
  // whose text is intact, is not named.
  EXPECT_NE(dialogs.Messages[0].find("Information|"), std::string::npos);
  EXPECT_NE(dialogs.Messages[0].find("\nButton_1: Text (\xE2\x82\xAC \xE2\x80\x9E \xE2\x80\xA6 \xE2\x80\x9C)"),
            std::string::npos)
      << dialogs.Messages[0];
  EXPECT_EQ(dialogs.Messages[0].find("Button_10"), std::string::npos);
}

// A file saved by the IDE as UTF-8 with a byte-order mark and CR LF stays
// so through every update: new texts in UTF-8, one comment box, CR LF on
// every line, nothing reported as left out.
TEST_F(SaveCodeTest, Utf8FileWithCrLfKeepsItsForm) {
  const std::string bom = "\xEF\xBB\xBF";
  // Each mode starts from a new project and fresh dialogs, so gadgets and queued answers do not
  // carry over between iterations.
  for (int mode : {0, int(SaveUpdateKeepLoop), int(SaveUpdateWithLoop), int(SaveOverwrite)}) {
    SCOPED_TRACE(mode);
    SampleProject p;
    CodeLines lines = FreshProgram(p, file);
    lines.insert(lines.begin() + 1 +
                     static_cast<std::ptrdiff_t>(
                         std::find(lines.begin(), lines.end(), std::string(markers::FirstBlockStart)) - lines.begin()),
                 "Debug \"Gr\xC3\xB6\xC3\x9F"
                 "e\" ; the user's, in UTF-8");
    // The file is a byte-order mark followed by the lines joined with JoinInForm, with a UTF-8
    // user line right after the first opening marker.
    testutil::writeBytes(file, bom + JoinInForm(lines, {false, true}));
    p.find("Button_1")->Text =
        "\xE2\x82\xAC Gr\xC3\xB6\xC3\x9F"
        "e";  // € Größe
    p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25);
    // Mode 0 is the update without event loop, chosen through the setting; the other modes are
    // dialog answers, so for them the setting is "0".
    settings.DontCreateEventLoop = mode == 0 ? "1" : "0";
    dialogs = ScriptedDialogs();
    dialogs.SaveFiles.push_back(file);
    dialogs.Options.push_back(mode);
    ASSERT_EQ(SaveCode(p.View(), settings, dialogs), SaveCodeResult::Written)
        << testing::PrintToString(dialogs.Messages);
    EXPECT_TRUE(dialogs.Messages.empty()) << testing::PrintToString(dialogs.Messages);
    const std::string bytes = testutil::readBytes(file);
    // The mark stays at the start and is not written a second time.
    ASSERT_EQ(bytes.substr(0, 3), bom);
    EXPECT_EQ(bytes.find(bom, 3), std::string::npos);
    EXPECT_NE(bytes.find("\"\xE2\x82\xAC Gr\xC3\xB6\xC3\x9F"
                         "e\""),
              std::string::npos);
    // Overwrite replaces the user's code, so only the other modes keep the user line.
    if (mode != SaveOverwrite) {
      EXPECT_NE(bytes.find("Debug \"Gr\xC3\xB6\xC3\x9F"
                           "e\""),
                std::string::npos);
    }
    const CodeLines now = SplitCodeLines(bytes.substr(3));
    // A box's top and bottom are the same asterisk line, so one box means exactly two of them.
    EXPECT_EQ(std::count(now.begin(), now.end(), "; " + std::string(81, '*')), 2) << "one comment box";
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') ++lf, crlf += i > 0 && bytes[i - 1] == '\r';
    EXPECT_EQ(lf, crlf);
    EXPECT_GT(lf, 100u);
    // Valid UTF-8 throughout: every lead byte has its continuation bytes.
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      // Lead bytes give the UTF-8 sequence length: below 0x80 one byte, C2 to DF two, E0 to EF
      // three, F0 to F4 four. C0, C1, stray continuation bytes and F5 and above count as invalid.
      const std::size_t n = c < 0x80                ? 1
                            : c >= 0xC2 && c < 0xE0 ? 2
                            : c >= 0xE0 && c < 0xF0 ? 3
                            : c >= 0xF0 && c < 0xF5 ? 4
                                                    : 0;
      ASSERT_NE(n, 0u) << "byte " << i;
      for (std::size_t k = 1; k < n; ++k)
        ASSERT_EQ(static_cast<unsigned char>(bytes[i + k]) & 0xC0, 0x80) << "byte " << i + k;
      i += n;
    }
  }
}

// The updated file and its backups are the code file's owner's, with its
// mode, also when the super-user saves.
TEST_F(SaveCodeTest, OwnerGroupAndModeCarryOver) {
  UserCode user;
  generatedWithUserCode(user);
  const bool root = geteuid() == 0;
  // As root, the file goes to ids no process here runs as, so a kept owner is visible. A non-root
  // run can only set its own ids.
  const uid_t uid = root ? 4321 : geteuid();
  const gid_t gid = root ? 4322 : getegid();
  ASSERT_EQ(chown(file.c_str(), uid, gid), 0);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  project.remove("Button_10");  // its branch holds code: a numbered backup too
  // Each mode is its own command with fresh dialogs; together the two updates produce gui.old and
  // the numbered gui.1.org.
  for (int mode : {int(SaveUpdateWithLoop), int(SaveUpdateKeepLoop)}) {
    project.find("Button_1")->X += 5;  // something to write each time
    dialogs = ScriptedDialogs();
    ASSERT_EQ(save({mode}), SaveCodeResult::Written);
  }
  for (const char* name : {"gui.pb", "gui.old", "gui.1.org"}) {
    struct stat st;
    // Each file must carry the code file's owner, group and permission bits 0640.
    ASSERT_EQ(stat((dir / name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_uid, uid) << name;
    EXPECT_EQ(st.st_gid, gid) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
}

TEST_F(SaveCodeTest, FailedUpdateLeavesFileAndBackupAsTheyWere) {
  UserCode user;
  const std::string before = generatedWithUserCode(user);
  // A directory named gui.old blocks the backup. The update must fail with one error naming the
  // file, leave the file unchanged, and leave gui.old a directory (FileSize -2).
  ASSERT_EQ(mkdir((dir / "gui.old").c_str(), 0755), 0);
  EXPECT_EQ(save({SaveUpdateKeepLoop}), SaveCodeResult::Failed);
  EXPECT_EQ(dialogs.Messages,
            std::vector<std::string>{"Error|Save Code " + file + "\n" + Lng[txt::CodeFileNotWritten]});
  EXPECT_EQ(testutil::readBytes(file), before);
  EXPECT_EQ(pb::FileSize(dir / "gui.old"), -2);
}

}  // namespace
