// Creating, placing, showing and destroying windows; the stacking order.
#include "window.h"

#include <algorithm>
#include <cstring>

#include "base/code_page_1252.h"
#include "dialog.h"
#include "focus.h"
#include "gdi/draw.h"
#include "gdi/screen.h"
#include "host/event_log.h"
#include "message_box.h"
#include "user_state.h"

namespace win32 {
namespace {

std::map<HWND, std::unique_ptr<Window>>& windows() { return user().windows; }

std::vector<Window*>& stack() { return user().stacking; }

Window& desktop() { return user().desktop; }

bool isDesktop(HWND handle) { return handle == desktop().handle; }

// The whole screen in screen coordinates, used to clip window rectangles.
RECT screenRect() { return RECT{0, 0, currentScreen().width(), currentScreen().height()}; }

bool visible(const Window& w) { return (w.style & WS_VISIBLE) != 0; }

void setVisible(Window& w, bool show) {
  // Does nothing when the visibility is already as asked.
  if (show == visible(w)) return;
  if (show) {
    w.style |= WS_VISIBLE;
    // Showing invalidates the whole window with erase.
    InvalidateRect(w.handle, nullptr, TRUE);
  } else {
    // The visible region is taken before the flag is cleared, because a hidden window's region is
    // empty; exposeArea then hands that area to the windows below and the desktop.
    Region before = visibleRegion(w);
    w.style &= ~static_cast<DWORD>(WS_VISIBLE);
    exposeArea(before);
    windowHidden(w);
  }
}

// A window moved without a change of size takes along what it showed and had painted;
// whatever else of it shows now is to be painted, its pending update area moving with it.
void carryContents(Window& w, const Region& before, int dx, int dy) {
  // Only what was visible and already painted is carried: the pending update is removed first,
  // then the rest is shifted by the move.
  Region kept = before;
  for (const RECT& r : w.update.rects()) kept.subtract(r);
  kept.offset(dx, dy);
  Region after = visibleRegion(w);
  kept.intersect(after);
  // Pixels are copied only where the moved part still shows at its new place.
  copyScreenArea(kept, dx, dy);
  w.update.offset(dx, dy);
  Region uncovered = after;
  for (const RECT& r : kept.rects()) uncovered.subtract(r);
  if (!uncovered.empty()) {
    // Anything showing now that was not carried must be repainted, with erase.
    w.update.add(uncovered);
    w.erase = true;
  }
  // The moved update area is clipped to what the window shows now.
  w.update.intersect(after);
}

}  // namespace

// Out of line, where the per-window records are complete types.
Window::Window() = default;
Window::~Window() = default;

Window* findWindow(HWND handle) {
  // The desktop is resolved without the map; a window marked as destroying is no longer found.
  if (isDesktop(handle)) return &desktop();
  auto it = windows().find(handle);
  return it == windows().end() || it->second->destroying ? nullptr : it->second.get();
}

const std::vector<Window*>& stackingOrder() { return stack(); }

// A hidden window has no visible region. Otherwise it is its rectangle within the screen, minus
// the rectangles of visible windows above it; for the desktop, minus all visible windows.
Region visibleRegion(const Window& window) {
  if (!visible(window)) return Region();
  Region region(rectIntersection(window.rect, screenRect()));
  if (&window == &desktop()) {
    for (const Window* w : stack()) {
      if (visible(*w)) region.subtract(w->rect);
    }
    return region;
  }
  for (const Window* w : stack()) {
    if (w == &window) break;
    if (visible(*w)) region.subtract(w->rect);
  }
  return region;
}

// Stacking order is topmost first, so the first visible window containing the point wins; right
// and bottom edges are excluded, and a point over the desktop alone gives null.
Window* windowAtPoint(POINT point) {
  for (Window* w : stack()) {
    RECT r = rectIntersection(w->rect, screenRect());
    if (visible(*w) && point.x >= r.left && point.x < r.right && point.y >= r.top &&
        point.y < r.bottom) {
      return w;
    }
  }
  return nullptr;
}

// Each window's visible share of the area is queued for repaint with erase, while the desktop's
// share is filled directly with 0.
void exposeArea(const Region& area) {
  for (Window* w : stack()) {
    Region part = visibleRegion(*w);
    part.intersect(area);
    if (part.empty()) continue;
    w->update.add(part);
    w->erase = true;
  }
  Region desktop = visibleRegion(win32::desktop());
  desktop.intersect(area);
  fillScreenArea(desktop, 0);
}

void bringToTop(Window& window) {
  // The old visible region is needed to tell what the move to the top newly uncovers.
  Region before = visibleRegion(window);
  auto& stack = win32::stack();
  stack.erase(std::find(stack.begin(), stack.end(), &window));
  auto at = stack.begin();
  // A non-topmost window is placed below the run of topmost windows at the front, and a topmost
  // window goes first.
  if (!(window.exStyle & WS_EX_TOPMOST)) {
    while (at != stack.end() && ((*at)->exStyle & WS_EX_TOPMOST)) ++at;
  }
  stack.insert(at, &window);
  Region uncovered = visibleRegion(window);
  for (const RECT& r : before.rects()) uncovered.subtract(r);
  // Only newly visible parts are added to the update area.
  if (!uncovered.empty()) {
    window.update.add(uncovered);
    window.erase = true;
  }
}

// The class name and title are converted from code page 1252 to UTF-8 for the event log.
void logWindowEvent(events::Window::Op op, const Window& window) {
  const RECT& r = window.rect;
  logEvent(events::Window{op,
                          base::codePage1252ToUtf8(window.windowClass->name),
                          base::codePage1252ToUtf8(window.title),
                          {r.left, r.top, r.right, r.bottom}});
}

}  // namespace win32

using win32::findWindow;
using win32::Window;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU, HINSTANCE instance,
                            LPVOID) {
  const win32::WindowClass* windowClass = win32::findClass(className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent && !findWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // CW_USEDEFAULT for x places the window at 0,0, ignoring y; for width, the window fills the
  // screen, ignoring height.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = win32::currentScreen().width();
    height = win32::currentScreen().height();
  }
  auto record = std::make_unique<Window>();
  Window& w = *record;
  // Handles grow by 4 from `nextHandle`, so map order is creation order.
  w.handle = reinterpret_cast<HWND>(win32::user().nextHandle);
  win32::user().nextHandle += 4;
  w.windowClass = windowClass;
  w.proc = windowClass->fields.lpfnWndProc;
  // WS_VISIBLE is withheld until after WM_CREATE and applied through ShowWindow.
  w.style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w.exStyle = exStyle;
  // Negative sizes are clamped to zero.
  w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w.title = title ? title : "";
  // Giving the desktop as parent leaves the window without an owner.
  w.owner = win32::isDesktop(parent) ? nullptr : parent;
  w.instance = instance;
  // The extra bytes start zeroed, as many as the class asks for.
  w.extra.assign(static_cast<size_t>(windowClass->fields.cbWndExtra), 0);
  HWND handle = w.handle;
  win32::windows()[handle] = std::move(record);
  // The record is put at the front and then bringToTop moves it below any topmost windows; while
  // it is hidden, nothing is added to its update area.
  win32::stack().insert(win32::stack().begin(), &w);
  win32::bringToTop(w);
  win32::logWindowEvent(events::Window::Op::kCreate, w);

  // A WM_CREATE handler returning -1 makes creation fail. Each later step checks the handle again,
  // because a handler may have destroyed the window.
  if (SendMessageA(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!findWindow(handle)) return nullptr;
  // WM_SIZE and WM_MOVE carry the size and position resolved above, packed into 16-bit halves.
  SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(width, height));
  SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(x, y));
  if ((style & WS_VISIBLE) && findWindow(handle)) ShowWindow(handle, SW_SHOW);
  return findWindow(handle) ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND handle) {
  Window* w = findWindow(handle);
  // The desktop cannot be destroyed.
  if (!w || win32::isDesktop(handle)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Owned windows go first, as they cannot outlive their owner.
  std::vector<HWND> owned;
  // Handles are gathered first because each recursive DestroyWindow changes the stack; that
  // recursion also takes windows owned by owned ones.
  for (Window* other : win32::stack()) {
    if (other->owner == handle) owned.push_back(other->handle);
  }
  for (HWND o : owned) DestroyWindow(o);

  // The window is hidden before any message, so the area it covered is exposed to the windows
  // below.
  win32::setVisible(*w, false);
  SendMessageA(handle, WM_DESTROY, 0, 0);
  SendMessageA(handle, WM_NCDESTROY, 0, 0);
  // From here on, findWindow no longer returns this window.
  w->destroying = true;
  // Messages posted to the window go with it.
  std::erase_if(win32::user().posted, [handle](const MSG& m) { return m.hwnd == handle; });
  win32::windowGone(*w);
  win32::logWindowEvent(events::Window::Op::kDestroy, *w);
  auto& stack = win32::stack();
  stack.erase(std::find(stack.begin(), stack.end(), w));
  // Erasing the map entry frees the record, so `w` must not be used after this.
  win32::windows().erase(handle);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND handle) { return findWindow(handle) != nullptr; }

BOOL WINAPI ShowWindow(HWND handle, int command) {
  Window* w = findWindow(handle);
  if (!w) return FALSE;
  // Returns the previous visibility; only SW_HIDE hides, and every other command shows.
  BOOL was = win32::visible(*w);
  bool show = command != SW_HIDE;
  if (show && !was) {
    SendMessageA(handle, WM_SHOWWINDOW, TRUE, 0);
    // The WM_SHOWWINDOW handler may destroy the window.
    if (!(w = findWindow(handle))) return was;
  }
  win32::setVisible(*w, show);
  // An enabled window is activated every time it is shown, even when it was already visible.
  if (show && !(w->style & WS_DISABLED)) win32::activateWindow(*w, WA_ACTIVE);
  return was;
}

BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
  Window* w = findWindow(handle);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    // Disabling the focused window takes the focus away.
    if (GetFocus() == handle) SetFocus(nullptr);
  }
  // WM_ENABLE is sent only on a real change: a window that was disabled and is being enabled
  // differs, so it is notified.
  if (wasDisabled != !enable) SendMessageA(handle, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND handle) {
  Window* w = findWindow(handle);
  return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI SetWindowPos(HWND handle, HWND, int x, int y, int cx, int cy, UINT flags) {
  Window* w = findWindow(handle);
  if (!w || win32::isDesktop(handle)) return FALSE;
  RECT old = w->rect;
  RECT next = old;
  if (!(flags & SWP_NOMOVE)) {
    // A move keeps the old size; a new size is then measured from the new top-left.
    next.right = x + (old.right - old.left);
    next.bottom = y + (old.bottom - old.top);
    next.left = x;
    next.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    next.right = next.left + std::max(cx, 0);
    next.bottom = next.top + std::max(cy, 0);
  }
  bool moved = next.left != old.left || next.top != old.top;
  bool sized = next.right - next.left != old.right - old.left ||
               next.bottom - next.top != old.bottom - old.top;
  if (moved || sized) {
    win32::Region before = win32::visibleRegion(*w);
    w->rect = next;
    // A resize drops the pending update and invalidates everything, whereas a pure move carries
    // the window's contents along.
    if (sized) {
      // A new size: all of it is painted again.
      w->update = win32::Region();
      InvalidateRect(handle, nullptr, TRUE);
    } else {
      win32::carryContents(*w, before, next.left - old.left, next.top - old.top);
    }
    // Whatever of the old visible area the new rectangle no longer covers is exposed to the
    // others.
    before.subtract(next);
    win32::exposeArea(before);
  }
  // The insert-after handle is not read: any z-order change brings the window to the top.
  if (!(flags & SWP_NOZORDER)) win32::bringToTop(*w);
  if (flags & SWP_SHOWWINDOW) win32::setVisible(*w, true);
  if (flags & SWP_HIDEWINDOW) win32::setVisible(*w, false);
  if (moved) SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(next.left, next.top));
  if (sized) {
    SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(next.right - next.left, next.bottom - next.top));
  }
  // The window is activated unless SWP_NOACTIVATE or SWP_NOZORDER is set, or it is hidden or
  // disabled.
  if (!(flags & (SWP_NOACTIVATE | SWP_NOZORDER)) && win32::visible(*w) &&
      !(w->style & WS_DISABLED)) {
    win32::activateWindow(*w, WA_ACTIVE);
  }
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
  Window* w = findWindow(handle);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
  Window* w = findWindow(handle);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

HWND WINAPI GetDesktopWindow(void) { return win32::desktop().handle; }

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) {
  Window* w = findWindow(handle);
  if (!w) return 0;
  // Named indices come first; any other index is a byte offset into the window's extra bytes.
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_USERDATA:
      return w->userData;
  }
  // The offset must leave room for a whole LONG_PTR: with 8-byte values and 12 extra bytes,
  // offsets 0 to 4 are valid.
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  LONG_PTR value;
  // memcpy allows offsets that are not aligned.
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
  Window* w = findWindow(handle);
  if (!w) return 0;
  // The old value is read first, so it can be returned from every case.
  LONG_PTR old = GetWindowLongPtrA(handle, index);
  switch (index) {
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      return old;
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_USERDATA:
      w->userData = value;
      return old;
  }
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

int WINAPI GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return win32::currentScreen().width();
    case SM_CYSCREEN:
      return win32::currentScreen().height();
    default:
      // Any other metric is 0.
      return 0;
  }
}
