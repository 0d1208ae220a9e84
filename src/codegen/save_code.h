// Save Code: the project as a PureBasic code file.
//
// Asks for the code file and an optional program icon. A new file is
// written whole; an existing one can get a new name, an update that keeps
// its event loop, an update of the event loop too (the code merge) or be
// overwritten. Whatever the user wrote between the manual-block markers
// survives both updates. Under "Don't create event loop" every file is
// updated without touching what follows the second block.
//
// Every write goes through a complete scratch file that replaces the code
// file by a rename; the previous file is kept as <name>.old (update keeping
// the loop) or <name>.org (merge).
#pragma once

#include <string>

#include "codegen/code_dialogs.h"
#include "codegen/code_merge.h"
#include "codegen/code_update.h"

// --- state kept between commands ---------------------------------------------------
extern std::string CodeFile;        // the code file chosen last
extern std::string CodePath;        // its directory, with the trailing "/"
extern std::string WindowIconFile;  // program icon in the image directory; kept when the requester is cancelled
extern int SaveChoice;              // last answer of the "Select Options" dialog, 0 none

// What Save Code reads besides the project.
struct SaveCodeSettings {
  CodeOptions Options;                    // the code options of the preferences
  std::string ProjectDirectory;           // start of the code-file requester
  std::string DontCreateEventLoop = "0";  // Val() != 0: update without event loop
  std::string ViewerFile;                 // the code viewer's copy (its extension picks the GTK section)
  CodeBoxTexts BoxTexts;
};

// The settings as the preference globals and the text table hold them now;
// `viewerFile` is the code viewer's current copy.
SaveCodeSettings SaveCodeSettingsFromPreferences(const std::string& viewerFile);

enum class SaveCodeResult {
  Cancelled,     // a requester or the dialog was cancelled, or the question answered No
  Written,       // a code file was written
  Unchanged,     // the merge found nothing added or removed
  Incompatible,  // the file is not one this program wrote; left untouched
  Failed,        // reported to the user; the code file is as it was
};

// The whole command, from the code-file requester on.
SaveCodeResult SaveCode(const ProjectView& project, const SaveCodeSettings& settings, CodeFileDialogs& dialogs);

// The "Select Options" answers as modes of SaveCode.
enum SaveMode { SaveNewName = 1, SaveUpdateKeepLoop = 2, SaveUpdateWithLoop = 3, SaveOverwrite = 4 };

// The writing steps on their own, for a code file already chosen. Failures
// are reported through `dialogs`.
// A new file is 8-bit text with LF; an overwritten one keeps its form.
SaveCodeResult WriteNewCodeFile(const CodeSource& source, const std::string& codeFile, CodeFileDialogs& dialogs,
                                CodeFileForm form = {});
SaveCodeResult UpdateKeepingEventLoop(const CodeSource& source, const std::string& codeFile, CodeFileDialogs& dialogs);
SaveCodeResult UpdateWithoutEventLoop(const CodeSource& source, const std::string& codeFile, CodeFileDialogs& dialogs);
