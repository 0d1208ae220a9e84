#include "codegen/gadget_lines.h"

#include <algorithm>

#include "codegen/flags.h"
#include "model/gadgetkinds.h"
#include "platform/gadgets.h"

namespace {

// The flag part " FLAGS " as written after "," (one blank from the text
// itself) or ", " (two). Flags that name no constant of the table write
// nothing, so no line ends in a dangling comma.
std::string flagPart(const DesignObject& o, const char* separator) {
  if (o.Flags == 0) return {};
  std::string text = FlagTextOf(o);
  if (text.empty()) return {};
  return separator + text;
}

std::string formatExplorerArgs(const DesignObject& o) {
  return FormatPositionArgs(o) + ", " + StringLiteral(o.Path) + flagPart(o, ",") + ")";
}

std::string formatImageGadgetArgs(const DesignObject& o) {
  std::string image =
      o.Image > 0 ? ", CatchImage(#" + o.Name + "_" + Dec(o.Image) + ", ?" + o.Name + "_" + Dec(o.Image) + ")" : ", 0";
  return FormatPositionArgs(o) + image + flagPart(o, ",") + ")";
}

std::string codeGadgetToolTip(const DesignObject& o) {
  if (o.ToolTip.empty()) return {};
  return "\n        GadgetToolTip(#" + o.Name + ", " + StringLiteral(o.ToolTip) + ")";
}

// The editor's flags are attributes, not creation flags.
std::string codeGadgetAttribute(const DesignObject& o) {
  std::string flags = flagPart(o, "");
  if (flags.empty()) return {};
  return "\n        SetGadgetAttribute(#" + o.Name + ", " + flags + ", 1)";
}

std::string codeSplitterState(const DesignObject& o) {
  if (o.Flags == 0) return {};
  return "\n        SetGadgetState(#" + o.Name + ", " + Dec(o.Attribute2) + ")";
}

// The colour lines of the kind table's colours; a colour passed to the
// creation command is written in the creation line.
void colourLines(const DesignObject& o, CodeList& out) {
  for (const ColourUse& use : ColourUsesOf(o.Type)) {
    const std::string& colour = o.*kColourMembers[use.Slot];
    if (!IsColourText(colour)) continue;
    switch (use.Way) {
      case ColourWay::ButtonState:
        out.push_back("        gdk_color_parse_(" + StringLiteral("#" + colour) + ", @color)");
        out.push_back("        gtk_widget_modify_bg_(GadgetID(#" + o.Name + "), #GTK_STATE_" + use.Name + ", @color)");
        break;
      case ColourWay::GadgetColour:
        out.push_back("        SetGadgetColor(#" + o.Name + ", #PB_Gadget_" + use.Name + ", SwapBR($" + colour + "))");
        break;
      case ColourWay::Creation: break;
    }
  }
}

bool isStringGadget(const CodeGenerator::Index& index, int64_t number) {
  auto it = index.GadgetByNumber.find(number);
  return it != index.GadgetByNumber.end() && it->second->Type == pb::PB_GadgetType_String;
}

// A splitter sizes its children; String gadgets need their height set again
// in the generated program.
void splitterChildHeights(const CodeGenerator::Index& index, const DesignObject& o, CodeList& out) {
  const bool vertical = (o.Flags & 1) != 0 && o.Flags >= 1 && o.Flags <= 15;
  const int64_t first = vertical ? o.Height : o.Attribute2;
  const int64_t second = vertical ? o.Height : o.Height - o.Attribute2;
  if (isStringGadget(index, o.Child1))
    out.push_back("        ResizeGadget(" + o.Child1Name + ", #PB_Ignore, #PB_Ignore, #PB_Ignore, " + Dec(first) + ")");
  if (isStringGadget(index, o.Child2))
    out.push_back("        ResizeGadget(" + o.Child2Name + ", #PB_Ignore, #PB_Ignore, #PB_Ignore, " + Dec(second) +
                  ")");
}

std::string fontLine(const CodeGenerator::Index& index, const DesignObject& o) {
  auto it = index.FontByNumber.find(o.Font);
  if (it == index.FontByNumber.end()) return {};  // not loaded: the line stays empty
  return "          SetGadgetFont(#" + o.Name + ", FontID(#" + it->second->Name + "))";
}

void gadgetLines(const CodeGenerator::Index& index, const DesignObject& o, std::vector<int64_t>& openLists,
                 CodeList& out) {
  out.push_back(Indent(o.Level) + GadgetCreationText(o));
  if (o.Font != 0 && index.Options.UseGadgetFont == "1" && o.Type != pb::PB_GadgetType_OpenGL)
    out.push_back(fontLine(index, o));
  colourLines(o, out);
  if (o.Disabled == 1) out.push_back("        DisableGadget(#" + o.Name + ", 1)");
  if (o.Hidden == 1) out.push_back("        HideGadget(#" + o.Name + ", 1)");
  if (o.Type == pb::PB_GadgetType_Splitter) splitterChildHeights(index, o, out);
  if (IsContainerType(o.Type)) openLists.push_back(o.Level);
}

}  // namespace

std::string FormatPositionArgs(const DesignObject& o) {
  return "(#" + o.Name + ", " + Dec(o.X) + ", " + Dec(o.Y) + ", " + Dec(o.Width) + ", " + Dec(o.Height);
}

std::string FormatCreateArgs(const DesignObject& o) {
  return FormatPositionArgs(o) + ", " + StringLiteral(o.Text) + flagPart(o, ",") + ")";
}

std::string FormatGadgetFlagsTail(const DesignObject& o) { return flagPart(o, ", ") + ")"; }

std::string GadgetCreationText(const DesignObject& o) {
  const std::string P = FormatPositionArgs(o);
  const std::string T = FormatGadgetFlagsTail(o);
  const std::string TIP = codeGadgetToolTip(o);
  switch (o.Type) {
    case pb::PB_GadgetType_Button: return "ButtonGadget" + FormatCreateArgs(o) + TIP;
    case pb::PB_GadgetType_ButtonImage: return "ButtonImageGadget" + formatImageGadgetArgs(o) + TIP;
    case pb::PB_GadgetType_Calendar: return "CalendarGadget" + P + ", Date()" + T + TIP;
    case pb::PB_GadgetType_Canvas: return "CanvasGadget" + P + T + TIP;
    case pb::PB_GadgetType_CheckBox: return "CheckBoxGadget" + FormatCreateArgs(o) + TIP;
    case pb::PB_GadgetType_ComboBox: return "ComboBoxGadget" + P + T;
    case pb::PB_GadgetType_Container: return "ContainerGadget" + P + T + TIP;
    case pb::PB_GadgetType_Date: return "DateGadget" + P + ", " + StringLiteral(o.Mask) + ", Date()" + T + TIP;
    case pb::PB_GadgetType_Editor: return "EditorGadget" + P + ")" + codeGadgetAttribute(o) + TIP;
    case pb::PB_GadgetType_ExplorerCombo: return "ExplorerComboGadget" + formatExplorerArgs(o);
    case pb::PB_GadgetType_ExplorerList: return "ExplorerListGadget" + formatExplorerArgs(o) + TIP;
    case pb::PB_GadgetType_ExplorerTree: return "ExplorerTreeGadget" + formatExplorerArgs(o) + TIP;
    case pb::PB_GadgetType_Frame: return "FrameGadget" + FormatCreateArgs(o);
    case pb::PB_GadgetType_HyperLink: {
      // A link without a colour is shown black on the design form; the
      // command needs a colour all the same.
      const std::string colour = IsColourText(o.ForegroundTextColour) ? o.ForegroundTextColour : "000000";
      return "HyperLinkGadget" + P + ", " + StringLiteral(o.Text) + ", SwapBR($" + colour + ")" + T + TIP;
    }
    case pb::PB_GadgetType_Image: return "ImageGadget" + formatImageGadgetArgs(o) + TIP;
    case pb::PB_GadgetType_IPAddress: return "IPAddressGadget" + P + ")" + TIP;  // the kind table spells it "IPAdress"
    case pb::PB_GadgetType_ListIcon:
      return "ListIconGadget" + P + ", " + StringLiteral(o.Text) + ", " + Dec(o.Attribute1) + T + TIP;
    case pb::PB_GadgetType_ListView: return "ListViewGadget" + P + T + TIP;
    case pb::PB_GadgetType_OpenGL: return "OpenGLGadget" + P + T + TIP;
    case pb::PB_GadgetType_Option: return "OptionGadget" + FormatCreateArgs(o) + TIP;
    case pb::PB_GadgetType_Panel: return "PanelGadget" + P + ")" + TIP;
    case pb::PB_GadgetType_ProgressBar:
      return "ProgressBarGadget" + P + ", " + Dec(o.Min) + ", " + Dec(o.Max) + T + TIP;
    case pb::PB_GadgetType_Scintilla: return "ScintillaGadget" + P + ", 0)";
    case pb::PB_GadgetType_ScrollArea:
      return "ScrollAreaGadget" + P + ", " + Dec(o.Attribute1) + ", " + Dec(o.Attribute2) + ", " + Dec(o.Attribute3) +
             T;
    case pb::PB_GadgetType_ScrollBar:
      return "ScrollBarGadget" + P + ", " + Dec(o.Min) + ", " + Dec(o.Max) + ", " + Dec(o.PageLength) + T + TIP;
    case pb::PB_GadgetType_Spin: return "SpinGadget" + P + ", " + Dec(o.Min) + ", " + Dec(o.Max) + T + TIP;
    case pb::PB_GadgetType_Splitter:
      return "SplitterGadget" + P + ", " + o.Child1Name + ", " + o.Child2Name + T + TIP + codeSplitterState(o);
    case pb::PB_GadgetType_String: return "StringGadget" + FormatCreateArgs(o) + TIP;
    case pb::PB_GadgetType_Text: return "TextGadget" + FormatCreateArgs(o) + TIP;
    case pb::PB_GadgetType_TrackBar: return "TrackBarGadget" + P + ", " + Dec(o.Min) + ", " + Dec(o.Max) + T + TIP;
    case pb::PB_GadgetType_Tree: return "TreeGadget" + P + T + TIP;
    case pb::PB_GadgetType_Web: return "WebGadget" + FormatCreateArgs(o);
    default: return {};  // an unknown type leaves the indentation alone on its line
  }
}

void AppendGadgetSection(const CodeGenerator::Index& index, const FormPlan& form, CodeList& out) {
  // Levels of the containers, panels and scroll areas whose gadget list is
  // still open; a record at the same or a shallower level closes them.
  std::vector<int64_t> openLists;
  for (const PlacedRecord& placed : form.Records) {
    const DesignObject& o = *placed.Record;
    const std::string indent = Indent(o.Level);
    auto closed = std::remove_if(openLists.begin(), openLists.end(), [&](int64_t l) { return l >= o.Level; });
    for (auto it = closed; it != openLists.end(); ++it) out.push_back(indent + "CloseGadgetList()");
    openLists.erase(closed, openLists.end());

    switch (o.Kind) {
      case KindGadget: gadgetLines(index, o, openLists, out); break;
      case KindItem: {
        const std::string sub = o.Type == pb::PB_GadgetType_Tree ? ", " + Dec(o.Attribute1) : "";
        out.push_back(indent + "AddGadgetItem(#" + placed.Owner->Name + ", " + Dec(o.Position) + ", " +
                      StringLiteral(o.Text) + ", " + Dec(o.Image) + sub + FormatGadgetFlagsTail(o));
        break;
      }
      case KindColumn:
        out.push_back(indent + "AddGadgetColumn(#" + placed.Owner->Name + ", " + Dec(o.Position) + ", " +
                      StringLiteral(o.Text) + ", " + Dec(o.Attribute1) + ")");
        break;
      case KindCloseGadgetList: out.push_back(indent + "CloseGadgetList()"); break;
      default: break;
    }
  }
  for (std::size_t i = 0; i < openLists.size(); ++i) out.emplace_back("      CloseGadgetList()");
  out.emplace_back();
}
