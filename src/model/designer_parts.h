// The table of what lower code needs from the program above it, the
// inversions: the property panel asks the shell's colour picker for its
// step, and the shell's headless half asks its GUI half for message boxes,
// the colour requester and the drag of a colour text. Everything else is a
// call through the owner's header (a higher layer calls a lower one), or,
// for edits, the change notification (project_changes.h). The shell fills
// the slots when the designer starts (InstallShellDialogs); callers go
// through CallPart, which skips a slot nobody filled, so a headless test
// runs without the GUI or answers in its place.
//
// Header only, no toolkit: every layer from the model up may include it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct DesignerParts {
  // The colour picker's step at the end of every panel change, given
  // whether the Colours tab is shown; true sends the panel to its first tab.
  std::function<bool(bool coloursTabShown)> colourTabStep;
  // Services of the GUI shell for headless code: a message box with an OK
  // button, the system colour requester (0xBBGGRR, -1 when cancelled), and a
  // text offered as a drag that a colour field takes.
  std::function<void(const std::string& title, const std::string& text)> message;
  std::function<int64_t()> askColor;
  std::function<void(const std::string& text)> dragText;
};

// The names of the slots nobody filled; the running designer has none.
inline std::vector<std::string> EmptyPartSlots(const DesignerParts& p) {
  std::vector<std::string> empty;
  auto check = [&](const auto& slot, const char* name) {
    if (!slot) empty.push_back(name);
  };
#define VELMORA_CHECK_SLOT(slot) check(p.slot, #slot)
  VELMORA_CHECK_SLOT(colourTabStep);
  VELMORA_CHECK_SLOT(message);
  VELMORA_CHECK_SLOT(askColor);
  VELMORA_CHECK_SLOT(dragText);
#undef VELMORA_CHECK_SLOT
  // Every slot is a std::function of the same size: a slot added to the
  // table but not to this list fails here.
  static_assert(sizeof(DesignerParts) == 4 * sizeof(std::function<void()>), "list every slot above");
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
