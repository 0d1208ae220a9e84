// Designing with the mouse, without the toolkit: the grid, what a press
// takes and where a drag lands, the mouse position in containers, the
// anchor re-layout and its references, the tree reorder, the Gadget
// Selector's candidates, the toolbox's kind token and dropped colours.
#include "editor/mouse_logic.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model_fixture.h"

using namespace mouse;

namespace {

// Type codes for the records built here. Panel's code matters in Build, where a Panel parent adds
// two levels instead of one.
enum : int64_t { Button = 1, String = 2, Container = 11, ScrollArea = 16, Panel = 28, Splitter = 29 };

// Brace lists fill these fields by position: kind, name, number, parent, type, geometry, then
// anchor, position, child1, child2 and text, which default to zero or empty.
struct Rec {
  int64_t kind;
  const char* name;
  int64_t number, parent, type;
  Geometry g{};
  int64_t anchor = 0, position = 0, child1 = 0, child2 = 0;
  const char* text = "";
};

// Appends the records in the order given and links each to its owner (the
// first earlier form or gadget with its Parent number), as a rebuild does.
void Build(std::initializer_list<Rec> recs) {
  // Choosing the last element first makes each add append, because AddElement inserts after the
  // current element, or at the head when there is none.
  for (const Rec& r : recs) {
    pb::LastElement(DesignObjects);
    DesignObject* o = pb::AddElement(DesignObjects);
    o->Kind = r.kind, o->Name = r.name, o->Number = r.number, o->Parent = r.parent, o->Type = r.type;
    o->X = r.g.X, o->Y = r.g.Y, o->Width = r.g.Width, o->Height = r.g.Height;
    o->Anchor = r.anchor, o->Position = r.position, o->Child1 = r.child1, o->Child2 = r.child2, o->Text = r.text;
  }
  // Forms get no owner. Any other record searches only the records before it, and the last earlier
  // form or gadget with a matching number wins. Items are never owners, even when they share a
  // panel's number.
  for (DesignObject& o : DesignObjects) {
    o.ParentObject = nullptr;
    if (o.Kind == KindForm) continue;
    for (DesignObject& p : DesignObjects) {
      if (&p == &o) break;
      if ((p.Kind == KindForm || p.Kind == KindGadget) && p.Number == o.Parent) o.ParentObject = &p;
    }
    // For example, a scroll area on a panel gets the panel's level plus 2, and a container inside
    // that scroll area gets one more. A record with no owner gets level 1.
    o.Level = o.ParentObject ? o.ParentObject->Level + (o.ParentObject->Type == Panel ? 2 : 1) : 1;
  }
}

// Returns the first record with the name, or null when there is none.
DesignObject* Named(const std::string& name) {
  for (DesignObject& r : DesignObjects)
    if (r.Name == name) return &r;
  return nullptr;
}

// Record names in list order, separated by single blanks, so that reorders can be compared as one
// string.
std::string Order() {
  std::string s;
  for (const DesignObject& r : DesignObjects) s += (s.empty() ? "" : " ") + r.Name;
  return s;
}

struct MouseLogicTest : testutil::ModelTest {};

// With step 5, {33, 27, 143, 42} rounds down to {30, 25, 140, 40}. With steps 20 and 15, a size of
// 10 x 14 rises to 20 x 15, because sizes never fall below one step. A step of 0 or below leaves
// that axis's position and size untouched.
TEST(MouseGridTest, SnappingKeepsSizesUsableAndIgnoresBrokenSteps) {
  GridRecord grid{1, 5, 5, ""};
  struct Case {
    const char* what;
    GridRecord grid;
    Geometry in, out;
  };
  const Case cases[] = {
      {"down to the grid", grid, {33, 27, 143, 42}, {30, 25, 140, 40}},
      {"on the grid stays", grid, {30, 25, 120, 25}, {30, 25, 120, 25}},
      {"sizes never below 10", grid, {0, 0, 12, 10}, {0, 0, 10, 10}},
      {"a coarse grid: sizes never below its step", {1, 20, 15, ""}, {45, 31, 10, 14}, {40, 30, 20, 15}},
      {"grid off", {0, 5, 5, ""}, {33, 27, 143, 42}, {33, 27, 143, 42}},
      {"a step of 0 does not snap that axis", {1, 0, 5, ""}, {33, 27, 143, 42}, {33, 25, 143, 40}},
      {"a negative step likewise", {1, 5, -3, ""}, {33, 27, 143, 42}, {30, 27, 140, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SnapToGrid(c.in, c.grid), c.out);
  }
}

// DragEdges reads in order move, left, right, top, bottom. The label is taken from the snapped
// geometry: widening by 13 gives 113, which snaps to 110 and shows as 110 x 40. A move shows as X
// - Y, so 33, 27 becomes 30 - 25.
TEST(MouseGridTest, APressTakesTheEdgesNearItAndTheDragFollowsFromThere) {
  const Geometry g{20, 20, 100, 40};
  struct Case {
    const char* what;
    int64_t mx, my;
    DragEdges edges;
    int cursor;
    int64_t dx, dy;
    Geometry dragged;
    const char* label;
  };
  const Case cases[] = {
      {"middle: a move", 70, 40, {true}, kCursorMove, 13, 7, {33, 27, 100, 40}, "30 - 25"},
      {"3 px inside the right edge", 117, 40, {false, false, true}, kCursorRight, 13, 7, {20, 20, 113, 40}, "110 x 40"},
      {"inside the bottom-right corner",
       117,
       57,
       {false, false, true, false, true},
       kCursorBottomRight,
       23,
       17,
       {20, 20, 123, 57},
       "120 x 55"},
      {"top-left corner", 22, 22, {false, true, false, true}, kCursorTopLeft, -5, -5, {15, 15, 105, 45}, "105 x 45"},
      {"top edge", 60, 21, {false, false, false, true}, kCursorTop, 0, 8, {20, 28, 100, 32}, "100 x 30"},
      {"past the left edge of the form stops at 0", 70, 40, {true}, kCursorMove, -50, -60, {0, 0, 100, 40}, "0 - 0"},
      {"shrunk below 10 stops at 10",
       117,
       57,
       {false, false, true, false, true},
       kCursorBottomRight,
       -200,
       -200,
       {20, 20, 10, 10},
       "10 x 10"},
  };
  const GridRecord grid{1, 5, 5, ""};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each test point lies inside the box; the points that pick an edge sit within 3 px of it.
    EXPECT_TRUE(PressInside(g, c.mx, c.my));
    const DragEdges e = EdgesAt(g, c.mx, c.my);
    EXPECT_EQ(e, c.edges);
    EXPECT_EQ(CursorShapeFor(e), c.cursor);
    const Geometry d = DraggedGeometry(g, e, c.dx, c.dy);
    EXPECT_EQ(d, c.dragged);
    EXPECT_EQ(DragLabel(e, SnapToGrid(d, grid)), c.label);
  }
  // 121 lies beyond x + width = 120, and 19 lies above y = 20.
  EXPECT_FALSE(PressInside(g, 121, 40));
  EXPECT_FALSE(PressInside(g, 70, 19));
}

// The chain here is form, panel, scroll area, container, button. Each offset adds the positions
// down the chain, and a panel adds its tab row. Every scroll area at or above the record subtracts
// its scroll. Container_0 gives 10+5+30 = 45 and 20+6+40 = 66 plus the tab row, minus 50 and 30.
TEST_F(MouseLogicTest, TheMousePositionCountsFromTheInnerAreaOfPanelsAndScrolledAreas) {
  Build({{KindForm, "Form_100", 100, 0, 0, {0, 0, 600, 400}},
         {KindGadget, "Panel_0", 300, 100, Panel, {10, 20, 300, 300}},
         {KindGadget, "ScrollArea_0", 301, 300, ScrollArea, {5, 6, 200, 200}},
         {KindGadget, "Container_0", 302, 301, Container, {30, 40, 100, 100}},
         {KindGadget, "Button_0", 303, 302, Button, {1, 2, 50, 20}}});
  // Only area 301 reports a scroll of (50, 30); every other area reports zero.
  const ScrollPosition scrolled = [](int64_t area) { return area == 301 ? Offset{50, 30} : Offset{}; };
  struct Case {
    const char* name;
    int64_t x, y;
  };
  // The scroll area scrolled by (50, 30): 50 and 30 further into its inner area.
  const Case cases[] = {{"Form_100", 0, 0},
                        {"Panel_0", 10, 20 + kPanelTabRow},
                        {"ScrollArea_0", 15 - 50, 26 + kPanelTabRow - 30},
                        {"Container_0", 45 - 50, 66 + kPanelTabRow - 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Offset o = InnerAreaOffset(Named(c.name), scrolled);
    EXPECT_EQ(o.X, c.x);
    EXPECT_EQ(o.Y, c.y);
  }
  EXPECT_EQ(FormOf(Named("Button_0")), Named("Form_100"));
  // A damaged chain (a parent loop) ends.
  Named("Panel_0")->ParentObject = Named("Container_0");
  // The parent loop panel, container, scroll area, panel must not hang either walk. FormOf gives
  // null when it finds no form.
  InnerAreaOffset(Named("Container_0"), scrolled);
  EXPECT_EQ(FormOf(Named("Container_0")), nullptr);
}

TEST(MouseAnchorTest, EveryAnchorValueMovesWhatItNames) {
  const Geometry g{500, 300, 200, 100};
  struct Case {
    int64_t anchor;
    Geometry out;  // the form grew by 200 x -40
  };
  const Geometry stretched{500, 300, 400, 60};
  const Case cases[] = {{-1, g},
                        {0, g},
                        {1, g},
                        {2, {700, 300, 200, 100}},
                        {3, {500, 300, 400, 100}},
                        {4, {500, 260, 200, 100}},
                        {5, {500, 300, 200, 60}},
                        {6, stretched},
                        {7, stretched},
                        {8, {700, 260, 200, 100}},
                        {9, stretched},
                        {10, {700, 300, 200, 60}},
                        {11, stretched},
                        {12, {500, 260, 400, 100}},
                        {13, stretched},
                        {14, stretched},
                        {15, stretched},
                        {16, g},
                        {99, g}};
  // The form grows by 200 in width and shrinks by 40 in height. Mode 2 moves X, 3 stretches the
  // width, 4 moves Y, 5 changes the height, 8 moves both X and Y, 10 moves X and changes the
  // height, and 12 moves Y and stretches the width. Modes 6, 7, 9, 11 and 13 to 15 stretch both
  // sizes, and the other values leave the geometry alone. The last check shows nothing is clamped:
  // 500 - 600 gives -100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    EXPECT_EQ(AnchoredGeometry(c.anchor, g, 200, -40), c.out);
  }
  // Nothing is limited: a large shrink gives negative values.
  EXPECT_EQ(AnchoredGeometry(2, {500, 0, 10, 10}, -600, 0).X, -100);
}

TEST_F(MouseLogicTest, EachFormAndContainerCountsFromItsOwnReference) {
  Build({{KindForm, "Form_100", 100, 0, 0, {0, 0, 600, 440}},
         {KindGadget, "Right", 300, 100, Button, {500, 10, 80, 20}, 2},
         {KindGadget, "Box", 301, 100, Container, {10, 10, 200, 100}, 3},
         {KindGadget, "InBox", 302, 301, Button, {100, 10, 50, 20}, 2},
         {KindForm, "Form_101", 101, 0, 0, {0, 0, 300, 200}},
         {KindGadget, "Other", 303, 101, Button, {200, 10, 80, 20}, 2}});
  AnchorReferences refs;
  for (DesignObject& r : DesignObjects)
    if (r.Kind == KindForm || r.Type == Container) refs.Note(r, {r.Width, r.Height});

  // Form_100 grows by 100 (its record takes the window's size first, as the
  // size handler does): its right-anchored button follows, the container
  // stretches and its own right-anchored gadget follows the container.
  Named("Form_100")->Width = 700;
  // Width 600 to 700: Right (mode 2) moves from 500 to 600, Box (mode 3) widens from 200 to 300,
  // and InBox follows its container by +100, from 100 to 200. That makes three changed records,
  // and the form's reference becomes 700 x 440.
  std::vector<DesignObject*> changed = RelayoutForm(*Named("Form_100"), 700, 440, refs);
  EXPECT_EQ(changed.size(), 3u);
  EXPECT_EQ(Named("Right")->X, 600);
  EXPECT_EQ(Named("Box")->Width, 300);
  EXPECT_EQ(Named("InBox")->X, 200);
  EXPECT_EQ(Named("Right")->RefX, 600) << "the reference follows the re-layout";
  EXPECT_EQ(Named("Other")->X, 200) << "another form's gadgets stay";
  EXPECT_EQ(refs.Find(*Named("Form_100"), {}), (Size{700, 440}));

  // The user moves the button by hand; the next resize counts from there.
  DesignObject* right = Named("Right");
  // After RebaseAnchor, the button counts from X 400 at form width 700, so a width of 750 places
  // it at 450.
  right->X = 400;
  RebaseAnchor(*right, refs);
  Named("Form_100")->Width = 750;
  RelayoutForm(*Named("Form_100"), 750, 440, refs);
  EXPECT_EQ(right->X, 450);

  // A form of any number is re-laid against its own size, not another's.
  Named("Form_101")->Width = 350;
  // Form_101 goes from 300 to 350, so Other moves from 200 to 250, while Form_100's gadgets keep
  // their places.
  RelayoutForm(*Named("Form_101"), 350, 200, refs);
  EXPECT_EQ(Named("Other")->X, 250);
  EXPECT_EQ(Named("Right")->X, 450);

  // A container resized by hand: "Update Form" makes its gadgets follow.
  Named("Box")->Width = 400;
  // Box's reference was 300 and it is now 400, so InBox moves from 200 to 300. The references then
  // hold 400, which is why a second pass changes nothing.
  changed = RelayoutContainers(refs);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], Named("InBox"));
  EXPECT_EQ(Named("InBox")->X, 300);
  EXPECT_TRUE(RelayoutContainers(refs).empty()) << "a second pass has nothing to do";

  // Gadgets placed in a container after it was resized count from its new
  // size; one placed before follows what changed since.
  Named("Box")->Width = 450;
  DesignObject* inBox = Named("InBox");
  pb::LastElement(DesignObjects);
  DesignObject* later = pb::AddElement(DesignObjects);
  later->Kind = KindGadget, later->Name = "Later", later->Number = 304, later->Parent = 301, later->Type = Button;
  later->X = 100, later->Width = 50, later->Height = 20, later->Anchor = 3;
  // Later's reference is Box's current width of 450. When the relayout that follows makes InBox
  // follow the +50 from 400, only InBox changes.
  RebaseAnchor(*later, refs);  // dropped in
  changed = RelayoutContainers(refs);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], inBox);
  EXPECT_EQ(inBox->X, 350);
  EXPECT_EQ(later->Width, 50) << "placed after the resize: nothing moved";
  Named("Box")->Width = 400;
  inBox->X = 300;
  // Each gadget keeps its own reference. InBox is rebased at 400, so it stays at 300, while Later
  // counts from 450 and its width drops by 50, to 0, with no minimum.
  RebaseAnchor(*inBox, refs);  // moved by hand after the container shrank
  changed = RelayoutContainers(refs);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(later->Width, 0);
  EXPECT_EQ(inBox->X, 300);

  // A rebuild notes a reference only where none is: a container resized by
  // hand keeps its old one until its gadgets have followed.
  refs.NoteFirst(*Named("Box"), {500, 500});
  // NoteFirst keeps the existing 400 x 100 and records the new size only after Clear has removed
  // it.
  EXPECT_EQ(refs.Find(*Named("Box"), {}), (Size{400, 100}));
  refs.Clear();
  refs.NoteFirst(*Named("Box"), {500, 500});
  EXPECT_EQ(refs.Find(*Named("Box"), {}), (Size{500, 500}));
}

TEST_F(MouseLogicTest, SplitterChildrenAndOverlappingNumbersAreLeftAlone) {
  // 200 forms: a form numbered 300 shares its number with a gadget.
  Build({{KindForm, "Form_100", 100, 0, 0, {0, 0, 600, 440}},
         {KindGadget, "Gadget300", 300, 100, Button, {10, 10, 80, 20}, 2},
         {KindGadget, "Child1", 301, 100, Button, {10, 40, 80, 20}, 2},
         {KindGadget, "Child2", 302, 100, Button, {10, 70, 80, 20}, 2},
         {KindGadget, "Split", 303, 100, Splitter, {10, 100, 200, 100}, 2, 0, 301, 302},
         {KindForm, "Form_300", 300, 0, 0, {0, 0, 300, 200}},
         {KindGadget, "OnForm300", 304, 300, Button, {10, 10, 80, 20}, 2}});
  // Form_300 shares its number 300 with Gadget300, and the two keep separate references. Widening
  // Form_300 by 10 moves OnForm300 from 10 to 20 and leaves Gadget300, whose owner is Form_100, at
  // 10. Widening Form_100 moves Split but not Child1, which the splitter names as a child.
  AnchorReferences refs;
  refs.Note(*Named("Form_100"), {600, 440});
  refs.Note(*Named("Form_300"), {300, 200});
  RelayoutForm(*Named("Form_300"), 310, 200, refs);
  EXPECT_EQ(Named("OnForm300")->X, 20);
  EXPECT_EQ(Named("Gadget300")->X, 10) << "the gadget numbered like the form is not the form's";
  RelayoutForm(*Named("Form_100"), 610, 440, refs);
  EXPECT_EQ(Named("Split")->X, 20);
  EXPECT_EQ(Named("Child1")->X, 10) << "sized by its splitter";
  EXPECT_EQ(refs.Find(*Named("Form_300"), {}), (Size{310, 200})) << "forms and gadgets keep apart references";
}

TEST_F(MouseLogicTest, TreeRowsMoveOnlyAmongSiblings) {
  // Each case starts from a reset model, so one case's reorder cannot affect the next.
  auto fresh = [] {
    testutil::ResetModel();
    Build({{KindForm, "F", 100, 0, 0},
           {KindGadget, "A", 300, 100, Button},
           {KindGadget, "B", 301, 100, Button},
           {KindGadget, "C", 302, 100, Button},
           {KindGadget, "Box", 303, 100, Container},
           {KindGadget, "In", 304, 303, Button}});
  };
  struct Case {
    const char* what;
    const char* source;
    const char* target;
    bool last;
    bool moved;
    const char* order;
  };
  const Case cases[] = {
      {"before a later sibling", "A", "C", false, true, "F B A C Box In"},
      {"before an earlier sibling", "C", "A", false, true, "F C A B Box In"},
      {"behind the last row", "A", "In", true, false, "F A B C Box In"},
      {"behind the last row of the same parent", "In", "In", true, false, "F A B C Box In"},
      {"onto another parent's gadget", "A", "In", false, false, "F A B C Box In"},
      {"onto the form", "A", "F", false, false, "F A B C Box In"},
  };
  // Only a move between siblings of the same owner succeeds. A drop behind a last row that belongs
  // to another owner, onto a gadget of another owner, or onto the form is refused, and the order
  // stays as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    EXPECT_EQ(ReorderTreeRecords(Named(c.source), Named(c.target), c.last), c.moved);
    EXPECT_EQ(Order(), c.order);
  }
  fresh();
  // D is appended after In and linked to F, so the last row becomes a sibling of A and moving A
  // behind it succeeds.
  Build({{KindGadget, "D", 305, 100, Button}});
  EXPECT_TRUE(ReorderTreeRecords(Named("A"), Named("D"), true));
  EXPECT_EQ(Order(), "F B C Box In D A") << "the last row: behind it";

  // Only a gadget directly on a form with nothing below it starts a move;
  // a splitter is refused with its message.
  DesignObject splitter;
  splitter.Type = Splitter;
  DesignObject button;
  button.Type = Button;
  EXPECT_EQ(TreeDragKind(&button, 1, 1, true), TreeDragStart::Move);
  EXPECT_EQ(TreeDragKind(&button, 1, 0, true), TreeDragStart::Move);
  EXPECT_EQ(TreeDragKind(&button, 1, 2, true), TreeDragStart::Refused) << "items shown below it";
  EXPECT_EQ(TreeDragKind(&button, 2, 0, false), TreeDragStart::Refused);
  EXPECT_EQ(TreeDragKind(&splitter, 1, 0, false), TreeDragStart::Splitter);
  EXPECT_EQ(TreeDragKind(nullptr, 1, 0, false), TreeDragStart::Refused);
}

TEST_F(MouseLogicTest, TheSelectorOffersSiblingsOfTheFirstChoiceAndNoSplitterChildren) {
  Build({{KindForm, "F", 100, 0, 0},
         {KindGadget, "A", 300, 100, Button},
         {KindGadget, "B", 301, 100, Button},
         {KindGadget, "C", 302, 100, Button},
         {KindGadget, "S", 303, 100, Splitter, {}, 0, 0, 301, 302},
         {KindGadget, "P", 304, 100, Panel},
         {KindItem, "Tab0", 304, 304, Panel, {}, 0, 0},
         {KindGadget, "OnTab0", 305, 304, Button, {}, 0, 0},
         {KindItem, "Tab1", 304, 304, Panel, {}, 0, 1},
         {KindGadget, "OnTab1", 306, 304, Button, {}, 0, 1},
         {KindGadget, "SplitOnTab1", 307, 304, Splitter, {}, 0, 1},
         {KindGadget, "Nested", 308, 304, String, {}, 0, 1}});
  auto names = [](const SelectorScope& scope) {
    std::string s;
    for (const DesignObject* r : SplitterCandidates(DesignObjects, scope)) s += (s.empty() ? "" : " ") + r->Name;
    return s;
  };
  // B and C are excluded because S names them as its children. With an empty scope, gadgets on
  // either panel tab qualify. The scope {100, 0, 0} keeps only gadgets owned directly by form 100.
  // The panel scope keeps tab 1, taken from the records' position field, and includes splitters.
  EXPECT_EQ(names({}), "A P OnTab0 OnTab1 Nested") << "no splitters, no splitter children, no items";
  EXPECT_EQ(names({100, 0, 0}), "A P") << "siblings on the form";
  EXPECT_EQ(names({304, Panel, 1}), "OnTab1 SplitOnTab1 Nested") << "on a panel: the same tab, splitters too";
}

TEST(MouseTokenTest, OnlyTheToolboxTokenOfAKnownKindIsTaken) {
  // A token made by KindDragText maps back to its index when the index is below the kind count, 32
  // here. Every other text gives -1, including bare numbers without the prefix and an index of 32.
  EXPECT_EQ(KindIndexFromDrop(KindDragText(0), 32), 0);
  EXPECT_EQ(KindIndexFromDrop(KindDragText(31), 32), 31);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case refused[] = {
      {"another program's number", "140737488355328"},
      {"a number that once was an address", "94219132840512"},
      {"out of range", KindDragText(32)},
      {"negative", "velmora-gadget-kind:-1"},
      {"garbage after the prefix", "velmora-gadget-kind:3x"},
      {"prefix alone", "velmora-gadget-kind:"},
      {"huge", "velmora-gadget-kind:99999999999999999999"},
      {"a colour", "#FF0000"},
      {"empty", ""},
      {"zero", "0"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KindIndexFromDrop(c.text, 32), -1);
  }
}

TEST(MouseColourTest, OnlySixHexDigitsAreAColour) {
  struct Case {
    const char* text;
    const char* colour;
  };
  const Case cases[] = {{"#FF0000", "FF0000"},
                        {"#00ff7f", "00ff7f"},
                        {"##123ABC", "123ABC"},
                        {"#A0B0C0\n", "A0B0C0"},
                        {"FF0000", "FF0000"},
                        {"#FF00", ""},
                        {"#FF00000", ""},
                        {"#GG0000", ""},
                        {"red", ""},
                        {"", ""},
                        {"#", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One or more leading # signs and a trailing newline are stripped, and the six hex digits come
    // back in their own case. Other digit counts, other characters or empty text give an empty
    // string.
    EXPECT_EQ(DroppedColour(c.text), c.colour);
  }
}

}  // namespace
