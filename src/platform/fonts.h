// Numbered fonts through Pango. Needs no display, so the project model can
// tell loaded fonts without one.
#pragma once

#include <cstdint>
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

namespace pb {

enum { PB_Font_Bold = 1, PB_Font_Italic = 2 };

// A font of the family `name` (double quotes around it are removed) in
// `size` points. Pango falls back to another family when the named one is
// not installed, so an unknown family still gives a font; only an empty or
// blank name, or a size below 1 or above Pango's range (about two million
// points), fails. Returns the chosen number for PB_Any, else the font's
// FontID (never 0, also for font number 0); 0 on failure.
int64_t LoadFont(int64_t number, const std::string& name, int64_t size, int flags = 0);
int64_t IsFont(int64_t number);
// The font's description (owned by the layer), 0 for an unknown number.
PangoFontDescription* FontID(int64_t number);
void FreeFont(int64_t number);
// Whether the description is the FontID of a font that is still loaded.
bool IsFontID(const PangoFontDescription* font);

}  // namespace pb
