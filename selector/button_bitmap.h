// The pictures of the panel's buttons: bitmap resources used in place, each a
// BITMAPINFOHEADER, a table of 256 colours and the 8-bit pixels. All of them share the colour
// table, which is also the panel palette.
#pragma once

#include <cstdint>

#include "framework/framework.h"

// The picture of bitmap resource `id`; null when the module lacks it or it is not such a
// picture whole (a header of an uncompressed 8-bit picture, all 256 colours and every row of
// pixels the header names): the panel then simply does not draw it.
const BYTE* LoadButtonBitmap(HINSTANCE module, int32_t id);

// Makes `palette` of the picture's 256 colours.
void CreateButtonPalette(const BYTE* bitmap, CPalette& palette);

// Copies the picture unscaled into `rect` of a context in which the panel palette is selected
// and realised; nothing for a missing picture.
void DrawButtonBitmap(HDC dc, const BYTE* bitmap, const RECT& rect);
