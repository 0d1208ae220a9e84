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

// A line as characters. A byte that is not UTF-8 becomes a code point of
// its own above Unicode's range, so it matches nothing and goes out again
// as the same byte.
constexpr char32_t kRawByteBase = 0x110000;

std::u32string Decode(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      out += c;
      ++p;
      continue;
    }
    gunichar u = g_utf8_get_char_validated(p, end - p);
    if (u == static_cast<gunichar>(-1) || u == static_cast<gunichar>(-2)) {
      out += kRawByteBase + c;
      ++p;
      continue;
    }
    out += static_cast<char32_t>(u);
    p = g_utf8_next_char(p);
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  if (c >= kRawByteBase) {
    out += static_cast<char>(c - kRawByteBase);
    return;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  char buffer[6];
  out.append(buffer, static_cast<size_t>(g_unichar_to_utf8(c, buffer)));
}

char32_t Lower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return c >= kRawByteBase ? c : static_cast<char32_t>(g_unichar_tolower(c));
}

// Lower-cased character by character, so positions stay those of the line.
std::u32string LowerDecoded(const std::string& text) {
  std::u32string s = Decode(text);
  for (char32_t& c : s) c = Lower(c);
  return s;
}

// The word test's walk over one line: calls hit(p) at every position
// outside tags where the lower-cased word starts; hit returns how many
// characters to skip (0 for none).
template <class OnHit>
void Walk(const std::u32string& lowerLine, const std::u32string& lowerWord, OnHit hit) {
  if (lowerWord.empty()) return;
  bool inTag = false;
  const size_t n = lowerWord.size();
  for (size_t p = 0; p < lowerLine.size(); ++p) {
    char32_t c = lowerLine[p];
    if (c == U'<') {
      inTag = true;
    } else if (c == U'>') {
      inTag = false;
    } else if (!inTag && c == lowerWord[0] && p + n <= lowerLine.size() && lowerLine.compare(p, n, lowerWord) == 0) {
      size_t skip = hit(p);
      if (skip > 0) p += skip - 1;
    }
  }
}

bool HasWord(const std::u32string& lowerLine, const std::u32string& lowerWord) {
  bool found = false;
  Walk(lowerLine, lowerWord, [&](size_t) {
    found = true;
    return lowerLine.size();  // one hit is enough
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
  for (const std::string& line : SplitLines(bytes)) {
    if (line.empty()) continue;
    std::u32string lower = LowerDecoded(line);
    for (size_t w = 0; w < words.size(); ++w) {
      if (!HasWord(lower, words[w])) continue;
      if (!result) {
        results.push_back({path, name, {}});
        result = &results.back();
      }
      result->Words.push_back(wordTexts[w]);
    }
  }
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

bool LineHasWord(const std::string& line, const std::string& word) {
  return HasWord(LowerDecoded(line), LowerDecoded(word));
}

std::string HighlightLine(const std::string& line, const std::vector<std::string>& words) {
  std::vector<std::string> distinct;
  for (const std::string& w : words) {
    if (!w.empty() && std::find(distinct.begin(), distinct.end(), w) == distinct.end()) distinct.push_back(w);
  }
  std::string result = line;
  for (const std::string& word : distinct) {
    std::u32string original = Decode(result);
    std::u32string lower = original;
    for (char32_t& c : lower) c = Lower(c);
    std::u32string lowerWord = LowerDecoded(word);
    std::string out;
    out.reserve(result.size() + 64);
    size_t copied = 0;  // characters of `original` already in `out`
    Walk(lower, lowerWord, [&](size_t p) {
      for (; copied < p; ++copied) Append(out, original[copied]);
      out += kHighlightOpen;
      for (; copied < p + lowerWord.size(); ++copied) Append(out, original[copied]);
      out += kHighlightClose;
      return lowerWord.size();
    });
    if (copied == 0) continue;  // no hit: the line stays byte for byte
    for (; copied < original.size(); ++copied) Append(out, original[copied]);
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
    lowerWords.push_back(LowerDecoded(w));
    wordTexts.push_back(w);
  }
  if (lowerWords.empty()) return;
  Visited visited;
  Walk(lowerWords, wordTexts, directory, visited, results);
}

std::string WriteSearchList(const SearchResult& hit) {
  std::string bytes;
  if (!pb::ReadWholeFile(hit.Path, bytes)) return "";
  std::string copy;
  copy.reserve(bytes.size() + bytes.size() / 8);
  // The mark tells WebKit the page is UTF-8 when the page has no charset.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) copy += "\xEF\xBB\xBF";
  for (const std::string& line : SplitLines(bytes)) {
    copy += HighlightLine(line, hit.Words);
    copy += '\n';
  }
  std::string target = pb::GetPathPart(hit.Path) + kSearchListFile;
  FILE* f = std::fopen(target.c_str(), "wb");
  if (!f) return "";
  bool ok = std::fwrite(copy.data(), 1, copy.size(), f) == copy.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    pb::DeleteFile(target);
    return "";
  }
  return target;
}

}  // namespace help
