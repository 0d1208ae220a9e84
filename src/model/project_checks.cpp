/*
 * Repairs two things a loaded project can hold wrongly: each record's tree level, and gadget
 * numbers that equal a form's number. Both walk the records once in list order and know only the
 * gadgets already passed, so a gadget's children must come after it in the list.
 */
#include "model/project_checks.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"

namespace {

constexpr int64_t kPanelType = 28;  // gadgets on a panel sit on one of its tabs, two levels down
constexpr int64_t kOrphanItemLevel = 2;

}  // namespace

// Example: a gadget whose parent is the form gets 1, a panel (type 28) at 1 puts its gadgets at 3,
// and an item of one of those gets 4. Forms are never entered in gadgets_, so only gadgets count
// as parents.
int64_t TreeLevels::place(const DesignObject& o) {
  int64_t level = 1;
  const auto parent = gadgets_.find(o.Parent);
  switch (o.Kind) {
    case KindForm: return 0;
    case KindGadget:
      if (parent != gadgets_.end()) level = parent->second.Level + (parent->second.Type == kPanelType ? 2 : 1);
      gadgets_[o.Number] = {level, o.Type};
      return level;
    case KindItem:
    case KindColumn: return parent != gadgets_.end() ? parent->second.Level + 1 : kOrphanItemLevel;
    default: return level;
  }
}

int64_t RepairLevels(pb::List<DesignObject>& objects) {
  TreeLevels levels;
  int64_t repaired = 0;
  for (DesignObject& o : objects) {
    const int64_t level = levels.place(o);
    if (o.Level != level) ++repaired;
    o.Level = level;
  }
  return repaired;
}

namespace {

struct Renumbered {
  int64_t Number = 0;
  bool HoldsGadgets = false;
};

// The first number above every form and gadget number, and in the gadget
// range.
template <class Records>
int64_t firstFreeNumber(const Records& objects) {
  int64_t highest = FirstGadgetNumber - 1;
  for (const DesignObject& o : objects)
    if (o.Kind == KindForm || o.Kind == KindGadget) highest = std::max(highest, o.Number);
  // At the int64 maximum the value is returned unchanged rather than overflowing.
  return highest == std::numeric_limits<int64_t>::max() ? highest : highest + 1;
}

}  // namespace

template <class Records>
int64_t SeparateFormAndGadgetNumbers(Records& objects) {
  std::unordered_set<int64_t> forms;
  for (const DesignObject& o : objects)
    if (o.Kind == KindForm) forms.insert(o.Number);
  bool collide = false;
  for (const DesignObject& o : objects) collide = collide || (o.Kind == KindGadget && forms.count(o.Number) != 0);
  if (!collide) return 0;

  int64_t next = firstFreeNumber(objects);
  int64_t renumbered = 0;
  int64_t form = 0;  // the form whose records these are
  // The gadgets renumbered on this form so far, by their old number.
  std::unordered_map<int64_t, Renumbered> moved;
  const auto follow = [&](int64_t& number) {
    if (auto it = moved.find(number); it != moved.end()) number = it->second.Number;
  };
  for (DesignObject& o : objects) {
    if (o.Kind == KindForm) {
      form = o.Number;
      moved.clear();
      continue;
    }
    const bool item = o.Kind == KindItem || o.Kind == KindColumn;
    // A parent equal to the form's number is ambiguous: for a gadget it stays the form unless the
    // moved gadget is a container, while items and columns always follow the move. moved is
    // cleared at each form, so only gadgets of the current form are followed.
    if (auto it = moved.find(o.Parent); it != moved.end() && (o.Parent != form || item || it->second.HoldsGadgets))
      o.Parent = it->second.Number;
    if (item) follow(o.Number);
    if (o.Kind != KindGadget) continue;
    follow(o.Child1);
    follow(o.Child2);
    if (!forms.count(o.Number)) continue;
    // Example: with form 1, gadgets 1 and 5 and FirstGadgetNumber at most 6, gadget 1 becomes 6
    // and a further clash would take 7.
    moved[o.Number] = {next, IsContainerType(o.Type)};
    o.Number = next;
    if (next < std::numeric_limits<int64_t>::max()) ++next;
    ++renumbered;
  }
  return renumbered;
}

// The template is defined in this file, so it is instantiated here for the two record containers
// it is used with.
template int64_t SeparateFormAndGadgetNumbers(pb::List<DesignObject>&);
template int64_t SeparateFormAndGadgetNumbers(std::deque<DesignObject>&);
