// Keys as the focus window gets them, from the keyboard events of the SDL window: Alt, alone
// or held with another key, makes system keys.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <utility>
#include <vector>

#include "backend/sdl/sdl_events.h"
#include "user/input.h"
#include "win32_api.h"

namespace {

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// The key messages the focus window gets for the events, as (message, virtual key).
std::vector<std::pair<UINT, WPARAM>> keyMessages(const std::vector<SDL_Event>& events) {
  for (const SDL_Event& event : events) {
    for (const win32::InputEvent& e : win32::translateSdlEvent(event).input) win32::queueInput(e);
  }
  std::vector<std::pair<UINT, WPARAM>> messages;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) {
      messages.emplace_back(msg.message, msg.wParam);
    }
    DispatchMessageA(&msg);  // the window's first paint included, which leaves the queue then
  }
  return messages;
}

TEST(KeyMessages, AltAloneAndKeysHeldWithItAreSystemKeys) {
  setenv("CHANNELS_BACKEND", "headless", 1);
  unsetenv("CHANNELS_SCRIPT");
  WNDCLASSA c = {};
  c.lpfnWndProc = proc;
  c.lpszClassName = "Keys";
  RegisterClassA(&c);
  HWND window = CreateWindowExA(0, "Keys", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_EQ(GetFocus(), window);

  using Messages = std::vector<std::pair<UINT, WPARAM>>;
  const struct {
    const char* what;
    std::vector<SDL_Event> events;
    Messages messages;
  } cases[] = {
      {"Alt alone",
       {keyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), keyEvent(SDL_KEYUP, SDLK_LALT, KMOD_NONE)},
       {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}}},
      {"a key held with Alt",
       {keyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), keyEvent(SDL_KEYDOWN, SDLK_x, KMOD_LALT),
        keyEvent(SDL_KEYUP, SDLK_x, KMOD_LALT)},
       {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSKEYUP, 'X'}}},
      {"a key alone",
       {keyEvent(SDL_KEYDOWN, SDLK_x, KMOD_NONE), keyEvent(SDL_KEYUP, SDLK_x, KMOD_NONE)},
       {{WM_KEYDOWN, 'X'}, {WM_KEYUP, 'X'}}},
  };
  for (const auto& c : cases) EXPECT_EQ(keyMessages(c.events), c.messages) << c.what;
  DestroyWindow(window);
}

}  // namespace
