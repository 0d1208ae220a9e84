// The help viewer's contents and index readers on any bytes (the same bytes
// as both files): no crash, no hang, and what they promise: one entry per
// non-empty line, fields without TAB or line ends, titles and keywords in
// valid UTF-8, every level between 0 and the level before it plus one (also
// when a second file is appended) and never beyond the deepest one, the
// sorted index stable and ordered, its filter and the page choices
// consistent with the entries, and the contents' outline naming every entry
// by its tree path.
#include <glib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "help/help_files.h"
#include "platform/text.h"

namespace {

using help::HelpContentEntry;
using help::HelpIndexEntry;

void Require(bool ok) {
  if (!ok) std::abort();
}

bool Clean(const std::string& field) { return field.find_first_of("\t\r\n") == std::string::npos; }

const std::string& Directory() {
  static const std::string dir = [] {
    gchar* d = g_dir_make_tmp("velmora-fuzz-help-XXXXXX", nullptr);
    std::string path = std::string(d ? d : "/tmp") + "/";
    g_free(d);
    return path;
  }();
  return dir;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::abort();
  if (size && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
}

size_t NonEmptyLines(const std::string& bytes) {
  size_t n = 0;
  for (const std::string& line : help::SplitLines(bytes)) {
    Require(line.find_first_of("\r\n") == std::string::npos);
    if (!line.empty()) ++n;
  }
  return n;
}

void CheckContent(const std::vector<HelpContentEntry>& content, size_t lines) {
  Require(content.size() == 2 * lines);  // the file read twice, appended
  int64_t previous = -1;
  for (const HelpContentEntry& e : content) {
    Require(e.Level >= 0 && e.Level <= previous + 1 && e.Level <= help::kDeepestContentLevel);
    Require(pb::ValidUtf8(e.Title) == e.Title);
    Require(Clean(e.Title) && Clean(e.Page));
    previous = e.Level;
  }
  // Each entry's tree path (its position among its siblings at each depth)
  // names it in the outline; it has children exactly when a deeper entry
  // follows it.
  const help::ContentOutline outline(content);
  std::vector<int> path;
  for (size_t i = 0; i < content.size(); ++i) {
    const int64_t next = i + 1 < content.size() ? content[i + 1].Level : 0;
    const int64_t image = help::TreeItemImage(0, content[i].Level, next);
    Require(image == help::kImageKeep || image == help::kImagePage);
    path.resize(static_cast<size_t>(content[i].Level) + 1, -1);
    ++path.back();
    Require(outline.EntryAt(path.data(), static_cast<int>(path.size())) == static_cast<int64_t>(i));
    Require(outline.HasChildren(i) == (next > content[i].Level));
  }
  // A title's pages: none empty, never the page shown, each another page.
  if (!content.empty()) {
    std::string current = content.back().Page;
    for (const std::string& page : help::PagesForTitle(content, content.front().Title, current)) {
      Require(!page.empty() && page != current);
      current = page;
    }
  }
}

void CheckIndex(std::vector<HelpIndexEntry> read, size_t lines) {
  Require(read.size() == lines);
  for (const HelpIndexEntry& e : read) Require(pb::ValidUtf8(e.Keyword) == e.Keyword && Clean(e.Keyword));
  // Stable: entries of equal keywords (without regard to case) keep their
  // file order; the page makes each entry known by its position.
  for (size_t i = 0; i < read.size(); ++i) read[i].Page = std::to_string(i);
  const help::SortedHelpIndex index = help::SortHelpIndex(read);
  Require(index.entries.size() == lines && index.keys.size() == lines);
  for (size_t i = 0; i < index.entries.size(); ++i) {
    Require(index.keys[i] == pb::LCase(index.entries[i].Keyword));
    if (i == 0) continue;
    Require(index.keys[i - 1] <= index.keys[i]);
    if (index.keys[i - 1] == index.keys[i])
      Require(std::stoul(index.entries[i - 1].Page) < std::stoul(index.entries[i].Page));
  }
  Require(help::FilterKeywords(index, "").size() == lines);
  if (lines == 0) return;
  // The filter's run holds exactly the keywords that the rule names.
  for (size_t probe : {size_t{0}, lines / 2, lines - 1}) {
    const std::string& keyword = index.entries[probe].Keyword;
    for (const std::string& filter : {keyword, pb::Left(keyword, 1), pb::UCase(pb::Left(keyword, 2))}) {
      const help::EntryRange run = help::FilterKeywords(index, filter);
      const int64_t n = pb::Len(filter);
      for (size_t i = 0; i < lines; ++i) {
        const bool hits = pb::LCase(pb::Left(index.entries[i].Keyword, n)) == pb::LCase(filter);
        Require(hits == (i >= run.first && i < run.last));
      }
    }
    const std::string page = help::PageForKeyword(index, keyword, "");
    Require(keyword.empty() ? page.empty() : !page.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Directory();
  WriteFile(dir + help::kContentFile, data, size);
  WriteFile(dir + help::kIndexFile, data, size);
  const size_t lines = NonEmptyLines(std::string(reinterpret_cast<const char*>(data), size));

  std::vector<HelpContentEntry> content;
  help::ReadHelpContent(content, dir);
  help::ReadHelpContent(content, dir);
  CheckContent(content, lines);

  std::vector<HelpIndexEntry> index;
  help::ReadHelpIndex(index, dir);
  CheckIndex(index, lines);
  return 0;
}
