// The object tree's rows and the regrouping of records, without the tree
// gadget.
#include <vector>

#include "editor/object_tree.h"
#include "editor/panel_rules.h"
#include "editor/records.h"
#include "platform/text.h"

pb::List<DesignObject*> TreeObjects;
int64_t TreeSelectedRow = -1;

namespace panel {

namespace {

// The last record of `object`'s subtree, not going past `stop`.
DesignObject* subtreeEndBefore(DesignObject* object, const DesignObject* stop) {
  DesignObject* end = SubtreeEnd(object);
  for (DesignObject* n = object; n && n != stop; n = DesignObjects.after(n))
    if (n == end) return end;
  return DesignObjects.before(const_cast<DesignObject*>(stop));
}

// The nearest record before `object` that is its owner or a sibling.
DesignObject* ownerOrSibling(DesignObject* object) {
  for (DesignObject* p = DesignObjects.before(object); p; p = DesignObjects.before(p))
    if (p->Parent == object->Parent || p->Number == object->Parent) return p;
  return nullptr;
}

}  // namespace

std::string TreeRowLabel(const DesignObject& object) {
  std::string text = object.Text;
  if (pb::Len(text) > 16) text = pb::Left(text, 16) + "...";
  return object.Name + " - " + text;
}

bool HasTreeRow(const DesignObject& object) { return object.Kind != KindForeign5 && object.Kind != KindForeign7; }

int64_t RegroupDesignObjects() {
  int64_t moved = 0;
  int64_t form = 0;
  DesignObject* o = DesignObjects.head();
  while (o) {
    if (!HasTreeRow(*o)) {
      o = DesignObjects.after(o);
      continue;
    }
    if (o->Kind == KindForm) form = o->Number;
    if (o->Kind == KindForm || o->Parent <= 0 || o->Parent >= form) {
      o = DesignObjects.after(o);
      continue;
    }
    // A record of an earlier form: it goes, with its own subtree, behind the
    // whole subtree of its nearest sibling or owner, so no other record's
    // children are split from their record.
    DesignObject* blockEnd = SubtreeEnd(o);
    DesignObject* next = DesignObjects.after(blockEnd);
    DesignObject* j = ownerOrSibling(o);
    if (j) {
      std::vector<DesignObject*> block;
      for (DesignObject* b = o;; b = DesignObjects.after(b)) {
        block.push_back(b);
        if (b == blockEnd) break;
      }
      DesignObject* at = subtreeEndBefore(j, o);
      for (DesignObject* b : block) {
        pb::ChangeCurrentElement(DesignObjects, b);
        pb::MoveElement(DesignObjects, pb::List<DesignObject>::After, at);
        at = b;
      }
      ++moved;
    }
    o = next;
  }
  return moved;
}

std::vector<TreeRow> TreeRowsOf(pb::List<DesignObject>& objects) {
  std::vector<TreeRow> rows;
  rows.reserve(static_cast<size_t>(objects.size()));
  for (DesignObject& o : objects)
    if (HasTreeRow(o)) rows.push_back({&o, TreeRowLabel(o), o.Level});
  return rows;
}

}  // namespace panel

DesignObject* TreeRecordAt(int64_t row) {
  if (row < 0 || row >= TreeObjects.size()) return nullptr;
  int64_t i = 0;
  for (DesignObject* o : TreeObjects)
    if (i++ == row) return panel::IsDesignObject(o) ? o : nullptr;
  return nullptr;
}

int64_t TreeRowOf(const DesignObject* object) {
  if (!object) return -1;  // no record, no row: not worth a walk along all of them
  int64_t i = 0;
  for (DesignObject* o : TreeObjects) {
    if (o == object) return i;
    ++i;
  }
  return -1;
}

std::vector<panel::TreeRow> panel::RebuildTreeObjects() {
  panel::RegroupDesignObjects();
  std::vector<panel::TreeRow> rows = panel::TreeRowsOf(DesignObjects);
  pb::ClearList(TreeObjects);
  for (const panel::TreeRow& r : rows) *pb::AddElement(TreeObjects) = r.Object;
  return rows;
}
