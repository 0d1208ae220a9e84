// The toolbar builder (window 2): a thin window over its rows, with a
// preview toolbar built from them.
#include "editor/builder_rows.h"
#include "editor/builder_window.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/design_internal.h"
#include "editor/toolbar_builder_rows.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "shell/model/fixed_numbers.h"
#include "shell/model/language.h"

using namespace builders;

namespace {

constexpr int64_t kWindowFlags = pb::PB_Window_Invisible | pb::PB_Window_SystemMenu | pb::PB_Window_ScreenCentered;
constexpr int64_t kBaseHeight = 375, kLayoutHeight = 400, kRowHeight = 25;
// "T   Standard" must fit the kind column.
constexpr int64_t kColumn0Width = 170, kColumn1Width = 105, kDataColumnWidth = 1;

ToolBarRows gRows;

constexpr GadgetText kTexts[] = {{kToolAdd, 33},       {kToolDelete, 34},       {kToolInsert, 35},
                                 {kToolTipLabel, 50},  {kToolStandardIcon, 51}, {kToolUserIcon, 52},
                                 {kToolSeparator, 53}, {kToolToggle, 54},       {kToolOk, 2},
                                 {kToolApply, 15},     {kToolDeleteAll, 47}};

void fillIcons() {
  const int64_t chosen = pb::IsGadget(kToolIcons) ? std::max<int64_t>(pb::GetGadgetState(kToolIcons), 0) : 0;
  pb::ClearGadgetItems(kToolIcons);
  for (const StockIcon& s : kStockIcons) {
    pb::AddGadgetItem(kToolIcons, -1, Lng[s.TextSlot]);
    pb::SetGadgetItemData(kToolIcons, pb::CountGadgetItems(kToolIcons) - 1, s.Icon);
  }
  pb::SetGadgetState(kToolIcons, chosen);
}

// The preview toolbar, made anew from the rows: item numbers are the row
// positions; image buttons show the rows' own pictures.
void buildPreview() {
  if (!pb::CreateToolBar(kToolPreview, pb::WindowID(kToolBarWindow))) return;
  for (std::size_t i = 0; i < gRows.size(); ++i) {
    const ToolBarRow& r = gRows[i];
    const int64_t item = static_cast<int64_t>(i);
    const int64_t mode = r.Toggle ? pb::PB_ToolBar_Toggle : pb::PB_ToolBar_Normal;
    switch (r.Kind) {
      case ToolBarRowKind::Separator: pb::ToolBarSeparator(); break;
      case ToolBarRowKind::Standard: pb::ToolBarStandardButton(item, r.Icon, mode); break;
      case ToolBarRowKind::Image: pb::ToolBarImageButton(item, r.Picture ? r.Picture->id() : nullptr, mode); break;
    }
    if (!r.ToolTip.empty()) pb::ToolBarToolTip(kToolPreview, item, r.ToolTip);
  }
}

void showRows(int64_t selected) {
  pb::ClearGadgetItems(kToolList);
  for (const ToolBarRow& r : gRows) {
    std::string line;
    for (const std::string& column : ToolBarRowColumns(r)) line += (line.empty() ? "" : "\n") + column;
    pb::AddGadgetItem(kToolList, -1, line);
  }
  if (selected >= 0 && selected < static_cast<int64_t>(gRows.size())) pb::SetGadgetState(kToolList, selected);
  buildPreview();
  const bool empty = gRows.empty();
  pb::DisableGadget(kToolInsert, empty ? 1 : 0);
  pb::DisableGadget(kToolDelete, empty ? 1 : 0);
  // The preview sits outside the gadget area: the window grows by its
  // height and shrinks back without it.
  pb::ResizeWindow(kToolBarWindow, pb::PB_Ignore, pb::PB_Ignore, pb::PB_Ignore, kBaseHeight);
}

// The row that Add or Insert makes; false when there is none (the image
// requester was cancelled, or its file could not be taken).
bool nextRow(ToolBarRow& row) {
  row.ToolTip = pb::GetGadgetText(kToolTip);
  row.Toggle = Ticked(kToolToggle);
  if (Ticked(kToolSeparator)) {
    row = ToolBarRow{};
    row.Kind = ToolBarRowKind::Separator;
    pb::SetGadgetState(kToolSeparator, 0);
    return true;
  }
  if (Ticked(kToolStandardIcon)) {
    const int64_t index = std::max<int64_t>(pb::GetGadgetState(kToolIcons), 0);
    row.Kind = ToolBarRowKind::Standard;
    row.Text = pb::GetGadgetItemText(kToolIcons, index);
    row.Icon = pb::GetGadgetItemData(kToolIcons, index);
    return true;
  }
  const std::string chosen = AskFile(kToolBarWindow, Lng[txt::SelectToolBarImage], "Image (*.png)|*.png");
  if (chosen.empty()) return false;
  row.Kind = ToolBarRowKind::Image;
  row.ImageFile = row.Text = TakeIcon(kToolBarWindow, chosen);
  if (row.ImageFile.empty()) return false;
  row.Picture = LoadPicture(row.ImageFile);
  if (!row.Picture) {
    design::ImageMessage(row.ImageFile);
    return false;
  }
  return true;
}

void addRow(bool insert) {
  ToolBarRow row;
  if (!nextRow(row)) return;
  const int64_t selected = pb::GetGadgetState(kToolList);
  int64_t at = static_cast<int64_t>(gRows.size());
  if (insert && selected >= 0 && selected < at) at = selected;
  gRows.insert(gRows.begin() + at, std::move(row));
  pb::SetGadgetText(kToolTip, "");
  showRows(at);
}

void deleteRow() {
  const int64_t selected = pb::GetGadgetState(kToolList);
  if (selected < 0 || selected >= static_cast<int64_t>(gRows.size())) return;
  gRows.erase(gRows.begin() + selected);
  showRows(0);
}

void deleteAll() {
  gRows.clear();
  pb::SetGadgetText(kToolTip, "");
  showRows(-1);
  DeleteFormBar(ToolBarLiveBar());
}

void closeBuilder() {
  HideBuilder(kToolBarWindow);
  gRows.clear();
  pb::ClearGadgetItems(kToolList);
  if (pb::IsToolBar(kToolPreview)) pb::FreeToolBar(kToolPreview);
}

bool handleGadget(int64_t gadget) {
  switch (gadget) {
    case kToolAdd: addRow(false); break;
    case kToolInsert: addRow(true); break;
    case kToolDelete: deleteRow(); break;
    case kToolApply: ApplyToolBarBuilder(); break;
    case kToolDeleteAll: deleteAll(); break;
    case kToolOk: closeBuilder(); return false;
    default: break;
  }
  return true;
}

}  // namespace

int64_t OpenToolBarBuilder() {
  if (!pb::OpenWindow(kToolBarWindow, 0, 0, 285, kBaseHeight, Lng[txt::ToolBarBuilderTitle], kWindowFlags)) return 0;
  pb::ListIconGadget(kToolList, 5, 5, 275, 200, Lng[txt::Images], kColumn0Width, pb::PB_ListIcon_GridLines);
  pb::AddGadgetColumn(kToolList, 1, Lng[txt::TypeHeader], kColumn1Width);
  for (int64_t c = 2; c <= 4; ++c) pb::AddGadgetColumn(kToolList, c, "", kDataColumnWidth);
  for (int64_t b : {kToolAdd, kToolDelete, kToolInsert, kToolOk, kToolApply, kToolDeleteAll})
    pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
  pb::TextGadget(kToolTipLabel, 0, 0, 10, kRowHeight, "", pb::PB_Text_Border);
  pb::StringGadget(kToolTip, 0, 0, 10, kRowHeight, "");
  pb::OptionGadget(kToolStandardIcon, 0, 0, 10, kRowHeight, "");
  pb::OptionGadget(kToolUserIcon, 0, 0, 10, kRowHeight, "");
  pb::CheckBoxGadget(kToolSeparator, 0, 0, 10, kRowHeight, "");
  pb::CheckBoxGadget(kToolToggle, 0, 0, 10, kRowHeight, "");
  pb::ComboBoxGadget(kToolIcons, 0, 0, 80, kRowHeight);
  fillIcons();
  UseBuilderFont({kToolIcons});
  pb::SetGadgetState(kToolStandardIcon, 1);
  pb::DisableGadget(kToolInsert, 1);
  pb::DisableGadget(kToolDelete, 1);
  pb::StickyWindow(kToolBarWindow, 1);
  return 0;
}

int64_t LayoutToolBarBuilder() {
  if (!pb::IsWindow(kToolBarWindow)) return 0;
  pb::SetWindowTitle(kToolBarWindow, Lng[txt::ToolBarBuilderTitle]);
  SetTexts(kTexts);
  pb::SetGadgetItemText(kToolList, -1, Lng[txt::Images], 0);
  pb::SetGadgetItemText(kToolList, -1, Lng[txt::TypeHeader], 1);
  fillIcons();

  int64_t bw = NeededWidth({kToolAdd, kToolDelete, kToolInsert});
  int64_t W = 2 * 5 + 3 * bw + 100;
  if (W <= 320) {
    bw = 70;
    W = 320;
  }
  pb::ResizeWindow(kToolBarWindow, pb::PB_Ignore, pb::PB_Ignore, W, kLayoutHeight);
  pb::ResizeGadget(kToolList, 5, 5, W - 10, 200);
  pb::ResizeGadget(kToolAdd, 95, 210, bw, kRowHeight);
  pb::ResizeGadget(kToolDelete, bw + 100, 210, bw, kRowHeight);
  pb::ResizeGadget(kToolInsert, 2 * bw + 105, 210, bw, kRowHeight);
  pb::ResizeGadget(kToolIcons, 5, 210, 80, kRowHeight);
  pb::ResizeGadget(kToolTipLabel, 5, 245, 80, kRowHeight);
  pb::ResizeGadget(kToolTip, 95, 245, W - 100, kRowHeight);
  int64_t ow = NeededWidth({kToolStandardIcon, kToolUserIcon, kToolSeparator, kToolToggle});
  if (W < 2 * ow + 40) ow = (W - 40) / 2;
  pb::ResizeGadget(kToolStandardIcon, 20, 275, ow, kRowHeight);
  pb::ResizeGadget(kToolUserIcon, ow + 30, 275, ow, kRowHeight);
  pb::ResizeGadget(kToolSeparator, 20, 305, ow, kRowHeight);
  pb::ResizeGadget(kToolToggle, ow + 30, 305, ow, kRowHeight);
  PlaceClosingButtons(kToolOk, kToolApply, kToolDeleteAll, W, 340);
  return 0;
}

int64_t ToolBarBuilderLoop() {
  if (!pb::IsWindow(kToolBarWindow)) return 0;
  const BarEntry* bar = FindFormBar(ToolBarEntries, CurrentForm, kToolBarBar);
  if (bar) CurrentToolBar = bar->Number;
  gRows = ToolBarRowsFromRecords(ToolBarEntries, CurrentForm);
  for (ToolBarRow& r : gRows)
    if (r.Kind == ToolBarRowKind::Image) r.Picture = LoadPicture(r.ImageFile);
  showRows(static_cast<int64_t>(gRows.size()) - 1);
  pb::SetActiveGadget(kToolTip);
  RunBuilderLoop(kToolBarWindow, [](int64_t event) {
    if (event == pb::PB_Event_CloseWindow) {
      HideBuilder(kToolBarWindow);  // the list and the preview stay until the next start
      return false;
    }
    return handleGadget(pb::EventGadget());
  });
  return 0;
}

int64_t ApplyToolBarBuilder() {
  ApplyToolBarRows(gRows);
  return 0;
}

void ApplyToolBarRows(const ToolBarRows& rows) {
  ApplyFormBar(ToolBarLiveBar(), ToolBarRecordsFromRows(rows, CurrentForm, Counter.ToolBarItem,
                                                        ToolBarNamesInUse(ToolBarEntries, CurrentForm)));
}
