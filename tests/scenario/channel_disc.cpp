/*
 * Sets up a run directory with a registry file that maps the extras to drive E: and records a
 * colour depth, and a disc/DATA folder holding channel 1's two movies. Go then maps E: to that
 * folder, so the constructor's files must exist before any run starts.
 */
#include "channel_disc.h"

#include <filesystem>

namespace scenario {

ChannelDiscRun::ChannelDiscRun(const std::string& first, const std::string& second) {
  WriteFile("registry.reg",
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n"
            "\"GOODIES\"=\"E:\\\\EXTRAS\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"
            "\"Last Color Depth\"=dword:00000020\n");
  std::filesystem::create_directories(Path("disc/DATA"));
  const std::pair<const char*, const std::string&> movies[] = {{"ZOVA1A.SMK", first},
                                                               {"ZOVA1B.SMK", second}};
  for (const auto& [name, source] : movies) {
    const std::string target = std::string("disc/DATA/") + name;
    // An empty source writes a zero-byte file: the name is found on the disc but holds no movie.
    if (source.empty()) {
      WriteFile(target, "");
    } else {
      std::filesystem::copy_file(source, Path(target));
    }
  }
}

Result ChannelDiscRun::Go(const std::string& script) const {
  return Start(script, "640x480x32", {{"CHANNELS_DRIVES", "E:=" + Path("disc")}});
}

std::string DemoMovie(const std::string& name) {
  return std::string(CHANNELS_DEMO_DIR) + "/disc/DATA/" + name;
}

std::string ClickChannel1() { return "click 285 170\n"; }

}  // namespace scenario
