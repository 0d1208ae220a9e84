// The menu builder (window 1): a thin window over its rows.
#include <gtk/gtk.h>

#include "editor/builder_rows.h"
#include "editor/builder_window.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/menu_builder_gadgets.h"
#include "editor/menu_builder_rows.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/keys.h"
#include "platform/requesters.h"
#include "platform/windows.h"

using namespace builders;

namespace {

// The window is built invisible at width 400; LayoutMenuBuilder later resizes it to fit its texts,
// keeping only this fixed height.
constexpr int64_t kWindowFlags = pb::PB_Window_Invisible | pb::PB_Window_SystemMenu | pb::PB_Window_ScreenCentered;
// Layout stacks its gadget rows at y 230, 260, 290, 320, 350 and 385, each kRowHeight tall, below
// the 220-high list.
constexpr int64_t kWindowHeight = 420, kRowHeight = 25;
// Background colours of the menu text field and the constant (name) field.
constexpr int64_t kTextColour = pb::RGB(255, 255, 200), kIdentColour = pb::RGB(255, 255, 220);
// Pressed is a strong green; the pointer over a toggle only tints it, so the
// pressed one stays plain to see.
constexpr const char* kPressedColour = "#7BCB54";
// GTK's prelight state is the pointer-over state, shown only as a light tint.
constexpr const char* kPrelightColour = "#E4F4DC";
// Style passed to ApplyMenuRows: image menu while the Icon box is ticked at Apply, otherwise
// plain.
constexpr int64_t kPlainMenu = 1, kImageMenu = 2;
// kModes and kModeTypes are parallel: the toggle at index i makes rows of the type at index i, so
// both lists must keep the same order.
constexpr int64_t kModes[] = {menubuilder::TitleToggle, menubuilder::ItemToggle, menubuilder::SubToggle,
                              menubuilder::CloseToggle, menubuilder::BarToggle};
constexpr int64_t kModeTypes[] = {MenuTitle, MenuItemEntry, MenuSubMenu, MenuCloseSubMenu, MenuBarEntry};

// Kept between events and between openings.
MenuRows gRows;
// Passed as the flags of ApplyMenuRows; unticking the box later never sets it back to 0.
int64_t gModernLook = 0;  // once ticked, for the rest of the run

// Every text of the window but its title, for building and re-texting alike.
constexpr GadgetText kTexts[] = {{menubuilder::TextField, txt::EnterMenuText, true},
                                 {menubuilder::ChangeIdToggle, txt::ChangeId},
                                 {menubuilder::AddButton, txt::Add},
                                 {menubuilder::DeleteButton, txt::Delete},
                                 {menubuilder::InsertButton, txt::Insert},
                                 {menubuilder::ReplaceButton, txt::Replace},
                                 {menubuilder::TitleToggle, txt::Title},
                                 {menubuilder::ItemToggle, txt::Item},
                                 {menubuilder::SubToggle, txt::Sub},
                                 {menubuilder::CloseToggle, txt::Close},
                                 {menubuilder::BarToggle, txt::Bar},
                                 {menubuilder::UpButton, txt::Up},
                                 {menubuilder::DownButton, txt::Down},
                                 {menubuilder::IconBox, txt::Icon},
                                 {menubuilder::ShortcutBox, txt::Shortcut},
                                 {menubuilder::ModernLookBox, txt::ModernLook},
                                 {menubuilder::OkButton, txt::Ok},
                                 {menubuilder::ApplyButton, txt::Apply},
                                 {menubuilder::DeleteAllButton, txt::DeleteAll}};

// The Prompts value goes to SetTexts unchanged: opening and re-texting pass Set, layout passes
// Keep.
void showTexts(Prompts prompts) {
  pb::SetWindowTitle(MenuBuilderWindow, Lng[txt::MenuBuilderTitle]);
  SetTexts(kTexts, prompts);
}

// Colours the toggle per GTK state: ACTIVE is the pressed look, PRELIGHT the hover look; a colour
// string that fails to parse leaves that state's theme colour.
void colourMode(int64_t gadget) {
  GtkWidget* w = pb::GadgetID(gadget);
  GdkColor colour;
  if (gdk_color_parse(kPressedColour, &colour)) gtk_widget_modify_bg(w, GTK_STATE_ACTIVE, &colour);
  if (gdk_color_parse(kPrelightColour, &colour)) gtk_widget_modify_bg(w, GTK_STATE_PRELIGHT, &colour);
}

// The list's selected index; callers treat anything below 0 or past the last row as no selection.
int64_t selectedRow() { return pb::GetGadgetState(menubuilder::List); }

// The row type of the pressed mode toggle, 0 when none is pressed.
int64_t modeType() {
  // Checks the toggles in kModes order and returns the type of the first ticked one.
  for (std::size_t i = 0; i < std::size(kModes); ++i)
    if (Ticked(kModes[i])) return kModeTypes[i];
  return 0;
}

// The mode toggles are one group: exactly one is pressed.
void pressMode(int64_t pressed) {
  // Sets every mode toggle, so clicking the already pressed toggle (which would release it) leaves
  // it pressed again.
  for (int64_t m : kModes) pb::SetGadgetState(m, m == pressed ? 1 : 0);
}

// Apply is enabled only while rows exist; Close only while a submenu is open at the end of the
// rows, e.g. Title, Sub, Item gives 1 open, and adding a Close row brings it to 0.
void updateButtons() {
  pb::DisableGadget(menubuilder::ApplyButton, gRows.empty() ? 1 : 0);
  const bool open = OpenSubMenus(gRows) > 0;
  // The last submenu closed: Close gives way to Item, never to no mode.
  if (!open && Ticked(menubuilder::CloseToggle)) pressMode(menubuilder::ItemToggle);
  pb::DisableGadget(menubuilder::CloseToggle, open ? 0 : 1);
}

// Rebuilds the whole list from gRows, then selects `selected` if it is a valid row, updates the
// buttons and puts focus back in the text field.
void showRows(int64_t selected) {
  pb::ClearGadgetItems(menubuilder::List);
  for (const MenuRow& r : gRows) {
    // The list keeps its own reference to the icon.
    const auto icon = LoadPicture(r.IconFile);
    // Position -1 appends, so list index i always matches gRows[i]; titles go at sublevel 0 and
    // all other rows at 1.
    pb::AddGadgetItem(menubuilder::List, -1, MenuRowText(r), icon ? icon->id() : nullptr, MenuRowSublevel(r));
  }
  // Every row is marked expanded so rows at sublevel 1 stay visible under their title.
  for (int64_t i = 0; i < static_cast<int64_t>(gRows.size()); ++i)
    pb::SetGadgetItemState(menubuilder::List, i, pb::PB_Tree_Expanded | (i == selected ? pb::PB_Tree_Selected : 0));
  // An out-of-range index (such as the -1 passed after deletes) clears the list's selection.
  if (selected < 0 || selected >= static_cast<int64_t>(gRows.size())) pb::SetGadgetState(menubuilder::List, -1);
  updateButtons();
  pb::SetActiveGadget(menubuilder::TextField);
}

// Add, Insert and Replace.
void makeRow(int64_t button) {
  // Both type and selection are read before anything changes, since the insert position and
  // titleReplace depend on them.
  const int64_t type = modeType();
  const int64_t selected = selectedRow();
  const bool hasSelection = selected >= 0 && selected < static_cast<int64_t>(gRows.size());
  // Title mode renames the selected row whatever its kind; with nothing
  // selected, Replace adds like Insert.
  const bool titleReplace = button == menubuilder::ReplaceButton && type == MenuTitle && hasSelection;
  if (type == 0) {
    // Not reachable through the group; said rather than silently ignored.
    Tell(MenuBuilderWindow, Lng[txt::Information], Lng[txt::ChooseMenuMode]);
    return;
  }
  // Releasing Change ID lets the next text typed regenerate the constant field in handleGadget.
  pb::SetGadgetState(menubuilder::ChangeIdToggle, 0);

  MenuRow row;
  row.Type = type;
  // Icons are asked for only on item and submenu rows while Icon is ticked; a TakeIcon failure
  // abandons the whole row.
  if (type == MenuItemEntry || type == MenuSubMenu) {
    if (Ticked(menubuilder::IconBox)) {
      const std::string chosen = AskFile(
          MenuBuilderWindow, Lng[txt::SelectImageFor] + " <<" + pb::GetGadgetText(menubuilder::TextField) + ">>",
          "Image (*.png)|*.png");
      // Cancelled: the row is made without an icon.
      if (!chosen.empty()) {
        row.IconFile = TakeIcon(MenuBuilderWindow, chosen);
        if (row.IconFile.empty()) return;  // reported; nothing changes
      }
    }
  }
  // Mnemonic example: text "Open", shortcut letter "p" gives "O&pen" and clears the letter field;
  // an empty letter gives "&Open", except for a title rename, which keeps the text as typed.
  std::string text = pb::GetGadgetText(menubuilder::TextField);
  if (Ticked(menubuilder::ShortcutBox)) {
    const std::string letter = pb::GetGadgetText(menubuilder::ShortcutField);
    if (!letter.empty()) {
      text = WithMnemonic(text, letter);
      pb::SetGadgetText(menubuilder::TextField, text);
      pb::SetGadgetText(menubuilder::ShortcutField, "");
    } else if (!titleReplace) {
      text = WithMnemonic(text, "");
    }
  }
  row.Text = text;
  // Only item rows carry an ident; other types leave it empty.
  if (type == MenuItemEntry) row.Ident = pb::GetGadgetText(menubuilder::NameField);

  // Position rules: Add always appends; Insert puts the row before the selected one; Replace
  // erases the selected row and inserts at its index. With 3 rows and row 1 selected, Insert puts
  // the new row at 1 and moves the old one to 2; with no selection, all three append.
  int64_t at = static_cast<int64_t>(gRows.size());
  if (titleReplace) {
    // A title-mode Replace changes only the selected row's text, keeping its type, ident and icon.
    gRows[static_cast<std::size_t>(selected)].Text = text;
    at = selected;
  } else {
    if (button == menubuilder::ReplaceButton && hasSelection) gRows.erase(gRows.begin() + selected);
    if (button != menubuilder::AddButton && hasSelection) at = selected;
    gRows.insert(gRows.begin() + at, row);
  }
  // Selects the row just made or renamed.
  showRows(at);
}

// Selection follows the moved row (s + direction); at the first or last row MoveMenuRow refuses
// and nothing is redrawn or reported.
void moveRow(int direction) {
  const int64_t s = selectedRow();
  if (s < 0 || s >= static_cast<int64_t>(gRows.size())) {
    Tell(MenuBuilderWindow, Lng[txt::ErrorTitle], Lng[txt::NoItemSelected]);
    return;
  }
  if (MoveMenuRow(gRows, static_cast<std::size_t>(s), direction)) showRows(s + direction);
}

void clearFields() {
  pb::SetGadgetText(menubuilder::TextField, "");
  pb::SetGadgetText(menubuilder::NameField, "");
}

// Besides clearing rows and fields, this passes MenuLiveBar() to DeleteFormBar instead of waiting
// for Apply.
void deleteAll() {
  gRows.clear();
  clearFields();
  showRows(-1);
  DeleteFormBar(MenuLiveBar());
}

// The window is hidden, not closed, so RetextMenuBuilder and LayoutMenuBuilder still find it; rows
// not applied are dropped, and the next MenuBuilderLoop reloads them from the records.
void closeBuilder() {
  HideBuilder(MenuBuilderWindow);
  gRows.clear();
  pb::ClearGadgetItems(menubuilder::List);
  clearFields();
  // With the rows gone no submenu is open, so Close is disabled as updateButtons would do.
  pb::DisableGadget(menubuilder::CloseToggle, 1);
}

// Returns false only for Ok, which ends the builder loop. The steps before the switch run for
// every gadget event.
bool handleGadget(int64_t gadget) {
  // While Change ID is released, each text change rewrites the constant field: in Item mode "#" +
  // DefaultMenuIdent(text), so "Open" gives "#" followed by "Menu_Open" cleaned; in other modes it
  // is emptied.
  if (gadget == menubuilder::TextField && pb::EventType() == pb::PB_EventType_Change &&
      !Ticked(menubuilder::ChangeIdToggle))
    pb::SetGadgetText(menubuilder::NameField, Ticked(menubuilder::ItemToggle)
                                                  ? "#" + DefaultMenuIdent(pb::GetGadgetText(menubuilder::TextField))
                                                  : "");
  // The shortcut letter field is shown exactly while the Shortcut box is ticked.
  pb::HideGadget(menubuilder::ShortcutField, Ticked(menubuilder::ShortcutBox) ? 0 : 1);
  switch (gadget) {
    case menubuilder::AddButton:
    case menubuilder::InsertButton:
    case menubuilder::ReplaceButton: makeRow(gadget); break;
    case menubuilder::TitleToggle:
    case menubuilder::ItemToggle:
    case menubuilder::SubToggle:
      pressMode(gadget);  // a click on the pressed one keeps it pressed
      pb::SetActiveGadget(menubuilder::TextField);
      break;
    // The texts put in the field for Close and Bar rows are not written out: MenuRowText shows
    // fixed labels for those types, and MenuRecordsFromRows gives them "()".
    case menubuilder::CloseToggle:
      pressMode(gadget);
      pb::SetGadgetText(menubuilder::TextField, "Close Submenu");
      break;
    case menubuilder::BarToggle:
      pressMode(gadget);
      pb::SetGadgetText(menubuilder::TextField, "----------");
      break;
    case menubuilder::DeleteButton: {
      const int64_t s = selectedRow();
      // A submenu row takes its first following close row with it; the selection is cleared
      // afterwards.
      if (s >= 0 && DeleteMenuRow(gRows, static_cast<std::size_t>(s))) showRows(-1);
      break;
    }
    case menubuilder::UpButton: moveRow(-1); break;
    case menubuilder::DownButton: moveRow(1); break;
    case menubuilder::ModernLookBox:
      if (Ticked(menubuilder::ModernLookBox)) gModernLook = 1;
      pb::SetActiveGadget(menubuilder::TextField);
      break;
    case menubuilder::List:
    case menubuilder::IconBox:
    case menubuilder::ShortcutBox: pb::SetActiveGadget(menubuilder::TextField); break;
    case menubuilder::ApplyButton: ApplyMenuBuilder(); break;
    case menubuilder::DeleteAllButton: deleteAll(); break;
    // Ok only closes; it does not apply the rows.
    case menubuilder::OkButton: closeBuilder(); return false;
    default: break;
  }
  return true;
}

}  // namespace

// Gadgets are made at placeholder sizes (width 10) and placed by LayoutMenuBuilder. Returns 0
// whether or not the window opened.
int64_t OpenMenuBuilder() {
  if (!pb::OpenWindow(MenuBuilderWindow, 0, 0, 400, kWindowHeight, Lng[txt::MenuBuilderTitle], kWindowFlags)) return 0;
  pb::TreeGadget(menubuilder::List, 5, 5, 390, 220, pb::PB_Tree_NoLines | pb::PB_Tree_NoButtons);
  pb::StringGadget(menubuilder::TextField, 0, 0, 10, kRowHeight, "");
  pb::SetGadgetColor(menubuilder::TextField, pb::PB_Gadget_BackColor, kTextColour);
  pb::StringGadget(menubuilder::NameField, 0, 0, 10, kRowHeight, "");
  pb::SetGadgetColor(menubuilder::NameField, pb::PB_Gadget_BackColor, kIdentColour);
  pb::ButtonGadget(menubuilder::ChangeIdToggle, 0, 0, 10, kRowHeight, "", pb::PB_Button_Toggle);
  for (int64_t b : {menubuilder::AddButton, menubuilder::DeleteButton, menubuilder::InsertButton,
                    menubuilder::ReplaceButton, menubuilder::UpButton, menubuilder::DownButton, menubuilder::OkButton,
                    menubuilder::ApplyButton, menubuilder::DeleteAllButton})
    pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
  for (int64_t m : kModes) {
    pb::ButtonGadget(m, 0, 0, 10, kRowHeight, "", pb::PB_Button_Toggle);
    colourMode(m);
  }
  // Title starts pressed so a mode is always pressed; Close stays disabled until a submenu row is
  // open.
  pb::SetGadgetState(menubuilder::TitleToggle, 1);
  pb::DisableGadget(menubuilder::CloseToggle, 1);
  for (int64_t c : {menubuilder::IconBox, menubuilder::ShortcutBox, menubuilder::ModernLookBox})
    pb::CheckBoxGadget(c, 0, 0, 10, kRowHeight, "");
  pb::StringGadget(menubuilder::ShortcutField, 0, 0, 30, kRowHeight, "");
  pb::HideGadget(menubuilder::ShortcutField, 1);
  // Apply stays disabled until updateButtons finds a row.
  pb::DisableGadget(menubuilder::ApplyButton, 1);
  showTexts(Prompts::Set);
  UseBuilderFont({menubuilder::AddButton, menubuilder::ChangeIdToggle, menubuilder::TitleToggle,
                  menubuilder::ItemToggle, menubuilder::SubToggle, menubuilder::CloseToggle, menubuilder::BarToggle,
                  menubuilder::DeleteButton, menubuilder::UpButton, menubuilder::DownButton, menubuilder::InsertButton,
                  menubuilder::ReplaceButton});
  pb::EscapeClosesWindow(MenuBuilderWindow);
  // Return in a field adds the row typed there.
  for (int64_t field : {menubuilder::TextField, menubuilder::NameField, menubuilder::ShortcutField})
    pb::ReturnInFieldClicks(field, menubuilder::AddButton);
  pb::StickyWindow(MenuBuilderWindow, 1);
  return 0;
}

void RetextMenuBuilder() {
  if (pb::IsWindow(MenuBuilderWindow)) showTexts(Prompts::Set);
}

// Worked widths: Icon box needing 50 gives L = 60, needing 80 gives 85. With L = 60 and b = 50, W
// = 420: the seven toggles start at 65, 115 ... 365 and end at 415 = W - 5; q = (420 - 60 - 40) /
// 4 = 80, so the four edit buttons start at 65, 155, 245, 335.
int64_t LayoutMenuBuilder() {
  if (!pb::IsWindow(MenuBuilderWindow)) return 0;
  // A language change brings new texts, and with them new widths.
  showTexts(Prompts::Keep);

  const int64_t iconBox = NeededWidth({menubuilder::IconBox});
  const int64_t L = iconBox <= 60 ? 60 : iconBox + 5;
  const int64_t b =
      NeededWidth({menubuilder::TitleToggle, menubuilder::ItemToggle, menubuilder::SubToggle, menubuilder::CloseToggle,
                   menubuilder::BarToggle, menubuilder::UpButton, menubuilder::DownButton});
  const int64_t W = 10 + L + 7 * b;
  pb::ResizeWindow(MenuBuilderWindow, pb::PB_Ignore, pb::PB_Ignore, W, kWindowHeight);
  pb::ResizeGadget(menubuilder::List, 5, 5, W - 10, 220);
  pb::ResizeGadget(menubuilder::IconBox, 5, 230, L, kRowHeight);
  pb::ResizeGadget(menubuilder::TextField, 5 + L, 230, W - L - 10, kRowHeight);
  const int64_t row3[] = {menubuilder::TitleToggle, menubuilder::ItemToggle, menubuilder::SubToggle,
                          menubuilder::CloseToggle, menubuilder::BarToggle,  menubuilder::UpButton,
                          menubuilder::DownButton};
  for (int64_t k = 0; k < 7; ++k) pb::ResizeGadget(row3[k], 5 + L + k * b, 260, b, kRowHeight);
  const int64_t q = (W - L - 40) / 4;
  const int64_t row4[] = {menubuilder::AddButton, menubuilder::DeleteButton, menubuilder::InsertButton,
                          menubuilder::ReplaceButton};
  for (int64_t k = 0; k < 4; ++k) pb::ResizeGadget(row4[k], 5 + L + k * (q + 10), 290, q, kRowHeight);
  // Change ID is at least 60 wide. When wider, the name field starts 10 past its end (c + 15) and
  // ends at W - 5; otherwise it lines up under the text field.
  const int64_t c = NeededWidth({menubuilder::ChangeIdToggle});
  pb::ResizeGadget(menubuilder::ChangeIdToggle, 5, 320, c < 60 ? 60 : c, kRowHeight);
  if (c > 60)
    pb::ResizeGadget(menubuilder::NameField, c + 15, 320, W - c - 20, kRowHeight);
  else
    pb::ResizeGadget(menubuilder::NameField, 5 + L, 320, W - L - 10, kRowHeight);
  const int64_t d = NeededWidth({menubuilder::ShortcutBox});
  pb::ResizeGadget(menubuilder::ShortcutBox, 5, 350, d, kRowHeight);
  pb::ResizeGadget(menubuilder::ShortcutField, d + 10, 350, 30, kRowHeight);
  // ModernLook sits at the window's centre unless that would come within 10 of the shortcut field,
  // which ends at d + 40; then it goes at d + 50 with a fixed width of 115.
  if (W / 2 < d + 50)
    pb::ResizeGadget(menubuilder::ModernLookBox, d + 50, 350, 115, kRowHeight);
  else
    pb::ResizeGadget(menubuilder::ModernLookBox, W / 2, 350, W - W / 2 - 5, kRowHeight);
  PlaceClosingButtons(menubuilder::OkButton, menubuilder::ApplyButton, menubuilder::DeleteAllButton, W, 385);
  return 0;
}

// Each run reloads the rows from the form's menu records and points CurrentMenu at the form's
// existing menu bar, if any, then handles events until the window is closed or Ok is pressed.
int64_t MenuBuilderLoop() {
  if (!pb::IsWindow(MenuBuilderWindow)) return 0;
  const BarEntry* menu = FindFormBar(MenuEntries, CurrentForm, kMenuBar);
  if (menu) CurrentMenu = menu->Number;
  gRows = MenuRowsFromRecords(MenuEntries, CurrentForm);
  showRows(-1);
  RunBuilderLoop(MenuBuilderWindow, [](int64_t event) {
    if (event == pb::PB_Event_CloseWindow) {
      closeBuilder();
      return false;
    }
    return handleGadget(pb::EventGadget());
  });
  return 0;
}

// Records are written first, then the rows are rebuilt from them so cleaned and suffixed constants
// show; the selected index is kept by position.
int64_t ApplyMenuBuilder() {
  ApplyMenuRows(gRows, gModernLook, Ticked(menubuilder::IconBox) ? kImageMenu : kPlainMenu);
  // The list shows the constants as Apply made them: cleaned and unique.
  const int64_t selected = selectedRow();
  gRows = MenuRowsFromRecords(MenuEntries, CurrentForm);
  showRows(selected);
  return 0;
}

// inUse holds only names outside this form's menu bar, so re-applying does not suffix the menu's
// own earlier constants. Counter.MenuItem grows by every record but the menu record: a title and
// two items make 4 records, adding 3.
void ApplyMenuRows(const MenuRows& rows, int64_t flags, int64_t style) {
  const std::vector<BarEntry> records = MenuRecordsFromRows(
      rows, CurrentForm, flags, style, NamesOutsideFormBar(GlobalNamedLists(), MenuEntries, CurrentForm, kMenuBar));
  Counter.MenuItem += static_cast<int64_t>(records.size()) - 1;
  ApplyFormBar(MenuLiveBar(), records);
}
