// The generator's last guard on names: the panel, the builders and the
// loader keep every name valid and unique; what slips past them is refused
// here, before a program that could not compile is written.
#include "codegen/generator.h"
#include "model/language.h"
#include "model/names.h"
#include "model/text_slots.h"
#include "platform/gadgets.h"
#include "platform/text.h"

namespace {

std::string problem(int slot, const std::string& name, const std::string& where) {
  return Lng[slot] + name + " (" + where + ")\n" + Lng[txt::CodeNotAltered];
}

bool isConstant(const std::string& text) {
  return text.starts_with('#') && IsConstantName(std::string_view(text).substr(1));
}

// Constants the program uses without declaring them itself: a splitter's
// children, a status-bar field's bar, a menu item's or toolbar button's
// own constant in its creation line.
std::string usedNameProblem(const ProjectView& p) {
  int64_t i = 0;
  for (const DesignObject& o : p.Objects) {
    const std::string where = "Object_" + pb::Str(i++);
    if (o.Kind != KindGadget || o.Type != pb::PB_GadgetType_Splitter) continue;
    for (const std::string* child : {&o.Child1Name, &o.Child2Name})
      if (!child->empty() && !isConstant(*child)) return problem(txt::NameNotValid, *child, where);
  }
  i = 0;
  for (const BarEntry& e : p.Menus) {
    const std::string where = "Menu_" + pb::Str(i++);
    if (e.Kind == BarMenuEntry && e.EntryType == MenuItemEntry && !isConstant(e.Name))
      return problem(txt::NameNotValid, e.Name, where);
  }
  i = 0;
  for (const BarEntry& e : p.ToolBars) {
    const std::string where = "ToolBar_" + pb::Str(i++);
    if (e.Kind == BarToolButton && e.Text != "()" && !IsConstantName(e.Name))
      return problem(txt::NameNotValid, "#" + e.Name, where);
  }
  i = 0;
  for (const BarEntry& e : p.StatusBars) {
    const std::string where = "StatusBar_" + pb::Str(i++);
    if (e.Kind == BarStatusField && !IsConstantName(e.Name)) return problem(txt::NameNotValid, "#" + e.Name, where);
  }
  return {};
}

}  // namespace

std::string ProgramNameProblem(const ProjectView& p, const CodeOptions& options) {
  NameSet declared;
  for (const DeclaredName& n : DeclaredNames(p, options.UseGadgetFont == "1")) {
    if (!IsConstantName(n.Name)) return problem(txt::NameNotValid, "#" + n.Name, n.Where);
    if (declared.Contains(n.Name)) return problem(txt::NameUsedTwice, "#" + n.Name, n.Where);
    declared.Add(n.Name);
  }
  return usedNameProblem(p);
}
