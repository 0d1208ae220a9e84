#include "platform/scintilla.h"

#include <gtk/gtk.h>

#include <Scintilla.h>
#include <ScintillaWidget.h>

#include <memory>
#include <string>

#include "platform/gadgets.h"
#include "platform/guistate.h"

namespace pb {
namespace gui {
namespace {

class ScintillaImpl : public Gadget {
 public:
  ScintillaCallback callback = nullptr;
  sptr_t send(unsigned int message, uptr_t w, sptr_t l) { return scintilla_send_message(SCINTILLA(id), message, w, l); }
  std::string text() override {
    sptr_t length = send(SCI_GETLENGTH, 0, 0);
    std::string t(static_cast<size_t>(length) + 1, '\0');
    send(SCI_GETTEXT, static_cast<uptr_t>(length + 1), reinterpret_cast<sptr_t>(t.data()));
    t.resize(static_cast<size_t>(length));
    return t;
  }
  void setText(const std::string& t) override { send(SCI_SETTEXT, 0, reinterpret_cast<sptr_t>(t.c_str())); }
  void applyFont(const PangoFontDescription*) override {}  // styles are set by messages
};

// Scintilla takes the mouse only through presses on its own window: when
// its text area asks for presses itself (as the gadget wiring makes every
// part of a gadget do), clicks no longer place the caret, select or reach
// the margins. The presses are left to the editor's window, where the
// gadget still sees them (a right click posts its event there).
constexpr int kPressMasks = GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK;

void leavePressesToEditor(GtkWidget* textArea) {
  if (textArea->window)
    gdk_window_set_events(textArea->window,
                          static_cast<GdkEventMask>(gdk_window_get_events(textArea->window) & ~kPressMasks));
  else
    gtk_widget_set_events(textArea, gtk_widget_get_events(textArea) & ~kPressMasks);
}

// Its window is made (with the wired mask) when it is realized.
void onTextAreaRealized(GtkWidget* textArea, gpointer) { leavePressesToEditor(textArea); }

void guardTextArea(GtkWidget* child, gpointer) {
  if (!GTK_IS_DRAWING_AREA(child)) return;
  leavePressesToEditor(child);
  g_signal_connect_after(child, "realize", G_CALLBACK(onTextAreaRealized), nullptr);
}

void onNotify(GtkWidget*, gint, SCNotification* notification, gpointer data) {
  auto* g = dynamic_cast<ScintillaImpl*>(FindGadget(DataNumber(data)));
  if (g && g->callback) g->callback(g->number, notification);
}

}  // namespace
}  // namespace gui

int64_t InitScintilla() { return 1; }

int64_t ScintillaGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height,
                        ScintillaCallback callback) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  auto g = std::make_unique<gui::ScintillaImpl>();
  g->type = PB_GadgetType_Scintilla;
  g->callback = callback;
  g->postsRightClick = true;
  g->outer = scintilla_new();
  g->id = g->outer;
  scintilla_set_id(SCINTILLA(g->outer), static_cast<uptr_t>(p.number));
  g_signal_connect(g->outer, SCINTILLA_NOTIFY, G_CALLBACK(gui::onNotify), gui::NumberData(p.number));
  GtkWidget* editor = g->outer;
  const int64_t result = gui::PlaceGadget(p, std::move(g), x, y, width, height);
  if (result) gtk_container_forall(GTK_CONTAINER(editor), gui::guardTextArea, nullptr);
  return result;
}

intptr_t ScintillaSendMessage(int64_t gadget, int64_t message, intptr_t param, intptr_t lparam) {
  auto* g = dynamic_cast<gui::ScintillaImpl*>(gui::FindGadget(gadget));
  if (!g) return 0;
  return g->send(static_cast<unsigned int>(message), static_cast<uptr_t>(param), static_cast<sptr_t>(lparam));
}

}  // namespace pb
