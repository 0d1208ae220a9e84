// What the benchmarks of the live design need before they build forms: the
// toolkit, the English texts, the gadget kinds, fresh counters, window 0 in
// place of the main window and image 0, the default image.
#pragma once

#include <cstdio>

#include "platform/desktop.h"
#include "platform/images.h"
#include "platform/windows.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/model.h"

// False, with a message on stderr, when there is no display.
inline bool StartDesignBench(int* argc, char*** argv, const char* name) {
  if (!pb::InitGui(argc, argv)) {
    std::fprintf(stderr, "%s needs a display (xvfb-run)\n", name);
    return false;
  }
  LoadBuiltinTexts();
  LoadGadgetTypes();
  ResetCounters();
  pb::OpenWindow(MainWindow, 0, 0, 100, 100, "main");
  pb::CreateImage(fixedimage::Default, 16, 16);
  return true;
}
