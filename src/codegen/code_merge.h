// The code merge: an existing code file brought up to date with the project
// while the user's code survives.
//
// The head and the procedures are generated anew, both manual blocks are
// copied, and the old event loop stays and is edited: each object added to
// the project gets an empty branch, each object removed loses its branch.
// Objects are told apart by their exact constant (#Button_1 is not
// #Button_10), found by the marker and comment lines the generator writes.
//
// The merge runs its passes (windows, menu, toolbar, gadgets, each adding
// and removing, then the size events) in memory and writes the file once,
// through a scratch file that replaces it only when complete.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "codegen/code_dialogs.h"
#include "codegen/code_update.h"

enum class MergeStyle {
  Tabs,    // Save Code: inserted lines indented with tabs
  Blanks,  // the code viewer: indented with blanks
};

struct MergeParameters {
  std::string Target;            // the code file to update
  std::string ScratchDirectory;  // where the new file is assembled; empty: beside the target
  MergeStyle Style = MergeStyle::Tabs;
  // Save Code tells the user when nothing was added or removed, asks before
  // changing the file, and says which texts lost characters; the viewer
  // does none of it.
  bool Interactive = true;
  bool Backup = true;  // the file as it was saved as <name>.org beside it
};

// The parameters of Save Code's update including the event loop, and of
// the code viewer's merge of its copy.
MergeParameters SaveCodeMergeParameters(const std::string& codeFile);
MergeParameters ViewerMergeParameters(const std::string& viewerFile);

enum class MergeOutcome {
  Unchanged,     // the update would write the file as it is; it is not touched
  Refused,       // the user did not confirm; nothing written
  Done,          // the file was updated
  Incompatible,  // not a file this program wrote; reported, left untouched
  Failed,        // reading or writing failed; reported, left as it was
};

// The whole merge. Messages and the confirmation go through `dialogs`.
MergeOutcome MergeCodeFile(const MergeParameters& parameters, const CodeSource& source, CodeFileDialogs& dialogs);

// A branch of the event loop that went with its object while it held
// lines of the user's code.
struct RemovedBranch {
  std::string Constant;
  std::size_t UserLines = 0;
};

struct MergeResult {
  bool Readable = false;  // false: the file cannot be accounted for (Problem says why)
  std::string Problem;
  // The update writes something the file does not hold yet: an object
  // added or removed, a property changed, a branch the loop lacks.
  // Empty lines and the order of the enumeration do not count.
  bool Changed = false;
  CodeLines Lines;  // the merged file, when changed
  std::vector<RemovedBranch> Removed;
  std::vector<std::size_t> Dropped;  // lines of the old file not written again (GeneratedRegions)
};

// The merge without touching any file: `old` is the file's content. For
// the code viewer's preview, the tests, the fuzzer and the benchmark.
MergeResult MergeCodeLines(const CodeLines& old, const GeneratedParts& generated, const CodeSource& source,
                           MergeStyle style);

// Where Save Code keeps the file as it was. An update that removes none of
// the user's code replaces <name>.org; one that removes branches holding
// the user's code keeps it in <name>.<n>.org with the first n that `exists`
// denies, a name no later update replaces.
std::string MergeBackupPath(const std::string& target, bool removesUserCode,
                            const std::function<bool(const std::string&)>& exists);

// Save Code's message naming the removed branches that held the user's
// code and the backup that still has it; empty when there are none.
std::string RemovedCodeNotice(const std::vector<RemovedBranch>& removed, const std::string& backup);
