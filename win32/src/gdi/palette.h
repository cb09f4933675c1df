// Logical palettes and the system palette of a palette-based screen.
#pragma once

#include "device_context.h"
#include "gdi_object.h"

namespace win32 {

// The stock default palette: the twenty static colours.
GdiObject defaultPaletteObject();

// The device colour a context draws for an RGB colour: on a palette-based screen the system
// palette entry that the context's palette maps the nearest of its colours to, elsewhere the
// colour as the screen's depth shows it.
uint32_t deviceColor(const DeviceContext& dc, Rgb color);

// What palettes need from the window manager above: whether a window is the active one (its
// palette is realised in the foreground), and telling every top-level window that the system
// palette changed. The window manager hands them over as it starts; until then there are no
// windows to ask or tell.
struct PaletteWindows {
  bool (*isActive)(HWND window) = nullptr;
  void (*systemPaletteChanged)(HWND realizer) = nullptr;
};
void setPaletteWindows(const PaletteWindows& windows);

}  // namespace win32
