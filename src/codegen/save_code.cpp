/*
 * Runs the Save Code command: SaveCode asks for the code file and an optional icon, builds a
 * CodeSource and picks one writing path, and each path ends in ReplaceCodeFile or the code merge.
 * A file that does not exist is written new without the options dialog. An existing file goes
 * through SelectSaveOptions, where choosing a new name restarts the loop. Under
 * DontCreateEventLoop every file takes the update that keeps what follows the second block. The
 * globals CodeFile, CodePath, WindowIconFile and SaveChoice are set along the way and outlast the
 * command, and WindowIconFile must be updated before the CodeSource reads it.
 */
#include "codegen/save_code.h"

#include "codegen/code_file_io.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/images.h"
#include "platform/text.h"

std::string CodeFile;
std::string CodePath;
std::string WindowIconFile;
int SaveChoice = 0;

namespace {

// The notice appears only when characters were dropped and LostCharacterNotice has text; the
// result is Written either way.
SaveCodeResult written(const CodeSource& source, int64_t dropped, CodeFileDialogs& dialogs) {
  if (dropped > 0) {
    const std::string notice = LostCharacterNotice(source);
    if (!notice.empty()) dialogs.Message(CodeText(txt::Information), notice);
  }
  return SaveCodeResult::Written;
}

// The message names the file on the line before the reason.
SaveCodeResult failed(const std::string& codeFile, CodeFileDialogs& dialogs) {
  dialogs.Message(CodeText(txt::ErrorTitle),
                  CodeText(txt::SaveCodeTitle) + codeFile + "\n" + CodeText(txt::CodeFileNotWritten));
  return SaveCodeResult::Failed;
}

SaveCodeResult incompatible(const std::string& problem, CodeFileDialogs& dialogs) {
  dialogs.Message(CodeText(txt::ErrorTitle), IncompatibleNotice(problem));
  return SaveCodeResult::Incompatible;
}

// Writes an update and keeps the file as it was as <name>.old, and in a
// numbered backup that no later update replaces when lines of it are not
// written again (they are named).
SaveCodeResult writeUpdate(const CodeSource& source, const std::string& codeFile, const CodeLines& lines,
                           const CodeLines& old, const std::string& oldBytes, const GeneratedRegions& regions,
                           int64_t dropped, CodeFileDialogs& dialogs) {
  // The new bytes take the form of the old file, and the old bytes go unchanged into <name>.old.
  CodeFileReplacement write;
  write.Target = codeFile;
  write.Bytes = JoinInForm(lines, CodeFileFormOf(oldBytes));
  write.BackupPath = BackupPathOf(codeFile, ".old");
  write.BackupBytes = oldBytes;
  // MergeBackupPath gets a test for whether a path already exists, where a FileSize of -1 means
  // none.
  if (!regions.Dropped.empty())
    write.MoreBackups.push_back(
        MergeBackupPath(codeFile, true, [](const std::string& path) { return pb::FileSize(path) != -1; }));
  if (!ReplaceCodeFile(write)) return failed(codeFile, dialogs);
  // The notice names the numbered backup, the only extra path that was pushed.
  if (!regions.Dropped.empty())
    dialogs.Message(CodeText(txt::Information), DroppedLinesNotice(old, regions.Dropped, write.MoreBackups.front()));
  return written(source, dropped, dialogs);
}

// Refused, and any value the switch does not list, maps to Cancelled; SaveCode loops on Refused
// before it would call this.
SaveCodeResult fromMerge(MergeOutcome outcome) {
  switch (outcome) {
    case MergeOutcome::Unchanged: return SaveCodeResult::Unchanged;
    case MergeOutcome::Done: return SaveCodeResult::Written;
    case MergeOutcome::Incompatible: return SaveCodeResult::Incompatible;
    case MergeOutcome::Failed: return SaveCodeResult::Failed;
    case MergeOutcome::Refused: break;
  }
  return SaveCodeResult::Cancelled;
}

// The program icon goes into the image directory, where the generated code
// includes it from.
void takeProgramIcon(const std::string& icon, const SaveCodeSettings& settings, CodeFileDialogs& dialogs) {
  // The parts are joined without a separator, so ImageDirectory must end in one.
  const std::string copy = settings.Options.ImageDirectory + pb::GetFilePart(icon);
  pb::FileRead read;
  // The copy is capped at kMaxImageFileBytes, and read tells FileRefusalText why a copy was
  // refused.
  if (!pb::CopyFile(icon, copy, pb::kMaxImageFileBytes, &read)) {
    // Code naming a file that is not there would not compile: the icon
    // chosen before stays.
    const std::string why = FileRefusalText(icon, read);
    dialogs.Message(CodeText(txt::ErrorTitle), CodeText(txt::IconNotCopied) + copy + (why.empty() ? "" : "\n" + why));
    return;
  }
  // Only a successful copy replaces the icon, so a failed or cancelled choice keeps the one
  // before.
  WindowIconFile = copy;
}

}  // namespace

// A snapshot of the preference globals at call time; later changes to them do not reach it.
SaveCodeSettings SaveCodeSettingsFromPreferences(const std::string& viewerFile) {
  SaveCodeSettings s;
  s.Options = CodeOptionsFromPreferences();
  s.ProjectDirectory = ProjectDirectory;
  s.DontCreateEventLoop = DontCreateEventLoop;
  s.ViewerFile = viewerFile;
  s.BoxTexts = LngCodeBoxTexts();
  return s;
}

SaveCodeResult WriteNewCodeFile(const CodeSource& source, const std::string& codeFile, CodeFileDialogs& dialogs,
                                CodeFileForm form) {
  CodeGenerator generator(source.Project, source.Options, source.Target, source.BoxTexts);
  int64_t dropped = 0;
  CodeFileReplacement write;
  write.Target = codeFile;
  // dropped counts what ToFileLines could not write in the chosen form; the default form is 8-bit
  // text with LF.
  write.Bytes = JoinInForm(ToFileLines(generator.Program(), &dropped, form.Utf8), form);
  // No backup path is set, so a new file or an overwrite replaces the target without keeping the
  // old bytes.
  if (!ReplaceCodeFile(write)) return failed(codeFile, dialogs);
  return written(source, dropped, dialogs);
}

namespace {

// Both updates that keep what follows the second block; `blankBefore`: an
// empty line before each opening marker.
SaveCodeResult updateKeepingTail(const CodeSource& source, const std::string& codeFile, const CodeLines& old,
                                 const std::string& bytes, bool blankBefore, CodeFileDialogs& dialogs) {
  // Each step uses the result of the one before. An unsound layout or a region problem leaves the
  // file untouched and is reported as incompatible.
  const CodeFileLayout layout = ReadCodeFileLayout(old);
  if (!layout.Sound) return incompatible(layout.Problem, dialogs);
  // The parts are generated with the old file's UTF-8 flag, so they fit the form the update keeps.
  const GeneratedParts generated = GenerateParts(source, CodeFileFormOf(bytes).Utf8);
  const GeneratedRegions regions = ReadGeneratedRegions(old, layout, generated);
  if (!regions.Problem.empty()) return incompatible(regions.Problem, dialogs);
  CodeLines out = HeaderKeepingUserLines(generated, old, layout, regions);
  AppendFirstBlock(out, old, layout, blankBefore);
  out.insert(out.end(), generated.Procedures.begin(), generated.Procedures.end());
  // The second block is copied up to the end of the old lines, which keeps everything after it.
  AppendSecondBlock(out, old, layout, blankBefore, old.size());
  return writeUpdate(source, codeFile, out, old, bytes, regions, generated.Dropped, dialogs);
}

}  // namespace

SaveCodeResult UpdateKeepingEventLoop(const CodeSource& source, const std::string& codeFile, CodeFileDialogs& dialogs) {
  CodeLines old;
  std::string bytes;
  if (!ReadCodeFile(codeFile, old, &bytes)) return failed(codeFile, dialogs);
  return updateKeepingTail(source, codeFile, old, bytes, true, dialogs);
}

SaveCodeResult UpdateWithoutEventLoop(const CodeSource& source, const std::string& codeFile, CodeFileDialogs& dialogs) {
  // A file that does not exist yet is updated as an empty one, which then
  // becomes the (empty) <name>.old.
  CodeLines old;
  std::string bytes;
  // A missing file leaves old and bytes empty; only an existing file that cannot be read fails.
  if (pb::FileSize(codeFile) != -1 && !ReadCodeFile(codeFile, old, &bytes)) return failed(codeFile, dialogs);
  return updateKeepingTail(source, codeFile, old, bytes, false, dialogs);
}

SaveCodeResult SaveCode(const ProjectView& project, const SaveCodeSettings& settings, CodeFileDialogs& dialogs) {
  // Asked once per command, also when the command starts over for a new
  // name; No ends it with nothing written.
  bool gadgetsAsked = false;
  // gadgetsAsked lives outside the loop, so a new name does not ask again; a project with gadgets
  // is never asked.
  auto goOnWithoutGadgets = [&] {
    if (gadgetsAsked || !ProjectHasNoGadgets(project)) return true;
    gadgetsAsked = true;
    return dialogs.Question(CodeText(txt::Information), CodeText(txt::NoGadgetsContinue));
  };

  // Only SaveNewName and a merge that returns Refused go round again; every other path returns.
  for (;;) {
    const std::string file = dialogs.AskSaveFile(CodeText(txt::SaveCode), settings.ProjectDirectory + "Velmora_01.pb",
                                                 "PB-File (*.pb *.pbi)|*.pb;*.pbi");
    if (file.empty()) return SaveCodeResult::Cancelled;
    // Set before any check, and kept even if the command is cancelled later.
    CodeFile = file;
    // Asked on every round; a cancelled requester keeps the icon chosen before.
    const std::string icon = dialogs.AskIconFile(CodeText(txt::SelectProgramIcon), "", "Image (*.png)|*.png");
    if (!icon.empty()) takeProgramIcon(icon, settings, dialogs);
    CodePath = pb::GetPathPart(CodeFile);

    // Built after the icon step, so WindowIconFile is current.
    const CodeSource source{project, settings.Options, CodeTarget{CodeFile, settings.ViewerFile, WindowIconFile},
                            settings.BoxTexts};
    // This mode skips the options dialog and also handles files that do not exist yet.
    if (pb::Val(settings.DontCreateEventLoop) != 0) {
      if (!goOnWithoutGadgets()) return SaveCodeResult::Cancelled;
      if (!CodeFileWritable(CodeFile)) return failed(CodeFile, dialogs);
      return UpdateWithoutEventLoop(source, CodeFile, dialogs);
    }
    // A negative size means no file is there, so it is written new without the dialog.
    if (pb::FileSize(CodeFile) < 0) {
      if (!goOnWithoutGadgets()) return SaveCodeResult::Cancelled;
      return WriteNewCodeFile(source, CodeFile, dialogs);
    }
    SaveChoice = dialogs.SelectSaveOptions();
    if (SaveChoice == SaveNewName) continue;
    // 0 (the dialog was closed) or any value outside 1 to 4 cancels.
    if (SaveChoice < SaveNewName || SaveChoice > SaveOverwrite) return SaveCodeResult::Cancelled;
    if (!goOnWithoutGadgets()) return SaveCodeResult::Cancelled;
    // Refused before any question, in every mode: the user protected it.
    if (!CodeFileWritable(CodeFile)) return failed(CodeFile, dialogs);
    if (SaveChoice == SaveUpdateKeepLoop) return UpdateKeepingEventLoop(source, CodeFile, dialogs);
    if (SaveChoice == SaveOverwrite) {
      // The new program in the form the file has.
      std::string bytes;
      // The bytes only decide the form of the new file.
      pb::ReadWholeFile(CodeFile, bytes);
      return WriteNewCodeFile(source, CodeFile, dialogs, CodeFileFormOf(bytes));
    }
    // The remaining choice is SaveUpdateWithLoop; Refused sends the user back to the file
    // requester.
    const MergeOutcome outcome = MergeCodeFile(SaveCodeMergeParameters(CodeFile), source, dialogs);
    if (outcome != MergeOutcome::Refused) return fromMerge(outcome);
  }
}
