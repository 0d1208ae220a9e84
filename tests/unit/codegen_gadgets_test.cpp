// Gadget creation lines: one row per gadget kind, and the lists that nest.
#include <gtest/gtest.h>

#include "codegen_support.h"
#include "model/gadgetkinds.h"

namespace {

// Index 0 is empty and indices 1 to 6 go to the six colour fields in fullGadget's order.
// expectedLines reads a colour use's Slot + 1, so slot 0 gives BaseColour's "B00001".
const char* kColourValue[] = {"", "B00001", "B00002", "B00003", "B00004", "B00005", "B00006"};

// Every field a creation line can read, set to a value of its own.
DesignObject& fullGadget(TestProject& p, int64_t type, int64_t flags) {
  // The arguments are type, name, number, parent, level, x, y, width, height and flags. This gives
  // name G, number 300 under form 100 at level 1, and the "(#G, 1, 2, 30, 40" that opens each
  // expected creation line.
  DesignObject& g = p.Gadget(type, "G", 300, 100, 1, 1, 2, 30, 40, flags);
  g.Text = "T";
  g.ToolTip = "Tip";
  g.BaseColour = kColourValue[1];
  g.PrelightColour = kColourValue[2];
  g.ActiveColour = kColourValue[3];
  g.ForegroundColour = kColourValue[4];
  g.ForegroundTextColour = kColourValue[5];
  g.BackgroundTextColour = kColourValue[6];
  g.Disabled = 1;
  g.Hidden = 1;
  g.Min = 1, g.Max = 9, g.PageLength = 3;
  g.Attribute1 = 11, g.Attribute2 = 12, g.Attribute3 = 13;
  g.Mask = "%dd";
  g.Path = "/home/";
  g.Image = 5;
  g.Child1Name = "#A";
  g.Child2Name = "#B";
  return g;
}

// What each sort of creation argument writes for fullGadget's values. A
// new sort of argument does not build until it is written here too.
std::string argumentText(CreateArg arg) {
  // The switch has no default, so a new CreateArg value draws a switch warning here. The "?" after
  // it is reached only for a value outside the enumerators. Text and Address both write
  // fullGadget's Text "T". Image joins the name G and Image 5 into "#G_5" and "?G_5".
  switch (arg) {
    case CreateArg::Text:
    case CreateArg::Address: return "\"T\"";
    case CreateArg::Path: return "\"/home/\"";
    case CreateArg::Mask: return "\"%dd\"";
    case CreateArg::Now: return "Date()";
    case CreateArg::Image: return "CatchImage(#G_5, ?G_5)";
    case CreateArg::LinkColour: return "SwapBR($B00005)";
    case CreateArg::Min: return "1";
    case CreateArg::Max: return "9";
    case CreateArg::PageLength: return "3";
    case CreateArg::Attribute1: return "11";
    case CreateArg::Attribute2: return "12";
    case CreateArg::Attribute3: return "13";
    case CreateArg::Children: return "#A, #B";
    case CreateArg::NoCallback: return "0";
  }
  return "?";
}

// The first flag of a kind that its record can carry, 0 for none.
const FlagName* firstFlag(const GadgetKindRow& row) {
  // A kind whose creation takes no flag is built with flags 0. Entries of value 0 are skipped
  // because they set no bit and are never written.
  if (row.Creation.Flags == FlagWay::NotTaken) return nullptr;
  for (const FlagName& f : row.FlagList)
    if (f.Value != 0) return &f;
  return nullptr;
}

// The lines a gadget of `row` with fullGadget's values and `flag` gets, as
// the kind table describes it.
std::vector<std::string> expectedLines(const GadgetKindRow& row, const FlagName* flag) {
  const KindCreation& c = row.Creation;
  // The line starts with six spaces, the indent of a gadget at level 1. The creation's own Command
  // is used when set, else the row's.
  std::string line = std::string("      ") + (c.Command ? c.Command : row.Command) + "(#G, 1, 2, 30, 40";
  bool splits = false;
  for (CreateArg arg : c.Args) {
    line += ", " + argumentText(arg);
    // Marks a creation that takes child gadgets. Only then, and only with a flag, is a
    // SetGadgetState line with Attribute2, 12, expected.
    splits = splits || arg == CreateArg::Children;
  }
  // Framed by spaces like FlagTextFor's output.
  const std::string flagText = flag ? std::string(" #PB_") + flag->Name + " " : "";
  // Comma gives ", #PB_X " after the last argument. CommaBlank adds one more space, as in the
  // container's "100,  #PB_Container_Flat " further down.
  if (flag && c.Flags == FlagWay::Comma) line += "," + flagText;
  if (flag && c.Flags == FlagWay::CommaBlank) line += ", " + flagText;
  line += ")";
  std::vector<std::string> want{line};
  // With the Attribute way the flag is not an argument: it is set after creation with value 1.
  if (flag && c.Flags == FlagWay::Attribute) want.push_back("        SetGadgetAttribute(#G, " + flagText + ", 1)");
  // A tooltip line is expected only when the row's tooltip way is Both.
  if (c.ToolTip == ToolTipWay::Both) want.push_back("        GadgetToolTip(#G, \"Tip\")");
  if (splits && flag) want.push_back("        SetGadgetState(#G, 12)");
  // Colour lines follow in the row's order. ButtonState writes a colour parse and a widget
  // background line, GadgetColour one SetGadgetColor through SwapBR, and Creation none here
  // because the colour is already an argument such as LinkColour.
  for (const ColourUse& use : row.Colours) {
    const std::string colour = kColourValue[use.Slot + 1];
    switch (use.Way) {
      case ColourWay::ButtonState:
        want.push_back("        gdk_color_parse_(\"#" + colour + "\", @color)");
        want.push_back(std::string("        gtk_widget_modify_bg_(GadgetID(#G), #GTK_STATE_") + use.Name + ", @color)");
        break;
      case ColourWay::GadgetColour:
        want.push_back(std::string("        SetGadgetColor(#G, #PB_Gadget_") + use.Name + ", SwapBR($" + colour + "))");
        break;
      case ColourWay::Creation: break;  // an argument of the creation line
    }
  }
  // fullGadget sets Disabled and Hidden to 1, so every kind ends with both lines, indented to the
  // child depth of eight spaces.
  want.push_back("        DisableGadget(#G, 1)");
  want.push_back("        HideGadget(#G, 1)");
  // A kind that can hold children opens a gadget list, so it is closed even when nothing was put
  // in it.
  if (row.Children != Holds::Nothing) want.push_back("      CloseGadgetList()");
  return want;
}

}  // namespace

// Every row of the kind table, the rows to come included: its creation line
// with each argument written, no argument left empty, then its flags,
// tooltip, colours and state as the row says.
TEST(GadgetLines, EveryKindWritesItsCreationTooltipColoursAndState) {
  // Guards against the loop below passing with no rows at all.
  ASSERT_FALSE(GadgetKindRows().empty());
  for (const GadgetKindRow& row : GadgetKindRows()) {
    // Names the row's command in every failure inside this pass.
    SCOPED_TRACE(row.Command);
    const FlagName* flag = firstFlag(row);
    TestProject p;
    p.Form("Form_100", 100, 0, 0, 600, 400);
    fullGadget(p, row.Type, flag ? flag->Value : 0);
    const std::vector<std::string> lines = GadgetSection(p);
    ASSERT_FALSE(lines.empty());
    // Each substring would mean an argument written as nothing. Only the creation line is checked,
    // since it is the one that carries arguments.
    for (const char* empty : {", )", ", ,", ",)", "(,"})
      EXPECT_EQ(lines.front().find(empty), std::string::npos) << "an empty argument: " << lines.front();
    // Joining compares the whole section as one string, so a mismatch shows every line.
    EXPECT_EQ(Joined(lines), Joined(expectedLines(row, flag)));
  }
}

// The container with flag 1 shows the double space of CommaBlank. The string gadget at level 2 is
// indented eight spaces, and the list is closed before the list view at level 1. The list view's
// item is indented like a child.
TEST(GadgetLines, PartExampleWithTooltipContainerAndListView) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  p.Gadget(1, "Button_0", 300, 100, 1, 10, 10, 120, 25, 1).ToolTip = "Start";
  p.Gadget(11, "Container_0", 301, 100, 1, 10, 45, 220, 100, 1);
  p.Gadget(2, "String_0", 302, 301, 2, 5, 5, 100, 25).BaseColour = "FFFF00";
  auto& lv = p.Gadget(6, "ListView_0", 303, 100, 1, 240, 10, 200, 200);
  p.Item(lv, 0, "Item0");
  EXPECT_EQ(Joined(GadgetSection(p)),
            "      ButtonGadget(#Button_0, 10, 10, 120, 25, \"Button_0\", #PB_Button_Right )\n"
            "        GadgetToolTip(#Button_0, \"Start\")\n"
            "      ContainerGadget(#Container_0, 10, 45, 220, 100,  #PB_Container_Flat )\n"
            "        StringGadget(#String_0, 5, 5, 100, 25, \"String_0\")\n"
            "        SetGadgetColor(#String_0, #PB_Gadget_BackColor, SwapBR($FFFF00))\n"
            "      CloseGadgetList()\n"
            "      ListViewGadget(#ListView_0, 240, 10, 200, 200)\n"
            "        AddGadgetItem(#ListView_0, 0, \"Item0\", 0)\n");
  // The tooltip travels in the element of its creation line.
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  // AppendOpenProcedures keeps each gadget's block as one element, so the tooltip line is found
  // joined to its creation line by a newline.
  CodeList procs;
  g.AppendOpenProcedures(procs);
  EXPECT_NE(std::find(procs.begin(), procs.end(),
                      "      ButtonGadget(#Button_0, 10, 10, 120, 25, \"Button_0\", #PB_Button_Right )\n"
                      "        GadgetToolTip(#Button_0, \"Start\")"),
            procs.end());
}

// Panel tabs and children interleave in list order. Container_0 under Tab 1 holds Container_1,
// which holds ListView_0. Button_0, listed after Tab 2, is written under Tab 2. Each level indents
// two more spaces, and both containers are closed at eight spaces before Tab 2.
TEST(GadgetLines, RecordsNestedAtAnyDepthAreWrittenUnderTheirOwner) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  auto& panel = p.Gadget(28, "Panel_0", 300, 100, 1, 5, 5, 400, 300);
  p.Item(panel, 0, "Tab 1");
  auto& outer = p.Gadget(11, "Container_0", 301, 300, 3, 5, 5, 300, 200);
  auto& inner = p.Gadget(11, "Container_1", 302, 301, 4, 5, 5, 200, 100);
  auto& list = p.Gadget(6, "ListView_0", 303, 302, 5, 5, 5, 100, 50);
  p.Item(list, 0, "deep");
  p.Item(panel, 1, "Tab 2");
  p.Gadget(1, "Button_0", 304, 300, 3, 5, 5, 100, 25);
  p.Gadget(3, "Text_0", 305, 100, 1, 420, 5, 100, 25);
  (void)outer;
  (void)inner;
  EXPECT_EQ(Joined(GadgetSection(p)),
            "      PanelGadget(#Panel_0, 5, 5, 400, 300)\n"
            "        AddGadgetItem(#Panel_0, 0, \"Tab 1\", 0)\n"
            "          ContainerGadget(#Container_0, 5, 5, 300, 200)\n"
            "            ContainerGadget(#Container_1, 5, 5, 200, 100)\n"
            "              ListViewGadget(#ListView_0, 5, 5, 100, 50)\n"
            "                AddGadgetItem(#ListView_0, 0, \"deep\", 0)\n"
            "        CloseGadgetList()\n"
            "        CloseGadgetList()\n"
            "        AddGadgetItem(#Panel_0, 1, \"Tab 2\", 0)\n"
            "          ButtonGadget(#Button_0, 5, 5, 100, 25, \"Button_0\")\n"
            "      CloseGadgetList()\n"
            "      TextGadget(#Text_0, 420, 5, 100, 25, \"Text_0\")\n");
}

// Button_0's parent is 300, the container, so it is written inside the container even though
// Text_0 is listed first.
TEST(GadgetLines, OwnersListedAfterTheirChildrenStillComeFirst) {
  // A hand-edited list: the container's child stands after a later sibling.
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  p.Gadget(11, "Container_0", 300, 100, 1, 5, 5, 300, 200);
  p.Gadget(3, "Text_0", 301, 100, 1, 320, 5, 100, 25);
  p.Gadget(1, "Button_0", 302, 300, 2, 5, 5, 100, 25);
  EXPECT_EQ(Joined(GadgetSection(p)),
            "      ContainerGadget(#Container_0, 5, 5, 300, 200)\n"
            "        ButtonGadget(#Button_0, 5, 5, 100, 25, \"Button_0\")\n"
            "      CloseGadgetList()\n"
            "      TextGadget(#Text_0, 320, 5, 100, 25, \"Text_0\")\n");
}

// The panel and the container are never closed by a later gadget, so both closes come at the end
// at form-level indent.
TEST(GadgetLines, ListsStillOpenAtTheEndCloseAtFormLevel) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  auto& panel = p.Gadget(28, "Panel_0", 300, 100, 1, 5, 5, 400, 300);
  p.Item(panel, 0, "Tab");
  p.Gadget(11, "Container_0", 301, 300, 3, 5, 5, 300, 200);
  const auto lines = GadgetSection(p);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 1], "      CloseGadgetList()");
  EXPECT_EQ(lines[lines.size() - 2], "      CloseGadgetList()");
}

// A tree item with Attribute1 1 and Image 3 is written as "3, 1". The list icon's Text and
// Attribute1 become its first column's title and width 100. The KindColumn item becomes
// AddGadgetColumn with its own width 80. An image gadget without an image writes 0.
TEST(GadgetLines, ItemsColumnsTreeSublevelAndImages) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  auto& tree = p.Gadget(27, "Tree_0", 300, 100, 1, 0, 0, 100, 100);
  auto& sub = p.Item(tree, 0, "leaf");
  sub.Attribute1 = 1;
  sub.Image = 3;
  auto& li = p.Gadget(12, "ListIcon_0", 301, 100, 1, 0, 0, 100, 100);
  li.Text = "Name";
  li.Attribute1 = 100;
  p.Item(li, 1, "Size", KindColumn).Attribute1 = 80;
  p.Gadget(9, "Image_0", 302, 100, 1, 0, 0, 50, 50);
  EXPECT_EQ(Joined(GadgetSection(p)),
            "      TreeGadget(#Tree_0, 0, 0, 100, 100)\n"
            "        AddGadgetItem(#Tree_0, 0, \"leaf\", 3, 1)\n"
            "      ListIconGadget(#ListIcon_0, 0, 0, 100, 100, \"Name\", 100)\n"
            "        AddGadgetColumn(#ListIcon_0, 1, \"Size\", 80)\n"
            "      ImageGadget(#Image_0, 0, 0, 50, 50, 0)\n");
}

// With Attribute2 30 and splitter height 100, flags 0 resize the two string children to 30 and 100
// - 30 = 70. Flags 1 give both the full 100. These two lines are the last of the section.
TEST(GadgetLines, SplitterChildrenThatAreStringGadgetsGetTheirHeights) {
  for (int64_t flags : {0, 1}) {
    TestProject p;
    p.Form("Form_100", 100, 0, 0, 600, 400);
    p.Gadget(2, "String_0", 300, 100, 1, 0, 0, 100, 25);
    p.Gadget(2, "String_1", 301, 100, 1, 0, 0, 100, 25);
    auto& s = p.Gadget(29, "Splitter_0", 302, 100, 1, 0, 0, 100, 100, flags);
    s.Child1 = 300, s.Child2 = 301, s.Child1Name = "#String_0", s.Child2Name = "#String_1";
    s.Attribute2 = 30;
    const auto lines = GadgetSection(p);
    const std::string h1 = flags ? "100" : "30", h2 = flags ? "100" : "70";
    const std::vector<std::string> tail(lines.end() - 2, lines.end());
    EXPECT_EQ(tail[0], "        ResizeGadget(#String_0, #PB_Ignore, #PB_Ignore, #PB_Ignore, " + h1 + ")");
    EXPECT_EQ(tail[1], "        ResizeGadget(#String_1, #PB_Ignore, #PB_Ignore, #PB_Ignore, " + h2 + ")");
    // Flags 0: no SetGadgetState line joined to the creation line.
    EXPECT_EQ(Joined(lines).find("        SetGadgetState(#Splitter_0, 30)\n") != std::string::npos, flags != 0);
  }
}

// With the option on, Button_0 (font 260, which has an entry) gets a SetGadgetFont line. Button_1
// (font 261, no entry) leaves an empty line after its creation line at index 2. The OpenGL gadget
// gets no font line, so its creation line follows at index 4. With the option off, Button_1's line
// comes right after Button_0's.
TEST(GadgetLines, FontLineOnlyWithTheGadgetFontOptionAndALoadedFont) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  p.Gadget(1, "Button_0", 300, 100, 1, 0, 0, 100, 25).Font = 260;
  p.Gadget(1, "Button_1", 301, 100, 1, 0, 0, 100, 25).Font = 261;  // no font entry
  p.Gadget(34, "OpenGL_0", 302, 100, 1, 0, 0, 100, 100).Font = 260;
  FontEntry& f = *p.Fonts.add();
  f.Kind = 16, f.Name = "Font_1", f.Number = 260, f.FontName = "Sans", f.Size = 12;
  CodeOptions on;
  on.UseGadgetFont = "1";
  // The same project is generated once without the option and once with it.
  for (const CodeOptions& o : {CodeOptions{}, on}) {
    CodeGenerator g(p.View(), o, CodeTarget{}, BoxTexts());
    CodeList procs;
    g.AppendOpenProcedures(procs);
    const auto button0 =
        std::find(procs.begin(), procs.end(), "      ButtonGadget(#Button_0, 0, 0, 100, 25, \"Button_0\")");
    ASSERT_NE(button0, procs.end());
    if (o.UseGadgetFont == "1") {
      EXPECT_EQ(button0[1], "          SetGadgetFont(#Button_0, FontID(#Font_1))");
      EXPECT_EQ(button0[3], "");  // Button_1's font is not loaded: an empty line stands for it
      EXPECT_EQ(button0[4], "      OpenGLGadget(#OpenGL_0, 0, 0, 100, 100)");
    } else {
      EXPECT_EQ(button0[1], "      ButtonGadget(#Button_1, 0, 0, 100, 25, \"Button_1\")");
    }
  }
}

// Flags 8 names no constant in the ExplorerCombo or Editor table, so no trailing comma is written.
// A hyperlink with no colour set writes its link colour as $000000.
TEST(GadgetLines, FlagsThatNameNoConstantLeaveNoDanglingComma) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  p.Gadget(25, "ExplorerCombo_0", 300, 100, 1, 0, 0, 100, 25, 8).Path = "/";
  p.Gadget(22, "Editor_0", 301, 100, 1, 0, 0, 100, 100, 8);
  p.Gadget(10, "HyperLink_0", 302, 100, 1, 0, 0, 100, 25);
  EXPECT_EQ(Joined(GadgetSection(p)),
            "      ExplorerComboGadget(#ExplorerCombo_0, 0, 0, 100, 25, \"/\")\n"
            "      EditorGadget(#Editor_0, 0, 0, 100, 100)\n"
            "      HyperLinkGadget(#HyperLink_0, 0, 0, 100, 25, \"HyperLink_0\", SwapBR($000000))\n");
}
