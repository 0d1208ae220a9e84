// The help viewer's files, index, contents tree rules and start page.
#include "help/help_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "temp_dir.h"

namespace {

using help::HelpContentEntry;
using help::HelpIndexEntry;

// Each entry is flattened to one line of Flag|Level|Title|Page, so a whole reading compares as a
// single string and a mismatch shows every field at once.
std::string Describe(const std::vector<HelpContentEntry>& entries) {
  std::string out;
  for (const auto& e : entries)
    out += std::to_string(e.Flag) + "|" + std::to_string(e.Level) + "|" + e.Title + "|" + e.Page + "\n";
  return out;
}

// Each line is split at tabs into flag, level, title and page. A missing title or page is read as
// empty.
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
  // Each case gets a fresh temporary directory, so the file written for one case is never read by
  // the next.
  for (const Case& c : cases) {
    testutil::TempDir dir;
    testutil::writeBytes(dir / help::kContentFile, c.bytes);
    std::vector<HelpContentEntry> content;
    help::ReadHelpContent(content, dir.path());
    EXPECT_EQ(Describe(content), c.expected) << c.name;
  }
  // If the directory has no contents file, the vector is left empty rather than raising an error.
  testutil::TempDir empty;
  std::vector<HelpContentEntry> content;
  help::ReadHelpContent(content, empty.path());
  EXPECT_TRUE(content.empty()) << "missing file";
}

// A hostile file nesting every line one deeper stops at the deepest level:
// the tree walks an item's ancestors for each item it reads.
TEST(HelpFiles, ContentLevelsStopAtTheDeepestLevel) {
  // Line i gives level i. Levels 0 to 63 are kept as written. Every later line, including the jump
  // to 9999, stays at 63. The last line goes back up to 1, because rising in the tree is never
  // limited.
  constexpr int kLines = 100;
  std::string bytes;
  for (int i = 0; i < kLines; ++i) bytes += "0\t" + std::to_string(i) + "\tT" + std::to_string(i) + "\tp.htm\n";
  bytes += "0\t9999\tDeeper still\tp.htm\n0\t1\tBack up\tp.htm\n";
  testutil::TempDir dir;
  testutil::writeBytes(dir / help::kContentFile, bytes);
  std::vector<HelpContentEntry> content;
  help::ReadHelpContent(content, dir.path());
  // The count is kLines plus the two appended lines, so nothing past the deepest level is dropped.
  ASSERT_EQ(content.size(), static_cast<size_t>(kLines + 2));
  EXPECT_EQ(content[62].Level, 62);
  EXPECT_EQ(content[63].Level, 63);
  EXPECT_EQ(content[64].Level, 63);
  EXPECT_EQ(content[kLines - 1].Level, 63);
  EXPECT_EQ(content[kLines].Level, 63) << "a jump past the deepest level";
  EXPECT_EQ(content[kLines + 1].Level, 1);
}

// This copies the keywords in the half-open range [first, last) of the sorted entries, so a filter
// result can be compared by name.
std::vector<std::string> Keywords(const help::SortedHelpIndex& index, help::EntryRange range) {
  std::vector<std::string> keywords;
  for (size_t i = range.first; i < range.last; ++i) keywords.push_back(index.entries[i].Keyword);
  return keywords;
}

TEST(HelpFiles, IndexReaderSortAndFilter) {
  testutil::TempDir dir;
  // The index file mixes a byte-order mark, CRLF and LF line ends, an empty line and a keyword
  // with no tab. The empty line is skipped. The keyword with no tab gets an empty page, which
  // gives six entries in file order.
  testutil::writeBytes(
      dir / help::kIndexFile,
      "\xEF\xBB\xBFTab\ttab.htm\r\nabstract\tabs.htm\r\nhelp\th1.htm\n\nAbout\tabout.htm\nHelp\th2.htm\nKeyOnly\n");
  std::vector<HelpIndexEntry> read;
  help::ReadHelpIndex(read, dir.path());
  ASSERT_EQ(read.size(), 6u);
  EXPECT_EQ(read[0].Keyword, "Tab");
  EXPECT_EQ(read[5].Keyword, "KeyOnly");
  EXPECT_EQ(read[5].Page, "");
  // The sort ignores case: "About" comes before "abstract" because "about" is less than
  // "abstract", and "Tab" sorts last.
  help::SortedHelpIndex index = help::SortHelpIndex(read);
  std::vector<std::string> order;
  for (const auto& e : index.entries) order.push_back(e.Keyword + ":" + e.Page);
  // Equal keywords without regard to case keep their file order.
  EXPECT_EQ(order, (std::vector<std::string>{"About:about.htm", "abstract:abs.htm", "help:h1.htm", "Help:h2.htm",
                                             "KeyOnly:", "Tab:tab.htm"}));
  // The filter is a prefix test that ignores case. "ab" and "AB" give the same two keywords, the
  // empty filter gives every entry, and "helpx" is longer than any match, so it gives none.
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
  for (const Case& c : cases) EXPECT_EQ(Keywords(index, help::FilterKeywords(index, c.filter)), c.expected) << c.filter;
}

// The filter finds its keywords by a binary search over the sorted index:
// what it finds is what the rule says (a keyword whose first n characters,
// lower-cased, equal the filter lower-cased), for filters that fall before,
// between, inside and after the keywords, in any case and beyond ASCII.
TEST(HelpFiles, FilterFindsWhatTheRuleSays) {
  // The keywords include case twins, an empty keyword, a control byte, a space, a tab and several
  // multi-byte UTF-8 sequences. These put the ends of the binary search where a byte order and a
  // character order could disagree.
  const char* keywords[] = {
      "a",        "A",  "ab", "abc", "Abd",          "b",   "ba",   "bA\x7f",    "\xC3\x84rger", "\xC3\xA4rmel",
      "\xC3\xA4", "zz", "z",  "",    "\xE2\x82\xAC", "a b", "a\tb", "\xC4\xB0x", "ix",           "a\xC3\xA4"};
  std::vector<HelpIndexEntry> entries;
  for (const char* k : keywords) entries.push_back({k, "p.htm"});
  const help::SortedHelpIndex index = help::SortHelpIndex(entries);
  const char* filters[] = {"",   "a",        "A", "ab",       "aB",  "abc",      "abcd",      "b",
                           "ba", "0",        "c", "zz",       "zzz", "\xC3\xA4", "\xC3\x84R", "\xE2\x82\xAC",
                           "a ", "\xC4\xB0", "i", "a\xC3\x84"};
  for (const char* filter : filters) {
    std::vector<std::string> expected;
    // The expected list is built by scanning every entry with pb::Len, pb::Left and pb::LCase. So
    // n counts characters the way pb::Len does, and the search must return exactly this list in
    // index order.
    const int64_t n = pb::Len(filter);
    for (const HelpIndexEntry& e : index.entries)
      if (pb::LCase(pb::Left(e.Keyword, n)) == pb::LCase(filter)) expected.push_back(e.Keyword);
    EXPECT_EQ(Keywords(index, help::FilterKeywords(index, filter)), expected) << "[" << filter << "]";
  }
}

TEST(HelpFiles, PageByTitleAndByKeyword) {
  std::vector<HelpContentEntry> content = {
      {1, 0, "Introduction", ""}, {0, 1, "Twice", "a.htm"}, {0, 1, "Other", "o.htm"}, {0, 1, "Twice", "b.htm"}};
  // PagesForTitle returns the pages of every entry whose title matches exactly. It skips empty
  // pages and the page passed as the third argument. So "Other" with "o.htm" yields nothing, and
  // "Introduction", whose page is empty, also yields nothing.
  EXPECT_EQ(help::PagesForTitle(content, "Twice", "x.htm"), (std::vector<std::string>{"a.htm", "b.htm"}));
  EXPECT_EQ(help::PagesForTitle(content, "Introduction", "x.htm"), std::vector<std::string>{});
  EXPECT_EQ(help::PagesForTitle(content, "Other", "o.htm"), std::vector<std::string>{});
  EXPECT_EQ(help::PagesForTitle(content, "", "x.htm"), std::vector<std::string>{});
  EXPECT_EQ(help::PagesForTitle(content, "twice", "x.htm"), std::vector<std::string>{}) << "titles match exactly";

  const help::SortedHelpIndex index = help::SortHelpIndex({{"Key", ""},
                                                           {"key", "lower.htm"},
                                                           {"Key", "k1.htm"},
                                                           {"KEY", "upper.htm"},
                                                           {"Key", "k2.htm"},
                                                           {"Other", "o.htm"}});
  // The first exact "Key" entry has an empty page and is passed over, giving k1.htm. When k1.htm
  // is the page passed in, the next one, k2.htm, is returned instead.
  EXPECT_EQ(help::PageForKeyword(index, "Key", "x.htm"), "k1.htm");
  EXPECT_EQ(help::PageForKeyword(index, "Key", "k1.htm"), "k2.htm");
  EXPECT_EQ(help::PageForKeyword(index, "KEY", "x.htm"), "upper.htm") << "keywords match exactly";
  EXPECT_EQ(help::PageForKeyword(index, "Other", "o.htm"), "");
  EXPECT_EQ(help::PageForKeyword(index, "Missing", "x.htm"), "");
  EXPECT_EQ(help::PageForKeyword(index, "", "x.htm"), "");
}

// TreeItemImage(state, level, next) works as follows. An item followed by a deeper level shows an
// open or a closed book, according to its state bits. With no state bits it returns kImageKeep,
// which leaves the picture as it was. An item whose next level is not deeper is a page, whatever
// its state.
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
  // The state, level and next values are streamed on failure, so a broken case can be identified
  // without a case name.
  for (const Case& c : cases)
    EXPECT_EQ(help::TreeItemImage(c.state, c.level, c.next), c.expected) << c.state << " " << c.level << " " << c.next;
}

// Levels as a file gives them (jumps clamped), the entry at each path and
// the path of each entry.
TEST(HelpFiles, ContentOutlineNamesEntriesByTreePath) {
  std::vector<HelpContentEntry> content;
  // The levels 0,1,2,2,1,0,3,0,1 give three top-level entries: 0, 5 and 7. A path lists child
  // indexes from the top down, so {0, 0, 1} is entry 3, the second child of entry 1.
  for (int level : {0, 1, 2, 2, 1, 0, 3, 0, 1}) content.push_back({0, level, "T", "p.htm"});
  const help::ContentOutline outline(content);
  // Paths that run past the last child, go below a leaf, are negative or are empty all give -1.
  struct Case {
    std::vector<int> path;
    int64_t entry;
  } cases[] =
      {
          {{0}, 0},        {{0, 0}, 1},     {{0, 0, 0}, 2}, {{0, 0, 1}, 3},
          {{0, 1}, 4},     {{1}, 5},        {{1, 0}, 6},  // level 3 after level 0 is taken as 1
          {{2}, 7},        {{2, 0}, 8},     {{3}, -1},      {{0, 2}, -1},
          {{0, 0, 2}, -1}, {{1, 0, 0}, -1}, {{-1}, -1},     {{}, -1},
      };
  for (const Case& c : cases) {
    // EntryAt takes a pointer and a length. PathOf must give back the same path for every entry
    // that EntryAt found.
    EXPECT_EQ(outline.EntryAt(c.path.data(), static_cast<int>(c.path.size())), c.entry);
    if (c.entry >= 0) {
      EXPECT_EQ(outline.PathOf(static_cast<size_t>(c.entry)), c.path) << c.entry;
    }
  }
  std::vector<bool> children;
  // HasChildren is true exactly when the next entry is deeper. Here that holds for entries 0, 1, 5
  // and 7.
  for (size_t e = 0; e < content.size(); ++e) children.push_back(outline.HasChildren(e));
  EXPECT_EQ(children, (std::vector<bool>{true, true, false, false, false, true, false, true, false}));
  // An outline built from no entries answers -1 even for the first top-level path.
  EXPECT_EQ(help::ContentOutline(std::vector<HelpContentEntry>{}).EntryAt(std::vector<int>{0}.data(), 1), -1);
}

// The pictures after every event are those of the rule applied to every
// item (TreeItemImage over its state and the level after it), while an
// event reports only the items whose picture changed: a fixed series of
// expansions (a nested chapter opened, its ancestor closed under it), then
// random ones.
TEST(HelpFiles, ContentPicturesFollowTheRuleForEveryItem) {
  std::vector<HelpContentEntry> content;
  // The flags decide only the pictures before the first event: a closed book for flag 1 and a page
  // for flag 0. Entry 3 has flag 1 but no children, so the first event must turn it into a page.
  const int levels[] = {0, 1, 2, 2, 1, 0, 1, 1, 0, 0, 1, 2, 3, 1, 0};
  const int flags[] = {1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1};
  for (size_t i = 0; i < std::size(levels); ++i) content.push_back({flags[i], levels[i], "T", "p.htm"});
  help::ContentPictures pictures(content);
  std::vector<int64_t> expected;
  // The expected pictures start from the flags alone. Later they are recomputed by the same rule
  // that Update must follow.
  for (const HelpContentEntry& e : content) expected.push_back(e.Flag ? help::kImageBookClosed : help::kImagePage);
  auto shown = [&] {
    std::vector<int64_t> all;
    for (size_t i = 0; i < content.size(); ++i) all.push_back(pictures.shown(i));
    return all;
  };
  ASSERT_EQ(shown(), expected) << "as the file says, before the first event";

  // The rule is recomputed here on its own. An item with a deeper next item is expanded or
  // collapsed depending on whether it is listed in `expanded`. An item without one has state 0.
  // kImageKeep leaves the previous picture. Update must return exactly the changed items, in index
  // order.
  auto event = [&](const std::vector<size_t>& expanded, const std::string& what) {
    std::vector<int64_t> before = expected;
    for (size_t i = 0; i < content.size(); ++i) {
      const bool isOpen = std::find(expanded.begin(), expanded.end(), i) != expanded.end();
      // After the last item, the next level counts as 0, so the last item can never have children.
      const int64_t next = i + 1 < content.size() ? content[i + 1].Level : 0;
      const bool hasChildren = next > content[i].Level;
      const int64_t state = !hasChildren ? 0 : isOpen ? help::kTreeExpandedBit : help::kTreeCollapsedBit;
      const int64_t image = help::TreeItemImage(state, content[i].Level, next);
      if (image != help::kImageKeep) expected[i] = image;
    }
    std::vector<std::pair<size_t, int64_t>> changed;
    for (size_t i = 0; i < content.size(); ++i)
      if (expected[i] != before[i]) changed.emplace_back(i, expected[i]);
    EXPECT_EQ(pictures.Update(expanded), changed) << what;
    EXPECT_EQ(shown(), expected) << what;
  };
  event({}, "first event");
  // Repeating the same expansion must report no changes at all.
  event({}, "nothing changed");
  event({0}, "chapter opened");
  event({0, 1}, "nested chapter opened");
  event({}, "ancestor closed: the nested chapter closes with it");
  event({8, 10, 11, 12}, "a chain opened at once");
  event({10, 11}, "the deepest and the chapter above it closed");
  // The fixed seed 7 makes the 200 random steps the same on every run. About a third of the items
  // are listed as expanded each time, including items without children, which the rule still
  // treats as state 0.
  std::mt19937 random(7);
  for (int step = 0; step < 200; ++step) {
    std::vector<size_t> expanded;
    for (size_t i = 0; i < content.size(); ++i)
      if (random() % 3 == 0) expanded.push_back(i);
    event(expanded, "random step " + std::to_string(step));
  }
}

TEST(HelpFiles, ShownTextKeepsWholeCharactersUpToTheBound) {
  const std::string euro = "\xE2\x82\xAC";
  std::string euros;
  // There are five more three-byte characters than the bound allows. The cut must fall at
  // kShownChars whole characters, which is kShownChars times 3 bytes, never inside a character.
  for (int i = 0; i < help::kShownChars + 5; ++i) euros += euro;
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"Title", "Title"},
      {std::string(help::kShownChars, 'x'), std::string(help::kShownChars, 'x')},
      {std::string(help::kShownChars + 1, 'x'), std::string(help::kShownChars, 'x')},
      {euros, euros.substr(0, help::kShownChars * euro.size())},
  };
  for (const Case& c : cases) EXPECT_EQ(help::ShownText(c.text), c.expected) << c.text.size();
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
  // A path is returned unchanged when its extension is .htm or .html in any case. "page.htm" is
  // chosen over "other.htm", "readme.txt" and "x.htmx" give nothing, and a relative path keeps its
  // directory part.
  for (const Case& c : cases) EXPECT_EQ(help::ArgumentPage(c.args), c.expected);
}

TEST(HelpFiles, StartPageSearch) {
  // The cases show this order of directories: the start directory's Hilfe, then the program
  // directory, its Hilfe, then its Help. index.htm is looked for in each of them, but home.htm and
  // home.html are only found in the program's Help.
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
    // Both roots exist in every case. The loop below makes only the one directory above each file,
    // which is as deep as the file lists go.
    mkdir((root / "start").c_str(), 0755);
    mkdir((root / "prog").c_str(), 0755);
    for (const std::string& f : c.files) {
      std::string path = root / f;
      std::string dir = path.substr(0, path.rfind('/'));
      mkdir(dir.c_str(), 0755);
      testutil::writeBytes(path, "<html></html>");
    }
    help::StartPage s = help::FindStartPage(root / "start/", root / "prog/");
    // The expected directory is absolute: the root joined with the relative path, trailing slash
    // included.
    EXPECT_EQ(s.directory, c.expectedDir.empty() ? "" : root / c.expectedDir) << c.name;
    EXPECT_EQ(s.page, c.expectedPage) << c.name;
  }
}

TEST(HelpFiles, PageAddressEscapesTheDirectoryOnly) {
  // Only the directory is percent-encoded, with space, '#' and non-ASCII bytes as upper-case hex.
  // The page is appended raw, so its "#anchor" stays a fragment.
  EXPECT_EQ(help::PageAddress("/usr/share/help/", "index.htm"), "file:///usr/share/help/index.htm");
  EXPECT_EQ(help::PageAddress("/tmp/my help#1/", "p.htm#anchor"), "file:///tmp/my%20help%231/p.htm#anchor");
  EXPECT_EQ(help::PageAddress("/tmp/\xC3\xA4/", "p.htm"), "file:///tmp/%C3%A4/p.htm");
}

}  // namespace

TEST(HelpFiles, ContentsAndIndexThatAreNoRegularFileOrTooLargeAreRefusedUnreadAndNamed) {
  testutil::TempDir dir;
  // SpecialFiles supplies files that the readers must refuse. Some are not regular files, and some
  // are larger than kMaxHelpFileBytes, which f.TooLarge tells apart.
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "help", help::kMaxHelpFileBytes)) {
    SCOPED_TRACE(f.What);
    // The files are found by name in their directory: links under those
    // names stand for the special file.
    const std::string directory = dir / (pb::GetFilePart(f.Path) + "-help/");
    // Each special file gets its own directory, so the two links carry the fixed names that the
    // readers look for.
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    for (const char* name : {help::kContentFile, help::kIndexFile})
      ASSERT_EQ(symlink(f.Path.c_str(), (directory + name).c_str()), 0);
    const auto expected = [&](const char* name) {
      return directory + name +
             (f.TooLarge ? " is larger than 128 MB and was not read." : " is not a regular file and was not read.");
    };
    std::vector<HelpContentEntry> content;
    std::vector<HelpIndexEntry> index;
    // HelpFileRefusal turns a reader's result into a message naming the full path, and the message
    // tells oversize apart from the wrong kind of file.
    EXPECT_EQ(help::HelpFileRefusal(directory + help::kContentFile, help::ReadHelpContent(content, directory)),
              expected(help::kContentFile));
    EXPECT_EQ(help::HelpFileRefusal(directory + help::kIndexFile, help::ReadHelpIndex(index, directory)),
              expected(help::kIndexFile));
    // A refused file leaves the output vectors untouched and empty.
    EXPECT_TRUE(content.empty());
    EXPECT_TRUE(index.empty());
  }
  // A help without contents or index is no refusal.
  std::vector<HelpContentEntry> content;
  // When the read reports no refusal, the path given here makes no difference: the message is
  // empty.
  EXPECT_EQ(help::HelpFileRefusal("x", help::ReadHelpContent(content, dir / "none/")), "");
}
