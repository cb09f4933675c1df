// The registry as one text file in regedit's export format: keys in brackets, then their
// values ("name"="text", "name"=dword:0000002a, "name"=hex:.., "name"=hex(N):..). Both exports
// are read: REGEDIT4 (ANSI) and "Windows Registry Editor Version 5.00" (UTF-16LE with its byte
// order mark, or 8-bit), with their deletions ([-key], "name"=-); REGEDIT4 is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/host_result.h"

namespace win32 {

struct RegistryValue {
  std::string name;  // empty: the key's default value (@)
  uint32_t type = 0;
  std::string data;  // raw bytes, as RegQueryValueEx returns them
};

// Names compare without regard to case; a key holds any number of values, each found in
// logarithmic time.
class RegistryKey {
 public:
  explicit RegistryKey(std::string path) : path(std::move(path)) {}

  std::string path;  // full path with its root, e.g. HKEY_CURRENT_USER\Software\Kulvo

  const RegistryValue* find(const std::string& name) const;
  void set(RegistryValue value);
  void remove(const std::string& name);
  // The values in the order they were first set.
  std::vector<const RegistryValue*> values() const;

 private:
  struct Entry {
    uint64_t order;
    RegistryValue value;
  };
  std::map<std::string, Entry> values_;  // by lower-case name
  uint64_t nextOrder_ = 0;
};

// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ: the types RegQueryValueExA gives as ANSI text.
bool isStringType(uint32_t type);

// Little-endian UTF-16 bytes as ANSI text (code page 1252); an odd last byte is dropped.
std::string utf16LeToAnsi(const std::string& bytes);

// Registry files larger than this are not read: a user's registry is a few megabytes at most,
// and the whole file is held in memory.
constexpr size_t kMaxRegistryFileBytes = size_t{64} << 20;

// Whether a key's full path keeps to Windows' limits: at most 255 characters a name, at most
// 512 levels below the root. No registry holds a key beyond them; and as every key above a key
// is made with it, a deeper one would cost memory as the square of its length.
bool isKeyPathAllowed(const std::string& path);

class RegistryTree {
 public:
  // kDamaged when the text is not a REGEDIT4 file we understand, saying why and where.
  static HostResult<RegistryTree> parse(const std::string& text);
  std::string serialize() const;

  // Paths compare without regard to case.
  RegistryKey* find(const std::string& path);
  const RegistryKey* find(const std::string& path) const;
  // Creates the key and every missing key above it; true when anything was created.
  bool create(const std::string& path);
  // Removes the key and every key below it.
  void remove(const std::string& path);

 private:
  std::map<std::string, RegistryKey> keys_;  // by lower-case path, so parents sort first
};

}  // namespace win32
