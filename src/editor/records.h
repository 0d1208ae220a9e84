// The form editor's record operations that need no toolkit: looking records
// up, naming and placing new ones, and removing them with everything that
// belongs to them. The live side (design windows and gadgets) is in
// design_forms.h and calls these.
//
// DesignObjects is kept in object-tree order: a form is followed by its
// gadgets, a gadget by its items or columns, a container, scroll area or
// panel tab by the gadgets inside it, and a splitter comes after its two
// children. Every placement here keeps a record together with its whole
// subtree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/model.h"

// --- lookups ------------------------------------------------------------------
// The three searches walk DesignObjects from the first record and leave the
// list's current element on the record found; when none matches, on the
// last record. Constructors that add after the current element rely on it.

// First gadget record (Kind 2) with this number, or nullptr.
DesignObject* FindGadgetRecord(int64_t gadget);
// First form or gadget record (Kind 1 or 2) with this number, or nullptr.
DesignObject* FindObjectRecord(int64_t number);
// First form record (Kind 1) with this number, or nullptr.
DesignObject* FindFormRecord(int64_t window);

// --- subtrees -------------------------------------------------------------------

// Whether `record` belongs to the form or gadget numbered `number` at any
// depth: its items, tabs and columns, the gadgets inside it and everything
// inside those. Follows the Parent numbers through the form and gadget
// records (the first record of each number, as FindObjectRecord finds it).
class SubtreeTest {
 public:
  SubtreeTest();  // indexes DesignObjects as it is now
  bool Inside(const DesignObject& record, int64_t number) const;

 private:
  std::vector<std::pair<int64_t, int64_t>> parents_;  // number -> parent, sorted
  int64_t parentOf(int64_t number) const;
};

// The last record of the run that `record` heads: the record itself and the
// records right after it that belong to it (its items or columns, the
// gadgets inside it, their items and so on). Items, tabs and columns head no
// run of their own. Never moves the list's current element.
DesignObject* SubtreeEnd(DesignObject* record);

// --- names and numbers ------------------------------------------------------------

// The kind's Prefix + its name counter, which then grows by one (Button_0,
// Button_1, ...). A type without a counter gives "Unkown" + Enum_Unknown.
// The counters never go back, also not when the gadget is lost again.
std::string NextGadgetName(const GadgetKind& kind);

// The number of the next new form. Records name their form or container
// by number alone, so a form never takes a number a gadget has or will
// get: below the gadget range, the first number from Counter.Window + 1
// (100 while Counter.Window is below 100) that no gadget of a hand-made
// file has; once that reaches the gadget range, the gadget counter's next
// number (CountFormNumber then moves the counter past it). Generated code
// names forms by constant, so the number itself shows nowhere.
int64_t NextFormNumber();
// Counts a new form's number: Counter.Window becomes it and, for a number
// of the gadget range, Counter.Gadget moves past it.
void CountFormNumber(int64_t number);
// Where a new form stands, and its inner size.
constexpr int64_t kNewFormX = 430, kNewFormY = 150, kNewFormWidth = 600, kNewFormHeight = 440;

// Live images of the design have numbers of their own, so the images that
// a project's records name never replace the designer's images (0 to 58)
// or each other. The records keep their Image labels as they are.
constexpr int64_t kObjectImages = 0x10000000;     // + DesignObject.Image
constexpr int64_t kMenuImages = 0x20000000;       // + menu entry Number
constexpr int64_t kToolBarImages = 0x28000000;    // + toolbar button Number
constexpr int64_t kStatusBarImages = 0x30000000;  // + status bar Number
constexpr int64_t kBuilderImages = 0x38000000;    // + n: the bar builders' pictures, one number each
// Where an object's image file is loaded.
inline int64_t ObjectImageNumber(int64_t image) { return kObjectImages + image; }
// The image an object shows when it has no image file: image 0 (the
// default image) for Image 0, else whatever its own number holds.
inline int64_t ObjectImageShown(int64_t image) { return image == 0 ? fixedimage::Default : ObjectImageNumber(image); }

// --- placing new records -------------------------------------------------------------

// Adds an empty record where a new gadget of `parent` (a form, container,
// scroll area or panel) belongs and returns it; on a panel, `item` is the
// tab. On a form: at the end of the list. On a panel tab: after the tab's
// last record and that record's subtree (right after the tab record when
// the tab is empty). In a container or scroll area: after its last direct
// child with that child's subtree, or right after the container. nullptr,
// with the list untouched, when the panel has no record for that tab.
DesignObject* InsertDesignObject(DesignObject* parent, int64_t item);

// A new gadget on a panel tab: when the record right after the panel is the
// tab record of the new gadget's tab, the gadget becomes the first record of
// that tab; when that record is no tab, the gadget goes after the last
// record on the panel with its subtree. Nothing happens for a panel without
// tab records.
void PlaceOnPanelTab(DesignObject* record);

// Moves every splitter behind the whole subtree of the later of its two
// children, walking from the last record to the first. A splitter whose
// children are both missing ends the walk.
void OrderSplittersAfterChildren();

// A form record after the current element: Number, Name and Text
// "Form_" + number, the position and size given, everything else 0.
DesignObject* AddFormRecord(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height);

// The item, tab or column record that AddGadgetItemRecord adds for `gadget`
// (ComboBox, ListView, Tree: an item; Panel: a tab; ListIcon: a column),
// placed after the gadget's last item, tab or column with its subtree.
// `position` gets the new index. nullptr for any other type.
DesignObject* AddItemRecord(DesignObject* gadget, int64_t& position);

// --- removing records ---------------------------------------------------------------

// Removes the form or gadget numbered `number` with its whole subtree, the
// splitters that have a removed gadget as a child, and for a form its
// menu, toolbar and status bar. Returns how many design records went.
int64_t RemoveObjectWithSubtree(int64_t number);

// Removes the child that the property panel lists at `item` (the gadget's
// item, tab or column records in list order, from 0): a panel tab with the
// records placed on it, a ListIcon column, or an item. Then renumbers what
// is left. Returns the Position of the removed child (for the live gadget),
// -1 when none matched.
int64_t RemoveChildItem(DesignObject* gadget, int64_t item);
// Positions and names after a removal: tabs and items 0, 1, ... ("Item" +
// index), columns 1, 2, ... ("Column" + index); a gadget on a panel takes
// the index of the tab record before it. Returns whether any Position or
// Name changed.
bool RenumberChildItems(DesignObject* gadget);

// How many gadget records lie inside the form or gadget numbered `number`,
// at any depth.
int64_t GadgetsInside(int64_t number);
// The question Delete asks before removing `selected`: a gadget by its
// name, a form by its name with the number of gadgets and the bars (menu,
// toolbar, status bar) that go with it.
std::string DeleteQuestion(const DesignObject& selected);

// --- selection ---------------------------------------------------------------------

// The one way product code chooses what the user works on: `record` (a
// form, a gadget, or an item, tab or column, which stands for its gadget
// with that child chosen; nullptr for nothing) becomes SelectedObject (and
// SelectedItem), then the project hears Change::Selected once with
// `record`. The property panel, the object tree and the design forms follow
// in their listeners.
void SelectRecord(DesignObject* record);

// --- edits -------------------------------------------------------------------------

// Watches records through one editing command: when the scope ends and a
// watched record (still in DesignObjects) differs from what it was, the
// project hears Change::Edited once. For commands whose dispatch may or may
// not change anything (a panel field, a click, a window move).
class EditWatch {
 public:
  explicit EditWatch(std::initializer_list<DesignObject*> records);
  ~EditWatch();
  EditWatch(const EditWatch&) = delete;
  EditWatch& operator=(const EditWatch&) = delete;

 private:
  std::vector<std::pair<DesignObject*, std::string>> before_;
  int64_t fonts_;
};

// --- fonts -------------------------------------------------------------------------

// A FontEntry after the current element of FontEntries for the font last
// chosen (BasicUserFont, BasicUserFontSize, FlagUserFontStyle,
// BasicUserFontStyle): Number 260 + Counter.Enum_Font, Name "Font_" +
// (Enum_Font + 1), Owner CurrentForm; then Enum_Font grows by one. The
// caller loads the font.
FontEntry* AddFontRecord();
