// Drive letters of a Wine prefix: its dosdevices folder holds "x:" links to each drive's
// folder (or disc image file) and, for a CD-ROM drive, an "x::" link to the device.
#pragma once

#include <optional>
#include <string>

namespace win32 {

struct PrefixDrive {
  std::optional<std::string> root;    // where "x:" leads, fully resolved: a folder or an image
  std::optional<std::string> device;  // what "x::" names, when "x:" is missing or dangling
};

// Drive `letter` of the prefix; both unset when the prefix does not have it. Links that lead
// round in a circle, to something other than a folder or a file, or cannot be read are
// reported once and leave the drive out. Nothing in the prefix is ever changed.
PrefixDrive readPrefixDrive(const std::string& prefix, char letter);

}  // namespace win32
