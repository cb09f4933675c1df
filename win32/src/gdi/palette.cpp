// Palettes. On a palette-based screen the system palette has 256 entries: the twenty static
// colours at 0-9 and 246-255 and 236 entries that palettes claim when they are realised.
// A foreground palette (the active window's) first frees all 236; a background palette
// only takes what is still free. Colours already in the system palette are shared.
#include "palette.h"

#include <array>
#include <climits>

#include "host/event_log.h"
#include "screen.h"

namespace win32 {
namespace {

// Which system palette entries hold a colour. The twenty static slots are set from the start, and
// RealizePalette claims and frees the rest.
std::array<bool, 256>& used() {
  static std::array<bool, 256> used = [] {
    std::array<bool, 256> u{};
    for (int i = 0; i < 20; ++i) u[staticColorIndex(i)] = true;
    return u;
  }();
  return used;
}

Rgb entryColor(const PALETTEENTRY& e) {
  return static_cast<Rgb>(e.peRed) << 16 | static_cast<Rgb>(e.peGreen) << 8 | e.peBlue;
}

// Squared RGB distance, with no square root: 0xFF0000 against 0xFE0000 gives 1, and an exact match
// gives 0.
int distance(Rgb a, Rgb b) {
  int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The nearest system palette entry in use.
uint8_t nearestSystemEntry(Rgb color) {
  const auto& system = currentScreen().systemPalette();
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    if (!used()[static_cast<size_t>(i)]) continue;
    int d = distance(system[static_cast<size_t>(i)], color);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return static_cast<uint8_t>(best);
}

// Maps a palette's entries to the nearest colours already in use, which serves until
// RealizePalette gives them entries of their own.
void mapToNearest(GdiObject& palette) {
  palette.toSystem.resize(palette.entries.size());
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    palette.toSystem[i] = nearestSystemEntry(entryColor(palette.entries[i]));
  }
}

PaletteWindows& windows() {
  static PaletteWindows windows;
  return windows;
}

// Only a window's context, not forced to the background, realises in the foreground, and only once
// the window manager has set isActive and reports the window active. Screen contexts always
// realise in the background.
bool isForeground(const DeviceContext& dc) {
  return !dc.paletteBackground && dc.window && windows().isActive && windows().isActive(dc.window);
}

}  // namespace

void setPaletteWindows(const PaletteWindows& hooks) { windows() = hooks; }

// The default palette's entries sit at their fixed static slots, so it needs no realising;
// RealizePalette returns 0 for it as a stock object.
GdiObject defaultPaletteObject() {
  GdiObject palette{GdiObject::Kind::kPalette, 0, false, true, {}, {}};
  for (int i = 0; i < 20; ++i) {
    Rgb c = kStaticColors[i];
    palette.entries.push_back(
        {static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), 0});
    palette.toSystem.push_back(static_cast<uint8_t>(staticColorIndex(i)));
  }
  return palette;
}

uint32_t deviceColor(const DeviceContext& dc, Rgb color) {
  const Screen& screen = currentScreen();
  // On a direct-colour screen the context's palette plays no part.
  if (!screen.paletted()) return screen.reduce(color);
  GdiObject* palette = findObject(dc.palette);
  // Without a palette, or with an empty one, the colour maps to the nearest system entry in use.
  if (!palette || palette->entries.empty()) return nearestSystemEntry(color);
  size_t best = 0;
  int bestDistance = INT_MAX;
  // The first exact match is the answer: a picture drawn with its own palette, as a movie's
  // frames are, stops there instead of looking through all the entries for each colour.
  for (size_t i = 0; i < palette->entries.size() && bestDistance > 0; ++i) {
    int d = distance(entryColor(palette->entries[i]), color);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // toSystem has one entry per palette entry from creation on, so best is always a valid index.
  return palette->toSystem[best];
}

}  // namespace win32

using win32::GdiObject;

HPALETTE WINAPI CreatePalette(const LOGPALETTE* logical) {
  // Only palette version 0x300 with at least one entry is accepted; anything else fails with
  // ERROR_INVALID_PARAMETER.
  if (!logical || logical->palVersion != 0x300 || logical->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiObject palette{GdiObject::Kind::kPalette, 0, false, false, {}, {}};
  palette.entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
  win32::mapToNearest(palette);
  return static_cast<HPALETTE>(win32::addObject(std::move(palette)));
}

HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE palette, BOOL forceBackground) {
  win32::DeviceContext* dc = win32::fromHandle(handle);
  GdiObject* object = win32::findObject(palette);
  if (!dc || !object || object->kind != GdiObject::Kind::kPalette) return nullptr;
  HPALETTE previous = dc->palette;
  dc->palette = palette;
  // The flag stays with the context and decides foreground or background at its next
  // RealizePalette.
  dc->paletteBackground = forceBackground != 0;
  return previous;
}

UINT WINAPI RealizePalette(HDC handle) {
  win32::DeviceContext* dc = win32::fromHandle(handle);
  if (!dc) return GDI_ERROR;
  GdiObject* palette = win32::findObject(dc->palette);
  win32::Screen& screen = win32::currentScreen();
  // Returns GDI_ERROR only for an unknown context. A missing or stock palette, or a direct-colour
  // screen, realises nothing and returns 0.
  if (!palette || palette->stock || !screen.paletted()) return 0;

  auto& used = win32::used();
  std::array<win32::Rgb, 256> system = screen.systemPalette();
  bool foreground = win32::isForeground(*dc);
  if (foreground) {
    // A foreground realisation releases all 236 free entries, keeping only the static colours
    // before matching.
    for (int i = 10; i < 246; ++i) used[static_cast<size_t>(i)] = false;
  }
  UINT placed = 0;
  size_t nextFree = 10;
  for (size_t i = 0; i < palette->entries.size(); ++i) {
    win32::Rgb color = win32::entryColor(palette->entries[i]);
    int match = -1;
    // A colour already in a used entry is shared, not given a second entry.
    for (int s = 0; s < 256 && match < 0; ++s) {
      if (used[static_cast<size_t>(s)] && system[static_cast<size_t>(s)] == color) match = s;
    }
    if (match < 0) {
      while (nextFree < 246 && used[nextFree]) ++nextFree;
      if (nextFree < 246) {
        match = static_cast<int>(nextFree);
        system[nextFree] = color;
        used[nextFree] = true;
        ++placed;
      }
    }
    // Once all 236 entries are taken, a colour falls back to the nearest used entry. A background
    // palette of 300 new colours, realised onto a system palette holding only the static colours,
    // places 236 and maps the other 64 that way.
    palette->toSystem[i] =
        match >= 0 ? static_cast<uint8_t>(match) : win32::nearestSystemEntry(color);
  }
  // The system palette, event log and windows hear of a realisation only when it changed an
  // entry's colour.
  if (system != screen.systemPalette()) {
    screen.setSystemPalette(system);
    win32::logEvent(events::PaletteRealize{placed, foreground});
    if (win32::windows().systemPaletteChanged) win32::windows().systemPaletteChanged(dc->window);
  }
  return placed;
}

UINT WINAPI GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY entries) {
  const win32::Screen& screen = win32::currentScreen();
  if (!screen.paletted()) return 0;
  // Given no buffer, the call returns the system palette's size of 256.
  if (!entries) return 256;
  UINT n = 0;
  // Copies at most count entries and stops at entry 255; a start of 250 with count 10 copies 6.
  for (UINT i = start; i < 256 && n < count; ++i, ++n) {
    win32::Rgb c = screen.systemPalette()[i];
    entries[n] = {static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), 0};
  }
  return n;
}
