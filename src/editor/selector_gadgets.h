// The Gadget Selector's gadgets (window 67, GadgetSelectorWindow).
#pragma once

#include <cstdint>

namespace selector {
constexpr int64_t Tree = 68, Prompt = 69, Ok = 70, Cancel = 71;
constexpr int64_t kAll[] = {Tree, Prompt, Ok, Cancel};
}  // namespace selector
