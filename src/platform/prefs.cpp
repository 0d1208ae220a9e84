#include "platform/prefs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace pb {
namespace {

// One line of a group: a key and its value, or a comment kept as it was
// read so that rewriting a hand-edited file loses nothing.
struct PrefLine {
  std::string key;
  std::string value;
  bool comment = false;
  int64_t order = -1;  // how many lines of the file read came before it; -1 for a written one
};

struct PrefGroup {
  std::string name;
  bool named = true;      // false for the keys before the first group line
  bool fromFile = false;  // read groups are written back even when empty
  std::vector<PrefLine> lines;
  // Folded key -> index of its first line; later duplicates are kept in
  // `lines` but never found.
  std::unordered_map<std::string, std::size_t> keys;

  void add(PrefLine line) {
    if (!line.comment) keys.emplace(AsciiLower(line.key), lines.size());
    lines.push_back(std::move(line));
  }
};

constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

struct PrefFile {
  std::string path;
  int flags = 0;
  // groups[0] holds the keys before the first group line.
  std::vector<PrefGroup> groups;
  std::unordered_map<std::string, std::size_t> groupIndex;  // folded name
  std::size_t current = 0;                                  // kNoGroup: the selected group does not exist yet
  std::string pendingGroup;                                 // its name, created by the next write
  bool written = false;
  int64_t linesRead = 0;

  PrefFile() {
    groups.emplace_back();
    groups.back().named = false;
  }

  PrefGroup* selected() { return current == kNoGroup ? nullptr : &groups[current]; }

  std::size_t addGroup(const std::string& name) {
    groupIndex.emplace(AsciiLower(name), groups.size());
    groups.emplace_back();
    groups.back().name = name;
    return groups.size() - 1;
  }
};

std::unique_ptr<PrefFile>& prefs() {
  static std::unique_ptr<PrefFile> file;
  return file;
}

const std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimStart(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trimEnd(std::string_view s) {
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A value, key or group name with a line break would split its line and
// could even forge a group; line breaks become blanks.
std::string oneLine(const std::string& text) {
  std::string out = ValidUtf8(text);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

void parseLine(PrefFile& file, std::size_t& group, std::string_view line) {
  line = trimStart(line);
  if (line.empty()) return;
  if (line.front() == ';') {
    file.groups[group].add({std::string(line), "", true, file.linesRead++});
    return;
  }
  if (line.front() == '[') {
    std::string_view name = line.substr(1);
    name = name.substr(0, name.find(']'));
    std::string folded = AsciiLower(std::string(name));
    // A group that appears again continues the first one.
    auto it = file.groupIndex.find(folded);
    if (it != file.groupIndex.end()) {
      group = it->second;
    } else {
      group = file.addGroup(std::string(name));
      file.groups[group].fromFile = true;
    }
    return;
  }
  std::size_t eq = line.find('=');
  PrefLine entry;
  entry.order = file.linesRead++;
  if (eq == std::string_view::npos) {
    entry.key = std::string(trimEnd(line));
  } else {
    entry.key = std::string(trimEnd(line.substr(0, eq)));
    entry.value = std::string(trimStart(line.substr(eq + 1)));
  }
  file.groups[group].add(std::move(entry));
}

// Where the line at the start of `rest` ends: at its LF or CR. Lines end in
// LF (or CR LF), so the LF is searched first, with memchr, and a CR only
// inside that line: a character-by-character scan of a large project cost
// more than parsing its lines.
std::size_t lineEnd(std::string_view rest) {
  const void* lf = std::memchr(rest.data(), '\n', rest.size());
  const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) : rest.size();
  const void* cr = std::memchr(rest.data(), '\r', end);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - rest.data()) : end;
}

void parse(PrefFile& file, std::string bytes) {
  // With a byte-order mark the rest is UTF-8, otherwise every byte is the
  // Latin-1 character of its value. Line ends and the format's marks are
  // ASCII, so the whole text is converted before it is split.
  std::string text;
  if (std::string_view(bytes).substr(0, kBom.size()) == kBom) {
    bytes.erase(0, kBom.size());
    text = ValidUtf8(bytes);
  } else {
    text = Latin1ToUtf8(bytes);
  }
  std::string_view rest = text;
  std::size_t group = 0;
  while (!rest.empty()) {
    const std::size_t end = lineEnd(rest);
    parseLine(file, group, rest.substr(0, end));
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
}

std::string serialize(const PrefFile& file) {
  std::string out(kBom);
  out += '\n';
  bool firstGroup = true;
  for (const PrefGroup& g : file.groups) {
    if (g.named) {
      if (g.lines.empty() && !g.fromFile) continue;
      if ((file.flags & PB_Preference_GroupSeparator) && !firstGroup) out += '\n';
      firstGroup = false;
      out += '[';
      out += g.name;
      out += "]\n";
    }
    for (const PrefLine& l : g.lines) {
      out += l.key;
      if (!l.comment) {
        out += " = ";
        out += l.value;
      }
      out += '\n';
    }
  }
  return out;
}

// A key as the groups file it: folded, on one line. A plain ASCII key (every
// key the designer asks for) is folded without the copies that make it
// valid UTF-8 and one line first.
std::string foldedKey(const std::string& key) {
  std::string folded = key;
  for (char& c : folded) {
    if ((c & 0x80) || c == '\n' || c == '\r') return AsciiLower(oneLine(key));
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

const PrefLine* findLine(const std::string& key) {
  PrefFile* file = prefs().get();
  PrefGroup* g = file ? file->selected() : nullptr;
  if (!g) return nullptr;
  auto it = g->keys.find(foldedKey(key));
  return it == g->keys.end() ? nullptr : &g->lines[it->second];
}

const std::string* findValue(const std::string& key) {
  const PrefLine* line = findLine(key);
  return line ? &line->value : nullptr;
}

// The decimal number at the start of a value, as a 32-bit read of it: a
// number beyond 32 bits becomes the nearest 32-bit value, never a wrapped one.
int64_t leadingLong(std::string_view s) {
  constexpr int64_t kLow = INT32_MIN, kHigh = INT32_MAX;
  s = trimStart(s);
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  int64_t magnitude = 0;  // stops growing once past the range
  for (char c : s) {
    if (c < '0' || c > '9') break;
    if (magnitude <= kHigh + 1) magnitude = magnitude * 10 + (c - '0');
  }
  return negative ? std::max(-magnitude, kLow) : std::min(magnitude, kHigh);
}

}  // namespace

int64_t OpenPreferences(const std::string& name, int flags, int64_t limit, FileRead* read) {
  ClosePreferences();
  std::string bytes;
  const FileRead checked = ReadWholeFile(name, bytes, limit);
  if (read) *read = checked;
  if (!checked) return 0;
  auto file = std::make_unique<PrefFile>();
  file->path = name;
  file->flags = flags;
  parse(*file, std::move(bytes));
  prefs() = std::move(file);
  return 1;
}

int64_t CreatePreferences(const std::string& name, int flags) {
  ClosePreferences();
  // The file is only written on closing; a path that can never be written
  // is reported now, while the caller can still tell the user.
  if (!CanWriteFile(name)) return 0;
  auto file = std::make_unique<PrefFile>();
  file->path = name;
  file->flags = flags;
  prefs() = std::move(file);
  return 1;
}

int64_t PreferenceGroup(const std::string& name) {
  PrefFile* file = prefs().get();
  if (!file) return 0;
  auto it = file->groupIndex.find(AsciiLower(name));
  if (it != file->groupIndex.end()) {
    file->current = it->second;
    return 1;
  }
  file->current = kNoGroup;
  file->pendingGroup = name;
  return 0;
}

std::string ReadPreferenceString(const std::string& key, const std::string& defaultValue) {
  const std::string* value = findValue(key);
  if (!value) return defaultValue;
  return std::string(trimEnd(trimStart(*value)));
}

std::string_view ReadPreferenceView(const std::string& key) {
  const std::string* value = findValue(key);
  return value ? trimEnd(trimStart(*value)) : std::string_view();
}

int64_t ReadPreferenceLong(const std::string& key, int64_t defaultValue) {
  const std::string* value = findValue(key);
  return value ? leadingLong(*value) : defaultValue;
}

int64_t PreferenceKeyOrder(const std::string& key) {
  const PrefLine* line = findLine(key);
  return line ? line->order : -1;
}

void WritePreferenceString(const std::string& key, const std::string& value) {
  PrefFile* file = prefs().get();
  if (!file) return;
  if (file->current == kNoGroup) file->current = file->addGroup(oneLine(file->pendingGroup));
  PrefGroup& g = file->groups[file->current];
  file->written = true;
  std::string name = oneLine(key);
  auto it = g.keys.find(AsciiLower(name));
  if (it != g.keys.end()) {
    g.lines[it->second].value = oneLine(value);
    return;
  }
  g.add({std::move(name), oneLine(value), false});
}

void WritePreferenceLong(const std::string& key, int64_t value) {
  WritePreferenceString(key, Str(static_cast<int32_t>(static_cast<uint32_t>(value))));
}

int64_t ClosePreferences() {
  std::unique_ptr<PrefFile> file = std::move(prefs());
  if (!file) return 0;
  if (!file->written) return 1;
  return WriteFileAtomically(file->path, serialize(*file)) ? 1 : 0;
}

}  // namespace pb
