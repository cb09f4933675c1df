/*
 * Checks and reads 8-bit button pictures kept as bitmap resources, used in place in the module's
 * resource data. LoadButtonBitmap hands out a picture only after IsWholePicture has found its
 * header, colour table and rows within the resource, so CreateButtonPalette and DrawButtonBitmap
 * read at fixed offsets without checking again.
 */
#include "button_bitmap.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kColorTableOffset = 40;  // after the BITMAPINFOHEADER
// 40 header bytes plus 256 colour entries of 4 bytes each: 40 + 1024 = 1064.
constexpr size_t kPixelsOffset = 1064;    // after the 256-entry colour table

// Whether `size` bytes hold all that the panel reads of a picture: the colour table at a
// fixed place and the rows the header names after it.
bool IsWholePicture(const BYTE* bytes, DWORD size) {
  // A smaller resource cannot hold both the header and the full colour table.
  if (size < kPixelsOffset) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  if (header.biSize != sizeof header || header.biPlanes != 1 || header.biBitCount != 8 ||
      header.biCompression != BI_RGB || (header.biClrUsed != 0 && header.biClrUsed != 256) ||
      header.biWidth <= 0 || header.biHeight == 0) {
    return false;
  }
  // Rows are padded to 4 bytes: a width of 50 takes (50 + 3) / 4 * 4 = 52 bytes.
  const uint64_t rowBytes = (static_cast<uint64_t>(header.biWidth) + 3) / 4 * 4;
  const int64_t height = header.biHeight;
  // A negative height is a top-down picture; either way the row count is its magnitude, taken in
  // 64 bits so the most negative value does not overflow.
  const auto rows = static_cast<uint64_t>(height < 0 ? -height : height);
  return rowBytes * rows <= size - kPixelsOffset;
}

}  // namespace

const BYTE* LoadButtonBitmap(HINSTANCE module, int32_t id) {
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCE(id), RT_BITMAP);
  if (!found) return nullptr;
  HGLOBAL loaded = ::LoadResource(module, found);
  const auto* bytes = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
  return bytes && IsWholePicture(bytes, ::SizeofResource(module, found)) ? bytes : nullptr;
}

void CreateButtonPalette(const BYTE* bitmap, CPalette& palette) {
  // LOGPALETTE already holds one entry, so 255 more make room for 256.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  // Stored blue, green, red, reserved.
  const BYTE* table = bitmap + kColorTableOffset;
  for (int i = 0; i < 256; ++i) {
    logical->palPalEntry[i].peRed = table[4 * i + 2];
    logical->palPalEntry[i].peGreen = table[4 * i + 1];
    logical->palPalEntry[i].peBlue = table[4 * i];
    logical->palPalEntry[i].peFlags = 0;
  }
  palette.CreatePalette(logical);
}

void DrawButtonBitmap(HDC dc, const BYTE* bitmap, const RECT& rect) {
  if (!bitmap) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  ::StretchDIBits(dc, rect.left, rect.top, width, height, 0, 0, width, height,
                  bitmap + kPixelsOffset, reinterpret_cast<const BITMAPINFO*>(bitmap),
                  DIB_RGB_COLORS, SRCCOPY);
}
