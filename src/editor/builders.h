// The menu, toolbar and status-bar builders: tool windows 1, 2 and 3, in
// which the user composes the current form's bars. Each keeps a row model
// (menu_builder_rows.h, toolbar_builder_rows.h, statusbar_builder_rows.h);
// its window shows the rows, and Apply turns them into the form's records
// and its live bar. The windows are made once at start-up and hidden; the
// main loop shows one and runs its modal loop, which drops the events of
// every other window until OK or the close box ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/model/designer_parts.h"
#include "shell/model/fixed_numbers.h"

namespace builders {

// The builders' windows and gadgets under short names; the numbers are in
// fixed_numbers.h.
constexpr int64_t kMenuWindow = MenuBuilderWindow, kToolBarWindow = ToolBarBuilderWindow,
                  kStatusBarWindow = StatusBarBuilderWindow;

// Menu builder (window 1).
namespace m = menubuilder;
constexpr int64_t kMenuList = m::List, kMenuText = m::TextField, kMenuIdent = m::NameField, kMenuAdd = m::AddButton,
                  kMenuChangeId = m::ChangeIdToggle;
constexpr int64_t kMenuTitleMode = m::TitleToggle, kMenuItemMode = m::ItemToggle, kMenuSubMode = m::SubToggle,
                  kMenuCloseMode = m::CloseToggle, kMenuBarMode = m::BarToggle;
constexpr int64_t kMenuDelete = m::DeleteButton, kMenuUp = m::UpButton, kMenuDown = m::DownButton,
                  kMenuIconBox = m::IconBox, kMenuShortcutBox = m::ShortcutBox;
constexpr int64_t kMenuShortcut = m::ShortcutField, kMenuModernLook = m::ModernLookBox, kMenuInsert = m::InsertButton,
                  kMenuReplace = m::ReplaceButton;
constexpr int64_t kMenuOk = m::OkButton, kMenuApply = m::ApplyButton, kMenuDeleteAll = m::DeleteAllButton;

// Toolbar builder (window 2) and its preview toolbar.
namespace t = toolbarbuilder;
constexpr int64_t kToolList = t::List, kToolPreview = t::PreviewBar, kToolAdd = t::AddButton,
                  kToolDelete = t::DeleteButton, kToolInsert = t::InsertButton;
constexpr int64_t kToolTipLabel = t::ToolTipLabel, kToolTip = t::ToolTipField, kToolUserIcon = t::UserIconOption,
                  kToolStandardIcon = t::StandardIconOption;
constexpr int64_t kToolToggle = t::ToggleBox, kToolSeparator = t::SeparatorBox, kToolIcons = t::IconCombo;
constexpr int64_t kToolOk = t::OkButton, kToolApply = t::ApplyButton, kToolDeleteAll = t::DeleteAllButton;

// Status-bar builder (window 3).
namespace s = statusbarbuilder;
constexpr int64_t kStatusList = s::List, kStatusText = s::TextField, kStatusAdd = s::AddButton,
                  kStatusDelete = s::DeleteButton, kStatusInsert = s::InsertButton;
constexpr int64_t kStatusReplace = s::ReplaceButton, kStatusNoBorder = s::NoBorderBox, kStatusRaised = s::RaisedBox,
                  kStatusStandard = s::StandardOption;
constexpr int64_t kStatusCentered = s::CenteredOption, kStatusRight = s::RightOption, kStatusImage = s::ImageBox,
                  kStatusProgress = s::ProgressBarBox;
constexpr int64_t kStatusMin = s::MinSpin, kStatusMinMaxLabel = s::MinMaxLabel, kStatusMax = s::MaxSpin,
                  kStatusIgnore = s::IgnoreBox;
constexpr int64_t kStatusWidth = s::WidthSpin, kStatusOk = s::OkButton, kStatusApply = s::ApplyButton,
                  kStatusDeleteAll = s::DeleteAllButton;

// The builders' small font ("Arial Unicode MS" 8).
constexpr int64_t kBuilderFont = fixedfont::AboutText;

}  // namespace builders

int64_t OpenMenuBuilder();
int64_t LayoutMenuBuilder();
int64_t MenuBuilderLoop();
int64_t ApplyMenuBuilder();

int64_t OpenToolBarBuilder();
int64_t LayoutToolBarBuilder();
int64_t ToolBarBuilderLoop();
int64_t ApplyToolBarBuilder();

int64_t OpenStatusBarBuilder();
int64_t LayoutStatusBarBuilder();
int64_t StatusBarBuilderLoop();
int64_t ApplyStatusBarBuilder();

// Apply without the windows: the rows become the current form's records
// (replacing its bar of that kind) and its live bar, built once.
struct MenuRow;
struct ToolBarRow;
struct StatusBarRow;
void ApplyMenuRows(const std::vector<MenuRow>& rows, int64_t flags, int64_t style);
void ApplyToolBarRows(const std::vector<ToolBarRow>& rows);
void ApplyStatusBarRows(const std::vector<StatusBarRow>& rows);

// Fills the builders' slots of the table.
void InstallBuilders(DesignerParts& parts);
