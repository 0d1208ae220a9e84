// The property panel: tool window 5 shows the selected form or gadget
// (SelectedObject) and one of its items, tabs or columns (SelectedItem),
// and writes what the user types back into the records and onto the live
// design. Gadget numbers are in panel_gadgets.h.
#pragma once

#include <cstdint>
#include <functional>

#include "model/model.h"

// Builds window 5 with its five tabs, as a child of window `parent`: the
// General tab at once, the other four when one of them is first shown or
// a change event comes (they then show the selection as if built with the
// window).
int64_t OpenPropertiesWindow(int64_t parent);

// Makes `object` (form, gadget or nullptr) SelectedObject and shows it.
int64_t ShowObjectProperties(DesignObject* object);
// Makes `item` (item, tab, column or nullptr) SelectedItem and shows it.
int64_t ShowItemProperties(DesignObject* item);

// The panel's labels, buttons, tabs and list headers of the tabs built so
// far in the texts of the current language (when built and after a
// language change); the colour labels those of the selected kind.
void RetextPropertyPanel();

// The General tab in front.
void ShowFirstPropertyTab();

// A change event of `gadget`: a property field the user is typing in is
// written into the selected record and onto its live window or gadget.
int64_t ApplyPropertyField(int64_t gadget);
// A lost-focus event of `gadget`: a field the user leaves shows what the
// record took: the Ident field the name as stored (cleaned, unique), X, Y,
// DX and DY the value used, the Caption field a long caption whole once it
// fits the field.
int64_t PropertyFieldLeft(int64_t gadget);
// 1 when the gadget with the keyboard focus is `gadget` or the gadget of
// the last event, so only fields the user works in are written back.
int64_t IsPropertyFieldActive(int64_t gadget);

// A left click: the panel's boxes and buttons and the object tree's rows.
int64_t HandleGadgetClick(int64_t gadget);
// The object tree's chosen row (clicked, or moved to by the keys), when it
// is not the row of the selection: its record becomes the selection
// (SelectRecord). An item, tab or column stands for its gadget.
int64_t ChooseTreeRow();

// Lays out the panel's item buttons for their texts and draws the "Update
// Form" / "with right click" canvas.
void DrawUpdateFormButton();

// The panel, the object tree and the design forms start listening to the
// project's changes (in that order); installing again replaces their
// listeners.
void InstallPropertyPanel();
