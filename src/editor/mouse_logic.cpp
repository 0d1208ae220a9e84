/*
 * Holds the toolkit-free arithmetic behind mouse design. During a drag, EdgesAt picks the edges
 * from the press point, DraggedGeometry rebuilds the geometry from the start geometry and the
 * total pointer delta, SnapToGrid gives where it will land, and DragLabel describes that. The
 * anchor half keeps two maps in one AnchorReferences: each form's or container's reference size,
 * and, for each gadget, its owner's size when it was placed. RelayoutForm moves each gadget by its
 * owner's change since then and re-notes both maps so the next re-layout counts from the new
 * state. The remaining functions walk DesignObjects or parse dropped text.
 */
#include "editor/mouse_logic.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "editor/records.h"
#include "model/gadgetkinds.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace mouse {

namespace {

// Only gadget records of a container type count; a form record never does.
bool holdsGadgets(const DesignObject& r) { return r.Kind == KindGadget && IsContainerType(r.Type); }

// Example with step 8: size 25 gives 24, while size 5 gives 0 and is raised to max(8, 10) = 10,
// which is not on the grid.
int64_t snapSize(int64_t size, int64_t step) {
  const int64_t snapped = SnapDown(size, step);
  return std::max(snapped, std::max(step, kMinGadgetSize));
}

}  // namespace

// --- geometry, grid and drags ---------------------------------------------------

int64_t SnapDown(int64_t value, int64_t step) {
  if (step < 1) return value;
  int64_t r = value % step;
  // C++ `%` truncates toward zero, so -5 % 8 is -5; adding the step makes it 3, and -5 - 3 = -8
  // rounds down rather than toward zero.
  if (r < 0) r += step;
  return value - r;
}

Geometry SnapToGrid(const Geometry& g, const GridRecord& grid) {
  if (grid.GridOn == 0) return g;
  Geometry s = g;
  s.X = SnapDown(g.X, grid.GridX);
  s.Y = SnapDown(g.Y, grid.GridY);
  // An axis whose step is below 1 keeps its size; SnapDown already leaves its position unchanged.
  s.Width = grid.GridX < 1 ? g.Width : snapSize(g.Width, grid.GridX);
  s.Height = grid.GridY < 1 ? g.Height : snapSize(g.Height, grid.GridY);
  return s;
}

DragEdges EdgesAt(const Geometry& g, int64_t mx, int64_t my) {
  DragEdges e;
  // Right is tested before left, so on a gadget narrower than twice kEdgeZone the zones overlap
  // and the right edge wins: at X 0, Width 10, mx 5 is above 4 and takes Right.
  if (mx > g.X + g.Width - kEdgeZone)
    e.Right = true;
  else if (mx < g.X + kEdgeZone)
    e.Left = true;
  if (my > g.Y + g.Height - kEdgeZone)
    e.Bottom = true;
  else if (my < g.Y + kEdgeZone)
    e.Top = true;
  e.Move = !(e.Left || e.Right || e.Top || e.Bottom);
  return e;
}

bool PressInside(const Geometry& g, int64_t mx, int64_t my) {
  return mx >= g.X && mx <= g.X + g.Width && my >= g.Y && my <= g.Y + g.Height;
}

// Corners are tested first, because a corner press sets two flags and would otherwise match a
// single edge.
int CursorShapeFor(const DragEdges& e) {
  if (e.Top && e.Left) return kCursorTopLeft;
  if (e.Top && e.Right) return kCursorTopRight;
  if (e.Bottom && e.Left) return kCursorBottomLeft;
  if (e.Bottom && e.Right) return kCursorBottomRight;
  if (e.Right) return kCursorRight;
  if (e.Left) return kCursorLeft;
  if (e.Bottom) return kCursorBottom;
  if (e.Top) return kCursorTop;
  return kCursorMove;
}

// Always counts from `start` with the total delta, so calling it on every poll never accumulates
// rounding or clamping. Example: a left-edge drag from X 20, Width 50 with dx 70 gives X 90 and
// Width -20, clamped to 10.
Geometry DraggedGeometry(const Geometry& start, const DragEdges& e, int64_t dx, int64_t dy) {
  Geometry g = start;
  if (e.Move) {
    g.X = start.X + dx;
    g.Y = start.Y + dy;
  }
  if (e.Left) {
    g.X = start.X + dx;
    g.Width = start.Width - dx;
  }
  if (e.Right) g.Width = start.Width + dx;
  if (e.Top) {
    g.Y = start.Y + dy;
    g.Height = start.Height - dy;
  }
  if (e.Bottom) g.Height = start.Height + dy;
  g.X = std::max<int64_t>(g.X, 0);
  g.Y = std::max<int64_t>(g.Y, 0);
  g.Width = std::max(g.Width, kMinGadgetSize);
  g.Height = std::max(g.Height, kMinGadgetSize);
  return g;
}

// Uses the snapped geometry, so the text shows the landing values while the label window follows
// the unsnapped one.
std::string DragLabel(const DragEdges& e, const Geometry& s) {
  if (e.Move) return pb::Str(s.X) + " - " + pb::Str(s.Y);
  return pb::Str(s.Width) + " x " + pb::Str(s.Height);
}

// --- mouse position in a form or container ---------------------------------------------

Offset InnerAreaOffset(const DesignObject* object, const ScrollPosition& scroll) {
  Offset sum;
  // Caps the walk at the list size plus one step, so a cycle in ParentObject still ends.
  const std::size_t limit = DesignObjects.size() + 1;
  std::size_t steps = 0;
  // The walk stops at the form record, which adds nothing: a form's own inner area is at 0, 0.
  for (const DesignObject* r = object; r && r->Kind != KindForm && steps++ < limit; r = r->ParentObject) {
    if (r->Kind != KindGadget) continue;  // an item stands for its gadget's area
    sum.X += r->X;
    sum.Y += r->Y;
    if (ItemsOf(r->Type) == ItemWay::Tabs) sum.Y += kPanelTabRow;
    // An empty `scroll` function skips the scroll subtraction.
    if (r->Type == pb::PB_GadgetType_ScrollArea && scroll) {
      const Offset s = scroll(r->Number);
      sum.X -= s.X;
      sum.Y -= s.Y;
    }
  }
  return sum;
}

DesignObject* FormOf(DesignObject* object) {
  const std::size_t limit = DesignObjects.size() + 1;
  std::size_t steps = 0;
  for (DesignObject* r = object; r && steps++ < limit; r = r->ParentObject)
    if (r->Kind == KindForm) return r;
  return nullptr;
}

// A plain range loop with no use of the list's current element; the first match in list order
// wins.
DesignObject* RecordOf(int64_t kind, int64_t number) {
  for (DesignObject& r : DesignObjects)
    if (r.Kind == kind && r.Number == number) return &r;
  return nullptr;
}

// --- anchors ------------------------------------------------------------------------

Geometry AnchoredGeometry(int64_t anchor, const Geometry& g, int64_t dW, int64_t dH) {
  const AnchorEffect follows = AnchorModeEffect(anchor);
  Geometry n = g;
  // An excluded anchor leaves the geometry as it is, whatever dW and dH are.
  if (follows.Excluded) return n;
  if (follows.X) n.X = g.X + dW;
  if (follows.Y) n.Y = g.Y + dH;
  if (follows.Width) n.Width = g.Width + dW;
  if (follows.Height) n.Height = g.Height + dH;
  return n;
}

// Overwrites any earlier size; NoteFirst below keeps an existing one instead.
void AnchorReferences::Note(const DesignObject& owner, Size size) { sizes_[{owner.Kind, owner.Number}] = size; }

void AnchorReferences::NoteFirst(const DesignObject& owner, Size size) {
  sizes_.try_emplace({owner.Kind, owner.Number}, size);
}

Size AnchorReferences::Find(const DesignObject& owner, Size fallback) const {
  auto it = sizes_.find({owner.Kind, owner.Number});
  return it == sizes_.end() ? fallback : it->second;
}

// Keyed by gadget number alone, unlike sizes_, which also keys by kind.
void AnchorReferences::NotePlaced(const DesignObject& gadget, Size ownerSize) { placed_[gadget.Number] = ownerSize; }

void AnchorReferences::NotePlacedFirst(const DesignObject& gadget, Size ownerSize) {
  placed_.try_emplace(gadget.Number, ownerSize);
}

Size AnchorReferences::FindPlaced(const DesignObject& gadget, Size fallback) const {
  auto it = placed_.find(gadget.Number);
  return it == placed_.end() ? fallback : it->second;
}

AnchorReferences& LiveAnchorReferences() {
  // A function-local static, made on the first call and shared by every caller.
  static AnchorReferences refs;
  return refs;
}

namespace {

std::unordered_set<int64_t> splitterChildren() {
  std::unordered_set<int64_t> children;
  for (const DesignObject& r : DesignObjects) {
    if (r.Kind != KindGadget || r.Type != pb::PB_GadgetType_Splitter) continue;
    // A zero child number means no child and is skipped.
    if (r.Child1) children.insert(r.Child1);
    if (r.Child2) children.insert(r.Child2);
  }
  return children;
}

void setReference(DesignObject& r) {
  r.RefX = r.X;
  r.RefY = r.Y;
  r.RefWidth = r.Width;
  r.RefHeight = r.Height;
}

// The owner record of a gadget: ParentObject when the design set it, else
// the first form or gadget record with its Parent number.
const DesignObject* ownerOf(const DesignObject& r) {
  if (r.ParentObject) return r.ParentObject;
  // Forms and gadgets can share numbers, so the first form or gadget record with that number in
  // list order is taken.
  for (const DesignObject& o : DesignObjects)
    if ((o.Kind == KindForm || o.Kind == KindGadget) && o.Number == r.Parent) return &o;
  return nullptr;
}

Size sizeOf(const DesignObject& r) { return {r.Width, r.Height}; }

}  // namespace

void NoteAnchorReference(const DesignObject& record) {
  if (record.Kind == KindForm || holdsGadgets(record)) LiveAnchorReferences().NoteFirst(record, sizeOf(record));
  if (record.Kind != KindGadget) return;
  if (const DesignObject* owner = ownerOf(record)) LiveAnchorReferences().NotePlacedFirst(record, sizeOf(*owner));
}

// Walks DesignObjects once in list order. A gadget is re-laid only if its owner is already in
// `owners`, so a container must come before its gadgets in the list. Example: a gadget placed when
// the form was 400x300, with the form now 500x300, gets dW 100 and dH 0; if its anchor follows X,
// it moves 100 right.
std::vector<DesignObject*> RelayoutForm(DesignObject& form, int64_t width, int64_t height, AnchorReferences& refs) {
  std::vector<DesignObject*> changed;
  const std::unordered_set<int64_t> children = splitterChildren();
  // The form and the containers met so far, each with its present size and
  // the size its gadgets count from unless placed later.
  struct Owner {
    Size now, base;
  };
  // The form's base is its noted reference, or the new size itself when none was noted, which
  // gives dW and dH of 0.
  std::map<const DesignObject*, Owner> owners{{&form, {{width, height}, refs.Find(form, {width, height})}}};
  for (DesignObject& r : DesignObjects) {
    if (r.Kind != KindGadget) continue;
    auto owner = owners.find(ownerOf(r));
    if (owner == owners.end()) continue;  // another form's
    const Owner o = owner->second;
    const Size placed = refs.FindPlaced(r, o.base);
    const int64_t dW = o.now.Width - placed.Width, dH = o.now.Height - placed.Height;
    // Splitter children are not moved, but one that holds gadgets still becomes an owner below.
    if (!children.count(r.Number)) {
      if (dW != 0 || dH != 0) {
        const Geometry before = GeometryOf(r);
        const Geometry after = AnchoredGeometry(r.Anchor, before, dW, dH);
        if (!(after == before)) {
          r.X = after.X, r.Y = after.Y, r.Width = after.Width, r.Height = after.Height;
          changed.push_back(&r);
        }
        setReference(r);
      }
      // Noted even when nothing changed, so each gadget now counts from its owner's present size.
      refs.NotePlaced(r, o.now);
    }
    if (holdsGadgets(r)) {
      // Its gadgets follow its size now (as just re-laid).
      owners[&r] = {sizeOf(r), refs.Find(r, sizeOf(r))};
      refs.Note(r, sizeOf(r));
    }
  }
  // The form's reference becomes the new size only after all its gadgets have used the old one.
  refs.Note(form, {width, height});
  return changed;
}

std::vector<DesignObject*> RelayoutContainers(AnchorReferences& refs) {
  std::vector<DesignObject*> changed;
  std::vector<DesignObject*> forms;
  for (DesignObject& r : DesignObjects)
    if (r.Kind == KindForm) forms.push_back(&r);
  for (DesignObject* f : forms) {
    // The form counts from its present size: only containers move things.
    refs.Note(*f, sizeOf(*f));
    for (DesignObject& r : DesignObjects)
      if (r.Kind == KindGadget && ownerOf(r) == f) refs.NotePlaced(r, sizeOf(*f));
    std::vector<DesignObject*> some = RelayoutForm(*f, f->Width, f->Height, refs);
    changed.insert(changed.end(), some.begin(), some.end());
  }
  return changed;
}

void RebaseAnchor(DesignObject& gadget, AnchorReferences& refs) {
  setReference(gadget);
  if (const DesignObject* owner = ownerOf(gadget)) refs.NotePlaced(gadget, sizeOf(*owner));
}

// --- object tree reorder -----------------------------------------------------------------

TreeDragStart TreeDragKind(const DesignObject* source, int64_t sourceLevel, int64_t nextLevel, bool hasNext) {
  // Refused for no record, a row not at level 1, or a row that has a deeper row after it.
  if (!source || sourceLevel != 1 || (hasNext && nextLevel > 1)) return TreeDragStart::Refused;
  if (source->Type == pb::PB_GadgetType_Splitter) return TreeDragStart::Splitter;
  return TreeDragStart::Move;
}

bool ReorderTreeRecords(DesignObject* source, DesignObject* target, bool targetIsLast) {
  if (!source || !target || source == target || source->Parent != target->Parent) return false;
  if (source->Kind != target->Kind) return false;
  // MoveElement moves the list's current element, so the source is made current first.
  pb::ChangeCurrentElement(DesignObjects, source);
  pb::MoveElement(DesignObjects, targetIsLast ? pb::List<DesignObject>::After : pb::List<DesignObject>::Before, target);
  // Runs after every successful move to keep each splitter behind its children.
  OrderSplittersAfterChildren();
  return true;
}

// --- Gadget Selector ---------------------------------------------------------------------

std::vector<const DesignObject*> SplitterCandidates(const pb::List<DesignObject>& objects, const SelectorScope& scope) {
  // Collects Child1 and Child2 of every gadget record, whatever its type.
  std::unordered_set<int64_t> children;
  for (const DesignObject& r : objects) {
    if (r.Kind != KindGadget) continue;
    if (r.Child1) children.insert(r.Child1);
    if (r.Child2) children.insert(r.Child2);
  }
  std::vector<const DesignObject*> out;
  for (const DesignObject& r : objects) {
    if (r.Kind != KindGadget || children.count(r.Number)) continue;
    const bool splitter = r.Type == pb::PB_GadgetType_Splitter;
    if (scope.FirstParent == 0) {
      if (!splitter) out.push_back(&r);
      continue;
    }
    if (r.Parent != scope.FirstParent) continue;
    // On a tabbed parent, only gadgets on the same tab are offered, splitters included.
    if (ItemsOf(scope.FirstParentType) == ItemWay::Tabs) {
      if (r.Position == scope.FirstParentTab) out.push_back(&r);
    } else if (!splitter) {
      out.push_back(&r);
    }
  }
  return out;
}

// --- toolbox drag token -------------------------------------------------------------------

namespace {
const std::string kKindTokenPrefix = "velmora-gadget-kind:";
}

std::string KindDragText(int64_t index) { return kKindTokenPrefix + pb::Str(index); }

int64_t KindIndexFromDrop(const std::string& text, int64_t kindCount) {
  // The text must be longer than the prefix, so the bare prefix is rejected.
  if (text.size() <= kKindTokenPrefix.size() || text.compare(0, kKindTokenPrefix.size(), kKindTokenPrefix) != 0)
    return -1;
  const std::string digits = text.substr(kKindTokenPrefix.size());
  // One to six plain digits with no sign, so stoll cannot throw or overflow and the index is never
  // negative.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  const int64_t index = std::stoll(digits);
  // An index at or above kindCount is refused.
  return index < kindCount ? index : -1;
}

// --- colour drops ------------------------------------------------------------------------

std::string DroppedColour(const std::string& text) {
  // A picker may end its text with a line break.
  std::size_t end = text.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::size_t start = 0;
  while (start < end && text[start] == '#') ++start;
  const std::string digits = text.substr(start, end - start);
  // Exactly six hex digits, returned in their original case.
  if (digits.size() != 6 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return "";
  return digits;
}

}  // namespace mouse
