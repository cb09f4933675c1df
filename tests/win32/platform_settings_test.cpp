// Parsing of the platform's settings and of the drive map.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/drives.h"
#include "host/settings.h"

namespace {

// Each mode text is width x height x bits per pixel, then an optional x and plane count, then an
// optional trailing p for a palette; with no plane count the planes are 1. The refused cases lack
// the bits, have a zero width, ask for 33 bits, or end in a letter other than p.
TEST(PlatformSettings, ScreenModes) {
  struct Case {
    const char* text;
    bool valid;
    int width, height, bits, planes;
    bool palette;
  };
  const Case cases[] = {
      {"640x480x8p", true, 640, 480, 8, 1, true},   {"800x600x16", true, 800, 600, 16, 1, false},
      {"640x480x1x4", true, 640, 480, 1, 4, false}, {"640x480x8x2p", true, 640, 480, 8, 2, true},
      {"640x480", false, 0, 0, 0, 0, false},        {"0x480x8", false, 0, 0, 0, 0, false},
      {"640x480x33", false, 0, 0, 0, 0, false},     {"640x480x8q", false, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    auto mode = win32::parseScreenMode(c.text);
    // The ASSERT ends the test on a wrong validity, and the continue skips the field checks for
    // texts that are meant to be refused.
    ASSERT_EQ(mode.has_value(), c.valid) << c.text;
    if (!mode) continue;
    EXPECT_EQ(mode->width, c.width) << c.text;
    EXPECT_EQ(mode->height, c.height) << c.text;
    EXPECT_EQ(mode->bitsPerPixel, c.bits) << c.text;
    EXPECT_EQ(mode->planes, c.planes) << c.text;
    EXPECT_EQ(mode->palette, c.palette) << c.text;
  }
}

TEST(PlatformSettings, ScaleModes) {
  EXPECT_EQ(win32::parseScaleMode("auto"), win32::ScaleMode::kAuto);
  EXPECT_EQ(win32::parseScaleMode("integer"), win32::ScaleMode::kInteger);
  EXPECT_EQ(win32::parseScaleMode("smooth"), win32::ScaleMode::kSmooth);
  EXPECT_EQ(win32::parseScaleMode("stretch"), win32::ScaleMode::kStretch);
  EXPECT_EQ(win32::parseScaleMode("native"), win32::ScaleMode::kNative);
  // Names match exactly: a capitalised name and the empty string both give no mode.
  EXPECT_EQ(win32::parseScaleMode("Auto"), std::nullopt);
  EXPECT_EQ(win32::parseScaleMode(""), std::nullopt);
}

// A version is major.minor with both parts required. "4" alone fails, and a minor of 256 is
// refused while 51 and 10 are accepted.
TEST(PlatformSettings, WindowsVersions) {
  unsigned major = 0, minor = 0;
  EXPECT_TRUE(win32::parseWindowsVersion("3.51", major, minor));
  EXPECT_EQ(major, 3u);
  EXPECT_EQ(minor, 51u);
  EXPECT_TRUE(win32::parseWindowsVersion("4.10", major, minor));
  EXPECT_EQ(minor, 10u);
  EXPECT_FALSE(win32::parseWindowsVersion("4", major, minor));
  EXPECT_FALSE(win32::parseWindowsVersion("4.256", major, minor));
}

// The map text is a list split on ';' of entries of the form "X:=path". "bad" has no '=', "Q=/x"
// has no colon and "F:=" has an empty path, so none of them maps a drive. C: maps to the host root
// with no entry of its own.
TEST(DriveMap, MapsDosPathsCaseInsensitively) {
  char dir[] = "/tmp/channels-drives-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string disc = std::string(dir) + "/disc";
  std::filesystem::create_directories(disc + "/data");
  std::ofstream(disc + "/data/zova1a.smk") << "x";

  auto map = win32::DriveMap::parse("E:=" + disc + "/;bad;Q=/x;F:=;G:=rel/disc");
  // Parts that exist on the host are matched to the host's names regardless of case, and both
  // slashes separate parts. Parts that do not exist keep the case they were written in.
  EXPECT_EQ(map.toHost("E:\\DATA\\ZOVA1A.SMK"), disc + "/data/zova1a.smk");
  EXPECT_EQ(map.toHost("e:/Data/Missing\\File.SMK"), disc + "/data/Missing/File.SMK");
  EXPECT_EQ(map.toHost("E:\\"), disc + "/");
  EXPECT_EQ(map.toHost("C:\\"), "/");
  EXPECT_EQ(map.toHost("D:\\DATA"), std::nullopt);
  EXPECT_EQ(map.toHost("\\DATA"), std::nullopt);
  EXPECT_EQ(map.toHost("F:\\DATA"), std::nullopt);
  // A relative drive path is resolved against the current directory.
  EXPECT_EQ(map.toHost("G:\\X"), std::filesystem::current_path().string() + "/rel/disc/X");
  EXPECT_EQ(map.toDos(disc + "/data/zova1a.smk"), "E:\\data\\zova1a.smk");
  EXPECT_EQ(map.toDos("/usr/bin/channels"), "C:\\usr\\bin\\channels");
  std::filesystem::remove_all(dir);
}

}  // namespace
