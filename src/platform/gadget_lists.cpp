// The gadget kinds that hold items: list view, list icon, tree, combo box
// and the three explorer gadgets.
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/guistate.h"
#include "platform/images.h"

namespace pb {
namespace gui {
namespace {

// Builds the item-holding gadgets on GTK tree views and combo boxes, each kind a Gadget subclass
// that answers the shared item calls (add, remove, text, state, data, image, attributes) by
// reading and writing a list store or a tree store of its own. Lists keep row text in numbered
// slots of one list store and map each view column to a slot. Trees count their items depth-first,
// and keep a last-found item and a last-appended item that any row insertion, deletion or
// reordering drops. A tree emptied by clearItems lets go of its view and queues appended items
// until the tree is next read through model() or view(), or until an idle handler puts the view
// back. The explorer gadgets extend these with directory listings read through GLib, and the
// exported functions at the end create each kind, wire its signals to gadget events by number and
// hand it to PlaceGadget.
void onChanged(gpointer, gpointer data) { PostGadgetEvent(DataNumber(data), PB_EventType_Change); }

// Frees the list that gtk_tree_selection_get_selected_rows returns: the list itself and every path
// it holds, so callers pass its result here once they are done with it.
void freePaths(GList* paths) {
  g_list_free_full(paths, [](gpointer p) { gtk_tree_path_free(static_cast<GtkTreePath*>(p)); });
}

// A row the program selects is where the arrow keys go on from, as after a
// click on it. The keyboard focus stays where it is.
void moveCursorTo(GtkTreeView* view, GtkTreePath* path) {
  // gtk_tree_view_get_cursor hands back a new path, or nullptr when the view has no cursor; it is
  // freed before either return below.
  GtkTreePath* cursor = nullptr;
  gtk_tree_view_get_cursor(view, &cursor, nullptr);
  const bool there = cursor && gtk_tree_path_compare(cursor, path) == 0;
  if (cursor) gtk_tree_path_free(cursor);
  // Already on that row: setting the cursor again would only redo what is there.
  if (there) return;
  // Moving the cursor selects its row alone, as the program asked.
  GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
  // With several rows picked in a multiple selection, moving the cursor would leave only its own
  // row selected and drop the others the program picked, so the cursor stays where it is.
  if (gtk_tree_selection_get_mode(selection) == GTK_SELECTION_MULTIPLE &&
      gtk_tree_selection_count_selected_rows(selection) > 1)
    return;
  // FALSE: the row is not put into editing.
  gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
}

// Only a pixbuf that IsImageID accepts is stored; any other pointer, and nullptr, gives no image.
GdkPixbuf* validImage(GdkPixbuf* image) { return image && IsImageID(image) ? image : nullptr; }

// Reads a string column as a std::string: gtk_tree_model_get hands back a copy that must be freed,
// and a column never set gives nullptr, which becomes an empty string.
std::string modelText(GtkTreeModel* model, GtkTreeIter* iter, int column) {
  gchar* t = nullptr;
  gtk_tree_model_get(model, iter, column, &t, -1);
  std::string r = t ? t : "";
  g_free(t);
  return r;
}

// =========================================================================
// Flat lists (list view, list icon, explorer list)

// Model columns of a list: check box, image, item data, then text slots.
enum ListColumn { kCheck = 0, kImage = 1, kData = 2, kText = 3 };
// newListStore sizes its type array by this, so no list may ask for more text slots; it also caps
// how many columns a list icon can hold, one slot per column.
constexpr int kTextSlots = 64;
// A list view has one column: a store of 64 text slots cost each list as
// much to make as twenty rows.
constexpr int kListViewSlots = 1;

// Lists and trees colour their rows alike: the text and the base under it.
bool setRowsColor(GtkWidget* view, int type, const GdkColor* c) {
  // The colours go on the normal state only, so selected rows keep the theme's colours; any other
  // colour type returns false and is left to the caller.
  if (type == PB_Gadget_FrontColor)
    gtk_widget_modify_text(view, GTK_STATE_NORMAL, c);
  else if (type == PB_Gadget_BackColor)
    gtk_widget_modify_base(view, GTK_STATE_NORMAL, c);
  else
    return false;
  return true;
}

// A row's check box was clicked: it flips, the row becomes the current one
// (as the program reads it), and the gadget reports a change.
void toggleRowCheck(int64_t number, GtkTreeView* view, int column, const gchar* pathText) {
  // A tree whose view is let go has no model here; the tree's caller reaches this through view(),
  // which attaches it first.
  GtkTreeModel* model = gtk_tree_view_get_model(view);
  GtkTreeIter iter;
  // pathText comes from the toggle renderer's signal; a path that no longer names a row is
  // ignored.
  if (!model || !gtk_tree_model_get_iter_from_string(model, &iter, pathText)) return;
  gboolean checked = FALSE;
  gtk_tree_model_get(model, &iter, column, &checked, -1);
  // One handler serves list and tree stores, so the write goes through whichever store type the
  // model is.
  if (GTK_IS_LIST_STORE(model))
    gtk_list_store_set(GTK_LIST_STORE(model), &iter, column, !checked, -1);
  else if (GTK_IS_TREE_STORE(model))
    gtk_tree_store_set(GTK_TREE_STORE(model), &iter, column, !checked, -1);
  // The cursor moves to the clicked row, which also makes it the selected row, so state() and the
  // arrow keys start there.
  GtkTreePath* path = gtk_tree_path_new_from_string(pathText);
  gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
  gtk_tree_path_free(path);
  // One change event for the flip, posted after the cursor moved so that a handler reading the
  // state sees the clicked row.
  PostGadgetEvent(number, PB_EventType_Change);
}

// Backs the list view, list icon and explorer list with one list store whose columns are the check
// box, the image, the item data and a block of text slots. View column k shows store column kText
// + slots[k], so columns can be added, removed or moved without moving any row's text. Items are
// addressed by row index, and every item call does nothing, or reads zero or an empty string, when
// the index is out of range.
class ListImpl : public Gadget {
 public:
  // Owned: released in the destructor; the view takes its own reference.
  GtkListStore* store = nullptr;
  // buildList sets it before the store is made; freeSlot hands out only slots below it.
  int textSlots = kTextSlots;               // the store's text columns
  std::vector<GtkTreeViewColumn*> columns;  // in view order
  // No two columns share a slot, since freeSlot only gives a slot that no column uses.
  std::vector<int> slots;                   // text slot of each view column
  // Set only for lists with check boxes, with a reference of the gadget's own that the destructor
  // releases.
  GtkCellRenderer* toggle = nullptr;
  // The first column's image cell. It reads the rows' images only once a
  // row has one: before, every row would pay for reading an empty image
  // each time the list is measured or drawn.
  GtkCellRenderer* imageCell = nullptr;
  // The column holding imageCell, or nullptr once that column is removed; showImages binds the
  // image attribute only through it.
  GtkTreeViewColumn* imageColumn = nullptr;
  // Stays true once any row got an image, so a first column made later binds the attribute again.
  bool imagesShown = false;

  ~ListImpl() override {
    if (store) g_object_unref(store);
    if (toggle) g_object_unref(toggle);
  }
  // id is the tree view itself; the factories wrap it in a scrolled window as outer.
  GtkTreeView* view() { return GTK_TREE_VIEW(id); }
  GtkTreeModel* model() { return GTK_TREE_MODEL(store); }
  GtkTreeSelection* selection() { return gtk_tree_view_get_selection(view()); }

  // Row index to iterator: negative indexes fail here, indexes past the end fail in
  // gtk_tree_model_iter_nth_child.
  bool iterAt(int64_t item, GtkTreeIter* iter) {
    return item >= 0 && gtk_tree_model_iter_nth_child(model(), iter, nullptr, static_cast<gint>(item));
  }

  // Before a row's image is stored, so that the view measures the row with
  // it.
  void showImages() {
    // Binding happens at most once per first column; later calls return here.
    if (imagesShown) return;
    imagesShown = true;
    if (imageColumn) gtk_tree_view_column_add_attribute(imageColumn, imageCell, "pixbuf", kImage);
  }
  // Stores a row's image (nullptr for none).
  void setRowImage(GtkTreeIter* iter, GdkPixbuf* image) {
    // Only a real image binds the attribute; clearing a row's image never does.
    if (image) showImages();
    gtk_list_store_set(store, iter, kImage, image, -1);
  }

  // Lowest text slot no view column uses, or -1 when all textSlots are taken. Example: columns on
  // slots {0, 2} in a store of 4 slots give 1.
  int freeSlot() {
    for (int s = 0; s < textSlots; ++s)
      if (std::find(slots.begin(), slots.end(), s) == slots.end()) return s;
    return -1;
  }

  // Makes a resizable view column showing text slot `slot`; a positive width fixes its width, zero
  // or less lets it size itself to its content.
  GtkTreeViewColumn* newTextColumn(const std::string& title, int slot, int64_t width, bool first) {
    GtkTreeViewColumn* col = gtk_tree_view_column_new();
    gtk_tree_view_column_set_title(col, title.c_str());
    gtk_tree_view_column_set_resizable(col, TRUE);
    if (width > 0) {
      gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_FIXED);
      gtk_tree_view_column_set_fixed_width(col, static_cast<gint>(width));
    }
    if (first) {
      // Only the first column gets the check box, bound to the store's check column.
      if (toggle)
        gtk_tree_view_column_pack_start(col, toggle, FALSE),
            gtk_tree_view_column_add_attribute(col, toggle, "active", kCheck);
      // Each new first column gets a fresh image cell, which the column owns once packed.
      imageCell = gtk_cell_renderer_pixbuf_new();
      imageColumn = col;
      gtk_tree_view_column_pack_start(col, imageCell, FALSE);
      // A new first column after the old one went shows the rows' images
      // again if any row had one.
      if (std::exchange(imagesShown, false)) showImages();
    }
    // The text cell expands to take the width left after the check and image cells.
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    gtk_tree_view_column_pack_start(col, text, TRUE);
    gtk_tree_view_column_add_attribute(col, text, "text", kText + slot);
    return col;
  }

  // A negative position, or one not below the count, appends; otherwise the row goes in before
  // that index. The sublevel argument means nothing for a flat list. Always returns 1.
  int64_t addItem(int64_t position, const std::string& text, GdkPixbuf* image, int64_t) override {
    GtkTreeIter iter;
    if (position < 0 || position >= countItems())
      gtk_list_store_append(store, &iter);
    else
      gtk_list_store_insert(store, &iter, static_cast<gint>(position));
    // One line of the text per column, in view order.
    std::string_view rest = text;
    // Each newline ends one column's text. Example: "a\nb\nc" in a two-column list puts "a" and
    // "b" in the row and drops "c"; text with fewer lines than columns leaves the later columns
    // unset, which read back as empty.
    for (size_t k = 0; k < slots.size(); ++k) {
      const size_t lf = rest.find('\n');
      gtk_list_store_set(store, &iter, kText + slots[k], std::string(rest.substr(0, lf)).c_str(), -1);
      // No newline left: this was the last line, and the remaining columns stay unset.
      if (lf == std::string_view::npos) break;
      rest.remove_prefix(lf + 1);
    }
    // A new row has no image yet; each set makes the view measure the row.
    if (GdkPixbuf* shown = validImage(image)) setRowImage(&iter, shown);
    return 1;
  }
  // The rows after it move up by one, so their indexes all drop by one.
  void removeItem(int64_t item) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_list_store_remove(store, &iter);
  }
  void clearItems() override { gtk_list_store_clear(store); }
  int64_t countItems() override { return gtk_tree_model_iter_n_children(model(), nullptr); }
  // column counts view columns, not slots; item -1 reads the column's header title instead of a
  // row.
  std::string itemText(int64_t item, int64_t column) override {
    if (column < 0 || column >= static_cast<int64_t>(slots.size())) return "";
    if (item == -1) {
      const char* title = gtk_tree_view_column_get_title(columns[static_cast<size_t>(column)]);
      return title ? title : "";
    }
    GtkTreeIter iter;
    if (!iterAt(item, &iter)) return "";
    // The view column's slot picks which store column holds its text.
    return modelText(model(), &iter, kText + slots[static_cast<size_t>(column)]);
  }
  void setItemText(int64_t item, const std::string& t, int64_t column) override {
    if (column < 0 || column >= static_cast<int64_t>(slots.size())) return;
    // Item -1 is the column's header.
    if (item == -1) {
      gtk_tree_view_column_set_title(columns[static_cast<size_t>(column)], t.c_str());
      return;
    }
    GtkTreeIter iter;
    if (!iterAt(item, &iter)) return;
    gtk_list_store_set(store, &iter, kText + slots[static_cast<size_t>(column)], t.c_str(), -1);
  }
  // Packs two facts into one value: PB_ListIcon_Selected for a selected row, PB_ListIcon_Checked
  // for a set check box; a missing row reads 0.
  int64_t itemState(int64_t item) override {
    GtkTreeIter iter;
    if (!iterAt(item, &iter)) return 0;
    gboolean checked = FALSE;
    gtk_tree_model_get(model(), &iter, kCheck, &checked, -1);
    return (gtk_tree_selection_iter_is_selected(selection(), &iter) ? PB_ListIcon_Selected : 0) |
           (checked ? PB_ListIcon_Checked : 0);
  }
  // Sets both parts from s at once, so a caller wanting to keep the check box must pass its bit
  // back as itemState gave it. The check column is written even in lists without check boxes,
  // where nothing shows it.
  void setItemState(int64_t item, int64_t s) override {
    GtkTreeIter iter;
    if (!iterAt(item, &iter)) return;
    if (s & PB_ListIcon_Selected)
      gtk_tree_selection_select_iter(selection(), &iter);
    else
      gtk_tree_selection_unselect_iter(selection(), &iter);
    gtk_list_store_set(store, &iter, kCheck, (s & PB_ListIcon_Checked) ? TRUE : FALSE, -1);
  }
  // A missing row reads 0, the same as data never set, since a new row's int64 column starts at 0.
  int64_t itemData(int64_t item) override {
    GtkTreeIter iter;
    gint64 v = 0;
    if (iterAt(item, &iter)) gtk_tree_model_get(model(), &iter, kData, &v, -1);
    return v;
  }
  void setItemData(int64_t item, int64_t value) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_list_store_set(store, &iter, kData, static_cast<gint64>(value), -1);
  }
  // The pixbuf comes back without a reference of the caller's own, so it stays valid only while
  // the row keeps it.
  GdkPixbuf* itemImage(int64_t item) override {
    GtkTreeIter iter;
    GdkPixbuf* p = nullptr;
    if (iterAt(item, &iter)) gtk_tree_model_get(model(), &iter, kImage, &p, -1);
    if (p) g_object_unref(p);  // the row keeps its own reference
    return p;
  }
  // An image IsImageID rejects clears the row's image.
  void setItemImage(int64_t item, GdkPixbuf* image) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) setRowImage(&iter, validImage(image));
  }
  // Only PB_ListIcon_ColumnWidth is known; any other attribute, or a column out of range, reads 0.
  // The item argument is unused.
  int64_t itemAttribute(int64_t, int64_t attribute, int64_t column) override {
    if (attribute != PB_ListIcon_ColumnWidth || column < 0 || column >= static_cast<int64_t>(columns.size())) return 0;
    GtkTreeViewColumn* c = columns[static_cast<size_t>(column)];
    // The width reads 0 until the column was laid out, so the fixed width set at creation is used
    // then; a column sizing itself reads 0 until it is drawn.
    int w = gtk_tree_view_column_get_width(c);
    return w > 0 ? w : gtk_tree_view_column_get_fixed_width(c);
  }
  void setItemAttribute(int64_t, int64_t attribute, int64_t value, int64_t column) override {
    if (attribute != PB_ListIcon_ColumnWidth || column < 0 || column >= static_cast<int64_t>(columns.size())) return;
    GtkTreeViewColumn* c = columns[static_cast<size_t>(column)];
    // Fixing the width also stops the column sizing itself to its content; widths below 1 become
    // 1.
    gtk_tree_view_column_set_sizing(c, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_fixed_width(c, static_cast<gint>(std::max<int64_t>(value, 1)));
  }
  // Takes a free text slot for the new column, so a list with every slot in use (a list view has
  // one) refuses with 0. A position out of range, negative included, appends. The column made when
  // the list has none gets the check box and image cells. Headers show from the first column
  // added.
  int64_t addColumn(int64_t position, const std::string& title, int64_t width) override {
    int slot = freeSlot();
    if (slot < 0) return 0;
    if (position < 0 || position > static_cast<int64_t>(columns.size()))
      position = static_cast<int64_t>(columns.size());
    GtkTreeViewColumn* col = newTextColumn(title, slot, width, columns.empty());
    gtk_tree_view_insert_column(view(), col, static_cast<gint>(position));
    // columns and slots stay in view order, parallel to the view's own columns.
    columns.insert(columns.begin() + position, col);
    slots.insert(slots.begin() + position, slot);
    gtk_tree_view_set_headers_visible(view(), TRUE);
    return 1;
  }
  void removeColumn(int64_t column) override {
    if (column < 0 || column >= static_cast<int64_t>(columns.size())) return;
    int slot = slots[static_cast<size_t>(column)];
    // The image cell went with its column; imagesShown keeps its value so a later first column can
    // bind images again.
    if (columns[static_cast<size_t>(column)] == imageColumn) imageColumn = nullptr, imageCell = nullptr;
    gtk_tree_view_remove_column(view(), columns[static_cast<size_t>(column)]);
    columns.erase(columns.begin() + column);
    slots.erase(slots.begin() + column);
    // The freed slot must come back empty for a later column.
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model(), &iter); ok; ok = gtk_tree_model_iter_next(model(), &iter))
      gtk_list_store_set(store, &iter, kText + slot, nullptr, -1);
  }
  // Index of the first selected row, or -1 when none is; in a multiple selection the later rows
  // are not reported here.
  int64_t state() override {
    GList* rows = gtk_tree_selection_get_selected_rows(selection(), nullptr);
    int64_t r = -1;
    // A list's paths have depth 1, so their first index is the row number.
    if (rows) r = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(rows->data))[0];
    freePaths(rows);
    return r;
  }
  // Selects row s alone and moves the cursor there; an index out of range, -1 included, leaves
  // nothing selected.
  void setState(int64_t s) override {
    gtk_tree_selection_unselect_all(selection());
    GtkTreeIter iter;
    if (!iterAt(s, &iter)) return;
    gtk_tree_selection_select_iter(selection(), &iter);
    GtkTreePath* path = gtk_tree_model_get_path(model(), &iter);
    moveCursorTo(view(), path);
    // Only a realized view is scrolled to the row; an unrealized one is left as it is.
    if (GTK_WIDGET_REALIZED(id)) gtk_tree_view_scroll_to_cell(view(), path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
  }
  std::string text() override { return itemText(state(), 0); }
  bool setColor(int type, const GdkColor* c) override { return setRowsColor(id, type, c); }
};

// The renderer carries the gadget number, not the gadget: a gadget freed before the signal is not
// found and the click is dropped.
void onListToggled(GtkCellRendererToggle*, gchar* pathText, gpointer data) {
  auto* g = dynamic_cast<ListImpl*>(FindGadget(DataNumber(data)));
  if (g) toggleRowCheck(g->number, g->view(), kCheck, pathText);
}

// Column types: check box, image, item data, then textSlots strings; textSlots must not exceed
// kTextSlots, the array's room for text columns.
GtkListStore* newListStore(int textSlots) {
  GType types[kText + kTextSlots];
  types[kCheck] = G_TYPE_BOOLEAN;
  types[kImage] = GDK_TYPE_PIXBUF;
  types[kData] = G_TYPE_INT64;
  for (int i = 0; i < textSlots; ++i) types[kText + i] = G_TYPE_STRING;
  return gtk_list_store_newv(kText + textSlots, types);
}

// Wraps a view in a scrolled window whose scroll bars show only when needed; border draws a sunken
// frame, none without it.
GtkWidget* scrolled(GtkWidget* child, bool border = true) {
  GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), border ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
  gtk_container_add(GTK_CONTAINER(sw), child);
  return sw;
}

// Builds the view of a list gadget; the first column is made by the caller.
void buildList(ListImpl& g, int64_t number, bool checkBoxes, bool multi, int textSlots = kTextSlots) {
  // Set before the store is made, so freeSlot and the store agree on how many slots there are.
  g.textSlots = textSlots;
  g.store = newListStore(textSlots);
  // The view takes its own reference to the store; the gadget keeps the one newListStore made
  // until its destructor.
  g.id = gtk_tree_view_new_with_model(g.model());
  // Headers stay hidden until the first addColumn shows them.
  gtk_tree_view_set_headers_visible(g.view(), FALSE);
  gtk_tree_selection_set_mode(g.selection(), multi ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
  if (checkBoxes) {
    // Held by the gadget, not only by its first column: a first column made
    // again after the old one went takes the same boxes.
    g.toggle = GTK_CELL_RENDERER(g_object_ref_sink(gtk_cell_renderer_toggle_new()));
    // Toggles reach onListToggled carrying the gadget number.
    g_signal_connect(g.toggle, "toggled", G_CALLBACK(onListToggled), NumberData(number));
  }
  g.postsClicks = true;
  g.postsDragStart = true;
  // Every selection change, whether a click or a program call, posts a change event.
  g_signal_connect(g.selection(), "changed", G_CALLBACK(onChanged), NumberData(number));
}

// =========================================================================
// Tree

enum TreeColumn { kTreeText = 0, kTreeImage = 1, kTreeData = 2, kTreeCheck = 3, kTreePath = 4 };

// Backs the tree gadget and the explorer tree with one tree store, whose items are numbered in
// depth-first order over all rows, expanded or not. Reading by number walks that order; foundItem
// and lastIter cut the walks for reading in order and for appending at the end. clearItems also
// starts a refill mode in which appends queue up in pending while the view is let go, both undone
// together through attachView.
class TreeImpl : public Gadget {
 public:
  // Columns as in TreeColumn: text, image, data, check, and a path string that only the explorer
  // tree fills.
  GtkTreeStore* store = nullptr;
  // The last item iterAt found: reading every item in order (the state of
  // each row, say) walks on from it instead of from the first item, which
  // kept such a pass quadratic. A tree store's iterators stay valid while
  // their rows do; any row added, removed or reordered drops the shortcut.
  int64_t foundItem = -1;
  // Valid only while foundItem is 0 or more.
  GtkTreeIter foundIter{};
  // The last item in depth-first order, as the last append left it: the next
  // append goes right after it or after one of its ancestors, so filling a
  // tree walks along no siblings. Any row added elsewhere, removed or
  // reordered drops it, as it drops the found item.
  bool lastKnown = false;
  // Valid only while lastKnown is true.
  GtkTreeIter lastIter{};
  // Pending images hold references of their own and are released first. The store's handlers carry
  // this gadget as data, so they are cut before the store is released: the view holds its own
  // reference and could keep the store alive past this gadget.
  ~TreeImpl() override {
    dropPending();
    if (!store) return;
    g_signal_handlers_disconnect_by_data(store, this);
    g_object_unref(store);
  }
  // Connected to row insertion, deletion and reordering only; a value change moves no row and
  // keeps both shortcuts.
  static void forgetFound(TreeImpl* self) {
    self->foundItem = -1;
    self->lastKnown = false;
  }
  // Called before any row is added, so no row ever goes in unseen by the shortcuts.
  void watchRows() {
    for (const char* signal : {"row-inserted", "row-deleted", "rows-reordered"})
      g_signal_connect_swapped(store, signal, G_CALLBACK(forgetFound), this);
  }
  // Every use of the view first puts back a model let go, so the widget never answers for a tree
  // that has rows waiting.
  GtkTreeView* view() {
    attachView();
    return GTK_TREE_VIEW(id);
  }
  // Any read of the store first inserts the pending items, so callers never see a tree missing
  // them.
  GtkTreeModel* model() {
    flushPending();
    return GTK_TREE_MODEL(store);
  }
  GtkTreeSelection* selection() { return gtk_tree_view_get_selection(view()); }

  // Items appended to an emptied tree wait until anything reads or changes
  // the tree, then go in all at once, each group of siblings from its last
  // to its first: the store walks the siblings before an item to tell its
  // path, so items appended one by one under one parent cost the square of
  // their count, prepended ones nothing.
  struct PendingItem {
    std::string text;
    GdkPixbuf* image;  // a reference of our own, or nullptr
    // Already cut to at most one more than the previous pending item's level, so it always names a
    // parent among the items before.
    int level;
  };
  bool deferring = false;  // from an emptying until the items go in
  std::vector<PendingItem> pending;
  // Releases the references the queued images hold and empties the queue; clearItems calls it
  // before emptying the store, so items queued before a clear never go in.
  void dropPending() {
    for (PendingItem& p : pending)
      if (p.image) g_object_unref(p.image);
    pending.clear();
  }
  // Inserts a sibling group under parent from its last item to its first, each at position 0, so
  // the store never walks siblings; each item's own children go in right after it is made.
  // Example: group {a, b, c} goes in as c, then b before it, then a before that, ending as a, b,
  // c.
  void insertFromLast(const std::vector<size_t>& group, GtkTreeIter* parent,
                      const std::vector<std::vector<size_t>>& children) {
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      GtkTreeIter made;
      // The values go in with the insert, so each row arrives with its text and image already set.
      gtk_tree_store_insert_with_values(store, &made, parent, 0, kTreeText, pending[*it].text.c_str(), kTreeImage,
                                        pending[*it].image, -1);
      insertFromLast(children[*it], &made, children);
    }
  }
  // Turns the flat queue of levels into parent and child lists, then inserts them. Example: levels
  // 0, 1, 1, 0 give top {0, 3} and children[0] = {1, 2}; open is {0, 2} after item 2, and item 3
  // at level 0 cuts it to empty.
  void flushPending() {
    if (!deferring) return;
    // Cleared before inserting, so any call that reaches flushPending again during the inserts
    // returns at once.
    deferring = false;
    std::vector<std::vector<size_t>> children(pending.size());
    std::vector<size_t> top, open;  // open: the ancestors of the next item
    for (size_t i = 0; i < pending.size(); ++i) {
      // Keeps only the ancestors above this item's level: after each item open holds level + 1
      // entries, one per depth, since levels rise by at most one.
      open.resize(std::min(open.size(), static_cast<size_t>(pending[i].level)));
      (open.empty() ? top : children[open.back()]).push_back(i);
      open.push_back(i);
    }
    insertFromLast(top, nullptr, children);
    // The store holds its own references to the images now, so the queue's are released.
    dropPending();
  }

  // A shown tree measures and places every row added to it at once; a tree
  // emptied to be filled again (the object tree on every rebuild) lets go of
  // its view until its rows are read through the view or the toolkit idles,
  // so the view takes them all in one go.
  bool detached = false;
  // Only a gadget with a view not already let go; the view drops its model, and at high idle
  // priority attachWhenIdle puts it back if nothing read the tree first.
  void detachView() {
    if (detached || !id) return;
    QuietEvents quiet;  // the view says its selection changed
    gtk_tree_view_set_model(GTK_TREE_VIEW(id), nullptr);
    detached = true;
    // The idle source carries the gadget number, so a gadget freed before it runs is not touched.
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, attachWhenIdle, NumberData(number), nullptr);
  }
  // Pending items go in before the model comes back, so the view takes them all in one go.
  void attachView() {
    flushPending();
    if (!detached) return;
    detached = false;
    QuietEvents quiet;
    gtk_tree_view_set_model(GTK_TREE_VIEW(id), model());
  }
  static gboolean attachWhenIdle(gpointer data);

  // Items are counted depth-first, the order in which the tree shows them
  // when all is expanded.
  bool nextFlat(GtkTreeIter* iter) {
    // First a child, else the next sibling, else the next sibling of the nearest ancestor that has
    // one; false past the last item. Example: in A(B, C), D the order is A, B, C, D: from C there
    // is no child or sibling, so the walk climbs to A and moves on to D.
    GtkTreeIter child;
    if (gtk_tree_model_iter_children(model(), &child, iter)) {
      *iter = child;
      return true;
    }
    GtkTreeIter cur = *iter;
    for (;;) {
      GtkTreeIter next = cur;
      if (gtk_tree_model_iter_next(model(), &next)) {
        *iter = next;
        return true;
      }
      GtkTreeIter parent;
      // Climbed past a top-level item with no next sibling: the walk has ended.
      if (!gtk_tree_model_iter_parent(model(), &parent, &cur)) return false;
      cur = parent;
    }
  }
  // Depth-first index to iterator, walking on from the found item when it is not past the target,
  // else from the first item. Reading items 0, 1, 2 in turn takes one step each; going backwards
  // starts again from the first item.
  bool iterAt(int64_t item, GtkTreeIter* iter) {
    flushPending();
    if (item < 0) return false;
    int64_t i = 0;
    if (foundItem >= 0 && foundItem <= item) {
      *iter = foundIter;
      i = foundItem;
    } else if (!gtk_tree_model_get_iter_first(model(), iter)) {
      return false;
    }
    for (; i < item; ++i)
      if (!nextFlat(iter)) return false;
    // A miss leaves the old found item in place; only a hit replaces it.
    foundItem = item;
    foundIter = *iter;
    return true;
  }
  // A tree store names a row by its iterator's node, so each step compares
  // nodes: a row's path would cost a walk along its siblings, quadratic over
  // a flat list. The item found becomes the found item, so reading it next
  // (the selected item's text) walks no further.
  int64_t indexOf(GtkTreeIter* target) {
    // The found item matched: reading state() and then that item's text walks only once.
    if (foundItem >= 0 && foundIter.user_data == target->user_data) return foundItem;
    GtkTreeIter iter;
    int64_t i = 0;
    // A row not in the tree gives -1 after a full walk.
    for (bool ok = gtk_tree_model_get_iter_first(model(), &iter); ok; ok = nextFlat(&iter), ++i) {
      if (iter.user_data != target->user_data) continue;
      foundItem = i;
      foundIter = iter;
      return i;
    }
    return -1;
  }
  // Depth 0 for a top-level row, one more for each ancestor.
  int depthOf(GtkTreeIter* iter) { return gtk_tree_store_iter_depth(store, iter); }

  // Walks every row, so each call costs one step per item.
  int64_t countItems() override {
    GtkTreeIter iter;
    int64_t n = 0;
    for (bool ok = gtk_tree_model_get_iter_first(model(), &iter); ok; ok = nextFlat(&iter)) ++n;
    return n;
  }
  // Position is an index in the depth-first order; the item goes there
  // under the last item before it that is one level higher (a level more
  // than one deeper than the item before is cut to that one's level + 1).
  int64_t addItem(int64_t position, const std::string& text, GdkPixbuf* image, int64_t sublevel) override {
    // A negative position takes the append path, which needs no count.
    if (position < 0) return appendItem(text, image, sublevel);
    int64_t n = countItems();
    if (position < 0 || position > n) position = n;
    // The items before the new one in depth-first order; the walk stops once it holds position
    // items, or at the end.
    std::vector<GtkTreeIter> before;
    GtkTreeIter iter;
    for (bool ok = gtk_tree_model_get_iter_first(model(), &iter); ok && static_cast<int64_t>(before.size()) < position;
         ok = nextFlat(&iter))
      before.push_back(iter);
    // -1 for an insert at the very start, which forces level 0.
    int prevDepth = before.empty() ? -1 : depthOf(&before.back());
    // Example: items A(0), B(1) before and sublevel 5 give level 2, a child of B.
    int level = static_cast<int>(std::clamp<int64_t>(sublevel, 0, prevDepth + 1));
    GtkTreeIter* parent = nullptr;
    GtkTreeIter parentIter;
    if (level > 0) {
      // The parent is the nearest item before at the level above; the clamp makes one exist, since
      // the item right before sits at prevDepth and its ancestors cover every level above it.
      for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (depthOf(&*it) == level - 1) {
          parentIter = *it;
          parent = &parentIter;
          break;
        }
      }
    }
    // The new row goes after every earlier child of that parent. Example: A(0), B(1), C(0) with
    // position 2 and sublevel 1 give parent A and childIndex 1, so the row lands after B as A's
    // second child, before C.
    int childIndex = 0;
    for (GtkTreeIter& b : before) {
      GtkTreeIter p;
      bool isChild =
          parent ? (gtk_tree_model_iter_parent(model(), &p, &b) && p.user_data == parent->user_data) : depthOf(&b) == 0;
      if (isChild) ++childIndex;
    }
    GtkTreeIter made;
    gtk_tree_store_insert(store, &made, parent, childIndex);
    gtk_tree_store_set(store, &made, kTreeText, text.c_str(), kTreeImage, validImage(image), -1);
    // The insert raised row-inserted, which dropped both shortcuts.
    return 1;
  }
  // The last item in depth-first order: the last top-level item's last
  // descendant.
  bool lastFlat(GtkTreeIter* iter) {
    // An empty tree gives false; otherwise the walk goes down through the last child until it
    // reaches a row without children.
    const int top = gtk_tree_model_iter_n_children(model(), nullptr);
    if (top == 0 || !gtk_tree_model_iter_nth_child(model(), iter, nullptr, top - 1)) return false;
    for (int k; (k = gtk_tree_model_iter_n_children(model(), iter)) > 0;) {
      GtkTreeIter child;
      gtk_tree_model_iter_nth_child(model(), &child, iter, k - 1);
      *iter = child;
    }
    return true;
  }
  // Appending places the item as addItem does at the end, without walking
  // every item: the last item one level higher is an ancestor of the last
  // item (or that item itself), and the new item's previous sibling is the
  // last item's ancestor at the new level, so it goes in right after that
  // one. Filling a tree row by row stays linear.
  // While the tree is emptied for refilling, the items wait in `pending`.
  int64_t appendItem(const std::string& text, GdkPixbuf* image, int64_t sublevel) {
    // In refill mode the item only joins the queue, its level cut as the tree would cut it, with a
    // reference on its image that dropPending or flushPending releases.
    if (deferring) {
      const int prevDepth = pending.empty() ? -1 : pending.back().level;
      GdkPixbuf* shown = validImage(image);
      if (shown) g_object_ref(shown);
      pending.push_back({text, shown, static_cast<int>(std::clamp<int64_t>(sublevel, 0, prevDepth + 1))});
      return 1;
    }
    // With lastKnown false, lastFlat finds the last item; an empty tree leaves any false.
    GtkTreeIter last = lastIter;
    const bool any = lastKnown || lastFlat(&last);
    const int prevDepth = any ? depthOf(&last) : -1;
    const int level = static_cast<int>(std::clamp<int64_t>(sublevel, 0, prevDepth + 1));
    GtkTreeIter made;
    // Example: last item at depth 1 and sublevel 2 give level 2, so the new row becomes that
    // item's first child.
    if (level > prevDepth) {
      // The first child of the last item, or the first item of an empty tree.
      gtk_tree_store_insert_after(store, &made, any ? &last : nullptr, nullptr);
    } else {
      // Climbs from the last item to its ancestor at the new level, and the new row follows that
      // one. Example: last item at depth 2 and sublevel 0 climb two steps to its top-level
      // ancestor, and the new item goes right after it.
      for (int depth = prevDepth; depth > level; --depth) {
        GtkTreeIter up;
        gtk_tree_model_iter_parent(model(), &up, &last);
        last = up;
      }
      gtk_tree_store_insert_after(store, &made, nullptr, &last);
    }
    // Remembered before the values are set: a handler of that change which
    // adds rows drops it again.
    lastIter = made;
    lastKnown = true;
    gtk_tree_store_set(store, &made, kTreeText, text.c_str(), kTreeImage, validImage(image), -1);
    return 1;
  }
  // The row goes with all its children, so the items after it move up by their count plus one.
  void removeItem(int64_t item) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_tree_store_remove(store, &iter);
  }
  // Refill mode starts only when the view was let go: a gadget with no view appends straight into
  // the store, and a second clear before the idle reattach keeps the mode on.
  void clearItems() override {
    dropPending();
    gtk_tree_store_clear(store);
    detachView();
    deferring = detached;
  }
  // The column argument is ignored: a tree item has one text.
  std::string itemText(int64_t item, int64_t) override {
    GtkTreeIter iter;
    return iterAt(item, &iter) ? modelText(model(), &iter, kTreeText) : "";
  }
  void setItemText(int64_t item, const std::string& t, int64_t) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_tree_store_set(store, &iter, kTreeText, t.c_str(), -1);
  }
  // Selected and checked bits as in a list; an item with children also reports expanded or
  // collapsed, one without reports neither.
  int64_t itemState(int64_t item) override {
    GtkTreeIter iter;
    if (!iterAt(item, &iter)) return 0;
    int64_t s = 0;
    if (gtk_tree_selection_iter_is_selected(selection(), &iter)) s |= PB_Tree_Selected;
    gboolean checked = FALSE;
    gtk_tree_model_get(model(), &iter, kTreeCheck, &checked, -1);
    if (checked) s |= PB_Tree_Checked;
    if (gtk_tree_model_iter_has_child(model(), &iter)) {
      // A path is built only for rows with children, the only ones the view can expand.
      GtkTreePath* path = gtk_tree_model_get_path(model(), &iter);
      s |= gtk_tree_view_row_expanded(view(), path) ? PB_Tree_Expanded : PB_Tree_Collapsed;
      gtk_tree_path_free(path);
    }
    return s;
  }
  // Applies s in one go: expansion first, then selection, then the check box, which is set or
  // cleared from s on every call.
  void setItemState(int64_t item, int64_t s) override {
    GtkTreeIter iter;
    if (!iterAt(item, &iter)) return;
    GtkTreePath* path = gtk_tree_model_get_path(model(), &iter);
    if (s & PB_Tree_Expanded) {
      // expand_to_path opens the item's ancestors too, so the expanded item can be seen.
      gtk_tree_view_expand_to_path(view(), path);
    } else if (s & PB_Tree_Collapsed) {
      gtk_tree_view_collapse_row(view(), path);
    }
    if (s & PB_Tree_Selected) {
      GtkTreePath* up = gtk_tree_path_copy(path);
      // A selected item is made visible by opening its parents; a top-level item's parent path is
      // empty, so nothing opens.
      if (gtk_tree_path_up(up) && gtk_tree_path_get_depth(up) > 0) gtk_tree_view_expand_to_path(view(), up);
      gtk_tree_path_free(up);
      gtk_tree_selection_select_iter(selection(), &iter);
      moveCursorTo(view(), path);
    } else {
      gtk_tree_selection_unselect_iter(selection(), &iter);
    }
    gtk_tree_store_set(store, &iter, kTreeCheck, (s & PB_Tree_Checked) ? TRUE : FALSE, -1);
    gtk_tree_path_free(path);
  }
  int64_t itemData(int64_t item) override {
    GtkTreeIter iter;
    gint64 v = 0;
    if (iterAt(item, &iter)) gtk_tree_model_get(model(), &iter, kTreeData, &v, -1);
    return v;
  }
  void setItemData(int64_t item, int64_t value) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_tree_store_set(store, &iter, kTreeData, static_cast<gint64>(value), -1);
  }
  GdkPixbuf* itemImage(int64_t item) override {
    GtkTreeIter iter;
    GdkPixbuf* p = nullptr;
    if (iterAt(item, &iter)) gtk_tree_model_get(model(), &iter, kTreeImage, &p, -1);
    if (p) g_object_unref(p);
    return p;
  }
  void setItemImage(int64_t item, GdkPixbuf* image) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_tree_store_set(store, &iter, kTreeImage, validImage(image), -1);
  }
  // Only PB_Tree_SubLevel is known, giving the item's depth; any other attribute, or a missing
  // item, reads 0.
  int64_t itemAttribute(int64_t item, int64_t attribute, int64_t) override {
    GtkTreeIter iter;
    if (attribute != PB_Tree_SubLevel || !iterAt(item, &iter)) return 0;
    return depthOf(&iter);
  }
  // Finds the first selected row's number by its node, so reading that item right after costs no
  // second walk.
  int64_t state() override {
    GtkTreeIter iter;
    GList* rows = gtk_tree_selection_get_selected_rows(selection(), nullptr);
    int64_t r = -1;
    if (rows && gtk_tree_model_get_iter(model(), &iter, static_cast<GtkTreePath*>(rows->data))) r = indexOf(&iter);
    freePaths(rows);
    return r;
  }
  // The check bit is read and passed back because setItemState writes the check box from its
  // argument; a negative s, or one past the end, leaves nothing selected.
  void setState(int64_t s) override {
    gtk_tree_selection_unselect_all(selection());
    if (s >= 0) setItemState(s, PB_Tree_Selected | (itemState(s) & PB_Tree_Checked));
  }
  std::string text() override { return itemText(state(), 0); }
  bool setColor(int type, const GdkColor* c) override { return setRowsColor(id, type, c); }
};

// Runs once; the gadget is looked up by number, so one freed since detachView is skipped.
gboolean TreeImpl::attachWhenIdle(gpointer data) {
  auto* g = dynamic_cast<TreeImpl*>(FindGadget(DataNumber(data)));
  if (g) g->attachView();
  return G_SOURCE_REMOVE;
}

// view() attaches the tree first, so toggleRowCheck finds the model.
void onTreeToggled(GtkCellRendererToggle*, gchar* pathText, gpointer data) {
  auto* g = dynamic_cast<TreeImpl*>(FindGadget(DataNumber(data)));
  if (g) toggleRowCheck(g->number, g->view(), kTreeCheck, pathText);
}

void buildTree(TreeImpl& g, int64_t number, int64_t flags) {
  // Column order matches TreeColumn; the fifth column holds the full path of an explorer tree row.
  g.store = gtk_tree_store_new(5, G_TYPE_STRING, GDK_TYPE_PIXBUF, G_TYPE_INT64, G_TYPE_BOOLEAN, G_TYPE_STRING);
  // Before the view is made, so every row from the start is watched.
  g.watchRows();
  g.id = gtk_tree_view_new_with_model(g.model());
  gtk_tree_view_set_headers_visible(g.view(), FALSE);
  gtk_tree_view_set_enable_tree_lines(g.view(), !(flags & PB_Tree_NoLines));
  if (flags & PB_Tree_NoButtons) {
    gtk_tree_view_set_show_expanders(g.view(), FALSE);
    // Without expanders each level adds 16 pixels of indentation, so the levels still show.
    gtk_tree_view_set_level_indentation(g.view(), 16);
  }
  // One column holds the check box, image and text cells, packed in that order.
  GtkTreeViewColumn* col = gtk_tree_view_column_new();
  if (flags & PB_Tree_CheckBoxes) {
    // The tree's toggle cell lives in its only column, which owns it once packed.
    GtkCellRenderer* toggle = gtk_cell_renderer_toggle_new();
    gtk_tree_view_column_pack_start(col, toggle, FALSE);
    gtk_tree_view_column_add_attribute(col, toggle, "active", kTreeCheck);
    g_signal_connect(toggle, "toggled", G_CALLBACK(onTreeToggled), NumberData(number));
  }
  GtkCellRenderer* pix = gtk_cell_renderer_pixbuf_new();
  gtk_tree_view_column_pack_start(col, pix, FALSE);
  gtk_tree_view_column_add_attribute(col, pix, "pixbuf", kTreeImage);
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  gtk_tree_view_column_pack_start(col, text, TRUE);
  gtk_tree_view_column_add_attribute(col, text, "text", kTreeText);
  gtk_tree_view_append_column(g.view(), col);
  g.postsClicks = true;
  g.postsDragStart = true;
  g_signal_connect(g.selection(), "changed", G_CALLBACK(onChanged), NumberData(number));
}

// =========================================================================
// Combo box

enum ComboColumn { kComboText = 0, kComboImage = 1, kComboData = 2 };

// Backs the combo box and explorer combo with a list store of text, image and data columns. An
// editable combo's text lives in its entry and may match no item; a plain combo's text is the
// active item's.
class ComboImpl : public Gadget {
 public:
  GtkListStore* store = nullptr;
  // Set by buildCombo before the widget is made; it picks the widget kind, with an entry or
  // without.
  bool editable = false;
  ~ComboImpl() override {
    if (store) g_object_unref(store);
  }
  GtkComboBox* combo() { return GTK_COMBO_BOX(id); }
  GtkTreeModel* model() { return GTK_TREE_MODEL(store); }
  // The entry inside an editable combo, or nullptr for a plain one.
  GtkWidget* entry() { return editable ? gtk_bin_get_child(GTK_BIN(id)) : nullptr; }
  bool iterAt(int64_t item, GtkTreeIter* iter) {
    return item >= 0 && gtk_tree_model_iter_nth_child(model(), iter, nullptr, static_cast<gint>(item));
  }
  // Same placement as a list: a negative position or one past the end appends. Always returns 1.
  int64_t addItem(int64_t position, const std::string& text, GdkPixbuf* image, int64_t) override {
    GtkTreeIter iter;
    if (position < 0 || position >= countItems())
      gtk_list_store_append(store, &iter);
    else
      gtk_list_store_insert(store, &iter, static_cast<gint>(position));
    gtk_list_store_set(store, &iter, kComboText, text.c_str(), kComboImage, validImage(image), -1);
    return 1;
  }
  void removeItem(int64_t item) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_list_store_remove(store, &iter);
  }
  void clearItems() override { gtk_list_store_clear(store); }
  int64_t countItems() override { return gtk_tree_model_iter_n_children(model(), nullptr); }
  std::string itemText(int64_t item, int64_t) override {
    GtkTreeIter iter;
    return iterAt(item, &iter) ? modelText(model(), &iter, kComboText) : "";
  }
  void setItemText(int64_t item, const std::string& t, int64_t) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_list_store_set(store, &iter, kComboText, t.c_str(), -1);
  }
  int64_t itemData(int64_t item) override {
    GtkTreeIter iter;
    gint64 v = 0;
    if (iterAt(item, &iter)) gtk_tree_model_get(model(), &iter, kComboData, &v, -1);
    return v;
  }
  void setItemData(int64_t item, int64_t value) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_list_store_set(store, &iter, kComboData, static_cast<gint64>(value), -1);
  }
  void setItemImage(int64_t item, GdkPixbuf* image) override {
    GtkTreeIter iter;
    if (iterAt(item, &iter)) gtk_list_store_set(store, &iter, kComboImage, validImage(image), -1);
  }
  // -1 when no item is active.
  int64_t state() override { return gtk_combo_box_get_active(combo()); }
  // An index out of range, negative included, clears the active item.
  void setState(int64_t s) override {
    gtk_combo_box_set_active(combo(), s >= 0 && s < countItems() ? static_cast<gint>(s) : -1);
  }
  // An editable combo returns what its entry holds, typed or chosen; a plain one the active item's
  // text, or empty with none active.
  std::string text() override {
    if (editable) return gtk_entry_get_text(GTK_ENTRY(entry()));
    return itemText(state(), 0);
  }
  void setText(const std::string& t) override {
    if (editable) {
      gtk_entry_set_text(GTK_ENTRY(entry()), t.c_str());
      return;
    }
    // A plain combo picks the first item whose text equals t; no match leaves the choice as it
    // was.
    for (int64_t i = 0, n = countItems(); i < n; ++i) {
      if (itemText(i, 0) == t) {
        setState(i);
        return;
      }
    }
  }
  // Keyboard focus goes to the entry of an editable combo, else to the combo itself.
  GtkWidget* focusWidget() override { return editable ? entry() : id; }
};

// Column types in ComboColumn order.
GtkListStore* newComboStore() { return gtk_list_store_new(3, G_TYPE_STRING, GDK_TYPE_PIXBUF, G_TYPE_INT64); }

void buildCombo(ComboImpl& g, int64_t number, bool editable, bool images) {
  g.store = newComboStore();
  g.editable = editable;
  if (editable) {
    // The entry combo shows kComboText in a text cell of its own, so only plain combos get one
    // added below.
    g.id = gtk_combo_box_entry_new_with_model(g.model(), kComboText);
  } else {
    g.id = gtk_combo_box_new_with_model(g.model());
  }
  GtkCellLayout* layout = GTK_CELL_LAYOUT(g.id);
  if (images) {
    GtkCellRenderer* pix = gtk_cell_renderer_pixbuf_new();
    gtk_cell_layout_pack_start(layout, pix, FALSE);
    gtk_cell_layout_add_attribute(layout, pix, "pixbuf", kComboImage);
    // The entry combo's text cell was packed first; the image moves in front of it.
    if (editable) gtk_cell_layout_reorder(layout, pix, 0);
  }
  if (!editable) {
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    gtk_cell_layout_pack_start(layout, text, TRUE);
    gtk_cell_layout_add_attribute(layout, text, "text", kComboText);
  }
  // No scrolled window: the combo is its own outer widget.
  g.outer = g.id;
  g_signal_connect(g.id, "changed", G_CALLBACK(onChanged), NumberData(number));
  // Typing in the entry posts a change too, as picking an item does through the combo's own
  // signal.
  if (editable) g_signal_connect(g.entry(), "changed", G_CALLBACK(onChanged), NumberData(number));
}

// =========================================================================
// Explorer gadgets

std::string withSlash(std::string path) {
  // Ensures a trailing slash; an empty path becomes "/".
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Only * and ? count as wildcards, the two g_pattern_match_simple knows.
bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// "dir/*.pb" names a directory and a pattern; a plain path is a directory.
void splitExplorerPath(const std::string& given, std::string& dir, std::string& pattern) {
  std::string path = given.empty() ? g_get_home_dir() : given;
  size_t slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (hasWildcard(last)) {
    pattern = last;
    dir = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
  } else {
    pattern = "*";
    dir = withSlash(path);
  }
  // "*.*" is read as every file, names without a dot included, which g_pattern_match_simple would
  // not match.
  if (pattern == "*.*") pattern = "*";
}

// One directory entry, with the size and modification time its stat reported.
struct Entry {
  std::string name;
  bool directory;
  int64_t size;
  int64_t modified;
};

// Lists dir, which must end in "/" since names are appended to it. Entries are stat'ed through
// links, and any that fail to stat are left out. The pattern filters files only; folders are kept
// whenever folders is true. A directory that cannot be opened gives an empty list.
std::vector<Entry> listDirectory(const std::string& dir, const std::string& pattern, bool files, bool folders,
                                 bool sort) {
  std::vector<Entry> out;
  GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
  if (!d) return out;
  // g_dir_read_name never returns "." or "..", so the explorer list adds its own parent row.
  while (const gchar* name = g_dir_read_name(d)) {
    std::string full = dir + name;
    GStatBuf st;
    if (g_stat(full.c_str(), &st) != 0) continue;
    bool isDir = S_ISDIR(st.st_mode);
    if (isDir ? !folders : !files) continue;
    if (!isDir && !g_pattern_match_simple(pattern.c_str(), name)) continue;
    out.push_back({name, isDir, static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtime)});
  }
  g_dir_close(d);
  if (sort) {
    // Folders before files, each group in the locale's collation order of the names.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
      if (a.directory != b.directory) return a.directory;
      return g_utf8_collate(a.name.c_str(), b.name.c_str()) < 0;
    });
  }
  return out;
}

// Renders a stock icon at menu size; the caller owns the pixbuf and releases it.
GdkPixbuf* stockIcon(GtkWidget* w, const char* stock) {
  return gtk_widget_render_icon(w, stock, GTK_ICON_SIZE_MENU, nullptr);
}

// The explorer list: a list whose rows are refilled from dir and pattern, with name, size, type
// and date columns, and item data 1 marking folders so open knows which rows lead somewhere.
class ExplorerListImpl : public ListImpl {
 public:
  // dir always ends in "/"; pattern filters files only.
  std::string dir, pattern;
  void fill() {
    // Refilling starts from an empty store, so the selection and any rows the program added go.
    gtk_list_store_clear(store);
    // No ".." row at the root, nor when the flag forbids it.
    bool parentEntry = !(flags & PB_Explorer_NoParentFolder) && dir != "/";
    GdkPixbuf* folder = stockIcon(id, GTK_STOCK_DIRECTORY);
    GdkPixbuf* file = stockIcon(id, GTK_STOCK_FILE);
    // Every row has an image, so the image attribute is bound at once.
    showImages();
    auto add = [&](const std::string& name, bool isDir, const std::string& size, const std::string& type,
                   const std::string& date) {
      GtkTreeIter iter;
      gtk_list_store_append(store, &iter);
      gtk_list_store_set(store, &iter, kImage, isDir ? folder : file, kText + slots[0], name.c_str(), -1);
      const std::string* rest[] = {&size, &type, &date};
      // Only columns that exist get text, up to the four the explorer fills; columns past the
      // fourth stay empty.
      for (size_t k = 1; k < slots.size() && k < 4; ++k)
        gtk_list_store_set(store, &iter, kText + slots[k], rest[k - 1]->c_str(), -1);
      // 1 marks a folder, ".." included, and 0 a file; open reads it back.
      gtk_list_store_set(store, &iter, kData, static_cast<gint64>(isDir ? 1 : 0), -1);
    };
    if (parentEntry) add("..", true, "", "", "");
    for (const Entry& e : listDirectory(dir, pattern, !(flags & PB_Explorer_NoFiles), !(flags & PB_Explorer_NoFolders),
                                        !(flags & PB_Explorer_NoSort))) {
      // Dates show in local time as year-month-day hours:minutes.
      char when[32] = "";
      time_t t = static_cast<time_t>(e.modified);
      struct tm parts;
      localtime_r(&t, &parts);
      strftime(when, sizeof when, "%Y-%m-%d %H:%M", &parts);
      // The type is the text after the last dot; a file without a dot gets none, and a folder gets
      // the word Folder.
      std::string ext =
          e.directory ? "" : (e.name.rfind('.') != std::string::npos ? e.name.substr(e.name.rfind('.') + 1) : "");
      add(e.name, e.directory, e.directory ? "" : std::to_string(e.size), e.directory ? "Folder" : ext, when);
    }
    if (folder) g_object_unref(folder);
    if (file) g_object_unref(file);
  }
  // The text is the directory shown (ending in "/").
  std::string text() override { return dir; }
  void setText(const std::string& t) override {
    splitExplorerPath(t, dir, pattern);
    fill();
  }
  // Opens a folder row: ".." goes up one directory and any other name goes into it, then the list
  // is refilled and a change event posted. File rows, and every row under
  // PB_Explorer_NoDirectoryChange, do nothing.
  void open(int64_t item) {
    std::string name = itemText(item, 0);
    if (itemData(item) != 1 || (flags & PB_Explorer_NoDirectoryChange)) return;
    if (name == "..") {
      // Example: dir "/home/a/" drops its slash to "/home/a", and cutting after the last slash
      // gives "/home/"; from "/home/" it becomes "/".
      std::string d = dir.substr(0, dir.size() - 1);
      size_t slash = d.rfind('/');
      dir = slash == std::string::npos ? "/" : d.substr(0, slash + 1);
    } else {
      // The pattern is kept, so the new folder shows the same kind of files.
      dir += name + "/";
    }
    fill();
    PostGadgetEvent(number, PB_EventType_Change);
  }
};

// Fires when a row is activated, by double-click or Enter; a list path's only index is the row.
void onExplorerActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
  auto* g = dynamic_cast<ExplorerListImpl*>(FindGadget(DataNumber(data)));
  if (g) g->open(gtk_tree_path_get_indices(path)[0]);
}

// The explorer tree: a tree rooted at "/" whose folders are read only when first expanded. Each
// folder row gets a placeholder child so that it shows an expander, and expandInto swaps that
// placeholder for the real entries. Rows hold their full path in kTreePath, with a trailing slash
// for folders.
class ExplorerTreeImpl : public TreeImpl {
 public:
  std::string pattern = "*";
  // Appends dir's entries under parent: files matching the pattern unless the flags turn files
  // off, and every folder.
  void addChildren(GtkTreeIter* parent, const std::string& dir) {
    GdkPixbuf* folder = stockIcon(id, GTK_STOCK_DIRECTORY);
    GdkPixbuf* file = stockIcon(id, GTK_STOCK_FILE);
    // Folders are listed and sorted here whatever the explorer flags say.
    for (const Entry& e : listDirectory(dir, pattern, !(flags & PB_Explorer_NoFiles), true, true)) {
      GtkTreeIter iter;
      gtk_tree_store_append(store, &iter, parent);
      // Example: dir "/usr/" and folder lib give "/usr/lib/"; showPath matches rows against paths
      // built the same way.
      std::string full = dir + e.name + (e.directory ? "/" : "");
      gtk_tree_store_set(store, &iter, kTreeText, e.name.c_str(), kTreeImage, e.directory ? folder : file, kTreePath,
                         full.c_str(), -1);
      if (e.directory) {
        // A placeholder child gives the row its expander; the real
        // children are read when the row is opened.
        GtkTreeIter dummy;
        gtk_tree_store_append(store, &dummy, &iter);
      }
    }
    if (folder) g_object_unref(folder);
    if (file) g_object_unref(file);
  }
  // Reads a folder on its first expansion: a first child without a path is the placeholder. A row
  // with no children at all, a file or an empty folder already read, is left alone.
  void expandInto(GtkTreeIter* iter) {
    GtkTreeIter child;
    if (!gtk_tree_model_iter_children(model(), &child, iter)) return;
    std::string childPath = modelText(model(), &child, kTreePath);
    if (!childPath.empty()) return;  // read already
    gtk_tree_store_remove(store, &child);
    // An empty folder loses its only child here, and with it its expander.
    addChildren(iter, modelText(model(), iter, kTreePath));
  }
  // Rebuilds the tree from "/" and opens it down to path, reading each folder on the way so the
  // next part can be found among its children. The walk stops at the first part with no matching
  // row, and the deepest row reached is opened and selected. Example: "/usr/lib/" reads "/", finds
  // "/usr/" and reads it, then finds "/usr/lib/" and reads it.
  void showPath(const std::string& path) {
    // Cleared straight in the store, not through clearItems, so no refill mode starts and the rows
    // go in at once.
    gtk_tree_store_clear(store);
    GtkTreeIter root;
    gtk_tree_store_append(store, &root, nullptr);
    GdkPixbuf* folder = stockIcon(id, GTK_STOCK_DIRECTORY);
    gtk_tree_store_set(store, &root, kTreeText, "/", kTreeImage, folder, kTreePath, "/", -1);
    if (folder) g_object_unref(folder);
    addChildren(&root, "/");
    // Open the rows down to the given directory.
    GtkTreeIter cur = root;
    std::string walked = "/";
    gchar** parts = g_strsplit(path.c_str(), "/", -1);
    // Empty parts, from leading, trailing or doubled slashes, are skipped.
    for (gchar** p = parts; *p; ++p) {
      if (!**p) continue;
      walked += std::string(*p) + "/";
      GtkTreeIter child;
      bool found = false;
      for (bool ok = gtk_tree_model_iter_children(model(), &child, &cur); ok;
           ok = gtk_tree_model_iter_next(model(), &child)) {
        if (modelText(model(), &child, kTreePath) == walked) {
          found = true;
          break;
        }
      }
      if (!found) break;
      expandInto(&child);
      cur = child;
    }
    g_strfreev(parts);
    GtkTreePath* tp = gtk_tree_model_get_path(model(), &cur);
    // Opens every row down to the target and the target itself; the expand signal finds those rows
    // read already.
    gtk_tree_view_expand_to_path(view(), tp);
    gtk_tree_selection_select_path(selection(), tp);
    gtk_tree_path_free(tp);
  }
  // The selected row's full path, or empty with nothing selected; the pattern is no part of it.
  std::string text() override {
    GtkTreeIter iter;
    GtkTreeModel* m = nullptr;
    if (!gtk_tree_selection_get_selected(selection(), &m, &iter)) return "";
    return modelText(model(), &iter, kTreePath);
  }
  // The pattern from t is kept for every folder read later.
  void setText(const std::string& t) override {
    std::string dir;
    splitExplorerPath(t, dir, pattern);
    showPath(dir);
  }
};

// Connected to test-expand-row, so a folder is filled just before it opens.
gboolean onExplorerExpand(GtkTreeView*, GtkTreeIter* iter, GtkTreePath*, gpointer data) {
  auto* g = dynamic_cast<ExplorerTreeImpl*>(FindGadget(DataNumber(data)));
  if (g) g->expandInto(iter);
  return FALSE;  // TRUE would refuse the expansion
}

// The explorer combo: one item per directory on the way from "/" to the given one, the last made
// active. Example: "/usr/lib/" gives "/", "/usr/" and "/usr/lib/", with item 2 active.
class ExplorerComboImpl : public ComboImpl {
 public:
  void showPath(const std::string& path) {
    gtk_list_store_clear(store);
    std::string walked = "/";
    GtkTreeIter iter;
    gtk_list_store_append(store, &iter);
    gtk_list_store_set(store, &iter, kComboText, "/", -1);
    int64_t index = 0;
    gchar** parts = g_strsplit(path.c_str(), "/", -1);
    for (gchar** p = parts; *p; ++p) {
      if (!**p) continue;
      walked += std::string(*p) + "/";
      gtk_list_store_append(store, &iter);
      gtk_list_store_set(store, &iter, kComboText, walked.c_str(), -1);
      ++index;
    }
    g_strfreev(parts);
    gtk_combo_box_set_active(combo(), static_cast<gint>(index));
  }
  void setText(const std::string& t) override {
    std::string dir, pattern;
    // The pattern is split off but a combo has no use for it.
    splitExplorerPath(t, dir, pattern);
    showPath(dir);
  }
};

}  // namespace
}  // namespace gui

using gui::NumberData;

// Creates a list view: one column with one text slot, no headers and no check boxes; Multiselect
// or Clickselect gives multiple selection. Returns PlaceGadget's result, or 0 when BeginGadget
// refuses the number.
int64_t ListViewGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  // Held for the whole build, as in detachView, so the signals raised while the widgets are set up
  // post no events.
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ListImpl>();
  g->type = PB_GadgetType_ListView;
  g->flags = flags;
  // Signals are tied to p.number, the number BeginGadget settled on, rather than the one passed
  // in.
  gui::buildList(*g, p.number, false, (flags & (PB_ListView_Multiselect | PB_ListView_Clickselect)) != 0,
                 gui::kListViewSlots);
  // addColumn shows the headers, so they are hidden again right after.
  g->addColumn(0, "", 0);
  gtk_tree_view_set_headers_visible(g->view(), FALSE);
  g->outer = gui::scrolled(g->id);
  // PlaceGadget takes ownership of the gadget and sets its place and size.
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

// Creates a list icon whose first column is titled title and titleWidth wide (0 or less sizes
// itself); check boxes and multiple selection follow the flags.
int64_t ListIconGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& title,
                       int64_t titleWidth, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ListImpl>();
  g->type = PB_GadgetType_ListIcon;
  g->flags = flags;
  gui::buildList(*g, p.number, (flags & PB_ListIcon_CheckBoxes) != 0, (flags & PB_ListIcon_MultiSelect) != 0);
  if (flags & PB_ListIcon_GridLines) gtk_tree_view_set_grid_lines(g->view(), GTK_TREE_VIEW_GRID_LINES_BOTH);
  g->addColumn(0, gui::ToUtf8(title), titleWidth);
  g->outer = gui::scrolled(g->id);
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

// Creates a tree; lines, expanders and check boxes follow the flags.
int64_t TreeGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::TreeImpl>();
  g->type = PB_GadgetType_Tree;
  g->flags = flags;
  gui::buildTree(*g, p.number, flags);
  g->outer = gui::scrolled(g->id);
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

// Creates a combo box, editable with an entry or plain, with an image cell under
// PB_ComboBox_Image.
int64_t ComboBoxGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ComboImpl>();
  g->type = PB_GadgetType_ComboBox;
  g->flags = flags;
  gui::buildCombo(*g, p.number, (flags & PB_ComboBox_Editable) != 0, (flags & PB_ComboBox_Image) != 0);
  // Case flags apply only to an entry, where they become string case flags for FilterEntryInput; a
  // plain combo ignores them.
  if (g->editable && (flags & (PB_ComboBox_UpperCase | PB_ComboBox_LowerCase))) {
    int64_t caseFlags = ((flags & PB_ComboBox_UpperCase) ? PB_String_UpperCase : 0) |
                        ((flags & PB_ComboBox_LowerCase) ? PB_String_LowerCase : 0);
    gui::FilterEntryInput(g->entry(), caseFlags);
  }
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

// Creates an explorer list with name, size, type and modified columns, and fills it from path
// before it is placed.
int64_t ExplorerListGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& path,
                           int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ExplorerListImpl>();
  g->type = PB_GadgetType_ExplorerList;
  g->flags = flags;
  gui::buildList(*g, p.number, false, (flags & PB_Explorer_MultiSelect) != 0);
  // The four columns take four of the store's text slots; the widths are in pixels.
  g->addColumn(0, "Name", 160);
  g->addColumn(1, "Size", 70);
  g->addColumn(2, "Type", 60);
  g->addColumn(3, "Modified", 120);
  if (flags & PB_Explorer_GridLines) gtk_tree_view_set_grid_lines(g->view(), GTK_TREE_VIEW_GRID_LINES_BOTH);
  g->outer = gui::scrolled(g->id, !(flags & PB_Explorer_BorderLess));
  // Activating a folder row opens it.
  g_signal_connect(g->id, "row-activated", G_CALLBACK(gui::onExplorerActivated), NumberData(p.number));
  // path is split into a directory and a file pattern as splitExplorerPath does.
  gui::splitExplorerPath(gui::ToUtf8(path), g->dir, g->pattern);
  g->fill();
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

// Creates an explorer tree with no check boxes; only the lines and expander flags carry over.
int64_t ExplorerTreeGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, const std::string& path,
                           int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ExplorerTreeImpl>();
  g->type = PB_GadgetType_ExplorerTree;
  g->flags = flags;
  int64_t treeFlags =
      ((flags & PB_Explorer_NoLines) ? PB_Tree_NoLines : 0) | ((flags & PB_Explorer_NoButtons) ? PB_Tree_NoButtons : 0);
  gui::buildTree(*g, p.number, treeFlags);
  g->outer = gui::scrolled(g->id, !(flags & PB_Explorer_BorderLess));
  // Folders read themselves as they open.
  g_signal_connect(g->id, "test-expand-row", G_CALLBACK(gui::onExplorerExpand), NumberData(p.number));
  // Kept before ownership moves into PlaceGadget, so the tree can be filled once placed; when
  // placing fails (r is 0) it is not touched.
  gui::ExplorerTreeImpl* tree = g.get();
  int64_t r = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  if (r) tree->setText(gui::ToUtf8(path));
  return r;
}

// Creates an explorer combo, editable under PB_Explorer_Editable and with no image cell, filled
// from path before it is placed.
int64_t ExplorerComboGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height,
                            const std::string& path, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ExplorerComboImpl>();
  g->type = PB_GadgetType_ExplorerCombo;
  g->flags = flags;
  gui::buildCombo(*g, p.number, (flags & PB_Explorer_Editable) != 0, false);
  g->setText(gui::ToUtf8(path));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

}  // namespace pb
