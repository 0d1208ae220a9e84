// The object tree gadget: its rows, their selection and the right clicks
// that rebuild the design.
#include "editor/object_tree.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "codegen/flags.h"
#include "editor/anchors.h"
#include "editor/design_forms.h"
#include "editor/panel_gadgets.h"
#include "model/project_changes.h"
#include "platform/gadgets.h"
#include "platform/text.h"

using namespace panel;

namespace {

// What the tree gadget shows now, to rebuild it only when that changes.
struct ShownRow {
  std::string Label;
  int64_t Level;
  bool operator==(const ShownRow&) const = default;
};
std::vector<ShownRow> gShown;
GtkWidget* gShownIn = nullptr;  // the tree widget they were added to

// Whether the tree shows `rows` already, after relabelling at most one row
// in place (a record renamed, an item's text edited): only a tree with the
// same rows at the same levels is kept.
bool treeShows(const std::vector<TreeRow>& rows) {
  if (gShownIn != pb::GadgetID(kTree) || gShown.size() != rows.size()) return false;
  if (pb::CountGadgetItems(kTree) != static_cast<int64_t>(rows.size())) return false;
  size_t relabel = rows.size();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (gShown[i].Level != rows[i].Level) return false;
    if (gShown[i].Label == rows[i].Label) continue;
    if (relabel != rows.size()) return false;
    relabel = i;
  }
  if (relabel == rows.size()) return true;
  gShown[relabel].Label = rows[relabel].Label;
  pb::SetGadgetItemText(kTree, static_cast<int64_t>(relabel), rows[relabel].Label);
  return true;
}

void clearTree() {
  // Without a selected row, emptying the tree reads as no change.
  pb::SetGadgetState(kTree, -1);
  pb::ClearGadgetItems(kTree);
}

void fillTree(const std::vector<TreeRow>& rows) {
  clearTree();
  for (const TreeRow& r : rows) pb::AddGadgetItem(kTree, -1, r.Label, nullptr, r.Level);
  gShown.clear();
  for (const TreeRow& r : rows) gShown.push_back({r.Label, r.Level});
  gShownIn = pb::GadgetID(kTree);
}

bool sameRow(const ShownRow& shown, const TreeRow& row) { return shown.Label == row.Label && shown.Level == row.Level; }

// One row more than the tree shows and all others as they are shown (a
// gadget just dropped): that row alone is added, not the whole tree made
// again. Only when the rows after it cannot belong under it.
bool insertOneRow(const std::vector<TreeRow>& rows) {
  if (gShownIn != pb::GadgetID(kTree) || rows.size() != gShown.size() + 1) return false;
  if (pb::CountGadgetItems(kTree) != static_cast<int64_t>(gShown.size())) return false;
  size_t k = 0;
  while (k < gShown.size() && sameRow(gShown[k], rows[k])) ++k;
  for (size_t i = k; i < gShown.size(); ++i)
    if (!sameRow(gShown[i], rows[i + 1])) return false;
  if (k + 1 < rows.size() && rows[k + 1].Level > rows[k].Level) return false;
  const int64_t at = k == gShown.size() ? -1 : static_cast<int64_t>(k);
  pb::AddGadgetItem(kTree, at, rows[k].Label, nullptr, rows[k].Level);
  gShown.insert(gShown.begin() + static_cast<std::ptrdiff_t>(k), ShownRow{rows[k].Label, rows[k].Level});
  return true;
}

// What the user made of the rows, kept across a rebuild of them: which
// records' rows were expanded.
struct KeptTreeView {
  std::unordered_set<const DesignObject*> Expanded;
};

// Whether row `row` may be expanded: only a row with rows under it can be.
// Known from what the tree shows when it shows what was added last.
bool mayBeExpanded(size_t row, bool shownKnown) {
  if (!shownKnown) return true;
  return row + 1 < gShown.size() && gShown[row + 1].Level > gShown[row].Level;
}

// The records of the rows the tree gadget shows, and the selected one's,
// taken before TreeObjects changes.
struct ShownRecords {
  std::vector<const DesignObject*> Rows;
  const DesignObject* Selected = nullptr;
};

ShownRecords shownRecords() {
  ShownRecords shown;
  shown.Rows.reserve(static_cast<size_t>(TreeObjects.size()));
  for (const DesignObject* o : TreeObjects) shown.Rows.push_back(o);
  shown.Selected = TreeRecordAt(TreeSelectedRow);
  return shown;
}

// Read from the tree gadget while it still shows the rows of `shown`, only
// when it is filled again: asking a row's state makes GTK's tree store walk
// to it along its siblings, and the tree is refreshed whenever the pointer
// enters a form. Only rows with rows under them are asked (in increasing
// order, which the tree reads without walking from its first item).
KeptTreeView keepTreeView(const ShownRecords& shown) {
  KeptTreeView kept;
  if (!pb::IsGadget(kTree)) return kept;
  const bool shownKnown = gShownIn == pb::GadgetID(kTree) && gShown.size() == shown.Rows.size();
  for (size_t row = 0; row < shown.Rows.size(); ++row) {
    if (mayBeExpanded(row, shownKnown) &&
        (pb::GetGadgetItemState(kTree, static_cast<int64_t>(row)) & pb::PB_Tree_Expanded))
      kept.Expanded.insert(shown.Rows[row]);
  }
  return kept;
}

void restoreExpandedRows(const KeptTreeView& kept, const std::vector<TreeRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (kept.Expanded.count(rows[i].Object))
      pb::SetGadgetItemState(kTree, static_cast<int64_t>(i), pb::PB_Tree_Expanded);
}

// The selected row in view, scrolled no more than needed. Rows are
// numbered in model order over every depth, as gtk_tree_model_foreach walks.
void scrollToSelectedRow() {
  GtkWidget* view = pb::GadgetID(kTree);
  if (!view || !GTK_IS_TREE_VIEW(view) || TreeSelectedRow < 0) return;
  struct Search {
    int64_t left;
    GtkTreePath* found = nullptr;
  } search{TreeSelectedRow};
  // A tree emptied and not filled again has let go of its model.
  GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(view));
  if (!model) return;
  gtk_tree_model_foreach(
      model,
      [](GtkTreeModel*, GtkTreePath* path, GtkTreeIter*, gpointer data) -> gboolean {
        auto* s = static_cast<Search*>(data);
        if (s->left-- > 0) return FALSE;
        s->found = gtk_tree_path_copy(path);
        return TRUE;
      },
      &search);
  if (!search.found) return;
  gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(view), search.found, nullptr, FALSE, 0, 0);
  gtk_tree_path_free(search.found);
}

// The row of an edited record shows its name and text again.
void UpdateTreeRowLabel(DesignObject* object) {
  const int64_t row = TreeRowOf(object);
  if (row < 0 || !pb::IsGadget(kTree)) return;
  const std::string label = TreeRowLabel(*object);
  if (static_cast<size_t>(row) < gShown.size()) {
    if (gShown[static_cast<size_t>(row)].Label == label) return;
    gShown[static_cast<size_t>(row)].Label = label;
  }
  pb::SetGadgetItemText(kTree, row, label);
}

// Row TreeSelectedRow selected and in view, or no row for -1.
void showSelectedRow() {
  if (!pb::IsGadget(kTree)) return;
  if (TreeSelectedRow < 0) {
    pb::SetGadgetState(kTree, -1);
    return;
  }
  pb::SetGadgetItemState(kTree, TreeSelectedRow, pb::PB_Tree_Selected | pb::PB_Tree_Expanded);
  scrollToSelectedRow();
}

// The selection as the tree shows it: the item, tab or column chosen, else
// the form or gadget.
const DesignObject* selection() { return SelectedItem ? SelectedItem : SelectedObject; }

}  // namespace

int64_t RefreshObjectTree() {
  const ShownRecords shown = shownRecords();
  const std::vector<TreeRow> rows = RebuildTreeObjects();
  if (!pb::IsGadget(kTree)) return 0;
  if (!treeShows(rows) && !insertOneRow(rows)) {
    // Rebuilt rows come collapsed: the user's expanded rows are taken over
    // to their new places.
    const KeptTreeView kept = keepTreeView(shown);
    fillTree(rows);
    restoreExpandedRows(kept, rows);
  }
  // The selected record keeps its row wherever the rows moved; a record
  // that is gone gives way to the selection.
  const int64_t keptRow = TreeRowOf(shown.Selected);
  TreeSelectedRow = keptRow >= 0 ? keptRow : TreeRowOf(selection());
  showSelectedRow();
  return 0;
}

namespace {

// A record chosen by a command: its row is selected, or none.
void selectRecordRow(const DesignObject* record) {
  TreeSelectedRow = record ? TreeRowOf(record) : -1;
  showSelectedRow();
}

// Bars have no rows; an edited record may show a new name or text in its
// own row, which is relabelled alone.
void treeHears(Change change, DesignObject* record) {
  switch (change) {
    case Change::Edited: UpdateTreeRowLabel(record); break;
    case Change::Added:
      RefreshObjectTree();
      // A command that makes a record and selects it announces it once.
      if (record && record == SelectedObject) selectRecordRow(record);
      break;
    case Change::Moved:
    case Change::ItemsChanged: RefreshObjectTree(); break;
    // The command made the selection before it announced: never a
    // record that is gone.
    case Change::Removed:
    case Change::Reloaded:
      RefreshObjectTree();
      selectRecordRow(selection());
      break;
    case Change::Selected: selectRecordRow(record); break;
    default: break;
  }
}

int treeListener = 0;

}  // namespace

void InstallObjectTree() {
  RemoveChangeListener(treeListener);
  treeListener = AddChangeListener(treeHears);
}

int64_t HandleGadgetRightClick(int64_t gadget) {
  const OneImageReportPerCommand reports;
  const auto relayout = [] { RelayoutContainerGadgets(); };
  if (gadget == kTree) {
    RefreshAll();
    relayout();
    RefreshObjectTree();
    relayout();
    RefreshAll();
    BuildFlagText(SelectedObject);
    BuildAllDesignBars();
  } else if (gadget == kUpdateFormCanvas) {
    relayout();
    RefreshAll();
    RefreshObjectTree();
    relayout();
    RefreshAll();
  }
  return 0;
}
