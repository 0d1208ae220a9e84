/*
 * Defines the project's global lists, counters, grid and editor state, and small helpers over
 * them. It resets counters, empties lists, sets the grid defaults, swaps colour bytes, and maps
 * anchor modes to the geometry they move. It also finds counters by project-file key or by gadget
 * type. A macro builds the key table from each field's own name, and CounterByKey and
 * NameCounterKeyForType both walk it. A gadget type reaches its name counter through its kind row;
 * the MDI type is tested first because it has no row.
 */
#include "model/model.h"

#include <array>

#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"

pb::List<FontEntry> FontEntries;
pb::List<FontEntry> SortedFonts;
pb::List<BarEntry> MenuEntries;
pb::List<BarEntry> ToolBarEntries;
pb::List<BarEntry> StatusBarEntries;
pb::List<DesignObject> DesignObjects;
pb::List<DesignObject> SortedObjects;
pb::List<FlagEntry> FlagTable;

CounterRecord Counter;
GridRecord Grid;

int64_t CurrentForm = 0;
DesignObject* SelectedObject = nullptr;
DesignObject* SelectedItem = nullptr;
int64_t CurrentMenu = 0, CurrentToolBar = 0, CurrentStatusBar = 0;

namespace {

// The macro turns the field name into the key text, so a key cannot differ from its field; #undef
// keeps the macro local to this table.
#define VELMORA_COUNTER(name) \
  CounterKey { #name, &CounterRecord::name }
// The keys are the field names; spelling them once keeps the two in step.
constexpr std::array<CounterKey, 50> kCounterKeys{{
    VELMORA_COUNTER(Window),
    VELMORA_COUNTER(Font),
    VELMORA_COUNTER(Image),
    VELMORA_COUNTER(Menu),
    VELMORA_COUNTER(MenuItem),
    VELMORA_COUNTER(StatusBar),
    VELMORA_COUNTER(ToolBar),
    VELMORA_COUNTER(ToolBarItem),
    VELMORA_COUNTER(Gadget),
    VELMORA_COUNTER(Enum_Window),
    VELMORA_COUNTER(Enum_Font),
    VELMORA_COUNTER(Enum_Menu),
    VELMORA_COUNTER(Enum_MenuItem),
    VELMORA_COUNTER(Enum_StatusBar),
    VELMORA_COUNTER(Enum_ToolBar),
    VELMORA_COUNTER(Enum_ToolBarItem),
    VELMORA_COUNTER(Enum_Button),
    VELMORA_COUNTER(Enum_ButtonImage),
    VELMORA_COUNTER(Enum_Calendar),
    VELMORA_COUNTER(Enum_Canvas),
    VELMORA_COUNTER(Enum_CheckBox),
    VELMORA_COUNTER(Enum_ComboBox),
    VELMORA_COUNTER(Enum_Container),
    VELMORA_COUNTER(Enum_Date),
    VELMORA_COUNTER(Enum_Editor),
    VELMORA_COUNTER(Enum_ExplorerCombo),
    VELMORA_COUNTER(Enum_ExplorerList),
    VELMORA_COUNTER(Enum_ExplorerTree),
    VELMORA_COUNTER(Enum_Frame),
    VELMORA_COUNTER(Enum_HyperLink),
    VELMORA_COUNTER(Enum_Image),
    VELMORA_COUNTER(Enum_IPAddress),
    VELMORA_COUNTER(Enum_ListIcon),
    VELMORA_COUNTER(Enum_ListView),
    VELMORA_COUNTER(Enum_MDI),
    VELMORA_COUNTER(Enum_OpenGL),
    VELMORA_COUNTER(Enum_Option),
    VELMORA_COUNTER(Enum_Panel),
    VELMORA_COUNTER(Enum_ProgressBar),
    VELMORA_COUNTER(Enum_Scintilla),
    VELMORA_COUNTER(Enum_ScrollArea),
    VELMORA_COUNTER(Enum_ScrollBar),
    VELMORA_COUNTER(Enum_Spin),
    VELMORA_COUNTER(Enum_Splitter),
    VELMORA_COUNTER(Enum_String),
    VELMORA_COUNTER(Enum_Text),
    VELMORA_COUNTER(Enum_TrackBar),
    VELMORA_COUNTER(Enum_Tree),
    VELMORA_COUNTER(Enum_Web),
    VELMORA_COUNTER(Enum_Unknown),
}};
#undef VELMORA_COUNTER

// The one gadget type with a name counter but no row in the kind table.
constexpr int64_t kMdiType = 30;

// Returns nullptr for any type that is neither MDI nor in the kind table; both callers below then
// use Enum_Unknown.
int64_t CounterRecord::*nameCounterField(int64_t type) {
  if (type == kMdiType) return &CounterRecord::Enum_MDI;
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->NameCounter : nullptr;
}

}  // namespace

// SortedObjects, SortedFonts and FlagTable are left as they are here.
void ClearProjectLists() {
  pb::ClearList(DesignObjects);
  pb::ClearList(FontEntries);
  pb::ClearList(MenuEntries);
  pb::ClearList(ToolBarEntries);
  pb::ClearList(StatusBarEntries);
}

void ResetCounters() {
  // Value-initialising zeroes all 50 fields, including every Enum_ counter. Only the nine number
  // counters then get their start values.
  Counter = CounterRecord{};
  Counter.Window = FirstFormNumber;
  Counter.Font = FirstFontNumber;
  Counter.Image = fixedimage::FirstProject;
  Counter.Menu = FirstBarItemNumber;
  Counter.MenuItem = FirstBarItemNumber;
  Counter.StatusBar = FirstBarItemNumber;
  Counter.ToolBar = FirstBarItemNumber;
  Counter.ToolBarItem = FirstBarItemNumber;
  Counter.Gadget = FirstGadgetNumber;
}

void InitGrid() {
  Grid.GridOn = 1;
  Grid.GridX = 5;
  Grid.GridY = 5;
}

int64_t SwapBR(int64_t color) {
  const uint32_t c = static_cast<uint32_t>(color);
  // Bits 8 to 15 and 24 to 31 stay in place, and bytes 0 and 2 trade places. 0x00112233 gives
  // 0x00332211. Bits above 32 are dropped, and the result is never negative.
  const uint32_t swapped = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
  return static_cast<int64_t>(swapped);
}

// For example, 8 moves the gadget (X and Y follow) without resizing it. 3 widens it only.
AnchorEffect AnchorModeEffect(int64_t anchor) {
  AnchorEffect e;
  switch (anchor) {
    // Only Excluded is set; every geometry flag stays false, so the re-layout leaves such a gadget
    // to its splitter.
    case -1: e.Excluded = true; break;
    case 2: e.X = true; break;
    case 3: e.Width = true; break;
    case 4: e.Y = true; break;
    case 5: e.Height = true; break;
    case 8: e.X = e.Y = true; break;
    case 10: e.X = e.Height = true; break;
    case 12: e.Y = e.Width = true; break;
    // Two opposite corners, or three or four: the gadget stretches both ways.
    case 6:
    case 7:
    case 9:
    case 11:
    case 13:
    case 14:
    case 15: e.Width = e.Height = true; break;
    default: break;  // 0, 1 (top-left is where a gadget sits anyway) and stray values
  }
  return e;
}

std::span<const CounterKey> CounterKeys() { return kCounterKeys; }

// A linear walk over the 50 keys, case-sensitive.
int64_t* CounterByKey(std::string_view key) {
  for (const CounterKey& k : kCounterKeys)
    if (key == k.Key) return &(Counter.*k.Field);
  return nullptr;
}

int64_t& NameCounterForType(int64_t type) {
  int64_t CounterRecord::*field = nameCounterField(type);
  // Returned by reference, so the caller advances the stored counter itself; every type without a
  // counter shares Enum_Unknown.
  return field ? Counter.*field : Counter.Enum_Unknown;
}

const char* NameCounterKeyForType(int64_t type) {
  int64_t CounterRecord::*field = nameCounterField(type);
  // A null field matches no key, so the walk falls through to "Enum_Unknown", the same counter
  // NameCounterForType uses.
  for (const CounterKey& k : kCounterKeys)
    if (field && k.Field == field) return k.Key;
  return "Enum_Unknown";
}
