#include "model/projectfile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/codecs.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/names.h"
#include "model/project_checks.h"
#include "model/text_slots.h"
#include "platform/fonts.h"
#include "platform/prefs.h"
#include "platform/text.h"

std::string ProjectFile;
std::string LastProjectDir;

namespace {

// --- numbers in the file ---------------------------------------------------------

// Counters and grid steps are 64-bit fields; they are written in full and
// read back without wrapping, so a large value survives a save.
void writeNumber(const char* key, int64_t value) { pb::WritePreferenceString(key, pb::Str(value)); }

// The numbers clamped by the load in progress, and where the first of them
// in the file stands (the groups are not read in file order).
ClampedNumbers clampedNumbers;
int64_t firstClampedOrder = 0;

// For the key just read in the current group.
void noteClamped(int64_t count, const std::string& key, const char* field) {
  if (count == 0) return;
  const int64_t order = pb::PreferenceKeyOrder(key);
  if (clampedNumbers.Count == 0 || order < firstClampedOrder) {
    clampedNumbers.FirstPlace = field ? key + ", " + field : key;
    firstClampedOrder = order;
  }
  clampedNumbers.Count += count;
}

int64_t readNumber(const std::string& key, int64_t defaultValue) {
  // A value can never hold a line feed, so this default marks a missing key.
  static const std::string missing = "\n";
  std::string value = pb::ReadPreferenceString(key, missing);
  if (value == missing) return defaultValue;
  const pb::CheckedNumber n = pb::ValChecked(value);
  noteClamped(n.clamped ? 1 : 0, key, nullptr);
  return n.value;
}

// --- saving -------------------------------------------------------------------------

void writeCounters(const BarPresence& bars) {
  const CounterRecord& c = Counter;
  writeNumber("Window", c.Window);
  writeNumber("Font", c.Font);
  writeNumber("Image", c.Image);
  if (bars.Menu) {
    writeNumber("Menu", c.Menu);
    writeNumber("MenuItem", c.MenuItem);
  }
  if (bars.ToolBar) {
    writeNumber("ToolBar", c.ToolBar);
    writeNumber("ToolBarItem", c.ToolBarItem);
  }
  if (bars.StatusBar) writeNumber("StatusBar", c.StatusBar);
  writeNumber("Gadget", c.Gadget);
  writeNumber("Enum_Window", c.Enum_Window);
  writeNumber("Enum_Font", c.Enum_Font);
  if (bars.Menu) {
    writeNumber("Enum_Menu", c.Enum_Menu);
    writeNumber("Enum_MenuItem", c.Enum_MenuItem);
  }
  if (bars.ToolBar) {
    writeNumber("Enum_ToolBar", c.Enum_ToolBar);
    writeNumber("Enum_ToolBarItem", c.Enum_ToolBarItem);
  }
  if (bars.StatusBar) writeNumber("Enum_StatusBar", c.Enum_StatusBar);
  // The name counters close the group, Enum_Button to Enum_Unknown.
  bool inNameCounters = false;
  for (const CounterKey& k : CounterKeys()) {
    if (std::string_view(k.Key) == "Enum_Button") inNameCounters = true;
    if (inNameCounters) writeNumber(k.Key, c.*k.Field);
  }
}

// One group of numbered record keys; an empty list writes no group at all.
template <class T, class Encode>
void writeList(const char* group, const char* keyPrefix, const pb::List<T>& list, Encode encode) {
  if (list.empty()) return;
  pb::PreferenceGroup(group);
  std::string key = keyPrefix;
  const std::size_t prefixLength = key.size();
  int64_t index = 0;
  for (const T& record : list) {
    key.resize(prefixLength);
    key += pb::Str(index++);
    pb::WritePreferenceString(key, encode(record));
  }
}

// --- loading ------------------------------------------------------------------------

// Hands the keys and values of Prefix0, Prefix1, ... to `take` until the
// first missing or empty key; later keys are not looked at.
template <class Take>
void readList(const char* keyPrefix, Take take) {
  std::string key = keyPrefix;
  const std::size_t prefixLength = key.size();
  for (int64_t i = 0;; ++i) {
    char digits[24];
    key.resize(prefixLength);
    key.append(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
    const std::string_view line = pb::ReadPreferenceView(key);
    if (line.empty()) break;
    take(key, line);
  }
}

// The same into a list, one record per key, noting the numbers clamped.
template <class T, class Decode>
void readList(const char* keyPrefix, pb::List<T>& list, Decode decode) {
  readList(keyPrefix, [&](const std::string& key, std::string_view line) {
    const LineReadReport read = decode(*pb::AddElement(list), line);
    noteClamped(read.Clamped, key, read.FirstClampedField);
  });
}

bool loadFontDefault(const FontEntry& f) {
  return pb::LoadFont(f.Number, "\"" + f.FontName + "\"", f.Size, static_cast<int>(f.Style)) != 0;
}

// The old project's fonts go with it: a new project that reuses a number
// must get its own font, not the one left behind under that number.
void dropOldProject() {
  for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
  ClearProjectLists();
  // They pointed into the cleared list.
  SelectedObject = nullptr;
  SelectedItem = nullptr;
}

void readCounters() {
  pb::PreferenceGroup("Counter");
  for (const CounterKey& k : CounterKeys()) Counter.*k.Field = readNumber(k.Key, 0);
}

// Objects, loading the font of each object that names one. Fonts are found
// by number through an index, so a big project loads in linear time.
// Every object record of the file, read once: the nesting check looks at
// them before the old project goes, and the list takes them after.
// They are read straight into the nodes DesignObjects takes over.
void readObjectRecords(pb::List<DesignObject>& objects) {
  if (!pb::PreferenceGroup("Objects")) return;
  readList("Object_", objects, LineToObject);
}

// The records into DesignObjects, loading the font of each object that
// names one. Fonts are found by number through an index, so a big project
// loads in linear time.
void takeObjects(pb::List<DesignObject>& objects, const ProjectLoadHooks& hooks) {
  std::unordered_map<int64_t, std::vector<FontEntry*>> fontsByNumber;
  for (FontEntry& f : FontEntries) fontsByNumber[f.Number].push_back(&f);
  DesignObjects.swap(objects);
  for (DesignObject& o : DesignObjects) {
    if (o.Font == 0) continue;
    auto it = fontsByNumber.find(o.Font);
    if (it == fontsByNumber.end() || it->second.empty()) continue;  // the object keeps its number
    FontEntry* f = it->second.front();
    if (pb::IsFont(f->Number)) continue;
    if (loadFontDefault(*f)) continue;
    if (hooks.fontFailed) hooks.fontFailed(*f);
    it->second.erase(it->second.begin());
    pb::ChangeCurrentElement(FontEntries, f);
    pb::DeleteElement(FontEntries);
  }

  // Only the fonts some object loaded survive.
  pb::ResetList(FontEntries);
  while (FontEntry* f = pb::NextElement(FontEntries))
    if (!pb::IsFont(f->Number)) pb::DeleteElement(FontEntries);
}

bool hasProjectGroup() {
  bool has = false;
  for (const char* group : {"Global", "Counter", "Objects", "Fonts", "Menu", "ToolBar", "StatusBar"})
    has = has || pb::PreferenceGroup(group);
  return has;
}

// Sets every record's Level from its place in the tree, and says why the
// open file cannot be a project, or nothing when it can: done on the records
// read, before the old project is dropped, so a refused file changes nothing.
std::string repairLevelsOrRefuse(pb::List<DesignObject>& objects) {
  RepairLevels(objects);
  int64_t deepest = 0;
  for (const DesignObject& o : objects) deepest = std::max(deepest, o.Level);
  return deepest > kMaxNestingLevel ? Lng[txt::NestedTooDeep] : "";
}

// Every name valid and unique before anything is built from the records.
void cleanNames(const ProjectLoadHooks& hooks) {
  const NameChanges changes =
      CleanProjectNames(DesignObjects, FontEntries, MenuEntries, ToolBarEntries, StatusBarEntries);
  if (!changes.empty() && hooks.namesChanged) hooks.namesChanged(changes);
}

// A file with bars leaves the last form current, as building each form's
// bars in turn does.
void lastFormCurrent() {
  for (const DesignObject& o : DesignObjects)
    if (o.Kind == KindForm) CurrentForm = o.Number;
}

// --- counter raising -------------------------------------------------------------

int64_t plusOne(int64_t v) { return v == std::numeric_limits<int64_t>::max() ? v : v + 1; }

void raiseTo(int64_t& counter, int64_t atLeast) { counter = std::max(counter, atLeast); }

// "Button_12" -> prefix "Button_" and 12. False when the name does not end
// in a plain decimal number that a counter could produce (no leading zero,
// no sign, in range).
bool splitNumberedName(std::string_view name, std::string_view& prefix, int64_t& suffix) {
  std::size_t p = name.size();
  while (p > 0 && name[p - 1] >= '0' && name[p - 1] <= '9') --p;
  std::string_view digits = name.substr(p);
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), suffix);
  if (r.ec != std::errc{}) return false;
  prefix = name.substr(0, p);
  return true;
}

}  // namespace

BarPresence BarsOfFormInRecords(int64_t form) {
  BarPresence bars;
  const int64_t number = FormBarNumber(form);
  for (const BarEntry& e : MenuEntries)
    if (e.Kind == BarMenu && e.Number == number) bars.Menu = true;
  for (const BarEntry& e : ToolBarEntries)
    if (e.Kind == BarToolBar && e.Number == number) bars.ToolBar = true;
  for (const BarEntry& e : StatusBarEntries)
    if (e.Kind == BarStatusBar && e.Number == number) bars.StatusBar = true;
  return bars;
}

void DropUnloadedFonts() {
  // A font that failed to load must not take its entry with it while an
  // object still names the entry: the font would be lost from the project.
  std::unordered_set<int64_t> used;
  for (const DesignObject& o : DesignObjects)
    if (o.Font != 0) used.insert(o.Font);
  pb::ResetList(FontEntries);
  while (FontEntry* f = pb::NextElement(FontEntries))
    if (!pb::IsFont(f->Number) && !used.count(f->Number)) pb::DeleteElement(FontEntries);
  Counter.Font = pb::ListSize(FontEntries);
}

bool WriteProjectFile(const std::string& path, const BarPresence& bars) {
  DropUnloadedFonts();
  if (!pb::CreatePreferences(path)) return false;

  pb::PreferenceGroup("Global");
  writeNumber("GridX", Grid.GridX);
  writeNumber("GridY", Grid.GridY);
  pb::WritePreferenceString("WebGadgetPath", FieldSafeText(Grid.WebGadgetPath));

  pb::PreferenceGroup("Counter");
  writeCounters(bars);

  writeList("Objects", "Object_", DesignObjects, ObjectToLine);
  writeList("Fonts", "Font_", FontEntries, FontToLine);
  writeList("Menu", "Menu_", MenuEntries, MenuEntryToLine);
  writeList("Toolbar", "ToolBar_", ToolBarEntries, ToolBarEntryToLine);
  writeList("StatusBar", "StatusBar_", StatusBarEntries, StatusBarEntryToLine);

  return pb::ClosePreferences() != 0;
}

bool LoadProjectFile(const std::string& path, const ProjectLoadHooks& hooks, std::string* refusal) {
  if (refusal) refusal->clear();
  pb::FileRead read;
  if (!pb::OpenPreferences(path, 0, kMaxProjectFileBytes, &read)) {
    if (refusal) *refusal = FileRefusalText(path, read);
    return false;
  }
  clampedNumbers = {};
  const bool isProject = hasProjectGroup();
  const bool hasObjects = pb::PreferenceGroup("Objects") != 0;
  pb::List<DesignObject> objects;
  readObjectRecords(objects);
  SeparateFormAndGadgetNumbers(objects);
  if (const std::string why = isProject ? repairLevelsOrRefuse(objects) : Lng[txt::NotAProject]; !why.empty()) {
    pb::ClosePreferences();
    if (refusal) *refusal = why;
    return false;
  }
  ProjectFile = path;
  if (hooks.tearDown) hooks.tearDown();
  dropOldProject();

  pb::PreferenceGroup("Global");
  Grid.GridX = readNumber("GridX", 5);
  Grid.GridY = readNumber("GridY", 5);
  Grid.WebGadgetPath = pb::ValidUtf8(pb::ReadPreferenceString("WebGadgetPath", ""));

  readCounters();

  if (pb::PreferenceGroup("Fonts")) readList("Font_", FontEntries, LineToFont);
  if (hasObjects) takeObjects(objects, hooks);
  const bool hasMenus = pb::PreferenceGroup("Menu");
  if (hasMenus) readList("Menu_", MenuEntries, LineToMenuEntry);
  const bool hasToolBars = pb::PreferenceGroup("ToolBar");
  if (hasToolBars) readList("ToolBar_", ToolBarEntries, LineToToolBarEntry);
  const bool hasStatusBars = pb::PreferenceGroup("StatusBar");
  if (hasStatusBars) readList("StatusBar_", StatusBarEntries, LineToStatusBarEntry);
  pb::ClosePreferences();

  cleanNames(hooks);
  RaiseCountersAfterLoad();
  if (clampedNumbers.Count > 0 && hooks.numbersClamped) hooks.numbersClamped(ClampedNumbersReport(clampedNumbers));

  if (hooks.rebuildForms) hooks.rebuildForms();
  if (hasMenus || hasToolBars || hasStatusBars) lastFormCurrent();
  return true;
}

std::string ClampedNumbersReport(const ClampedNumbers& clamped) {
  if (clamped.Count == 0) return "";
  if (clamped.Count == 1) return TextWith(txt::OneNumberClamped, {clamped.FirstPlace});
  return TextWith(txt::NumbersClamped, {pb::Str(clamped.Count), clamped.FirstPlace});
}

void RaiseCountersAfterLoad() {
  int64_t highestForm = 0, highestGadget = 0, highestFont = 0, highestFontName = 0;
  std::unordered_map<std::string_view, int64_t*> nameCounters;
  for (const GadgetKindRow& row : GadgetKindRows()) nameCounters[row.Prefix] = NameCounterForPrefix(row.Prefix);
  nameCounters["Unkown"] = NameCounterForPrefix("Unkown");

  std::string_view prefix;
  int64_t suffix = 0;
  for (const DesignObject& o : DesignObjects) {
    if (o.Kind == KindForm) highestForm = std::max(highestForm, o.Number);
    if (o.Font != 0) highestFont = std::max(highestFont, o.Font);
    if (o.Kind != KindGadget) continue;
    highestGadget = std::max(highestGadget, o.Number);
    if (!splitNumberedName(o.Name, prefix, suffix)) continue;
    auto it = nameCounters.find(prefix);
    if (it != nameCounters.end()) raiseTo(*it->second, plusOne(suffix));
  }
  for (const FontEntry& f : FontEntries) {
    highestFont = std::max(highestFont, f.Number);
    if (splitNumberedName(f.Name, prefix, suffix) && prefix == "Font_")
      highestFontName = std::max(highestFontName, suffix);
  }

  // A new form takes Window + 1 below the gadget range and Gadget in it, a
  // new gadget Gadget, a new font the number 260 + Enum_Font and the name
  // "Font_" + (Enum_Font + 1). So Gadget passes the forms in the gadget
  // range too: no gadget may take a form's number.
  raiseTo(Counter.Window, std::max(FirstFormNumber, highestForm));
  raiseTo(Counter.Gadget, std::max(FirstGadgetNumber, plusOne(highestGadget)));
  if (highestForm >= FirstGadgetNumber) raiseTo(Counter.Gadget, plusOne(highestForm));
  // Never below 0: numbers under 260 belong to the designer's own fonts.
  raiseTo(Counter.Enum_Font, 0);
  if (highestFont >= FirstFontNumber) raiseTo(Counter.Enum_Font, highestFont - FirstFontNumber + 1);
  raiseTo(Counter.Enum_Font, highestFontName);
}
