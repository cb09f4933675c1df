/*
 * Reads a PNG with the libpng simplified API. png_image_begin_read_from_file reads only the
 * header. Setting the format to PNG_FORMAT_RGB makes libpng convert any colour type to RGB24. The
 * size is then checked before the buffer is allocated, and png_image_finish_read fills it.
 */
#include "png_reader.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace smkenc {

RgbPicture readPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error(path + ": " + image.message);
  image.format = PNG_FORMAT_RGB;
  RgbPicture p;
  p.width = image.width;
  p.height = image.height;
  // Keep pictures to a sane size before allocating (the movie limit is 32768 per side).
  if (p.width == 0 || p.height == 0 || p.width > 32768 || p.height > 32768) {
    png_image_free(&image);
    throw std::runtime_error(path + ": picture size " + std::to_string(p.width) + "x" +
                             std::to_string(p.height) + " is out of range");
  }
  p.rgb.resize(size_t(p.width) * p.height * 3);
  png_color black{0, 0, 0};
  // Stride 0 lets libpng use packed rows of width × 3 bytes. Transparent pixels are composed over
  // the black background.
  if (!png_image_finish_read(&image, &black, p.rgb.data(), 0, nullptr))
    throw std::runtime_error(path + ": " + image.message);
  return p;
}

}  // namespace smkenc
