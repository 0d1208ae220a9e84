// The Scintilla gadget (type 31).
//
// Scintilla runs here without lexers of its own (version 5 has no
// SCI_SETLEXER): with no lexer set it asks the container to style text
// through SCN_STYLENEEDED notifications, which reach the callback.
#pragma once

#include <cstdint>

struct SCNotification;

namespace pb {

// Called on the GUI thread for every notification of the gadget.
using ScintillaCallback = void (*)(int64_t gadget, SCNotification* notification);

// Nothing to prepare; returns 1.
int64_t InitScintilla();
// A right click on it posts gadget event type 1 (PB_EventType_RightClick).
// GetGadgetText and SetGadgetText read and set its whole text.
int64_t ScintillaGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height,
                        ScintillaCallback callback = nullptr);
// Parameters and result are pointer-sized, so a buffer address survives.
// 0 for an unknown gadget.
intptr_t ScintillaSendMessage(int64_t gadget, int64_t message, intptr_t param = 0, intptr_t lparam = 0);

}  // namespace pb
