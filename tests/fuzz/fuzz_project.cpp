// The project loader: any bytes load or are refused with a reason; what is then saved loads and saves
// again to the very same bytes, and the records read from a saved file come back from their own file
// the very same in every stored field of the codecs' field tables. (The first save may drop what the
// format cannot carry, such as blanks that would end a value.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "fuzz_model.h"
#include "model/codecs.h"
#include "model/projectfile.h"

namespace {

std::string saved(const std::string& path) {
  if (!WriteProjectFile(path, BarsOfFormInRecords(CurrentForm))) std::abort();
  return fuzz::readAll(path);
}

template <class Record>
std::vector<Record> copyOf(const pb::List<Record>& list) {
  return std::vector<Record>(list.begin(), list.end());
}

// The records of the project, as the lists hold them.
struct Records {
  std::vector<DesignObject> objects = copyOf(DesignObjects);
  std::vector<FontEntry> fonts = copyOf(FontEntries);
  std::vector<BarEntry> menus = copyOf(MenuEntries), toolBars = copyOf(ToolBarEntries),
                        statusBars = copyOf(StatusBarEntries);
};

template <class Record>
void expectSame(const char* list, const std::vector<Record>& before, const pb::List<Record>& after,
                std::span<const RecordField<Record>> fields) {
  if (before.size() != static_cast<std::size_t>(after.size())) {
    std::fprintf(stderr, "%s: %zu records, then %lld\n", list, before.size(), static_cast<long long>(after.size()));
    std::abort();
  }
  std::size_t i = 0;
  for (const Record& r : after) {
    if (const char* field = FirstDifferentField(before[i], r, fields)) {
      std::fprintf(stderr, "%s %zu: %s differs after writing and reading again\n", list, i, field);
      std::abort();
    }
    ++i;
  }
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
  const std::string first = saved(out);
  if (!LoadProjectFile(out)) std::abort();
  const Records before;
  if (saved(out) != first) std::abort();
  if (!LoadProjectFile(out)) std::abort();
  expectSame("Objects", before.objects, DesignObjects, ObjectFields());
  expectSame("Fonts", before.fonts, FontEntries, FontFields());
  expectSame("Menu", before.menus, MenuEntries, MenuEntryFields());
  expectSame("ToolBar", before.toolBars, ToolBarEntries, ToolBarEntryFields());
  expectSame("StatusBar", before.statusBars, StatusBarEntries, StatusBarEntryFields());
  return 0;
}
