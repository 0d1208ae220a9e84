#include "model/names.h"

#include <unordered_map>

#include "model/language.h"
#include "model/text_slots.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace {

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isNameChar(unsigned char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; }

// One UTF-8 sequence at `at`: its code point and length; a byte that starts
// no valid sequence is -1 of length 1.
std::pair<int32_t, std::size_t> decode(std::string_view s, std::size_t at) {
  const unsigned char c = static_cast<unsigned char>(s[at]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || at + n > s.size()) return {-1, 1};
  int32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned char k = static_cast<unsigned char>(s[at + i]);
    if ((k >> 6) != 2) return {-1, 1};
    cp = (cp << 6) | (k & 0x3F);
  }
  return {cp, n};
}

// Latin letters spelt in ASCII: German umlauts as a user writes them
// without umlauts, other letters without their accent.
const char* spelt(int32_t cp) {
  static const std::unordered_map<int32_t, const char*> kSpelt = {
      {0xC4, "Ae"}, {0xE4, "ae"}, {0xD6, "Oe"},  {0xF6, "oe"}, {0xDC, "Ue"}, {0xFC, "ue"}, {0xDF, "ss"}, {0xC0, "A"},
      {0xC1, "A"},  {0xC2, "A"},  {0xC3, "A"},   {0xC5, "A"},  {0xC6, "AE"}, {0xC7, "C"},  {0xC8, "E"},  {0xC9, "E"},
      {0xCA, "E"},  {0xCB, "E"},  {0xCC, "I"},   {0xCD, "I"},  {0xCE, "I"},  {0xCF, "I"},  {0xD1, "N"},  {0xD2, "O"},
      {0xD3, "O"},  {0xD4, "O"},  {0xD5, "O"},   {0xD8, "O"},  {0xD9, "U"},  {0xDA, "U"},  {0xDB, "U"},  {0xDD, "Y"},
      {0xE0, "a"},  {0xE1, "a"},  {0xE2, "a"},   {0xE3, "a"},  {0xE5, "a"},  {0xE6, "ae"}, {0xE7, "c"},  {0xE8, "e"},
      {0xE9, "e"},  {0xEA, "e"},  {0xEB, "e"},   {0xEC, "i"},  {0xED, "i"},  {0xEE, "i"},  {0xEF, "i"},  {0xF1, "n"},
      {0xF2, "o"},  {0xF3, "o"},  {0xF4, "o"},   {0xF5, "o"},  {0xF8, "o"},  {0xF9, "u"},  {0xFA, "u"},  {0xFB, "u"},
      {0xFD, "y"},  {0xFF, "y"},  {0x152, "OE"}, {0x153, "oe"}};
  auto it = kSpelt.find(cp);
  return it == kSpelt.end() ? nullptr : it->second;
}

std::string dec(int64_t v) { return pb::Str(v); }

// The record behind a declared name, for the user: its list and its place
// there, made into text only when a report needs it.
struct Place {
  const char* List;
  int64_t Index;
  std::string text() const { return List == nullptr ? std::string() : std::string(List) + dec(Index); }
};

// The names a program declares, in the order of the enumeration's sources:
// each one handed to `add(name, record, place)`. Asking whether one name is
// taken walks the lists once and builds no list and no place texts.
struct Declarations {
  static constexpr const char* kStatusImagePrefix = "StatusBar_";
  static constexpr const char* kGadgetFont = "GadgetFont";

  template <typename Add>
  static void collect(const NamedLists& l, bool fonts, Add&& add) {
    int64_t i = 0;
    for (const DesignObject& o : l.Objects) {
      const Place where{"Object_", i++};
      if (o.Kind == KindForm || o.Kind == KindGadget || o.Kind == BarMenu || o.Kind == BarStatusBar ||
          o.Kind == BarToolBar)
        add(o.Name, &o, where);
      if ((o.Kind == KindForm || o.Kind == KindGadget) && !o.ImageFile.empty())
        add(o.Name + "_" + dec(o.Image), &o, where);
    }
    i = 0;
    for (const FontEntry& f : l.Fonts) {
      const Place where{"Font_", i++};
      if (fonts && f.Kind == KindFont) add(f.Name, &f, where);
    }
    i = 0;
    for (const BarEntry& e : l.Menus) {
      const Place where{"Menu_", i++};
      if (e.Kind == BarMenu) add(e.Name, &e, where);
      if (e.Kind != BarMenuEntry) continue;
      if (IsMenuItemConstant(e)) add(e.Name.starts_with('#') ? e.Name.substr(1) : e.Name, &e, where);
      if (!e.ImageFile.empty()) add(e.Image, &e, where);
    }
    i = 0;
    for (const BarEntry& e : l.ToolBars) {
      const Place where{"ToolBar_", i++};
      if (e.Kind == BarToolBar) add(e.Name, &e, where);
      if (e.Kind != BarToolButton) continue;
      if (!e.Name.empty()) add(e.Name, &e, where);
      if (!e.ImageFile.empty()) add(e.Image, &e, where);
    }
    i = 0;
    for (const BarEntry& e : l.StatusBars) {
      const Place where{"StatusBar_", i++};
      if (e.Kind == BarStatusBar) add(e.Name, &e, where);
      if (e.Kind == BarStatusField && !e.ImageFile.empty()) add(kStatusImagePrefix + e.Image, &e, where);
    }
    if (fonts) add(kGadgetFont, nullptr, Place{nullptr, 0});
  }
};

// The loader's cleaning: each name taken in list order, valid and not yet
// used, or changed and reported.
class Cleaner {
 public:
  Cleaner() { used_.Add(Declarations::kGadgetFont); }
  NameChanges Changes;

  // A valid unused `current` stays; otherwise the cleaned or fallback name,
  // made unique. With a `derived` suffix ("_3" for an image) that name must
  // be free as well.
  // `mark` is shown before both names in the report (the "#" of a menu
  // item's constant).
  std::string take(const std::string& where, const std::string& current, const std::string& fallback,
                   const std::string& derived = {}, const std::string& mark = {}) {
    std::string base = IsConstantName(current) ? current : CleanConstantName(current);
    if (base.empty()) base = CleanConstantName(fallback);  // a fallback may hold a negative number
    const std::string name = UniqueName(base, [&](const std::string& c) {
      return !used_.Contains(c) && (derived.empty() || !used_.Contains(c + derived));
    });
    used_.Add(name);
    if (!derived.empty()) used_.Add(name + derived);
    report(where, mark + current, mark + name);
    return name;
  }

  // A valid name that no record used before stays as it is: most names do,
  // and keeping them makes no strings.
  bool keep(const std::string& current) { return IsConstantName(current) && used_.AddNew(current); }

  void report(const std::string& where, const std::string& from, const std::string& to) {
    if (from != to) Changes.push_back(where + ": " + from + " -> " + to);
  }

 private:
  NameSet used_;
};

struct Rename {
  std::string From, To;
};

void followRenamedChild(std::string& childName, int64_t child, const std::unordered_map<int64_t, Rename>& renamed,
                        const std::unordered_map<int64_t, const DesignObject*>& gadgets, Cleaner& c,
                        const std::string& where) {
  auto it = renamed.find(child);
  const std::string old = childName;
  if (it != renamed.end() && childName == "#" + it->second.From) {
    childName = "#" + it->second.To;
    return;
  }
  if (childName.empty() || (childName[0] == '#' && IsConstantName(std::string_view(childName).substr(1)))) return;
  auto g = gadgets.find(child);
  const std::string clean = CleanConstantName(childName);
  childName = g != gadgets.end() ? "#" + g->second->Name : clean.empty() ? std::string() : "#" + clean;
  c.report(where, old, childName);
}

void cleanObjects(pb::List<DesignObject>& objects, Cleaner& c) {
  std::unordered_map<int64_t, Rename> renamed;
  bool splitters = false;
  int64_t i = -1;
  for (DesignObject& o : objects) {
    ++i;
    const bool form = o.Kind == KindForm, gadget = o.Kind == KindGadget;
    if (!form && !gadget && o.Kind != BarMenu && o.Kind != BarStatusBar && o.Kind != BarToolBar) continue;
    splitters = splitters || (gadget && o.Type == pb::PB_GadgetType_Splitter);
    const bool image = (form || gadget) && !o.ImageFile.empty();
    if (!image && c.keep(o.Name)) continue;
    const std::string where = "Object_" + dec(i);
    if (image && o.Image < 0) {
      c.report(where, "image " + dec(o.Image), "image 0");
      o.Image = 0;
    }
    const std::string fallback = (form ? "Form_" : gadget ? "Gadget_" : "Bar_") + dec(o.Number);
    std::string name = c.take(where, o.Name, fallback, image ? "_" + dec(o.Image) : std::string());
    if (gadget && name != o.Name) renamed.emplace(o.Number, Rename{o.Name, name});
    o.Name = std::move(name);
  }
  if (!splitters) return;
  // The gadgets by number (the first of each), for the splitters' children.
  std::unordered_map<int64_t, const DesignObject*> gadgets;
  for (const DesignObject& o : objects)
    if (o.Kind == KindGadget) gadgets.emplace(o.Number, &o);
  i = 0;
  for (DesignObject& o : objects) {
    const std::string where = "Object_" + dec(i++);
    if (o.Kind != KindGadget || o.Type != pb::PB_GadgetType_Splitter) continue;
    followRenamedChild(o.Child1Name, o.Child1, renamed, gadgets, c, where);
    followRenamedChild(o.Child2Name, o.Child2, renamed, gadgets, c, where);
  }
}

void cleanMenus(pb::List<BarEntry>& menus, Cleaner& c) {
  int64_t i = 0;
  for (BarEntry& e : menus) {
    const std::string where = "Menu_" + dec(i++);
    if (e.Kind == BarMenu) e.Name = c.take(where, e.Name, "Menu_" + dec(e.Number));
    if (e.Kind != BarMenuEntry) continue;
    if (e.EntryType == MenuItemEntry) {
      // An item is created under its constant: it always has one.
      const std::string typed = e.Name.starts_with('#') ? e.Name.substr(1) : e.Name;
      const std::string old = e.Name;
      e.Name = "#" + c.take(where, typed, "Menu_Item", {}, "#");
      if (!old.starts_with('#')) c.report(where, old, e.Name);
    }
    if (!e.ImageFile.empty()) e.Image = c.take(where, e.Image, "Menu_Image");
  }
}

void cleanToolBars(pb::List<BarEntry>& toolBars, Cleaner& c) {
  int64_t i = 0;
  for (BarEntry& e : toolBars) {
    const std::string where = "ToolBar_" + dec(i++);
    if (e.Kind == BarToolBar) e.Name = c.take(where, e.Name, "ToolBar_" + dec(e.Number));
    if (e.Kind != BarToolButton) continue;
    // Every button but a separator is created under its constant.
    if (!e.Name.empty() || e.Text != "()") e.Name = c.take(where, e.Name, "ToolBarItem_" + dec(e.Number));
    if (!e.ImageFile.empty()) e.Image = c.take(where, e.Image, "TBImage");
  }
}

void cleanStatusBars(pb::List<BarEntry>& statusBars, Cleaner& c) {
  const std::string prefix = Declarations::kStatusImagePrefix;
  std::unordered_map<int64_t, const BarEntry*> bars;
  int64_t i = 0;
  for (BarEntry& e : statusBars) {
    const std::string where = "StatusBar_" + dec(i++);
    if (e.Kind == BarStatusBar) {
      e.Name = c.take(where, e.Name, "StatusBar_" + dec(e.Number));
      bars.emplace(e.Number, &e);
    }
  }
  i = 0;
  for (BarEntry& e : statusBars) {
    const std::string where = "StatusBar_" + dec(i++);
    if (e.Kind != BarStatusField) continue;
    // A field is written under its bar's constant.
    auto bar = bars.find(e.Number);
    if (bar != bars.end()) {
      e.Name = bar->second->Name;  // the bar's change is reported once, with the bar
    } else if (!IsConstantName(e.Name)) {
      // A field without its bar is never written; its name is made valid
      // all the same, so every record can stand in a program.
      std::string name = CleanConstantName(e.Name);
      if (name.empty()) name = "StatusBar_Field";
      c.report(where, e.Name, name);
      e.Name = name;
    }
    // A field's image is declared only with its file (the code includes no
    // image without one).
    if (!e.ImageFile.empty()) e.Image = c.take(where, prefix + e.Image, prefix + "Image").substr(prefix.size());
  }
}

}  // namespace

bool IsConstantName(std::string_view name) {
  if (name.empty() || isDigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!isNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

namespace {

std::string cleaned(std::string_view text, bool prefixDigit) {
  const std::size_t first = text.find_first_not_of('.');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of('.') - first + 1);
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto [cp, length] = decode(text, at);
    at += length;
    if (cp == '&') continue;
    if (cp >= 0 && cp < 0x80 && isNameChar(static_cast<unsigned char>(cp))) {
      out += static_cast<char>(cp);
    } else if (const char* s = spelt(cp)) {
      out += s;
    } else {
      out += '_';
    }
  }
  if (prefixDigit && !out.empty() && isDigit(static_cast<unsigned char>(out[0]))) out.insert(out.begin(), '_');
  return out;
}

}  // namespace

std::string CleanConstantName(std::string_view text) { return cleaned(text, true); }

std::string CleanNamePart(std::string_view text) { return cleaned(text, false); }

std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::string UniqueName(const std::string& base, const std::function<bool(const std::string&)>& free) {
  std::string name = base;
  for (int64_t n = 2; !free(name); ++n) name = base + "_" + dec(n);
  return name;
}

std::string UniqueName(const std::string& base, const NameSet& inUse) {
  return UniqueName(base, [&](const std::string& c) { return !inUse.Contains(c); });
}

std::string FreshName(std::string_view typed, const std::string& fallback, const NameSet& inUse) {
  std::string base = CleanConstantName(typed);
  return UniqueName(base.empty() ? fallback : base, inUse);
}

NamedLists GlobalNamedLists() { return {DesignObjects, FontEntries, MenuEntries, ToolBarEntries, StatusBarEntries}; }

bool IsMenuItemConstant(const BarEntry& e) {
  return e.Kind == BarMenuEntry && e.EntryType == MenuItemEntry && e.Name.find('#') != std::string::npos;
}

std::vector<DeclaredName> DeclaredNames(const NamedLists& lists, bool fonts) {
  std::vector<DeclaredName> names;
  Declarations::collect(lists, fonts, [&](const std::string& name, const void* record, const Place& where) {
    names.push_back({name, record, record ? where.text() : Declarations::kGadgetFont});
  });
  return names;
}

bool IsNameInUse(const NamedLists& lists, std::string_view name) {
  const std::string key = NameKey(name);
  if (key == NameKey(Declarations::kGadgetFont)) return true;
  bool used = false;
  Declarations::collect(lists, true, [&](const std::string& declared, const void*, const Place&) {
    used = used || NameKey(declared) == key;
  });
  return used;
}

NameSet NamesInUse(const NamedLists& lists, const std::unordered_set<const void*>& except) {
  NameSet used;
  used.Add(Declarations::kGadgetFont);
  Declarations::collect(lists, true, [&](const std::string& name, const void* record, const Place&) {
    if (!except.count(record)) used.Add(name);
  });
  return used;
}

NameChanges CleanProjectNames(pb::List<DesignObject>& objects, pb::List<FontEntry>& fonts, pb::List<BarEntry>& menus,
                              pb::List<BarEntry>& toolBars, pb::List<BarEntry>& statusBars) {
  Cleaner c;
  cleanObjects(objects, c);
  int64_t i = 0;
  for (FontEntry& f : fonts) {
    const std::string where = "Font_" + dec(i++);
    if (f.Kind == KindFont) f.Name = c.take(where, f.Name, "Font_" + dec(f.Number));
  }
  cleanMenus(menus, c);
  cleanToolBars(toolBars, c);
  cleanStatusBars(statusBars, c);
  return std::move(c.Changes);
}

std::string NameChangesText(const NameChanges& changes) {
  std::string text = Lng[txt::NamesChanged];
  for (std::size_t i = 0; i < changes.size() && i < kShownNameChanges; ++i) text += "\n" + changes[i];
  if (changes.size() > kShownNameChanges)
    text += "\n... +" + dec(static_cast<int64_t>(changes.size() - kShownNameChanges));
  return text;
}
