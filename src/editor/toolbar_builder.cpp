// The toolbar builder (window 2): a thin window over its rows, with a
// preview toolbar built from them.
#include <gtk/gtk.h>

#include "editor/builder_rows.h"
#include "editor/builder_window.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/design_internal.h"
#include "editor/toolbar_builder_gadgets.h"
#include "editor/toolbar_builder_rows.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/keys.h"
#include "platform/windows.h"

using namespace builders;

namespace {

// The window is opened invisible, with a system menu and centred on the screen.
constexpr int64_t kWindowFlags = pb::PB_Window_Invisible | pb::PB_Window_SystemMenu | pb::PB_Window_ScreenCentered;
// kBaseHeight is the height OpenToolBarBuilder opens with and the height showRows sets after every
// rebuild. kLayoutHeight is the height LayoutToolBarBuilder sets. kRowHeight is the height of
// every button, field and option.
constexpr int64_t kBaseHeight = 375, kLayoutHeight = 400, kRowHeight = 25;
// "T   Standard" must fit the kind column.
constexpr int64_t kColumn0Width = 170, kColumn1Width = 105, kDataColumnWidth = 1;

// The builder's only model: the list lines, the preview and Apply's records are all made from it.
// ToolBarBuilderLoop reloads it from the form's records each time it starts, and deleteAll and
// closeBuilder empty it.
ToolBarRows gRows;

// Every text of the window but its title, its column headers and the icon
// names, for building and re-texting alike.
constexpr GadgetText kTexts[] = {{toolbarbuilder::AddButton, txt::Add},
                                 {toolbarbuilder::DeleteButton, txt::Delete},
                                 {toolbarbuilder::InsertButton, txt::Insert},
                                 {toolbarbuilder::ToolTipLabel, txt::ToolTip},
                                 {toolbarbuilder::StandardIconOption, txt::StandardIcon},
                                 {toolbarbuilder::UserIconOption, txt::UserIcon},
                                 {toolbarbuilder::SeparatorBox, txt::SeparationBar},
                                 {toolbarbuilder::ToggleBox, txt::Toggle},
                                 {toolbarbuilder::OkButton, txt::Ok},
                                 {toolbarbuilder::ApplyButton, txt::Apply},
                                 {toolbarbuilder::DeleteAllButton, txt::DeleteAll}};

// Refills the icon combo in kStockIcons order and keeps the current choice across a language
// change. Before the combo exists, or when nothing is chosen, the index falls back to 0, the first
// stock icon.
void fillIcons() {
  const int64_t chosen =
      pb::IsGadget(toolbarbuilder::IconCombo) ? std::max<int64_t>(pb::GetGadgetState(toolbarbuilder::IconCombo), 0) : 0;
  pb::ClearGadgetItems(toolbarbuilder::IconCombo);
  for (const StockIcon& s : kStockIcons) {
    pb::AddGadgetItem(toolbarbuilder::IconCombo, -1, Lng[s.TextSlot]);
    // The new item is the last one, at count - 1. Its data holds the stock icon number, which
    // nextRow reads back.
    pb::SetGadgetItemData(toolbarbuilder::IconCombo, pb::CountGadgetItems(toolbarbuilder::IconCombo) - 1, s.Icon);
  }
  pb::SetGadgetState(toolbarbuilder::IconCombo, chosen);
}

// The window has no prompts.
void showTexts() {
  pb::SetWindowTitle(ToolBarBuilderWindow, Lng[txt::ToolBarBuilderTitle]);
  SetTexts(kTexts, Prompts::Keep);
  // Item -1 addresses the column headers: column 0 holds the name and column 1 the kind.
  pb::SetGadgetItemText(toolbarbuilder::List, -1, Lng[txt::Images], 0);
  pb::SetGadgetItemText(toolbarbuilder::List, -1, Lng[txt::TypeHeader], 1);
  // The combo is refilled so that the icon names follow the current language.
  fillIcons();
}

// The height of the preview with a button in it, measured once. The
// preview keeps it also while it is empty, so that the controls below it
// never move under the pointer when the first button comes or the last
// goes.
int64_t previewHeight() {
  // The measured height is cached for the life of the program. It stays 0, and a later call tries
  // again, while the toolbar cannot be created.
  static int64_t height = 0;
  if (height > 0 || !pb::CreateToolBar(toolbarbuilder::PreviewBar, pb::WindowID(ToolBarBuilderWindow))) return height;
  // One stock button is added so that the measured height includes a button, not just an empty
  // bar.
  pb::ToolBarStandardButton(0, kStockIcons[0].Icon);
  GtkRequisition size{};
  gtk_widget_size_request(pb::ToolBarID(toolbarbuilder::PreviewBar), &size);
  height = size.height;
  // The measuring bar uses the preview's own toolbar number, so it is freed here before
  // buildPreview creates the real one.
  pb::FreeToolBar(toolbarbuilder::PreviewBar);
  return height;
}

// The preview toolbar, made anew from the rows: item numbers are the row
// positions; image buttons show the rows' own pictures.
void buildPreview() {
  // The height is measured before the preview is created, because measuring creates and frees the
  // same toolbar number.
  const int64_t height = previewHeight();
  if (!pb::CreateToolBar(toolbarbuilder::PreviewBar, pb::WindowID(ToolBarBuilderWindow))) return;
  // A width of -1 leaves the width to the toolbar; only the height is fixed to the measured one.
  if (height > 0) gtk_widget_set_size_request(pb::ToolBarID(toolbarbuilder::PreviewBar), -1, static_cast<gint>(height));
  for (std::size_t i = 0; i < gRows.size(); ++i) {
    const ToolBarRow& r = gRows[i];
    // The item number is the row position, so preview item i is row i; a separator uses up a
    // position but makes no item.
    const int64_t item = static_cast<int64_t>(i);
    const int64_t mode = r.Toggle ? pb::PB_ToolBar_Toggle : pb::PB_ToolBar_Normal;
    switch (r.Kind) {
      case ToolBarRowKind::Separator: pb::ToolBarSeparator(); break;
      case ToolBarRowKind::Standard: pb::ToolBarStandardButton(item, r.Icon, mode); break;
      // An image row whose picture failed to load still gets a button, made with a null image.
      case ToolBarRowKind::Image: pb::ToolBarImageButton(item, r.Picture ? r.Picture->id() : nullptr, mode); break;
    }
    // Separators from nextRow or from the records always have an empty tooltip, so only buttons
    // get one here.
    if (!r.ToolTip.empty()) pb::ToolBarToolTip(toolbarbuilder::PreviewBar, item, r.ToolTip);
  }
}

// Rewrites every list line from gRows and selects `selected` when it is a valid row, so -1 selects
// nothing. It then rebuilds the preview and enables Insert and Delete only while rows exist.
void showRows(int64_t selected) {
  pb::ClearGadgetItems(toolbarbuilder::List);
  for (const ToolBarRow& r : gRows) {
    std::string line;
    // Columns are joined with line feeds, which the list splits into its columns. For example, a
    // toggled Save button gives "Save\nT   Standard\n<tooltip>\n".
    for (const std::string& column : ToolBarRowColumns(r)) line += (line.empty() ? "" : "\n") + column;
    pb::AddGadgetItem(toolbarbuilder::List, -1, line);
  }
  if (selected >= 0 && selected < static_cast<int64_t>(gRows.size()))
    pb::SetGadgetState(toolbarbuilder::List, selected);
  buildPreview();
  const bool empty = gRows.empty();
  pb::DisableGadget(toolbarbuilder::InsertButton, empty ? 1 : 0);
  pb::DisableGadget(toolbarbuilder::DeleteButton, empty ? 1 : 0);
  // The preview sits outside the gadget area: the window grows by its
  // height and shrinks back without it.
  pb::ResizeWindow(ToolBarBuilderWindow, pb::PB_Ignore, pb::PB_Ignore, pb::PB_Ignore, kBaseHeight);
}

// The row that Add or Insert makes; false when there is none (the image
// requester was cancelled, or its file could not be taken).
bool nextRow(ToolBarRow& row) {
  // The tooltip and toggle are read before the kind is known; a separator then discards both when
  // it resets the row.
  row.ToolTip = pb::GetGadgetText(toolbarbuilder::ToolTipField);
  row.Toggle = Ticked(toolbarbuilder::ToggleBox);
  if (Ticked(toolbarbuilder::SeparatorBox)) {
    row = ToolBarRow{};
    row.Kind = ToolBarRowKind::Separator;
    // The separator box is unticked after each use, so the next Add makes a button unless the box
    // is ticked again.
    pb::SetGadgetState(toolbarbuilder::SeparatorBox, 0);
    return true;
  }
  if (Ticked(toolbarbuilder::StandardIconOption)) {
    // With no combo choice (state -1) the first stock icon is used. The row's name and icon number
    // both come from that combo item.
    const int64_t index = std::max<int64_t>(pb::GetGadgetState(toolbarbuilder::IconCombo), 0);
    row.Kind = ToolBarRowKind::Standard;
    row.Text = pb::GetGadgetItemText(toolbarbuilder::IconCombo, index);
    row.Icon = pb::GetGadgetItemData(toolbarbuilder::IconCombo, index);
    return true;
  }
  // Any case other than separator or standard icon asks for a PNG file; an empty answer means the
  // requester was cancelled.
  const std::string chosen = AskFile(ToolBarBuilderWindow, Lng[txt::SelectToolBarImage], "Image (*.png)|*.png");
  if (chosen.empty()) return false;
  row.Kind = ToolBarRowKind::Image;
  // TakeIcon's result becomes both the shown name and the stored file name; an empty result adds
  // no row.
  row.ImageFile = row.Text = TakeIcon(ToolBarBuilderWindow, chosen);
  if (row.ImageFile.empty()) return false;
  // A picture that cannot be loaded is reported by file name, and no row is added.
  row.Picture = LoadPicture(row.ImageFile);
  if (!row.Picture) {
    design::ImageMessage(row.ImageFile);
    return false;
  }
  return true;
}

// Add appends. Insert puts the new row before the selected one: with 3 rows and row 1 selected,
// the new row becomes row 1 and the old rows 1 and 2 move to 2 and 3. Without a valid selection,
// Insert also appends. Afterwards the tooltip field is emptied and the new row is selected.
void addRow(bool insert) {
  ToolBarRow row;
  if (!nextRow(row)) return;
  const int64_t selected = pb::GetGadgetState(toolbarbuilder::List);
  int64_t at = static_cast<int64_t>(gRows.size());
  if (insert && selected >= 0 && selected < at) at = selected;
  gRows.insert(gRows.begin() + at, std::move(row));
  pb::SetGadgetText(toolbarbuilder::ToolTipField, "");
  showRows(at);
}

// Does nothing without a valid selection. After a delete, row 0 is selected, or nothing when no
// rows are left.
void deleteRow() {
  const int64_t selected = pb::GetGadgetState(toolbarbuilder::List);
  if (selected < 0 || selected >= static_cast<int64_t>(gRows.size())) return;
  gRows.erase(gRows.begin() + selected);
  showRows(0);
}

void deleteAll() {
  gRows.clear();
  pb::SetGadgetText(toolbarbuilder::ToolTipField, "");
  showRows(-1);
  // Besides emptying the rows, this hands the form's live bar to DeleteFormBar at once, without
  // waiting for Apply.
  DeleteFormBar(ToolBarLiveBar());
}

// OK hides the window and drops the rows, the list and the preview without applying them. Closing
// the window only hides it.
void closeBuilder() {
  HideBuilder(ToolBarBuilderWindow);
  gRows.clear();
  pb::ClearGadgetItems(toolbarbuilder::List);
  if (pb::IsToolBar(toolbarbuilder::PreviewBar)) pb::FreeToolBar(toolbarbuilder::PreviewBar);
}

// Returns false only for OK, which ends the builder loop; any other gadget keeps it running, and
// unknown gadgets are ignored.
bool handleGadget(int64_t gadget) {
  switch (gadget) {
    case toolbarbuilder::AddButton: addRow(false); break;
    case toolbarbuilder::InsertButton: addRow(true); break;
    case toolbarbuilder::DeleteButton: deleteRow(); break;
    case toolbarbuilder::ApplyButton: ApplyToolBarBuilder(); break;
    case toolbarbuilder::DeleteAllButton: deleteAll(); break;
    case toolbarbuilder::OkButton: closeBuilder(); return false;
    default: break;
  }
  return true;
}

}  // namespace

// Creates the gadgets at placeholder sizes and leaves their placing to LayoutToolBarBuilder.
// Returns 0 both when the window opens and when it fails to open.
int64_t OpenToolBarBuilder() {
  if (!pb::OpenWindow(ToolBarBuilderWindow, 0, 0, 285, kBaseHeight, Lng[txt::ToolBarBuilderTitle], kWindowFlags))
    return 0;
  pb::ListIconGadget(toolbarbuilder::List, 5, 5, 275, 200, Lng[txt::Images], kColumn0Width, pb::PB_ListIcon_GridLines);
  pb::AddGadgetColumn(toolbarbuilder::List, 1, Lng[txt::TypeHeader], kColumn1Width);
  // The three one-pixel columns take the tooltip and image-file fields of each line, keeping them
  // out of sight.
  for (int64_t c = 2; c <= 4; ++c) pb::AddGadgetColumn(toolbarbuilder::List, c, "", kDataColumnWidth);
  for (int64_t b : {toolbarbuilder::AddButton, toolbarbuilder::DeleteButton, toolbarbuilder::InsertButton,
                    toolbarbuilder::OkButton, toolbarbuilder::ApplyButton, toolbarbuilder::DeleteAllButton})
    pb::ButtonGadget(b, 0, 0, 10, kRowHeight, "");
  pb::TextGadget(toolbarbuilder::ToolTipLabel, 0, 0, 10, kRowHeight, "", pb::PB_Text_Border);
  pb::StringGadget(toolbarbuilder::ToolTipField, 0, 0, 10, kRowHeight, "");
  pb::OptionGadget(toolbarbuilder::StandardIconOption, 0, 0, 10, kRowHeight, "");
  pb::OptionGadget(toolbarbuilder::UserIconOption, 0, 0, 10, kRowHeight, "");
  pb::CheckBoxGadget(toolbarbuilder::SeparatorBox, 0, 0, 10, kRowHeight, "");
  pb::CheckBoxGadget(toolbarbuilder::ToggleBox, 0, 0, 10, kRowHeight, "");
  pb::ComboBoxGadget(toolbarbuilder::IconCombo, 0, 0, 80, kRowHeight);
  showTexts();
  UseBuilderFont({toolbarbuilder::IconCombo});
  // Standard icon is preselected, so an Add without other changes makes a stock button. Insert and
  // Delete wait for the first row.
  pb::SetGadgetState(toolbarbuilder::StandardIconOption, 1);
  pb::DisableGadget(toolbarbuilder::InsertButton, 1);
  pb::DisableGadget(toolbarbuilder::DeleteButton, 1);
  pb::EscapeClosesWindow(ToolBarBuilderWindow);
  pb::StickyWindow(ToolBarBuilderWindow, 1);
  return 0;
}

void RetextToolBarBuilder() {
  if (pb::IsWindow(ToolBarBuilderWindow)) showTexts();
}

int64_t LayoutToolBarBuilder() {
  if (!pb::IsWindow(ToolBarBuilderWindow)) return 0;
  showTexts();

  // The window width comes from the three row buttons: W = 10 + 3*bw + 100. With bw 60, W would be
  // 290, so the minimum applies: bw 70 and W 320. With bw 80, W is 350.
  int64_t bw = NeededWidth({toolbarbuilder::AddButton, toolbarbuilder::DeleteButton, toolbarbuilder::InsertButton});
  int64_t W = 2 * 5 + 3 * bw + 100;
  if (W <= 320) {
    bw = 70;
    W = 320;
  }
  pb::ResizeWindow(ToolBarBuilderWindow, pb::PB_Ignore, pb::PB_Ignore, W, kLayoutHeight);
  pb::ResizeGadget(toolbarbuilder::List, 5, 5, W - 10, 200);
  // The buttons start at x 95, right of the 80-wide combo, and are 5 apart. The third ends at 3*bw
  // + 105 = W - 5; for bw 70 the buttons sit at 95, 170 and 245, ending at 315.
  pb::ResizeGadget(toolbarbuilder::AddButton, 95, 210, bw, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::DeleteButton, bw + 100, 210, bw, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::InsertButton, 2 * bw + 105, 210, bw, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::IconCombo, 5, 210, 80, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::ToolTipLabel, 5, 245, 80, kRowHeight);
  // The tooltip field runs from x 95 to 5 pixels short of the right edge.
  pb::ResizeGadget(toolbarbuilder::ToolTipField, 95, 245, W - 100, kRowHeight);
  int64_t ow = NeededWidth({toolbarbuilder::StandardIconOption, toolbarbuilder::UserIconOption,
                            toolbarbuilder::SeparatorBox, toolbarbuilder::ToggleBox});
  // Option width shrinks so that the two columns fit, the right one ending at 2*ow + 30 = W - 10.
  // For example, W 320 with a needed width of 150 gives ow 140 and a right column at 170 to 310.
  if (W < 2 * ow + 40) ow = (W - 40) / 2;
  pb::ResizeGadget(toolbarbuilder::StandardIconOption, 20, 275, ow, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::UserIconOption, ow + 30, 275, ow, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::SeparatorBox, 20, 305, ow, kRowHeight);
  pb::ResizeGadget(toolbarbuilder::ToggleBox, ow + 30, 305, ow, kRowHeight);
  PlaceClosingButtons(toolbarbuilder::OkButton, toolbarbuilder::ApplyButton, toolbarbuilder::DeleteAllButton, W, 340);
  return 0;
}

int64_t ToolBarBuilderLoop() {
  if (!pb::IsWindow(ToolBarBuilderWindow)) return 0;
  // CurrentToolBar follows the form's toolbar only when the form has one; otherwise it keeps its
  // earlier value.
  const BarEntry* bar = FindFormBar(ToolBarEntries, CurrentForm, kToolBarBar);
  if (bar) CurrentToolBar = bar->Number;
  gRows = ToolBarRowsFromRecords(ToolBarEntries, CurrentForm);
  // Record rows come without pictures; a failed load leaves Picture empty, and the preview then
  // shows that button without an image.
  for (ToolBarRow& r : gRows)
    if (r.Kind == ToolBarRowKind::Image) r.Picture = LoadPicture(r.ImageFile);
  // The last row is selected; with no rows the index is -1, so nothing is selected.
  showRows(static_cast<int64_t>(gRows.size()) - 1);
  pb::SetActiveGadget(toolbarbuilder::ToolTipField);
  // The handler ends the loop by returning false, on closing the window or on OK.
  RunBuilderLoop(ToolBarBuilderWindow, [](int64_t event) {
    if (event == pb::PB_Event_CloseWindow) {
      HideBuilder(ToolBarBuilderWindow);  // the list and the preview stay until the next start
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
  // The names already used outside this form's toolbar are reserved, so the new records get fresh
  // names. Counter.ToolBarItem advances by one per row.
  ApplyFormBar(ToolBarLiveBar(), ToolBarRecordsFromRows(rows, CurrentForm, Counter.ToolBarItem,
                                                        NamesOutsideFormBar(GlobalNamedLists(), ToolBarEntries,
                                                                            CurrentForm, kToolBarBar)));
}
