// Gadget creation lines: one row per gadget kind, and the lists that nest.
#include <gtest/gtest.h>

#include "codegen_support.h"

namespace {

struct KindRow {
  int64_t type;
  int64_t flags;
  std::vector<std::string> lines;    // creation line and the lines joined to it
  std::vector<std::string> colours;  // "gtk" or "ColourName:n" with n the colour field (1..6)
  bool closesList;
};

const char* kColourValue[] = {"", "B00001", "B00002", "B00003", "B00004", "B00005", "B00006"};

const KindRow kKindRows[] = {
    {1,
     1,
     {"      ButtonGadget(#G, 1, 2, 30, 40, \"T\", #PB_Button_Right )", "        GadgetToolTip(#G, \"Tip\")"},
     {"gtk"},
     false},
    {19,
     4,
     {"      ButtonImageGadget(#G, 1, 2, 30, 40, CatchImage(#G_5, ?G_5), #PB_Button_Toggle )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {"gtk"},
     false},
    {20,
     1,
     {"      CalendarGadget(#G, 1, 2, 30, 40, Date(),  #PB_Calendar_Borderless )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "TitleBackColor:3", "FrontColor:5", "TitleFrontColor:6"},
     false},
    {33,
     1,
     {"      CanvasGadget(#G, 1, 2, 30, 40,  #PB_Canvas_Border )", "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {4,
     1,
     {"      CheckBoxGadget(#G, 1, 2, 30, 40, \"T\", #PB_CheckBox_Right )", "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {8, 1, {"      ComboBoxGadget(#G, 1, 2, 30, 40,  #PB_ComboBox_Editable )"}, {}, false},
    {11,
     1,
     {"      ContainerGadget(#G, 1, 2, 30, 40,  #PB_Container_Flat )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1"},
     true},
    {21,
     1,
     {"      DateGadget(#G, 1, 2, 30, 40, \"%dd\", Date(),  #PB_Date_UpDown )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "TitleBackColor:3", "FrontColor:5", "TitleFrontColor:6"},
     false},
    {22,
     1,
     {"      EditorGadget(#G, 1, 2, 30, 40)", "        SetGadgetAttribute(#G,  #PB_Editor_ReadOnly , 1)",
      "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "FrontColor:5"},
     false},
    {25, 1, {"      ExplorerComboGadget(#G, 1, 2, 30, 40, \"/home/\", #PB_Explorer_NoMyDocuments )"}, {}, false},
    {23,
     16,
     {"      ExplorerListGadget(#G, 1, 2, 30, 40, \"/home/\", #PB_Explorer_BorderLess )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "LineColor:4", "FrontColor:5"},
     false},
    {24,
     16384,
     {"      ExplorerTreeGadget(#G, 1, 2, 30, 40, \"/home/\", #PB_Explorer_NoLines )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "LineColor:4", "FrontColor:5"},
     false},
    {7, 0, {"      FrameGadget(#G, 1, 2, 30, 40, \"T\")"}, {}, false},
    {10,
     1,
     {"      HyperLinkGadget(#G, 1, 2, 30, 40, \"T\", SwapBR($B00005),  #PB_HyperLink_Underline )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {9,
     1,
     {"      ImageGadget(#G, 1, 2, 30, 40, CatchImage(#G_5, ?G_5), #PB_Image_Border )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {13, 0, {"      IPAddressGadget(#G, 1, 2, 30, 40)", "        GadgetToolTip(#G, \"Tip\")"}, {}, false},
    {12,
     4,
     {"      ListIconGadget(#G, 1, 2, 30, 40, \"T\", 11,  #PB_ListIcon_GridLines )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "LineColor:4", "FrontColor:5"},
     false},
    {6,
     1,
     {"      ListViewGadget(#G, 1, 2, 30, 40,  #PB_ListView_Multiselect )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "FrontColor:5"},
     false},
    {34,
     4,
     {"      OpenGLGadget(#G, 1, 2, 30, 40,  #PB_OpenGL_Keyboard )", "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {5, 0, {"      OptionGadget(#G, 1, 2, 30, 40, \"T\")", "        GadgetToolTip(#G, \"Tip\")"}, {}, false},
    {28, 0, {"      PanelGadget(#G, 1, 2, 30, 40)", "        GadgetToolTip(#G, \"Tip\")"}, {}, true},
    {14,
     1,
     {"      ProgressBarGadget(#G, 1, 2, 30, 40, 1, 9,  #PB_ProgressBar_Vertical )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {31, 0, {"      ScintillaGadget(#G, 1, 2, 30, 40, 0)"}, {}, false},
    {16, 1, {"      ScrollAreaGadget(#G, 1, 2, 30, 40, 11, 12, 13,  #PB_ScrollArea_Flat )"}, {"BackColor:1"}, true},
    {15,
     1,
     {"      ScrollBarGadget(#G, 1, 2, 30, 40, 1, 9, 3,  #PB_ScrollBar_Vertical )",
      "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {26,
     8,
     {"      SpinGadget(#G, 1, 2, 30, 40, 1, 9,  #PB_Spin_Numeric )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "FrontColor:5"},
     false},
    {29,
     2,
     {"      SplitterGadget(#G, 1, 2, 30, 40, #A, #B,  #PB_Splitter_Separator )", "        GadgetToolTip(#G, \"Tip\")",
      "        SetGadgetState(#G, 12)"},
     {},
     false},
    {2,
     1,
     {"      StringGadget(#G, 1, 2, 30, 40, \"T\", #PB_String_Password )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "FrontColor:5"},
     false},
    {3,
     2,
     {"      TextGadget(#G, 1, 2, 30, 40, \"T\", #PB_Text_Center )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "FrontColor:5"},
     false},
    {17,
     1,
     {"      TrackBarGadget(#G, 1, 2, 30, 40, 1, 9,  #PB_TrackBar_Ticks )", "        GadgetToolTip(#G, \"Tip\")"},
     {},
     false},
    {27,
     1,
     {"      TreeGadget(#G, 1, 2, 30, 40,  #PB_Tree_NoLines )", "        GadgetToolTip(#G, \"Tip\")"},
     {"BackColor:1", "FrontColor:6"},
     false},
    {18, 0, {"      WebGadget(#G, 1, 2, 30, 40, \"T\")"}, {}, false},
};

// Every field a creation line can read, set to a value of its own.
DesignObject& fullGadget(TestProject& p, int64_t type, int64_t flags) {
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

std::vector<std::string> expectedLines(const KindRow& row) {
  std::vector<std::string> want = row.lines;
  for (const std::string& c : row.colours) {
    if (c == "gtk") {
      const char* states[] = {"NORMAL", "PRELIGHT", "ACTIVE"};
      for (int i = 0; i < 3; ++i) {
        want.push_back(std::string("        gdk_color_parse_(\"#") + kColourValue[i + 1] + "\", @color)");
        want.push_back(std::string("        gtk_widget_modify_bg_(GadgetID(#G), #GTK_STATE_") + states[i] +
                       ", @color)");
      }
      continue;
    }
    const std::string name = c.substr(0, c.find(':'));
    const int field = std::stoi(c.substr(c.find(':') + 1));
    want.push_back("        SetGadgetColor(#G, #PB_Gadget_" + name + ", SwapBR($" + kColourValue[field] + "))");
  }
  want.push_back("        DisableGadget(#G, 1)");
  want.push_back("        HideGadget(#G, 1)");
  if (row.closesList) want.push_back("      CloseGadgetList()");
  return want;
}

}  // namespace

TEST(GadgetLines, EveryKindWritesItsCreationTooltipColoursAndState) {
  ASSERT_EQ(std::size(kKindRows), 32u);
  for (const KindRow& row : kKindRows) {
    TestProject p;
    p.Form("Form_100", 100, 0, 0, 600, 400);
    fullGadget(p, row.type, row.flags);
    EXPECT_EQ(Joined(GadgetSection(p)), Joined(expectedLines(row))) << "gadget type " << row.type;
  }
}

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
  CodeList procs;
  g.AppendOpenProcedures(procs);
  EXPECT_NE(std::find(procs.begin(), procs.end(),
                      "      ButtonGadget(#Button_0, 10, 10, 120, 25, \"Button_0\", #PB_Button_Right )\n"
                      "        GadgetToolTip(#Button_0, \"Start\")"),
            procs.end());
}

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
