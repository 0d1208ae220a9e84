// The gadgets of the status-bar builder (window 3, StatusBarBuilderWindow).
#pragma once

#include <cstdint>

namespace statusbarbuilder {
constexpr int64_t List = 44;  // one row per field
// Text or image path of the next field; Add and Insert read it.
constexpr int64_t TextField = 45;
constexpr int64_t AddButton = 46, DeleteButton = 47, InsertButton = 48, ReplaceButton = 49;
constexpr int64_t NoBorderBox = 50, RaisedBox = 51;
constexpr int64_t StandardOption = 52, CenteredOption = 53, RightOption = 54;
// Clicks on ProgressBarBox show or hide MinSpin, MinMaxLabel and MaxSpin.
constexpr int64_t ImageBox = 55, ProgressBarBox = 56, MinSpin = 57, MinMaxLabel = 58, MaxSpin = 59;
// While IgnoreBox is ticked, WidthSpin is disabled and every width is the ignore marker.
constexpr int64_t IgnoreBox = 60, WidthSpin = 61;
constexpr int64_t OkButton = 63, ApplyButton = 64, DeleteAllButton = 65;
// Every gadget constant above, 21 in all.
constexpr int64_t kAll[] = {List,           TextField,   AddButton,      DeleteButton,   InsertButton, ReplaceButton,
                            NoBorderBox,    RaisedBox,   StandardOption, CenteredOption, RightOption,  ImageBox,
                            ProgressBarBox, MinSpin,     MinMaxLabel,    MaxSpin,        IgnoreBox,    WidthSpin,
                            OkButton,       ApplyButton, DeleteAllButton};
}  // namespace statusbarbuilder
