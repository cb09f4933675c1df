#include "button_bitmap.h"

#include <cstddef>
#include <vector>

namespace {

constexpr size_t kColorTableOffset = 40;  // after the BITMAPINFOHEADER
constexpr size_t kPixelsOffset = 1064;    // after the 256-entry colour table

}  // namespace

const BYTE* LoadButtonBitmap(HINSTANCE module, int32_t id) {
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCE(id), RT_BITMAP);
  if (!found) return nullptr;
  HGLOBAL loaded = ::LoadResource(module, found);
  return loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
}

void CreateButtonPalette(const BYTE* bitmap, CPalette& palette) {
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
