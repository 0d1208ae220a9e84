// The head of a generated program and the event loop: sections that appear
// only under their conditions, sorting, decoders, determinism.
#include <gtest/gtest.h>

#include <algorithm>

#include "codegen_support.h"

namespace {

// Builds a generator over the project and appends only the header section.
CodeList head(const TestProject& p, const CodeOptions& o = CodeOptions{}, const CodeTarget& t = CodeTarget{}) {
  CodeGenerator g(p.View(), o, t, BoxTexts());
  CodeList out;
  g.AppendHeader(out);
  return out;
}

// Appends only the event loop, with default options and target.
CodeList loop(const TestProject& p) {
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  CodeList out;
  g.AppendEventLoop(out);
  return out;
}

// Matches whole lines only, not substrings.
bool has(const CodeList& l, const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); }

// The lines from `from` up to, not including, `to`.
std::vector<std::string> between(const CodeList& l, const std::string& from, const std::string& to) {
  // If `from` is absent the result is empty. `to` is looked for only after `from`, and if it is
  // absent the range runs to the end.
  auto a = std::find(l.begin(), l.end(), from);
  auto b = std::find(a, l.end(), to);
  return {a, b};
}

// A form Form_100 with one button Button_0.
struct FormWithButton : TestProject {
  // Level 1 under form number 100, so the button is a direct child of the form.
  FormWithButton() {
    Form("Form_100", 100, 0, 0, 600, 400);
    Gadget(1, "Button_0", 300, 100, 1, 10, 10, 120, 25);
  }
};

}  // namespace

// 25 lines: a banner of 7, then 18 of enumeration and the SwapBR procedure. The banner's first and
// last lines are "; " plus 81 stars, every banner line is 83 characters, and the five inner lines
// end in a star.
TEST(CodeHead, SmallestProjectWithoutOptions) {
  const CodeList h = head(FormWithButton(), CodeOptions{}, CodeTarget{"/x/gui.pbi", "", ""});
  ASSERT_EQ(h.size(), 7u + 1 + 9 + 1 + 7);
  for (int i : {0, 6}) EXPECT_EQ(h[i], "; " + std::string(81, '*'));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(h[i].size(), 83u) << i;
    if (i > 0 && i < 6) {
      EXPECT_EQ(h[i].back(), '*');
    }
  }
  // The version line is padded with 49 spaces so it also reaches 83 characters.
  EXPECT_EQ(h[1], "; *               Velmora V 1.2.0" + std::string(49, ' ') + "*");
  const std::vector<std::string> rest(h.begin() + 7, h.end());
  EXPECT_EQ(Joined(rest),
            "\n;- Enumeration Velmora\nEnumeration\n; Windows\n  #Form_100\n; Gadget\n  #Button_0\nEndEnumeration\n"
            ";- Enumeration Velmora finished\n\n\nProcedure SwapBR(Color)\n  !mov eax, [p.v_Color]\n  !bswap eax\n"
            "  !ror eax, 8\n  ProcedureReturn\nEndProcedure\n\n");
}

// The GTK section needs the output path to end in exactly lower-case ".pb", or the second target
// field to be set as here. With EnableExplicit its marker moves to index 10, after
// "EnableExplicit" and a blank line, and the colour variable is declared "Global".
TEST(CodeHead, GtkSectionOnlyForExactPbExtension) {
  const FormWithButton p;
  EXPECT_TRUE(has(head(p, {}, {"/x/gui.pb", "", ""}), ";-GTK Section"));
  EXPECT_FALSE(has(head(p, {}, {"/x/gui.PB", "", ""}), ";-GTK Section"));
  EXPECT_FALSE(has(head(p, {}, {"/x/gui.pbi", "", ""}), ";-GTK Section"));
  EXPECT_TRUE(has(head(p, {}, {"/x/gui.pbi", "/p/Velview.pb", ""}), ";-GTK Section"));
  CodeOptions explicitOn;
  explicitOn.EnableExplicitOption = "1";
  const CodeList h = head(p, explicitOn, {"/x/gui.pb", "", ""});
  EXPECT_EQ(h[8], "EnableExplicit");
  EXPECT_EQ(h[9], "");
  EXPECT_EQ(h[10], ";-GTK Section");
  EXPECT_TRUE(has(h, "  Global color.GdkColor"));
  EXPECT_TRUE(has(h, "  ImportC \"\""));
  EXPECT_TRUE(has(h,
                  "    gtk_text_buffer_create_tag_(*buffer.GtkTextBuffer,tag_name.p-Ascii,first_property_name."
                  "p-ascii,tag_value.p-Ascii ,null=0) As \"gtk_text_buffer_create_tag\""));
  EXPECT_TRUE(has(head(p, {}, {"/x/gui.pb", "", ""}), "  color.GdkColor"));
}

// Sorting is by character code, so "Button_10" precedes "Button_2" ('1' < '2'), and upper-case
// "Zed" precedes "aButton".
TEST(CodeHead, ConstantsSortedByCharacterCode) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  p.Gadget(1, "Button_2", 300, 100, 1, 0, 0, 1, 1);
  p.Gadget(1, "aButton", 301, 100, 1, 0, 0, 1, 1);
  p.Gadget(1, "Button_10", 302, 100, 1, 0, 0, 1, 1);
  p.Gadget(1, "Zed", 303, 100, 1, 0, 0, 1, 1);
  EXPECT_EQ(Joined(between(head(p), "; Gadget", "EndEnumeration")),
            "; Gadget\n  #Button_10\n  #Button_2\n  #Zed\n  #aButton\n");
}

// The menu has only a title and the toolbar only an unnamed separator, so neither section nor an
// image section appears. The three status fields share the bar's name, so the status bar constant
// appears once.
TEST(CodeHead, BarSectionsOnlyWithNamedEntries) {
  FormWithButton p;
  p.Bar(p.Menus, BarMenu, "Menu_200", 200, 100);
  auto& title = p.Bar(p.Menus, BarMenuEntry, "", 201, 200);
  title.EntryType = MenuTitle;
  p.Bar(p.ToolBars, BarToolBar, "ToolBar_200", 200, 100);
  p.Bar(p.ToolBars, BarToolButton, "", 201, 200).Text = "()";
  p.Bar(p.StatusBars, BarStatusBar, "StatusBar_200", 200, 100);
  for (int i = 0; i < 3; ++i) p.Bar(p.StatusBars, BarStatusField, "StatusBar_200", 200, 0).FieldIndex = i;
  const CodeList h = head(p);
  EXPECT_FALSE(has(h, "; Menue"));
  EXPECT_FALSE(has(h, "; ToolBar"));
  EXPECT_FALSE(has(h, "; Image"));
  EXPECT_EQ(Joined(between(h, "; StatusBar", "EndEnumeration")), "; StatusBar\n  #StatusBar_200\n");
  // Without menu items no form gets a menu block, even with a menu title.
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  CodeList procs;
  g.AppendOpenProcedures(procs);
  EXPECT_FALSE(has(procs, "    ; Menueliste"));
  EXPECT_FALSE(has(procs, "    ; ToolBar"));
  EXPECT_TRUE(has(procs, "    ; StatusBar"));
}

// Each decoder is written once, in the order its first file appears. The PNG icon comes first,
// then a.jpg. d.JPG and e.jpeg share the JPEG decoder, then comes the TIF. Data labels join gadget
// name and image number, as in Image_0_60, and ImageDirectory prefixes each file.
TEST(CodeHead, DecodersOncePerKindInFileOrder) {
  FormWithButton p;
  const char* files[] = {"a.jpg", "b.png", "c.jpg", "d.JPG", "e.jpeg", "f.tif"};
  int n = 0;
  for (const char* f : files) {
    auto& g = p.Gadget(9, "Image_" + std::to_string(n), 310 + n, 100, 1, 0, 0, 10, 10);
    g.ImageFile = f;
    g.Image = 60 + n++;
  }
  CodeOptions o;
  o.ImageDirectory = "/img/";
  const CodeList h = head(p, o, {"", "", "/img/icon.png"});
  EXPECT_EQ(Joined(between(h, "; Loaded Image Decoder", "")),
            "; Loaded Image Decoder\nUsePNGImageDecoder()\nUseJPEGImageDecoder()\nUseTIFFImageDecoder()\n");
  EXPECT_EQ(Joined(between(h, "DataSection", "  Image_1_61:")),
            "DataSection\n  WindowIcon:\n  IncludeBinary \"/img/icon.png\"\n  Image_0_60:\n"
            "  IncludeBinary \"/img/a.jpg\"\n");
  // Icon without any image: its own data section and one decoder.
  const CodeList iconOnly = head(FormWithButton(), {}, {"", "", "/img/icon.png"});
  // An icon alone still gets a data section and the PNG decoder.
  EXPECT_EQ(Joined(between(iconOnly, "; Included Images", "Procedure AddWindowIcon(WinID, IconID)")),
            "; Included Images\nDataSection\n  WindowIcon:\n  IncludeBinary \"/img/icon.png\"\nEndDataSection\n\n"
            "; Loaded Image Decoder\nUsePNGImageDecoder()\n\n");
}

// Without the option neither fonts nor #GadgetFont appear. With it, the font constants are sorted
// (Font_1 before Font_2), but the LoadFont lines follow the list order, so Font_2 loads first.
TEST(CodeHead, FontsOnlyWithTheGadgetFontOption) {
  FormWithButton p;
  FontEntry& b = *p.Fonts.add();
  b.Kind = 16, b.Name = "Font_2", b.Number = 261, b.FontName = "Serif", b.Size = 9, b.Style = 2;
  FontEntry& a = *p.Fonts.add();
  a.Kind = 16, a.Name = "Font_1", a.Number = 260, a.FontName = "Sans", a.Size = 12, a.Style = 1;
  const CodeList off = head(p);
  EXPECT_FALSE(has(off, "; Font"));
  EXPECT_FALSE(has(off, "  #GadgetFont"));
  CodeOptions on;
  on.UseGadgetFont = "1";
  on.GadgetFontName = "DejaVu Sans";
  on.GadgetFontSize = "10";
  on.GadgetFontStyle = 1;
  const CodeList h = head(p, on);
  EXPECT_EQ(Joined(between(h, "; Font", "EndEnumeration")),
            "; Font\n  #Font_1\n  #Font_2\n; Basic Font for Gadgets!\n  #GadgetFont\n");
  EXPECT_EQ(Joined(between(h, "; Font to use for all gadgets in program, except where another font is used explicitly",
                           "Procedure SwapBR(Color)")),
            "; Font to use for all gadgets in program, except where another font is used explicitly\n"
            "If LoadFont(#GadgetFont, \"DejaVu Sans\", 10, 1)\n  If IsFont(#GadgetFont)\n"
            "    SetGadgetFont(#PB_Default, FontID(#GadgetFont))\n  EndIf\nEndIf\n\n; Additional Fonts\n"
            "If LoadFont(#Font_2, \"Serif\", 9, 2) : EndIf\nIf LoadFont(#Font_1, \"Sans\", 12, 1) : EndIf\n\n\n");
}

// Two Scintilla gadgets give one InitScintilla(), second to last before a blank line. A form
// background image adds the helper procedure and a constant from the form name and image number,
// #Form_100_59.
TEST(CodeHead, ScintillaAndBackgroundHelpers) {
  FormWithButton p;
  EXPECT_FALSE(has(head(p), "InitScintilla()"));
  EXPECT_FALSE(has(head(p), "CompilerIf #PB_Compiler_OS = #PB_OS_Linux"));
  p.Gadget(31, "Scintilla_0", 301, 100, 1, 0, 0, 10, 10);
  p.Gadget(31, "Scintilla_1", 302, 100, 1, 0, 0, 10, 10);
  for (DesignObject& r : p.Objects)
    if (r.Kind == KindForm) r.ImageFile = "back.png", r.Image = 59;
  const CodeList h = head(p);
  EXPECT_EQ(std::count(h.begin(), h.end(), "InitScintilla()"), 1);
  EXPECT_EQ(h.back(), "");
  EXPECT_EQ(h[h.size() - 2], "InitScintilla()");
  EXPECT_TRUE(has(h, "  Procedure SetWindowBackGroundImage(hWnd, hImage)"));
  EXPECT_TRUE(has(h, "  #Form_100_59"));
}

// Each gadget gets an empty If branch and each form a close branch that closes it and breaks. The
// separator before the gadget case has 69 pluses, and the others have 71.
TEST(EventLoop, GadgetCaseAndCloseCaseOfOneForm) {
  const CodeList l = loop(FormWithButton());
  const std::string plusA = "; " + std::string(71, '+'), plusB = "; " + std::string(69, '+');
  EXPECT_EQ(Joined(l),
            "\nDefine.i Event, EventWindow, EventGadget, EventType, EventMenu\n;- Event Schleife\nRepeat\n"
            "  Event = WaitWindowEvent()\n  Select Event\n" +
                plusB +
                "\n    Case #PB_Event_Gadget\n      EventGadget = EventGadget()\n      ; Gadget\n"
                "      If EventGadget = #Button_0\n      EndIf ; End EventGadget\n" +
                plusA +
                "\n    ; Window\n    Case #PB_Event_CloseWindow\n      EventWindow = EventWindow()\n"
                "      If EventWindow = #Form_100\n        CloseWindow(#Form_100)\n        Break\n"
                "      EndIf ; End EventWindow\n" +
                plusA + "\n  EndSelect\nForever\nEnd\n");
}

// A named tool button with no menu items gives a menu case holding only a toolbar block. There is
// no gadget case and no minus separator. The second form is an ElseIf branch, and only one Break
// line appears in all.
TEST(EventLoop, ToolBarWithoutMenuItemsAndTwoForms) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  p.Form("Form_101", 101, 0, 0, 600, 400);
  p.Bar(p.ToolBars, BarToolBar, "ToolBar_200", 200, 100);
  p.Bar(p.ToolBars, BarToolButton, "TB200Item_201", 201, 200);
  const CodeList l = loop(p);
  EXPECT_EQ(Joined(between(l, "    Case #PB_Event_Menu", "; " + std::string(71, '+'))),
            "    Case #PB_Event_Menu\n      EventMenu = EventMenu()\n      ; ToolBar\n"
            "      If EventMenu = #TB200Item_201\n      EndIf ; End EventToolBar\n");
  EXPECT_FALSE(has(l, "      EndIf ; End EventMenu"));
  EXPECT_FALSE(has(l, "    Case #PB_Event_Gadget"));
  EXPECT_FALSE(has(l, "; " + std::string(71, '-')));
  EXPECT_EQ(std::count(l.begin(), l.end(), "        Break"), 1);
  EXPECT_TRUE(has(l, "      ElseIf EventWindow = #Form_101"));
}

// With no forms, "If #False" keeps the If/EndIf block well formed.
TEST(EventLoop, ProjectWithoutFormsStaysValid) {
  const CodeList l = loop(TestProject{});
  EXPECT_EQ(Joined(between(l, "    Case #PB_Event_CloseWindow", "; " + std::string(71, '+'))),
            "    Case #PB_Event_CloseWindow\n      EventWindow = EventWindow()\n      If #False\n"
            "      EndIf ; End EventWindow\n");
}

// A form without gadgets still gives a full program, with NoGadgets set and no gadget enumeration
// or gadget list.
TEST(Generation, NoGadgetsIsReportedNotAsked) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 400);
  const GeneratedProgram g = GenerateProgram(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  EXPECT_TRUE(g.NoGadgets);
  EXPECT_TRUE(ProjectHasNoGadgets(p.View()));
  EXPECT_FALSE(has(g.Lines, "; Gadget"));
  EXPECT_FALSE(has(g.Lines, "    ; Gadgetliste"));
  // The procedure of a form without bars in a project without gadgets.
  EXPECT_EQ(Joined(between(g.Lines, "Procedure Open_Form_100()", ";-> Add second block of manual code after here")),
            "Procedure Open_Form_100()\n  OpenWindow(#Form_100, 0, 0, 600, 400, \"Form_100\")\n\n\nEndProcedure\n\n"
            "Open_Form_100()\n\n");
  EXPECT_FALSE(GenerateProgram(FormWithButton().View(), {}, {}, BoxTexts()).NoGadgets);
}

// Anchors, nesting, a second form and an icon are included, so any unordered step would show as a
// byte difference.
TEST(Generation, TwoRunsGiveTheSameBytes) {
  FormWithButton p;
  p.Form("Form_101", 101, 0, 0, 300, 200, 2);
  p.Gadget(11, "Container_0", 301, 101, 1, 0, 0, 100, 100).Anchor = 15;
  p.Gadget(2, "String_0", 302, 301, 2, 0, 0, 50, 20).Anchor = 3;
  const CodeTarget t{"/x/a.pb", "", "/i/icon.png"};
  const std::string first = JoinCodeLines(GenerateProgram(p.View(), {}, t, BoxTexts()).Lines);
  const std::string second = JoinCodeLines(GenerateProgram(p.View(), {}, t, BoxTexts()).Lines);
  EXPECT_EQ(first, second);
}

// A separator has no constant: its tooltip (a line naming "#" alone would
// not compile) is left out.
TEST(OpenProcedures, ToolBarWithoutMenuAndASeparatorWithTooltip) {
  // The separator, named "" with Text "()", becomes ToolBarSeparator(). The toggle with Image "3"
  // and Flags 1 becomes a standard button with $1.
  FormWithButton p;
  p.Bar(p.ToolBars, BarToolBar, "ToolBar_200", 200, 100);
  auto& sep = p.Bar(p.ToolBars, BarToolButton, "", 201, 200);
  sep.Text = "()";
  sep.ToolTip = "gap";
  auto& toggle = p.Bar(p.ToolBars, BarToolButton, "TB200Item_202", 202, 200);
  toggle.Image = "3";
  toggle.Flags = 1;
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  CodeList procs;
  g.AppendOpenProcedures(procs);
  EXPECT_EQ(Joined(between(procs, "Procedure Open_Form_100()", "EndProcedure")),
            "Procedure Open_Form_100()\n  OpenWindow(#Form_100, 0, 0, 600, 400, \"Form_100\")\n    ; ToolBar\n"
            "    If CreateToolBar(#ToolBar_200, WindowID(#Form_100))\n      ToolBarSeparator()\n"
            "      ToolBarStandardButton(#TB200Item_202, 3, $1)\n"
            "    EndIf\n    ; Gadgetliste\n      ButtonGadget(#Button_0, 10, 10, 120, 25, \"Button_0\")\n\n");
}
