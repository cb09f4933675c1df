// VerQueryValueA over the module's version record (RT_VERSION, VS_VERSION_INFO). The record is a
// tree of nodes, each a length, a value length, a type (1: the value is UTF-16 text), a UTF-16
// key and the value, then its children; each part starts on a four-byte boundary of the record.
// Our subset has no GetFileVersionInfoA: the block a program queries is the record as
// LockResource gives it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/code_page_1252.h"
#include "base/little_endian.h"
#include "win32_api.h"

namespace {

struct Node {
  std::size_t end = 0;  // past its last child
  std::size_t value = 0;
  std::size_t valueBytes = 0;
  bool text = false;
  std::u16string key;
  std::size_t children = 0;  // where the first child starts
};

constexpr std::size_t aligned(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

// The node at `at` that must end by `limit`; nothing when it does not fit there.
std::optional<Node> nodeAt(const uint8_t* record, std::size_t at, std::size_t limit) {
  if (limit < 6 || at > limit - 6) return std::nullopt;
  const std::size_t length = base::readLe16(record + at);
  if (length < 6 || length > limit - at) return std::nullopt;
  Node node;
  node.end = at + length;
  node.text = base::readLe16(record + at + 4) == 1;
  const std::size_t valueLength = base::readLe16(record + at + 2);
  std::size_t p = at + 6;
  for (;; p += 2) {
    if (p + 2 > node.end) return std::nullopt;
    const char16_t c = base::readLe16(record + p);
    if (c == 0) break;
    node.key += c;
  }
  node.value = aligned(p + 2);
  node.valueBytes = node.text ? valueLength * 2 : valueLength;
  if (node.value > node.end || node.valueBytes > node.end - node.value) return std::nullopt;
  node.children = aligned(node.value + node.valueBytes);
  return node;
}

// Keys are compared as Windows compares them here, without regard to case.
bool sameKey(std::u16string_view key, std::string_view name) {
  const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  if (key.size() != name.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (lower(key[i]) != lower(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The ANSI copy of a text value: resource memory is read-only, so the copies are made once and
// kept for the life of the module, as the record is.
const std::string& ansiCopy(const uint8_t* value, std::size_t characters) {
  static std::mutex lock;
  static std::map<const uint8_t*, std::string> copies;
  const std::lock_guard<std::mutex> guard(lock);
  auto [copy, added] = copies.try_emplace(value);
  if (added) {
    std::u16string text;
    for (std::size_t i = 0; i < characters; ++i) {
      const char16_t c = base::readLe16(value + 2 * i);
      if (c == 0) break;
      text += c;
    }
    copy->second = base::utf16ToCodePage1252(text);
  }
  return copy->second;
}

}  // namespace

BOOL WINAPI VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
  if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr)
    return FALSE;
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
  if (found == nullptr || LockResource(LoadResource(nullptr, found)) != block) return FALSE;
  const auto* record = static_cast<const uint8_t*>(block);

  // "\StringFileInfo\040904B0\ProductName": one node's key after the other from the root.
  std::optional<Node> node = nodeAt(record, 0, SizeofResource(nullptr, found));
  std::string_view path = subBlock;
  while (node) {
    path.remove_prefix(std::min(path.find_first_not_of('\\'), path.size()));
    if (path.empty()) break;
    const std::string_view name = path.substr(0, path.find('\\'));
    path.remove_prefix(name.size());
    std::optional<Node> child;
    for (std::size_t at = node->children; at < node->end; at = aligned(child->end)) {
      child = nodeAt(record, at, node->end);
      if (!child || sameKey(child->key, name)) break;
    }
    node = child && sameKey(child->key, name) ? child : std::nullopt;
  }
  if (!node) return FALSE;

  if (node->text) {
    const std::string& text = ansiCopy(record + node->value, node->valueBytes / 2);
    *buffer = const_cast<char*>(text.c_str());
    *length = static_cast<UINT>(text.size() + 1);  // characters, with the terminating null
  } else {
    // Binary values are read in place; the record is never written through them.
    *buffer = const_cast<uint8_t*>(record + node->value);
    *length = static_cast<UINT>(node->valueBytes);
  }
  return TRUE;
}
