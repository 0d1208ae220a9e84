// The messages Save Code and the loader build come from the text table: with
// the German catalog loaded they are German, their variable parts filled in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "codegen/code_merge.h"
#include "codegen/code_reader.h"
#include "codegen/code_update.h"
#include "model/language.h"
#include "model/projectfile.h"
#include "model/text_slots.h"
#include "temp_dir.h"

namespace {

// The German catalog is read from the build's binary directory, given by a compile-time macro;
// LoadCatalog must return 1 for it, or each test in the fixture stops at set-up.
const std::string kGermanCatalog = std::string(VELMORA_BIN) + "/Language_Deutsch.catalog";

// The text table is global, so TearDown restores the built-in texts; without that, tests run later
// in the same binary would get German messages.
struct GermanMessages : ::testing::Test {
  void SetUp() override { ASSERT_EQ(LoadCatalog(kGermanCatalog), 1); }
  void TearDown() override { LoadBuiltinTexts(); }
};

}  // namespace

// The expected frame text reads Lng when the array is built, after SetUp, so it holds the German
// entries too. OutsideBlocksProblem gets 4 and its text says Zeile 5, with the code's surrounding
// blanks trimmed.
TEST_F(GermanMessages, SaveCodeAndTheLoaderSpeakTheCatalogsLanguage) {
  testutil::TempDir dir;
  const std::string notAProject = dir / "notes.pbx";
  testutil::writeBytes(notAProject, "[Elsewhere]\nKey = 1\n");
  struct {
    const char* what;
    std::function<std::string()> message;
    std::string german;
  } cases[] = {
      {"a refused code file", [] { return ReadCodeFileLayout({"x = 1"}).Problem; },
       "ihre Markierungen der Enumeration fehlen, sind doppelt oder stehen in falscher Reihenfolge"},
      {"a line outside the blocks", [] { return OutsideBlocksProblem(4, "  x = 1  "); },
       "Zeile 5 (x = 1) liegt außerhalb der Abschnitte für eigenen Code und stammt nicht von Velmora: eine "
       "Aktualisierung würde sie verlieren. Sie gehört in einen Abschnitt für eigenen Code."},
      {"an unreadable event loop", [] { return ReadEventLoop({"x = 1"}).Problem; },
       "die Ereignisschleife ist nicht zu finden"},
      {"the refusal's frame", [] { return IncompatibleNotice("?"); },
       Lng[txt::SelectedCodeFile] + "\n" + Lng[txt::NotCompatible] + "\n\nDie Datei bleibt unverändert: ?"},
      {"removed code",
       [] {
         // One line gives the singular Zeile and three the plural Zeilen; the path goes in as
         // given.
         return RemovedCodeNotice({{"#Button_1", 1}, {"#Menu_2", 3}}, "/p/gui.1.org");
       },
       "Diese Ereigniszweige enthielten Ihren Code und wurden mit ihren Objekten entfernt:\n#Button_1 (1 Zeile)\n"
       "#Menu_2 (3 Zeilen)\nIhr Code steht weiterhin in /p/gui.1.org"},
      {"one number clamped",
       [] {
         // The report takes a count and the first place: a count of 1 gives the singular sentence
         // with bei, and 2 gives the plural one with zuerst bei.
         return ClampedNumbersReport({1, "Object_1, Width"});
       },
       "1 Zahl in dieser Datei lag außerhalb des Bereichs ihres Feldes und wurde zum nächsten passenden Wert "
       "(bei Object_1, Width)."},
      {"numbers clamped",
       [] {
         return ClampedNumbersReport({2, "Object_1, X"});
       },
       "2 Zahlen in dieser Datei lagen außerhalb des Bereichs ihrer Felder und wurden zum nächsten passenden Wert "
       "(zuerst bei Object_1, X)."},
      {"a file that holds no project",
       [&] {
         // The loader must refuse the file and pass its reason back through the out parameter. The
         // lambda holds the path by reference, which is fine because the calls happen in the loop
         // below.
         std::string refusal;
         EXPECT_FALSE(LoadProjectFile(notAProject, {}, &refusal));
         return refusal;
       },
       "Diese Datei enthält kein Projekt: keine der Gruppen einer Projektdatei steht darin."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.message(), c.german) << c.what;
}

TEST(TextWith, FillsEachPlaceholderOnceAndNeverAValue) {
  // Not part of the German fixture, so it loads the built-in texts itself.
  LoadBuiltinTexts();
  // 7 goes in as given, and the %1 %2 inside the second value stay literal: each placeholder is
  // filled once and an inserted value is never scanned again.
  EXPECT_EQ(TextWith(txt::LineOutsideBlocks, {"7", "a = \"%1 %2\""}),
            "line 7 (a = \"%1 %2\") lies outside the manual blocks and is not a line Velmora writes: an update would "
            "lose it. It belongs in a manual block.");
  EXPECT_EQ(TextWith(txt::DeleteFormQuestion, {"#W"}),
            "The form #W and the %2 gadgets on it will be deleted. Continue?")
      << "a placeholder without a value stays";
  // A text without placeholders ignores a surplus value.
  EXPECT_EQ(TextWith(txt::ErrorTitle, {"x"}), "Error");
}
