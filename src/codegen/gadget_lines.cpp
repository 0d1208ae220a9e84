#include "codegen/gadget_lines.h"

#include <algorithm>

#include "codegen/flags.h"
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

enum ColourKind { Gtk, Back, Front, Line, TitleBack, TitleFront };
struct ColourField {
  std::string DesignObject::*Field;
  ColourKind Kind;
  const char* GtkState;
};

constexpr ColourField kButtonColours[] = {{&DesignObject::BaseColour, Gtk, "NORMAL"},
                                          {&DesignObject::PrelightColour, Gtk, "PRELIGHT"},
                                          {&DesignObject::ActiveColour, Gtk, "ACTIVE"}};
constexpr ColourField kCalendarColours[] = {{&DesignObject::BaseColour, Back, nullptr},
                                            {&DesignObject::ActiveColour, TitleBack, nullptr},
                                            {&DesignObject::ForegroundTextColour, Front, nullptr},
                                            {&DesignObject::BackgroundTextColour, TitleFront, nullptr}};
constexpr ColourField kBackOnly[] = {{&DesignObject::BaseColour, Back, nullptr}};
constexpr ColourField kBackFront[] = {{&DesignObject::BaseColour, Back, nullptr},
                                      {&DesignObject::ForegroundTextColour, Front, nullptr}};
constexpr ColourField kExplorerColours[] = {{&DesignObject::BaseColour, Back, nullptr},
                                            {&DesignObject::ForegroundColour, Line, nullptr},
                                            {&DesignObject::ForegroundTextColour, Front, nullptr}};
constexpr ColourField kTreeColours[] = {{&DesignObject::BaseColour, Back, nullptr},
                                        {&DesignObject::BackgroundTextColour, Front, nullptr}};

struct ColourFields {
  const ColourField* Fields = nullptr;
  int Count = 0;
};
template <std::size_t N>
constexpr ColourFields fields(const ColourField (&f)[N]) {
  return {f, static_cast<int>(N)};
}

ColourFields colourFieldsFor(int64_t type) {
  switch (type) {
    case pb::PB_GadgetType_Button:
    case pb::PB_GadgetType_ButtonImage: return fields(kButtonColours);
    case pb::PB_GadgetType_Calendar:
    case pb::PB_GadgetType_Date: return fields(kCalendarColours);
    case pb::PB_GadgetType_Container:
    case pb::PB_GadgetType_ScrollArea: return fields(kBackOnly);
    case pb::PB_GadgetType_Editor:
    case pb::PB_GadgetType_ListView:
    case pb::PB_GadgetType_Spin:
    case pb::PB_GadgetType_String:
    case pb::PB_GadgetType_Text: return fields(kBackFront);
    case pb::PB_GadgetType_ExplorerList:
    case pb::PB_GadgetType_ExplorerTree:
    case pb::PB_GadgetType_ListIcon: return fields(kExplorerColours);
    case pb::PB_GadgetType_Tree: return fields(kTreeColours);
    default: return {};
  }
}

const char* colourName(ColourKind k) {
  switch (k) {
    case Back: return "BackColor";
    case Front: return "FrontColor";
    case Line: return "LineColor";
    case TitleBack: return "TitleBackColor";
    case TitleFront: return "TitleFrontColor";
    default: return "";
  }
}

void colourLines(const DesignObject& o, CodeList& out) {
  const ColourFields cf = colourFieldsFor(o.Type);
  for (int i = 0; i < cf.Count; ++i) {
    const ColourField& f = cf.Fields[i];
    const std::string& colour = o.*(f.Field);
    if (!IsColourText(colour)) continue;
    if (f.Kind == Gtk) {
      out.push_back("        gdk_color_parse_(" + StringLiteral("#" + colour) + ", @color)");
      out.push_back("        gtk_widget_modify_bg_(GadgetID(#" + o.Name + "), #GTK_STATE_" + f.GtkState + ", @color)");
    } else {
      out.push_back("        SetGadgetColor(#" + o.Name + ", #PB_Gadget_" + colourName(f.Kind) + ", SwapBR($" + colour +
                    "))");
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

bool opensGadgetList(int64_t type) {
  return type == pb::PB_GadgetType_Container || type == pb::PB_GadgetType_Panel || type == pb::PB_GadgetType_ScrollArea;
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
  if (opensGadgetList(o.Type)) openLists.push_back(o.Level);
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
