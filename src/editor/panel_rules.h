// The property panel's rules that need no window: which fields a record
// type uses, how field texts become record values, and how records map to
// anchors, image numbers and font rows. The panel (property_panel.cpp)
// applies them to its gadgets; tests check them without a display.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/gadgetkinds.h"
#include "model/model.h"
#include "model/names.h"

namespace panel {

// --- colours ---------------------------------------------------------------

// The colour fields a record's type uses, as bits of ColourBit: a gadget's
// are those of its row in the kind table, which the design form and the
// generated code apply too, so no colour the user sets is silently without
// effect. Forms use the base colour (their window colour); items, tabs and
// columns none. The slots, their record fields and labels are the kind
// table's (model/gadgetkinds.h).
unsigned PanelColourFields(int64_t kind, int64_t type);

// --- field layout ---------------------------------------------------------

// What ShowObjectProperties enables and shows for a record (nullptr: none
// selected). Texts and values are taken from the record directly.
struct PanelLayout {
  bool Selected = false;                             // 91 to 101, 114, 116, 133 to 136 enabled
  bool CaptionEnabled = false;                       // 78 and 92; otherwise 92 is empty
  bool PathEnabled = false;                          // 115 and 116 (explorer gadgets)
  bool MinMaxShown = false;                          // 83, 84, 97, 98
  bool InnerWidthLabel = false;                      // 85
  bool InnerHeightLabel = false;                     // 86
  bool SplitterLabel = false;                        // 89
  bool ColumnWidthLabel = false;                     // 90
  bool Attribute1Shown = false;                      // 99
  bool Attribute2Shown = false;                      // 100
  bool ImageEnabled = false;                         // 121 to 123
  unsigned Colours = 0;                              // enabled colour pairs (ColourBit)
  bool ColoursShown = false;                         // the six fields show the record's colours
  bool CalendarLabels = false;                       // labels 142, 146, 148, 150 take texts 171 to 174
  std::array<int, kColourSlots> ColourLabelSlots{};  // the text slots of the six colour labels
  bool ChildListEnabled = false;                     // list 110: panels, list icons, combo boxes, list views, trees
  std::array<bool, 4> Anchors{};                     // boxes 133 to 136
};
PanelLayout LayoutFor(const DesignObject* object);

// Boxes 133 to 136 for an anchor mode: 1 to 15 tick their corners, every
// other value (0, -1, 16 and up) none.
std::array<bool, 4> AnchorBoxesOf(int64_t anchor);
// The anchor mode of the ticked boxes (top-left 1, top-right 2,
// bottom-left 4, bottom-right 8).
int64_t AnchorFromBoxes(const std::array<bool, 4>& boxes);

// --- field texts -------------------------------------------------------------

// The smallest width or height the panel gives a form or gadget.
constexpr int64_t kMinPropertySize = 6;
// A width or height typed into the panel: its value, raised to
// kMinPropertySize and lowered to `maximum` (what the screen or the
// toolkit holds).
int64_t SizeFromField(const std::string& text, int64_t maximum);

// A caption as the Caption field shows it: a field holds at most
// `fieldChars` characters, so a longer text shows its beginning there and
// keeps the rest aside; the record's text is what the field holds followed
// by the rest, however the user edits the field, so nothing is cut unasked.
struct CaptionInField {
  std::string Shown;  // what the field shows
  std::string Kept;   // what lies beyond the field, kept as it is
};
CaptionInField SplitCaption(const std::string& text, int64_t fieldChars);

// Text typed or pasted into a text property, made fit for the project
// file, whose records are TAB-separated lines: every TAB and every line
// break (CR, LF or CR LF) becomes one blank.
std::string CleanPropertyText(const std::string& text);

// The name a form or gadget takes from its name field, keystroke by
// keystroke: the typed text cleaned into a PureBasic name, made unique in
// the project (and its image constant with it) with "_2", "_3", ... A text
// with nothing usable keeps the record's name.
std::string NameFromField(const std::string& typed, const DesignObject& record, const NamedLists& lists);

// The image number of a gadget or form, derived from its name: the value
// of its last two characters, or, when that is 0, of its last character,
// plus 1 ("..._12" gives 13, "..._7" gives 8, "Form_100" gives 1).
int64_t ImageNumberFromName(const std::string& name);
// The image number a record takes with a new image: ImageNumberFromName,
// raised while its image constant Name + "_" + number is another record's
// name.
int64_t FreeImageNumber(const DesignObject& record, const NamedLists& lists);

// --- fonts ---------------------------------------------------------------------

// "Standard" (text 77), "Bold", "Italic" or "Bold, Italic" for style bits.
std::string FontStyleText(int64_t style);
// The row of a font in the panel's font list: "name, size, style".
std::string FontRowText(const FontEntry& font);
// The font entry whose row is exactly `row`, nullptr for none. Exact, so
// size 1 never matches size 10 and "Bold" never matches "Bold, Italic".
FontEntry* FontEntryForRow(const std::string& row);

// --- image files ---------------------------------------------------------------

enum class ImageCopy { Copied, AlreadyThere, Failed };
// Copies a chosen image into the image directory under its file name. A
// file that already is that file (the same path, or the same file reached
// through another path) is left alone: copying a file onto itself would
// empty it.
ImageCopy CopyImageIntoDirectory(const std::string& source, const std::string& directory);
// Whether two paths name the same existing file.
bool SameFile(const std::string& a, const std::string& b);

// --- records -------------------------------------------------------------------

// Whether `object` is a record of DesignObjects now (references kept by
// the panel and the tree are checked before use).
bool IsDesignObject(const DesignObject* object);
// The record an item, tab or column belongs to: its ParentObject when that
// is still a record, else the gadget with its Number.
DesignObject* OwnerOfItem(const DesignObject& item);

}  // namespace panel
