// Update areas and painting: GetDC, BeginPaint and the rest. A window's update area is kept
// within the part of the screen it shows; what another window uncovers is added to it.
#include "gdi/device_context.h"
#include "window.h"

using win32::findWindow;
using win32::Window;

namespace {

// Turns a client-relative rectangle into screen coordinates: for a window at (100,50), {0,0,10,10}
// becomes {100,50,110,60}. Null means the whole window.
win32::Region clientArea(const Window& w, const RECT* rect) {
  if (!rect) return win32::Region(w.rect);
  return win32::Region(RECT{rect->left + w.rect.left, rect->top + w.rect.top,
                            rect->right + w.rect.left, rect->bottom + w.rect.top});
}

// The context is clipped to the pending update area within the visible region, with its origin at
// the window's top-left.
HDC updateAreaContext(const Window& w) {
  win32::Region clip = w.update;
  clip.intersect(win32::visibleRegion(w));
  return win32::createDeviceContext(w.handle, POINT{w.rect.left, w.rect.top}, clip);
}

// Sends WM_ERASEBKGND if the update area still has to be erased; true when it was erased.
bool eraseIfPending(Window& w, HDC dc) {
  // The flag is cleared before sending, so WM_ERASEBKGND is sent at most once per invalidation; a
  // handler returning 0 counts as not erased.
  if (!w.erase) return true;
  w.erase = false;
  return SendMessageA(w.handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
}

}  // namespace

HDC WINAPI GetDC(HWND window) {
  int width = 0;
  int height = 0;
  Window* w = window ? findWindow(window) : nullptr;
  // An unknown non-null handle yields no context.
  if (window && !w) return nullptr;
  // Null or the desktop handle gives a context for the whole screen at origin 0,0.
  if (!w || window == GetDesktopWindow()) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
    return win32::createDeviceContext(window, POINT{0, 0},
                                      win32::Region(RECT{0, 0, width, height}));
  }
  return win32::createDeviceContext(window, POINT{w->rect.left, w->rect.top},
                                    win32::visibleRegion(*w));
}

int WINAPI ReleaseDC(HWND, HDC dc) {
  // Returns 0 for a context that does not exist.
  if (!win32::fromHandle(dc)) return 0;
  win32::deleteDeviceContext(dc);
  return 1;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  Window* w = findWindow(window);
  if (!w || !paint) return nullptr;
  // The context is made before the update area is cleared, so its clip covers what is to be
  // painted.
  HDC dc = updateAreaContext(*w);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->fErase = !eraseIfPending(*w, dc);
  RECT bounds = w->update.bounds();
  // With nothing pending, rcPaint stays all zero.
  if (!win32::rectEmpty(bounds)) {
    paint->rcPaint = RECT{bounds.left - w->rect.left, bounds.top - w->rect.top,
                          bounds.right - w->rect.left, bounds.bottom - w->rect.top};
  }
  // Clearing here means a second BeginPaint without a new invalidation gets an empty clip.
  w->update.clear();
  return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
  // Deletes the context BeginPaint made; the window handle is not used.
  if (paint) win32::deleteDeviceContext(paint->hdc);
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  Window* w = findWindow(window);
  if (!w) return FALSE;
  RECT bounds = w->update.bounds();
  bool pending = !win32::rectEmpty(bounds);
  if (rect) {
    *rect = pending ? RECT{bounds.left - w->rect.left, bounds.top - w->rect.top,
                           bounds.right - w->rect.left, bounds.bottom - w->rect.top}
                    : RECT{0, 0, 0, 0};
  }
  // Erasing happens only when something is pending and the caller asked for it; eraseIfPending
  // still skips it if no erase is owed.
  if (pending && erase) {
    HDC dc = updateAreaContext(*w);
    eraseIfPending(*w, dc);
    win32::deleteDeviceContext(dc);
  }
  return pending;
}

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    // A null handle invalidates every window in the stacking order, each as a whole, but not the
    // desktop.
    for (Window* w : win32::stackingOrder()) InvalidateRect(w->handle, nullptr, erase);
    return TRUE;
  }
  Window* w = findWindow(window);
  if (!w) return FALSE;
  win32::Region area = clientArea(*w, rect);
  // Only visible parts are added; an area hidden entirely leaves the erase flag as it was.
  area.intersect(win32::visibleRegion(*w));
  if (area.empty()) return TRUE;
  w->update.add(area);
  if (erase) w->erase = true;
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) {
  Window* w = findWindow(window);
  if (!w) return FALSE;
  if (!rect) {
    w->update.clear();
  } else {
    win32::Region area = clientArea(*w, rect);
    // The client area is removed from the update area one rectangle at a time.
    for (const RECT& r : area.rects()) w->update.subtract(r);
  }
  // Once nothing is left to paint, any pending erase is dropped too.
  if (w->update.empty()) w->erase = false;
  return TRUE;
}
