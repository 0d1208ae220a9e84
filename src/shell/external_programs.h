// The programs the designer starts beside itself: the help viewer, a colour
// picker and the PureBasic IDE. When each is started, tested and stopped,
// and the two handles kept for them.
//
// Headless: the message boxes, the system colour requester and the drag of
// a picked colour go through Parts(), which the GUI shell fills at start-up
// (and a test fills with its own).
#pragma once

#include <cstdint>
#include <string>

// 0: no help viewer known; else the handle of the one started last (it may
// have ended since).
extern int64_t HelpProgram;

// States of ColorPickerProgram besides a program handle.
enum : int64_t {
  PickerNotTried = 0,        // also after the Settings window wrote the preferences
  PickerUseRequester = -1,   // no picker program: the system colour requester serves
  PickerRequesterUsed = -2,  // the requester served last; focus on a colour field starts nothing
};
extern int64_t ColorPickerProgram;

// The colour chosen last in the system colour requester: "#RRGGBB".
extern std::string PickedColor;

// --- help viewer -----------------------------------------------------------------
// "VelmoraHelp" from DesignerDirectory, unless the one started last still
// runs (then nothing happens). Reports a viewer that cannot be started.
void StartHelpViewer();
// Kills a known viewer, releases its handle and forgets it (Load Project).
void StopHelpViewer();
// Forgets the handle of a viewer that has ended by itself (an activate
// event); the handle is not released.
void ForgetEndedHelpViewer();

// --- colour picker ---------------------------------------------------------------
// The six colour fields of the property panel; 139 is the base colour.
bool IsColorField(int64_t gadget);
// Focus on a colour field while an object is selected: the picker program
// (started again when the one started last has ended), or the system
// colour requester once no picker can be used. True when the
// property panel goes back to its first tab: the requester served the base
// colour, whose field would otherwise open it again.
bool StartColorPicker(int64_t gadget);
// The ColorPicker item of the main menu.
void ColorPickerFromMenu();
// A colour from the system requester into PickedColor, offered as a drag.
// False when the requester was cancelled: then nothing is dragged and
// PickedColor stays.
bool PickColorFromRequester();
// "#" + six upper-case hexadecimal digits, red first, of a 0xBBGGRR colour.
std::string PickedColorText(int64_t color);
// Kills a picker started by the designer and releases its handle.
void StopColorPicker();
// The colour picker's step at the end of every property-panel change: on
// the Colours tab, once the system colour requester serves, the requester
// opens and the panel is to go back to its first tab (true); on another tab
// a colour picker program that still runs is stopped.
bool ColourTabStep(bool coloursTabShown);
// After the Settings window wrote the preferences: a running picker is
// stopped and the next colour field starts afresh (so a new picker path
// takes effect).
void ResetColorPicker();

// --- PureBasic IDE -----------------------------------------------------------------
// Starts PureBasicDirectory + "purebasic" with the code viewer's copy (or,
// without one, the code file) as its one argument, in ProgramDirectory, and
// waits until it ends. Reports a missing code file (text 195) and an IDE
// that cannot be started (text 196). True when the IDE ran.
bool StartPureBasicIde(const std::string& codeFile, const std::string& viewerFile);
// The parameter text that passes `file` as one argument, blanks included.
std::string IdeParameter(const std::string& file);
