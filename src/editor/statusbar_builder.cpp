// The status-bar builder (window 3): a thin window over its rows.
#include "editor/builder_rows.h"
#include "editor/builder_window.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/statusbar_builder_rows.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/model/fixed_numbers.h"
#include "shell/model/language.h"

using namespace builders;

namespace {

constexpr int64_t kWindowFlags = pb::PB_Window_Invisible | pb::PB_Window_SystemMenu | pb::PB_Window_ScreenCentered;
constexpr int64_t kWindowHeight = 380, kRowHeight = 25, kSpinWidth = 60, kSpinMaximum = 3000;
constexpr int64_t kDefaultWidth = 100;
constexpr int64_t kTextColour = pb::RGB(255, 255, 200);

StatusBarRows gRows;
std::string gChosenImage;  // the file name of the image last chosen for the next field

constexpr GadgetText kTexts[] = {
    {kStatusAdd, 33},         {kStatusDelete, 34},   {kStatusInsert, 35},   {kStatusReplace, 36},
    {kStatusIgnore, 74},      {kStatusImage, 71},    {kStatusNoBorder, 75}, {kStatusRaised, 76},
    {kStatusStandard, 77},    {kStatusCentered, 78}, {kStatusRight, 79},    {kStatusProgress, 72},
    {kStatusMinMaxLabel, 73}, {kStatusOk, 2},        {kStatusApply, 15},    {kStatusDeleteAll, 47}};

// The style of the next field, as the boxes and options show it now.
int64_t nextFlags() {
  int64_t flags = 0;
  if (Ticked(kStatusRaised)) flags |= FieldRaised;
  if (Ticked(kStatusNoBorder)) flags |= FieldBorderless;
  if (Ticked(kStatusCentered)) flags |= FieldCentered;
  if (Ticked(kStatusRight)) flags |= FieldRight;
  return flags;
}

std::string nextWidth() {
  return Ticked(kStatusIgnore) ? kIgnoreWidth : std::to_string(pb::GetGadgetState(kStatusWidth));
}

void showRows(int64_t selected) {
  pb::ClearGadgetItems(kStatusList);
  for (const StatusBarRow& r : gRows) {
    std::string line;
    for (const std::string& column : StatusBarRowColumns(r)) line += (line.empty() ? "" : "\n") + column;
    pb::AddGadgetItem(kStatusList, -1, line);
  }
  if (selected >= 0 && selected < static_cast<int64_t>(gRows.size())) pb::SetGadgetState(kStatusList, selected);
  pb::SetActiveGadget(kStatusText);
}

// After Add, Insert, Delete and Delete all: the next field starts empty.
void showRowsAfterEdit(int64_t selected) {
  pb::SetGadgetText(kStatusText, "");
  showRows(selected);
}

void showProgressRange(bool shown) {
  for (int64_t g : {kStatusMin, kStatusMinMaxLabel, kStatusMax}) pb::HideGadget(g, shown ? 0 : 1);
}

void addRow(bool insert) {
  StatusBarRow row;
  row.Width = nextWidth();
  row.Flags = nextFlags();
  if (Ticked(kStatusImage)) {
    row.Kind = FieldImage;
    row.ImagePath = pb::GetGadgetText(kStatusText);
    row.ImageFile = gChosenImage.empty() ? pb::GetFilePart(row.ImagePath) : gChosenImage;
    pb::SetGadgetState(kStatusImage, 0);
    gChosenImage.clear();
  } else if (Ticked(kStatusProgress)) {
    row.Kind = FieldProgressBar;
    row.Min = pb::GetGadgetState(kStatusMin);
    row.Max = pb::GetGadgetState(kStatusMax);
    row.Value = ProgressValue(row.Min, row.Max);
    pb::SetGadgetState(kStatusProgress, 0);
  } else {
    row.Kind = FieldText;
    row.Text = pb::GetGadgetText(kStatusText);
  }
  const int64_t selected = pb::GetGadgetState(kStatusList);
  int64_t at = static_cast<int64_t>(gRows.size());
  if (insert && selected >= 0 && selected < at) at = selected;
  gRows.insert(gRows.begin() + at, std::move(row));
  showRowsAfterEdit(at);
}

void chooseImage() {
  if (!Ticked(kStatusImage)) {
    pb::SetActiveGadget(kStatusText);
    return;
  }
  const std::string chosen = AskFile(kStatusBarWindow, Lng[txt::SelectImage], "Image |*.png");
  const std::string file = chosen.empty() ? "" : TakeIcon(kStatusBarWindow, chosen);
  if (file.empty()) {
    // Cancelled or not copied: the field keeps its text, no image is pending.
    pb::SetGadgetState(kStatusImage, 0);
  } else {
    gChosenImage = file;
    pb::SetGadgetText(kStatusText, chosen);
  }
  pb::SetActiveGadget(kStatusText);
}

void ignoreWidths() {
  const bool ignore = Ticked(kStatusIgnore);
  if (ignore)
    for (StatusBarRow& r : gRows) r.Width = kIgnoreWidth;
  pb::DisableGadget(kStatusWidth, ignore ? 1 : 0);
  if (!ignore) pb::SetGadgetState(kStatusWidth, kDefaultWidth);
  pb::SetGadgetText(kStatusWidth, ignore ? kIgnoreWidth : std::to_string(kDefaultWidth));
  showRows(pb::GetGadgetState(kStatusList));
}

void deleteAll() {
  gRows.clear();
  showRowsAfterEdit(-1);
  DeleteFormBar(StatusBarLiveBar());
}

void closeBuilder() {
  HideBuilder(kStatusBarWindow);
  gRows.clear();
  pb::ClearGadgetItems(kStatusList);
}

bool handleGadget(int64_t gadget) {
  switch (gadget) {
    case kStatusAdd: addRow(false); break;
    case kStatusInsert: addRow(true); break;
    case kStatusDelete: {
      const int64_t selected = pb::GetGadgetState(kStatusList);
      if (selected >= 0 && selected < static_cast<int64_t>(gRows.size())) gRows.erase(gRows.begin() + selected);
      showRowsAfterEdit(0);
      break;
    }
    case kStatusImage: chooseImage(); break;
    case kStatusProgress:
      showProgressRange(Ticked(kStatusProgress));
      if (!Ticked(kStatusProgress)) pb::SetActiveGadget(kStatusText);
      break;
    case kStatusIgnore: ignoreWidths(); break;
    case kStatusList:
    case kStatusReplace:
    case kStatusNoBorder:
    case kStatusRaised:
    case kStatusStandard:
    case kStatusCentered:
    case kStatusRight: pb::SetActiveGadget(kStatusText); break;
    case kStatusApply: ApplyStatusBarBuilder(); break;
    case kStatusDeleteAll: deleteAll(); break;
    case kStatusOk: closeBuilder(); return false;
    default: break;
  }
  return true;
}

}  // namespace

int64_t OpenStatusBarBuilder() {
  if (pb::OpenWindow(kStatusBarWindow, 0, 0, 285, 335, Lng[txt::StatusBarBuilderTitle], kWindowFlags)) {
    pb::ListIconGadget(kStatusList, 5, 5, 275, 180, Lng[txt::FieldWidth], 62, pb::PB_ListIcon_GridLines);
    pb::AddGadgetColumn(kStatusList, 1, Lng[txt::TextOrImageHeader], 168);
    pb::AddGadgetColumn(kStatusList, 2, Lng[txt::StyleHeader], 10);
    pb::SpinGadget(kStatusWidth, 0, 0, 80, kRowHeight, 0, kSpinMaximum, pb::PB_Spin_Numeric);
    pb::SetGadgetState(kStatusWidth, kDefaultWidth);
    pb::StringGadget(kStatusText, 0, 0, 10, kRowHeight, Lng[txt::EnterTextOrImage]);
    pb::SetGadgetColor(kStatusText, pb::PB_Gadget_BackColor, kTextColour);
    for (int64_t b : {kStatusAdd, kStatusDelete, kStatusInsert, kStatusReplace})
      pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(kStatusImage, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(kStatusProgress, 0, 0, 10, kRowHeight, "");
    pb::SpinGadget(kStatusMin, 0, 0, kSpinWidth, kRowHeight, 0, kSpinMaximum, pb::PB_Spin_Numeric);
    pb::TextGadget(kStatusMinMaxLabel, 0, 0, kSpinWidth, 20, "", pb::PB_Text_Center);
    pb::SpinGadget(kStatusMax, 0, 0, kSpinWidth, kRowHeight, 0, kSpinMaximum, pb::PB_Spin_Numeric);
    pb::CheckBoxGadget(kStatusIgnore, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(kStatusNoBorder, 0, 0, 10, kRowHeight, "");
    pb::CheckBoxGadget(kStatusRaised, 0, 0, 10, kRowHeight, "");
    pb::OptionGadget(kStatusStandard, 0, 0, 10, kRowHeight, "");
    pb::OptionGadget(kStatusCentered, 0, 0, 10, kRowHeight, "");
    pb::OptionGadget(kStatusRight, 0, 0, 10, kRowHeight, "");
    pb::SetGadgetState(kStatusStandard, 1);
    for (int64_t b : {kStatusOk, kStatusApply, kStatusDeleteAll}) pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
    showProgressRange(false);
  }
  UseBuilderFont({kStatusAdd, kStatusDelete, kStatusInsert, kStatusReplace, kStatusList});
  pb::StickyWindow(kStatusBarWindow, 1);
  return 0;
}

int64_t LayoutStatusBarBuilder() {
  if (!pb::IsWindow(kStatusBarWindow)) return 0;
  pb::SetWindowTitle(kStatusBarWindow, Lng[txt::StatusBarBuilderTitle]);
  SetTexts(kTexts);
  pb::SetGadgetItemText(kStatusList, -1, Lng[txt::FieldWidth], 0);
  pb::SetGadgetItemText(kStatusList, -1, Lng[txt::TextOrImageHeader], 1);
  pb::SetGadgetItemText(kStatusList, -1, Lng[txt::StyleHeader], 2);

  const int64_t m = 5;
  const int64_t b = NeededWidth({kStatusIgnore, kStatusAdd, kStatusDelete, kStatusInsert, kStatusReplace});
  const int64_t W = 2 * m + 5 * b + 20;
  pb::ResizeWindow(kStatusBarWindow, pb::PB_Ignore, pb::PB_Ignore, W, kWindowHeight);
  pb::ResizeGadget(kStatusList, 5, 5, W - 10, 180);
  pb::ResizeGadget(kStatusWidth, 5, 195, 80, kRowHeight);
  pb::ResizeGadget(kStatusText, 85, 195, W - 90, kRowHeight);
  const int64_t row[] = {kStatusIgnore, kStatusAdd, kStatusDelete, kStatusInsert, kStatusReplace};
  for (int64_t k = 0; k < 5; ++k) pb::ResizeGadget(row[k], 5 + k * b + k * 5, 225, b, kRowHeight);
  const int64_t c = std::min(
      NeededWidth({kStatusImage, kStatusNoBorder, kStatusRaised, kStatusStandard, kStatusCentered, kStatusRight}),
      (W - 25) / 3);
  const int64_t grid[2][3] = {{kStatusImage, kStatusNoBorder, kStatusRaised},
                              {kStatusStandard, kStatusCentered, kStatusRight}};
  for (int r = 0; r < 2; ++r) {
    const int64_t y = r == 0 ? 250 : 280;
    pb::ResizeGadget(grid[r][0], 5, y, c, kRowHeight);
    pb::ResizeGadget(grid[r][1], W / 2 - c / 2, y, c, kRowHeight);
    pb::ResizeGadget(grid[r][2], W - 5 - c, y, c, kRowHeight);
  }
  int64_t p = NeededWidth({kStatusProgress});
  if (W < p + 220) p = W - 220;
  pb::ResizeGadget(kStatusProgress, 5, 310, p, kRowHeight);
  pb::ResizeGadget(kStatusMin, p + 15, 310, kSpinWidth, kRowHeight);
  pb::ResizeGadget(kStatusMinMaxLabel, p + 85, 315, kSpinWidth, 20);
  pb::ResizeGadget(kStatusMax, p + 155, 310, kSpinWidth, kRowHeight);
  PlaceClosingButtons(kStatusOk, kStatusApply, kStatusDeleteAll, W, 345);
  return 0;
}

int64_t StatusBarBuilderLoop() {
  if (!pb::IsWindow(kStatusBarWindow)) return 0;
  const BarEntry* bar = FindFormBar(StatusBarEntries, CurrentForm, kStatusBarBar);
  if (bar) CurrentStatusBar = bar->Number;
  gRows = StatusBarRowsFromRecords(StatusBarEntries, CurrentForm);
  gChosenImage.clear();
  showRows(static_cast<int64_t>(gRows.size()) - 1);
  RunBuilderLoop(kStatusBarWindow, [](int64_t event) {
    if (event == pb::PB_Event_CloseWindow) {
      closeBuilder();
      return false;
    }
    return handleGadget(pb::EventGadget());
  });
  return 0;
}

int64_t ApplyStatusBarBuilder() {
  ApplyStatusBarRows(gRows);
  return 0;
}

void ApplyStatusBarRows(const StatusBarRows& rows) {
  ApplyFormBar(StatusBarLiveBar(), StatusBarRecordsFromRows(rows, CurrentForm));
}
