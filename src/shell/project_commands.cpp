/*
 * Drives the designer's Save, New and Load Project commands: the requesters and messages around
 * WriteProjectFile and LoadProjectFile, plus the window work a load needs. DesignerLoadHooks gives
 * LoadProjectFile a teardown and a rebuild. The teardown clears the builder lists, frees bar menus
 * and closes form windows. The rebuild closes form windows, hides builder windows and calls
 * RebuildAfterLoad. ProjectFile is the shared state: SaveProject sets it only after a successful
 * write, NewProjectCommand clears it, and showProjectFile shows it in the main window.
 * MayLeaveProject guards leaving a project and saves through SaveProject(1).
 */
#include "shell/project_commands.h"

#include "editor/builder_lists.h"
#include "editor/design_forms.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/model.h"
#include "model/names.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/main_window_gadgets.h"
#include "shell/toolwindows.h"

namespace {

// Resets the main window title and shows ProjectFile in its text gadget; an empty ProjectFile
// leaves the field empty.
void showProjectFile() {
  pb::SetWindowTitle(MainWindow, "Velmora");
  pb::SetGadgetText(ProjectFileText, ProjectFile);
}

// Only records of KindForm whose window is actually open are closed; both tearDown and
// rebuildForms rely on this.
void closeFormWindows() {
  for (const DesignObject& o : DesignObjects)
    if (o.Kind == KindForm && pb::IsWindow(o.Number)) pb::CloseWindow(o.Number);
}

void tearDown() {
  showProjectFile();
  // Lists are cleared only where the gadget exists, then menus of BarMenu entries are freed, and
  // the form windows are closed last.
  for (int64_t list : BuilderLists)
    if (pb::IsGadget(list)) pb::ClearGadgetItems(list);
  for (const BarEntry& e : MenuEntries)
    if (e.Kind == BarMenu && pb::IsMenu(e.Number)) pb::FreeMenu(e.Number);
  closeFormWindows();
}

void rebuildForms() {
  closeFormWindows();
  for (int64_t window : BuilderWindows)
    if (pb::IsWindow(window)) pb::HideWindow(window, 1);
  RebuildAfterLoad();
}

// The bars the current form has live, or has in its records when the
// design is not built.
BarPresence currentFormBars() {
  // Starts from the records, then ORs in each live bar, so a bar counts when either source has it;
  // for example, a menu that exists only live still counts.
  BarPresence bars = BarsOfFormInRecords(CurrentForm);
  bars.Menu = bars.Menu || pb::IsMenu(CurrentMenu);
  bars.ToolBar = bars.ToolBar || pb::IsToolBar(CurrentToolBar);
  bars.StatusBar = bars.StatusBar || pb::IsStatusBar(CurrentStatusBar);
  return bars;
}

}  // namespace

ProjectLoadHooks DesignerLoadHooks() {
  ProjectLoadHooks hooks;
  hooks.tearDown = tearDown;
  hooks.fontFailed = [](const FontEntry&) {
    pb::MessageRequester(Lng[txt::LoadFont], Lng[txt::CannotLoadFont], pb::PB_MessageRequester_Error);
  };
  hooks.namesChanged = [](const std::vector<std::string>& changes) {
    pb::MessageRequester(Lng[txt::Information], NameChangesText(changes), pb::PB_MessageRequester_Ok);
  };
  hooks.rebuildForms = rebuildForms;
  hooks.numbersClamped = [](const std::string& report) {
    pb::MessageRequester(Lng[txt::OpenProjectTitle], report, pb::PB_MessageRequester_Ok);
  };
  return hooks;
}

int64_t SaveProject(int64_t saveAs) {
  std::string file = ProjectFile;
  // A non-zero saveAs always asks; otherwise the requester appears only when no file is known yet.
  if (saveAs != 0 || file.empty()) {
    file = pb::SaveFileRequester(Lng[txt::SaveProjectTitle], ProjectFile, "Velmora|*.pbx", 0);
    if (file.empty()) return 0;
    // For example, "demo" becomes "demo.pbx"; a name that already has any extension is kept as
    // typed.
    if (pb::GetExtensionPart(file).empty()) file += ".pbx";
  }
  pb::SetWindowTitle(MainWindow, "Velmora");
  // On a failed write this returns 0 before ProjectFile is touched, so the old name stays current.
  if (!WriteProjectFile(file, currentFormBars())) {
    pb::MessageRequester(Lng[txt::ErrorTitle], Lng[txt::CannotCreateProject] + file, pb::PB_MessageRequester_Error);
    return 0;
  }
  ProjectFile = file;
  showProjectFile();
  // The project is marked saved only after the write succeeded and ProjectFile was updated.
  ProjectChanged(Change::Saved);
  return 1;
}

int64_t NewProjectCommand() {
  // A new project has no file yet: its first save asks for one instead of
  // writing over the project that was open.
  ProjectFile.clear();
  showProjectFile();
  return NewProject();
}

int64_t LoadProject() {
  // Once a project is open the requester starts at its file.
  const std::string start = ProjectFile.empty() ? ProjectDirectory : ProjectFile;
  const std::string file = pb::OpenFileRequester(Lng[txt::OpenProjectTitle], start, "Velmora|*.pbx|All Files|*", 0);
  LastProjectDir = pb::GetPathPart(file);
  if (file.empty()) return 0;
  std::string refusal;
  if (!LoadProjectFile(file, DesignerLoadHooks(), &refusal)) {
    pb::MessageRequester(Lng[txt::ErrorTitle],
                         Lng[txt::CannotOpenProject] + file + (refusal.empty() ? "" : "\n\n" + refusal),
                         pb::PB_MessageRequester_Error);
    return 0;
  }
  // The reload notice goes out only once LoadProjectFile has accepted the file.
  ProjectChanged(Change::Reloaded);
  return 1;
}

bool MayLeaveProject() {
  if (!ProjectModified()) return true;
  const int64_t answer =
      pb::MessageRequester(Lng[txt::Information], Lng[txt::SaveProjectQuestion], pb::PB_MessageRequester_YesNoCancel);
  if (answer == pb::PB_MessageRequester_Cancel) return false;
  // A cancelled or failed save keeps the project.
  return answer != pb::PB_MessageRequester_Yes || SaveProject(1) != 0;
}
