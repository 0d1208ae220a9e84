#include "platform/text.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace pb {
namespace {

// One decoded character. A byte that does not start a valid UTF-8 sequence
// is one character of its own (the Latin-1 character of its value), so that
// counting never stalls and never splits a valid sequence.
struct Char {
  char32_t cp;
  std::size_t len;
  bool valid;
};

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

Char decodeAt(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return {c, 1, true};
  const std::size_t left = s.size() - i;
  const Char bad{c, 1, false};
  if (c >= 0xC2 && c <= 0xDF) {
    if (left < 2 || !isCont(b(1))) return bad;
    return {static_cast<char32_t>(((c & 0x1F) << 6) | (b(1) & 0x3F)), 2, true};
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !isCont(b(1)) || !isCont(b(2))) return bad;
    if (c == 0xE0 && b(1) < 0xA0) return bad;  // overlong
    if (c == 0xED && b(1) > 0x9F) return bad;  // surrogate
    return {static_cast<char32_t>(((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F)), 3, true};
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !isCont(b(1)) || !isCont(b(2)) || !isCont(b(3))) return bad;
    if (c == 0xF0 && b(1) < 0x90) return bad;  // overlong
    if (c == 0xF4 && b(1) > 0x8F) return bad;  // above U+10FFFF
    return {static_cast<char32_t>(((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F)), 4,
            true};
  }
  return bad;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isValidUtf8(std::string_view s) {
  constexpr uint64_t kHighBits = 0x8080808080808080;  // any non-ASCII byte of eight
  for (std::size_t i = 0; i < s.size();) {
    uint64_t eight;
    if (s.size() - i >= sizeof eight && (std::memcpy(&eight, s.data() + i, sizeof eight), (eight & kHighBits) == 0)) {
      i += sizeof eight;
      continue;
    }
    Char c = decodeAt(s, i);
    if (!c.valid) return false;
    i += c.len;
  }
  return true;
}

int64_t charCount(std::string_view s) {
  int64_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) i += decodeAt(s, i).len;
  return n;
}

// Byte offset after the first `n` characters (the size when there are fewer).
std::size_t byteOffset(std::string_view s, int64_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += decodeAt(s, i).len;
  return i;
}

// Maps each character through `f`; invalid bytes pass through unchanged so
// that case conversion never alters data it does not understand.
template <class F>
std::string mapChars(const std::string& text, F f) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Char c = decodeAt(text, i);
    if (c.valid)
      appendUtf8(out, f(c.cp));
    else
      out += text[i];
    i += c.len;
  }
  return out;
}

char32_t lowerChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return static_cast<char32_t>(g_unichar_tolower(static_cast<gunichar>(c)));
}

char32_t upperChar(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  return static_cast<char32_t>(g_unichar_toupper(static_cast<gunichar>(c)));
}

// Characters lower-cased for case-insensitive search; an invalid byte gets a
// value outside Unicode so that it only ever matches the same byte.
std::vector<char32_t> foldedChars(std::string_view s) {
  std::vector<char32_t> v;
  v.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Char c = decodeAt(s, i);
    v.push_back(c.valid ? lowerChar(c.cp) : 0x110000 + c.cp);
    i += c.len;
  }
  return v;
}

// The first character of `character`, or a blank when it is empty.
std::string padChar(const std::string& character) {
  if (character.empty()) return " ";
  return character.substr(0, decodeAt(character, 0).len);
}

std::string repeat(const std::string& unit, int64_t count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(unit.size() * static_cast<std::size_t>(count));
  for (int64_t k = 0; k < count; ++k) out += unit;
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Index of the dot that starts the extension, or npos. Reading from the end
// (before a closing double quote), a "/" or a blank met before any dot means
// the name has no extension: "my file" and "dir.d/file" have none.
std::size_t extensionDot(std::string_view path, std::size_t& end) {
  end = path.size();
  if (end > 0 && path[end - 1] == '"') --end;
  for (std::size_t i = end; i > 0; --i) {
    char c = path[i - 1];
    if (c == '.') return i - 1;
    if (c == '/' || c == ' ') break;
  }
  return std::string_view::npos;
}

}  // namespace

// --- numbers -----------------------------------------------------------------

namespace {

// The digits of a Val text: their value modulo 2^64, whether they are
// beyond what a checked read keeps, and whether the text reads them as a
// bit pattern.
struct Digits {
  uint64_t value = 0;
  bool negative = false, overflow = false, pattern = false;
};

template <int Base>
int digitOf(char c) {
  const int digit = Base == 16 ? hexDigit(c) : c - '0';
  return digit >= 0 && digit < Base ? digit : -1;
}

// Leading zeros add nothing. Past them, 16 hex or 64 binary digits fill 64
// bits, and a decimal run of 20 digits or more is beyond the int64 range:
// the length alone tells an overflow, the digits need no test each.
template <int Base>
void addDigits(std::string_view text, std::size_t i, Digits& d) {
  constexpr std::size_t kSafe = Base == 10 ? 19 : Base == 16 ? 16 : 64;
  while (i < text.size() && text[i] == '0') ++i;
  std::size_t end = i;
  while (end < text.size() && digitOf<Base>(text[end]) >= 0) ++end;
  d.overflow = end - i > kSafe;
  for (; i < end; ++i) {
    d.value = d.value * Base + static_cast<uint64_t>(digitOf<Base>(text[i]));  // unsigned: a long run wraps
  }
}

Digits readDigits(std::string_view text) {
  Digits d;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  if (i < text.size() && text[i] == '$') {
    d.pattern = true;
    addDigits<16>(text, i + 1, d);
  } else if (i < text.size() && text[i] == '%') {
    d.pattern = true;
    addDigits<2>(text, i + 1, d);
  } else {
    addDigits<10>(text, i, d);
  }
  return d;
}

int64_t wrapped(const Digits& d) { return static_cast<int64_t>(d.negative ? 0 - d.value : d.value); }

}  // namespace

int64_t Val(const std::string& text) { return wrapped(readDigits(text)); }

CheckedNumber ValChecked(std::string_view text) {
  // Most numbers of a file are short runs of plain digits: read them first.
  constexpr std::size_t kShortRun = 18;  // always within int64
  if (text.size() <= kShortRun) {
    uint64_t v = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    if (i == text.size()) return {static_cast<int64_t>(v), false};
  }
  const Digits d = readDigits(text);
  const CheckedNumber low{INT64_MIN, true}, high{INT64_MAX, true};
  if (d.overflow) return d.negative ? low : high;
  if (d.pattern) return {wrapped(d), false};
  constexpr uint64_t kMaxMagnitude = uint64_t{1} << 63;  // |INT64_MIN|
  if (d.value > (d.negative ? kMaxMagnitude : kMaxMagnitude - 1)) return d.negative ? low : high;
  return {wrapped(d), false};
}

std::string Str(int64_t value) { return std::to_string(value); }

std::string Hex(int64_t value) {
  uint64_t v = static_cast<uint64_t>(value);
  if (v == 0) return "0";
  std::string out;
  for (; v; v >>= 4) out += "0123456789ABCDEF"[v & 15];
  std::reverse(out.begin(), out.end());
  return out;
}

// --- searching and cutting ---------------------------------------------------

std::string StringField(const std::string& text, int64_t index, const std::string& delimiter) {
  if (index < 1) return "";
  if (delimiter.empty()) return index == 1 ? text : "";
  std::size_t from = 0;
  for (int64_t k = 1; k < index; ++k) {
    std::size_t at = text.find(delimiter, from);
    if (at == std::string::npos) return "";
    from = at + delimiter.size();
  }
  std::size_t to = text.find(delimiter, from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

int64_t FindString(const std::string& text, const std::string& search, int64_t start, int mode) {
  if (search.empty()) return 0;
  if (start < 1) start = 1;
  if (mode != PB_NoCase && isValidUtf8(text) && isValidUtf8(search)) {
    // In valid UTF-8 a byte match always starts on a character boundary.
    std::size_t from = byteOffset(text, start - 1);
    std::size_t at = text.find(search, from);
    if (at == std::string::npos) return 0;
    return start + charCount(std::string_view(text).substr(from, at - from));
  }
  std::vector<char32_t> hay, needle;
  if (mode == PB_NoCase) {
    hay = foldedChars(text);
    needle = foldedChars(search);
  } else {
    // Not folded, but decoded, so invalid bytes stay single characters.
    for (std::size_t i = 0; i < text.size();) {
      Char c = decodeAt(text, i);
      hay.push_back(c.valid ? c.cp : 0x110000 + c.cp);
      i += c.len;
    }
    for (std::size_t i = 0; i < search.size();) {
      Char c = decodeAt(search, i);
      needle.push_back(c.valid ? c.cp : 0x110000 + c.cp);
      i += c.len;
    }
  }
  if (start - 1 >= static_cast<int64_t>(hay.size())) return 0;
  auto it = std::search(hay.begin() + (start - 1), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? 0 : (it - hay.begin()) + 1;
}

std::string Left(const std::string& text, int64_t length) {
  if (length <= 0) return "";
  return text.substr(0, byteOffset(text, length));
}

std::string Right(const std::string& text, int64_t length) {
  if (length <= 0) return "";
  int64_t total = charCount(text);
  if (length >= total) return text;
  return text.substr(byteOffset(text, total - length));
}

std::string Mid(const std::string& text, int64_t start, int64_t length) {
  if (start < 1) start = 1;
  std::size_t from = byteOffset(text, start - 1);
  if (length < 0) return text.substr(from);
  std::size_t to = from + byteOffset(std::string_view(text).substr(from), length);
  return text.substr(from, to - from);
}

int64_t Len(const std::string& text) { return charCount(text); }

std::string LCase(const std::string& text) { return mapChars(text, lowerChar); }
std::string UCase(const std::string& text) { return mapChars(text, upperChar); }

std::string LTrim(const std::string& text, const std::string& character) {
  if (character.empty()) return text;
  std::size_t from = 0;
  while (text.compare(from, character.size(), character) == 0) from += character.size();
  return text.substr(from);
}

std::string RTrim(const std::string& text, const std::string& character) {
  if (character.empty()) return text;
  std::size_t to = text.size();
  while (to >= character.size() && text.compare(to - character.size(), character.size(), character) == 0)
    to -= character.size();
  return text.substr(0, to);
}

std::string Trim(const std::string& text, const std::string& character) {
  return LTrim(RTrim(text, character), character);
}

std::string ReplaceString(const std::string& text, const std::string& search, const std::string& replacement) {
  if (search.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(search, from)) != std::string::npos; from = at + search.size()) {
    out.append(text, from, at - from);
    out += replacement;
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string RemoveString(const std::string& text, const std::string& search) { return ReplaceString(text, search, ""); }

std::string InsertString(const std::string& text, const std::string& insert, int64_t position) {
  if (position < 1) position = 1;
  std::size_t at = byteOffset(text, position - 1);
  return text.substr(0, at) + insert + text.substr(at);
}

std::string RSet(const std::string& text, int64_t length, const std::string& character) {
  int64_t n = charCount(text);
  if (n >= length) return Left(text, length);
  return repeat(padChar(character), length - n) + text;
}

std::string LSet(const std::string& text, int64_t length, const std::string& character) {
  int64_t n = charCount(text);
  if (n >= length) return Left(text, length);
  return text + repeat(padChar(character), length - n);
}

std::string Space(int64_t length) { return length > 0 ? std::string(static_cast<std::size_t>(length), ' ') : ""; }

std::string Chr(int64_t codepoint) {
  if (codepoint <= 0 || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) return "";
  std::string out;
  appendUtf8(out, static_cast<char32_t>(codepoint));
  return out;
}

int64_t Asc(const std::string& text) { return text.empty() ? 0 : decodeAt(text, 0).cp; }

int64_t CountString(const std::string& text, const std::string& search) {
  if (search.empty()) return 0;
  int64_t n = 0;
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + search.size())) ++n;
  return n;
}

// --- path parts --------------------------------------------------------------

std::string GetPathPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string GetFilePart(const std::string& path, int mode) {
  std::size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (mode != 1) return file;
  std::size_t end;
  std::size_t dot = extensionDot(file, end);
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string GetExtensionPart(const std::string& path) {
  std::size_t end;
  std::size_t dot = extensionDot(path, end);
  return dot == std::string::npos ? "" : path.substr(dot + 1, end - dot - 1);
}

// --- helpers -----------------------------------------------------------------

bool EqualNoCase(const std::string& a, const std::string& b) { return a == b || LCase(a) == LCase(b); }

std::string AsciiLower(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

std::string ValidUtf8(const std::string& text) {
  if (isValidUtf8(text)) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (std::size_t i = 0; i < text.size();) {
    Char c = decodeAt(text, i);
    if (c.valid)
      out.append(text, i, c.len);
    else
      appendUtf8(out, c.cp);
    i += c.len;
  }
  return out;
}

std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) appendUtf8(out, static_cast<unsigned char>(b));
  return out;
}

std::string Utf8ToLatin1(const std::string& text, int64_t* dropped) {
  std::string out;
  out.reserve(text.size());
  int64_t lost = 0;
  for (std::size_t i = 0; i < text.size();) {
    Char c = decodeAt(text, i);
    // An invalid byte stands for the Latin-1 character of its value, so it
    // goes out as that same byte.
    if (c.cp <= 0xFF)
      out += static_cast<char>(c.cp);
    else
      ++lost;
    i += c.len;
  }
  if (dropped) *dropped = lost;
  return out;
}

}  // namespace pb
