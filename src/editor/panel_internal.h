// Shared by the property panel's source files; not for other parts.
#pragma once

#include <cstdint>
#include <string>

#include "model/model.h"

namespace panel {

// The splitter that holds the selected gadget as a child, found before
// every change and click. Its child data is loaded into the PendingChild
// globals, which the splitter takes over when it is made again.
struct SplitterContext {
  DesignObject* Splitter = nullptr;  // the last splitter found with the selection as a child
  int Child = 0;                     // 1 or 2: which child the selection is; 0: none
};
// `click`: a click keeps image files already pending for a selected
// splitter's children; a change event replaces them.
SplitterContext PrepareSplitterData(DesignObject* selected, bool click);

// The gadget of the event being handled: the main loop passes it to the
// handlers, which note it here for IsPropertyFieldActive.
void NoteEventGadget(int64_t gadget);

// Enables or disables, shows or hides a gadget by a condition.
void EnableGadget(int64_t gadget, bool enabled);
void ShowGadget(int64_t gadget, bool shown);

// List 110 again after a gadget's items, tabs or columns changed: refilled
// when its rows are other records, else their texts in place (the chosen
// row and the item fields stay while the user types in them).
void RefreshChildItemList(DesignObject* gadget);
// Shows what SelectRecord chose: a form or gadget (ShowObjectProperties),
// or an item, tab or column as its gadget with that child chosen.
void ShowSelection(DesignObject* record);
// The font list (131) shows the project's fonts, row `chosenRow` chosen.
void ListProjectFonts(int64_t chosenRow = 0);

}  // namespace panel
