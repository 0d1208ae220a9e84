// RefreshAll, RecreateGadget and the design widgets' event handler.
#include <gtk/gtk.h>

#include <cstdio>
#include <set>
#include <unordered_map>
#include <utility>

#include "editor/design_forms.h"
#include "editor/design_internal.h"
#include "editor/mouse_logic.h"
#include "editor/object_tree.h"
#include "editor/property_panel.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/project_changes.h"
#include "platform/bars.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

using namespace pb;

int64_t RefreshContainer = 0;
int64_t GadgetListOpen = 0;

namespace design {

namespace {
std::set<int64_t>& formWindows() {
  static std::set<int64_t> windows;
  return windows;
}
}  // namespace

void NoteFormWindow(int64_t window) { formWindows().insert(window); }

void CloseDesignForms() {
  // A menu is held by its number apart from its window.
  for (const BarEntry& e : MenuEntries) {
    if (e.Kind == BarMenu && IsMenu(e.Number)) FreeMenu(e.Number);
  }
  std::set<int64_t> windows = std::exchange(formWindows(), {});
  for (const DesignObject& r : DesignObjects) {
    if (r.Kind == KindForm) windows.insert(r.Number);
  }
  for (int64_t w : windows) {
    if (w >= FirstFormNumber && IsWindow(w)) CloseWindow(w);
  }
}

ParentList::ParentList(const DesignObject& record, const DesignObject* parent) {
  if (record.Kind == KindForm) {
    // A form opens its own window; the designer's main window stays the
    // list between forms.
    UseGadgetList(WindowID(MainWindow));
    toMain_ = true;
    ok_ = true;
    return;
  }
  if (!parent) return;
  const bool isChild = record.Kind == KindItem || record.Kind == KindColumn;
  if (parent->Kind == KindForm) {
    if (record.Kind != KindGadget || !IsWindow(parent->Number)) return;
    UseGadgetList(WindowID(parent->Number));
    ok_ = true;
    return;
  }
  if (parent->Kind != KindGadget) return;
  if (ItemsOf(parent->Type) == ItemWay::Tabs) {
    // A tab record makes its tab itself; a gadget needs the tab's list.
    opened_ = OpenGadgetList(parent->Number, record.Position) != 0;
    ok_ = record.Kind == KindItem || (record.Kind == KindGadget && opened_);
  } else if (IsContainerType(parent->Type)) {
    opened_ = OpenGadgetList(parent->Number) != 0;
    ok_ = opened_ && record.Kind == KindGadget;
  } else {
    ok_ = isChild;  // an item or column of its list gadget
  }
}

ParentList::~ParentList() {
  if (opened_) CloseGadgetList();
  if (toMain_) UseGadgetList(WindowID(MainWindow));
}

}  // namespace design

namespace {

// The form and gadget records by number (the first of each, as
// FindObjectRecord finds it), without moving the list's cursor.
class RecordIndex {
 public:
  RecordIndex() {
    for (DesignObject& r : DesignObjects) {
      if (r.Kind == KindForm || r.Kind == KindGadget) byNumber_.emplace(r.Number, &r);
    }
  }
  DesignObject* find(int64_t number) const {
    auto it = byNumber_.find(number);
    return it == byNumber_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<int64_t, DesignObject*> byNumber_;
};

DesignObject* findObjectQuietly(int64_t number) {
  for (DesignObject& r : DesignObjects) {
    if ((r.Kind == KindForm || r.Kind == KindGadget) && r.Number == number) return &r;
  }
  return nullptr;
}

// Records that could not be placed, told once per rebuild.
class Skips {
 public:
  void note(const DesignObject& r) {
    if (count_++ == 0) first_ = r.Name;
  }
  ~Skips() {
    if (count_ == 0) return;
    std::fprintf(stderr,
                 "Velmora: %lld design record(s) not built: their form or container was not found (first: %s)\n",
                 static_cast<long long>(count_), first_.c_str());
  }

 private:
  int64_t count_ = 0;
  std::string first_;
};

bool isKnownKind(int64_t kind) {
  return kind == KindForm || kind == KindGadget || kind == KindItem || kind == KindColumn;
}

// Builds one record in its parent's gadget list; false when it has none.
bool buildRecord(DesignObject* r, DesignObject* parent, Skips& skips) {
  r->ParentObject = parent;
  if (!isKnownKind(r->Kind)) return false;
  design::ParentList list(*r, parent);
  if (!list.ok()) {
    skips.note(*r);
    return false;
  }
  CreateDesignObject(r);
  return true;
}

// Hands the item and column records that follow a list gadget to its next
// creation.
void handOverItems(DesignObject* gadget) {
  int64_t index = 0;
  DesignObject* r = DesignObjects.head();
  while (r && r != gadget) {
    r = DesignObjects.after(r);
    ++index;
  }
  if (!r) return;
  int64_t count = 0;
  for (r = DesignObjects.after(gadget);
       r && r->Number == gadget->Number && (r->Kind == KindItem || r->Kind == KindColumn); r = DesignObjects.after(r)) {
    ++count;
  }
  PendingItemCount = count;
  PendingItemIndex = index + 1;
}

// Gadgets whose items are rows or columns (a panel's tabs are made apart).
bool isListType(int64_t type) {
  const ItemWay items = ItemsOf(type);
  return items != ItemWay::NoItems && items != ItemWay::Tabs;
}

}  // namespace

int64_t RefreshAll() {
  std::vector<int64_t> forms;
  {
    design::RebuildScope scope(true);
    SplitterChildType1 = SplitterChildType2 = 0;
    design::CloseDesignForms();

    const RecordIndex index;
    Skips skips;
    int64_t sizedForm = -1;
    for (DesignObject* r = DesignObjects.head(); r; r = DesignObjects.after(r)) {
      DesignObject* parent = r->Kind == KindForm ? nullptr : index.find(r->Parent);
      if (parent && parent->Kind == KindForm && parent->Number != sizedForm && IsWindow(parent->Number)) {
        ResizeWindow(parent->Number, parent->X, parent->Y, parent->Width, parent->Height);
        sizedForm = parent->Number;
      }
      if (!buildRecord(r, parent, skips)) continue;
      if (r->Kind == KindForm && IsWindow(r->Number)) {
        // Gadgets go onto a gadget area that is off the screen until the
        // form is complete: GTK+ 2 is slow to add many to a visible one.
        BeginGadgetAreaBuild(r->Number);
        forms.push_back(r->Number);
      }
    }
    ChangeCurrentElement(DesignObjects, DesignObjects.tail());

    if (IsWindow(CurrentForm)) DisableWindow(CurrentForm, 0);
    // Every record was built from its own record above, nested ones too, so
    // no container needs making again.
    RefreshContainer = -1;

    BuildAllDesignBars();
    // GTK lays the gadgets out while their area is still off the screen:
    // laid out on the screen, each one costs work for all its siblings.
    pb::DrainEvents();
    for (int64_t w : forms) EndGadgetAreaBuild(w);
  }
  RefreshObjectTree();
  return 0;
}

int64_t RecreateGadget(DesignObject* object) {
  if (!object) return 0;
  {
    design::RebuildScope scope(true);
    DesignObject* parent = nullptr;
    if (object->Kind == KindGadget) {
      if (object->Type == PB_GadgetType_Splitter) {
        SplitterChildType1 = GadgetType(object->Child1);
        SplitterChildType2 = GadgetType(object->Child2);
      }
      if (IsGadget(object->Number)) FreeGadget(object->Number);
      parent = object->ParentObject ? object->ParentObject : findObjectQuietly(object->Parent);
    }
    if (object->Kind == KindItem || object->Kind == KindColumn) {
      CreateDesignObject(object);  // added to its gadget by number
    } else {
      Skips skips;
      // A list gadget gets its items back wherever it stands.
      if (object->Kind == KindGadget && isListType(object->Type)) handOverItems(object);
      const bool built = buildRecord(object, parent, skips);
      PendingItemCount = PendingItemIndex = 0;
      // Freeing a container took everything inside it: those records are
      // built again too, each in its own list.
      if (built && object->Kind == KindGadget && IsContainerType(object->Type) && IsGadget(object->Number)) {
        const RecordIndex index;
        DesignObject* end = SubtreeEnd(object);
        for (DesignObject* r = object; r != end;) {
          r = DesignObjects.after(r);
          buildRecord(r, index.find(r->Parent), skips);
        }
      }
    }
    design::NoteFlagRecord(object);
  }
  return 0;
}

namespace {
// The time of the last press on a design gadget: the same press then
// passes its form on the way up.
guint32 gadgetPressTime = 0;
}  // namespace

gboolean DesignWidgetEvent(GtkWidget* widget, GdkEvent* event, gpointer data) {
  if (!event || DesignRebuildRunning()) return FALSE;
  const GdkEventType type = event->type;
  if (type != GDK_BUTTON_PRESS && type != GDK_BUTTON_RELEASE) return FALSE;
  const auto packed = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
  const int64_t kind = packed >> 48;
  const int64_t number = packed & 0xFFFFFFFFFFFF;
  DesignObject* object = nullptr;
  for (DesignObject& r : DesignObjects) {
    if (r.Kind == kind && r.Number == number) {
      object = &r;
      break;
    }
  }
  if (!object) return FALSE;  // removed since the widget was made

  switch (type) {
    case GDK_BUTTON_PRESS:
      // No gadget list is opened here: whatever is made later (a dropped
      // gadget, the drag label) opens its parent's list and closes it again.
      if (object->Kind == KindGadget) {
        gadgetPressTime = event->button.time;
        SelectRecord(object);
      } else if (object->Kind == KindForm) {
        CurrentForm = object->Number;
        UseGadgetList(WindowID(object->Number));
        // A press on the form itself selects it (activation does not); a
        // press on one of its gadgets reaches the form too and keeps the
        // gadget.
        if (event->button.time != gadgetPressTime) SelectRecord(object);
      }
      break;
    case GDK_BUTTON_RELEASE:
      if (object->Level < 2) UseGadgetList(WindowID(object->Parent));
      break;
    default: break;
  }
  // A check box, an option or a toggle button would take the click and show
  // a tick or a pressed state that no record holds, until the next rebuild:
  // on a design form the click only selects.
  return object->Kind == KindGadget && widget && GTK_IS_TOGGLE_BUTTON(widget) ? TRUE : FALSE;
}

namespace {

// The form the user chose a record on (the form itself, a gadget, an item)
// becomes the current form: the builders, the mouse and a new gadget's
// font work on the form whose record the panel and the tree show.
void formsHear(Change change, DesignObject* record) {
  const bool chosen = change == Change::Selected || (change == Change::Added && record && record == SelectedObject);
  if (!chosen || !SelectedObject) return;
  const DesignObject* form = mouse::FormOf(SelectedObject);
  if (form && IsWindow(form->Number)) CurrentForm = form->Number;
}

int formsListener = 0;

}  // namespace

void InstallDesignForms() {
  RemoveChangeListener(formsListener);
  formsListener = AddChangeListener(formsHear);
}

void BuildAllDesignBars() {
  const auto eachForm = [](int64_t (*build)(int64_t)) {
    for (const DesignObject& r : DesignObjects) {
      if (r.Kind != KindForm) continue;
      CurrentForm = r.Number;
      build(CurrentForm);
    }
  };
  if (!MenuEntries.empty()) eachForm(CreateDesignMenu);
  if (!ToolBarEntries.empty()) eachForm(CreateDesignToolBar);
  if (!StatusBarEntries.empty()) eachForm(CreateDesignStatusBar);
  for (const DesignObject& r : DesignObjects) {
    if (r.Kind == KindForm && IsWindow(r.Number)) ResizeWindow(r.Number, PB_Ignore, PB_Ignore, r.Width, r.Height);
  }
}
