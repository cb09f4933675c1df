/*
 * Produces pictures of 0xRRGGBB pixels for screenshot comparisons. readPng decodes a screenshot
 * through libpng's simplified API, and compose paints button bitmaps from the source tree onto a
 * black screen. difference then reports the first mismatch between the two. readBitmap expects an
 * 8-bit palette BMP with a 40-byte info header and checks only the file's minimum size.
 */
#include "picture.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/little_endian.h"

namespace scenario {

Picture readPng(const std::string& path) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A failure at either libpng step returns the picture still 0x0, which difference reports as a
  // size mismatch.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  // Asking for RGB makes libpng convert palette, grey or alpha images to three bytes a pixel;
  // stride 0 means rows with no padding.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
    picture.pixels.push_back(static_cast<uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 |
                             bytes[i + 2]);
  }
  return picture;
}

namespace {

// An 8-bit bottom-up BMP file of res/bitmaps as colours.
Picture readBitmap(const std::string& name) {
  std::ifstream in(std::string(CHANNELS_SOURCE_DIR) + "/res/bitmaps/" + name, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  Picture picture;
  // Too short for the file header, the info header and a 256-entry palette: an empty picture.
  if (b.size() < 14 + 40 + 1024) return picture;
  size_t dib = 14;
  picture.width = static_cast<int>(base::readLe32(&b[dib + 4]));
  picture.height = static_cast<int>(base::readLe32(&b[dib + 8]));
  size_t table = dib + 40;
  // The pixel data's offset comes from byte 10 of the file header; the palette is taken to follow
  // the info header directly.
  size_t bits = base::readLe32(&b[10]);
  // Rows are padded to 4 bytes: a width of 318 gives a stride of 320.
  size_t stride = (static_cast<size_t>(picture.width) + 3) & ~size_t{3};
  for (int y = 0; y < picture.height; ++y) {
    // Bottom-up: screen row 0 is the file's last row.
    size_t row = bits + static_cast<size_t>(picture.height - 1 - y) * stride;
    for (int x = 0; x < picture.width; ++x) {
      size_t entry = table + 4 * size_t{b[row + static_cast<size_t>(x)]};
      // Palette entries are stored blue, green, red, reserved.
      picture.pixels.push_back(uint32_t{b[entry + 2]} << 16 | uint32_t{b[entry + 1]} << 8 |
                               b[entry]);
    }
  }
  return picture;
}

}  // namespace

Picture compose(int width, int height, const std::vector<Placed>& placed) {
  Picture screen{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
  for (const Placed& p : placed) {
    Picture bitmap = readBitmap(p.bitmap);
    // A mismatch returns an empty picture, so a comparison against it fails on size rather than on
    // pixels.
    if (bitmap.width != p.right - p.left || bitmap.height != p.bottom - p.top) {
      return Picture{};  // the rectangle must be the bitmap's size
    }
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        int sx = p.left + x;
        int sy = p.top + y;
        if (sx >= 0 && sy >= 0 && sx < width && sy < height) {
          screen.pixels[static_cast<size_t>(sy) * width + sx] = bitmap.at(x, y);
        }
      }
    }
  }
  return screen;
}

std::string difference(const Picture& got, const Picture& expected) {
  // An empty `got` picture is always reported as a size difference, even against an empty expected
  // one, so two failed reads never compare equal.
  if (got.width != expected.width || got.height != expected.height || got.pixels.empty()) {
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", expected " +
           std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      if (got.at(x, y) != expected.at(x, y)) {
        char text[96];
        // Colours print as six hex digits; the 0xFFFFFFFF fill of an off-screen crop prints as
        // eight.
        std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, expected %06X", x, y,
                      got.at(x, y), expected.at(x, y));
        return text;
      }
    }
  }
  return "";
}

}  // namespace scenario
