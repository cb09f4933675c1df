/*
 * Checks readIconPictures against .ico files built byte by byte in the test. iconImage encodes one
 * palette image as bitmap header, colour table, bottom-first picture rows and mask. iconFile puts
 * a directory in front of one or more such images. pixel reads back one RGBA value from the
 * result. The tests cover each palette depth with its transparency, the program's own icon, and a
 * table of damaged or unsupported files. Each damaged file must give an error text and no
 * pictures.
 */
#include "icon_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/little_endian.h"

namespace {

using iconpng::readIconPictures;

// One square image as an .ico file stores it: header, colour table, picture rows bottom first
// at `bits` a pixel, then the mask (set bit = transparent). `indexes` holds one colour index a
// pixel, rows top to bottom; a negative index is a transparent pixel.
std::vector<uint8_t> iconImage(int side, int bits, const std::vector<std::array<uint8_t, 3>>& rgb,
                               const std::vector<int>& indexes, uint32_t usedColours = 0) {
  // Rows are padded to whole 32-bit words. For side 3 at 4 bits, (12 + 31) / 32 * 4 gives a 4-byte
  // picture row, and the 3-bit mask row also takes 4 bytes.
  const uint32_t pictureStride = ((side * bits + 31) / 32) * 4, maskStride = ((side + 31) / 32) * 4;
  std::vector<uint8_t> out;
  // The height is written as twice the side because the stored height covers both the picture and
  // the mask below it.
  for (uint32_t v : {40u, uint32_t(side), uint32_t(2 * side)}) base::appendLe32(out, v);
  base::appendLe16(out, 1);
  base::appendLe16(out, static_cast<uint16_t>(bits));
  // The fifth value is the count of colours used, which lets a table shorter than 2^bits be
  // declared.
  for (uint32_t v : {0u, 0u, 0u, 0u, usedColours, 0u}) base::appendLe32(out, v);
  // Table entries are stored blue, green, red, then a zero byte.
  for (const auto& c : rgb) out.insert(out.end(), {c[2], c[1], c[0], 0});
  std::vector<uint8_t> picture(pictureStride * side), mask(maskStride * side);
  for (int y = 0; y < side; ++y) {
    // Bitmap rows are stored bottom first, so top row y goes to stored row side - 1 - y.
    const std::size_t row = static_cast<std::size_t>(side - 1 - y);
    for (int x = 0; x < side; ++x) {
      const int index = indexes[static_cast<std::size_t>(y * side + x)];
      if (index < 0) {
        // Transparent pixels set their mask bit, most significant bit first, and leave the picture
        // bits at zero.
        mask[row * maskStride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        continue;
      }
      const int bit = x * bits;
      // Indexes are packed from the high end of each byte. At 4 bits, x = 0 shifts by 4 into the
      // high nibble and x = 1 shifts by 0 into the low one; at 1 bit, x = 2 shifts by 5.
      picture[row * pictureStride + bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
    }
  }
  out.insert(out.end(), picture.begin(), picture.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

// An .ico file holding the given images, in that order.
std::vector<uint8_t> iconFile(const std::vector<std::vector<uint8_t>>& images) {
  std::vector<uint8_t> out;
  // Reserved word, type 1 for an icon, then the image count.
  for (uint16_t v : {0, 1, static_cast<int>(images.size())}) base::appendLe16(out, v);
  // Image data starts after the 6-byte header and one 16-byte directory entry per image, so at 22
  // for a single image.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const auto& image : images) {
    out.insert(out.end(), {0, 0, 0, 0});  // the sizes are taken from each image's own header
    base::appendLe16(out, 1);
    base::appendLe16(out, 4);
    // Each entry holds the image's byte size at entry offset 8 and its file offset at entry offset
    // 12; the damaged cases below overwrite these fields.
    base::appendLe32(out, static_cast<uint32_t>(image.size()));
    base::appendLe32(out, offset);
    offset += static_cast<uint32_t>(image.size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

std::array<uint8_t, 4> pixel(const iconpng::Picture& p, int x, int y) {
  // Pixels are four bytes each, in row-major order from the top row.
  const uint8_t* at = &p.rgba[static_cast<std::size_t>((y * p.side + x) * 4)];
  return {at[0], at[1], at[2], at[3]};
}

const std::vector<std::array<uint8_t, 3>> kTwoColours{{10, 20, 30}, {200, 100, 50}};

TEST(IconPictures, ReadsEachDepthWithItsTransparency) {
  // Three pixels wide, so that every row of picture and mask is padded.
  const std::vector<int> indexes{0, 1, -1, 1, -1, 0, -1, 0, 1};
  for (int bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    // Declaring two used colours keeps the table at two entries at every depth.
    const auto icon = readIconPictures(iconFile({iconImage(3, bits, kTwoColours, indexes, 2)}));
    ASSERT_EQ(icon.error, "");
    ASSERT_EQ(icon.pictures.size(), 1u);
    const iconpng::Picture& p = icon.pictures[0];
    ASSERT_EQ(p.side, 3);
    for (int i = 0; i < 9; ++i) {
      const auto expected =
          indexes[i] < 0
              ? std::array<uint8_t, 4>{0, 0, 0, 0}
              : std::array<uint8_t, 4>{kTwoColours[indexes[i]][0], kTwoColours[indexes[i]][1],
                                       kTwoColours[indexes[i]][2], 255};
      EXPECT_EQ(pixel(p, i % 3, i / 3), expected) << "pixel " << i;
    }
  }
}

TEST(IconPictures, ReadsTheProgramIconLargeThenSmall) {
  std::ifstream in(CHANNELS_ICON, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto icon = readIconPictures(bytes);
  ASSERT_EQ(icon.error, "");
  ASSERT_EQ(icon.pictures.size(), 2u);
  EXPECT_EQ(icon.pictures[0].side, 32);
  EXPECT_EQ(icon.pictures[1].side, 16);
  // Both have clipped upper-left corners on a bright green ground.
  for (const iconpng::Picture& p : icon.pictures) {
    EXPECT_EQ(pixel(p, 0, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    // The bottom middle pixel must be opaque.
    EXPECT_EQ(pixel(p, p.side / 2, p.side - 1)[3], 255);
    EXPECT_EQ(pixel(p, 3, 0), (std::array<uint8_t, 4>{0, 255, 0, 255}));
  }
}

TEST(IconPictures, DamagedOrUnsupportedFilesAreReportedNotRead) {
  const std::vector<int> four(4, 1);
  const std::vector<uint8_t> good = iconImage(2, 4, kTwoColours, four, 2);
  auto withHeaderField = [&](std::size_t at, uint32_t value) {
    std::vector<uint8_t> image = good;
    base::writeLe32(&image[at], value);
    return iconFile({image});
  };
  std::vector<uint8_t> cursor = iconFile({good});
  // Changes the type field to 2, which is not the icon type.
  cursor[2] = 2;
  std::vector<uint8_t> noImages = iconFile({good});
  // Zeroes the low byte of the image count.
  noImages[4] = 0;
  std::vector<uint8_t> directoryCut = iconFile({good});
  // The single 16-byte entry runs to byte 22, so 20 bytes cut it off.
  directoryCut.resize(20);
  std::vector<uint8_t> outside = iconFile({good});
  base::writeLe32(&outside[6 + 12], static_cast<uint32_t>(outside.size()));
  std::vector<uint8_t> tooLong = iconFile({good});
  base::writeLe32(&tooLong[6 + 8], 0xFFFFFFF0);
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.resize(64);
  std::vector<uint8_t> trueColour = good;
  // Offset 14 in the bitmap header holds the bits per pixel.
  base::writeLe16(&trueColour[14], 32);
  std::vector<uint8_t> cutShort = good;
  // Dropping the last mask byte leaves the image one byte short.
  cutShort.pop_back();
  // Index 7 in an image whose table has two colours.
  const std::vector<uint8_t> beyondTable =
      iconImage(2, 4, kTwoColours, std::vector<int>{0, 7, 1, 0}, 2);

  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* error;
  };
  const Case cases[] = {
      {"empty", {}, "not an icon file"},
      {"a cursor file", cursor, "not an icon file"},
      {"no images", noImages, "holds no images"},
      {"directory cut short", directoryCut, "directory is cut short"},
      {"image starts past the end", outside, "image 1: lies outside the file"},
      {"image size past the end", tooLong, "image 1: lies outside the file"},
      {"PNG image", iconFile({png}), "PNG-compressed images are not supported"},
      {"32-bit image", iconFile({trueColour}), "32-bit images are not supported"},
      {"no bitmap header", withHeaderField(0, 12), "no bitmap header"},
      {"not square", withHeaderField(8, 6), "not a square"},
      {"zero side", withHeaderField(4, 0), "not a square"},
      {"compressed bits", withHeaderField(16, 2), "not supported"},
      {"table larger than the depth", withHeaderField(32, 17), "colour table is larger"},
      {"pixels cut short", iconFile({cutShort}), "image 1: the image is cut short"},
      {"colour beyond the table", iconFile({beyondTable}), "beyond the colour table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto icon = readIconPictures(c.file);
    // The expected text is a substring, so it can match after a prefix such as "image 1: ".
    EXPECT_NE(icon.error.find(c.error), std::string::npos) << icon.error;
    EXPECT_TRUE(icon.pictures.empty());
  }
}

}  // namespace
