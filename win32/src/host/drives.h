// Drive letters on Linux: each maps to a folder, like Wine's dosdevices, or to a disc image
// file (read in place, see disc/disc_image.h). DOS paths use the backslash; names match the
// files on disk case-insensitively, since CD images are often mounted with lower-case names.
//
// A letter is looked up when a path is resolved, so that a disc inserted after start-up is
// found: first in the explicit map (CHANNELS_DRIVES; a folder of it that exists but cannot
// serve as one is left out, with one line on stderr), then in the Wine prefix's dosdevices,
// then C: is "/", and any other letter is the disc in the drive: the one CHANNELS_DISC names
// (a folder or an image), else a mounted disc (ISO 9660 or UDF) from the mount table: the one
// that holds the path, else the first.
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
  const std::vector<Mount>& get();

 private:
  const std::string& path_;
  std::optional<std::vector<Mount>> mounts_;
};

// Where a DOS path leads: a host path, or a path inside the disc image a drive maps to.
struct DrivePath {
  std::string host;  // the host path; for a drive that is an image, the image file
  std::optional<std::vector<std::string>> inImage;  // the names inside the image, root first
};

class DriveMap {
 public:
  // "C:=/opt/game;E:=/media/cdrom;F:=discs/game.iso", and nothing else: no prefix, no mount
  // table. Relative paths start from the current folder. Malformed entries are reported on
  // stderr and skipped.
  static DriveMap parse(const std::string& text);

  // The explicit map, the Wine prefix and the mount table the settings name.
  static DriveMap fromSettings(const Settings& settings);

  // Where a DOS path "X:\dir\file" (either slash accepted) leads. On a folder's drive, every
  // existing component of the host path matches case-insensitively, and components that do
  // not exist are kept as written; on an image's drive, the names are as written, "." and ".."
  // resolved. Nothing for a path without a drive letter that leads anywhere.
  std::optional<DrivePath> locate(const std::string& dosPath) const;

  // The host path Locate gives, for a drive that is a folder.
  std::optional<std::string> toHost(const std::string& dosPath) const;

  // The DOS path of an absolute host path, through the drive whose folder is the longest
  // prefix of it (discs aside).
  std::optional<std::string> toDos(const std::string& hostPath) const;

 private:
  // The folder or image file of drive `letter` for `dosPath`, without a trailing '/' ("/" for
  // the root).
  std::optional<std::string> rootOf(char letter, const std::string& dosPath) const;
  // The folder or image of a letter the explicit map or the prefix gives, or C:'s "/".
  std::optional<std::string> mappedRoot(char letter, LazyMounts& mounts) const;

  std::map<char, std::string> roots_;  // upper-case letter -> folder or image, explicit map
  std::optional<std::string> winePrefix_;
  std::string mountsPath_;           // empty: no mount table
  std::optional<std::string> disc_;  // the disc in the drive, in place of the mount table's
};

const DriveMap& currentDrives();

}  // namespace win32
