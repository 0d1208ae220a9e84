// The Gadget Selector: window 67, its list of candidate gadgets and its
// buttons.
#include "editor/gadget_selector.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "editor/design_forms.h"
#include "editor/object_tree.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/dnd.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/keys.h"
#include "platform/requesters.h"
#include "platform/windows.h"

std::string SplitterKindText;
int64_t SplitterFirstChoice = 0, SplitterSecondChoice = 0;
mouse::SelectorScope SplitterScope;

namespace {

// The two children chosen by Ok, kept for the drag of the Splitter entry
// that places the splitter when Ok itself could not start one.
int64_t armedChild1 = 0, armedChild2 = 0;

// The window: at least as wide as it always was, wider for a long prompt
// or long rows, up to a width beyond which the list scrolls sideways.
constexpr int64_t kSelectorMinimumWidth = 220, kSelectorMaximumWidth = 800, kSelectorHeight = 260, kSelectorMargin = 5;

const DesignObject* gadgetRecord(int64_t number) { return mouse::RecordOf(KindGadget, number); }

// The rows ticked now, by their gadget numbers, top first.
std::vector<int64_t> tickedNumbers() {
  std::vector<int64_t> out;
  const int64_t rows = pb::CountGadgetItems(kSelectorList);
  for (int64_t i = 0; i < rows; ++i)
    if (pb::GetGadgetItemState(kSelectorList, i) & pb::PB_Tree_Checked)
      out.push_back(pb::GetGadgetItemData(kSelectorList, i));
  return out;
}

void tickRow(int64_t number) {
  const int64_t rows = pb::CountGadgetItems(kSelectorList);
  for (int64_t i = 0; i < rows; ++i)
    if (pb::GetGadgetItemData(kSelectorList, i) == number)
      pb::SetGadgetItemState(kSelectorList, i, pb::PB_Tree_Checked);
}

void forgetChoices() {
  SplitterFirstChoice = SplitterSecondChoice = 0;
  PendingChild1Name.clear();
  PendingChild2Name.clear();
  SplitterScope = {};
}

void closeWindow() {
  if (pb::IsGadget(kSelectorList)) pb::ClearGadgetItems(kSelectorList);
  if (pb::IsWindow(kSelectorWindow)) pb::CloseWindow(kSelectorWindow);
}

// The first tick: the list narrows to the chosen gadget's siblings.
void chooseFirst(int64_t number) {
  const DesignObject* chosen = gadgetRecord(number);
  if (!chosen) return;
  SplitterFirstChoice = number;
  SplitterScope.FirstParent = chosen->Parent;
  const DesignObject* parent = nullptr;
  for (const DesignObject& r : DesignObjects)
    if ((r.Kind == KindForm || r.Kind == KindGadget) && r.Number == chosen->Parent) parent = &r;
  SplitterScope.FirstParentType = parent && parent->Kind == KindGadget ? parent->Type : 0;
  // Its tab is the one it stands on, also when the live panel shows another.
  SplitterScope.FirstParentTab = ItemsOf(SplitterScope.FirstParentType) == ItemWay::Tabs ? chosen->Position : 0;
  FillSplitterGadgetList();
  if (pb::CountGadgetItems(kSelectorList) < 2) {
    pb::MessageRequester(Lng[txt::ErrorBang], Lng[txt::TwoSelectableNeeded]);
    forgetChoices();
    closeWindow();
    return;
  }
  tickRow(number);
  pb::SetGadgetText(kSelectorPrompt, Lng[txt::SelectSecondGadget]);
}

void listClicked() {
  DisarmSplitter();  // a choice made with Ok before is open again
  const std::vector<int64_t> ticked = tickedNumbers();
  if (SplitterFirstChoice == 0 || SplitterScope.FirstParent == 0) {
    if (!ticked.empty()) chooseFirst(ticked.front());
    if (!pb::IsWindow(kSelectorWindow)) return;
  }
  const std::vector<int64_t> now = tickedNumbers();
  SplitterSecondChoice = 0;
  for (int64_t n : now) {
    if (n != SplitterFirstChoice) {
      SplitterSecondChoice = n;
      break;
    }
  }
  const bool firstTicked = std::find(now.begin(), now.end(), SplitterFirstChoice) != now.end();
  if (!firstTicked) {
    // The first choice was unticked: start again from the whole list.
    forgetChoices();
    FillSplitterGadgetList();
    for (int64_t n : now) tickRow(n);
    pb::SetGadgetText(kSelectorPrompt, Lng[txt::SelectFirstGadget]);
    pb::DisableGadget(kSelectorOk, 1);
    if (!now.empty()) listClicked();
    return;
  }
  if (now.size() > 2) {
    pb::SetGadgetText(kSelectorPrompt, Lng[txt::TooManyGadgets]);
    pb::DisableGadget(kSelectorOk, 1);
  } else if (SplitterSecondChoice == 0) {
    pb::SetGadgetText(kSelectorPrompt, Lng[txt::SelectSecondGadget]);
    pb::DisableGadget(kSelectorOk, 1);
  } else {
    pb::SetGadgetText(kSelectorPrompt, Lng[txt::TwoGadgetsSelected]);
    pb::DisableGadget(kSelectorOk, 0);
  }
}

// The children's own names become their texts; "#" + name their names.
void pendChild(int64_t number, int64_t& pending, std::string& name, std::string& text) {
  pending = number;
  const DesignObject* r = gadgetRecord(number);
  std::string own = r ? r->Name : std::string();
  while (!own.empty() && own.front() == '#') own.erase(0, 1);
  text = own;
  name = "#" + own;
}

// A press on Ok, its button still held, starts the drag at once: the main
// loop gets it as Ok's drag start.
gboolean okPressed(GtkWidget* widget, GdkEventButton* event, gpointer) {
  if (event->button == 1 && gtk_widget_is_sensitive(widget))
    pb::PostEvent(pb::PB_Event_Gadget, kSelectorWindow, kSelectorOk, pb::PB_EventType_DragStart);
  return FALSE;
}

bool primaryButtonHeld() {
  GdkModifierType mask = GdkModifierType(0);
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, nullptr, nullptr, &mask);
  return (mask & GDK_BUTTON1_MASK) != 0;
}

// Ok held down carries the splitter to the form at once. A click or a key
// cannot drag: the selector stays and says how the splitter is placed (Ok
// dragged, or the Splitter entry of the toolbox, whose drag takes these
// two gadgets).
void ok() {
  if (SplitterFirstChoice == 0 || SplitterSecondChoice == 0) return;
  armedChild1 = SplitterFirstChoice;
  armedChild2 = SplitterSecondChoice;
  if (!primaryButtonHeld()) {
    pb::SetGadgetText(kSelectorPrompt, Lng[txt::DragSplitterNow]);
    return;
  }
  SplitterScope = {};
  closeWindow();
  StartSplitterDrag();
}

// The label inside the prompt's box.
GtkWidget* promptLabel() {
  GtkWidget* w = pb::GadgetID(kSelectorPrompt);
  while (w && GTK_IS_BIN(w)) w = gtk_bin_get_child(GTK_BIN(w));
  return w && GTK_IS_LABEL(w) ? w : nullptr;
}

// The window as wide as its longest prompt needs, in the current language.
int64_t selectorWidth() {
  int64_t width = kSelectorMinimumWidth;
  GtkWidget* label = promptLabel();
  for (int slot : {txt::SelectFirstGadget, txt::SelectSecondGadget, txt::TooManyGadgets, txt::TwoGadgetsSelected,
                   txt::DragSplitterNow}) {
    if (!label) break;
    // Measured in the label's font; the label itself is held to its box.
    PangoLayout* layout = gtk_widget_create_pango_layout(label, Lng[slot].c_str());
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    g_object_unref(layout);
    width = std::max<int64_t>(width, textWidth + 2 * kSelectorMargin);
  }
  return width;
}

// The width the rows need: the tree's columns, its frame and a vertical
// scroll bar, which a long list shows.
int64_t rowsWidth() {
  GtkWidget* view = pb::GadgetID(kSelectorList);
  if (!view || !GTK_IS_TREE_VIEW(view)) return 0;
  pb::GetGadgetItemState(kSelectorList, 0);  // a refilled tree takes its rows back into its view
  GtkRequisition rows{};
  gtk_widget_size_request(view, &rows);
  int64_t width = rows.width;
  GtkWidget* scrolled = gtk_widget_get_parent(view);
  if (scrolled && GTK_IS_SCROLLED_WINDOW(scrolled)) {
    GtkRequisition bar{};
    if (GtkWidget* v = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scrolled)))
      gtk_widget_size_request(v, &bar);
    gint spacing = 0;
    gtk_widget_style_get(scrolled, "scrollbar-spacing", &spacing, nullptr);
    width += bar.width + spacing + 2 * gtk_widget_get_style(scrolled)->xthickness;
  }
  return width;
}

// As wide as the longest prompt and the rows of the list as it opens (the
// lists of later ticks hold fewer).
void layOut() {
  const int64_t w = std::min(std::max(selectorWidth(), rowsWidth()), kSelectorMaximumWidth);
  const int64_t button = (w - 3 * kSelectorMargin) / 2;
  pb::ResizeWindow(kSelectorWindow, pb::PB_Ignore, pb::PB_Ignore, w, kSelectorHeight);
  pb::ResizeGadget(kSelectorPrompt, kSelectorMargin, 0, w - 2 * kSelectorMargin, 20);
  pb::ResizeGadget(kSelectorList, 0, 25, w, 200);
  pb::ResizeGadget(kSelectorCancel, kSelectorMargin, 230, button, 25);
  pb::ResizeGadget(kSelectorOk, 2 * kSelectorMargin + button, 230, button, 25);
}

}  // namespace

bool SplitterArmed() {
  return armedChild1 != 0 && armedChild2 != 0 && gadgetRecord(armedChild1) && gadgetRecord(armedChild2);
}

void DisarmSplitter() { armedChild1 = armedChild2 = 0; }

int64_t StartSplitterDrag() {
  if (!SplitterArmed() || SplitterKindText.empty()) return 0;
  // Chosen and waiting (Ok was clicked): the toolbox's drag takes over.
  if (pb::IsWindow(kSelectorWindow)) {
    SplitterScope = {};
    closeWindow();
  }
  pendChild(armedChild1, PendingChild1, PendingChild1Name, PendingChild1Text);
  pendChild(armedChild2, PendingChild2, PendingChild2Name, PendingChild2Text);
  PendingChild1Flags = PendingChild2Flags = 0;
  PendingChild1ImageFile.clear();
  PendingChild2ImageFile.clear();
  const int64_t result = pb::DragText(SplitterKindText, pb::PB_Drag_Copy);
  // Taken: the drop makes the splitter, once. Nothing took it (no button
  // held, Escape, a drop elsewhere): no splitter waits for these children,
  // and the Splitter entry's next drag may place it.
  if (result != 0)
    DisarmSplitter();
  else
    ForgetPendingChildren();
  return result;
}

void ForgetPendingChildren() {
  PendingChild1 = PendingChild2 = 0;
  PendingChild1Name.clear(), PendingChild2Name.clear();
  PendingChild1Text.clear(), PendingChild2Text.clear();
  PendingChild1ImageFile.clear(), PendingChild2ImageFile.clear();
  PendingChild1Flags = PendingChild2Flags = 0;
}

int64_t OpenGadgetSelector() {
  forgetChoices();
  DisarmSplitter();
  closeWindow();
  if (pb::OpenWindow(kSelectorWindow, 0, 0, 220, 260, Lng[txt::GadgetSelectorTitle],
                     pb::PB_Window_Tool | pb::PB_Window_ScreenCentered, pb::WindowID(MainWindow))) {
    pb::TextGadget(kSelectorPrompt, 5, 0, 210, 20, Lng[txt::SelectFirstGadget], pb::PB_Text_Center);
    pb::TreeGadget(kSelectorList, 0, 25, 220, 200, pb::PB_Tree_CheckBoxes | pb::PB_Tree_NoButtons);
    pb::ButtonGadget(kSelectorCancel, 5, 230, 100, 25, Lng[txt::Cancel]);
    pb::ButtonGadget(kSelectorOk, 115, 230, 100, 25, "Ok");
    SignalConnect(pb::GadgetID(kSelectorOk), "button-press-event", G_CALLBACK(okPressed), nullptr);
    pb::EscapeClosesWindow(kSelectorWindow);  // as Cancel (the main loop's dispatch)
  }
  if (pb::LoadFont(kSelectorFont, "Arial Unicode MS", 10))
    for (int64_t g : {kSelectorList, kSelectorPrompt, kSelectorCancel, kSelectorOk})
      if (pb::IsGadget(g)) pb::SetGadgetFont(g, pb::FontID(kSelectorFont));
  if (pb::IsGadget(kSelectorOk)) pb::DisableGadget(kSelectorOk, 1);
  FillSplitterGadgetList();
  // Prompts and rows in the dialog font, whole in every language.
  if (pb::IsWindow(kSelectorWindow)) layOut();
  return 0;
}

int64_t FillSplitterGadgetList() {
  if (!pb::IsGadget(kSelectorList)) return 0;
  pb::ClearGadgetItems(kSelectorList);
  for (const DesignObject* r : mouse::SplitterCandidates(DesignObjects, SplitterScope)) {
    pb::AddGadgetItem(kSelectorList, -1, panel::TreeRowLabel(*r));
    pb::SetGadgetItemData(kSelectorList, pb::CountGadgetItems(kSelectorList) - 1, r->Number);
  }
  return 0;
}

bool HandleSelectorDragStart(int64_t gadget) {
  if (gadget != kSelectorOk) return false;
  if (pb::IsWindow(kSelectorWindow)) ok();
  return true;
}

bool HandleSelectorClick(int64_t gadget) {
  if (gadget != kSelectorList && gadget != kSelectorOk && gadget != kSelectorCancel) return false;
  if (!pb::IsWindow(kSelectorWindow)) return true;
  switch (gadget) {
    case kSelectorList: listClicked(); break;
    case kSelectorOk: ok(); break;
    default: CloseGadgetSelector(); break;
  }
  return true;
}

void CloseGadgetSelector() {
  forgetChoices();
  closeWindow();
}
