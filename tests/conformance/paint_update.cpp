// Update areas: InvalidateRect adds to them, GetUpdateRect reports their bounds without
// validating, BeginPaint erases when asked, reports the bounds and validates, a window's
// first paint covers all of it, and nothing is left to paint afterwards.
#include "check.h"

using conformance::check;

namespace {

// Set by proc and reset by main between phases, so each check sees only the paints that followed
// the last reset.
int g_erases = 0;
int g_paints = 0;
RECT g_painted = {};
BOOL g_eraseFlag = FALSE;

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_ERASEBKGND:
      ++g_erases;
      // Nonzero marks the background as erased, which is why BeginPaint then reports fErase clear.
      return 1;
    case WM_PAINT: {
      ++g_paints;
      PAINTSTRUCT ps;
      BeginPaint(w, &ps);
      g_painted = ps.rcPaint;
      g_eraseFlag = ps.fErase;
      EndPaint(w, &ps);
      return 0;
    }
  }
  return DefWindowProcA(w, m, wp, lp);
}

bool same(const RECT& a, int l, int t, int r, int b) {
  return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

}  // namespace

int main() {
  HWND window = conformance::makeWindow("PaintUpdate", proc, 10, 20, 200, 150);
  RECT r;
  // Asked before drain, while the creation's paint is still pending.
  check(GetUpdateRect(window, &r, FALSE) && same(r, 0, 0, 200, 150),
        "a new visible window has all of its client area to paint");
  conformance::drain();
  check(g_paints == 1 && g_erases == 1, "its first paint erases once");
  check(same(g_painted, 0, 0, 200, 150), "its first paint covers the whole client area");
  check(!GetUpdateRect(window, &r, FALSE), "nothing is left to paint");

  g_paints = g_erases = 0;
  RECT a = {10, 10, 30, 40};
  RECT b = {50, 20, 60, 90};
  // a spans 10..30 across and 10..40 down, b spans 50..60 and 20..90, so their bounding box is
  // left 10, top 10, right 60, bottom 90.
  InvalidateRect(window, &a, FALSE);
  InvalidateRect(window, &b, TRUE);
  check(GetUpdateRect(window, &r, FALSE) && same(r, 10, 10, 60, 90),
        "GetUpdateRect gives the bounds of everything invalidated");
  // A null rectangle still reports whether anything is left, and this second true shows the first
  // call did not validate.
  check(GetUpdateRect(window, nullptr, FALSE), "and still does when asked again");
  conformance::drain();
  check(g_paints == 1, "the two areas come as one paint");
  check(g_erases == 1, "erased because one of the invalidations asked for it");
  check(same(g_painted, 10, 10, 60, 90), "the paint rectangle is the bounds");
  check(!g_eraseFlag, "fErase is clear when the erase was done");

  g_paints = g_erases = 0;
  InvalidateRect(window, nullptr, FALSE);
  conformance::drain();
  check(g_paints == 1 && g_erases == 0, "no erase when none was asked for");

  // Invalidating and then validating the whole window leaves an empty update area, so even a look
  // without removing must find no WM_PAINT.
  InvalidateRect(window, nullptr, FALSE);
  ValidateRect(window, nullptr);
  MSG msg;
  check(!PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE),
        "a validated window asks for no paint");

  DestroyWindow(window);
  return conformance::finish("paint_update");
}
