#include "web_backend.h"

#include <emscripten.h>

#include <algorithm>

#include "gdi/screen.h"
#include "host/program_clock.h"
#include "page_input.h"
#include "user/input.h"
#include "web_wave_sink.h"

// The page puts the screen (R, G, B, A bytes) on its canvas. The view is made afresh at each
// call: the heap's buffer changes when the heap grows.
EM_JS(void, showOnPage, (const uint32_t* rgba, int width, int height), {
  Module.channels.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width,
                          height);
});

namespace win32 {
namespace {

// How long one wait hands the page at most before it looks at the page's input again.
constexpr int64_t kLongestTurnMs = 10;

bool hasScript() { return !currentSettings().scriptPath.empty(); }

// 0x00RRGGBB as the canvas's R, G, B, A bytes, read as one little-endian word.
uint32_t canvasPixel(Rgb p) {
  return 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
}

}  // namespace

WebBackend::WebBackend() {
  if (hasScript()) script_.emplace();
}

void WebBackend::present() {
  const Screen& screen = currentScreen();
  if (shown_ == screen.generation()) return;
  rgba_.resize(screen.pixels().size());
  std::transform(screen.pixels().begin(), screen.pixels().end(), rgba_.begin(), canvasPixel);
  showOnPage(rgba_.data(), screen.width(), screen.height());
  shown_ = screen.generation();
}

void WebBackend::yieldToPage(int64_t ms) {
  present();
  emscripten_sleep(static_cast<unsigned>(ms));
  if (!script_) queuePageInput();
}

void WebBackend::pollInput() {
  present();
  if (!script_) queuePageInput();
}

// With a script, the script's own waits (the virtual clock's jumps included) run after the
// page has had a turn, so that the page shows each screen the script goes through.
bool WebBackend::waitUntil(std::optional<int64_t> due) {
  if (script_) {
    yieldToPage(0);
    return script_->waitUntil(due);
  }
  pollInput();
  while (!inputPending()) {
    const int64_t left = due ? *due - clockNow() : kLongestTurnMs * kClockTicksPerMs;
    if (left <= 0) return false;
    if (currentSettings().virtualClock && due) {
      passTimeUntil(*due);
      yieldToPage(0);
      return inputPending();
    }
    yieldToPage(std::min(kLongestTurnMs, (left + kClockTicksPerMs - 1) / kClockTicksPerMs));
    notifyTimePassed();
  }
  return true;
}

void WebBackend::passTime(int64_t due) {
  if (script_) {
    yieldToPage(0);
    script_->passTime(due);
    return;
  }
  pollInput();
  if (!currentSettings().virtualClock) {
    // The last stretch is left to the clock's own sleep, which ends on time.
    while (due - clockNow() > kLongestTurnMs * kClockTicksPerMs) yieldToPage(kLongestTurnMs);
  }
  passTimeUntil(due);
  queuePageInput();
}

void WebBackend::noteEvent(const events::Event& event) {
  if (script_) script_->noteEvent(event);
}

std::unique_ptr<WaveSink> WebBackend::openWaveSink(const WAVEFORMATEX& format) {
  return openWebWaveSink(format);
}

}  // namespace win32
