// Records, counters, grid, SwapBR and the anchor table.
#include "model/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model_fixture.h"

// Traced on 0x123456: bits 0-7 (0x56) and bits 16-23 (0x12) change places and bits 8-15 (0x34)
// stay, giving 0x563412. Bits 24-31 are kept, as 0xAB000000 shows, and bits above 31 are dropped.
TEST(SwapBR, ExchangesRedAndBlueOfTheLow32Bits) {
  struct {
    int64_t in, out;
  } cases[] = {
      {0, 0},
      {0x000080, 0x800000},
      {0xFBFFDD, 0xDDFFFB},
      {0xDCDCDC, 0xDCDCDC},
      {0x123456, 0x563412},
      {-1, 0xFFFFFFFF},  // the upper 32 bits are dropped
      {0x7F00000000123456LL, 0x563412},
      {0xAB000000, 0xAB000000},  // bits 24-31 stay
  };
  for (auto c : cases) {
    EXPECT_EQ(SwapBR(c.in), c.out) << std::hex << c.in;
    // The first call has already dropped the upper bits, so the round trip only gives back the
    // input masked to 32 bits.
    EXPECT_EQ(SwapBR(SwapBR(c.in)), c.in & 0xFFFFFFFF) << "twice gives the input, " << std::hex << c.in;
  }
}

TEST(Counters, ResetGivesTheStartValues) {
  Counter.Window = 7;
  Counter.Enum_Tree = 42;
  Counter.Enum_Unknown = 3;
  ResetCounters();
  struct {
    const char* key;
    int64_t value;
  } starts[] = {{"Window", 100},    {"Font", 260},    {"Image", 59},        {"Menu", 200},  {"MenuItem", 200},
                {"StatusBar", 200}, {"ToolBar", 200}, {"ToolBarItem", 200}, {"Gadget", 300}};
  for (auto s : starts) EXPECT_EQ(*CounterByKey(s.key), s.value) << s.key;
  // The key table has 50 entries and 41 start with Enum_, which leaves 9, the same as the start
  // values listed above. Each Enum_ counter must be 0 after the reset, including the ones set just
  // before it.
  int zeros = 0;
  for (const CounterKey& k : CounterKeys())
    if (std::string(k.Key).starts_with("Enum_")) {
      EXPECT_EQ(Counter.*k.Field, 0) << k.Key;
      ++zeros;
    }
  EXPECT_EQ(zeros, 41);
  EXPECT_EQ(CounterKeys().size(), 50u);
  // Keys are matched by exact case, so a lower-case spelling finds nothing.
  EXPECT_EQ(CounterByKey("window"), nullptr) << "keys are spelt exactly";
}

// Snapping comes back on with steps of 5, whatever the grid held, while the web gadget path is
// left as it was.
TEST(Grid, InitSetsSnapAndStepsButKeepsTheWebPath) {
  Grid.GridOn = 0;
  Grid.GridX = Grid.GridY = 17;
  Grid.WebGadgetPath = "/opt/web/";
  InitGrid();
  EXPECT_EQ(Grid.GridOn, 1);
  EXPECT_EQ(Grid.GridX, 5);
  EXPECT_EQ(Grid.GridY, 5);
  EXPECT_EQ(Grid.WebGadgetPath, "/opt/web/");
}

TEST(Counters, NameCounterByGadgetType) {
  ResetCounters();
  struct {
    int64_t type;
    const char* key;
  } cases[] = {{1, "Enum_Button"},  {13, "Enum_IPAddress"}, {30, "Enum_MDI"},
               {18, "Enum_Web"},    {33, "Enum_Canvas"},    {34, "Enum_OpenGL"},
               {0, "Enum_Unknown"}, {99, "Enum_Unknown"},   {-1, "Enum_Unknown"}};
  for (auto c : cases) {
    EXPECT_STREQ(NameCounterKeyForType(c.type), c.key) << c.type;
    // The function returns a reference to the Counter field. Incrementing it must therefore show
    // up through CounterByKey, including for types 0, 99 and -1, which share Enum_Unknown. The
    // counters are global, so they are reset at the end.
    ++NameCounterForType(c.type);
    EXPECT_GE(*CounterByKey(c.key), 1) << "the reference is the Counter field itself: " << c.key;
  }
  ResetCounters();
}

// Both strings are sorted before the comparison, so each table entry may list its letters in any
// order. Mode -1 is the one that comes back as excluded.
TEST(Anchors, WhichGeometryFollowsTheSizeChange) {
  struct {
    int64_t mode;
    const char* follows;  // X, Y, W, H that follow; "-" excluded
  } cases[] = {{-1, "-"},  {0, ""},    {1, ""},    {2, "X"},  {3, "W"},   {4, "Y"},   {5, "H"},
               {6, "WH"},  {7, "WH"},  {8, "XY"},  {9, "WH"}, {10, "XH"}, {11, "WH"}, {12, "YW"},
               {13, "WH"}, {14, "WH"}, {15, "WH"}, {16, ""},  {-7, ""}};
  for (auto c : cases) {
    AnchorEffect e = AnchorModeEffect(c.mode);
    std::string got = e.Excluded ? "-" : "";
    if (e.X) got += "X";
    if (e.Y) got += "Y";
    if (e.Width) got += "W";
    if (e.Height) got += "H";
    std::string want = c.follows;
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << "mode " << c.mode;
  }
}
