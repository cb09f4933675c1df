// The Linux platform's own settings, read once from the environment (CHANNELS_*).
#pragma once

#include <optional>
#include <string>

namespace win32 {

struct ScreenMode {
  int width = 640;
  int height = 480;
  int bitsPerPixel = 32;
  int planes = 1;
  bool palette = false;  // RC_PALETTE: the display is palette-based
};

// How the SDL backend fits the program's screen into the display or window.
enum class ScaleMode {
  kAuto,     // whole-number scale when it fills enough of the height, otherwise smooth
  kInteger,  // the largest whole-number scale that fits
  kSmooth,   // the largest aspect-correct scale, filtered
  kStretch,  // the whole display, aspect ignored
  kNative,   // the display's own size, one to one
};

// The backends by the names CHANNELS_BACKEND gives them.
enum class BackendName {
  kSdl,       // "sdl": a real window and real input
  kHeadless,  // "headless": a script and a log
};

struct Settings {
  BackendName backend = BackendName::kSdl;
  std::optional<ScreenMode> screen;  // unset: the SDL backend's default screen
  ScaleMode scale = ScaleMode::kAuto;
  bool windowed = false;  // a resizable window instead of full screen
  std::string registryPath;
  std::string drives;      // "C:=/opt/game;E:=/media/cdrom"
  std::string mountsPath;  // the mount table, where discs are found
  std::string disc;        // the disc in the drive (a folder or an image), in place of the table's
  std::optional<std::string> winePrefix;  // the Wine prefix folder, when there is one
  unsigned winverMajor = 4;
  unsigned winverMinor = 0;
  std::string scriptPath;
  std::string logPath;
  bool virtualClock = false;
};

// The largest screen side: an 8K display (a 32-bit screen of 256 MiB).
constexpr int kMaxScreenSide = 8192;

// Sides from 1 to kMaxScreenSide, and at most 32 bits a pixel over all planes.
bool fitsTheScreenLimits(const ScreenMode& mode);

// "640x480x8p", "800x600x16", "640x480x1x4". Nothing on a malformed text or one beyond the
// limits.
std::optional<ScreenMode> parseScreenMode(const std::string& text);

// "auto", "integer", "smooth", "stretch", "native". Nothing on any other text.
std::optional<ScaleMode> parseScaleMode(const std::string& text);

// "3.51" gives 3 and 51. False on a malformed text.
bool parseWindowsVersion(const std::string& text, unsigned& major, unsigned& minor);

// The settings of this process; read from the environment on first use. A malformed value
// is reported on stderr and replaced by its default.
const Settings& currentSettings();

}  // namespace win32
