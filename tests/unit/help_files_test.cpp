// The help viewer's files, index, contents tree rules and start page.
#include "help/help_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "temp_dir.h"

namespace {

using help::HelpContentEntry;
using help::HelpIndexEntry;

std::string Describe(const std::vector<HelpContentEntry>& entries) {
  std::string out;
  for (const auto& e : entries)
    out += std::to_string(e.Flag) + "|" + std::to_string(e.Level) + "|" + e.Title + "|" + e.Page + "\n";
  return out;
}

TEST(HelpFiles, ContentReaderFieldsNumbersLineEndsAndLevels) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"plain", "1\t0\tIntro\tindex.htm\n0\t1\tPage\tpage.htm\n", "1|0|Intro|index.htm\n0|1|Page|page.htm\n"},
      {"chapter without page", "1\t0\tIntroduction", "1|0|Introduction|\n"},
      {"fifth field ignored", "0\t0\tT\tp.htm\textra\n", "0|0|T|p.htm\n"},
      {"two fields", "0\t0\n", "0|0||\n"},
      {"Val rules", " 7\t$1\tA\ta\n%10\t1x\tB\tb\nx\t-1\tC\tc\n", "7|0|A|a\n2|1|B|b\n0|0|C|c\n"},
      {"CR, CRLF and empty lines", "0\t0\tA\ta\r\r\n0\t0\tB\tb\r\n\n0\t0\tC\tc", "0|0|A|a\n0|0|B|b\n0|0|C|c\n"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1\t0\tA\ta\n",
       "1|0|A|a\n"},
      {"levels clamped", "0\t3\tA\ta\n0\t5\tB\tb\n0\t1\tC\tc\n0\t-4\tD\td\n", "0|0|A|a\n0|1|B|b\n0|1|C|c\n0|0|D|d\n"},
      {"empty file", "", ""},
  };
  for (const Case& c : cases) {
    testutil::TempDir dir;
    testutil::writeBytes(dir / help::kContentFile, c.bytes);
    std::vector<HelpContentEntry> content;
    help::ReadHelpContent(content, dir.path());
    EXPECT_EQ(Describe(content), c.expected) << c.name;
  }
  testutil::TempDir empty;
  std::vector<HelpContentEntry> content;
  help::ReadHelpContent(content, empty.path());
  EXPECT_TRUE(content.empty()) << "missing file";
}

// A hostile file nesting every line one deeper stops at the deepest level:
// the tree walks an item's ancestors for each item it reads.
TEST(HelpFiles, ContentLevelsStopAtTheDeepestLevel) {
  constexpr int kLines = 100;
  std::string bytes;
  for (int i = 0; i < kLines; ++i) bytes += "0\t" + std::to_string(i) + "\tT" + std::to_string(i) + "\tp.htm\n";
  bytes += "0\t9999\tDeeper still\tp.htm\n0\t1\tBack up\tp.htm\n";
  testutil::TempDir dir;
  testutil::writeBytes(dir / help::kContentFile, bytes);
  std::vector<HelpContentEntry> content;
  help::ReadHelpContent(content, dir.path());
  ASSERT_EQ(content.size(), static_cast<size_t>(kLines + 2));
  EXPECT_EQ(content[62].Level, 62);
  EXPECT_EQ(content[63].Level, 63);
  EXPECT_EQ(content[64].Level, 63);
  EXPECT_EQ(content[kLines - 1].Level, 63);
  EXPECT_EQ(content[kLines].Level, 63) << "a jump past the deepest level";
  EXPECT_EQ(content[kLines + 1].Level, 1);
}

TEST(HelpFiles, IndexReaderSortAndFilter) {
  testutil::TempDir dir;
  testutil::writeBytes(
      dir / help::kIndexFile,
      "\xEF\xBB\xBFTab\ttab.htm\r\nabstract\tabs.htm\r\nhelp\th1.htm\n\nAbout\tabout.htm\nHelp\th2.htm\nKeyOnly\n");
  std::vector<HelpIndexEntry> index;
  help::ReadHelpIndex(index, dir.path());
  ASSERT_EQ(index.size(), 6u);
  EXPECT_EQ(index[0].Keyword, "Tab");
  EXPECT_EQ(index[5].Keyword, "KeyOnly");
  EXPECT_EQ(index[5].Page, "");
  help::SortHelpIndex(index);
  std::vector<std::string> order;
  for (const auto& e : index) order.push_back(e.Keyword + ":" + e.Page);
  // Equal keywords without regard to case keep their file order.
  EXPECT_EQ(order, (std::vector<std::string>{"About:about.htm", "abstract:abs.htm", "help:h1.htm", "Help:h2.htm",
                                             "KeyOnly:", "Tab:tab.htm"}));
  struct Case {
    const char* filter;
    std::vector<std::string> expected;
  } cases[] = {
      {"ab", {"About", "abstract"}},
      {"AB", {"About", "abstract"}},
      {"", {"About", "abstract", "help", "Help", "KeyOnly", "Tab"}},
      {"helpx", {}},
      {"t", {"Tab"}},
  };
  for (const Case& c : cases) EXPECT_EQ(help::FilterKeywords(index, c.filter), c.expected) << c.filter;
}

TEST(HelpFiles, PageByTitleAndByKeyword) {
  std::vector<HelpContentEntry> content = {
      {1, 0, "Introduction", ""}, {0, 1, "Twice", "a.htm"}, {0, 1, "Other", "o.htm"}, {0, 1, "Twice", "b.htm"}};
  EXPECT_EQ(help::PagesForTitle(content, "Twice", "x.htm"), (std::vector<std::string>{"a.htm", "b.htm"}));
  EXPECT_EQ(help::PagesForTitle(content, "Introduction", "x.htm"), std::vector<std::string>{});
  EXPECT_EQ(help::PagesForTitle(content, "Other", "o.htm"), std::vector<std::string>{});
  EXPECT_EQ(help::PagesForTitle(content, "", "x.htm"), std::vector<std::string>{});
  EXPECT_EQ(help::PagesForTitle(content, "twice", "x.htm"), std::vector<std::string>{}) << "titles match exactly";

  std::vector<HelpIndexEntry> index = {{"Key", ""}, {"Key", "k1.htm"}, {"Key", "k2.htm"}, {"Other", "o.htm"}};
  EXPECT_EQ(help::PageForKeyword(index, "Key", "x.htm"), "k1.htm");
  EXPECT_EQ(help::PageForKeyword(index, "Key", "k1.htm"), "k2.htm");
  EXPECT_EQ(help::PageForKeyword(index, "Other", "o.htm"), "");
  EXPECT_EQ(help::PageForKeyword(index, "", "x.htm"), "");
}

TEST(HelpFiles, TreeItemImages) {
  struct Case {
    int64_t state, level, next, expected;
  } cases[] = {
      {help::kTreeExpandedBit, 0, 1, help::kImageBookOpen},
      {help::kTreeCollapsedBit, 0, 1, help::kImageBookClosed},
      {0, 0, 1, help::kImageKeep},
      {help::kTreeExpandedBit, 1, 1, help::kImagePage},  // nothing deeper after it
      {0, 2, 0, help::kImagePage},                       // the last item
      {help::kTreeCollapsedBit | 1, 1, 0, help::kImagePage},
  };
  for (const Case& c : cases)
    EXPECT_EQ(help::TreeItemImage(c.state, c.level, c.next), c.expected) << c.state << " " << c.level << " " << c.next;
}

TEST(HelpFiles, ArgumentRule) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"Setup.HTML"}, "Setup.HTML"},
      {{"page.htm", "other.htm"}, "page.htm"},
      {{"readme.txt"}, ""},
      {{}, ""},
      {{"x.htmx"}, ""},
      {{"sub/p.Htm"}, "sub/p.Htm"},
  };
  for (const Case& c : cases) EXPECT_EQ(help::ArgumentPage(c.args), c.expected);
}

TEST(HelpFiles, StartPageSearch) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // under the root: "start/..." and "prog/..."
    std::string expectedDir;         // relative to the root, "" for none
    std::string expectedPage;
  } cases[] = {
      {"start Hilfe wins over the program's pages",
       {"start/Hilfe/index.htm", "prog/index.htm"},
       "start/Hilfe/",
       "index.htm"},
      {"program directory", {"prog/index.htm", "prog/Help/index.htm"}, "prog/", "index.htm"},
      {"program Hilfe", {"prog/Hilfe/index.htm", "prog/Help/index.htm"}, "prog/Hilfe/", "index.htm"},
      {"program Help", {"prog/Help/index.htm"}, "prog/Help/", "index.htm"},
      {"home.html in Help found last", {"prog/Help/home.html"}, "prog/Help/", "home.html"},
      {"index.html before home.htm", {"prog/Help/home.htm", "prog/Help/index.html"}, "prog/Help/", "index.html"},
      {"later pages only in the last directory", {"prog/Hilfe/home.htm", "prog/Help/x.htm"}, "", ""},
      {"nothing", {"start/other.htm"}, "", ""},
  };
  for (const Case& c : cases) {
    testutil::TempDir root;
    mkdir((root / "start").c_str(), 0755);
    mkdir((root / "prog").c_str(), 0755);
    for (const std::string& f : c.files) {
      std::string path = root / f;
      std::string dir = path.substr(0, path.rfind('/'));
      mkdir(dir.c_str(), 0755);
      testutil::writeBytes(path, "<html></html>");
    }
    help::StartPage s = help::FindStartPage(root / "start/", root / "prog/");
    EXPECT_EQ(s.directory, c.expectedDir.empty() ? "" : root / c.expectedDir) << c.name;
    EXPECT_EQ(s.page, c.expectedPage) << c.name;
  }
}

TEST(HelpFiles, PageAddressEscapesTheDirectoryOnly) {
  EXPECT_EQ(help::PageAddress("/usr/share/help/", "index.htm"), "file:///usr/share/help/index.htm");
  EXPECT_EQ(help::PageAddress("/tmp/my help#1/", "p.htm#anchor"), "file:///tmp/my%20help%231/p.htm#anchor");
  EXPECT_EQ(help::PageAddress("/tmp/\xC3\xA4/", "p.htm"), "file:///tmp/%C3%A4/p.htm");
}

}  // namespace

TEST(HelpFiles, ContentsAndIndexThatAreNoRegularFileOrTooLargeAreRefusedUnreadAndNamed) {
  testutil::TempDir dir;
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "help", help::kMaxHelpFileBytes)) {
    SCOPED_TRACE(f.What);
    // The files are found by name in their directory: links under those
    // names stand for the special file.
    const std::string directory = dir / (pb::GetFilePart(f.Path) + "-help/");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    for (const char* name : {help::kContentFile, help::kIndexFile})
      ASSERT_EQ(symlink(f.Path.c_str(), (directory + name).c_str()), 0);
    const auto expected = [&](const char* name) {
      return directory + name +
             (f.TooLarge ? " is larger than 128 MB and was not read." : " is not a regular file and was not read.");
    };
    std::vector<HelpContentEntry> content;
    std::vector<HelpIndexEntry> index;
    EXPECT_EQ(help::HelpFileRefusal(directory + help::kContentFile, help::ReadHelpContent(content, directory)),
              expected(help::kContentFile));
    EXPECT_EQ(help::HelpFileRefusal(directory + help::kIndexFile, help::ReadHelpIndex(index, directory)),
              expected(help::kIndexFile));
    EXPECT_TRUE(content.empty());
    EXPECT_TRUE(index.empty());
  }
  // A help without contents or index is no refusal.
  std::vector<HelpContentEntry> content;
  EXPECT_EQ(help::HelpFileRefusal("x", help::ReadHelpContent(content, dir / "none/")), "");
}
