/*
 * Converts names read from ISO 9660, Joliet, Rock Ridge and UDF records into ANSI text, and
 * compares them with requested names.
 */
#include "disc_names.h"

#include <strings.h>

#include "base/code_page_1252.h"

namespace win32 {

NameMatch matchName(std::string_view onDisc, std::string_view wanted) {
  if (onDisc == wanted) return NameMatch::kExact;
  // The sizes must agree first, so that the comparison covers both names whole.
  if (onDisc.size() == wanted.size() &&
      strncasecmp(onDisc.data(), wanted.data(), wanted.size()) == 0)
    return NameMatch::kIgnoringCase;
  return NameMatch::kNone;
}

std::string withoutVersion(std::string_view identifier) {
  // With no ';', find returns npos and substr keeps the whole identifier; "A.TXT;1" gives "A.TXT".
  std::string_view name = identifier.substr(0, identifier.find(';'));
  if (name.size() > 1 && name.back() == '.') name.remove_suffix(1);
  return std::string(name);
}

std::string ucs2ToAnsi(std::span<const uint8_t> bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]);
  return base::utf16ToCodePage1252(text);
}

std::string posixNameToAnsi(std::string_view name) {
  return base::utf8ToCodePage1252(name).value_or(std::string(name));
}

std::optional<std::string> ostaNameToAnsi(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  // A first byte of 16 means two-byte big-endian characters.
  if (bytes[0] == 16) return ucs2ToAnsi(bytes.subspan(1));
  if (bytes[0] != 8) return std::nullopt;
  std::u16string text;
  // Each byte becomes the UTF-16 unit of equal value, so 8-bit names are read as Latin-1.
  for (uint8_t c : bytes.subspan(1)) text += static_cast<char16_t>(c);
  return base::utf16ToCodePage1252(text);
}

}  // namespace win32
