// Refresh All of one design form, against what GTK+ 2 itself needs.
//
// The mixed form holds buttons, texts, strings, check boxes, spins, combo
// boxes, track bars, progress bars, containers holding five gadgets each and
// list views of 50 items. It is rebuilt by Refresh All with 500 and with
// 2,000 gadgets, beside the same counts of plain buttons and beside a bare
// GTK+ 2 program that shows the same widgets (no event boxes, no records,
// no runtime) in tiles of 16, 32, 64 and 128 widgets: the fastest of them
// is the toolkit's floor for that many widgets (see BareForm), and the
// designer's own tile size is chosen by this race.
// Then 500 gadgets of each simple kind against the same bare widgets, and
// Refresh All of 2,000 and 8,000 buttons: linear would be 4x.
//
// Every figure is the fastest of its samples, and the samples of one table
// alternate, so a ratio compares runs made side by side on a shared
// machine. Each build ends when the toolkit is idle and the X server has
// done what it was asked.
//
//   design_bench [mixed|kinds|growth] [SAMPLES]
// runs only one of the tables (all of them by default), with SAMPLES
// samples per figure (default 15: on a shared machine the fastest of five
// still moves by a tenth from run to run).
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "design_bench_setup.h"
#include "editor/design_forms.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "platform/desktop.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/windows.h"

namespace {

int64_t nextNumber = 300;

DesignObject* add(int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t type, int64_t level) {
  pb::LastElement(DesignObjects);
  DesignObject* r = pb::AddElement(DesignObjects);
  r->Kind = kind;
  r->Name = name;
  r->Text = name;
  r->Number = number;
  r->Parent = parent;
  r->Type = type;
  r->Level = level;
  return r;
}

DesignObject* gadget(int64_t parent, int64_t type, int64_t level, int64_t x, int64_t y, int64_t w, int64_t h) {
  const int64_t n = nextNumber++;
  DesignObject* r = add(KindGadget, "G" + std::to_string(n), n, parent, type, level);
  r->X = x, r->Y = y, r->Width = w, r->Height = h;
  r->Max = 100;
  return r;
}

// The simple kinds of the mixed form, in the order it cycles through them.
constexpr int64_t kSimpleKinds[] = {
    pb::PB_GadgetType_Button, pb::PB_GadgetType_Text,     pb::PB_GadgetType_String,   pb::PB_GadgetType_CheckBox,
    pb::PB_GadgetType_Spin,   pb::PB_GadgetType_ComboBox, pb::PB_GadgetType_TrackBar, pb::PB_GadgetType_ProgressBar};
constexpr int64_t kMixed = 0;

// `count` gadget records on Form_100, items not counted: the mixed form, or
// only gadgets of the kind `onlyType`.
void makeForm(int count, int64_t onlyType) {
  pb::ClearList(DesignObjects);
  nextNumber = 300;
  DesignObject* f = add(KindForm, "Form_100", 100, 0, 0, 0);
  f->X = 0, f->Y = 0, f->Width = 1500, f->Height = 1100;
  Counter.Window = 100;
  int made = 0, slot = 0;
  while (made < count) {
    const int64_t x = 5 + (slot % 12) * 124, y = 5 + (slot / 12) % 40 * 27;
    ++slot;
    if (onlyType != kMixed) {
      gadget(100, onlyType, 1, x, y, 120, 25);
      ++made;
    } else if (made % 25 == 24 && count - made >= 6) {
      DesignObject* c = gadget(100, pb::PB_GadgetType_Container, 1, x, y, 120, 25);
      for (int k = 0; k < 5; ++k) gadget(c->Number, pb::PB_GadgetType_Button, 2, k * 20, 0, 20, 20);
      made += 6;
    } else if (made % 20 == 10) {
      DesignObject* l = gadget(100, pb::PB_GadgetType_ListView, 1, x, y, 120, 25);
      for (int k = 0; k < 50; ++k) {
        DesignObject* item = add(KindItem, "Item" + std::to_string(k), l->Number, l->Number, l->Type, 2);
        item->Position = k;
      }
      ++made;
    } else {
      gadget(100, kSimpleKinds[made % 8], 1, x, y, 120, 25);
      ++made;
    }
  }
}

// --- the bare GTK+ 2 program ------------------------------------------------------
//
// What GTK+ 2 itself needs to show the same gadgets: the widgets the runtime
// makes for each kind, with the properties the user sees on the design form
// (sizes, alignment, ranges, scroll bars, frames), but no event boxes, no
// records, no numbers, no signal handlers and no runtime. It builds them the
// way GTK+ 2 builds many widgets fastest, as Refresh All does: onto a gadget
// area whose window is off the screen until everything is laid out, in tiles
// of a given number of widgets (the area holds as many itself first), each
// tile shaped to its widgets so that every widget shows.

// The tile sizes the bare program races at.
constexpr int kBareTileSizes[] = {16, 32, 64, 128};

void shapeTile(GtkWidget* tile) {
  if (!tile->window) return;
  GdkRegion* shape = gdk_region_new();
  for (GList* l = GTK_FIXED(tile)->children; l; l = l->next)
    gdk_region_union_with_rect(shape, &static_cast<GtkFixedChild*>(l->data)->widget->allocation);
  gdk_window_shape_combine_region(tile->window, shape, 0, 0);
  gdk_region_destroy(shape);
}

void onTileAllocated(GtkWidget* tile, GtkAllocation*, gpointer) { shapeTile(tile); }

void onTileRealized(GtkWidget* tile, gpointer) {
  gdk_window_set_back_pixmap(tile->window, nullptr, TRUE);
  shapeTile(tile);
}

class BareForm {
 public:
  ~BareForm() { close(); }
  void close() {
    if (top_) gtk_widget_destroy(top_);
    top_ = nullptr;
  }
  // Builds the records of DesignObjects as plain widgets in a new window,
  // `perTile` widgets to a window.
  void build(int perTile) {
    close();
    perTile_ = perTile;
    top_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(top_), 0, 0);
    gtk_window_set_default_size(GTK_WINDOW(top_), 1500, 1100);
    area_ = windowedFixed();
    gtk_container_add(GTK_CONTAINER(top_), area_);
    gtk_widget_show_all(top_);
    gdk_window_hide(area_->window);
    inArea_ = 0;
    tile_ = nullptr;
    GtkListStore* items = nullptr;
    GtkWidget* box = nullptr;
    int64_t boxNumber = -1;
    for (const DesignObject& r : DesignObjects) {
      if (r.Kind == KindItem && items) {
        GtkTreeIter it;
        gtk_list_store_append(items, &it);
        gtk_list_store_set(items, &it, 0, r.Text.c_str(), -1);
        continue;
      }
      if (r.Kind != KindGadget) continue;
      GtkWidget* inner = nullptr;
      GtkWidget* w = widgetOf(r, items, inner);
      // Sized and placed before it is put, its windows are made where they
      // stay instead of being moved by the layout.
      GtkAllocation a{static_cast<int>(r.X), static_cast<int>(r.Y), static_cast<int>(r.Width),
                      static_cast<int>(r.Height)};
      gtk_widget_set_size_request(w, a.width, a.height);
      gtk_widget_size_allocate(w, &a);
      GtkWidget* holder = box && r.Parent == boxNumber ? box : this->holder();
      gtk_fixed_put(GTK_FIXED(holder), w, static_cast<int>(r.X), static_cast<int>(r.Y));
      if (r.Type == pb::PB_GadgetType_Container) box = inner, boxNumber = r.Number;
      gtk_widget_show_all(w);
    }
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    gdk_window_show_unraised(area_->window);
  }

 private:
  static GtkWidget* windowedFixed() {
    GtkWidget* f = gtk_fixed_new();
    gtk_fixed_set_has_window(GTK_FIXED(f), TRUE);
    return f;
  }
  GtkWidget* holder() {
    if (!tile_ && inArea_ < perTile_) {
      ++inArea_;
      return area_;
    }
    if (!tile_ || inTile_ == perTile_) {
      tile_ = windowedFixed();
      g_signal_connect_after(tile_, "realize", G_CALLBACK(onTileRealized), nullptr);
      g_signal_connect_after(tile_, "size-allocate", G_CALLBACK(onTileAllocated), nullptr);
      gtk_fixed_put(GTK_FIXED(area_), tile_, 0, 0);
      gtk_widget_show(tile_);
      inTile_ = 0;
    }
    ++inTile_;
    return tile_;
  }
  // The widget to put for a record; `inner` gets a container's own area.
  static GtkWidget* widgetOf(const DesignObject& r, GtkListStore*& items, GtkWidget*& inner) {
    const char* text = r.Text.c_str();
    switch (r.Type) {
      case pb::PB_GadgetType_Text: {
        GtkWidget* label = gtk_label_new(text);
        gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
        return label;
      }
      case pb::PB_GadgetType_String: {
        GtkWidget* e = gtk_entry_new();
        gtk_entry_set_text(GTK_ENTRY(e), text);
        return e;
      }
      case pb::PB_GadgetType_CheckBox: return gtk_check_button_new_with_label(text);
      case pb::PB_GadgetType_Spin: {
        GtkWidget* spin = gtk_spin_button_new_with_range(0, 100, 1);
        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), 0);
        return spin;
      }
      case pb::PB_GadgetType_ComboBox: return gtk_combo_box_new_text();
      case pb::PB_GadgetType_TrackBar: {
        GtkWidget* scale = gtk_hscale_new_with_range(0, 100, 1);
        gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
        return scale;
      }
      case pb::PB_GadgetType_ProgressBar: return gtk_progress_bar_new();
      case pb::PB_GadgetType_Container: {
        GtkWidget* frame = gtk_frame_new(nullptr);
        gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_NONE);
        inner = windowedFixed();
        gtk_container_add(GTK_CONTAINER(frame), inner);
        return frame;
      }
      case pb::PB_GadgetType_ListView: {
        items = gtk_list_store_new(1, G_TYPE_STRING);
        GtkWidget* list = gtk_tree_view_new_with_model(GTK_TREE_MODEL(items));
        g_object_unref(items);
        gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(list), FALSE);
        gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(list), -1, "", gtk_cell_renderer_text_new(), "text",
                                                    0, nullptr);
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
        gtk_container_add(GTK_CONTAINER(scrolled), list);
        return scrolled;
      }
      default: return gtk_button_new_with_label(text);
    }
  }

  GtkWidget* top_ = nullptr;
  GtkWidget* area_ = nullptr;
  GtkWidget* tile_ = nullptr;
  int perTile_ = 0, inArea_ = 0, inTile_ = 0;
};

// --- measuring ------------------------------------------------------------------------

constexpr int kDefaultSamples = 15;
int samples = kDefaultSamples;

void settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_display_sync(gdk_display_get_default());
}

template <typename Work>
double seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  settle();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A form built once, to be rebuilt: its records and how to rebuild it.
struct Contender {
  std::string name;
  int count;
  int64_t onlyType;
  int barePerTile;  // 0: the designer's Refresh All
  double best = 1e9;
};

// The bare program at the tile size the runtime gives forms of a few
// hundred gadgets, for the table of kinds.
constexpr int kBareAsRuntime = 16;

// Kept out of line: `valgrind --tool=callgrind --toggle-collect='*rebuild*'`
// counts the instructions of the builds alone.
__attribute__((noinline)) double rebuild(Contender& c, BareForm& bare) {
  // Built once, then again: each rebuild closes the window it built first,
  // as Refresh All closes the forms.
  makeForm(c.count, c.onlyType);
  if (c.barePerTile) {
    bare.build(c.barePerTile);
    settle();
    return seconds([&] { bare.build(c.barePerTile); });
  }
  RefreshAll();
  settle();
  return seconds([] { RefreshAll(); });
}

void race(std::vector<Contender>& field, BareForm& bare) {
  for (int i = 0; i < samples; ++i) {
    for (Contender& c : field) {
      c.best = std::min(c.best, rebuild(c, bare));
      pb::CloseWindow(100);
      bare.close();
      settle();
    }
  }
}

void mixedTable(BareForm& bare) {
  std::printf("Refresh All of one form (Form_100, 1500 x 1100), fastest of %d interleaved samples:\n", samples);
  for (int count : {500, 2000}) {
    std::vector<Contender> field{{"mixed gadgets", count, kMixed, 0},
                                 {"plain buttons", count, pb::PB_GadgetType_Button, 0}};
    for (int perTile : kBareTileSizes)
      field.push_back({"bare GTK+ 2, " + std::to_string(perTile) + " per tile", count, kMixed, perTile});
    race(field, bare);
    for (const Contender& c : field) std::printf("  %5d %-32s %7.3f s\n", count, c.name.c_str(), c.best);
    const Contender& fastest =
        *std::min_element(field.begin() + 2, field.end(), [](auto& a, auto& b) { return a.best < b.best; });
    std::printf("        mixed / buttons: %.2fx\n", field[0].best / field[1].best);
    std::printf("  %5d mixed / fastest bare GTK+ 2 (%d per tile): %.2f x\n", count, fastest.barePerTile,
                field[0].best / fastest.best);
  }
}

void kindsTable(BareForm& bare) {
  constexpr int kPerKind = 500;
  std::printf("%d gadgets of one kind, the designer against bare GTK+ 2:\n", kPerKind);
  for (int64_t kind : kSimpleKinds) {
    std::string name = std::to_string(kind);
    for (const GadgetKind& k : GadgetKinds)
      if (k.Type == kind) name = k.Command;
    std::vector<Contender> field{{name, kPerKind, kind, 0}, {name, kPerKind, kind, kBareAsRuntime}};
    race(field, bare);
    std::printf("  %-17s %7.3f s, bare %7.3f s: %.2fx\n", name.c_str(), field[0].best, field[1].best,
                field[0].best / field[1].best);
  }
}

void growthTable(BareForm& bare) {
  std::vector<Contender> growth{{"buttons", 2000, pb::PB_GadgetType_Button, 0},
                                {"buttons", 8000, pb::PB_GadgetType_Button, 0}};
  race(growth, bare);
  std::printf("Refresh All of %d and %d buttons: %.3f s, %.3f s (%.2fx; linear would be %.1fx)\n", growth[0].count,
              growth[1].count, growth[0].best, growth[1].best, growth[1].best / growth[0].best,
              static_cast<double>(growth[1].count) / growth[0].count);
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartDesignBench(&argc, &argv, "design_bench")) return 1;
  const std::string only = argc > 1 ? argv[1] : "";
  if (argc > 2) samples = std::max(1, std::atoi(argv[2]));
  if (!only.empty() && only != "mixed" && only != "kinds" && only != "growth") {
    std::fprintf(stderr, "usage: design_bench [mixed|kinds|growth] [SAMPLES]\n");
    return 2;
  }
  BareForm bare;
  if (only.empty() || only == "mixed") mixedTable(bare);
  if (only.empty() || only == "kinds") kindsTable(bare);
  if (only.empty() || only == "growth") growthTable(bare);
  return 0;
}
