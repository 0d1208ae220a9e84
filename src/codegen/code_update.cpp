#include "codegen/code_update.h"

#include "platform/text.h"

namespace {

void collectLost(std::vector<std::string>& out, const std::string& owner, const char* field, const std::string& text) {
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

void AppendFirstBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& l, bool blankBefore) {
  if (blankBefore) out.emplace_back();
  out.emplace_back(markers::FirstBlockStart);
  out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(l.FirstBegin),
             old.begin() + static_cast<std::ptrdiff_t>(l.FirstEnd));
  out.emplace_back(markers::FirstBlockEnd);
}

void AppendSecondBlock(CodeLines& out, const CodeLines& old, const CodeFileLayout& l, bool blankBefore,
                       std::size_t end) {
  if (blankBefore) out.emplace_back();
  out.emplace_back(markers::SecondBlockStart);
  if (l.Empty) return;
  out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(l.SecondOpen + 1),
             old.begin() + static_cast<std::ptrdiff_t>(end));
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
