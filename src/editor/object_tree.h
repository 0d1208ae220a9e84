// The object tree: tree gadget 156 of window 6 shows every record of
// DesignObjects as one row, indented by its Level. TreeObjects holds the
// record of each row, so a row is turned into its record (and back) only
// through it: records of kinds 5 and 7, which only old project files hold,
// have no row, and a row number is then not a list index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/lists.h"

// One entry per row of the tree, in row order.
extern pb::List<DesignObject*> TreeObjects;
// The row the tree shows selected: the row of the record chosen last
// (SelectRecord), kept on that record through rebuilds of the rows; -1
// for none.
extern int64_t TreeSelectedRow;

// Rebuilds the rows and TreeObjects from DesignObjects, after first moving
// every gadget that was appended at the end of the list for an earlier form
// behind that form's records. The rows are rebuilt only when what they show
// changed; the selection is set every time.
int64_t RefreshObjectTree();

// Makes the tree listen to the project's changes: rows are rebuilt when
// records are added, removed, moved or reloaded, or a gadget's items change;
// an edited record's row is relabelled; the row of the selection is
// selected (Selected, a record added and selected, Removed, Reloaded), and
// no row when nothing is. Installing again replaces the earlier listener.
void InstallObjectTree();

// Right click on the tree (156) or on the "Update Form" canvas (132): the
// whole design is rebuilt from the records. Other gadgets: nothing.
int64_t HandleGadgetRightClick(int64_t gadget);

// The record of a row, nullptr for a row without one (or a record that was
// deleted since the last rebuild).
DesignObject* TreeRecordAt(int64_t row);
// The row of a record, -1 when it has none.
int64_t TreeRowOf(const DesignObject* object);

namespace panel {

// The label of a record's row: Name + " - " + Text, a Text longer than 16
// characters cut to 16 and followed by "...".
std::string TreeRowLabel(const DesignObject& object);

// Whether a record gets a row (kinds 5 and 7 do not).
bool HasTreeRow(const DesignObject& object);

// Moves each record that belongs to a form standing earlier in the list
// (its Parent is above 0 and below the number of the form it follows)
// behind the last record of its owner's subtree, together with its own
// subtree. Returns the number of records moved.
int64_t RegroupDesignObjects();

struct TreeRow {
  DesignObject* Object;
  std::string Label;
  int64_t Level;
};
// The rows of the records as they stand, in list order.
std::vector<TreeRow> TreeRowsOf(pb::List<DesignObject>& objects);
// Regroups DesignObjects and fills
// TreeObjects with the rows' records; the rows, for the tree gadget.
std::vector<TreeRow> RebuildTreeObjects();

}  // namespace panel
