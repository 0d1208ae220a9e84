/*
 * Helpers shared by the three builders. RunBuilderLoop is each builder's modal loop: it narrows
 * the events to its window's clicks, changes and close. The requesters drop the window's sticky
 * state while they are shown. Pictures take rising numbers above kBuilderImages and are freed by
 * BuilderImage's destructor. The three LiveBar records tie each bar kind's list, current-number
 * variable and bar functions together, so ApplyFormBar and DeleteFormBar serve menus, toolbars and
 * status bars with one path, always on CurrentForm.
 */
#include "editor/builder_window.h"

#include <algorithm>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/panel_rules.h"
#include "editor/records.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/keys.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/windows.h"

GdkPixbuf* BuilderImage::id() const { return pb::ImageID(Number); }
// The copy operations are deleted and LoadPicture hands out shared_ptrs, so the image number is
// freed once, when its last holder lets go.
BuilderImage::~BuilderImage() { pb::FreeImage(Number); }

namespace builders {

void RunBuilderLoop(int64_t window, const std::function<bool(int64_t event)>& handle) {
  for (;;) {
    const int64_t event = pb::WaitWindowEvent();
    // Escape leaves a builder as its close box does.
    if (pb::EventIsEscapeIn(event, window)) {
      // Escape goes to `handle` as a close event: when `handle` returns true the builder stays
      // open and the loop waits on.
      if (!handle(pb::PB_Event_CloseWindow)) return;
      continue;
    }
    // Dropping other windows' events is what keeps the builder modal while its loop runs.
    if (pb::EventWindow() != window) continue;
    if (event != pb::PB_Event_Gadget && event != pb::PB_Event_CloseWindow) continue;
    // A click comes with focus events of its own; acting on those too would
    // run one button several times.
    const int64_t type = pb::EventType();
    if (event == pb::PB_Event_Gadget && type != pb::PB_EventType_LeftClick && type != pb::PB_EventType_Change) continue;
    if (!handle(event)) return;
  }
}

std::string AskFile(int64_t window, const std::string& title, const std::string& pattern) {
  // Sticky is off while the requester is shown, so the builder cannot cover it; it is set again
  // afterwards. An empty string means nothing was chosen.
  pb::StickyWindow(window, 0);
  std::string chosen = pb::OpenFileRequester(title, "", pattern, 0);
  pb::StickyWindow(window, 1);
  return chosen;
}

void Tell(int64_t window, const std::string& title, const std::string& text) {
  pb::StickyWindow(window, 0);
  pb::MessageRequester(title, text);
  pb::StickyWindow(window, 1);
}

std::string TakeIcon(int64_t window, const std::string& chosen) {
  // The message names the chosen file and, on a second line, the image directory it could not be
  // copied into.
  if (panel::CopyImageIntoDirectory(chosen, ImageDirectory) == panel::ImageCopy::Failed) {
    Tell(window, Lng[txt::ErrorTitle],
         TextWith(txt::ImageNotCopied, {chosen}) + "\n" + TextWith(txt::IntoImageDirectory, {ImageDirectory}));
    return "";
  }
  // Only the file name is kept, because the records hold names relative to ImageDirectory, which
  // LoadPicture and the design bars prepend.
  return pb::GetFilePart(chosen);
}

std::shared_ptr<const BuilderImage> LoadPicture(const std::string& file) {
  // Every picture gets a number of its own: a new one never replaces an
  // image that a row still shows.
  static int64_t next = kBuilderImages;
  // An empty name returns before the increment, but a failed load still uses up a number. The
  // first picture loaded gets kBuilderImages + 1.
  if (file.empty() || !pb::LoadImage(++next, ImageDirectory + file)) return nullptr;
  auto image = std::make_shared<BuilderImage>();
  image->Number = next;
  return image;
}

const LiveBar& MenuLiveBar() {
  // Of the three kinds, only the menu passes true, so only menu entries receive the live bar's
  // handle.
  static const LiveBar bar{&MenuEntries, kMenuBar,   &CurrentMenu, CreateDesignMenu,
                           pb::IsMenu,   pb::MenuID, pb::FreeMenu, true};
  return bar;
}

const LiveBar& ToolBarLiveBar() {
  static const LiveBar bar{&ToolBarEntries, kToolBarBar,   &CurrentToolBar, CreateDesignToolBar,
                           pb::IsToolBar,   pb::ToolBarID, pb::FreeToolBar, false};
  return bar;
}

const LiveBar& StatusBarLiveBar() {
  static const LiveBar bar{&StatusBarEntries, kStatusBarBar,   &CurrentStatusBar, CreateDesignStatusBar,
                           pb::IsStatusBar,   pb::StatusBarID, pb::FreeStatusBar, false};
  return bar;
}

void ApplyFormBar(const LiveBar& bar, const std::vector<BarEntry>& records) {
  // The records are replaced before Build runs, because Build makes the live bar from the list.
  ReplaceFormBar(*bar.List, CurrentForm, bar.Kinds, records);
  const int64_t number = FormBarNumber(CurrentForm);
  *bar.Current = number;
  // Without an open window for CurrentForm the records still change, but no live bar is built and
  // no handles are set.
  if (pb::IsWindow(CurrentForm)) {
    bar.Build(CurrentForm);
    // The live bar's widget pointer is stored as an integer in the form's bar record and, for
    // menus, in each of its entries.
    const int64_t handle = reinterpret_cast<intptr_t>(bar.Widget(number));
    for (BarEntry& e : *bar.List) {
      const bool own = e.Kind == bar.Kinds.Bar && e.Owner == CurrentForm;
      const bool entry = bar.EntriesTakeHandle && e.Kind == bar.Kinds.Entry && e.Owner == number;
      if (own || entry) e.Handle = handle;
    }
  }
  pb::DrainEvents();
  ProjectChanged(Change::BarsChanged);
}

void DeleteFormBar(const LiveBar& bar) {
  const int64_t number = FormBarNumber(CurrentForm);
  // The live bar is freed first, while its number can still be looked up, and only then are its
  // records removed.
  if (bar.Exists(number)) bar.Free(number);
  const int64_t removed = RemoveFormBar(*bar.List, CurrentForm, bar.Kinds);
  // When the form had no such bar, Current stays as it was and no change is announced.
  if (removed < 0) return;
  *bar.Current = removed;
  ProjectChanged(Change::BarsChanged);
}

void HideBuilder(int64_t window) {
  pb::HideWindow(window, 1);
  pb::StickyWindow(window, 0);
}

void SetTexts(std::span<const GadgetText> texts, Prompts prompts) {
  // Under Prompts::Keep, prompts are skipped, so a layout run does not overwrite what the user
  // typed over them.
  for (const GadgetText& t : texts)
    if (!t.Prompt || prompts == Prompts::Set) pb::SetGadgetText(t.Gadget, Lng[t.Slot]);
}

void PlaceClosingButtons(int64_t ok, int64_t apply, int64_t deleteAll, int64_t windowWidth, int64_t y) {
  // At least as high as their texts need: a label cut at the top loses the
  // dots of a capital umlaut (the German Apply, "Übernehmen").
  const int64_t height = std::max<int64_t>(25, NeededHeight({deleteAll, apply, ok}));
  const int64_t W = windowWidth;
  // Example: with W = 400 and a widest need of 150, e = min(150, 360 / 3 = 120) = 120. OK then
  // sits at x 265, Apply at 140 and Delete all at 15.
  const int64_t e = std::min(NeededWidth({deleteAll, apply, ok}), (W - 40) / 3);
  pb::ResizeGadget(ok, W - e - 15, y, e, height);
  pb::ResizeGadget(apply, W / 2 - e / 2, y, e, height);
  pb::ResizeGadget(deleteAll, 15, y, e, height);
}

bool Ticked(int64_t gadget) { return pb::GetGadgetState(gadget) != 0; }

int64_t NeededWidth(std::initializer_list<int64_t> gadgets) {
  int64_t width = 0;
  // An empty gadget list gives 0.
  for (int64_t g : gadgets) width = std::max(width, pb::GadgetWidth(g, pb::PB_Gadget_RequiredSize));
  return width;
}

int64_t NeededHeight(std::initializer_list<int64_t> gadgets) {
  int64_t height = 0;
  for (int64_t g : gadgets) height = std::max(height, pb::GadgetHeight(g, pb::PB_Gadget_RequiredSize));
  return height;
}

void UseBuilderFont(std::initializer_list<int64_t> gadgets) {
  // The font is loaded once and then stays loaded; if it cannot be loaded, the gadgets keep their
  // current font.
  if (!pb::IsFont(kBuilderFont) && !pb::LoadFont(kBuilderFont, "Arial Unicode MS", 8)) return;
  for (int64_t g : gadgets) pb::SetGadgetFont(g, pb::FontID(kBuilderFont));
}

}  // namespace builders
