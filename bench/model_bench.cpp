// Load and save times of generated projects of 10,000 and 20,000 objects:
// forms of 200 records each (gadgets of every kind, items and columns, fonts),
// every form with a menu, a toolbar and a status bar; then a project whose
// one button has a caption of 10 and of 50 MB (load time and resident peak).
// A load is timed as a user meets it, over the project it replaces (the
// "load ms" column), and, alternating with that, into an empty project.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/model.h"
#include "model/projectfile.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace {

constexpr int kRecordsPerForm = 200;
constexpr int kFontsPerForm = 2;
const char* const kFamilies[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};

void clearProject() {
  for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
  ClearProjectLists();
  ResetCounters();
  InitGrid();
}

BarEntry* bar(pb::List<BarEntry>& list, int64_t kind, int64_t number, int64_t level, int64_t owner) {
  BarEntry* e = pb::AddElement(list);
  e->Kind = kind;
  e->Number = number;
  e->Level = level;
  e->Owner = owner;
  return e;
}

void addBars(int64_t form) {
  const int64_t n = form + 100;
  BarEntry* m = bar(MenuEntries, BarMenu, n, 1, form);
  m->Name = "Menu_" + pb::Str(n);
  m->Style = 1;
  for (int i = 0; i < 10; ++i) {
    BarEntry* e = bar(MenuEntries, BarMenuEntry, ++Counter.MenuItem, 2, n);
    e->EntryType = i % 5 == 0 ? MenuTitle : MenuItemEntry;
    e->Name = e->EntryType == MenuTitle ? "" : "#Menu_" + pb::Str(e->Number);
    e->Text = "Entry " + pb::Str(i) + "\tCtrl+" + pb::Str(i);
  }
  BarEntry* t = bar(ToolBarEntries, BarToolBar, n, 1, form);
  t->Name = "ToolBar_" + pb::Str(n);
  for (int i = 0; i < 6; ++i) {
    BarEntry* b = bar(ToolBarEntries, BarToolButton, i, 2, n);
    b->ButtonKind = i == 3 ? 3 : 1;
    b->Name = "TB" + pb::Str(n) + "Item_" + pb::Str(i);
    b->Image = pb::Str(i);
    b->Text = i == 3 ? "()" : "Button";
    b->ToolTip = "Does thing " + pb::Str(i);
    ++Counter.ToolBarItem;
  }
  BarEntry* s = bar(StatusBarEntries, BarStatusBar, n, 1, form);
  s->Name = "StatusBar_" + pb::Str(n);
  for (int i = 0; i < 3; ++i) {
    BarEntry* f = bar(StatusBarEntries, BarStatusField, n, 2, 0);
    f->Name = s->Name;
    f->FieldIndex = i;
    f->FieldKind = 3;
    f->Width = i == 2 ? "#PB_Ignore" : "120";
    f->Text = "Field " + pb::Str(i);
  }
}

void addFonts(int64_t form) {
  for (int i = 0; i < kFontsPerForm; ++i) {
    FontEntry* f = pb::AddElement(FontEntries);
    f->Kind = 16;
    f->Number = 260 + Counter.Enum_Font;
    f->Name = "Font_" + pb::Str(++Counter.Enum_Font);
    f->Level = 1;
    f->Owner = form;
    f->Size = 8 + (Counter.Enum_Font % 3) * 2;
    f->Style = Counter.Enum_Font % 4;
    f->StyleText = "Bold";
    f->FontName = kFamilies[Counter.Enum_Font % 3];
  }
}

// One form with its gadgets, items and columns: kRecordsPerForm records.
void addForm(int64_t form, const std::vector<GadgetKind*>& kinds) {
  DesignObject* o = pb::AddElement(DesignObjects);
  o->Kind = KindForm;
  o->Number = form;
  o->Name = o->Text = "Form_" + pb::Str(form);
  o->Width = 800;
  o->Height = 600;
  addFonts(form);
  addBars(form);
  int records = 1;
  for (int g = 0; records < kRecordsPerForm; ++g) {
    const GadgetKind& k = *kinds[g % kinds.size()];
    DesignObject* d = pb::AddElement(DesignObjects);
    *d = k.Template;
    d->Kind = KindGadget;
    d->Name = k.Prefix + pb::Str(NameCounterForType(k.Type)++);
    d->Number = Counter.Gadget++;
    d->Parent = form;
    d->Level = 1;
    d->X = (g % 10) * 70;
    d->Y = (g / 10) * 30;
    d->Text = d->Name + " caption";
    d->ToolTip = g % 3 ? "" : "Tip for " + d->Name;
    d->Anchor = g % 16;
    d->RefX = d->X;
    d->RefY = d->Y;
    d->Font = g % 4 == 0 ? 260 + (Counter.Enum_Font - 1 - g % kFontsPerForm) : 0;
    ++records;
    // Lists, combos, trees and panels get a few items; list icons columns.
    if (k.Type == pb::PB_GadgetType_ListView || k.Type == pb::PB_GadgetType_ComboBox ||
        k.Type == pb::PB_GadgetType_Tree || k.Type == pb::PB_GadgetType_Panel || k.Type == pb::PB_GadgetType_ListIcon) {
      for (int i = 0; i < 3 && records < kRecordsPerForm; ++i, ++records) {
        DesignObject* it = pb::AddElement(DesignObjects);
        it->Kind = k.Type == pb::PB_GadgetType_ListIcon ? KindColumn : KindItem;
        it->Name = (k.Type == pb::PB_GadgetType_ListIcon ? "Column" : "Item") + pb::Str(i);
        it->Number = it->Parent = d->Number;
        it->Position = i;
        it->Level = 2;
        it->Type = k.Type;
        it->Text = "Entry " + pb::Str(i);
      }
    }
  }
}

void generate(int objects) {
  clearProject();
  std::vector<GadgetKind*> kinds;
  for (GadgetKind& k : GadgetKinds) kinds.push_back(&k);
  for (int64_t form = 100; pb::ListSize(DesignObjects) < objects; ++form) {
    addForm(form, kinds);
    Counter.Window = form;
  }
  for (const FontEntry& f : FontEntries) pb::LoadFont(f.Number, "\"" + f.FontName + "\"", f.Size, int(f.Style));
  CurrentForm = 100;
}

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double save = 1e9, load = 1e9, intoEmpty = 1e9;
  long bytes = 0;
};

// One load of `file`, timed: over the project in memory, or into an empty
// one.
double timedLoad(const std::string& file, bool intoEmpty) {
  if (intoEmpty) clearProject();
  const auto start = std::chrono::steady_clock::now();
  if (!LoadProjectFile(file)) std::perror("load");
  return ms(std::chrono::steady_clock::now() - start);
}

Figures measure(int objects, const std::string& file, int rounds) {
  Figures f;
  generate(objects);
  for (int r = 0; r < rounds; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    if (!WriteProjectFile(file, BarsOfFormInRecords(CurrentForm))) std::perror("save");
    f.save = std::min(f.save, ms(std::chrono::steady_clock::now() - t0));
    f.load = std::min(f.load, timedLoad(file, false));
    f.intoEmpty = std::min(f.intoEmpty, timedLoad(file, true));
  }
  f.bytes = static_cast<long>(pb::FileSize(file));
  return f;
}

// --- one very long caption ----------------------------------------------------------

// The resident peak of this process in KiB, from the last reset on.
long peakKiB() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

void resetPeak() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);  // the peak starts again at what is resident now
    std::fclose(f);
  }
}

struct CaptionFigures {
  double load = 1e9;
  long peakGrowthKiB = 0;
};

// A form with one button whose caption is `megabytes` MB: the best load of
// `rounds`, and how far the resident peak rose above the project in memory.
CaptionFigures measureCaption(int megabytes, const std::string& file, int rounds) {
  clearProject();
  DesignObject* form = pb::AddElement(DesignObjects);
  form->Kind = KindForm;
  form->Number = 100;
  form->Name = form->Text = "Form_0";
  DesignObject* button = pb::AddElement(DesignObjects);
  *button = GadgetKinds.head()->Template;
  button->Kind = KindGadget;
  button->Name = "Button_0";
  button->Number = 300;
  button->Parent = 100;
  button->Level = 1;
  button->Text = std::string(static_cast<std::size_t>(megabytes) * 1000 * 1000, 'x');
  CurrentForm = 100;
  if (!WriteProjectFile(file, {})) std::perror("save");
  CaptionFigures f;
  for (int r = 0; r < rounds; ++r) {
    resetPeak();
    const long before = peakKiB();
    auto t0 = std::chrono::steady_clock::now();
    if (!LoadProjectFile(file)) std::perror("load");
    f.load = std::min(f.load, ms(std::chrono::steady_clock::now() - t0));
    f.peakGrowthKiB = std::max(f.peakGrowthKiB, peakKiB() - before);
  }
  return f;
}

}  // namespace

int main() {
  LoadBuiltinTexts();
  LoadGadgetTypes();
  pb::LoadFont(0, "DejaVu Sans", 10);  // fontconfig starts up once, outside the figures
  const std::string file = "/tmp/velmora-model-bench-" + std::to_string(getpid()) + ".pbx";
  const int rounds = 9;
  std::printf("project load and save, best of %d rounds\n", rounds);
  std::printf("%8s %8s %10s %10s %10s %15s\n", "objects", "fonts", "file KiB", "save ms", "load ms", "into empty ms");
  Figures small, big;
  for (int objects : {10000, 20000}) {
    Figures f = measure(objects, file, rounds);
    std::printf("%8d %8lld %10ld %10.1f %10.1f %15.1f\n", objects, static_cast<long long>(pb::ListSize(FontEntries)),
                f.bytes / 1024, f.save, f.load, f.intoEmpty);
    (objects == 10000 ? small : big) = f;
  }
  std::printf("20,000 / 10,000: save x%.2f, load x%.2f\n", big.save / small.save, big.load / small.load);

  std::printf("\none caption of many megabytes, best of %d rounds\n", rounds);
  std::printf("%8s %10s %14s %16s\n", "MB", "load ms", "peak rise MiB", "peak / file size");
  CaptionFigures ten, fifty;
  for (int megabytes : {10, 50}) {
    const CaptionFigures f = measureCaption(megabytes, file, rounds);
    std::printf("%8d %10.1f %14.1f %16.2f\n", megabytes, f.load, f.peakGrowthKiB / 1024.0,
                f.peakGrowthKiB * 1024.0 / static_cast<double>(pb::FileSize(file)));
    (megabytes == 10 ? ten : fifty) = f;
  }
  std::printf("50 MB / 10 MB: load x%.2f\n", fifty.load / ten.load);
  unlink(file.c_str());
  return 0;
}
