/*
 * Converts between the 8-bit code page and Unicode through one 32-entry table for bytes 0x80 to
 * 0x9F, every other byte standing for the character of the same value. Decoding widens each byte
 * to a char16_t and writes it as UTF-8. Encoding first puts whole characters together, from UTF-16
 * surrogate pairs or from checked UTF-8, then looks each up with toCodePage1252, writing '?' where
 * it finds no byte.
 */
#include "base/code_page_1252.h"

namespace base {
namespace {

// 0x80 to 0x9F, the only bytes where the code page differs from Latin-1.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only the one- to three-byte forms are needed, as every character fromCodePage1252 gives is below
// 0x10000 and no surrogate: 0x20AC, from byte 0x80, becomes E2 82 AC.
void appendUtf8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char16_t fromCodePage1252(uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::optional<uint8_t> toCodePage1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  // The five undefined bytes are found here too, as their entries hold their own value, so 0x8D
  // maps back to 0x8D.
  for (uint8_t i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

std::string codePage1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) appendUtf8(out, fromCodePage1252(static_cast<uint8_t>(c)));
  return out;
}

std::string utf16ToCodePage1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which has no byte and becomes a
      // single '?'; a lone surrogate is left as it is and also finds no byte.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    out += static_cast<char>(toCodePage1252(c).value_or('?'));
  }
  return out;
}

std::optional<std::string> utf8ToCodePage1252(std::string_view text) {
  // The least character each length of sequence may hold: a longer form than needed is not
  // UTF-8.
  constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i++]);
    // Bytes 0x80 to 0xBF continue a sequence and 0xF8 up begin none.
    if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xF8) return std::nullopt;
    const size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Checked before any continuation byte is read, so a sequence cut short by the end of the text
    // fails rather than reading past it.
    if (more > text.size() - i) return std::nullopt;
    // 0x3F >> more keeps the lead's payload bits: 0x1F for two-byte forms, 0x0F for three, 0x07
    // for four.
    char32_t c = more == 0 ? lead : lead & (0x3F >> more);
    for (size_t n = 0; n < more; ++n) {
      const auto next = static_cast<uint8_t>(text[i++]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = c << 6 | (next & 0x3F);
    }
    // C0 80 decodes to 0, below kLeast[1], and so fails as an overlong form.
    if (c < kLeast[more] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return std::nullopt;
    out += static_cast<char>(toCodePage1252(c).value_or('?'));
  }
  return out;
}

}  // namespace base
