/*
 * Keeps every device context in one handle table. createDeviceContext fills a new context with its
 * window, screen origin and clip, plus the stock white brush, black pen and default palette, and
 * returns the table's handle. The drawing calls look contexts up through fromHandle, and
 * deleteDeviceContext drops them from the table.
 */
#include "device_context.h"

#include <memory>

#include "gdi_object.h"
#include "host/handle_table.h"

namespace win32 {
namespace {

// Never torn down, as the GDI objects' table.
HandleTable<DeviceContext, HDC>& live() {
  static auto* live = new HandleTable<DeviceContext, HDC>(kFirstDcHandle);
  return *live;
}

}  // namespace

HDC createDeviceContext(HWND window, POINT origin, const Region& clip) {
  auto dc = std::make_unique<DeviceContext>();
  dc->window = window;
  dc->origin = origin;
  dc->clip = clip;
  // Asking for a stock object here also builds the whole stock table, the first time any context
  // is made.
  dc->brush = GetStockObject(WHITE_BRUSH);
  dc->pen = GetStockObject(BLACK_PEN);
  dc->palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  return live().Add(std::move(dc));
}

void deleteDeviceContext(HDC handle) { live().Remove(handle); }

DeviceContext* fromHandle(HDC handle) { return live().Find(handle); }

}  // namespace win32
