#include "codegen/generator_index.h"

#include <algorithm>
#include <cstdio>

#include "platform/gadgets.h"
#include "platform/windows.h"

std::string Dec(int64_t value) { return std::to_string(value); }

std::string HexText(int64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return buf;
}

std::string Indent(int64_t level) {
  return std::string(static_cast<std::size_t>(std::max<int64_t>(0, 4 + 2 * level)), ' ');
}

namespace {

// Which record a record belongs to, by its Parent number. Gadget numbers
// (300 up) and form numbers (100 up) only meet in projects with more than
// 200 forms; then a gadget of Level 1 sits on the form and anything deeper
// in the gadget.
const DesignObject* ownerOf(const DesignObject& r, const std::unordered_map<int64_t, const DesignObject*>& forms,
                            const std::unordered_map<int64_t, const DesignObject*>& gadgets) {
  if (r.Kind == KindForm) return nullptr;
  const DesignObject* gadget = nullptr;
  if (auto it = gadgets.find(r.Parent); it != gadgets.end() && it->second != &r) gadget = it->second;
  const DesignObject* form = nullptr;
  if (auto it = forms.find(r.Parent); it != forms.end()) form = it->second;
  if (gadget && form) {
    const bool itemLike = r.Kind == KindItem || r.Kind == KindColumn;
    return (!itemLike && r.Level <= 1) ? form : gadget;
  }
  return gadget ? gadget : form;
}

void planBars(const pb::List<BarEntry>& list, int64_t barKind, int64_t entryKind, bool fieldsByNumber,
              std::unordered_map<int64_t, BarPlan>& byForm) {
  // Entries belong to the bar whose Number they name (menu entries and
  // toolbar buttons by Owner, status-bar fields by Number) and come after it.
  std::unordered_map<int64_t, BarPlan*> openBars;
  for (const BarEntry& e : list) {
    if (e.Kind == barKind) {
      auto [it, fresh] = byForm.try_emplace(e.Owner);
      if (!fresh) continue;  // one bar per form; a second one is never written
      it->second.Bar = &e;
      openBars.try_emplace(e.Number, &it->second);
    } else if (e.Kind == entryKind) {
      auto it = openBars.find(fieldsByNumber ? e.Number : e.Owner);
      if (it != openBars.end()) it->second->Entries.push_back(&e);
    }
  }
}

}  // namespace

void CodeGenerator::Index::Build() {
  std::unordered_map<int64_t, const DesignObject*> formByNumber;
  for (const DesignObject& r : Project.Objects) {
    if (r.Kind == KindForm) {
      Forms.push_back({&r, {}});
      formByNumber.try_emplace(r.Number, &r);
    } else if (r.Kind == KindGadget) {
      GadgetByNumber.try_emplace(r.Number, &r);
      NoGadgets = false;
      if (r.Type == pb::PB_GadgetType_Splitter) {
        SplitterChildren.insert(r.Child1);
        SplitterChildren.insert(r.Child2);
      }
    }
  }
  ResizeForms = ResizeFormsOf(Project);
  for (const FontEntry& f : Project.Fonts) FontByNumber.try_emplace(f.Number, &f);

  // Children of every record in list order, then a depth-first walk from
  // each form: records nested at any depth are reached, records whose owner
  // chain never reaches a form are not, and a cycle cannot loop.
  std::unordered_map<const DesignObject*, std::vector<const DesignObject*>> children;
  for (const DesignObject& r : Project.Objects) {
    if (const DesignObject* owner = ownerOf(r, formByNumber, GadgetByNumber)) children[owner].push_back(&r);
  }
  std::unordered_set<const DesignObject*> placed;
  for (FormPlan& plan : Forms) {
    if (formByNumber[plan.Form->Number] != plan.Form) continue;  // a duplicate number owns nothing
    struct Frame {
      const DesignObject* node;
      std::size_t next;
    };
    std::vector<Frame> stack{{plan.Form, 0}};
    while (!stack.empty()) {
      Frame& top = stack.back();
      auto it = children.find(top.node);
      if (it == children.end() || top.next >= it->second.size()) {
        stack.pop_back();
        continue;
      }
      const DesignObject* child = it->second[top.next++];
      if (!placed.insert(child).second) continue;
      plan.Records.push_back({child, top.node});
      stack.push_back({child, 0});
    }
  }

  planBars(Project.Menus, BarMenu, BarMenuEntry, false, MenuOfForm);
  planBars(Project.ToolBars, BarToolBar, BarToolButton, false, ToolBarOfForm);
  planBars(Project.StatusBars, BarStatusBar, BarStatusField, true, StatusBarOfForm);
}

bool IsResizeForm(const std::string& resizeForms, const std::string& constant) {
  if (constant.empty()) return false;
  std::size_t pos = 0;
  while (pos <= resizeForms.size()) {
    std::size_t end = resizeForms.find('+', pos);
    if (end == std::string::npos) end = resizeForms.size();
    if (resizeForms.compare(pos, end - pos, constant) == 0) return true;
    pos = end + 1;
  }
  return false;
}

std::string ResizeFormsOf(const ProjectView& project) {
  std::string forms;
  for (const DesignObject& r : project.Objects)
    if (r.Kind == KindForm && (r.Flags & pb::PB_Window_SizeGadget)) forms += "+#" + r.Name;
  return forms;
}

bool ProjectHasNoGadgets(const ProjectView& project) {
  return std::none_of(project.Objects.begin(), project.Objects.end(),
                      [](const DesignObject& r) { return r.Kind == KindGadget; });
}

bool IsColourText(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}
