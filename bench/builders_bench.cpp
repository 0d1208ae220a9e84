// Apply of the menu builder with 500 rows and of the toolbar builder with
// 100 buttons on a form with 200 gadgets: the records replaced and the
// form's bar built once. Then the same form rebuilt by Refresh All with its
// bars, as after loading the project. Each run lasts until the form is
// painted. Prints the figures (median of 9).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "design_bench_setup.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/menu_builder_rows.h"
#include "editor/statusbar_builder_rows.h"
#include "editor/toolbar_builder_rows.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "painted.h"
#include "platform/desktop.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/windows.h"

namespace {

// Runs `work` nine times, timing each run from its start until WaitUntilPainted returns, so every
// figure includes painting. It returns the middle value of the sorted times, index 4 of 9.
double median(const std::function<void()>& work) {
  std::vector<double> runs;
  for (int i = 0; i < 9; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    WaitUntilPainted();
    runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// Starts a new project and appends `gadgets` buttons under form 100, ten to a row. Button i goes
// to x 5 + (i % 10) * 58 and y 5 + (i / 10) * 20, so button 199 sits at (527, 385). One Refresh
// All then builds them all.
void makeForm(int gadgets) {
  NewProject();
  for (int i = 0; i < gadgets; ++i) {
    pb::LastElement(DesignObjects);
    DesignObject* g = pb::AddElement(DesignObjects);
    g->Kind = KindGadget;
    g->Type = pb::PB_GadgetType_Button;
    g->Number = 300 + i;
    g->Name = g->Text = "Button_" + std::to_string(i);
    g->Parent = 100;
    g->Level = 1;
    g->X = 5 + (i % 10) * 58, g->Y = 5 + (i / 10) * 20, g->Width = 55, g->Height = 18;
  }
  RefreshAll();
}

// Each pass adds one item, plus a title when i % 25 == 0. A submenu opens when i % 10 == 5 and
// closes when i % 10 == 8. The last pass can add more rows than needed, and resize trims the list
// to exactly `entries` rows.
MenuRows bigMenu(int entries) {
  MenuRows rows;
  for (int i = 0; static_cast<int>(rows.size()) < entries; ++i) {
    if (i % 25 == 0) rows.push_back({MenuTitle, "Title " + std::to_string(i), "", ""});
    if (i % 10 == 5) rows.push_back({MenuSubMenu, "Sub " + std::to_string(i), "", ""});
    rows.push_back({MenuItemEntry, "Item " + std::to_string(i), "Menu_Item_" + std::to_string(i), ""});
    if (i % 10 == 8) rows.push_back({MenuCloseSubMenu, "", "", ""});
  }
  rows.resize(static_cast<std::size_t>(entries));
  return rows;
}

// Every tenth button (i % 10 == 9) is a separator and every third (i % 3 == 0) a toggle; icons and
// their texts cycle through the first 15 stock icons.
ToolBarRows bigToolBar(int buttons) {
  ToolBarRows rows;
  for (int i = 0; i < buttons; ++i) {
    ToolBarRow r;
    r.Kind = i % 10 == 9 ? ToolBarRowKind::Separator : ToolBarRowKind::Standard;
    r.Icon = kStockIcons[i % 15].Icon;
    r.Text = Lng[kStockIcons[i % 15].TextSlot];
    r.Toggle = i % 3 == 0;
    r.ToolTip = "Button " + std::to_string(i);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartDesignBench(&argc, &argv, "builders_bench")) return 1;
  makeForm(200);
  WaitUntilPainted();

  // The rows are built once, outside the timing, so each run measures only applying the same rows.
  const MenuRows menu = bigMenu(500);
  const ToolBarRows toolbar = bigToolBar(100);
  std::printf("Apply on Form_100 with 200 gadgets (median of 9):\n");
  std::printf("  menu of %zu entries:     %.1f ms\n", menu.size(), median([&] { ApplyMenuRows(menu, 0, 1); }));
  std::printf("  toolbar of %zu buttons:  %.1f ms\n", toolbar.size(), median([&] { ApplyToolBarRows(toolbar); }));
  StatusBarRows fields(20);
  // The status bar gets twenty identical text fields, all built from the same row.
  for (StatusBarRow& f : fields) f = StatusBarRow{FieldText, "30", "field", "", "", 0, 0, 0, 0};
  std::printf("  status bar of %zu fields: %.1f ms\n", fields.size(), median([&] { ApplyStatusBarRows(fields); }));
  // Refresh All rebuilds the form's gadgets, then the three bars are built again, as after loading
  // a project.
  std::printf("Refresh All of that form with all three bars: %.1f ms\n", median([] {
                RefreshAll();
                BuildAllDesignBars();
              }));
  return 0;
}
