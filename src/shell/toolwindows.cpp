/*
 * Builds the designer's fixed windows through the pb layer: the main window with its toolbar and
 * project line, the main menu, the toolbox and object-tree windows, and a modal About window.
 * Toolbar buttons and menu entries come from constant tables walked in order. CatchShellIcon
 * decodes each of their icons from an embedded file under its own image number. The toolbox takes
 * its positions from ToolboxSlots and numbers its gadgets through the shared counter
 * ToolboxNextId. The About window is opened and run in separate steps, and Run needs a successful
 * Open.
 */
#include "shell/toolwindows.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "editor/toolbox_gadgets.h"
#include "editor/tree_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/projectfile.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/dnd.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/keys.h"
#include "platform/objects.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "resources/embedded.h"
#include "shell/main_menu_items.h"
#include "shell/main_window_gadgets.h"
#include "shell/toollayout.h"

// OpenGadgetsWindow resets this counter and leaves it one past the last toolbox gadget it created.
int64_t ToolboxNextId = FirstToolboxGadget;

namespace {

// Used both for the main window and as the project line's background, so that the text gadget
// blends in.
constexpr int64_t kMainWindowColour = pb::RGB(255, 255, 220);

struct ToolButton {
  int64_t Item;  // menu item number of the click
  int64_t Image;
  const char* Icon;
  int TipSlot;
  // How many separators OpenMainWindow inserts after this button, from 0 to 2.
  int SeparatorsAfter;
};
// Walked in array order both when the toolbar is built and when its tips are set, so this order is
// the button order on screen.
constexpr ToolButton kToolButtons[] = {
    {mainitem::ToolDelete, fixedimage::FirstToolBar, "tb_delete.png", txt::TipDelete, 2},
    {mainitem::ToolNewForm, fixedimage::FirstToolBar + 1, "tb_newform.png", txt::TipNewForm, 1},
    {mainitem::ToolMenuBuilder, fixedimage::FirstToolBar + 2, "tb_menubuilder.png", txt::TipMenuBuilder, 0},
    {mainitem::ToolToolBarBuilder, fixedimage::FirstToolBar + 3, "tb_toolbarbuilder.png", txt::TipToolBarBuilder, 0},
    {mainitem::ToolStatusBarBuilder, fixedimage::FirstToolBar + 4, "tb_statusbarbuilder.png", txt::TipStatusBarBuilder,
     1},
    {mainitem::ToolCodeViewer, fixedimage::FirstToolBar + 5, "tb_codeview.png", txt::TipViewCode, 1},
    {mainitem::ToolPureBasic, fixedimage::FirstToolBar + 6, "tb_purebasic.png", txt::TipPureBasic, 1},
    {mainitem::ToolSaveCode, fixedimage::FirstToolBar + 7, "tb_savecode.png", txt::TipSaveCode, 0},
};

// A menu entry: an item with its icon, or a bar (Item -1).
struct MenuEntry {
  int64_t Item;
  int Slot;  // txt::Empty: the fixed text "&Preferences"
  // Image number that Icon is decoded under; it is unused when Icon is null, as for bars and the
  // refresh item.
  int64_t Image;
  const char* Icon;
};
constexpr int64_t kBar = -1;
// The n-th of the main menu's icon images.
constexpr int64_t menuIcon(int64_t n) { return fixedimage::FirstMenu + n; }
struct MenuTitleEntries {
  int Slot;
  std::vector<MenuEntry> Entries;
};

}  // namespace

// Does nothing when either pointer is null, so a missing icon leaves the window without one
// instead of failing.
void AddWindowIcon(GtkWidget* window, GdkPixbuf* image) {
  if (window && image) gtk_window_set_icon(GTK_WINDOW(window), image);
}

GdkPixbuf* CatchShellIcon(int64_t image, const std::string& name) {
  const resources::EmbeddedFile file = resources::ShellIcon(name);
  // Returns null both when no embedded file has this name and when decoding fails; callers pass
  // that null on.
  if (!file.data || !pb::CatchImage(image, file.data, static_cast<int64_t>(file.size))) return nullptr;
  return pb::ImageID(image);
}

void SetMainToolBarTips() {
  // Reads Lng at call time, so calling this after the texts change relabels the tips without
  // rebuilding the toolbar.
  for (const ToolButton& b : kToolButtons) pb::ToolBarToolTip(MainToolBar, b.Item, Lng[b.TipSlot]);
}

int64_t OpenMainWindow() {
  if (!pb::OpenWindow(MainWindow, 0, 0, 350, 80, "Velmora", pb::PB_Window_SystemMenu | pb::PB_Window_TitleBar))
    return 0;
  pb::SetWindowColor(MainWindow, kMainWindowColour);
  AddWindowIcon(pb::WindowID(MainWindow), CatchShellIcon(fixedimage::ProgramIcon, "program.png"));

  // If the toolbar cannot be created, the window still opens with only the project line and the
  // result is still 1.
  if (pb::CreateToolBar(MainToolBar, pb::WindowID(MainWindow))) {
    for (const ToolButton& b : kToolButtons) {
      // A missing icon gives a null image here, but the button is still added, so item numbers and
      // separators keep their places.
      pb::ToolBarImageButton(b.Item, CatchShellIcon(b.Image, b.Icon));
      for (int i = 0; i < b.SeparatorsAfter; ++i) pb::ToolBarSeparator();
    }
    SetMainToolBarTips();
  }

  // Shows ProjectFile as it is at this moment.
  pb::TextGadget(ProjectFileText, 5, 10, 300, 30, ProjectFile);
  pb::SetGadgetColor(ProjectFileText, pb::PB_Gadget_BackColor, kMainWindowColour);
  return 1;
}

void CreateMainMenu() {
  if (!pb::IsWindow(MainWindow) || !pb::CreateImageMenu(MainMenu, pb::WindowID(MainWindow))) return;
  // Entries hold text slots, not texts; the loop reads Lng, so a call after a language change
  // builds the menu in the new language.
  const MenuTitleEntries titles[] = {
      {txt::MenuProject,
       {{mainitem::NewProject, txt::MenuNewProject, menuIcon(0), "mn_newproject.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::LoadProject, txt::MenuLoadProject, menuIcon(1), "mn_loadproject.png"},
        {mainitem::SaveProject, txt::MenuSaveProject, menuIcon(2), "mn_saveproject.png"},
        {mainitem::SaveProjectAs, txt::MenuSaveProjectAs, menuIcon(3), "mn_saveprojectas.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::Preferences, txt::Empty, menuIcon(4), "mn_preferences.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::Exit, txt::MenuExit, menuIcon(5), "mn_exit.png"}}},
      {txt::MenuTools,
       {{mainitem::CodeViewer, txt::MenuCodeViewer, menuIcon(10), "mn_codeviewer.png"},
        {mainitem::CreateCode, txt::MenuCreateCode, menuIcon(6), "mn_createcode.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::MenuBuilder, txt::MenuMenuBuilder, menuIcon(7), "mn_menubuilder.png"},
        {mainitem::ToolBarBuilder, txt::MenuToolBarBuilder, menuIcon(8), "mn_toolbarbuilder.png"},
        {mainitem::StatusBarBuilder, txt::MenuStatusBarBuilder, menuIcon(9), "mn_statusbarbuilder.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::ColorPicker, txt::MenuColorPicker, menuIcon(11), "mn_colorpicker.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::RefreshAll, txt::MenuRefreshAll, 0, nullptr}}},
      {txt::MenuInfo,
       {{mainitem::About, txt::MenuAbout, menuIcon(12), "mn_about.png"},
        {kBar, txt::Empty, 0, nullptr},
        {mainitem::Help, txt::MenuHelp, menuIcon(13), "mn_help.png"}}},
  };
  for (const MenuTitleEntries& title : titles) {
    pb::MenuTitle(Lng[title.Slot]);
    for (const MenuEntry& e : title.Entries) {
      // Bars carry no item number, so they are added and skipped before any text lookup.
      if (e.Item == kBar) {
        pb::MenuBar();
        continue;
      }
      // "&Preferences" keeps its English text in every language.
      const std::string text = e.Slot == txt::Empty ? "&Preferences" : Lng[e.Slot];
      // Entries without an icon file get a null image; the others decode their icon anew each time
      // the menu is built.
      pb::MenuItem(e.Item, text, e.Icon ? CatchShellIcon(e.Image, e.Icon) : nullptr);
    }
  }
}

void OpenGadgetsWindow(int64_t parent) {
  // Placed at the parent's x, 135 pixels plus the menu height below the parent's top. If the open
  // fails, no panel or gadget is created.
  if (!pb::OpenWindow(GadgetsWindow, pb::WindowX(parent), pb::WindowY(parent) + pb::MenuHeight() + 135, 350, 160,
                      Lng[txt::GadgetsTitle], pb::PB_Window_SystemMenu, pb::WindowID(parent)))
    return;
  pb::PanelGadget(ToolboxPanel, 0, 0, 350, 160);
  pb::AddGadgetItem(ToolboxPanel, -1, Lng[txt::GadgetList]);
  // One slot per gadget kind, so slots[i] pairs with the i-th kind in list order. For example, the
  // tenth kind gets (2, 34).
  const std::vector<Point> slots = ToolboxSlots(pb::ListSize(GadgetKinds));
  // The reset makes a reopened window number its gadgets from the same first id again.
  ToolboxNextId = FirstToolboxGadget;
  std::size_t i = 0;
  for (GadgetKind& kind : GadgetKinds) {
    // The icon bytes come from the kind itself and are decoded before ImageGadget asks for that
    // image's ID.
    pb::CatchImage(kind.ToolboxImage, kind.Icon.Data, static_cast<int64_t>(kind.Icon.Size));
    // i advances here, so the gadget data set below is i - 1, the index of this kind.
    const Point& p = slots[i++];
    pb::ImageGadget(ToolboxNextId, p.X, p.Y, 35, 25, pb::ImageID(kind.ToolboxImage));
    // The drag from the toolbox names the kind by its index.
    pb::SetGadgetData(ToolboxNextId, static_cast<int64_t>(i - 1));
    pb::GadgetToolTip(ToolboxNextId, kind.Command);
    ++ToolboxNextId;
  }
  pb::CloseGadgetList();
}

void OpenObjectTreeWindow(int64_t parent) {
  // Placed 714 pixels plus the menu height below the parent's top, at the parent's x.
  if (!pb::OpenWindow(ObjectTreeWindow, pb::WindowX(parent), pb::WindowY(parent) + pb::MenuHeight() + 714, 350, 280,
                      Lng[txt::ViewerTitle], pb::PB_Window_SystemMenu, pb::WindowID(parent)))
    return;
  pb::TreeGadget(ObjectTree, 0, 0, 350, 280);
  // Only private drops of type dragtype::TreeItem are taken, and only as moves.
  pb::EnableGadgetDrop(ObjectTree, pb::PB_Drop_Private, pb::PB_Drag_Move, dragtype::TreeItem);
}

// --- About -------------------------------------------------------------------------

std::string AboutText() {
  std::string text = "Velmora";
  text += "\r" + Lng[txt::AboutTagline];
  text += "\r   ";
  text += "\r" + Lng[txt::AboutStory1];
  // Story texts two to six are joined with no separator, so they form one paragraph that the
  // editor wraps.
  text += "\r" + Lng[txt::AboutStory2] + Lng[txt::AboutStory3] + Lng[txt::AboutStory4] + Lng[txt::AboutStory5] +
          Lng[txt::AboutStory6];
  text += "\r ";
  text += "\r********  Velmora, (c) 2015 its authors  ********\r";
  text += "\r Compiled with PureBasic " + pb::Str(531) + ". Velmora Build " + pb::Str(49) + "; Revision " +
          pb::Str(12833) + "\n";
  text += "\r" + Lng[txt::AboutRequires];
  text += "\r" + Lng[txt::AboutLastUpdate] + "\r";
  text += "\r Version 1.2.0  x64 (20.08.2015)";
  return text;
}

bool AboutWindow::Open(int64_t parent) {
  // PB_Any lets the toolkit pick the window number, which is kept for Run and the resizes; 0 means
  // the open failed.
  Window = pb::OpenWindow(pb::PB_Any, 0, 0, 400, 340, Lng[txt::AboutTitle],
                          pb::PB_Window_ScreenCentered | pb::PB_Window_SystemMenu, pb::WindowID(parent));
  if (!Window) return false;
  pb::EscapeClosesWindow(Window);
  Editor = pb::EditorGadget(pb::PB_Any, 5, 5, 390, 295, pb::PB_Editor_ReadOnly | pb::PB_Editor_WordWrap);
  // Wrapping and centring are set on the GTK text view directly, and this step is skipped when the
  // gadget has no widget.
  if (GtkWidget* view = pb::GadgetID(Editor)) {
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
    gtk_text_view_set_justification(GTK_TEXT_VIEW(view), GTK_JUSTIFY_CENTER);
  }
  pb::SetGadgetColor(Editor, pb::PB_Gadget_BackColor, pb::RGB(228, 246, 170));
  pb::SetGadgetColor(Editor, pb::PB_Gadget_FrontColor, pb::RGB(20, 21, 117));
  pb::SetGadgetText(Editor, AboutText());
  Ok = pb::ButtonGadget(pb::PB_Any, 150, 305, 100, 30, Lng[txt::Ok]);

  // Growth is measured on the text read back from the editor. Up to 738 characters, nothing is
  // resized and the 400 x 340 layout stays.
  if (const int64_t growth = AboutGrowth(pb::Len(pb::GetGadgetText(Editor)))) {
    // Window and editor grow by the same amount and the button moves down by it, so the gaps stay.
    // For example, growth 20 gives a 360-pixel window, a 315-pixel editor and the button at 325.
    pb::ResizeWindow(Window, pb::PB_Ignore, pb::PB_Ignore, pb::PB_Ignore, 340 + growth);
    pb::ResizeGadget(Editor, pb::PB_Ignore, pb::PB_Ignore, pb::PB_Ignore, 295 + growth);
    pb::ResizeGadget(Ok, pb::PB_Ignore, 305 + growth, pb::PB_Ignore, pb::PB_Ignore);
  }
  // A font is applied only when it loads; otherwise the gadget keeps its default font.
  if (pb::LoadFont(fixedfont::AboutText, "Arial Unicode MS", 8))
    pb::SetGadgetFont(Editor, pb::FontID(fixedfont::AboutText));
  if (pb::LoadFont(fixedfont::Dialog, "Arial Unicode MS", 10)) pb::SetGadgetFont(Ok, pb::FontID(fixedfont::Dialog));
  return true;
}

void AboutWindow::Run(int64_t parent) {
  // The parent stays disabled for the whole loop, which is what makes the window modal.
  pb::DisableWindow(parent, 1);
  for (;;) {
    const int64_t event = pb::WaitWindowEvent();
    if (event == pb::PB_Event_Gadget && pb::EventIsClickOn(Ok)) break;
    if (pb::EventClosesWindow(event, Window)) break;
  }
  // Closed before the parent is enabled again, so the parent takes no input while the About window
  // is open.
  pb::CloseWindow(Window);
  pb::DisableWindow(parent, 0);
}

void OpenAboutWindow(int64_t parent) {
  AboutWindow about;
  // Run is skipped when Open fails, so the parent is never disabled then.
  if (about.Open(parent)) about.Run(parent);
}
