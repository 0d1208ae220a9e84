// What a benchmark of the live design waits for before it stops the clock:
// the toolkit idle (layout and redraw run in its idle handlers), every
// pending window update drawn, and the X server done with all it was asked.
#pragma once

#include <gtk/gtk.h>

#include <cstdio>

inline void WaitUntilPainted() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_window_process_all_updates();
  gdk_display_sync(gdk_display_get_default());
}

// What a start-up probe writes for shell_startup_bench, which times each
// line from exec: "main loop" where the main loop would begin, "painted"
// once every window is drawn.
inline void ReportMainLoopAndPainted() {
  std::puts("main loop");
  std::fflush(stdout);
  WaitUntilPainted();
  std::puts("painted");
  std::fflush(stdout);
}
