#include "help/help_files.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

namespace help {
namespace {

// Field n (from 1) of a line split at TAB; a missing one is empty.
struct Fields {
  std::string_view line;
  // For "a\tb\tc", field 2 is "b" and field 4 is empty. For the last field, find returns npos and
  // substr runs to the end of the line. n = 0 acts like n = 1.
  std::string_view operator[](size_t n) const {
    size_t start = 0;
    for (; n > 1; --n) {
      start = line.find('\t', start);
      if (start == std::string_view::npos) return {};
      ++start;
    }
    return line.substr(start, line.find('\t', start) - start);
  }
};

// Each non-empty line of a help file; a file that cannot be read, or that
// the checked read refuses, has none. The result says why.
template <class OnLine>
pb::FileRead ForEachHelpLine(const std::string& name, OnLine line) {
  std::string bytes;
  const pb::FileRead read = pb::ReadWholeFile(name, bytes, kMaxHelpFileBytes);
  // A refused or failed read stops before any line, and its reason goes back to the caller.
  if (!read) return read;
  ForEachLine(bytes, [&](std::string_view l) {
    if (!l.empty()) line(Fields{l});
  });
  return read;
}

// Clamps Val's 64-bit result into the int32 range, so out-of-range numbers saturate instead of
// wrapping.
int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

int32_t NumberField(std::string_view field) { return ToInt32(pb::Val(std::string(field))); }

// Titles and keywords pass through ValidUtf8 here, while page names are kept as raw bytes.
std::string TextField(std::string_view field) { return pb::ValidUtf8(std::string(field)); }

bool IsDirectory(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, and a path that cannot be stat'ed counts as neither a directory
  // nor a file.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  // Only `text` is lowered, so `end` must already be lower case. For example, "Index.HTM" ends
  // with ".htm".
  return text.size() >= end.size() && pb::AsciiLower(text.substr(text.size() - end.size())) == end;
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  // Unlike the help readers, this keeps empty lines.
  ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

pb::FileRead ReadHelpContent(std::vector<HelpContentEntry>& content, const std::string& directory) {
  // Levels continue from content already loaded; with none, previous is -1 and the first line is
  // clamped to level 0.
  int32_t previous = content.empty() ? -1 : content.back().Level;
  return ForEachHelpLine(directory + kContentFile, [&](Fields f) {
    HelpContentEntry e;
    e.Flag = NumberField(f[1]);
    // For levels 0, 3, 1, the 3 becomes min(0 + 1, deepest) = 1, and the next line is then allowed
    // up to level 2.
    e.Level = std::clamp<int32_t>(NumberField(f[2]), 0, std::min(previous + 1, kDeepestContentLevel));
    e.Title = TextField(f[3]);
    e.Page = f[4];
    previous = e.Level;
    content.push_back(std::move(e));
  });
}

pb::FileRead ReadHelpIndex(std::vector<HelpIndexEntry>& index, const std::string& directory) {
  return ForEachHelpLine(directory + kIndexFile, [&](Fields f) { index.push_back({TextField(f[1]), std::string(f[2])}); });
}

std::string HelpFileRefusal(const std::string& file, const pb::FileRead& read) {
  constexpr int64_t kMegabyte = 1 << 20;
  switch (read.Refusal) {
    case pb::ReadRefusal::NotRegular: return file + " is not a regular file and was not read.";
    case pb::ReadRefusal::TooLarge:
      // The limit is shown in whole megabytes, rounded down: a limit of 1.5 MB shows as "1 MB".
      return file + " is larger than " + std::to_string(read.Limit / kMegabyte) + " MB and was not read.";
    case pb::ReadRefusal::NoRefusal:
    case pb::ReadRefusal::Unreadable:
    case pb::ReadRefusal::Failed: break;
  }
  // The other outcomes give an empty message.
  return "";
}

std::string ShownText(const std::string& text) {
  // Up to kShownChars bytes there are no more characters than that.
  if (static_cast<int64_t>(text.size()) <= kShownChars) return text;
  return pb::Left(text, kShownChars);
}

SortedHelpIndex SortHelpIndex(std::vector<HelpIndexEntry> index) {
  std::vector<std::string> keys;
  keys.reserve(index.size());
  for (const HelpIndexEntry& e : index) keys.push_back(pb::LCase(e.Keyword));
  std::vector<size_t> order(index.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable sort, so keywords that differ only in case keep their order in the file. keys stays
  // parallel to entries for the searches.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  SortedHelpIndex sorted;
  sorted.entries.reserve(index.size());
  sorted.keys.reserve(index.size());
  for (size_t i : order) {
    sorted.entries.push_back(std::move(index[i]));
    sorted.keys.push_back(std::move(keys[i]));
  }
  return sorted;
}

// A keyword begins with the filter without regard to case exactly when its
// lower-cased form begins with the filter's: both are lowered character by
// character and are valid UTF-8, where a byte prefix is a character prefix.
// Byte order puts all keys of one prefix side by side.
EntryRange FilterKeywords(const SortedHelpIndex& index, const std::string& filter) {
  const std::string wanted = pb::LCase(filter);
  const std::vector<std::string>& keys = index.keys;
  auto first = std::lower_bound(keys.begin(), keys.end(), wanted);
  // lower_bound finds the first key not below the filter, and all keys with that prefix follow it.
  // An empty filter gives the whole range. For example, keys "add", "array" and "beep" with filter
  // "A" give [0, 2).
  auto last = std::partition_point(first, keys.end(), [&](const std::string& key) { return key.starts_with(wanted); });
  return {static_cast<size_t>(first - keys.begin()), static_cast<size_t>(last - keys.begin())};
}

std::vector<std::string> PagesForTitle(const std::vector<HelpContentEntry>& content, const std::string& title,
                                       const std::string& currentPage) {
  std::vector<std::string> pages;
  // An empty title matches nothing.
  if (title.empty()) return pages;
  std::string current = currentPage;
  for (const HelpContentEntry& e : content) {
    // Only a page equal to the one just taken is skipped. Pages p, p, q with currentPage p give
    // just q, while p, q, p give q and p.
    if (e.Title != title || e.Page.empty() || e.Page == current) continue;
    current = e.Page;
    pages.push_back(e.Page);
  }
  return pages;
}

// Entries of equal keywords have equal keys, so the first of them lies in
// the run of that key.
std::string PageForKeyword(const SortedHelpIndex& index, const std::string& keyword, const std::string& currentPage) {
  if (keyword.empty()) return "";
  const std::string key = pb::LCase(keyword);
  auto it = std::lower_bound(index.keys.begin(), index.keys.end(), key);
  for (size_t i = static_cast<size_t>(it - index.keys.begin()); i < index.keys.size() && index.keys[i] == key; ++i) {
    const HelpIndexEntry& e = index.entries[i];
    // Only an exact-case match counts; the run of equal lower-cased keys is searched for one with
    // a page other than the current one.
    if (e.Keyword == keyword && !e.Page.empty() && e.Page != currentPage) return e.Page;
  }
  return "";
}

int64_t TreeItemImage(int64_t state, int64_t level, int64_t nextLevel) {
  int64_t image = kImageKeep;
  if (state & kTreeExpandedBit)
    image = kImageBookOpen;
  else if (state & kTreeCollapsedBit)
    image = kImageBookClosed;
  // An item whose next item is not deeper always gets the page picture, whatever its state. With
  // neither state bit set and a deeper next item, the result is kImageKeep.
  if (level >= nextLevel) image = kImagePage;
  return image;
}

ContentOutline::ContentOutline(const std::vector<HelpContentEntry>& content) {
  const size_t n = content.size();
  // The parent's slot of each entry: the last entry one level higher, whose
  // slot is its number + 1 (0 is the top); levels clamped as the tree does.
  parentSlot_.resize(n);
  std::vector<size_t> lastAtLevel;
  for (size_t i = 0; i < n; ++i) {
    // A level may be at most one deeper than the levels seen so far. For levels 0 and 2, the 2
    // becomes 1, with entry 0 as its parent.
    const size_t level = static_cast<size_t>(std::clamp<int64_t>(content[i].Level, 0, lastAtLevel.size()));
    parentSlot_[i] = level == 0 ? 0 : lastAtLevel[level - 1] + 1;
    // Truncating forgets deeper levels, so a later deeper entry can't attach to a parent from an
    // earlier branch.
    lastAtLevel.resize(level + 1);
    lastAtLevel[level] = i;
  }
  // The children are grouped by parent slot: count each parent's children one slot later, then
  // take running sums, so childStart_[s] is the first child index of slot s. The n + 2 slots cover
  // the root, each entry, and an end sentinel.
  childStart_.assign(n + 2, 0);
  for (size_t slot : parentSlot_) ++childStart_[slot + 1];
  for (size_t slot = 1; slot < childStart_.size(); ++slot) childStart_[slot] += childStart_[slot - 1];
  children_.resize(n);
  position_.resize(n);
  // For levels 0, 1, 1, 0: the parent slots are 0, 1, 1, 0, childStart_ becomes [0, 2, 4, 4, 4,
  // 4], children_ becomes [0, 3, 1, 2], and the positions are 0, 0, 1, 1.
  std::vector<size_t> next(childStart_.begin(), childStart_.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    const size_t slot = parentSlot_[i];
    position_[i] = next[slot] - childStart_[slot];
    children_[next[slot]++] = i;
  }
}

std::vector<int> ContentOutline::PathOf(size_t entry) const {
  std::vector<int> path;
  // The path climbs from the entry to the root, collecting each position among siblings. In the
  // example above, entry 2 gives [0, 1]. The entry must be less than the content size.
  for (size_t slot = entry + 1; slot != 0; slot = parentSlot_[slot - 1])
    path.push_back(static_cast<int>(position_[slot - 1]));
  std::reverse(path.begin(), path.end());
  return path;
}

int64_t ContentOutline::EntryAt(const int* positions, int depth) const {
  int64_t entry = -1;
  size_t slot = 0;
  for (int d = 0; d < depth; ++d) {
    const size_t count = childStart_[slot + 1] - childStart_[slot];
    // A depth of 0 returns -1, as does any position past its parent's child count. Positions [0,
    // 1] lead back to entry 2.
    if (positions[d] < 0 || static_cast<size_t>(positions[d]) >= count) return -1;
    entry = static_cast<int64_t>(children_[childStart_[slot] + static_cast<size_t>(positions[d])]);
    slot = static_cast<size_t>(entry) + 1;
  }
  return entry;
}

ContentPictures::ContentPictures(const std::vector<HelpContentEntry>& content) : outline_(content) {
  shown_.reserve(content.size());
  // These first pictures are guesses from Flag; the first Update checks every entry against the
  // outline.
  for (const HelpContentEntry& e : content) shown_.push_back(e.Flag != 0 ? kImageBookClosed : kImagePage);
}

// TreeItemImage for an item of the tree: an entry with children has deeper
// ones after it and is expanded or collapsed.
int64_t ContentPictures::pictureOf(size_t entry, bool expanded) const {
  if (!outline_.HasChildren(entry)) return kImagePage;
  return expanded ? kImageBookOpen : kImageBookClosed;
}

void ContentPictures::change(size_t entry, bool expanded, std::vector<std::pair<size_t, int64_t>>& changes) {
  const int64_t picture = pictureOf(entry, expanded);
  // A picture already shown is not reported again.
  if (picture == shown_[entry]) return;
  shown_[entry] = picture;
  changes.emplace_back(entry, picture);
}

// Out-of-range and repeated entries are dropped first. The first call checks every entry. Later
// calls walk the old and new sorted sets together: an entry only in the old set closed, an entry
// only in the new set opened, and an entry in both is skipped.
std::vector<std::pair<size_t, int64_t>> ContentPictures::Update(const std::vector<size_t>& expandedEntries) {
  std::vector<size_t> expanded;
  for (size_t e : expandedEntries)
    if (e < shown_.size()) expanded.push_back(e);
  std::sort(expanded.begin(), expanded.end());
  expanded.erase(std::unique(expanded.begin(), expanded.end()), expanded.end());
  std::vector<std::pair<size_t, int64_t>> changes;
  if (!settled_) {
    settled_ = true;
    auto open = expanded.begin();
    for (size_t e = 0; e < shown_.size(); ++e) {
      const bool isOpen = open != expanded.end() && *open == e;
      if (isOpen) ++open;
      change(e, isOpen, changes);
    }
  } else {
    // Only the entries that opened or closed since the last update.
    auto before = expanded_.begin(), now = expanded.begin();
    while (before != expanded_.end() || now != expanded.end()) {
      if (now == expanded.end() || (before != expanded_.end() && *before < *now)) {
        change(*before++, false, changes);
      } else if (before == expanded_.end() || *now < *before) {
        change(*now++, true, changes);
      } else {
        ++before;
        ++now;
      }
    }
  }
  expanded_ = std::move(expanded);
  return changes;
}

std::string ArgumentPage(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return "";
  const std::string& first = arguments.front();
  // Only a first argument ending in ".htm" or ".html", in any case, names a page.
  return EndsWithNoCase(first, ".htm") || EndsWithNoCase(first, ".html") ? first : "";
}

StartPage FindStartPage(const std::string& startDirectory, const std::string& programDirectory) {
  const std::string candidates[] = {startDirectory + "Hilfe/", programDirectory, programDirectory + "Hilfe/",
                                    programDirectory + "Help/"};
  // A directory that does not exist leaves the last one that did current.
  std::string current = startDirectory;
  // index.htm is checked in each current directory along the way; the other names are tried only
  // in the last directory that existed. For example, if only the program directory exists and
  // holds home.htm, that page is returned.
  for (const std::string& dir : candidates) {
    if (IsDirectory(dir)) current = dir;
    if (IsRegularFile(current + "index.htm")) return {current, "index.htm"};
  }
  for (const char* page : {"index.html", "home.htm", "home.html"}) {
    if (IsRegularFile(current + page)) return {current, page};
  }
  // With no page found, an empty StartPage is returned.
  return {};
}

std::string PageAddress(const std::string& directory, const std::string& page) {
  gchar* escaped = g_uri_escape_string(directory.c_str(), "/", FALSE);
  std::string address = std::string("file://") + escaped + page;
  g_free(escaped);
  return address;
}

}  // namespace help
