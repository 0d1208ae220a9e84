#include "codegen/code_update.h"

#include "platform/text.h"

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "Open_Form_100()" or "Resize_Form_100()", as the generator writes the
// call after each procedure.
bool isGeneratedCall(std::string_view line) {
  std::string_view t = TrimSpace(line);
  if (!(startsWith(t, "Open_") || startsWith(t, "Resize_")) || t.size() < 3) return false;
  if (t.substr(t.size() - 2) != "()") return false;
  return t.find_first_of(" \t(") == t.size() - 2;
}

bool opensGeneratedProcedure(std::string_view line) {
  std::string_view t = TrimLeftSpace(line);
  return startsWith(t, "Procedure Open_") || startsWith(t, "Procedure Resize_");
}

bool closesProcedure(std::string_view line) { return pb::EqualNoCase(std::string(TrimSpace(line)), "EndProcedure"); }

// The first line after the run of generated procedures that starts at
// `from`: their blocks, their calls and the empty lines between them.
std::size_t afterGeneratedProcedures(const CodeLines& old, std::size_t from) {
  std::size_t i = from;
  while (i < old.size()) {
    const std::string& line = old[i];
    if (TrimSpace(line).empty() || isGeneratedCall(line)) {
      ++i;
    } else if (opensGeneratedProcedure(line)) {
      std::size_t end = i + 1;
      while (end < old.size() && !closesProcedure(old[end])) ++end;
      if (end == old.size()) return i;  // an unclosed procedure is not ours to drop
      i = end + 1;
    } else {
      break;
    }
  }
  return i;
}

// Where the procedure region starts in a file without first block: at its
// first Open_ procedure, or else after the enumeration.
std::size_t procedureRegionWithoutFirstBlock(const CodeLines& old) {
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (Contains(old[i], markers::EventLoopStart)) break;
    if (startsWith(TrimLeftSpace(old[i]), "Procedure Open_")) return i;
  }
  std::size_t end = FindLine(old, 0, markers::EnumerationEnd);
  return end == npos ? 0 : end + 1;
}

void collectLost(std::vector<std::string>& out, const std::string& owner, const char* field,
                 const std::string& text) {
  int64_t lost = 0;
  for (unsigned char c : text)
    if (c >= 0x80) {
      pb::Utf8ToLatin1(text, &lost);
      break;
    }
  if (lost > 0) out.push_back(owner + ": " + field);
}

}  // namespace

GeneratedParts GenerateParts(const CodeSource& s) {
  CodeGenerator generator(s.Project, s.Options, s.Target, s.BoxTexts);
  GeneratedParts parts;
  CodeList header;
  generator.AppendHeader(header);
  parts.Header = ToFileLines(header, &parts.Dropped);
  CodeList procedures;
  procedures.emplace_back();
  generator.AppendOpenProcedures(procedures);
  if (!generator.ResizeForms().empty()) generator.AppendResizeProcedures(procedures);
  parts.Procedures = ToFileLines(procedures, &parts.Dropped);
  parts.ResizeForms = ToFileText(generator.ResizeForms());
  return parts;
}

OldLayout FindOldLayout(const CodeLines& old, bool secondFromStart) {
  OldLayout l;
  std::size_t afterFirst = 0;
  const std::size_t m1 = FindLine(old, 0, markers::FirstBlockStart);
  if (m1 == npos) {
    l.FirstBegin = l.FirstEnd = old.size();
    afterFirst = procedureRegionWithoutFirstBlock(old);
  } else {
    l.FirstBegin = m1 + 1;
    const std::size_t e1 = FindLine(old, m1 + 1, markers::FirstBlockEnd);
    if (e1 != npos) {
      l.FirstEnd = e1 + 1;
      l.FirstClosed = true;
    } else {
      // Without its closing marker the block ends where the generated part
      // of the file begins, so the old procedures are not kept as user code
      // and then written a second time.
      std::size_t i = m1 + 1;
      while (i < old.size() && !Contains(old[i], markers::SecondBlockStart) &&
             !startsWith(TrimLeftSpace(old[i]), "Procedure Open_"))
        ++i;
      l.FirstEnd = i;
    }
    afterFirst = l.FirstEnd;
  }
  const std::size_t m2 = FindLine(old, secondFromStart ? 0 : afterFirst, markers::SecondBlockStart);
  if (m2 != npos) {
    l.SecondFound = true;
    l.SecondBegin = m2 + 1;
  } else {
    l.SecondBegin = afterGeneratedProcedures(old, afterFirst);
    l.SecondResumed = !old.empty();
  }
  return l;
}

bool IsUpdatableCodeFile(const CodeLines& old) {
  if (old.empty()) return true;
  for (const std::string& line : old)
    if (Contains(line, markers::EnumerationStart) || Contains(line, markers::FirstBlockStart) ||
        Contains(line, markers::FirstBlockEnd) || Contains(line, markers::SecondBlockStart) ||
        Contains(line, markers::SecondBlockEnd))
      return true;
  return false;
}

void AppendFirstBlock(CodeLines& out, const CodeLines& old, const OldLayout& l, bool blankBefore) {
  if (blankBefore) out.emplace_back();
  out.emplace_back(markers::FirstBlockStart);
  out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(l.FirstBegin),
             old.begin() + static_cast<std::ptrdiff_t>(l.FirstEnd));
  if (!l.FirstClosed) out.emplace_back(markers::FirstBlockEnd);
}

void AppendSecondBlockHead(CodeLines& out, const OldLayout& l, bool blankBefore) {
  if (blankBefore) out.emplace_back();
  out.emplace_back(markers::SecondBlockStart);
  if (l.SecondResumed) out.emplace_back(markers::SecondBlockEnd);
}

std::string LostCharacterNotice(const CodeSource& s) {
  std::vector<std::string> lost;
  for (const DesignObject& r : s.Project.Objects) {
    collectLost(lost, r.Name, "Name", r.Name);
    collectLost(lost, r.Name, "Text", r.Text);
    collectLost(lost, r.Name, "ToolTip", r.ToolTip);
    collectLost(lost, r.Name, "Mask", r.Mask);
    collectLost(lost, r.Name, "Path", r.Path);
    collectLost(lost, r.Name, "ImageFile", r.ImageFile);
  }
  const pb::List<BarEntry>* bars[] = {&s.Project.Menus, &s.Project.ToolBars, &s.Project.StatusBars};
  for (const pb::List<BarEntry>* list : bars)
    for (const BarEntry& e : *list) {
      const std::string owner = e.Name.empty() ? e.Text : e.Name;
      collectLost(lost, owner, "Name", e.Name);
      collectLost(lost, owner, "Text", e.Text);
      collectLost(lost, owner, "ToolTip", e.ToolTip);
      collectLost(lost, owner, "ImageFile", e.ImageFile);
    }
  for (const FontEntry& f : s.Project.Fonts) {
    collectLost(lost, f.Name, "Name", f.Name);
    collectLost(lost, f.Name, "FontName", f.FontName);
  }
  collectLost(lost, "Settings", "Font", s.Options.GadgetFontName);
  collectLost(lost, "Settings", "Image Directory", s.Options.ImageDirectory);
  collectLost(lost, "Program Icon", "File", s.Target.WindowIconFile);
  for (const std::string& t : s.BoxTexts) collectLost(lost, "Comment box", "Text", t);
  if (lost.empty()) return {};

  constexpr std::size_t kShown = 20;
  std::string notice = "The code file holds 8-bit text: characters it cannot hold were left out of";
  for (std::size_t i = 0; i < lost.size() && i < kShown; ++i) notice += "\n" + lost[i];
  if (lost.size() > kShown) notice += "\n... (" + std::to_string(lost.size() - kShown) + " more)";
  return notice;
}
