// The operations that the designer's start-up and main loop call but that
// other parts of the designer own (the form editor, the property panel, the
// object tree, the code viewer, the builders). Each part plugs its
// operations in here when the designer starts (InstallDesignForms,
// InstallPropertyPanel, ...); the shell calls them through this table and
// skips an operation that no part has plugged in yet.
//
// Header only, no toolkit: the editor libraries include it without linking
// the shell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

struct DesignerParts {
  // Form editor: records and design forms.
  std::function<void()> newProject;
  std::function<void()> addNewForm;
  std::function<void()> deleteSelectedObject;
  std::function<void()> refreshAll;
  // Rebuild of the design forms at the end of Load Project.
  std::function<void()> rebuildAfterLoad;

  // Property panel (window 5) and object tree (window 6).
  std::function<void(int64_t parent)> openPropertiesWindow;
  std::function<void(int64_t mode)> showObjectProperties;
  std::function<void()> refreshObjectTree;
  std::function<void(int64_t gadget)> applyPropertyField;
  std::function<void(int64_t gadget)> handleGadgetClick;
  std::function<void(int64_t gadget)> handleGadgetRightClick;

  // Mouse editing, anchors and drag and drop.
  std::function<void(int64_t form, int64_t gadget)> trackFormMouse;
  std::function<void(int64_t window)> handleSizeWindow;
  std::function<void(int64_t window)> handleMoveWindow;
  std::function<void(int64_t window)> selectFormByWindow;
  std::function<void(int64_t gadget)> handleDragStart;
  std::function<void(int64_t window)> handleWindowDrop;
  std::function<void(int64_t gadget)> handleGadgetDrop;

  // Code viewer (window 7).
  std::function<void(int64_t parent)> openCodeViewer;
  std::function<void()> showCodeViewer;
  // The code viewer's copy of a code file (ViewerFile), empty when it shows
  // none: Save Code and the IDE take it, and quitting deletes it.
  std::function<std::string()> viewerFile;

  // Menu, toolbar and status-bar builders (windows 1 to 3).
  std::function<void()> openMenuBuilder, layoutMenuBuilder, menuBuilderLoop;
  std::function<void()> openToolBarBuilder, layoutToolBarBuilder, toolBarBuilderLoop;
  std::function<void()> openStatusBarBuilder, layoutStatusBarBuilder, statusBarBuilderLoop;
};

// The one table of the running designer.
inline DesignerParts& Parts() {
  static DesignerParts parts;
  return parts;
}

// Calls a plugged-in operation; does nothing while its part is missing.
template <typename F, typename... Args>
void CallPart(const F& operation, Args&&... args) {
  if (operation) operation(std::forward<Args>(args)...);
}
