// The object tree gadget: its rows, their selection and the right clicks
// that rebuild the design.
#include "editor/object_tree.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "codegen/flags.h"
#include "editor/design_forms.h"
#include "editor/panel_gadgets.h"
#include "editor/panel_internal.h"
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

bool treeShows(const std::vector<TreeRow>& rows) {
  if (gShownIn != pb::GadgetID(kTree) || gShown.size() != rows.size()) return false;
  if (pb::CountGadgetItems(kTree) != static_cast<int64_t>(rows.size())) return false;
  for (size_t i = 0; i < rows.size(); ++i)
    if (gShown[i].Label != rows[i].Label || gShown[i].Level != rows[i].Level) return false;
  return true;
}

// The model column that holds the text of the tree's first row, -1 for none.
int textColumnOf(GtkTreeModel* model, const std::string& text) {
  GtkTreeIter iter;
  if (!gtk_tree_model_get_iter_first(model, &iter)) return -1;
  for (int c = 0; c < gtk_tree_model_get_n_columns(model); ++c) {
    if (gtk_tree_model_get_column_type(model, c) != G_TYPE_STRING) continue;
    gchar* value = nullptr;
    gtk_tree_model_get(model, &iter, c, &value, -1);
    const bool same = value && text == value;
    g_free(value);
    if (same) return c;
  }
  return -1;
}

// Adding rows one by one through the runtime costs a walk over all rows per
// row, too slow for thousands. The first row goes in through the runtime,
// which shows where a row keeps its text; the others are appended to the
// same store directly, each under the last row one level higher, as the
// runtime places them. False when the store is not as expected; the caller
// then fills the tree row by row.
bool appendRowsToStore(GtkTreeView* view, const std::vector<TreeRow>& rows) {
  pb::AddGadgetItem(kTree, -1, rows[0].Label, nullptr, rows[0].Level);
  GtkTreeModel* model = gtk_tree_view_get_model(view);
  if (!model || !GTK_IS_TREE_STORE(model)) return false;
  const int column = textColumnOf(model, pb::ValidUtf8(rows[0].Label));
  if (column < 0) return false;
  GtkTreeStore* store = GTK_TREE_STORE(model);
  std::vector<GtkTreeIter> path(1);  // the last row at each depth
  gtk_tree_model_get_iter_first(model, &path[0]);
  int64_t depth = 0;
  gtk_tree_view_set_model(view, nullptr);  // the view catches up once, at the end
  for (size_t i = 1; i < rows.size(); ++i) {
    depth = std::clamp<int64_t>(rows[i].Level, 0, depth + 1);
    GtkTreeIter row;
    gtk_tree_store_append(store, &row, depth > 0 ? &path[static_cast<size_t>(depth - 1)] : nullptr);
    gtk_tree_store_set(store, &row, column, pb::ValidUtf8(rows[i].Label).c_str(), -1);
    path.resize(static_cast<size_t>(depth));
    path.push_back(row);
  }
  gtk_tree_view_set_model(view, model);
  const int64_t n = static_cast<int64_t>(rows.size());
  return pb::CountGadgetItems(kTree) == n && pb::GetGadgetItemText(kTree, n - 1) == pb::ValidUtf8(rows.back().Label);
}

void clearTree() {
  // Without a selected row, emptying the tree reads as no change.
  pb::SetGadgetState(kTree, -1);
  pb::ClearGadgetItems(kTree);
}

void fillTree(const std::vector<TreeRow>& rows) {
  clearTree();
  GtkTreeView* view = GTK_TREE_VIEW(pb::GadgetID(kTree));
  if (!rows.empty() && !appendRowsToStore(view, rows)) {
    clearTree();
    for (const TreeRow& r : rows) pb::AddGadgetItem(kTree, -1, r.Label, nullptr, r.Level);
  }
  gShown.clear();
  for (const TreeRow& r : rows) gShown.push_back({r.Label, r.Level});
  gShownIn = pb::GadgetID(kTree);
}

}  // namespace

namespace panel {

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

}  // namespace panel

int64_t RefreshObjectTree() {
  TreeSelectedRow += RegroupDesignObjects();
  const std::vector<TreeRow> rows = TreeRowsOf(DesignObjects);
  pb::ClearList(TreeObjects);
  for (const TreeRow& r : rows) *pb::AddElement(TreeObjects) = r.Object;
  if (!pb::IsGadget(kTree)) return 0;
  if (!treeShows(rows)) fillTree(rows);
  pb::SetGadgetItemState(kTree, TreeSelectedRow, pb::PB_Tree_Selected | pb::PB_Tree_Expanded);
  return 0;
}

int64_t HandleGadgetRightClick(int64_t gadget) {
  if (gadget == kTree) {
    RefreshAll();
    RefreshObjectTree();
    RefreshAll();
    BuildFlagText(SelectedObject);
    BuildAllDesignBars();
  } else if (gadget == kUpdateFormCanvas) {
    RefreshAll();
    RefreshObjectTree();
    RefreshAll();
  }
  return 0;
}
