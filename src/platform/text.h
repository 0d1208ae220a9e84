// Text commands.
//
// Text is UTF-8 in memory. Where the commands count positions or lengths
// they count characters (code points), not bytes, so that Mid, Left, Len and
// FindString agree with what the user sees. Positions are 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pb {

// Leading blanks and TABs, an optional sign, then "$" hex, "%" binary or
// decimal digits; stops at the first other character. 0 without digits.
// Digits beyond 64 bits wrap silently, as integer arithmetic does.
int64_t Val(const std::string& text);
// Val's reading with the range kept: a decimal number beyond what 64 bits
// hold, or a "$"/"%" run of more than 64 bits, gives the nearest end of the
// int64 range and `clamped` set, never a wrapped value. Within 64 bits a "$"
// or "%" run is a bit pattern, as in Val ("$FFFFFFFFFFFFFFFF" is -1).
struct CheckedNumber {
  int64_t value = 0;
  bool clamped = false;
};
CheckedNumber ValChecked(std::string_view text);
std::string Str(int64_t value);
// Upper case, no leading zeros; negative values as 64-bit two's complement.
std::string Hex(int64_t value);

// The index-th field (from 1) between delimiters; empty beyond the last.
std::string StringField(const std::string& text, int64_t index, const std::string& delimiter);

// 1-based character position of search in text from start, or 0.
// mode 1 compares lower-cased characters.
enum { PB_NoCase = 1 };
int64_t FindString(const std::string& text, const std::string& search, int64_t start = 1, int mode = 0);

std::string Left(const std::string& text, int64_t length);
std::string Right(const std::string& text, int64_t length);
// length < 0: to the end.
std::string Mid(const std::string& text, int64_t start, int64_t length = -1);
int64_t Len(const std::string& text);
std::string LCase(const std::string& text);
std::string UCase(const std::string& text);
// Blanks, or the given one-character text, at both ends / the start / the end.
std::string Trim(const std::string& text, const std::string& character = " ");
std::string LTrim(const std::string& text, const std::string& character = " ");
std::string RTrim(const std::string& text, const std::string& character = " ");
// Every occurrence, case-sensitive.
std::string ReplaceString(const std::string& text, const std::string& search, const std::string& replacement);
std::string RemoveString(const std::string& text, const std::string& search);
// Inserts at the 1-based character position.
std::string InsertString(const std::string& text, const std::string& insert, int64_t position);
// Right-aligned in `length` characters, padded on the left; a longer text is
// cut to its first `length` characters.
std::string RSet(const std::string& text, int64_t length, const std::string& character = " ");
// Left-aligned counterpart.
std::string LSet(const std::string& text, int64_t length, const std::string& character = " ");
std::string Space(int64_t length);
// The character with this code point, as UTF-8 (empty for 0 or invalid).
std::string Chr(int64_t codepoint);
// Code point of the first character, 0 for an empty text.
int64_t Asc(const std::string& text);
int64_t CountString(const std::string& text, const std::string& search);

// Path parts. GetPathPart keeps the last "/"; GetFilePart mode 1 drops the
// extension; GetExtensionPart is empty when a blank or "/" comes before a
// "." reading from the end, and ignores a closing double quote.
std::string GetPathPart(const std::string& path);
std::string GetFilePart(const std::string& path, int mode = 0);
std::string GetExtensionPart(const std::string& path);

// Helpers for the rest of the system.
// Case-insensitive equality on lower-cased characters.
bool EqualNoCase(const std::string& a, const std::string& b);
// Lower-cases A to Z only (preference group and key names).
std::string AsciiLower(const std::string& text);
// Replaces bytes that are not valid UTF-8 by the Latin-1 character of the
// same value, so every text handed to the toolkit is valid UTF-8.
std::string ValidUtf8(const std::string& text);
// Latin-1 bytes to UTF-8.
std::string Latin1ToUtf8(const std::string& bytes);
// UTF-8 to Latin-1 bytes; characters above 255 are left out, and *dropped
// (when given) is set to how many were. A byte that is not UTF-8 goes out as
// itself.
std::string Utf8ToLatin1(const std::string& text, int64_t* dropped = nullptr);

}  // namespace pb
