// The object tree and the property panel with 2,000 records: rebuilding the
// tree after a change of the records, and selecting a gadget as a press on
// the design does (panel shown, tree refreshed). Each figure runs until the
// windows are painted. Needs a display (run it under xvfb-run).
#include <chrono>
#include <cstdio>
#include <functional>

#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "painted.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

namespace {

constexpr int kForms = 10;
constexpr int kRecordsPerForm = 200;

// Forms of buttons, lists with items and containers with buttons inside.
void buildRecords() {
  int64_t gadget = 300;
  for (int f = 0; f < kForms; ++f) {
    pb::LastElement(DesignObjects);
    DesignObject* form = pb::AddElement(DesignObjects);
    form->Kind = KindForm, form->Number = 100 + f, form->Name = "Form_" + std::to_string(form->Number);
    form->Text = form->Name, form->Width = 600, form->Height = 400;
    for (int i = 1; i < kRecordsPerForm; ++i) {
      DesignObject* g = pb::AddElement(DesignObjects);
      g->Kind = KindGadget, g->Type = 1, g->Number = gadget++, g->Parent = form->Number, g->Level = 1;
      g->Name = "Button_" + std::to_string(g->Number);
      g->Text = "A rather long button caption " + std::to_string(i);
      g->X = i % 50, g->Y = i % 40, g->Width = 80, g->Height = 25;
    }
  }
}

double millis(const std::function<void()>& work, int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    work();
    WaitUntilPainted();
  }
  const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - start;
  return d.count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  LoadBuiltinTexts();
  pb::OpenWindow(MainWindow, 0, 0, 350, 80, "Velmora");
  InstallPropertyPanel();
  OpenPropertiesWindow(MainWindow);
  // Every tab built, as in a designer whose user has looked at each.
  pb::SetGadgetState(panel::kPanel, panel::kTabColours);
  pb::SetGadgetState(panel::kPanel, panel::kTabGeneral);
  pb::OpenWindow(panel::kTreeWindow, 0, 480, 350, 280, "Viewer");
  pb::TreeGadget(panel::kTree, 0, 0, 350, 280);
  buildRecords();
  WaitUntilPainted();
  std::printf("records: %lld\n", static_cast<long long>(pb::ListSize(DesignObjects)));

  int flip = 0;
  const double rebuild = millis(
      [&] {
        // Another caption in the middle of the list: the rows must be made again.
        pb::SelectElement(DesignObjects, kRecordsPerForm * kForms / 2)->Text = "changed " + std::to_string(++flip);
        RefreshObjectTree();
      },
      5);
  std::printf("tree rebuild after a change:        %8.2f ms\n", rebuild);

  const double unchanged = millis([] { RefreshObjectTree(); }, 20);
  std::printf("tree refresh, records unchanged:    %8.2f ms\n", unchanged);

  int64_t n = 0;
  const double select = millis(
      [&] {
        DesignObject* g = pb::SelectElement(DesignObjects, 1 + (n++ * 37) % (kRecordsPerForm * kForms - 1));
        if (g->Kind != KindGadget) g = pb::SelectElement(DesignObjects, 1);
        ShowObjectProperties(g);
        RefreshObjectTree();
      },
      50);
  std::printf("select a gadget (panel and tree):   %8.2f ms\n", select);
  return 0;
}
