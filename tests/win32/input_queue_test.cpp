// The input queue, headless: as on Windows, a mouse event's window is fixed when the event
// happens (the window holding the capture then, else the one under the pointer), not when the
// program takes it; and what was meant for a window that is destroyed meanwhile is dropped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "user/input.h"
#include "win32_api.h"

namespace {

HWND popup(int x, int y) {
  WNDCLASSA c = {};
  c.lpfnWndProc = DefWindowProcA;
  c.lpszClassName = "InputQueue";
  RegisterClassA(&c);
  HWND window = CreateWindowExA(0, "InputQueue", "", WS_POPUP | WS_VISIBLE, x, y, 200, 150, nullptr,
                                nullptr, nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

void click(int x, int y) {
  win32::InputEvent e;
  e.x = x;
  e.y = y;
  for (auto kind : {win32::InputEvent::Kind::kMouseMove, win32::InputEvent::Kind::kButtonDown,
                    win32::InputEvent::Kind::kButtonUp}) {
    e.kind = kind;
    win32::queueInput(e);
  }
}

bool isMouse(const MSG& m) { return m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONUP; }

// The mouse messages and the program's own the program takes now, dispatching everything.
std::vector<MSG> taken() {
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (isMouse(msg) || msg.message >= WM_USER) taken.push_back(msg);
    DispatchMessageA(&msg);
  }
  return taken;
}

std::vector<HWND> windowsOf(const std::vector<MSG>& taken) {
  std::vector<HWND> windows;
  for (const MSG& m : taken) windows.push_back(m.hwnd);
  return windows;
}

TEST(InputQueue, AClickGoesWhereItWasMade) {
  HWND under = popup(0, 0);
  HWND holder = popup(300, 0);
  taken();

  // Made while another window held the capture, taken after it let go.
  SetCapture(holder);
  click(50, 50);
  ReleaseCapture();
  EXPECT_EQ(windowsOf(taken()), std::vector<HWND>(3, holder));

  // Made over a window that another covers before the click is taken.
  click(50, 50);
  HWND cover = popup(0, 0);
  EXPECT_EQ(windowsOf(taken()), std::vector<HWND>(3, under));

  for (HWND w : {cover, holder, under}) DestroyWindow(w);
}

TEST(InputQueue, WhatWasMeantForADestroyedWindowIsDropped) {
  HWND under = popup(0, 0);
  HWND holder = popup(300, 0);
  taken();

  SetCapture(holder);
  click(50, 50);
  PostMessageA(holder, WM_USER, 0, 0);
  PostMessageA(under, WM_USER + 1, 0, 0);
  DestroyWindow(holder);
  const std::vector<MSG> taken = ::taken();
  ASSERT_EQ(taken.size(), 1u) << "the click and the message posted to the window die with it";
  EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(taken[0].hwnd, under);

  DestroyWindow(under);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("CHANNELS_BACKEND", "headless", 1);
  unsetenv("CHANNELS_SCRIPT");
  unsetenv("CHANNELS_LOG");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
