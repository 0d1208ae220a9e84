// Preference files: the bytes written, hand-edited files read, failures.
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "temp_dir.h"

using namespace pb;
using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;

namespace {
// Every written file starts with the UTF-8 byte-order mark and a line break.
const std::string kHead = "\xEF\xBB\xBF\n";

// Only one preference file is open at a time, so TearDown closes whatever a failed assertion left
// open before the next test.
struct PrefsTest : ::testing::Test {
  TempDir dir;
  void TearDown() override { ClosePreferences(); }
};
}  // namespace

TEST_F(PrefsTest, WritesTheFormatByteForByte) {
  struct Case {
    const char* what;
    int flags;
    // Runs between CreatePreferences and ClosePreferences; the file is written only when it is
    // closed.
    std::function<void()> writes;
    std::string want;
  } cases[] = {
      {"groups in first-write order, no blank lines without the flag", 0,
       [] {
         PreferenceGroup("Global");
         WritePreferenceLong("GridX", 5);
         WritePreferenceString("WebGadgetPath", "");
         PreferenceGroup("Counter");
         WritePreferenceLong("Window", 100);
       },
       kHead + "[Global]\nGridX = 5\nWebGadgetPath = \n[Counter]\nWindow = 100\n"},
      {"a blank line before every group but the first", PB_Preference_GroupSeparator,
       [] {
         PreferenceGroup("VL_General");
         WritePreferenceString("Language", "English");
         PreferenceGroup("VL_Directories");
         WritePreferenceString("Project_Directory", "/home/u/");
         PreferenceGroup("Opts");
         WritePreferenceLong("Grid", 1);
       },
       kHead +
           "[VL_General]\nLanguage = English\n\n[VL_Directories]\nProject_Directory = /home/u/\n\n[Opts]\nGrid = 1\n"},
      {"a rewritten key keeps its place; names match without case", 0,
       [] {
         PreferenceGroup("G");
         WritePreferenceString("A", "1");
         WritePreferenceString("B", "2");
         PreferenceGroup("H");
         WritePreferenceString("C", "3");
         // PreferenceGroup returns 1 for an existing group; "g" selects "G", so "a" replaces A's
         // value in place and D is appended after B.
         EXPECT_EQ(PreferenceGroup("g"), 1);
         WritePreferenceString("a", "9");
         WritePreferenceString("D", "4");
       },
       kHead + "[G]\nA = 9\nB = 2\nD = 4\n[H]\nC = 3\n"},
      {"groups without keys are left out; keys before the first group", 0,
       [] {
         // A key written before any group goes above the first header; "Empty" gets no keys and so
         // no header.
         WritePreferenceString("Top", "x");
         PreferenceGroup("Empty");
         PreferenceGroup("Full");
         WritePreferenceString("K", "v");
       },
       kHead + "Top = x\n[Full]\nK = v\n"},
      {"32-bit numbers; line breaks cannot split an entry", 0,
       [] {
         PreferenceGroup("N");
         // 4294967297 is 2^32 + 1, whose low 32 bits give 1; -1 stays -1.
         WritePreferenceLong("Big", 4294967297LL);
         WritePreferenceLong("Neg", -1);
         // CR and LF become spaces, so "[Forged]" stays inside the value instead of starting a
         // group.
         WritePreferenceString("Text", "two\nlines\r[Forged]");
       },
       kHead + "[N]\nBig = 1\nNeg = -1\nText = two lines [Forged]\n"},
  };
  for (const Case& c : cases) {
    const std::string file = dir / "out.cfg";
    ASSERT_NE(CreatePreferences(file, c.flags), 0) << c.what;
    c.writes();
    ASSERT_NE(ClosePreferences(), 0) << c.what;
    EXPECT_EQ(readBytes(file), c.want) << c.what;
  }
}

TEST_F(PrefsTest, ReadsWhatItWrote) {
  const std::string file = dir / "round.pbx";
  ASSERT_NE(CreatePreferences(file), 0);
  PreferenceGroup("Objects");
  // The value starts with a TAB; reading trims it, while the TABs inside and the UTF-8 letters
  // survive.
  WritePreferenceString("Object_0", "\tWindow_0\t100\tÄrger €");
  // The smallest 32-bit number is written and read back unchanged.
  WritePreferenceLong("Count", -2147483647 - 1);
  ASSERT_NE(ClosePreferences(), 0);

  ASSERT_NE(OpenPreferences(file), 0);
  // Group and key names match regardless of ASCII case.
  EXPECT_EQ(PreferenceGroup("OBJECTS"), 1);
  EXPECT_EQ(ReadPreferenceString("object_0", "?"), "Window_0\t100\tÄrger €");  // leading TAB trimmed
  EXPECT_EQ(ReadPreferenceLong("Count", 0), -2147483647 - 1);
  EXPECT_EQ(ReadPreferenceString("Missing", "dflt"), "dflt");
  EXPECT_EQ(PreferenceGroup("Nope"), 0);
  // After a group that is not found, no group is current, so every read returns its default.
  EXPECT_EQ(ReadPreferenceString("Object_0", "dflt"), "dflt");  // a missing group gives defaults
}

TEST_F(PrefsTest, ReadsHandEditedFiles) {
  // No byte-order mark (so Latin-1), CR-only line ends, comments, indented
  // lines, lower-case names, a duplicate key, keys before the first group.
  const std::string file = dir / "hand.cfg";
  writeBytes(file,
             "top=1\r; a comment\r\r  [vl_general] trailing text\r"
             "  language =  Deutsch \t\r"
             "Name=M\xFCller\r"
             "language = Second\r"
             "Flag\r"
             "\tNum = -42abc\r"
             "Wide = 2147483648\r"
             "Wider = -99999999999999999999999\r"
             "Edge = -2147483648\r"
             "Hex = $10\r"
             "[Opts]\r"
             "Grid=1\r");
  // Text after "]" on a group line is ignored, and the group is found despite the indentation and
  // lower case.
  ASSERT_NE(OpenPreferences(file), 0);
  EXPECT_EQ(ReadPreferenceString("Top", ""), "1");
  EXPECT_EQ(PreferenceGroup("VL_General"), 1);
  struct Case {
    const char* key;
    const char* text;
    int64_t number;
  } cases[] = {
      {"Language", "Deutsch", 0},  // first duplicate wins, blanks and TABs trimmed
      {"NAME", "Müller", 0},       // Latin-1 byte FC
      {"flag", "", 0},             // no "=": empty value
      {"Num", "-42abc", -42},
      {"Wide", "2147483648", 2147483647},  // a 32-bit read: clamped, not wrapped
      {"Wider", "-99999999999999999999999", -2147483647 - 1},
      {"Edge", "-2147483648", -2147483647 - 1},
      {"Hex", "$10", 0},                        // decimal only
      {"Grid", "<none>", 77},                   // belongs to another group
  };
  // Numbers come from the leading decimal digits: "-42abc" gives -42, "$10" gives 0, and values
  // beyond 32 bits clamp to the nearest end of the range.
  for (const Case& c : cases) {
    EXPECT_EQ(ReadPreferenceString(c.key, "<none>"), c.text) << c.key;
    EXPECT_EQ(ReadPreferenceLong(c.key, 77), c.number) << c.key;
  }
  EXPECT_EQ(PreferenceGroup("opts"), 1);
  EXPECT_EQ(ReadPreferenceLong("grid", 0), 1);
  // Only A to Z fold: "Ä" and "ä" are different names.
  EXPECT_EQ(PreferenceGroup("ÄÖ"), 0);
}

TEST_F(PrefsTest, RewritingAHandEditedFileKeepsWhatItDoesNotTouch) {
  const std::string file = dir / "hand.cfg";
  // A comment, CRLF line ends, a duplicate key x, an empty group [B] and a second group [a] that
  // matches [A].
  writeBytes(file, "\xEF\xBB\xBF; note\r\n[A]\r\nx = 1\r\nx = 2\r\n[B]\r\n[a]\r\ny=3\r\n");
  ASSERT_NE(OpenPreferences(file, PB_Preference_GroupSeparator), 0);
  PreferenceGroup("A");
  EXPECT_EQ(ReadPreferenceString("y", ""), "3");  // a repeated group continues the first
  WritePreferenceString("X", "5");
  ASSERT_NE(ClosePreferences(), 0);
  // Only the first x takes the new value; the duplicate and the comment stay, y moves under the
  // first [A], line ends become LF, and the separator flag puts a blank line before [B].
  EXPECT_EQ(readBytes(file), kHead + "; note\n[A]\nx = 5\nx = 2\ny = 3\n\n[B]\n");
}

TEST_F(PrefsTest, WritesOnlyWhenSomethingWasWritten) {
  const std::string file = dir / "keep.cfg";
  const std::string original = "k=v\n";
  writeBytes(file, original);
  ASSERT_NE(OpenPreferences(file), 0);
  EXPECT_EQ(ReadPreferenceString("k", ""), "v");
  // Reading alone does not rewrite the file: it keeps its bytes, without a byte-order mark.
  EXPECT_NE(ClosePreferences(), 0);
  EXPECT_EQ(readBytes(file), original);

  // Created but never written: closing succeeds and no file appears.
  ASSERT_NE(CreatePreferences(dir / "never.cfg"), 0);
  EXPECT_NE(ClosePreferences(), 0);
  EXPECT_EQ(access((dir / "never.cfg").c_str(), F_OK), -1);

  // Opening another file closes (and so writes) the previous one.
  ASSERT_NE(CreatePreferences(dir / "first.cfg"), 0);
  WritePreferenceString("a", "1");
  // Opening a missing file fails with 0 but still closes and writes first.cfg first.
  EXPECT_EQ(OpenPreferences(dir / "missing.cfg"), 0);
  EXPECT_EQ(readBytes(dir / "first.cfg"), kHead + "a = 1\n");
  // With nothing open, commands do nothing.
  WritePreferenceString("b", "2");
  // With no file open, reads give the default and PreferenceGroup gives 0.
  EXPECT_EQ(ReadPreferenceString("a", "d"), "d");
  EXPECT_EQ(PreferenceGroup("x"), 0);
  EXPECT_EQ(ClosePreferences(), 0);
}

TEST_F(PrefsTest, ReportsPathsThatCannotBeWritten) {
  const std::string plainFile = dir / "plain";
  writeBytes(plainFile, "x");
  mkdir((dir / "sub").c_str(), 0777);
  // A missing directory, a directory, a path below a plain file and an empty path: creating fails,
  // and the write and close that follow do nothing and return 0.
  for (const std::string& bad : {dir / "no/such/dir/p.cfg", dir / "sub", plainFile + "/p.cfg", std::string()}) {
    EXPECT_EQ(CreatePreferences(bad), 0) << bad;
    WritePreferenceString("k", "v");
    EXPECT_EQ(ClosePreferences(), 0) << bad;
  }
  // The path below the plain file left that file's contents alone.
  EXPECT_EQ(readBytes(plainFile), "x");

  // A write that fails at closing is reported, not taken as success.
  mkdir((dir / "gone").c_str(), 0777);
  ASSERT_NE(CreatePreferences(dir / "gone/p.cfg"), 0);
  WritePreferenceString("k", "v");
  // The directory is removed after creating, so the file cannot be written at closing and
  // ClosePreferences must return 0.
  rmdir((dir / "gone").c_str());
  EXPECT_EQ(ClosePreferences(), 0);
}

TEST_F(PrefsTest, HugeFilesLoadInLinearTime) {
  // A million duplicate empty keys and a 4 MB line: a file that would stall
  // a reader with linear key lookups or a quadratic line splitter.
  std::string bytes = "\xEF\xBB\xBF[G]\n";
  // Each "=\n" is an entry with an empty name and an empty value, a million times in one group.
  for (int i = 0; i < 1000000; ++i) bytes += "=\n";
  bytes += "Long = " + std::string(4 << 20, 'x') + "\n";
  const std::string file = dir / "huge.cfg";
  writeBytes(file, bytes);
  ASSERT_NE(OpenPreferences(file), 0);
  ASSERT_EQ(PreferenceGroup("G"), 1);
  EXPECT_EQ(ReadPreferenceString("Long", "").size(), std::size_t{4} << 20);
  // The empty name is found among the duplicates and gives its empty value, not the default.
  EXPECT_EQ(ReadPreferenceString("", "d"), "");

  // 20,000 distinct keys written and read back.
  ASSERT_NE(CreatePreferences(file), 0);
  PreferenceGroup("Objects");
  for (int i = 0; i < 20000; ++i) WritePreferenceString("Object_" + std::to_string(i), std::to_string(i));
  // Every even key is rewritten, in other case, as -i; rewriting keeps its place, so each key
  // holds one value.
  for (int i = 0; i < 20000; i += 2) WritePreferenceLong("object_" + std::to_string(i), -i);
  ASSERT_NE(ClosePreferences(), 0);
  ASSERT_NE(OpenPreferences(file), 0);
  PreferenceGroup("objects");
  // Odd keys read back i and even keys -i, e.g. Object_3 gives 3 and Object_4 gives -4.
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(ReadPreferenceLong("Object_" + std::to_string(i), 1), i % 2 ? i : -i);
}
