// The status-bar builder (window 3): a thin window over its rows.
#include <algorithm>

#include "editor/builder_rows.h"
#include "editor/builder_window.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/statusbar_builder_gadgets.h"
#include "editor/statusbar_builder_rows.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/windows.h"

using namespace builders;

namespace {

// The window is created invisible, with a system menu, and centered on the screen.
constexpr int64_t kWindowFlags = pb::PB_Window_Invisible | pb::PB_Window_SystemMenu | pb::PB_Window_ScreenCentered;
// Each control row is kRowHeight high. All three spins (width, min and max) run from 0 to
// kSpinMaximum. LayoutStatusBarBuilder sets the window to kWindowHeight whatever height OpenWindow
// gave it.
constexpr int64_t kWindowHeight = 380, kRowHeight = 25, kSpinWidth = 60, kSpinMaximum = 3000;
// The width spin starts at this value, and returns to it whenever Ignore is unticked.
constexpr int64_t kDefaultWidth = 100;
// Background colour of the text field.
constexpr int64_t kTextColour = pb::RGB(255, 255, 200);

// Working copy of the bar's fields. StatusBarBuilderLoop loads it from the records, and the
// buttons change it. Only Apply writes it back, and closing the window empties it unapplied. Row i
// of the List always shows gRows[i], because showRows rebuilds the list from it in order.
StatusBarRows gRows;
// Set by chooseImage and cleared by addRow and at each loop start. When it is empty, an image row
// falls back to the file part of the typed path.
std::string gChosenImage;  // the file name of the image last chosen for the next field

// Every text of the window but its title and its column headers, for
// building and re-texting alike.
constexpr GadgetText kTexts[] = {{statusbarbuilder::TextField, txt::EnterTextOrImage, true},
                                 {statusbarbuilder::AddButton, txt::Add},
                                 {statusbarbuilder::DeleteButton, txt::Delete},
                                 {statusbarbuilder::InsertButton, txt::Insert},
                                 {statusbarbuilder::ReplaceButton, txt::Replace},
                                 {statusbarbuilder::IgnoreBox, txt::Ignore},
                                 {statusbarbuilder::ImageBox, txt::Image},
                                 {statusbarbuilder::NoBorderBox, txt::NoBorder},
                                 {statusbarbuilder::RaisedBox, txt::Raised},
                                 {statusbarbuilder::StandardOption, txt::Standard},
                                 {statusbarbuilder::CenteredOption, txt::Centered},
                                 {statusbarbuilder::RightOption, txt::Right},
                                 {statusbarbuilder::ProgressBarBox, txt::ProgressBar},
                                 {statusbarbuilder::MinMaxLabel, txt::MinMax},
                                 {statusbarbuilder::OkButton, txt::Ok},
                                 {statusbarbuilder::ApplyButton, txt::Apply},
                                 {statusbarbuilder::DeleteAllButton, txt::DeleteAll}};

// Prompts is passed on to SetTexts: Open and Retext pass Set, Layout passes Keep. Item -1
// addresses the ListIcon's column headers, 0 to 2.
void showTexts(Prompts prompts) {
  pb::SetWindowTitle(StatusBarBuilderWindow, Lng[txt::StatusBarBuilderTitle]);
  SetTexts(kTexts, prompts);
  pb::SetGadgetItemText(statusbarbuilder::List, -1, Lng[txt::FieldWidth], 0);
  pb::SetGadgetItemText(statusbarbuilder::List, -1, Lng[txt::TextOrImageHeader], 1);
  pb::SetGadgetItemText(statusbarbuilder::List, -1, Lng[txt::StyleHeader], 2);
}

// The style of the next field, as the boxes and options show it now.
int64_t nextFlags() {
  // Each ticked box or option adds its bit. Standard adds none, so a plain field is 0. The options
  // exclude each other, so Centered and Right never both come in. Raised with Centered gives
  // FieldRaised|FieldCentered, which the list shows as "AC".
  int64_t flags = 0;
  if (Ticked(statusbarbuilder::RaisedBox)) flags |= FieldRaised;
  if (Ticked(statusbarbuilder::NoBorderBox)) flags |= FieldBorderless;
  if (Ticked(statusbarbuilder::CenteredOption)) flags |= FieldCentered;
  if (Ticked(statusbarbuilder::RightOption)) flags |= FieldRight;
  return flags;
}

// Widths are kept as text so that the ignore marker and a number share one field. With Ignore
// unticked and the spin at 100, this gives "100".
std::string nextWidth() {
  return Ticked(statusbarbuilder::IgnoreBox) ? kIgnoreWidth
                                             : std::to_string(pb::GetGadgetState(statusbarbuilder::WidthSpin));
}

// Rebuilds the whole list. A `selected` outside the rows, such as -1 or any index on an empty
// list, selects nothing. Focus returns to the text field so typing can go on.
void showRows(int64_t selected) {
  pb::ClearGadgetItems(statusbarbuilder::List);
  for (const StatusBarRow& r : gRows) {
    std::string line;
    // A ListIcon item takes its columns separated by newlines. The first column gets no separator.
    for (const std::string& column : StatusBarRowColumns(r)) line += (line.empty() ? "" : "\n") + column;
    pb::AddGadgetItem(statusbarbuilder::List, -1, line);
  }
  if (selected >= 0 && selected < static_cast<int64_t>(gRows.size()))
    pb::SetGadgetState(statusbarbuilder::List, selected);
  pb::SetActiveGadget(statusbarbuilder::TextField);
}

// After Add, Insert, Delete and Delete all: the next field starts empty.
void showRowsAfterEdit(int64_t selected) {
  // Cleared before the list is rebuilt, so the next field starts from empty text.
  pb::SetGadgetText(statusbarbuilder::TextField, "");
  showRows(selected);
}

// HideGadget takes 1 to hide, so `shown` false hides the spins and the label.
void showProgressRange(bool shown) {
  for (int64_t g : {statusbarbuilder::MinSpin, statusbarbuilder::MinMaxLabel, statusbarbuilder::MaxSpin})
    pb::HideGadget(g, shown ? 0 : 1);
}

// Width and style come from the controls for every kind, and the boxes decide the kind, Image
// before Progress bar. Add appends. Insert puts the row before the selected one, or appends when
// no row is selected. With 3 rows and row 1 selected, Insert gives at = 1: the old rows 1 and 2
// move to 2 and 3, and row 1 is selected again.
void addRow(bool insert) {
  StatusBarRow row;
  row.Width = nextWidth();
  row.Flags = nextFlags();
  if (Ticked(statusbarbuilder::ImageBox)) {
    row.Kind = FieldImage;
    row.ImagePath = pb::GetGadgetText(statusbarbuilder::TextField);
    row.ImageFile = gChosenImage.empty() ? pb::GetFilePart(row.ImagePath) : gChosenImage;
    // The Image box and the pending file are reset, so the next field is text unless an image is
    // chosen again.
    pb::SetGadgetState(statusbarbuilder::ImageBox, 0);
    gChosenImage.clear();
  } else if (Ticked(statusbarbuilder::ProgressBarBox)) {
    row.Kind = FieldProgressBar;
    row.Min = pb::GetGadgetState(statusbarbuilder::MinSpin);
    row.Max = pb::GetGadgetState(statusbarbuilder::MaxSpin);
    // The value starts midway: Min 0 and Max 100 give 50.
    row.Value = ProgressValue(row.Min, row.Max);
    pb::SetGadgetState(statusbarbuilder::ProgressBarBox, 0);
  } else {
    row.Kind = FieldText;
    row.Text = pb::GetGadgetText(statusbarbuilder::TextField);
  }
  const int64_t selected = pb::GetGadgetState(statusbarbuilder::List);
  int64_t at = static_cast<int64_t>(gRows.size());
  if (insert && selected >= 0 && selected < at) at = selected;
  gRows.insert(gRows.begin() + at, std::move(row));
  showRowsAfterEdit(at);
}

// Runs on every click of the Image box. Unticking only returns focus. Ticking asks for a PNG, and
// TakeIcon gives back the file name it stored, or empty. On success the image is pending and the
// field shows the full path that addRow stores as ImagePath.
void chooseImage() {
  if (!Ticked(statusbarbuilder::ImageBox)) {
    pb::SetActiveGadget(statusbarbuilder::TextField);
    return;
  }
  const std::string chosen = AskFile(StatusBarBuilderWindow, Lng[txt::SelectImage], "Image |*.png");
  const std::string file = chosen.empty() ? "" : TakeIcon(StatusBarBuilderWindow, chosen);
  if (file.empty()) {
    // Cancelled or not copied: the field keeps its text, no image is pending.
    pb::SetGadgetState(statusbarbuilder::ImageBox, 0);
  } else {
    gChosenImage = file;
    pb::SetGadgetText(statusbarbuilder::TextField, chosen);
  }
  pb::SetActiveGadget(statusbarbuilder::TextField);
}

// Ticking replaces every row's width with the marker and disables the spin. Unticking leaves the
// rows' widths as they are, and only sets the spin back to 100. The spin's text shows the marker
// while it is disabled.
void ignoreWidths() {
  const bool ignore = Ticked(statusbarbuilder::IgnoreBox);
  if (ignore)
    for (StatusBarRow& r : gRows) r.Width = kIgnoreWidth;
  pb::DisableGadget(statusbarbuilder::WidthSpin, ignore ? 1 : 0);
  if (!ignore) pb::SetGadgetState(statusbarbuilder::WidthSpin, kDefaultWidth);
  pb::SetGadgetText(statusbarbuilder::WidthSpin, ignore ? kIgnoreWidth : std::to_string(kDefaultWidth));
  showRows(pb::GetGadgetState(statusbarbuilder::List));
}

// Unlike the other edits, this removes the form's live status bar at once, without Apply.
void deleteAll() {
  gRows.clear();
  showRowsAfterEdit(-1);
  DeleteFormBar(StatusBarLiveBar());
}

// The window is hidden, not closed. Rows not applied are dropped here.
void closeBuilder() {
  HideBuilder(StatusBarBuilderWindow);
  gRows.clear();
  pb::ClearGadgetItems(statusbarbuilder::List);
}

// Returns false only for Ok, which ends the loop. The style controls and the List need no action
// here, because their state is read at the next Add or Insert.
bool handleGadget(int64_t gadget) {
  switch (gadget) {
    case statusbarbuilder::AddButton: addRow(false); break;
    case statusbarbuilder::InsertButton: addRow(true); break;
    // After a delete, row 0 is selected whatever row went; an empty list selects none.
    case statusbarbuilder::DeleteButton: {
      const int64_t selected = pb::GetGadgetState(statusbarbuilder::List);
      if (selected >= 0 && selected < static_cast<int64_t>(gRows.size())) gRows.erase(gRows.begin() + selected);
      showRowsAfterEdit(0);
      break;
    }
    case statusbarbuilder::ImageBox: chooseImage(); break;
    case statusbarbuilder::ProgressBarBox:
      showProgressRange(Ticked(statusbarbuilder::ProgressBarBox));
      if (!Ticked(statusbarbuilder::ProgressBarBox)) pb::SetActiveGadget(statusbarbuilder::TextField);
      break;
    case statusbarbuilder::IgnoreBox: ignoreWidths(); break;
    case statusbarbuilder::List:
    case statusbarbuilder::ReplaceButton:
    case statusbarbuilder::NoBorderBox:
    case statusbarbuilder::RaisedBox:
    case statusbarbuilder::StandardOption:
    case statusbarbuilder::CenteredOption:
    case statusbarbuilder::RightOption: pb::SetActiveGadget(statusbarbuilder::TextField); break;
    case statusbarbuilder::ApplyButton: ApplyStatusBarBuilder(); break;
    case statusbarbuilder::DeleteAllButton: deleteAll(); break;
    case statusbarbuilder::OkButton: closeBuilder(); return false;
    default: break;
  }
  return true;
}

}  // namespace

// Gadgets are made once, at 0,0 with placeholder sizes and empty texts. showTexts fills the texts,
// and LayoutStatusBarBuilder places everything by the widths the texts need. When OpenWindow
// fails, no gadgets are made, but the font, Escape and sticky settings are still applied. Always
// returns 0.
int64_t OpenStatusBarBuilder() {
  if (pb::OpenWindow(StatusBarBuilderWindow, 0, 0, 285, 335, Lng[txt::StatusBarBuilderTitle], kWindowFlags)) {
    pb::ListIconGadget(statusbarbuilder::List, 5, 5, 275, 180, Lng[txt::FieldWidth], 62, pb::PB_ListIcon_GridLines);
    pb::AddGadgetColumn(statusbarbuilder::List, 1, Lng[txt::TextOrImageHeader], 168);
    pb::AddGadgetColumn(statusbarbuilder::List, 2, Lng[txt::StyleHeader], 10);
    pb::SpinGadget(statusbarbuilder::WidthSpin, 0, 0, 80, kRowHeight, 0, kSpinMaximum, pb::PB_Spin_Numeric);
    pb::SetGadgetState(statusbarbuilder::WidthSpin, kDefaultWidth);
    pb::StringGadget(statusbarbuilder::TextField, 0, 0, 10, kRowHeight, "");
    pb::SetGadgetColor(statusbarbuilder::TextField, pb::PB_Gadget_BackColor, kTextColour);
    for (int64_t b : {statusbarbuilder::AddButton, statusbarbuilder::DeleteButton, statusbarbuilder::InsertButton,
                      statusbarbuilder::ReplaceButton})
      pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(statusbarbuilder::ImageBox, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(statusbarbuilder::ProgressBarBox, 0, 0, 10, kRowHeight, "");
    pb::SpinGadget(statusbarbuilder::MinSpin, 0, 0, kSpinWidth, kRowHeight, 0, kSpinMaximum, pb::PB_Spin_Numeric);
    pb::TextGadget(statusbarbuilder::MinMaxLabel, 0, 0, kSpinWidth, 20, "", pb::PB_Text_Center);
    pb::SpinGadget(statusbarbuilder::MaxSpin, 0, 0, kSpinWidth, kRowHeight, 0, kSpinMaximum, pb::PB_Spin_Numeric);
    pb::CheckBoxGadget(statusbarbuilder::IgnoreBox, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(statusbarbuilder::NoBorderBox, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(statusbarbuilder::RaisedBox, 0, 0, 10, kRowHeight, "");
    pb::OptionGadget(statusbarbuilder::StandardOption, 0, 0, 10, kRowHeight, "");
    pb::OptionGadget(statusbarbuilder::CenteredOption, 0, 0, 10, kRowHeight, "");
    pb::OptionGadget(statusbarbuilder::RightOption, 0, 0, 10, kRowHeight, "");
    // Standard starts chosen, so new fields start with flags 0.
    pb::SetGadgetState(statusbarbuilder::StandardOption, 1);
    for (int64_t b : {statusbarbuilder::OkButton, statusbarbuilder::ApplyButton, statusbarbuilder::DeleteAllButton})
      pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
    // The min and max spins stay hidden until Progress bar is ticked.
    showProgressRange(false);
    showTexts(Prompts::Set);
  }
  UseBuilderFont({statusbarbuilder::AddButton, statusbarbuilder::DeleteButton, statusbarbuilder::InsertButton,
                  statusbarbuilder::ReplaceButton, statusbarbuilder::List});
  pb::EscapeClosesWindow(StatusBarBuilderWindow);
  pb::StickyWindow(StatusBarBuilderWindow, 1);
  return 0;
}

// Only re-texts. Widths that depend on the texts change only with the next LayoutStatusBarBuilder.
void RetextStatusBarBuilder() {
  if (pb::IsWindow(StatusBarBuilderWindow)) showTexts(Prompts::Set);
}

int64_t LayoutStatusBarBuilder() {
  if (!pb::IsWindow(StatusBarBuilderWindow)) return 0;
  // The texts are set first, so the widths measured below fit them.
  showTexts(Prompts::Keep);

  const int64_t m = 5;
  const int64_t b =
      NeededWidth({statusbarbuilder::IgnoreBox, statusbarbuilder::AddButton, statusbarbuilder::DeleteButton,
                   statusbarbuilder::InsertButton, statusbarbuilder::ReplaceButton});
  // The window width fits five equal cells of the widest control in the
  // Ignore/Add/Delete/Insert/Replace row. With b = 60, W = 330: the cells start at 5, 70, 135, 200
  // and 265, and the last ends at 325, leaving a margin of 5.
  const int64_t W = 2 * m + 5 * b + 20;
  pb::ResizeWindow(StatusBarBuilderWindow, pb::PB_Ignore, pb::PB_Ignore, W, kWindowHeight);
  pb::ResizeGadget(statusbarbuilder::List, 5, 5, W - 10, 180);
  pb::ResizeGadget(statusbarbuilder::WidthSpin, 5, 195, 80, kRowHeight);
  pb::ResizeGadget(statusbarbuilder::TextField, 85, 195, W - 90, kRowHeight);
  const int64_t row[] = {statusbarbuilder::IgnoreBox, statusbarbuilder::AddButton, statusbarbuilder::DeleteButton,
                         statusbarbuilder::InsertButton, statusbarbuilder::ReplaceButton};
  for (int64_t k = 0; k < 5; ++k) pb::ResizeGadget(row[k], 5 + k * b + k * 5, 225, b, kRowHeight);
  // Column width for the boxes and options, at most a third of the room. The columns sit left at
  // 5, centered at W/2, and right ending at W - 5. With W = 330, c is at most 101, and the middle
  // column starts at 115.
  const int64_t c = std::min(
      NeededWidth({statusbarbuilder::ImageBox, statusbarbuilder::NoBorderBox, statusbarbuilder::RaisedBox,
                   statusbarbuilder::StandardOption, statusbarbuilder::CenteredOption, statusbarbuilder::RightOption}),
      (W - 25) / 3);
  const int64_t grid[2][3] = {
      {statusbarbuilder::ImageBox, statusbarbuilder::NoBorderBox, statusbarbuilder::RaisedBox},
      {statusbarbuilder::StandardOption, statusbarbuilder::CenteredOption, statusbarbuilder::RightOption}};
  for (int r = 0; r < 2; ++r) {
    const int64_t y = r == 0 ? 250 : 280;
    pb::ResizeGadget(grid[r][0], 5, y, c, kRowHeight);
    pb::ResizeGadget(grid[r][1], W / 2 - c / 2, y, c, kRowHeight);
    pb::ResizeGadget(grid[r][2], W - 5 - c, y, c, kRowHeight);
  }
  // The "min/max" label as wide as its text needs on one line (at least as
  // wide as a spin); the maximum's spin follows it.
  const int64_t label = std::max(kSpinWidth, NeededWidth({statusbarbuilder::MinMaxLabel}));
  // The progress row needs p + 160 + label: a gap of 15, the min spin (60), 10, the label, 10, the
  // max spin (60) and a margin of 5. When W is smaller, the check box shrinks. With W = 330 and
  // label = 60, p becomes at most 110.
  int64_t p = NeededWidth({statusbarbuilder::ProgressBarBox});
  if (W < p + 160 + label) p = W - 160 - label;
  pb::ResizeGadget(statusbarbuilder::ProgressBarBox, 5, 310, p, kRowHeight);
  pb::ResizeGadget(statusbarbuilder::MinSpin, p + 15, 310, kSpinWidth, kRowHeight);
  pb::ResizeGadget(statusbarbuilder::MinMaxLabel, p + 85, 315, label, 20);
  pb::ResizeGadget(statusbarbuilder::MaxSpin, p + 95 + label, 310, kSpinWidth, kRowHeight);
  // The closing buttons sit at y 345 in the 380-high window.
  PlaceClosingButtons(statusbarbuilder::OkButton, statusbarbuilder::ApplyButton, statusbarbuilder::DeleteAllButton, W,
                      345);
  return 0;
}

// Reloads the rows from the records on each run, so edits left unapplied last time are gone.
// CurrentStatusBar is set only when the form has a status bar. The last row is selected, or none
// when there are no rows. The loop runs until Ok or closing the window, and both hide the window
// through closeBuilder.
int64_t StatusBarBuilderLoop() {
  if (!pb::IsWindow(StatusBarBuilderWindow)) return 0;
  const BarEntry* bar = FindFormBar(StatusBarEntries, CurrentForm, kStatusBarBar);
  if (bar) CurrentStatusBar = bar->Number;
  gRows = StatusBarRowsFromRecords(StatusBarEntries, CurrentForm);
  gChosenImage.clear();
  showRows(static_cast<int64_t>(gRows.size()) - 1);
  RunBuilderLoop(StatusBarBuilderWindow, [](int64_t event) {
    if (event == pb::PB_Event_CloseWindow) {
      closeBuilder();
      return false;
    }
    return handleGadget(pb::EventGadget());
  });
  return 0;
}

// Writes the rows without closing, so Apply can be pressed again after more edits.
int64_t ApplyStatusBarBuilder() {
  ApplyStatusBarRows(gRows);
  return 0;
}

// Names in use outside this form's status bar are reserved. The bar's own earlier names are not,
// so rebuilding the bar can take them again.
void ApplyStatusBarRows(const StatusBarRows& rows) {
  ApplyFormBar(StatusBarLiveBar(), StatusBarRecordsFromRows(rows, CurrentForm,
                                                            NamesOutsideFormBar(GlobalNamedLists(), StatusBarEntries,
                                                                                CurrentForm, kStatusBarBar)));
}
