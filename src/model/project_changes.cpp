/*
 * Keeps a list of change listeners, each with an id from a counter, and a modified flag that
 * ProjectChanged updates before it calls the listeners.
 */
#include "model/project_changes.h"

#include <utility>
#include <vector>

namespace {

struct Listener {
  int Id;
  ChangeListener Call;
};

std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}

// Ids start at 1 and are never reused, so removing an id that is already gone does nothing.
int NextListenerId = 1;
bool Modified = false;

}  // namespace

int AddChangeListener(ChangeListener listener) {
  int id = NextListenerId++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void RemoveChangeListener(int id) {
  std::erase_if(Listeners(), [id](const Listener& l) { return l.Id == id; });
}

void ClearChangeListeners() { Listeners().clear(); }

void ProjectChanged(Change change, DesignObject* record) {
  switch (change) {
    case Change::Selected:
      break;
    case Change::Reloaded:
    case Change::Saved:
      Modified = false;
      break;
    default:
      Modified = true;
      break;
  }
  // A listener may add or remove listeners: call a copy.
  std::vector<Listener> listeners = Listeners();
  // Because of the copy, a listener removed during this round is still called, and one added now
  // is first called on the next change.
  for (const Listener& l : listeners) l.Call(change, record);
}

bool ProjectModified() { return Modified; }

void SetProjectModified(bool modified) { Modified = modified; }
