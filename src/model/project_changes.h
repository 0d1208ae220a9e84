// One notification for every change of the project: an editing command
// changes records, then announces the change once; the views (object tree,
// property panel, design forms, code viewer) listen and refresh themselves.
// The notification also keeps whether the project changed since it was
// made new, loaded or saved, which New, Load and Exit ask about.
//
// Headless: the model announces, the layers above listen.
#pragma once

#include <functional>

struct DesignObject;

enum class Change {
  Added,         // a form, gadget, item, tab or column was made
  Removed,       // a record and its subtree were deleted
  Edited,        // fields of one record changed (panel, mouse, drop)
  Moved,         // a record changed its place in the tree
  ItemsChanged,  // a gadget's items, tabs or columns changed
  BarsChanged,   // a form's menu, toolbar or status bar changed
  Selected,      // the selection changed; the project itself did not
  Reloaded,      // the whole project was replaced: New or Load
  Saved,         // the project was written to its file
};

using ChangeListener = std::function<void(Change change, DesignObject* record)>;

// Registers a listener; the returned id removes it again.
int AddChangeListener(ChangeListener listener);
void RemoveChangeListener(int id);
// Every listener removed (tests start from none).
void ClearChangeListeners();

// Announces a change to every listener in the order they were added, and
// keeps the modified state: Selected leaves it, Reloaded and Saved clear it,
// every other change sets it. `record` is the record concerned, or nullptr.
void ProjectChanged(Change change, DesignObject* record = nullptr);

// True when the project changed since it was made new, loaded or saved.
bool ProjectModified();
// Sets the modified state without announcing anything (tests, and a load
// that repaired what it read and so differs from its file).
void SetProjectModified(bool modified);
