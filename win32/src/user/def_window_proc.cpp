// DefWindowProcA: what a window does with a message its own procedure leaves alone.
#include "window.h"

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Nothing is drawn; the BeginPaint and EndPaint pair alone answers the paint request.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      win32::Window* w = win32::findWindow(window);
      // The class background brush. With no window, no class or no brush, the erase is left undone
      // and 0 reports that.
      HBRUSH brush = w && w->windowClass ? w->windowClass->fields.hbrBackground : nullptr;
      if (!brush) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_ACTIVATE:
      // Activation, by click or otherwise, gives the window the focus; deactivation leaves the
      // focus alone.
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}
