/*
 * Computes, without toolkit calls, where the toolbox's image gadgets sit, how far the About window
 * grows with its text, and how the language chooser lays out its rows.
 */
#include "shell/toollayout.h"

#include <algorithm>

std::vector<Point> ToolboxSlots(std::size_t count) {
  std::vector<Point> slots;
  for (std::size_t i = 0; i < count; ++i) {
    const auto column = static_cast<int64_t>(i % kToolboxColumns), row = static_cast<int64_t>(i / kToolboxColumns);
    slots.push_back({kToolboxLeft + column * kToolboxColumnStep, kToolboxTop + row * kToolboxRowStep});
  }
  return slots;
}

int64_t AboutGrowth(int64_t characters) {
  constexpr int64_t kFits = 735;
  if (characters <= kFits) return 0;
  int64_t growth = 0;
  int64_t step = 20;
  // Each pass adds one growth step while more than 3 characters remain. For example, 800
  // characters leave n = 65, so one pass gives growth 20, while 738 characters still give 0.
  for (int64_t n = characters - kFits; n > 3; n -= 70) {
    growth = step;
    step += 19;
  }
  return growth;
}

ChooserLayout LayOutChooser(std::size_t count) {
  ChooserLayout layout;
  const int64_t n = static_cast<int64_t>(count);
  // One row at least, so that "no catalog found" has room to be read.
  layout.Rows = std::max<int64_t>(1, n / 3 + (n % 3 ? 1 : 0));
  layout.Height = layout.Rows * 35 + 65;
  const int64_t columnX[] = {5, 135, 270};
  for (int64_t i = 0; i < n; ++i)
    layout.Options.push_back({columnX[std::min<int64_t>(i / layout.Rows, 2)], 5 + (i % layout.Rows) * 35});
  return layout;
}
