// GDI handles: once a brush or a palette is deleted, deleting or selecting it again is refused,
// while a stock object survives any number of deletions and stays in use.
#include "check.h"

using conformance::check;

namespace {

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

}  // namespace

int main() {
  HWND window = conformance::makeWindow("GdiHandles", proc, 0, 0, 64, 64);
  conformance::drain();
  HDC dc = GetDC(window);
  const RECT area = {0, 0, 8, 8};

  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  check(brush != nullptr && DeleteObject(brush) != FALSE, "a brush is made and deleted");
  check(DeleteObject(brush) == FALSE, "a deleted brush cannot be deleted again");
  check(SelectObject(dc, brush) == nullptr, "a deleted brush cannot be selected");

  LOGPALETTE logical = {0x300, 1, {{10, 20, 30, 0}}};
  HPALETTE palette = CreatePalette(&logical);
  check(palette != nullptr && DeleteObject(palette) != FALSE, "a palette is made and deleted");
  check(SelectPalette(dc, palette, FALSE) == nullptr, "a deleted palette cannot be selected");

  HGDIOBJ stock = GetStockObject(GRAY_BRUSH);
  check(DeleteObject(stock) != FALSE && DeleteObject(stock) != FALSE,
        "deleting a stock brush succeeds, again and again");
  check(SelectObject(dc, stock) != nullptr && FillRect(dc, &area, static_cast<HBRUSH>(stock)) != 0,
        "the stock brush is still there");

  ReleaseDC(window, dc);
  DestroyWindow(window);
  return conformance::finish("gdi_handles");
}
