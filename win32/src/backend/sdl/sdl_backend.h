// The SDL2 backend: the real display and the real user. The program's screen (640x480 unless
// the settings name another) is shown through a streaming texture, as large as the display or
// window allows with its aspect kept (see viewport.h), full screen or in a resizable window;
// Alt+Enter switches between the two without the program seeing the key.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "backend/backend.h"
#include "sdl_subsystem.h"
#include "user/input.h"
#include "viewport.h"

namespace win32 {

class SdlBackend : public Backend {
 public:
  // Lives as long as the process (see currentBackend): its window, renderer and texture go
  // with the display connection when the process ends.
  SdlBackend();

  ScreenMode desktopMode() override;
  void waitForInput() override;
  void pollInput() override;
  bool waitUntil(std::optional<int64_t> due) override;
  void passTime(int64_t due) override;
  std::unique_ptr<WaveSink> openWaveSink(const WAVEFORMATEX& format) override;

 private:
  // Waits for the next SDL event until `due` and handles it; false once `due` has come.
  bool awaitEvent(int64_t due);
  void open();
  // A texture of the screen's size, made anew when the display mode has changed.
  bool fitTexture();
  void present();
  // Queues the input of one event; ends the program when the window was closed.
  void handle(const SDL_Event& event);
  // Alt+Enter: full screen or window. True when the event was that key (down or up).
  bool switchesFullScreen(const SDL_Event& event);
  void switchFullScreen();
  SDL_Rect displayBounds() const;
  SDL_Rect windowPlace() const;
  // Window coordinates of the pointer to screen pixels, through the viewport.
  void mapToScreen(InputEvent& e) const;

  SdlSubsystem videoSystem_;
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int display_ = 0;
  PixelSize windowSize_;  // the size of the window when it is not full screen
  PixelSize textureSize_;
  Viewport viewport_;
  bool returnSwallowed_ = false;  // the Enter of Alt+Enter went down; its release is ours too
  uint64_t shown_ = UINT64_MAX;   // generation of the screen last shown
};

}  // namespace win32
