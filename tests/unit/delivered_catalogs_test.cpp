// The language catalogs delivered beside the programs: the English one is
// the built-in table line for line, the German one fills every slot in the
// form the reader accepts and keeps what the callers of each text rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "codegen/code_file.h"
#include "codegen_support.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/text.h"
#include "resources/english.h"
#include "temp_dir.h"

namespace {

const std::string kEnglishCatalog = std::string(VELMORA_BIN) + "/Language_English.catalog";
const std::string kGermanCatalog = std::string(VELMORA_BIN) + "/Language_Deutsch.catalog";

constexpr int kHeaderLines = 4;
constexpr int kCatalogLines = kHeaderLines + kLngSlots;

// The delivered files are written with LF only; a CR would show in a text.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::size_t leadingBlanks(const std::string& t) { return std::min(t.find_first_not_of(' '), t.size()); }
std::size_t trailingBlanks(const std::string& t) {
  const std::size_t last = t.find_last_not_of(' ');
  return last == std::string::npos ? t.size() : t.size() - 1 - last;
}

// What a translation must keep of a text: the blanks that callers join or
// align with, "&" (mnemonics and escapes), the "<< >>" brackets around a
// name, and characters that would be read as placeholders or cut points.
struct Shape {
  std::size_t lead, trail, amp, open, close, hash, percent;
  bool operator==(const Shape&) const = default;
};
Shape shapeOf(const std::string& t) {
  return {leadingBlanks(t), trailingBlanks(t), count(t, "&"), count(t, "<<"),
          count(t, ">>"),   count(t, "#"),     count(t, "%")};
}
std::string describe(const Shape& s) {
  return "lead " + std::to_string(s.lead) + ", trail " + std::to_string(s.trail) + ", & " + std::to_string(s.amp) +
         ", << " + std::to_string(s.open) + ", >> " + std::to_string(s.close) + ", # " + std::to_string(s.hash) +
         ", % " + std::to_string(s.percent);
}

constexpr int kFirstCommentBoxText = 177;
constexpr int kLastCommentBoxText = 180;
bool inCommentBox(int slot) { return slot >= kFirstCommentBoxText && slot <= kLastCommentBoxText; }

// The mnemonic letters of the main menu's titles, and of the items of each
// title, differ ("&Preferences" stays English in every language).
void expectUniqueMnemonics() {
  const std::vector<std::vector<std::string>> menus = {
      {Lng[txt::MenuProject], Lng[txt::MenuTools], Lng[txt::MenuInfo]},
      {Lng[txt::MenuNewProject], Lng[txt::MenuLoadProject], Lng[txt::MenuSaveProject], Lng[txt::MenuSaveProjectAs],
       "&Preferences", Lng[txt::MenuExit]},
      {Lng[txt::MenuCodeViewer], Lng[txt::MenuCreateCode], Lng[txt::MenuMenuBuilder], Lng[txt::MenuToolBarBuilder],
       Lng[txt::MenuStatusBarBuilder], Lng[txt::MenuColorPicker], Lng[txt::MenuRefreshAll]},
      {Lng[txt::MenuAbout], Lng[txt::MenuHelp]},
  };
  for (const auto& menu : menus) {
    std::set<std::string> letters;
    for (const std::string& text : menu) {
      const std::size_t at = text.find('&');
      ASSERT_NE(at, std::string::npos) << text;
      // The whole UTF-8 character after "&"; ASCII letters without case, as
      // GTK compares them.
      std::size_t end = at + 2;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      std::string letter = text.substr(at + 1, end - at - 1);
      if (letter.size() == 1) letter[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
      EXPECT_TRUE(letters.insert(letter).second) << "\"" << letter << "\" twice, at " << text;
    }
  }
}

struct CatalogFixture : ::testing::Test {
  void SetUp() override { LoadBuiltinTexts(); }
  void TearDown() override { LoadBuiltinTexts(); }
};

}  // namespace

using DeliveredCatalogs = CatalogFixture;

TEST_F(DeliveredCatalogs, EnglishIsTheBuiltInTableLineForLine) {
  const std::vector<std::string> file = lines(testutil::readBytes(kEnglishCatalog));
  ASSERT_EQ(file.size(), static_cast<std::size_t>(kCatalogLines)) << kEnglishCatalog;
  EXPECT_EQ(file[0], "CatalogFile");
  for (int slot = 0; slot < kLngSlots; ++slot)
    EXPECT_EQ(file[kHeaderLines + slot], resources::EnglishTexts[slot]) << "slot " << slot;

  // Loaded over other texts, it gives exactly the built-in ones.
  Lng.fill("stale");
  ASSERT_EQ(LoadCatalog(kEnglishCatalog), 1);
  for (int slot = 0; slot < kLngSlots; ++slot) EXPECT_EQ(Lng[slot], resources::EnglishTexts[slot]) << "slot " << slot;
}

TEST_F(DeliveredCatalogs, GermanHasTheFormTheReaderAccepts) {
  const std::string bytes = testutil::readBytes(kGermanCatalog);
  ASSERT_FALSE(bytes.empty()) << kGermanCatalog;
  EXPECT_TRUE(bytes.starts_with("CatalogFile\n")) << "no byte-order mark, nothing before the header word";
  EXPECT_EQ(bytes.find('\r'), std::string::npos) << "LF line ends only";
  EXPECT_EQ(pb::ValidUtf8(bytes), bytes) << "UTF-8";
  EXPECT_TRUE(bytes.ends_with("\n"));
  const std::vector<std::string> file = lines(bytes);
  ASSERT_EQ(file.size(), static_cast<std::size_t>(kCatalogLines)) << "header, slot 0 and slots 1 to 285, nothing after";

  Lng.fill("");
  ASSERT_EQ(LoadCatalog(kGermanCatalog), 1);
  for (int slot = 1; slot < kLngSlots; ++slot) {
    EXPECT_FALSE(Lng[slot].empty()) << "slot " << slot;
    EXPECT_EQ(Lng[slot], file[kHeaderLines + slot]) << "slot " << slot;
  }
  EXPECT_EQ(Lng[txt::MenuNewProject], "&Neues Projekt");
  EXPECT_EQ(Lng[txt::Properties], "Eigenschaften");
}

TEST_F(DeliveredCatalogs, GermanKeepsTheShapeOfEveryEnglishText) {
  ASSERT_EQ(LoadCatalog(kGermanCatalog), 1);
  for (int slot = 1; slot < kLngSlots; ++slot) {
    const std::string english = resources::EnglishTexts[slot];
    const std::string& german = Lng[slot];
    SCOPED_TRACE("slot " + std::to_string(slot) + ": \"" + german + "\" for \"" + english + "\"");
    // Padded to the comment box's width instead: the written-file test.
    if (inCommentBox(slot)) continue;
    const Shape want = shapeOf(english), got = shapeOf(german);
    EXPECT_EQ(got, want) << describe(got) << " instead of " << describe(want);
  }
}

TEST_F(DeliveredCatalogs, GermanCommentBoxStaysClosedInTheWrittenCodeFile) {
  ASSERT_EQ(LoadCatalog(kGermanCatalog), 1);
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  CodeGenerator generator(p.View(), CodeOptions{}, CodeTarget{}, LngCodeBoxTexts());
  CodeList head;
  generator.AppendHeader(head);
  testutil::TempDir dir;
  int64_t dropped = -1;
  ASSERT_TRUE(WriteCodeFile(dir / "gui.pb", head, &dropped));
  EXPECT_EQ(dropped, 0) << "every character has its 8-bit code";

  // Stars, version, the four texts, stars: one byte per column on disk.
  constexpr std::size_t kBoxLines = 7, kBoxWidth = 83;
  const std::vector<std::string> written = lines(testutil::readBytes(dir / "gui.pb"));
  ASSERT_GE(written.size(), kBoxLines);
  for (std::size_t i = 0; i < kBoxLines; ++i) {
    EXPECT_EQ(written[i].size(), kBoxWidth) << written[i];
    EXPECT_TRUE(written[i].starts_with("; *") && written[i].ends_with("*")) << written[i];
  }
  EXPECT_EQ(written[2], "; * " + std::string("Von Velmora erzeugte Kommentare bitte nicht \xE4ndern oder entfernen.") +
                            std::string(12, ' ') + "*");
}

TEST_F(DeliveredCatalogs, TextsOtherTextsAreMadeFromStillFit) {
  for (const std::string& catalog : {kEnglishCatalog, kGermanCatalog}) {
    SCOPED_TRACE(catalog);
    ASSERT_EQ(LoadCatalog(catalog), 1);
    // The canvas button centres text 202 by the width of text 168.
    EXPECT_EQ(Lng[txt::UpdateFormButton], Lng[txt::UpdateForm] + "   ");
    // The toolbar builder recognises its rows by these words.
    EXPECT_NE(Lng[txt::Separator].find("Separator"), std::string::npos);
    EXPECT_NE(std::string("   Standard").find(Lng[txt::Standard]), std::string::npos);
    EXPECT_NE(std::string("T Standard").find(Lng[txt::Standard]), std::string::npos);
  }
}

TEST_F(DeliveredCatalogs, MnemonicsAreUniqueInEachMenu) {
  for (const std::string& catalog : {kEnglishCatalog, kGermanCatalog}) {
    SCOPED_TRACE(catalog);
    ASSERT_EQ(LoadCatalog(catalog), 1);
    expectUniqueMnemonics();
  }
}
