// The panel's button pictures are used in place only when the resource holds all that the
// panel reads of them; anything else is left undrawn.
#include "selector/button_bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "win32/module_resources.h"

namespace {

// Resource id shared by load(), which registers the picture under it, and MissingIsNull, which
// asks for it after the entry is cleared.
constexpr uint16_t kId = 261;
// The only entry of the module resource table defined at the end of the file. Each load()
// overwrites it, so every check sees just the latest picture, and its data pointer refers into the
// caller's vector.
win32::ModuleResource g_entry{};

// An uncompressed 8-bit picture with 256 colours: header, colour table, rows of 4-byte steps.
std::vector<uint8_t> picture(int32_t width, int32_t height) {
  // Value-initialised, so every field not set below, biClrUsed and biSizeImage among them, stays
  // 0.
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  // Header (40 bytes), then 256 four-byte colour entries, then rows padded to 4 bytes. 8 x 4 gives
  // 40 + 1024 + 32 = 1096, and 6 x -3 gives 40 + 1024 + 8 * 3 = 1088; the height's sign only
  // chooses the row order.
  std::vector<uint8_t> bytes(
      sizeof header + 1024 +
      static_cast<size_t>((width + 3) / 4 * 4 * (height < 0 ? -height : height)));
  // Only the header is written; the colour table and the pixels stay zero.
  std::memcpy(bytes.data(), &header, sizeof header);
  return bytes;
}

// The same bytes with one header field changed.
template <typename T>
std::vector<uint8_t> with(std::vector<uint8_t> bytes, T BITMAPINFOHEADER::*field, T value) {
  BITMAPINFOHEADER header;
  // Copied out and back with memcpy, so the header is never read in place from a byte buffer of
  // unknown alignment.
  std::memcpy(&header, bytes.data(), sizeof header);
  header.*field = value;
  std::memcpy(bytes.data(), &header, sizeof header);
  return bytes;
}

const BYTE* load(std::vector<uint8_t>& bytes) {
  // The entry points at the vector's bytes, so the vector must outlive the LoadButtonBitmap call;
  // the tests only look at whether the result is null.
  g_entry =
      win32::ModuleResource{2, kId, 0x0409, bytes.data(), static_cast<uint32_t>(bytes.size())};
  return LoadButtonBitmap(GetModuleHandleA(nullptr), kId);
}

TEST(ButtonBitmap, UsedOnlyWhenWhole) {
  // 1095 bytes, one short of the 1096 an 8 x 4 picture needs.
  std::vector<uint8_t> cutShort = picture(8, 4);
  cutShort.pop_back();
  std::vector<uint8_t> noPixels = picture(8, 4);
  // 1064 is the header plus the full colour table, so no row byte is present.
  noPixels.resize(1064);
  std::vector<uint8_t> partOfTheTable = picture(8, 4);
  // 1000 bytes end inside the 1024-byte colour table.
  partOfTheTable.resize(1000);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool used;
  } cases[] = {
      {"bottom-up", picture(8, 4), true},
      {"top-down", picture(6, -3), true},
      {"the last byte of its rows missing", cutShort, false},
      {"no rows", noPixels, false},
      {"part of its colour table", partOfTheTable, false},
      {"a larger header", with(picture(8, 4), &BITMAPINFOHEADER::biSize, DWORD{108}), false},
      {"4 bits", with(picture(8, 4), &BITMAPINFOHEADER::biBitCount, WORD{4}), false},
      {"two planes", with(picture(8, 4), &BITMAPINFOHEADER::biPlanes, WORD{2}), false},
      {"compressed", with(picture(8, 4), &BITMAPINFOHEADER::biCompression, DWORD{1}), false},
      {"16 colours", with(picture(8, 4), &BITMAPINFOHEADER::biClrUsed, DWORD{16}), false},
      {"more rows than it holds", with(picture(8, 4), &BITMAPINFOHEADER::biHeight, LONG{5}), false},
      {"no width", with(picture(8, 4), &BITMAPINFOHEADER::biWidth, LONG{0}), false},
      {"the largest height", with(picture(8, 4), &BITMAPINFOHEADER::biHeight, LONG{INT_MIN}),
       false},
      {"the largest width", with(picture(8, 4), &BITMAPINFOHEADER::biWidth, LONG{INT_MAX}), false},
  };
  // Each case is copied because load() takes a non-const vector and the table is const.
  for (auto c : cases) EXPECT_EQ(load(c.bytes) != nullptr, c.used) << c.what;
}

TEST(ButtonBitmap, MissingIsNull) {
  g_entry = win32::ModuleResource{};
  EXPECT_EQ(LoadButtonBitmap(GetModuleHandleA(nullptr), kId), nullptr);
}

}  // namespace

// Points the resource lookup at g_entry, as a table of one.
const win32::ModuleResources win32::g_moduleResources = {&g_entry, 1};
