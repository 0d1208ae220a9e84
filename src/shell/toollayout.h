// The arithmetic behind the layout of the designer's own windows, apart
// from the toolkit so that it can be checked on its own.
#pragma once

#include <cstdint>
#include <vector>

struct Point {
  int64_t X = 0, Y = 0;
};

// Where the toolbox puts its image gadgets (35 pixels wide), in GadgetKinds
// order: nine to a row, 37 pixels apart, rows 29 pixels apart, from (2, 5).
// The ninth ends 17 pixels inside the 350-pixel window, clear of the
// panel's frame.
constexpr int64_t kToolboxColumns = 9, kToolboxLeft = 2, kToolboxTop = 5;
constexpr int64_t kToolboxColumnStep = 37, kToolboxRowStep = 29;
std::vector<Point> ToolboxSlots(std::size_t count);

// The About window grows when its text is long: how many pixels the window
// and its editor get, and the button moves down, for `characters`
// characters of text. 0 up to 735 characters, then 20, 39, 58, ... for
// every further 70 characters.
int64_t AboutGrowth(int64_t characters);

// The first-start language chooser for `count` names: the names run down
// three columns of `Rows` options each.
struct ChooserLayout {
  int64_t Rows = 0;
  int64_t Height = 0;          // window height; the width is always 400
  std::vector<Point> Options;  // in the container, for the sorted names
};
ChooserLayout LayOutChooser(std::size_t count);
