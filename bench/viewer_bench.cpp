// The code viewer on a 100,000-line generated program, through the real
// Scintilla gadget: styling and folding the whole text from scratch, and
// the time from setting the text to the editor's first paint. Run under a
// display (xvfb-run).
#include <gtk/gtk.h>

#include <Scintilla.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/code_viewer.h"
#include "codegen/code_viewer_files.h"
#include "codegen/generator.h"
#include "codegen/highlighter.h"
#include "platform/desktop.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "model/language.h"

namespace {

// GeneratedText cuts the program to exactly this many lines, and the editor's line count is
// printed from the same text.
constexpr std::size_t kLines = 100000;
// Seven samples per figure: figure reports the fourth after sorting as the median and the first as
// the best.
constexpr int kRuns = 7;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Project {
  pb::List<DesignObject> Objects;
  pb::List<FontEntry> Fonts;
  pb::List<BarEntry> Menus, ToolBars, StatusBars;
  ProjectView View() const { return {Objects, Fonts, Menus, ToolBars, StatusBars}; }
};

// Appends one object with fixed geometry; Anchor takes number % 16, so object 300 gets 12, always
// in 0 to 15.
DesignObject& add(Project& p, int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t level,
                  int64_t type) {
  DesignObject& r = *p.Objects.add();
  r.Kind = kind, r.Name = name, r.Text = name + " \"Größe\"; x", r.Number = number;
  r.Parent = parent, r.Level = level, r.Type = type;
  r.X = 5, r.Y = 5, r.Width = 100, r.Height = 25;
  r.Anchor = number % 16;
  return r;
}

// Resizable forms with gadgets in containers two deep, until the program
// has the lines wanted.
std::string GeneratedText() {
  // Each pass adds one form with 40 containers of 10 strings (440 gadgets) and regenerates the
  // whole growing project, until the viewer text has at least kLines line ends.
  Project p;
  int64_t next = 300;
  std::string text;
  for (int64_t form = 100;; ++form) {
    DesignObject& f = add(p, KindForm, "Form_" + std::to_string(form), form, 0, 0, 0);
    f.Width = 800, f.Height = 600, f.Flags = 2 | 4;
    for (int group = 0; group < 40; ++group) {
      const int64_t container = next++;
      add(p, KindGadget, "Container_" + std::to_string(container), container, form, 1, 11);
      for (int i = 0; i < 10; ++i) {
        const int64_t n = next++;
        add(p, KindGadget, "String_" + std::to_string(n), n, container, 2, 2).ToolTip = "tip";
      }
    }
    const GeneratedProgram g =
        GenerateProgram(p.View(), CodeOptions{}, CodeTarget{"/tmp/bench.pb", "", ""}, LngCodeBoxTexts());
    text = ViewerTextFromCode(g.Lines);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= kLines) break;
  }
  // Exactly the lines wanted: cut after the last line end that belongs.
  std::size_t at = 0;
  // The loop leaves at just past the (kLines-1)th line end, and the resize cuts at the next one,
  // leaving kLines lines with no final line end: with 3 wanted, "a\nb\nc\nd\n" gives at 4, and the
  // text becomes "a\nb\nc".
  for (std::size_t line = 0; line < kLines - 1; ++line) at = text.find('\n', at) + 1;
  text.resize(text.find('\n', at));
  return text;
}

intptr_t send(int message, intptr_t param = 0, intptr_t lparam = 0) {
  return ScintillaSend(kCodeViewerEditor, message, param, lparam);
}

// Read-only is lifted only around the set, so the viewer stays read-only between runs.
void setText(const std::string& text) {
  send(SCI_SETREADONLY, 0);
  send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
  send(SCI_SETREADONLY, 1);
}

// Handles every pending event without blocking, then returns.
void pump() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool painted = false;
gboolean onExpose(GtkWidget*, GdkEventExpose*, gpointer) {
  painted = true;
  return FALSE;
}
// Hooks the paint of each drawing area among the editor's children, so the first-paint loop sees
// the editor draw.
void watchPaint(GtkWidget* child, gpointer) {
  if (GTK_IS_DRAWING_AREA(child)) g_signal_connect_after(child, "expose-event", G_CALLBACK(onExpose), nullptr);
}

// The same text in memory, to tell the highlighter's own time from
// Scintilla's.
class MemoryDocument : public HighlightDocument {
 public:
  // starts_ holds each line's first offset: 0, then one past every line end, so "ab\ncd" gives {0,
  // 3}; every line starts at the base fold level, and styles_ has one byte per text byte.
  explicit MemoryDocument(const std::string& text) : text_(text), styles_(text.size(), 0) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') starts_.push_back(static_cast<int64_t>(i) + 1);
    levels_.assign(starts_.size(), SC_FOLDLEVELBASE);
  }
  std::string_view Text() override { return text_; }
  int64_t LineFromPosition(int64_t position) override {
    return std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin() - 1;
  }
  int64_t PositionFromLine(int64_t line) override { return starts_[static_cast<std::size_t>(line)]; }
  // Reports nothing styled, so highlighting works as on a fresh document.
  int64_t EndStyled() override { return 0; }
  int FoldLevel(int64_t line) override { return levels_[static_cast<std::size_t>(line)]; }
  void SetFoldLevel(int64_t line, int level) override { levels_[static_cast<std::size_t>(line)] = level; }
  // start plus the length of styles must stay within the text's size.
  void SetStyles(int64_t start, std::string_view styles) override {
    std::copy(styles.begin(), styles.end(), styles_.begin() + start);
  }

 private:
  // A reference: the string given must outlive the document.
  const std::string& text_;
  std::string styles_;
  std::vector<int64_t> starts_;
  std::vector<int> levels_;
};

// "median (best)" of the runs: the machine may be shared.
std::string figure(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  char text[64];
  std::snprintf(text, sizeof text, "%8.2f ms  (best %.2f)", v[v.size() / 2], v.front());
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (!pb::InitGui(&argc, &argv)) {
    std::fprintf(stderr, "viewer_bench needs a display (xvfb-run)\n");
    return 1;
  }
  LoadBuiltinTexts();
  const std::string text = GeneratedText();
  // One extra first line, so alternate runs set a different text each time.
  const std::string other = "; another text\n" + text;

  pb::OpenWindow(0, 0, 0, 300, 80, "main", pb::PB_Window_SystemMenu);
  OpenCodeViewer(0);
  pb::ResizeWindow(kCodeViewerWindow, 0, 100, 800, 600);
  pb::HideWindow(kCodeViewerWindow, 0);
  ResizeCodeViewer();
  // Code page 65001 is UTF-8.
  send(SCI_SETCODEPAGE, 65001);
  pump();
  gtk_container_forall(GTK_CONTAINER(pb::GadgetID(kCodeViewerEditor)), watchPaint, nullptr);

  // Styling and folding the whole text in one call, from scratch each run.
  std::vector<double> styling;
  int headers = 0;
  for (int run = 0; run < kRuns; ++run) {
    setText(run % 2 ? other : text);
    const auto start = Clock::now();
    // Only this call is timed; the pump after it runs outside the measurement.
    HighlightCode(kCodeViewerEditor, 0, send(SCI_GETLENGTH));
    styling.push_back(msSince(start));
    pump();
  }
  // Counted on the last text set: run 6 is even, so that is text, not other.
  const intptr_t lines = send(SCI_GETLINECOUNT);
  for (intptr_t line = 0; line < lines; ++line)
    if (send(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG) ++headers;

  std::vector<double> inMemory;
  for (int run = 0; run < kRuns; ++run) {
    // A fresh document per run, so styles and fold levels start from scratch.
    MemoryDocument document(text);
    const auto start = Clock::now();
    HighlightCode(document, 0, static_cast<int64_t>(text.size()));
    inMemory.push_back(msSince(start));
  }

  // From setting the text to the first paint, styling the visible part on
  // the way as Scintilla asks for it.
  std::vector<double> firstPaint;
  for (int run = 0; run < kRuns; ++run) {
    pump();
    // Paints left from earlier events are handled by the pump first, so only the paint after this
    // set ends the wait.
    painted = false;
    const auto start = Clock::now();
    // The styling loop left text in the editor, so run 0 sets other and each run changes the text.
    setText(run % 2 ? text : other);
    while (!painted && msSince(start) < 5000) gtk_main_iteration_do(FALSE);
    // A run that never paints records about 5000 ms.
    firstPaint.push_back(msSince(start));
  }

  std::printf("code viewer, %ld lines (%zu bytes), %d fold headers, median of %d runs\n", static_cast<long>(lines),
              text.size(), headers, kRuns);
  std::printf("  style + fold the whole text through Scintilla: %s\n", figure(styling).c_str());
  std::printf("  the same in memory, without the editor:        %s\n", figure(inMemory).c_str());
  std::printf("  text set to first paint:                      %s\n", figure(firstPaint).c_str());
  return 0;
}
