// Activation, keyboard focus and mouse capture.
#include "focus.h"

#include "user_state.h"

namespace win32 {
namespace {

// Takes the first window in stackingOrder() that is not the one leaving, is not being destroyed,
// and is visible and enabled; with none, no window becomes active.
void activateNext(const Window& leaving) {
  for (Window* w : stackingOrder()) {
    if (w != &leaving && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) {
      activateWindow(*w, WA_ACTIVE);
      return;
    }
  }
}

}  // namespace

void activateWindow(Window& window, WORD how) {
  if (user().active == window.handle) return;
  HWND previous = user().active;
  HWND handle = window.handle;
  if (previous) {
    // The focus is cleared before WM_KILLFOCUS is sent, so GetFocus inside the handler already
    // returns null.
    if (user().focus == previous) {
      user().focus = nullptr;
      SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    }
    SendMessageA(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                 reinterpret_cast<LPARAM>(handle));
  }
  // Recorded before the new window hears anything, so a nested activation of the same window
  // returns at once through the first check.
  user().active = handle;
  bringToTop(window);
  SendMessageA(handle, WM_QUERYNEWPALETTE, 0, 0);
  // The WM_QUERYNEWPALETTE handler may activate another window; WM_ACTIVATE goes out only if this
  // one is still the active window.
  if (user().active == handle) {
    SendMessageA(handle, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
  }
}

void windowHidden(const Window& window) {
  if (user().focus == window.handle) user().focus = nullptr;
  if (user().active == window.handle) {
    user().active = nullptr;
    activateNext(window);
  }
}

void windowGone(const Window& window) {
  if (user().capture == window.handle) user().capture = nullptr;
  windowHidden(window);
}

}  // namespace win32

HWND WINAPI GetActiveWindow(void) { return win32::user().active; }

HWND WINAPI GetFocus(void) { return win32::user().focus; }

HWND WINAPI SetFocus(HWND handle) {
  HWND previous = win32::user().focus;
  if (handle == previous) return previous;
  if (handle) {
    win32::Window* w = win32::findWindow(handle);
    // A missing or disabled window refuses the focus: null is returned and the focus stays where
    // it was.
    if (!w || (w->style & WS_DISABLED)) return nullptr;
    // Focusing a window activates it first. Its WM_ACTIVATE may already have set the focus through
    // DefWindowProcA, and in that case nothing more is sent.
    if (win32::user().active != handle) win32::activateWindow(*w, WA_ACTIVE);
    if (win32::user().focus == handle) return previous;
  }
  if (previous) {
    win32::user().focus = nullptr;
    SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
  }
  // A null handle only removes the focus, and the old holder is told.
  win32::user().focus = handle;
  if (handle) SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND WINAPI GetCapture(void) { return win32::user().capture; }

HWND WINAPI SetCapture(HWND handle) {
  HWND previous = win32::user().capture;
  // An unknown handle leaves the capture as it was and returns the current holder.
  if (!win32::findWindow(handle)) return previous;
  win32::user().capture = handle;
  // The holder is told even when it takes the capture again itself, as Wine does.
  if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
  return previous;
}

BOOL WINAPI ReleaseCapture(void) {
  HWND previous = win32::user().capture;
  win32::user().capture = nullptr;
  if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
