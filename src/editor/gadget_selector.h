// The Gadget Selector (window 67): the user ticks the two gadgets that a
// new splitter will hold; Ok starts the drag of the Splitter kind, whose
// drop makes the splitter. Its rows carry the gadgets' numbers as item
// data; a row's label is only shown.
#pragma once

#include <cstdint>
#include <string>

#include "editor/mouse_logic.h"
#include "editor/selector_gadgets.h"
#include "model/fixed_numbers.h"

constexpr int64_t kSelectorWindow = GadgetSelectorWindow;
constexpr int64_t kSelectorList = selector::Tree;
constexpr int64_t kSelectorPrompt = selector::Prompt;
constexpr int64_t kSelectorOk = selector::Ok;
constexpr int64_t kSelectorCancel = selector::Cancel;
// The font of its gadgets.
constexpr int64_t kSelectorFont = fixedfont::Dialog;

// The drag text of the Splitter kind, kept while the selector is open.
extern std::string SplitterKindText;
// Numbers of the first and second gadget ticked, 0 for none.
extern int64_t SplitterFirstChoice, SplitterSecondChoice;
// The first choice's parent, its type and (on a panel) its tab.
extern mouse::SelectorScope SplitterScope;

// Builds window 67 and fills its list.
int64_t OpenGadgetSelector();
// Fills list 68 with the candidates (mouse::SplitterCandidates).
int64_t FillSplitterGadgetList();
// The selector's list (a tick), Ok and Cancel; false for any other gadget.
// A click on Ok hands the children to the Splitter entry: its next drag
// places the splitter.
bool HandleSelectorClick(int64_t gadget);
// Ok pressed and held: the drag of the splitter starts from Ok itself.
// False for any other gadget.
bool HandleSelectorDragStart(int64_t gadget);
// Closes the selector and forgets its choices.
void CloseGadgetSelector();
// Whether Ok chose two gadgets that still exist and no other drag began
// since; then a drag of the Splitter entry places the splitter at once.
bool SplitterArmed();
void DisarmSplitter();
// Hands the chosen children to the next splitter made (their names as
// texts, "#" + name as names) and drags the Splitter kind: the drop makes
// it. Needs the button held; returns the drag's result.
int64_t StartSplitterDrag();
// Clears every splitter-child value waiting for the next splitter made.
void ForgetPendingChildren();
