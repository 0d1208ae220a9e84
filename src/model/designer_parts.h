// The table of operations one part of the designer reaches in another
// without calling it through its header. Two uses remain: the inversions,
// where lower code needs the program above it (the property panel asks the
// shell's colour picker for its step; the shell's headless half asks its GUI
// half for message boxes, the colour requester and the drag of a colour
// text), and the start-up's and main loop's dispatch to the editor, the code
// viewer and the builders, which the shell's tests record in their place.
// The editor's own parts call each other directly, and the views hear
// edits from the change notification (project_changes.h), never through
// here. Each part fills its slots when the designer starts
// (InstallDesignForms, InstallPropertyPanel, InstallShellDialogs, ...);
// callers go through CallPart, which skips a slot nobody filled, so a test
// installs only the part it tests.
//
// Header only, no toolkit: every layer from the model up may include it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct DesignObject;

struct DesignerParts {
  // Form editor: records and design forms.
  std::function<void()> newProject;
  std::function<void()> addNewForm;
  std::function<void()> deleteSelectedObject;
  std::function<void()> refreshAll;

  // Property panel (window 5) and object tree (window 6).
  std::function<void(int64_t parent)> openPropertiesWindow;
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

  // The colour picker's step at the end of every panel change, given
  // whether the Colours tab is shown; true sends the panel to its first tab.
  std::function<bool(bool coloursTabShown)> colourTabStep;
  // Services of the GUI shell for headless code: a message box with an OK
  // button, the system colour requester (0xBBGGRR, -1 when cancelled), and a
  // text offered as a drag that a colour field takes.
  std::function<void(const std::string& title, const std::string& text)> message;
  std::function<int64_t()> askColor;
  std::function<void(const std::string& text)> dragText;

  // Menu, toolbar and status-bar builders (windows 1 to 3).
  std::function<void()> openMenuBuilder, layoutMenuBuilder, menuBuilderLoop;
  std::function<void()> openToolBarBuilder, layoutToolBarBuilder, toolBarBuilderLoop;
  std::function<void()> openStatusBarBuilder, layoutStatusBarBuilder, statusBarBuilderLoop;
};

// The names of the slots nobody filled; the running designer has none.
inline std::vector<std::string> EmptyPartSlots(const DesignerParts& p) {
  std::vector<std::string> empty;
  auto check = [&](const auto& slot, const char* name) {
    if (!slot) empty.push_back(name);
  };
#define VELMORA_CHECK_SLOT(slot) check(p.slot, #slot)
  VELMORA_CHECK_SLOT(newProject);
  VELMORA_CHECK_SLOT(addNewForm);
  VELMORA_CHECK_SLOT(deleteSelectedObject);
  VELMORA_CHECK_SLOT(refreshAll);
  VELMORA_CHECK_SLOT(openPropertiesWindow);
  VELMORA_CHECK_SLOT(applyPropertyField);
  VELMORA_CHECK_SLOT(handleGadgetClick);
  VELMORA_CHECK_SLOT(handleGadgetRightClick);
  VELMORA_CHECK_SLOT(trackFormMouse);
  VELMORA_CHECK_SLOT(handleSizeWindow);
  VELMORA_CHECK_SLOT(handleMoveWindow);
  VELMORA_CHECK_SLOT(selectFormByWindow);
  VELMORA_CHECK_SLOT(handleDragStart);
  VELMORA_CHECK_SLOT(handleWindowDrop);
  VELMORA_CHECK_SLOT(handleGadgetDrop);
  VELMORA_CHECK_SLOT(openCodeViewer);
  VELMORA_CHECK_SLOT(showCodeViewer);
  VELMORA_CHECK_SLOT(viewerFile);
  VELMORA_CHECK_SLOT(colourTabStep);
  VELMORA_CHECK_SLOT(message);
  VELMORA_CHECK_SLOT(askColor);
  VELMORA_CHECK_SLOT(dragText);
  VELMORA_CHECK_SLOT(openMenuBuilder);
  VELMORA_CHECK_SLOT(layoutMenuBuilder);
  VELMORA_CHECK_SLOT(menuBuilderLoop);
  VELMORA_CHECK_SLOT(openToolBarBuilder);
  VELMORA_CHECK_SLOT(layoutToolBarBuilder);
  VELMORA_CHECK_SLOT(toolBarBuilderLoop);
  VELMORA_CHECK_SLOT(openStatusBarBuilder);
  VELMORA_CHECK_SLOT(layoutStatusBarBuilder);
  VELMORA_CHECK_SLOT(statusBarBuilderLoop);
#undef VELMORA_CHECK_SLOT
  // Every slot is a std::function of the same size: a slot added to the
  // table but not to this list fails here.
  static_assert(sizeof(DesignerParts) == 31 * sizeof(std::function<void()>), "list every slot above");
  return empty;
}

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
// The same for an operation with a result: `otherwise` while it is missing.
template <typename R, typename... P, typename... Args>
R CallPartOr(const std::function<R(P...)>& operation, R otherwise, Args&&... args) {
  return operation ? operation(std::forward<Args>(args)...) : otherwise;
}
