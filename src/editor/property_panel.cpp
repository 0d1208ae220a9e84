// Window 5: building it, showing a record, and writing typed fields back.
#include "editor/property_panel.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "codegen/flags.h"
#include "editor/anchors.h"
#include "editor/design_forms.h"
#include "editor/mouse_logic.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/panel_internal.h"
#include "editor/panel_rules.h"
#include "editor/records.h"
#include "model/designer_parts.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/project_changes.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/desktop.h"
#include "platform/dnd.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "platform/xerrors.h"

using namespace panel;

namespace {

// The item, tab or column records of the rows of list 110, in row order.
std::vector<DesignObject*> gChildRows;
// The form or gadget the panel shows (compared, never read: it may be gone).
const DesignObject* gShownObject = nullptr;
// Set while one change event edits X, Y, Width or Height.
bool gGeometryChanged = false;
int64_t gLastEventGadget = -1;
// The geometry field the user types in, and the record it edits: shown
// again, that record leaves the field as typed (geometryField).
int64_t gTypedField = -1;
const DesignObject* gTypedRecord = nullptr;
// The part of the shown caption that lies beyond what the Caption field holds.
std::string gCaptionKept;

// The characters a GTK entry holds: the rest of a longer text is cut.
constexpr int64_t kCaptionFieldChars = 65534;

void setText(int64_t gadget, const std::string& text) { pb::SetGadgetText(gadget, text); }
void setNumber(int64_t gadget, int64_t value) { pb::SetGadgetText(gadget, pb::Str(value)); }

// --- building the window ------------------------------------------------------
// Tabs and labelled gadgets are made without their texts: RetextPropertyPanel
// gives them theirs from its one table once they are built.

void text(int64_t g, int x, int y, int w, int h, const std::string& t, int64_t flags = 0) {
  pb::TextGadget(g, x, y, w, h, t, flags);
}
void field(int64_t g, int x, int y, int w, int h, const std::string& t = "", int64_t flags = 0) {
  pb::StringGadget(g, x, y, w, h, t, flags);
}
void digits(int64_t g, int x, int y, int w, int h) { field(g, x, y, w, h, "0", pb::PB_String_Numeric); }

void buildGeneralTab() {
  text(kIdentLabel, 5, 5, 160, 20, "");
  text(kCaptionLabel, 180, 5, 160, 20, "");
  field(kNameField, 5, 25, 160, 25);
  field(kTextField, 180, 25, 160, 25);
  text(kXLabel, 5, 55, 70, 20, "X", pb::PB_Text_Center);
  text(kYLabel, 90, 55, 70, 20, "Y", pb::PB_Text_Center);
  text(kWidthLabel, 180, 55, 70, 20, "DX", pb::PB_Text_Center);
  text(kHeightLabel, 270, 55, 70, 20, "DY", pb::PB_Text_Center);
  digits(kXField, 5, 75, 70, 25);
  digits(kYField, 90, 75, 70, 25);
  digits(kWidthField, 180, 75, 70, 25);
  digits(kHeightField, 270, 75, 70, 25);
  text(kMinLabel, 100, 105, 50, 20, "", pb::PB_Text_Center);
  text(kMaxLabel, 155, 105, 50, 20, "", pb::PB_Text_Center);
  text(kInnerWidthLabel, 215, 105, 60, 20, "", pb::PB_Text_Center);
  text(kInnerHeightLabel, 280, 105, 60, 20, "", pb::PB_Text_Center);
  for (int64_t g : {kMinLabel, kMaxLabel, kInnerWidthLabel, kInnerHeightLabel}) pb::HideGadget(g, 1);
  pb::CheckBoxGadget(kDisabledBox, 5, 105, 120, 20, "");
  pb::CheckBoxGadget(kInvisibleBox, 5, 125, 120, 20, "");
  text(kSplitterLabel, 135, 125, 145, 25, "", pb::PB_Text_Right);
  text(kColumnWidthLabel, 135, 125, 145, 25, "", pb::PB_Text_Right);
  digits(kMinField, 100, 120, 50, 25);
  digits(kMaxField, 155, 120, 50, 25);
  digits(kAttribute1Field, 280, 120, 60, 25);
  digits(kAttribute2Field, 280, 120, 60, 25);
  for (int64_t g : {kSplitterLabel, kColumnWidthLabel, kMinField, kMaxField, kAttribute1Field, kAttribute2Field})
    pb::HideGadget(g, 1);
  pb::ListIconGadget(kFlagList, 5, 150, 335, 150, "", 180, pb::PB_ListIcon_CheckBoxes);
}

void buildItemsTab() {
  text(kItemTextLabel, 5, 5, 335, 20, "");
  field(kItemTextField, 5, 25, 335, 25);
  text(kItemWidthLabel, 5, 55, 120, 20, "");
  text(kItemSublevelLabel, 5, 55, 120, 20, "");
  pb::HideGadget(kItemSublevelLabel, 1);
  text(kItemImageLabel, 160, 55, 120, 20, "");
  digits(kItemAttributeField, 5, 75, 145, 25);
  field(kItemImageField, 160, 75, 145, 25, "", pb::PB_String_ReadOnly);
  pb::ButtonGadget(kItemImageButton, 310, 75, 30, 25, "[..]");
  pb::ListIconGadget(kChildList, 5, 110, 335, 155, "", 270);
  pb::ButtonGadget(kAddItemButton, 5, 270, 80, 25, "");
  pb::ButtonGadget(kDeleteItemButton, 90, 270, 80, 25, "");
}

void buildImagesTab() {
  text(kBackgroundLabel, 5, 10, 200, 25, "");
  pb::DisableGadget(kBackgroundLabel, 1);
  pb::ButtonGadget(kBackgroundDeleteButton, 205, 5, 80, 25, "");
  pb::ButtonGadget(kBackgroundButton, 290, 5, 50, 25, "[..]");
  pb::DisableGadget(kBackgroundButton, 1);
  field(kBackgroundField, 5, 30, 335, 25);
  pb::DisableGadget(kBackgroundField, 1);
  text(kImage1Label, 5, 60, 280, 25, "");
  pb::ButtonGadget(kImage1Button, 290, 55, 50, 25, "[..]");
  field(kImage1Field, 5, 80, 335, 25);
  text(kImage2Label, 5, 110, 280, 25, "");
  pb::ButtonGadget(kImage2Button, 290, 105, 50, 25, "[..]");
  field(kImage2Field, 5, 130, 335, 25);
  pb::ButtonGadget(kNewFontButton, 5, 180, 155, 25, "");
  pb::ButtonGadget(kCancelFontButton, 180, 180, 160, 25, "");
  text(kLoadedFontLabel, 5, 215, 165, 25, "");
  pb::ButtonGadget(kSelectFontButton, 180, 205, 160, 25, "");
  pb::ComboBoxGadget(kFontCombo, 5, 230, 335, 25, pb::PB_ComboBox_Editable);
}

void buildExtraTab() {
  text(kToolTipLabel, 5, 5, 285, 20, "");
  field(kToolTipField, 5, 25, 335, 25);
  text(kPathLabel, 5, 60, 285, 20, "");
  field(kPathField, 5, 80, 335, 25);
  pb::FrameGadget(kAnchorFrame, 5, 130, 335, 150, "");
  pb::CheckBoxGadget(kAnchorTopLeft, 75, 165, 25, 20, "");
  pb::SetGadgetState(kAnchorTopLeft, 1);
  pb::CheckBoxGadget(kAnchorTopRight, 240, 165, 25, 20, "");
  pb::CheckBoxGadget(kAnchorBottomLeft, 75, 235, 25, 20, "");
  pb::CheckBoxGadget(kAnchorBottomRight, 240, 235, 25, 20, "");
  pb::CanvasGadget(kUpdateFormCanvas, 93, 186, 152, 50, pb::PB_Canvas_Border);
}

constexpr int kColourLabelY[kColourSlots] = {10, 45, 80, 150, 220, 255};

void buildColoursTab() {
  for (int i = 0; i < kColourSlots; ++i) {
    // Wider than the 150 pixels of the original layout, up to the field, so
    // "Foreground Text Colour" fits the toolkit's font on one line.
    text(kColourLabels[i], 5, kColourLabelY[i], 200, 20, "");
    field(kColourFields[i], 210, kColourLabelY[i], 130, 20);
    pb::EnableGadgetDrop(kColourFields[i], pb::PB_Drop_Text, pb::PB_Drag_Copy);
  }
}

// BuildFlagText's refill of list 101: one row per FlagTable entry, ticked
// when its bits meet the record's flags.
void refillFlagList(int64_t flags) {
  if (!pb::IsGadget(kFlagList)) return;
  pb::SetGadgetState(kFlagList, -1);  // clearing a selected row would read as a change
  pb::ClearGadgetItems(kFlagList);
  int64_t row = 0;
  for (const FlagEntry& e : FlagTable) {
    pb::AddGadgetItem(kFlagList, -1, e.Name);
    if (e.Value & flags) pb::SetGadgetItemState(kFlagList, row, pb::PB_ListIcon_Checked);
    ++row;
  }
}

// --- showing a record ---------------------------------------------------------

void showNothing() {
  gCaptionKept.clear();
  for (int64_t g = kNameField; g <= kFlagList; ++g) pb::DisableGadget(g, 1);
  for (int64_t g : {kToolTipField, kPathField}) pb::DisableGadget(g, 1);
  for (int64_t g = kImage1Label; g <= kImage2Button; ++g) pb::DisableGadget(g, 1);
  for (int64_t g = kAnchorTopLeft; g <= kAnchorBottomRight; ++g) {
    pb::DisableGadget(g, 1);
    pb::SetGadgetState(g, 0);
  }
  for (int i = 0; i < kColourSlots; ++i) {
    pb::DisableGadget(kColourLabels[i], 1);
    pb::DisableGadget(kColourFields[i], 1);
    setText(kColourFields[i], "");
  }
  for (int64_t g : {kNameField, kTextField, kToolTipField, kPathField, kImage1Field, kImage2Field, kBackgroundField})
    setText(g, "");
  for (int64_t g = kXField; g <= kAttribute2Field; ++g) setText(g, "0");
}

// The fields of the Extra tab that the General tab's record fills.
void showExtra(const DesignObject& o, const PanelLayout& l) {
  for (int64_t g : {kToolTipField, kPathField}) pb::DisableGadget(g, 0);
  EnableGadget(kPathLabel, l.PathEnabled);
  EnableGadget(kPathField, l.PathEnabled);
  setText(kPathField, l.PathEnabled ? o.Path : "");
  setText(kToolTipField, o.ToolTip);
}

// The value of a geometry field in the record.
int64_t geometryOf(const DesignObject& o, int64_t field) {
  switch (field) {
    case kXField: return o.X;
    case kYField: return o.Y;
    case kWidthField: return o.Width;
    default: return o.Height;
  }
}

// The record shown again while the user types in one of its geometry
// fields (a size report of its window, a re-layout): that field keeps what
// is typed and where the caret stands; it shows the value used when it is
// left (showValueUsed).
void showGeometry(const DesignObject& o) {
  const bool typing = gTypedRecord == &o && pb::GetActiveGadget() == gTypedField;
  for (int64_t g : {kXField, kYField, kWidthField, kHeightField})
    if (!typing || g != gTypedField) setNumber(g, geometryOf(o, g));
}

// The field shows the caption's beginning when it is longer than the field
// holds; the rest is kept aside and stays the record's (applyText).
void showCaption(const DesignObject& o, bool enabled) {
  CaptionInField c = SplitCaption(enabled ? o.Text : std::string(), kCaptionFieldChars);
  gCaptionKept = std::move(c.Kept);
  setText(kTextField, c.Shown);
}

void showGeneral(const DesignObject& o, const PanelLayout& l) {
  for (int64_t g = kNameField; g <= kFlagList; ++g) pb::DisableGadget(g, 0);
  setText(kNameField, o.Name);
  EnableGadget(kCaptionLabel, l.CaptionEnabled);
  EnableGadget(kTextField, l.CaptionEnabled);
  showCaption(o, l.CaptionEnabled);
  showExtra(o, l);
  showGeometry(o);
  pb::SetGadgetState(kDisabledBox, o.Disabled ? 1 : 0);
  pb::SetGadgetState(kInvisibleBox, o.Hidden ? 1 : 0);

  for (int64_t g : {kMinLabel, kMaxLabel, kMinField, kMaxField}) ShowGadget(g, l.MinMaxShown);
  setText(kMinField, l.MinMaxShown ? pb::Str(o.Min) : "");
  setText(kMaxField, l.MinMaxShown ? pb::Str(o.Max) : "");

  ShowGadget(kInnerWidthLabel, l.InnerWidthLabel);
  ShowGadget(kInnerHeightLabel, l.InnerHeightLabel);
  ShowGadget(kSplitterLabel, l.SplitterLabel);
  ShowGadget(kColumnWidthLabel, l.ColumnWidthLabel);
  // A scroll area shows both inner sizes: the width field stands under its
  // own label, the other attribute fields where the table puts them.
  pb::ResizeGadget(kAttribute1Field, l.InnerWidthLabel ? 215 : 280, 120, 60, 25);
  ShowGadget(kAttribute1Field, l.Attribute1Shown);
  ShowGadget(kAttribute2Field, l.Attribute2Shown);
  setText(kAttribute1Field, l.Attribute1Shown ? pb::Str(o.Attribute1) : "");
  setText(kAttribute2Field, l.Attribute2Shown ? pb::Str(o.Attribute2) : "");
}

void showImages(const DesignObject& o, const PanelLayout& l) {
  if (l.ImageEnabled) {
    for (int64_t g = kImage1Label; g <= kImage1Button; ++g) pb::DisableGadget(g, 0);
    setText(kImage1Field, o.ImageFile);
  } else {
    for (int64_t g = kImage1Label; g <= kImage2Button; ++g) pb::DisableGadget(g, 1);
    setText(kImage1Field, "");
    setText(kImage2Field, "");
  }
  // The second image row has no use yet.
  for (int64_t g = kImage2Label; g <= kImage2Button; ++g) pb::DisableGadget(g, 1);
  setText(kBackgroundField, o.Kind == KindForm ? o.ImageFile : "");
}

void showAnchorsAndColours(const DesignObject& o, const PanelLayout& l) {
  for (int i = 0; i < 4; ++i) {
    pb::DisableGadget(kAnchorTopLeft + i, 0);
    pb::SetGadgetState(kAnchorTopLeft + i, l.Anchors[static_cast<size_t>(i)] ? 1 : 0);
  }
  for (int i = 0; i < kColourSlots; ++i) {
    const bool on = (l.Colours & ColourBit(static_cast<ColourSlot>(i))) != 0;
    EnableGadget(kColourLabels[i], on);
    EnableGadget(kColourFields[i], on);
    setText(kColourFields[i], l.ColoursShown ? o.*kColourMembers[i] : "");
    setText(kColourLabels[i], Lng[l.ColourLabelSlots[i]]);
  }
}

// --- list 110 -----------------------------------------------------------------

bool listsChildren(const DesignObject* object) {
  return object && object->Kind == KindGadget && ItemsOf(object->Type) != ItemWay::NoItems;
}

// The items, tabs or columns of a gadget that list 110 shows, in list order.
std::vector<DesignObject*> childRowsOf(const DesignObject* object) {
  std::vector<DesignObject*> rows;
  if (!listsChildren(object)) return rows;
  for (DesignObject& r : DesignObjects)
    if (r.Parent == object->Number && (r.Kind == KindItem || r.Kind == KindColumn)) rows.push_back(&r);
  return rows;
}

std::string childRowText(const DesignObject& r) { return r.Name + " - " + r.Text; }

// Lists the items, tabs or columns of a gadget record in list 110.
void FillChildItemList(DesignObject* object) {
  gChildRows.clear();
  if (!pb::IsWindow(kWindow)) {
    SelectedItem = nullptr;
    return;
  }
  pb::SetGadgetState(kChildList, -1);
  pb::ClearGadgetItems(kChildList);
  EnableGadget(kChildList, listsChildren(object));
  ShowItemProperties(nullptr);
  gChildRows = childRowsOf(object);
  for (const DesignObject* r : gChildRows) pb::AddGadgetItem(kChildList, -1, childRowText(*r));
}

// --- the tabs after General ---------------------------------------------------

// Only the General tab is built with the window, which start-up shows; the
// other four are built when one of them is first shown or a change event
// comes. Until then the panel's commands pass over their missing gadgets,
// and the tabs, once built, show what they would have shown had they been
// there: the selection, its item, the fonts of a loaded project.
bool gLaterTabsBuilt = false;

struct LaterTab {
  int64_t Tab;
  void (*Build)();
};
constexpr LaterTab kLaterTabs[] = {{kTabItems, buildItemsTab},
                                   {kTabImages, buildImagesTab},
                                   {kTabExtra, buildExtraTab},
                                   {kTabColours, buildColoursTab}};

void showLaterTabs(DesignObject* o) {
  DesignObject* const item = SelectedItem;
  ListProjectFonts();
  if (!o) {
    showNothing();
    FillChildItemList(nullptr);
    return;
  }
  const PanelLayout l = LayoutFor(o);
  showExtra(*o, l);
  showImages(*o, l);
  showAnchorsAndColours(*o, l);
  FillChildItemList(o);
  if (item && IsDesignObject(item)) ShowItemProperties(item);
}

void buildLaterTabs() {
  if (gLaterTabsBuilt || !pb::IsWindow(kWindow) || !pb::IsGadget(kPanel)) return;
  gLaterTabsBuilt = true;
  for (const LaterTab& t : kLaterTabs) {
    if (!pb::OpenGadgetList(kPanel, t.Tab)) continue;
    t.Build();
    pb::CloseGadgetList();
  }
  RetextPropertyPanel();  // before the layout that fits the buttons to their texts
  DrawUpdateFormButton();
  showLaterTabs(SelectedObject);
}

void buildLaterTabsWhenShown(GtkNotebook*, gpointer, guint tab, gpointer) {
  if (tab != kTabGeneral) buildLaterTabs();
}

// --- writing a field back -----------------------------------------------------

// The text of a text field as a property may hold it. A TAB or line break
// that came in by pasting or dropping is taken out of the field too.
std::string fieldText(int64_t gadget) {
  const std::string raw = pb::GetGadgetText(gadget);
  std::string clean = CleanPropertyText(raw);
  if (clean != raw) setText(gadget, clean);
  return clean;
}

std::string& pendingName(int child) { return child == 1 ? PendingChild1Name : PendingChild2Name; }
std::string& pendingText(int child) { return child == 1 ? PendingChild1Text : PendingChild2Text; }
int64_t& pendingFlags(int child) { return child == 1 ? PendingChild1Flags : PendingChild2Flags; }

// The field keeps what the user types; the record takes it as a valid,
// unique name, which the tree shows at once and the field when shown again.
void applyName(DesignObject& o, const SplitterContext& sc) {
  o.Name = NameFromField(fieldText(kNameField), o, GlobalNamedLists());
  if (sc.Child) {
    pendingName(sc.Child) = "#" + o.Name;
    // The splitter names its children by constant; it follows the rename at
    // once, so its saved line and generated code never name a lost constant.
    (sc.Child == 1 ? sc.Splitter->Child1Name : sc.Splitter->Child2Name) = "#" + o.Name;
  }
}

void applyText(DesignObject& o, const SplitterContext& sc) {
  o.Text = fieldText(kTextField) + gCaptionKept;
  if (o.Kind == KindForm) {
    if (!sc.Child) pb::SetWindowTitle(o.Number, o.Text);
    return;
  }
  if (o.Kind == KindGadget && ItemsOf(o.Type) == ItemWay::ListIcon) {
    pb::SetGadgetItemText(o.Number, -1, o.Text, 0);  // item -1: the column title
    return;
  }
  pb::SetGadgetText(o.Number, o.Text);
  if (sc.Child) pendingText(sc.Child) = o.Text;
}

void rebuildFormsAfterFlagChange() {
  for (DesignObject& f : DesignObjects)
    if (f.Kind == KindForm) pb::HideWindow(f.Number, 1);
  if (!MenuEntries.empty()) {
    for (DesignObject& f : DesignObjects) {
      if (f.Kind != KindForm) continue;
      for (BarEntry& m : MenuEntries) {
        if (m.Kind != BarMenu || m.Owner != f.Number) continue;
        CurrentMenu = m.Number;
        if (pb::IsMenu(CurrentMenu)) pb::FreeMenu(CurrentMenu);
      }
    }
  }
  RefreshAll();
  BuildFlagText(SelectedObject);
  BuildAllDesignBars();
  for (DesignObject& f : DesignObjects)
    if (f.Kind == KindForm) pb::HideWindow(f.Number, 0);
}

// Whether FlagTable, and so list 101, holds the flags of `o`: every
// rebuild of the design lists the flags of the record built last.
bool flagTableDescribes(const DesignObject& o) {
  const auto names = FlagNamesFor(o.Kind, o.Type);
  if (pb::ListSize(FlagTable) != static_cast<int64_t>(names.size())) return false;
  auto n = names.begin();
  for (const FlagEntry& e : FlagTable) {
    if (e.Name != n->Name || e.Value != n->Value) return false;
    ++n;
  }
  return true;
}

void applyFlag(DesignObject& o, const SplitterContext& sc) {
  if (!flagTableDescribes(o)) {
    // The list showed another record's flags: a row there is no bit of
    // this one. Show this record's flags instead of changing any.
    BuildFlagText(&o);
    return;
  }
  const int64_t row = pb::GetGadgetState(kFlagList);
  if (row < 0) return;
  const FlagEntry* entry = pb::SelectElement(FlagTable, row);
  if (!entry) return;
  const bool ticked = (pb::GetGadgetItemState(kFlagList, row) & pb::PB_ListIcon_Checked) != 0;
  const int64_t flags = ticked ? (o.Flags | entry->Value) : (o.Flags & ~entry->Value);
  // Choosing a row without changing its box changes nothing to rebuild.
  if (flags == o.Flags) return;
  o.Flags = flags;
  if (sc.Child) {
    pendingFlags(sc.Child) = o.Flags;
    RecreateGadget(sc.Splitter);
  } else if (o.Kind == KindForm) {
    rebuildFormsAfterFlagChange();
  } else {
    RecreateGadget(&o);
    BuildFlagText(&o);
  }
}

// An item, tab or column changed: the panel's list and the tree hear it
// from its gadget.
void announceItemEdit(DesignObject& item) { ProjectChanged(Change::ItemsChanged, OwnerOfItem(item)); }

void applyItemText() {
  DesignObject* item = SelectedItem;
  if (!IsDesignObject(item)) return;
  const std::string text = fieldText(kItemTextField);
  if (text == item->Text) return;
  item->Text = text;
  if (item->Kind == KindItem)
    pb::SetGadgetItemText(item->Number, item->Position, item->Text);
  else if (item->Kind == KindColumn)
    pb::SetGadgetItemText(item->Number, -1, item->Text, item->Position);
  announceItemEdit(*item);
}

void applyItemAttribute() {
  DesignObject* item = SelectedItem;
  if (!IsDesignObject(item)) return;
  const int64_t v = pb::Val(pb::GetGadgetText(kItemAttributeField));
  if (v == 0 || v == item->Attribute1) return;
  item->Attribute1 = v;
  RefreshLiveAttributes(*item);
  announceItemEdit(*item);
}

// A row of list 110 chosen: its item is the selection (the tree follows).
void chooseChildRow() {
  const int64_t row = pb::GetGadgetState(kChildList);
  if (row < 0 || row >= static_cast<int64_t>(gChildRows.size())) return;
  DesignObject* item = gChildRows[static_cast<size_t>(row)];
  if (IsDesignObject(item))
    SelectRecord(item);
  else
    ShowItemProperties(nullptr);
  pb::SetActiveGadget(kItemTextField);
}

// The largest width or height a record may take: a form's window with its
// frame fits the screen where it stands (a larger one the window manager
// moves, partly off the screen, and its record would take that place), a
// gadget what the toolkit holds.
int64_t largestSize(const DesignObject& o, bool width) {
  if (o.Kind != KindForm || !pb::IsWindow(o.Number) || pb::ExamineDesktops() <= 0) return pb::kMaxLiveSize;
  const int64_t n = o.Number;
  const int64_t screenEnd = width ? pb::DesktopX(0) + pb::DesktopWidth(0) : pb::DesktopY(0) + pb::DesktopHeight(0);
  const int64_t frame = width ? pb::WindowWidth(n, pb::PB_Window_FrameCoordinate) - pb::WindowWidth(n)
                              : pb::WindowHeight(n, pb::PB_Window_FrameCoordinate) - pb::WindowHeight(n);
  const int64_t at = width ? pb::WindowX(n) : pb::WindowY(n);
  return std::min(screenEnd - at - frame, pb::kMaxLiveSize);
}

// Fields that only the plain variant applies: a splitter sizes its children.
void applyGeometry(DesignObject& o, int64_t gadget, const SplitterContext& sc) {
  gTypedField = gadget;
  gTypedRecord = &o;
  if (sc.Child) return;
  const std::string t = pb::GetGadgetText(gadget);
  switch (gadget) {
    case kXField: o.X = pb::Val(t); break;
    case kYField: o.Y = pb::Val(t); break;
    case kWidthField: o.Width = SizeFromField(t, largestSize(o, true)); break;
    default: o.Height = SizeFromField(t, largestSize(o, false)); break;
  }
  // A gadget placed by the user: its anchors count from here.
  if (o.Kind == KindGadget) mouse::RebaseAnchor(o);
  gGeometryChanged = true;
}

// Leaving a field: the Ident field shows the name the record keeps
// (cleaned and made unique while the user typed); a geometry field shows
// the value the record took (a size raised to the smallest or lowered to
// the largest, a splitter child's own), not what was typed; the Caption
// field shows a caption shortened there whole when it fits now.
void showValueUsed(int64_t gadget) {
  if (!SelectedObject) return;
  switch (gadget) {
    case kNameField:
      if (pb::GetGadgetText(kNameField) != SelectedObject->Name) setText(kNameField, SelectedObject->Name);
      return;
    case kTextField:
      if (!gCaptionKept.empty()) showCaption(*SelectedObject, true);
      return;
    default: break;
  }
  if (gadget != gTypedField) return;
  if (SelectedObject == gTypedRecord) setNumber(gadget, geometryOf(*SelectedObject, gadget));
  gTypedField = -1;
  gTypedRecord = nullptr;
}

void dispatchField(DesignObject& o, int64_t gadget, const SplitterContext& sc) {
  const bool gadgetRecord = o.Kind == KindGadget;
  switch (gadget) {
    case kNameField: applyName(o, sc); return;
    case kTextField: applyText(o, sc); return;
    case kXField:
    case kYField:
    case kWidthField:
    case kHeightField: applyGeometry(o, gadget, sc); return;
    case kFlagList: applyFlag(o, sc); return;
    // The record takes the number; its live gadget follows as its kind's
    // row says.
    case kMinField: o.Min = pb::Val(pb::GetGadgetText(kMinField)); break;
    case kMaxField: o.Max = pb::Val(pb::GetGadgetText(kMaxField)); break;
    case kAttribute1Field: o.Attribute1 = pb::Val(pb::GetGadgetText(kAttribute1Field)); break;
    case kAttribute2Field: o.Attribute2 = pb::Val(pb::GetGadgetText(kAttribute2Field)); break;
    case kToolTipField: o.ToolTip = fieldText(kToolTipField); return;  // the live tooltip follows at the next rebuild
    case kFontCombo: return;
    case kPathField: o.Path = fieldText(kPathField); return;
    case kItemTextField: applyItemText(); return;
    case kItemAttributeField: applyItemAttribute(); return;
    case kChildList: chooseChildRow(); return;
    default:
      // Typing into the selected design gadget itself: the panel shows its text.
      if (gadgetRecord && gadget == o.Number) setText(kTextField, pb::GetGadgetText(o.Number));
      return;
  }
  RefreshLiveAttributes(o);
}

void closingSteps(DesignObject& o) {
  if (pb::IsGadget(kPanel)) {
    if (CallPartOr(Parts().colourTabStep, false, pb::GetGadgetState(kPanel) == kTabColours))
      pb::SetGadgetState(kPanel, kTabGeneral);
  }
  const bool form = o.Kind == KindForm;
  for (int64_t g : {kBackgroundLabel, kBackgroundButton, kBackgroundField}) EnableGadget(g, form);
  if (!gGeometryChanged) return;
  if (form) {
    pb::ResizeWindow(o.Number, o.X, o.Y, o.Width, o.Height);
    // Its anchored gadgets follow the typed size now, not when (or whether)
    // the window manager reports the window's new size.
    RelayoutFormGadgets(o.Number);
  } else {
    pb::ResizeGadget(o.Number, o.X, o.Y, o.Width, o.Height);
  }
}

}  // namespace

// --- shared with the click handler --------------------------------------------

namespace panel {

void NoteEventGadget(int64_t gadget) { gLastEventGadget = gadget; }
void EnableGadget(int64_t gadget, bool enabled) { pb::DisableGadget(gadget, enabled ? 0 : 1); }
void ShowGadget(int64_t gadget, bool shown) { pb::HideGadget(gadget, shown ? 0 : 1); }

SplitterContext PrepareSplitterData(DesignObject* selected, bool click) {
  SplitterContext sc;
  for (DesignObject& s : DesignObjects) {
    if (s.Type != pb::PB_GadgetType_Splitter || s.Kind != KindGadget) continue;
    if (s.Child1 != selected->Number && s.Child2 != selected->Number) continue;
    PendingChild1 = s.Child1;
    PendingChild2 = s.Child2;
    PendingChild1Name = s.Child1Name;
    PendingChild2Name = s.Child2Name;
    PendingChild1Text = s.Child1Text;
    PendingChild2Text = s.Child2Text;
    PendingChild1Flags = s.Child1Flags;
    PendingChild2Flags = s.Child2Flags;
    sc.Splitter = &s;
  }
  if (selected->Kind == KindGadget && selected->Type == pb::PB_GadgetType_Splitter && pb::IsGadget(selected->Number)) {
    const int64_t first = pb::GetGadgetAttribute(selected->Number, pb::PB_Splitter_FirstGadget);
    const int64_t second = pb::GetGadgetAttribute(selected->Number, pb::PB_Splitter_SecondGadget);
    for (DesignObject& r : DesignObjects) {
      if (r.Number == first && (!click || PendingChild1ImageFile.empty())) PendingChild1ImageFile = r.ImageFile;
      if (r.Number == second && (!click || PendingChild2ImageFile.empty())) PendingChild2ImageFile = r.ImageFile;
    }
  }
  // Which child the selection is, judged by the splitter found now: numbers
  // left pending from an earlier event never make a plain gadget a child.
  if (sc.Splitter) {
    if (sc.Splitter->Child1 == selected->Number)
      sc.Child = 1;
    else
      sc.Child = 2;
  }
  return sc;
}

}  // namespace panel

// --- the interface ------------------------------------------------------------

int64_t OpenPropertiesWindow(int64_t parent) {
  const int64_t x = pb::WindowX(parent), y = pb::WindowY(parent) + pb::MenuHeight() + 342;
  if (!pb::OpenWindow(kWindow, x, y, 350, 335, Lng[txt::Properties], pb::PB_Window_SystemMenu, pb::WindowID(parent)))
    return 0;
  pb::PanelGadget(kPanel, 0, 0, 350, 335);
  pb::AddGadgetItem(kPanel, -1, "");
  buildGeneralTab();
  for (int64_t tab = kTabItems; tab <= kTabColours; ++tab) pb::AddGadgetItem(kPanel, -1, "");
  pb::CloseGadgetList();
  RetextPropertyPanel();
  SetFlagListRefill(refillFlagList);
  gLaterTabsBuilt = false;
  gTypedField = -1;
  gTypedRecord = nullptr;
  gCaptionKept.clear();
  // Connected after the tabs were added: adding the first one shows it.
  GtkWidget* tabs = pb::GadgetID(kPanel);
  if (tabs && GTK_IS_NOTEBOOK(tabs))
    g_signal_connect(tabs, "switch-page", G_CALLBACK(buildLaterTabsWhenShown), nullptr);
  return 0;
}

int64_t ShowObjectProperties(DesignObject* object) {
  SelectedObject = object;
  gShownObject = object;
  if (!pb::IsWindow(kWindow)) return 0;
  if (!object) {
    showNothing();
    FillChildItemList(nullptr);
    BuildFlagText(nullptr);
    return 0;
  }
  const PanelLayout l = LayoutFor(object);
  showGeneral(*object, l);
  showImages(*object, l);
  showAnchorsAndColours(*object, l);
  FillChildItemList(object);
  BuildFlagText(object);
  return 0;
}

int64_t ShowItemProperties(DesignObject* item) {
  SelectedItem = item;
  if (!pb::IsWindow(kWindow)) return 0;
  if (!item) {
    for (int64_t g = kItemTextField; g <= kItemImageButton; ++g) pb::DisableGadget(g, 1);
    setText(kItemTextField, "");
    setText(kItemAttributeField, "0");
    setText(kItemImageField, "0");
    return 0;
  }
  const bool treeItem = ItemsOf(item->Type) == ItemWay::TreeRows;
  pb::DisableGadget(kItemTextField, 0);
  ShowGadget(kItemWidthLabel, !treeItem);
  ShowGadget(kItemSublevelLabel, treeItem);
  for (int64_t g : {kItemAttributeField, kItemImageField, kItemImageButton}) pb::DisableGadget(g, 0);
  setText(kItemTextField, item->Text);
  setNumber(kItemAttributeField, item->Attribute1);
  setNumber(kItemImageField, item->Image);
  return 0;
}

namespace panel {

void RefreshChildItemList(DesignObject* gadget) {
  if (!pb::IsWindow(kWindow)) return;
  const std::vector<DesignObject*> rows = childRowsOf(gadget);
  if (rows != gChildRows) {
    FillChildItemList(gadget);
    return;
  }
  // The same items: their texts in place, the chosen row and its fields kept.
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto row = static_cast<int64_t>(i);
    if (pb::GetGadgetItemText(kChildList, row) != childRowText(*rows[i]))
      pb::SetGadgetItemText(kChildList, row, childRowText(*rows[i]));
  }
}

void ShowSelection(DesignObject* record) {
  if (!record || (record->Kind != KindItem && record->Kind != KindColumn)) {
    ShowObjectProperties(record);
    return;
  }
  // An item, tab or column: its gadget, with the child chosen in list 110.
  // The gadget shown already keeps its list (a refill would read as the
  // user choosing a row).
  DesignObject* owner = OwnerOfItem(*record);
  if (owner != gShownObject || !pb::IsWindow(kWindow)) ShowObjectProperties(owner);
  ShowItemProperties(record);
  const auto row = std::find(gChildRows.begin(), gChildRows.end(), record);
  if (row != gChildRows.end() && pb::IsGadget(kChildList)) {
    const auto index = static_cast<int64_t>(row - gChildRows.begin());
    if (pb::GetGadgetState(kChildList) != index) pb::SetGadgetState(kChildList, index);
  }
}

void ListProjectFonts(int64_t chosenRow) {
  if (!pb::IsGadget(kFontCombo)) return;
  pb::ClearGadgetItems(kFontCombo);
  for (const FontEntry& f : FontEntries) pb::AddGadgetItem(kFontCombo, -1, FontRowText(f));
  if (!FontEntries.empty()) pb::SetGadgetState(kFontCombo, chosenRow);
}

}  // namespace panel

int64_t PropertyFieldLeft(int64_t gadget) {
  if (pb::IsGadget(gadget)) showValueUsed(gadget);
  return 0;
}

int64_t IsPropertyFieldActive(int64_t gadget) {
  const int64_t active = pb::GetActiveGadget();
  return (active == gadget || active == gLastEventGadget) ? 1 : 0;
}

int64_t ApplyPropertyField(int64_t gadget) {
  // The tree's row moved by the keys: the panel and the forms follow.
  if (gadget == kTree) return ChooseTreeRow();
  // What a change does to the later tabs (their enabled fields) needs them.
  buildLaterTabs();
  NoteEventGadget(gadget);
  DesignObject* o = SelectedObject;
  if (!o) return 0;
  gGeometryChanged = false;
  const SplitterContext sc = PrepareSplitterData(o, false);
  if (sc.Child == 1 && !o->ImageFile.empty()) PendingChild1ImageFile = o->ImageFile;
  if (sc.Child == 2 && !o->ImageFile.empty()) PendingChild2ImageFile = o->ImageFile;
  const EditWatch watch{o, sc.Splitter};
  if (IsPropertyFieldActive(gadget)) dispatchField(*o, gadget, sc);
  // A rebuild in the dispatch may have changed the selection.
  if (SelectedObject) closingSteps(*SelectedObject);
  return 0;
}
