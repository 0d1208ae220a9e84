// What one generation knows about the project: the records looked up by
// number and grouped by owner once, so every pass is a walk, not a search per
// record.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "codegen/generator.h"
#include "codegen/string_literal.h"

// A record written into a form's Open_ procedure, with the record it belongs
// to (the form, a container, panel or scroll area, or for items and columns
// their gadget).
struct PlacedRecord {
  const DesignObject* Record;
  const DesignObject* Owner;
};

struct FormPlan {
  const DesignObject* Form;
  // Every record whose owner chain reaches the form, each right after its
  // owner and the owner's earlier children (depth first, list order among
  // siblings). For lists in object-tree order this is list order.
  std::vector<PlacedRecord> Records;
};

// A bar of one form: its record and its entries, in list order.
struct BarPlan {
  const BarEntry* Bar = nullptr;
  std::vector<const BarEntry*> Entries;
};

struct CodeGenerator::Index {
  ProjectView Project;
  CodeOptions Options;
  CodeTarget Target;
  CodeBoxTexts BoxTexts;

  std::vector<FormPlan> Forms;                                      // every form record, in list order
  std::unordered_map<int64_t, const DesignObject*> GadgetByNumber;  // first gadget of each number
  std::unordered_map<int64_t, const FontEntry*> FontByNumber;       // first font entry of each number
  std::unordered_set<int64_t> SplitterChildren;                     // sized by their splitter, never by Resize_
  std::unordered_map<int64_t, BarPlan> MenuOfForm, ToolBarOfForm, StatusBarOfForm;
  std::string ResizeForms;
  bool NoGadgets = true;

  explicit Index(const ProjectView& project) : Project(project) {}
  void Build();
};

// --- text helpers shared by the passes -------------------------------------------
std::string Dec(int64_t value);
// Upper-case hexadecimal without leading zeros (negative values as 64 bits).
std::string HexText(int64_t value);
// Whether a colour field holds hexadecimal digits (RRGGBB) that can follow
// "$" in code; anything else a file may hold is not written.
bool IsColourText(const std::string& text);
// The indentation of a record's line: 4 + 2 x Level blanks.
std::string Indent(int64_t level);
