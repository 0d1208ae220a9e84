// What a benchmark of the live design waits for before it stops the clock:
// the toolkit idle (layout and redraw run in its idle handlers), every
// pending window update drawn, and the X server done with all it was asked.
#pragma once

#include <gtk/gtk.h>

inline void WaitUntilPainted() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_window_process_all_updates();
  gdk_display_sync(gdk_display_get_default());
}
