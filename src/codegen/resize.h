// Anchor expressions of the generated Resize_ procedures.
#pragma once

#include <cstdint>
#include <string>

#include "model/model.h"

// "(#Name, x, y, w, h" for a gadget whose form or container is W x H on the
// design: an edge the gadget follows is written as "dx - " or "dy - " and
// its distance from the far edge, measured now (negative when the gadget
// reaches past that edge). Mode -1 gives an empty text.
std::string FormatResizeArgs(const DesignObject& gadget, int64_t W, int64_t H);
