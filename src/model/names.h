// Names of constants in generated code. Everything the designer declares in
// the program's enumeration (forms, gadgets, menus and their items, toolbars
// and their buttons, status bars, fonts, images) and every DataSection label
// is one PureBasic name: an ASCII letter or "_", then ASCII letters, digits
// and "_". PureBasic compares names without regard to case, so "#Button_1"
// and "#BUTTON_1" are one constant: a project never gives two records names
// that differ only in case.
//
// Names are cleaned where they enter (the panel, the builders, the loader)
// and made unique with the suffixes "_2", "_3", ...; the generator checks
// them once more before it writes anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/model.h"

// Whether `name` (without "#") is a PureBasic name.
bool IsConstantName(std::string_view name);

// The name a typed text gives: umlauts spelt out (Ä Ae, ß ss, ...), other
// accented Latin letters without their accent (é e, Æ AE), "&" removed, "."
// trimmed from both ends, every other character that cannot stand in a name
// made "_", and "_" put in front of a leading digit. A valid name comes back
// unchanged; a text with nothing usable gives "".
std::string CleanConstantName(std::string_view text);

// The same for the part of a name that follows a valid prefix ("TB200Item_"
// + part): a leading digit stays as it is.
std::string CleanNamePart(std::string_view text);

// The key under which PureBasic tells names apart: ASCII lower case.
std::string NameKey(std::string_view name);

// Names in use, compared without regard to case.
class NameSet {
 public:
  bool Contains(std::string_view name) const { return keys_.count(NameKey(name)) != 0; }
  void Add(std::string_view name) { keys_.insert(NameKey(name)); }
  // Adds a name not yet in the set; false, and nothing added, when it is.
  bool AddNew(std::string_view name) { return keys_.insert(NameKey(name)).second; }

 private:
  std::unordered_set<std::string> keys_;
};

// `base` when `free` says so, else base + "_2", base + "_3", ...: the first
// that is free.
std::string UniqueName(const std::string& base, const std::function<bool(const std::string&)>& free);
// The same against a set of names in use.
std::string UniqueName(const std::string& base, const NameSet& inUse);

// A name cleaned and made unique: CleanConstantName(typed), `fallback` when
// that is empty, then made unique against `inUse`.
std::string FreshName(std::string_view typed, const std::string& fallback, const NameSet& inUse);

// The lists whose records declare constants.
struct NamedLists {
  const pb::List<DesignObject>& Objects;
  const pb::List<FontEntry>& Fonts;
  const pb::List<BarEntry>& Menus;
  const pb::List<BarEntry>& ToolBars;
  const pb::List<BarEntry>& StatusBars;
};
NamedLists GlobalNamedLists();

// Whether a menu entry names a constant of its own: an item whose Name
// holds its "#".
bool IsMenuItemConstant(const BarEntry& e);

// One name the generated program declares (a constant, and for images also
// its DataSection label), with the record that declares it.
struct DeclaredName {
  std::string Name;    // as written after "#"
  const void* Record;  // the record; nullptr for the program's own (GadgetFont)
  std::string Where;   // the record for the user: its key in the project file, e.g. "Object_3"
};
// Every name the program of these lists declares, in the order of the
// enumeration's sources. `fonts`: the gadget font is in use, so the fonts
// and #GadgetFont are declared too.
std::vector<DeclaredName> DeclaredNames(const NamedLists& lists, bool fonts);

// Whether the project declares `name` (without regard to case).
bool IsNameInUse(const NamedLists& lists, std::string_view name);

// The names in use in a project, except those that the records in `except`
// declare (the record being renamed, the bar being replaced). GadgetFont is
// always in use.
NameSet NamesInUse(const NamedLists& lists, const std::unordered_set<const void*>& except = {});

// What CleanProjectNames changed: one line per name, "Object_3: My Calendar
// -> My_Calendar".
using NameChanges = std::vector<std::string>;

// The report of a load's changes for the user: text 225, then one line per
// change, the first kShownNameChanges of them and how many more there are.
constexpr std::size_t kShownNameChanges = 20;
std::string NameChangesText(const NameChanges& changes);

// Makes every name of the project valid and unique, the first record in
// list order keeping a name used twice. A splitter that names a renamed
// child follows it, and status-bar fields follow their bar.
NameChanges CleanProjectNames(pb::List<DesignObject>& objects, pb::List<FontEntry>& fonts, pb::List<BarEntry>& menus,
                              pb::List<BarEntry>& toolBars, pb::List<BarEntry>& statusBars);
