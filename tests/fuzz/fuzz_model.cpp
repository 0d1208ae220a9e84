// The start shared by the fuzz targets of the project model (fuzz_project,
// fuzz_generate), linked into each.
#include "fuzz_model.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartModel();
  return 0;
}
