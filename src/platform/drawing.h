// Drawing on images and canvas gadgets.
//
// StartDrawing takes an output (ImageOutput, CanvasOutput); the drawing
// commands act on it until StopDrawing. Colours are 0xBBGGRR. Drawing on an
// image changes the image in place, so gadgets that show it show the
// change when they are redrawn.
#pragma once

#include <cstdint>
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

namespace pb {

constexpr int64_t PB_2DDrawing_Default = 0;      // text with its background box
constexpr int64_t PB_2DDrawing_Transparent = 1;  // text without background

// Outputs; 0 for an unknown image or a gadget that is no canvas.
int64_t ImageOutput(int64_t image);
int64_t CanvasOutput(int64_t gadget);

// Nonzero when drawing could start.
int64_t StartDrawing(int64_t output);
void StopDrawing();

// R + G * 256 + B * 65536.
constexpr int64_t RGB(int64_t r, int64_t g, int64_t b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int64_t Red(int64_t color) { return color & 0xFF; }
constexpr int64_t Green(int64_t color) { return (color >> 8) & 0xFF; }
constexpr int64_t Blue(int64_t color) { return (color >> 16) & 0xFF; }

// Colours used where a command is given none (black and white at first).
void FrontColor(int64_t color);
void BackColor(int64_t color);
void DrawingMode(int64_t mode);
// Font for DrawText, TextWidth and TextHeight; nullptr for the toolkit's.
void DrawingFont(PangoFontDescription* font);

void Box(int64_t x, int64_t y, int64_t width, int64_t height, int64_t color = -1);
void Plot(int64_t x, int64_t y, int64_t color = -1);
// Returns the x after the text.
int64_t DrawText(int64_t x, int64_t y, const std::string& text, int64_t frontColor = -1, int64_t backColor = -1);
// Size of a text in the drawing font, also outside StartDrawing.
int64_t TextWidth(const std::string& text);
int64_t TextHeight(const std::string& text);

}  // namespace pb
