// FillRect, Rectangle and StretchDIBits on the framebuffer.
#include "draw.h"

#include <utility>
#include <vector>

#include "gdi_object.h"
#include "palette.h"

namespace win32 {

// Clips the area to the screen, then stores pixels row-major at y * width + x; on a 640-wide
// screen, (3, 2) is index 1283. The screen is touched only when some pixel was stored.
void fillScreenArea(const Region& area, uint32_t deviceColor) {
  Screen& screen = currentScreen();
  Region clipped = area;
  clipped.intersect(RECT{0, 0, screen.width(), screen.height()});
  for (const RECT& r : clipped.rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      size_t row = static_cast<size_t>(y) * static_cast<size_t>(screen.width());
      for (LONG x = r.left; x < r.right; ++x)
        screen.store(row + static_cast<size_t>(x), deviceColor);
    }
  }
  if (!clipped.empty()) screen.touch();
}

// For dx = 10, `to` is first clipped to the screen, then moved 10 left and clipped again.
// Destination pixels whose source lies off the screen are dropped and keep what they showed.
void copyScreenArea(const Region& to, int dx, int dy) {
  Screen& screen = currentScreen();
  RECT bounds{0, 0, screen.width(), screen.height()};
  Region area = to;
  area.intersect(bounds);
  area.offset(-dx, -dy);
  area.intersect(bounds);  // only what the screen holds can be copied
  size_t width = static_cast<size_t>(screen.width());
  // All of the source is read before anything is written, so overlaps do not matter.
  std::vector<uint32_t> values;
  for (const RECT& r : area.rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      for (LONG x = r.left; x < r.right; ++x)
        values.push_back(screen.load(static_cast<size_t>(y) * width + static_cast<size_t>(x)));
    }
  }
  // The second pass walks the same rectangles in the same order as the first, so values[next] is
  // the pixel read for this destination.
  size_t next = 0;
  for (const RECT& r : area.rects()) {
    for (LONG y = r.top + dy; y < r.bottom + dy; ++y) {
      for (LONG x = r.left + dx; x < r.right + dx; ++x)
        screen.store(static_cast<size_t>(y) * width + static_cast<size_t>(x), values[next++]);
    }
  }
  if (!area.empty()) screen.touch();
}

// Moves the rectangle by the context's origin into screen coordinates, keeps only what lies in the
// clip, and converts the colour once for the whole fill.
void fillContextRect(const DeviceContext& dc, const RECT& rect, Rgb color) {
  Region area(RECT{rect.left + dc.origin.x, rect.top + dc.origin.y, rect.right + dc.origin.x,
                   rect.bottom + dc.origin.y});
  area.intersect(dc.clip);
  fillScreenArea(area, deviceColor(dc, color));
}

void putContextPixel(const DeviceContext& dc, int x, int y, uint32_t deviceColor) {
  Screen& screen = currentScreen();
  LONG sx = x + dc.origin.x;
  LONG sy = y + dc.origin.y;
  // Off-screen pixels are dropped before the clip is searched. Only the first clip rectangle
  // holding the pixel matters.
  if (sx < 0 || sy < 0 || sx >= screen.width() || sy >= screen.height()) return;
  for (const RECT& r : dc.clip.rects()) {
    if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) {
      screen.store(
          static_cast<size_t>(sy) * static_cast<size_t>(screen.width()) + static_cast<size_t>(sx),
          deviceColor);
      screen.touch();
      return;
    }
  }
}

}  // namespace win32

using win32::GdiObject;

// Fills with the given brush, not the selected one. A null brush succeeds without drawing, and a
// handle that is not a brush fails with 0.
int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  win32::DeviceContext* dc = win32::fromHandle(handle);
  GdiObject* b = win32::findObject(brush);
  if (!dc || !rect || !b || b->kind != GdiObject::Kind::kBrush) return 0;
  if (!b->none) win32::fillContextRect(*dc, *rect, b->color);
  return 1;
}

BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
  win32::DeviceContext* dc = win32::fromHandle(handle);
  if (!dc) return FALSE;
  // Swapping normalises the corners, so (10, 5, 0, 0) draws the same as (0, 0, 10, 5).
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // A selected handle that is no longer found counts as a null brush or pen.
  GdiObject* brush = win32::findObject(dc->brush);
  GdiObject* pen = win32::findObject(dc->pen);
  // The pen draws the one-pixel outline inside the rectangle; the brush fills the rest.
  bool outline = pen && !pen->none;
  int inset = outline ? 1 : 0;
  if (brush && !brush->none) {
    win32::fillContextRect(*dc, RECT{left + inset, top + inset, right - inset, bottom - inset},
                           brush->color);
  }
  // Edges are half-open. For (0, 0, 10, 5) the brush fills (1, 1, 9, 4), and the pen draws row 0,
  // row 4, column 0 and column 9.
  if (outline) {
    win32::fillContextRect(*dc, RECT{left, top, right, top + 1}, pen->color);
    win32::fillContextRect(*dc, RECT{left, bottom - 1, right, bottom}, pen->color);
    win32::fillContextRect(*dc, RECT{left, top, left + 1, bottom}, pen->color);
    win32::fillContextRect(*dc, RECT{right - 1, top, right, bottom}, pen->color);
  }
  return TRUE;
}

int WINAPI StretchDIBits(HDC handle, int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                         int ySrc, int srcWidth, int srcHeight, const void* bits,
                         const BITMAPINFO* info, UINT usage, DWORD rop) {
  win32::DeviceContext* dc = win32::fromHandle(handle);
  if (!dc || !bits || !info || rop != SRCCOPY || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Only what the system blits: uncompressed 8-bit pictures with a colour table.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biCompression != BI_RGB ||
      h.biWidth <= 0 || h.biHeight == 0 || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 ||
      srcHeight <= 0) {
    return 0;
  }
  // The colour table starts biSize bytes after the header's start, so a larger header still finds
  // it.
  const auto* table =
      reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
  // A biClrUsed of 0 means 256 colours, and larger counts are capped at 256. Entries past the
  // count stay device colour 0.
  size_t colors = h.biClrUsed ? (h.biClrUsed > 256 ? 256 : h.biClrUsed) : 256;
  // Each colour is converted once, so every pixel after that is a lookup. An 8-bit pixel value can
  // only index 0 to 255.
  uint32_t device[256] = {};
  for (size_t i = 0; i < colors; ++i) {
    win32::Rgb c = static_cast<win32::Rgb>(table[i].rgbRed) << 16 |
                   static_cast<win32::Rgb>(table[i].rgbGreen) << 8 | table[i].rgbBlue;
    device[i] = win32::deviceColor(*dc, c);
  }
  LONG width = h.biWidth;
  LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  bool bottomUp = h.biHeight > 0;
  // Rows are padded to a multiple of 4 bytes; a width of 13 gives a stride of 16.
  size_t stride = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
  const auto* pixels = static_cast<const BYTE*>(bits);

  win32::Screen& screen = win32::currentScreen();
  RECT dest{xDest + dc->origin.x, yDest + dc->origin.y, xDest + destWidth + dc->origin.x,
            yDest + destHeight + dc->origin.y};
  win32::Region area(dest);
  area.intersect(dc->clip);
  area.intersect(RECT{0, 0, screen.width(), screen.height()});
  for (const RECT& r : area.rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      // Rows of a bottom-up picture, and its ySrc, count from the bottom; the top row of the
      // destination shows the top row of the source rectangle.
      LONG s = static_cast<LONG>((static_cast<long long>(y - dest.top) * srcHeight) / destHeight);
      // With ySrc 0 and srcHeight 100, s = 0 reads memory row 99 of a bottom-up picture, which is
      // its top row. Rows outside the picture are skipped.
      LONG memoryRow = bottomUp ? ySrc + srcHeight - 1 - s : ySrc + s;
      if (memoryRow < 0 || memoryRow >= height) continue;
      size_t row = static_cast<size_t>(memoryRow) * stride;
      size_t out = static_cast<size_t>(y) * static_cast<size_t>(screen.width());
      for (LONG x = r.left; x < r.right; ++x) {
        LONG sx = xSrc +
                  static_cast<LONG>((static_cast<long long>(x - dest.left) * srcWidth) / destWidth);
        if (sx < 0 || sx >= width) continue;
        screen.store(out + static_cast<size_t>(x), device[pixels[row + static_cast<size_t>(sx)]]);
      }
    }
  }
  // The screen is touched even when the clip left nothing to draw. The return value is srcHeight,
  // whatever was drawn.
  screen.touch();
  return srcHeight;
}
