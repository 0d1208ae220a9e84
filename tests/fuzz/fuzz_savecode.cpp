// The code-file reader and the merge: any bytes as the old code file of a
// fixed project. A file the reader accepts must merge into one that holds
// every user line it kept exactly once and in its order (a line missing is
// one of a removed branch, and counted there; a Break is the user's unless
// it is the generated one, by position), keeps the lines above the head
// and the user's enumeration lines, reads back, has a branch for every
// gadget and form, Break under the first form, and merges again into
// itself. A second save that removes a gadget never names the backup of the
// first save that removed code.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "codegen/code_merge.h"
#include "codegen/code_reader.h"
#include "codegen/code_update.h"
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
// line there is the user's. Only the generated Break is the loop's.
bool isLoopOwnLine(const std::string& line) {
  const std::string_view t = TrimSpace(line);
  if (t.empty() || t.front() == ';' || t.rfind("Case #PB_Event_", 0) == 0 || t.rfind("EndIf ; End ", 0) == 0)
    return true;
  if (t == "EventMenu = EventMenu()" || t == "EventGadget = EventGadget()" || t == "EventWindow = EventWindow()" ||
      t == "If #False" || t.rfind("CloseWindow(#", 0) == 0 || t.rfind("Resize_", 0) == 0)
    return true;
  for (std::string_view v : {"EventMenu", "EventGadget", "EventWindow"})
    if (BranchConstant(line, v)) return true;
  return false;
}

// The user's lines of the loop, in order. A branch head's own words are
// the loop's, but what follows them on the line (code, a comment) is the
// user's: it stands for the head as "after head: <text>".
std::vector<std::string> userLoopLines(const CodeLines& lines, const CodeFileLayout& l) {
  std::vector<std::string> out;
  const std::size_t from = l.Empty ? lines.size() : l.SecondClose + 1;
  const CodeLines loop(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
  const EventLoopMap m = ReadEventLoop(loop);
  std::vector<char> generatedBreak(loop.size(), 0);
  std::vector<std::string> headCode(loop.size());
  std::vector<char> continued(loop.size(), 0);  // the further lines of a head over several
  std::vector<char> ownHead(loop.size(), 0);
  const LoopChain& close = m.chain(ChainKind::Close);
  if (m.Sound && close.Found)
    for (std::size_t i = 0; i < close.Heads.size(); ++i)
      if (std::size_t b = GeneratedBreak(loop, m, close, i); b != npos) generatedBreak[b] = 1;
  for (int k = 0; m.Sound && k < kChainKinds; ++k) {
    const LoopChain& c = m.Chains[k];
    for (std::size_t i = 0; c.Found && i < c.Heads.size(); ++i) {
      const std::size_t end = HeadEnd(loop, c.Heads[i], BranchEnd(c, i));
      {
        // A head of the user's own (no constant of the chain): the merge
        // may make its ElseIf an If when it becomes the first; the rest is
        // the user's.
        const std::string text = HeadText(loop, c.Heads[i], end);
        if (HeadConstants(text, static_cast<ChainKind>(k)).empty()) {
          std::string_view t = TrimLeftSpace(loop[c.Heads[i]]);
          const std::size_t word = t.find_first_of(" \t");
          headCode[c.Heads[i]] = "own head: " + std::string(word == std::string_view::npos ? "" : t.substr(word));
          ownHead[c.Heads[i]] = 1;
          continue;
        }
      }
      ownHead[c.Heads[i]] = 1;  // the head's words are the loop's, whatever they read as alone
      for (std::size_t j = c.Heads[i] + 1; j < end; ++j) continued[j] = 1;
      if (!HeadCarriesCode(loop, c.Heads[i], end, static_cast<ChainKind>(k))) continue;
      // What follows the head's last constant in the code of its last line
      // (a comment after it may name the constant again).
      const std::string lower = ConstantKey(loop[end - 1]);
      const std::string_view code = CodePart(loop[end - 1]);
      const std::size_t codeEnd = static_cast<std::size_t>(code.data() - loop[end - 1].data()) + code.size();
      std::size_t after = 0;
      const std::string text = HeadText(loop, c.Heads[i], end);
      for (std::string_view x : HeadConstants(text, static_cast<ChainKind>(k)))
        for (std::size_t at = lower.find(ConstantKey(x)); at != std::string::npos && at + x.size() <= codeEnd;
             at = lower.find(ConstantKey(x), at + 1))
          after = std::max(after, at + x.size());
      headCode[end - 1] = "after head: " + std::string(TrimSpace(std::string_view(loop[end - 1]).substr(after)));
    }
  }
  // The Case lines of a Select of the user's in a chain's place: the merge
  // takes gone constants out of their lists and renames them; what follows
  // the list (": code", a comment) is the user's.
  for (ChainKind k : {ChainKind::Menu, ChainKind::Gadget, ChainKind::Close, ChainKind::Size}) {
    if (!m.Sound) break;
    for (std::size_t line : FindUserSelect(loop, m, k).Cases) {
      const std::string& l = loop[line];
      const std::string_view code = CodePart(l);
      std::size_t end = static_cast<std::size_t>(code.data() - l.data()) + code.size();
      for (std::size_t j = 0; j < code.size(); ++j)
        if (code[j] == ':' && (j + 1 >= code.size() || code[j + 1] != ':') && (j == 0 || code[j - 1] != ':')) {
          end = static_cast<std::size_t>(code.data() - l.data()) + j;
          break;
        }
      headCode[line] = "own case: " + std::string(TrimSpace(std::string_view(l).substr(end)));
      ownHead[line] = 1;
    }
  }
  for (std::size_t i = 0; i < loop.size(); ++i) {
    if (!headCode[i].empty()) out.push_back(headCode[i]);
    if (!generatedBreak[i] && !continued[i] && !ownHead[i] && !isLoopOwnLine(loop[i])) out.push_back(loop[i]);
  }
  return out;
}

// Whether `part` is a subsequence of `whole`.
bool inOrder(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t j = 0;
  for (const std::string& line : part) {
    while (j < whole.size() && whole[j] != line) ++j;
    if (j == whole.size()) return false;
    ++j;
  }
  return true;
}

// The fixed project without its last gadget: a second save that removes one.
struct Smaller {
  pb::List<DesignObject> Objects;
  pb::List<FontEntry> Fonts;
  pb::List<BarEntry> Menus, ToolBars, StatusBars;
  Smaller() {
    const ProjectView p = GlobalProject();
    std::string last;
    for (const DesignObject& o : p.Objects)
      if (o.Kind == KindGadget) last = o.Name;
    for (const DesignObject& o : p.Objects)
      if (o.Name != last || o.Kind != KindGadget) *Objects.add() = o;
    for (const FontEntry& f : p.Fonts) *Fonts.add() = f;
    for (const BarEntry& e : p.Menus) *Menus.add() = e;
    for (const BarEntry& e : p.ToolBars) *ToolBars.add() = e;
    for (const BarEntry& e : p.StatusBars) *StatusBars.add() = e;
  }
  ProjectView view() const { return {Objects, Fonts, Menus, ToolBars, StatusBars}; }
};

const Smaller& smaller() {
  static const Smaller s;
  return s;
}

const CodeSource& smallerSource() {
  static const CodeSource s{smaller().view(), CodeOptions{}, source().Target, source().BoxTexts};
  return s;
}

const GeneratedParts& smallerGenerated() {
  static const GeneratedParts g = GenerateParts(smallerSource());
  return g;
}

std::vector<std::string> range(const CodeLines& lines, std::size_t from, std::size_t to) {
  if (from >= to) return {};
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
    check(range(r.Lines, after.SecondOpen + 1, after.SecondClose) ==
          range(old, before.SecondOpen + 1, before.SecondClose));  // the marker itself is written anew

  // The lines above the head, and the user's lines of the enumeration in it.
  check(range(r.Lines, 0, after.HeadBegin) == range(old, 0, before.HeadBegin));
  const GeneratedRegions regions = ReadGeneratedRegions(old, before, generated(), true);
  check(regions.Problem.empty());
  std::vector<std::string> userEnumeration;
  for (std::size_t i = 0; i < regions.UserEnumeration.size(); ++i)
    if (regions.UserEnumeration[i]) userEnumeration.push_back(old[before.EnumerationBegin + i]);
  check(inOrder(userEnumeration, range(r.Lines, after.EnumerationBegin, after.EnumerationEnd)));

  // The loop's user lines: a subsequence of the old ones, the missing ones
  // no more than the removed branches held.
  const std::vector<std::string> was = userLoopLines(old, before), now = userLoopLines(r.Lines, after);
  check(inOrder(now, was));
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
      const std::string text = HeadText(loop, close.Heads[i], HeadEnd(loop, close.Heads[i], BranchEnd(close, i)));
      for (std::string_view k : HeadConstants(text, ChainKind::Close)) ++closeHeads[ConstantKey(k)];
      if (ConstantKey(*c) == ConstantKey(firstForm) && GeneratedBreak(loop, m, close, i) != npos)
        breakUnderFirst = true;
    }
  for (std::size_t i = 0; i < gadgets.Heads.size(); ++i) {
    // A head may go on over several lines.
    const std::string text = HeadText(loop, gadgets.Heads[i], HeadEnd(loop, gadgets.Heads[i], BranchEnd(gadgets, i)));
    for (std::string_view k : HeadConstants(text, ChainKind::Gadget)) ++gadgetHeads[ConstantKey(k)];
  }
  // (Where a Select of the user's stands for the chain, its Case lines do.)
  const CodeLines oldLoop(old.begin() + static_cast<std::ptrdiff_t>(before.Empty ? old.size() : before.SecondClose + 1),
                          old.end());
  const EventLoopMap was_ = ReadEventLoop(oldLoop);
  auto ownSelect = [&](ChainKind k) { return FindUserSelect(loop, m, k).Line != npos && !m.chain(k).Found; };
  for (const DesignObject& o : source().Project.Objects) {
    // A head naming a constant in any case, among others, is its branch.
    if (o.Kind == KindForm && !ownSelect(ChainKind::Close)) check(closeHeads[ConstantKey("#" + o.Name)] >= 1);
    if (o.Kind == KindGadget && !ownSelect(ChainKind::Gadget)) check(gadgetHeads[ConstantKey("#" + o.Name)] >= 1);
  }
  // Unless the user took the generated Break out of the loop themselves
  // (a Break of the user's is never the loop's), or handles closing in a
  // Select of their own; and whatever the user did, while the old close
  // case ended the loop with a Break of any kind, the new one does too.
  const LoopChain& oldClose = was_.chain(ChainKind::Close);
  bool breakless = oldClose.Found || ownSelect(ChainKind::Close);
  for (std::size_t i = 0; i < oldClose.Heads.size(); ++i)
    if (GeneratedBreak(oldLoop, was_, oldClose, i) != npos) breakless = false;
  check(breakUnderFirst || breakless);
  // A statement of the close case that is a Break (of any level).
  auto closeBreaks = [](const CodeLines& l, const EventLoopMap& map) {
    for (std::size_t i = map.CloseCase.Line + 1; map.CloseCase.Line != npos && i < map.CloseCase.End; ++i) {
      if (map.Skipped[i]) continue;
      std::string code = ConstantKey(CodePart(l[i]));
      for (std::size_t from = 0; from <= code.size();) {
        std::size_t colon = code.find(':', from);
        while (colon != std::string::npos && colon + 1 < code.size() && code[colon + 1] == ':')
          colon = code.find(':', colon + 2);
        const std::string_view statement = TrimSpace(std::string_view(code).substr(from, colon - from));
        // "Break_init" is a name, not the statement: "_" goes on a name.
        const auto nameGoesOn = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        if (statement.starts_with("break") && (statement.size() == 5 || !nameGoesOn(statement[5]))) return true;
        if (colon == std::string::npos) break;
        from = colon + 1;
      }
    }
    return false;
  };
  if (was_.Sound && closeBreaks(oldLoop, was_) && m.chain(ChainKind::Close).Found) check(closeBreaks(loop, m));

  // Nothing generated twice: a procedure is there once more than the
  // user's own lines (the blocks, the lines above the head) hold it.
  std::map<std::string, int> procedures;
  for (const std::string& line : r.Lines)
    if (TrimLeftSpace(line).rfind("Procedure ", 0) == 0) ++procedures[line];
  for (const auto& [line, n] : procedures) {
    long own = std::count(old.begin() + static_cast<std::ptrdiff_t>(before.FirstBegin),
                          old.begin() + static_cast<std::ptrdiff_t>(before.FirstEnd), line);
    if (!before.Empty) own += std::count(old.begin() + static_cast<std::ptrdiff_t>(before.SecondOpen), old.end(), line);
    own +=
        std::count(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(before.HeadBegin), line);  // above the head
    check(n <= own + 1);
  }

  // The lines named as not written again are not in the file, and they
  // lie outside the blocks.
  for (std::size_t d : r.Dropped) {
    check(d < old.size() && (d < before.FirstBegin || d >= before.FirstEnd) && d < before.SecondOpen);
  }
  // The fold markers stay right after the first block and right before the second.
  for (std::size_t k = 0; k < before.FoldsAfterFirst.size(); ++k)
    check(r.Lines[after.FirstEnd + 1 + k] == old[before.FoldsAfterFirst[k]]);
  for (std::size_t k = 0; k < before.FoldsBeforeSecond.size(); ++k)
    check(r.Lines[after.SecondOpen - before.FoldsBeforeSecond.size() + k] == old[before.FoldsBeforeSecond[k]]);
  // What stands before the generated loop (a loop of the user's, say) is as it was.
  {
    const std::size_t oldFrom = before.Empty ? old.size() : before.SecondClose + 1;
    const CodeLines oldLoopLines(old.begin() + static_cast<std::ptrdiff_t>(oldFrom), old.end());
    const EventLoopMap o = ReadEventLoop(oldLoopLines);
    if (o.Sound && o.LoopRepeat != npos)
      check(range(r.Lines, after.SecondClose + 1, after.SecondClose + 1 + o.LoopRepeat) ==
            range(old, oldFrom, oldFrom + o.LoopRepeat));
    // A Select of the user's in a chain's place gets no chain before it.
    for (ChainKind k : {ChainKind::Gadget, ChainKind::Close})
      if (o.Sound && !o.chain(k).Found && FindUserSelect(oldLoopLines, o, k).Line != npos) check(!m.chain(k).Found);
  }
  // No head names a constant the enumeration lost.
  {
    std::set<std::string> lost;
    const CodeFileLayout& b = before;
    std::set<std::string> kept;
    for (std::size_t i = after.EnumerationBegin; i < after.EnumerationEnd; ++i)
      if (auto c = EnumerationConstant(r.Lines[i])) kept.insert(ConstantKey(*c));
    if (!b.Empty)
      for (std::size_t i = b.EnumerationBegin; i < b.EnumerationEnd; ++i)
        if (auto c = EnumerationConstant(old[i]); c && !kept.count(ConstantKey(*c))) lost.insert(ConstantKey(*c));
    for (int k = 0; k < kChainKinds; ++k) {
      const LoopChain& c = m.Chains[k];
      for (std::size_t i = 0; c.Found && i < c.Heads.size(); ++i) {
        const std::string text = HeadText(loop, c.Heads[i], HeadEnd(loop, c.Heads[i], BranchEnd(c, i)));
        for (std::string_view x : HeadConstants(text, static_cast<ChainKind>(k))) check(!lost.count(ConstantKey(x)));
      }
    }
  }

  // Up to date: merging again changes nothing.
  const MergeResult again = MergeCodeLines(r.Lines, generated(), source(), MergeStyle::Tabs);
  check(again.Readable && !again.Changed);

  // Two saves in a row: a backup holding removed code is never the one a
  // later save writes.
  std::vector<std::string> backups;
  auto exists = [&](const std::string& path) {
    return std::find(backups.begin(), backups.end(), path) != backups.end();
  };
  const std::string first = MergeBackupPath("/code/gui.pb", !r.Removed.empty() || !r.Dropped.empty(), exists);
  backups.push_back(first);
  const MergeResult second = MergeCodeLines(r.Lines, smallerGenerated(), smallerSource(), MergeStyle::Tabs);
  if (second.Readable && second.Changed && (!r.Removed.empty() || !r.Dropped.empty()))
    check(MergeBackupPath("/code/gui.pb", !second.Removed.empty() || !second.Dropped.empty(), exists) != first);
  return 0;
}
