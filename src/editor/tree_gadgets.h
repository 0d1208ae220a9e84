// The object tree's gadget on window 6 (ObjectTreeWindow): the shell opens
// the window, the tree (object_tree.h) fills it and its drags
// (drag_drop.cpp) read it.
#pragma once

#include <cstdint>

constexpr int64_t ObjectTree = 156;
constexpr int64_t kObjectTreeGadgets[] = {ObjectTree};
