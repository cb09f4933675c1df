/*
 * Loads a DejaVu face with FreeType at 11 pixels, then measures and draws code page 1252 text as
 * one-bit glyph bitmaps, pixel by pixel, through putContextPixel. Face owns the FreeType library,
 * and freeing the library frees the face too. When loading fails, face_ stays null. width then
 * counts 6 pixels a character, draw draws nothing, and the line height and ascent keep their
 * defaults of 13 and 11.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "base/code_page_1252.h"
#include "draw.h"
#include "host/report.h"
#include "palette.h"

namespace win32 {
namespace {

const char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";
const int kPixelSize = 11;  // 8 points at 96 dots per inch

}  // namespace

struct Font::Face {
  Face(FT_Library library, FT_Face face) : library(library), face(face) {}
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face() { FT_Done_FreeType(library); }  // the face with it

  FT_Library library;
  FT_Face face;
};

Font::Font(const char* file) {
  std::string path = std::string(kFontFolder) + file;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The three calls run in order and stop at the first failure. Only the library needs freeing,
  // because a face it loaded goes with it.
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
    report("cannot load the font " + path + "; message texts stay blank");
    if (library) FT_Done_FreeType(library);
    return;
  }
  face_ = std::make_unique<Face>(library, face);
  // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels; 704 becomes 11.
  ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
  lineHeight_ = static_cast<int>(face->size->metrics.height >> 6);
}

Font::~Font() = default;

int Font::width(const std::string& ansi) const {
  if (!face_) return static_cast<int>(ansi.size()) * 6;
  const FT_Face face = face_->face;
  int width = 0;
  for (char c : ansi) {
    // A character whose glyph fails to load adds no width, as draw also skips it.
    if (FT_Load_Char(face, base::fromCodePage1252(static_cast<uint8_t>(c)),
                     FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) {
      width += static_cast<int>(face->glyph->advance.x >> 6);
    }
  }
  return width;
}

void Font::draw(const DeviceContext& dc, int x, int y, const std::string& ansi, Rgb color) const {
  if (!face_) return;
  const FT_Face face = face_->face;
  uint32_t device = deviceColor(dc, color);
  int pen = x;
  for (char c : ansi) {
    if (FT_Load_Char(face, base::fromCodePage1252(static_cast<uint8_t>(c)),
                     FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
      continue;
    }
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    int left = pen + glyph->bitmap_left;
    // y + ascent_ is the baseline, and bitmap_top is the glyph's height above it. With ascent 11
    // and bitmap_top 8, the glyph's first row is y + 3.
    int top = y + ascent_ - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        // Monochrome rows hold one bit a pixel, most significant bit first. Column 10 is byte 1
        // under mask 0x80 >> 2 = 0x20.
        if (bits[col / 8] & (0x80 >> (col % 8))) {
          putContextPixel(dc, left + static_cast<int>(col), top + static_cast<int>(row), device);
        }
      }
    }
    pen += static_cast<int>(glyph->advance.x >> 6);
  }
}

}  // namespace win32
