// The user's own shapes of a code file, updated: each case is a generated
// file of the sample project with the user's code everywhere, one habit of
// the user's, and a change in the designer. Every update ends in one of
// three ways, and each case says which:
//   kept:    every line of the user's is there once, in its order;
//   named:   the lines the update does not write again are named by number
//            and text, and the file as it was is in a numbered backup;
//   refused: the file is left byte for byte, the line named.
// Whatever is written must be a program the structure check accepts, and
// up to date (a second update finds nothing to do).
#include <functional>

#include "codegen/code_file_io.h"
#include "platform/files.h"
#include "program_check.h"
#include "savecode_support.h"

namespace {

using Change = std::function<void(SampleProject&)>;
using Edit = std::function<void(CodeLines&)>;

// Inserts `add` before (or after) the first line that is `anchor`, trimmed.
void put(CodeLines& lines, std::string_view anchor, const std::vector<std::string>& add, bool before = false) {
  // IndexOfLine gives the index of the first line whose trimmed text equals the anchor, or npos; a
  // failed ASSERT here returns from put only, and the calling edit goes on with its next step.
  const std::size_t at = IndexOfLine(lines, anchor);
  ASSERT_NE(at, npos) << anchor;
  // With the anchor at index 5, the new lines start at index 6 by default or at index 5 when
  // before is set; either way they stay in their given order.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before ? at : at + 1), add.begin(), add.end());
}
// Replaces the lines from `first` through `last` (trimmed texts; `last`
// empty: `first` alone) by `by`.
void swap(CodeLines& lines, std::string_view first, const std::vector<std::string>& by, std::string_view last = {},
          std::string_view after = {}) {
  // When `after` is given, the search for `first` starts at that line's index, so the match is the
  // first `first` below `after` rather than the first in the file.
  const std::size_t a = IndexOfLine(lines, first, after.empty() ? 0 : IndexOfLine(lines, after));
  ASSERT_NE(a, npos) << first;
  // `last` is searched from `a` on, so the replaced block ends at the first `last` at or below
  // `first`.
  const std::size_t b = last.empty() ? a : IndexOfLine(lines, last, a);
  ASSERT_NE(b, npos) << last;
  // The erase is inclusive of `b`: with a=10 and b=12 three lines go, and `by` is inserted at 10;
  // an empty `by` just deletes them.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a), lines.begin() + static_cast<std::ptrdiff_t>(b + 1));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), by.begin(), by.end());
}

// Default for ShapeCase::base, and the change of cases whose designer change is none.
void nothing(SampleProject&) {}
// Adds the gadget CheckBox_5; several cases look for its generated branch by that constant's name.
void addCheckBox(SampleProject& p) { p.Gadget(4, "CheckBox_5", 305, 100, 1, 10, 100, 100, 25); }
// Adds the form Form_102, whose branch the cases look for as `ElseIf EventWindow = #Form_102`.
void addForm(SampleProject& p) { p.Form("Form_102", 102, 0, 0, 200, 100, 4); }

// The three ways an update may end, as the header lists them; the test checks each in its own
// branch.
enum class End { Kept, Named, Refused };

// One parameter of the suite: the user's edit to the generated file, the designer change made
// afterwards, and the expected ending with the lines it concerns.
struct ShapeCase {
  const char* name;
  Edit edit;
  Change change;
  End end;
  // kept: the lines that must be there once; named: the texts the notice
  // names; refused: the line named.
  std::vector<std::string> lines;
  // Extra assertions on the written file; they run only when the update wrote it, never after a
  // refusal.
  std::function<void(const CodeLines&)> check = nullptr;
  // Passed to UserCodeFile, so it shapes the project the starting file comes from, unlike
  // `change`, which runs after the edit.
  Change base = nothing;
  // Every mode listed runs the whole case again from a fresh file; a value that is neither
  // SaveUpdateWithLoop nor SaveUpdateKeepLoop goes to UpdateWithoutEventLoop.
  std::vector<int> modes = {SaveUpdateWithLoop};  // 0: the update without loop
};

// A complete event loop of the user's with its own Repeat and ForEver; the cases place it above
// the generated Define line.
const std::vector<std::string> kLoginLoop = {"OpenWindow(#Login, 0, 0, 200, 80, \"Log in\")",
                                             "Repeat",
                                             "  Event = WaitWindowEvent()",
                                             "  Select Event",
                                             "    Case #PB_Event_Gadget",
                                             "      If EventGadget() = #LoginOK",
                                             "        Break",
                                             "      EndIf",
                                             "    Case #PB_Event_CloseWindow",
                                             "      End",
                                             "  EndSelect",
                                             "ForEver",
                                             "CloseWindow(#Login)"};

// The window Select that replaces the generated If chain under the close-window case; Form_100's
// Case asks before breaking.
const std::vector<std::string> kConfirmQuit = {
    "      Select EventWindow",
    "        Case #Form_100",
    "          If MessageRequester(\"Quit\", \"Really quit?\", #PB_MessageRequester_YesNo) = #PB_MessageRequester_Yes",
    "            Break",
    "          EndIf",
    "        Case #Form_101",
    "          HideWindow(#Form_101, 1)",
    "      EndSelect"};

// Its second Case names two gadgets in one line, so deleting one or both of them leads to
// different endings.
const std::vector<std::string> kGadgetSelect = {"      Select EventGadget()", "        Case #Button_1, #Button_10",
                                                "          SaveAll()",        "        Case #String_2, #Text_3",
                                                "          Debug \"text\"",   "      EndSelect"};

// Each entry is a brace list in ShapeCase field order; entries that leave out check, base or modes
// get the defaults.
const ShapeCase kCases[] = {
    {"a log-in loop of the user's before the generated loop",
     [](CodeLines& l) {
       // Declares the log-in constants from 900 on, in the user's own enumeration below the global
       // counter.
       put(l, "Global Counter.i = 0", {"Enumeration 900", "  #Login", "  #LoginOK", "EndEnumeration"});
       // before=true puts the whole loop above the Define line, so the file has two loops and the
       // generated one comes second.
       put(l, "Define.i Event, EventWindow, EventGadget, EventType, EventMenu", kLoginLoop, true);
     },
     [](SampleProject& p) {
       // Removing Button_10 while its branch is in the file is what makes this case end as Named,
       // with `#Button_10` in the notice.
       p.remove("Button_10");
       addCheckBox(p);
       addForm(p);
     },
     End::Named,
     {"#Button_10"},
     [](const CodeLines& m) {
       // The log-in loop is as it was; the generated loop got the changes.
       const std::size_t login = IndexOfLine(m, "OpenWindow(#Login, 0, 0, 200, 80, \"Log in\")");
       // The log-in loop must come back as the same kLoginLoop.size() consecutive lines, starting
       // where its OpenWindow line is found.
       ASSERT_NE(login, npos);
       EXPECT_EQ(CodeLines(m.begin() + static_cast<std::ptrdiff_t>(login),
                           m.begin() + static_cast<std::ptrdiff_t>(login + kLoginLoop.size())),
                 kLoginLoop);
       // Both new branches must lie below the log-in loop, which places them in the generated loop
       // and not in the user's.
       EXPECT_GT(IndexOfLine(m, "ElseIf EventGadget =  #CheckBox_5"), login + kLoginLoop.size());
       EXPECT_GT(IndexOfLine(m, "ElseIf EventWindow = #Form_102"), login + kLoginLoop.size());
     }},
    {"two loops of the user's and no generated comment before either",
     [](CodeLines& l) {
       // Same two loops as the first case; the difference is the deleted comment line below.
       put(l, "Global Counter.i = 0", {"Enumeration 900", "  #Login", "  #LoginOK", "EndEnumeration"});
       put(l, "Define.i Event, EventWindow, EventGadget, EventType, EventMenu", kLoginLoop, true);
       // An empty replacement deletes the comment line, so no generated comment stands before
       // either loop.
       swap(l, ";- Event Schleife", {});
     },
     addCheckBox,
     End::Refused,
     {"Repeat"}},
    {"a polling loop with WindowEvent and Delay",
     [](CodeLines& l) {
       // The loop polls instead of waiting; the update must keep both the changed event call and
       // the Delay case.
       swap(l, "Event = WaitWindowEvent()", {"  Event = WindowEvent()"});
       // Inserted after the Select line, it becomes the first Case the loop tests.
       put(l, "Select Event", {"    Case 0 : Delay(10)"});
     },
     [](SampleProject& p) {
       p.remove("String_2");
       addCheckBox(p);
     },
     End::Kept,
     {"Event = WindowEvent()", "Case 0 : Delay(10)"}},
    {"fold markers around the generated procedures",
     [](CodeLines& l) {
       // The opening fold marker goes right after the first block's end marker.
       put(l, std::string(markers::FirstBlockEnd), {";{ generated"});
       // The closing fold marker goes right before the second block's start marker, so the two
       // wrap what lies between the blocks.
       put(l, std::string(markers::SecondBlockStart), {";}"}, true);
     },
     [](SampleProject& p) {
       addCheckBox(p);
       p.find("Button_1")->Text = "OK";
     },
     End::Kept,
     {";{ generated", ";}"},
     [](const CodeLines& m) {
       // Both markers must still be next to the block markers, not merely somewhere in the file.
       EXPECT_EQ(TrimSpace(m[IndexOfLine(m, markers::FirstBlockEnd) + 1]), ";{ generated");
       EXPECT_EQ(TrimSpace(m[IndexOfLine(m, markers::SecondBlockStart) - 1]), ";}");
     },
     nothing,
     {SaveUpdateWithLoop, SaveUpdateKeepLoop, 0}},
    // Lines in the generator's own shapes, written by the user outside the
    // blocks: the file cannot tell them from stale generated lines, so
    // they are named with a numbered backup, never dropped unannounced.
    {"start-up state added to an Open_ procedure",
     [](CodeLines& l) {
       // These three statements follow the StringGadget line inside the generated Open_ procedure
       // and look like generated lines, so they are expected to be named.
       put(l, "StringGadget(#String_2, 10, 70, 200, 25, \"String_2\")",
           {"      GadgetToolTip(#Button_1, \"Start the job\")", "      DisableGadget(#Button_10, 1)",
            "      HideGadget(#String_2, 1)"});
     },
     addCheckBox,
     End::Named,
     {"GadgetToolTip(#Button_1, \"Start the job\")", "DisableGadget(#Button_10, 1)", "HideGadget(#String_2, 1)"},
     nullptr,
     nothing,
     {SaveUpdateWithLoop, SaveUpdateKeepLoop, 0}},
    {"a line of the user's in the comment box and options under it",
     [](CodeLines& l) {
       // Inserted after the first line made of "; " and 81 asterisks, so the user's text sits
       // inside the comment box.
       put(l, "; " + std::string(81, '*'), {"; * Copyright 2026 the user" + std::string(53, ' ') + "*"});
       // before=true puts the options above the GTK section line, outside the comment box.
       put(l, ";-GTK Section", {"EnableExplicit", "UsePNGImageDecoder()"}, true);
     },
     addCheckBox,
     End::Named,
     {"Copyright 2026 the user", "EnableExplicit", "UsePNGImageDecoder()"},
     nullptr,
     nothing,
     {SaveUpdateWithLoop, SaveUpdateKeepLoop, 0}},
    {"a gadget added by hand in the generated style, its branch in the loop",
     [](CodeLines& l) {
       // Button_99 is added in every place the generator would write a gadget: the enumeration,
       // its creation and an event branch.
       put(l, "#Text_3", {"  #Button_99"});
       put(l, "StringGadget(#String_2, 10, 70, 200, 25, \"String_2\")",
           {"      ButtonGadget(#Button_99, 10, 200, 100, 25, \"Extra\")"});
       // The hand-made branch goes just above the line that closes the gadget chain, so it is its
       // last ElseIf.
       put(l, "EndIf ; End EventGadget", {"      ElseIf EventGadget = #Button_99", "        Debug 99"}, true);
     },
     addCheckBox,
     End::Named,
     {"#Button_99"},
     nullptr,
     nothing,
     {SaveUpdateWithLoop, SaveUpdateKeepLoop}},
    {"a window added by hand with its own Open_ procedure, opened from the second block",
     [](CodeLines& l) {
       // The window gets a constant, an Open_ procedure after the Open_Form_101() call line, and a
       // call after the second block's start marker.
       put(l, "#Form_101", {"  #About"});
       put(l, "Open_Form_101()",
           {"", "Procedure Open_About()", "  OpenWindow(#About, 0, 0, 200, 100, \"About\", #PB_Window_SystemMenu )",
            "EndProcedure"});
       put(l, std::string(markers::SecondBlockStart), {"Open_About()"});
     },
     addCheckBox,
     End::Named,
     {"Procedure Open_About()", "OpenWindow(#About", "#About"},
     nullptr,
     nothing,
     {SaveUpdateWithLoop, SaveUpdateKeepLoop, 0}},
    {"a procedure of the user's named like the one a new form gets",
     [](CodeLines& l) {
       // Once the Settings form is added, the update would write a procedure with this same name,
       // so the file is refused.
       put(l, "Global Counter.i = 0", {"Procedure Open_Settings()", "  Debug \"settings\"", "EndProcedure"});
     },
     [](SampleProject& p) { p.Form("Settings", 102, 0, 0, 200, 100, 4); },
     End::Refused,
     {"Procedure Open_Settings()"},
     nullptr,
     nothing,
     {SaveUpdateWithLoop, SaveUpdateKeepLoop, 0}},
    // Code on a removed branch's head line is code of the user's.
    {"code on the head line of a removed branch",
     [](CodeLines& l) {
       // The head line from the first argument through the Debug line become one head line with a
       // statement after ":", which counts as code of the user's.
       swap(l, "ElseIf EventGadget = #Button_10 ; K\xE4se", {"      ElseIf EventGadget = #Button_10 : SaveDocument()"},
            "Debug \"gadget:#Button_10\"");
     },
     [](SampleProject& p) { p.remove("Button_10"); },
     End::Named,
     {"#Button_10 (1 line)"}},
    {"a comment naming its own constant on the head line of a removed branch",
     [](CodeLines& l) {
       // The comment repeats the branch's constant; the notice must still name it as one line of
       // the user's.
       swap(l, "ElseIf EventGadget = #Button_10 ; K\xE4se", {"      ElseIf EventGadget = #Button_10 ; was #Button_10"},
            "Debug \"gadget:#Button_10\"");
     },
     [](SampleProject& p) { p.remove("Button_10"); },
     End::Named,
     {"#Button_10 (1 line)"}},
    // The update no longer writes a constant of the enumeration outside its
    // sections: its branch goes, even with an include file that might
    // declare other names.
    {"the enumeration's section heads removed, an include file, a gadget with code deleted",
     [](CodeLines& l) {
       // Only `end` is asserted; the loop below removes only comment lines strictly inside the
       // enumeration.
       const std::size_t begin = IndexOfLine(l, "Enumeration"), end = IndexOfLine(l, "EndEnumeration");
       ASSERT_NE(end, npos);
       // Counting down keeps erasing from shifting the lines not yet visited; with begin=3 and
       // end=9, i runs from 8 down to 4.
       for (std::size_t i = end; i-- > begin + 1;)
         if (TrimSpace(l[i]).rfind(";", 0) == 0) l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
       // The include goes at the top, before anything generated.
       l.insert(l.begin(), "XIncludeFile \"common.pbi\"");
     },
     [](SampleProject& p) { p.remove("Button_10"); },
     End::Named,
     {"#Button_10 (2 lines)"},
     [](const CodeLines& m) { EXPECT_EQ(CountLines(m, "ElseIf EventGadget = #Button_10"), 0u); }},
    // "#Name" alone outside an Enumeration declares nothing: a head naming
    // only such a constant goes at the first update, not at the second.
    {"a head naming a constant that a bare line of the user's mentions",
     [](CodeLines& l) {
       // Inserted after Button_10's Debug line, the head names a constant nothing declares, and
       // the next line mentions it bare.
       put(l, "Debug \"gadget:#Button_10\"", {"      ElseIf EventGadget = #Nowhere", "        #Nowhere"});
     },
     nothing,
     End::Named,
     {"#Nowhere (1 line)"},
     [](const CodeLines& m) { EXPECT_EQ(CountLines(m, "ElseIf EventGadget = #Nowhere"), 0u); }},
    // A Select of the user's in a chain's place.
    {"a Select EventWindow asking before quitting, a form added",
     [](CodeLines& l) {
       // The `after` argument makes the replaced chain the one under the close-window case, from
       // its first If through the line that ends the window chain.
       swap(l, "If EventWindow = #Form_100", kConfirmQuit, "EndIf ; End EventWindow", "Case #PB_Event_CloseWindow");
     },
     addForm,
     End::Kept,
     {"Select EventWindow", "Case #Form_100", "HideWindow(#Form_101, 1)"},
     [](const CodeLines& m) {
       // No generated If chain may be put before the user's Select.
       EXPECT_EQ(CountLines(m, "ElseIf EventWindow = #Form_102"), 0u);  // no chain before the question
       EXPECT_EQ(CountLines(m, "CloseWindow(#Form_102)"), 0u);
     }},
    {"a Select EventWindow asking before quitting, the first form renamed",
     [](CodeLines& l) {
       // Same Select as the previous case, this time with the first form renamed.
       swap(l, "If EventWindow = #Form_100", kConfirmQuit, "EndIf ; End EventWindow", "Case #PB_Event_CloseWindow");
     },
     [](SampleProject& p) { p.find("Form_100")->Name = "Form_Main"; },
     End::Kept,
     {"HideWindow(#Form_101, 1)"},
     [](const CodeLines& m) {
       // The rename must reach the Case of the user's Select: one Case for the new name and none
       // for the old one.
       EXPECT_EQ(CountLines(m, "Case #Form_Main"), 1u);
       EXPECT_EQ(CountLines(m, "Case #Form_100"), 0u);
     }},
    {"a Select EventWindow naming a form that is gone",
     [](CodeLines& l) {
       swap(l, "If EventWindow = #Form_100", kConfirmQuit, "EndIf ; End EventWindow", "Case #PB_Event_CloseWindow");
     },
     [](SampleProject& p) {
       p.find("Form_100")->Name = "Form_Main";
       p.find("Form_Main")->Text = "Main";  // not a rename: another form
     },
     End::Refused,
     {"Case #Form_100"}},
    {"a Select EventGadget with a Case of two gadgets, one deleted",
     [](CodeLines& l) { swap(l, "If EventGadget = #Button_1", kGadgetSelect, "EndIf ; End EventGadget"); },
     [](SampleProject& p) {
       // One of the two gadgets in the `Case #Button_1, #Button_10` line is deleted and another
       // added.
       p.remove("Button_10");
       addCheckBox(p);
     },
     End::Kept,
     {"Select EventGadget()", "SaveAll()", "Debug \"text\""},
     [](const CodeLines& m) {
       // The Case line now names Button_1 alone, and no chain is put before the user's Select for
       // the new check box.
       EXPECT_EQ(CountLines(m, "Case #Button_1"), 1u);
       EXPECT_EQ(CountLines(m, "If EventGadget = #CheckBox_5"), 0u);  // no chain put before the user's Select
     }},
    {"a Select EventGadget with a Case of deleted gadgets alone",
     [](CodeLines& l) { swap(l, "If EventGadget = #Button_1", kGadgetSelect, "EndIf ; End EventGadget"); },
     [](SampleProject& p) {
       // Both gadgets of the same Case line are deleted, leaving it nothing to name; the case is
       // refused on that line.
       p.remove("String_2");
       p.remove("Text_3");
     },
     End::Refused,
     {"Case #String_2, #Text_3"}},
    {"a Select EventMenu of the user's, a menu item added",
     [](CodeLines& l) {
       // From the If on #Menu_Open through the end of the menu chain, the generated chain becomes
       // a Select of the user's.
       swap(l, "If EventMenu = #Menu_Open",
            {"      Select EventMenu()", "        Case #Menu_Open : OpenFile()", "        Case #Menu_Quit : Break",
             "      EndSelect"},
            "EndIf ; End EventMenu");
     },
     [](SampleProject& p) { p.menuItem("#Menu_New"); },
     End::Kept,
     {"Case #Menu_Open : OpenFile()"},
     [](const CodeLines& m) { EXPECT_EQ(CountLines(m, "ElseIf EventMenu = #Menu_New"), 0u); }},
    {"a deleted gadget's branch holding half of a compiler conditional",
     [](CodeLines& l) {
       // The CompilerIf opens above Button_1's head and closes below Button_10's Debug, so the
       // branch to be removed holds half of the conditional.
       put(l, "If EventGadget = #Button_1", {"CompilerIf #PB_Compiler_OS = #PB_OS_Linux"});
       put(l, "Debug \"gadget:#Button_10\"", {"CompilerEndIf"});
     },
     [](SampleProject& p) { p.remove("Button_1"); },
     End::Refused,
     {"If EventGadget = #Button_1"}},
    // The program still ends when its main window closes.
    {"the user's Break in a confirm If, the first form replaced",
     [](CodeLines& l) {
       // Replaces the lines from CloseWindow(#Form_100) through the first Break below it by an If
       // that closes and breaks only on Yes.
       swap(l, "CloseWindow(#Form_100)",
            {"        If MessageRequester(\"Quit\", \"Sure?\", #PB_MessageRequester_YesNo) = #PB_MessageRequester_Yes",
             "          CloseWindow(#Form_100)", "          Break", "        EndIf"},
            "Break");
     },
     [](SampleProject& p) {
       p.find("Form_100")->Name = "Form_Main";
       p.find("Form_Main")->Text = "Main";
     },
     End::Named,
     {"#Form_100"},
     [](const CodeLines& m) {
       // The generated close of the new main form must be followed at once by Break, so the
       // program still ends there.
       const std::size_t close = IndexOfLine(m, "CloseWindow(#Form_Main)");
       ASSERT_NE(close, npos);
       EXPECT_EQ(TrimSpace(m[close + 1]), "Break");
     }},
    {"every form deleted and saved, then forms designed again",
     [](CodeLines&) {},
     [](SampleProject& p) {
       // The designed-again form and its button; base has already removed every form and gadget.
       p.Form("Form_200", 200, 0, 0, 300, 200, 4);
       p.Gadget(1, "Button_20", 320, 200, 1, 10, 10, 100, 25);
     },
     End::Kept,
     {},
     [](const CodeLines& m) { EXPECT_EQ(TrimSpace(m[IndexOfLine(m, "CloseWindow(#Form_200)") + 1]), "Break"); },
     [](SampleProject& p) {
       // Runs through `base`, so the starting file is generated from a project with none of these
       // forms or gadgets.
       for (const char* name : {"Form_100", "Form_101", "Button_1", "Button_10", "String_2", "Text_3"}) p.remove(name);
     }},
    // Ordinary edits that must end in a file that compiles.
    {"a head continued over two lines, one of its gadgets deleted and one added",
     [](CodeLines& l) {
       // The head is continued with Or onto a second line that names Button_10, and both gadgets
       // share one Debug line.
       swap(l, "If EventGadget = #Button_1",
            {"      If EventGadget = #Button_1 Or", "         EventGadget = #Button_10", "        Debug \"both\""},
            "Debug \"gadget:#Button_10\"");
     },
     [](SampleProject& p) {
       p.remove("Button_10");
       addCheckBox(p);
     },
     End::Kept,
     {"Debug \"both\""},
     [](const CodeLines& m) {
       // The continued head stays as one head for Button_1, and no line anywhere compares with
       // #Button_10.
       EXPECT_EQ(CountLines(m, "If EventGadget = #Button_1"), 1u);
       EXPECT_EQ(CountLines(m, "EventGadget = #Button_10"), 0u);
     }},
    {"a head continued over two lines, a gadget added: no second branch for it",
     [](CodeLines& l) {
       // Same continued head; only a gadget is added, and all three lines must stay once.
       swap(l, "If EventGadget = #Button_1",
            {"      If EventGadget = #Button_1 Or", "         EventGadget = #Button_10", "        Debug \"both\""},
            "Debug \"gadget:#Button_10\"");
     },
     addCheckBox,
     End::Kept,
     {"If EventGadget = #Button_1 Or", "EventGadget = #Button_10", "Debug \"both\""}},
    // A gadget made at run time is compared with the variable that holds
    // it: no constant, so nothing the update may take out as undeclared.
    {"heads comparing with a variable, alone and continued from a constant",
     [](CodeLines& l) {
       // The head is continued from #Button_1 to a variable; the comparison with `Extra` has no
       // constant to remove.
       swap(l, "If EventGadget = #Button_1", {"      If EventGadget = #Button_1 Or", "         EventGadget = Extra"});
       // A branch that compares only with a variable, inserted after Button_1's Debug line.
       put(l, "Debug \"gadget:#Button_1\"", {"      ElseIf EventGadget = Other", "        Debug \"other\""});
     },
     addCheckBox,
     End::Kept,
     {"If EventGadget = #Button_1 Or", "EventGadget = Extra", "Debug \"gadget:#Button_1\"",
      "ElseIf EventGadget = Other", "Debug \"other\""}},
    {"a head that is not a plain Or, naming a deleted gadget",
     [](CodeLines& l) {
       // The And makes this more than a plain chain of Or, so dropping #Text_3 is refused.
       swap(l, "ElseIf EventGadget = #String_2",
            {"      ElseIf EventGadget = #String_2 And EventType() = #PB_EventType_Change Or EventGadget = #Text_3"});
     },
     [](SampleProject& p) { p.remove("Text_3"); },
     End::Refused,
     {"ElseIf EventGadget = #String_2 And EventType() = #PB_EventType_Change Or EventGadget = #Text_3"}},
    {"a head comparing with a variable and, not in a plain Or, with a deleted gadget",
     [](CodeLines& l) {
       // Same as the case above with a variable in front, refused on the whole head.
       swap(l, "ElseIf EventGadget = #Text_3",
            {"      ElseIf EventGadget = Extra And EventType() = 1 Or EventGadget = #Text_3"});
     },
     [](SampleProject& p) { p.remove("Text_3"); },
     End::Refused,
     {"ElseIf EventGadget = Extra And EventType() = 1 Or EventGadget = #Text_3"}},
    {"one head for a menu item and its toolbar button, the button deleted",
     [](CodeLines& l) {
       // Menu item and toolbar button share one head; base makes the toolbar the button belongs
       // to.
       swap(l, "If EventMenu = #Menu_Open", {"      If EventMenu = #Menu_Open Or EventMenu = #TB_1"});
     },
     [](SampleProject& p) { p.remove("TB_1"); },
     End::Kept,
     {"Debug \"menu:#Menu_Open\""},
     [](const CodeLines& m) {
       EXPECT_EQ(CountLines(m, "If EventMenu = #Menu_Open"), 1u);
       // No line of the written file may name #TB_1 once its button is gone.
       for (const std::string& line : m) EXPECT_EQ(line.find("#TB_1"), std::string::npos) << line;
     },
     [](SampleProject& p) {
       // Builds the toolbar with TB_1 and TB_2 before the file is generated.
       p.addToolBar();
       p.toolButton("TB_1");
       p.toolButton("TB_2");
     }},
    {"a Resize_ call the user wrapped in an If, its form losing the size gadget",
     [](CodeLines& l) {
       // The Resize_ call searched for is the one below the size-window case, not the first one in
       // the file.
       const std::size_t size = IndexOfLine(l, "Case #PB_Event_SizeWindow");
       const std::size_t call = IndexOfLine(l, "Resize_Form_100()", size);
       // The call is wrapped on one line in the user's If; the change clears a bit of Form_100's
       // Flags and the case is refused on this line.
       l[call] = "        If IsWindow(#Form_100) : Resize_Form_100() : EndIf";
     },
     [](SampleProject& p) { p.find("Form_100")->Flags &= ~int64_t{2}; },
     End::Refused,
     {"If IsWindow(#Form_100) : Resize_Form_100() : EndIf"}},
    {"a Resize_ call followed by the user's statement, its form deleted",
     [](CodeLines& l) {
       // Same lookup as the case above: the call under the size-window case.
       const std::size_t size = IndexOfLine(l, "Case #PB_Event_SizeWindow");
       const std::size_t call = IndexOfLine(l, "Resize_Form_100()", size);
       // The call is followed by the user's statement on the same line, and its form is deleted.
       l[call] = "        Resize_Form_100() : UpdateStatus()";
     },
     [](SampleProject& p) { p.remove("Form_100"); },
     End::Refused,
     {"Resize_Form_100() : UpdateStatus()"}},
    // A rename keeps the event code.
    {"a gadget renamed in the designer",
     [](CodeLines&) {},
     [](SampleProject& p) { p.find("Button_1")->Name = "BtnOK"; },
     End::Kept,
     {"Debug \"gadget:#Button_1\""},
     [](const CodeLines& m) {
       // The branch keeps its body under the new name: the Debug line of Button_1 still follows
       // the head.
       const std::size_t head = IndexOfLine(m, "If EventGadget = #BtnOK");
       ASSERT_NE(head, npos);
       EXPECT_EQ(TrimSpace(m[head + 1]), "Debug \"gadget:#Button_1\"");
       // No second branch is written for the renamed gadget.
       EXPECT_EQ(CountLines(m, "ElseIf EventGadget =  #BtnOK"), 0u);
     }},
    {"the first form renamed in the designer",
     [](CodeLines&) {},
     [](SampleProject& p) { p.find("Form_100")->Name = "Form_Main"; },
     End::Kept,
     {"Debug \"close:#Form_100\"", "Debug \"size:#Form_100\""},
     [](const CodeLines& m) {
       // The head is looked for below the close-window case, which also has a head naming the
       // form.
       const std::size_t head =
           IndexOfLine(m, "If EventWindow = #Form_Main", IndexOfLine(m, "Case #PB_Event_CloseWindow"));
       ASSERT_NE(head, npos);
       // Two lines below the head, the close of the renamed form and then Break.
       EXPECT_EQ(TrimSpace(m[head + 2]), "CloseWindow(#Form_Main)");
       EXPECT_EQ(TrimSpace(m[head + 3]), "Break");
       // Both Resize_ calls follow the rename.
       EXPECT_EQ(CountLines(m, "Resize_Form_Main()"), 2u);  // the call after the procedure, and in the loop
     }},
};

// Lets gtest print a parameter by its case name and not by its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class UserShapes : public ::testing::TestWithParam<ShapeCase> {};

// Each mode regenerates the file, applies the edit, writes it, changes the project and then runs
// one update.
TEST_P(UserShapes, AreKeptNamedOrRefused) {
  const ShapeCase& c = GetParam();
  // Every mode starts from its own UserCodeFile, so a file written by one mode never feeds the
  // next.
  for (int mode : c.modes) {
    SCOPED_TRACE(mode);
    UserCodeFile f(c.base);
    CodeLines lines = SplitCodeLines(f.Bytes);
    c.edit(lines);
    // `before` is the exact file content on disk; refusals and backups are compared with it byte
    // for byte.
    const std::string before = JoinCodeLines(lines);
    testutil::writeBytes(f.File, before);
    // The designer change comes after the file is written, so the update sees an edited file and a
    // changed project at once.
    c.change(f.Project);
    ScriptedDialogs dialogs;
    const CodeSource source = SourceFor(f.Project, f.File);
    SaveCodeResult r = SaveCodeResult::Written;
    // The merge result is mapped onto SaveCodeResult: Done is Written, Incompatible stays
    // Incompatible, and any other outcome, Unchanged among them, is Failed.
    if (mode == SaveUpdateWithLoop) {
      const MergeOutcome o = MergeCodeFile(SaveCodeMergeParameters(f.File), source, dialogs);
      r = o == MergeOutcome::Done           ? SaveCodeResult::Written
          : o == MergeOutcome::Incompatible ? SaveCodeResult::Incompatible
                                            : SaveCodeResult::Failed;
    } else {
      // A value other than SaveUpdateKeepLoop, such as the 0 in the case lists, runs the update
      // without the loop.
      r = mode == SaveUpdateKeepLoop ? UpdateKeepingEventLoop(source, f.File, dialogs)
                                     : UpdateWithoutEventLoop(source, f.File, dialogs);
    }
    // All dialog messages, printed once, are attached to the failing checks.
    const std::string shown = testing::PrintToString(dialogs.Messages);
    if (c.end == End::Refused) {
      // A refusal must return Incompatible, leave the file as written and show exactly one
      // message.
      EXPECT_EQ(r, SaveCodeResult::Incompatible) << shown;
      EXPECT_EQ(testutil::readBytes(f.File), before);
      ASSERT_EQ(dialogs.Messages.size(), 1u) << shown;
      for (const std::string& l : c.lines) {
        const std::size_t at = IndexOfLine(lines, l);
        EXPECT_NE(dialogs.Messages[0].find("line " + std::to_string(at + 1) + " (" + l + ")"), std::string::npos)
            << shown;
      }
      // Skips the written-file checks, the case's own check and the second update.
      continue;
    }
    ASSERT_EQ(r, SaveCodeResult::Written) << shown;
    // Re-read from disk, so the checks see what was written and not what was handed to the writer.
    const CodeLines merged = ReadLines(f.File);
    // A named line may leave code of the user's naming what it declared.
    const ProgramCheck check = CheckWholeProgram(merged);
    if (c.end == End::Kept) {
      // Only kept files must pass the structure check; each listed line must then occur once,
      // compared after trimming.
      EXPECT_TRUE(check.Problems.empty()) << testing::PrintToString(check.Problems) << "\n" << JoinCodeLines(merged);
      for (const std::string& l : c.lines) EXPECT_EQ(CountLines(merged, TrimSpace(l)), 1u) << l;
    } else {
      // The backup sits next to the file with number 1, and it must hold the edited file exactly
      // as it was before the update.
      const std::string backup = f.Dir / "gui.1.org";
      EXPECT_EQ(testutil::readBytes(backup), before);
      std::string notice;
      // The messages are joined so that a named text may appear in any of them.
      for (const std::string& m : dialogs.Messages) notice += m + "\n";
      for (const std::string& l : c.lines) EXPECT_NE(notice.find(l), std::string::npos) << l << "\n" << notice;
      // Named once: the file as it was is in its own backup.
      EXPECT_NE(notice.find(backup), std::string::npos) << notice;
    }
    // A case's own check runs for kept and named endings alike.
    if (c.check) c.check(merged);
    if (mode == SaveUpdateWithLoop) {
      ScriptedDialogs again;
      // Up to date: only in the mode that merges with the loop, a second merge from the same
      // source must find nothing to do.
      EXPECT_EQ(MergeCodeFile(SaveCodeMergeParameters(f.File), source, again), MergeOutcome::Unchanged)
          << testing::PrintToString(again.Messages);
    }
  }
}

// Each test instance is named from its case name via CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, UserShapes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// An update that keeps the loop writes the new enumeration; the next
// update including the loop still brings the loop in line with it: the
// deleted gadget's branch goes (its code named), the new one gets its own.
TEST(UserShapesTwoSaves, TheLoopFollowsAnUpdateThatKeptIt) {
  UserCodeFile f(nothing);
  // The file on disk is the generated one, unedited, so only the designer change differs.
  testutil::writeBytes(f.File, f.Bytes);
  f.Project.remove("Button_10");
  addCheckBox(f.Project);
  const CodeSource source = SourceFor(f.Project, f.File);
  ScriptedDialogs first;
  // The first update keeps the loop, so Button_10's branch is still there after it while the
  // enumeration changes.
  ASSERT_EQ(UpdateKeepingEventLoop(source, f.File, first), SaveCodeResult::Written);
  // The file after the first update; the second update's backup must hold exactly this.
  const std::string between = testutil::readBytes(f.File);
  ScriptedDialogs second;
  // The second update, which brings in the loop, must find work to do, not Unchanged.
  ASSERT_EQ(MergeCodeFile(SaveCodeMergeParameters(f.File), source, second), MergeOutcome::Done)
      << testing::PrintToString(second.Messages);
  const CodeLines merged = ReadLines(f.File);
  const ProgramCheck check = CheckWholeProgram(merged);
  EXPECT_TRUE(check.Problems.empty()) << testing::PrintToString(check.Problems);
  // The deleted gadget's branch, with its original head line, is gone, and the new gadget has
  // exactly one branch.
  EXPECT_EQ(CountLines(merged, "ElseIf EventGadget = #Button_10 ; K\xE4se"), 0u);
  EXPECT_EQ(CountLines(merged, "ElseIf EventGadget =  #CheckBox_5"), 1u);
  ASSERT_FALSE(second.Messages.empty());
  // The first message names the gadget's lines in the form "#Button_10 (".
  EXPECT_NE(second.Messages[0].find("#Button_10 ("), std::string::npos) << second.Messages[0];
  // The first update named the gadget's lines (its branch still named it):
  // gui.1.org; the second keeps its own backup.
  EXPECT_EQ(testutil::readBytes(f.Dir / "gui.1.org"), f.Bytes);
  // Each update that names lines gets the next backup number, so the first backup is not
  // overwritten.
  EXPECT_EQ(testutil::readBytes(f.Dir / "gui.2.org"), between);
}

// The structure check itself finds what a compiler would.
TEST(WholeProgramCheck, FindsWhatTheCompilerWould) {
  SampleProject p;
  // A freshly generated program and the fixture programs must all pass, so the check finds nothing
  // in correct code.
  const CodeLines fresh = FreshProgram(p, "/tmp/x.pb");
  EXPECT_TRUE(CheckWholeProgram(fresh).Problems.empty()) << testing::PrintToString(CheckWholeProgram(fresh).Problems);
  for (const char* name : {"full.pb", "example_open.pb"}) {
    const CodeLines golden = ReadLines(std::string(VELMORA_FIXTURES) + "/codegen/" + name);
    EXPECT_TRUE(CheckWholeProgram(golden).Problems.empty())
        << name << testing::PrintToString(CheckWholeProgram(golden).Problems);
  }
  // Each edit breaks the fresh program in one way, and the check must report at least one problem
  // for it.
  const std::pair<const char*, Edit> broken[] = {
      {"undeclared", [](CodeLines& l) { put(l, "If EventGadget = #Button_1", {"      ElseIf EventGadget = #Gone"}); }},
      {"twice",
       [](CodeLines& l) {
         // A second Open_Form_101 procedure goes right after the first block's start marker.
         put(l, std::string(markers::FirstBlockStart), {"Procedure Open_Form_101()", "EndProcedure"});
       }},
      {"no such procedure", [](CodeLines& l) { put(l, "Resize_Form_100()", {"Resize_Form_101()"}); }},
      {"unbalanced", [](CodeLines& l) { put(l, "If EventGadget = #Button_1", {"        If Counter"}); }},
      {"no Break", [](CodeLines& l) { swap(l, "Break", {}); }},
  };
  for (const auto& [what, edit] : broken) {
    // Each edit works on its own copy of the fresh program.
    CodeLines l = fresh;
    edit(l);
    EXPECT_FALSE(CheckWholeProgram(l).Problems.empty()) << what;
  }
}

}  // namespace
