// The file side of loading and saving a project (.pbx). The requesters,
// message boxes and the rebuild of the design forms are the shell's; they
// plug in through the hooks below. The views (property panel, object tree)
// hear the load from the change notification the shell raises after it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"

// The current project file with its full path; set by a successful load
// (here) and by the save requester (the shell).
extern std::string ProjectFile;
// Directory part of the file chosen in the last Open Project requester.
extern std::string LastProjectDir;

// Whether the current form has a menu, a toolbar and a status bar. The
// designer writes the Counter keys of each bar only when it has; the shell
// passes what IsMenu/IsToolBar/IsStatusBar say of CurrentMenu and so on.
struct BarPresence {
  bool Menu = false, ToolBar = false, StatusBar = false;
};
// The headless reading: the form has a bar when its list holds that bar's
// record (kind 10, 14 or 12) numbered form + 100.
BarPresence BarsOfFormInRecords(int64_t form);

// Drops every FontEntry whose font is not loaded and that no object uses,
// then sets Counter.Font to the number of entries left.
void DropUnloadedFonts();

// SaveProject from "drop the unloaded fonts" on: writes Global, Counter,
// Objects, Fonts, Menu, Toolbar and StatusBar (empty lists leave their group
// out) and replaces the file in one step. False when the file cannot be
// written; it is then as it was.
bool WriteProjectFile(const std::string& path, const BarPresence& bars);

// Where LoadProjectFile hands over to the shell. Every hook may be empty.
struct ProjectLoadHooks {
  // The file is open and ProjectFile set; the old project is still there:
  // set the title and project text, clear the builders' item lists, free the
  // live menus and close the form windows.
  std::function<void()> tearDown;
  // A font could not be loaded (message box: text 140, text 200). Its entry
  // is removed; the object keeps its Font number.
  std::function<void(const FontEntry&)> fontFailed;
  // Names that PureBasic could not take, or that the file used twice, were
  // changed: one line per name ("Object_3: My Calendar -> My_Calendar"),
  // reported once per load.
  std::function<void(const std::vector<std::string>& changes)> namesChanged;
  // All lists are filled and the counters raised: close the windows from
  // 100 up, hide the builders, RefreshAll.
  std::function<void()> rebuildForms;
  // Once per load, after the lists are filled, when numbers in the file lay
  // beyond what their fields hold: the sentence that says so.
  std::function<void(const std::string& report)> numbersClamped;
};

// Numbers of a file beyond the range of their fields; a load clamps each to
// the nearest value that fits and counts them.
struct ClampedNumbers {
  int64_t Count = 0;
  std::string FirstPlace;  // the key, and the field of a record line: "Object_3, Width"
};
// The sentence that reports them, empty when there are none.
std::string ClampedNumbersReport(const ClampedNumbers& clamped);

// A project of a thousand forms with a hundred gadgets each is under 20 MB,
// and a caption of 100 MB still loads whole; a file past this bound is no
// project the designer wrote and is refused unread (loading it would take
// several times its size in memory).
constexpr int64_t kMaxProjectFileBytes = int64_t{256} << 20;

// LoadProject after the requester: replaces the project with the file's.
// False when the file cannot be opened, or is refused (not a regular file,
// larger than kMaxProjectFileBytes, not a project, or nested too deep;
// `refusal` then says why); nothing has changed then, not even ProjectFile. Other bad content never fails: what is
// valid is loaded, and every Level is set from the record's place in the tree.
bool LoadProjectFile(const std::string& path, const ProjectLoadHooks& hooks = {}, std::string* refusal = nullptr);

// Raises the counters that hand out numbers and names so that none hands
// out one in use: Window to at least 100 and every form number, Gadget to
// at least 300 and past every gadget number and every form number of the
// gadget range, Enum_Font past every font
// number (260 + n) and "Font_" name, each Enum_<kind> past the suffixes of
// the gadget names with its prefix. A consistent project keeps its values.
void RaiseCountersAfterLoad();
