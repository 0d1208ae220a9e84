// The designer's program entry: start-up in a fixed order, then one main
// event loop that hands every event to its handler until Quit is set.
//
// The shell calls the form editor, the property panel, the object tree, the
// code viewer and the builders through their headers; the events the editor
// handles go by one route table each for gadget and window events.
#pragma once

#include <cstdint>

// The main loop's state. Quit: 0 while the designer runs; 1 ends the main
// loop after the current pass.
extern int64_t Quit;
// The event the main loop took last, and its window, menu or toolbar item,
// gadget and gadget event type.
extern int64_t LastEvent;
extern int64_t LastEventWindow;
extern int64_t LastEventMenu;
extern int64_t LastEventGadget;
extern int64_t LastEventType;

// The views start listening to the project's changes (InstallPropertyPanel)
// and the shell fills Parts() with its services (InstallShellDialogs).
void InstallDesignerParts();

// An editor handler of an event: takes the event's gadget or window.
using EventHandler = int64_t (*)(int64_t object);
// The handler of a gadget event of `type` (given the gadget); nullptr for
// the types the shell takes itself (focus) or drops.
EventHandler GadgetEventHandler(int64_t type);
// The handler of a window event (given its window; a drop on a gadget, the
// gadget); nullptr for the events the shell takes itself (menu, gadget,
// close) or drops.
EventHandler WindowEventHandler(int64_t event);
// A click and a change of a gadget: the Gadget Selector's list reports a
// tick as a change, its buttons as clicks; every other gadget's go on to
// the property panel.
int64_t HandleDesignerGadgetClick(int64_t gadget);
int64_t HandleDesignerGadgetChange(int64_t gadget);

// Starts the toolkit with the process arguments, runs the start-up and the
// main loop. The exit code: 0 when the designer was quit, 1 (with the reason
// on standard error) when there is no display or the main window cannot be
// opened.
int DesignerMain(int argc, char** argv);

// The start-up after the toolkit, from the text table to the default gadget
// font, with DesignerDirectory and DesignerName set. False when the main
// window cannot be opened (nothing is shown then).
bool DesignerStartup();

// Start-up's language step: the catalog named in the preferences file, the
// first-start chooser when there is no such file, the English texts when no
// catalog is chosen or the chosen one cannot be used. True when the chooser
// picked a language (the first start): KeepChosenLanguage then writes it.
bool ChooseStartupLanguage();
// After the preferences are read: a language chosen at the first start
// becomes the Settings window's language and is written to the
// preferences file, so that the next start uses it without asking.
void KeepChosenLanguage();

// Opens the toolbox, properties, object-tree and code-viewer windows and
// places them with the main window at the left screen edge, one below the
// other (the code viewer at the bottom centre).
void PlaceToolWindows();

// One pass of the main loop: waits up to 50 ms for an event, lets the form
// editor track the mouse, renews F1 on the current form, dispatches.
void MainLoopPass();
// Hands the event in LastEvent (and its window, item, gadget and type) to
// its handler; events no handler takes are dropped.
void DispatchEvent();
void DispatchMenuItem(int64_t item);

// Delete (toolbar): with something selected, asks whether to delete it,
// naming the gadget, or the form with the number of its gadgets; Yes
// deletes. With nothing selected nothing happens.
void AskAndDeleteSelection();

// The quit request (Exit, or the close box of the main window): with
// unsaved changes asks "Save Project?". Yes saves under a chosen name and ends the designer only when
// the project was written; No ends it; Cancel (or closing the question)
// changes nothing. Ending stops the colour picker and the help viewer and
// deletes the code viewer's files.
int64_t HandleCloseWindow(int64_t window);

// Image 0: 16 x 16, blue; shown where an image cannot be loaded.
void CreateDefaultImage();
// Font 158 from the preferences, made the default font of new gadgets, when
// "a different font for all gadgets" is on. A font that cannot be loaded
// leaves the toolkit's font.
void LoadDefaultGadgetFont();
// The GUI shell's services in Parts(): message boxes, the colour requester,
// colour drags and the colour picker's step of the property panel.
void InstallShellDialogs();
