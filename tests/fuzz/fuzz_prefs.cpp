// The key-value reader: any bytes are read, looked up and written back, and
// the written file reads back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "platform/prefs.h"

namespace {

const char* const kGroups[] = {"Global", "Counter", "Objects", "toolbar", "VL_General", ""};
const char* const kKeys[] = {"GridX", "Window", "Object_0", "ToolBar_1", "VL_Language", "", "=", "Object_"};

struct Snapshot {
  std::string text;
  void take() {
    text.clear();
    for (const char* g : kGroups) {
      // Writing GridX may have made the group Global; only its existence may differ.
      const int64_t exists = pb::PreferenceGroup(g);
      if (std::string(g) != "Global") text += std::to_string(exists);
      for (const char* k : kKeys) {
        // The one value the fuzzer itself writes.
        if (std::string(g) == "Global" && std::string(k) == "GridX") continue;
        text += pb::ReadPreferenceString(k, "\x01");
        text += '|';
        text += std::to_string(pb::ReadPreferenceLong(k, -7));
        text += '\n';
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::InputFile input("prefs");
  input.write(data, size);
  if (!pb::OpenPreferences(input.path())) std::abort();
  Snapshot before;
  before.take();

  // Rewriting an untouched key makes the file be written again in full.
  pb::PreferenceGroup("Global");
  pb::WritePreferenceString("GridX", pb::ReadPreferenceString("GridX", "5"));
  const std::string& path = input.path();
  if (!pb::ClosePreferences()) std::abort();
  std::string written = fuzz::readAll(path);
  if (written.compare(0, 4, "\xEF\xBB\xBF\n") != 0) std::abort();

  if (!pb::OpenPreferences(path)) std::abort();
  Snapshot after;
  after.take();
  pb::ClosePreferences();
  // Rewriting kept every value the reader saw.
  if (before.text != after.text) std::abort();
  return 0;
}
