// Drive letters on Linux: each maps to a folder, like Wine's dosdevices. DOS paths use the
// backslash; names match the files on disk case-insensitively, since CD images are often
// mounted with lower-case names.
//
// A letter is looked up when a path is resolved, so that a disc inserted after start-up is
// found: first in the explicit map (CHANNELS_DRIVES; a folder of it that exists but cannot
// serve as one is left out, with one line on stderr), then in the Wine prefix's dosdevices,
// then C: is "/", and any other letter is a mounted disc (ISO 9660 or UDF) from the mount
// table: the one that holds the path, else the first.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mount_table.h"
#include "settings.h"

namespace win32 {

// The mount table, read on first use and then kept for one lookup.
class LazyMounts {
 public:
  explicit LazyMounts(const std::string& path) : path_(path) {}
  const std::vector<Mount>& Get();

 private:
  const std::string& path_;
  std::optional<std::vector<Mount>> mounts_;
};

class DriveMap {
 public:
  // "C:=/opt/game;E:=/media/cdrom", and nothing else: no prefix, no mount table. Malformed
  // entries are reported on stderr and skipped.
  static DriveMap Parse(const std::string& text);

  // The explicit map, the Wine prefix and the mount table the settings name.
  static DriveMap FromSettings(const Settings& settings);

  // The host path of a DOS path "X:\dir\file" (either slash accepted), matching every existing
  // component case-insensitively; components that do not exist are kept as written. Nothing
  // for a path without a drive letter that leads anywhere.
  std::optional<std::string> ToHost(const std::string& dosPath) const;

  // The DOS path of an absolute host path, through the drive whose folder is the longest
  // prefix of it (discs aside).
  std::optional<std::string> ToDos(const std::string& hostPath) const;

 private:
  // The folder of drive `letter` for `dosPath`, without a trailing '/' ("/" for the root).
  std::optional<std::string> RootOf(char letter, const std::string& dosPath) const;
  // The folder of a letter the explicit map or the prefix gives, or C:'s "/".
  std::optional<std::string> MappedRoot(char letter, LazyMounts& mounts) const;

  std::map<char, std::string> roots_;  // upper-case letter -> folder, from the explicit map
  std::optional<std::string> winePrefix_;
  std::string mountsPath_;  // empty: no mount table
};

const DriveMap& CurrentDrives();

}  // namespace win32
