// The editing commands that make and remove records: new project, new form,
// new gadget, items, tabs and columns, deletion.
#include "editor/design_forms.h"
#include "editor/design_internal.h"
#include "editor/mouse_logic.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/project_changes.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/timeutil.h"
#include "platform/windows.h"

using namespace pb;

namespace {

bool inDesignObjects(const DesignObject* record) {
  for (const DesignObject& r : DesignObjects) {
    if (&r == record) return true;
  }
  return false;
}

// References into DesignObjects that a removal may have left pointing at
// nothing.
void forgetRemovedSelection() {
  if (SelectedObject && !inDesignObjects(SelectedObject)) SelectedObject = nullptr;
  if (SelectedItem && !inDesignObjects(SelectedItem)) SelectedItem = nullptr;
}

// After adding or removing an item: the toolkit settles, and what the user
// did meanwhile is dropped.
void settle() {
  Delay(100);
  pb::DrainEvents();
}

DesignObject* firstForm() {
  for (DesignObject& r : DesignObjects)
    if (r.Kind == KindForm) return &r;
  return nullptr;
}

void addGadgetItem(DesignObject* gadget);

void removeRecord(DesignObject* record) {
  ChangeCurrentElement(DesignObjects, record);
  DeleteElement(DesignObjects);
}

}  // namespace

int64_t NewProject() {
  design::CloseDesignForms();
  ResetCounters();
  CurrentForm = Counter.Window;
  // A new project starts from nothing: no records, fonts or bars of the
  // old one, and no reference into them.
  ClearProjectLists();
  mouse::LiveAnchorReferences().Clear();
  SelectedObject = nullptr;
  SelectedItem = nullptr;
  PendingChild1 = PendingChild2 = 0;
  AddFormRecord(Counter.Window, 380, 100, 600, 440);
  RefreshAll();
  DesignObject* form = FindFormRecord(Counter.Window);
  if (form) ResizeWindow(form->Number, form->X, form->Y, form->Width, form->Height);
  // The new form is ready for editing: the panel hears the reload and shows
  // its title, size and flags.
  SelectedObject = form;
  ProjectChanged(Change::Reloaded);
  return 0;
}

int64_t AddNewForm() {
  const int64_t number = NextFormNumber();
  // After the current element, wherever the last search or walk left it;
  // the object tree regroups the records behind their forms.
  DesignObject* form = AddFormRecord(number, kNewFormX, kNewFormY, kNewFormWidth, kNewFormHeight);
  RefreshAll();
  CountFormNumber(number);
  // The new form is the one the user works on: the panel, the tree and the
  // builders all turn to it.
  SelectedObject = form;
  SelectedItem = nullptr;
  ProjectChanged(Change::Added, form);
  return 0;
}

int64_t RebuildAfterLoad() {
  const OneImageReportPerCommand reports;
  design::CloseDesignForms();
  // The loaded project's forms and containers count from their own sizes.
  mouse::LiveAnchorReferences().Clear();
  RefreshAll();
  BuildAllDesignBars();
  // The load announces Reloaded: the panel and the tree show this form, or
  // nothing (the panel disabled) when there is none, never a record that is
  // gone.
  SelectedObject = firstForm();
  SelectedItem = nullptr;
  return 0;
}

DesignObject* CreateGadgetFromType(DesignObject* parent, GadgetKind* kind, int64_t x, int64_t y) {
  if (!parent || !kind) return nullptr;
  const DesignObject& t = kind->Template;
  // Centred on the drop point; floor halves, as PureBasic's integer division
  // of non-negative sizes.
  int64_t gx = x - t.Width / 2, gy = y - t.Height / 2;
  if (gx < 0) gx = 0;
  if (gy < 0) gy = 0;
  DesignObject* r = InsertDesignObject(parent, t.Position);
  if (!r) return nullptr;
  // The kind's template in one copy (type, size, flags, attributes, range,
  // colours), then what is the new gadget's own.
  *r = t;
  r->Kind = KindGadget;
  r->Name = NextGadgetName(*kind);
  r->Number = Counter.Gadget;
  r->Parent = parent->Number;
  r->ParentObject = parent;
  r->X = gx;
  r->Y = gy;
  r->Text = r->Name;
  r->Font = 0;  // the template's -1 means "no font chosen"
  r->Child1 = PendingChild1;
  r->Child2 = PendingChild2;
  r->Child1Name = PendingChild1Name;
  r->Child2Name = PendingChild2Name;
  r->Child1Text = PendingChild1Text;
  r->Child2Text = PendingChild2Text;
  r->Child1Flags = PendingChild1Flags;
  r->Child2Flags = PendingChild2Flags;

  {
    design::RebuildScope scope;
    design::ParentList list(*r, parent);
    if (list.ok()) CreateDesignObject(r);
  }
  PlaceOnPanelTab(r);
  OrderSplittersAfterChildren();

  if (!IsGadget(r->Number)) {
    // A web gadget without the web component, for one: the record goes
    // again, the gadget number stays free (the name counter has moved on).
    removeRecord(r);
    return nullptr;
  }
  // The new gadget is the selection: the panel shows it when it hears of it.
  SelectedObject = r;
  // A new list or panel starts with one item or tab; a list icon with the
  // column it is made with.
  const ItemWay items = ItemsOf(r->Type);
  if (items != ItemWay::NoItems && items != ItemWay::ListIcon) addGadgetItem(r);
  ++Counter.Gadget;
  ProjectChanged(Change::Added, r);
  return r;
}

int64_t AddGadgetItemRecord(DesignObject* gadget) {
  if (!gadget) return 0;
  addGadgetItem(gadget);
  ProjectChanged(Change::ItemsChanged, gadget);
  return 0;
}

namespace {

// The item, tab or column of AddGadgetItemRecord, without the notification
// (a new gadget's first item is part of the gadget's own).
void addGadgetItem(DesignObject* gadget) {
  int64_t position = 0;
  DesignObject* rec = AddItemRecord(gadget, position);
  if (rec) {
    const int64_t n = gadget->Number;
    switch (ItemsOf(gadget->Type)) {
      case ItemWay::Tabs:
        if (OpenGadgetList(n)) {
          AddGadgetItem(n, position, rec->Name);
          CloseGadgetList();
        }
        break;
      case ItemWay::ListIcon: AddGadgetColumn(n, position, rec->Name, 100); break;
      default: AddGadgetItem(n, position, rec->Name); break;
    }
  }
  settle();
}

}  // namespace

int64_t DeletePanelTab(DesignObject* gadget, int64_t item) {
  if (!gadget || item < 0) return 0;
  const ItemWay items = ItemsOf(gadget->Type);
  // A tab goes with the gadgets placed on it: ask first.
  if (items == ItemWay::Tabs &&
      MessageRequester(Lng[txt::DeleteItem], Lng[txt::ItemDeleteWarning],
                       PB_MessageRequester_YesNo | PB_MessageRequester_DefaultNo) != PB_MessageRequester_Yes) {
    return 0;
  }
  const int64_t position = RemoveChildItem(gadget, item);
  if (position >= 0) {
    switch (items) {
      case ItemWay::ListIcon: RemoveGadgetColumn(gadget->Number, position); break;
      default: RemoveGadgetItem(gadget->Number, position); break;
    }
  }
  const bool renumbered = position < 0 && RenumberChildItems(gadget);
  forgetRemovedSelection();
  settle();
  // A renumbering alone may rename rows too: the panel's list and the tree
  // follow whatever changed.
  if (position >= 0 || renumbered) ProjectChanged(Change::ItemsChanged, gadget);
  return 0;
}

int64_t DeleteSelectedObject() {
  if (!SelectedObject) return 0;
  const int64_t number = SelectedObject->Number;
  SelectedObject = nullptr;
  // Live menus are held by number: free them while their records still say
  // which they are.
  design::CloseDesignForms();
  RemoveObjectWithSubtree(number);
  // Pending splitter-child values may name a gadget that is gone.
  PendingChild1 = PendingChild2 = 0;
  forgetRemovedSelection();
  RefreshAll();
  ProjectChanged(Change::Removed);
  return 0;
}
