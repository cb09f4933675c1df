// The two faces message boxes use, the same on every platform's font.
#include "font.h"

namespace win32 {

const Font& Font::regular() {
  static const Font font("DejaVuSans.ttf");
  return font;
}

const Font& Font::bold() {
  static const Font font("DejaVuSans-Bold.ttf");
  return font;
}

}  // namespace win32
