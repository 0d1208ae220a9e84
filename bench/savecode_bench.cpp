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
#include "model/language.h"
#include "platform/files.h"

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
  void Message(const std::string&, const std::string& text) override { last = text; }
  bool Question(const std::string&, const std::string&) override { return true; }
  std::string last;
};

template <class F>
double millis(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One size: the project after the change, the file before it.
struct Size {
  int Gadgets = 0;
  Project P;
  std::string File, Original;
  double Megabytes = 0;
  std::size_t Lines = 0;
  CodeLines OriginalLines;
  double Generation = 1e300, Merge = 1e300, InMemory = 1e300;  // minima
};

void prepare(Size& s, const std::string& directory) {
  build(s.P, s.Gadgets);
  s.File = directory + "bench" + std::to_string(s.Gadgets) + ".pb";
  int64_t dropped = 0;
  const CodeList program =
      GenerateProgram(s.P.View(), CodeOptions{}, CodeTarget{s.File, "", ""}, LngCodeBoxTexts()).Lines;
  s.Original = withUserCode(ToFileLines(program, &dropped));
  s.Megabytes = static_cast<double>(s.Original.size()) / 1e6;
  s.OriginalLines = SplitCodeLines(s.Original);
  s.Lines = s.OriginalLines.size();
  change(s.P);
}

// One sample of each figure of one size; the file is put back first.
void sample(Size& s, const std::string& directory) {
  const CodeSource source{s.P.View(), CodeOptions{}, CodeTarget{s.File, "", ""}, LngCodeBoxTexts()};
  s.Generation = std::min(
      s.Generation, millis([&] { GenerateProgram(source.Project, source.Options, source.Target, source.BoxTexts); }));
  CodeFileReplacement reset;
  reset.Target = s.File;
  reset.Bytes = s.Original;
  ReplaceCodeFile(reset);
  Quiet quiet;
  s.Merge = std::min(s.Merge, millis([&] {
                       if (MergeCodeFile(SaveCodeMergeParameters(s.File), source, quiet) != MergeOutcome::Done)
                         std::fprintf(stderr, "merge did not run: %s\n", quiet.last.c_str());
                     }));
  // The same without reading and writing files: generation and merge.
  s.InMemory = std::min(s.InMemory, millis([&] {
                          const MergeResult r =
                              MergeCodeLines(s.OriginalLines, GenerateParts(source), source, MergeStyle::Tabs);
                          if (!r.Changed) std::fprintf(stderr, "merge found nothing\n");
                        }));
  // The removed branches held code: the backup is a numbered one.
  pb::DeleteFile(BackupPathOf(s.File, ".1.org"));
  (void)directory;
}

}  // namespace

int main() {
  LoadBuiltinTexts();
  char tmpl[] = "/tmp/velmora-savecode-bench-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) return 1;
  const std::string directory = std::string(dir) + "/";
  constexpr int kSamples = 15;
  Size sizes[3];
  sizes[0].Gadgets = 5000, sizes[1].Gadgets = 10000, sizes[2].Gadgets = 20000;
  for (Size& s : sizes) prepare(s, directory);
  // Interleaved: each round takes one sample of every size, so a busy
  // machine slows all of them alike; the minima are reported.
  for (int round = 0; round < kSamples; ++round)
    for (Size& s : sizes) sample(s, directory);
  std::printf("Save Code, update including the event loop, after 100 gadgets added and 100 removed\n");
  std::printf("(%d forms, user code in every branch; minimum of %d interleaved samples, file read and written)\n",
              kForms, kSamples);
  std::printf("  gadgets   file MB   lines    generation ms   merge ms   merge ms per MB   in memory ms\n");
  for (const Size& s : sizes)
    std::printf("  %7d   %7.2f   %6zu   %13.2f   %8.2f   %15.2f   %12.2f\n", s.Gadgets, s.Megabytes, s.Lines,
                s.Generation, s.Merge, s.Merge / s.Megabytes, s.InMemory);
  // A linear merge takes about twice as long for twice the gadgets.
  std::printf("merge 20000 / 10000 gadgets: %.2f (in memory %.2f)\n", sizes[2].Merge / sizes[1].Merge,
              sizes[2].InMemory / sizes[1].InMemory);
  std::printf("merge / generation at 10000 gadgets: %.2f\n", sizes[1].Merge / sizes[1].Generation);
  for (const Size& s : sizes) pb::DeleteFile(s.File);
  rmdir(dir);
  return 0;
}
