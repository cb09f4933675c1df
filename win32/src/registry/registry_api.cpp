// Reg* functions over the registry file. Only HKEY_CURRENT_USER is stored. Beneath our own
// file lies the Wine prefix's user.reg: a key or a value our file lacks is read from there, and
// every change goes to our file.
#include <cstring>
#include <string>

#include "registry_store.h"
#include "win32_api.h"
#include "wine_registry.h"

namespace {

// The object behind every handle these functions give out: a heap allocation holding the key's
// full path, freed by RegCloseKey.
struct OpenKey {
  std::string path;
};

// The predefined root handles are the fixed values 0x80000000 through 0x80000006; any other
// non-null handle is taken as an OpenKey pointer.
bool isPredefined(HKEY key) {
  uintptr_t value = reinterpret_cast<uintptr_t>(key);
  return value >= 0x80000000u && value <= 0x80000006u;
}

// Builds the full path for a handle plus an optional subkey, false for null or any predefined root
// but HKEY_CURRENT_USER. Trailing backslashes are dropped and a leading one is refused:
// "Software\" gives HKEY_CURRENT_USER\Software, while "\Software" and "\" give false.
bool pathOf(HKEY key, LPCSTR subKey, std::string& path) {
  if (key == HKEY_CURRENT_USER) {
    path = "HKEY_CURRENT_USER";
  } else if (key && !isPredefined(key)) {
    path = reinterpret_cast<OpenKey*>(key)->path;
  } else {
    return false;
  }
  if (subKey && *subKey) {
    std::string sub = subKey;
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    if (sub.empty() || sub.front() == '\\') return false;
    path += "\\" + sub;
  }
  return true;
}

HKEY newHandle(const std::string& path) { return reinterpret_cast<HKEY>(new OpenKey{path}); }

// The key in our own file, or else in Wine's.
const win32::RegistryKey* findKey(const win32::RegistryTree& own, const std::string& path) {
  const win32::RegistryKey* key = own.find(path);
  return key ? key : win32::currentWineRegistry().tree().find(path);
}

}  // namespace

// The handle takes the spelling stored in our file or Wine's, else the built-in key's, so a name
// differing only in case opens the same key; a store that fails to load leaves only Wine's keys
// and the built-in ones.
LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string path;
  if (!pathOf(key, subKey, path)) return ERROR_INVALID_HANDLE;
  win32::RegistryTree tree;
  win32::currentRegistry().load(tree);
  const win32::RegistryKey* found = findKey(tree, path);
  std::optional<std::string> builtIn = win32::RegistryStore::builtIn(path);
  if (!found && !builtIn) return ERROR_FILE_NOT_FOUND;
  *result = newHandle(found ? found->path : *builtIn);
  return ERROR_SUCCESS;
}

LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM,
                            LPSECURITY_ATTRIBUTES, HKEY* result, LPDWORD disposition) {
  if (!result || !subKey) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string path;
  if (!pathOf(key, subKey, path)) return ERROR_INVALID_HANDLE;
  win32::RegistryStore& store = win32::currentRegistry();
  win32::RegistryTree tree;
  bool usable = store.load(tree);
  bool created = false;
  // The root and Software exist for every profile, so they are never written to the file.
  if (std::optional<std::string> builtIn = win32::RegistryStore::builtIn(path)) {
    path = *builtIn;
  } else if (!findKey(tree, path)) {
    // A store that cannot be written still hands out the key, as an empty one.
    created = tree.create(path);
    // A failed save gives no handle; a store that did not load is not written at all. A key found
    // in either file is not saved again.
    if (usable && !store.save(tree)) return ERROR_ACCESS_DENIED;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  // Looked up again so the handle carries the stored spelling of an existing key; a newly made key
  // keeps the caller's spelling.
  const win32::RegistryKey* found = findKey(tree, path);
  *result = newHandle(found ? found->path : path);
  return ERROR_SUCCESS;
}

LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize) {
  std::string path;
  if (!pathOf(key, nullptr, path)) return ERROR_INVALID_HANDLE;
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  win32::RegistryTree tree;
  win32::currentRegistry().load(tree);
  // A null name means the key's default value (@), stored with an empty name.
  const std::string name = valueName ? valueName : "";
  const win32::RegistryKey* own = tree.find(path);
  const win32::RegistryValue* value = own ? own->find(name) : nullptr;
  // Each value is sought in our file's key first and then in Wine's, so a key present in both
  // still shows the Wine values our file lacks.
  if (!value) {
    const win32::RegistryKey* wine = win32::currentWineRegistry().tree().find(path);
    value = wine ? wine->find(name) : nullptr;
  }
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  DWORD size = static_cast<DWORD>(value->data.size());
  // With data null only the type and size are given; a buffer too small gets ERROR_MORE_DATA along
  // with the size it needs.
  if (data && *dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, value->data.data(), size);
  if (dataSize) *dataSize = size;
  return ERROR_SUCCESS;
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                           DWORD dataSize) {
  std::string path;
  if (!pathOf(key, nullptr, path)) return ERROR_INVALID_HANDLE;
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  win32::RegistryStore& store = win32::currentRegistry();
  win32::RegistryTree tree;
  // Unlike RegCreateKeyExA, an unusable store refuses the change outright; each call rereads the
  // file and rewrites it whole.
  if (!store.load(tree)) return ERROR_ACCESS_DENIED;
  tree.create(path);
  win32::RegistryValue value;
  value.name = valueName ? valueName : "";
  value.type = type;
  value.data.assign(reinterpret_cast<const char*>(data), dataSize);
  // Like Windows, a string stored without its terminator gets one.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) &&
      (value.data.empty() || value.data.back() != '\0')) {
    // For example the 3 bytes "abc" are stored as 4, "abc" and a zero; empty data becomes a single
    // zero.
    value.data += '\0';
  }
  // set keeps an existing value's spelling and place in the order, replacing only its type and
  // data.
  tree.find(path)->set(std::move(value));
  return store.save(tree) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG WINAPI RegCloseKey(HKEY key) {
  // HKEY_CURRENT_USER is never allocated, so closing it frees nothing; other roots and null are
  // refused.
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  if (!key || isPredefined(key)) return ERROR_INVALID_HANDLE;
  delete reinterpret_cast<OpenKey*>(key);
  return ERROR_SUCCESS;
}
