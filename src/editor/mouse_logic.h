// The arithmetic and rules behind designing with the mouse, without the
// toolkit: snapping to the grid, which edges a press takes, the geometry a
// drag gives, the mouse position inside a form, container, panel tab or
// scrolled area, the anchor re-layout with its reference sizes, the object
// tree's reorder rule, the Gadget Selector's candidates and the kind token
// that a toolbox drag carries. The live side (mouse_editing.h, anchors.h,
// drag_drop.h) reads the toolkit and calls these.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"

namespace mouse {

// --- geometry, grid and drags ---------------------------------------------------

struct Geometry {
  int64_t X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const Geometry&) const = default;
};
inline Geometry GeometryOf(const DesignObject& r) { return {r.X, r.Y, r.Width, r.Height}; }

// No gadget is made smaller than this by the mouse.
constexpr int64_t kMinGadgetSize = 10;
// A press this close to an edge (inside the gadget) takes that edge.
constexpr int64_t kEdgeZone = 6;
// The button is held this long before the gadget follows the pointer.
constexpr int64_t kHoldMilliseconds = 150;

// `value` rounded down to a multiple of `step`; a step below 1 (a
// hand-edited project file) means no snapping.
int64_t SnapDown(int64_t value, int64_t step);
// The geometry on the grid: positions rounded down to the grid, sizes too,
// but never below max(grid step, kMinGadgetSize) on that axis. Grid off:
// the geometry as it is.
Geometry SnapToGrid(const Geometry& g, const GridRecord& grid);

// What a drag changes.
struct DragEdges {
  bool Move = false, Left = false, Right = false, Top = false, Bottom = false;
  bool operator==(const DragEdges&) const = default;
};
// The edges taken by a press at (mx, my) in the parent's coordinates on a
// gadget at `g`: within kEdgeZone of the right (else the left) edge, of
// the bottom (else the top) edge; none of them: a move.
DragEdges EdgesAt(const Geometry& g, int64_t mx, int64_t my);
// Whether (mx, my) lies on the gadget (its edges included).
bool PressInside(const Geometry& g, int64_t mx, int64_t my);

// Cursor shapes of DesignCursors.
enum DesignCursorShape : int {
  kCursorDefault = 0,
  kCursorMove = 1,
  kCursorTop = 2,
  kCursorBottom = 3,
  kCursorLeft = 4,
  kCursorRight = 5,
  kCursorTopLeft = 6,
  kCursorTopRight = 7,
  kCursorBottomLeft = 8,
  kCursorBottomRight = 9,
};
int CursorShapeFor(const DragEdges& edges);

// The geometry that follows the pointer, moved (dx, dy) from the press:
// positions not below 0, sizes not below kMinGadgetSize.
Geometry DraggedGeometry(const Geometry& start, const DragEdges& edges, int64_t dx, int64_t dy);
// The drag label: "X - Y" for a move, "W x H" for a resize.
std::string DragLabel(const DragEdges& edges, const Geometry& snapped);

// --- mouse position in a form or container ---------------------------------------------

// Height of a panel's tab row above its pages.
constexpr int64_t kPanelTabRow = 24;

// The offset of `object`'s inner area (a form: 0, 0) from its form's gadget
// area: the X and Y of every gadget from `object` up, a panel's tab row,
// minus each scroll area's scroll position, which `scroll` gives by the
// scroll area's number. Follows ParentObject, at most through as many
// records as the list holds.
struct Offset {
  int64_t X = 0, Y = 0;
};
using ScrollPosition = std::function<Offset(int64_t scrollArea)>;
Offset InnerAreaOffset(const DesignObject* object, const ScrollPosition& scroll);
// The form record that `object` (form, gadget, item) belongs to, or nullptr.
DesignObject* FormOf(DesignObject* object);
// The first record of this kind and number, or nullptr. Leaves the list's
// current element alone (a window event can come in the middle of a walk).
DesignObject* RecordOf(int64_t kind, int64_t number);

// --- anchors ------------------------------------------------------------------------

// The geometry a gadget at `g` takes by its anchor when its form or
// container grew by dW, dH (negative: shrank). Nothing is limited.
Geometry AnchoredGeometry(int64_t anchor, const Geometry& g, int64_t dW, int64_t dH);

struct Size {
  int64_t Width = 0, Height = 0;
  bool operator==(const Size&) const = default;
};

// The size each form and each container had when its gadgets were last
// laid out (first made, or re-laid by their anchors), and for each gadget
// the size its owner had when the gadget was placed where it stands
// (dropped, moved or sized by hand or in the panel, anchored, or re-laid):
// a re-layout moves a gadget by what its owner changed since then, so a
// container resized before a gadget entered it or was anchored moves
// nothing, while one resized after makes its gadgets follow at the next
// re-layout ("Update Form", a form resize), also across rebuilds. Live
// values of the running design, never stored; a new or loaded project
// starts without. Forms and gadgets are told apart by record kind, as their
// numbers may overlap.
class AnchorReferences {
 public:
  void Note(const DesignObject& owner, Size size);
  // Notes the size unless the owner has a reference already.
  void NoteFirst(const DesignObject& owner, Size size);
  // The noted size, or `fallback` when none was noted.
  Size Find(const DesignObject& owner, Size fallback) const;
  // The owner's size where a gadget was placed.
  void NotePlaced(const DesignObject& gadget, Size ownerSize);
  void NotePlacedFirst(const DesignObject& gadget, Size ownerSize);
  Size FindPlaced(const DesignObject& gadget, Size fallback) const;
  void Clear() {
    sizes_.clear();
    placed_.clear();
  }

 private:
  std::map<std::pair<int64_t, int64_t>, Size> sizes_;  // (Kind, Number) -> size
  std::map<int64_t, Size> placed_;                     // gadget number -> its owner's size
};
// The references of the running design.
AnchorReferences& LiveAnchorReferences();
// Notes a form's or container's record size as its reference when its live
// window or gadget is made and it has none yet, and a gadget's owner's size
// as where it was placed, unless noted before.
void NoteAnchorReference(const DesignObject& record);

// Re-lays the anchored gadgets of one form whose inner size is now
// width x height: each gadget on it or in one of its containers, panels
// and scroll areas by what its owner changed since the gadget was placed
// (the containers' sizes as just re-laid). Each re-laid gadget's reference
// geometry (RefX ...) is its new geometry, and it counts as placed at its
// owner's present size, so the next re-layout counts from here: a gadget
// that the user moved in between stays where it was put. Splitter children
// are sized by their splitter and left alone. Returns the gadget records
// whose geometry changed, in list order.
std::vector<DesignObject*> RelayoutForm(DesignObject& form, int64_t width, int64_t height, AnchorReferences& refs);
// The gadgets inside containers of every form, against their containers'
// present sizes (the forms keep theirs).
std::vector<DesignObject*> RelayoutContainers(AnchorReferences& refs);
// A gadget placed by hand, in the panel, by a drop or by ticking its
// anchors: its reference geometry (RefX ...) is where it is now, and it
// counts as placed at its owner's present size.
void RebaseAnchor(DesignObject& gadget, AnchorReferences& refs = LiveAnchorReferences());

// --- object tree reorder -----------------------------------------------------------------

// Whether a tree row may start a reorder drag: a gadget directly on a form
// (sublevel 1) with nothing shown below it, and no splitter.
enum class TreeDragStart { Move, Refused, Splitter };
TreeDragStart TreeDragKind(const DesignObject* source, int64_t sourceLevel, int64_t nextLevel, bool hasNext);
// Moves `source` just before `target`, or just behind it when `targetIsLast`
// (the tree's last row), when both are different records of the same
// parent; then keeps every splitter behind its children. True when moved.
bool ReorderTreeRecords(DesignObject* source, DesignObject* target, bool targetIsLast);

// --- Gadget Selector ---------------------------------------------------------------------

// The first ticked gadget's parent (0: none ticked yet), that parent's type
// and, on a panel, its tab at the time of the tick.
struct SelectorScope {
  int64_t FirstParent = 0, FirstParentType = 0, FirstParentTab = 0;
};
// The gadgets the selector offers, in list order: before the first tick
// every gadget but splitters; after it the first gadget's siblings (on a
// panel: on the same tab, splitters too; elsewhere no splitters). Gadgets
// that already are a splitter's child are never offered.
std::vector<const DesignObject*> SplitterCandidates(const pb::List<DesignObject>& objects, const SelectorScope& scope);

// --- toolbox drag token -------------------------------------------------------------------

// The text a toolbox drag carries for the kind at `index` of GadgetKinds.
std::string KindDragText(int64_t index);
// The kind index a dropped text names, -1 for any other text (another
// program's number, garbage, an index out of 0 .. kindCount - 1).
int64_t KindIndexFromDrop(const std::string& text, int64_t kindCount);

// --- colour drops ------------------------------------------------------------------------

// The colour a dropped text gives: leading "#" removed, then exactly six
// hexadecimal digits (returned as given); "" for anything else.
std::string DroppedColour(const std::string& text);

}  // namespace mouse
