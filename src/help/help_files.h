// The help viewer's data without a display: the contents and index files,
// the sorted index and its filter, the contents' outline (tree paths to
// entries) and pictures, what a row shows of a long text, the start page
// and the command-line page, and page addresses.
//
// The help directory holds the pages and two TAB-separated text files,
// "HelpContent.txt" (flag, level, title, page per line) and "HelpIndex.txt"
// (keyword, page per line). Both are UTF-8 (a byte-order mark is skipped);
// lines end at LF, CR or CR LF, and empty lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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

// Calls line(std::string_view) for each line of a text file's bytes: a
// leading byte-order mark dropped, line ends LF, CR or CR LF, empty lines
// passed too. The lines are views into `bytes`: nothing is copied.
template <class OnLine>
void ForEachLine(std::string_view bytes, OnLine line);
// The same lines, copied.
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

// What a row of the contents tree or the index list shows of a title or a
// keyword: its first kShownChars characters. The toolkit measures a row's
// whole text at about a hundred bytes a character, so a title of megabytes
// would take gigabytes; the entries keep the whole text, and choosing a row
// goes by its position, never by the text shown.
inline constexpr int64_t kShownChars = 1000;
std::string ShownText(const std::string& text);

// The index sorted by keyword without regard to case (entries of equal
// keywords keep their file order), with each keyword lower-cased beside it:
// the keywords that begin with a filter then lie side by side, and a
// binary search finds them.
struct SortedHelpIndex {
  std::vector<HelpIndexEntry> entries;
  std::vector<std::string> keys;  // entries[i].Keyword lower-cased
};
SortedHelpIndex SortHelpIndex(std::vector<HelpIndexEntry> index);

// A run of entries [first, last).
struct EntryRange {
  size_t first = 0;
  size_t last = 0;
  size_t size() const { return last - first; }
};
// The entries whose keyword begins with the filter without regard to case
// (all for an empty filter), in index order.
EntryRange FilterKeywords(const SortedHelpIndex& index, const std::string& filter);

// Choosing a contents title: every entry of that title whose page is not
// empty and not the page shown is loaded in turn; returns those pages in
// load order (the last one stays shown). An empty title loads nothing.
std::vector<std::string> PagesForTitle(const std::vector<HelpContentEntry>& content, const std::string& title,
                                       const std::string& currentPage);
// Choosing a keyword: the first entry of that keyword whose page is not
// empty and not the page shown; empty when none.
std::string PageForKeyword(const SortedHelpIndex& index, const std::string& keyword, const std::string& currentPage);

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

// The contents as the tree holds them: an entry's children are the entries
// one level deeper after it, up to the next entry of its level or higher.
// A tree path (an item's position among its siblings at each depth) names
// its entry without a walk over the entries before it.
class ContentOutline {
 public:
  ContentOutline() = default;
  explicit ContentOutline(const std::vector<HelpContentEntry>& content);
  // The entry at a tree path of `depth` positions from the top; -1 when
  // there is none.
  int64_t EntryAt(const int* positions, int depth) const;
  // The tree path of an entry, from the top.
  std::vector<int> PathOf(size_t entry) const;
  bool HasChildren(size_t entry) const { return childStart_[entry + 2] > childStart_[entry + 1]; }
  size_t size() const { return childStart_.size() - 2; }

 private:
  // The children of the top (slot 0) and of entry e (slot e + 1), in order:
  // children_[childStart_[slot] ... childStart_[slot + 1]).
  std::vector<size_t> childStart_ = {0, 0};
  std::vector<size_t> children_;
  std::vector<size_t> parentSlot_;  // of each entry
  std::vector<size_t> position_;    // of each entry among its siblings
};

// The pictures the contents tree shows. After the fill each entry shows
// what its flag says; from the first event of the tree on, every entry
// shows what TreeItemImage gives for its state and the level after it: a
// book, open when expanded, for an entry with children, else a page. Only
// the expanded entries change between events, so an event costs the
// entries whose state changed, not the whole tree.
class ContentPictures {
 public:
  ContentPictures() = default;
  explicit ContentPictures(const std::vector<HelpContentEntry>& content);
  const ContentOutline& outline() const { return outline_; }
  int64_t shown(size_t entry) const { return shown_[entry]; }
  // The entries whose picture changes, in increasing order, with their new
  // pictures, when exactly the entries in `expanded` are expanded; from
  // then on those pictures count as shown.
  std::vector<std::pair<size_t, int64_t>> Update(const std::vector<size_t>& expanded);

 private:
  int64_t pictureOf(size_t entry, bool expanded) const;
  void change(size_t entry, bool expanded, std::vector<std::pair<size_t, int64_t>>& changes);
  ContentOutline outline_;
  std::vector<int64_t> shown_;
  std::vector<size_t> expanded_;  // as at the last update, increasing
  bool settled_ = false;          // the first event has set every picture
};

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

template <class OnLine>
void ForEachLine(std::string_view bytes, OnLine line) {
  size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      line(bytes.substr(start));
      return;
    }
    line(bytes.substr(start, end - start));
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace help
