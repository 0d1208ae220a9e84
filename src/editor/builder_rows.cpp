/*
 * Finds, removes and replaces a form's bar record and its entries within one BarEntry list, with
 * BarKinds telling bar records from entry records and how an entry names its bar. FindFormBar
 * underlies the others: FormBarEntries, RemoveFormBar and NamesOutsideFormBar all work on the
 * first bar it finds. ReplaceFormBar removes that bar and then appends. Entries are matched by the
 * bar's number, never by the form.
 */
#include "editor/builder_rows.h"

namespace {

// Example: a status-bar field with Number 5 belongs to bar 5 whatever its Owner, while a menu
// entry belongs to it only through Owner 5.
bool belongsTo(const BarEntry& e, int64_t bar, const BarKinds& kinds) {
  return e.Kind == kinds.Entry && (kinds.EntriesByNumber ? e.Number : e.Owner) == bar;
}

}  // namespace

const BarEntry* FindFormBar(const pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds) {
  for (const BarEntry& e : list)
    if (e.Kind == kinds.Bar && e.Owner == form) return &e;
  return nullptr;
}

std::vector<const BarEntry*> FormBarEntries(const pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds) {
  std::vector<const BarEntry*> out;
  const BarEntry* bar = FindFormBar(list, form, kinds);
  if (!bar) return out;
  for (const BarEntry& e : list)
    if (belongsTo(e, bar->Number, kinds)) out.push_back(&e);
  return out;
}

int64_t RemoveFormBar(pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds) {
  const BarEntry* found = FindFormBar(list, form, kinds);
  if (!found) return -1;
  // The number is kept before the walk because the bar record it comes from is removed during it.
  const int64_t bar = found->Number;
  // The bar record itself first (found by its kind and owner), then its
  // entries; a walk that removes as it goes keeps its place by the node
  // after the removed one.
  for (BarEntry* e = list.head(); e;) {
    BarEntry* next = list.after(e);
    if (e == found || belongsTo(*e, bar, kinds)) {
      list.change(e);
      list.remove();
    }
    e = next;
  }
  list.reset();
  return bar;
}

void ReplaceFormBar(pb::List<BarEntry>& list, int64_t form, const BarKinds& kinds,
                    const std::vector<BarEntry>& records) {
  RemoveFormBar(list, form, kinds);
  // add() inserts after the current element, so moving to the last one puts the records at the
  // end, in their given order.
  list.last();
  for (const BarEntry& r : records) *list.add() = r;
}

NameSet NamesOutsideFormBar(const NamedLists& lists, const pb::List<BarEntry>& list, int64_t form,
                            const BarKinds& kinds) {
  // The form's own bar and entries are excluded from NamesInUse, so the names they hold count as
  // free for the bar that replaces them.
  std::unordered_set<const void*> own;
  if (const BarEntry* bar = FindFormBar(list, form, kinds)) own.insert(bar);
  for (const BarEntry* e : FormBarEntries(list, form, kinds)) own.insert(e);
  return NamesInUse(lists, own);
}
