// The user's registry of a Wine prefix (user.reg: HKEY_CURRENT_USER), read as a fallback beneath
// our own registry file. It is only ever read: Wine's server owns it and rewrites it.
//
// The format, "WINE REGISTRY Version 2": after that first line, ";;" comments, options ("#arch=",
// and "#time=", "#class=", "#link" under a key), keys relative to HKEY_CURRENT_USER as
// [Software\\Kulvo] 1700000000 (escaped like strings, then the time of the last change), and
// values as in a regedit export, except that strings are UTF-16 with C-like escapes (\n, \t, \\,
// \", \x20ac for any code unit, \101 octal), and str(N):"..." is a string of type N. Long hex
// data continues on the next line after a trailing backslash.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

#include "host/host_result.h"
#include "registry_tree.h"

namespace win32 {

struct WineRegistryFile {
  RegistryTree tree;  // full paths, under HKEY_CURRENT_USER; strings as ANSI (code page 1252)
  int badLines = 0;   // lines not understood, skipped as Wine itself skips them
  int firstBadLine = 0;
};

// kDamaged when the text is not a Wine registry file at all.
HostResult<WineRegistryFile> parseWineRegistry(const std::string& text);

class WineUserRegistry {
 public:
  // No prefix: an empty registry.
  explicit WineUserRegistry(const std::optional<std::string>& prefix);

  // The current contents, read again whenever the file has changed. A file that cannot be used
  // reads as empty and is reported once on stderr.
  const RegistryTree& tree();

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  void warn(const std::string& what);

  std::string path_;
  std::optional<Stamp> stamp_;  // of the file tree_ was read from
  RegistryTree tree_;
  bool warned_ = false;
};

WineUserRegistry& currentWineRegistry();

}  // namespace win32
