#include "sdl_backend.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/little_endian.h"
#include "gdi/screen.h"
#include "host/program_clock.h"
#include "host/report.h"
#include "sdl_events.h"
#include "sdl_wave_sink.h"
#include "win32_api.h"

namespace win32 {

namespace {

// The display the user is at: the one under the mouse pointer, else the first.
int currentDisplay() {
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SDL_Point pointer{x, y};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&pointer, &bounds)) return i;
  }
  return 0;
}

// The window's title: the product name in the module's version record, in the record's first
// translation; without one, the program file's name.
std::string windowTitle() {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
  const void* record = found ? LockResource(LoadResource(nullptr, found)) : nullptr;
  void* value = nullptr;
  UINT length = 0;
  if (record && VerQueryValueA(record, "\\VarFileInfo\\Translation", &value, &length) &&
      length >= 4) {
    // A language and a code page, which name the block of texts in that translation.
    const auto* translation = static_cast<const uint8_t*>(value);
    char path[64];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04X%04X\\ProductName",
                  base::readLe16(translation), base::readLe16(translation + 2));
    if (VerQueryValueA(record, path, &value, &length) && length > 1)
      return static_cast<const char*>(value);
  }
  char file[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, file, sizeof file);
  const char* name = std::strrchr(file, '\\');
  return name ? name + 1 : file;
}

// Where no desktop is found SDL falls back on a video driver that shows nothing: the program
// would wait for a user who cannot see it. One of those is taken only when SDL_VIDEODRIVER asks.
bool showsNothing() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

SdlBackend::SdlBackend() {
  // The screen is small and changes a few times a second: SDL's software renderer scales and
  // shows it for about 1% of a core at 1920x1080, where an OpenGL renderer brings a GL driver
  // of some 80 MB into the process (a software one where there is no GPU). The environment's
  // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  videoSystem_ = SdlSubsystem(SDL_INIT_VIDEO);
  if (videoSystem_.started() && showsNothing()) {
    videoSystem_ = SdlSubsystem();
    report(
        "no display: neither DISPLAY nor WAYLAND_DISPLAY names a desktop to show the screen on"
        " (CHANNELS_BACKEND=headless runs without one)");
  } else if (!videoSystem_.started()) {
    report(std::string("no display: ") + SDL_GetError());
  }
  video_ = videoSystem_.started();
}

// The program sees the screen of the machines it was made for, unless the display is to be
// shown one to one.
ScreenMode SdlBackend::desktopMode() {
  ScreenMode mode;
  SDL_DisplayMode desktop;
  if (currentSettings().scale == ScaleMode::kNative && video_ &&
      SDL_GetDesktopDisplayMode(currentDisplay(), &desktop) == 0) {
    mode.width = desktop.w;
    mode.height = desktop.h;
  }
  return mode;
}

void SdlBackend::open() {
  if (window_ || !video_) return;
  const Screen& screen = currentScreen();
  display_ = currentDisplay();
  // The window, when there is one, is the screen at the largest whole-number scale that fits.
  SDL_Rect usable{0, 0, screen.width(), screen.height()};
  SDL_GetDisplayUsableBounds(display_, &usable);
  const int scale = std::max(1, std::min(usable.w / screen.width(), usable.h / screen.height()));
  windowSize_ = PixelSize{scale * screen.width(), scale * screen.height()};
  const bool windowed = currentSettings().windowed;
  const SDL_Rect place = windowed ? windowPlace() : displayBounds();
  window_ = SDL_CreateWindow(windowTitle().c_str(), place.x, place.y, place.w, place.h,
                             SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                                 (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP));
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_ || !fitTexture()) {
    report(std::string("cannot open the screen: ") + SDL_GetError());
    video_ = false;
  }
}

SDL_Rect SdlBackend::displayBounds() const {
  SDL_Rect bounds{0, 0, windowSize_.width, windowSize_.height};
  SDL_GetDisplayBounds(display_, &bounds);
  return bounds;
}

SDL_Rect SdlBackend::windowPlace() const {
  return SDL_Rect{static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display_)),
                  static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display_)), windowSize_.width,
                  windowSize_.height};
}

// The window is also placed and sized by hand, so that the switch shows where no window
// manager acts on the full-screen request (X leaves a window where it was put).
void SdlBackend::switchFullScreen() {
  const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullScreen) {
    SDL_SetWindowFullscreen(window_, 0);
    const SDL_Rect place = windowPlace();
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
  } else {
    const SDL_Rect bounds = displayBounds();
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  shown_ = UINT64_MAX;
}

bool SdlBackend::fitTexture() {
  const Screen& screen = currentScreen();
  const PixelSize size{screen.width(), screen.height()};
  if (texture_ && textureSize_.width == size.width && textureSize_.height == size.height) {
    return true;
  }
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               size.width, size.height);
  textureSize_ = size;
  shown_ = UINT64_MAX;
  return texture_ != nullptr;
}

void SdlBackend::present() {
  open();
  if (!renderer_ || !fitTexture()) return;
  const Screen& screen = currentScreen();
  if (shown_ == screen.generation()) return;
  PixelSize output;
  SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
  viewport_ = fitScreen(textureSize_, output, currentSettings().scale);
  SDL_SetTextureScaleMode(texture_, viewport_.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture_, nullptr, screen.pixels().data(),
                    screen.width() * static_cast<int>(sizeof(Rgb)));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  const SDL_Rect place{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  SDL_RenderPresent(renderer_);
  shown_ = screen.generation();
}

bool SdlBackend::switchesFullScreen(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key != SDLK_RETURN && key != SDLK_KP_ENTER) return false;
  if (event.type == SDL_KEYUP) {
    const bool ours = returnSwallowed_;
    returnSwallowed_ = false;
    return ours;
  }
  if ((event.key.keysym.mod & KMOD_ALT) == 0) return false;
  returnSwallowed_ = true;
  if (!event.key.repeat && window_) switchFullScreen();
  return true;
}

void SdlBackend::mapToScreen(InputEvent& e) const {
  if (!window_ || !renderer_) return;
  PixelSize window, output;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
  if (window.width <= 0 || window.height <= 0) return;
  // HiDPI displays have more output pixels than window coordinates.
  const int x = static_cast<int>(int64_t{e.x} * output.width / window.width);
  const int y = static_cast<int>(int64_t{e.y} * output.height / window.height);
  const ScreenPoint at = screenPointAt(viewport_, textureSize_, x, y);
  e.x = at.x;
  e.y = at.y;
}

void SdlBackend::handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    shown_ = UINT64_MAX;
    present();  // the pointer maps through the new viewport from here on
  }
  if (switchesFullScreen(event)) return;
  // The text a key press types comes as the event right after it.
  SDL_Event text;
  const char* typed = nullptr;
  if (event.type == SDL_KEYDOWN &&
      SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      text.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    typed = text.text.text;
  }
  TranslatedEvent translated = translateSdlEvent(event, typed);
  // Closing the window ends the program, as ending the session ends a Windows program.
  if (translated.quit) exitProcessWithCode(0);
  for (InputEvent& e : translated.input) {
    if (e.kind == InputEvent::Kind::kMouseMove || e.kind == InputEvent::Kind::kButtonDown ||
        e.kind == InputEvent::Kind::kButtonUp) {
      mapToScreen(e);
    }
    queueInput(e);
  }
}

void SdlBackend::waitForInput() {
  if (!video_) {
    report("nobody can answer without a display");
    exitProcessWithCode(1);
  }
  present();
  SDL_Event event;
  while (!inputPending()) {
    if (!SDL_WaitEvent(&event)) {
      report(SDL_GetError());
      exitProcessWithCode(1);
    }
    handle(event);
    present();
  }
}

void SdlBackend::pollInput() {
  present();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

}  // namespace win32

namespace win32 {

bool SdlBackend::waitUntil(std::optional<int64_t> due) {
  if (!due) {
    waitForInput();
    return true;
  }
  pollInput();
  while (!inputPending()) {
    if (!awaitEvent(*due)) return false;
  }
  return true;
}

std::unique_ptr<WaveSink> SdlBackend::openWaveSink(const WAVEFORMATEX& format) {
  return openSdlWaveSink(format);
}

void SdlBackend::passTime(int64_t due) {
  pollInput();
  while (awaitEvent(due)) {
  }
}

// Most of the wait is spent in SDL's event wait; its timeout is coarse, so the last stretch
// is a precise sleep to the due time.
bool SdlBackend::awaitEvent(int64_t due) {
  constexpr int64_t kPreciseStretch = 2 * kClockTicksPerMs;
  const int64_t left = due - clockNow();
  if (left <= 0) return false;
  if (!video_ || currentSettings().virtualClock || left <= kPreciseStretch) {
    passTimeUntil(due);
    return false;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(
          &event,
          static_cast<int>((left - kPreciseStretch + kClockTicksPerMs - 1) / kClockTicksPerMs))) {
    handle(event);
    pollInput();
  }
  return true;
}

}  // namespace win32
