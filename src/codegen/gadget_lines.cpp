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

std::string imageArg(const DesignObject& o) {
  if (o.Image <= 0) return "0";
  const std::string label = o.Name + "_" + Dec(o.Image);
  return "CatchImage(#" + label + ", ?" + label + ")";
}

// A link without a colour is shown black on the design form; the command
// needs a colour all the same.
std::string linkColourArg(const DesignObject& o) {
  return "SwapBR($" + (IsColourText(o.ForegroundTextColour) ? o.ForegroundTextColour : std::string("000000")) + ")";
}

std::string argText(const DesignObject& o, CreateArg arg) {
  switch (arg) {
    case CreateArg::Text:
    case CreateArg::Address: return StringLiteral(o.Text);
    case CreateArg::Path: return StringLiteral(o.Path);
    case CreateArg::Mask: return StringLiteral(o.Mask);
    case CreateArg::Now: return "Date()";
    case CreateArg::Image: return imageArg(o);
    case CreateArg::LinkColour: return linkColourArg(o);
    case CreateArg::Min: return Dec(o.Min);
    case CreateArg::Max: return Dec(o.Max);
    case CreateArg::PageLength: return Dec(o.PageLength);
    case CreateArg::Attribute1: return Dec(o.Attribute1);
    case CreateArg::Attribute2: return Dec(o.Attribute2);
    case CreateArg::Attribute3: return Dec(o.Attribute3);
    case CreateArg::Children: return o.Child1Name + ", " + o.Child2Name;
    case CreateArg::NoCallback: return "0";
  }
  return {};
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

// A splitter's divider, once its two gadgets are in.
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
  if (o.Font != 0 && index.Options.UseGadgetFont == "1" && KindTakesFont(o.Type)) out.push_back(fontLine(index, o));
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
  const GadgetKindRow* row = KindRowForType(o.Type);
  if (!row) return {};  // an unknown type leaves the indentation alone on its line
  const KindCreation& c = row->Creation;
  std::string line = CodeCommandOf(*row) + FormatPositionArgs(o);
  bool splits = false;
  for (CreateArg arg : c.Args) {
    line += ", " + argText(o, arg);
    splits = splits || arg == CreateArg::Children;
  }
  switch (c.Flags) {
    case FlagWay::Comma: line += flagPart(o, ","); break;
    case FlagWay::CommaBlank: line += flagPart(o, ", "); break;
    case FlagWay::NotTaken:
    case FlagWay::Attribute: break;
  }
  line += ")";
  if (c.Flags == FlagWay::Attribute) line += codeGadgetAttribute(o);
  if (c.ToolTip == ToolTipWay::Both) line += codeGadgetToolTip(o);
  if (splits) line += codeSplitterState(o);
  return line;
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
        const std::string sub = ItemsOf(o.Type) == ItemWay::TreeRows ? ", " + Dec(o.Attribute1) : "";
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
