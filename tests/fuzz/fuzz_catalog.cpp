// Language catalogs: any bytes as a catalog, and as the preferences file
// that picks one, load or are refused; a refused catalog leaves the texts
// as they were, and every text is valid UTF-8 (NUL bytes aside) afterwards.
#include <glib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "model/catalogs.h"
#include "model/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    gchar* d = g_dir_make_tmp("velmora-fuzz-catalog-XXXXXX", nullptr);
    std::string path = std::string(d ? d : "/tmp") + "/";
    g_free(d);
    return path;
  }();
  const std::string file = CatalogFile(dir, "Fuzz");
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  if (size && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);

  LoadBuiltinTexts();
  const auto before = Lng;
  if (!LoadCatalog(file) && Lng != before) std::abort();
  for (const std::string& text : Lng)
    if (pb::ValidUtf8(text) != text) std::abort();

  // The same bytes as the preferences file that chooses the language.
  const std::string language = PickStartupLanguage(dir, file);
  if (!language.empty() && language != "Fuzz") std::abort();
  for (const std::string& name : CatalogLanguages(dir))
    if (name != "Fuzz") std::abort();
  unlink(file.c_str());
  return 0;
}
