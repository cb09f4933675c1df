// libFuzzer target: a button picture as the panel uses it: the panel palette made of its
// colours, and the picture drawn into each button's place on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/framework.h"
#include "module_resource.h"
#include "res/resource_ids.h"
#include "selector/button_bitmap.h"
#include "selector/button_layout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useHeadlessBackend();
  setenv("CHANNELS_SCREEN", "640x480x8p", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setModuleResource(RT_BITMAP, IDB_QUIT_PRESSED, data, size);
  const BYTE* bitmap = LoadButtonBitmap(GetModuleHandleA(nullptr), IDB_QUIT_PRESSED);
  if (!bitmap) return 0;
  CPalette palette;
  CreateButtonPalette(bitmap, palette);
  RECT rects[kButtonCount];
  LayOutButtons(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), rects);
  HDC dc = GetDC(nullptr);
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  for (const RECT& rect : rects) DrawButtonBitmap(dc, bitmap, rect);
  SelectPalette(dc, old, FALSE);
  ReleaseDC(nullptr, dc);
  return 0;
}
