#include "settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "report.h"

namespace win32 {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void Complain(const char* name, const std::string& value, const char* expected) {
  Report(std::string("ignoring ") + name + "=\"" + value + "\" (expected " + expected + ")");
}

// HOME when it is an absolute path, else the home folder the user database gives; nothing
// when neither does.
std::optional<std::string> HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty() && home.front() == '/') return home;
  if (!home.empty()) Complain("HOME", home, "an absolute path");
  const passwd* user = getpwuid(getuid());
  if (user && user->pw_dir && user->pw_dir[0] == '/') return std::string(user->pw_dir);
  return std::nullopt;
}

// Nothing without a home folder: then no settings are kept.
std::string DefaultRegistryPath(const std::optional<std::string>& home) {
  std::string base = Env("XDG_CONFIG_HOME");
  // A relative one is no place: it would depend on the folder the program starts in.
  if (!base.empty() && base.front() != '/') {
    Complain("XDG_CONFIG_HOME", base, "an absolute path");
    base.clear();
  }
  if (base.empty() && home) base = *home + "/.config";
  if (base.empty()) {
    Report("no home folder (neither HOME nor the user database names one); settings are not saved");
    return "";
  }
  return base + "/channels/registry.reg";
}

// WINEPREFIX when set, else ~/.wine; only a folder that exists is a prefix.
std::optional<std::string> FindWinePrefix(const std::optional<std::string>& home) {
  std::string prefix = Env("WINEPREFIX");
  const bool named = !prefix.empty();
  if (!named) {
    if (!home) return std::nullopt;
    prefix = *home + "/.wine";
  }
  struct stat info {};
  if (stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    if (named) Complain("WINEPREFIX", prefix, "a Wine prefix folder");
    return std::nullopt;
  }
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  return prefix;
}

Settings ReadSettings() {
  Settings s;
  const std::string backend = Env("CHANNELS_BACKEND");
  if (backend == "headless") {
    s.backend = BackendName::kHeadless;
  } else if (!backend.empty() && backend != "sdl") {
    Complain("CHANNELS_BACKEND", backend, "sdl or headless");
  }
  const bool headless = s.backend == BackendName::kHeadless;

  std::string screen = Env("CHANNELS_SCREEN");
  if (!screen.empty()) {
    s.screen = ParseScreenMode(screen);
    if (!s.screen) Complain("CHANNELS_SCREEN", screen, "WxHxBPP[xPLANES][p]");
  }
  if (!s.screen && headless) s.screen = ScreenMode{};

  std::string scale = Env("CHANNELS_SCALE");
  if (!scale.empty()) {
    if (auto mode = ParseScaleMode(scale)) {
      s.scale = *mode;
    } else {
      Complain("CHANNELS_SCALE", scale, "auto, integer, smooth, stretch or native");
    }
  }
  std::string window = Env("CHANNELS_WINDOW");
  if (window == "1") {
    s.windowed = true;
  } else if (!window.empty() && window != "0") {
    Complain("CHANNELS_WINDOW", window, "0 or 1");
  }

  const std::optional<std::string> home = HomeFolder();
  s.registryPath = Env("CHANNELS_REGISTRY");
  if (s.registryPath.empty()) s.registryPath = DefaultRegistryPath(home);
  s.drives = Env("CHANNELS_DRIVES");
  s.mountsPath = Env("CHANNELS_MOUNTS");
  if (s.mountsPath.empty()) s.mountsPath = "/proc/self/mounts";
  s.winePrefix = FindWinePrefix(home);

  std::string winver = Env("CHANNELS_WINVER");
  if (!winver.empty() && !ParseWindowsVersion(winver, s.winverMajor, s.winverMinor)) {
    Complain("CHANNELS_WINVER", winver, "MAJOR.MINOR");
    s.winverMajor = 4;
    s.winverMinor = 0;
  }

  s.scriptPath = Env("CHANNELS_SCRIPT");
  s.logPath = Env("CHANNELS_LOG");

  std::string clock = Env("CHANNELS_CLOCK");
  s.virtualClock = headless;
  if (clock == "virtual") {
    s.virtualClock = true;
  } else if (clock == "real") {
    s.virtualClock = false;
  } else if (!clock.empty()) {
    Complain("CHANNELS_CLOCK", clock, "virtual or real");
  }
  return s;
}

}  // namespace

std::optional<ScreenMode> ParseScreenMode(const std::string& text) {
  static const std::regex pattern(R"(^(\d{1,5})x(\d{1,5})x(\d{1,2})(?:x(\d{1,2}))?(p?)$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  ScreenMode mode;
  mode.width = std::stoi(m[1]);
  mode.height = std::stoi(m[2]);
  mode.bitsPerPixel = std::stoi(m[3]);
  mode.planes = m[4].matched ? std::stoi(m[4]) : 1;
  mode.palette = m[5].length() == 1;
  if (!FitsTheScreenLimits(mode)) return std::nullopt;
  return mode;
}

bool FitsTheScreenLimits(const ScreenMode& mode) {
  return mode.width >= 1 && mode.height >= 1 && mode.width <= kMaxScreenSide &&
         mode.height <= kMaxScreenSide && mode.bitsPerPixel >= 1 && mode.planes >= 1 &&
         mode.bitsPerPixel * mode.planes <= 32;
}

std::optional<ScaleMode> ParseScaleMode(const std::string& text) {
  static const std::pair<const char*, ScaleMode> names[] = {
      {"auto", ScaleMode::kAuto},     {"integer", ScaleMode::kInteger},
      {"smooth", ScaleMode::kSmooth}, {"stretch", ScaleMode::kStretch},
      {"native", ScaleMode::kNative},
  };
  for (const auto& [name, mode] : names) {
    if (text == name) return mode;
  }
  return std::nullopt;
}

bool ParseWindowsVersion(const std::string& text, unsigned& major, unsigned& minor) {
  static const std::regex pattern(R"(^(\d{1,3})\.(\d{1,3})$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  unsigned ma = static_cast<unsigned>(std::stoul(m[1]));
  unsigned mi = static_cast<unsigned>(std::stoul(m[2]));
  if (ma > 255 || mi > 255) return false;
  major = ma;
  minor = mi;
  return true;
}

const Settings& CurrentSettings() {
  static const Settings settings = ReadSettings();
  return settings;
}

}  // namespace win32
