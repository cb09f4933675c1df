// The font of message boxes: DejaVu Sans (a sans-serif font like the system's), drawn with
// FreeType at the size of an 8-point dialog font, without smoothing, as Windows draws it.
#pragma once

#include <memory>
#include <string>

#include "device_context.h"
#include "screen.h"

namespace win32 {

class Font {
 public:
  static const Font& regular();
  static const Font& bold();
  ~Font();

  int lineHeight() const { return lineHeight_; }
  // Width in pixels of an ANSI text on one line.
  int width(const std::string& ansi) const;
  // Draws an ANSI text with its top-left corner at (x, y) of the context.
  void draw(const DeviceContext& dc, int x, int y, const std::string& ansi, Rgb color) const;

 private:
  explicit Font(const char* file);

  struct Face;                  // the typeface as the platform's text drawing holds it
  std::unique_ptr<Face> face_;  // none when the typeface cannot be loaded
  int lineHeight_ = 13;
  int ascent_ = 11;
};

}  // namespace win32
