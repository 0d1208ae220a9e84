// The project loader: any bytes load or are refused with a reason; what is then saved loads and saves
// again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "fuzz_model.h"
#include "model/projectfile.h"

namespace {

std::string saved(const std::string& path) {
  if (!WriteProjectFile(path, BarsOfFormInRecords(CurrentForm))) std::abort();
  return fuzz::readAll(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::InputFile input("project");
  static const std::string out = input.sibling(".out");
  input.write(data, size);
  fuzz::NewProject();
  std::string refusal;
  if (!LoadProjectFile(input.path(), {}, &refusal)) {
    if (refusal.empty()) std::abort();  // only a refused file may fail
    return 0;
  }
  std::string first = saved(out);
  if (!LoadProjectFile(out)) std::abort();
  if (saved(out) != first) std::abort();
  return 0;
}
