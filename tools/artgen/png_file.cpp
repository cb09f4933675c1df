/*
 * Writes an 8-bit RGB PNG with libpng from a buffer of width * height * 3 bytes, and turns every
 * failure into a std::runtime_error that names the path. The file is held by a unique_ptr, so it
 * is closed on every exit, and libpng errors come back through setjmp.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace artgen {

void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // A zero or negative size, or a buffer that is not exactly three bytes per pixel, is refused
  // before the file is created.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
    throw std::runtime_error(path + ": picture size does not match its pixels");
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error(path + ": cannot create file");

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error(path + ": out of memory");
  }
  // libpng jumps back here on a later error; the structures are freed and the jump becomes an
  // exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(path + ": cannot write PNG");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are width * 3 bytes each, top row first.
  for (int y = 0; y < height; ++y)
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // fflush reports buffered data that could not reach the file; fclose still runs through the
  // unique_ptr.
  if (std::fflush(file.get()) != 0) throw std::runtime_error(path + ": cannot write PNG");
}

}  // namespace artgen
