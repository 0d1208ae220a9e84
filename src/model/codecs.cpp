#include "model/codecs.h"

#include <algorithm>

#include <charconv>
#include <cstring>
#include <iterator>

#include "platform/text.h"

namespace {

class LineWriter {
 public:
  explicit LineWriter(std::size_t reserve) { line_.reserve(reserve); }
  LineWriter& num(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    line_ += '\t';
    line_.append(buf, static_cast<std::size_t>(r.ptr - buf));
    return *this;
  }
  LineWriter& text(const std::string& t) {
    line_ += '\t';
    const std::size_t from = line_.size();
    line_ += t;
    for (std::size_t i = from; i < line_.size(); ++i)
      if (line_[i] == '\t' || line_[i] == '\r' || line_[i] == '\n') line_[i] = ' ';
    return *this;
  }
  // The reader drops blanks and TABs at the end of a value: every blank in
  // the line's closing run of blanks and TABs (texts that are empty or
  // blank, up to the last text with more) goes now, the TABs stay, so the
  // file reads back as written.
  std::string take() {
    std::size_t run = line_.size();
    while (run > 0 && (line_[run - 1] == '\t' || line_[run - 1] == ' ')) --run;
    line_.erase(std::remove(line_.begin() + static_cast<std::ptrdiff_t>(run), line_.end(), ' '), line_.end());
    return std::move(line_);
  }

 private:
  std::string line_;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Texts handed to the toolkit must be valid UTF-8, whatever the file held;
// plain ASCII, the common case, is copied as it is.
bool isAscii(std::string_view s) {
  constexpr uint64_t kHighBits = 0x8080808080808080;  // any non-ASCII byte of eight
  std::size_t i = 0;
  for (uint64_t eight; i + sizeof eight <= s.size(); i += sizeof eight) {
    std::memcpy(&eight, s.data() + i, sizeof eight);
    if (eight & kHighBits) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

void assignValidUtf8(std::string& to, std::string_view from) {
  if (isAscii(from))
    to.assign(from);
  else
    to = pb::ValidUtf8(std::string(from));
}

template <class Record>
std::string writeLine(const Record& r, std::span<const RecordField<Record>> fields) {
  constexpr std::size_t kNumberRoom = 21;  // TAB, sign and 19 digits
  std::size_t size = 0;
  for (const RecordField<Record>& f : fields) size += f.Text ? 1 + (r.*f.Text).size() : kNumberRoom;
  LineWriter w(size);
  for (const RecordField<Record>& f : fields) {
    if (f.Text)
      w.text(r.*f.Text);
    else
      w.num(f.Number ? r.*f.Number : 0);
  }
  return w.take();
}

// The TAB-separated fields of a value, one after the other; past the last
// one every field is empty.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

  std::string_view text() {
    if (done_) return {};
    const char* start = p_;
    if (p_ < end_ && *p_ != '\t') {
      const void* tab = std::memchr(p_, '\t', static_cast<std::size_t>(end_ - p_));
      p_ = tab ? static_cast<const char*>(tab) : end_;
    }
    return take(start);
  }

  // Short runs of plain digits, most numbers of a file, are read on the
  // way; anything else as ValChecked reads it.
  pb::CheckedNumber number() {
    if (done_) return {};
    constexpr std::ptrdiff_t kShortRun = 18;  // always within int64
    const char* start = p_;
    uint64_t v = 0;
    while (p_ < end_ && static_cast<unsigned char>(*p_ - '0') < 10) v = v * 10 + static_cast<uint64_t>(*p_++ - '0');
    if ((p_ == end_ || *p_ == '\t') && p_ - start <= kShortRun) {
      take(start);
      return {static_cast<int64_t>(v), false};
    }
    p_ = start;
    return pb::ValChecked(text());
  }

 private:
  // The field from `start` to the TAB or end at p_; steps past the TAB.
  std::string_view take(const char* start) {
    std::string_view part(start, static_cast<std::size_t>(p_ - start));
    if (p_ == end_)
      done_ = true;
    else
      ++p_;
    return part;
  }

  const char* p_;
  const char* end_;
  bool done_ = false;
};

// The value as the preference reader hands it over has no leading or
// trailing blanks and TABs; a line from elsewhere loses them here.
template <class Record>
LineReadReport readLine(Record& r, std::span<const RecordField<Record>> fields, std::string_view line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  LineReadReport report;
  FieldCursor cursor(line);
  for (const RecordField<Record>& f : fields) {
    if (f.Text) {
      // A text ends at a NUL byte, as a PureBasic string does: the rest
      // could not be written back to the file.
      const std::string_view text = cursor.text();
      assignValidUtf8(r.*f.Text, text.substr(0, text.find('\0')));
    } else if (f.Number) {
      const pb::CheckedNumber n = cursor.number();
      r.*f.Number = n.value;
      if (n.clamped && report.Clamped++ == 0) report.FirstClampedField = f.Name;
    } else {
      cursor.text();  // a reserved position
    }
  }
  return report;
}

template <class Record>
constexpr RecordField<Record> num(const char* name, int64_t Record::*field) {
  return {name, field, nullptr};
}
template <class Record>
constexpr RecordField<Record> text(const char* name, std::string Record::*field) {
  return {name, nullptr, field};
}
template <class Record>
constexpr RecordField<Record> reserved() {
  return {"reserved", nullptr, nullptr};
}

#define NUM(R, F) num<R>(#F, &R::F)
#define TEXT(R, F) text<R>(#F, &R::F)

using O = DesignObject;
constexpr RecordField<O> kObjectFields[] = {
    NUM(O, Kind),
    TEXT(O, Name),
    NUM(O, Number),
    NUM(O, Position),
    NUM(O, Level),
    NUM(O, Parent),
    NUM(O, Type),
    NUM(O, X),
    NUM(O, Y),
    NUM(O, Width),
    NUM(O, Height),
    NUM(O, Flags),
    TEXT(O, BaseColour),
    TEXT(O, PrelightColour),
    TEXT(O, ActiveColour),
    TEXT(O, ForegroundColour),
    TEXT(O, ForegroundTextColour),
    TEXT(O, BackgroundTextColour),
    NUM(O, Image),
    NUM(O, Attribute1),
    NUM(O, Attribute2),
    NUM(O, Attribute3),
    NUM(O, Min),
    NUM(O, Max),
    NUM(O, PageLength),
    NUM(O, Child1),
    NUM(O, Child2),
    TEXT(O, Text),
    TEXT(O, Mask),
    TEXT(O, ToolTip),
    TEXT(O, Path),
    NUM(O, Anchor),
    TEXT(O, ImageFile),
    TEXT(O, Child1Name),
    TEXT(O, Child2Name),
    TEXT(O, Child1Text),
    TEXT(O, Child2Text),
    NUM(O, Child1Flags),
    NUM(O, Child2Flags),
    NUM(O, RefX),
    NUM(O, RefY),
    NUM(O, RefWidth),
    NUM(O, RefHeight),
    NUM(O, Font),
    NUM(O, Disabled),
    NUM(O, Hidden),
};
static_assert(std::size(kObjectFields) == 46);

using F = FontEntry;
constexpr RecordField<F> kFontFields[] = {
    NUM(F, Kind),  TEXT(F, Name),      NUM(F, Number), NUM(F, Level),     NUM(F, Owner),
    NUM(F, Style), TEXT(F, StyleText), NUM(F, Size),   TEXT(F, FontName),
};
static_assert(std::size(kFontFields) == 9);

// The three bar lines share positions 1-3, 7-9 and 12-20; positions 4-6, 10
// and 11 differ by list.
using B = BarEntry;
#define BAR_TAIL                                                                                                    \
  NUM(B, Min), NUM(B, Max), NUM(B, Value), TEXT(B, Text), TEXT(B, ImageFile), TEXT(B, ToolTip), TEXT(B, Reserved1), \
      TEXT(B, Reserved2)
constexpr RecordField<B> kMenuEntryFields[] = {
    NUM(B, Kind),  TEXT(B, Name),  NUM(B, Number), NUM(B, Level), NUM(B, EntryType), NUM(B, Owner), NUM(B, FieldKind),
    NUM(B, Flags), TEXT(B, Image), reserved<B>(),  reserved<B>(), NUM(B, Style),     BAR_TAIL,
};
constexpr RecordField<B> kToolBarEntryFields[] = {
    NUM(B, Kind),  TEXT(B, Name),  NUM(B, Number), NUM(B, Level), NUM(B, Owner), NUM(B, ButtonKind), NUM(B, FieldKind),
    NUM(B, Flags), TEXT(B, Image), reserved<B>(),  reserved<B>(), NUM(B, Style), BAR_TAIL,
};
constexpr RecordField<B> kStatusBarEntryFields[] = {
    NUM(B, Kind),  TEXT(B, Name),  NUM(B, Number), NUM(B, FieldIndex), NUM(B, Level), NUM(B, Owner), NUM(B, FieldKind),
    NUM(B, Flags), TEXT(B, Image), TEXT(B, Width), reserved<B>(),      NUM(B, Style), BAR_TAIL,
};
static_assert(std::size(kMenuEntryFields) == 20 && std::size(kToolBarEntryFields) == 20 &&
              std::size(kStatusBarEntryFields) == 20);
#undef BAR_TAIL
#undef NUM
#undef TEXT

}  // namespace

std::span<const RecordField<DesignObject>> ObjectFields() { return kObjectFields; }
std::span<const RecordField<FontEntry>> FontFields() { return kFontFields; }
std::span<const RecordField<BarEntry>> MenuEntryFields() { return kMenuEntryFields; }
std::span<const RecordField<BarEntry>> ToolBarEntryFields() { return kToolBarEntryFields; }
std::span<const RecordField<BarEntry>> StatusBarEntryFields() { return kStatusBarEntryFields; }

std::string FieldSafeText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string ObjectToLine(const DesignObject& o) { return writeLine(o, ObjectFields()); }
std::string FontToLine(const FontEntry& f) { return writeLine(f, FontFields()); }
std::string MenuEntryToLine(const BarEntry& e) { return writeLine(e, MenuEntryFields()); }
std::string ToolBarEntryToLine(const BarEntry& e) { return writeLine(e, ToolBarEntryFields()); }
std::string StatusBarEntryToLine(const BarEntry& e) { return writeLine(e, StatusBarEntryFields()); }

LineReadReport LineToObject(DesignObject& o, std::string_view line) { return readLine(o, ObjectFields(), line); }
LineReadReport LineToFont(FontEntry& f, std::string_view line) { return readLine(f, FontFields(), line); }
LineReadReport LineToMenuEntry(BarEntry& e, std::string_view line) { return readLine(e, MenuEntryFields(), line); }
LineReadReport LineToToolBarEntry(BarEntry& e, std::string_view line) {
  return readLine(e, ToolBarEntryFields(), line);
}
LineReadReport LineToStatusBarEntry(BarEntry& e, std::string_view line) {
  return readLine(e, StatusBarEntryFields(), line);
}
