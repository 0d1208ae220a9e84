// The code-file reader and the merge: any bytes as the old code file of a
// fixed project. A file the reader accepts must merge into one that holds
// every user line it kept exactly once and in its order (a line missing is
// one of a removed branch, and counted there), reads back, has a branch for
// every gadget and form, Break under the first form, and merges again into
// itself.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "codegen/code_merge.h"
#include "codegen/code_reader.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/model.h"
#include "model/projectfile.h"

namespace {

const CodeSource& source() {
  static const CodeSource s{GlobalProject(), CodeOptions{}, CodeTarget{"/nonexistent/gui.pb", "", ""},
                            LngCodeBoxTexts()};
  return s;
}

const GeneratedParts& generated() {
  static const GeneratedParts g = GenerateParts(source());
  return g;
}

// Lines the merge writes or edits itself in the event loop; every other
// line there is the user's.
bool isLoopOwnLine(const std::string& line) {
  const std::string_view t = TrimSpace(line);
  if (t.empty() || t.front() == ';' || t.rfind("Case #PB_Event_", 0) == 0 || t.rfind("EndIf ; End ", 0) == 0)
    return true;
  if (t == "EventMenu = EventMenu()" || t == "EventGadget = EventGadget()" || t == "EventWindow = EventWindow()" ||
      t == "Break" || t == "If #False" || t.rfind("CloseWindow(#", 0) == 0 || t.rfind("Resize_", 0) == 0)
    return true;
  for (std::string_view v : {"EventMenu", "EventGadget", "EventWindow"})
    if (BranchConstant(line, v)) return true;
  return false;
}

std::vector<std::string> userLoopLines(const CodeLines& lines, const CodeFileLayout& l) {
  std::vector<std::string> out;
  for (std::size_t i = l.Empty ? lines.size() : l.SecondClose + 1; i < lines.size(); ++i)
    if (!isLoopOwnLine(lines[i])) out.push_back(lines[i]);
  return out;
}

std::vector<std::string> range(const CodeLines& lines, std::size_t from, std::size_t to) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(to)};
}

#define check(ok)                                          \
  do {                                                     \
    if (!(ok)) {                                           \
      std::fprintf(stderr, "invariant broken: %s\n", #ok); \
      std::abort();                                        \
    }                                                      \
  } while (0)

}  // namespace

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LoadBuiltinTexts();
  LoadGadgetTypes();
  InitGrid();
  ResetCounters();
  if (!LoadProjectFile(VELMORA_FUZZ_PROJECT)) std::abort();
  generated();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CodeLines old = SplitCodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const MergeResult r = MergeCodeLines(old, generated(), source(), MergeStyle::Tabs);
  if (!r.Readable || !r.Changed) return 0;
  if (const char* dump = std::getenv("VELMORA_FUZZ_DUMP")) {
    // For looking into a failing input: the merged file.
    if (FILE* f = std::fopen(dump, "wb")) {
      const std::string bytes = JoinCodeLines(r.Lines);
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  }
  const CodeFileLayout before = ReadCodeFileLayout(old);
  const CodeFileLayout after = ReadCodeFileLayout(r.Lines);
  check(after.Sound && !after.Empty);
  const CodeLines loop(r.Lines.begin() + static_cast<std::ptrdiff_t>(after.SecondClose + 1), r.Lines.end());
  const EventLoopMap m = ReadEventLoop(loop);
  if (!m.Sound) std::fprintf(stderr, "merged loop: %s\n", m.Problem.c_str());
  check(m.Sound);

  // Both blocks as they were.
  check(range(r.Lines, after.FirstBegin, after.FirstEnd) == range(old, before.FirstBegin, before.FirstEnd));
  if (!before.Empty)
    check(range(r.Lines, after.SecondOpen, after.SecondClose) == range(old, before.SecondOpen, before.SecondClose));

  // The loop's user lines: a subsequence of the old ones, the missing ones
  // no more than the removed branches held.
  const std::vector<std::string> was = userLoopLines(old, before), now = userLoopLines(r.Lines, after);
  std::size_t j = 0;
  for (const std::string& line : now) {
    while (j < was.size() && was[j] != line) ++j;
    check(j < was.size());
    ++j;
  }
  std::size_t removed = 0;
  for (const RemovedBranch& b : r.Removed) removed += b.UserLines;
  check(was.size() - now.size() <= removed);

  // A branch for every form and gadget; Break under the first form.
  std::map<std::string, int> closeHeads, gadgetHeads;
  const LoopChain& close = m.chain(ChainKind::Close);
  const LoopChain& gadgets = m.chain(ChainKind::Gadget);
  bool breakUnderFirst = false;
  std::string firstForm;
  for (const DesignObject& o : source().Project.Objects)
    if (o.Kind == KindForm && firstForm.empty()) firstForm = "#" + o.Name;
  for (std::size_t i = 0; i < close.Heads.size(); ++i)
    if (auto c = HeadConstant(loop[close.Heads[i]], ChainKind::Close)) {
      ++closeHeads[std::string(*c)];
      for (std::size_t k = close.Heads[i] + 1; k < BranchEnd(close, i); ++k)
        if (*c == firstForm && IsWholeLine(loop[k], "Break")) breakUnderFirst = true;
    }
  for (std::size_t i = 0; i < gadgets.Heads.size(); ++i)
    if (auto c = HeadConstant(loop[gadgets.Heads[i]], ChainKind::Gadget)) ++gadgetHeads[std::string(*c)];
  for (const DesignObject& o : source().Project.Objects) {
    if (o.Kind == KindForm) check(closeHeads["#" + o.Name] >= 1);
    if (o.Kind == KindGadget) check(gadgetHeads["#" + o.Name] >= 1);
  }
  // Unless the user took Break out of the loop themselves.
  const CodeLines oldLoop(old.begin() + static_cast<std::ptrdiff_t>(before.Empty ? old.size() : before.SecondClose + 1),
                          old.end());
  const EventLoopMap was_ = ReadEventLoop(oldLoop);
  const LoopChain& oldClose = was_.chain(ChainKind::Close);
  bool breakless = oldClose.Found;
  for (std::size_t i = 0; i < oldClose.Heads.size(); ++i)
    for (std::size_t k = oldClose.Heads[i] + 1; k < BranchEnd(oldClose, i); ++k)
      if (IsWholeLine(oldLoop[k], "Break")) breakless = false;
  check(breakUnderFirst || breakless);

  // Nothing generated twice: a procedure is there once more than the
  // user's own lines hold it.
  std::map<std::string, int> procedures;
  for (const std::string& line : r.Lines)
    if (TrimLeftSpace(line).rfind("Procedure ", 0) == 0) ++procedures[line];
  for (const auto& [line, n] : procedures) {
    long own = std::count(old.begin() + static_cast<std::ptrdiff_t>(before.FirstBegin),
                          old.begin() + static_cast<std::ptrdiff_t>(before.FirstEnd), line);
    if (!before.Empty) own += std::count(old.begin() + static_cast<std::ptrdiff_t>(before.SecondOpen), old.end(), line);
    check(n <= own + 1);
  }

  // Up to date: merging again changes nothing.
  const MergeResult again = MergeCodeLines(r.Lines, generated(), source(), MergeStyle::Tabs);
  check(again.Readable && !again.Changed);
  return 0;
}
