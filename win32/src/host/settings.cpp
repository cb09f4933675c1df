/*
 * Builds the process's Settings from the CHANNELS_* variables, HOME, XDG_CONFIG_HOME and
 * WINEPREFIX, and holds the parsers they use. A value that fails its check is reported through
 * complain, and the field keeps or falls back to its default, so a bad environment never stops the
 * program. The backend is read first because headless changes two other defaults: a 640x480x32
 * screen and the virtual clock. currentSettings keeps the first result, so later changes to the
 * environment are not seen.
 */
#include "settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "report.h"

namespace win32 {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one read the same.
  return value ? value : "";
}

// For example: ignoring CHANNELS_WINDOW="yes" (expected 0 or 1).
void complain(const char* name, const std::string& value, const char* expected) {
  report(std::string("ignoring ") + name + "=\"" + value + "\" (expected " + expected + ")");
}

// HOME when it is an absolute path, else the home folder the user database gives; nothing
// when neither does.
std::optional<std::string> homeFolder() {
  std::string home = env("HOME");
  if (!home.empty() && home.front() == '/') return home;
  if (!home.empty()) complain("HOME", home, "an absolute path");
  // getpwuid may give no entry, or an entry whose pw_dir is null or relative; each of these falls
  // through to nothing.
  const passwd* user = getpwuid(getuid());
  if (user && user->pw_dir && user->pw_dir[0] == '/') return std::string(user->pw_dir);
  return std::nullopt;
}

// Nothing without a home folder: then no settings are kept.
std::string defaultRegistryPath(const std::optional<std::string>& home) {
  std::string base = env("XDG_CONFIG_HOME");
  // A relative one is no place: it would depend on the folder the program starts in.
  if (!base.empty() && base.front() != '/') {
    complain("XDG_CONFIG_HOME", base, "an absolute path");
    base.clear();
  }
  if (base.empty() && home) base = *home + "/.config";
  if (base.empty()) {
    report("no home folder (neither HOME nor the user database names one); settings are not saved");
    return "";
  }
  // XDG_CONFIG_HOME=/x gives /x/channels/registry.reg; with it unset and HOME=/home/u,
  // /home/u/.config/channels/registry.reg.
  return base + "/channels/registry.reg";
}

// WINEPREFIX when set, else ~/.wine; only a folder that exists is a prefix.
std::optional<std::string> findWinePrefix(const std::optional<std::string>& home) {
  std::string prefix = env("WINEPREFIX");
  const bool named = !prefix.empty();
  // A named WINEPREFIX is used even without a home folder; only the ~/.wine fallback needs one.
  if (!named) {
    if (!home) return std::nullopt;
    prefix = *home + "/.wine";
  }
  struct stat info {};
  if (stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    // A missing ~/.wine is ordinary and stays silent; only a named prefix that is not a folder is
    // reported.
    if (named) complain("WINEPREFIX", prefix, "a Wine prefix folder");
    return std::nullopt;
  }
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  return prefix;
}

Settings readSettings() {
  Settings s;
  const std::string backend = env("CHANNELS_BACKEND");
  // Only "headless" changes the backend; "sdl" and an unset variable keep kSdl.
  if (backend == "headless") {
    s.backend = BackendName::kHeadless;
  } else if (!backend.empty() && backend != "sdl") {
    complain("CHANNELS_BACKEND", backend, "sdl or headless");
  }
  const bool headless = s.backend == BackendName::kHeadless;

  std::string screen = env("CHANNELS_SCREEN");
  if (!screen.empty()) {
    s.screen = parseScreenMode(screen);
    if (!s.screen) complain("CHANNELS_SCREEN", screen, "WxHxBPP[xPLANES][p]");
  }
  // Headless always gets a screen, even after a malformed CHANNELS_SCREEN; SDL leaves it unset for
  // its own default.
  if (!s.screen && headless) s.screen = ScreenMode{};

  std::string scale = env("CHANNELS_SCALE");
  if (!scale.empty()) {
    if (auto mode = parseScaleMode(scale)) {
      s.scale = *mode;
    } else {
      complain("CHANNELS_SCALE", scale, "auto, integer, smooth, stretch or native");
    }
  }
  std::string window = env("CHANNELS_WINDOW");
  // Only exactly "1" or "0" are accepted; "true" is reported and leaves the window off.
  if (window == "1") {
    s.windowed = true;
  } else if (!window.empty() && window != "0") {
    complain("CHANNELS_WINDOW", window, "0 or 1");
  }

  // Looked up once and shared by the registry path and the Wine prefix, so a bad HOME is reported
  // once.
  const std::optional<std::string> home = homeFolder();
  // CHANNELS_REGISTRY is taken as given; the derived path may itself be empty, and then nothing is
  // saved.
  s.registryPath = env("CHANNELS_REGISTRY");
  if (s.registryPath.empty()) s.registryPath = defaultRegistryPath(home);
  s.drives = env("CHANNELS_DRIVES");
  s.mountsPath = env("CHANNELS_MOUNTS");
  if (s.mountsPath.empty()) s.mountsPath = "/proc/self/mounts";
  s.disc = env("CHANNELS_DISC");
  s.winePrefix = findWinePrefix(home);

  std::string winver = env("CHANNELS_WINVER");
  if (!winver.empty() && !parseWindowsVersion(winver, s.winverMajor, s.winverMinor)) {
    complain("CHANNELS_WINVER", winver, "MAJOR.MINOR");
    s.winverMajor = 4;
    s.winverMinor = 0;
  }

  s.scriptPath = env("CHANNELS_SCRIPT");
  s.logPath = env("CHANNELS_LOG");

  std::string clock = env("CHANNELS_CLOCK");
  // Virtual on headless and real on SDL unless CHANNELS_CLOCK says otherwise; any other value is
  // reported and keeps that default.
  s.virtualClock = headless;
  if (clock == "virtual") {
    s.virtualClock = true;
  } else if (clock == "real") {
    s.virtualClock = false;
  } else if (!clock.empty()) {
    complain("CHANNELS_CLOCK", clock, "virtual or real");
  }
  return s;
}

}  // namespace

std::optional<ScreenMode> parseScreenMode(const std::string& text) {
  // At most five digits a side and two for the depth and planes, so stoi cannot overflow. The last
  // group is empty without the "p", which is how the palette is told: "640x480x1x4" gives 1 bit, 4
  // planes, no palette.
  static const std::regex pattern(R"(^(\d{1,5})x(\d{1,5})x(\d{1,2})(?:x(\d{1,2}))?(p?)$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  ScreenMode mode;
  mode.width = std::stoi(m[1]);
  mode.height = std::stoi(m[2]);
  mode.bitsPerPixel = std::stoi(m[3]);
  mode.planes = m[4].matched ? std::stoi(m[4]) : 1;
  mode.palette = m[5].length() == 1;
  // Digits alone allow "0x0x8" or "99999x99999x32"; this check refuses them.
  if (!fitsTheScreenLimits(mode)) return std::nullopt;
  return mode;
}

// 8 bits over 4 planes passes at 32; 16 bits over 4 planes fails at 64.
bool fitsTheScreenLimits(const ScreenMode& mode) {
  return mode.width >= 1 && mode.height >= 1 && mode.width <= kMaxScreenSide &&
         mode.height <= kMaxScreenSide && mode.bitsPerPixel >= 1 && mode.planes >= 1 &&
         mode.bitsPerPixel * mode.planes <= 32;
}

std::optional<ScaleMode> parseScaleMode(const std::string& text) {
  // Matching is exact and case-sensitive: "Auto" is refused.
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

bool parseWindowsVersion(const std::string& text, unsigned& major, unsigned& minor) {
  // Three digits bound stoul, then 255 caps each part: "4.256" fails, "04.10" gives 4 and 10.
  static const std::regex pattern(R"(^(\d{1,3})\.(\d{1,3})$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  unsigned ma = static_cast<unsigned>(std::stoul(m[1]));
  unsigned mi = static_cast<unsigned>(std::stoul(m[2]));
  if (ma > 255 || mi > 255) return false;
  // Written only on success, so a failing call leaves the caller's values as they were.
  major = ma;
  minor = mi;
  return true;
}

const Settings& currentSettings() {
  static const Settings settings = readSettings();
  return settings;
}

}  // namespace win32
