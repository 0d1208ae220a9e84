/*
 * Checks the lines of a generated PureBasic program as text, with no compiler. A Checker is fed
 * one line at a time, and its flags carry across calls: section() follows the Enumeration,
 * DataSection and Repeat markers to record declared constants, labels and If/ElseIf tests, while
 * scan() reads string expressions and #constants. check() splits every element at '\n' so that
 * reported line numbers count the embedded lines. CheckWholeProgram runs the same checker in
 * user-code mode, then makes a second pass for blocks, compiler conditionals, constant and
 * procedure names, and the event loop's close case. It reports undeclared names only after the
 * last line, so a declaration may come after its use.
 */
#include "program_check.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// The cast to unsigned char keeps bytes above 127, such as UTF-8 letters, out of the negative
// range that isalnum is not defined for.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A name is non-empty, does not start with a digit, and holds only letters, digits and '_'. For
// example "Menu_1" passes, while "1Menu", "Menu-1" and "LF$" fail.
bool validName(std::string_view n) {
  if (n.empty() || std::isdigit(static_cast<unsigned char>(n[0]))) return false;
  for (char c : n)
    if (!nameChar(c)) return false;
  return true;
}

// This lower-cased copy is the key for every set, so "#Menu_A" and "#MENU_a" count as one name.
std::string folded(std::string_view n) {
  std::string k(n);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

// Only spaces are stripped here; tabs stay.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The characters that string constants stand for.
const char* constantValue(std::string_view name) {
  // Only these three names give a value. For any other name it returns nullptr, and startsString
  // then treats the '#' as an ordinary constant.
  if (name == "DQUOTE$") return "\"";
  if (name == "LF$") return "\n";
  if (name == "CR$") return "\r";
  return nullptr;
}

// Holds its state across line() calls, so that an Enumeration or DataSection opened on one line
// still applies on the lines that follow.
class Checker {
 public:
  explicit Checker(bool userCode = false) : userCode_(userCode) {}
  // Collects the problems and string values; check() moves it out once the last line has been fed.
  ProgramCheck Result;

  // section() compares keywords against the trimmed text, and scan() gets the raw text.
  void line(std::string_view text) {
    ++number_;
    const std::string_view t = trimmed(text);
    section(t);
    scan(text);
  }

 private:
  bool userCode_;  // a whole file: the user's code may follow a constant with any operator
  int number_ = 0;
  // enumeration_ and data_ are set between their start and end markers. loop_ is never cleared
  // once a "Repeat" line sets it, so every later line goes through chain().
  bool enumeration_ = false, data_ = false, loop_ = false;
  // declared_ and labels_ hold folded names. chain_ holds the folded constants tested since the
  // last "Case " line.
  std::unordered_set<std::string> declared_, labels_, chain_;

  void problem(const std::string& what) { Result.Problems.push_back("line " + std::to_string(number_) + ": " + what); }

  void section(std::string_view t) {
    if (t == "Enumeration") enumeration_ = true;
    if (t == "EndEnumeration") enumeration_ = false;
    if (t == "DataSection") data_ = true;
    if (t == "EndDataSection") data_ = false;
    if (t == "Repeat") loop_ = true;
    // Blank lines, comment lines and the opening markers are not declarations. An "End..." marker
    // gets past this return, but its flag is already false by then.
    if (t.empty() || t.front() == ';' || t == "Enumeration" || t == "DataSection") return;
    // The whole rest of the line after '#' must be a name. So "#Form_1" declares "form_1", while
    // "Form_1" has no '#' and is reported as "not a valid constant: Form_1".
    if (enumeration_) declare(declared_, t.substr(t.front() == '#' ? 1 : 0), "constant", t.front() == '#');
    // Inside a data section, a line ending in ':' is a label; "Img:" declares "img".
    if (data_ && t.back() == ':') declare(labels_, t.substr(0, t.size() - 1), "label", true);
    if (loop_) chain(t);
  }

  // If shaped is false, the line lacked its '#', and it is reported and not stored. A duplicate is
  // found through insert's second result, compared without regard to case.
  void declare(std::unordered_set<std::string>& set, std::string_view name, const char* what, bool shaped) {
    if (!shaped || !validName(name)) return problem(std::string("not a valid ") + what + ": " + std::string(name));
    if (!set.insert(folded(name)).second) problem(std::string(what) + " declared twice: " + std::string(name));
  }

  void chain(std::string_view t) {
    // Each Case starts a new chain, so the same constant may be tested under different Cases.
    if (t.starts_with("Case ")) chain_.clear();
    const std::size_t eq = t.find(" = #");
    // Only "If" and "ElseIf" lines with " = #" count. The tested constant is everything after "#"
    // up to the end of the trimmed line. So "If EventMenu() = #Menu_A" and a later "ElseIf
    // EventMenu() = #menu_a" give "a chain tests #menu_a twice".
    if (!(t.starts_with("If ") || t.starts_with("ElseIf ")) || eq == std::string_view::npos) return;
    const std::string constant = folded(t.substr(eq + 4));
    if (!chain_.insert(constant).second) problem("a chain tests #" + constant + " twice");
  }

  static void skipBlanks(std::string_view s, std::size_t& at) {
    while (at < s.size() && s[at] == ' ') ++at;
  }

  // What may follow a string or a constant in the code the generator writes.
  void follows(std::string_view s, std::size_t at, const std::string& what) {
    // At the end of the line nothing follows, which is accepted. Any character outside this set is
    // reported; for example, `"a" b` gives "'b' after a string".
    skipBlanks(s, at);
    if (at < s.size() && std::string_view(",)|:=+(;").find(s[at]) == std::string_view::npos)
      problem("'" + std::string(1, s[at]) + "' after " + what);
  }

  // One string expression from `at`: literals and string constants joined
  // by "+". False at an unterminated literal.
  bool stringExpression(std::string_view s, std::size_t& at) {
    // Concatenates literals and known constants, so `"a" + #LF$ + "b"` yields "a", a line feed,
    // then "b".
    std::string value;
    for (;;) {
      if (s[at] == '"') {
        // There is no escape handling: the first following quote closes the literal.
        const std::size_t close = s.find('"', at + 1);
        if (close == std::string_view::npos) {
          problem("unterminated string");
          return false;
        }
        value += s.substr(at + 1, close - at - 1);
        at = close + 1;
      } else {
        std::size_t end = at + 1;
        while (end < s.size() && (nameChar(s[end]) || s[end] == '$')) ++end;
        value += constantValue(s.substr(at + 1, end - at - 1));
        at = end;
      }
      // The look-ahead uses a copy, so if the '+' is not followed by another string, `at` stays
      // after the last string, and follows() sees the '+', which it accepts.
      std::size_t next = at;
      skipBlanks(s, next);
      if (next >= s.size() || s[next] != '+') break;
      ++next;
      skipBlanks(s, next);
      if (next >= s.size() || !startsString(s, next)) break;
      at = next;
    }
    // One entry per expression, in the order of the lines.
    Result.Strings.push_back(value);
    follows(s, at, "a string");
    return true;
  }

  // A '#' starts a string only when its name is one of the string constants; any other '#' name is
  // left to scan() as a plain constant.
  static bool startsString(std::string_view s, std::size_t at) {
    if (s[at] == '"') return true;
    if (s[at] != '#') return false;
    std::size_t end = at + 1;
    while (end < s.size() && (nameChar(s[end]) || s[end] == '$')) ++end;
    return constantValue(s.substr(at + 1, end - at - 1)) != nullptr;
  }

  void scan(std::string_view s) {
    for (std::size_t at = 0; at < s.size();) {
      const char c = s[at];
      // A ';' outside a string starts a comment. Strings are consumed whole, so a ';' inside a
      // literal never reaches this test.
      if (c == ';') return;
      if (startsString(s, at)) {
        // After an unterminated literal, the rest of the line is not read.
        if (!stringExpression(s, at)) return;
        continue;
      }
      if (c == '#') {
        // '$' is not a name character here, so for "#Name$" the name is "Name", and the '$' is
        // then judged by follows().
        std::size_t end = at + 1;
        while (end < s.size() && nameChar(s[end])) ++end;
        const std::string_view name = s.substr(at + 1, end - at - 1);
        if (!validName(name)) problem("not a valid constant: #" + std::string(name));
        // In a whole user file, any operator may follow a constant, so only the generator's output
        // is held to follows().
        if (!userCode_) follows(s, end, "#" + std::string(name));
        at = end;
        continue;
      }
      ++at;
    }
  }
};

}  // namespace

namespace {

ProgramCheck check(const std::vector<std::string>& lines, bool userCode) {
  Checker checker(userCode);
  for (const std::string& element : lines) {
    std::size_t start = 0;
    // Each '\n' ends a line, and the text after the last one, even if empty, is one more line:
    // "a\nb\n" feeds "a", "b" and "".
    for (std::size_t lf = element.find('\n'); lf != std::string::npos; lf = element.find('\n', start)) {
      checker.line(std::string_view(element).substr(start, lf - start));
      start = lf + 1;
    }
    checker.line(std::string_view(element).substr(start));
  }
  return std::move(checker.Result);
}

}  // namespace

// Generator mode: a constant must be followed by one of the characters that follows() allows.
ProgramCheck CheckProgram(const std::vector<std::string>& lines) { return check(lines, false); }

namespace {

// The statements of a line: its code without comments and strings, split
// at ":" (not "::"); strings are left out, so what remains are names.
std::vector<std::string> statementsOf(std::string_view line) {
  // Starts with one empty statement, so every line yields at least one statement and callers may
  // use front().
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ';') break;
    // A literal opened by '~"' skips the character after each backslash; a plain literal ends at
    // the next quote.
    if (c == '"' || (c == '~' && i + 1 < line.size() && line[i + 1] == '"')) {
      const bool escapes = c == '~';
      i += escapes ? 2 : 1;
      while (i < line.size() && line[i] != '"') i += (escapes && line[i] == '\\') ? 2 : 1;
      // Each literal becomes `""`, so names and ':' inside strings are neither counted nor split
      // on. The loop's ++i steps over the closing quote.
      out.back() += "\"\"";
      continue;
    }
    // A lone ':' splits statements, while "::" does not: `a = 1 : b::c` gives "a = 1" and "b::c".
    if (c == ':' && !(i + 1 < line.size() && line[i + 1] == ':') && !(i > 0 && line[i - 1] == ':')) {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  for (std::string& st : out) {
    std::string_view t = st;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    st = std::string(t);
  }
  return out;
}

// Returns the folded leading run of name characters: "EndIf" gives "endif", "Procedure.i Foo()"
// gives "procedure", and "#A = 1" gives "" because '#' is not a name character.
std::string firstWord(std::string_view st) {
  std::size_t n = 0;
  while (n < st.size() && nameChar(st[n])) ++n;
  return folded(st.substr(0, n));
}

// Keys arrive folded, so "#PB_Event_CloseWindow" is tested as "pb_event_closewindow" and matches
// the "pb_" prefix.
bool builtIn(const std::string& key) {
  static const std::unordered_set<std::string> names = {"true", "false", "null", "dquote$", "lf$",
                                                        "cr$",  "crlf$", "tab$", "empty$",  "esc$"};
  // PureBasic declares its own and the toolkit's constants.
  return key.rfind("pb_", 0) == 0 || key.rfind("gtk_", 0) == 0 || key.rfind("gdk_", 0) == 0 || names.count(key) != 0;
}

// The opening keyword and the 0-based index of its line, used to report a block left open at the
// end.
struct Block {
  std::string Open;
  std::size_t Line;
};

}  // namespace

ProgramCheck CheckWholeProgram(const std::vector<std::string>& elements) {
  // User-code mode, since a hand-edited file may put any operator after a constant.
  ProgramCheck result = check(elements, true);
  // Splits lines exactly as check() does, so the indices here match the numbers it reports.
  std::vector<std::string> lines;
  for (const std::string& element : elements) {
    std::size_t start = 0;
    for (std::size_t lf = element.find('\n'); lf != std::string::npos; lf = element.find('\n', start)) {
      lines.push_back(element.substr(start, lf - start));
      start = lf + 1;
    }
    lines.push_back(element.substr(start));
  }
  auto problem = [&](std::size_t i, const std::string& what) {
    result.Problems.push_back("line " + std::to_string(i + 1) + ": " + what);
  };
  // Maps each closing keyword to the openers it may close; "next" closes both For and ForEach.
  static const std::unordered_map<std::string, std::vector<std::string>> closers = {
      {"endif", {"if"}},
      {"endselect", {"select"}},
      {"until", {"repeat"}},
      {"forever", {"repeat"}},
      {"wend", {"while"}},
      {"next", {"for", "foreach"}},
      {"endprocedure", {"procedure", "procedurec", "proceduredll"}},
      {"endenumeration", {"enumeration"}},
      {"enddatasection", {"datasection"}},
      {"endimport", {"import", "importc"}},
      {"endwith", {"with"}},
      {"endstructure", {"structure"}},
      {"endmacro", {"macro"}}};
  static const std::unordered_set<std::string> openers = {
      "if",           "select",      "repeat",      "while",  "for",     "foreach", "procedure", "procedurec",
      "proceduredll", "enumeration", "datasection", "import", "importc", "with",    "structure", "macro"};
  std::vector<Block> blocks;
  // The arm number starts at 1 for CompilerIf and at 0 for CompilerSelect, and each
  // Else/Case/Default adds one. A statement is skipped when any enclosing arm is above 1. So the
  // first CompilerCase arm (1) is read and the second (2) is not.
  std::vector<int> compiler;  // per open compiler conditional: its arm
  std::unordered_set<std::string> declared, procedures;
  // Line index and folded name, checked only after all declarations are known.
  std::vector<std::pair<std::size_t, std::string>> used, called;
  // loopComment is the top-level comment line holding the loop marker. loopRepeat is the first
  // top-level Repeat after it, set once.
  std::size_t loopComment = std::string::npos, loopRepeat = std::string::npos;
  // closeCase is the line of the loop Case that tests #PB_Event_CloseWindow, and closeDepth is the
  // block depth there.
  std::size_t closeCase = std::string::npos, closeDepth = 0;
  bool closeEnds = false, closeChecked = false;
  // Reports a close case that saw no Break or End, then forgets it.
  auto endCloseCase = [&](std::size_t i) {
    if (closeCase != std::string::npos && !closeEnds)
      problem(closeCase, "closing a window never ends the program (no Break or End in the close case)");
    closeCase = std::string::npos;
    (void)i;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty first statement means the line has no code before its comment, and an empty block
    // stack means it is at top level.
    if (statementsOf(lines[i]).front().empty() && lines[i].find(";- Event Schleife") != std::string::npos &&
        blocks.empty())
      loopComment = i;
    for (const std::string& st : statementsOf(lines[i])) {
      const std::string w = firstWord(st);
      // Compiler directives are not blocks and hold no names to count, so each one ends its
      // statement here.
      if (w == "compilerif" || w == "compilerselect") {
        compiler.push_back(w == "compilerif" ? 1 : 0);
        continue;
      }
      if (w == "compilerelse" || w == "compilerelseif" || w == "compilercase" || w == "compilerdefault") {
        if (!compiler.empty()) ++compiler.back();
        continue;
      }
      if (w == "compilerendif" || w == "compilerendselect") {
        if (!compiler.empty()) compiler.pop_back();
        continue;
      }
      bool skipped = false;
      for (int arm : compiler) skipped = skipped || arm > 1;
      if (skipped) continue;
      // Names: declarations and uses of constants, procedures and calls.
      const bool inEnumeration = !blocks.empty() && blocks.back().Open == "enumeration";
      for (std::size_t k = 0; k < st.size(); ++k) {
        // '$' belongs to the name here, so "#LF$" becomes "lf$" and is found among the built-in
        // names.
        if (st[k] == '#' && k + 1 < st.size() &&
            (std::isalpha(static_cast<unsigned char>(st[k + 1])) || st[k + 1] == '_')) {
          std::size_t end = k + 1;
          while (end < st.size() && (nameChar(st[end]) || st[end] == '$')) ++end;
          const std::string key = folded(st.substr(k + 1, end - k - 1));
          std::size_t after = end;
          while (after < st.size() && st[after] == ' ') ++after;
          // A statement that begins with '#' declares the name, inside an Enumeration or before
          // '=': "#Max = 10" declares "max", while "x = #Max" uses it.
          const bool declares = k == 0 && (inEnumeration || (after < st.size() && st[after] == '='));
          if (declares)
            declared.insert(key);
          else if (!builtIn(key))
            used.push_back({i, key});
          k = end - 1;
          continue;
        }
        if ((k == 0 || !nameChar(st[k - 1])) && std::isalpha(static_cast<unsigned char>(st[k]))) {
          std::size_t end = k;
          while (end < st.size() && nameChar(st[end])) ++end;
          const std::string name = folded(st.substr(k, end - k));
          // A call is an open_/resize_ name followed directly by '('. In a statement whose first
          // word starts with "procedure", names after the keyword are not counted as calls, so a
          // definition is not its own call.
          if ((name.rfind("open_", 0) == 0 || name.rfind("resize_", 0) == 0) && end < st.size() && st[end] == '(' &&
              !(w.rfind("procedure", 0) == 0 && k > 0))
            called.push_back({i, name});
          k = end - 1;
        }
      }
      if (w == "procedure" || w == "procedurec" || w == "proceduredll") {
        std::size_t at = w.size();
        // A type suffix such as ".i" is skipped as two characters: "Procedure.i Open_Form_1()"
        // defines "open_form_1".
        if (at < st.size() && st[at] == '.') at += 2;
        while (at < st.size() && st[at] == ' ') ++at;
        std::size_t end = at;
        while (end < st.size() && nameChar(st[end])) ++end;
        if (!procedures.insert(folded(st.substr(at, end - at))).second)
          problem(i, "procedure defined twice: " + st.substr(at, end - at));
      }
      // The generated loop and its close case.
      if (w == "repeat" && blocks.empty() && loopComment != std::string::npos && loopRepeat == std::string::npos)
        loopRepeat = i;
      // True only while exactly the loop's Repeat and a Select directly inside it are open. Case
      // is not an opener, so the depth stays 2 on its line.
      const bool inLoopSelect = loopRepeat != std::string::npos && blocks.size() == 2 && blocks[0].Line == loopRepeat &&
                                blocks[1].Open == "select";
      // Each Case or Default closes the previous close case before a new one may start.
      if ((w == "case" || w == "default") && inLoopSelect) {
        endCloseCase(i);
        if (folded(st).find("#pb_event_closewindow") != std::string::npos) {
          closeCase = i, closeDepth = blocks.size(), closeEnds = false, closeChecked = true;
        }
      }
      // Runs before the EndSelect pops its block, while the depth is still 2.
      if (w == "endselect" && blocks.size() == 2 && closeCase != std::string::npos && closeDepth == 2) endCloseCase(i);
      // A Break or End at any depth after the close case's line counts.
      if (closeCase != std::string::npos && (w == "break" || w == "end")) closeEnds = true;
      // Blocks.
      if (openers.count(w)) {
        blocks.push_back({w, i});
      } else if (auto c = closers.find(w); c != closers.end()) {
        // A closer must match the innermost block. Otherwise it is reported and the stack is left
        // as it is: "EndIf" inside a Repeat gives "'endif' closes no open block".
        if (blocks.empty() || std::find(c->second.begin(), c->second.end(), blocks.back().Open) == c->second.end()) {
          problem(i, "'" + w + "' closes no open block");
        } else {
          blocks.pop_back();
        }
      }
    }
  }
  // Each block still open is reported at the line that opened it.
  for (const Block& b : blocks) problem(b.Line, "block '" + b.Open + "' is not closed");
  // Runs after the whole file, so a constant declared below its first use is accepted.
  for (const auto& [i, key] : used)
    if (!declared.count(key)) problem(i, "constant not declared: #" + key);
  for (const auto& [i, name] : called)
    if (!procedures.count(name)) problem(i, "procedure not defined: " + name);
  (void)closeChecked;
  return result;
}
