// Resize_ procedures: anchor expressions, which gadgets get lines, which
// forms are resizable.
#include <gtest/gtest.h>

#include "codegen/resize.h"
#include "codegen_support.h"

// Each anchor mode is checked on a 100 by 50 gadget at (10, 20) in a 600 by 440 form. Every
// subtracted number is the form size minus a design value: 590 = 600 − 10, 500 = 600 − 100, 420 =
// 440 − 20 and 390 = 440 − 50. So each expression gives back the design value when dx is 600 and
// dy is 440.
TEST(AnchorExpressions, EveryMode) {
  DesignObject g;
  g.Name = "G";
  g.X = 10, g.Y = 20, g.Width = 100, g.Height = 50;
  // Mode −1 yields an empty string. Values outside 0 to 15, here 16 and −5, give the plain design
  // numbers, as mode 0 does. Several modes share one set of expressions; 6, 7, 9, 11, 13, 14 and
  // 15 all scale both width and height.
  const struct {
    int64_t mode;
    const char* args;
  } rows[] = {
      {-1, ""},
      {0, "(#G, 10, 20, 100, 50"},
      {1, "(#G, 10, 20, 100, 50"},
      {2, "(#G, dx - 590, 20, 100, 50"},
      {3, "(#G, 10, 20, dx - 500, 50"},
      {4, "(#G, 10, dy - 420, 100, 50"},
      {5, "(#G, 10, 20, 100, dy - 390"},
      {6, "(#G, 10, 20, dx - 500, dy - 390"},
      {7, "(#G, 10, 20, dx - 500, dy - 390"},
      {8, "(#G, dx - 590, dy - 420, 100, 50"},
      {9, "(#G, 10, 20, dx - 500, dy - 390"},
      {10, "(#G, dx - 590, 20, 100, dy - 390"},
      {11, "(#G, 10, 20, dx - 500, dy - 390"},
      {12, "(#G, 10, dy - 420, dx - 500, 50"},
      {13, "(#G, 10, 20, dx - 500, dy - 390"},
      {14, "(#G, 10, 20, dx - 500, dy - 390"},
      {15, "(#G, 10, 20, dx - 500, dy - 390"},
      {16, "(#G, 10, 20, 100, 50"},
      {-5, "(#G, 10, 20, 100, 50"},
  };
  for (const auto& row : rows) {
    g.Anchor = row.mode;
    EXPECT_EQ(FormatResizeArgs(g, 600, 440), row.args) << "mode " << row.mode;
  }
  // Past the right edge the distance is negative and written as it is.
  g.X = 630;
  // With X at 630 the distance is 600 − 630 = −30, and the sign goes into the expression
  // unchanged.
  g.Anchor = 2;
  EXPECT_EQ(FormatResizeArgs(g, 600, 440), "(#G, dx - -30, 20, 100, 50");
}

// Membership goes by whole "+#Name" entries. "#Form_1" does not match inside "+#Form_10", nor the
// reverse, and the name must carry its "#". An empty list or an empty name never matches.
TEST(ResizeForms, ExactConstantsOnly) {
  EXPECT_TRUE(IsResizeForm("+#Form_10", "#Form_10"));
  EXPECT_FALSE(IsResizeForm("+#Form_10", "#Form_1"));
  EXPECT_FALSE(IsResizeForm("+#Form_1", "#Form_10"));
  EXPECT_TRUE(IsResizeForm("+#Form_100+#Form_2", "#Form_2"));
  EXPECT_TRUE(IsResizeForm("+#Form_100+#Form_2", "#Form_100"));
  EXPECT_FALSE(IsResizeForm("+#Form_100+#Form_2", "Form_100"));
  EXPECT_FALSE(IsResizeForm("", "#Form_1"));
  EXPECT_FALSE(IsResizeForm("+#Form_1", ""));
}

namespace {
// Runs only the resize step of a generator built with default options and target, so each test
// sees just the Resize_ procedures and their calls.
CodeList resizeProcedures(const TestProject& p) {
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  CodeList out;
  g.AppendResizeProcedures(out);
  return out;
}
}  // namespace

// Form flag 2 makes a form resizable here: Form_10 has 4 | 2 and gets a procedure, while Form_1
// has only 4. Button_0, with anchor mode 2, gets dx - 590 (600 − 10), and Button_1 keeps its
// numbers. dx and dy are read again before each gadget line.
TEST(ResizeProcedures, PartExampleAndTheFormWhoseNameIsAPrefix) {
  TestProject p;
  p.Form("Form_1", 101, 0, 0, 300, 200, 4);  // not resizable, though "Form_1" is inside "+#Form_10"
  p.Form("Form_10", 100, 380, 100, 600, 440, 4 | 2);
  p.Gadget(1, "Button_0", 300, 100, 1, 10, 10, 120, 25).Anchor = 2;
  p.Gadget(1, "Button_1", 301, 100, 1, 10, 40, 120, 25);
  EXPECT_EQ(Joined(resizeProcedures(p)),
            "Procedure Resize_Form_10()\n"
            "\n"
            "  Protected dx.i, dy.i\n"
            "  dx.i = WindowWidth(#Form_10)\n"
            "  dy.i = WindowHeight(#Form_10)\n"
            "    ResizeGadget(#Button_0, dx - 590, 10, 120, 25)\n"
            "  dx.i = WindowWidth(#Form_10)\n"
            "  dy.i = WindowHeight(#Form_10)\n"
            "    ResizeGadget(#Button_1, 10, 40, 120, 25)\n"
            "\n"
            "EndProcedure\n"
            "\n"
            "Resize_Form_10()\n"
            "\n");
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  EXPECT_EQ(g.ResizeForms(), "+#Form_10");
  CodeList loop;
  g.AppendEventLoop(loop);
  // The event loop calls the resizable form's procedure exactly once and never the other form's.
  EXPECT_EQ(std::count(loop.begin(), loop.end(), "        Resize_Form_1()"), 0);
  EXPECT_EQ(std::count(loop.begin(), loop.end(), "        Resize_Form_10()"), 1);
}

// Nested gadgets measure against their container. Container_0 (400 by 300, mode 15) on the 600 by
// 440 form gives dx - 200 and dy - 140. Container_1 inside it gives dx - 200 from 400 − 200, and
// String_0 inside Container_1 gives dx - 100 from 200 − 100.
TEST(ResizeProcedures, NestedGadgetsFollowTheirContainerAndSplitterChildrenAreLeftOut) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 440, 2);
  p.Gadget(11, "Container_0", 300, 100, 1, 10, 10, 400, 300).Anchor = 15;
  p.Gadget(11, "Container_1", 301, 300, 2, 10, 10, 200, 150).Anchor = 3;
  p.Gadget(2, "String_0", 302, 301, 3, 5, 5, 100, 25).Anchor = 3;
  p.Gadget(2, "String_1", 303, 100, 1, 0, 0, 10, 10);  // splitter children, listed before the splitter
  p.Gadget(2, "String_2", 304, 100, 1, 0, 0, 10, 10);
  auto& s = p.Gadget(29, "Splitter_0", 305, 100, 1, 420, 10, 100, 100);
  s.Child1 = 303, s.Child2 = 304;
  p.Gadget(3, "Text_0", 306, 100, 1, 420, 200, 100, 25).Anchor = -1;  // stored -1: left out
  const std::string body = Joined(resizeProcedures(p));
  EXPECT_NE(body.find("  dx.i = GadgetWidth(#Container_1)\n"
                      "  dy.i = GadgetHeight(#Container_1)\n"
                      "    ResizeGadget(#String_0, 5, 5, dx - 100, 25)\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("  dx.i = GadgetWidth(#Container_0)\n"
                      "  dy.i = GadgetHeight(#Container_0)\n"
                      "    ResizeGadget(#Container_1, 10, 10, dx - 200, 150)\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("    ResizeGadget(#Container_0, 10, 10, dx - 200, dy - 140)\n"), std::string::npos);
  EXPECT_NE(body.find("    ResizeGadget(#Splitter_0, 420, 10, 100, 100)\n"), std::string::npos);
  EXPECT_EQ(body.find("String_1"), std::string::npos);
  EXPECT_EQ(body.find("String_2"), std::string::npos);
  EXPECT_EQ(body.find("Text_0"), std::string::npos);
  // Nothing is written into the records.
  for (const DesignObject& r : p.Objects) {
    if (r.Name == "String_1") {
      EXPECT_EQ(r.Anchor, 0);
    }
  }
}

// Flag 4 alone does not make the form resizable, so no procedure and no call are produced.
TEST(ResizeProcedures, NoneWithoutResizableForm) {
  TestProject p;
  p.Form("Form_100", 100, 0, 0, 600, 440, 4);
  p.Gadget(1, "Button_0", 300, 100, 1, 10, 10, 120, 25);
  EXPECT_TRUE(resizeProcedures(p).empty());
}
