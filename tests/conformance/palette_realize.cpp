// On a palette display: a foreground window's realised palette puts its colours into the
// system palette beside the twenty static colours, which keep their places. Not on a
// palette display: nothing to check.
#include <vector>

#include "check.h"

using conformance::check;

namespace {

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// Gives 100 distinct colours for i from 0 to 99 because green, 255 - i, differs for each; e.g. i =
// 3 gives RGB(43, 252, 21).
COLORREF color(int i) { return RGB(40 + i % 200, 255 - i, (i * 7) % 256); }

}  // namespace

int main() {
  HWND window = conformance::makeWindow("PaletteRealize", proc, 0, 0, 64, 64);
  conformance::drain();
  HDC dc = GetDC(window);
  // Without RC_PALETTE nothing has been checked yet, so finish reports ok and ends with 0.
  if (!(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) {
    ReleaseDC(window, dc);
    DestroyWindow(window);
    std::printf("palette_realize: not a palette display, nothing to check\n");
    return conformance::finish("palette_realize");
  }
  check(GetDeviceCaps(dc, SIZEPALETTE) == 256 && GetDeviceCaps(dc, NUMRESERVED) == 20,
        "256 entries, 20 of them reserved");
  // LOGPALETTE declares a single palPalEntry, so 99 more entries are allocated after it to hold
  // 100 colours, and the vector keeps those bytes alive behind the cast pointer.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 99 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 100;
  for (int i = 0; i < 100; ++i) {
    COLORREF c = color(i);
    logical->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  HPALETTE palette = CreatePalette(logical);
  check(palette != nullptr, "CreatePalette");
  // FALSE selects it as a foreground palette, so realising it may take free system entries.
  SelectPalette(dc, palette, FALSE);
  UINT realized = RealizePalette(dc);
  check(realized > 0 && realized != GDI_ERROR,
        "RealizePalette maps entries into the system palette");

  PALETTEENTRY system[256];
  check(GetSystemPaletteEntries(dc, 0, 256, system) == 256, "the system palette has 256 entries");
  int found = 0;
  // A colour counts once if any system entry matches it exactly; the break keeps a duplicate entry
  // from counting it twice.
  for (int i = 0; i < 100; ++i) {
    for (const PALETTEENTRY& e : system) {
      if (RGB(e.peRed, e.peGreen, e.peBlue) == color(i)) {
        ++found;
        break;
      }
    }
  }
  check(found == 100, "every colour of the palette is in the system palette");
  // Black at index 0 and white at index 255 are the first and last of the static colours.
  check(system[0].peRed == 0 && system[0].peGreen == 0 && system[0].peBlue == 0 &&
            system[255].peRed == 255 && system[255].peGreen == 255 && system[255].peBlue == 255,
        "the static colours keep their places");

  // Selecting the stock palette hands back the test's palette, which is deleted only once it is no
  // longer selected.
  DeleteObject(SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE));
  ReleaseDC(window, dc);
  DestroyWindow(window);
  return conformance::finish("palette_realize");
}
