// The gadgets of the toolbar builder (window 2, ToolBarBuilderWindow).
#pragma once

#include <cstdint>

namespace toolbarbuilder {
// The preview toolbar on window 2: a toolbar number, not a gadget.
constexpr int64_t PreviewBar = 29;

constexpr int64_t List = 28;  // one row per toolbar entry
constexpr int64_t AddButton = 30, DeleteButton = 31, InsertButton = 32;
constexpr int64_t ToolTipLabel = 33, ToolTipField = 34;
constexpr int64_t UserIconOption = 36, StandardIconOption = 37, ToggleBox = 38, SeparatorBox = 39;
constexpr int64_t IconCombo = 40;  // the stock icons
constexpr int64_t OkButton = 41, ApplyButton = 42, DeleteAllButton = 43;
constexpr int64_t kAll[] = {List,         AddButton,      DeleteButton,       InsertButton,   ToolTipLabel,
                            ToolTipField, UserIconOption, StandardIconOption, ToggleBox,      SeparatorBox,
                            IconCombo,    OkButton,       ApplyButton,        DeleteAllButton};
}  // namespace toolbarbuilder
