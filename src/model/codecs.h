// Record codecs: a record as the value of one project-file key and back.
//
// A value is the record's stored fields, each preceded by one TAB, integers
// in signed decimal and texts as they are. A TAB, CR or LF inside a text
// would shift or cut every later field, so writing turns each into a blank.
// Reading splits at TAB after the leading blanks and TABs; a field past the
// end reads as 0 or empty, extra fields are ignored, integers read as Val
// reads them but never wrap: a number beyond 64 bits is clamped to the
// nearest end of the range and counted in the reader's report.
//
// Each line has one field table, in file order, that both directions walk:
// a field is written and read at the same position by construction.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/model.h"

// One position of a record line: an integer field, a text field, or neither
// (a reserved integer position, written as 0 and never read).
template <class Record>
struct RecordField {
  const char* Name;
  int64_t Record::*Number = nullptr;
  std::string Record::*Text = nullptr;
};

// The field tables, in file order.
std::span<const RecordField<DesignObject>> ObjectFields();      // 46 fields
std::span<const RecordField<FontEntry>> FontFields();           // 9 fields
std::span<const RecordField<BarEntry>> MenuEntryFields();       // 20 fields
std::span<const RecordField<BarEntry>> ToolBarEntryFields();    // 20 fields
std::span<const RecordField<BarEntry>> StatusBarEntryFields();  // 20 fields

std::string ObjectToLine(const DesignObject& object);
std::string FontToLine(const FontEntry& font);
std::string MenuEntryToLine(const BarEntry& entry);
std::string ToolBarEntryToLine(const BarEntry& entry);
std::string StatusBarEntryToLine(const BarEntry& entry);

// What reading one line had to change: the numbers it clamped, and the
// first of their fields (nullptr when none).
struct LineReadReport {
  int64_t Clamped = 0;
  const char* FirstClampedField = nullptr;
};

// Each sets every stored field of the record from the line.
LineReadReport LineToObject(DesignObject& object, std::string_view line);
LineReadReport LineToFont(FontEntry& font, std::string_view line);
LineReadReport LineToMenuEntry(BarEntry& entry, std::string_view line);
LineReadReport LineToToolBarEntry(BarEntry& entry, std::string_view line);
LineReadReport LineToStatusBarEntry(BarEntry& entry, std::string_view line);

// The name of the first stored field in which the two records differ, or
// nullptr when they agree in every field of the table.
template <class Record>
const char* FirstDifferentField(const Record& a, const Record& b, std::span<const RecordField<Record>> fields) {
  for (const RecordField<Record>& f : fields) {
    if (f.Number && a.*f.Number != b.*f.Number) return f.Name;
    if (f.Text && a.*f.Text != b.*f.Text) return f.Name;
  }
  return nullptr;
}

// The text with each TAB, CR and LF replaced by a blank.
std::string FieldSafeText(std::string_view text);
