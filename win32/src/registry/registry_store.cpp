#include "registry_store.h"

#include <strings.h>

#include "platform/host_files.h"
#include "platform/report.h"
#include "platform/settings.h"

namespace win32 {

bool RegistryStore::Load(RegistryTree& tree) {
  std::string text;
  std::string why;
  tree = RegistryTree();
  if (path_.empty()) {  // no home folder to keep it in, as the settings said
    writable_ = false;
    return false;
  }
  switch (ReadWholeFile(path_, text, kMaxRegistryFileBytes)) {
    case ReadStatus::kMissing:
      writable_ = true;
      return true;
    case ReadStatus::kUnreadable:
      why = "it cannot be read";
      break;
    case ReadStatus::kTooLarge:
      why = "it is larger than " + std::to_string(kMaxRegistryFileBytes >> 20) + " MiB";
      break;
    case ReadStatus::kOk:
      if (auto parsed = RegistryTree::Parse(text, why)) {
        tree = std::move(*parsed);
        writable_ = true;
        return true;
      }
      break;
  }
  writable_ = false;
  if (!warned_) {
    Report("registry file " + path_ + " is not used (" + why +
           "); it is left as it is and settings are not saved");
    warned_ = true;
  }
  return false;
}

bool RegistryStore::Save(const RegistryTree& tree) {
  if (!writable_) return false;
  if (std::optional<std::string> failure = WriteFileAtomically(path_, tree.Serialize())) {
    ReportOnce("cannot save the registry file " + path_ + " (" + *failure +
               "); it is left as it was");
    return false;
  }
  return true;
}

std::optional<std::string> RegistryStore::BuiltIn(const std::string& path) {
  for (const char* key : {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\Software"}) {
    if (strcasecmp(path.c_str(), key) == 0) return key;
  }
  return std::nullopt;
}

RegistryStore& CurrentRegistry() {
  static RegistryStore store(CurrentSettings().registryPath);
  return store;
}

}  // namespace win32
