// The shell's headless logic: which catalog start-up takes, and the layout
// arithmetic of the toolbox, the About window and the language chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "model/catalogs.h"
#include "shell/toollayout.h"
#include "temp_dir.h"

using testutil::TempDir;
using testutil::writeBytes;

namespace {

// The UTF-8 byte order mark, written ahead of each preferences file so the start-up reader is
// tested with it present.
constexpr const char* kBom = "\xEF\xBB\xBF";

// `cfg` is the preferences file read at start-up; `catalog` creates Language_<name>.catalog with
// minimal content, enough to be found.
struct Catalogs : ::testing::Test {
  TempDir dir;
  std::string cfg = dir / "Velmora.cfg";
  void catalog(const std::string& language) {
    writeBytes(dir / ("Language_" + language + ".catalog"), "CatalogFile\n");
  }
};

}  // namespace

TEST(CatalogNames, OneRuleCutsTheLanguageName) {
  struct {
    const char* file;
    const char* language;
  } cases[] = {
      {"Language_Deutsch.catalog", "Deutsch"},
      {"Language_Pt_BR.catalog", "Pt_BR"},    // later "_" stay
      {"Language_en.old.catalog", "en.old"},  // dots before the suffix stay
      {"Language_.catalog", ""},              // no name
      {"Deutsch.catalog", ""},                // "Language_Deutsch.catalog" would be loaded
      {"Lang_Deutsch.catalog", ""},
      {"Language_Deutsch.catalog.bak", ""},
      {"language_deutsch.catalog", ""},  // case matters, as in the name loaded
  };
  // The name is whatever lies between the "Language_" prefix and a final ".catalog" suffix,
  // matched case-sensitively; any other file gives "".
  for (const auto& c : cases) EXPECT_EQ(CatalogLanguageName(c.file), c.language) << c.file;
}

// Velmora.catalog lacks the prefix and Language_Folder.catalog is a directory, so both are left
// out; the names come back sorted regardless of creation order, and a missing directory gives an
// empty list.
TEST_F(Catalogs, ListedSortedFromPlainFilesOnly) {
  catalog("Italiano");
  catalog("Deutsch");
  catalog("English");
  writeBytes(dir / "Velmora.catalog", "CatalogFile\n");
  pb::CreateDirectory(dir / "Language_Folder.catalog");
  EXPECT_EQ(CatalogLanguages(dir.path()), (std::vector<std::string>{"Deutsch", "English", "Italiano"}));
  EXPECT_TRUE(CatalogLanguages(dir / "missing/").empty());
  EXPECT_EQ(CatalogFile(dir.path(), "Deutsch"), dir / "Language_Deutsch.catalog");
}

TEST_F(Catalogs, StartupPickByTheLanguageKeyOrByMention) {
  catalog("Deutsch");
  catalog("English");
  catalog("Francais");
  struct {
    const char* what;
    std::string file;  // "" = no preferences file
    const char* language;
  } cases[] = {
      {"no preferences file: the chooser decides", "", ""},
      {"the key names a catalog", "[VL_General]\nVL_Language = Francais\n", "Francais"},
      {"the key wins over a path that names another catalog",
       "[VL_General]\nVL_Language = Francais\n[VL_Directories]\nPB_Directory = /home/English/pb/\n", "Francais"},
      {"group and key in another case", "[vl_general]\nvl_language = English\n", "English"},
      {"the key names no catalog: built-in texts", "[VL_General]\nVL_Language = Klingon\n", ""},
      {"an empty key: built-in texts", "[VL_General]\nVL_Language = \n[Opts]\nBasic User Font = Deutsch\n", ""},
      {"no key: the first catalog mentioned anywhere", "[VL_Directories]\nPB_Directory = /opt/Francais/English/\n",
       "English"},
      {"no key and no mention", "[Opts]\nEnableExplicit = 1\n", ""},
      {"a key in another group is only a mention", "[Opts]\nVL_Language = Francais\n", "Francais"},
  };
  // The file is deleted before each case so the "no preferences file" case really finds none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pb::DeleteFile(cfg);
    // Each file starts with the byte order mark and a blank line ahead of the case's text.
    if (!c.file.empty()) writeBytes(cfg, kBom + std::string("\n") + c.file);
    EXPECT_EQ(PickStartupLanguage(dir.path(), cfg), c.language);
  }
}

// Slot i sits in column i % 9 and row i / 9, at X = 2 + 37 * column and Y = 5 + 29 * row; with 32
// slots the last, index 31, is in row 3, so Y = 5 + 87 = 92.
TEST(ToolLayout, ToolboxRowsOfNine) {
  const std::vector<Point> slots = ToolboxSlots(32);
  ASSERT_EQ(slots.size(), 32u);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i].X, 2 + 37 * static_cast<int64_t>(i % 9)) << i;
    EXPECT_EQ(slots[i].Y, 5 + 29 * static_cast<int64_t>(i / 9)) << i;
  }
  EXPECT_EQ(slots.back().Y, 92);
  // The last column stays clear of the toolbox window's edge (350 pixels,
  // less the panel's frame).
  EXPECT_LE(slots[8].X + 35, 335);
}

TEST(ToolLayout, AboutWindowGrowsInStepsPastItsText) {
  struct {
    int64_t characters, growth;
  } cases[] = {{0, 0}, {735, 0}, {738, 0}, {739, 20}, {808, 20}, {809, 39}, {878, 39}, {879, 58}};
  for (const auto& c : cases) EXPECT_EQ(AboutGrowth(c.characters), c.growth) << c.characters;
}

// Names fill three columns top to bottom: rows = names / 3 rounded up, at least 1; Y = 5 + 35 *
// row, and height = 100 + 35 * (rows - 1), so 7 names give 3 rows and 170 pixels.
TEST(ToolLayout, ChooserRunsNamesDownThreeColumns) {
  struct {
    std::size_t names;
    int64_t rows, height;
    std::vector<Point> options;
  } cases[] = {
      {0, 1, 100, {}},  // room for "No Language File (.catalog) found!"
      {1, 1, 100, {{5, 5}}},
      {4, 2, 135, {{5, 5}, {5, 40}, {135, 5}, {135, 40}}},
      {7, 3, 170, {{5, 5}, {5, 40}, {5, 75}, {135, 5}, {135, 40}, {135, 75}, {270, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    const ChooserLayout layout = LayOutChooser(c.names);
    EXPECT_EQ(layout.Rows, c.rows);
    EXPECT_EQ(layout.Height, c.height);
    ASSERT_EQ(layout.Options.size(), c.options.size());
    for (std::size_t i = 0; i < c.options.size(); ++i) {
      EXPECT_EQ(layout.Options[i].X, c.options[i].X) << i;
      EXPECT_EQ(layout.Options[i].Y, c.options[i].Y) << i;
    }
  }
}
