// Drag and drop on the design: a gadget kind dragged from the toolbox onto
// a form, a container, a panel's current tab or a scroll area makes a new
// gadget under the pointer; an object-tree row dragged onto a sibling row
// reorders the records; a colour text ("#RRGGBB", as the colour picker
// sends it) dropped on a colour field of the property panel sets that
// colour. The Splitter entry opens the Gadget Selector instead of dragging
// (gadget_selector.h).
#pragma once

#include <cstdint>
#include <string>

// The object-tree row where the last tree drag started, -1 for none.
extern int64_t TreeDragSource;
// The object-tree row of the last tree drop.
extern int64_t TreeDropTarget;

// Drag-start events: the object tree's rows and the toolbox's entries.
int64_t HandleDragStart(int64_t gadget);
// Drops on windows: a kind dropped on a design form.
int64_t HandleWindowDrop(int64_t window);
// Drops on gadgets: tree rows, kinds on containers, colours on the panel.
// 1 when a new gadget was made.
int64_t HandleGadgetDrop(int64_t gadget);
// A colour text dropped on one of the panel's colour fields: that colour of
// the selected record, then the design is rebuilt. Anything but "#" and six
// hexadecimal digits changes nothing (the field shows the record again).
int64_t ApplyDroppedColor(int64_t gadget, const std::string& text);
