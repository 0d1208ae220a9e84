// The Open_ procedures: window, menu, toolbar, gadgets and status bar of
// each form, each procedure followed by its call.
#include "codegen/gadget_lines.h"
#include "model/names.h"
#include "platform/text.h"

namespace {

// ", $" + flags in hexadecimal when there are any.
std::string hexPart(const BarEntry& e) { return e.Flags != 0 ? ", $" + HexText(e.Flags) : std::string(); }

// A text entry gives its quoted text, then the flags only when they are not zero: Text "File" with
// Flags 0 gives ("File").
std::string formatTextArgs(const BarEntry& e) { return "(" + StringLiteral(e.Text) + hexPart(e) + ")"; }
// A standard button's Image is its stock icon number.
std::string formatIdArgs(const BarEntry& e) { return "(#" + e.Name + ", " + Dec(pb::Val(e.Image)) + hexPart(e) + ")"; }
// Leaves the call open; menuBlock closes it with ")" or with catchImage, which supplies both
// closing parentheses.
std::string formatIdentTextArgs(const BarEntry& e) { return "(" + StringLiteral(e.Name) + hexPart(e); }
// The name goes in as stored, with no "#" added, and the call stays open for the image argument
// that menuBlock appends.
std::string formatMenuItemArgs(const BarEntry& e) { return "(" + e.Name + ", " + StringLiteral(e.Text) + hexPart(e); }
// The one Image name serves as both the image constant and the data label that CatchImage reads
// from.
std::string formatImageButtonArgs(const BarEntry& e) {
  return "(#" + e.Name + ", CatchImage(#" + e.Image + ", ?" + e.Image + ")" + hexPart(e) + ")";
}
// Closes CreateImageMenu, whose "(#Bar, WindowID(...)" menuBlock has already written.
std::string formatHexFlagsTail(const BarEntry& e) { return hexPart(e) + ")"; }
// Unlike hexPart, this writes the flags even when they are zero, so every status field call has
// the argument.
std::string formatStatusFieldFlags(const BarEntry& e) { return ", $" + HexText(e.Flags); }

// A field's width as typed: pixels or #PB_Ignore; anything else a file may
// hold is taken as #PB_Ignore.
std::string fieldWidth(const std::string& width) {
  static const std::string ignore = "#PB_Ignore";
  // The digit test skips a leading minus: "-1" and "120" pass as they are, while "", "-" and
  // "12px" become #PB_Ignore.
  const std::size_t digits = width.starts_with('-') ? 1 : 0;
  const bool number = width.size() > digits && width.find_first_not_of("0123456789", digits) == std::string::npos;
  return number ? width : ignore;
}

// Supplies the closing parenthesis of CatchImage and of the call it sits in.
std::string catchImage(const BarEntry& e) { return ", CatchImage(#" + e.Image + ", ?" + e.Image + "))"; }

// Holds references to one form and to the output for the three bar blocks, and is rebuilt for each
// form. A block does nothing unless its project flag is set and the form has such a bar. When it
// runs, it turns the last line of out into its heading and ends with EndIf and an empty line that
// the next heading can take over.
struct FormBody {
  const CodeGenerator::Index& index;
  const DesignObject& form;
  const std::string windowConstant;
  CodeList& out;
  bool menuItems, toolBarButtons, statusFields;

  void menuBlock() {
    auto it = index.MenuOfForm.find(form.Number);
    if (!menuItems || it == index.MenuOfForm.end()) return;
    const BarPlan& menu = it->second;
    // This needs out to end with the empty line that AppendOpenProcedures pushed.
    out.back() = "    ; Menueliste";
    out.push_back("    If CreateImageMenu(#" + menu.Bar->Name + ", WindowID(" + windowConstant + ")" +
                  formatHexFlagsTail(*menu.Bar));
    // Entries are written in stored order, so submenu nesting follows the order of the OpenSubmenu
    // and CloseSubmenu entries.
    for (const BarEntry* e : menu.Entries) {
      switch (e->EntryType) {
        case MenuTitle: out.push_back("      MenuTitle" + formatTextArgs(*e)); break;
        case MenuSubMenu:
          out.push_back("      OpenSubmenu" + formatIdentTextArgs(*e) + (e->ImageFile.empty() ? ")" : catchImage(*e)));
          break;
        case MenuItemEntry:
          // An item without an image file gets 0 as its image argument.
          out.push_back("      MenuItem" + formatMenuItemArgs(*e) + (e->ImageFile.empty() ? ", 0)" : catchImage(*e)));
          break;
        case MenuCloseSubMenu: out.emplace_back("      CloseSubmenu()"); break;
        case MenuBarEntry: out.emplace_back("      MenuBar()"); break;
        // Other entry types write nothing.
        default: break;
      }
    }
    out.emplace_back("    EndIf");
    out.emplace_back();
  }

  void toolBarBlock() {
    auto it = index.ToolBarOfForm.find(form.Number);
    if (!toolBarButtons || it == index.ToolBarOfForm.end()) return;
    const BarPlan& bar = it->second;
    out.back() = "    ; ToolBar";
    out.push_back("    If CreateToolBar(#" + bar.Bar->Name + ", WindowID(" + windowConstant + "))");
    for (const BarEntry* e : bar.Entries) {
      // A separator is recognised by its text "()", not by a kind.
      if (e->Text == "()")
        out.emplace_back("      ToolBarSeparator()");
      else if (!e->ImageFile.empty())
        out.push_back("      ToolBarImageButton" + formatImageButtonArgs(*e));
      else
        out.push_back("      ToolBarStandardButton" + formatIdArgs(*e));
      // A separator has no constant to give a tooltip to.
      if (!e->ToolTip.empty() && !e->Name.empty())
        out.push_back("      ToolBarToolTip(#" + bar.Bar->Name + ", #" + e->Name + ", " + StringLiteral(e->ToolTip) +
                      ")");
    }
    out.emplace_back("    EndIf");
    out.emplace_back();
  }

  void statusBarBlock() {
    auto it = index.StatusBarOfForm.find(form.Number);
    if (!statusFields || it == index.StatusBarOfForm.end()) return;
    const BarPlan& bar = it->second;
    out.back() = "    ; StatusBar";
    out.push_back("    If CreateStatusBar(#" + bar.Bar->Name + ", WindowID(" + windowConstant + "))");
    for (const BarEntry* e : bar.Entries) {
      // A field without width keeps an empty line in its place.
      out.push_back(e->Width.empty() ? std::string() : "      AddStatusBarField(" + fieldWidth(e->Width) + ")");
      // The shared start of the three field calls: the bar constant, the field index and the
      // separator before the next argument.
      const std::string head = "(#" + e->Name + ", " + Dec(e->FieldIndex) + ", ";
      switch (e->FieldKind) {
        case FieldText:
          out.push_back("      StatusBarText" + head + StringLiteral(e->Text) + formatStatusFieldFlags(*e) + ")");
          break;
        case FieldImage:
          // Without a file no image is included: the field stays empty.
          if (e->ImageFile.empty()) break;
          // Status bar images use constants and labels with the prefix "StatusBar_".
          out.push_back("      StatusBarImage" + head + "CatchImage(#StatusBar_" + e->Image + ", ?StatusBar_" +
                        e->Image + ")" + formatStatusFieldFlags(*e) + ")");
          break;
        case FieldProgressBar:
          // The flags come before Min and Max here.
          out.push_back("      StatusBarProgress" + head + Dec(e->Value) + formatStatusFieldFlags(*e) + ", " +
                        Dec(e->Min) + ", " + Dec(e->Max) + ")");
          break;
        default: break;
      }
    }
    out.emplace_back("    EndIf");
    out.emplace_back();
  }
};

}  // namespace

// Follows the order of x.Forms and writes, for each form, the procedure, the window, an optional
// colour, background image and icon, the bar blocks around the gadget section, then a call right
// after the procedure.
void CodeGenerator::AppendOpenProcedures(CodeList& out) const {
  const Index& x = *index_;
  // The bar blocks test the whole project, not the form: a form gets its
  // menu block only when some menu of the project has an item constant.
  bool menuItems = false, toolBarButtons = false, statusFields = false;
  // The flags are set once for the whole project and passed to the FormBody of every form.
  for (const BarEntry& e : x.Project.Menus)
    if (IsMenuItemConstant(e)) menuItems = true;
  for (const BarEntry& e : x.Project.ToolBars)
    if (e.Kind == BarToolButton && !e.Name.empty()) toolBarButtons = true;
  for (const BarEntry& e : x.Project.StatusBars)
    if (e.Kind == BarStatusField) statusFields = true;

  for (const FormPlan& plan : x.Forms) {
    const DesignObject& f = *plan.Form;
    const std::string constant = "#" + f.Name;
    out.push_back("Procedure Open_" + f.Name + "()");
    out.push_back("  OpenWindow" + FormatCreateArgs(f));
    // SwapBR exchanges the red and blue bytes of the stored hexadecimal colour.
    if (IsColourText(f.BaseColour))
      out.push_back("    SetWindowColor(" + constant + ", SwapBR($" + f.BaseColour + "))");
    if (!f.ImageFile.empty()) {
      // Form "Main" with Image 3 gives the constant #Main_3 and the label ?Main_3.
      const std::string image = f.Name + "_" + Dec(f.Image);
      out.push_back("    CatchImage(#" + image + ", ?" + image + ")");
      out.push_back("    SetWindowBackgroundImage(WindowID(" + constant + "), ImageID(#" + image + "))");
    }
    // Every form gets the same icon, caught into image 1 from the label WindowIcon, whenever the
    // target has an icon file.
    if (!x.Target.WindowIconFile.empty())
      out.push_back("    AddWindowIcon(WindowID(" + constant + "), CatchImage(1, ?WindowIcon) )");
    // The first heading replaces this empty line.
    out.emplace_back();

    // Comment lines replace the empty line that the block before left.
    FormBody body{x, f, constant, out, menuItems, toolBarButtons, statusFields};
    body.menuBlock();
    // Turns the empty line left by the menu block, or by the window part when there was none, into
    // the gadget heading. A tool bar block takes this line for its own heading, so the heading is
    // written again after it.
    if (!x.NoGadgets) out.back() = "    ; Gadgetliste";
    body.toolBarBlock();
    if (!x.NoGadgets) out.back() = "    ; Gadgetliste";
    AppendGadgetSection(x, plan, out);
    // The status bar block overwrites whatever last line the gadget section left.
    body.statusBarBlock();
    out.emplace_back("EndProcedure");
    out.emplace_back();
    // Each call follows its procedure, so the windows open in the order of the forms.
    out.push_back("Open_" + f.Name + "()");
    out.emplace_back();
  }
}
