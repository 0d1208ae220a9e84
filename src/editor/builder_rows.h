// What the three bar builders share: taking a form's menu, toolbar or
// status bar out of its list and putting a new one in. Headless: the
// builders' row models (menu_builder_rows.h, toolbar_builder_rows.h,
// statusbar_builder_rows.h) turn rows into records with these, and their
// windows only show the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "model/fixed_numbers.h"
#include "model/model.h"
#include "model/names.h"

// A form's bar and its entries in one list: the bar record (Kind barKind,
// Owner = the form) and its entries (Kind entryKind, Owner = the bar's
// number, or for status-bar fields Number = the bar's number).
struct BarKinds {
  int64_t Bar = 0;
  int64_t Entry = 0;
  bool EntriesByNumber = false;  // status-bar fields name their bar in Number
};
constexpr BarKinds kMenuBar{BarMenu, BarMenuEntry, false};
constexpr BarKinds kToolBarBar{BarToolBar, BarToolButton, false};
constexpr BarKinds kStatusBarBar{BarStatusBar, BarStatusField, true};

// The form's first bar record of that kind, nullptr when it has none.
const BarEntry* FindFormBar(const pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds);
// The entries of the form's first bar of that kind, in list order (none
// when the form has no such bar).
std::vector<const BarEntry*> FormBarEntries(const pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds);
// Removes the form's first bar of that kind with its entries. Returns the
// removed bar's number, -1 when the form had none (nothing is removed).
int64_t RemoveFormBar(pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds);
// Removes the form's bar and appends `records` (a bar followed by its
// entries) at the end of the list, in order.
void ReplaceFormBar(pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds,
                    const std::vector<BarEntry>& records);

// The names in use in the project outside the form's bar of that kind: the
// names Apply may give the bar it replaces.
NameSet NamesOutsideFormBar(const NamedLists& lists, const pb::List<BarEntry>& list, int64_t form,
                            const BarKinds& kinds);
