// Stock objects, solid brushes, selection and deletion.
#include "gdi_object.h"

#include <memory>

#include "device_context.h"
#include "host/handle_table.h"
#include "palette.h"

namespace win32 {
namespace {

// Never torn down: objects the program deletes as it ends (its brushes and palettes) are still
// found then.
HandleTable<GdiObject, HGDIOBJ>& objects() {
  // Handles count up from kFirstGdiHandle. addObject, findObject and DeleteObject all go through
  // this one table.
  static auto* objects = new HandleTable<GdiObject, HGDIOBJ>(kFirstGdiHandle);
  return *objects;
}

}  // namespace

HGDIOBJ addObject(GdiObject object) {
  return objects().Add(std::make_unique<GdiObject>(std::move(object)));
}

GdiObject* findObject(HGDIOBJ handle) { return objects().Find(handle); }

// A COLORREF holds red in its low byte, and Rgb holds it in bits 16 to 23. Red and blue swap, so
// COLORREF 0x0000FF becomes 0xFF0000.
Rgb colorOf(COLORREF color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace win32

using win32::GdiObject;

HGDIOBJ WINAPI GetStockObject(int object) {
  using K = GdiObject::Kind;
  // Built once, on the first call. The slots follow the stock indexes: white, light grey, grey,
  // dark grey and black brushes and the null brush at 0 to 5; white, black and null pens at 6 to
  // 8; the default palette at 15. All of them are marked stock.
  static const HGDIOBJ stock[16] = {
      win32::addObject({K::kBrush, 0xFFFFFF, false, true, {}, {}}),
      win32::addObject({K::kBrush, 0xC0C0C0, false, true, {}, {}}),
      win32::addObject({K::kBrush, 0x808080, false, true, {}, {}}),
      win32::addObject({K::kBrush, 0x404040, false, true, {}, {}}),
      win32::addObject({K::kBrush, 0x000000, false, true, {}, {}}),
      win32::addObject({K::kBrush, 0, true, true, {}, {}}),
      win32::addObject({K::kPen, 0xFFFFFF, false, true, {}, {}}),
      win32::addObject({K::kPen, 0x000000, false, true, {}, {}}),
      win32::addObject({K::kPen, 0, true, true, {}, {}}),
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      win32::addObject(win32::defaultPaletteObject()),
  };
  // Indexes outside 0 to 15, and the empty slots 9 to 14, give null.
  return object >= 0 && object < 16 ? stock[object] : nullptr;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(
      win32::addObject({GdiObject::Kind::kBrush, win32::colorOf(color), false, false, {}, {}}));
}

// Returns the previously selected brush or pen. A palette is refused with null and leaves the
// context unchanged.
HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
  win32::DeviceContext* dc = win32::fromHandle(handle);
  GdiObject* o = win32::findObject(object);
  if (!dc || !o) return nullptr;
  HGDIOBJ previous = nullptr;
  switch (o->kind) {
    case GdiObject::Kind::kBrush:
      previous = dc->brush;
      dc->brush = object;
      break;
    case GdiObject::Kind::kPen:
      previous = dc->pen;
      dc->pen = object;
      break;
    case GdiObject::Kind::kPalette:
      return nullptr;  // palettes go through SelectPalette
  }
  return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  GdiObject* o = win32::findObject(object);
  if (!o) return FALSE;
  // Stock objects report success but stay in the table, so every context that selects them keeps
  // valid handles.
  if (!o->stock) win32::objects().Remove(object);
  return TRUE;
}
