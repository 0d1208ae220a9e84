#include "program_check.h"

#include <cctype>
#include <string_view>
#include <unordered_set>

namespace {

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool validName(std::string_view n) {
  if (n.empty() || std::isdigit(static_cast<unsigned char>(n[0]))) return false;
  for (char c : n)
    if (!nameChar(c)) return false;
  return true;
}

std::string folded(std::string_view n) {
  std::string k(n);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The characters that string constants stand for.
const char* constantValue(std::string_view name) {
  if (name == "DQUOTE$") return "\"";
  if (name == "LF$") return "\n";
  if (name == "CR$") return "\r";
  return nullptr;
}

class Checker {
 public:
  ProgramCheck Result;

  void line(std::string_view text) {
    ++number_;
    const std::string_view t = trimmed(text);
    section(t);
    scan(text);
  }

 private:
  int number_ = 0;
  bool enumeration_ = false, data_ = false, loop_ = false;
  std::unordered_set<std::string> declared_, labels_, chain_;

  void problem(const std::string& what) { Result.Problems.push_back("line " + std::to_string(number_) + ": " + what); }

  void section(std::string_view t) {
    if (t == "Enumeration") enumeration_ = true;
    if (t == "EndEnumeration") enumeration_ = false;
    if (t == "DataSection") data_ = true;
    if (t == "EndDataSection") data_ = false;
    if (t == "Repeat") loop_ = true;
    if (t.empty() || t.front() == ';' || t == "Enumeration" || t == "DataSection") return;
    if (enumeration_) declare(declared_, t.substr(t.front() == '#' ? 1 : 0), "constant", t.front() == '#');
    if (data_ && t.back() == ':') declare(labels_, t.substr(0, t.size() - 1), "label", true);
    if (loop_) chain(t);
  }

  void declare(std::unordered_set<std::string>& set, std::string_view name, const char* what, bool shaped) {
    if (!shaped || !validName(name)) return problem(std::string("not a valid ") + what + ": " + std::string(name));
    if (!set.insert(folded(name)).second) problem(std::string(what) + " declared twice: " + std::string(name));
  }

  void chain(std::string_view t) {
    if (t.starts_with("Case ")) chain_.clear();
    const std::size_t eq = t.find(" = #");
    if (!(t.starts_with("If ") || t.starts_with("ElseIf ")) || eq == std::string_view::npos) return;
    const std::string constant = folded(t.substr(eq + 4));
    if (!chain_.insert(constant).second) problem("a chain tests #" + constant + " twice");
  }

  static void skipBlanks(std::string_view s, std::size_t& at) {
    while (at < s.size() && s[at] == ' ') ++at;
  }

  // What may follow a string or a constant in the code the generator writes.
  void follows(std::string_view s, std::size_t at, const std::string& what) {
    skipBlanks(s, at);
    if (at < s.size() && std::string_view(",)|:=+(").find(s[at]) == std::string_view::npos)
      problem("'" + std::string(1, s[at]) + "' after " + what);
  }

  // One string expression from `at`: literals and string constants joined
  // by "+". False at an unterminated literal.
  bool stringExpression(std::string_view s, std::size_t& at) {
    std::string value;
    for (;;) {
      if (s[at] == '"') {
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
      std::size_t next = at;
      skipBlanks(s, next);
      if (next >= s.size() || s[next] != '+') break;
      ++next;
      skipBlanks(s, next);
      if (next >= s.size() || !startsString(s, next)) break;
      at = next;
    }
    Result.Strings.push_back(value);
    follows(s, at, "a string");
    return true;
  }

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
      if (c == ';') return;
      if (startsString(s, at)) {
        if (!stringExpression(s, at)) return;
        continue;
      }
      if (c == '#') {
        std::size_t end = at + 1;
        while (end < s.size() && nameChar(s[end])) ++end;
        const std::string_view name = s.substr(at + 1, end - at - 1);
        if (!validName(name)) problem("not a valid constant: #" + std::string(name));
        follows(s, end, "#" + std::string(name));
        at = end;
        continue;
      }
      ++at;
    }
  }
};

}  // namespace

ProgramCheck CheckProgram(const std::vector<std::string>& lines) {
  Checker checker;
  for (const std::string& element : lines) {
    std::size_t start = 0;
    for (std::size_t lf = element.find('\n'); lf != std::string::npos; lf = element.find('\n', start)) {
      checker.line(std::string_view(element).substr(start, lf - start));
      start = lf + 1;
    }
    checker.line(std::string_view(element).substr(start));
  }
  return std::move(checker.Result);
}
