#include "help/help_files.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace help {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Fields 1 to n of a line split at TAB; missing ones are empty.
std::vector<std::string> Fields(const std::string& line, size_t n) {
  std::vector<std::string> fields(n);
  size_t start = 0;
  for (size_t i = 0; i < n && start <= line.size(); ++i) {
    size_t tab = line.find('\t', start);
    if (tab == std::string::npos) tab = line.size();
    fields[i] = line.substr(start, tab - start);
    start = tab + 1;
  }
  return fields;
}

std::vector<std::string> ReadLines(const std::string& name, pb::FileRead& read) {
  std::string bytes;
  read = pb::ReadWholeFile(name, bytes, kMaxHelpFileBytes);
  return read ? SplitLines(bytes) : std::vector<std::string>{};
}

int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && pb::AsciiLower(text.substr(text.size() - end.size())) == end;
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  size_t i = start;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c != '\n' && c != '\r') {
      ++i;
      continue;
    }
    lines.push_back(bytes.substr(start, i - start));
    i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

pb::FileRead ReadHelpContent(std::vector<HelpContentEntry>& content, const std::string& directory) {
  int32_t previous = content.empty() ? -1 : content.back().Level;
  pb::FileRead read;
  for (const std::string& line : ReadLines(directory + kContentFile, read)) {
    if (line.empty()) continue;
    std::vector<std::string> f = Fields(line, 4);
    HelpContentEntry e;
    e.Flag = ToInt32(pb::Val(f[0]));
    e.Level = std::clamp<int32_t>(ToInt32(pb::Val(f[1])), 0, std::min(previous + 1, kDeepestContentLevel));
    e.Title = pb::ValidUtf8(f[2]);
    e.Page = f[3];
    previous = e.Level;
    content.push_back(std::move(e));
  }
  return read;
}

pb::FileRead ReadHelpIndex(std::vector<HelpIndexEntry>& index, const std::string& directory) {
  pb::FileRead read;
  for (const std::string& line : ReadLines(directory + kIndexFile, read)) {
    if (line.empty()) continue;
    std::vector<std::string> f = Fields(line, 2);
    index.push_back({pb::ValidUtf8(f[0]), f[1]});
  }
  return read;
}

std::string HelpFileRefusal(const std::string& file, const pb::FileRead& read) {
  constexpr int64_t kMegabyte = 1 << 20;
  switch (read.Refusal) {
    case pb::ReadRefusal::NotRegular: return file + " is not a regular file and was not read.";
    case pb::ReadRefusal::TooLarge:
      return file + " is larger than " + std::to_string(read.Limit / kMegabyte) + " MB and was not read.";
    case pb::ReadRefusal::NoRefusal:
    case pb::ReadRefusal::Unreadable:
    case pb::ReadRefusal::Failed: break;
  }
  return "";
}

void SortHelpIndex(std::vector<HelpIndexEntry>& index) {
  std::stable_sort(index.begin(), index.end(), [](const HelpIndexEntry& a, const HelpIndexEntry& b) {
    return pb::LCase(a.Keyword) < pb::LCase(b.Keyword);
  });
}

std::vector<std::string> FilterKeywords(const std::vector<HelpIndexEntry>& index, const std::string& filter) {
  std::vector<std::string> keywords;
  int64_t n = pb::Len(filter);
  std::string wanted = pb::LCase(filter);
  for (const HelpIndexEntry& e : index) {
    if (n == 0 || pb::LCase(pb::Left(e.Keyword, n)) == wanted) keywords.push_back(e.Keyword);
  }
  return keywords;
}

std::vector<std::string> PagesForTitle(const std::vector<HelpContentEntry>& content, const std::string& title,
                                       const std::string& currentPage) {
  std::vector<std::string> pages;
  if (title.empty()) return pages;
  std::string current = currentPage;
  for (const HelpContentEntry& e : content) {
    if (e.Title != title || e.Page.empty() || e.Page == current) continue;
    current = e.Page;
    pages.push_back(e.Page);
  }
  return pages;
}

std::string PageForKeyword(const std::vector<HelpIndexEntry>& index, const std::string& keyword,
                           const std::string& currentPage) {
  if (keyword.empty()) return "";
  for (const HelpIndexEntry& e : index) {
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
  if (level >= nextLevel) image = kImagePage;
  return image;
}

std::string ArgumentPage(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return "";
  const std::string& first = arguments.front();
  return EndsWithNoCase(first, ".htm") || EndsWithNoCase(first, ".html") ? first : "";
}

StartPage FindStartPage(const std::string& startDirectory, const std::string& programDirectory) {
  const std::string candidates[] = {startDirectory + "Hilfe/", programDirectory, programDirectory + "Hilfe/",
                                    programDirectory + "Help/"};
  // A directory that does not exist leaves the last one that did current.
  std::string current = startDirectory;
  for (const std::string& dir : candidates) {
    if (IsDirectory(dir)) current = dir;
    if (IsRegularFile(current + "index.htm")) return {current, "index.htm"};
  }
  for (const char* page : {"index.html", "home.htm", "home.html"}) {
    if (IsRegularFile(current + page)) return {current, page};
  }
  return {};
}

std::string PageAddress(const std::string& directory, const std::string& page) {
  gchar* escaped = g_uri_escape_string(directory.c_str(), "/", FALSE);
  std::string address = std::string("file://") + escaped + page;
  g_free(escaped);
  return address;
}

}  // namespace help
