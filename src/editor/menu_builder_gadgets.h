// The gadgets of the menu builder (window 1, MenuBuilderWindow).
#pragma once

#include <cstdint>

namespace menubuilder {
constexpr int64_t List = 2;  // one row per menu entry
constexpr int64_t TextField = 3, NameField = 4;
constexpr int64_t AddButton = 5, ChangeIdToggle = 6;
// Mode toggles: the kind of the next entry.
constexpr int64_t TitleToggle = 7, ItemToggle = 8, SubToggle = 9, CloseToggle = 10, BarToggle = 11;
constexpr int64_t DeleteButton = 12, UpButton = 13, DownButton = 14;
constexpr int64_t IconBox = 15, ShortcutBox = 16, ShortcutField = 21, ModernLookBox = 22;
constexpr int64_t InsertButton = 23, ReplaceButton = 24;
constexpr int64_t OkButton = 25, ApplyButton = 26, DeleteAllButton = 27;
constexpr int64_t kAll[] = {List,          TextField, NameField,   AddButton,      ChangeIdToggle, TitleToggle,
                            ItemToggle,    SubToggle, CloseToggle, BarToggle,      DeleteButton,   UpButton,
                            DownButton,    IconBox,   ShortcutBox, ShortcutField,  ModernLookBox,  InsertButton,
                            ReplaceButton, OkButton,  ApplyButton, DeleteAllButton};
}  // namespace menubuilder
