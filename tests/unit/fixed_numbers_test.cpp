// Every fixed number of the designer, collected from the headers that declare
// them, checked for collisions within its number space. Object numbers are
// global to the program: a gadget of one window that takes the number of a
// gadget of another replaces it, and a project's gadgets, fonts, images and
// bars share the spaces with the designer's own.
#include "model/fixed_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "codegen/code_viewer.h"
#include "editor/menu_builder_gadgets.h"
#include "editor/panel_gadgets.h"
#include "editor/records.h"
#include "editor/selector_gadgets.h"
#include "editor/statusbar_builder_gadgets.h"
#include "editor/toolbar_builder_gadgets.h"
#include "editor/toolbox_gadgets.h"
#include "editor/tree_gadgets.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/keys.h"
#include "platform/objects.h"
#include "shell/language_gui.h"
#include "shell/main_menu_items.h"
#include "shell/main_window_gadgets.h"

namespace {

// The project's numbers run on without an end.
constexpr int64_t kOpenEnd = std::numeric_limits<int64_t>::max();

// Numbers first to last (one number: first == last) and who holds them.
struct NumberRun {
  std::string Owner;
  int64_t First, Last;
};

void AddEach(std::vector<NumberRun>& runs, const std::string& owner, std::span<const int64_t> numbers) {
  for (int64_t n : numbers) runs.push_back({owner, n, n});
}

// "a 5 / b 3-7" for every two runs that share a number.
std::vector<std::string> Collisions(std::vector<NumberRun> runs) {
  std::sort(runs.begin(), runs.end(), [](const NumberRun& a, const NumberRun& b) { return a.First < b.First; });
  auto show = [](const NumberRun& r) {
    return r.Owner + " " + std::to_string(r.First) + (r.Last == r.First ? "" : "-" + std::to_string(r.Last));
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < runs.size(); ++i)
    for (std::size_t j = i + 1; j < runs.size() && runs[j].First <= runs[i].Last; ++j)
      found.push_back(show(runs[i]) + " / " + show(runs[j]));
  return found;
}

int64_t KindCount() { return static_cast<int64_t>(GadgetKindRows().size()); }

// The gadgets of every window of the designer, one space.
std::vector<NumberRun> FixedGadgets() {
  std::vector<NumberRun> runs;
  AddEach(runs, "main window", kMainWindowGadgets);
  AddEach(runs, "menu builder", menubuilder::kAll);
  AddEach(runs, "toolbar builder", toolbarbuilder::kAll);
  AddEach(runs, "status-bar builder", statusbarbuilder::kAll);
  AddEach(runs, "toolbox", kToolboxGadgets);
  runs.push_back({"toolbox kinds", FirstToolboxGadget, FirstToolboxGadget + KindCount() - 1});
  AddEach(runs, "property panel", panel::kAll);
  AddEach(runs, "object tree", kObjectTreeGadgets);
  AddEach(runs, "gadget selector", selector::kAll);
  runs.push_back({"code viewer", kCodeViewerEditor, kCodeViewerEditor});
  return runs;
}

struct Space {
  const char* Name;
  std::vector<NumberRun> Runs;
};

std::vector<Space> NumberSpaces() {
  std::vector<Space> spaces;

  std::vector<NumberRun> windows;
  AddEach(windows, "designer", kFixedWindows);
  windows.push_back({"project forms", FirstFormNumber, kOpenEnd});
  spaces.push_back({"windows", windows});

  std::vector<NumberRun> gadgets = FixedGadgets();
  gadgets.push_back({"project gadgets", FirstGadgetNumber, kOpenEnd});
  spaces.push_back({"gadgets while a project is open", gadgets});
  // The language chooser's options come and go at the first start, before
  // the project exists, so they meet only the designer's own gadgets.
  std::vector<NumberRun> firstStart = FixedGadgets();
  firstStart.push_back({"language options", FirstLanguageOption, kOpenEnd});
  spaces.push_back({"gadgets at the first start", firstStart});

  // F1 reaches the current form as mainitem::Help beside its own items.
  std::vector<NumberRun> items;
  AddEach(items, "main menu and toolbar", mainitem::kAll);
  items.push_back({"Escape in a window", pb::PB_Menu_Escape, pb::PB_Menu_Escape});
  items.push_back({"project bar items", FirstBarItemNumber, kOpenEnd});
  spaces.push_back({"menu items", items});

  const int64_t firstProjectBar = FormBarNumber(FirstFormNumber);
  spaces.push_back({"menus", {{"main menu", MainMenu, MainMenu}, {"project menus", firstProjectBar, kOpenEnd}}});
  spaces.push_back({"toolbars",
                    {{"main toolbar", MainToolBar, MainToolBar},
                     {"toolbar builder preview", toolbarbuilder::PreviewBar, toolbarbuilder::PreviewBar},
                     {"project toolbars", firstProjectBar, kOpenEnd}}});

  std::vector<NumberRun> fonts;
  AddEach(fonts, "designer", fixedfont::kAll);
  fonts.push_back({"project fonts", FirstFontNumber, kOpenEnd});
  spaces.push_back({"fonts", fonts});

  std::vector<NumberRun> images;
  AddEach(images, "designer", fixedimage::kSingles);
  images.push_back({"main toolbar icons", fixedimage::FirstToolBar, fixedimage::LastToolBar});
  images.push_back({"main menu icons", fixedimage::FirstMenu, fixedimage::LastMenu});
  images.push_back({"toolbox kind icons", fixedimage::FirstKind, fixedimage::LastKind});
  images.push_back({"object images", kObjectImages, kMenuImages - 1});
  images.push_back({"menu images", kMenuImages, kToolBarImages - 1});
  images.push_back({"toolbar images", kToolBarImages, kStatusBarImages - 1});
  images.push_back({"status-bar images", kStatusBarImages, kBuilderImages - 1});
  images.push_back({"builder pictures", kBuilderImages, kOpenEnd});
  spaces.push_back({"images", images});
  return spaces;
}

TEST(FixedNumbers, NoTwoCollideWithinASpace) {
  for (const Space& space : NumberSpaces()) EXPECT_EQ(Collisions(space.Runs), std::vector<std::string>{}) << space.Name;
}

// Numbers chosen by the runtime (PB_Any: the Settings and About windows,
// the language chooser's frame) start above every number the designer
// fixes and above where each of the project's runs begins.
TEST(FixedNumbers, StayBelowTheNumbersTheRuntimeChooses) {
  for (const Space& space : NumberSpaces())
    for (const NumberRun& run : space.Runs) {
      EXPECT_LT(run.First, pb::kFirstChosenNumber) << space.Name << ": " << run.Owner;
      if (run.Last != kOpenEnd) {
        EXPECT_LT(run.Last, pb::kFirstChosenNumber) << space.Name << ": " << run.Owner;
      }
    }
}

TEST(FixedNumbers, TheCollisionCheckSeesOverlaps) {
  EXPECT_EQ(Collisions({{"a", 5, 5}, {"b", 1, 9}, {"c", 10, 10}}), std::vector<std::string>{"b 1-9 / a 5"});
  EXPECT_EQ(Collisions({{"a", 7, 7}, {"b", 7, 7}}).size(), 1u);
  EXPECT_TRUE(Collisions({{"a", 1, 4}, {"b", 5, kOpenEnd}}).empty());
}

// Each kind's toolbox icon lies in the range kept for them, once.
TEST(FixedNumbers, ToolboxIconsStayInTheirRange) {
  std::vector<NumberRun> icons;
  for (const GadgetKindRow& row : GadgetKindRows()) {
    EXPECT_GE(row.ToolboxImage, fixedimage::FirstKind) << row.Command;
    EXPECT_LE(row.ToolboxImage, fixedimage::LastKind) << row.Command;
    icons.push_back({row.Command, row.ToolboxImage, row.ToolboxImage});
  }
  EXPECT_EQ(Collisions(icons), std::vector<std::string>{});
}

// Every slot of `Lng` has exactly one name: as many names as slots, each
// within the table, no two alike.
TEST(FixedNumbers, EveryTextSlotIsNamedOnce) {
  std::vector<NumberRun> slots;
  for (int slot : txt::kTextSlots) {
    EXPECT_GE(slot, 0);
    EXPECT_LT(slot, kLngSlots);
    slots.push_back({"txt", slot, slot});
  }
  EXPECT_EQ(std::size(txt::kTextSlots), static_cast<std::size_t>(kLngSlots));
  EXPECT_EQ(Collisions(slots), std::vector<std::string>{});
}

}  // namespace
