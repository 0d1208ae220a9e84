#include "model/codecs.h"

#include <charconv>
#include <vector>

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
    for (char c : t) line_ += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
    return *this;
  }
  // The reader drops blanks at the end of a value. When the texts that end
  // the line are empty, the last text with content ends the value, so its
  // own trailing blanks go now: the file then reads back as written.
  std::string take() {
    std::size_t tabs = line_.size();
    while (tabs > 0 && line_[tabs - 1] == '\t') --tabs;
    std::size_t end = tabs;
    while (end > 0 && line_[end - 1] == ' ') --end;
    if (end != tabs) line_.erase(end, tabs - end);
    return std::move(line_);
  }

 private:
  std::string line_;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of a value, as the preference reader hands it over: leading
// and trailing blanks and TABs are not part of it.
class LineReader {
 public:
  explicit LineReader(std::string_view line) {
    std::size_t b = 0, e = line.size();
    while (b < e && isBlank(line[b])) ++b;
    while (e > b && isBlank(line[e - 1])) --e;
    line = line.substr(b, e - b);
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = line.find('\t', start);
      fields_.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }
  // Field n counted from 1; empty past the end.
  std::string_view field(std::size_t n) const { return n - 1 < fields_.size() ? fields_[n - 1] : std::string_view{}; }
  int64_t num(std::size_t n) const {
    std::string_view f = field(n);
    return f.empty() ? 0 : pb::Val(std::string(f));
  }
  // Texts handed to the toolkit must be valid UTF-8, whatever the file held.
  std::string text(std::size_t n) const { return pb::ValidUtf8(std::string(field(n))); }

 private:
  std::vector<std::string_view> fields_;
};

}  // namespace

std::string FieldSafeText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string ObjectToLine(const DesignObject& o) {
  LineWriter w(256 + o.Name.size() + o.Text.size() + o.ToolTip.size() + o.ImageFile.size());
  w.num(o.Kind).text(o.Name).num(o.Number).num(o.Position).num(o.Level).num(o.Parent).num(o.Type);
  w.num(o.X).num(o.Y).num(o.Width).num(o.Height).num(o.Flags);
  w.text(o.BaseColour).text(o.PrelightColour).text(o.ActiveColour).text(o.ForegroundColour);
  w.text(o.ForegroundTextColour).text(o.BackgroundTextColour);
  w.num(o.Image).num(o.Attribute1).num(o.Attribute2).num(o.Attribute3);
  w.num(o.Min).num(o.Max).num(o.PageLength).num(o.Child1).num(o.Child2);
  w.text(o.Text).text(o.Mask).text(o.ToolTip).text(o.Path);
  w.num(o.Anchor);
  w.text(o.ImageFile).text(o.Child1Name).text(o.Child2Name).text(o.Child1Text).text(o.Child2Text);
  w.num(o.Child1Flags).num(o.Child2Flags).num(o.RefX).num(o.RefY).num(o.RefWidth).num(o.RefHeight);
  w.num(o.Font).num(o.Disabled).num(o.Hidden);
  return w.take();
}

void LineToObject(DesignObject& o, std::string_view line) {
  LineReader r(line);
  o.Kind = r.num(1);
  o.Name = r.text(2);
  o.Number = r.num(3);
  o.Position = r.num(4);
  o.Level = r.num(5);
  o.Parent = r.num(6);
  o.Type = r.num(7);
  o.X = r.num(8);
  o.Y = r.num(9);
  o.Width = r.num(10);
  o.Height = r.num(11);
  o.Flags = r.num(12);
  o.BaseColour = r.text(13);
  o.PrelightColour = r.text(14);
  o.ActiveColour = r.text(15);
  o.ForegroundColour = r.text(16);
  o.ForegroundTextColour = r.text(17);
  o.BackgroundTextColour = r.text(18);
  o.Image = r.num(19);
  o.Attribute1 = r.num(20);
  o.Attribute2 = r.num(21);
  o.Attribute3 = r.num(22);
  o.Min = r.num(23);
  o.Max = r.num(24);
  o.PageLength = r.num(25);
  o.Child1 = r.num(26);
  o.Child2 = r.num(27);
  o.Text = r.text(28);
  o.Mask = r.text(29);
  o.ToolTip = r.text(30);
  o.Path = r.text(31);
  o.Anchor = r.num(32);
  o.ImageFile = r.text(33);
  o.Child1Name = r.text(34);
  o.Child2Name = r.text(35);
  o.Child1Text = r.text(36);
  o.Child2Text = r.text(37);
  o.Child1Flags = r.num(38);
  o.Child2Flags = r.num(39);
  o.RefX = r.num(40);
  o.RefY = r.num(41);
  o.RefWidth = r.num(42);
  o.RefHeight = r.num(43);
  o.Font = r.num(44);
  o.Disabled = r.num(45);
  o.Hidden = r.num(46);
}

std::string FontToLine(const FontEntry& f) {
  LineWriter w(64 + f.Name.size() + f.StyleText.size() + f.FontName.size());
  w.num(f.Kind).text(f.Name).num(f.Number).num(f.Level).num(f.Owner).num(f.Style);
  w.text(f.StyleText).num(f.Size).text(f.FontName);
  return w.take();
}

void LineToFont(FontEntry& f, std::string_view line) {
  LineReader r(line);
  f.Kind = r.num(1);
  f.Name = r.text(2);
  f.Number = r.num(3);
  f.Level = r.num(4);
  f.Owner = r.num(5);
  f.Style = r.num(6);
  f.StyleText = r.text(7);
  f.Size = r.num(8);
  f.FontName = r.text(9);
}

// The three bar lines share positions 1-3, 7-9 and 12-20; positions 4-6, 10
// and 11 differ by list. Reserved integer positions are written as 0 and
// never read.
namespace {

void writeBarTail(LineWriter& w, const BarEntry& e) {
  w.num(e.Min).num(e.Max).num(e.Value);
  w.text(e.Text).text(e.ImageFile).text(e.ToolTip).text(e.Reserved1).text(e.Reserved2);
}

void readBarTail(const LineReader& r, BarEntry& e) {
  e.Min = r.num(13);
  e.Max = r.num(14);
  e.Value = r.num(15);
  e.Text = r.text(16);
  e.ImageFile = r.text(17);
  e.ToolTip = r.text(18);
  e.Reserved1 = r.text(19);
  e.Reserved2 = r.text(20);
}

std::size_t barSize(const BarEntry& e) {
  return 96 + e.Name.size() + e.Image.size() + e.Text.size() + e.ImageFile.size() + e.ToolTip.size();
}

}  // namespace

std::string MenuEntryToLine(const BarEntry& e) {
  LineWriter w(barSize(e));
  w.num(e.Kind).text(e.Name).num(e.Number).num(e.Level).num(e.EntryType).num(e.Owner);
  w.num(e.FieldKind).num(e.Flags).text(e.Image).num(0).num(0).num(e.Style);
  writeBarTail(w, e);
  return w.take();
}

void LineToMenuEntry(BarEntry& e, std::string_view line) {
  LineReader r(line);
  e.Kind = r.num(1);
  e.Name = r.text(2);
  e.Number = r.num(3);
  e.Level = r.num(4);
  e.EntryType = r.num(5);
  e.Owner = r.num(6);
  e.FieldKind = r.num(7);
  e.Flags = r.num(8);
  e.Image = r.text(9);
  e.Style = r.num(12);
  readBarTail(r, e);
}

std::string ToolBarEntryToLine(const BarEntry& e) {
  LineWriter w(barSize(e));
  w.num(e.Kind).text(e.Name).num(e.Number).num(e.Level).num(e.Owner).num(e.ButtonKind);
  w.num(e.FieldKind).num(e.Flags).text(e.Image).num(0).num(0).num(e.Style);
  writeBarTail(w, e);
  return w.take();
}

void LineToToolBarEntry(BarEntry& e, std::string_view line) {
  LineReader r(line);
  e.Kind = r.num(1);
  e.Name = r.text(2);
  e.Number = r.num(3);
  e.Level = r.num(4);
  e.Owner = r.num(5);
  e.ButtonKind = r.num(6);
  e.FieldKind = r.num(7);
  e.Flags = r.num(8);
  e.Image = r.text(9);
  e.Style = r.num(12);
  readBarTail(r, e);
}

std::string StatusBarEntryToLine(const BarEntry& e) {
  LineWriter w(barSize(e) + e.Width.size());
  w.num(e.Kind).text(e.Name).num(e.Number).num(e.FieldIndex).num(e.Level).num(e.Owner);
  w.num(e.FieldKind).num(e.Flags).text(e.Image).text(e.Width).num(0).num(e.Style);
  writeBarTail(w, e);
  return w.take();
}

void LineToStatusBarEntry(BarEntry& e, std::string_view line) {
  LineReader r(line);
  e.Kind = r.num(1);
  e.Name = r.text(2);
  e.Number = r.num(3);
  e.FieldIndex = r.num(4);
  e.Level = r.num(5);
  e.Owner = r.num(6);
  e.FieldKind = r.num(7);
  e.Flags = r.num(8);
  e.Image = r.text(9);
  e.Width = r.text(10);
  e.Style = r.num(12);
  readBarTail(r, e);
}
