// Designing with the mouse in the running designer, with real pointer input
// through the X server (xdotool): gadgets dragged from the toolbox onto a
// form and into containers, moved and resized on the grid, tree rows
// reordered, a splitter made through the Gadget Selector, a form resized
// with anchored gadgets, a colour dropped on the panel. Each flow ends with
// what Save Project and Create Code write.
#include "editor/mouse_editing.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/save_code_gui.h"
#include "design_support.h"
#include "editor/gadget_selector.h"
#include "editor/mouse_logic.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "editor/toolbox_gadgets.h"
#include "editor/tree_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/preferences.h"
#include "platform/dnd.h"
#include "platform/files.h"
#include "platform/timeutil.h"
#include "shell/designer.h"
#include "shell/project_commands.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using shelltest::Queue;
using RK = pb::RequesterKind;

namespace {

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

class MouseEditingTest : public ::testing::Test {
 protected:
  shelltest::DesignerDir designer;

  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    designer.writeCfg();
    Parts() = DesignerParts{};
    InstallPropertyPanel();
    ASSERT_TRUE(DesignerStartup());
    ProjectDirectory = designer.dir.path();
    ImageDirectory = designer.dir.path();
    pb::ResetRequesterAnswers();
    passes(400);
  }
  void TearDown() override {
    CloseGadgetSelector();
    for (const DesignObject& r : DesignObjects)
      if (r.Kind == KindForm && pb::IsWindow(r.Number)) pb::CloseWindow(r.Number);
    ClearProjectLists();
    SelectedObject = SelectedItem = nullptr;
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
    guitest::Drain();
  }

  // The designer's main loop for `ms` milliseconds.
  void passes(int ms) { shelltest::RunMainLoop(ms); }
  // Real input from xdotool while the main loop runs.
  void input(const std::string& args, int settle = 300) { shelltest::InputWhileRunning(args, settle); }

  // The screen point of a point of a form's gadget area.
  std::string formPoint(int64_t form, int64_t x, int64_t y) {
    int sx = 0, sy = 0;
    guitest::ScreenPoint(pb::WindowGadgetArea(form), static_cast<int>(x), static_cast<int>(y), sx, sy);
    return At(sx, sy);
  }
  // A point of a gadget record, in its form's gadget area.
  std::string recordPoint(const DesignObject& r, int64_t dx, int64_t dy) {
    const mouse::Offset inner = mouse::InnerAreaOffset(r.ParentObject, [](int64_t area) {
      return mouse::Offset{pb::GetGadgetAttribute(area, pb::PB_ScrollArea_X),
                           pb::GetGadgetAttribute(area, pb::PB_ScrollArea_Y)};
    });
    return formPoint(mouse::FormOf(const_cast<DesignObject*>(&r))->Number, inner.X + r.X + dx, inner.Y + r.Y + dy);
  }

  int64_t kindIndex(int64_t type) {
    int64_t i = 0;
    for (const GadgetKind& k : GadgetKinds) {
      if (k.Type == type) return i;
      ++i;
    }
    return -1;
  }
  const DesignObject& kindTemplate(int64_t type) {
    int64_t i = kindIndex(type);
    for (const GadgetKind& k : GadgetKinds)
      if (i-- == 0) return k.Template;
    return GadgetKinds.head()->Template;
  }

  // Drags the toolbox entry of `type` to a screen point and lets go there.
  void dropKind(int64_t type, const std::string& target) {
    GtkWidget* entry = pb::GadgetID(FirstToolboxGadget + kindIndex(type));
    int x = 0, y = 0;
    guitest::ScreenPoint(entry, 10, 10, x, y);
    input("mousemove " + At(x, y) + " mousedown 1 sleep 0.2 mousemove " + At(x + 8, y + 6) + " sleep 0.1 mousemove " +
          At(x + 30, y + 20) + " sleep 0.3 mousemove " + target +
          " sleep 0.3 mousemove_relative 1 1 sleep 0.1 mousemove " + target + " sleep 0.3 mouseup 1");
  }

  DesignObject* newest(int64_t type) {
    DesignObject* found = nullptr;
    for (DesignObject& r : DesignObjects)
      if (r.Kind == KindGadget && r.Type == type && (!found || r.Number > found->Number)) found = &r;
    return found;
  }

  // The fields of a record's line in the saved project.
  std::vector<std::string> savedRecord(const std::string& file, const std::string& name) {
    std::istringstream in(testutil::readBytes(file));
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("Object_", 0) != 0 || line.find("\t" + name + "\t") == std::string::npos) continue;
      std::vector<std::string> fields;
      std::istringstream parts(line.substr(line.find('\t') + 1));
      std::string f;
      while (std::getline(parts, f, '\t')) fields.push_back(f);
      return fields;
    }
    return {};
  }
  // Kind, Name, Number, Position, Level, Parent, Type, X, Y, Width, Height.
  std::string head(const std::vector<std::string>& fields) {
    std::string s;
    for (std::size_t i = 0; i < 11 && i < fields.size(); ++i) s += (i ? " " : "") + fields[i];
    return s;
  }
  std::string saveProject() {
    const std::string file = designer.dir / "mouse.pbx";
    Queue(RK::SaveFile, 0, file);
    EXPECT_EQ(SaveProject(1), 1);
    return file;
  }
  std::string createCode() {
    const std::string file = designer.dir / "mouse.pb";
    pb::DeleteFile(file);
    Queue(RK::SaveFile, 0, file);
    Queue(RK::OpenFile, 0, "");
    Queue(RK::Message, pb::PB_MessageRequester_No);
    SaveCode(std::string());
    return testutil::readBytes(file);
  }

  // The screen point of a row of a tree gadget (a path such as "0:2"),
  // `dx` pixels into its first column.
  std::string rowPoint(int64_t gadget, const std::string& path, int dx) {
    GtkTreeView* view = GTK_TREE_VIEW(pb::GadgetID(gadget));
    GtkTreePath* p = gtk_tree_path_new_from_string(path.c_str());
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(view, p, gtk_tree_view_get_column(view, 0), &cell);
    gtk_tree_path_free(p);
    int wx = 0, wy = 0, sx = 0, sy = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(view, cell.x + dx, cell.y + cell.height / 2, &wx, &wy);
    guitest::ScreenPoint(GTK_WIDGET(view), wx, wy, sx, sy);
    return At(sx, sy);
  }
  std::string centre(int64_t gadget) { return guitest::Center(pb::GadgetID(gadget)); }
  // Drags with the button held from one screen point to another.
  void dragRow(const std::string& from, const std::string& to) {
    input("mousemove " + from +
          " mousedown 1 sleep 0.2 mousemove_relative 4 4 sleep 0.1 mousemove_relative 8 8 "
          "sleep 0.3 mousemove " +
          to + " sleep 0.3 mousemove_relative 1 1 sleep 0.1 mousemove " + to + " sleep 0.3 mouseup 1");
  }
  std::vector<std::string> gadgetOrder() {
    std::vector<std::string> names;
    for (const DesignObject& r : DesignObjects)
      if (r.Kind == KindGadget) names.push_back(r.Name);
    return names;
  }

  static std::string Str(int64_t v) { return std::to_string(v); }
  static void Shot(const std::string& name) {
    if (const char* dir = std::getenv("VELMORA_SHOTS")) designtest::Screenshot(std::string(dir) + "/" + name + ".png");
  }
};

TEST_F(MouseEditingTest, ToolboxKindsDropOntoTheFormIntoContainersPanelTabsAndScrolledAreas) {
  ASSERT_TRUE(pb::IsWindow(100));
  Shot("1-empty-form");
  dropKind(pb::PB_GadgetType_Button, formPoint(100, 400, 300));
  DesignObject* button = newest(pb::PB_GadgetType_Button);
  ASSERT_TRUE(button) << "the drop made a gadget";
  const DesignObject& bt = kindTemplate(pb::PB_GadgetType_Button);
  EXPECT_EQ(button->X, mouse::SnapDown(400 - bt.Width / 2, 5));
  EXPECT_EQ(button->Y, mouse::SnapDown(300 - bt.Height / 2, 5));
  EXPECT_EQ(button->Parent, 100);
  EXPECT_EQ(button->Level, 1);
  EXPECT_TRUE(pb::IsGadget(button->Number));
  EXPECT_EQ(SelectedObject, button) << "the new gadget is selected";
  EXPECT_EQ(pb::GetGadgetText(panel::kNameField), "Button_0") << "and shown in the panel";
  EXPECT_EQ(pb::GetGadgetItemText(ObjectTree, 1), "Button_0 - Button_0") << "and in the object tree";
  Shot("2-button-dropped");

  dropKind(pb::PB_GadgetType_Container, formPoint(100, 120, 120));
  dropKind(pb::PB_GadgetType_Panel, formPoint(100, 360, 120));
  dropKind(pb::PB_GadgetType_ScrollArea, formPoint(100, 120, 335));
  DesignObject* box = newest(pb::PB_GadgetType_Container);
  DesignObject* panelGadget = newest(pb::PB_GadgetType_Panel);
  DesignObject* area = newest(pb::PB_GadgetType_ScrollArea);
  ASSERT_TRUE(box && panelGadget && area);

  // Into the container.
  dropKind(pb::PB_GadgetType_Button, recordPoint(*box, 100, 50));
  DesignObject* inBox = newest(pb::PB_GadgetType_Button);
  EXPECT_EQ(inBox->Name, "Button_1");
  EXPECT_EQ(inBox->Parent, box->Number);
  EXPECT_EQ(inBox->Level, 2);
  EXPECT_EQ(inBox->X, mouse::SnapDown(100 - bt.Width / 2, 5));
  EXPECT_EQ(inBox->Y, mouse::SnapDown(50 - bt.Height / 2, 5));

  // Onto the panel's second tab, the one it shows.
  AddGadgetItemRecord(panelGadget);
  pb::SetGadgetState(panelGadget->Number, 1);
  passes(200);
  dropKind(pb::PB_GadgetType_Button, recordPoint(*panelGadget, 110, mouse::kPanelTabRow + 60));
  DesignObject* onTab = newest(pb::PB_GadgetType_Button);
  EXPECT_EQ(onTab->Name, "Button_2");
  EXPECT_EQ(onTab->Parent, panelGadget->Number);
  EXPECT_EQ(onTab->Position, 1);
  EXPECT_EQ(onTab->Level, panelGadget->Level + 2);
  EXPECT_EQ(onTab->X, 50);
  EXPECT_EQ(onTab->Y, 45);

  // Into the scroll area scrolled by (50, 30): counted from its inner area.
  pb::SetGadgetAttribute(area->Number, pb::PB_ScrollArea_X, 50);
  pb::SetGadgetAttribute(area->Number, pb::PB_ScrollArea_Y, 30);
  passes(200);
  dropKind(pb::PB_GadgetType_Button, formPoint(100, area->X + 100, area->Y + 80));
  DesignObject* scrolled = newest(pb::PB_GadgetType_Button);
  EXPECT_EQ(scrolled->Name, "Button_3");
  EXPECT_EQ(scrolled->Parent, area->Number);
  EXPECT_EQ(scrolled->X, mouse::SnapDown(150 - bt.Width / 2, 5));
  EXPECT_EQ(scrolled->Y, mouse::SnapDown(110 - bt.Height / 2, 5));
  Shot("3-containers");

  // A drop elsewhere (the toolbox itself) makes nothing; nor does a drag
  // cancelled with Escape over the form.
  const int64_t count = pb::ListSize(DesignObjects);
  int tx = 0, ty = 0;
  guitest::ScreenPoint(pb::WindowID(GadgetsWindow), 300, 140, tx, ty);
  dropKind(pb::PB_GadgetType_Button, At(tx, ty));
  EXPECT_EQ(pb::ListSize(DesignObjects), count);
  {
    int x = 0, y = 0;
    guitest::ScreenPoint(pb::GadgetID(FirstToolboxGadget + kindIndex(pb::PB_GadgetType_Button)), 10, 10, x, y);
    input("mousemove " + At(x, y) + " mousedown 1 sleep 0.2 mousemove " + At(x + 8, y + 6) + " sleep 0.1 mousemove " +
          At(x + 30, y + 20) + " sleep 0.3 mousemove " + formPoint(100, 450, 400) +
          " sleep 0.3 key Escape sleep 0.3 "
          "mouseup 1");
  }
  EXPECT_EQ(pb::ListSize(DesignObjects), count);

  // A press on a gadget inside the container leaves no list open: the next
  // gadget dropped on the form is the form's.
  input("mousemove " + recordPoint(*inBox, 10, 10) + " click 1");
  EXPECT_EQ(SelectedObject, inBox);
  dropKind(pb::PB_GadgetType_String, formPoint(100, 450, 400));
  DesignObject* onForm = newest(pb::PB_GadgetType_String);
  ASSERT_TRUE(onForm);
  EXPECT_EQ(onForm->Parent, 100);
  GtkWidget* placed = pb::GadgetID(onForm->Number);
  while (placed && gtk_widget_get_parent(placed) && !GTK_IS_FIXED(gtk_widget_get_parent(placed)))
    placed = gtk_widget_get_parent(placed);
  EXPECT_EQ(gtk_widget_get_parent(placed), pb::WindowGadgetArea(100)) << "made in the form's own list";

  const std::string project = saveProject();
  EXPECT_EQ(head(savedRecord(project, "Button_0")),
            "2 Button_0 " + Str(button->Number) + " 0 1 100 1 " + Str(button->X) + " " + Str(button->Y) + " 120 25");
  EXPECT_EQ(head(savedRecord(project, "Button_1")), "2 Button_1 " + Str(inBox->Number) + " 0 2 " + Str(box->Number) +
                                                        " 1 " + Str(inBox->X) + " " + Str(inBox->Y) + " 120 25");
  EXPECT_EQ(head(savedRecord(project, "Button_2")), "2 Button_2 " + Str(onTab->Number) + " 1 " + Str(onTab->Level) +
                                                        " " + Str(panelGadget->Number) + " 1 50 45 120 25");
  const std::string code = createCode();
  EXPECT_NE(code.find("ButtonGadget(#Button_0, " + Str(button->X) + ", " + Str(button->Y) + ", 120, 25, \"Button_0\")"),
            std::string::npos)
      << code;
  EXPECT_NE(code.find("ButtonGadget(#Button_1, " + Str(inBox->X) + ", " + Str(inBox->Y) + ", 120, 25"),
            std::string::npos);
  EXPECT_NE(code.find("ButtonGadget(#Button_2, 50, 45, 120, 25"), std::string::npos);
  EXPECT_NE(code.find("ButtonGadget(#Button_3, " + Str(scrolled->X) + ", " + Str(scrolled->Y)), std::string::npos);
}

TEST_F(MouseEditingTest, PressAndHoldMovesAndResizesOnTheGridAndFollowsOutsideTheForm) {
  dropKind(pb::PB_GadgetType_Button, formPoint(100, 80, 32));
  DesignObject* b = newest(pb::PB_GadgetType_Button);
  ASSERT_TRUE(b);
  ASSERT_EQ(mouse::GeometryOf(*b), (mouse::Geometry{20, 20, 120, 25}));

  // A short click only selects.
  SelectedObject = nullptr;
  input("mousemove " + recordPoint(*b, 60, 12) + " click 1");
  EXPECT_EQ(SelectedObject, b);
  EXPECT_EQ(mouse::GeometryOf(*b), (mouse::Geometry{20, 20, 120, 25}));

  // Held in the middle and moved by (+13, +7): the label shows where it
  // lands on the grid of 5 while the frame follows the pointer.
  input("mousemove " + recordPoint(*b, 60, 12) +
        " mousedown 1 sleep 0.35 mousemove_relative 6 3 sleep 0.1 "
        "mousemove_relative 7 4 sleep 0.3");
  EXPECT_TRUE(MouseDragRunning());
  EXPECT_EQ(DragLabelText(), "30 - 25");
  EXPECT_EQ(DragLabelGeometry().X, 33);
  EXPECT_EQ(DragLabelGeometry().Y, 27);
  Shot("4-moving");
  input("mouseup 1");
  EXPECT_FALSE(DragLabelShown()) << "the label goes at the release";
  EXPECT_EQ(mouse::GeometryOf(*b), (mouse::Geometry{30, 25, 120, 25}));
  EXPECT_EQ(pb::GadgetX(b->Number), 30);
  EXPECT_EQ(pb::GetGadgetText(panel::kXField), "30");
  Shot("5-moved");

  // Held 3 px inside the bottom-right corner: both edges follow.
  input("mousemove " + recordPoint(*b, 117, 22) +
        " mousedown 1 sleep 0.35 mousemove_relative 10 8 sleep 0.1 "
        "mousemove_relative 13 9 sleep 0.3");
  EXPECT_EQ(DragLabelText(), "140 x 40");
  Shot("6-resizing");
  input("mouseup 1");
  EXPECT_EQ(mouse::GeometryOf(*b), (mouse::Geometry{30, 25, 140, 40}));
  EXPECT_EQ(pb::GadgetWidth(b->Number), 140);
  EXPECT_EQ(pb::GetGadgetText(panel::kHeightField), "40");
  Shot("7-resized");

  // A drag out of the form to the right keeps following the pointer; one
  // past the left edge stops at 0.
  input("mousemove " + recordPoint(*b, 70, 20) +
        " mousedown 1 sleep 0.35 mousemove_relative 300 0 sleep 0.1 "
        "mousemove_relative 400 0 sleep 0.3 mouseup 1");
  EXPECT_EQ(b->X, 730);
  input("mousemove " + formPoint(100, 590, 45) + " click 1");  // the form: nothing changes
  EXPECT_EQ(b->X, 730);
  EXPECT_FALSE(DragLabelShown());
  b->X = 100;
  pb::ResizeGadget(b->Number, 100, b->Y, pb::PB_Ignore, pb::PB_Ignore);
  passes(100);
  input("mousemove " + recordPoint(*b, 70, 20) +
        " mousedown 1 sleep 0.35 mousemove_relative -- -300 0 sleep 0.1 "
        "mousemove_relative -- -100 0 sleep 0.3 mouseup 1");
  EXPECT_EQ(b->X, 0);

  // A press held on the form, then a quick press and move on the gadget:
  // that press waits its 150 ms again, so nothing moves.
  input("mousemove " + formPoint(100, 500, 400) + " mousedown 1 sleep 0.4 mouseup 1");
  input("mousemove " + recordPoint(*b, 70, 20) + " mousedown 1 mousemove_relative 20 20 sleep 0.05 mouseup 1");
  EXPECT_EQ(b->X, 0);
  EXPECT_EQ(b->Y, 25);

  // A press on another window, held and moved: nothing moves.
  int tx = 0, ty = 0;
  guitest::ScreenPoint(pb::WindowID(ObjectTreeWindow), 200, 200, tx, ty);
  input("mousemove " + At(tx, ty) + " mousedown 1 sleep 0.35 mousemove_relative 30 30 sleep 0.2 mouseup 1");
  EXPECT_EQ(mouse::GeometryOf(*b), (mouse::Geometry{0, 25, 140, 40}));

  // With another form current, a gadget of the first is dragged against
  // its own form.
  AddNewForm();
  passes(300);
  ASSERT_EQ(CurrentForm, 101);
  input("mousemove " + recordPoint(*b, 20, 20) +
        " mousedown 1 sleep 0.35 mousemove_relative 5 5 sleep 0.1 "
        "mousemove_relative 5 5 sleep 0.3 mouseup 1");
  EXPECT_EQ(mouse::GeometryOf(*b), (mouse::Geometry{10, 35, 140, 40}));

  const std::string project = saveProject();
  EXPECT_EQ(head(savedRecord(project, "Button_0")), "2 Button_0 " + Str(b->Number) + " 0 1 100 1 10 35 140 40");
  EXPECT_NE(createCode().find("ButtonGadget(#Button_0, 10, 35, 140, 40, \"Button_0\")"), std::string::npos);
}

TEST_F(MouseEditingTest, ResizingAFormMovesItsAnchoredGadgetsAtOnceAndMovingShowsItsPlace) {
  dropKind(pb::PB_GadgetType_Button, formPoint(100, 500, 32));
  dropKind(pb::PB_GadgetType_Container, formPoint(100, 120, 120));
  DesignObject* right = newest(pb::PB_GadgetType_Button);
  DesignObject* box = newest(pb::PB_GadgetType_Container);
  ASSERT_TRUE(right && box);
  dropKind(pb::PB_GadgetType_Button, recordPoint(*box, 160, 47));
  DesignObject* inBox = newest(pb::PB_GadgetType_Button);
  ASSERT_EQ(inBox->Parent, box->Number);
  ASSERT_EQ(right->X, 440);
  ASSERT_EQ(inBox->X, 100);

  // Anchors set in the panel with real clicks: the right button and the
  // button in the container to the top-right corner, the container to all
  // four corners.
  pb::SetGadgetState(panel::kPanel, panel::kTabExtra);
  const auto anchor = [&](DesignObject* gadget, std::initializer_list<int64_t> boxes) {
    input("mousemove " + recordPoint(*gadget, 5, 5) + " click 1");
    ASSERT_EQ(SelectedObject, gadget);
    for (int64_t b : boxes) input("mousemove " + centre(b) + " click 1", 150);
  };
  anchor(right, {panel::kAnchorTopRight});
  anchor(inBox, {panel::kAnchorTopRight});
  anchor(box, {panel::kAnchorTopLeft, panel::kAnchorTopRight, panel::kAnchorBottomLeft, panel::kAnchorBottomRight});
  ASSERT_EQ(right->Anchor, 2);
  ASSERT_EQ(box->Anchor, 15);

  GtkWidget* top = pb::WindowID(100);
  const std::string xid = std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(top)));
  input("windowsize " + xid + " 700 480", 500);
  EXPECT_EQ(pb::WindowWidth(100), 700);
  DesignObject* form = FindFormRecord(100);
  EXPECT_EQ(form->Width, 700);
  EXPECT_EQ(form->Height, 480);
  EXPECT_EQ(right->X, 540) << "the form grew by 100";
  EXPECT_EQ(pb::GadgetX(right->Number), 540) << "live at once";
  EXPECT_EQ(box->Width, 320);
  EXPECT_EQ(box->Height, 260);
  EXPECT_EQ(inBox->X, 200) << "its container grew by 100";
  EXPECT_EQ(pb::GadgetX(inBox->Number), 200);
  Shot("8-form-resized");

  // The user moves the button back by hand; the next resize counts from there.
  input("mousemove " + recordPoint(*right, 60, 12) +
        " mousedown 1 sleep 0.35 mousemove_relative -- -70 0 "
        "sleep 0.1 mousemove_relative -- -70 0 sleep 0.3 mouseup 1");
  EXPECT_EQ(right->X, 400);
  input("windowsize " + xid + " 650 480", 500);
  EXPECT_EQ(right->X, 350);
  EXPECT_EQ(pb::GadgetX(right->Number), 350);

  // Typed into the panel: the next resize counts from there too.
  ASSERT_EQ(SelectedObject, right);
  pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
  passes(100);
  input("mousemove " + centre(panel::kXField) + " click 1 key ctrl+a type 300");
  ASSERT_EQ(right->X, 300);
  input("windowsize " + xid + " 700 480", 500);
  EXPECT_EQ(right->X, 350);
  input("windowsize " + xid + " 650 480", 500);
  EXPECT_EQ(right->X, 300);

  // Moving the window: the form takes its new place, and the selection
  // stays where the user put it.
  input("windowmove " + xid + " 300 200", 500);
  EXPECT_EQ(form->X, pb::WindowX(100));
  EXPECT_EQ(form->Y, pb::WindowY(100));
  EXPECT_EQ(SelectedObject, right);
  // With the form selected, the panel shows the new place at once.
  ShowObjectProperties(form);
  input("windowmove " + xid + " 320 210", 500);
  EXPECT_EQ(form->X, pb::WindowX(100));
  EXPECT_EQ(pb::GetGadgetText(panel::kXField), std::to_string(form->X));

  // Activating the form selects nothing on its own: a rebuild activates
  // windows too, and Delete must not find a form it was never given.
  ShowObjectProperties(nullptr);
  guitest::FocusWindow(pb::WindowID(PropertiesWindow));
  passes(200);
  guitest::FocusWindow(top);
  passes(300);
  EXPECT_EQ(SelectedObject, nullptr);

  // The container made wider by hand: "Update Form" (a right click on the
  // object tree) makes its anchored gadget follow, after the rebuild too.
  EXPECT_EQ(box->Width, 270);
  EXPECT_EQ(inBox->X, 150);
  input("mousemove " + recordPoint(*box, box->Width - 3, box->Height - 3) +
        " mousedown 1 sleep 0.35 "
        "mousemove_relative 20 0 sleep 0.1 mousemove_relative 20 0 sleep 0.3 mouseup 1");
  EXPECT_EQ(box->Width, 310);
  EXPECT_EQ(inBox->X, 150);
  input("mousemove " + centre(ObjectTree) + " click 3", 500);
  EXPECT_EQ(inBox->X, 190);
  EXPECT_EQ(pb::GadgetX(inBox->Number), 190);

  const std::string project = saveProject();
  EXPECT_EQ(head(savedRecord(project, "Form_100")),
            "1 Form_100 100 0 0 0 0 " + Str(form->X) + " " + Str(form->Y) + " 650 480");
  EXPECT_EQ(head(savedRecord(project, right->Name)),
            "2 " + right->Name + " " + Str(right->Number) + " 0 1 100 1 300 20 120 25");
  EXPECT_EQ(head(savedRecord(project, box->Name)),
            "2 " + box->Name + " " + Str(box->Number) + " 0 1 100 11 10 10 310 260");
  EXPECT_NE(createCode().find("ButtonGadget(#" + right->Name + ", 300, 20, 120, 25"), std::string::npos);
}

TEST_F(MouseEditingTest, TreeRowsReorderAmongSiblingsAndTheSelectorMakesASplitter) {
  // With no two gadgets yet the Splitter entry only says so.
  Queue(RK::Message, pb::PB_MessageRequester_Ok);
  dropKind(pb::PB_GadgetType_Splitter, formPoint(100, 400, 300));
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u);
  EXPECT_EQ(pb::AnsweredRequesters().back().title, "Information");
  EXPECT_FALSE(pb::IsWindow(kSelectorWindow));

  dropKind(pb::PB_GadgetType_Button, formPoint(100, 80, 32));
  dropKind(pb::PB_GadgetType_Button, formPoint(100, 80, 82));
  dropKind(pb::PB_GadgetType_String, formPoint(100, 80, 132));
  ASSERT_EQ(gadgetOrder(), (std::vector<std::string>{"Button_0", "Button_1", "String_0"}));

  // The string's row dragged onto the first button's: before it.
  dragRow(rowPoint(ObjectTree, "0:2", 30), rowPoint(ObjectTree, "0:0", 30));
  EXPECT_EQ(gadgetOrder(), (std::vector<std::string>{"String_0", "Button_0", "Button_1"}));
  EXPECT_EQ(pb::GetGadgetItemText(ObjectTree, 1), "String_0 - String_0");

  // The Splitter entry opens the Gadget Selector; two ticks and Ok.
  dropKind(pb::PB_GadgetType_Splitter, formPoint(100, 400, 300));
  ASSERT_TRUE(pb::IsWindow(kSelectorWindow));
  ASSERT_EQ(pb::CountGadgetItems(kSelectorList), 3);
  EXPECT_EQ(pb::GetGadgetItemText(kSelectorList, 1), "Button_0 - Button_0");
  EXPECT_EQ(pb::GetGadgetItemData(kSelectorList, 1), FindGadgetRecord(300)->Number);
  input("mousemove " + rowPoint(kSelectorList, "1", 8) + " click 1", 200);
  EXPECT_EQ(pb::GetGadgetText(kSelectorPrompt), "Select 2. Gadget");
  input("mousemove " + rowPoint(kSelectorList, "2", 8) + " click 1", 200);
  EXPECT_EQ(pb::GetGadgetText(kSelectorPrompt), "2 gadgets have been selected");
  // Ok pressed and carried onto the form: the drop makes the splitter.
  dragRow(centre(kSelectorOk), formPoint(100, 400, 300));
  EXPECT_FALSE(pb::IsWindow(kSelectorWindow));
  DesignObject* splitter = newest(pb::PB_GadgetType_Splitter);
  ASSERT_TRUE(splitter);
  EXPECT_EQ(splitter->Child1, FindObjectRecord(300)->Number);
  EXPECT_EQ(splitter->Child2, newest(pb::PB_GadgetType_Button)->Number);
  EXPECT_EQ(splitter->Child1Name, "#Button_0");
  EXPECT_EQ(splitter->Child2Name, "#Button_1");
  EXPECT_EQ(pb::GadgetType(splitter->Number), pb::PB_GadgetType_Splitter);

  // A child in its splitter's pane selects on a press but is not dragged:
  // its splitter places it.
  {
    DesignObject* child = FindGadgetRecord(300);
    const mouse::Geometry before = mouse::GeometryOf(*child), splitterBefore = mouse::GeometryOf(*splitter);
    input("mousemove " + recordPoint(*splitter, 30, 10) +
          " mousedown 1 sleep 0.35 mousemove_relative 20 20 "
          "sleep 0.1 mousemove_relative 20 20 sleep 0.3 mouseup 1");
    EXPECT_EQ(SelectedObject, child);
    EXPECT_EQ(mouse::GeometryOf(*child), before);
    EXPECT_EQ(mouse::GeometryOf(*splitter), splitterBefore);
  }

  // Renaming a child in the panel renames it in its splitter at once.
  // (The child stands in its splitter's pane; it is selected as a click on
  // its tree row would.)
  ShowObjectProperties(FindGadgetRecord(301));
  pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
  passes(100);
  input("mousemove " + centre(panel::kNameField) + " click 1 key ctrl+a type Second");
  EXPECT_EQ(FindGadgetRecord(301)->Name, "Second");
  EXPECT_EQ(splitter->Child2Name, "#Second");

  // A splitter's row cannot be dragged.
  Queue(RK::Message, pb::PB_MessageRequester_Ok);
  const int64_t row = TreeRowOf(splitter);
  ASSERT_GT(row, 0);
  dragRow(rowPoint(ObjectTree, "0:" + std::to_string(row - 1), 30), rowPoint(ObjectTree, "0:0", 30));
  ASSERT_FALSE(pb::AnsweredRequesters().empty());
  EXPECT_EQ(pb::AnsweredRequesters().back().title, "Change order");
  EXPECT_EQ(gadgetOrder().back(), "Splitter_0");

  const std::string project = saveProject();
  const std::vector<std::string> fields = savedRecord(project, "Splitter_0");
  ASSERT_GT(fields.size(), 33u);
  EXPECT_EQ(fields[25], std::to_string(splitter->Child1));
  EXPECT_EQ(fields[26], std::to_string(splitter->Child2));
  const std::string code = createCode();
  EXPECT_NE(code.find("SplitterGadget(#Splitter_0, "), std::string::npos) << code;
  EXPECT_NE(code.find("#Button_0, #Second"), std::string::npos);
  EXPECT_LT(code.find("StringGadget(#String_0"), code.find("ButtonGadget(#Button_0")) << "in the new order";
}

TEST_F(MouseEditingTest, AColourDroppedOnAColourFieldSetsThatColour) {
  dropKind(pb::PB_GadgetType_Button, formPoint(100, 80, 32));
  DesignObject* b = newest(pb::PB_GadgetType_Button);
  ASSERT_EQ(SelectedObject, b);
  pb::SetGadgetState(panel::kPanel, panel::kTabColours);
  // Another program's colour text, as the colour picker drags it: here a
  // button of a window of its own that offers the text given as a drag,
  // straight through the toolkit as another program would.
  ASSERT_TRUE(pb::OpenWindow(40, 700, 600, 200, 120, "picker", pb::PB_Window_SystemMenu));
  pb::ButtonGadget(41, 0, 0, 200, 120, "colour");
  std::string dragged;
  GtkWidget* source = pb::GadgetID(41);
  gtk_drag_source_set(source, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_text_targets(source);
  g_signal_connect(source, "drag-data-get",
                   G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer text) {
                     gtk_selection_data_set_text(data, static_cast<std::string*>(text)->c_str(), -1);
                   }),
                   &dragged);
  passes(300);
  int sx = 0, sy = 0;
  guitest::ScreenPoint(pb::GadgetID(41), 30, 8, sx, sy);
  for (const char* text : {"#FF00", "0000FF", "#FF8000"}) {
    dragged = text;
    dragRow(At(sx, sy), centre(panel::kColourFields[0]));
  }
  EXPECT_EQ(b->BaseColour, "FF8000") << "only the last, a colour with its '#', is taken";
  EXPECT_EQ(pb::GetGadgetText(panel::kColourFields[0]), "FF8000");
  EXPECT_TRUE(pb::IsGadget(b->Number));
  pb::CloseWindow(40);
  const std::string project = saveProject();
  EXPECT_EQ(savedRecord(project, "Button_0").at(12), "FF8000");
}

TEST_F(MouseEditingTest, TheSelectorRefusesALoneGadgetAndTooManyTicksAndOkOrCancelEndIt) {
  // Records only: a gadget alone in its container, two on the form.
  for (int64_t x : {20, 200}) {
    dropKind(pb::PB_GadgetType_Button, formPoint(100, x + 60, 32));
  }
  dropKind(pb::PB_GadgetType_Container, formPoint(100, 300, 250));
  DesignObject* box = newest(pb::PB_GadgetType_Container);
  dropKind(pb::PB_GadgetType_Button, recordPoint(*box, 100, 50));
  DesignObject* alone = newest(pb::PB_GadgetType_Button);
  ASSERT_EQ(alone->Parent, box->Number);

  const auto rowOf = [](int64_t number) {
    for (int64_t i = 0; i < pb::CountGadgetItems(kSelectorList); ++i)
      if (pb::GetGadgetItemData(kSelectorList, i) == number) return i;
    return int64_t{-1};
  };
  const auto tick = [&](int64_t number) {
    pb::SetGadgetItemState(kSelectorList, rowOf(number), pb::PB_Tree_Checked);
    HandleSelectorClick(kSelectorList);
  };

  // Ticking the lone gadget first: the error, and the selector closes.
  OpenGadgetSelector();
  ASSERT_EQ(pb::CountGadgetItems(kSelectorList), 4);
  Queue(RK::Message, pb::PB_MessageRequester_Ok);
  tick(alone->Number);
  EXPECT_EQ(pb::AnsweredRequesters().back().title, "Error!");
  EXPECT_FALSE(pb::IsWindow(kSelectorWindow));
  EXPECT_EQ(SplitterFirstChoice, 0);

  // Three ticks are too many; Cancel forgets everything.
  OpenGadgetSelector();
  tick(300);
  EXPECT_EQ(pb::CountGadgetItems(kSelectorList), 3) << "the form's gadgets: the two buttons and the container";
  tick(301);
  EXPECT_EQ(pb::GetGadgetText(kSelectorPrompt), "2 gadgets have been selected");
  tick(box->Number);
  EXPECT_EQ(pb::GetGadgetText(kSelectorPrompt), "Too Many Gadgets have been selected");
  EXPECT_EQ(gtk_widget_get_sensitive(pb::GadgetID(kSelectorOk)), FALSE);
  // Cancel forgets the choice.
  HandleSelectorClick(kSelectorCancel);
  EXPECT_FALSE(pb::IsWindow(kSelectorWindow));
  EXPECT_EQ(SplitterFirstChoice, 0);
  EXPECT_EQ(SplitterSecondChoice, 0);
  EXPECT_EQ(SplitterScope.FirstParent, 0);
  EXPECT_FALSE(SplitterArmed());

  // Two ticks and a plain click on Ok: the selector stays and says what
  // to do next, whole; the Splitter entry's next drag closes it and places
  // the splitter. Rows are labelled as the tree does, and a name
  // with "-" in it is taken whole: rows are known by their numbers.
  FindGadgetRecord(300)->Text = "0123456789abcdefg";
  FindGadgetRecord(301)->Name = "Left-Part";
  OpenGadgetSelector();
  EXPECT_EQ(pb::GetGadgetItemText(kSelectorList, rowOf(300)), "Button_0 - 0123456789abcdef...");
  tick(300);
  tick(301);
  EXPECT_EQ(pb::GetGadgetText(kSelectorPrompt), "2 gadgets have been selected");
  HandleSelectorClick(kSelectorOk);
  ASSERT_TRUE(pb::IsWindow(kSelectorWindow));
  EXPECT_EQ(pb::GetGadgetText(kSelectorPrompt), "Now drag Ok or the Splitter onto the form");
  {
    // Whole: the prompt's box is as wide as its label's text.
    GtkWidget* label = pb::GadgetID(kSelectorPrompt);
    while (label && GTK_IS_BIN(label)) label = gtk_bin_get_child(GTK_BIN(label));
    ASSERT_TRUE(label && GTK_IS_LABEL(label));
    PangoLayout* layout = gtk_widget_create_pango_layout(label, gtk_label_get_text(GTK_LABEL(label)));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    EXPECT_GE(pb::GadgetWidth(kSelectorPrompt), width);
  }
  EXPECT_TRUE(SplitterArmed());
  dropKind(pb::PB_GadgetType_Splitter, formPoint(100, 450, 380));
  EXPECT_FALSE(pb::IsWindow(kSelectorWindow));
  DesignObject* splitter = newest(pb::PB_GadgetType_Splitter);
  ASSERT_TRUE(splitter);
  EXPECT_EQ(splitter->Child1, 300);
  EXPECT_EQ(splitter->Child2, 301);
  EXPECT_EQ(splitter->Child1Name, "#Button_0");
  EXPECT_EQ(splitter->Child2Name, "#Left-Part");
  EXPECT_EQ(splitter->Child2Text, "Left-Part");
  EXPECT_FALSE(SplitterArmed()) << "used once";
}

}  // namespace

TEST_F(MouseEditingTest, AnchorReferencesFollowTheOwnerSoUpdateFormMovesOnlyWhatMoved) {
  const auto typeInto = [&](int64_t field, const std::string& text) {
    pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
    // No window manager gives the panel the keyboard when it is clicked.
    guitest::FocusWindow(pb::WindowID(PropertiesWindow));
    passes(100);
    input("mousemove " + centre(field) + " click 1 sleep 0.2 key ctrl+a sleep 0.1 type " + text);
    input("key Tab");
  };
  const auto tickAnchors = [&](DesignObject* gadget, std::initializer_list<int64_t> boxes) {
    input("mousemove " + recordPoint(*gadget, 5, 5) + " click 1");
    ASSERT_EQ(SelectedObject, gadget);
    pb::SetGadgetState(panel::kPanel, panel::kTabExtra);
    passes(100);
    for (int64_t b : boxes) input("mousemove " + centre(b) + " click 1", 150);
  };
  const auto updateForm = [&] { input("mousemove " + centre(ObjectTree) + " click 3", 500); };

  // A container widened in the panel, then a button dropped into it and
  // anchored left and right: "Update Form" leaves it as it is.
  dropKind(pb::PB_GadgetType_Container, formPoint(100, 130, 130));
  DesignObject* box = newest(pb::PB_GadgetType_Container);
  ASSERT_TRUE(box);
  ASSERT_EQ(box->Width, 220);
  typeInto(panel::kWidthField, "320");
  ASSERT_EQ(box->Width, 320);
  dropKind(pb::PB_GadgetType_Button, recordPoint(*box, 100, 40));
  DesignObject* dropped = newest(pb::PB_GadgetType_Button);
  ASSERT_EQ(dropped->Parent, box->Number);
  tickAnchors(dropped, {panel::kAnchorTopLeft, panel::kAnchorTopRight});
  ASSERT_EQ(dropped->Anchor, 3);
  const int64_t droppedX = dropped->X;
  updateForm();
  EXPECT_EQ(dropped->Width, 120) << "nothing moved since it was anchored";
  EXPECT_EQ(dropped->X, droppedX);

  // A button already in the container, the container widened, then the
  // button anchored: nothing moves either; widened again, it follows.
  dropKind(pb::PB_GadgetType_Button, recordPoint(*box, 100, 90));
  DesignObject* earlier = newest(pb::PB_GadgetType_Button);
  ASSERT_EQ(earlier->Parent, box->Number);
  input("mousemove " + recordPoint(*box, box->Width - 5, 5) + " click 1");
  ASSERT_EQ(SelectedObject, box);
  typeInto(panel::kWidthField, "360");
  tickAnchors(earlier, {panel::kAnchorTopLeft, panel::kAnchorTopRight});
  updateForm();
  EXPECT_EQ(earlier->Width, 120);
  EXPECT_EQ(dropped->Width, 160) << "anchored before, it follows the 40 pixels";
  input("mousemove " + recordPoint(*box, box->Width - 5, 5) + " click 1");
  typeInto(panel::kWidthField, "380");
  updateForm();
  EXPECT_EQ(earlier->Width, 140);
  EXPECT_EQ(dropped->Width, 180);
  EXPECT_EQ(pb::GadgetWidth(earlier->Number), 140) << "live too";
  updateForm();
  EXPECT_EQ(earlier->Width, 140) << "a second Update Form changes nothing";

  // On the form: a typed width, then the window widened by hand.
  dropKind(pb::PB_GadgetType_Button, formPoint(100, 470, 380));
  DesignObject* onForm = newest(pb::PB_GadgetType_Button);
  ASSERT_EQ(onForm->Parent, 100);
  tickAnchors(onForm, {panel::kAnchorTopLeft, panel::kAnchorTopRight});
  ASSERT_EQ(onForm->Anchor, 3);
  DesignObject* form = FindFormRecord(100);
  input("mousemove " + formPoint(100, 590, 10) + " click 1");
  ASSERT_EQ(SelectedObject, form);
  typeInto(panel::kWidthField, "800");
  EXPECT_EQ(form->Width, 800);
  EXPECT_EQ(onForm->Width, 320) << "the typed width re-lays it at once";
  const std::string xid = std::to_string(GDK_WINDOW_XID(gtk_widget_get_window(pb::WindowID(100))));
  input("windowsize " + xid + " 850 440", 500);
  EXPECT_EQ(form->Width, 850);
  EXPECT_EQ(onForm->Width, 370);
  EXPECT_EQ(pb::GadgetWidth(onForm->Number), 370);
  updateForm();
  EXPECT_EQ(onForm->Width, 370);
  EXPECT_EQ(earlier->Width, 140);
}

// The Gadget Selector is as wide as its rows: every candidate's name and
// text show without scrolling sideways, in English too (whose prompts are
// short).
TEST_F(MouseEditingTest, TheSelectorIsAsWideAsItsLongestRow) {
  for (int64_t i = 0; i < 3; ++i) {
    DesignObject* g = pb::AddElement(DesignObjects);
    g->Kind = KindGadget, g->Type = pb::PB_GadgetType_String, g->Number = 300 + i, g->Parent = 100, g->Level = 1;
    g->Name = "String_Long_Name_" + std::to_string(i);
    g->Text = "0123456789abcdefg";
  }
  OpenGadgetSelector();
  guitest::Pump(300);
  GtkTreeView* view = GTK_TREE_VIEW(pb::GadgetID(kSelectorList));
  ASSERT_EQ(pb::CountGadgetItems(kSelectorList), 3);
  int columns = 0;
  GList* all = gtk_tree_view_get_columns(view);
  for (GList* c = all; c; c = c->next) columns += gtk_tree_view_column_get_width(GTK_TREE_VIEW_COLUMN(c->data));
  g_list_free(all);
  GdkRectangle visible{};
  gtk_tree_view_get_visible_rect(view, &visible);
  EXPECT_LE(columns, visible.width) << "the rows need " << columns << " pixels, " << visible.width << " are shown";
  EXPECT_LE(pb::WindowWidth(kSelectorWindow), 600) << "not wider than it needs";
}
