/*
 * Writes small RGB and RGBA images with base::writePng into the test temp directory and reads them
 * back through libpng's simplified API to compare every byte. readBack leaves width and height
 * untouched and returns an empty vector when libpng cannot open or decode the file, so a bad write
 * shows up as a pixel mismatch. The failure test expects a non-empty error string and no file left
 * behind for a missing folder, a buffer of the wrong size and a zero width.
 */
#include "base/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
  return fs::path(testing::TempDir()) / (std::string("base_png_") + name);
}

// The file's pixels in the given format, or nothing when libpng cannot read it.
std::vector<uint8_t> readBack(const fs::path& path, int& width, int& height, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  // PNG_IMAGE_SIZE reads image.format, so the format must be set before the buffer is sized; a row
  // stride of 0 in finish_read means tightly packed rows.
  image.format = format;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

TEST(PngFile, WritesRgbAndRgbaPixelsExactly) {
  struct Case {
    base::PngFormat format;
    png_uint_32 readAs;
    int channels;
  };
  for (const Case& c : {Case{base::PngFormat::kRgb, PNG_FORMAT_RGB, 3},
                        Case{base::PngFormat::kRgba, PNG_FORMAT_RGBA, 4}}) {
    const int width = 3, height = 2;  // odd width: rows are not padded
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * c.channels));
    // The pattern wraps modulo 256, e.g. i = 7 gives 264, stored as 8, so neighbouring bytes
    // differ and a swapped channel or shifted row would show.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 5);
    const fs::path path = scratch(c.channels == 3 ? "rgb.png" : "rgba.png");
    ASSERT_EQ(base::writePng(path, width, height, c.format, pixels), "");
    int w = 0, h = 0;
    EXPECT_EQ(readBack(path, w, h, c.readAs), pixels) << c.channels;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
  }
}

TEST(PngFile, ReportsWhatItCannotWrite) {
  const std::vector<uint8_t> pixels(2 * 2 * 3, 0x80);
  // The parent folder is never created, so the write has to fail.
  const std::string unwritable = (scratch("no-such-folder") / "x.png").string();
  EXPECT_NE(base::writePng(unwritable, 2, 2, base::PngFormat::kRgb, pixels), "");
  EXPECT_FALSE(fs::exists(unwritable));

  const fs::path path = scratch("mismatch.png");
  // Removing first means the exists check below can only see a file written by these two calls.
  fs::remove(path);
  EXPECT_NE(base::writePng(path, 2, 2, base::PngFormat::kRgba, pixels), "");  // 12 bytes, not 16
  EXPECT_NE(base::writePng(path, 0, 6, base::PngFormat::kRgb, pixels), "");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
