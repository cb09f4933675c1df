// Mouse capture: SetCapture returns the previous holder, the window losing the capture is
// told who takes it, destroying the holder ends the capture, and while a window holds it a
// click over another window of the program goes to the holder, in the holder's client
// coordinates. Needs one click from outside, at (150, 50).
#include "check.h"

using conformance::check;

namespace {

HWND g_lostTo = reinterpret_cast<HWND>(1);
int g_losses = 0;

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CAPTURECHANGED) {
    ++g_losses;
    g_lostTo = reinterpret_cast<HWND>(lp);
  }
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

int main() {
  HWND first = conformance::makeWindow("CaptureFirst", proc, 0, 0, 100, 100);
  HWND second = conformance::makeWindow("CaptureSecond", proc, 100, 0, 100, 100);
  conformance::drain();
  check(GetCapture() == nullptr, "nobody holds the capture at first");
  check(SetCapture(first) == nullptr, "SetCapture returns the previous holder: none");
  check(GetCapture() == first, "the window holds the capture");
  check(SetCapture(second) == first, "SetCapture returns the previous holder");
  check(g_losses == 1 && g_lostTo == second, "the loser hears WM_CAPTURECHANGED naming the taker");
  ReleaseCapture();
  check(GetCapture() == nullptr, "ReleaseCapture ends it");
  check(g_losses == 2 && g_lostTo == nullptr, "and tells the holder, naming nobody");
  SetCapture(first);
  DestroyWindow(first);
  check(GetCapture() == nullptr, "destroying the holder ends the capture");
  check(SetCapture(second) == nullptr, "so the next SetCapture has no previous holder");
  ReleaseCapture();

  // The click lands on `second`, at (150, 50) of the screen, while `third` holds the capture.
  HWND third = conformance::makeWindow("CaptureThird", proc, 0, 0, 100, 100);
  conformance::drain();
  SetCapture(third);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) && msg.message != WM_LBUTTONDOWN) DispatchMessageA(&msg);
  check(msg.hwnd == third, "the click goes to the window holding the capture");
  check(
      static_cast<short>(LOWORD(msg.lParam)) == 150 && static_cast<short>(HIWORD(msg.lParam)) == 50,
      "at the point in the holder's client coordinates");
  ReleaseCapture();
  DestroyWindow(third);
  DestroyWindow(second);
  return conformance::finish("capture");
}
