// Dialog templates as the resources hold them.
#include "user/dialog_template.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "base/little_endian.h"

namespace {

void word(std::vector<unsigned char>& b, uint16_t w) { base::appendLe16(b, w); }

// A string is its UTF-16 units, one word each, then a zero word, so an empty title is that zero
// word alone.
void text(std::vector<unsigned char>& b, std::u16string_view s) {
  for (char16_t c : s) word(b, c);
  word(b, 0);
}

// The selector's template: 0x90000040, no controls, at (0, 0), 108 x 83, MS Sans Serif 8.
std::vector<unsigned char> dialogTemplate(std::u16string_view title = u"") {
  std::vector<unsigned char> b;
  // Each word goes in little-endian order, as the resource holds it.
  word(b, 0x0040);
  word(b, 0x9000);
  word(b, 0);
  word(b, 0);
  // The control count, x, y, cx and cy, in dialog units.
  for (unsigned v : {0u, 0u, 0u, 108u, 83u}) word(b, v);
  word(b, 0);  // no menu
  word(b, 0);  // the standard dialog class
  text(b, title);
  // The point size and face follow the title only because the style carries the font flag 0x40.
  word(b, 8);
  text(b, u"MS Sans Serif");
  return b;
}

TEST(DialogTemplate, ReadsTheClassicLayout) {
  std::vector<unsigned char> bytes = dialogTemplate(u"Panel");
  auto t = win32::parseDialogTemplate(bytes.data(), bytes.size());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->style, 0x90000040u);
  EXPECT_EQ(t->controls, 0);
  EXPECT_EQ(t->cx, 108);
  EXPECT_EQ(t->cy, 83);
  EXPECT_EQ(t->title, "Panel");
  EXPECT_EQ(t->pointSize, 8);
  EXPECT_EQ(t->face, "MS Sans Serif");
  RECT r = win32::dialogRectInPixels(*t);
  EXPECT_EQ(r.right - r.left, 189);
  EXPECT_EQ(r.bottom - r.top, 135);
}

TEST(DialogTemplate, TitleComesInTheAnsiCodePage) {
  std::vector<unsigned char> bytes = dialogTemplate(u"\u20AC\u00AE\u0081 \u0100\u0080");
  auto t = win32::parseDialogTemplate(bytes.data(), bytes.size());
  ASSERT_TRUE(t);
  // The euro sign and the registered sign have bytes in the code page, U+0081 passes through as
  // byte 0x81, and the two characters without a byte each become '?'.
  EXPECT_EQ(t->title, "\x80\xAE\x81 ??");
}

TEST(DialogTemplate, RefusesCutAndExtendedTemplates) {
  std::vector<unsigned char> bytes = dialogTemplate();
  // Every prefix shorter than the whole template is refused, down to an empty one.
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(win32::parseDialogTemplate(bytes.data(), size)) << size;
  }
  std::vector<unsigned char> extended = bytes;
  // A first word of 1 and a second of 0xFFFF mark the extended layout, which is refused rather
  // than read as the classic one.
  extended[0] = 1;
  extended[1] = 0;
  extended[2] = 0xFF;
  extended[3] = 0xFF;
  EXPECT_FALSE(win32::parseDialogTemplate(extended.data(), extended.size()));
  EXPECT_FALSE(win32::parseDialogTemplate(nullptr, 0));
}

}  // namespace
