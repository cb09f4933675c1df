/*
 * Reads an ICO file: a 6-byte header (0, then 1, then an image count) and 16-byte directory
 * entries whose size and offset locate each image. readIconPictures bounds-checks the directory
 * and passes each image's bytes to decodeImage, which unpacks a palette DIB and its mask into
 * top-down RGBA. The first failing image ends the read with no pictures and a reason naming the
 * image, counted from 1.
 */
#include "icon_pictures.h"

#include <cstddef>
#include <optional>

#include "base/little_endian.h"

namespace iconpng {
namespace {

constexpr std::size_t kFileHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr int kLargestSide = 256;

// Row bytes padded to a multiple of 4: side 20 at 4 bits is 80 bits, (80 + 31) / 32 = 3 words, 12
// bytes.
uint32_t rowStride(int side, int bitsPerPixel) {
  return ((static_cast<uint32_t>(side) * static_cast<uint32_t>(bitsPerPixel) + 31) / 32) * 4;
}

// One image of the directory: its DIB header, colour table, picture bits bottom row first, then
// the 1-bit mask in which a set bit marks a transparent pixel.
std::optional<Picture> decodeImage(std::span<const uint8_t> image, std::string& error) {
  if (image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' &&
      image[3] == 'G') {
    error = "PNG-compressed images are not supported";
    return std::nullopt;
  }
  if (image.size() < kInfoHeaderSize || base::readLe32(&image[0]) != kInfoHeaderSize) {
    error = "the image has no bitmap header";
    return std::nullopt;
  }
  const auto width = static_cast<int32_t>(base::readLe32(&image[4]));
  // The stored height covers the colour rows and the mask rows together, hence twice the width for
  // a square image.
  const auto doubleHeight = static_cast<int32_t>(base::readLe32(&image[8]));
  const int bits = base::readLe16(&image[14]);
  const uint32_t compression = base::readLe32(&image[16]);
  const uint32_t usedColours = base::readLe32(&image[32]);
  if (width < 1 || width > kLargestSide || doubleHeight != 2 * width) {
    error = "the image is not a square of 1 to 256 pixels";
    return std::nullopt;
  }
  if ((bits != 1 && bits != 4 && bits != 8) || compression != 0) {
    error = std::to_string(bits) + "-bit images are not supported";
    return std::nullopt;
  }
  // Zero means a full table, 16 entries at 4 bits; a larger count than the depth allows is
  // refused.
  const uint32_t colours = usedColours != 0 ? usedColours : 1u << bits;
  if (colours > (1u << bits)) {
    error = "the colour table is larger than the depth allows";
    return std::nullopt;
  }

  const int side = width;
  const uint32_t pictureStride = rowStride(side, bits);
  const uint32_t maskStride = rowStride(side, 1);
  const std::size_t tableAt = kInfoHeaderSize;
  const std::size_t pictureAt = tableAt + std::size_t{colours} * 4;
  // Side 16 at 8 bits with 256 colours: table at 40, picture at 1064, 16-byte rows put the mask at
  // 1320, and 4-byte mask rows need 1384 bytes in all.
  const std::size_t maskAt = pictureAt + std::size_t{pictureStride} * side;
  if (image.size() < maskAt + std::size_t{maskStride} * side) {
    error = "the image is cut short";
    return std::nullopt;
  }

  Picture picture{side, std::vector<uint8_t>(std::size_t(side) * side * 4)};
  const unsigned valueMask = (1u << bits) - 1;
  for (int y = 0; y < side; ++y) {
    const std::size_t fileRow = static_cast<std::size_t>(side - 1 - y);
    const uint8_t* bitsRow = &image[pictureAt + fileRow * pictureStride];
    const uint8_t* maskRow = &image[maskAt + fileRow * maskStride];
    for (int x = 0; x < side; ++x) {
      const std::size_t bitAt = std::size_t(x) * bits;
      // Pixels pack from the high bit: at 4 bits, x = 3 gives bitAt 12, byte 1, shift 8 - 4 - 4 =
      // 0, the low nibble.
      const unsigned index = (bitsRow[bitAt / 8] >> (8 - bits - bitAt % 8)) & valueMask;
      const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
      uint8_t* out = &picture.rgba[(std::size_t(y) * side + x) * 4];
      // Transparent pixels are skipped before the index check below.
      if (transparent) continue;  // stays 0, 0, 0, 0
      if (index >= colours) {
        error = "a pixel names a colour beyond the colour table";
        return std::nullopt;
      }
      // Table entries are blue, green, red and an unused byte; alpha comes only from the mask.
      const uint8_t* bgr = &image[tableAt + std::size_t{index} * 4];
      out[0] = bgr[2];
      out[1] = bgr[1];
      out[2] = bgr[0];
      out[3] = 255;
    }
  }
  return picture;
}

}  // namespace

IconPictures readIconPictures(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize || base::readLe16(&file[0]) != 0 ||
      base::readLe16(&file[2]) != 1)
    return {{}, "not an icon file"};
  const std::size_t count = base::readLe16(&file[4]);
  if (count == 0) return {{}, "the icon file holds no images"};
  if (file.size() < kFileHeaderSize + count * kEntrySize)
    return {{}, "the icon directory is cut short"};

  IconPictures result;
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t* entry = &file[kFileHeaderSize + i * kEntrySize];
    const uint32_t size = base::readLe32(entry + 8);
    const uint32_t offset = base::readLe32(entry + 12);
    const std::string name = "image " + std::to_string(i + 1) + ": ";
    // Testing size against what follows offset keeps offset + size from wrapping.
    if (offset > file.size() || size > file.size() - offset)
      return {{}, name + "lies outside the file"};
    std::string error;
    std::optional<Picture> picture = decodeImage(file.subspan(offset, size), error);
    if (!picture) return {{}, name + error};
    result.pictures.push_back(std::move(*picture));
  }
  return result;
}

}  // namespace iconpng
