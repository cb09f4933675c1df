/*
 * Reads the Wine prefix's user.reg into a RegistryTree below HKEY_CURRENT_USER, reading it again
 * only when the file's stat changes. parseWineRegistry checks the header, then hands each line to
 * the key or value readers; a line they cannot read is counted and skipped instead of failing the
 * file. Escaped strings become UTF-16 and then code page 1252, and string types stored as hex are
 * taken as UTF-16LE. WineUserRegistry::tree caches the last tree and warns at most once on stderr.
 */
#include "wine_registry.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>

#include "base/code_page_1252.h"
#include "base/little_endian.h"
#include "host/host_files.h"
#include "host/report.h"
#include "host/settings.h"
#include "win32/registry.h"

namespace win32 {
namespace {

constexpr char kHeader[] = "WINE REGISTRY Version 2";
constexpr char kRoot[] = "HKEY_CURRENT_USER";

// Hex digits of either case; -1 for anything else, which callers use to stop reading digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An escaped string from text[pos] up to the unescaped `end` character; pos ends after it.
// Bytes that are not escapes are taken as Latin-1: Wine escapes every character above 127.
bool readEscaped(const std::string& text, size_t& pos, char end, std::u16string& out) {
  out.clear();
  while (pos < text.size()) {
    char c = text[pos++];
    if (c == end) return true;
    if (c != '\\' || pos == text.size()) {
      out += static_cast<char16_t>(static_cast<unsigned char>(c));
      continue;
    }
    // Escapes: the C letters, \e for escape, \x with one to four hex digits as one UTF-16 unit,
    // and one to three octal digits; any other escaped character stands for itself. \x with no
    // digits gives x, and a backslash at the very end is kept. For example \x263a gives the unit
    // 0x263A.
    c = text[pos++];
    switch (c) {
      case 'a':
        out += u'\a';
        break;
      case 'b':
        out += u'\b';
        break;
      case 'e':
        out += u'\x1b';
        break;
      case 'f':
        out += u'\f';
        break;
      case 'n':
        out += u'\n';
        break;
      case 'r':
        out += u'\r';
        break;
      case 't':
        out += u'\t';
        break;
      case 'v':
        out += u'\v';
        break;
      case 'x': {
        unsigned unit = 0;
        int digits = 0;
        // At most four digits, so a fifth hex digit after \x1234 is read as a plain character.
        for (; digits < 4 && pos < text.size() && hexDigit(text[pos]) >= 0; ++digits) {
          unit = unit * 16 + static_cast<unsigned>(hexDigit(text[pos++]));
        }
        out += digits ? static_cast<char16_t>(unit) : u'x';
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          unsigned unit = static_cast<unsigned>(c - '0');
          for (int digits = 1;
               digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits) {
            unit = unit * 8 + static_cast<unsigned>(text[pos++] - '0');
          }
          out += static_cast<char16_t>(unit);
        } else {
          out += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
    }
  }
  return false;
}

void skipSpace(const std::string& text, size_t& pos) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
}

// Comma-separated hex bytes from text[pos]; pos ends at the first character that is not part
// of the list (the end, or a continuation backslash).
bool readHexBytes(const std::string& text, size_t& pos, std::string& out) {
  skipSpace(text, pos);
  // Each byte is one or two hex digits, and a third is refused; commas and spaces between bytes
  // are optional, so "1,ab" gives 0x01 0xAB.
  while (pos < text.size() && hexDigit(text[pos]) >= 0) {
    int byte = hexDigit(text[pos++]);
    if (pos < text.size() && hexDigit(text[pos]) >= 0) byte = byte * 16 + hexDigit(text[pos++]);
    if (pos < text.size() && hexDigit(text[pos]) >= 0) return false;  // more than a byte
    out += static_cast<char>(byte);
    skipSpace(text, pos);
    if (pos < text.size() && text[pos] == ',') ++pos;
    skipSpace(text, pos);
  }
  return true;
}

// Splits the text into lines without their line ends.
class Lines {
 public:
  // Holds a reference, so the text must outlive the Lines; number() counts the lines returned so
  // far, 1 for the first.
  explicit Lines(const std::string& text) : text_(text) {}
  bool next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  const std::string& text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// The data after "name"= (at line[pos]); further lines are taken for continued hex data.
bool readData(std::string line, size_t pos, Lines& lines, RegistryValue& value) {
  struct Tag {
    const char* text;
    uint32_t type;
  };
  // A bare quote is REG_SZ too; str(2) and str(7) give the expandable and multi-string types.
  static const Tag kStrings[] = {{"\"", REG_SZ},
                                 {"str:\"", REG_SZ},
                                 {"str(2):\"", REG_EXPAND_SZ},
                                 {"str(7):\"", REG_MULTI_SZ}};
  for (const Tag& tag : kStrings) {
    const std::string prefix = tag.text;
    if (line.compare(pos, prefix.size(), prefix) != 0) continue;
    pos += prefix.size();
    std::u16string units;
    if (!readEscaped(line, pos, '"', units)) return false;
    value.type = tag.type;
    value.data = base::utf16ToCodePage1252(units + u'\0');  // with its terminator, as stored
    return true;
  }
  if (line.compare(pos, 6, "dword:") == 0) {
    pos += 6;
    uint32_t x = 0;
    size_t digits = 0;
    // One to eight hex digits: "dword:2a" gives 42, stored as the bytes 2A 00 00 00.
    for (; pos < line.size() && hexDigit(line[pos]) >= 0; ++pos, ++digits) {
      x = x * 16 + static_cast<uint32_t>(hexDigit(line[pos]));
    }
    if (digits == 0 || digits > 8) return false;
    value.type = REG_DWORD;
    value.data.assign(4, '\0');
    base::writeLe32(reinterpret_cast<uint8_t*>(value.data.data()), x);
    return true;
  }
  if (line.compare(pos, 4, "hex:") == 0) {
    value.type = REG_BINARY;
    pos += 4;
  } else if (line.compare(pos, 4, "hex(") == 0) {
    pos += 4;
    uint32_t type = 0;
    size_t digits = 0;
    for (; pos < line.size() && hexDigit(line[pos]) >= 0; ++pos, ++digits) {
      type = type * 16 + static_cast<uint32_t>(hexDigit(line[pos]));
    }
    // The type number is one to eight hex digits closed by "):", as in hex(7):.
    if (digits == 0 || digits > 8 || line.compare(pos, 2, "):") != 0) return false;
    value.type = type;
    pos += 2;
  } else {
    return false;
  }
  std::string bytes;
  // Reads bytes until the line ends; a backslash there continues the list on the next line, and
  // anything else, or a missing next line, fails.
  for (;;) {
    if (!readHexBytes(line, pos, bytes)) return false;
    if (pos == line.size()) break;
    if (line[pos] != '\\' || !lines.next(line)) return false;
    pos = 0;
  }
  // Wine holds strings as UTF-16; RegQueryValueExA gives them in the ANSI code page.
  value.data = isStringType(value.type) ? utf16LeToAnsi(bytes) : bytes;
  return true;
}

// One value line: @= or "name"=, then the data. Spaces around '=' are allowed.
bool readValue(const std::string& line, Lines& lines, RegistryValue& value) {
  // Position 1 skips the @, or the opening quote before readEscaped reads the name up to the
  // closing one.
  size_t pos = 1;
  if (line[0] == '"') {
    std::u16string name;
    if (!readEscaped(line, pos, '"', name)) return false;
    value.name = base::utf16ToCodePage1252(name);
  }
  skipSpace(line, pos);
  if (pos == line.size() || line[pos] != '=') return false;
  ++pos;
  skipSpace(line, pos);
  return readData(line, pos, lines, value);
}

}  // namespace

HostResult<WineRegistryFile> parseWineRegistry(const std::string& text) {
  Lines lines(text);
  std::string line;
  if (!lines.next(line) || line != kHeader) {
    return HostError{.reason = "it does not start with \"" + std::string(kHeader) + "\""};
  }
  WineRegistryFile file;
  RegistryKey* current = nullptr;
  bool atRoot = false;  // values of HKEY_CURRENT_USER itself, which nothing here reads
  auto bad = [&](int number) {
    // Counts every unreadable line and keeps the number of the first one for the warning.
    if (file.badLines++ == 0) file.firstBadLine = number;
  };
  while (lines.next(line)) {
    const int number = lines.number();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    line.erase(0, first);
    switch (line[0]) {
      case ';':
      case '#':
        break;
      case '[': {
        size_t pos = 1;
        std::u16string name;
        // Reset before reading, so after an unreadable key line the values that follow have no key
        // and count as bad too.
        current = nullptr;
        atRoot = false;
        // What follows the name (the time of the last change) is of no use here.
        const bool read = readEscaped(line, pos, ']', name);
        // Names are taken below HKEY_CURRENT_USER: a section named Software\Wine becomes
        // HKEY_CURRENT_USER\Software\Wine.
        const std::string path = std::string(kRoot) + "\\" + base::utf16ToCodePage1252(name);
        // An empty name is the root's own section; a path beyond Windows' limits is counted as bad
        // rather than built.
        if (!read || (!name.empty() && !isKeyPathAllowed(path))) {
          bad(number);
        } else if (name.empty()) {
          atRoot = true;
        } else {
          file.tree.create(path);
          current = file.tree.find(path);
        }
        break;
      }
      case '@':
      case '"': {
        RegistryValue value;
        // A value that reads correctly under the root section is dropped, not counted as bad.
        if (!readValue(line, lines, value) || (!current && !atRoot)) {
          bad(number);
        } else if (current) {
          current->set(std::move(value));
        }
        break;
      }
      default:
        bad(number);
    }
  }
  return file;
}

bool WineUserRegistry::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

// No prefix gives an empty path, for which tree() always returns the empty tree.
WineUserRegistry::WineUserRegistry(const std::optional<std::string>& prefix)
    : path_(prefix ? *prefix + "/user.reg" : "") {}

void WineUserRegistry::warn(const std::string& what) {
  if (warned_) return;
  warned_ = true;
  report("Wine registry " + path_ + " " + what);
}

// The reference is to tree_, which a later call may replace, so a caller must not keep pointers
// into it across calls.
const RegistryTree& WineUserRegistry::tree() {
  if (path_.empty()) return tree_;
  struct stat info {};
  if (stat(path_.c_str(), &info) != 0) {
    // A missing file is no registry and is not told; any other stat failure warns.
    if (errno != ENOENT) warn("is not used (it cannot be read)");
    tree_ = RegistryTree();
    // Stamp cleared so the file is read again once it reappears.
    stamp_.reset();
    return tree_;
  }
  const Stamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  // Unchanged device, inode, size and modification time mean the cached tree still holds.
  if (stamp_ && *stamp_ == stamp) return tree_;
  // Stored before reading, so a file that is not regular or fails to parse is not read again until
  // its stamp changes.
  stamp_ = stamp;
  tree_ = RegistryTree();
  if (!S_ISREG(info.st_mode)) {
    warn("is not used (it is not a file)");
    return tree_;
  }
  const HostResult<std::string> text = readWholeFile(path_, kMaxRegistryFileBytes);
  if (!text && text.error().kind == HostError::Kind::kMissing) return tree_;
  HostResult<WineRegistryFile> file = text ? parseWineRegistry(*text) : text.error();
  if (!file) {
    warn("is not used (" + file.error().reason + ")");
    return tree_;
  }
  // The lines it could not read are dropped and the rest is kept, with their count and the first
  // line number in the warning.
  if (file->badLines > 0) {
    warn("is read without the lines it does not understand (" + std::to_string(file->badLines) +
         " of them, the first at line " + std::to_string(file->firstBadLine) + ")");
  }
  tree_ = std::move(file->tree);
  return tree_;
}

WineUserRegistry& currentWineRegistry() {
  // Built once, on the first call, from the Wine prefix in the settings.
  static WineUserRegistry registry(currentSettings().winePrefix);
  return registry;
}

}  // namespace win32
