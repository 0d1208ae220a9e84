// A design form's window and its records kept in step: a size change of
// the window re-lays the anchored gadgets (records and live gadgets at
// once), a move shows the new position in the property panel, and the
// activation of a form window shows that form there.
#pragma once

#include <cstdint>

// Size events: a form takes its window's inner size and re-lays its
// gadgets; the code viewer's editor fills its window; others: nothing.
int64_t HandleSizeWindow(int64_t window);
// Move events: a form takes its window's position and is shown.
int64_t HandleMoveWindow(int64_t window);
// Activation: a form is shown in the property panel with its background
// image file. CurrentForm is not changed.
int64_t SelectFormByWindow(int64_t window);
// The anchored gadgets of one form after its window's size changed.
int64_t RelayoutFormGadgets(int64_t window);
// The anchored gadgets inside containers, by their containers' sizes.
int64_t RelayoutContainerGadgets();
