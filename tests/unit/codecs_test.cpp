// Record codecs: every stored field goes out and comes back.
#include "model/codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The stored fields of a DesignObject.
constexpr int64_t DesignObject::*kNumbers[] = {
    &DesignObject::Kind,       &DesignObject::Number,      &DesignObject::Position,    &DesignObject::Level,
    &DesignObject::Parent,     &DesignObject::Type,        &DesignObject::X,           &DesignObject::Y,
    &DesignObject::Width,      &DesignObject::Height,      &DesignObject::Flags,       &DesignObject::Image,
    &DesignObject::Attribute1, &DesignObject::Attribute2,  &DesignObject::Attribute3,  &DesignObject::Min,
    &DesignObject::Max,        &DesignObject::PageLength,  &DesignObject::Child1,      &DesignObject::Child2,
    &DesignObject::Anchor,     &DesignObject::Child1Flags, &DesignObject::Child2Flags, &DesignObject::RefX,
    &DesignObject::RefY,       &DesignObject::RefWidth,    &DesignObject::RefHeight,   &DesignObject::Font,
    &DesignObject::Disabled,   &DesignObject::Hidden};
// With kNumbers, these 16 text members make the 46 stored fields (30 numbers plus 16 texts), which
// matches the 46 TABs of an object line and the 46 entries of ObjectFields().
constexpr std::string DesignObject::*kTexts[] = {&DesignObject::Name,
                                                 &DesignObject::BaseColour,
                                                 &DesignObject::PrelightColour,
                                                 &DesignObject::ActiveColour,
                                                 &DesignObject::ForegroundColour,
                                                 &DesignObject::ForegroundTextColour,
                                                 &DesignObject::BackgroundTextColour,
                                                 &DesignObject::Text,
                                                 &DesignObject::Mask,
                                                 &DesignObject::ToolTip,
                                                 &DesignObject::Path,
                                                 &DesignObject::ImageFile,
                                                 &DesignObject::Child1Name,
                                                 &DesignObject::Child2Name,
                                                 &DesignObject::Child1Text,
                                                 &DesignObject::Child2Text};

// Every stored field distinct and non-zero, texts with non-ASCII and blanks.
DesignObject fullObject() {
  DesignObject o;
  int64_t n = 1;
  for (auto f : kNumbers) {
    // Odd n is negative and even n positive, so the values start -1000003, 2000006, -3000009 and
    // no two are equal or zero.
    o.*f = n * 1000003 * (n % 2 ? -1 : 1);
    ++n;
  }
  // These two overwrite their loop values with the int64_t extremes, so the round trip also covers
  // both ends of the range.
  o.Number = INT64_MAX;
  o.Min = INT64_MIN;
  int t = 0;
  // Gives "t0 ", then two non-ASCII bytes, then " x", with the index making each text distinct.
  for (auto f : kTexts) o.*f = "t" + std::to_string(t++) + " \xC3\xA4 x";
  return o;
}

// Compares only the fields named in kNumbers and kTexts, so live members such as Handle never
// count, and the index in a failure message points into those tables.
void expectSameStored(const DesignObject& a, const DesignObject& b) {
  for (std::size_t i = 0; i < std::size(kNumbers); ++i) EXPECT_EQ(a.*kNumbers[i], b.*kNumbers[i]) << "number " << i;
  for (std::size_t i = 0; i < std::size(kTexts); ++i) EXPECT_EQ(a.*kTexts[i], b.*kTexts[i]) << "text " << i;
}

// Fills every BarEntry field, including a TAB inside Text, so each list's test can see which
// fields its line keeps and which come back empty.
BarEntry fullBar(int64_t kind) {
  BarEntry e;
  e.Kind = kind;
  e.Name = "#Menu_Open";
  e.Number = 4711;
  e.FieldIndex = 3;
  e.Level = 2;
  e.EntryType = 2;
  e.Owner = 200;
  e.ButtonKind = 2;
  e.FieldKind = 3;
  e.Flags = 9;
  e.Image = "TBImage_4";
  e.Width = "#PB_Ignore";
  e.Style = 2;
  e.Min = -5;
  e.Max = 100;
  e.Value = 40;
  e.Text = "&Open\tCtrl+O";
  e.ImageFile = "open.png";
  e.ToolTip = "Opens a file";
  e.Reserved1 = "r1";
  e.Reserved2 = "r2";
  return e;
}

// Joins the fields with '|' in the order they are assigned in fullBar, so one string states the
// whole entry as read back.
std::string bar(const BarEntry& e) {
  return std::to_string(e.Kind) + "|" + e.Name + "|" + std::to_string(e.Number) + "|" + std::to_string(e.FieldIndex) +
         "|" + std::to_string(e.Level) + "|" + std::to_string(e.EntryType) + "|" + std::to_string(e.Owner) + "|" +
         std::to_string(e.ButtonKind) + "|" + std::to_string(e.FieldKind) + "|" + std::to_string(e.Flags) + "|" +
         e.Image + "|" + e.Width + "|" + std::to_string(e.Style) + "|" + std::to_string(e.Min) + "|" +
         std::to_string(e.Max) + "|" + std::to_string(e.Value) + "|" + e.Text + "|" + e.ImageFile + "|" + e.ToolTip +
         "|" + e.Reserved1 + "|" + e.Reserved2;
}

}  // namespace

TEST(Codecs, ObjectLineRoundTripsEveryStoredField) {
  DesignObject o = fullObject();
  // Handle is set only to show that it is left out of the line and reads back as 0.
  o.Handle = 99;  // live state, not stored
  std::string line = ObjectToLine(o);
  // Each of the 46 fields is preceded by a TAB, which is also why the line starts with one.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 46);
  EXPECT_EQ(line[0], '\t');
  DesignObject back;
  LineToObject(back, line);
  expectSameStored(o, back);
  EXPECT_EQ(back.Handle, 0);
  // Positions of a few fields in the line, counted from 1.
  DesignObject p;
  p.Kind = 2;
  p.Name = "Button_0";
  p.BaseColour = "FF0000";
  p.Image = 61;
  p.Text = "OK";
  p.Anchor = 8;
  p.ImageFile = "ok.png";
  p.Child1Flags = 3;
  p.Hidden = 1;
  // The line order is not kNumbers order: Name is field 2, BaseColour 13, Image 19, Text 28,
  // Anchor 32, ImageFile 33, Child1Flags 38 and Hidden 46. The empty positions are the unset texts
  // and the 0s are the unset numbers.
  EXPECT_EQ(ObjectToLine(p),
            "\t2\tButton_0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tFF0000\t\t\t\t\t\t61\t0\t0\t0\t0\t0\t0\t0\t0\tOK\t\t\t\t8"
            "\tok.png\t\t\t\t\t3\t0\t0\t0\t0\t0\t0\t0\t1");
}

TEST(Codecs, FontLineIsByteExact) {
  FontEntry f;
  f.Kind = 16;
  f.Name = "Font_1";
  f.Number = 260;
  f.Level = 1;
  f.Owner = 100;
  f.Style = 1;
  f.StyleText = "Bold";
  f.Size = 12;
  f.FontName = "Sans";
  EXPECT_EQ(FontToLine(f), "\t16\tFont_1\t260\t1\t100\t1\tBold\t12\tSans");
  FontEntry back;
  LineToFont(back, FontToLine(f));
  // A font read back and written again gives the same nine-field line.
  EXPECT_EQ(FontToLine(back), FontToLine(f));
  EXPECT_EQ(back.FontName, "Sans");
  EXPECT_EQ(back.Size, 12);
}

TEST(Codecs, BarLinesKeepTheFieldsTheirListStores) {
  // Per list: the fields that have no position in its line come back empty.
  struct {
    const char* list;
    // Each case pairs a writer with its reader, so the same checks run on all three lists.
    std::string (*write)(const BarEntry&);
    LineReadReport (*read)(BarEntry&, std::string_view);
    int64_t kind;
    const char* want;  // the entry read back, as bar() shows it
  } cases[] = {
      {"menu", MenuEntryToLine, LineToMenuEntry, 11,
       "11|#Menu_Open|4711|0|2|2|200|0|3|9|TBImage_4||2|-5|100|40|&Open Ctrl+O|open.png|Opens a file|r1|r2"},
      {"toolbar", ToolBarEntryToLine, LineToToolBarEntry, 15,
       "15|#Menu_Open|4711|0|2|0|200|2|3|9|TBImage_4||2|-5|100|40|&Open Ctrl+O|open.png|Opens a file|r1|r2"},
      {"status bar", StatusBarEntryToLine, LineToStatusBarEntry, 13,
       "13|#Menu_Open|4711|3|2|0|200|0|3|9|TBImage_4|#PB_Ignore|2|-5|100|40|&Open Ctrl+O|open.png|Opens a file|r1|r2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    std::string line = c.write(fullBar(c.kind));
    // A line has 20 fields and so 20 separator TABs; the TAB from Text was written as a blank and
    // adds none.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 20) << "the TAB in the text became a blank";
    BarEntry back;
    c.read(back, line);
    EXPECT_EQ(bar(back), c.want);
    // Read and then written again, the entry yields the identical line, so the fields a list drops
    // cost nothing on a second save.
    EXPECT_EQ(c.write(back), line) << "written again, the same line";
  }
  // Fixed positions: menu EntryType at 5, toolbar Owner at 5, status FieldIndex at 4, Width at 10.
  BarEntry e = fullBar(13);
  // Traced: Kind 13, Name, Number 4711, FieldIndex 3, Level 2, Owner 200, FieldKind 3, Flags 9,
  // Image, and Width at 10. EntryType and ButtonKind (both 2) have no place in this line.
  EXPECT_EQ(StatusBarEntryToLine(e),
            "\t13\t#Menu_Open\t4711\t3\t2\t200\t3\t9\tTBImage_4\t#PB_Ignore\t0\t2\t-5\t100\t40\t&Open Ctrl+O"
            "\topen.png\tOpens a file\tr1\tr2");
  // The first 34 characters run through the start of Image and show that the menu line skips
  // FieldIndex 3, with EntryType 2 following Level 2.
  EXPECT_EQ(MenuEntryToLine(e).substr(0, 34), "\t13\t#Menu_Open\t4711\t2\t2\t200\t3\t9\tTB");
}

TEST(Codecs, BarEntryWithEmptyTrailingTexts) {
  BarEntry e;
  e.Kind = 14;
  e.Name = "ToolBar_200";
  e.Number = 200;
  e.Level = 1;
  e.Owner = 100;
  std::string line = ToolBarEntryToLine(e);
  // The five trailing texts are empty, so the line ends in five TABs after the 0 at position 15.
  EXPECT_EQ(line, "\t14\tToolBar_200\t200\t1\t100\t0\t0\t0\t\t0\t0\t0\t0\t0\t0\t\t\t\t\t");
  // The preference reader strips the trailing TABs; the fields read empty.
  std::string trimmed = line.substr(1, line.find_last_not_of('\t'));
  for (const std::string& l : {line, trimmed}) {
    BarEntry back;
    // The stale value shows that a text missing from the line is cleared, not left as it was.
    back.Text = "stale";
    LineToToolBarEntry(back, l);
    EXPECT_EQ(back.Text, "");
    EXPECT_EQ(back.ToolTip, "");
    EXPECT_EQ(back.Owner, 100);
    // Both forms write back the full 20-field line, trailing TABs included.
    EXPECT_EQ(ToolBarEntryToLine(back), line);
  }
}

TEST(Codecs, LineBreaksAndTabsInTextsBecomeBlanks) {
  DesignObject o;
  o.Kind = 2;
  o.Name = "Text_0";
  o.Text = "two\tcolumns\r\nand lines\n";
  o.ToolTip = "tip";
  o.Hidden = 1;
  std::string line = ObjectToLine(o);
  // The line must hold no line break, or it would split the record when the file is read.
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  DesignObject back;
  LineToObject(back, line);
  // Each TAB, CR and LF becomes one blank, so "\r\n" gives two blanks. The final blank stays
  // because ToolTip and Hidden follow it.
  EXPECT_EQ(back.Text, "two columns  and lines ");
  EXPECT_EQ(back.ToolTip, "tip") << "later fields stay in place";
  EXPECT_EQ(back.Hidden, 1);
}

TEST(Codecs, ATextEndsAtANulByteAndReadsBackAsWritten) {
  // The file is written as C strings: what follows a NUL would be lost on
  // the next save, so the reader never keeps it.
  BarEntry e;
  const std::string nul(1, '\0');
  // Traced: Text is field 16 and holds "Open", a NUL and "tail", and the TAB after "tail" still
  // starts ImageFile at 17.
  LineToMenuEntry(e, "\t11\t#Menu_Open\t1\t2\t2\t200\t0\t0\t0\t0\t0\t0\t0\t0\t0\tOpen" + nul + "tail\tfile.png\ttip");
  EXPECT_EQ(e.Text, "Open");
  EXPECT_EQ(e.ImageFile, "file.png") << "later fields stay in place";
  EXPECT_EQ(e.ToolTip, "tip");
  BarEntry back;
  // Writing, reading and writing again must agree once the text has been cut at the NUL.
  LineToMenuEntry(back, MenuEntryToLine(e));
  EXPECT_EQ(MenuEntryToLine(back), MenuEntryToLine(e));
}

TEST(Codecs, ShortLongAndOddLines) {
  struct {
    const char* what;
    std::string line;
    int64_t number, width;
    const char* text;
  } cases[] = {
      {"missing fields read as 0 or empty", "\t2\tButton_0\t301", 301, 0, ""},
      {"extra fields are ignored", "\t2\tB\t7\t0\t0\t0\t0\t0\t0\t9" + std::string(60, '\t') + "x", 7, 9, ""},
      {"leading blanks and TABs of the value", "  \t\t2\tB\t8", 8, 0, ""},
      {"numbers through Val", "\t2\tB\t  -12abc\t0\t0\t0\t0\t0\t0\t$1F", -12, 31, ""},
      {"empty", "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DesignObject o;
    LineToObject(o, c.line);
    EXPECT_EQ(o.Number, c.number);
    EXPECT_EQ(o.Width, c.width);
    EXPECT_EQ(o.Text, c.text);
  }
  DesignObject big;
  // Both numbers overflow 64 bits, yet Name is still read, so an out-of-range number does not end
  // the line.
  LineToObject(big, "\t2\tB\t99999999999999999999999999\t-99999999999999999999999999");
  EXPECT_EQ(big.Name, "B") << "numbers beyond 64 bits: the line still reads";
}

TEST(Codecs, NumbersBeyondTheirFieldAreClampedAndReported) {
  // Hand-edited: Width and Min beyond 64 bits, Height just inside.
  DesignObject o;
  // Width (field 10) and Min (field 23) have 20 digits, while Height (field 11) is exactly
  // INT64_MAX and so is in range.
  LineReadReport r = LineToObject(o,
                                  "\t2\tB\t300\t0\t1\t100\t1\t10\t20\t99999999999999999999"
                                  "\t9223372036854775807\t0\t\t\t\t\t\t\t0\t0\t0\t0\t-99999999999999999999");
  EXPECT_EQ(o.Width, INT64_MAX) << "not the wrapped 7766279631452241919";
  EXPECT_EQ(o.Height, INT64_MAX);
  EXPECT_EQ(o.Min, INT64_MIN);
  // Only the two overflowing fields count. Width is reported first because it comes before Min in
  // the line.
  EXPECT_EQ(r.Clamped, 2);
  ASSERT_NE(r.FirstClampedField, nullptr);
  EXPECT_STREQ(r.FirstClampedField, "Width");
  // The clamped Width and the in-range Height now write the same value after Y's 20.
  EXPECT_NE(ObjectToLine(o).find("\t20\t9223372036854775807\t9223372036854775807\t"), std::string::npos)
      << "written back as clamped";

  // Every reader reports, and a line in range reports nothing.
  BarEntry e;
  FontEntry f;
  EXPECT_EQ(LineToFont(f, "\t16\tFont_1\t260\t1\t100\t0\tBold\t-77777777777777777777\tSans").Clamped, 1);
  EXPECT_EQ(f.Size, INT64_MIN);
  EXPECT_EQ(LineToMenuEntry(e, "\t11\t#M\t88888888888888888888").Clamped, 1);
  // Owner is field 5 of a toolbar line, right after Level 2.
  EXPECT_EQ(LineToToolBarEntry(e, "\t15\tT\t1\t2\t88888888888888888888").Clamped, 1);
  EXPECT_EQ(e.Owner, INT64_MAX);
  EXPECT_EQ(LineToStatusBarEntry(e, "\t13\tS\t300\t88888888888888888888").Clamped, 1);
  EXPECT_EQ(e.FieldIndex, INT64_MAX);
  // A line in range gives a report with no clamps and no field name.
  r = LineToObject(o, ObjectToLine(fullObject()));
  EXPECT_EQ(r.Clamped, 0);
  EXPECT_EQ(r.FirstClampedField, nullptr);
}

TEST(Codecs, EachLineIsOneFieldTableReadAndWrittenAlike) {
  // A record whose stored fields differ from a default one everywhere
  // writes a line that reads back into the same fields, field by field.
  DesignObject o = fullObject(), back;
  LineToObject(back, ObjectToLine(o));
  // Returns nullptr when every field in the table matches, and the name of the first field that
  // differs otherwise.
  EXPECT_EQ(FirstDifferentField(o, back, ObjectFields()), nullptr);
  back.RefHeight = 1;
  ASSERT_NE(FirstDifferentField(o, back, ObjectFields()), nullptr);
  EXPECT_STREQ(FirstDifferentField(o, back, ObjectFields()), "RefHeight");
  EXPECT_EQ(ObjectFields().size(), 46u);
  EXPECT_EQ(FontFields().size(), 9u);
  // Every stored field has its place in the table, once.
  std::size_t numbers = 0, texts = 0;
  // A table entry that has a Text accessor is a text and any other is a number, so the two counts
  // must match the member tables exactly.
  for (const RecordField<DesignObject>& f : ObjectFields()) (f.Text ? texts : numbers) += 1;
  EXPECT_EQ(numbers, std::size(kNumbers));
  EXPECT_EQ(texts, std::size(kTexts));
  for (auto table : {MenuEntryFields(), ToolBarEntryFields(), StatusBarEntryFields()}) {
    EXPECT_EQ(table.size(), 20u);
    std::size_t reserved = 0;
    // An entry with neither accessor holds a place in the line without an entry field. That gives
    // 20 per list: menu and toolbar have 18 fields plus 2, and status bar has 19 plus 1.
    for (const RecordField<BarEntry>& f : table) reserved += !f.Text && !f.Number;
    // The status bar table is picked out by its data pointer.
    EXPECT_EQ(reserved, table.data() == StatusBarEntryFields().data() ? 1u : 2u);
  }
}

TEST(Codecs, BlanksThatWouldEndTheValueAreNotWritten) {
  // The reader trims the end of a value; a line must read back as written.
  FontEntry f;
  f.Kind = 16;
  f.FontName = "Sans  ";
  // "Sans  " is the last value, so its blanks would be trimmed on reading anyway and are not
  // written.
  EXPECT_EQ(FontToLine(f), "\t16\t\t0\t0\t0\t0\t\t0\tSans");
  BarEntry e;
  e.Kind = 15;
  e.Text = "Save ";
  e.ToolTip = "Saves  ";
  std::string line = ToolBarEntryToLine(e);
  // "Save " keeps its blank because the non-empty "Saves" follows it. The blanks of "Saves" would
  // end the value and are dropped.
  EXPECT_TRUE(line.ends_with("\tSave \t\tSaves\t\t")) << line;
  e.ToolTip = "   ";
  // A blank-only last text reads as empty anyway, and then "Save " ends
  // the value: its blank would not read back either.
  EXPECT_TRUE(ToolBarEntryToLine(e).ends_with("\tSave\t\t\t\t")) << ToolBarEntryToLine(e);
  // Blank-only texts one after another: all of them read as empty.
  e.Text = " ";
  e.Reserved1 = " ";
  // A blank-only text reads back as empty, so the writer gives both Text and Reserved1 as empty
  // and the line round-trips.
  const std::string blanks = ToolBarEntryToLine(e);
  BarEntry back;
  LineToToolBarEntry(back, blanks);
  EXPECT_EQ(ToolBarEntryToLine(back), blanks);
  EXPECT_EQ(back.Text, "");
}
