// The menu builder's model: one MenuRow per row of its list. The list's
// texts are rendered from the rows and never read back, so whatever a text
// holds ("#", "<", a translated label) cannot change what Apply writes.
// Headless; the window (menu_builder.cpp) only shows and edits rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/names.h"

struct MenuRow {
  int64_t Type = MenuItemEntry;  // MenuEntryType: title, submenu, item, close submenu, bar
  std::string Text;              // title, item or submenu text, with its "&" mnemonic
  std::string Ident;             // item: its constant as typed (with or without its "#")
  std::string IconFile;          // item or submenu: icon file in the image directory
};
using MenuRows = std::vector<MenuRow>;

// The list text of a row: "Open - #Menu_Open   <<open.png>>" for an item,
// "Recent   <<>>" for a submenu, the text of a title, "Close Submenu" and
// "----------" for the others.
std::string MenuRowText(const MenuRow& row);
// Titles stand at sublevel 0 in the list, every other row at 1.
int64_t MenuRowSublevel(const MenuRow& row);

// The constant that field 4 shows while "Change ID" is released: "Menu_" +
// the text, cleaned into a name (CleanConstantName).
std::string DefaultMenuIdent(const std::string& text);

// The mnemonic step: `text` with "&" before the first `letter` (case-
// sensitive), or in front when the letter does not occur or is empty.
std::string WithMnemonic(const std::string& text, const std::string& letter);

// Submenus still open at the end of the rows (stray ends do not count).
int64_t OpenSubMenus(const MenuRows& rows);

// Up and Down swap a row with its neighbour; at the first or last row, or
// outside the list, they do nothing and return false.
bool MoveMenuRow(MenuRows& rows, std::size_t row, int direction);
// Removes a row; a submenu row takes the first close row at or after its
// place with it (the rows between stay). Returns false outside the list.
bool DeleteMenuRow(MenuRows& rows, std::size_t row);

// The rows of the form's menu records, as the builder lists them again.
MenuRows MenuRowsFromRecords(const pb::List<BarEntry>& entries, int64_t form);

// Apply: the form's menu record (Kind 10, number form + 100, `flags`
// (modern look), `style` 1 plain or 2 image menu) followed by one entry per
// row with item ids from 0. Every submenu left open is closed before the
// next title and at the end, and a close row with no submenu open is left
// out, so the menu the records describe is always balanced.
// An item's constant is its typed ident (or the default one) cleaned into a
// name; the menu's constant, the items' constants and the icons' labels
// taken already (by an earlier row or in `inUse`) get "_2", "_3", ...
std::vector<BarEntry> MenuRecordsFromRows(const MenuRows& rows, int64_t form, int64_t flags, int64_t style,
                                          NameSet inUse = {});
