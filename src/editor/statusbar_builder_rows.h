// The status-bar builder's model: one StatusBarRow per field in its list,
// from which the list texts and Apply's records are made. Headless; the
// window (statusbar_builder.cpp) only shows and edits rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/names.h"

// Style bits of a field (Flags) and their letters.
enum : int64_t { FieldRaised = 1, FieldBorderless = 2, FieldCentered = 4, FieldRight = 8 };
inline constexpr const char* kIgnoreWidth = "#PB_Ignore";

struct StatusBarRow {
  int64_t Kind = FieldText;
  std::string Width;      // "#PB_Ignore" or the pixels as typed
  std::string Text;       // text field
  std::string ImagePath;  // image field: the path as chosen (the file name when loaded)
  std::string ImageFile;  // image field: the file in the image directory
  int64_t Flags = 0;
  int64_t Min = 0, Max = 0, Value = 0;  // progress field: its own range and value
};
using StatusBarRows = std::vector<StatusBarRow>;

// The letters of a style, in the order B, A, then C or R ("BAC", "AR", ...).
std::string StyleLetters(int64_t flags);
// A progress field's value: the middle of its range.
int64_t ProgressValue(int64_t minimum, int64_t maximum);
// The three columns of a row: width, text (or image path, or "Value: ..."),
// letters (+ " Image" or " P").
std::vector<std::string> StatusBarRowColumns(const StatusBarRow& row);

// The rows of the form's status-bar records, in list order.
StatusBarRows StatusBarRowsFromRecords(const pb::List<BarEntry>& entries, int64_t form);

// Apply: the form's bar record (Kind 12, number form + 100) and one field
// record per row with FieldIndex 0, 1, ...; an image field's label is
// "StatusBar_" + "<bar>_Image_<index>". Each progress field keeps its own
// range and value. A constant or label already taken in `inUse` gets "_2",
// "_3", ...
std::vector<BarEntry> StatusBarRecordsFromRows(const StatusBarRows& rows, int64_t form, NameSet inUse = {});
inline constexpr const char* kImageLabelPrefix = "StatusBar_";
