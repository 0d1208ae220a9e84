#include "help/help_search.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "help/help_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace help {
namespace {

// A byte that is not UTF-8 counts as a character of its own above
// Unicode's range, so it matches nothing and stays as it is.
constexpr char32_t kRawByteBase = 0x110000;

struct Char {
  char32_t lower;  // lower-cased
  size_t size;     // its bytes
};

// The character at byte `i` of a line, lower-cased. Lines are walked in
// place: a copy of a long line as 32-bit characters would cost four times
// its bytes.
Char LowerAt(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return {static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c + 32 : c), 1};
  const gunichar u = g_utf8_get_char_validated(text.data() + i, static_cast<gssize>(text.size() - i));
  if (u == static_cast<gunichar>(-1) || u == static_cast<gunichar>(-2)) return {kRawByteBase + c, 1};
  return {static_cast<char32_t>(g_unichar_tolower(u)), static_cast<size_t>(g_utf8_skip[c])};
}

std::u32string LowerChars(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const Char c = LowerAt(text, i);
    out += c.lower;
    i += c.size;
  }
  return out;
}

// The byte after the word when the line's characters from byte `p` equal
// it (lower-cased), else 0.
size_t MatchEnd(std::string_view line, size_t p, const std::u32string& lowerWord) {
  for (char32_t w : lowerWord) {
    if (p >= line.size()) return 0;
    const Char c = LowerAt(line, p);
    if (c.lower != w) return 0;
    p += c.size;
  }
  return p;
}

// The word test's walk over one line: calls hit(begin, end) with the bytes
// of every hit outside tags; the walk goes on after the hit's characters
// while hit returns true.
template <class OnHit>
void Walk(std::string_view line, const std::u32string& lowerWord, OnHit hit) {
  if (lowerWord.empty()) return;
  bool inTag = false;
  for (size_t p = 0; p < line.size();) {
    const Char c = LowerAt(line, p);
    if (c.lower == U'<') {
      inTag = true;
    } else if (c.lower == U'>') {
      inTag = false;
    } else if (!inTag && c.lower == lowerWord[0]) {
      if (const size_t end = MatchEnd(line, p, lowerWord)) {
        if (!hit(p, end)) return;
        p = end;
        continue;
      }
    }
    p += c.size;
  }
}

bool HasWord(std::string_view line, const std::u32string& lowerWord) {
  bool found = false;
  Walk(line, lowerWord, [&](size_t, size_t) {
    found = true;
    return false;  // one hit is enough
  });
  return found;
}

bool IsPageName(const std::string& name) {
  std::string lower = pb::AsciiLower(name);
  if (lower == pb::AsciiLower(kSearchListFile)) return false;
  auto ends = [&](const char* end) {
    std::string e(end);
    return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
  };
  return ends(".htm") || ends(".html");
}

void SearchPage(const std::vector<std::u32string>& words, const std::vector<std::string>& wordTexts,
                const std::string& path, const std::string& name, std::vector<SearchResult>& results) {
  std::string bytes;
  if (!pb::ReadWholeFile(path, bytes)) return;
  SearchResult* result = nullptr;
  ForEachLine(bytes, [&](std::string_view line) {
    for (size_t w = 0; w < words.size(); ++w) {
      if (!HasWord(line, words[w])) continue;
      if (!result) {
        results.push_back({path, name, {}});
        result = &results.back();
      }
      if (std::find(result->Words.begin(), result->Words.end(), wordTexts[w]) == result->Words.end())
        result->Words.push_back(wordTexts[w]);
      ++result->LineHits;
    }
  });
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

using Visited = std::set<std::pair<dev_t, ino_t>>;

void Walk(const std::vector<std::u32string>& words, const std::vector<std::string>& wordTexts,
          const std::string& directory, Visited& visited, std::vector<SearchResult>& results) {
  struct stat st;
  if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  if (!visited.insert({st.st_dev, st.st_ino}).second) return;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
  if (!dir) return;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = directory + name;
    if (::stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      Walk(words, wordTexts, path + "/", visited, results);
    } else if (S_ISREG(st.st_mode) && IsPageName(name)) {
      SearchPage(words, wordTexts, path, name, results);
    }
  }
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<std::string> SearchWordsOf(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t blank = text.find(' ', start);
    if (blank == std::string::npos) blank = text.size();
    if (blank > start) words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

bool LineHasWord(const std::string& line, const std::string& word) { return HasWord(line, LowerChars(word)); }

std::string HighlightLine(std::string_view line, const std::vector<std::string>& words, int64_t& marksLeft) {
  std::vector<std::string> distinct;
  for (const std::string& w : words) {
    if (!w.empty() && std::find(distinct.begin(), distinct.end(), w) == distinct.end()) distinct.push_back(w);
  }
  std::string result(line);
  for (const std::string& word : distinct) {
    if (marksLeft <= 0) break;
    std::string out;
    size_t copied = 0;  // bytes of `result` already in `out`
    Walk(result, LowerChars(word), [&](size_t begin, size_t end) {
      out.append(result, copied, begin - copied);
      out += kHighlightOpen;
      out.append(result, begin, end - begin);
      out += kHighlightClose;
      copied = end;
      return --marksLeft > 0;
    });
    if (copied == 0) continue;  // no hit: the line stays byte for byte
    out.append(result, copied);
    result = std::move(out);
  }
  return result;
}

void SearchHelpDirectory(const std::vector<std::string>& words, const std::string& directory,
                         std::vector<SearchResult>& results) {
  std::vector<std::u32string> lowerWords;
  std::vector<std::string> wordTexts;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    lowerWords.push_back(LowerChars(w));
    wordTexts.push_back(w);
  }
  if (lowerWords.empty()) return;
  Visited visited;
  Walk(lowerWords, wordTexts, directory, visited, results);
}

std::string WriteSearchList(const SearchResult& hit) {
  std::string bytes;
  if (!pb::ReadWholeFile(hit.Path, bytes)) return "";
  const std::string target = pb::GetPathPart(hit.Path) + kSearchListFile;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(target.c_str(), "wb"));
  if (!file) return "";
  bool ok = true;
  auto write = [&](std::string_view text) {
    ok = ok && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  };
  // The mark tells WebKit the page is UTF-8 when the page has no charset.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) write("\xEF\xBB\xBF");
  int64_t marksLeft = kMostMarkedHits;
  ForEachLine(bytes, [&](std::string_view line) {
    if (marksLeft > 0)
      write(HighlightLine(line, hit.Words, marksLeft));
    else
      write(line);
    write("\n");
  });
  ok = std::fclose(file.release()) == 0 && ok;
  if (!ok) {
    pb::DeleteFile(target);
    return "";
  }
  return target;
}

}  // namespace help
