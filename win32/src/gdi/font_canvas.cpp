// The font of message boxes in the browser, which has no FreeType: the page's own DejaVu Sans
// (or its sans-serif font) at the size of an 8-point dialog font, drawn by a canvas and made
// two-coloured, as Windows draws it without smoothing. Each character is drawn on its own at
// a whole-pixel advance, as FreeType's glyphs are, so that a text is as wide as its parts.
#include <emscripten.h>

#include <array>
#include <string>
#include <vector>

#include "base/code_page_1252.h"
#include "draw.h"
#include "font.h"
#include "palette.h"

// The text's width in pixels.
EM_JS(int, canvasTextWidth, (const char* utf8, int bold), {
  const context = Module.channelsTextContext(bold);
  return Math.round(context.measureText(UTF8ToString(utf8)).width);
});

// Draws the text at (0, ascent) on a width x height mask, one byte a pixel: 1 where the text
// covers at least half the pixel.
EM_JS(void, canvasTextMask,
      (const char* utf8, int bold, int ascent, uint8_t* mask, int width, int height), {
        const context = Module.channelsTextContext(bold);
        context.canvas.width = width;
        context.canvas.height = height;
        const fresh = Module.channelsTextContext(bold);  // resizing resets the context's state
        fresh.fillStyle = "#000";
        fresh.fillText(UTF8ToString(utf8), 0, ascent);
        const alpha = fresh.getImageData(0, 0, width, height).data;
        for (let i = 0; i < width * height; ++i) HEAPU8[mask + i] = alpha[4 * i + 3] >= 128 ? 1 : 0;
      });

namespace win32 {
namespace {

const int kPixelSize = 11;  // 8 points at 96 dots per inch

}  // namespace

struct Font::Face {
  int advance(char c) {
    int& known = advances[static_cast<uint8_t>(c)];
    if (known < 0)
      known = canvasTextWidth(base::codePage1252ToUtf8(std::string(1, c)).c_str(), bold);
    return known;
  }

  bool bold;
  std::array<int, 256> advances;  // by code page 1252 byte; -1 until measured
};

Font::Font(const char* file)
    : face_(std::make_unique<Face>(Face{std::string(file).find("Bold") != std::string::npos, {}})) {
  face_->advances.fill(-1);
  ascent_ = kPixelSize;
  lineHeight_ = kPixelSize + 2;
}

Font::~Font() = default;

int Font::width(const std::string& ansi) const {
  int width = 0;
  for (char c : ansi) width += face_->advance(c);
  return width;
}

void Font::draw(const DeviceContext& dc, int x, int y, const std::string& ansi, Rgb color) const {
  const uint32_t device = deviceColor(dc, color);
  std::vector<uint8_t> mask;
  int pen = x;
  for (char c : ansi) {
    const int advance = face_->advance(c);
    // A glyph may reach a little past its advance (an italic's overhang, a wide 'W').
    const int width = advance + 2;
    mask.assign(static_cast<size_t>(width) * lineHeight_, 0);
    canvasTextMask(base::codePage1252ToUtf8(std::string(1, c)).c_str(), face_->bold, ascent_,
                   mask.data(), width, lineHeight_);
    for (int row = 0; row < lineHeight_; ++row) {
      for (int col = 0; col < width; ++col) {
        if (mask[static_cast<size_t>(row) * width + col]) {
          putContextPixel(dc, pen + col, y + row, device);
        }
      }
    }
    pen += advance;
  }
}

}  // namespace win32
