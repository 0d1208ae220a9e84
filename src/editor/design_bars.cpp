// The menu, toolbar and status bar of a design form, built from its
// entries. They are previews: menu items and toolbar buttons are disabled.
#include "editor/design_forms.h"
#include "editor/design_internal.h"
#include "model/fixed_numbers.h"
#include "model/preferences.h"
#include "platform/bars.h"
#include "platform/images.h"
#include "platform/text.h"
#include "platform/windows.h"

using namespace pb;

namespace {

// The image of a menu entry: loaded from its file under the entry's own
// image number, the default image when that fails.
GdkPixbuf* menuEntryImage(const BarEntry& e) {
  const int64_t number = kMenuImages + e.Number;
  if (LoadImage(number, ImageDirectory + e.ImageFile)) return ImageID(number);
  design::ImageMessage(e.ImageFile);
  return ImageID(fixedimage::Default);
}

void buildMenuEntries(int64_t menu, bool withImages) {
  for (const BarEntry& e : MenuEntries) {
    if (e.Kind != BarMenuEntry || e.Owner != menu) continue;
    const bool image = withImages && !e.ImageFile.empty();
    switch (e.EntryType) {
      case ::MenuTitle: pb::MenuTitle(e.Text); break;
      case MenuSubMenu:
        // A submenu's caption is its Name.
        OpenSubMenu(e.Name, image ? menuEntryImage(e) : nullptr);
        break;
      case MenuItemEntry: MenuItem(e.Number, e.Text, image ? menuEntryImage(e) : nullptr); break;
      case MenuCloseSubMenu: CloseSubMenu(); break;
      case MenuBarEntry: pb::MenuBar(); break;
      default: break;
    }
    DisableMenuItem(menu, e.Number, 1);
  }
}

}  // namespace

int64_t CreateDesignMenu(int64_t window) {
  for (const BarEntry& m : MenuEntries) {
    if (m.Kind != BarMenu || m.Owner != window) continue;
    CurrentMenu = m.Number;
    if (m.Style == 2)
      CreateImageMenu(CurrentMenu, WindowID(window));
    else if (m.Style == 1)
      CreateMenu(CurrentMenu, WindowID(window));
    else
      continue;  // no menu of that style: the next record may be one
    buildMenuEntries(CurrentMenu, m.Style == 2);
    break;  // a form shows its first menu only
  }
  return 0;
}

int64_t CreateDesignToolBar(int64_t window) {
  for (const BarEntry& t : ToolBarEntries) {
    if (t.Kind != BarToolBar || t.Owner != window) continue;
    CurrentToolBar = t.Number;
    if (!CreateToolBar(CurrentToolBar, WindowID(window))) continue;
    for (const BarEntry& b : ToolBarEntries) {
      if (b.Kind != BarToolButton || b.Owner != CurrentToolBar) continue;
      switch (b.ButtonKind) {
        case ButtonSeparator: ToolBarSeparator(); break;
        case ButtonStandard: ToolBarStandardButton(b.Number, Val(b.Image), b.Flags); break;
        case ButtonUserImage: {
          // A button whose image does not load is left out, silently.
          const int64_t image = kToolBarImages + b.Number;
          if (LoadImage(image, ImageDirectory + b.ImageFile)) ToolBarImageButton(b.Number, ImageID(image), b.Flags);
          break;
        }
        default: break;
      }
      // As in the generated program: every button but a separator.
      if (b.ButtonKind != ButtonSeparator && !b.ToolTip.empty()) ToolBarToolTip(CurrentToolBar, b.Number, b.ToolTip);
      DisableToolBarButton(CurrentToolBar, b.Number, 1);
    }
    break;
  }
  return 0;
}

int64_t CreateDesignStatusBar(int64_t window) {
  for (const BarEntry& s : StatusBarEntries) {
    if (s.Owner != window || (s.Kind != BarStatusBar && s.Kind != BarStatusField)) continue;
    CurrentStatusBar = s.Number;
    const int64_t baseWidth = WindowWidth(window) - 10;
    if (s.Kind != BarStatusBar) continue;
    CreateStatusBar(CurrentStatusBar, WindowID(window));
    int64_t fields = 0;
    for (const BarEntry& f : StatusBarEntries) {
      if (f.Kind == BarStatusField && f.Number == CurrentStatusBar) ++fields;
    }
    // "#PB_Ignore" fields share the width among all fields.
    const int64_t shared = fields > 0 ? baseWidth / fields : baseWidth;
    for (const BarEntry& f : StatusBarEntries) {
      if (f.Kind != BarStatusField || f.Number != CurrentStatusBar) continue;
      AddStatusBarField(f.Width == "#PB_Ignore" ? shared : Val(f.Width));
      switch (f.FieldKind) {
        case FieldImage: {
          const int64_t image = kStatusBarImages + CurrentStatusBar;
          if (LoadImage(image, ImageDirectory + f.ImageFile)) {
            StatusBarImage(CurrentStatusBar, f.FieldIndex, ImageID(image), f.Flags);
          } else {
            design::ImageMessage(ImageDirectory + f.ImageFile);
            StatusBarImage(CurrentStatusBar, f.FieldIndex, ImageID(fixedimage::Default), f.Flags);
          }
          break;
        }
        case FieldProgressBar: StatusBarProgress(CurrentStatusBar, f.FieldIndex, f.Value, f.Flags, f.Min, f.Max); break;
        case FieldText: StatusBarText(CurrentStatusBar, f.FieldIndex, f.Text, f.Flags); break;
        default: break;
      }
    }
    break;
  }
  return 0;
}
