// The gadget-kind table: the 32 kinds the designer offers, in toolbox
// order. The single source for the toolbox, new gadget names, the defaults
// of a new gadget, how it is created (the command, its arguments, its flags
// and their names, its tooltip, its items), what it holds, which record
// fields its live gadget shows as attributes, and its colours: which of a
// record's six colour texts a kind has and how each reaches the gadget. The
// generator, the property panel and the design forms all read it, so the
// three never disagree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/model.h"
#include "platform/lists.h"

// A PNG built into the program; no toolkit object, so the table stays
// headless. The toolbox decodes it (CatchImage) under ToolboxImage.
struct KindIcon {
  const unsigned char* Data = nullptr;
  std::size_t Size = 0;
};

struct GadgetKind {
  int64_t Type = 0;          // PureBasic gadget type number
  std::string Command;       // creation command, e.g. "ButtonGadget" (the toolbox tooltip)
  std::string Prefix;        // new gadget names: Prefix + the kind's name counter
  int64_t ToolboxImage = 0;  // image number the toolbox loads Icon under
  KindIcon Icon;             // 34 x 24 PNG (35 x 24 for the canvas kind)
  DesignObject Template;     // defaults of a new gadget; Font is -1 here
};

extern pb::List<GadgetKind> GadgetKinds;

// Appends one element per kind to GadgetKinds, in toolbox order. Called once
// at start-up, before ResetCounters.
void LoadGadgetTypes();

// --- colours ----------------------------------------------------------------

// The six colour texts of a record, in the property panel's order.
enum ColourSlot { BaseSlot, PrelightSlot, ActiveSlot, ForegroundSlot, ForegroundTextSlot, BackgroundTextSlot };
constexpr int kColourSlots = 6;
extern std::string DesignObject::*const kColourMembers[kColourSlots];
constexpr unsigned ColourBit(ColourSlot slot) { return 1u << slot; }

// How one colour text reaches a gadget.
enum class ColourWay {
  GadgetColour,  // SetGadgetColor with a colour type (#PB_Gadget_<Name>)
  ButtonState,   // GTK's background of a button state (#GTK_STATE_<Name>)
  Creation,      // an argument of the creation command itself
};

// The GTK+ 2 state numbers of the button colours (GtkStateType), so the
// table stays headless; the design forms check them against GTK.
namespace buttonstate {
constexpr int64_t Normal = 0, Active = 1, Prelight = 2;
}

struct ColourUse {
  ColourSlot Slot;
  ColourWay Way;
  const char* Name;  // the constant's name after "#PB_Gadget_" or "#GTK_STATE_"; empty for Creation
  int64_t Value;     // the colour type (pb::PB_Gadget_...) or the GTK state number
};

// The labels of the six colour fields: texts 114 to 119, or those of the
// calendar's parts.
enum class ColourLabels { Plain, Calendar };

// --- creation -------------------------------------------------------------------

// The arguments a creation command takes after (#Name, X, Y, Width, Height,
// in order: the generator writes them, the design forms pass the same values
// to the runtime.
enum class CreateArg : uint8_t {
  Text,        // "Text" (a list icon's first column title)
  Address,     // "Text", a web gadget's address; the design form shows a page of its own
  Path,        // "Path"
  Mask,        // "Mask"
  Now,         // Date(): the current date
  Image,       // CatchImage(#Name_Image, ?Name_Image), 0 without an image
  LinkColour,  // SwapBR($ForegroundTextColour): black without a colour
  Min,         // Min
  Max,         // Max
  PageLength,  // PageLength
  Attribute1,  // a list icon's first column width, a scroll area's inner width
  Attribute2,  // a scroll area's inner height
  Attribute3,  // a scroll area's scroll step
  Children,    // Child1Name, Child2Name: the two gadgets a splitter takes; its divider is set after
  NoCallback,  // 0: a Scintilla gadget without callback
};

// How a record's Flags reach its gadget.
enum class FlagWay : uint8_t {
  NotTaken,    // the command takes no flags
  Comma,       // the last argument, written ",FLAGS" (the flag text begins with its own blank)
  CommaBlank,  // the last argument, written ", FLAGS"
  Attribute,   // an attribute set after creation (SetGadgetAttribute(#Name, FLAGS, 1))
};

// Where the record's tooltip is set.
enum class ToolTipWay : uint8_t {
  Both,        // the generated program and the design form
  DesignOnly,  // only the design form: the generated program writes no tooltip line
  Never,
};

// The item records a gadget takes, and how they reach the live gadget.
enum class ItemWay : uint8_t {
  NoItems,
  Rows,       // text
  ImageRows,  // text and image
  TreeRows,   // text, image and sublevel (Attribute1)
  ListIcon,   // columns (title and width) and rows of text, after two sample rows
  Tabs,       // panel tabs
};

// Whether a kind holds gadgets, and how many levels deeper they lie.
enum class Holds : uint8_t {
  Nothing,
  Gadgets,        // one level deeper
  GadgetsOnTabs,  // two: the tab is a level of its own
};

struct KindCreation {
  const char* Command;  // what the generated program calls; nullptr: the row's Command
  std::span<const CreateArg> Args;
  FlagWay Flags;
  ToolTipWay ToolTip;
  bool Font = true;  // the record's font is set on it
};

// --- flags ----------------------------------------------------------------------

// One flag of a kind: its name after "#PB_" and its bits. Names are kept
// exactly as the runtime spells them, case quirks included.
struct FlagName {
  const char* Name;
  int64_t Value;
};

// --- live attributes --------------------------------------------------------------

// How one record field reaches a live gadget that exists already.
enum class LiveWay : uint8_t {
  Attribute,    // SetGadgetAttribute(gadget, Target, value)
  ColumnWidth,  // the first column's width; 0 is no width
  State,        // SetGadgetState(gadget, value); 0 leaves the state alone
};

struct LiveAttribute {
  int64_t DesignObject::*Field;
  LiveWay Way;
  int64_t Target;  // the attribute number for LiveWay::Attribute
};

// --- property panel -------------------------------------------------------------

// The property-panel fields a kind shows besides those of every gadget, as
// bits: the path instead of the caption, Min and Max, the image, the child
// list (a kind with items; PanelFieldsOf adds it), and which attribute fields
// (with their labels) it uses.
namespace panelfield {
constexpr unsigned Path = 1, Range = 2, Image = 4, ChildList = 8;
constexpr unsigned ColumnWidth = 16;    // Attribute1: a list icon's first column width
constexpr unsigned SplitterPlace = 32;  // Attribute2: a splitter's divider position
constexpr unsigned InnerSize = 64;      // Attribute1 and 2: a scroll area's inner width and height
}  // namespace panelfield

// --- rows ---------------------------------------------------------------------

// The fixed rows behind GadgetKinds, usable before LoadGadgetTypes ran (the
// project loader needs the prefixes).
struct GadgetKindRow {
  int64_t Type;
  const char* Command;
  const char* Prefix;
  int64_t ToolboxImage;
  const char* IconFile;  // name under src/resources/icons/
  int64_t Width, Height, Flags;
  int64_t Attribute1, Attribute2, Attribute3;
  int64_t Min, Max, PageLength;
  std::span<const ColourUse> Colours;  // in the order the generated code writes them
  ColourLabels Labels;
  Holds Children;                       // gadgets it holds: opens a gadget list of its own when made
  unsigned PanelFields;                 // panelfield bits
  int64_t CounterRecord::*NameCounter;  // the counter that numbers new names: Enum_<kind>
  KindCreation Creation;
  std::span<const FlagName> FlagList;  // the kind's flags, in the order the panel lists and the code writes them
  ItemWay Items;
  std::span<const LiveAttribute> Attributes;  // fields a live gadget takes without being made again
};
std::span<const GadgetKindRow> GadgetKindRows();

// The row of a gadget type, nullptr for a type outside the table.
const GadgetKindRow* KindRowForType(int64_t type);

// Whether gadgets of this type hold other gadgets (container, panel, scroll
// area); false for a type outside the table.
bool IsContainerType(int64_t type);

// How many levels deeper than a gadget of this type its gadgets lie: 1 in
// a container or scroll area, 2 on a panel's tab, 0 for any other type.
int64_t ChildLevelStep(int64_t type);

// The item records a gadget of this type takes; NoItems outside the table.
ItemWay ItemsOf(int64_t type);

// The flag names of a gadget type (none outside the table).
std::span<const FlagName> GadgetFlagNames(int64_t type);

// The fields a live gadget of this type takes without being made again
// (none outside the table).
std::span<const LiveAttribute> LiveAttributesOf(int64_t type);

// Whether the record's font is set on a gadget of this type (true outside
// the table).
bool KindTakesFont(int64_t type);

// The command a generated program calls to make a gadget of this row.
const char* CodeCommandOf(const GadgetKindRow& row);

// The panelfield bits of a gadget type; 0 for a type outside the table.
unsigned PanelFieldsOf(int64_t type);

// The colours of a gadget type (none for a type outside the table), and
// their slots as bits of ColourBit.
std::span<const ColourUse> ColourUsesOf(int64_t type);
unsigned ColourSlotsOf(int64_t type);
// The text slots of the six colour labels for a gadget type, in slot order.
const std::array<int, kColourSlots>& ColourLabelTexts(int64_t type);

// The name counter that hands out names with this prefix ("Button_" ->
// Enum_Button, "IPAdress_" -> Enum_IPAddress, "Unkown" -> Enum_Unknown, the
// prefix of gadgets whose type has no counter); nullptr for any other text.
int64_t* NameCounterForPrefix(std::string_view prefix);
