// The messages posted to a window go with it: once it is destroyed PeekMessage never returns
// them, while those posted to other windows and to the thread stay, in their order.
#include <vector>

#include "check.h"

using conformance::check;

namespace {

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

}  // namespace

int main() {
  HWND doomed = conformance::makeWindow("Doomed", proc, 0, 0, 100, 100);
  HWND other = conformance::makeWindow("Other", proc, 100, 0, 100, 100);
  conformance::drain();
  PostMessageA(doomed, WM_USER, 1, 0);
  PostMessageA(other, WM_USER, 2, 0);
  PostMessageA(nullptr, WM_USER, 3, 0);
  PostMessageA(doomed, WM_USER, 4, 0);
  DestroyWindow(doomed);
  std::vector<WPARAM> left;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) left.push_back(msg.wParam);
  check(left == std::vector<WPARAM>({2, 3}),
        "the destroyed window's messages are gone, the others' stay in order");
  DestroyWindow(other);
  return conformance::finish("destroyed_window");
}
