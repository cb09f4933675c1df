// The host's mount table (/proc/self/mounts format): where discs and devices are mounted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

struct Mount {
  std::string device;
  std::string folder;  // the mount point, without escapes
  std::string type;    // the file system: "iso9660", "ext4", ...
};

struct MountTable {
  std::vector<Mount> mounts;
  int firstDamagedLine = 0;  // 1-based; 0 when every line was whole
};

// Reads at most this much of a table; a larger one is cut at its last whole line.
constexpr size_t kMountTableLimit = 1 << 20;

// Lines of "device folder type options ..." separated by blanks, with \ooo octal escapes in
// the fields. Lines with fewer than three fields, a bad escape, a control character or a
// folder that is not absolute are skipped.
MountTable parseMountTable(std::string_view text);

// The table at `path`; a table that cannot be read has no mounts. Problems are reported once.
std::vector<Mount> readMountTable(const std::string& path);

// A CD-ROM, DVD or disc image: an ISO 9660 or UDF file system.
bool isDisc(const Mount& mount);

// Where `device` (a path such as /dev/sr0 or a link to it) is mounted, first mount first.
std::optional<std::string> mountPointOf(const std::vector<Mount>& mounts,
                                        const std::string& device);

}  // namespace win32
