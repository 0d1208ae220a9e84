// Gadget list areas and the tiles that keep them fast with thousands of
// gadgets.
//
// GDK recomputes the visible region of every sibling window whenever a child
// window is made, shown, hidden, moved or destroyed, and GtkFixed walks its
// child list on every put: adding n gadgets to one area costs n² work (a form
// of 8,000 buttons took half a minute). So an area takes its first gadgets
// itself and the later ones in tiles: windowed GtkFixed children of the area
// that each hold a bounded number of gadgets, so that every window has few
// siblings.
//
// How many gadgets a window holds is a trade, measured (design_bench races
// bare GTK+ 2 at 16, 32, 64 and 128 per tile; load_bench loads 20,000):
// GDK works out every visible region anew for all siblings of a window that
// changes, and a tile's region is as many rectangles as it holds gadgets, so
// painting and adding cost less in small tiles; but all tiles lie over each
// other at the area's origin, so each tile costs work for every tile below
// it. Tiles of 16 build forms of a few thousand gadgets fastest (a sixth to
// a third faster than tiles of 128), while 20,000 gadgets in tiles of 16 or
// 32 load up to twice as slowly as in tiles of 128. So the area and its first
// tiles hold 16 gadgets each, and every further run of tiles holds twice as
// many as the run before, up to 128: forms of 1,000 gadgets have tiles of
// 16, forms of 20,000 about 300 tiles.
//
// A tile lies at (0, 0) of its area, so gadget coordinates, allocations and
// event positions are the same as in the area. It is shaped to its gadgets'
// rectangles, so everywhere else the area (its colour, the gadgets under it,
// the pointer) shows through; its background is the area's. Tiles are filled
// in creation order and each new one stacks above the last, so a gadget made
// later still lies above one made earlier. A tile selects no input of its own:
// presses and motion that no gadget takes go to the area, as before.
#include <gtk/gtk.h>

#include "platform/gadgets.h"
#include "platform/guistate.h"

namespace pb::gui {
namespace {

const DataKey kListArea{"pb-gadget-list"};
const DataKey kTileOf{"pb-tile-of"};        // on a tile: its area
const DataKey kTopTile{"pb-top-tile"};      // on an area: its newest tile
const DataKey kTileCount{"pb-tile-count"};  // on an area: how many tiles it has

// Gadgets the area holds itself, and each of its first tiles.
constexpr guint kSmallestTile = 16;
// Tiles of one size before the size doubles.
constexpr guint kTilesPerSize = 64;
constexpr guint kLargestTile = 128;

// The gadgets the area (window 0) or its n-th tile holds.
guint tileCapacity(guint window) {
  guint capacity = kSmallestTile;
  for (guint run = window / kTilesPerSize; run > 0 && capacity < kLargestTile; --run) capacity *= 2;
  return capacity;
}

guint tileCount(GtkWidget* area) { return GPOINTER_TO_UINT(g_object_get_qdata(G_OBJECT(area), kTileCount.quark())); }

guint childCount(GtkWidget* fixed) { return g_list_length(GTK_FIXED(fixed)->children); }

// The region a tile must show: its visible gadgets' rectangles.
void shapeTile(GtkWidget* tile) {
  if (!tile->window) return;
  GdkRegion* shape = gdk_region_new();
  for (GList* l = GTK_FIXED(tile)->children; l; l = l->next) {
    GtkWidget* child = static_cast<GtkFixedChild*>(l->data)->widget;
    if (GTK_WIDGET_VISIBLE(child)) gdk_region_union_with_rect(shape, &child->allocation);
  }
  gdk_window_shape_combine_region(tile->window, shape, 0, 0);
  gdk_region_destroy(shape);
}

void onTileAllocated(GtkWidget* tile, GtkAllocation*, gpointer) { shapeTile(tile); }

// GTK gives a windowed widget its style's background on realize and on
// every style change; a tile shows its area's instead.
void showAreaBackground(GtkWidget* tile) {
  if (tile->window) gdk_window_set_back_pixmap(tile->window, nullptr, TRUE);
}

void onTileRealized(GtkWidget* tile, gpointer) {
  showAreaBackground(tile);
  shapeTile(tile);
}

void onTileStyled(GtkWidget* tile, GtkStyle*, gpointer) { showAreaBackground(tile); }

GtkWidget* newTile(GtkWidget* area) {
  GtkWidget* tile = gtk_fixed_new();
  gtk_fixed_set_has_window(GTK_FIXED(tile), TRUE);
  g_object_set_qdata(G_OBJECT(tile), kTileOf.quark(), area);
  g_signal_connect_after(tile, "realize", G_CALLBACK(onTileRealized), nullptr);
  g_signal_connect_after(tile, "style-set", G_CALLBACK(onTileStyled), nullptr);
  g_signal_connect_after(tile, "size-allocate", G_CALLBACK(onTileAllocated), nullptr);
  gtk_fixed_put(GTK_FIXED(area), tile, 0, 0);
  gtk_widget_show(tile);
  // The area owns its tiles and never lets one go before itself.
  g_object_set_qdata(G_OBJECT(area), kTopTile.quark(), tile);
  g_object_set_qdata(G_OBJECT(area), kTileCount.quark(), GUINT_TO_POINTER(tileCount(area) + 1));
  return tile;
}

// A frame draws only lines and its title over what lies inside it: on a
// tile's own background it would hide the gadgets made before it, so it
// stays on the area, below every gadget window as ever.
bool drawsOverOthers(const Gadget& g) { return g.type == PB_GadgetType_Frame; }

GtkWidget* holderFor(GtkWidget* area, const Gadget& g) {
  if (drawsOverOthers(g)) return area;
  auto* top = static_cast<GtkWidget*>(g_object_get_qdata(G_OBJECT(area), kTopTile.quark()));
  if (!top) return childCount(area) < tileCapacity(0) ? area : newTile(area);
  return childCount(top) < tileCapacity(tileCount(area)) ? top : newTile(area);
}

}  // namespace

GtkWidget* NewGadgetListArea() {
  GtkWidget* fixed = gtk_fixed_new();
  gtk_fixed_set_has_window(GTK_FIXED(fixed), TRUE);
  gtk_widget_add_events(fixed, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_object_set_qdata(G_OBJECT(fixed), kListArea.quark(), GINT_TO_POINTER(1));
  return fixed;
}

bool IsGadgetListArea(GtkWidget* widget) {
  return widget && g_object_get_qdata(G_OBJECT(widget), kListArea.quark()) != nullptr;
}

void PutInGadgetArea(Gadget& g) { gtk_fixed_put(GTK_FIXED(holderFor(g.area, g)), g.outer, g.x, g.y); }

GtkWidget* GadgetHolder(const Gadget& g) {
  GtkWidget* parent = g.outer ? gtk_widget_get_parent(g.outer) : nullptr;
  if (!parent || !g.area) return nullptr;
  if (parent == g.area || g_object_get_qdata(G_OBJECT(parent), kTileOf.quark()) == g.area) return parent;
  return nullptr;
}

}  // namespace pb::gui
