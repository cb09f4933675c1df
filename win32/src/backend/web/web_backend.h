// The browser's backend: the screen on the page's canvas, input from the page's pointer and
// keyboard events, sound through Web Audio. With a script (the page's `script` setting) the
// input comes from it, as in a headless run, while the page still shows the screen.
#pragma once

#include <optional>
#include <vector>

#include "backend/backend.h"
#include "backend/headless/headless_backend.h"

namespace win32 {

class WebBackend : public Backend {
 public:
  WebBackend();

  ScreenMode desktopMode() override { return ScreenMode{}; }
  void waitForInput() override { waitUntil(std::nullopt); }
  void pollInput() override;
  bool waitUntil(std::optional<int64_t> due) override;
  void passTime(int64_t due) override;
  void noteEvent(const events::Event& event) override;
  std::unique_ptr<WaveSink> openWaveSink(const WAVEFORMATEX& format) override;

 private:
  // Shows the screen when it changed since it was last shown.
  void present();
  // Shows the screen and gives the page a turn (it paints, plays, hears input), then queues
  // what the page heard.
  void yieldToPage();

  std::optional<HeadlessBackend> script_;
  uint64_t shown_ = UINT64_MAX;  // the screen generation on the canvas
  std::vector<uint32_t> rgba_;   // the screen as the canvas takes it: R, G, B, A bytes
};

}  // namespace win32
