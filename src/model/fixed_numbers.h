// The designer's fixed numbers that more than one window shares: its
// windows, fonts, images, drag types and where the project's own numbers
// start. Each window's gadget numbers live beside that window's code (the
// `*_gadgets.h` headers, the main menu's items in shell/main_menu_items.h),
// the text slots in text_slots.h. Object numbers are global to the designer:
// a number is declared once and named wherever it is meant, and every
// header offers its numbers as a list, which fixed_numbers_test checks for
// collisions. Gadget type numbers are the runtime's pb::PB_GadgetType_*
// (platform/gadgets.h); record kinds are model.h's.
#pragma once

#include <cstdint>

// Where the project's own numbers start (the counters' start values).
// Forms and gadgets never share a number (records name their form or
// container by number): forms take 100 to 299, then the gadget counter's
// next numbers (NextFormNumber in editor/records.h).
constexpr int64_t FirstFormNumber = 100;     // design forms
constexpr int64_t FirstGadgetNumber = 300;   // their gadgets
constexpr int64_t FirstFontNumber = 260;     // project fonts
constexpr int64_t FirstBarItemNumber = 200;  // menus, menu items, toolbars, toolbar items, status bars
constexpr int64_t BarNumberOffset = 100;     // a form's menu, toolbar and status bar: the form's number + 100
// The number of a form's bars. A file may hold a form number at the top of
// the range: the bar number then stops there instead of overflowing.
constexpr int64_t FormBarNumber(int64_t form) {
  return form > INT64_MAX - BarNumberOffset ? INT64_MAX : form + BarNumberOffset;
}

// The designer's own windows. The About window, the Settings window, the
// language chooser and the save-options dialog take numbers the runtime
// chooses.
enum : int64_t {
  MainWindow = 0,
  MenuBuilderWindow = 1,
  ToolBarBuilderWindow = 2,
  StatusBarBuilderWindow = 3,
  GadgetsWindow = 4,  // the toolbox
  PropertiesWindow = 5,
  ObjectTreeWindow = 6,
  CodeViewerWindow = 7,
  GadgetSelectorWindow = 67,  // picks the two children of a new splitter
};
constexpr int64_t BuilderWindows[] = {MenuBuilderWindow, ToolBarBuilderWindow, StatusBarBuilderWindow};
constexpr int64_t kFixedWindows[] = {
    MainWindow,       MenuBuilderWindow, ToolBarBuilderWindow, StatusBarBuilderWindow, GadgetsWindow,
    PropertiesWindow, ObjectTreeWindow,  CodeViewerWindow,     GadgetSelectorWindow};

// Fixed fonts.
namespace fixedfont {
constexpr int64_t AboutText = 0;  // "Arial Unicode MS" 8
constexpr int64_t Dialog = 1;     // "Arial Unicode MS" 10: the About button, the Gadget Selector, the save options
constexpr int64_t UpdateFormCanvas = 5;
constexpr int64_t SettingsTitle = 7, SettingsWindow = 8;
constexpr int64_t DefaultGadget = 158;  // the "font for all gadgets" option
constexpr int64_t kAll[] = {AboutText, Dialog, UpdateFormCanvas, SettingsTitle, SettingsWindow, DefaultGadget};
}  // namespace fixedfont

// Fixed images and image ranges.
namespace fixedimage {
constexpr int64_t Default = 0;  // 16 x 16 blue, shown where an image cannot be loaded
constexpr int64_t ProgramIcon = 1;
constexpr int64_t SettingsLogo = 2;
constexpr int64_t FirstToolBar = 3, LastToolBar = 10;  // 22 x 22 toolbar icons
constexpr int64_t FirstMenu = 11, LastMenu = 24;       // 16 x 16 main-menu icons
constexpr int64_t FirstKind = 25, LastKind = 58;       // gadget-kind icons of the toolbox
constexpr int64_t FirstProject = 59;                   // images of the project
// The single images; the ranges above are listed where they are checked.
constexpr int64_t kSingles[] = {Default, ProgramIcon, SettingsLogo};
}  // namespace fixedimage

// Private drag types.
namespace dragtype {
constexpr int64_t TreeItem = 2;  // an object-tree row dragged onto another
}  // namespace dragtype
