// pbxtool: the project model without a display, for tests and for anyone
// who wants to look at a project from the command line.
//
//   pbxtool roundtrip IN.pbx OUT.pbx
//
// Each subcommand is one row of the table at the end of this file.
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/gadgetkinds.h"
#include "shell/language.h"
#include "shell/model.h"
#include "shell/projectfile.h"

namespace {

// The state a freshly started designer has before it loads a project: the
// English texts, the kind table, the counters and the new project's form.
void startModel() {
  LoadBuiltinTexts();
  InitGrid();
  if (GadgetKinds.empty()) LoadGadgetTypes();
  ResetCounters();
  CurrentForm = Counter.Window;
}

void printError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// Loads as LoadProject does; fonts that fail are reported, not fatal.
bool loadProject(const std::string& file) {
  ProjectLoadHooks hooks;
  hooks.fontFailed = [](const FontEntry& f) {
    printError(Lng[140] + ": " + Lng[200] + " (" + f.FontName + ")");
  };
  if (LoadProjectFile(file, hooks)) return true;
  printError(Lng[199] + file);
  return false;
}

// Saves as SaveProject does. Without live bars, a form "has" a menu, toolbar
// or status bar when the project's records hold one for it.
bool saveProject(const std::string& file) {
  if (WriteProjectFile(file, BarsOfFormInRecords(CurrentForm))) return true;
  printError(Lng[198] + file);
  return false;
}

int roundtrip(int argc, char** argv) {
  if (argc != 2) return -1;
  startModel();
  if (!loadProject(argv[0])) return 1;
  return saveProject(argv[1]) ? 0 : 1;
}

struct Subcommand {
  const char* Name;
  const char* Arguments;
  const char* Purpose;
  // Gets the arguments after the subcommand's name; -1 for a usage error.
  int (*Run)(int argc, char** argv);
};

const Subcommand kSubcommands[] = {
    {"roundtrip", "IN.pbx OUT.pbx", "load IN as the designer loads a project, save it as OUT", roundtrip},
};

int usage() {
  std::fprintf(stderr, "usage:\n");
  for (const Subcommand& c : kSubcommands)
    std::fprintf(stderr, "  pbxtool %s %s\n      %s\n", c.Name, c.Arguments, c.Purpose);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  for (const Subcommand& c : kSubcommands) {
    if (std::strcmp(argv[1], c.Name) != 0) continue;
    int rc = c.Run(argc - 2, argv + 2);
    return rc < 0 ? usage() : rc;
  }
  return usage();
}
