// The live design: every form, gadget, item and column record of the project
// as a real window, gadget, item or column on a design form, with its menu,
// toolbar and status bar; and the editing commands that make and remove
// records and keep the live design in step.
//
// The live objects take their records' numbers (forms are windows 100 and
// up, gadgets 300 and up). Records are the truth: the design is thrown away
// and built again from them whenever that is simpler than changing it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/records.h"
#include "model/gadgetkinds.h"
#include "model/model.h"

typedef struct _GtkWidget GtkWidget;
typedef union _GdkEvent GdkEvent;
typedef struct _GdkPixbuf GdkPixbuf;
typedef void* gpointer;
typedef int gboolean;

// --- hand-over globals ----------------------------------------------------------

// Item and column records that the list gadget made next must show: how many
// and the index in DesignObjects of the first (the others follow it).
// Set by RecreateGadget, consumed by CreateDesignObject; 0 at rest.
extern int64_t PendingItemCount, PendingItemIndex;
// A splitter child whose edited values wait to be taken into its splitter
// record (0 = none), and those values: "#" + name, text, image file, flags.
// Set by the property panel and the Gadget Selector; the next splitter made
// takes them when its child number matches and clears them in every case.
extern int64_t PendingChild1, PendingChild2;
extern std::string PendingChild1Name, PendingChild1Text, PendingChild1ImageFile;
extern std::string PendingChild2Name, PendingChild2Text, PendingChild2ImageFile;
extern int64_t PendingChild1Flags, PendingChild2Flags;
// Gadget types of the two children of the splitter being made again (from
// its live children); 0 = take the existing gadgets. Cleared at the start
// of every RefreshAll and after each use.
extern int64_t SplitterChildType1, SplitterChildType2;
// The two children of the splitter made last.
extern int64_t LastSplitterChild1, LastSplitterChild2;
// -1 when RefreshAll is not re-creating a container's children (0 before
// the first RefreshAll).
extern int64_t RefreshContainer;
// Kept at 0: the mouse tracking and the drops close every gadget list they
// open before they return, so no list is left open for a later gadget.
extern int64_t GadgetListOpen;

// The address every web gadget on a design form shows.
extern const char* const kWebHomePage;

// --- live objects -------------------------------------------------------------------

// Makes the live window, gadget, item or column of one record in the current
// gadget list (forms open their own window) and connects DesignWidgetEvent.
// Sets Handle (0 when nothing was made). Ends by dropping the queued events,
// except inside a rebuild, which drops them once at its end.
int64_t CreateDesignObject(DesignObject* object);
// Brings the live gadget or column of an edited record up to the fields it
// takes without being made again: a gadget's live attributes as its kind's
// row lists them (range, inner size and step, first column width, divider),
// a column's width. Does nothing without a live gadget.
void RefreshLiveAttributes(const DesignObject& record);
// A live object shows at most this many characters of each of its texts
// (caption, title, items, tooltip); the record and the generated code keep
// the whole text. The toolkit lays out every character a label holds, so a
// caption of millions would cost gigabytes and minutes.
constexpr int64_t kLiveTextChars = 4096;
// Connects a GTK signal by name.
int64_t SignalConnect(GtkWidget* widget, const char* signal, void (*callback)(), gpointer data);
// Shows an image as the background of a form's gadget area.
int64_t SetWindowBackgroundImage(GtkWidget* window, GdkPixbuf* image);

// Closes every design form and builds them all again from the records, with
// their menus, toolbars and status bars; keeps the selection. A record whose
// parent is not found is skipped (reported once per rebuild on stderr).
int64_t RefreshAll();
// Frees the live gadget of one record and makes it again inside its parent;
// a list gadget gets its item and column records back wherever it stands.
int64_t RecreateGadget(DesignObject* object);
// The live menu, toolbar or status bar of a form window from its entries.
int64_t CreateDesignMenu(int64_t window);
int64_t CreateDesignToolBar(int64_t window);
int64_t CreateDesignStatusBar(int64_t window);
// The "event" signal handler of every design window and gadget: a button
// press selects the record; a check box, option or toggle button takes no
// click (its state stays as the record makes it). Ignores everything while
// a rebuild runs.
gboolean DesignWidgetEvent(GtkWidget* widget, GdkEvent* event, gpointer object);
// Whether a rebuild (RefreshAll, RecreateGadget, a creation) is running.
bool DesignRebuildRunning();
// The design forms listen to the selection: the form of the record chosen
// (SelectRecord, or a new record its command selected) becomes CurrentForm.
// Installing again replaces the listener.
void InstallDesignForms();

// While one lives (around one command of the user), each image that cannot
// be loaded is reported once, however often the command rebuilds the
// design: Refresh All twice must not show every box twice.
class OneImageReportPerCommand {
 public:
  OneImageReportPerCommand();
  ~OneImageReportPerCommand();
  OneImageReportPerCommand(const OneImageReportPerCommand&) = delete;
  OneImageReportPerCommand& operator=(const OneImageReportPerCommand&) = delete;
};

// --- editing commands ------------------------------------------------------------------

// Closes the design forms, resets the counters, empties every project list
// and makes Form_100 at 380, 100, 600 x 440.
int64_t NewProject();
// A new form (Form_101, ...) at 430, 150, 600 x 440, selected.
int64_t AddNewForm();
// Builds the menus, toolbars and status bars of every form (each list only
// when it has entries), with CurrentForm set to each form in turn; then
// gives every form its record's inner size again, as bars that grew with
// their buttons took room from the gadget area.
void BuildAllDesignBars();
// Steps 11 to 13 of loading a project: closes the windows from 100 up,
// RefreshAll, then the bars of every form. The program's load hides the
// builder windows before it calls this.
int64_t RebuildAfterLoad();
// A new gadget of `kind` in `parent` (form, container, scroll area or panel;
// the caller has set the template's Level, and on a panel its Position, and
// opened the parent's gadget list), centred on x, y in the parent's
// coordinates. Selects it; removes the record again when no live gadget
// could be made. Returns the new record or nullptr.
DesignObject* CreateGadgetFromType(DesignObject* parent, GadgetKind* kind, int64_t x, int64_t y);
// Adds an item, tab or column to a ComboBox, ListView, Tree, Panel or
// ListIcon: the record and the live one.
int64_t AddGadgetItemRecord(DesignObject* gadget);
// Removes the child listed at `item` by the property panel (a panel tab
// after its question, with the gadgets on it; a column; an item).
int64_t DeletePanelTab(DesignObject* gadget, int64_t item);
// Removes the selection with everything inside it (and the splitters that
// used it as a child; for a form its bars), then RefreshAll.
int64_t DeleteSelectedObject();
