// The project model as the fuzz targets start it: the texts and gadget
// kinds once (fuzz_model.cpp's LLVMFuzzerInitialize), a new project for
// every input.
#pragma once

#include "platform/fonts.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/model.h"

namespace fuzz {

inline void StartModel() {
  LoadBuiltinTexts();
  LoadGadgetTypes();
}

inline void NewProject() {
  for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
  ClearProjectLists();
  Grid = GridRecord{};
  InitGrid();
  ResetCounters();
  CurrentForm = Counter.Window;
}

}  // namespace fuzz
