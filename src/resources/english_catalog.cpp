// Build-time tool: writes Language_English.catalog from the built-in English
// texts, so the delivered catalog and the table in the program cannot drift
// apart. Usage: english_catalog OUTPUT
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "resources/english.h"

namespace {

// Lines 2 to 4 of a catalog are free; the reader skips them.
constexpr const char* kHeader[] = {"CatalogFile", "English", "Velmora 1.2.0",
                                   "Written at build time from the built-in English texts"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: english_catalog OUTPUT\n";
    return 2;
  }
  // A catalog holds one text per line, so a line break inside a text would
  // shift every later slot.
  for (int slot = 0; slot < resources::kEnglishTextCount; ++slot)
    if (std::strpbrk(resources::EnglishTexts[slot], "\r\n")) {
      std::cerr << "english_catalog: text " << slot << " holds a line break\n";
      return 1;
    }

  const std::string output = argv[1];
  const std::string scratch = output + ".new";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    for (const char* line : kHeader) out << line << '\n';
    for (int slot = 0; slot < resources::kEnglishTextCount; ++slot) out << resources::EnglishTexts[slot] << '\n';
    if (!out.flush()) {
      std::cerr << "english_catalog: cannot write " << scratch << "\n";
      return 1;
    }
  }
  // Renamed into place so an interrupted build leaves no half catalog.
  if (std::rename(scratch.c_str(), output.c_str()) != 0) {
    std::cerr << "english_catalog: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
