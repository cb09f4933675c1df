/*
 * Packs each 32-bit pixel's bits 16–23, 8–15 and 0–7 as the red, green and blue bytes of an RGB
 * buffer, then writes that buffer as a PNG file.
 */
#include "screenshot.h"

#include <cstdint>
#include <vector>

#include "base/png_file.h"

namespace win32 {

bool writeScreenshot(const Screen& screen, const std::string& path) {
  std::vector<uint8_t> rgb;
  rgb.reserve(screen.pixels().size() * 3);
  for (uint32_t pixel : screen.pixels()) {
    rgb.push_back(static_cast<uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<uint8_t>(pixel));
  }
  // An empty result from writePng means the file was written.
  return base::writePng(path, screen.width(), screen.height(), base::PngFormat::kRgb, rgb).empty();
}

}  // namespace win32
