// The help viewer's word test, highlighting, directory walk and copy.
#include "help/help_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/webview/web_protocol.h"
#include "temp_dir.h"

namespace {

// HighlightLine wraps each hit in these two strings. Marked builds the expected wrapped form of
// one hit.
const std::string kOpen = help::kHighlightOpen;
const std::string kClose = help::kHighlightClose;
std::string Marked(const std::string& s) { return kOpen + s + kClose; }

// Words are split at runs of spaces, empty pieces are dropped, and repeated words are kept in
// order.
TEST(HelpSearch, SearchWords) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"help   me", {"help", "me"}}, {" lead", {"lead"}}, {"", {}}, {"   ", {}}, {"a b a", {"a", "b", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(help::SearchWordsOf(c.text), c.expected) << "[" << c.text << "]";
}

// The match ignores case. Text inside a tag does not count, but a lone ">" outside any tag does
// not hide what follows. An empty word never matches.
TEST(HelpSearch, WordTest) {
  struct Case {
    std::string line, word;
    bool hits;
  } cases[] = {
      {"Some Help here", "help", true},
      {"HELP", "Help", true},
      {"<a href=\"help.htm\">Start</a>", "help", false},  // only in an attribute
      {"<help>", "help", false},
      {"x > help", "help", true},  // a stray ">" closes nothing harmful
      {"ab", "b", true},           // the last character is examined
      {"b", "b", true},
      {"", "b", false},
      {"abc", "", false},  // no word, no hit
      {"abc", "abcd", false},
      {"\xC3\x84rger", "\xC3\xA4rger", true},  // case of non-ASCII letters
      {"caf\xE9 x", "x", true},                // a byte that is not UTF-8 in the line
  };
  // The line and the word are streamed on failure to identify the case.
  for (const Case& c : cases) EXPECT_EQ(help::LineHasWord(c.line, c.word), c.hits) << c.line << " / " << c.word;
}

// Every occurrence outside tags is wrapped with its original case. Repeating a word in the list
// does not wrap a hit twice.
TEST(HelpSearch, Highlighting) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> words;
    std::string expected;
  } cases[] = {
      {"every occurrence, right after the markup too", "abab", {"ab"}, Marked("ab") + Marked("ab")},
      {"a word listed per line is wrapped once", "x ab y", {"ab", "ab", "ab"}, "x " + Marked("ab") + " y"},
      {"case kept", "Help HELP", {"help"}, Marked("Help") + " " + Marked("HELP")},
      {"tags untouched", "<a href=\"help.htm\">help</a>", {"help"}, "<a href=\"help.htm\">" + Marked("help") + "</a>"},
      {"last character", "xa", {"a"}, "x" + Marked("a")},
      {"two words", "one two", {"two", "one"}, Marked("one") + " " + Marked("two")},
      {"no hit keeps the bytes", "caf\xE9", {"x"}, "caf\xE9"},
      {"invalid bytes kept around a hit", "\xE9x\xFF", {"x"}, "\xE9" + Marked("x") + "\xFF"},
  };
  for (const Case& c : cases) {
    // With 100 marks available, none of these cases can run out of marks.
    int64_t marksLeft = 100;
    EXPECT_EQ(help::HighlightLine(c.line, c.words, marksLeft), c.expected) << c.name;
  }
  // The marks run out in the middle of a line, and between two words.
  int64_t marksLeft = 3;
  // With 3 marks and four hits, the first three are wrapped and the count reaches 0.
  EXPECT_EQ(help::HighlightLine("a a a a", {"a"}, marksLeft),
            Marked("a") + " " + Marked("a") + " " + Marked("a") + " a");
  EXPECT_EQ(marksLeft, 0);
  marksLeft = 1;
  // With one mark left, "a" is wrapped although "b" comes first in the line, so marks are spent in
  // the order of the word list. The next call has no marks left and returns the line unchanged.
  EXPECT_EQ(help::HighlightLine("b a", {"a", "b"}, marksLeft), "b " + Marked("a"));
  EXPECT_EQ(help::HighlightLine("b a", {"a", "b"}, marksLeft), "b a");
}

// This maps each result to its path relative to the root plus its count of lines with hits, sorted
// so the walk order does not matter. It also checks that Name is the last path component.
std::vector<std::string> Found(const std::vector<help::SearchResult>& results, const std::string& root) {
  std::vector<std::string> found;
  for (const auto& r : results) {
    found.push_back(r.Path.substr(root.size()) + ":" + std::to_string(r.LineHits));
    EXPECT_EQ(r.Name, r.Path.substr(r.Path.rfind('/') + 1));
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(HelpSearch, DirectoryWalk) {
  testutil::TempDir root;
  mkdir((root / "sub").c_str(), 0755);
  mkdir((root / "sub/deeper").c_str(), 0755);
  // index.htm hits on two lines. The third line holds "help" only inside a tag attribute, so it
  // does not count.
  testutil::writeBytes(root / "index.htm", "<p>Velmora help</p>\nmore help\r\n<a href=\"tag.htm\">x</a>\n");
  testutil::writeBytes(root / "sub/page.HTML", "HELP in a subdirectory\n");
  testutil::writeBytes(root / "sub/deeper/tag.htm", "<img alt=\"onlyintag\">\n");
  testutil::writeBytes(root / "notes.txt", "help\n");
  testutil::writeBytes(root / "sub/SearchList.htm", "help help\n");
  // A loop of links and a link to a file: the walk ends and enters each directory once.
  ASSERT_EQ(symlink("..", (root / "sub/up").c_str()), 0);
  ASSERT_EQ(symlink("index.htm", (root / "alias.htm").c_str()), 0);

  std::vector<help::SearchResult> results;
  help::SearchHelpDirectory({"help"}, root.path(), results);
  // notes.txt is skipped by its extension, and sub/SearchList.htm by its name. page.HTML is
  // searched despite the upper-case extension. The link alias.htm is searched like the file it
  // points to.
  EXPECT_EQ(Found(results, root.path()), (std::vector<std::string>{"alias.htm:2", "index.htm:2", "sub/page.HTML:1"}));

  results.clear();
  help::SearchHelpDirectory({"onlyintag", "tag"}, root.path(), results);
  EXPECT_TRUE(results.empty()) << "words inside tags are no hits";

  results.clear();
  // The empty word is ignored. alias.htm and index.htm have the same content, so whichever one is
  // results[0] must list the same words.
  help::SearchHelpDirectory({"", "more", "velmora"}, root.path(), results);
  ASSERT_EQ(Found(results, root.path()), (std::vector<std::string>{"alias.htm:2", "index.htm:2"}));
  EXPECT_EQ(results[0].Words, (std::vector<std::string>{"velmora", "more"})) << "each word once, in order of hits";

  results.clear();
  // Results pile up across both calls, so an empty vector means neither call added anything.
  help::SearchHelpDirectory({}, root.path(), results);
  help::SearchHelpDirectory({""}, root.path(), results);
  EXPECT_TRUE(results.empty()) << "no words, no results";

  results.clear();
  // A root that does not exist yields no results and no error.
  help::SearchHelpDirectory({"help"}, root / "missing/", results);
  EXPECT_TRUE(results.empty());
}

TEST(HelpSearch, SearchListCopy) {
  testutil::TempDir root;
  mkdir((root / "sub").c_str(), 0755);
  // The page has a byte-order mark, a CRLF, a lone CR and an invalid last byte. The copy keeps the
  // mark and the byte, turns both line ends into LF and adds a final newline.
  testutil::writeBytes(root / "sub/p.htm", "\xEF\xBB\xBF<p>Help</p>\r\nline two help\rend\xFF");
  // The hit lists "help" twice, and the copy must still wrap each occurrence only once.
  help::SearchResult hit{root / "sub/p.htm", "p.htm", {"help", "help"}};
  std::string written = help::WriteSearchList(hit);
  ASSERT_EQ(written, root / "sub/SearchList.htm");
  std::string expected = "\xEF\xBB\xBF<p>" + Marked("Help") + "</p>\nline two " + Marked("help") + "\nend\xFF\n";
  EXPECT_EQ(testutil::readBytes(written), expected);
  // Again from the page itself: wrapped once, not twice.
  EXPECT_EQ(help::WriteSearchList(hit), written);
  EXPECT_EQ(testutil::readBytes(written), expected);

  // A page of more hits than the copy marks: the first ones are wrapped,
  // the rest stay as they are, and the copy is the page and those marks.
  std::string many;
  // Every line holds exactly one hit, 50 more lines than kMostMarkedHits, and every seventh line
  // has a leading "x ".
  for (int64_t i = 0; i < help::kMostMarkedHits + 50; ++i) many += i % 7 == 0 ? "x help\n" : "help\n";
  testutil::writeBytes(root / "many.htm", many);
  const std::string copy = testutil::readBytes(help::WriteSearchList({root / "many.htm", "many.htm", {"help"}}));
  size_t marks = 0;
  for (size_t at = copy.find(kOpen); at != std::string::npos; at = copy.find(kOpen, at + 1)) ++marks;
  EXPECT_EQ(marks, static_cast<size_t>(help::kMostMarkedHits));
  // The only bytes added are the markup around the kMostMarkedHits hits. Every line already ends
  // in LF, so nothing else grows.
  EXPECT_EQ(copy.size(), many.size() + marks * (kOpen.size() + kClose.size()));
  EXPECT_EQ(copy.substr(copy.size() - 6), "\nhelp\n") << "the last hits stay unmarked";

  help::SearchResult gone{root / "sub/none.htm", "none.htm", {"help"}};
  // If the page cannot be read, the returned path is empty.
  EXPECT_EQ(help::WriteSearchList(gone), "");
  // A copy that cannot be written (here a directory stands in its place).
  mkdir((root / "ro").c_str(), 0755);
  testutil::writeBytes(root / "ro/p.htm", "help\n");
  mkdir((root / "ro/SearchList.htm").c_str(), 0755);
  EXPECT_EQ(help::WriteSearchList({root / "ro/p.htm", "p.htm", {"help"}}), "");
}

// Line escapes newline, carriage return and backslash, so each message fits on one line. Parse
// must undo this, including an argument that ends in a backslash.
TEST(WebProtocol, LinesEscapeAndParse) {
  namespace proto = pb::webproto;
  struct Case {
    std::string word, argument;
  } cases[] = {
      {"load", "file:///tmp/a b/index.htm#x"},
      {"title", "two\nlines\r and \\ back"},
      {"ready", ""},
      {"title", "ends with \\"},
  };
  proto::LineBuffer buffer;
  std::string all;
  for (const Case& c : cases) all += proto::Line(c.word, c.argument);
  // Arriving in pieces of three bytes.
  for (size_t i = 0; i < all.size(); i += 3) buffer.append(all.data() + i, std::min<size_t>(3, all.size() - i));
  std::string line;
  for (const Case& c : cases) {
    ASSERT_TRUE(buffer.next(line));
    proto::Message m = proto::Parse(line);
    EXPECT_EQ(m.word, c.word);
    EXPECT_EQ(m.argument, c.argument);
  }
  // Once all four messages are taken, no partial line is left in the buffer.
  EXPECT_FALSE(buffer.next(line));
  // A trailing CR is dropped. The argument is everything after the first space, inner spaces
  // included.
  EXPECT_EQ(proto::Parse("history 1 0\r").argument, "1 0");
}

}  // namespace
