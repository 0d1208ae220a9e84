// Text commands: numbers, character counting in UTF-8, path parts.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

using namespace pb;

// Val skips leading blanks and tabs, takes an optional sign, then "$" for hex or "%" for binary,
// and stops at the first character that is not a digit; a text with no digit gives 0.
TEST(Text, Val) {
  struct Case {
    const char* text;
    int64_t want;
  } cases[] = {
      {"  -12abc", -12},
      {"$1F", 31},
      {"", 0},
      {"\t \t+7", 7},
      {"-$ff", -255},
      {"%1011x", 11},
      {"$", 0},
      {"-", 0},
      {"abc", 0},
      {"12.9", 12},
      {" - 5", 0},  // no blanks after the sign
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"$FFFFFFFFFFFFFFFF", -1},
      // Runs past 64 bits wrap quietly (no overflow trap, no crash).
      {"$10000000000000001", 1},
      {"99999999999999999999999999999999999999", 687399551400673279},  // modulo 2^64
  };
  for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.want) << '"' << c.text << '"';
}

// ValChecked gives Val's value when it fits and otherwise saturates to INT64_MAX or INT64_MIN and
// sets `clamped`; a "$" or "%" value of up to 64 bits is a bit pattern and is not clamped, while
// 65 bits is.
TEST(Text, ValCheckedClampsWhatValWraps) {
  struct Case {
    const char* text;
    int64_t want;
    bool clamped;
  } cases[] = {
      {"99999999999999999999", INT64_MAX, true},  // Val: 7766279631452241919
      {"-99999999999999999999", INT64_MIN, true},
      {"9223372036854775807", INT64_MAX, false},
      {"9223372036854775808", INT64_MAX, true},
      {"-9223372036854775808", INT64_MIN, false},
      {"-9223372036854775809", INT64_MIN, true},
      {"18446744073709551617", INT64_MAX, true},  // 2^64 + 1: Val gives 1
      {"0000000000000000000000042", 42, false},   // leading zeros are no digits of weight
      {"  -12abc", -12, false},
      {"123456789012345678", 123456789012345678, false},
      {"", 0, false},
      {"$FFFFFFFFFFFFFFFF", -1, false},  // 64 bits: a bit pattern, as Val reads it
      {"$10000000000000001", INT64_MAX, true},
      {"-$10000000000000001", INT64_MIN, true},
      {"%10000000000000000000000000000000000000000000000000000000000000000", INT64_MAX, true},  // 65 bits
  };
  for (const Case& c : cases) {
    const CheckedNumber n = ValChecked(c.text);
    EXPECT_EQ(n.value, c.want) << '"' << c.text << '"';
    EXPECT_EQ(n.clamped, c.clamped) << '"' << c.text << '"';
    if (!c.clamped) {
      EXPECT_EQ(n.value, Val(c.text)) << "in range, the same as Val: \"" << c.text << '"';
    }
  }
}

// Hex writes upper-case digits without leading zeros and shows negatives as their 64-bit pattern,
// so reading it back with a "$" prefix yields the same value for every case, INT64_MIN included.
TEST(Text, StrAndHex) {
  EXPECT_EQ(Str(-42), "-42");
  EXPECT_EQ(Str(INT64_MIN), "-9223372036854775808");
  struct Case {
    int64_t value;
    const char* want;
  } cases[] = {{0, "0"}, {255, "FF"}, {0xABCDEF, "ABCDEF"}, {-1, "FFFFFFFFFFFFFFFF"}, {-256, "FFFFFFFFFFFFFF00"}};
  for (const Case& c : cases) EXPECT_EQ(Hex(c.value), c.want) << c.value;
  for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{0x1234}, INT64_MIN, INT64_MAX})
    EXPECT_EQ(Val("$" + Hex(v)), v);
}

// Positions and lengths count characters, not bytes, starting at 1; a start of 0 behaves like 1,
// and a start past the end, a negative count or an empty search gives "" or 0.
TEST(Text, CountsCharactersNotBytes) {
  const std::string s = "aä€😀b";  // 1, 2, 3, 4 and 1 bytes
  EXPECT_EQ(Len(s), 5);
  EXPECT_EQ(Left(s, 2), "aä");
  EXPECT_EQ(Right(s, 2), "😀b");
  EXPECT_EQ(Mid(s, 3, 2), "€😀");
  EXPECT_EQ(Mid(s, 3), "€😀b");
  EXPECT_EQ(Mid(s, 0, 1), "a");
  EXPECT_EQ(Mid(s, 9, 1), "");
  EXPECT_EQ(Left(s, 99), s);
  EXPECT_EQ(Right(s, -1), "");
  EXPECT_EQ(FindString(s, "€"), 3);
  EXPECT_EQ(FindString(s, "b", 4), 5);
  EXPECT_EQ(FindString(s, "a", 2), 0);
  EXPECT_EQ(FindString(s, "x"), 0);
  EXPECT_EQ(FindString(s, ""), 0);
  // PB_NoCase folds non-ASCII letters too: "äÖx" matches "ÄöX" at character 2.
  EXPECT_EQ(FindString("xÄöX", "äÖx", 1, PB_NoCase), 2);
  EXPECT_EQ(FindString("xÄöX", "äÖx"), 0);
  EXPECT_EQ(InsertString(s, "-", 3), "aä-€😀b");
  EXPECT_EQ(InsertString("ab", "-", 99), "ab-");
  EXPECT_EQ(RSet("ä", 3), "  ä");
  EXPECT_EQ(RSet("äbcd", 2), "äb");
  EXPECT_EQ(RSet("7", 3, "0"), "007");
  EXPECT_EQ(LSet("ä", 3, "€"), "ä€€");
  // An invalid byte is one character and never eats a neighbour.
  const std::string bad = "a\xE4z";
  EXPECT_EQ(Len(bad), 3);
  EXPECT_EQ(Mid(bad, 2, 1), "\xE4");
  EXPECT_EQ(FindString(bad, "z"), 3);
  // C3 A9 is "é", one character, so the stray A9 after it is found as character 2 rather than
  // inside the "é".
  EXPECT_EQ(FindString("\xC3\xA9\xA9", "\xA9"), 2);  // "é" then a stray byte
}

// LCase and UCase change accented letters as well, while AsciiLower only changes A to Z and leaves
// "Ä" alone.
TEST(Text, CaseAndTrim) {
  EXPECT_EQ(LCase("ÄBC Ÿ"), "äbc ÿ");
  EXPECT_EQ(UCase("äbc ÿ"), "ÄBC Ÿ");
  EXPECT_EQ(LCase("A\xFFZ"), "a\xFFz");  // invalid bytes pass through
  EXPECT_TRUE(EqualNoCase("Ärger", "äRGER"));
  EXPECT_EQ(AsciiLower("ÄBC"), "Äbc");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a  "), "a  ");
  EXPECT_EQ(RTrim("  a  "), "  a");
  EXPECT_EQ(Trim("xxaxx", "x"), "a");
  EXPECT_EQ(Trim("ääaää", "ä"), "a");
  EXPECT_EQ(Trim("    "), "");
}

// Fields are numbered from 1 and empty fields between separators still count; index 0 or one past
// the last field gives "".
TEST(Text, FieldsAndReplacing) {
  struct Case {
    const char* text;
    int64_t index;
    const char* want;
  } fields[] = {{"\ta\t\tc", 1, ""}, {"\ta\t\tc", 2, "a"}, {"\ta\t\tc", 3, ""}, {"\ta\t\tc", 4, "c"},
                {"\ta\t\tc", 5, ""}, {"\ta\t\tc", 0, ""},  {"abc", 1, "abc"}};
  for (const Case& c : fields) EXPECT_EQ(StringField(c.text, c.index, "\t"), c.want) << c.index;
  EXPECT_EQ(StringField("a::b", 2, "::"), "b");

  // Replacing runs left to right without overlap: in "aaa" the first "aa" becomes "b" and the last
  // "a" remains; an empty search text changes nothing.
  EXPECT_EQ(ReplaceString("aXbXXc", "X", "yy"), "ayybyyyyc");
  EXPECT_EQ(ReplaceString("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceString("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceString("aXb", "x", "y"), "aXb");  // case counts
  EXPECT_EQ(RemoveString("a-b-c", "-"), "abc");
  EXPECT_EQ(CountString("How many 'ow' in Bow", "ow"), 3);
  EXPECT_EQ(CountString("abc", ""), 0);
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(-1), "");
  // Chr gives "" for 0, for a surrogate code point and for anything above 0x10FFFF.
  EXPECT_EQ(Chr(228), "ä");
  EXPECT_EQ(Chr(0x1F600), "😀");
  EXPECT_EQ(Chr(0), "");
  EXPECT_EQ(Chr(0xD800), "");
  EXPECT_EQ(Chr(0x110000), "");
  EXPECT_EQ(Asc("€x"), 0x20AC);
  EXPECT_EQ(Asc(""), 0);
}

// The directory part runs up to and including the last "/"; the extension is what follows the last
// dot in the file part, unless a blank follows that dot, and GetFilePart(path, 1) drops the
// extension together with its dot.
TEST(Text, PathParts) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file;
    const char* base;
    const char* ext;
  } cases[] = {
      {"/home/u/form.pbx", "/home/u/", "form.pbx", "form", "pbx"},
      {"my file", "", "my file", "my file", ""},         // a blank, no dot
      {"/a.d/readme", "/a.d/", "readme", "readme", ""},  // the dot is in the directory
      {"name.pbx", "", "name.pbx", "name", "pbx"},
      {"name..pbx", "", "name..pbx", "name.", "pbx"},
      {"my file.pb", "", "my file.pb", "my file", "pb"},
      {"a.b c", "", "a.b c", "a.b c", ""},                     // blank after the dot
      {"\"/x/code.pb\"", "\"/x/", "code.pb\"", "code", "pb"},  // closing quote ignored
      {"archive.tar.gz", "", "archive.tar.gz", "archive.tar", "gz"},
      {"dir/", "dir/", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPathPart(c.path), c.dir) << c.path;
    EXPECT_EQ(GetFilePart(c.path), c.file) << c.path;
    EXPECT_EQ(GetFilePart(c.path, 1), c.base) << c.path;
    EXPECT_EQ(GetExtensionPart(c.path), c.ext) << c.path;
  }
}

TEST(Text, EncodingConversions) {
  // Every byte that is not valid UTF-8 becomes its Latin-1 character.
  EXPECT_EQ(ValidUtf8("a\xE4"
                      "b"),
            "aäb");
  EXPECT_EQ(ValidUtf8("ok ä"), "ok ä");
  EXPECT_EQ(ValidUtf8("\xC3"), "Ã");                      // cut sequence
  EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "í\u00A0\u0080");  // encoded surrogate
  EXPECT_EQ(ValidUtf8("\xC0\xAF"), "À¯");                 // overlong "/"
  EXPECT_EQ(ValidUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Latin1ToUtf8("\xE4\x41\xFF"), "äAÿ");
  // `dropped` starts at 5 and comes out as 2, the "€" and the emoji, so the call sets the count
  // rather than adding to it.
  int64_t dropped = 5;
  EXPECT_EQ(Utf8ToLatin1("ä€A😀", &dropped),
            "\xE4"
            "A");
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(Utf8ToLatin1("\xE4"), "\xE4");  // a stray byte goes out as itself
}
