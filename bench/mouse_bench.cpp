// Designing with the mouse on a form that already holds many gadgets: one
// step of a gadget drag (pointer moved, label updated and drawn) with 500
// gadgets on the form, and a drop that makes a new gadget (record, live
// gadget, panel and object tree) with 500 and with 2,000. The drag is a
// real one: xdotool holds the button, the pointer is warped step by step.
// Needs a display (run it under xvfb-run).
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_projects.h"
#include "editor/design_forms.h"
#include "editor/mouse_editing.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/project_changes.h"
#include "platform/desktop.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

namespace {

void settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_flush();
}

void makeForm(int count) {
  FillButtonForm(count);
  SelectedObject = nullptr;
  RefreshAll();
  settle();
}

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void dragStep(int gadgets) {
  makeForm(gadgets);
  DesignObject* g = pb::SelectElement(DesignObjects, 1);
  ShowObjectProperties(g);
  int ox = 0, oy = 0;
  gdk_window_get_origin(gtk_widget_get_window(pb::WindowGadgetArea(100)), &ox, &oy);
  const std::string at = std::to_string(ox + g->X + 40) + " " + std::to_string(oy + g->Y + 12);
  if (std::system(("xdotool mousemove " + at + " mousedown 1").c_str()) != 0) {
    std::printf("  drag step: xdotool is missing\n");
    return;
  }
  const auto holdUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
  while (std::chrono::steady_clock::now() < holdUntil) {
    settle();
    TrackFormMouse(100, 0);
  }
  GdkDisplay* display = gdk_display_get_default();
  constexpr int kSteps = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= kSteps; ++i) {
    gdk_display_warp_pointer(display, gdk_display_get_default_screen(display), ox + g->X + 40 + i,
                             oy + g->Y + 12 + i / 2);
    TrackFormMouse(100, 0);
    settle();
  }
  const double step = millis(std::chrono::steady_clock::now() - start) / kSteps;
  const bool dragged = MouseDragRunning();
  std::system("xdotool mouseup 1");
  for (int i = 0; i < 5; ++i) {
    settle();
    TrackFormMouse(100, 0);
  }
  std::printf("  drag step with %4d gadgets: %6.3f ms%s\n", gadgets, step, dragged ? "" : " (the drag did not start)");
}

void drop(int gadgets) {
  makeForm(gadgets);
  DesignObject* form = FindFormRecord(100);
  GadgetKind kind = *GadgetKinds.head();
  kind.Template.Level = 1;
  constexpr int kDrops = 10;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kDrops; ++i) {
    CreateGadgetFromType(form, &kind, 600 + i * 3, 1000);
    settle();
  }
  std::printf("  drop onto a form with %4d gadgets: %6.2f ms\n", gadgets,
              millis(std::chrono::steady_clock::now() - start) / kDrops);
}

}  // namespace

int main(int argc, char** argv) {
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "mouse_bench needs a display (xvfb-run)\n");
    return 1;
  }
  LoadBuiltinTexts();
  LoadGadgetTypes();
  ResetCounters();
  InitGrid();
  pb::OpenWindow(0, 0, 0, 350, 80, "Velmora");
  InstallPropertyPanel();
  OpenPropertiesWindow(0);
  // Every tab built, as in a designer whose user has looked at each.
  pb::SetGadgetState(panel::kPanel, panel::kTabColours);
  pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
  pb::OpenWindow(panel::kTreeWindow, 0, 480, 350, 280, "Viewer");
  pb::TreeGadget(panel::kTree, 0, 0, 350, 280);
  std::printf("Designing with the mouse:\n");
  dragStep(500);
  drop(500);
  drop(2000);
  // What the toolkit takes to add one gadget to such a form (no panel, no
  // tree): the floor of a drop. Their listeners go too, or the tree's rows
  // would still be rebuilt on every drop. The last measurement: nothing
  // after it needs them.
  pb::CloseWindow(panel::kTreeWindow);
  pb::CloseWindow(panel::kWindow);
  ClearChangeListeners();
  std::printf("  the same without property panel and object tree:\n");
  drop(2000);
  return 0;
}
