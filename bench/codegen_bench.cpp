// Generates the whole program of large projects and prints how long it
// takes: 50 forms with containers nested three deep and 500 menu items, at
// 10,000 and 20,000 gadgets, so the growth shows in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/generator.h"
#include "model/language.h"

namespace {

// Holds the five lists of one project; View bundles all of them for GenerateProgram.
struct Project {
  pb::List<DesignObject> Objects;
  pb::List<FontEntry> Fonts;
  pb::List<BarEntry> Menus, ToolBars, StatusBars;
  ProjectView View() const { return {Objects, Fonts, Menus, ToolBars, StatusBars}; }
};

constexpr int kForms = 50;
constexpr int kMenuItemsPerForm = 10;

// Appends one record at (5, 5). Width and height grow with nesting level, so level 3 gives 130 x
// 40, and Anchor cycles through 0 to 15 with the number.
DesignObject& add(Project& p, int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t level,
                  int64_t type) {
  DesignObject& r = *p.Objects.add();
  r.Kind = kind;
  r.Name = name;
  r.Text = name;
  r.Number = number;
  r.Parent = parent;
  r.Level = level;
  r.Type = type;
  r.X = 5, r.Y = 5, r.Width = 100 + level * 10, r.Height = 25 + level * 5;
  r.Anchor = static_cast<int64_t>(number % 16);
  return r;
}

// A group of 20 gadgets: a container on the form holding six gadgets and a
// container, which holds five gadgets and a container of six more.
void addGroup(Project& p, int64_t form, int64_t& next) {
  // Numbers come from the shared counter `next`, so they stay distinct across every group and form
  // of a project; the first group takes 300 to 319.
  int64_t parent = form;
  int64_t level = 1;
  const int children[] = {6, 5, 6};
  for (int depth = 0; depth < 3; ++depth) {
    const int64_t container = next++;
    add(p, KindGadget, "Container_" + std::to_string(container), container, parent, level, 11).Flags = 1;
    for (int i = 0; i < children[depth]; ++i) {
      const int64_t n = next++;
      DesignObject& g = add(p, KindGadget, "String_" + std::to_string(n), n, container, level + 1, 2);
      g.ToolTip = "tip";
      g.BaseColour = "FFFF00";
    }
    // The next container nests inside this one, one level deeper.
    parent = container;
    ++level;
  }
}

// Each of the 50 forms, numbered 100 to 149, gets `groupsPerForm` groups and a menu numbered form
// + 100. The menu holds ten items numbered form * 100 + i, so form 149 holds 14900 to 14909. Odd
// forms also set flag 2.
void build(Project& p, int groupsPerForm) {
  int64_t next = 300;
  for (int f = 0; f < kForms; ++f) {
    const int64_t form = 100 + f;
    DesignObject& r = add(p, KindForm, "Form_" + std::to_string(form), form, 0, 0, 0);
    r.Width = 800, r.Height = 600;
    r.Flags = 4 | (f % 2 ? 2 : 0);
    for (int g = 0; g < groupsPerForm; ++g) addGroup(p, form, next);

    BarEntry& menu = *p.Menus.add();
    menu.Kind = BarMenu, menu.Name = "Menu_" + std::to_string(form + 100), menu.Number = form + 100, menu.Owner = form;
    for (int i = 0; i < kMenuItemsPerForm; ++i) {
      BarEntry& e = *p.Menus.add();
      e.Kind = BarMenuEntry, e.EntryType = MenuItemEntry, e.Owner = form + 100;
      e.Number = form * 100 + i;
      e.Name = "#Menu_" + std::to_string(e.Number);
      e.Text = "Item";
    }
  }
}

// Generates the program seven times and returns the median time, index 3 of the sorted runs;
// `lines` ends with the line count of the last run.
double millisecondsPerRun(const Project& p, std::size_t& lines) {
  const CodeTarget target{"/tmp/bench.pb", "", "/tmp/icon.png"};
  const CodeBoxTexts texts = LngCodeBoxTexts();
  std::vector<double> runs;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Only generation falls between the two clock reads; the line count is taken after the stop
    // time.
    const GeneratedProgram g = GenerateProgram(p.View(), CodeOptions{}, target, texts);
    const auto stop = std::chrono::steady_clock::now();
    lines = g.Lines.size();
    runs.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  // The built-in texts are loaded before any run reads the code-box texts from them.
  LoadBuiltinTexts();
  Project small, large;
  build(small, 10);  // 50 forms x 10 groups x 20 = 10,000 gadgets
  build(large, 20);  // 20,000
  std::size_t smallLines = 0, largeLines = 0;
  // Both projects are built before either one is timed, so building stays out of the figures.
  const double a = millisecondsPerRun(small, smallLines);
  const double b = millisecondsPerRun(large, largeLines);
  std::printf("code generation, %d forms, 3-deep nesting, %d menu items (median of 7 runs)\n", kForms,
              kForms * kMenuItemsPerForm);
  std::printf("  10000 gadgets: %8.2f ms  (%zu code lines)\n", a, smallLines);
  std::printf("  20000 gadgets: %8.2f ms  (%zu code lines)\n", b, largeLines);
  // A ratio near 2 means the generation time grows linearly with the gadget count.
  std::printf("  ratio 20000/10000: %.2f\n", b / a);
  return 0;
}
