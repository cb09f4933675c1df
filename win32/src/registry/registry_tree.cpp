/*
 * Parses regedit export text into a tree of keys and values and writes it back as REGEDIT4. Keys
 * are mapped by lower-case path and values by lower-case name, so lookups ignore case while each
 * entry keeps its own spelling for output. parse decodes the bytes, joins continued hex lines,
 * then walks key and value lines, applying deletions as it goes. A REG_SZ that cannot be a plain
 * quoted string is written as hex(1) and comes back as the same bytes.
 */
#include "registry_tree.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/code_page_1252.h"
#include "base/little_endian.h"
#include "win32/registry.h"

namespace win32 {
namespace {

// Lower-cases byte by byte with std::tolower; every map key goes through it, which is what makes
// lookups ignore case.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Two lower-case hex digits per byte, comma-separated: bytes 0x01 0xAB give "01,ab"; buf holds a
// comma, two digits and the terminator.
std::string hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", static_cast<unsigned char>(bytes[i]));
    out += buf;
  }
  return out;
}

// Escapes only backslash and double quote, which is exactly what readQuoted undoes.
std::string quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A REG_SZ that regedit writes as a quoted string: one terminating zero and no other.
bool isPlainString(const RegistryValue& v) {
  // A string with a line break or an inner zero could not survive the quoted form, so it is
  // written as hex instead.
  return v.type == REG_SZ && !v.data.empty() && v.data.back() == '\0' &&
         v.data.find('\0') == v.data.size() - 1 &&
         v.data.find_first_of("\r\n") == std::string::npos;
}

std::string formatData(const RegistryValue& v) {
  if (isPlainString(v)) return quote(v.data.substr(0, v.data.size() - 1));
  // A REG_DWORD of any other length falls through to hex(4), so its bytes are kept as they are.
  if (v.type == REG_DWORD && v.data.size() == 4) {
    const uint32_t x = base::readLe32(reinterpret_cast<const uint8_t*>(v.data.data()));
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", x);
    return buf;
  }
  if (v.type == REG_BINARY) return "hex:" + hex(v.data);
  char type[16];  // in hexadecimal, as regedit writes it and parseData reads it
  // For example type 0x20000 gives "hex(20000):", five digits, within the eight parseData accepts.
  std::snprintf(type, sizeof type, "hex(%x):", v.type);
  return type + hex(v.data);
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
bool readQuoted(const std::string& text, size_t& pos, std::string& out) {
  // A backslash makes the next character literal, undoing quote; false when the text ends before a
  // closing quote.
  out.clear();
  for (++pos; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\' && pos + 1 < text.size()) c = text[++pos];
    out += c;
  }
  return false;
}

// Accepts pairs of hex digits separated by commas with optional spaces; a trailing comma and empty
// text are accepted, a single or third digit is not. "01, ab" gives the two bytes 0x01 0xAB.
bool parseHexBytes(const std::string& text, std::string& out) {
  out.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos == text.size()) break;
    if (pos + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[pos])) ||
        !std::isxdigit(static_cast<unsigned char>(text[pos + 1]))) {
      return false;
    }
    out += static_cast<char>(std::stoi(text.substr(pos, 2), nullptr, 16));
    pos += 2;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos < text.size() && text[pos] != ',') return false;
    ++pos;
  }
  return true;
}

// `wide`: the export's hex(N) strings are UTF-16 (the version 5 form), RegQueryValueExA's are
// ANSI.
bool parseData(const std::string& text, bool wide, RegistryValue& v) {
  // Quoted text must fill the whole data; the REG_SZ gets exactly one terminating zero.
  if (!text.empty() && text[0] == '"') {
    size_t pos = 0;
    std::string s;
    if (!readQuoted(text, pos, s) || pos != text.size()) return false;
    v.type = REG_SZ;
    v.data = s + '\0';
    return true;
  }
  if (text.rfind("dword:", 0) == 0) {
    std::string digits = text.substr(6);
    // Exactly eight hex digits are required, so the value always fits 32 bits before stoul.
    if (digits.size() != 8) return false;
    for (char c : digits) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    uint32_t x = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
    v.type = REG_DWORD;
    v.data.assign(4, '\0');
    base::writeLe32(reinterpret_cast<uint8_t*>(v.data.data()), x);
    return true;
  }
  if (text.rfind("hex:", 0) == 0) {
    v.type = REG_BINARY;
    return parseHexBytes(text.substr(4), v.data);
  }
  if (text.rfind("hex(", 0) == 0) {
    size_t close = text.find("):");
    // close == 4 is an empty type, and beyond 12 the type would exceed eight hex digits.
    if (close == std::string::npos || close == 4 || close > 12) return false;
    std::string type = text.substr(4, close - 4);
    for (char c : type) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    v.type = static_cast<uint32_t>(std::stoul(type, nullptr, 16));
    if (!parseHexBytes(text.substr(close + 2), v.data)) return false;
    // Only version 5 files hold UTF-16 strings in hex(N); our own REGEDIT4 output keeps ANSI
    // bytes, so those are left as they are.
    if (wide && isStringType(v.type)) v.data = utf16LeToAnsi(v.data);
    return true;
  }
  return false;
}

constexpr char kVersion4Header[] = "REGEDIT4";
constexpr char kVersion5Header[] = "Windows Registry Editor Version 5.00";

// The text of a file: a UTF-16LE file (byte order mark FF FE) as ANSI text, anything else as
// it is, less a UTF-8 byte order mark. Nothing for UTF-16 cut in the middle of a character.
std::optional<std::string> decode(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) == 0) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    return utf16LeToAnsi(bytes.substr(2));
  }
  return bytes.substr(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0);
}

// Strips CR too, so CRLF files read like LF ones.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

bool isStringType(uint32_t type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::string utf16LeToAnsi(const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = base::readLe16(reinterpret_cast<const uint8_t*>(&bytes[2 * i]));
  }
  return base::utf16ToCodePage1252(units);
}

// Counts backslashes as levels and checks each name's length, the root's included:
// HKEY_CURRENT_USER\Software is one level deep.
bool isKeyPathAllowed(const std::string& path) {
  size_t levels = 0;
  for (size_t start = 0;; ++levels) {
    const size_t end = path.find('\\', start);
    if ((end == std::string::npos ? path.size() : end) - start > 255) return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return levels <= 512;
}

// Looks up by lower-cased name; the pointer stays valid until the entry is removed, since map
// nodes do not move.
const RegistryValue* RegistryKey::find(const std::string& name) const {
  auto it = values_.find(lower(name));
  return it == values_.end() ? nullptr : &it->second.value;
}

void RegistryKey::remove(const std::string& name) { values_.erase(lower(name)); }

void RegistryKey::set(RegistryValue value) {
  // The order number is taken only for a new entry; replacing keeps the first spelling of the name
  // and its place, changing type and data.
  auto [it, added] = values_.try_emplace(lower(value.name), Entry{nextOrder_, {}});
  if (added) {
    ++nextOrder_;
    it->second.value = std::move(value);
    return;
  }
  it->second.value.type = value.type;
  it->second.value.data = std::move(value.data);
}

std::vector<const RegistryValue*> RegistryKey::values() const {
  std::vector<const Entry*> entries;
  entries.reserve(values_.size());
  for (const auto& [lower, entry] : values_) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
  std::vector<const RegistryValue*> out;
  out.reserve(entries.size());
  for (const Entry* entry : entries) out.push_back(&entry->value);
  return out;
}

HostResult<RegistryTree> RegistryTree::parse(const std::string& file) {
  std::optional<std::string> decoded = decode(file);
  if (!decoded) return HostError{.reason = "the UTF-16 text ends in the middle of a character"};
  const std::string& text = *decoded;
  RegistryTree tree;
  RegistryKey* current = nullptr;
  bool header = false;
  bool version5 = false;
  bool deletedKey = false;  // values under a deleted key are ignored, as regedit does
  size_t start = 0;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    return HostError{.reason = "line " + std::to_string(lineNumber) + ": " + why};
  };
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = trimRight(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    // Long hex values continue on the next line after a trailing backslash.
    while (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos &&
           start < text.size()) {
      end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      // The backslash is dropped and the next line, trimmed on the right, is appended; lineNumber
      // moves on so errors point at the last line joined.
      line.pop_back();
      line += trimRight(text.substr(start, end - start));
      start = end + 1;
      ++lineNumber;
    }
    size_t first = line.find_first_not_of(" \t");
    // Blank lines and ; comments are skipped before the header as well.
    if (first == std::string::npos || line[first] == ';') continue;
    line = line.substr(first);
    if (!header) {
      // The header must be the first line that is neither blank nor a comment, written exactly.
      if (line != kVersion4Header && line != kVersion5Header) {
        return fail("the file does not start with REGEDIT4 or " + std::string(kVersion5Header));
      }
      header = true;
      version5 = line == kVersion5Header;
      continue;
    }
    if (line[0] == '[') {
      // At least one character must stand between the brackets, so "[]" is refused.
      if (line.back() != ']' || line.size() < 3) return fail("unterminated key name");
      std::string path = line.substr(1, line.size() - 2);
      // A leading minus, as in [-HKEY_CURRENT_USER\A], deletes that key and every key below it
      // read so far, and the value lines after it up to the next key line are skipped.
      deletedKey = path[0] == '-';
      if (deletedKey) path.erase(0, 1);
      if (path.rfind("HKEY_", 0) != 0) return fail("the key has no HKEY_ root");
      if (!isKeyPathAllowed(path))
        return fail("the key's name is longer or deeper than Windows allows");
      if (deletedKey) {
        tree.remove(path);
        current = nullptr;
        continue;
      }
      // Only the keys the file lists: its export may leave out the keys above them.
      current = tree.find(path);
      // A key listed twice has its values merged, and its path keeps the spelling first seen.
      if (!current) current = &tree.keys_.try_emplace(lower(path), path).first->second;
      continue;
    }
    if (deletedKey) continue;
    if (!current) return fail("a value before the first key");
    RegistryValue value;
    size_t pos = 0;
    if (line[0] == '@') {
      pos = 1;
    } else if (line[0] == '"') {
      if (!readQuoted(line, pos, value.name)) return fail("unterminated value name");
    } else {
      return fail("expected a key, a value or a comment");
    }
    if (pos >= line.size() || line[pos] != '=') return fail("expected '=' after the value name");
    // "name"=- deletes the value; deleting one that is absent does nothing.
    if (line.compare(pos + 1, std::string::npos, "-") == 0) {
      current->remove(value.name);
      continue;
    }
    if (!parseData(line.substr(pos + 1), version5, value)) return fail("value data not understood");
    current->set(std::move(value));
  }
  if (!header) {
    // An empty file is an empty registry; one of only blank lines or comments is refused, since
    // lineNumber counts them.
    if (lineNumber == 0) return tree;  // an empty file is an empty registry
    return fail("the file does not start with REGEDIT4 or " + std::string(kVersion5Header));
  }
  return tree;
}

std::string RegistryTree::serialize() const {
  // Always written as REGEDIT4, so hex(N) strings read back as ANSI bytes.
  std::string out = "REGEDIT4\n";
  for (const auto& [lower, key] : keys_) {
    out += "\n[" + key.path + "]\n";
    for (const RegistryValue* v : key.values()) {
      out += (v->name.empty() ? std::string("@") : quote(v->name)) + "=" + formatData(*v) + "\n";
    }
  }
  return out;
}

RegistryKey* RegistryTree::find(const std::string& path) {
  auto it = keys_.find(lower(path));
  return it == keys_.end() ? nullptr : &it->second;
}

const RegistryKey* RegistryTree::find(const std::string& path) const {
  auto it = keys_.find(lower(path));
  return it == keys_.end() ? nullptr : &it->second;
}

// Every path beginning with the lower-cased path lies together in the map from lower_bound;
// entries whose next character is not a backslash are skipped. Removing "a\b" takes "a\b" and
// "a\b\c" but keeps "a\bz".
void RegistryTree::remove(const std::string& path) {
  const std::string lower = win32::lower(path);
  for (auto it = keys_.lower_bound(lower); it != keys_.end();) {
    const std::string& key = it->first;
    if (key.compare(0, lower.size(), lower) != 0) break;
    if (key.size() == lower.size() || key[lower.size()] == '\\') {
      it = keys_.erase(it);
    } else {
      ++it;
    }
  }
}

bool RegistryTree::create(const std::string& path) {
  // Every key below the root on the way down to the path itself; the root is implied.
  bool created = false;
  // For HKEY_CURRENT_USER\Software\A the prefixes are HKEY_CURRENT_USER\Software and then the
  // whole path; a path with no backslash creates nothing and returns false.
  for (size_t slash = path.find('\\'); slash != std::string::npos;) {
    size_t next = path.find('\\', slash + 1);
    std::string prefix = path.substr(0, next);
    if (!find(prefix)) {
      // A new key keeps the caller's spelling; an existing one, in whatever case, is left as it
      // is.
      keys_.try_emplace(lower(prefix), prefix);
      created = true;
    }
    slash = next;
  }
  return created;
}

}  // namespace win32
