// Drag starts and drops: toolbox kinds, object-tree rows and colours.
#include "editor/drag_drop.h"

#include "editor/anchors.h"
#include "editor/design_forms.h"
#include "editor/gadget_selector.h"
#include "editor/mouse_editing.h"
#include "editor/mouse_logic.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "editor/records.h"
#include "editor/toolbox_gadgets.h"
#include "editor/tree_gadgets.h"
#include "platform/dnd.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/windows.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/project_changes.h"
#include "model/text_slots.h"

int64_t TreeDragSource = -1;
int64_t TreeDropTarget = 0;

namespace {

// A splitter needs a form and two gadgets.
constexpr int64_t kSplitterMinimumRecords = 3;

// --- toolbox ----------------------------------------------------------------------

// The kind index of a toolbox entry, -1 for any other gadget.
int64_t toolboxKind(int64_t gadget) {
  const int64_t count = pb::ListSize(GadgetKinds);
  if (gadget < FirstToolboxGadget || gadget >= FirstToolboxGadget + count) return -1;
  if (pb::GadgetWindow(gadget) != GadgetsWindow) return -1;
  const int64_t index = pb::GetGadgetData(gadget);
  return index >= 0 && index < count ? index : -1;
}

GadgetKind* kindAt(int64_t index) {
  int64_t i = 0;
  for (GadgetKind& k : GadgetKinds)
    if (i++ == index) return &k;
  return nullptr;
}

void toolboxDragStart(int64_t index) {
  GadgetKind* kind = kindAt(index);
  if (!kind) return;
  if (kind->Type == pb::PB_GadgetType_Splitter) {
    SplitterKindText = mouse::KindDragText(index);
    if (SplitterArmed()) {
      StartSplitterDrag();
      return;
    }
    ForgetPendingChildren();
    if (pb::ListSize(DesignObjects) < kSplitterMinimumRecords) {
      pb::MessageRequester(Lng[txt::Information], Lng[txt::PlaceTwoGadgets]);
      return;
    }
    OpenGadgetSelector();
    return;
  }
  DisarmSplitter();
  ForgetPendingChildren();
  pb::DragText(mouse::KindDragText(index), pb::PB_Drag_Copy);
}

// --- object tree --------------------------------------------------------------------

void treeDragStart() {
  TreeDragSource = pb::GetGadgetState(ObjectTree);
  const int64_t rows = pb::CountGadgetItems(ObjectTree);
  const bool hasNext = TreeDragSource >= 0 && TreeDragSource + 1 < rows;
  const int64_t level =
      TreeDragSource >= 0 ? pb::GetGadgetItemAttribute(ObjectTree, TreeDragSource, pb::PB_Tree_SubLevel) : -1;
  const int64_t next = hasNext ? pb::GetGadgetItemAttribute(ObjectTree, TreeDragSource + 1, pb::PB_Tree_SubLevel) : 0;
  switch (mouse::TreeDragKind(TreeRecordAt(TreeDragSource), level, next, hasNext)) {
    case mouse::TreeDragStart::Splitter: pb::MessageRequester(Lng[txt::ChangeOrder], Lng[txt::CannotMoveGadget]); break;
    case mouse::TreeDragStart::Move: pb::DragPrivate(dragtype::TreeItem, pb::PB_Drag_Move); break;
    case mouse::TreeDragStart::Refused:
      // Shown, but no drop takes it.
      pb::DragPrivate(dragtype::TreeItem, pb::PB_Drag_Link);
      break;
  }
}

void treeDrop() {
  TreeDropTarget = pb::GetGadgetState(ObjectTree);
  if (TreeDropTarget < 0) return;
  DesignObject* moved = nullptr;
  if (TreeDragSource >= 0 && TreeDragSource != TreeDropTarget) {
    DesignObject* source = TreeRecordAt(TreeDragSource);
    DesignObject* target = TreeRecordAt(TreeDropTarget);
    const bool last = TreeDropTarget == pb::CountGadgetItems(ObjectTree) - 1;
    if (mouse::ReorderTreeRecords(source, target, last)) moved = source;
  }
  if (moved)
    ProjectChanged(Change::Moved, moved);
  else
    RefreshObjectTree();
  const int64_t row = moved ? TreeRowOf(moved) : TreeDropTarget;
  if (row >= 0) {
    TreeSelectedRow = row;
    pb::SetGadgetItemState(ObjectTree, row, pb::PB_Tree_Selected | pb::PB_Tree_Expanded);
  }
}

// --- new gadgets ----------------------------------------------------------------------

// A point that CreateGadgetFromType, centring the gadget on it, turns into a
// top-left corner on the grid.
void snapDropPoint(const GadgetKind& kind, int64_t& x, int64_t& y) {
  if (Grid.GridOn == 0) return;
  const int64_t halfW = kind.Template.Width / 2, halfH = kind.Template.Height / 2;
  x = mouse::SnapDown(std::max<int64_t>(x - halfW, 0), Grid.GridX) + halfW;
  y = mouse::SnapDown(std::max<int64_t>(y - halfH, 0), Grid.GridY) + halfH;
}

// Makes the kind's gadget in `parent` at the pointer. A splitter goes where
// its two children are, whatever it was dropped on.
DesignObject* dropKind(DesignObject* parent, int64_t index, int64_t level, int64_t tab) {
  GadgetKind* row = kindAt(index);
  if (!row || !parent) return nullptr;
  // The kind's template stays as it is; the copy carries this drop's place.
  GadgetKind kind = *row;
  kind.Template.Level = level;
  kind.Template.Position = tab;
  int64_t x = ContainerMouseX(parent), y = ContainerMouseY(parent);
  snapDropPoint(kind, x, y);
  DesignObject* made = CreateGadgetFromType(parent, &kind, x, y);
  if (made && made->Kind == KindGadget) mouse::RebaseAnchor(*made);
  return made;
}

// The record a splitter's children stand in, when a splitter is pending.
DesignObject* splitterHome(int64_t index, DesignObject* dropped, int64_t& level, int64_t& tab) {
  GadgetKind* row = kindAt(index);
  if (!row || row->Type != pb::PB_GadgetType_Splitter || PendingChild1 == 0) return dropped;
  DesignObject* child = FindGadgetRecord(PendingChild1);
  if (!child) return dropped;
  DesignObject* home = FindObjectRecord(child->Parent);
  if (!home || home == dropped) return dropped;
  level = child->Level;
  tab = child->Position;
  return home;
}

int64_t textDropOnGadget(int64_t gadget, const std::string& text) {
  const int64_t index = mouse::KindIndexFromDrop(text, pb::ListSize(GadgetKinds));
  if (index < 0) return 0;
  DesignObject* target = FindGadgetRecord(gadget);
  if (!target || !pb::IsGadget(gadget)) return 0;
  const int64_t step = ChildLevelStep(target->Type);
  if (step == 0) return 0;  // holds no gadgets
  int64_t level = target->Level + step, tab = 0;
  if (ItemsOf(target->Type) == ItemWay::Tabs) {
    tab = pb::GetGadgetState(gadget);
    if (tab < 0) return 0;  // a panel without tabs
  }
  DesignObject* home = splitterHome(index, target, level, tab);
  return dropKind(home, index, level, tab) ? 1 : 0;
}

// --- colours ---------------------------------------------------------------------------

int64_t colourFieldIndex(int64_t gadget) {
  for (std::size_t i = 0; i < std::size(panel::kColourFields); ++i)
    if (panel::kColourFields[i] == gadget) return static_cast<int64_t>(i);
  return -1;
}

std::string* colourField(DesignObject& o, int64_t gadget) {
  std::string* fields[] = {&o.BaseColour,       &o.PrelightColour,       &o.ActiveColour,
                           &o.ForegroundColour, &o.ForegroundTextColour, &o.BackgroundTextColour};
  const int64_t i = colourFieldIndex(gadget);
  return i < 0 ? nullptr : fields[i];
}

}  // namespace

int64_t HandleDragStart(int64_t gadget) {
  if (gadget == ObjectTree) {
    treeDragStart();
    return 0;
  }
  if (HandleSelectorDragStart(gadget)) return 0;
  const int64_t index = toolboxKind(gadget);
  if (index < 0) return 0;  // design gadgets are moved with the mouse, not dragged
  SelectFormByWindow(CurrentForm);
  toolboxDragStart(index);
  return 0;
}

int64_t HandleWindowDrop(int64_t window) {
  const int64_t index = mouse::KindIndexFromDrop(pb::EventDropText(), pb::ListSize(GadgetKinds));
  if (index < 0) return 0;
  DesignObject* form = FindFormRecord(window);
  if (!form || !pb::IsWindow(window)) return 0;
  int64_t level = 1, tab = 0;
  DesignObject* home = splitterHome(index, form, level, tab);
  dropKind(home, index, level, tab);
  return 0;
}

int64_t HandleGadgetDrop(int64_t gadget) {
  if (pb::EventDropType() == pb::PB_Drop_Private) {
    if (gadget == ObjectTree) treeDrop();
    return 0;
  }
  const std::string text = pb::EventDropText();
  if (colourFieldIndex(gadget) >= 0 || text.find('#') != std::string::npos) {
    ApplyDroppedColor(gadget, text);
    return 0;
  }
  return textDropOnGadget(gadget, text);
}

int64_t ApplyDroppedColor(int64_t gadget, const std::string& text) {
  DesignObject* o = SelectedObject;
  if (!o) return 0;
  std::string* field = colourField(*o, gadget);
  // The colour picker's texts begin with "#"; other texts are no colour.
  const std::string colour = text.find('#') == 0 ? mouse::DroppedColour(text) : std::string();
  if (!field || colour.empty()) {
    // The field shows the record's colour again, not the dropped text.
    ShowObjectProperties(o);
    return 0;
  }
  *field = colour;
  // Everything is made again from the records: the menus, the form with its
  // colour, the containers and what they hold.
  RefreshAll();
  ShowObjectProperties(o);
  ProjectChanged(Change::Edited, o);
  return 0;
}
