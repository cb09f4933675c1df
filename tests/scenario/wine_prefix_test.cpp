// The game's settings from a Wine prefix: the program run on nothing but the user.reg Wine
// wrote for the game, our own registry file winning over it, and a user.reg that cannot be
// used. The prefix is only ever read.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::clickQuit;
using scenario::eventsOf;

const std::string kDemoDisc = std::string(CHANNELS_DEMO_DIR) + "/disc";
const std::string kChannel1 = "click 285 170\n";  // on a 640x480 screen
const std::string kOwnKeys = "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000";

// A user.reg as Wine's server writes it, with the game's keys.
std::string userReg(const std::string& goodies, const std::string& depth) {
  return "WINE REGISTRY Version 2\n"
         ";; All keys relative to \\\\User\\\\S-1-5-21-1-2-3-1000\n"
         "\n"
         "#arch=win32\n"
         "\n"
         "[Software\\\\Kulvo\\\\Corvale 2000\\\\PATHS] 1700000000\n"
         "#time=1da1b2c3d4e5f60\n"
         "\"GOODIES\"=\"" +
         goodies +
         "\"\n"
         "\"HOME\"=\"C:\\\\Program Files\\\\Kulvo\\\\Corvale 2000\"\n"
         "\n"
         "[Software\\\\Kulvo\\\\Corvale 2000\\\\Windows] 1700000000\n"
         "#time=1da1b2c3d4e5f60\n"
         "\"Last Color Depth\"=dword:" +
         depth + "\n";
}

struct PrefixRun : scenario::Run {
  PrefixRun() { fs::create_directories(path("prefix")); }
  scenario::Result go(const std::string& script, const std::string& screen) const {
    return start(script, screen,
                 {{"WINEPREFIX", path("prefix")}, {"CHANNELS_DRIVES", "E:=" + kDemoDisc}});
  }
};

// The movies opened, with whether they opened.
std::vector<events::MovieOpen> opened(const scenario::Result& result) {
  return eventsOf<events::MovieOpen>(result);
}

const std::vector<events::MovieOpen> kChannel1Played = {
    {"E:\\DATA\\ZOVA1A.SMK", true},
    {"E:\\DATA\\ZOVA1B.SMK", true},
};

TEST(WinePrefix, TheGamesUserRegAloneIsEnoughToPlayAChannel) {
  PrefixRun run;
  const std::string userReg = ::userReg("E:\\\\EXTRAS", "00000020");
  run.writeFile("prefix/user.reg", userReg);
  const auto result = run.go(kChannel1 + "wait 60000\n" + clickQuit("640x480x32"), "640x480x32");
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  EXPECT_TRUE(eventsOf<events::MsgBox>(result).empty()) << "the depth came from user.reg";
  EXPECT_EQ(opened(result), kChannel1Played);
  EXPECT_EQ(run.readFile("prefix/user.reg"), userReg);
  EXPECT_FALSE(fs::exists(run.registryPath())) << "nothing changed, nothing written";
  EXPECT_EQ(result.stderrText, "");
}

// A game installed under Wine, as a user has it: the game's keys in user.reg and the disc as
// the prefix's drive E:, mounted with lower-case names. No drive map: the prefix is all.
TEST(WinePrefix, AGameInstalledUnderWinePlaysWithNothingElse) {
  scenario::Run run;
  fs::create_directories(run.path("cdrom/data"));
  for (const auto& movie : fs::directory_iterator(kDemoDisc + "/DATA")) {
    std::string name = movie.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::create_symlink(movie.path(), run.path("cdrom/data/" + name));
  }
  fs::create_directories(run.path("prefix/dosdevices"));
  fs::create_directory_symlink("../../cdrom", run.path("prefix/dosdevices/e:"));
  const std::string userReg = ::userReg("E:\\\\EXTRAS", "00000020");
  run.writeFile("prefix/user.reg", userReg);

  const auto result = run.start(kChannel1 + "wait 60000\n" + clickQuit("640x480x32"), "640x480x32",
                                {{"WINEPREFIX", run.path("prefix")}});
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  EXPECT_EQ(opened(result), kChannel1Played);
  EXPECT_EQ(run.readFile("prefix/user.reg"), userReg);
  EXPECT_EQ(result.stderrText, "");
}

// Our file's values win; user.reg fills the gaps; a change goes to our file, and user.reg
// stays byte for byte as it was.
TEST(WinePrefix, OurOwnValuesWinAndChangesGoToOurFile) {
  PrefixRun run;
  const std::string userReg = ::userReg("F:\\\\EXTRAS", "00000010");
  run.writeFile("prefix/user.reg", userReg);
  run.writeFile("registry.reg",
                "REGEDIT4\n\n" + kOwnKeys + "\\PATHS]\n\"GOODIES\"=\"E:\\\\EXTRAS\"\n");

  // 16 bits, as user.reg remembers: no warning; the movies come from our file's E:.
  auto result = run.go(kChannel1 + "wait 60000\n" + clickQuit("640x480x16"), "640x480x16");
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  EXPECT_TRUE(eventsOf<events::MsgBox>(result).empty());
  EXPECT_EQ(opened(result), kChannel1Played);

  // 32 bits: warned once, and the new depth is stored in our file.
  result = run.go("msgbox ok\n" + clickQuit("640x480x32"), "640x480x32");
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  EXPECT_EQ(eventsOf<events::MsgBox>(result).size(), 1u);
  const std::string own = run.readFile("registry.reg");
  EXPECT_NE(own.find("\"GOODIES\"=\"E:\\\\EXTRAS\"\n"), std::string::npos) << own;
  EXPECT_NE(own.find(kOwnKeys + "\\Windows]\n\"Last Color Depth\"=dword:00000020\n"),
            std::string::npos)
      << own;
  EXPECT_EQ(own.find("HOME"), std::string::npos) << "values read from user.reg stay there";
  result = run.go(clickQuit("640x480x32"), "640x480x32");
  EXPECT_TRUE(eventsOf<events::MsgBox>(result).empty()) << "our 32 wins over user.reg's 16";

  EXPECT_EQ(run.readFile("prefix/user.reg"), userReg);
  EXPECT_EQ(std::distance(fs::directory_iterator(run.path("prefix")), fs::directory_iterator()), 1)
      << "nothing else in the prefix";
}

TEST(WinePrefix, AUserRegThatCannotBeUsedIsSkippedWithOneLine) {
  struct Case {
    const char* name;
    bool folder;
    std::string text;
  };
  const Case cases[] = {
      {"regedit's format", false, "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n"},
      {"binary", false, std::string("\0\x01\xFF\xFE garbage", 12)},
      {"a folder", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefixRun run;
    if (c.folder) {
      fs::create_directories(run.path("prefix/user.reg"));
    } else {
      run.writeFile("prefix/user.reg", c.text);
    }
    const auto result = run.go("msgbox ok\n" + clickQuit("640x480x16"), "640x480x16");
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    EXPECT_EQ(eventsOf<events::MsgBox>(result).size(), 1u) << "the depth warning of a first run";
    EXPECT_EQ(result.stderrText.rfind("channels: Wine registry " + run.path("prefix/user.reg"), 0),
              0u)
        << result.stderrText;
    EXPECT_EQ(result.stderrText.find('\n'), result.stderrText.size() - 1) << result.stderrText;
    if (!c.folder) {
      EXPECT_EQ(run.readFile("prefix/user.reg"), c.text);
    }
  }
}

}  // namespace
