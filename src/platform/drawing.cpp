/*
 * Draws boxes, points and text with cairo on an image or a canvas gadget, one output at a time. An
 * output handle packs its kind into the high bits and the number below. StartDrawing decodes it
 * into the single shared Drawing state that every drawing command reads and StopDrawing tears
 * down. An image is copied into a cairo surface of its own and written back into its pixbuf at
 * StopDrawing. A canvas surface is drawn on directly, and the canvas is told it changed. Text goes
 * through Pango layouts in the chosen font or the toolkit's.
 */
#include "platform/drawing.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/guistate.h"
#include "platform/images.h"

namespace pb {
namespace {

// Output handles carry their kind in the high bits and the number below.
constexpr int64_t kImageOutput = int64_t{1} << 60;
// Image 5 gives (1 << 60) | 5 and canvas 5 gives (2 << 60) | 5; kNumberMask keeps the low 60 bits.
constexpr int64_t kCanvasOutput = int64_t{2} << 60;
constexpr int64_t kNumberMask = (int64_t{1} << 60) - 1;

struct Drawing {
  cairo_t* cr = nullptr;
  cairo_surface_t* surface = nullptr;  // ours for an image, the canvas's otherwise
  GdkPixbuf* pixbuf = nullptr;         // the image drawn on
  int64_t canvas = -1;
  int64_t front = 0x000000;
  int64_t back = 0xFFFFFF;
  int64_t mode = PB_2DDrawing_Default;
  PangoFontDescription* font = nullptr;  // our copy
};

// The one output being drawn on; cr is null outside StartDrawing and StopDrawing.
Drawing state;

void setColor(cairo_t* cr, int64_t color) {
  // Colours are 0xBBGGRR: 0x0000FF gives red 1.0, green 0, blue 0.
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

// Pixbufs hold straight RGB(A) bytes, cairo premultiplied native ARGB words.
cairo_surface_t* surfaceFromPixbuf(GdkPixbuf* p) {
  // Copies pixel by pixel, premultiplying each channel by alpha and packing it into a native
  // 32-bit word; a 3-channel pixbuf counts as opaque.
  int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
  int n = gdk_pixbuf_get_n_channels(p), stride = gdk_pixbuf_get_rowstride(p);
  const guchar* src = gdk_pixbuf_get_pixels(p);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int dstride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const guchar* px = src + y * stride + x * n;
      guint32 a = n == 4 ? px[3] : 255;
      // E.g. alpha 128 and red 255 store red 255 * 128 / 255 = 128.
      guint32 r = px[0] * a / 255, g = px[1] * a / 255, b = px[2] * a / 255;
      guint32 word = (a << 24) | (r << 16) | (g << 8) | b;
      std::memcpy(dst + y * dstride + x * 4, &word, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// The inverse copy into the same-sized pixbuf; the flush makes pending cairo drawing visible in
// the data.
void surfaceToPixbuf(cairo_surface_t* s, GdkPixbuf* p) {
  cairo_surface_flush(s);
  int w = gdk_pixbuf_get_width(p), h = gdk_pixbuf_get_height(p);
  int n = gdk_pixbuf_get_n_channels(p), stride = gdk_pixbuf_get_rowstride(p);
  guchar* dst = gdk_pixbuf_get_pixels(p);
  const unsigned char* src = cairo_image_surface_get_data(s);
  int sstride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      guint32 word;
      std::memcpy(&word, src + y * sstride + x * 4, 4);
      guint32 a = word >> 24;
      // Undoes the premultiplication, clamped to 255: red 128 at alpha 128 gives 128 * 255 / 128 =
      // 255; fully transparent pixels get 0.
      auto unmul = [a](guint32 c) { return a ? static_cast<guchar>(std::min<guint32>(c * 255 / a, 255)) : 0; };
      guchar* px = dst + y * stride + x * n;
      px[0] = unmul((word >> 16) & 0xFF);
      px[1] = unmul((word >> 8) & 0xFF);
      px[2] = unmul(word & 0xFF);
      if (n == 4) px[3] = static_cast<guchar>(a);
    }
  }
}

const PangoFontDescription* currentFont() {
  if (state.font) return state.font;
  // The toolkit's default font, or "Sans 10" without GTK, copied once and kept for all later
  // calls.
  static PangoFontDescription* fallback = nullptr;
  if (!fallback) {
    GtkStyle* style = gui::EnsureGtk() ? gtk_widget_get_default_style() : nullptr;
    fallback = style && style->font_desc ? pango_font_description_copy(style->font_desc)
                                         : pango_font_description_from_string("Sans 10");
  }
  return fallback;
}

// A layout for measuring or drawing; a scratch surface serves outside
// StartDrawing.
PangoLayout* layoutFor(const std::string& text, cairo_t*& scratch) {
  cairo_t* cr = state.cr;
  scratch = nullptr;
  if (!cr) {
    // A 1x1 surface shared by every measurement; each call gets its own context, which the caller
    // destroys.
    static cairo_surface_t* tiny = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    scratch = cairo_create(tiny);
    cr = scratch;
  }
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_font_description(layout, currentFont());
  std::string t = gui::ToUtf8(text);
  pango_layout_set_text(layout, t.c_str(), static_cast<int>(t.size()));
  return layout;
}

void textSize(const std::string& text, int& w, int& h) {
  cairo_t* scratch;
  PangoLayout* layout = layoutFor(text, scratch);
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  if (scratch) cairo_destroy(scratch);
}

}  // namespace

// Unknown or negative image numbers give 0, so StartDrawing refuses them.
int64_t ImageOutput(int64_t image) { return IsImage(image) && image >= 0 ? kImageOutput | (image & kNumberMask) : 0; }

int64_t CanvasOutput(int64_t gadget) {
  return gui::CanvasSurface(gadget) && gadget >= 0 ? kCanvasOutput | (gadget & kNumberMask) : 0;
}

int64_t StartDrawing(int64_t output) {
  // Ends any drawing in progress, so its image is written back before the new output takes the
  // state.
  StopDrawing();
  int64_t number = output & kNumberMask;
  // The kind is compared on the high bits only; any other value, including 0, draws nothing.
  if ((output & ~kNumberMask) == kImageOutput) {
    GdkPixbuf* p = ImageID(number);
    if (!p) return 0;
    // The pixbuf is referenced so it stays valid until StopDrawing copies the surface back into
    // it.
    state.pixbuf = GDK_PIXBUF(g_object_ref(p));
    state.surface = surfaceFromPixbuf(p);
  } else if ((output & ~kNumberMask) == kCanvasOutput) {
    cairo_surface_t* s = gui::CanvasSurface(number);
    if (!s) return 0;
    state.surface = cairo_surface_reference(s);
    state.canvas = number;
  } else {
    return 0;
  }
  state.cr = cairo_create(state.surface);
  return 1;
}

void StopDrawing() {
  if (!state.cr) return;
  // The context is destroyed before the copy-back, so all its drawing is in the surface.
  cairo_destroy(state.cr);
  state.cr = nullptr;
  if (state.pixbuf) {
    surfaceToPixbuf(state.surface, state.pixbuf);
    g_object_unref(state.pixbuf);
    state.pixbuf = nullptr;
  }
  cairo_surface_destroy(state.surface);
  state.surface = nullptr;
  // A canvas is told of the change only after its context is gone.
  if (state.canvas >= 0) gui::CanvasChanged(state.canvas);
  state.canvas = -1;
}

void FrontColor(int64_t color) { state.front = color; }
void BackColor(int64_t color) { state.back = color; }
void DrawingMode(int64_t mode) { state.mode = mode; }

void DrawingFont(PangoFontDescription* font) {
  if (state.font) pango_font_description_free(state.font);
  state.font = nullptr;
  // nullptr and -1 both select the toolkit's font, and so does a pointer IsFontID rejects; an
  // accepted font is copied, so the caller keeps its own.
  if (font && font != reinterpret_cast<PangoFontDescription*>(-1) && IsFontID(font))
    state.font = pango_font_description_copy(font);
}

void Box(int64_t x, int64_t y, int64_t width, int64_t height, int64_t color) {
  if (!state.cr) return;
  // A negative colour means FrontColor's; the same rule holds for DrawText's colours.
  setColor(state.cr, color < 0 ? state.front : color);
  cairo_rectangle(state.cr, static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                  static_cast<double>(height));
  cairo_fill(state.cr);
}

void Plot(int64_t x, int64_t y, int64_t color) { Box(x, y, 1, 1, color); }

int64_t DrawText(int64_t x, int64_t y, const std::string& text, int64_t frontColor, int64_t backColor) {
  // Outside StartDrawing nothing is drawn and x comes back unchanged.
  if (!state.cr) return x;
  cairo_t* scratch;
  PangoLayout* layout = layoutFor(text, scratch);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  // Default mode first fills the text's pixel box with the back colour; transparent mode leaves
  // what is under it.
  if (state.mode == PB_2DDrawing_Default) {
    setColor(state.cr, backColor < 0 ? state.back : backColor);
    cairo_rectangle(state.cr, static_cast<double>(x), static_cast<double>(y), w, h);
    cairo_fill(state.cr);
  }
  setColor(state.cr, frontColor < 0 ? state.front : frontColor);
  cairo_move_to(state.cr, static_cast<double>(x), static_cast<double>(y));
  pango_cairo_show_layout(state.cr, layout);
  g_object_unref(layout);
  // E.g. text 40 pixels wide drawn at x 10 returns 50, where the next text can follow.
  return x + w;
}

int64_t TextWidth(const std::string& text) {
  int w, h;
  textSize(text, w, h);
  return w;
}

int64_t TextHeight(const std::string& text) {
  int w, h;
  // An empty text is measured as "Xg", so it still reports a full line height.
  textSize(text.empty() ? std::string("Xg") : text, w, h);
  return h;
}

}  // namespace pb
