// State shared by the source files of the live design; not for other parts.
#pragma once

#include <cstdint>
#include <string>

#include "model/model.h"

namespace design {

// While one lives, a rebuild runs: DesignWidgetEvent ignores the design
// widgets' events, so a press can neither change the current gadget list
// nor select a record in the middle of it. A batch rebuild (RefreshAll)
// also collects the per-object work that only matters once: the event
// queue is drained and BuildFlagText runs once, at its end.
class RebuildScope {
 public:
  explicit RebuildScope(bool batch = false);
  ~RebuildScope();
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;

 private:
  bool batch_;
};
bool InBatch();
// The record that BuildFlagText describes at the end of the batch.
void NoteFlagRecord(DesignObject* object);

// The "Load Image" message box.
void ImageMessage(const std::string& shownFile);

// Records the design form windows made, so they can all be closed again.
void NoteFormWindow(int64_t window);
// Closes every design form window (and the windows from 100 up to
// Counter.Window), freeing the project's menus first.
void CloseDesignForms();

// The gadget list of a record's parent made current for as long as it lives:
// a panel tab, container or scroll area is opened and closed again; a form's
// window list is used. ok() is false when there is no place for the record.
class ParentList {
 public:
  ParentList(const DesignObject& record, const DesignObject* parent);
  ~ParentList();
  ParentList(const ParentList&) = delete;
  ParentList& operator=(const ParentList&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool opened_ = false;
  bool toMain_ = false;
};

}  // namespace design
