// What the three builder windows share: their modal loop, requesters that
// do not hide under a sticky window, the icons they copy into the image
// directory and load, and a few gadget helpers. Not for other parts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor/builder_rows.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkWidget GtkWidget;

namespace builders {

// The builder's own loop: waits for events without a time-out, hands the gadget events and the close box
// of `window` to `handle` (gadget events of the types left click and
// change only; Escape in the window as its close box) and drops every
// other event. Ends when `handle` returns false.
void RunBuilderLoop(int64_t window, const std::function<bool(int64_t event)>& handle);

// A requester over a sticky builder window: the window lets go of the top
// while it is shown.
std::string AskFile(int64_t window, const std::string& title, const std::string& pattern);
void Tell(int64_t window, const std::string& title, const std::string& text);

// Copies a chosen icon into the image directory (a file that already is
// there is left alone). A failed copy is reported; returns the file name,
// empty when it failed.
std::string TakeIcon(int64_t window, const std::string& chosen);
}  // namespace builders

// An image-directory file loaded under a number of its own in the
// builders' image range; freed when the last holder lets go.
struct BuilderImage {
  int64_t Number = 0;
  GdkPixbuf* id() const;
  BuilderImage() = default;
  BuilderImage(const BuilderImage&) = delete;
  BuilderImage& operator=(const BuilderImage&) = delete;
  ~BuilderImage();
};

namespace builders {

// The picture of an image-directory file, nullptr when it does not load.
std::shared_ptr<const BuilderImage> LoadPicture(const std::string& file);

// A form's live bar of one kind and its records.
struct LiveBar {
  pb::List<BarEntry>* List = nullptr;
  BarKinds Kinds;
  int64_t* Current = nullptr;                // CurrentMenu, CurrentToolBar or CurrentStatusBar
  int64_t (*Build)(int64_t form) = nullptr;  // the design form's bar from the records
  int64_t (*Exists)(int64_t bar) = nullptr;
  GtkWidget* (*Widget)(int64_t bar) = nullptr;
  void (*Free)(int64_t bar) = nullptr;
  bool EntriesTakeHandle = false;  // menu entries hold their menu's handle
};
const LiveBar& MenuLiveBar();
const LiveBar& ToolBarLiveBar();
const LiveBar& StatusBarLiveBar();

// Apply: the current form's bar records replaced by `records`, its live
// bar built from them once, the handles noted, pending events dropped.
void ApplyFormBar(const LiveBar& bar, const std::vector<BarEntry>& records);
// Delete all: the current form's live bar freed and its records removed;
// other forms keep theirs.
void DeleteFormBar(const LiveBar& bar);
// OK and the close box: the window hidden and no longer kept above.
void HideBuilder(int64_t window);

// A gadget and the text slot it shows. A prompt is a field's first text,
// which the user types over: it is set when the window is made and when
// the language changes, never by a layout, which runs at every showing.
struct GadgetText {
  int64_t Gadget;
  int64_t Slot;
  bool Prompt = false;
};
enum class Prompts { Keep, Set };
// The gadgets get their texts from the text table again; the prompts only
// with Prompts::Set.
void SetTexts(std::span<const GadgetText> texts, Prompts prompts);
// The bottom row of every builder: OK at the right, Apply in the middle,
// Delete all at the left, each as wide as the widest needs, at most a
// third of the room, and as high as the highest needs (at least 25).
void PlaceClosingButtons(int64_t ok, int64_t apply, int64_t deleteAll, int64_t windowWidth, int64_t y);

// Whether a check box or toggle is ticked.
bool Ticked(int64_t gadget);
// The largest width, and height, that the gadgets' texts need.
int64_t NeededWidth(std::initializer_list<int64_t> gadgets);
int64_t NeededHeight(std::initializer_list<int64_t> gadgets);
// Font 0 on the gadgets, when it loads.
void UseBuilderFont(std::initializer_list<int64_t> gadgets);

}  // namespace builders
