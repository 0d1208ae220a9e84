#include "platform/fonts.h"

#include <pango/pangocairo.h>

#include <memory>

#include "platform/objects.h"

namespace pb {
namespace {

struct Font {
  PangoFontDescription* desc = nullptr;
  ~Font() {
    if (desc) pango_font_description_free(desc);
  }
};

NumberedObjects<Font>& fonts() {
  static NumberedObjects<Font> all;
  return all;
}

std::string unquote(const std::string& name) {
  std::string s = name;
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

// Whether Pango can give a real font for the description. The default
// cairo font map works without a display (fontconfig only).
bool loadable(const PangoFontDescription* desc) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* ctx = pango_font_map_create_context(map);
  PangoFont* font = pango_font_map_load_font(map, ctx, desc);
  bool ok = font != nullptr;
  if (font) g_object_unref(font);
  g_object_unref(ctx);
  return ok;
}

}  // namespace

int64_t LoadFont(int64_t number, const std::string& name, int64_t size, int flags) {
  // The old font of this number goes first, even when the new one fails.
  if (number != PB_Any) fonts().free(number);
  std::string family = unquote(name);
  // A name of blanks names no family, though Pango would fall back from it
  // too. Pango takes the size in 1/1024 points as an int; a larger size
  // (from a hand-edited project, say) would wrap to a negative one.
  if (family.find_first_not_of(" \t") == std::string::npos) return 0;
  if (size < 1 || size > G_MAXINT / PANGO_SCALE) return 0;
  auto font = std::make_unique<Font>();
  font->desc = pango_font_description_new();
  pango_font_description_set_family(font->desc, family.c_str());
  pango_font_description_set_size(font->desc, static_cast<gint>(size * PANGO_SCALE));
  pango_font_description_set_weight(font->desc, (flags & PB_Font_Bold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font->desc, (flags & PB_Font_Italic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  if (!loadable(font->desc)) return 0;
  PangoFontDescription* id = font->desc;
  const int64_t stored = fonts().put(number, std::move(font));
  // With the caller's own number the result is the font's id, so that a
  // font numbered 0 does not read as a failure.
  return number == PB_Any ? stored : reinterpret_cast<int64_t>(id);
}

int64_t IsFont(int64_t number) { return fonts().exists(number) ? 1 : 0; }

PangoFontDescription* FontID(int64_t number) {
  Font* f = fonts().find(number);
  return f ? f->desc : nullptr;
}

void FreeFont(int64_t number) { fonts().free(number); }

bool IsFontID(const PangoFontDescription* font) {
  if (!font) return false;
  bool found = false;
  fonts().forEach([&](int64_t, Font& f) { found = found || f.desc == font; });
  return found;
}

}  // namespace pb
