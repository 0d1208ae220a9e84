// The toolbox's gadgets on window 4 (GadgetsWindow): the shell builds the
// toolbox, the form editor knows a kind dragged from it by its gadget.
#pragma once

#include <cstdint>

constexpr int64_t ToolboxPanel = 75;
constexpr int64_t FirstToolboxGadget = 160;  // one image gadget per gadget kind from here up
constexpr int64_t kToolboxGadgets[] = {ToolboxPanel};
