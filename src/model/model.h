// The project model: plain records in global lists, the counters, the grid
// and the editor state. The form editor changes the records, the code
// generator only reads them, and the project files store them whole.
//
// Every record field is a 64-bit integer or an owned text; a new record is
// zero-filled and goes after the current element of its list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/lists.h"

// ObjectKind
enum : int64_t {
  KindForm = 1,
  KindGadget = 2,
  KindItem = 4,    // gadget item or panel tab
  KindColumn = 6,  // list-icon column
  // Never made by the designer, only read from project files: 5 and 7 get
  // no tree row, 99 closes a gadget list in the generated code.
  KindForeign5 = 5,
  KindForeign7 = 7,
  KindCloseGadgetList = 99,
};

// FontEntry::Kind
constexpr int64_t KindFont = 16;

// BarKind
enum : int64_t {
  BarMenu = 10,
  BarMenuEntry = 11,
  BarStatusBar = 12,
  BarStatusField = 13,
  BarToolBar = 14,
  BarToolButton = 15,
};

// MenuEntryType
enum : int64_t {
  MenuTitle = 10,
  MenuSubMenu = 1,
  MenuItemEntry = 2,
  MenuCloseSubMenu = 4,
  MenuBarEntry = 5,
};

// ToolButtonKind (BarEntry::ButtonKind)
enum : int64_t { ButtonStandard = 1, ButtonUserImage = 2, ButtonSeparator = 3 };

// StatusFieldKind (BarEntry::FieldKind)
enum : int64_t { FieldImage = 1, FieldProgressBar = 2, FieldText = 3 };

struct DesignObject {
  // What a walk along the records reads comes first, within one cache line
  // of the list's links.
  int64_t Kind = 0;
  int64_t Number = 0;
  int64_t Parent = 0;
  int64_t Level = 0;
  int64_t Type = 0;
  int64_t Position = 0;
  std::string Name;
  int64_t Handle = 0;  // live window or widget, 0 before creation; not stored
  DesignObject* ParentObject = nullptr;  // the owner's record; not stored
  int64_t X = 0, Y = 0, Width = 0, Height = 0;
  int64_t Flags = 0;
  int64_t Image = 0;
  int64_t Attribute1 = 0, Attribute2 = 0, Attribute3 = 0;
  int64_t Min = 0, Max = 0;
  int64_t PageLength = 0;
  int64_t Child1 = 0, Child2 = 0;
  std::string Text;
  std::string Mask;
  std::string ToolTip;
  std::string Path;
  int64_t Anchor = 0;
  std::string BaseColour, PrelightColour, ActiveColour, ForegroundColour, ForegroundTextColour, BackgroundTextColour;
  std::string ImageFile;
  std::string Child1Name, Child2Name;
  std::string Child1Text, Child2Text;
  int64_t Child1Flags = 0, Child2Flags = 0;
  // The geometry last taken as the gadget's anchor base, kept in the project
  // file; nothing computes from it (the re-layout works from the present
  // geometry and the per-form and per-container references).
  int64_t RefX = 0, RefY = 0, RefWidth = 0, RefHeight = 0;
  int64_t Font = 0;
  int64_t Disabled = 0, Hidden = 0;
};

struct BarEntry {
  int64_t Kind = 0;
  std::string Name;
  int64_t Number = 0;
  int64_t FieldIndex = 0;
  int64_t Handle = 0;  // not stored
  int64_t Level = 0;
  int64_t EntryType = 0;
  int64_t Owner = 0;
  int64_t ButtonKind = 0;
  int64_t FieldKind = 0;
  int64_t Flags = 0;
  std::string Image;
  std::string Width;
  int64_t Style = 0;
  int64_t Min = 0, Max = 0, Value = 0;
  std::string Text;
  std::string ImageFile;
  std::string ToolTip;
  std::string Reserved1, Reserved2;
};

struct FontEntry {
  int64_t Kind = 0;  // always KindFont
  std::string Name;
  int64_t Number = 0;
  int64_t Level = 0;
  int64_t Owner = 0;
  int64_t Style = 0;  // 1 bold, 2 italic
  std::string StyleText;
  int64_t Size = 0;
  std::string FontName;
};

struct FlagEntry {
  std::string Name;  // after "#PB_"
  int64_t Value = 0;
};

struct CounterRecord {
  int64_t Window = 0, Font = 0, Image = 0, Menu = 0, MenuItem = 0, StatusBar = 0, ToolBar = 0, ToolBarItem = 0,
          Gadget = 0;
  int64_t Enum_Window = 0, Enum_Font = 0, Enum_Menu = 0, Enum_MenuItem = 0, Enum_StatusBar = 0, Enum_ToolBar = 0,
          Enum_ToolBarItem = 0;
  int64_t Enum_Button = 0, Enum_ButtonImage = 0, Enum_Calendar = 0, Enum_Canvas = 0, Enum_CheckBox = 0,
          Enum_ComboBox = 0, Enum_Container = 0, Enum_Date = 0, Enum_Editor = 0, Enum_ExplorerCombo = 0,
          Enum_ExplorerList = 0, Enum_ExplorerTree = 0, Enum_Frame = 0, Enum_HyperLink = 0, Enum_Image = 0,
          Enum_IPAddress = 0, Enum_ListIcon = 0, Enum_ListView = 0, Enum_MDI = 0, Enum_OpenGL = 0, Enum_Option = 0,
          Enum_Panel = 0, Enum_ProgressBar = 0, Enum_Scintilla = 0, Enum_ScrollArea = 0, Enum_ScrollBar = 0,
          Enum_Spin = 0, Enum_Splitter = 0, Enum_String = 0, Enum_Text = 0, Enum_TrackBar = 0, Enum_Tree = 0,
          Enum_Web = 0, Enum_Unknown = 0;
};

struct GridRecord {
  int64_t GridOn = 0;
  int64_t GridX = 0, GridY = 0;
  std::string WebGadgetPath;
};

// --- global lists, made at start-up, never freed -----------------------------
extern pb::List<FontEntry> FontEntries;
extern pb::List<FontEntry> SortedFonts;
extern pb::List<BarEntry> MenuEntries;
extern pb::List<BarEntry> ToolBarEntries;
extern pb::List<BarEntry> StatusBarEntries;
extern pb::List<DesignObject> DesignObjects;
extern pb::List<DesignObject> SortedObjects;
extern pb::List<FlagEntry> FlagTable;

extern CounterRecord Counter;
extern GridRecord Grid;

// --- editor state -------------------------------------------------------------
extern int64_t CurrentForm;
extern DesignObject* SelectedObject;
extern DesignObject* SelectedItem;
extern int64_t CurrentMenu, CurrentToolBar, CurrentStatusBar;

// Every counter to its start value.
void ResetCounters();

// Every project list emptied: objects, fonts, menu, toolbar and status-bar
// entries. The fonts themselves are the caller's to free.
void ClearProjectLists();
// GridOn 1, steps 5; WebGadgetPath untouched.
void InitGrid();
// Exchanges the red and blue bytes of the low 32 bits (0xRRGGBB <-> 0xBBGGRR).
int64_t SwapBR(int64_t color);

// --- anchors --------------------------------------------------------------------

// Which parts of a gadget's geometry follow a size change of its form or
// container, by AnchorMode: X and Width follow dW, Y and Height follow dH,
// each from the geometry the gadget has when the size changes. The live
// re-layout and the generated Resize_ procedures both read this one table.
struct AnchorEffect {
  bool X = false, Y = false, Width = false, Height = false;
  bool Excluded = false;  // -1: a splitter's child, sized by its splitter
};
AnchorEffect AnchorModeEffect(int64_t anchor);

// --- counters by name -----------------------------------------------------------

// One Counter field under its project-file key (the key is the field's name).
struct CounterKey {
  const char* Key;
  int64_t CounterRecord::*Field;
};
// All 50 Counter fields in declaration order.
std::span<const CounterKey> CounterKeys();
// The field stored under `key` (exact spelling), nullptr for no such key.
int64_t* CounterByKey(std::string_view key);

// The per-kind name counter of a gadget type: Enum_Button for type 1, ...,
// Enum_IPAddress for 13 (whose prefix is spelt "IPAdress_"), Enum_MDI for 30
// (no kind row, never advanced), Enum_Unknown for every type without one.
int64_t& NameCounterForType(int64_t type);
// The key of that counter, e.g. "Enum_Button".
const char* NameCounterKeyForType(int64_t type);
