// The help viewer's data without a display: the contents and index files,
// the sorted index and its filter, the contents tree's levels and images,
// the start page and the command-line page, and page addresses.
//
// The help directory holds the pages and two TAB-separated text files,
// "HelpContent.txt" (flag, level, title, page per line) and "HelpIndex.txt"
// (keyword, page per line). Both are UTF-8 (a byte-order mark is skipped);
// lines end at LF, CR or CR LF, and empty lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace help {

inline constexpr const char* kContentFile = "HelpContent.txt";
inline constexpr const char* kIndexFile = "HelpIndex.txt";

struct HelpContentEntry {
  int32_t Flag = 0;   // not 0: a chapter
  int32_t Level = 0;  // depth in the tree, 0 at the top
  std::string Title;
  std::string Page;  // relative to the help directory; empty loads nothing
};

struct HelpIndexEntry {
  std::string Keyword;
  std::string Page;
};

// The lines of a text file's bytes: a leading byte-order mark dropped,
// line ends LF, CR or CR LF, empty lines kept.
std::vector<std::string> SplitLines(const std::string& bytes);

// The deepest contents level: far beyond any real help, and shallow enough
// that a hostile file cannot make each tree item cost a walk through
// thousands of ancestors.
inline constexpr int32_t kDeepestContentLevel = 63;

// The contents and index of even a large manual are well under a megabyte;
// 128 MB leaves room for generated helps a hundred times larger, while a
// runaway file (or /dev/zero put in its place) is refused unread.
inline constexpr int64_t kMaxHelpFileBytes = int64_t{128} << 20;

// Read from `directory` (ending in "/", empty for the current one) and
// appended; a file that cannot be read adds nothing, and one that is no
// regular file or is larger than kMaxHelpFileBytes is refused: the result
// says which (HelpFileRefusal). Levels are clamped to 0 ... previous level
// + 1 (the tree never gets a level it cannot show) and to
// kDeepestContentLevel.
pb::FileRead ReadHelpContent(std::vector<HelpContentEntry>& content, const std::string& directory = "");
pb::FileRead ReadHelpIndex(std::vector<HelpIndexEntry>& index, const std::string& directory = "");
// The viewer's message for a refused help file, naming it; empty when the
// file was read or is missing (a help may come without contents or index).
std::string HelpFileRefusal(const std::string& file, const pb::FileRead& read);

// By keyword without regard to case; entries of equal keywords keep their
// file order.
void SortHelpIndex(std::vector<HelpIndexEntry>& index);
// The keywords, in index order, whose beginning equals the filter without
// regard to case (all for an empty filter).
std::vector<std::string> FilterKeywords(const std::vector<HelpIndexEntry>& index, const std::string& filter);

// Choosing a contents title: every entry of that title whose page is not
// empty and not the page shown is loaded in turn; returns those pages in
// load order (the last one stays shown). An empty title loads nothing.
std::vector<std::string> PagesForTitle(const std::vector<HelpContentEntry>& content, const std::string& title,
                                       const std::string& currentPage);
// Choosing a keyword: the first entry of that keyword whose page is not
// empty and not the page shown; empty when none.
std::string PageForKeyword(const std::vector<HelpIndexEntry>& index, const std::string& keyword,
                           const std::string& currentPage);

// The contents tree's pictures.
enum TreeImage : int64_t {
  kImageKeep = -1,        // the item keeps the picture it has
  kImageLifebuoy = 0,     // the window icon
  kImageBookClosed = 14,  // a chapter, and a collapsed chapter
  kImageBookOpen = 15,    // an expanded chapter
  kImagePage = 16,        // a page, and every entry without deeper ones after it
};
inline constexpr int64_t kTreeExpandedBit = 2;
inline constexpr int64_t kTreeCollapsedBit = 8;
// The picture of a tree item from its state, its level and the level of the
// item after it (0 after the last one).
int64_t TreeItemImage(int64_t state, int64_t level, int64_t nextLevel);

// The command line's page: the first argument when it ends in ".htm" or
// ".html" (any case), else empty.
std::string ArgumentPage(const std::vector<std::string>& arguments);

struct StartPage {
  std::string directory;  // ends with "/"; empty when nothing was found
  std::string page;
};
// Where the help is: `startDirectory` + "Hilfe", the program's directory,
// its "Hilfe" and its "Help", each with "index.htm"; then "index.html",
// "home.htm" and "home.html" in the last of those directories that exists.
// Both arguments end with "/".
StartPage FindStartPage(const std::string& startDirectory, const std::string& programDirectory);

// "file://" + the directory, percent-escaped, + the page as it stands (so a
// "#fragment" stays a fragment). `directory` ends with "/".
std::string PageAddress(const std::string& directory, const std::string& page);

}  // namespace help
