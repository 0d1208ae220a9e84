// A design form's window and its records kept in step: a size change of
// the window re-lays the anchored gadgets (records and live gadgets at
// once), a move shows the new position in the property panel. Activation
// never selects a form: rebuilt windows are activated too, and a form
// selected behind the user's back is what the next Delete would remove.
#pragma once

#include <cstdint>

// Size events: a form takes its window's inner size and re-lays its
// gadgets; the code viewer's editor fills its window; others: nothing.
int64_t HandleSizeWindow(int64_t window);
// Move events: a form takes its window's position; the panel shows it
// when the form is selected. A new size or position is an edit.
int64_t HandleMoveWindow(int64_t window);
// A form is shown in the property panel with its background image file
// (a toolbox drag starts on the current form). CurrentForm is not changed.
int64_t SelectFormByWindow(int64_t window);
// Activation: when the form is the selection, the panel shows it again;
// otherwise the selection stays as the user left it.
int64_t FormActivated(int64_t window);
// The anchored gadgets of one form after its window's size changed.
int64_t RelayoutFormGadgets(int64_t window);
// The anchored gadgets inside containers, by their containers' sizes.
int64_t RelayoutContainerGadgets();
