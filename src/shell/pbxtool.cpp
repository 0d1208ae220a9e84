// pbxtool: the project model without a display, for tests and for anyone
// who wants to look at a project from the command line.
//
//   pbxtool roundtrip IN.pbx OUT.pbx
//   pbxtool generate IN.pbx OUT.pb [--cfg FILE.cfg] [--icon FILE]
//
// Each subcommand is one row of the table at the end of this file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/code_file.h"
#include "codegen/generator.h"
#include "shell/gadgetkinds.h"
#include "shell/language.h"
#include "shell/model.h"
#include "shell/preferences.h"
#include "shell/projectfile.h"
#include "platform/files.h"
#include "platform/text.h"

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

// The program a Save Code of a new file writes: the preferences first, as
// at start-up (without a file, a first start's defaults), then the project.
int generate(int argc, char** argv) {
  std::string cfg, icon;
  std::vector<std::string> files;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--cfg" || a == "--icon") && i + 1 < argc) {
      (a == "--cfg" ? cfg : icon) = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      printError("pbxtool generate: unknown option " + a);
      return -1;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return -1;
  startModel();
  if (!cfg.empty() && pb::FileSize(cfg) < 0) {
    printError("pbxtool generate: no preferences file " + cfg);
    return 1;
  }
  ReadStartupPreferences(cfg, pb::GetPathPart(pb::ProgramFilename()));
  if (!loadProject(files[0])) return 1;

  const CodeTarget target{files[1], "", icon};
  const GeneratedProgram program =
      GenerateProgram(GlobalProject(), CodeOptionsFromPreferences(), target, LngCodeBoxTexts());
  int64_t dropped = 0;
  if (!WriteCodeFile(files[1], program.Lines, &dropped)) {
    printError(Lng[127] + ": " + Lng[206] + files[1]);
    return 1;
  }
  if (dropped > 0)
    printError("pbxtool generate: " + std::to_string(dropped) +
               " characters above 255 cannot be stored in an 8-bit code file and were left out");
  return 0;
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
    {"generate", "IN.pbx OUT.pb [--cfg FILE.cfg] [--icon FILE]",
     "load IN, write the complete program for a new code file OUT (its extension decides the GTK\n"
     "      section) with the code options of FILE.cfg and FILE as the program icon",
     generate},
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
