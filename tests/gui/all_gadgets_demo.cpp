// One window holding every gadget kind, with a menu, a toolbar and a
// status bar: a visual check of the runtime layer. Runs until the window is
// closed, or for the given number of seconds ("all_gadgets_demo 5").
#include <Scintilla.h>

#include <cstdlib>
#include <string>

#include "platform/bars.h"
#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/scintilla.h"
#include "platform/windows.h"

using namespace pb;

namespace {

// Draws image 1, which the image button, image gadget, first menu item, tree child, toolbar button
// and status bar field all show, so it must run before makeGadgets and makeBars. The 24 by 16 box
// starts 4 pixels in on the 32 by 24 blue image, leaving a 4-pixel blue border all round.
void makeImage() {
  CreateImage(1, 32, 24);
  if (StartDrawing(ImageOutput(1))) {
    Box(0, 0, 32, 24, RGB(0, 0, 255));
    Box(4, 4, 24, 16, RGB(255, 200, 0));
    StopDrawing();
  }
}

// Gadget numbers start at 10 and each gadget takes the next through n++, so n - 1 is always the
// gadget just made. Columns stand 160 pixels apart: col(2) is 10 + 2 * 160 = 330.
void makeGadgets() {
  int64_t n = 10;
  const int64_t w = 150, h = 25;
  auto col = [](int c) { return 10 + c * 160; };
  ButtonGadget(n++, col(0), 10, w, h, "Button");
  ButtonImageGadget(n++, col(0), 40, w, 30, ImageID(1));
  StringGadget(n++, col(0), 75, w, h, "String");
  TextGadget(n++, col(0), 105, w, h, "Text, bordered", PB_Text_Border);
  CheckBoxGadget(n++, col(0), 135, w, h, "Check box");
  SetGadgetState(n - 1, 1);
  OptionGadget(n++, col(0), 160, w, h, "Option A");
  OptionGadget(n++, col(0), 185, w, h, "Option B");
  SetGadgetState(n - 1, 1);
  // Kept in its own variable because items and state are set after n has moved on.
  int64_t list = n++;
  ListViewGadget(list, col(0), 215, w, 80);
  for (const char* t : {"List view 0", "List view 1", "List view 2"}) AddGadgetItem(list, -1, t);
  SetGadgetState(list, 1);
  FrameGadget(n++, col(0), 300, w, 60, "Frame");
  int64_t combo = n++;
  ComboBoxGadget(combo, col(0), 370, w, h);
  AddGadgetItem(combo, -1, "Combo item");
  SetGadgetState(combo, 0);
  ImageGadget(n++, col(0), 400, 40, 30, ImageID(1));
  HyperLinkGadget(n++, col(0) + 50, 405, 100, h, "HyperLink", RGB(0, 0, 200), PB_HyperLink_Underline);

  // Gadgets made before CloseGadgetList go inside the container, placed relative to it, so the
  // button at 10,10 sits in its corner.
  int64_t container = n++;
  ContainerGadget(container, col(1), 10, w, 70, PB_Container_Single);
  ButtonGadget(n++, 10, 10, 100, h, "In container");
  CloseGadgetList();
  int64_t icon = n++;
  ListIconGadget(icon, col(1), 90, w, 90, "Name", 70, PB_ListIcon_CheckBoxes | PB_ListIcon_GridLines);
  AddGadgetColumn(icon, 1, "Value", 60);
  AddGadgetItem(icon, -1, "Item0\n1");
  AddGadgetItem(icon, -1, "Item1\n2");
  SetGadgetItemState(icon, 1, PB_ListIcon_Checked);
  IPAddressGadget(n++, col(1), 190, w, h);
  SetGadgetState(n - 1, 0x0100A8C0);  // 192.168.0.1
  int64_t bar = n++;
  ProgressBarGadget(bar, col(1), 220, w, 20, 0, 100);
  SetGadgetState(bar, 60);
  ScrollBarGadget(n++, col(1), 245, w, 18, 0, 100, 20);
  int64_t scroll = n++;
  ScrollAreaGadget(scroll, col(1), 270, w, 90, 300, 300, 10, PB_ScrollArea_Single);
  TextGadget(n++, 10, 10, 120, 20, "In a scroll area");
  CloseGadgetList();
  TrackBarGadget(n++, col(1), 365, w, 30, 0, 10, PB_TrackBar_Ticks);
  SpinGadget(n++, col(1), 400, w, h, 0, 99, PB_Spin_Numeric);
  SetGadgetState(n - 1, 42);

  // If the web gadget cannot be made, a bordered text gadget shows a note under the same number
  // and in the same place.
  int64_t web = n++;
  if (!WebGadget(web, col(2), 10, w, 60, "about:blank"))
    TextGadget(web, col(2), 10, w, 60, "(web gadget not made)", PB_Text_Border);
  CalendarGadget(n++, col(2), 75, w, 160);
  DateGadget(n++, col(2), 240, w, h, "%yyyy-%mm-%dd");
  int64_t editor = n++;
  EditorGadget(editor, col(2), 270, w, 60);
  SetGadgetText(editor, "Editor line 1\nEditor line 2");
  ExplorerComboGadget(n++, col(2), 335, w, h, "/usr/share/");
  int64_t canvas = n++;
  CanvasGadget(canvas, col(2), 365, w, 60, PB_Canvas_Border);
  // Drawing only happens when StartDrawing succeeds, and StopDrawing is paired with it in that
  // branch.
  if (StartDrawing(CanvasOutput(canvas))) {
    Box(0, 0, 150, 60, RGB(240, 225, 176));
    DrawText(10, 20, "Canvas", RGB(2, 4, 176), RGB(240, 225, 176));
    StopDrawing();
  }

  ExplorerListGadget(n++, col(3), 10, 200, 110, "/usr/share/");
  ExplorerTreeGadget(n++, col(3), 125, 200, 110, "/usr/share/");
  // The last argument of each item gives its level (root 0, child 1, grandchild 2); item 1, the
  // child, is then expanded and selected.
  int64_t tree = n++;
  TreeGadget(tree, col(3), 240, 200, 90, PB_Tree_CheckBoxes);
  AddGadgetItem(tree, -1, "Tree root", nullptr, 0);
  AddGadgetItem(tree, -1, "Child", ImageID(1), 1);
  AddGadgetItem(tree, -1, "Grandchild", nullptr, 2);
  SetGadgetItemState(tree, 1, PB_Tree_Expanded | PB_Tree_Selected);
  // Gadgets made after a tab is added go on that tab, so the button lands on tab 1 and tab 2 stays
  // empty.
  int64_t panel = n++;
  PanelGadget(panel, col(3), 335, 200, 90);
  AddGadgetItem(panel, -1, "Tab 1");
  ButtonGadget(n++, 5, 5, 100, h, "On tab 1");
  AddGadgetItem(panel, -1, "Tab 2");
  CloseGadgetList();

  // Both halves must exist before the splitter, which then places and sizes them, so their own
  // position and size do not matter.
  int64_t first = n++, second = n++;
  StringGadget(first, 0, 0, 10, 10, "Splitter top");
  EditorGadget(second, 0, 0, 10, 10);
  SplitterGadget(n++, col(4) + 50, 10, 180, 120, first, second, PB_Splitter_Separator);
  int64_t sci = n++;
  ScintillaGadget(sci, col(4) + 50, 140, 180, 130);
  std::string code = "Procedure Scintilla()\n  ; comment\nEndProcedure\n";
  // SCI_SETTEXT takes the text's address as its last argument; the string lives until the function
  // returns.
  ScintillaSendMessage(sci, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(code.c_str()));
  // n - 1 is the number the OpenGL gadget took.
  if (!OpenGLGadget(n++, col(4) + 50, 280, 180, 140))
    TextGadget(n - 1, col(4) + 50, 280, 180, 40, "(no GLX: OpenGL gadget not made)", PB_Text_Border);
}

// Items between MenuTitle calls go under that title, and those between OpenSubMenu and
// CloseSubMenu into the submenu. The status bar fields are 200 wide, PB_Ignore and 120 wide; text,
// image and progress go to fields 0, 1 and 2 in turn.
void makeBars(int64_t window) {
  CreateImageMenu(0, WindowID(window));
  MenuTitle("&File");
  MenuItem(1, "&Open\tCtrl+O", ImageID(1));
  MenuBar();
  OpenSubMenu("&Recent");
  MenuItem(2, "One");
  CloseSubMenu();
  MenuItem(3, "E&xit");
  MenuTitle("&Help");
  MenuItem(4, "&About");
  CreateToolBar(0, WindowID(window));
  ToolBarStandardButton(10, 6);
  ToolBarStandardButton(11, 7);
  ToolBarStandardButton(12, 8);
  ToolBarSeparator();
  ToolBarImageButton(13, ImageID(1), PB_ToolBar_Toggle);
  ToolBarToolTip(0, 13, "Image button");
  CreateStatusBar(0, WindowID(window));
  AddStatusBarField(200);
  AddStatusBarField(PB_Ignore);
  AddStatusBarField(120);
  StatusBarText(0, 0, "Status text");
  StatusBarImage(0, 1, ImageID(1), PB_StatusBar_Center);
  StatusBarProgress(0, 2, 30);
}

}  // namespace

// A missing or non-numeric argument gives 0 seconds, which runs until the window is closed.
int main(int argc, char** argv) {
  if (!InitGui(&argc, &argv)) return 1;
  int64_t seconds = argc > 1 ? std::atoll(argv[1]) : 0;
  makeImage();
  if (!OpenWindow(0, 0, 0, 880, 440, "All gadgets", PB_Window_SystemMenu | PB_Window_SizeGadget)) return 1;
  makeGadgets();
  makeBars(0);
  int64_t waited = 0;
  for (;;) {
    // WaitWindowEvent returns 0 after 100 ms with no event, so only idle waits count: "5" stops
    // after 50 empty waits, and time spent on events makes the run longer.
    int64_t e = WaitWindowEvent(100);
    if (e == PB_Event_CloseWindow) break;
    if (e == 0) waited += 100;
    if (seconds > 0 && waited >= seconds * 1000) break;
  }
  return 0;
}
