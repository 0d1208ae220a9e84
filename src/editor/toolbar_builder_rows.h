// The toolbar builder's model: one ToolBarRow per row of its list, from
// which the list texts, the preview toolbar and Apply's records are made.
// Nothing is read back out of the list. Headless; the window
// (toolbar_builder.cpp) only shows and edits rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/names.h"
#include "model/text_slots.h"

// A numbered image of the builders (builder_window.h); freed with its last row.
struct BuilderImage;

enum class ToolBarRowKind { Separator, Standard, Image };

struct ToolBarRow {
  ToolBarRowKind Kind = ToolBarRowKind::Standard;
  std::string Text;       // standard: the icon's name; image: the file name
  int64_t Icon = 0;       // standard: the stock icon number
  std::string ImageFile;  // image: the file in the image directory
  bool Toggle = false;
  std::string ToolTip;
  // Image rows hold their picture by reference: the image lives while a
  // row names it, and the preview's buttons keep their own reference, so
  // inserting or deleting rows never takes a picture from another row.
  std::shared_ptr<const BuilderImage> Picture;
};
using ToolBarRows = std::vector<ToolBarRow>;

// The 15 stock icons in the builder's combo order: the text slot of their
// name and the icon number of ToolBarStandardButton.
struct StockIcon {
  int64_t TextSlot = 0;
  int64_t Icon = 0;
};
inline constexpr StockIcon kStockIcons[] = {
    {txt::IconNew, 6},   {txt::IconOpen, 7}, {txt::IconSave, 8}, {txt::IconPrint, 14},  {txt::IconPrintPreview, 9},
    {txt::IconFind, 12}, {txt::Replace, 13}, {txt::IconCut, 0},  {txt::IconCopy, 1},    {txt::IconPaste, 2},
    {txt::IconUndo, 3},  {txt::IconRedo, 4}, {txt::Delete, 5},   {txt::Properties, 10}, {txt::IconHelp, 11}};

// The columns of a row's list line: name, kind ("T   Standard", "   User",
// the separator text), tooltip, image file.
std::vector<std::string> ToolBarRowColumns(const ToolBarRow& row);

// The rows of the form's toolbar records, as the builder lists them again
// (without pictures: the window loads them).
ToolBarRows ToolBarRowsFromRecords(const pb::List<BarEntry>& entries, int64_t form);

// Apply: the form's toolbar record (Kind 14, number form + 100) and one
// button record per row. A standard button is named after its icon
// ("TB200Item_7"), an image button after its file ("TB200Item_save",
// image label "TBImage_save"; the file's name cleaned as a name part); the
// toolbar's constant, a name or a label already taken (by an earlier row or
// in `inUse`, without regard to case) gets "_2", "_3", ... so every
// constant of the generated code is declared once. Each button's Number comes from
// `counter` (Counter.ToolBarItem), which grows by one per record.
std::vector<BarEntry> ToolBarRecordsFromRows(const ToolBarRows& rows, int64_t form, int64_t& counter,
                                             NameSet inUse = {});
