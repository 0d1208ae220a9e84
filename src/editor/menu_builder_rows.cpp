/*
 * Converts between the builder's rows and the form's menu bar records, and edits the row list.
 * Rows are read from the form's menu records, edited by moving and deleting, and rendered as list
 * texts. They are written back as one menu record followed by one entry record per row. Writing
 * balances submenus and makes constants and icon labels unique against a NameSet that grows as
 * rows are handled.
 */
#include "editor/menu_builder_rows.h"

#include <utility>

#include "editor/builder_rows.h"

namespace {

constexpr const char* kCloseRowText = "Close Submenu";
constexpr const char* kBarRowText = "----------";
constexpr const char* kNoText = "()";  // Text of submenu ends and bars
constexpr int64_t kMenuLevel = 1, kEntryLevel = 2;
constexpr const char* kImageSuffix = "_Image";       // an icon's label: the constant + this
constexpr const char* kFallbackIdent = "Menu_Item";  // for an ident that cleans to nothing

// An item's constant as typed, without its leading "#".
std::string typedIdent(const MenuRow& row) { return row.Ident.starts_with('#') ? row.Ident.substr(1) : row.Ident; }

// Appended even for an empty file name, giving "   <<>>".
std::string iconPart(const std::string& file) { return "   <<" + file + ">>"; }

BarEntry entryRecord(int64_t menu, int64_t id, int64_t type) {
  BarEntry e;
  e.Kind = BarMenuEntry;
  e.Number = id;
  e.Level = kEntryLevel;
  e.Owner = menu;
  e.EntryType = type;
  return e;
}

BarEntry closeRecord(int64_t menu, int64_t id) {
  BarEntry e = entryRecord(menu, id, MenuCloseSubMenu);
  e.Text = kNoText;
  return e;
}

}  // namespace

std::string MenuRowText(const MenuRow& row) {
  switch (row.Type) {
    case MenuTitle: return row.Text;
    case MenuItemEntry: return row.Text + " - #" + typedIdent(row) + iconPart(row.IconFile);
    case MenuSubMenu: return row.Text + iconPart(row.IconFile);
    case MenuCloseSubMenu: return kCloseRowText;
    default: return kBarRowText;
  }
}

int64_t MenuRowSublevel(const MenuRow& row) { return row.Type == MenuTitle ? 0 : 1; }

std::string DefaultMenuIdent(const std::string& text) { return CleanConstantName("Menu_" + text); }

// The letter is matched as a substring: ("Open", "p") gives "O&pen", ("Open", "x") and ("Open",
// "") give "&Open".
std::string WithMnemonic(const std::string& text, const std::string& letter) {
  const std::size_t at = letter.empty() ? std::string::npos : text.find(letter);
  if (at == std::string::npos) return "&" + text;
  return text.substr(0, at) + "&" + text.substr(at);
}

// A title resets the count, matching MenuRecordsFromRows, which closes open submenus before each
// title. Sub, Sub, Close gives 1.
int64_t OpenSubMenus(const MenuRows& rows) {
  int64_t open = 0;
  for (const MenuRow& r : rows) {
    if (r.Type == MenuSubMenu) ++open;
    if (r.Type == MenuCloseSubMenu && open > 0) --open;
    if (r.Type == MenuTitle) open = 0;
  }
  return open;
}

bool MoveMenuRow(MenuRows& rows, std::size_t row, int direction) {
  if (row >= rows.size()) return false;
  if (direction < 0 && row == 0) return false;
  if (direction > 0 && row + 1 >= rows.size()) return false;
  // Direction is taken only by sign, so any negative value moves up by one row.
  std::swap(rows[row], rows[direction < 0 ? row - 1 : row + 1]);
  return true;
}

bool DeleteMenuRow(MenuRows& rows, std::size_t row) {
  if (row >= rows.size()) return false;
  const bool submenu = rows[row].Type == MenuSubMenu;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
  if (!submenu) return true;
  // After the erase, index `row` is the row that followed, so the search starts there and removes
  // the first close row found, whichever submenu it ended.
  for (std::size_t i = row; i < rows.size(); ++i) {
    if (rows[i].Type != MenuCloseSubMenu) continue;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  return true;
}

MenuRows MenuRowsFromRecords(const pb::List<BarEntry>& entries, int64_t form) {
  MenuRows rows;
  for (const BarEntry* e : FormBarEntries(entries, form, kMenuBar)) {
    MenuRow r;
    r.Type = e->EntryType;
    r.IconFile = e->ImageFile;
    switch (e->EntryType) {
      case MenuTitle: r.Text = e->Text; break;
      case MenuItemEntry:
        r.Text = e->Text;
        r.Ident = e->Name;
        break;
      // Submenu records keep their text in Name (see MenuRecordsFromRows), so it is read back from
      // there.
      case MenuSubMenu: r.Text = e->Name; break;
      case MenuCloseSubMenu:
      case MenuBarEntry: break;
      default: continue;  // no row for a type the builder cannot make
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<BarEntry> MenuRecordsFromRows(const MenuRows& rows, int64_t form, int64_t flags, int64_t style,
                                          NameSet inUse) {
  std::vector<BarEntry> out;
  BarEntry menu;
  menu.Kind = BarMenu;
  menu.Number = FormBarNumber(form);
  menu.Name = UniqueName("Menu_" + std::to_string(menu.Number), inUse);
  inUse.Add(menu.Name);
  menu.Level = kMenuLevel;
  menu.Owner = form;
  menu.Flags = flags;
  menu.Style = style;
  out.push_back(menu);

  // id numbers every entry record, including the closes that closeOpen adds: Title, Sub, Item with
  // nothing after them gives ids 0, 1, 2 and an added close with id 3.
  int64_t id = 0, open = 0;
  const auto closeOpen = [&] {
    for (; open > 0; --open) out.push_back(closeRecord(menu.Number, id++));
  };
  for (const MenuRow& r : rows) {
    // The record is built with the current id, but closeOpen may raise id first, so the title case
    // sets Number again.
    BarEntry e = entryRecord(menu.Number, id, r.Type);
    switch (r.Type) {
      case MenuTitle:
        closeOpen();
        e.Number = id;
        e.Text = r.Text;
        break;
      case MenuItemEntry: {
        const std::string typed = typedIdent(r);
        std::string base = typed.empty() ? DefaultMenuIdent(r.Text) : CleanConstantName(typed);
        if (base.empty()) base = kFallbackIdent;
        // The icon's label is made from the constant: both must be free.
        const std::string ident = UniqueName(
            base, [&](const std::string& c) { return !inUse.Contains(c) && !inUse.Contains(c + kImageSuffix); });
        e.Name = "#" + ident;
        e.Text = r.Text;
        e.Image = ident + kImageSuffix;
        e.ImageFile = r.IconFile;
        inUse.Add(ident);
        if (!e.ImageFile.empty()) inUse.Add(e.Image);
        break;
      }
      case MenuSubMenu:
        ++open;
        e.Name = r.Text;
        // The submenu's label is made unique but is added to inUse only when an icon file is set;
        // its Name is the row text as is.
        e.Image = UniqueName(CleanConstantName("SubMenu_" + r.Text) + kImageSuffix, inUse);
        e.ImageFile = r.IconFile;
        if (!e.ImageFile.empty()) inUse.Add(e.Image);
        break;
      case MenuCloseSubMenu:
        if (open == 0) continue;  // nothing to close: the code would not balance
        --open;
        e.Text = kNoText;
        break;
      case MenuBarEntry: e.Text = kNoText; break;
      default: continue;
    }
    out.push_back(std::move(e));
    ++id;
  }
  closeOpen();
  return out;
}
