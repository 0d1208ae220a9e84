#include "shell/toolwindows.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "platform/bars.h"
#include "platform/dnd.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/objects.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "resources/embedded.h"
#include "shell/gadgetkinds.h"
#include "shell/language.h"
#include "shell/projectfile.h"
#include "shell/toollayout.h"

int64_t ToolboxNextId = FirstToolboxGadget;

namespace {

constexpr int64_t kMainWindowColour = pb::RGB(255, 255, 220);

// Fonts of the About window and of the canvas button.
constexpr int64_t kAboutTextFont = 0;
constexpr int64_t kAboutButtonFont = 1;
constexpr int64_t kCanvasFont = 5;

// Property-panel gadgets that DrawUpdateFormButton lays out and draws.
constexpr int64_t kItemList = 110;
constexpr int64_t kAddButton = 111;
constexpr int64_t kDeleteButton = 112;
constexpr int64_t kUpdateCanvas = 132;

// Object-tree drags: private type 2, moved.
constexpr int64_t kTreeDragType = 2;

struct ToolButton {
  int64_t Item;     // menu item number of the click
  int64_t Image;
  const char* Icon;
  int TipSlot;
  int SeparatorsAfter;
};
constexpr ToolButton kToolButtons[] = {
    {9, 3, "tb_delete.png", 22, 2},          {6, 4, "tb_newform.png", 23, 1},
    {7, 5, "tb_menubuilder.png", 24, 0},     {8, 6, "tb_toolbarbuilder.png", 25, 0},
    {10, 7, "tb_statusbarbuilder.png", 26, 1}, {13, 8, "tb_codeview.png", 27, 1},
    {14, 9, "tb_purebasic.png", 28, 1},      {15, 10, "tb_savecode.png", 29, 0},
};

// A menu entry: an item with its icon, or a bar (Item -1).
struct MenuEntry {
  int64_t Item;
  int Slot;  // 0: the fixed text "&Preferences"
  int64_t Image;
  const char* Icon;
};
constexpr int64_t kBar = -1;
struct MenuTitleEntries {
  int Slot;
  std::vector<MenuEntry> Entries;
};

}  // namespace

void AddWindowIcon(GtkWidget* window, GdkPixbuf* image) {
  if (window && image) gtk_window_set_icon(GTK_WINDOW(window), image);
}

GdkPixbuf* CatchShellIcon(int64_t image, const std::string& name) {
  const resources::EmbeddedFile file = resources::ShellIcon(name);
  if (!file.data || !pb::CatchImage(image, file.data, static_cast<int64_t>(file.size))) return nullptr;
  return pb::ImageID(image);
}

int64_t OpenMainWindow() {
  if (!pb::OpenWindow(MainWindow, 0, 0, 350, 80, "Velmora", pb::PB_Window_SystemMenu | pb::PB_Window_TitleBar))
    return 0;
  pb::SetWindowColor(MainWindow, kMainWindowColour);
  AddWindowIcon(pb::WindowID(MainWindow), CatchShellIcon(ProgramIconImage, "program.png"));

  if (pb::CreateToolBar(MainToolBar, pb::WindowID(MainWindow))) {
    for (const ToolButton& b : kToolButtons) {
      pb::ToolBarImageButton(b.Item, CatchShellIcon(b.Image, b.Icon));
      for (int i = 0; i < b.SeparatorsAfter; ++i) pb::ToolBarSeparator();
    }
    for (const ToolButton& b : kToolButtons) pb::ToolBarToolTip(MainToolBar, b.Item, Lng[b.TipSlot]);
  }

  pb::TextGadget(ProjectFileText, 5, 10, 300, 30, ProjectFile);
  pb::SetGadgetColor(ProjectFileText, pb::PB_Gadget_BackColor, kMainWindowColour);
  return 1;
}

void CreateMainMenu() {
  if (!pb::IsWindow(MainWindow) || !pb::CreateImageMenu(MainMenu, pb::WindowID(MainWindow))) return;
  const MenuTitleEntries titles[] = {
      {148,
       {{0, 149, 11, "mn_newproject.png"},
        {kBar, 0, 0, nullptr},
        {1, 150, 12, "mn_loadproject.png"},
        {2, 151, 13, "mn_saveproject.png"},
        {3, 152, 14, "mn_saveprojectas.png"},
        {kBar, 0, 0, nullptr},
        {4, 0, 15, "mn_preferences.png"},
        {kBar, 0, 0, nullptr},
        {5, 153, 16, "mn_exit.png"}}},
      {154,
       {{23, 155, 21, "mn_codeviewer.png"},
        {11, 156, 17, "mn_createcode.png"},
        {kBar, 0, 0, nullptr},
        {17, 157, 18, "mn_menubuilder.png"},
        {18, 158, 19, "mn_toolbarbuilder.png"},
        {19, 159, 20, "mn_statusbarbuilder.png"},
        {kBar, 0, 0, nullptr},
        {12, 160, 22, "mn_colorpicker.png"},
        {kBar, 0, 0, nullptr},
        {16, 161, 0, nullptr}}},
      {162, {{25, 163, 23, "mn_about.png"}, {kBar, 0, 0, nullptr}, {26, 164, 24, "mn_help.png"}}},
  };
  for (const MenuTitleEntries& title : titles) {
    pb::MenuTitle(Lng[title.Slot]);
    for (const MenuEntry& e : title.Entries) {
      if (e.Item == kBar) {
        pb::MenuBar();
        continue;
      }
      // "&Preferences" keeps its English text in every language.
      const std::string text = e.Slot == 0 ? "&Preferences" : Lng[e.Slot];
      pb::MenuItem(e.Item, text, e.Icon ? CatchShellIcon(e.Image, e.Icon) : nullptr);
    }
  }
}

void OpenGadgetsWindow(int64_t parent) {
  if (!pb::OpenWindow(GadgetsWindow, pb::WindowX(parent), pb::WindowY(parent) + pb::MenuHeight() + 135, 350, 160,
                      Lng[81], pb::PB_Window_SystemMenu, pb::WindowID(parent)))
    return;
  pb::PanelGadget(ToolboxPanel, 0, 0, 350, 160);
  pb::AddGadgetItem(ToolboxPanel, -1, Lng[82]);
  const std::vector<Point> slots = ToolboxSlots(pb::ListSize(GadgetKinds));
  ToolboxNextId = FirstToolboxGadget;
  std::size_t i = 0;
  for (GadgetKind& kind : GadgetKinds) {
    pb::CatchImage(kind.ToolboxImage, kind.Icon.Data, static_cast<int64_t>(kind.Icon.Size));
    const Point& p = slots[i++];
    pb::ImageGadget(ToolboxNextId, p.X, p.Y, 35, 25, pb::ImageID(kind.ToolboxImage));
    // The drag from the toolbox carries the kind's row.
    pb::SetGadgetData(ToolboxNextId, reinterpret_cast<int64_t>(&kind));
    pb::GadgetToolTip(ToolboxNextId, kind.Command);
    ++ToolboxNextId;
  }
  pb::CloseGadgetList();
}

void OpenObjectTreeWindow(int64_t parent) {
  if (!pb::OpenWindow(ObjectTreeWindow, pb::WindowX(parent), pb::WindowY(parent) + pb::MenuHeight() + 714, 350, 280,
                      Lng[124], pb::PB_Window_SystemMenu, pb::WindowID(parent)))
    return;
  pb::TreeGadget(ObjectTree, 0, 0, 350, 280);
  pb::EnableGadgetDrop(ObjectTree, pb::PB_Drop_Private, pb::PB_Drag_Move, kTreeDragType);
}

void DrawUpdateFormButton() {
  if (pb::IsGadget(kItemList)) {
    int64_t w = std::max(pb::GadgetWidth(kDeleteButton, pb::PB_Gadget_RequiredSize),
                         pb::GadgetWidth(kAddButton, pb::PB_Gadget_RequiredSize));
    const int64_t listWidth = pb::GadgetWidth(kItemList);
    if (2 * w + 5 > listWidth) w = (listWidth - 5) / 2;
    pb::ResizeGadget(kAddButton, 5, 270, w, 25);
    pb::ResizeGadget(kDeleteButton, w + 10, 270, w, 25);
  }

  if (!pb::LoadFont(kCanvasFont, "Arial Unicode MS", 10)) return;
  if (!pb::StartDrawing(pb::CanvasOutput(kUpdateCanvas))) return;
  constexpr int64_t face = pb::RGB(240, 225, 176);
  constexpr int64_t ink = pb::RGB(2, 4, 176);
  const int64_t w = pb::GadgetWidth(kUpdateCanvas);
  const int64_t h = pb::GadgetHeight(kUpdateCanvas);
  pb::Box(0, 0, w, h, face);
  pb::DrawingFont(pb::FontID(kCanvasFont));
  // The first line is centred by the width of "Update Form" without its
  // trailing blanks.
  pb::DrawText((w - pb::TextWidth(Lng[168])) / 2, (h - pb::TextHeight(Lng[202])) / 16, Lng[202], ink, face);
  pb::DrawText((w - pb::TextWidth(Lng[169])) / 2, h - pb::TextHeight(Lng[169]) - 10, Lng[169], ink, face);
  pb::StopDrawing();
}

// --- About -------------------------------------------------------------------------

std::string AboutText() {
  std::string text = "Velmora";
  text += "\r" + Lng[129];
  text += "\r   ";
  text += "\r" + Lng[130];
  text += "\r" + Lng[131] + Lng[132] + Lng[133] + Lng[134] + Lng[135];
  text += "\r ";
  text += "\r********  Velmora, (c) 2015 its authors  ********\r";
  text += "\r Compiled with PureBasic " + pb::Str(531) + ". Velmora Build " + pb::Str(49) + "; Revision " +
          pb::Str(12833) + "\n";
  text += "\r" + Lng[136];
  text += "\r" + Lng[137] + "\r";
  text += "\r Version 1.2.0  x64 (20.08.2015)";
  return text;
}

bool AboutWindow::Open(int64_t parent) {
  Window = pb::OpenWindow(pb::PB_Any, 0, 0, 400, 340, Lng[1], pb::PB_Window_ScreenCentered | pb::PB_Window_SystemMenu,
                          pb::WindowID(parent));
  if (!Window) return false;
  Editor = pb::EditorGadget(pb::PB_Any, 5, 5, 390, 295, pb::PB_Editor_ReadOnly | pb::PB_Editor_WordWrap);
  if (GtkWidget* view = pb::GadgetID(Editor)) {
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
    gtk_text_view_set_justification(GTK_TEXT_VIEW(view), GTK_JUSTIFY_CENTER);
  }
  pb::SetGadgetColor(Editor, pb::PB_Gadget_BackColor, pb::RGB(228, 246, 170));
  pb::SetGadgetColor(Editor, pb::PB_Gadget_FrontColor, pb::RGB(20, 21, 117));
  pb::SetGadgetText(Editor, AboutText());
  Ok = pb::ButtonGadget(pb::PB_Any, 150, 305, 100, 30, Lng[2]);

  if (const int64_t growth = AboutGrowth(pb::Len(pb::GetGadgetText(Editor)))) {
    pb::ResizeWindow(Window, pb::PB_Ignore, pb::PB_Ignore, pb::PB_Ignore, 340 + growth);
    pb::ResizeGadget(Editor, pb::PB_Ignore, pb::PB_Ignore, pb::PB_Ignore, 295 + growth);
    pb::ResizeGadget(Ok, pb::PB_Ignore, 305 + growth, pb::PB_Ignore, pb::PB_Ignore);
  }
  if (pb::LoadFont(kAboutTextFont, "Arial Unicode MS", 8)) pb::SetGadgetFont(Editor, pb::FontID(kAboutTextFont));
  if (pb::LoadFont(kAboutButtonFont, "Arial Unicode MS", 10)) pb::SetGadgetFont(Ok, pb::FontID(kAboutButtonFont));
  return true;
}

void AboutWindow::Run(int64_t parent) {
  pb::DisableWindow(parent, 1);
  for (;;) {
    const int64_t event = pb::WaitWindowEvent();
    if (event == pb::PB_Event_Gadget && pb::EventIsClickOn(Ok)) break;
    if (event == pb::PB_Event_CloseWindow && pb::EventWindow() == Window) break;
  }
  pb::CloseWindow(Window);
  pb::DisableWindow(parent, 0);
}

void OpenAboutWindow(int64_t parent) {
  AboutWindow about;
  if (about.Open(parent)) about.Run(parent);
}
