/*
 * Reads a classic dialog template through a cursor that checks bounds before each little-endian
 * read, and converts the template's dialog units to pixels. A failed read makes
 * parseDialogTemplate return nothing. Of the header, only style, position, size, title and font
 * are kept: menu and class are skipped, and controls are counted but not read. dialogRectInPixels
 * then scales by base units derived from the point size.
 */
#include "dialog_template.h"

#include <cstring>

#include "base/code_page_1252.h"
#include "base/little_endian.h"

namespace win32 {
namespace {

class Reader {
 public:
  Reader(const void* data, size_t size) : data_(static_cast<const BYTE*>(data)), size_(size) {}

  bool word(WORD& out) {
    if (at_ + 2 > size_) return false;
    out = base::readLe16(data_ + at_);
    at_ += 2;
    return true;
  }
  bool dword(DWORD& out) {
    if (at_ + 4 > size_) return false;
    out = base::readLe32(data_ + at_);
    at_ += 4;
    return true;
  }
  bool signedWord(int& out) {
    WORD w;
    if (!word(w)) return false;
    out = static_cast<short>(w);
    return true;
  }
  // A zero-terminated UTF-16 text, into the ANSI code page as an ANSI window reads its text
  // back: '?' for a character the code page lacks.
  bool text(std::string& out) {
    out.clear();
    for (WORD c; word(c) && c != 0;)
      out += static_cast<char>(base::toCodePage1252(c).value_or('?'));
    // True only when the loop stopped on a zero code unit and not at the end of the data, which
    // the last two bytes read being zero shows.
    return at_ <= size_ && at_ >= 2 && data_[at_ - 2] == 0 && data_[at_ - 1] == 0;
  }
  // A name or an ordinal (0xFFFF then a number), or nothing (0).
  bool nameOrOrdinal() {
    WORD first;
    if (!word(first)) return false;
    if (first == 0) return true;
    if (first == 0xFFFF) return word(first);
    std::string ignored;
    // Step back so the code unit already read becomes the first character of the name.
    at_ -= 2;
    return text(ignored);
  }

 private:
  const BYTE* data_;
  size_t size_;
  size_t at_ = 0;
};

int mulDivRounded(int value, int numerator, int denominator) {
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  // Rounds halves away from zero, e.g. (7, 10, 8): 70 + 4 = 74, and 74 / 8 = 9 for 8.75.
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

}  // namespace

std::optional<DialogTemplate> parseDialogTemplate(const void* data, size_t size) {
  if (!data) return std::nullopt;
  Reader in(data, size);
  DialogTemplate t;
  WORD count;
  if (!in.dword(t.style) || !in.dword(t.exStyle)) return std::nullopt;
  // An extended template starts with version 1 and the signature 0xFFFF.
  if ((t.style & 0xFFFF) == 1 && (t.style >> 16) == 0xFFFF) return std::nullopt;
  if (!in.word(count) || !in.signedWord(t.x) || !in.signedWord(t.y) || !in.signedWord(t.cx) ||
      !in.signedWord(t.cy) || !in.nameOrOrdinal() || !in.nameOrOrdinal() || !in.text(t.title)) {
    return std::nullopt;
  }
  t.controls = count;
  if (t.style & DS_SETFONT) {
    WORD points;
    if (!in.word(points) || !in.text(t.face)) return std::nullopt;
    t.pointSize = points;
  }
  return t;
}

RECT dialogRectInPixels(const DialogTemplate& t) {
  // With 8 points the base units are 7 by 13; with 10 points, 70/8 rounds to 9 and 130/8 to 16.
  int points = t.pointSize ? t.pointSize : 8;
  int baseX = mulDivRounded(7, points, 8);
  int baseY = mulDivRounded(13, points, 8);
  // Horizontal dialog units are quarters of baseX and vertical ones eighths of baseY: x = 10 with
  // baseX 7 gives (70 + 2) / 4 = 18 pixels.
  int x = mulDivRounded(t.x, baseX, 4);
  int y = mulDivRounded(t.y, baseY, 8);
  return RECT{x, y, x + mulDivRounded(t.cx, baseX, 4), y + mulDivRounded(t.cy, baseY, 8)};
}

}  // namespace win32
