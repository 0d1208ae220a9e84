// The menu builder (window 1): a thin window over its rows.
#include <gtk/gtk.h>

#include "editor/builder_rows.h"
#include "editor/builder_window.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/menu_builder_rows.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/windows.h"
#include "shell/model/fixed_numbers.h"
#include "shell/model/language.h"

using namespace builders;

namespace {

constexpr int64_t kWindowFlags = pb::PB_Window_Invisible | pb::PB_Window_SystemMenu | pb::PB_Window_ScreenCentered;
constexpr int64_t kWindowHeight = 420, kRowHeight = 25;
constexpr int64_t kTextColour = pb::RGB(255, 255, 200), kIdentColour = pb::RGB(255, 255, 220);
constexpr const char* kPressedColour = "#7BCB54";
constexpr const char* kPrelightColour = "#37CB54";
constexpr int64_t kPlainMenu = 1, kImageMenu = 2;
constexpr int64_t kModes[] = {kMenuTitleMode, kMenuItemMode, kMenuSubMode, kMenuCloseMode, kMenuBarMode};
constexpr int64_t kModeTypes[] = {MenuTitle, MenuItemEntry, MenuSubMenu, MenuCloseSubMenu, MenuBarEntry};

// Kept between events and between openings.
MenuRows gRows;
int64_t gModernLook = 0;  // once ticked, for the rest of the run

constexpr GadgetText kTexts[] = {
    {kMenuChangeId, 32},  {kMenuAdd, 33},      {kMenuDelete, 34},   {kMenuInsert, 35},      {kMenuReplace, 36},
    {kMenuTitleMode, 37}, {kMenuItemMode, 38}, {kMenuSubMode, 39},  {kMenuCloseMode, 40},   {kMenuBarMode, 41},
    {kMenuUp, 42},        {kMenuDown, 43},     {kMenuIconBox, 44},  {kMenuShortcutBox, 46}, {kMenuModernLook, 45},
    {kMenuOk, 2},         {kMenuApply, 15},    {kMenuDeleteAll, 47}};

void colourMode(int64_t gadget) {
  GtkWidget* w = pb::GadgetID(gadget);
  GdkColor colour;
  if (gdk_color_parse(kPressedColour, &colour)) gtk_widget_modify_bg(w, GTK_STATE_ACTIVE, &colour);
  if (gdk_color_parse(kPrelightColour, &colour)) gtk_widget_modify_bg(w, GTK_STATE_PRELIGHT, &colour);
}

int64_t selectedRow() { return pb::GetGadgetState(kMenuList); }

// The row type of the pressed mode toggle, 0 when none is pressed.
int64_t modeType() {
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    if (Ticked(kModes[i])) return kModeTypes[i];
  return 0;
}

void updateButtons() {
  pb::DisableGadget(kMenuApply, gRows.empty() ? 1 : 0);
  const bool open = OpenSubMenus(gRows) > 0;
  if (!open) pb::SetGadgetState(kMenuCloseMode, 0);
  pb::DisableGadget(kMenuCloseMode, open ? 0 : 1);
}

void showRows(int64_t selected) {
  pb::ClearGadgetItems(kMenuList);
  for (const MenuRow& r : gRows) {
    // The list keeps its own reference to the icon.
    const auto icon = LoadPicture(r.IconFile);
    pb::AddGadgetItem(kMenuList, -1, MenuRowText(r), icon ? icon->id() : nullptr, MenuRowSublevel(r));
  }
  for (int64_t i = 0; i < static_cast<int64_t>(gRows.size()); ++i)
    pb::SetGadgetItemState(kMenuList, i, pb::PB_Tree_Expanded | (i == selected ? pb::PB_Tree_Selected : 0));
  if (selected < 0 || selected >= static_cast<int64_t>(gRows.size())) pb::SetGadgetState(kMenuList, -1);
  updateButtons();
  pb::SetActiveGadget(kMenuText);
}

void releaseOtherModes(int64_t pressed) {
  for (int64_t m : kModes)
    if (m != pressed) pb::SetGadgetState(m, 0);
}

// Add, Insert and Replace.
void makeRow(int64_t button) {
  const int64_t type = modeType();
  const int64_t selected = selectedRow();
  const bool hasSelection = selected >= 0 && selected < static_cast<int64_t>(gRows.size());
  // Title mode renames the selected row whatever its kind; with nothing
  // selected, Replace adds like Insert.
  const bool titleReplace = button == kMenuReplace && type == MenuTitle && hasSelection;
  if (type == 0) return;  // no mode pressed: no row, and nothing replaced
  pb::SetGadgetState(kMenuChangeId, 0);

  MenuRow row;
  row.Type = type;
  if (type == MenuItemEntry || type == MenuSubMenu) {
    if (Ticked(kMenuIconBox)) {
      const std::string chosen = AskFile(
          kMenuWindow, Lng[txt::SelectImageFor] + " <<" + pb::GetGadgetText(kMenuText) + ">>", "Image (*.png)|*.png");
      // Cancelled: the row is made without an icon.
      if (!chosen.empty()) {
        row.IconFile = TakeIcon(kMenuWindow, chosen);
        if (row.IconFile.empty()) return;  // reported; nothing changes
      }
    }
  }
  std::string text = pb::GetGadgetText(kMenuText);
  if (Ticked(kMenuShortcutBox)) {
    const std::string letter = pb::GetGadgetText(kMenuShortcut);
    if (!letter.empty()) {
      text = WithMnemonic(text, letter);
      pb::SetGadgetText(kMenuText, text);
      pb::SetGadgetText(kMenuShortcut, "");
    } else if (!titleReplace) {
      text = WithMnemonic(text, "");
    }
  }
  row.Text = text;
  if (type == MenuItemEntry) row.Ident = pb::GetGadgetText(kMenuIdent);

  int64_t at = static_cast<int64_t>(gRows.size());
  if (titleReplace) {
    gRows[static_cast<std::size_t>(selected)].Text = text;
    at = selected;
  } else {
    if (button == kMenuReplace && hasSelection) gRows.erase(gRows.begin() + selected);
    if (button != kMenuAdd && hasSelection) at = selected;
    gRows.insert(gRows.begin() + at, row);
  }
  showRows(at);
}

void moveRow(int direction) {
  const int64_t s = selectedRow();
  if (s < 0 || s >= static_cast<int64_t>(gRows.size())) {
    Tell(kMenuWindow, Lng[txt::ErrorTitle], Lng[txt::NoItemSelected]);
    return;
  }
  if (MoveMenuRow(gRows, static_cast<std::size_t>(s), direction)) showRows(s + direction);
}

void clearFields() {
  pb::SetGadgetText(kMenuText, "");
  pb::SetGadgetText(kMenuIdent, "");
}

void deleteAll() {
  gRows.clear();
  clearFields();
  showRows(-1);
  DeleteFormBar(MenuLiveBar());
}

void closeBuilder() {
  HideBuilder(kMenuWindow);
  gRows.clear();
  pb::ClearGadgetItems(kMenuList);
  clearFields();
  pb::DisableGadget(kMenuCloseMode, 1);
}

bool handleGadget(int64_t gadget) {
  if (gadget == kMenuText && pb::EventType() == pb::PB_EventType_Change && !Ticked(kMenuChangeId))
    pb::SetGadgetText(kMenuIdent, Ticked(kMenuItemMode) ? "#" + DefaultMenuIdent(pb::GetGadgetText(kMenuText)) : "");
  pb::HideGadget(kMenuShortcut, Ticked(kMenuShortcutBox) ? 0 : 1);
  switch (gadget) {
    case kMenuAdd:
    case kMenuInsert:
    case kMenuReplace: makeRow(gadget); break;
    case kMenuTitleMode:
    case kMenuItemMode:
    case kMenuSubMode:
      releaseOtherModes(gadget);
      pb::SetActiveGadget(kMenuText);
      break;
    case kMenuCloseMode:
      releaseOtherModes(gadget);
      pb::SetGadgetText(kMenuText, "Close Submenu");
      break;
    case kMenuBarMode:
      releaseOtherModes(gadget);
      pb::SetGadgetText(kMenuText, "----------");
      break;
    case kMenuDelete: {
      const int64_t s = selectedRow();
      if (s >= 0 && DeleteMenuRow(gRows, static_cast<std::size_t>(s))) showRows(-1);
      break;
    }
    case kMenuUp: moveRow(-1); break;
    case kMenuDown: moveRow(1); break;
    case kMenuModernLook:
      if (Ticked(kMenuModernLook)) gModernLook = 1;
      pb::SetActiveGadget(kMenuText);
      break;
    case kMenuList:
    case kMenuIconBox:
    case kMenuShortcutBox: pb::SetActiveGadget(kMenuText); break;
    case kMenuApply: ApplyMenuBuilder(); break;
    case kMenuDeleteAll: deleteAll(); break;
    case kMenuOk: closeBuilder(); return false;
    default: break;
  }
  return true;
}

}  // namespace

int64_t OpenMenuBuilder() {
  if (!pb::OpenWindow(kMenuWindow, 0, 0, 400, kWindowHeight, Lng[txt::MenuBuilderTitle], kWindowFlags)) return 0;
  pb::TreeGadget(kMenuList, 5, 5, 390, 220, pb::PB_Tree_NoLines | pb::PB_Tree_NoButtons);
  pb::StringGadget(kMenuText, 0, 0, 10, kRowHeight, Lng[txt::EnterMenuText]);
  pb::SetGadgetColor(kMenuText, pb::PB_Gadget_BackColor, kTextColour);
  pb::StringGadget(kMenuIdent, 0, 0, 10, kRowHeight, "");
  pb::SetGadgetColor(kMenuIdent, pb::PB_Gadget_BackColor, kIdentColour);
  pb::ButtonGadget(kMenuChangeId, 0, 0, 10, kRowHeight, Lng[txt::ChangeId], pb::PB_Button_Toggle);
  for (int64_t b :
       {kMenuAdd, kMenuDelete, kMenuInsert, kMenuReplace, kMenuUp, kMenuDown, kMenuOk, kMenuApply, kMenuDeleteAll})
    pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
  for (int64_t m : kModes) {
    pb::ButtonGadget(m, 0, 0, 10, kRowHeight, "", pb::PB_Button_Toggle);
    colourMode(m);
  }
  pb::SetGadgetState(kMenuTitleMode, 1);
  pb::DisableGadget(kMenuCloseMode, 1);
  for (int64_t c : {kMenuIconBox, kMenuShortcutBox, kMenuModernLook}) pb::CheckBoxGadget(c, 0, 0, 10, kRowHeight, "");
  pb::StringGadget(kMenuShortcut, 0, 0, 30, kRowHeight, "");
  pb::HideGadget(kMenuShortcut, 1);
  pb::DisableGadget(kMenuApply, 1);
  UseBuilderFont({kMenuAdd, kMenuChangeId, kMenuTitleMode, kMenuItemMode, kMenuSubMode, kMenuCloseMode, kMenuBarMode,
                  kMenuDelete, kMenuUp, kMenuDown, kMenuInsert, kMenuReplace});
  pb::StickyWindow(kMenuWindow, 1);
  return 0;
}

int64_t LayoutMenuBuilder() {
  if (!pb::IsWindow(kMenuWindow)) return 0;
  // A language change brings new texts, and with them new widths.
  pb::SetWindowTitle(kMenuWindow, Lng[txt::MenuBuilderTitle]);
  SetTexts(kTexts);

  const int64_t iconBox = NeededWidth({kMenuIconBox});
  const int64_t L = iconBox <= 60 ? 60 : iconBox + 5;
  const int64_t b =
      NeededWidth({kMenuTitleMode, kMenuItemMode, kMenuSubMode, kMenuCloseMode, kMenuBarMode, kMenuUp, kMenuDown});
  const int64_t W = 10 + L + 7 * b;
  pb::ResizeWindow(kMenuWindow, pb::PB_Ignore, pb::PB_Ignore, W, kWindowHeight);
  pb::ResizeGadget(kMenuList, 5, 5, W - 10, 220);
  pb::ResizeGadget(kMenuIconBox, 5, 230, L, kRowHeight);
  pb::ResizeGadget(kMenuText, 5 + L, 230, W - L - 10, kRowHeight);
  const int64_t row3[] = {kMenuTitleMode, kMenuItemMode, kMenuSubMode, kMenuCloseMode,
                          kMenuBarMode,   kMenuUp,       kMenuDown};
  for (int64_t k = 0; k < 7; ++k) pb::ResizeGadget(row3[k], 5 + L + k * b, 260, b, kRowHeight);
  const int64_t q = (W - L - 40) / 4;
  const int64_t row4[] = {kMenuAdd, kMenuDelete, kMenuInsert, kMenuReplace};
  for (int64_t k = 0; k < 4; ++k) pb::ResizeGadget(row4[k], 5 + L + k * (q + 10), 290, q, kRowHeight);
  const int64_t c = NeededWidth({kMenuChangeId});
  pb::ResizeGadget(kMenuChangeId, 5, 320, c < 60 ? 60 : c, kRowHeight);
  if (c > 60)
    pb::ResizeGadget(kMenuIdent, c + 15, 320, W - c - 20, kRowHeight);
  else
    pb::ResizeGadget(kMenuIdent, 5 + L, 320, W - L - 10, kRowHeight);
  const int64_t d = NeededWidth({kMenuShortcutBox});
  pb::ResizeGadget(kMenuShortcutBox, 5, 350, d, kRowHeight);
  pb::ResizeGadget(kMenuShortcut, d + 10, 350, 30, kRowHeight);
  if (W / 2 < d + 50)
    pb::ResizeGadget(kMenuModernLook, d + 50, 350, 115, kRowHeight);
  else
    pb::ResizeGadget(kMenuModernLook, W / 2, 350, W - W / 2 - 5, kRowHeight);
  PlaceClosingButtons(kMenuOk, kMenuApply, kMenuDeleteAll, W, 385);
  return 0;
}

int64_t MenuBuilderLoop() {
  if (!pb::IsWindow(kMenuWindow)) return 0;
  const BarEntry* menu = FindFormBar(MenuEntries, CurrentForm, kMenuBar);
  if (menu) CurrentMenu = menu->Number;
  gRows = MenuRowsFromRecords(MenuEntries, CurrentForm);
  showRows(-1);
  RunBuilderLoop(kMenuWindow, [](int64_t event) {
    if (event == pb::PB_Event_CloseWindow) {
      closeBuilder();
      return false;
    }
    return handleGadget(pb::EventGadget());
  });
  return 0;
}

int64_t ApplyMenuBuilder() {
  ApplyMenuRows(gRows, gModernLook, Ticked(kMenuIconBox) ? kImageMenu : kPlainMenu);
  return 0;
}

void ApplyMenuRows(const MenuRows& rows, int64_t flags, int64_t style) {
  const std::vector<BarEntry> records = MenuRecordsFromRows(rows, CurrentForm, flags, style);
  Counter.MenuItem += static_cast<int64_t>(records.size()) - 1;
  ApplyFormBar(MenuLiveBar(), records);
}
