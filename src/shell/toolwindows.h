// The designer's fixed windows that are no editors of their own: the main
// window 0 with its toolbar and project line, the main menu, the toolbox
// window 4, the object-tree window 6, the "Update Form" canvas button of the
// property panel, the About window and the window icon.
#pragma once

#include <cstdint>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;

// Next gadget number of the toolbox while window 4 is built.
extern int64_t ToolboxNextId;

// Window 0, 350 x 80 at (0, 0), titled "Velmora", with its icon, toolbar 2
// and the project line. 1 when the window was opened, else 0.
int64_t OpenMainWindow();
// Sets the main toolbar's tooltips from the current texts.
void SetMainToolBarTips();
// (Re)builds menu 72 on window 0 with the current texts and its icons.
void CreateMainMenu();
// Window 4 ("Gadgets"): one image gadget per gadget kind, 160 up, whose
// gadget data is the index of its GadgetKind and whose tooltip is the
// kind's command.
void OpenGadgetsWindow(int64_t parent);
// Window 6 ("Viewer") with tree gadget 156, which takes the object tree's
// own private drags.
void OpenObjectTreeWindow(int64_t parent);
// Sets an image as a toolkit window's icon.
void AddWindowIcon(GtkWidget* window, GdkPixbuf* image);
// Decodes one of the designer's own embedded icons under an image number;
// its ImageID, or nullptr when the icon is missing.
GdkPixbuf* CatchShellIcon(int64_t image, const std::string& name);

// The About window, built, run and closed in steps so that a test can look
// at it.
struct AboutWindow {
  int64_t Window = 0;
  int64_t Editor = 0;
  int64_t Ok = 0;

  // Opens it over window `parent`; false when it cannot be opened.
  bool Open(int64_t parent);
  // Disables `parent`, drops every event until OK or the close box, then
  // closes the window and enables `parent` again.
  void Run(int64_t parent);
};
// The About text: program name, texts 129 to 137, the credit and build lines.
std::string AboutText();
// Shows the About window modally over `parent`.
void OpenAboutWindow(int64_t parent);
