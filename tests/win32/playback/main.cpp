// The playback operations run headless on the virtual clock, with drive E: mapped to a
// folder of test files made here, I: to the same folder as a disc image, J: to a file that is
// no disc image and K: to the image cut short in the middle of the movie; the event log in a
// file of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "playback_test.h"
#include "support/environment.h"

std::string g_testRoot;

std::string testLogPath() { return g_testRoot + "/log.jsonl"; }

int main(int argc, char** argv) {
  char folder[] = "/tmp/channels-playback-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  g_testRoot = folder;
  mkdir((g_testRoot + "/disc").c_str(), 0755);
  mkdir((g_testRoot + "/disc/DATA").c_str(), 0755);
  std::ofstream(g_testRoot + "/disc/DATA/Movie.SMK") << "0123456789";
  const std::string image = g_testRoot + "/disc.iso";
  const std::string make =
      "xorriso -as mkisofs -quiet -J -o '" + image + "' '" + g_testRoot + "/disc' 2>/dev/null";
  if (system(make.c_str()) != 0) return 1;
  std::ifstream in(image, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::ofstream(g_testRoot + "/cut.iso", std::ios::binary)
      << bytes.substr(0, bytes.find("0123456789") + 5);
  // Only the drives mapped here; the log is testLogPath().
  support::Environment environment = support::isolatedHeadless(g_testRoot);
  environment["CHANNELS_DRIVES"] = "E:=" + g_testRoot + "/disc;I:=" + image + ";J:=" + g_testRoot +
                                   "/disc/DATA/Movie.SMK;K:=" + g_testRoot + "/cut.iso";
  environment["CHANNELS_SCRIPT"] = std::nullopt;
  support::apply(environment);
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  std::string clean = "rm -rf '" + g_testRoot + "'";
  if (system(clean.c_str()) != 0) return 1;
  return result;
}
