#include "codegen/code_update.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "codegen/code_dialogs.h"
#include "codegen/flags.h"
#include "model/gadgetkinds.h"
#include "model/text_slots.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace {

// A notice lists this many lines, and how many more there are: a message
// box of reasonable height.
constexpr std::size_t kNoticeLines = 20;

// The characters of a UTF-8 text that 8-bit text cannot hold (above
// 255), each once, in their order, separated by blanks.
std::string charactersAbove255(const std::string& text) {
  std::string out;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Two-byte sequences up to C3 BF are U+0000 to U+00FF.
    if (n > 2 || (n == 2 && c > 0xC3)) {
      const std::string ch = text.substr(i, n);
      if (seen.insert(ch).second) out += (out.empty() ? "" : " ") + ch;
    }
    i += n;
  }
  return out;
}

void collectLost(std::vector<std::string>& out, const std::string& owner, const char* field, const std::string& text) {
  bool plain = true;
  for (unsigned char c : text) plain = plain && c < 0x80;
  if (plain) return;
  const std::string lost = charactersAbove255(text);
  if (!lost.empty()) out.push_back(owner + ": " + field + " (" + lost + ")");
}

}  // namespace

GeneratedParts GenerateParts(const CodeSource& s, bool utf8) {
  CodeGenerator generator(s.Project, s.Options, s.Target, s.BoxTexts);
  GeneratedParts parts;
  parts.Utf8 = utf8;
  CodeList header;
  generator.AppendHeader(header);
  parts.Header = ToFileLines(std::move(header), &parts.Dropped, utf8);
  CodeList procedures;
  procedures.emplace_back();
  generator.AppendOpenProcedures(procedures);
  if (!generator.ResizeForms().empty()) generator.AppendResizeProcedures(procedures);
  parts.Procedures = ToFileLines(std::move(procedures), &parts.Dropped, utf8);
  parts.ResizeForms = ToFileText(generator.ResizeForms(), nullptr, utf8);
  return parts;
}

void AppendFirstBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& l, bool blankBefore) {
  if (blankBefore) out.emplace_back();
  out.emplace_back(markers::FirstBlockStart);
  out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(l.FirstBegin),
             old.begin() + static_cast<std::ptrdiff_t>(l.FirstEnd));
  out.emplace_back(markers::FirstBlockEnd);
  for (std::size_t i : l.FoldsAfterFirst) out.push_back(old[i]);
}

void AppendSecondBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& l, bool blankBefore,
                       std::size_t end) {
  if (blankBefore) out.emplace_back();
  for (std::size_t i : l.FoldsBeforeSecond) out.push_back(old[i]);
  out.emplace_back(markers::SecondBlockStart);
  if (l.Empty) return;
  out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(l.SecondOpen + 1),
             old.begin() + static_cast<std::ptrdiff_t>(end));
}

std::string IncompatibleNotice(const std::string& problem) {
  std::string text = CodeText(txt::SelectedCodeFile) + "\n" + CodeText(txt::NotCompatible);
  if (!problem.empty()) text += "\n\n" + CodeText(txt::FileLeftAsItIs) + problem;
  return text;
}

std::string LostCharacterNotice(const CodeSource& s) {
  std::vector<std::string> lost;
  for (const DesignObject& r : s.Project.Objects) {
    collectLost(lost, r.Name, "Name", r.Name);
    collectLost(lost, r.Name, "Text", r.Text);
    collectLost(lost, r.Name, "ToolTip", r.ToolTip);
    collectLost(lost, r.Name, "Mask", r.Mask);
    collectLost(lost, r.Name, "Path", r.Path);
    collectLost(lost, r.Name, "ImageFile", r.ImageFile);
  }
  const pb::List<BarEntry>* bars[] = {&s.Project.Menus, &s.Project.ToolBars, &s.Project.StatusBars};
  for (const pb::List<BarEntry>* list : bars)
    for (const BarEntry& e : *list) {
      const std::string owner = e.Name.empty() ? e.Text : e.Name;
      collectLost(lost, owner, "Name", e.Name);
      collectLost(lost, owner, "Text", e.Text);
      collectLost(lost, owner, "ToolTip", e.ToolTip);
      collectLost(lost, owner, "ImageFile", e.ImageFile);
    }
  for (const FontEntry& f : s.Project.Fonts) {
    collectLost(lost, f.Name, "Name", f.Name);
    collectLost(lost, f.Name, "FontName", f.FontName);
  }
  collectLost(lost, "Settings", "Font", s.Options.GadgetFontName);
  collectLost(lost, "Settings", "Image Directory", s.Options.ImageDirectory);
  collectLost(lost, "Program Icon", "File", s.Target.WindowIconFile);
  for (const std::string& t : s.BoxTexts) collectLost(lost, "Comment box", "Text", t);
  if (lost.empty()) return {};

  std::string notice = CodeText(txt::CharactersLeftOut);
  for (std::size_t i = 0; i < lost.size() && i < kNoticeLines; ++i) notice += "\n" + lost[i];
  if (lost.size() > kNoticeLines)
    notice += "\n" + CodeText(txt::MoreLeftOut, {std::to_string(lost.size() - kNoticeLines)});
  return notice;
}

// --- lines outside the manual blocks --------------------------------------------------

namespace {

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBoxLine(std::string_view line) {
  const std::string_view t = TrimSpace(line);
  return t.size() >= 4 && t.substr(0, 3) == "; *" && t.back() == '*';
}

// A text joins the text before it: "a" + #DQUOTE$ + "b" is one text.
void pushText(std::vector<std::string>& tokens) {
  if (tokens.size() >= 2 && tokens.back() == "+" && tokens[tokens.size() - 2] == "s") {
    tokens.pop_back();
    return;
  }
  tokens.emplace_back("s");
}

// The shape of a generated line: what the generator's template fixes.
// Texts, numbers and the flags of other constants are left out; the
// constants of `objects` (keys without "#") are one token, and so are the
// labels and Open_/Resize_ procedures named after them. Case and blanks are
// ignored, as PureBasic ignores them.
// The lines of a generation, to look old lines up in: open addressing
// over 64-bit hashes, the lines themselves compared on a hit. (A node per
// line would cost more than the rest of the check.)
class LineTable {
 public:
  explicit LineTable(std::initializer_list<const CodeLines*> parts) {
    std::size_t n = 0;
    for (const CodeLines* p : parts) n += p->size();
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    for (const CodeLines* p : parts)
      for (const std::string& line : *p) insert(line);
  }
  bool contains(std::string_view line) const {
    const uint64_t h = hash(line);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.Line) return false;
      if (s.Hash == h && *s.Line == line) return true;
    }
  }

 private:
  struct Slot {
    uint64_t Hash = 0;
    const std::string* Line = nullptr;
  };
  static uint64_t hash(std::string_view line) { return std::hash<std::string_view>{}(line); }
  void insert(const std::string& line) {
    const uint64_t h = hash(line);
    for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.Line) {
        s = {h, &line};
        return;
      }
      if (s.Hash == h && *s.Line == line) return;
    }
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

std::string lineShape(std::string_view line, const std::unordered_set<std::string>& objects) {
  if (isBoxLine(line)) return "box";
  std::vector<std::string> tokens;
  auto isObject = [&](std::string_view name) { return objects.count(ConstantKey(name)) != 0; };
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == ';') {
      tokens.push_back(std::string(TrimSpace(line.substr(i))));
      break;
    }
    if (c == '"' || (c == '~' && i + 1 < n && line[i + 1] == '"')) {
      // A text, also one with escapes (~"a\"b").
      const bool escapes = c == '~';
      i += escapes ? 2 : 1;
      if (escapes) {
        while (i < n && line[i] != '"') i += (line[i] == '\\' && i + 1 < n) ? 2 : 1;
        i = std::min(i + 1, n);
      } else {
        // A text written with a double quote in it ends at the quote that
        // is followed by what may follow a text: ",", ")", "+", ":", ";"
        // or the line's end.
        while (i < n) {
          const std::size_t q = line.find('"', i);
          if (q == std::string_view::npos) {
            i = n;
            break;
          }
          i = q + 1;
          const std::string_view after = TrimLeftSpace(line.substr(i));
          if (after.empty() || std::string_view(",)+:;").find(after.front()) != std::string_view::npos) break;
        }
      }
      pushText(tokens);
      continue;
    }
    if (isDigit(c) || (c == '$' && i + 1 < n && std::isxdigit(static_cast<unsigned char>(line[i + 1])))) {
      ++i;
      while (i < n && (std::isxdigit(static_cast<unsigned char>(line[i])) || line[i] == '.')) ++i;
      // A sign, or an edge distance "dx - 10", is part of the number.
      bool signed_ = false;
      while (!tokens.empty() && tokens.back() == "-") tokens.pop_back(), signed_ = true;
      if (signed_ && !tokens.empty() && (tokens.back() == "dx" || tokens.back() == "dy")) tokens.pop_back();
      tokens.emplace_back("0");
      continue;
    }
    if (c == '#' && i + 1 < n && isIdentStart(line[i + 1])) {
      std::size_t end = i + 1;
      while (end < n && isIdentChar(line[end])) ++end;
      const std::string_view name = line.substr(i + 1, end - i - 1);
      if (end < n && line[end] == '$') ++end;  // a text constant such as #DQUOTE$
      std::string token = isObject(name) ? "#@" : (line[end - 1] == '$' ? "#$" : "#k");
      if (token == "#$") {
        pushText(tokens);
        i = end;
        continue;
      }
      // Runs of flags are one token: "#k|#k|#k" is "#k".
      if (token == "#k" && tokens.size() >= 2 && tokens.back() == "|" && tokens[tokens.size() - 2] == "#k")
        tokens.pop_back();
      else
        tokens.push_back(std::move(token));
      i = end;
      continue;
    }
    if (isIdentStart(c)) {
      std::size_t end = i;
      while (end < n && isIdentChar(line[end])) ++end;
      std::string_view word = line.substr(i, end - i);
      i = end;
      if (isObject(word)) {
        tokens.emplace_back("@");
        continue;
      }
      std::string key = ConstantKey(word);
      for (std::string_view prefix : {"open_", "resize_"})
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            isObject(word.substr(prefix.size())))
          key = std::string(prefix) + "@";
      tokens.push_back(std::move(key));
      continue;
    }
    tokens.emplace_back(1, c);
    ++i;
  }
  std::string shape;
  for (const std::string& t : tokens) {
    shape += t;
    shape += '\x1f';
  }
  return shape;
}

// The object names (keys without "#") an enumeration declares.
std::unordered_set<std::string> enumerationNames(const CodeLines& lines, std::size_t begin, std::size_t end) {
  std::unordered_set<std::string> names;
  for (std::size_t i = begin; i < end; ++i)
    if (auto c = EnumerationConstant(lines[i]); c && c->size() > 1 && c->front() == '#')
      names.insert(ConstantKey(c->substr(1)));
  return names;
}

std::pair<std::size_t, std::size_t> enumerationRange(const CodeLines& lines) {
  std::size_t b = 0;
  while (b < lines.size() && !IsWholeLine(lines[b], markers::EnumerationStart)) ++b;
  std::size_t e = b;
  while (e < lines.size() && !IsWholeLine(lines[e], markers::EnumerationEnd)) ++e;
  return {b, e < lines.size() ? e + 1 : b};
}

// Every shape the generator writes outside the event loop: one generation
// of a project holding each kind of object with every property set and one
// with none, under each option that changes the head.
void addShapes(const GeneratedParts& parts, std::unordered_set<std::string>& shapes) {
  const auto [b, e] = enumerationRange(parts.Header);
  const std::unordered_set<std::string> names = enumerationNames(parts.Header, b, e);
  for (const CodeLines* lines : {&parts.Header, &parts.Procedures})
    for (const std::string& line : *lines) shapes.insert(lineShape(line, names));
}

struct Probe {
  pb::List<DesignObject> Objects;
  pb::List<FontEntry> Fonts;
  pb::List<BarEntry> Menus, ToolBars, StatusBars;

  DesignObject& add(int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t level) {
    pb::LastElement(Objects);
    DesignObject& o = *Objects.add();
    o.Kind = kind, o.Name = name, o.Number = number, o.Parent = parent, o.Level = level;
    o.X = 10, o.Y = 20, o.Width = 100, o.Height = 50;
    return o;
  }
  BarEntry& bar(pb::List<BarEntry>& list, int64_t kind, const std::string& name, int64_t number, int64_t owner) {
    pb::LastElement(list);
    BarEntry& e = *list.add();
    e.Kind = kind, e.Name = name, e.Number = number, e.Owner = owner;
    return e;
  }
  static int64_t someFlag(int64_t kind, int64_t type) {
    const auto names = FlagNamesFor(kind, type);
    return names.empty() ? 0 : names.front().Value;
  }
  void full(DesignObject& o) {
    o.Flags = someFlag(o.Kind, o.Type);
    o.Text = o.ToolTip = quote;
    o.Mask = o.Path = "t";
    o.BaseColour = o.PrelightColour = o.ActiveColour = o.ForegroundColour = o.ForegroundTextColour =
        o.BackgroundTextColour = "FF0000";
    o.ImageFile = o.Type % 2 ? "i.jpg" : "i.tif", o.Image = 1, o.Font = 1, o.Disabled = o.Hidden = 1, o.Anchor = 15;
    o.Min = 1, o.Max = 9, o.PageLength = 2, o.Attribute1 = 1, o.Attribute2 = 2, o.Attribute3 = 3;
  }

  // Texts are `quote`: a plain one, or one holding a double quote (however
  // the generator writes that).
  std::string quote;
  explicit Probe(std::string text) : quote(std::move(text)) {
    constexpr int64_t kStringChild = 299;
    int64_t number = 300;
    for (int f = 0; f < 2; ++f) {
      const int64_t form = 100 + f;
      DesignObject& w = add(KindForm, "Form_" + std::to_string(form), form, 0, 0);
      if (f == 0) add(KindGadget, "G_S", kStringChild, form, 1).Type = pb::PB_GadgetType_String;
      w.Text = "w";
      if (f == 0) {
        full(w);
        w.Flags = 0xFFFF;
      }
      for (const GadgetKindRow& row : GadgetKindRows()) {
        if (f == 0) {
          // Every property but flags and tooltip.
          DesignObject& g = add(KindGadget, "G_" + std::to_string(number), number, form, 1);
          g.Type = row.Type;
          full(g);
          g.Flags = 0, g.ToolTip.clear();
          ++number;
          // Each flag on its own, with and without an image, with every
          // other property and with none: a flag can change the shape of
          // the line (an image argument written as 0 before it).
          for (const FlagName& flag : FlagNamesFor(KindGadget, row.Type))
            for (int image = 0; image < 2; ++image)
              for (int props = 0; props < 2; ++props) {
                DesignObject& h = add(KindGadget, "G_" + std::to_string(number), number, form, 1);
                h.Type = row.Type;
                if (props) full(h);
                h.Flags = flag.Value;
                h.ImageFile = image ? "i.png" : "", h.Image = image;
                ++number;
              }
        }
        DesignObject& g = add(KindGadget, "G_" + std::to_string(number), number, form, 1);
        g.Type = row.Type;
        if (f == 0) full(g);
        const int64_t owner = number++;
        if (row.Type == pb::PB_GadgetType_Splitter) {
          g.Child1 = g.Child2 = kStringChild;  // String children get their height set
          g.Child1Name = g.Child2Name = "#G_S";
        }
        for (int64_t kind : {KindItem, KindColumn}) {
          DesignObject& item = add(kind, "Item", owner, owner, 2);
          item.Type = row.Type, item.Text = "i", item.Position = 1, item.Attribute1 = 1;
          if (f == 0) item.Flags = someFlag(kind, row.Type);
        }
        if (row.Type == pb::PB_GadgetType_Container || row.Type == pb::PB_GadgetType_Panel) {
          DesignObject& child = add(KindGadget, "G_" + std::to_string(number), number, owner, 2);
          child.Type = pb::PB_GadgetType_Button;
          ++number;
          add(KindCloseGadgetList, "", owner, owner, 2);
        }
      }
      // Bars: one form's with every kind of entry and flags, one's without.
      BarEntry& menu = bar(Menus, BarMenu, "Menu_" + std::to_string(form), 200 + f, form);
      BarEntry& toolBar = bar(ToolBars, BarToolBar, "ToolBar_" + std::to_string(form), 210 + f, form);
      BarEntry& status = bar(StatusBars, BarStatusBar, "StatusBar_" + std::to_string(form), 220 + f, form);
      if (f == 0) menu.Flags = 1;
      (void)toolBar, (void)status;
      for (int64_t type : {MenuTitle, MenuSubMenu, MenuItemEntry, MenuCloseSubMenu, MenuBarEntry})
        for (int withImage = 0; withImage < 2; ++withImage) {
          BarEntry& e = bar(Menus, BarMenuEntry, "#M_" + std::to_string(number++), 0, 200 + f);
          e.EntryType = type, e.Text = quote, e.Flags = f == 0 ? 1 : 0;
          if (withImage) e.ImageFile = "m.png", e.Image = "MI_" + std::to_string(number++);
        }
      for (const char* image : {"#PB_ToolBarIcon_New", "7", ""}) {
        BarEntry& e = bar(ToolBars, BarToolButton, "T_" + std::to_string(number++), 0, 210 + f);
        e.Image = image, e.Flags = f == 0 ? 1 : 0, e.ToolTip = f == 0 ? quote : "";
        if (!*image) e.ImageFile = "t.png", e.Image = "TI_" + std::to_string(number++);
      }
      bar(ToolBars, BarToolButton, "T_" + std::to_string(number++), 0, 210 + f).Text = "()";
      int64_t field = 0;
      for (int64_t kind : {FieldText, FieldImage, FieldProgressBar})
        for (const char* width : {"120", "#PB_Ignore", ""}) {
          BarEntry& e = bar(StatusBars, BarStatusField, "StatusBar_" + std::to_string(form), 220 + f, form);
          e.FieldKind = kind, e.Width = width, e.FieldIndex = field++, e.Text = quote, e.Flags = 1;
          if (kind == FieldImage) e.ImageFile = "s.png", e.Image = "F" + std::to_string(number++);
        }
    }
    pb::LastElement(Fonts);
    FontEntry& font = *Fonts.add();
    font.Kind = KindFont, font.Name = "Font_1", font.Number = 1, font.Size = 9, font.FontName = "f";
  }
  ProjectView view() const { return {Objects, Fonts, Menus, ToolBars, StatusBars}; }
};

const std::unordered_set<std::string>& generatorShapes() {
  static const std::unordered_set<std::string> shapes = [] {
    std::unordered_set<std::string> s;
    CodeBoxTexts box;
    for (const char* text : {"t", "t\"q"}) {
      const Probe probe(text);
      for (int explicitOn = 0; explicitOn < 2; ++explicitOn)
        for (int gadgetFont = 0; gadgetFont < 2; ++gadgetFont)
          for (int icon = 0; icon < 2; ++icon) {
            CodeOptions o;
            o.EnableExplicitOption = explicitOn ? "1" : "0";
            o.UseGadgetFont = gadgetFont ? "1" : "0";
            o.GadgetFontName = "f", o.GadgetFontSize = "9";
            addShapes(GenerateParts({probe.view(), o, CodeTarget{"probe.pb", "", icon ? "icon.png" : ""}, box}), s);
          }
    }
    return s;
  }();
  return shapes;
}

// The names in a line's code, in their order, as keys: constants (without
// "#") and words; strings and the comment are left out.
struct Name {
  std::string Key;
  bool Constant = false;
  std::size_t Begin = 0, End = 0;  // where it stands in the line ("#" included)
};

// Calls f(name, constant) for each name in a line's code (constants
// without "#"), strings and the comment left out; nothing is allocated.
template <class F>
void forEachName(std::string_view line, F&& f) {
  const std::size_t n = line.size();
  for (std::size_t i = 0; i < n;) {
    const char c = line[i];
    if (c == ';') break;
    if (const std::size_t after = AfterStringLiteral(line, i); after != i) {
      i = after;
      continue;
    }
    const bool constant = c == '#' && i + 1 < n && isIdentStart(line[i + 1]);
    if (constant || (isIdentStart(c) && (i == 0 || !isIdentChar(line[i - 1])))) {
      const std::size_t from = constant ? i + 1 : i;
      std::size_t end = from;
      while (end < n && isIdentChar(line[end])) ++end;
      f(line.substr(from, end - from), constant);
      i = end;
      continue;
    }
    ++i;
  }
}

std::vector<Name> namesIn(std::string_view line) {
  std::vector<Name> out;
  forEachName(line, [&](std::string_view name, bool constant) {
    const std::size_t at = static_cast<std::size_t>(name.data() - line.data());
    out.push_back({ConstantKey(name), constant, constant ? at - 1 : at, at + name.size()});
  });
  return out;
}

// The object names of two enumerations, looked up together.
struct ObjectNames {
  const std::unordered_set<std::string>* A;
  const std::unordered_set<std::string>* B;
  bool count(const std::string& key) const { return A->count(key) || B->count(key); }
};

// The object a generated line is written for: its first constant that
// names an object, a label named after one (images), or the form of an
// Open_/Resize_ procedure it names.
std::string objectOf(const std::vector<Name>& names, const ObjectNames& objects) {
  for (const Name& name : names) {
    if (objects.count(name.Key)) return name.Key;
    if (name.Constant) continue;
    for (std::string_view prefix : {"open_", "resize_"})
      if (name.Key.size() > prefix.size() && name.Key.starts_with(prefix) &&
          objects.count(name.Key.substr(prefix.size())))
        return name.Key.substr(prefix.size());
  }
  return {};
}

// What a generated line is for: the words before its object, the object,
// and the constant right after it (SetGadgetColor's colour type). A line of
// the new generation with the same purpose takes an old line's place.
std::string purposeOf(std::string_view line, const std::vector<Name>& names, const ObjectNames& objects) {
  if (isBoxLine(line)) return "; *";
  std::string key;
  const std::string object = objectOf(names, objects);
  for (std::size_t k = 0; k < names.size(); ++k) {
    const Name& name = names[k];
    if (!object.empty() && (name.Key == object || name.Key.ends_with("_" + object))) {
      key += "|" + object + "|";
      // The next argument, when it is a constant (not a flag further on).
      if (k + 1 < names.size() && names[k + 1].Constant &&
          TrimSpace(line.substr(name.End, names[k + 1].Begin - name.End)) == ",")
        key += names[k + 1].Key;
      return key;
    }
    // How a variable is declared depends on an option, not on its purpose.
    if (!name.Constant && name.Key != "global" && name.Key != "protected" && name.Key != "define")
      key += name.Key + " ";
  }
  return key;
}

// A line that only shapes the program: a comment, or block words alone.
bool isStructure(std::string_view line, const std::vector<Name>& names) {
  static const std::unordered_set<std::string> words = {"datasection", "enddatasection", "endif",
                                                        "else",        "endprocedure",   "endimport",
                                                        "importc",     "enumeration",    "endenumeration"};
  if (isBoxLine(line)) return false;  // the box says what the program is: a line there is the user's
  if (CodePart(line).empty()) return true;
  if (CodePart(line).find('"') != std::string_view::npos) return false;
  for (const Name& n : names)
    if (n.Constant || !words.count(n.Key)) return false;
  return true;
}

bool isProcedureWord(std::string_view word);
std::string definedProcedure(std::string_view line);

// "Open_X()" or "Resize_X()" alone on its line, for a procedure the update
// no longer writes.
bool isGeneratedCallOfGone(std::string_view line, const std::unordered_set<std::string>& written) {
  const std::string_view t = CodePart(line);
  if (!(t.starts_with("Open_") || t.starts_with("Resize_")) || !t.ends_with("()")) return false;
  return !written.count(ConstantKey(t.substr(0, t.size() - 2)));
}

bool isProcedureWord(std::string_view word) {
  return word == "procedure" || word == "procedurec" || word == "proceduredll" || word == "procedurecdll";
}

// The key of the procedure a line defines ("Procedure.i Open_X()"), or empty.
std::string definedProcedure(std::string_view line) {
  std::string_view t = CodePart(line);
  std::size_t n = 0;
  while (n < t.size() && isIdentChar(t[n])) ++n;
  if (!isProcedureWord(ConstantKey(t.substr(0, n)))) return {};
  t.remove_prefix(n);
  if (!t.empty() && t.front() == '.') {
    t.remove_prefix(1);
    while (!t.empty() && isIdentChar(t.front())) t.remove_prefix(1);
  }
  t = TrimLeftSpace(t);
  n = 0;
  while (n < t.size() && isIdentChar(t[n])) ++n;
  return ConstantKey(t.substr(0, n));
}

}  // namespace

std::string DroppedLinesNotice(const CodeLines& old, const std::vector<std::size_t>& dropped,
                               const std::string& backup) {
  if (dropped.empty()) return {};
  std::string notice = CodeText(txt::LinesNotWrittenAgain);
  for (std::size_t k = 0; k < dropped.size() && k < kNoticeLines; ++k)
    notice += "\n" + CodeText(txt::LineAt, {std::to_string(dropped[k] + 1)}) + std::string(TrimSpace(old[dropped[k]]));
  if (dropped.size() > kNoticeLines)
    notice += "\n" + CodeText(txt::MoreLeftOut, {std::to_string(dropped.size() - kNoticeLines)});
  notice += "\n" + CodeText(txt::CodeStillIn) + backup;
  return notice;
}

namespace {

// The user's lines outside the generated regions: above the head, both
// blocks and what follows the second (the loop). `f(i)` for each.
template <class F>
void forEachUserLine(const CodeLines& old, const CodeFileLayout& l, F&& f) {
  for (std::size_t i = 0; i < l.HeadBegin; ++i) f(i);
  for (std::size_t i = l.FirstBegin; i < l.FirstEnd; ++i) f(i);
  for (std::size_t i = l.SecondOpen + 1; i < old.size(); ++i) f(i);
}

// The loop's own lines name constants without being code of the user's:
// branch heads, CloseWindow and the Resize_ call.
bool isLoopOwnNaming(std::string_view line) {
  const std::string_view t0 = TrimLeftSpace(line);
  if (!t0.empty() && (t0.front() == 'I' || t0.front() == 'i' || t0.front() == 'E' || t0.front() == 'e'))
    for (std::string_view v : {"EventGadget", "EventMenu", "EventWindow"})
      if (BranchConstant(line, v)) return true;
  const std::string_view t = CodePart(line);
  return (t.starts_with("CloseWindow(#") || t.starts_with("Resize_")) && t.ends_with(")") &&
         t.find(')') == t.size() - 1;
}

// Lines of a generated shape that the update does not write again, and the
// procedures it writes that the user defines too.
// `oldAll` and `newNames`: the object names of the old and the new
// enumeration (the old one's with the user's constants), as far as read.
void readDropped(const CodeLines& old, const CodeFileLayout& layout, const GeneratedParts& generated,
                 const std::vector<char>& stale, bool loopEdited,
                 std::optional<std::unordered_set<std::string>>& oldAll,
                 std::optional<std::unordered_set<std::string>>& newNames, GeneratedRegions& r) {
  const std::size_t ob = layout.EnumerationBegin, oe = layout.EnumerationEnd;
  const auto [nb, ne] = enumerationRange(generated.Header);
  if (!newNames) newNames = enumerationNames(generated.Header, nb, ne);
  if (!oldAll) oldAll = enumerationNames(old, ob, oe);
  std::unordered_set<std::string> userConstants;
  for (std::size_t i = ob; i < oe; ++i)
    if (r.UserEnumeration[i - ob])
      if (auto c = EnumerationConstant(old[i]); c && c->size() > 1 && c->front() == '#')
        userConstants.insert(ConstantKey(c->substr(1)));
  const ObjectNames objects{&*oldAll, &*newNames};
  auto gone = [&](const std::string& key) {
    return oldAll->count(key) && !newNames->count(key) && !userConstants.count(key);
  };

  // The procedures the user defines (a generated one of the same name is
  // refused).
  std::unordered_map<std::string, std::size_t> ownProcedures;
  forEachUserLine(old, layout, [&](std::size_t i) {
    const std::string_view t = TrimLeftSpace(old[i]);
    if (!t.empty() && (t.front() == 'P' || t.front() == 'p'))
      if (std::string p = definedProcedure(old[i]); !p.empty()) ownProcedures.try_emplace(p, i);
  });
  for (const std::string& line : generated.Procedures)
    if (!ownProcedures.empty() && line.starts_with("Procedure"))
      if (auto own = ownProcedures.find(definedProcedure(line)); own != ownProcedures.end()) {
        const std::string form = own->first.substr(own->first.find('_') + 1);
        r.Problem = CodeText(txt::ProcedureDefinedTwice,
                             {std::to_string(own->second + 1), TrimSpace(old[own->second]),
                              std::string(CodePart(line).substr(CodePart(line).find(' ') + 1)), "#" + form});
        return;
      }

  // The objects that are gone which code of the user's still names; read
  // only when a line of a gone object comes up.
  std::optional<std::unordered_set<std::string>> named;
  auto namedByUser = [&](const std::string& object) {
    if (!named) {
      named.emplace();
      std::unordered_set<std::string> goneObjects;
      for (const std::string& k : *oldAll)
        if (gone(k)) goneObjects.insert(k);
      std::string key;
      std::vector<std::string> found;
      forEachUserLine(old, layout, [&](std::size_t i) {
        const std::string_view t = TrimLeftSpace(old[i]);
        // Only a line with a constant or a procedure's name can name an object.
        if (t.find('#') == std::string_view::npos && t.find('_') == std::string_view::npos) return;
        // The loop's own lines name objects without being code of the user's.
        if (loopEdited && i > layout.SecondClose && isLoopOwnNaming(old[i])) return;
        found.clear();
        forEachName(old[i], [&](std::string_view name, bool constant) {
          const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
          if (!constant && first != 'o' && first != 'r') return;  // only Open_ and Resize_ name objects
          key.assign(name);
          for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          if (constant) {
            if (goneObjects.count(key)) found.push_back(key);
            return;
          }
          for (std::string_view prefix : {"open_", "resize_"})
            if (key.size() > prefix.size() && key.starts_with(prefix) && goneObjects.count(key.substr(prefix.size())))
              found.push_back(key.substr(prefix.size()));
        });
        named->insert(found.begin(), found.end());
      });
    }
    return named->count(object) != 0;
  };

  // The new lines the old file lacks, by purpose: each takes the place of
  // one old line of that purpose. Read only when an old line needs a place.
  const std::pair<std::size_t, std::size_t> regions[] = {{layout.HeadBegin, layout.EnumerationBegin},
                                                         {layout.EnumerationEnd, layout.HeadEnd},
                                                         {layout.ProceduresBegin, layout.ProceduresEnd}};
  std::optional<std::unordered_map<std::string, std::size_t>> places;
  auto takePlace = [&](const std::string& purpose) {
    if (!places) {
      places.emplace();
      std::unordered_set<std::string_view> oldLines;
      for (const auto& [begin, end] : regions)
        for (std::size_t i = begin; i < end; ++i) oldLines.insert(old[i]);
      for (const CodeLines* part : {&generated.Header, &generated.Procedures})
        for (const std::string& line : *part)
          if (!TrimSpace(line).empty() && !oldLines.count(line)) ++(*places)[purposeOf(line, namesIn(line), objects)];
    }
    auto place = places->find(purpose);
    if (place == places->end() || place->second == 0) return false;
    --place->second;
    return true;
  };

  // The procedures the update writes: one it no longer writes went with
  // its form or with the form's size gadgets (generated lines of what the
  // design no longer has).
  std::unordered_set<std::string> writtenProcedures;
  for (const std::string& line : generated.Procedures)
    if (line.starts_with("Procedure"))
      if (std::string p = definedProcedure(line); !p.empty()) writtenProcedures.insert(p);
  std::string vanished;  // the form of the procedure being read, when the update no longer writes it
  std::string resizing;  // the form of the Resize_ procedure being read
  std::string label;     // the object of the image label before an IncludeBinary
  for (const auto& [begin, end] : regions)
    for (std::size_t i = begin; i < end; ++i) {
      const std::string& line = old[i];
      const bool procedures = begin == layout.ProceduresBegin;
      const std::string_view lead = TrimLeftSpace(line);
      if (procedures && !lead.empty() && (lead.front() == 'P' || lead.front() == 'p')) {
        if (std::string p = definedProcedure(line); !p.empty()) {
          vanished = writtenProcedures.count(p) ? std::string() : p.substr(p.find('_') + 1);
          resizing = p.starts_with("resize_") ? p.substr(p.find('_') + 1) : std::string();
        }
      }
      const bool ends = procedures && !lead.empty() && (lead.front() == 'E' || lead.front() == 'e') &&
                        IsStatement(line, "EndProcedure");
      const bool isLabel = !procedures && CodePart(line).ends_with(":");
      const bool isInclude = !procedures && TrimLeftSpace(line).starts_with("IncludeBinary");
      // Most lines are written again as they are: only the others (and the
      // image labels, which the next line needs) are read further.
      const bool fresh_ = !stale[i];
      if (fresh_ && !isLabel && !ends) continue;
      const std::vector<Name> names = namesIn(line);
      std::string object = objectOf(names, objects);
      if (ends) {
        const std::string form = vanished;
        vanished.clear();
        resizing.clear();
        if (!form.empty()) object = form;
      }
      if (!vanished.empty()) object = vanished;
      if (isInclude && object.empty()) object = label;
      if (isLabel) label = object;
      if (fresh_) continue;
      const bool procedureGone = !object.empty() && procedures && !vanished.empty();
      if (!object.empty() && (gone(object) || procedureGone || isGeneratedCallOfGone(line, writtenProcedures))) {
        if (gone(object) && namedByUser(object)) r.Dropped.push_back(i);
        continue;
      }
      // A Resize_ procedure measures its form once per gadget it resizes.
      if (isStructure(line, names) || (!resizing.empty() && object == resizing)) continue;
      if (takePlace(purposeOf(line, names, objects))) continue;
      if (procedures && object.empty()) continue;  // block lines of a bar (MenuTitle) go with the bar
      r.Dropped.push_back(i);
    }
  // The constants of objects that are gone, still named by the user's code.
  for (std::size_t i = ob + 1; i + 1 < oe; ++i) {
    if (r.UserEnumeration[i - ob] || !stale[i]) continue;
    if (auto c = EnumerationConstant(old[i]); c && c->size() > 1 && c->front() == '#') {
      const std::string key = ConstantKey(c->substr(1));
      if (gone(key) && namedByUser(key)) r.Dropped.push_back(i);
    }
  }
  std::sort(r.Dropped.begin(), r.Dropped.end());
}

}  // namespace

GeneratedRegions ReadGeneratedRegions(const CodeLines& old, const CodeFileLayout& layout,
                                      const GeneratedParts& generated, bool loopEdited) {
  GeneratedRegions r;
  if (layout.Empty) return r;
  r.Prologue.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(layout.HeadBegin));
  r.UserEnumeration.assign(layout.EnumerationEnd - layout.EnumerationBegin, 0);
  // Read only when a line is not one a fresh generation writes.
  std::optional<std::unordered_set<std::string>> oldNames;
  // Lines a fresh generation writes as they are, then the generator's shapes.
  const LineTable fresh({&generated.Header, &generated.Procedures});
  const std::unordered_set<std::string>& shapes = generatorShapes();
  // Object names the generated lines name that a fresh generation does not
  // (those it does are in the new enumeration).
  std::unordered_set<std::string> used;
  std::vector<char> stale(old.size(), 0);  // lines of a generated shape that are not written again as they are
  auto generatedLine = [&](std::size_t i) {
    const std::string& line = old[i];
    if (line.empty() || fresh.contains(line)) return true;
    if (TrimSpace(line).empty()) return true;
    stale[i] = 1;
    if (!oldNames) oldNames = enumerationNames(old, layout.EnumerationBegin, layout.EnumerationEnd);
    if (!shapes.count(lineShape(line, *oldNames))) return false;
    for (std::size_t k = 0; k + 1 < line.size(); ++k)
      if (line[k] == '#' && isIdentStart(line[k + 1])) {
        std::size_t end = k + 1;
        while (end < line.size() && isIdentChar(line[end])) ++end;
        used.insert(ConstantKey(std::string_view(line).substr(k + 1, end - k - 1)));
        k = end - 1;
      }
    return true;
  };
  const std::pair<std::size_t, std::size_t> regions[] = {{layout.HeadBegin, layout.EnumerationBegin},
                                                         {layout.EnumerationEnd, layout.HeadEnd},
                                                         {layout.ProceduresBegin, layout.ProceduresEnd}};
  for (const auto& [begin, end] : regions)
    for (std::size_t i = begin; i < end; ++i)
      if (!generatedLine(i)) {
        r.Problem = OutsideBlocksProblem(i, old[i]);
        return r;
      }
  // The enumeration: a constant no generated line names is the user's and
  // stays, and so do the user's comments there; any other line of the
  // user's is refused, and so is a generated constant with text of the
  // user's on its line (it would be lost).
  const auto [nb, ne] = enumerationRange(generated.Header);
  std::optional<std::unordered_set<std::string>> newNames;
  for (std::size_t i = layout.EnumerationBegin + 1; i + 1 < layout.EnumerationEnd; ++i) {
    if (fresh.contains(old[i]) && EnumerationConstant(old[i])) continue;  // a constant the generator still writes
    stale[i] = 1;
    const std::string_view t = TrimSpace(old[i]);
    const std::string_view shape = t;
    if (IsStatement(t, "Enumeration") || IsStatement(t, "EndEnumeration")) continue;
    if (!t.empty() && t.front() == ';') {
      static const std::string_view heads[] = {"; Windows", "; Window", "; Menue",
                                               "; ToolBar", "; Gadget", "; StatusBar",
                                               "; Image",   "; Font",   "; Basic Font for Gadgets!"};
      if (std::find(std::begin(heads), std::end(heads), t) == std::end(heads))
        r.UserEnumeration[i - layout.EnumerationBegin] = 1;
      continue;
    }
    const auto c = EnumerationConstant(old[i]);
    if (t.empty()) continue;  // empty lines are the generator's
    if (!c || c->size() < 2 || c->front() != '#') {
      // Only constants and comments belong in an enumeration.
      r.Problem = OutsideBlocksProblem(i, old[i]);
      return r;
    }
    const std::string name = ConstantKey(c->substr(1));
    if (!newNames) newNames = enumerationNames(generated.Header, nb, ne);
    if (!used.count(name) && !newNames->count(name)) {
      r.UserEnumeration[i - layout.EnumerationBegin] = 1;
      continue;
    }
    if (*c != shape) {
      r.Problem = OutsideBlocksProblem(i, old[i]);
      return r;
    }
  }
  readDropped(old, layout, generated, stale, loopEdited, oldNames, newNames, r);
  return r;
}

CodeLines HeaderKeepingUserLines(const GeneratedParts& generated, const CodeLines& old, const CodeFileLayout& layout,
                                 const GeneratedRegions& regions) {
  CodeLines out = regions.Prologue;
  const auto [nb, ne] = enumerationRange(generated.Header);
  bool any = false;
  for (char c : regions.UserEnumeration) any = any || c;
  if (!any || ne == nb) {
    out.insert(out.end(), generated.Header.begin(), generated.Header.end());
    return out;
  }
  // Each user line goes after the nearest line before it that the new
  // enumeration still has, and never before a user line that preceded it.
  std::unordered_map<std::string, std::size_t> newAt;
  for (std::size_t i = nb; i < ne; ++i) newAt.try_emplace(ConstantKey(TrimSpace(generated.Header[i])), i);
  std::vector<std::vector<std::size_t>> after(ne - nb);  // old user lines to put after new line nb + k
  std::size_t anchor = nb + 1;                           // "Enumeration"
  std::size_t floor = nb + 1;
  for (std::size_t i = layout.EnumerationBegin + 1; i + 1 < layout.EnumerationEnd; ++i) {
    if (!regions.UserEnumeration[i - layout.EnumerationBegin]) {
      auto it = newAt.find(ConstantKey(TrimSpace(old[i])));
      if (it != newAt.end() && it->second + 2 < ne) anchor = it->second;  // never after EndEnumeration
      continue;
    }
    floor = std::max(floor, anchor);
    after[floor - nb].push_back(i);
  }
  for (std::size_t i = 0; i < generated.Header.size(); ++i) {
    out.push_back(generated.Header[i]);
    if (i >= nb && i < ne)
      for (std::size_t k : after[i - nb]) out.push_back(old[k]);
  }
  return out;
}
