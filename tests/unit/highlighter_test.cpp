// The code viewer's highlighter on a document in memory: styles per byte and
// fold levels per line, as Scintilla would keep them.
#include "codegen/highlighter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_document.h"

namespace {

using testutil::MemoryDocument;

// The whole text styled in one call, as Scintilla asks after the text is set.
MemoryDocument Highlighted(const std::string& text) {
  MemoryDocument d(text);
  HighlightCode(d, 0, d.Length());
  return d;
}

constexpr int kHeader = kFoldBase | kFoldHeaderFlag;

TEST(HighlighterTest, StylesEveryByteByTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    std::string text, styles;
  };
  const std::vector<Case> cases = {
      {"two constants joined by a bar", "#A|#B", "55055"},
      {"constant ends at a blank, a comma, a parenthesis", "(#X, #Y)", "25500550"},
      {"a string holding ';' turns into a comment there, its closing quote starts a string", "a = \"x;y\"",
       "202066116"},
      {"a comment holding a quote turns into a string there", "; say \"hi\"", "1111116666"},
      {"the closing quote is string, the byte after it is not", "\"a\"+b", "66602"},
      {"an empty string", "x(\"\")", "22660"},
      {"a string ends at the line end", "\"ab\nc", "66602"},
      {"blanks, tabs and dots are default", "a.b\tc", "20202"},
      {"a comment ends at the line end", "x ; c\ny",
       "201110"
       "2"},
      {"keywords are bold in any case, commands are words", "If ElseIf BREAK OpenWindow(0)",
       "33033333303333302222222222222"},
      {"Global and Protected", "GLOBAL protected", "3333330333333333"},
      {"keywords that share a length and a first letter",
       "Else Exit Shared Static Select With EndImport EndSelect ForEach",
       "333303333033333303333330333333033330333333333033333333303333333"},
      {"words close to keywords are words", "Elsa Exits Sharedx Stat Selects Withe EndImports",
       "222202222202222222022220222222202222202222222222"},
      {"a keyword glued to an operator is a word", "If(a)", "22222"},
      {"UTF-8: an identifier is one word", "größe = 1", "22222220202"},
      {"UTF-8: in a string, a comment and a constant", "\"ä\" ; ö\n#Wert_ü|#B",
       "6666011110"
       "55555555"
       "0"
       "55"},
      {"UTF-8: a keyword next to a multi-byte letter is a word", "Ifé", "2222"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.styles.size(), c.text.size()) << "the table itself";
    EXPECT_EQ(Highlighted(c.text).Styles(), c.styles);
  }
}

TEST(HighlighterTest, BlocksFoldWithAHeaderLineAndOneLevelPerOpenBlock) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> levels;
  };
  const std::vector<Case> cases = {
      {"a procedure", "Procedure X()\n  a = 1\nEndProcedure\n", {kHeader, 1025, 1025, 1024}},
      {"a typed procedure, lower case", "procedure.i X()\nendprocedure\n", {kHeader, 1025, 1024}},
      {"nested While and Repeat",
       "Procedure A()\n  While x\n    Repeat\n    Until y\n  Wend\nEndProcedure\n",
       {kHeader, 1025 | kFoldHeaderFlag, 1026 | kFoldHeaderFlag, 1027, 1026, 1025, 1024}},
      {"Forever closes a Repeat", "Repeat\n  x\nForEver\ny", {kHeader, 1025, 1025, 1024}},
      {"surplus closers never go below the base", "EndProcedure\nWend\nUntil x\nx\n", {1024, 1024, 1024, 1024, 1024}},
      {"a closer after surplus closers still closes", "Wend\nWhile a\nWend\n", {1024, kHeader, 1025, 1024}},
      {"openers in a comment or a string do not count", "; Procedure\nx = \"While\"\n", {1024, 1024, 1024}},
      {"ProcedureReturn is no opener", "ProcedureReturn 1\n", {1024, 1024}},
      {"a multi-byte name", "Procedure Größe()\nEndProcedure", {kHeader, 1025}},
      // A parenthesis or a colon ends a fold word; otherwise Wend would close
      // a block that While( never opened and the procedure would end early.
      {"While( opens, Until( closes",
       "Procedure A()\n  While(x)\n    Repeat\n    Until(y)\n  Wend\n  z\nEndProcedure\n",
       {kHeader, 1025 | kFoldHeaderFlag, 1026 | kFoldHeaderFlag, 1027, 1026, 1025, 1025, 1024}},
      {"statements joined by colons", "a=1:While x\n  b\nWend:c=2\nd\n", {kHeader, 1025, 1025, 1024, 1024}},
      {"closers followed by a colon",
       "Repeat\nForEver:x\nProcedure P()\nEndProcedure:y\n",
       {kHeader, 1025, kHeader, 1025, 1024}},
      {"a word that only begins like an opener", "Whiles(x)\nRepeats:y\n", {1024, 1024, 1024}},
      // An opener closed on its own line has nothing to fold.
      {"a one-line Repeat ... Until", "Repeat : x + 1 : Until x > 3\ny\n", {1024, 1024, 1024}},
      {"a one-line While(x):Wend inside a procedure",
       "Procedure P()\n  While(x):Wend\n  y\nEndProcedure\n",
       {kHeader, 1025, 1025, 1025, 1024}},
      {"a line opening two blocks and closing one is a header",
       "While a : Repeat : Until b\nx\nWend\n",
       {kHeader, 1025, 1025, 1024}},
      {"a line closing one block and opening another joins the first block's fold",
       "While a\nWend : While b\nx\nWend\n",
       {kHeader, 1025, 1025, 1025, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Highlighted(c.text).Levels(), c.levels);
  }
}

// A program with nested blocks, keywords, strings and constants.
std::string SampleProgram() {
  std::string code = "; Velmora CodeViewer\nEnumeration\n  #Window_0\nEndEnumeration\n";
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    code += "Procedure Open_Window_" + n + "()\n";
    code += "  If OpenWindow(#Window_" + n + ", 10, 10, 300, 200, \"Größe;" + n + "\", #PB_Window_SystemMenu|#X)\n";
    code += "    While a < " + n + " ; \"count\"\n      Repeat\n        a + 1\n      Until a > 3\n    Wend\n";
    code += "  EndIf\nEndProcedure\n\n";
  }
  code += "Repeat\n  Event = WaitWindowEvent()\n  Select Event\n    Case #PB_Event_Gadget\n  EndSelect\nForEver\n";
  return code;
}

TEST(HighlighterTest, RestylingFromAnyPointGivesWhatAFullPassGives) {
  const std::string code = SampleProgram();
  const MemoryDocument full = Highlighted(code);
  ASSERT_EQ(full.Styles().find(MemoryDocument::kUnstyled), std::string::npos);

  // From the middle of a line, after the rest of the text lost its styles
  // and levels (as after Scintilla drops them).
  for (int64_t from : {int64_t{1}, static_cast<int64_t>(code.size() / 3), static_cast<int64_t>(code.size() / 2),
                       static_cast<int64_t>(code.find("Until")) + 2}) {
    SCOPED_TRACE(from);
    MemoryDocument d = full;
    d.ForgetStyles(from);
    d.ForgetLevels(d.LineFromPosition(from));
    HighlightCode(d, from, d.Length());
    EXPECT_EQ(d.Styles(), full.Styles());
    EXPECT_EQ(d.Levels(), full.Levels());
  }

  // In pieces as Scintilla asks while it paints: each call from where the
  // styled part ends, also when a piece ends inside a word or a string.
  for (int64_t piece : {int64_t{7}, int64_t{64}, int64_t{333}}) {
    SCOPED_TRACE(piece);
    MemoryDocument d(code);
    for (int64_t end = piece; end < d.Length(); end += piece) HighlightCode(d, -1, end);
    HighlightCode(d, -1, d.Length());
    EXPECT_EQ(d.Styles(), full.Styles());
    EXPECT_EQ(d.Levels(), full.Levels());
  }
}

// Random texts made of the bytes the rules look at, styled in pieces of
// random sizes (down to one byte, so that pieces end inside words, strings
// and constants): always what one full pass gives.
TEST(HighlighterTest, PiecesOfAnySizeGiveTheFullPass) {
  const std::string alphabet[] = {
      ";", "\"",       "#",      "\n",   " ",          "\t",           ".",      "|",     "(",  ",", "a",
      "X", "\xc3\xa9", "While ", "Wend", "Procedure ", "EndProcedure", "repeat", "Until", "If "};
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 200; ++round) {
    std::string code;
    while (code.size() < 300) code += alphabet[next(std::size(alphabet))];
    SCOPED_TRACE(code);
    const MemoryDocument full = Highlighted(code);
    MemoryDocument d(code);
    for (int64_t end = 0; end < d.Length(); end += 1 + next(round % 3 == 0 ? 2 : 40)) HighlightCode(d, -1, end);
    HighlightCode(d, -1, d.Length());
    ASSERT_EQ(d.Styles(), full.Styles());
    ASSERT_EQ(d.Levels(), full.Levels());
  }
}

// Restyled from the start of every line after the rest lost its styles and
// holds stale levels: what the full pass gives.
void ExpectEveryRestartGivesTheFullPass(const std::string& code) {
  const MemoryDocument full = Highlighted(code);
  const int64_t lines = static_cast<int64_t>(full.Levels().size());
  for (int64_t line = 0; line < lines; ++line) {
    MemoryDocument d = full;
    const int64_t from = d.PositionFromLine(line);
    d.ForgetStyles(from);
    d.ForgetLevels(line, kFoldDeepest | kFoldHeaderFlag);
    HighlightCode(d, from, d.Length());
    ASSERT_EQ(d.Levels(), full.Levels()) << "restyled from line " << line;
    ASSERT_EQ(d.Styles(), full.Styles()) << "restyled from line " << line;
  }
}

// Scintilla keeps a level's number in 12 bits: deeper blocks keep the
// deepest level instead of spilling into its flags, the same in a full pass
// and in a restyle from any line.
TEST(HighlighterTest, FoldLevelsStayWithinWhatScintillaHolds) {
  constexpr int kDeepest = 0x0FFF;
  constexpr int kBlocks = kDeepest - kFoldBase + 40;  // 40 more than fit
  std::string code;
  for (int i = 0; i < kBlocks; ++i) code += i % 2 ? "While x\n" : "Repeat\n";
  for (int i = 0; i < kBlocks; ++i) code += i % 2 ? "Until y\n" : "Wend\n";
  const MemoryDocument full = Highlighted(code);
  const std::vector<int>& levels = full.Levels();
  for (std::size_t line = 0; line < levels.size(); ++line) {
    SCOPED_TRACE(line);
    const int number = levels[line] & ~kFoldHeaderFlag;
    ASSERT_GE(number, kFoldBase);
    ASSERT_LE(number, kDeepest);
  }
  const std::size_t deepestOpener = static_cast<std::size_t>(kDeepest - kFoldBase);
  EXPECT_EQ(levels[deepestOpener - 1], (kDeepest - 1) | kFoldHeaderFlag);
  EXPECT_EQ(levels[deepestOpener], kDeepest) << "an opener at the deepest level opens nothing more";
  EXPECT_EQ(levels[static_cast<std::size_t>(kBlocks)], kDeepest) << "the innermost block's body";
  EXPECT_EQ(levels.back(), kFoldBase);

  // Restarts around the deepest point, where a spilled level read back
  // would go astray.
  for (int64_t line : {int64_t{1}, static_cast<int64_t>(deepestOpener), static_cast<int64_t>(deepestOpener) + 1,
                       int64_t{kBlocks}, int64_t{kBlocks} + 1, int64_t{kBlocks} + 45}) {
    SCOPED_TRACE(line);
    MemoryDocument d = full;
    const int64_t from = d.PositionFromLine(line);
    d.ForgetStyles(from);
    d.ForgetLevels(line);
    HighlightCode(d, from, d.Length());
    EXPECT_EQ(d.Levels(), full.Levels());
  }
}

TEST(HighlighterTest, RestylingFromEveryLineGivesTheFullPass) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"openers glued to parentheses and colons",
       "Procedure A()\n  While(x):y:Wend\n  Repeat:z\n  Until(q)\n"
       "  While(a)\n  Wend\nEndProcedure:b\n"},
      {"surplus closers and one-line blocks", "Wend\nUntil x\nRepeat : Until y\nWhile a\nWend : While b\nWend\n"},
      {"the sample program", SampleProgram()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectEveryRestartGivesTheFullPass(c.text);
  }
}

TEST(HighlighterTest, ByteAtTheEndIsReadButNotStyled) {
  MemoryDocument d("Procedure X()\nEndProcedure\n");
  HighlightCode(d, 0, 4);
  EXPECT_EQ(d.Styles().substr(0, 5), "2222?");
  EXPECT_EQ(d.EndStyled(), 4);
  EXPECT_EQ(d.Levels()[0], 1024) << "\"Proc\" is no opener yet";
}

}  // namespace
