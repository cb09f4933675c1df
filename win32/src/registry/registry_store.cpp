/*
 * Keeps one registry file on disk: load reads and parses it whole on every call, and save writes
 * it only while the last load succeeded. writable_ carries that result from load to save, and
 * warned_ limits the parse warning to one per store.
 */
#include "registry_store.h"

#include <strings.h>

#include <cstdio>

#include "host/host_files.h"
#include "host/report.h"
#include "host/settings.h"

namespace win32 {

bool RegistryStore::load(RegistryTree& tree) {
  // Cleared first, so every false return leaves an empty tree.
  tree = RegistryTree();
  if (path_.empty()) {  // no home folder to keep it in, as the settings said
    writable_ = false;
    return false;
  }
  const HostResult<std::string> text = readWholeFile(path_, kMaxRegistryFileBytes);
  // A missing file is an empty registry that may be written, so the first save creates it.
  if (!text && text.error().kind == HostError::Kind::kMissing) {
    writable_ = true;
    return true;
  }
  // A read that fails for another reason, such as a file over the size limit, takes the same
  // unused path as text that does not parse.
  HostResult<RegistryTree> parsed = text ? RegistryTree::parse(*text) : text.error();
  if (parsed) {
    tree = std::move(*parsed);
    writable_ = true;
    return true;
  }
  writable_ = false;
  if (!warned_) {
    report("registry file " + path_ + " is not used (" + parsed.error().reason +
           "); it is left as it is and settings are not saved");
    warned_ = true;
  }
  return false;
}

bool RegistryStore::save(const RegistryTree& tree) {
  if (!writable_) return false;
  if (std::optional<std::string> failure = writeFileAtomically(path_, tree.serialize())) {
    reportOnce("cannot save the registry file " + path_ + " (" + *failure +
               "); it is left as it was");
    return false;
  }
  return true;
}

std::optional<std::string> RegistryStore::builtIn(const std::string& path) {
  // Compared without case and returned in this spelling: "hkey_current_user\SOFTWARE" gives
  // "HKEY_CURRENT_USER\Software".
  for (const char* key : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\Software"}) {
    if (strcasecmp(path.c_str(), key) == 0) return key;
  }
  return std::nullopt;
}

RegistryStore& currentRegistry() {
  static RegistryStore store(currentSettings().registryPath);
  return store;
}

}  // namespace win32
