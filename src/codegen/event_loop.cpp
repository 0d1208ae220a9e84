// The generated main event loop. Its comment lines and "; End ..." tails are
// markers: the merge inserts new branches before them.
#include "codegen/generator_index.h"
#include "model/names.h"

namespace {

// The rule lines split the Select into branches. kLineA (73 characters) goes before the menu
// branch, before the window part and before EndSelect. kLineB (71) goes before the gadget branch.
// kLineC (71) separates the menu chain from the toolbar chain in their shared Case. kLineD (73)
// closes the size branch.
const std::string kLineA = "; " + std::string(71, '+');
const std::string kLineB = "; " + std::string(69, '+');
const std::string kLineC = "; " + std::string(69, '-');
const std::string kLineD = "; " + std::string(71, '-');

// Writes only the If/ElseIf heads, one per entry, with no bodies and no EndIf, so the caller
// closes the chain. No entries write nothing.
void chain(CodeList& out, const char* variable, const std::vector<std::string>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    out.push_back(std::string(i == 0 ? "      If " : "      ElseIf ") + variable + " = " + entries[i]);
}

}  // namespace

void CodeGenerator::AppendEventLoop(CodeList& out) const {
  const Index& x = *index_;
  std::vector<std::string> windows, gadgets, menuItems, toolBarButtons;
  // Windows and gadgets follow the order of Project.Objects, each made a constant by its "#". Menu
  // names are used as they stand, while toolbar names get "#".
  for (const DesignObject& r : x.Project.Objects) {
    if (r.Kind == KindForm) windows.push_back("#" + r.Name);
    if (r.Kind == KindGadget) gadgets.push_back("#" + r.Name);
  }
  for (const BarEntry& e : x.Project.Menus)
    if (IsMenuItemConstant(e)) menuItems.push_back(e.Name);
  for (const BarEntry& e : x.Project.ToolBars)
    if (e.Kind == BarToolButton && !e.Name.empty()) toolBarButtons.push_back("#" + e.Name);

  out.emplace_back();
  out.emplace_back("Define.i Event, EventWindow, EventGadget, EventType, EventMenu");
  out.emplace_back(";- Event Schleife");
  out.emplace_back("Repeat");
  out.emplace_back("  Event = WaitWindowEvent()");
  out.emplace_back("  Select Event");

  // Menu items and toolbar buttons share one Case #PB_Event_Menu. The menu chain's EndIf is
  // written here only when no toolbar chain follows; otherwise the toolbar part closes it first.
  // With both present: Case, "; Menue", If/ElseIf…, EndIf ; End EventMenu, kLineC, "; ToolBar",
  // If…, EndIf ; End EventToolBar.
  if (!menuItems.empty()) {
    out.push_back(kLineA);
    out.emplace_back("    Case #PB_Event_Menu");
    out.emplace_back("      EventMenu = EventMenu()");
    out.emplace_back("      ; Menue");
    chain(out, "EventMenu", menuItems);
    if (toolBarButtons.empty()) out.emplace_back("      EndIf ; End EventMenu");
  }
  if (!toolBarButtons.empty()) {
    if (menuItems.empty()) {
      out.push_back(kLineA);
      out.emplace_back("    Case #PB_Event_Menu");
      out.emplace_back("      EventMenu = EventMenu()");
    } else {
      out.emplace_back("      EndIf ; End EventMenu");
      out.push_back(kLineC);
    }
    out.emplace_back("      ; ToolBar");
    chain(out, "EventMenu", toolBarButtons);
    out.emplace_back("      EndIf ; End EventToolBar");
  }
  if (!gadgets.empty()) {
    out.push_back(kLineB);
    out.emplace_back("    Case #PB_Event_Gadget");
    out.emplace_back("      EventGadget = EventGadget()");
    out.emplace_back("      ; Gadget");
    chain(out, "EventGadget", gadgets);
    out.emplace_back("      EndIf ; End EventGadget");
  }
  // "; Window" is written even without a size branch, so the close branch always sits below it.
  out.push_back(kLineA);
  out.emplace_back("    ; Window");
  if (!x.ResizeForms.empty()) {
    out.emplace_back("    Case #PB_Event_SizeWindow");
    out.emplace_back("      EventWindow = EventWindow()");
    bool first = true;
    // Forms are visited in plan order and only those IsResizeForm finds in ResizeForms get a
    // branch calling their Resize_ procedure.
    for (const FormPlan& plan : x.Forms) {
      const DesignObject& f = *plan.Form;
      if (!IsResizeForm(x.ResizeForms, "#" + f.Name)) continue;
      out.push_back(std::string(first ? "      If" : "      ElseIf") + " EventWindow = #" + f.Name);
      out.push_back("        Resize_" + f.Name + "()");
      first = false;
    }
    out.emplace_back("      EndIf ; End ResizeWindow");
    out.push_back(kLineD);
  }
  out.emplace_back("    Case #PB_Event_CloseWindow");
  out.emplace_back("      EventWindow = EventWindow()");
  if (windows.empty()) {
    // A project without forms: a chain that tests nothing keeps the code
    // valid and the end marker where the merge looks for it.
    out.emplace_back("      If #False");
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    out.push_back(std::string(i == 0 ? "      If" : "      ElseIf") + " EventWindow = " + windows[i]);
    out.push_back("        CloseWindow(" + windows[i] + ")");
    // Only the first window's branch leaves the Repeat, so closing it ends the program; the other
    // windows just close.
    if (i == 0) out.emplace_back("        Break");
  }
  out.emplace_back("      EndIf ; End EventWindow");
  out.push_back(kLineA);
  out.emplace_back("  EndSelect");
  out.emplace_back("Forever");
  out.emplace_back("End");
}
