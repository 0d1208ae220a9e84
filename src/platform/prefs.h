// Preference files: one key-value file open at a time.
//
// Written: BOM and LF first, "[group]" lines, "key = value" lines, groups in
// first-write order, keys replaced in place, LF line ends. Read: BOM means
// UTF-8, otherwise Latin-1; LF or CR end a line; names match without regard
// to the case of A to Z; the first of duplicate keys wins.
//
// Rewriting a read file keeps what the program did not touch: comments,
// duplicate keys, empty groups. A group that appears twice continues the
// first. A line break in a name or value would split its line, so it is
// written as a blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace pb {

enum { PB_Preference_GroupSeparator = 2 };

// Nonzero when the file exists and was read: a regular file of at most
// `limit` bytes, checked as ReadWholeFile checks it; `read` says why not.
int64_t OpenPreferences(const std::string& name, int flags = 0, int64_t limit = kAnyFileSize, FileRead* read = nullptr);
// Starts an empty file; 0 when the path cannot be written.
int64_t CreatePreferences(const std::string& name, int flags = 0);
// 1 when the group exists, else 0 (the next write then creates it).
int64_t PreferenceGroup(const std::string& name);
std::string ReadPreferenceString(const std::string& key, const std::string& defaultValue);
// The same value, empty when the key is missing, without a copy: valid until
// the file is closed or written to (for reading many long values in a row).
std::string_view ReadPreferenceView(const std::string& key);
// The decimal number at the start of the value, read as a 32-bit value: a
// number beyond that range is clamped to it.
int64_t ReadPreferenceLong(const std::string& key, int64_t defaultValue);
// Where the key of the current group stands in the file that was read: the
// number of lines (keys and comments) before it. -1 for a missing key or
// one that was only written. Lets a reader name the first of several
// findings in file order, whatever order it reads the groups in.
int64_t PreferenceKeyOrder(const std::string& key);
void WritePreferenceString(const std::string& key, const std::string& value);
void WritePreferenceLong(const std::string& key, int64_t value);
// Writes the file (atomically) when something was written, and forgets it.
// Returns nonzero on success (also when there was nothing to write), 0 when
// the write failed or no file was open.
int64_t ClosePreferences();

}  // namespace pb
