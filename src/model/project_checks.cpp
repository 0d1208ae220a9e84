#include "model/project_checks.h"

namespace {

constexpr int64_t kPanelType = 28;  // gadgets on a panel sit on one of its tabs, two levels down
constexpr int64_t kOrphanItemLevel = 2;

}  // namespace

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
