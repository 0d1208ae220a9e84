// Record codecs: a record as the value of one project-file key and back.
//
// A value is the record's stored fields, each preceded by one TAB, integers
// in signed decimal and texts as they are. A TAB, CR or LF inside a text
// would shift or cut every later field, so writing turns each into a blank.
// Reading splits at TAB after the leading blanks and TABs; a field past the
// end reads as 0 or empty, extra fields are ignored, integers go through Val.
#pragma once

#include <string>
#include <string_view>

#include "model/model.h"

std::string ObjectToLine(const DesignObject& object);     // 46 fields
std::string FontToLine(const FontEntry& font);            // 9 fields
std::string MenuEntryToLine(const BarEntry& entry);       // 20 fields
std::string ToolBarEntryToLine(const BarEntry& entry);    // 20 fields
std::string StatusBarEntryToLine(const BarEntry& entry);  // 20 fields

// Each fills the stored fields of a freshly added, zero-filled record.
void LineToObject(DesignObject& object, std::string_view line);
void LineToFont(FontEntry& font, std::string_view line);
void LineToMenuEntry(BarEntry& entry, std::string_view line);
void LineToToolBarEntry(BarEntry& entry, std::string_view line);
void LineToStatusBarEntry(BarEntry& entry, std::string_view line);

// The text with each TAB, CR and LF replaced by a blank.
std::string FieldSafeText(std::string_view text);
