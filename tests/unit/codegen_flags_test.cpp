// Flag text: table order, shared bits, value 0, kinds without a table.
#include <gtest/gtest.h>

#include "codegen/flags.h"

TEST(FlagText, SetFlagsInTableOrder) {
  struct Case {
    int64_t kind, type, flags;
    const char* text;
  };
  const Case cases[] = {
      {KindForm, 0, 4 | 2, " #PB_Window_SystemMenu | #PB_Window_SizeGadget "},  // table order, not bit order
      {KindForm, 0, 2, " #PB_Window_SizeGadget "},
      {KindForm, 0, 0, ""},
      {KindForm, 0, 0x800, ""},                                                // no name carries the bit
      {KindGadget, 33, 4, " #PB_Canvas_Keyboard | #PB_Canvas_DrawFocus "},     // DrawFocus shares bit 4
      {KindGadget, 14, 0xFFFF, " #PB_ProgressBar_Vertical "},                  // Smooth is 0: never set
      {KindGadget, 20, 1, " #PB_Calendar_Borderless "},
      {KindGadget, 6, 3, " #PB_ListView_Multiselect | #PB_ListView_Clickselect "},
      {KindGadget, 24, 16384, " #PB_Explorer_NoLines "},
      {KindGadget, 23, 16384, ""},  // the list's own table has no NoLines
      {KindGadget, 25, 0x30000, " #PB_Explorer_DrivesOnly | #PB_Explorer_Editable "},
      {KindGadget, 2, 16 | 1, " #PB_String_Numeric | #PB_String_Password "},
      {KindGadget, 7, 0xFF, ""},   // Frame
      {KindGadget, 13, 0xFF, ""},  // IPAddress
      {KindGadget, 5, 0xFF, ""},   // Option
      {KindGadget, 28, 0xFF, ""},  // Panel
      {KindGadget, 31, 0xFF, ""},  // Scintilla
      {KindGadget, 18, 0xFF, ""},  // Web
      {KindGadget, 99, 0xFF, ""},  // no such type
      {KindItem, 6, 3, ""},
      {KindColumn, 12, 3, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlagTextFor(c.kind, c.type, c.flags), c.text) << "kind " << c.kind << " type " << c.type;
}
