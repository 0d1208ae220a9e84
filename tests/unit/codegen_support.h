// Projects built in memory for the generator's tests.
#pragma once

#include <string>

#include "codegen/generator.h"
#include "model/language.h"
#include "model/text_slots.h"

// The English box texts of the text table.
inline CodeBoxTexts BoxTexts() {
  // The built-in table is loaded only while this slot is still empty, so a catalog already loaded
  // into Lng supplies the box texts instead.
  if (Lng[txt::CodeNote1].empty()) LoadBuiltinTexts();
  return LngCodeBoxTexts();
}

// Holds its own lists of records. Each builder below appends to the end of one list and returns
// the new record, so a test can set further fields on it.
struct TestProject {
  pb::List<DesignObject> Objects;
  pb::List<FontEntry> Fonts;
  pb::List<BarEntry> Menus, ToolBars, StatusBars;

  ProjectView View() const { return {Objects, Fonts, Menus, ToolBars, StatusBars}; }

  DesignObject& Form(const std::string& name, int64_t number, int64_t x, int64_t y, int64_t w, int64_t h,
                     int64_t flags = 0) {
    // Putting the cursor on the last record first makes the new one land at the end, so records
    // keep the order the test builds them in.
    pb::LastElement(Objects);
    DesignObject& f = *Objects.add();
    f.Kind = KindForm;
    f.Name = name;
    f.Text = name;
    f.Number = number;
    f.X = x, f.Y = y, f.Width = w, f.Height = h;
    f.Flags = flags;
    return f;
  }

  // A gadget at the end of the list, owned by `parent` (a form or gadget
  // number) at `level`.
  DesignObject& Gadget(int64_t type, const std::string& name, int64_t number, int64_t parent, int64_t level, int64_t x,
                       int64_t y, int64_t w, int64_t h, int64_t flags = 0) {
    pb::LastElement(Objects);
    DesignObject& g = *Objects.add();
    g.Kind = KindGadget;
    g.Type = type;
    g.Name = name;
    g.Text = name;
    g.Number = number;
    g.Parent = parent;
    g.Level = level;
    g.X = x, g.Y = y, g.Width = w, g.Height = h;
    g.Flags = flags;
    return g;
  }

  // An item or column shares its owner's number, takes that number as its parent, copies the
  // owner's type and sits one level below it. Any kind other than KindItem is named as a column;
  // for example, position 2 gives "Column2".
  DesignObject& Item(const DesignObject& owner, int64_t position, const std::string& text, int64_t kind = KindItem) {
    pb::LastElement(Objects);
    DesignObject& i = *Objects.add();
    i.Kind = kind;
    i.Name = (kind == KindItem ? "Item" : "Column") + std::to_string(position);
    i.Text = text;
    i.Number = owner.Number;
    i.Parent = owner.Number;
    i.Type = owner.Type;
    i.Position = position;
    i.Level = owner.Level + 1;
    return i;
  }

  BarEntry& Bar(pb::List<BarEntry>& list, int64_t kind, const std::string& name, int64_t number, int64_t owner) {
    pb::LastElement(list);
    BarEntry& e = *list.add();
    e.Kind = kind;
    e.Name = name;
    e.Number = number;
    e.Owner = owner;
    return e;
  }
};

inline CodeOptions PlainOptions() { return CodeOptions{}; }

inline CodeList Generate(const TestProject& p, const CodeOptions& o = CodeOptions{},
                         const CodeTarget& t = CodeTarget{"/tmp/gui.pbi", "", ""}) {
  return GenerateProgram(p.View(), o, t, BoxTexts()).Lines;
}

// The physical lines of one form's gadget section: after "    ; Gadgetliste"
// up to, not including, its closing empty line.
inline std::vector<std::string> GadgetSection(const TestProject& p) {
  // Only elements after the marker count, up to the first empty element. One element may hold
  // several lines joined by newlines, so each element is split. "a", newline, "b" gives "a" and
  // "b", and a trailing newline adds an empty line.
  CodeGenerator g(p.View(), CodeOptions{}, CodeTarget{}, BoxTexts());
  CodeList procs;
  g.AppendOpenProcedures(procs);
  std::vector<std::string> lines;
  bool in = false;
  for (const std::string& element : procs) {
    if (element == "    ; Gadgetliste") {
      in = true;
      continue;
    }
    if (!in) continue;
    if (element.empty()) break;
    std::size_t start = 0;
    for (;;) {
      std::size_t lf = element.find('\n', start);
      lines.push_back(element.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
  }
  return lines;
}

// Every line gets a newline, the last one included, which matches how the expected strings are
// written. An empty vector gives an empty string.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}
