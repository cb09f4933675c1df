// Whatever the host opens for a reader of files, folders, images or the mount table is closed
// again on every way out: refused, failed, read through, or let go by its owner.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/disc/sector_source.h"
#include "host/drives.h"
#include "host/host_files.h"
#include "host/mount_table.h"
#include "kernel/file_object.h"

namespace {

namespace fs = std::filesystem;

size_t openDescriptors() {
  size_t count = 0;
  for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it)
    ++count;
  return count;
}

TEST(Descriptors, EveryReaderClosesWhatItOpensOnEveryPath) {
  char pattern[] = "/tmp/channels-descriptors-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/file") << "contents";
  fs::create_directory(dir + "/folder");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  // A folder, a pipe nobody writes to, a device, a missing name and a file.
  const std::string paths[] = {dir + "/folder", dir + "/fifo", "/dev/null", dir + "/missing",
                               dir + "/file"};
  const std::pair<const char*, std::function<void(const std::string&)>> readers[] = {
      {"openHostFile", [](const std::string& path) { win32::openHostFile(path); }},
      {"openFileSectors", [](const std::string& path) { (void)win32::openFileSectors(path, {}); }},
      {"ReadWholeFile",
       [](const std::string& path) {
         (void)win32::readWholeFile(path);
         (void)win32::readWholeFile(path, 2);  // too large
       }},
      {"readMountTable", [](const std::string& path) { win32::readMountTable(path); }},
      {"WriteFileAtomically",
       [](const std::string& path) { win32::writeFileAtomically(path, "new"); }},
      {"DriveMap", [](const std::string& path) {
         win32::DriveMap::parse("X:=" + path).toHost("X:\\FILE\\MORE");
       }}};
  testing::internal::CaptureStderr();  // what the readers say about what they refuse
  for (const auto& [name, read] : readers) {
    for (const std::string& path : paths) {
      const size_t before = openDescriptors();
      read(path);
      EXPECT_EQ(openDescriptors(), before) << name << " " << path;
    }
  }
  testing::internal::GetCapturedStderr();
  fs::remove_all(dir);
}

}  // namespace
