#include "web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>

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

// Hands the page its turn until `ms` milliseconds have passed (no limit when negative) or,
// sooner, until it hears input: a waiting program costs nothing and sees input at once.
EM_ASYNC_JS(void, awaitPageInput, (int ms), { await Module.channels.awaitInput(ms); });

namespace win32 {
namespace {

bool hasScript() { return !currentSettings().scriptPath.empty(); }

// Milliseconds from now until `due`, rounded up so that a wait never ends early.
int msUntil(int64_t due) {
  const int64_t ms = (due - clockNow() + kClockTicksPerMs - 1) / kClockTicksPerMs;
  return static_cast<int>(std::clamp<int64_t>(ms, 0, INT_MAX));
}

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

void WebBackend::yieldToPage() {
  present();
  emscripten_sleep(0);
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
    yieldToPage();
    return script_->waitUntil(due);
  }
  pollInput();
  while (!inputPending()) {
    if (due && clockNow() >= *due) return false;
    if (currentSettings().virtualClock && due) {
      passTimeUntil(*due);
      yieldToPage();
      return inputPending();
    }
    awaitPageInput(due ? msUntil(*due) : -1);
    queuePageInput();
    notifyTimePassed();
  }
  return true;
}

// The page goes on hearing input meanwhile; the program takes it after the wait.
void WebBackend::passTime(int64_t due) {
  if (script_) {
    yieldToPage();
    script_->passTime(due);
    return;
  }
  pollInput();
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
