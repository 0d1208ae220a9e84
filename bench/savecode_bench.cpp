// Save Code's update including the event loop (the code merge) on the code
// file of a large project with the user's code in every branch, after 100
// gadgets were added and 100 removed; beside it the plain generation of the
// same project. Three sizes, so the growth with the file shows in one run.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/code_file_io.h"
#include "codegen/code_merge.h"
#include "platform/files.h"
#include "model/language.h"

namespace {

constexpr int kForms = 20;

struct Project {
  pb::List<DesignObject> Objects;
  pb::List<FontEntry> Fonts;
  pb::List<BarEntry> Menus, ToolBars, StatusBars;
  ProjectView View() const { return {Objects, Fonts, Menus, ToolBars, StatusBars}; }
};

void addGadget(Project& p, int64_t number, int64_t form, int i) {
  pb::LastElement(p.Objects);
  DesignObject& g = *p.Objects.add();
  g.Kind = KindGadget;
  g.Type = (number % 3) + 1;  // button, string, text
  g.Name = "Gadget_" + std::to_string(number);
  g.Text = "Text " + std::to_string(number);
  g.Number = number;
  g.Parent = form;
  g.Level = 1;
  g.X = 10 + (i % 20) * 30, g.Y = 10 + (i / 20) * 30, g.Width = 100, g.Height = 25;
  g.Anchor = number % 16;
}

// kForms forms (every second resizable) sharing `gadgets` gadgets, each
// form with a menu of five items.
void build(Project& p, int gadgets) {
  int64_t next = 300;
  for (int f = 0; f < kForms; ++f) {
    const int64_t form = 100 + f;
    pb::LastElement(p.Objects);
    DesignObject& r = *p.Objects.add();
    r.Kind = KindForm, r.Name = "Form_" + std::to_string(form), r.Text = r.Name, r.Number = form;
    r.Width = 800, r.Height = 600, r.Flags = 4 | (f % 2 ? 2 : 0);
    for (int i = 0; i < gadgets / kForms; ++i) addGadget(p, next++, form, i);
    BarEntry& menu = *p.Menus.add();
    menu.Kind = BarMenu, menu.Name = "Menu_" + std::to_string(form + 100), menu.Number = form + 100;
    menu.Owner = form;
    for (int i = 0; i < 5; ++i) {
      BarEntry& e = *p.Menus.add();
      e.Kind = BarMenuEntry, e.EntryType = MenuItemEntry, e.Owner = form + 100;
      e.Name = "#Menu_" + std::to_string(form * 10 + i), e.Text = "Item";
    }
  }
}

// 100 gadgets removed (every 50th of the first 5000) and 100 added.
void change(Project& p) {
  int removed = 0;
  pb::ResetList(p.Objects);
  while (DesignObject* r = pb::NextElement(p.Objects))
    if (r->Kind == KindGadget && (r->Number - 300) % 50 == 0 && removed < 100) {
      pb::DeleteElement(p.Objects);
      ++removed;
    }
  for (int i = 0; i < 100; ++i) addGadget(p, 1000000 + i, 100 + i % kForms, i);
}

// The user's code: a line in every branch of the event loop.
std::string withUserCode(const CodeLines& program) {
  std::string bytes;
  for (const std::string& line : program) {
    bytes += line + "\n";
    for (std::string_view variable : {"EventGadget", "EventMenu", "EventWindow"})
      if (BranchConstant(line, variable)) bytes += "        Debug \"handled\" ; user code\n";
  }
  return bytes;
}

struct Quiet : CodeFileDialogs {
  std::string AskSaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string AskIconFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  int SelectSaveOptions() override { return 0; }
  void Message(const std::string& title, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  }
  bool Question(const std::string&, const std::string&) override { return true; }
};

double median(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

template <class F>
double millis(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
  double generation, merge, megabytes;
  std::size_t lines;
};

Figures measure(int gadgets, const std::string& directory) {
  Project p;
  build(p, gadgets);
  const std::string file = directory + "bench.pb";
  const CodeSource source{p.View(), CodeOptions{}, CodeTarget{file, "", ""}, LngCodeBoxTexts()};
  Figures f{};
  std::vector<double> runs;
  CodeList program;
  for (int i = 0; i < 5; ++i)
    runs.push_back(
        millis([&] { program = GenerateProgram(p.View(), source.Options, source.Target, source.BoxTexts).Lines; }));
  f.generation = median(runs);
  int64_t dropped = 0;
  const std::string original = withUserCode(ToFileLines(program, &dropped));
  f.megabytes = static_cast<double>(original.size()) / 1e6;
  f.lines = SplitCodeLines(original).size();

  change(p);
  runs.clear();
  Quiet quiet;
  for (int i = 0; i < 5; ++i) {
    CodeFileReplacement reset;
    reset.Target = file;
    reset.Bytes = original;
    ReplaceCodeFile(reset);
    runs.push_back(millis([&] {
      if (MergeCodeFile(SaveCodeMergeParameters(file), source, quiet) != MergeOutcome::Done)
        std::fprintf(stderr, "merge did not run\n");
    }));
  }
  f.merge = median(runs);
  pb::DeleteFile(file);
  pb::DeleteFile(directory + "bench.org");
  return f;
}

}  // namespace

int main() {
  LoadBuiltinTexts();
  char tmpl[] = "/tmp/velmora-savecode-bench-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) return 1;
  const std::string directory = std::string(dir) + "/";
  std::printf("Save Code, update including the event loop, after 100 gadgets added and 100 removed\n");
  std::printf("(%d forms, user code in every branch; median of 5 runs, file read and written each time)\n", kForms);
  std::printf("  gadgets   file MB   lines    generation ms   merge ms   merge ms per MB\n");
  double merge10k = 0, merge20k = 0;
  for (int gadgets : {5000, 10000, 20000}) {
    const Figures f = measure(gadgets, directory);
    std::printf("  %7d   %7.2f   %6zu   %13.2f   %8.2f   %15.2f\n", gadgets, f.megabytes, f.lines, f.generation,
                f.merge, f.merge / f.megabytes);
    if (gadgets == 10000) merge10k = f.merge;
    if (gadgets == 20000) merge20k = f.merge;
  }
  // A linear merge takes about twice as long for twice the gadgets.
  std::printf("merge 20000 / 10000 gadgets: %.2f\n", merge20k / merge10k);
  pb::DeleteFile(directory);
  rmdir(dir);
  return 0;
}
