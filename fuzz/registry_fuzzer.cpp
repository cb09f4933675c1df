// libFuzzer target: the registry file, in either of regedit's forms. What reads must be
// written back (the program saves its changes in the REGEDIT4 form) as a file that reads as the
// same registry: nothing the file held is lost or changed by a save.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "registry/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto tree = win32::RegistryTree::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!tree) {
    if (tree.error().reason.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string saved = tree->serialize();
  auto reread = win32::RegistryTree::parse(saved);
  if (!reread || reread->serialize() != saved) {
    std::fprintf(stderr, "the saved registry does not read back (%s):\n%s\n",
                 reread ? "it differs" : reread.error().reason.c_str(), saved.c_str());
    std::abort();
  }
  return 0;
}
