// The full-text search of the help pages and the highlighted copy of a
// found page, without a display.
//
// A word hits a line of HTML at a position outside tags ("<" opens one,
// ">" closes it) where the line's next characters equal the word without
// regard to case. The search lists every page (".htm", ".html") of the help
// directory and its subdirectories that a word hits; the copy
// "SearchList.htm", written beside a found page, wraps every hit in a red
// background.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace help {

inline constexpr const char* kSearchListFile = "SearchList.htm";
inline constexpr const char* kHighlightOpen = "<b style=\"background-color:#FF2222\">";
inline constexpr const char* kHighlightClose = "</b>";

struct SearchResult {
  std::string Path;  // the page's full path
  std::string Name;  // its file name
  // The words that hit, each once, in the order of their first hit; a page
  // of millions of lines that hit keeps a handful of words, not a word per
  // line.
  std::vector<std::string> Words;
  // A hit for each line and word that hit it: a word on five lines counts five.
  int64_t LineHits = 0;
};

// The most hits the highlighted copy of one page wraps; the hits after
// them stay as they are, so a page of millions of hits gets a copy of
// about its own size.
inline constexpr int64_t kMostMarkedHits = 10000;

// The words of a search text, separated by blanks, in the typed order;
// no empty words (a text of blanks has none).
std::vector<std::string> SearchWordsOf(const std::string& text);

// Whether `word` hits `line` anywhere; every position is examined, the last
// character included. An empty word never hits.
bool LineHasWord(const std::string& line, const std::string& word);

// The line with every hit of each distinct word wrapped once in the
// highlight markup, the hit's own case kept, while `marksLeft` lasts: each
// wrap takes one. Bytes that are not UTF-8 stay as they are.
std::string HighlightLine(std::string_view line, const std::vector<std::string>& words, int64_t& marksLeft);

// Searches every page under `directory` (ending in "/") and appends hits
// to `results`. Only directories are entered, each at most once (symbolic
// link loops end); files named "SearchList.htm" are never hits; a page that
// cannot be read is skipped.
void SearchHelpDirectory(const std::vector<std::string>& words, const std::string& directory,
                         std::vector<SearchResult>& results);

// Writes the highlighted copy of `hit` beside it, its first kMostMarkedHits
// hits wrapped; returns the copy's path, or empty when the page cannot be
// read or the copy cannot be written.
std::string WriteSearchList(const SearchResult& hit);

}  // namespace help
