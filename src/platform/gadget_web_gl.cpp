// The OpenGL view (GLX); the web view is in gadget_web.cpp.
#include <gtk/gtk.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>

#include <memory>
#include <string>

#include "platform/gadgets.h"
#include "platform/guistate.h"

namespace pb {
namespace gui {
namespace {

// --- OpenGL view --------------------------------------------------------------

class OpenGLImpl : public Gadget {
 public:
  // The visual chosen at creation; the gadget owns it and frees it with XFree when destroyed.
  XVisualInfo* visual = nullptr;
  // Null until the widget is realized and again after release, and the expose handler draws
  // nothing while it is null.
  GLXContext context = nullptr;
  ~OpenGLImpl() override {
    if (visual) XFree(visual);
  }
  void release() override {
    // Looks the display up through id, so the widget must still exist when this runs.
    if (context) glXDestroyContext(GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(id)), context);
    context = nullptr;
  }
  bool hasNativeWindow() const override { return true; }  // GLX draws into its X window
};

void onGLRealize(GtkWidget* w, gpointer data) {
  auto* g = dynamic_cast<OpenGLImpl*>(FindGadget(DataNumber(data)));
  // A realize after the first keeps the context already made.
  if (!g || g->context) return;
  // No share context, and direct rendering is requested.
  g->context = glXCreateContext(GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(w)), g->visual, nullptr, True);
}

gboolean onGLExpose(GtkWidget* w, GdkEventExpose*, gpointer data) {
  auto* g = dynamic_cast<OpenGLImpl*>(FindGadget(DataNumber(data)));
  if (!g || !g->context || !w->window) return FALSE;
  Display* dpy = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(w));
  // When the context can't be bound to this window, FALSE lets other expose handlers run.
  if (!glXMakeCurrent(dpy, GDK_WINDOW_XID(w->window), g->context)) return FALSE;
  // The viewport is reset from the current allocation on every expose, so a resize takes effect at
  // the next redraw.
  glViewport(0, 0, w->allocation.width, w->allocation.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glXSwapBuffers(dpy, GDK_WINDOW_XID(w->window));
  // Unbinds the context so it is not left current between exposes.
  glXMakeCurrent(dpy, None, nullptr);
  return TRUE;
}

XVisualInfo* chooseGLVisual(GdkScreen* screen) {
  Display* dpy = GDK_SCREEN_XDISPLAY(screen);
  int errorBase, eventBase;
  // Without the GLX extension no visual is chosen, and creation fails.
  if (!glXQueryExtension(dpy, &errorBase, &eventBase)) return nullptr;
  // Double-buffered RGBA with at least one bit per colour and a 16-bit depth buffer, which the
  // depth clear in the expose handler relies on.
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1,   GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE,
                      1,        GLX_DEPTH_SIZE,   16,           None};
  return glXChooseVisual(dpy, GDK_SCREEN_XNUMBER(screen), attributes);
}

}  // namespace
}  // namespace gui

int64_t OpenGLGadget(int64_t number, int64_t x, int64_t y, int64_t width, int64_t height, int64_t flags) {
  gui::QuietEvents quiet;
  auto p = gui::BeginGadget(number);
  if (!p.ok) return 0;
  GdkScreen* screen = gdk_screen_get_default();
  XVisualInfo* visual = screen ? gui::chooseGLVisual(screen) : nullptr;
  // The GDK visual with the same id gives the widget a colormap that matches the GLX visual.
  GdkVisual* gdkVisual = visual ? gdk_x11_screen_lookup_visual(screen, visual->visualid) : nullptr;
  if (!gdkVisual) {
    if (visual) XFree(visual);
    return 0;
  }
  auto g = std::make_unique<gui::OpenGLImpl>();
  g->type = PB_GadgetType_OpenGL;
  g->flags = flags;
  g->visual = visual;
  g->postsClicks = true;
  g->outer = gtk_drawing_area_new();
  g->id = g->outer;
  // GL draws on the window itself; GTK must neither double-buffer nor clear it.
  gtk_widget_set_double_buffered(g->outer, FALSE);
  // The widget keeps its own reference to the colormap, so this one is dropped right after.
  GdkColormap* colormap = gdk_colormap_new(gdkVisual, FALSE);
  gtk_widget_set_colormap(g->outer, colormap);
  g_object_unref(colormap);
  if (flags & PB_OpenGL_Keyboard) GTK_WIDGET_SET_FLAGS(g->outer, GTK_CAN_FOCUS);
  // Connected after the default handler so the widget's X window exists when the context is made.
  g_signal_connect_after(g->outer, "realize", G_CALLBACK(gui::onGLRealize), gui::NumberData(p.number));
  g_signal_connect(g->outer, "expose-event", G_CALLBACK(gui::onGLExpose), gui::NumberData(p.number));
  return gui::PlaceGadget(p, std::move(g), x, y, width, height);
}

}  // namespace pb
