// pbxtool: the project model without a display, for tests and for anyone
// who wants to look at a project from the command line.
//
//   pbxtool roundtrip IN.pbx OUT.pbx
//   pbxtool generate IN.pbx OUT.pb [--cfg FILE.cfg] [--icon FILE]
//   pbxtool save IN.pbx CODEFILE --mode 2|3|4|noloop [--cfg FILE.cfg] [--icon FILE]
//
// Each subcommand is one row of the table at the end of this file.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "codegen/code_file.h"
#include "codegen/generator.h"
#include "codegen/save_code.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/model.h"
#include "model/names.h"
#include "model/preferences.h"
#include "model/projectfile.h"
#include "model/text_slots.h"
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

// Loads as LoadProject does; fonts that fail, numbers clamped and names
// cleaned are reported, not fatal.
bool loadProject(const std::string& file) {
  ProjectLoadHooks hooks;
  hooks.fontFailed = [](const FontEntry& f) {
    printError(Lng[txt::LoadFont] + ": " + Lng[txt::CannotLoadFont] + " (" + f.FontName + ")");
  };
  hooks.numbersClamped = [&file](const std::string& report) { printError(file + ": " + report); };
  hooks.namesChanged = [](const std::vector<std::string>& changes) { printError(NameChangesText(changes)); };
  std::string refusal;
  if (LoadProjectFile(file, hooks, &refusal)) return true;
  printError(Lng[txt::CannotOpenProject] + file + (refusal.empty() ? "" : "\n" + refusal));
  return false;
}

// Saves as SaveProject does. Without live bars, a form "has" a menu, toolbar
// or status bar when the project's records hold one for it.
bool saveProject(const std::string& file) {
  if (WriteProjectFile(file, BarsOfFormInRecords(CurrentForm))) return true;
  printError(Lng[txt::CannotCreateProject] + file);
  return false;
}

// The preferences as at start-up, from FILE.cfg (without one, a first
// start's defaults); false after the message when the file named is missing
// or refused unread.
bool readPreferences(const char* command, const std::string& cfg) {
  if (!cfg.empty() && pb::FileSize(cfg) == -1) {
    printError(std::string("pbxtool ") + command + ": no preferences file " + cfg);
    return false;
  }
  const std::string refusal = ReadStartupPreferences(cfg, pb::GetPathPart(pb::ProgramFilename()));
  if (!refusal.empty()) printError(std::string("pbxtool ") + command + ": " + refusal);
  return refusal.empty();
}

// The generator's guard: a program whose names PureBasic could not take
// is not written.
bool namesSound() {
  const std::string problem = ProgramNameProblem(GlobalProject(), CodeOptionsFromPreferences());
  if (problem.empty()) return true;
  printError(Lng[txt::ErrorTitle] + ": " + problem);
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
  if (!readPreferences("generate", cfg) || !loadProject(files[0])) return 1;

  if (!namesSound()) return 1;
  const CodeTarget target{files[1], "", icon};
  const GeneratedProgram program =
      GenerateProgram(GlobalProject(), CodeOptionsFromPreferences(), target, LngCodeBoxTexts());
  int64_t dropped = 0;
  if (!WriteCodeFile(files[1], program.Lines, &dropped)) {
    printError(Lng[txt::ErrorTitle] + ": " + Lng[txt::SaveCodeTitle] + files[1]);
    return 1;
  }
  if (dropped > 0)
    printError("pbxtool generate: " + std::to_string(dropped) +
               " characters above 255 cannot be stored in an 8-bit code file and were left out");
  return 0;
}

// Save Code's requesters and questions answered from the command line:
// the code file, the icon, the mode; every question Yes. What Save Code
// shows goes to standard output.
class CommandLineDialogs : public CodeFileDialogs {
 public:
  CommandLineDialogs(std::string codeFile, std::string icon, int mode)
      : codeFile_(std::move(codeFile)), icon_(std::move(icon)), mode_(mode) {}
  std::string AskSaveFile(const std::string&, const std::string&, const std::string&) override {
    return std::exchange(codeFile_, std::string());
  }
  std::string AskIconFile(const std::string&, const std::string&, const std::string&) override {
    return std::exchange(icon_, std::string());
  }
  int SelectSaveOptions() override { return mode_; }
  void Message(const std::string&, const std::string& text) override {
    // Message boxes break lines with CR as well; a terminal wants LF.
    std::string shown = text;
    for (char& c : shown)
      if (c == '\r') c = '\n';
    std::printf("%s\n", shown.c_str());
  }
  bool Question(const std::string&, const std::string&) override { return true; }

 private:
  std::string codeFile_, icon_;
  int mode_;
};

// Save Code on CODEFILE in one mode, as the designer runs it with the
// preferences of FILE.cfg; a CODEFILE that does not exist takes the path
// Save Code takes for it (a new file, or the update without event loop).
int save(int argc, char** argv) {
  std::string cfg, icon, mode;
  std::vector<std::string> files;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--cfg" || a == "--icon" || a == "--mode") && i + 1 < argc) {
      (a == "--cfg" ? cfg : a == "--icon" ? icon : mode) = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      printError("pbxtool save: unknown option " + a);
      return -1;
    } else {
      files.push_back(a);
    }
  }
  const int answer = mode == "2"   ? SaveUpdateKeepLoop
                     : mode == "3" ? SaveUpdateWithLoop
                     : mode == "4" ? SaveOverwrite
                                   : 0;
  if (files.size() != 2 || (answer == 0 && mode != "noloop")) return -1;
  startModel();
  if (!readPreferences("save", cfg) || !loadProject(files[0])) return 1;

  if (!namesSound()) return 1;
  SaveCodeSettings settings = SaveCodeSettingsFromPreferences("");
  settings.DontCreateEventLoop = mode == "noloop" ? "1" : "0";
  CommandLineDialogs dialogs(files[1], icon, answer);
  switch (SaveCode(GlobalProject(), settings, dialogs)) {
    case SaveCodeResult::Written:
    case SaveCodeResult::Unchanged: return 0;
    case SaveCodeResult::Cancelled:
    case SaveCodeResult::Incompatible:
    case SaveCodeResult::Failed: break;
  }
  printError("pbxtool save: " + files[1] + " was not written");
  return 1;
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
    {"save", "IN.pbx CODEFILE --mode 2|3|4|noloop [--cfg FILE.cfg] [--icon FILE]",
     "load IN and run Save Code on CODEFILE: 2 update except the event loop, 3 update including it\n"
     "      (confirmed), 4 overwrite, noloop the update under \"Don't create event loop\"; a missing\n"
     "      CODEFILE is written new (noloop: updated as an empty file); prints what Save Code shows",
     save},
};

int usage() {
  std::fprintf(stderr, "usage:\n");
  for (const Subcommand& c : kSubcommands)
    std::fprintf(stderr, "  pbxtool %s %s\n      %s\n", c.Name, c.Arguments, c.Purpose);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file-size limit fails and is reported; the old file stays.
  pb::IgnoreFileSizeSignal();
  if (argc < 2) return usage();
  for (const Subcommand& c : kSubcommands) {
    if (std::strcmp(argv[1], c.Name) != 0) continue;
    int rc = c.Run(argc - 2, argv + 2);
    return rc < 0 ? usage() : rc;
  }
  return usage();
}
