// The headless script while the program waits: `wait` lets program time pass (stopping at
// each time the program waits for), `until frame` lets the movie play up to a frame; while
// the program sleeps the user's input goes on, and what answers the program waits for it.
#include <gtest/gtest.h>

#include <vector>

#include "backend/headless/headless_backend.h"
#include "host/program_clock.h"
#include "user/input.h"

namespace {

constexpr int64_t kMs = win32::kClockTicksPerMs;

win32::HeadlessBackend withScript(const char* text) {
  win32::HostResult<win32::Script> script = win32::Script::parse(text);
  EXPECT_TRUE(script) << script.error().reason;
  return win32::HeadlessBackend(std::move(*script));
}

void takeAllInput() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(ScriptWait, TimersFallingDueDuringAWaitFireAtTheirOwnTimes) {
  win32::HeadlessBackend backend = withScript("wait 100\nkey Return\n");
  int64_t start = win32::clockNow();
  // The program waits for frames every 40 ms: two fall within the wait.
  EXPECT_FALSE(backend.waitUntil(start + 40 * kMs));
  EXPECT_EQ(win32::clockNow(), start + 40 * kMs);
  EXPECT_FALSE(backend.waitUntil(start + 80 * kMs));
  EXPECT_EQ(win32::clockNow(), start + 80 * kMs);
  // The third is due after the wait ends: the script goes on first.
  EXPECT_TRUE(backend.waitUntil(start + 120 * kMs));
  EXPECT_EQ(win32::clockNow(), start + 100 * kMs);
  EXPECT_TRUE(win32::inputPending());
  takeAllInput();
}

TEST(ScriptWait, UntilFrameLetsTheMovieRunUpToThatFrame) {
  win32::HeadlessBackend backend = withScript("until frame 2\nkey Return\n");
  backend.noteEvent(events::Frame{5, {}, 0});  // an earlier movie
  backend.noteEvent(events::MovieOpen{"E:\\A.SMK", true});
  int64_t due = win32::clockNow();
  for (uint32_t frame = 0; frame <= 2; ++frame) {
    due += 66 * kMs;
    EXPECT_FALSE(backend.waitUntil(due)) << frame;
    EXPECT_EQ(win32::clockNow(), due);
    backend.noteEvent(events::Frame{frame, {{0, 0, 8, 8}}, 1});
  }
  EXPECT_TRUE(backend.waitUntil(due + 66 * kMs));
  EXPECT_EQ(win32::clockNow(), due);
  takeAllInput();
}

TEST(ScriptWait, UntilFrameWithNoMoviePlayingGoesOn) {
  win32::HeadlessBackend backend = withScript("until frame 3\nkey Return\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(backend.waitUntil(std::nullopt));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no movie is playing"), std::string::npos);
  takeAllInput();
}

TEST(ScriptWait, WhileTheProgramSleepsInputGoesOnAndAnswersWait) {
  WNDCLASSA c = {};
  c.lpfnWndProc = DefWindowProcA;
  c.lpszClassName = "Sleeper";
  RegisterClassA(&c);
  HWND window = CreateWindowExA(0, "Sleeper", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr,
                                nullptr, nullptr, nullptr);
  auto keysTaken = [] {
    std::vector<WPARAM> keys;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_KEYDOWN) keys.push_back(msg.wParam);
      DispatchMessageA(&msg);
    }
    return keys;
  };
  keysTaken();
  win32::HeadlessBackend backend =
      withScript("key Return\nwait 20\nkey Escape\nuntil msgbox\nkey Tab\n");
  const int64_t start = win32::clockNow();
  backend.passTime(start + 50 * kMs);
  EXPECT_EQ(win32::clockNow(), start + 50 * kMs);
  EXPECT_EQ(keysTaken(), (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
  // `until msgbox` waited for the program to wait for input.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(backend.waitUntil(std::nullopt));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no message box"), std::string::npos);
  EXPECT_EQ(keysTaken(), std::vector<WPARAM>{VK_TAB});
  DestroyWindow(window);
}

TEST(ScriptWait, AUsedUpScriptLetsTimedWaitsPass) {
  win32::HeadlessBackend backend = withScript("");
  int64_t due = win32::clockNow() + 250 * kMs;
  EXPECT_FALSE(backend.waitUntil(due));
  EXPECT_EQ(win32::clockNow(), due);
  EXPECT_EXIT(backend.waitUntil(std::nullopt), testing::ExitedWithCode(2), "");
}

}  // namespace
