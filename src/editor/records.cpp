#include "editor/records.h"

#include <algorithm>
#include <unordered_set>

#include "editor/panel_rules.h"
#include "model/codecs.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/names.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/text_slots.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace {

bool isItemOrColumn(const DesignObject& r) { return r.Kind == KindItem || r.Kind == KindColumn; }
bool isFormOrGadget(const DesignObject& r) { return r.Kind == KindForm || r.Kind == KindGadget; }

template <class Match>
DesignObject* findFirst(Match match) {
  pb::ResetList(DesignObjects);
  while (DesignObject* r = pb::NextElement(DesignObjects)) {
    if (match(*r)) return r;
  }
  return nullptr;  // the walk stopped on the last record
}

// The last record (from the end) that matches, without moving the cursor.
template <class Match>
DesignObject* findLast(Match match) {
  for (DesignObject* r = DesignObjects.tail(); r; r = DesignObjects.before(r)) {
    if (match(*r)) return r;
  }
  return nullptr;
}

// Moves `record` right behind `after`; nothing when they are the same.
void moveBehind(DesignObject* record, DesignObject* after) {
  if (!record || !after || record == after) return;
  pb::ChangeCurrentElement(DesignObjects, record);
  pb::MoveElement(DesignObjects, pb::List<DesignObject>::After, after);
}

// A new element after `after` (at the head for nullptr).
DesignObject* addAfter(DesignObject* after) {
  if (after)
    pb::ChangeCurrentElement(DesignObjects, after);
  else
    pb::ResetList(DesignObjects);
  return pb::AddElement(DesignObjects);
}

}  // namespace

// --- lookups ------------------------------------------------------------------

DesignObject* FindGadgetRecord(int64_t gadget) {
  return findFirst([&](const DesignObject& r) { return r.Kind == KindGadget && r.Number == gadget; });
}

DesignObject* FindObjectRecord(int64_t number) {
  return findFirst([&](const DesignObject& r) { return isFormOrGadget(r) && r.Number == number; });
}

DesignObject* FindFormRecord(int64_t window) {
  return findFirst([&](const DesignObject& r) { return r.Kind == KindForm && r.Number == window; });
}

// --- subtrees -------------------------------------------------------------------

SubtreeTest::SubtreeTest() {
  std::unordered_set<int64_t> seen;
  for (const DesignObject& r : DesignObjects) {
    if (isFormOrGadget(r) && seen.insert(r.Number).second) parents_.emplace_back(r.Number, r.Parent);
  }
  std::sort(parents_.begin(), parents_.end());
}

int64_t SubtreeTest::parentOf(int64_t number) const {
  auto it = std::lower_bound(parents_.begin(), parents_.end(), std::make_pair(number, INT64_MIN));
  return it != parents_.end() && it->first == number ? it->second : 0;
}

bool SubtreeTest::Inside(const DesignObject& record, int64_t number) const {
  // Items and columns carry their gadget's number as Parent too. The chain
  // is bounded by the number of owners, so a damaged file with a parent
  // loop cannot hang it.
  int64_t p = record.Parent;
  for (std::size_t steps = 0; p != 0 && steps <= parents_.size(); ++steps) {
    if (p == number) return true;
    p = parentOf(p);
  }
  return false;
}

DesignObject* SubtreeEnd(DesignObject* record) {
  if (!record || !isFormOrGadget(*record)) return record;
  // Owners met so far in the run: a record belongs to it when its Parent is
  // one of them (items and columns name their gadget as Parent).
  std::unordered_set<int64_t> owners{record->Number};
  DesignObject* end = record;
  for (DesignObject* r = DesignObjects.after(record); r; r = DesignObjects.after(r)) {
    if (r->Kind == KindForm || !owners.count(r->Parent)) break;
    if (r->Kind == KindGadget) owners.insert(r->Number);
    end = r;
  }
  return end;
}

// --- names and numbers ------------------------------------------------------------

std::string NextGadgetName(const GadgetKind& kind) {
  const bool unknown = std::string(NameCounterKeyForType(kind.Type)) == "Enum_Unknown";
  int64_t& counter = unknown ? Counter.Enum_Unknown : NameCounterForType(kind.Type);
  const std::string prefix = unknown ? "Unkown" : kind.Prefix;
  // A name the user gave another record (in any case) is skipped, so the
  // counter never hands out a constant twice.
  std::string name;
  do name = prefix + pb::Str(counter++);
  while (IsNameInUse(GlobalNamedLists(), name));
  return name;
}

int64_t NextFormNumber() {
  std::unordered_set<int64_t> used;
  for (const DesignObject& r : DesignObjects)
    if (isFormOrGadget(r)) used.insert(r.Number);
  int64_t number = Counter.Window < FirstFormNumber ? FirstFormNumber : Counter.Window + 1;
  while (number < FirstGadgetNumber && used.count(number)) ++number;
  if (number < FirstGadgetNumber) return number;
  number = std::max(Counter.Gadget, FirstGadgetNumber);
  while (used.count(number)) ++number;
  return number;
}

void CountFormNumber(int64_t number) {
  Counter.Window = number;
  if (number >= FirstGadgetNumber) Counter.Gadget = std::max(Counter.Gadget, number + 1);
}

// --- placing new records -------------------------------------------------------------

DesignObject* InsertDesignObject(DesignObject* parent, int64_t item) {
  if (!parent) return nullptr;
  if (parent->Parent == 0) {
    pb::LastElement(DesignObjects);
    return pb::AddElement(DesignObjects);
  }
  DesignObject* last;
  if (ItemsOf(parent->Type) == ItemWay::Tabs) {
    last = findLast([&](const DesignObject& r) { return r.Parent == parent->Number && r.Position == item; });
    // A tab without a record has no place: refuse, leaving the list alone.
    if (!last) return nullptr;
  } else {
    last = findLast([&](const DesignObject& r) { return r.Parent == parent->Number || r.Number == parent->Number; });
    if (!last) last = parent;
  }
  // Behind the last child's own subtree, never between a gadget and its
  // items or the gadgets inside it.
  return addAfter(SubtreeEnd(last));
}

void PlaceOnPanelTab(DesignObject* record) {
  if (!record) return;
  const int64_t panel = record->Parent;
  bool hasTabs = false;
  for (const DesignObject& r : DesignObjects) {
    if (&r != record && r.Number == panel && r.Parent == panel) {
      hasTabs = true;
      break;
    }
  }
  if (!hasTabs) return;
  DesignObject* own = nullptr;
  for (DesignObject& r : DesignObjects) {
    if (r.Number == panel) {
      own = &r;
      break;
    }
  }
  DesignObject* next = own ? DesignObjects.after(own) : nullptr;
  if (!next) return;
  if (ItemsOf(next->Type) == ItemWay::Tabs) {
    if (next->Position == record->Position) moveBehind(record, next);
    return;
  }
  DesignObject* last = findLast([&](const DesignObject& r) { return r.Parent == panel; });
  if (last && last != record) moveBehind(record, SubtreeEnd(last));
}

void OrderSplittersAfterChildren() {
  // Index-free walk: `r` is the record at the walk's index. After a move the
  // walk goes on at the index just below where the child was found, as the
  // list stands after the move.
  const int64_t limit = DesignObjects.size() * DesignObjects.size() + DesignObjects.size() + 1;
  int64_t steps = 0;
  DesignObject* r = DesignObjects.tail();
  while (r && steps++ < limit) {
    if (r->Type != pb::PB_GadgetType_Splitter) {
      r = DesignObjects.before(r);
      continue;
    }
    DesignObject* splitter = r;
    DesignObject* child =
        findLast([&](const DesignObject& o) { return o.Number == splitter->Child1 || o.Number == splitter->Child2; });
    if (!child) return;
    DesignObject* beforeChild = DesignObjects.before(child);
    const bool splitterWasBefore = [&] {
      for (DesignObject* o = DesignObjects.before(child); o; o = DesignObjects.before(o)) {
        if (o == splitter) return true;
      }
      return false;
    }();
    DesignObject* end = SubtreeEnd(child);
    if (end != splitter) moveBehind(splitter, end);
    // With the splitter taken out before the child, the child itself now
    // stands at the index just below its old one.
    r = splitterWasBefore ? child : beforeChild;
  }
}

DesignObject* AddFormRecord(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height) {
  DesignObject* f = pb::AddElement(DesignObjects);
  f->Kind = KindForm;
  f->Number = number;
  f->Name = UniqueName("Form_" + pb::Str(number), NamesInUse(GlobalNamedLists(), {f}));
  f->Text = f->Name;
  f->X = x;
  f->Y = y;
  f->Width = width;
  f->Height = height;
  return f;
}

DesignObject* AddItemRecord(DesignObject* gadget, int64_t& position) {
  if (!gadget) return nullptr;
  const ItemWay items = ItemsOf(gadget->Type);
  if (items == ItemWay::NoItems) return nullptr;

  DesignObject* lastChild = findLast([&](const DesignObject& r) { return r.Parent == gadget->Number; });
  int64_t kind = KindItem;
  std::string word = Lng[txt::Item];
  DesignObject* after;
  if (items == ItemWay::ListIcon) {
    kind = KindColumn;
    word = Lng[txt::Column];
    DesignObject* lastColumn =
        findLast([&](const DesignObject& r) { return r.Number == gadget->Number && r.Kind == KindColumn; });
    position = lastColumn ? lastColumn->Position + 1 : 1;
    after = findLast([&](const DesignObject& r) { return r.Number == gadget->Number; });
  } else {
    // Panel: after its last tab; lists: after their last item.
    DesignObject* lastItem =
        findLast([&](const DesignObject& r) { return r.Number == gadget->Number && r.Kind == KindItem; });
    position = lastItem ? lastItem->Position + 1 : 0;
    after = lastChild ? lastChild : gadget;
  }
  DesignObject* rec = addAfter(SubtreeEnd(after));
  rec->Kind = kind;
  rec->Number = gadget->Number;
  rec->Parent = gadget->Number;
  rec->ParentObject = gadget;
  rec->Position = position;
  rec->Level = gadget->Level + 1;
  rec->Type = gadget->Type;
  rec->Name = word + pb::Str(position);
  rec->Text = rec->Name;
  if (kind == KindColumn) rec->Attribute1 = 100;
  return rec;
}

// --- removing records ---------------------------------------------------------------

namespace {

void removeBars(pb::List<BarEntry>& list, int64_t barKind, int64_t form) {
  std::unordered_set<int64_t> bars;
  for (const BarEntry& e : list) {
    if (e.Kind == barKind && e.Owner == form) bars.insert(e.Number);
  }
  pb::ResetList(list);
  while (BarEntry* e = pb::NextElement(list)) {
    const bool isBar = e->Kind == barKind && e->Owner == form;
    // Menu and toolbar entries name their bar as Owner; status-bar fields
    // carry their bar's number.
    const bool isEntry =
        e->Kind != barKind && (bars.count(e->Owner) || (e->Kind == BarStatusField && bars.count(e->Number)));
    if (isBar || isEntry) pb::DeleteElement(list);
  }
}

}  // namespace

int64_t RemoveObjectWithSubtree(int64_t number) {
  const SubtreeTest inside;
  bool isForm = false;
  std::unordered_set<int64_t> removedGadgets;
  for (const DesignObject& r : DesignObjects) {
    if (r.Number == number && r.Kind == KindForm) isForm = true;
    if (r.Kind == KindGadget && (r.Number == number || inside.Inside(r, number))) removedGadgets.insert(r.Number);
  }
  int64_t removed = 0;
  pb::ResetList(DesignObjects);
  while (DesignObject* r = pb::NextElement(DesignObjects)) {
    // A splitter goes with either of its children, wherever that child was.
    const bool lostChild = r->Type == pb::PB_GadgetType_Splitter && r->Kind == KindGadget &&
                           (removedGadgets.count(r->Child1) || removedGadgets.count(r->Child2));
    if (r->Number == number || inside.Inside(*r, number) || lostChild) {
      pb::DeleteElement(DesignObjects);
      ++removed;
    }
  }
  if (isForm) {
    removeBars(MenuEntries, BarMenu, number);
    removeBars(ToolBarEntries, BarToolBar, number);
    removeBars(StatusBarEntries, BarStatusBar, number);
  }
  return removed;
}

int64_t GadgetsInside(int64_t number) {
  const SubtreeTest inside;
  int64_t count = 0;
  for (const DesignObject& r : DesignObjects)
    if (r.Kind == KindGadget && r.Number != number && inside.Inside(r, number)) ++count;
  return count;
}

void SelectRecord(DesignObject* record) {
  const bool child = record && isItemOrColumn(*record);
  SelectedObject = child ? panel::OwnerOfItem(*record) : record;
  SelectedItem = child ? record : nullptr;
  ProjectChanged(Change::Selected, record);
}

namespace {
bool ownsBar(const pb::List<BarEntry>& list, int64_t barKind, int64_t form) {
  for (const BarEntry& e : list)
    if (e.Kind == barKind && e.Owner == form) return true;
  return false;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? Lng[txt::ListAnd] : ", ") + parts[i];
  return text;
}
}  // namespace

std::string DeleteQuestion(const DesignObject& selected) {
  if (selected.Kind != KindForm) return TextWith(txt::DeleteGadgetQuestion, {selected.Name});
  const std::string gadgets = pb::Str(GadgetsInside(selected.Number));
  // The form's bars go with it (removeBars): the question names them.
  std::vector<std::string> named;
  if (ownsBar(MenuEntries, BarMenu, selected.Number)) named.push_back(Lng[txt::FormMenu]);
  if (ownsBar(ToolBarEntries, BarToolBar, selected.Number)) named.push_back(Lng[txt::FormToolBar]);
  if (ownsBar(StatusBarEntries, BarStatusBar, selected.Number)) named.push_back(Lng[txt::FormStatusBar]);
  if (named.empty()) return TextWith(txt::DeleteFormQuestion, {selected.Name, gadgets});
  return TextWith(txt::DeleteFormWithBarsQuestion, {selected.Name, gadgets, listed(named)});
}

namespace {
bool stillListed(const DesignObject* record) {
  for (const DesignObject& r : DesignObjects)
    if (&r == record) return true;
  return false;
}
}  // namespace

EditWatch::EditWatch(std::initializer_list<DesignObject*> records) : fonts_(FontEntries.size()) {
  for (DesignObject* r : records)
    if (r) before_.emplace_back(r, ObjectToLine(*r));
}

EditWatch::~EditWatch() {
  bool changed = FontEntries.size() != fonts_;
  DesignObject* edited = nullptr;
  for (const auto& [record, line] : before_) {
    if (!stillListed(record) || ObjectToLine(*record) == line) continue;
    changed = true;
    if (!edited) edited = record;
  }
  if (changed) ProjectChanged(Change::Edited, edited);
}

int64_t RemoveChildItem(DesignObject* gadget, int64_t item) {
  if (!gadget || item < 0) return -1;
  // The children as the panel lists them: the gadget's item, tab or column
  // records in list order.
  std::vector<DesignObject*> children;
  for (DesignObject& r : DesignObjects) {
    if (r.Number == gadget->Number && isItemOrColumn(r)) children.push_back(&r);
  }
  DesignObject* victim = nullptr;
  const ItemWay items = ItemsOf(gadget->Type);
  if (items == ItemWay::ListIcon) {
    if (item < static_cast<int64_t>(children.size())) victim = children[item];
  } else if (items != ItemWay::NoItems) {
    for (DesignObject* c : children) {
      if (c->Position == item) {
        victim = c;
        break;
      }
    }
  }
  if (!victim) return -1;
  const int64_t position = victim->Position;
  if (items == ItemWay::Tabs) {
    // The tab with the run of records placed on it: everything after it that
    // lies deeper than a tab.
    const int64_t tabLevel = gadget->Level + 1;
    pb::ChangeCurrentElement(DesignObjects, victim);
    DesignObject* r = pb::NextElement(DesignObjects);
    while (r && r != victim && r->Level > tabLevel) {
      pb::DeleteElement(DesignObjects);
      r = pb::NextElement(DesignObjects);
    }
  }
  pb::ChangeCurrentElement(DesignObjects, victim);
  pb::DeleteElement(DesignObjects);
  RenumberChildItems(gadget);
  return position;
}

bool RenumberChildItems(DesignObject* gadget) {
  if (!gadget) return false;
  const ItemWay items = ItemsOf(gadget->Type);
  const bool columns = items == ItemWay::ListIcon;
  const int64_t kind = columns ? KindColumn : KindItem;
  int64_t next = columns ? 1 : 0;
  int64_t tab = 0;
  bool changed = false;
  auto set = [&changed](auto& field, const auto& value) {
    if (field == value) return;
    field = value;
    changed = true;
  };
  for (DesignObject& r : DesignObjects) {
    if (r.Parent != gadget->Number) continue;
    if (r.Kind == kind && r.Number == gadget->Number) {
      tab = next;
      set(r.Position, next);
      set(r.Name, (columns ? Lng[txt::Column] : Lng[txt::Item]) + pb::Str(next));
      ++next;
    } else if (items == ItemWay::Tabs) {
      // A gadget on a panel sits on the tab whose record comes before it.
      set(r.Position, tab);
    }
  }
  return changed;
}

// --- fonts -------------------------------------------------------------------------

FontEntry* AddFontRecord() {
  FontEntry* f = pb::AddElement(FontEntries);
  f->Kind = KindFont;
  f->Number = FirstFontNumber + Counter.Enum_Font;
  f->Name = UniqueName("Font_" + pb::Str(Counter.Enum_Font + 1), NamesInUse(GlobalNamedLists(), {f}));
  f->Level = 1;
  f->Owner = CurrentForm;
  f->FontName = BasicUserFont;
  f->Size = pb::Val(BasicUserFontSize);
  f->Style = FlagUserFontStyle;
  f->StyleText = BasicUserFontStyle;
  ++Counter.Enum_Font;
  return f;
}
