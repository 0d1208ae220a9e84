// What a project file must be before it replaces the project in memory.
//
// A file is a project when it has at least one of the groups of a project
// file (a form record needs the Objects group). The nesting of its records follows from
// their Parent numbers: a Level read from a file is never trusted (the code
// generator indents by it, the design rebuild nests by it), it is computed
// again from the records before it in list order, and a file nested deeper
// than kMaxNestingLevel is refused: no user builds that by hand, and deeper
// chains exhaust the stack of the toolkit's layout.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "model/model.h"

constexpr int64_t kMaxNestingLevel = 64;

// The Level each record must have, given the records placed before it: a
// form 0; a gadget 1 on a form, its container's + 1, its panel's + 2; an
// item or column its gadget's + 1. A parent that does not come earlier in
// the list counts as missing: the record then sits at the top of its form.
class TreeLevels {
 public:
  int64_t place(const DesignObject& o);

 private:
  struct Placed {
    int64_t Level = 0, Type = 0;
  };
  std::unordered_map<int64_t, Placed> gadgets_;
};

// Sets every record's Level to what its place in the tree says. Returns the
// number of records whose Level changed.
int64_t RepairLevels(pb::List<DesignObject>& objects);

// A record names its form or container only by number, so a form and a
// gadget must never share one. Designers before the gadget range was kept
// free of forms gave the 201st form of a project 300, the first gadget's
// number: such a file is mended here, before anything reads the Parents.
// Each gadget whose number a form has gets a new one above every form and
// gadget number, and the records that meant it follow: its items and
// columns, splitters naming it as a child, and the records after it on
// the same form whose Parent is its old number. Those name the form
// instead where the number is their own form's and the gadget holds no
// gadgets (a record before the gadget, or after one that is no container,
// is the form's). Returns the number of gadgets renumbered.
// For the records in list order, in a list or as the loader reads them.
template <class Records>
int64_t SeparateFormAndGadgetNumbers(Records& objects);
extern template int64_t SeparateFormAndGadgetNumbers(pb::List<DesignObject>&);
extern template int64_t SeparateFormAndGadgetNumbers(std::deque<DesignObject>&);
