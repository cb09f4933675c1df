// The look of a message box: a raised grey frame, a dark blue title bar with the caption
// in bold white, the icon, the text in black and the OK button.
#include <cmath>

#include "gdi/draw.h"
#include "gdi/font.h"
#include "gdi/palette.h"
#include "message_box.h"

namespace win32 {
namespace {

// The box's colours, passed as Rgb values and turned into device colours where each is drawn.
const Rgb kFace = 0xC0C0C0;
const Rgb kShadow = 0x808080;
const Rgb kHighlight = 0xFFFFFF;
const Rgb kBlack = 0x000000;
const Rgb kTitle = 0x000080;

// Takes the four edges in RECT order, so `r` and `b` are the first column and row past the filled
// area.
void fill(const DeviceContext& dc, LONG l, LONG t, LONG r, LONG b, Rgb color) {
  fillContextRect(dc, RECT{l, t, r, b}, color);
}

// Two-pixel edges: `outerTopLeft` and `outerBottomRight` outside, the inner pair inside.
void edge(const DeviceContext& dc, const RECT& r, Rgb outerTopLeft, Rgb outerBottomRight,
          Rgb innerTopLeft, Rgb innerBottomRight) {
  // The outer ring is drawn top and left first, then bottom and right, so the bottom-left and
  // top-right corner pixels end up in `outerBottomRight`.
  fill(dc, r.left, r.top, r.right, r.top + 1, outerTopLeft);
  fill(dc, r.left, r.top, r.left + 1, r.bottom, outerTopLeft);
  fill(dc, r.left, r.bottom - 1, r.right, r.bottom, outerBottomRight);
  fill(dc, r.right - 1, r.top, r.right, r.bottom, outerBottomRight);
  // The inner ring is the same four strips inset by one pixel, drawn in the same order, so its
  // corners follow the same rule.
  fill(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 2, innerTopLeft);
  fill(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, innerTopLeft);
  fill(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, innerBottomRight);
  fill(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, innerBottomRight);
}

// A 32 x 32 icon drawn from shapes: `inside` says which pixels the shape covers, `mark`
// which of them carry the symbol.
template <typename Inside, typename Mark>
void icon(const DeviceContext& dc, const RECT& at, Rgb fill, Rgb symbol, Inside inside, Mark mark) {
  // The three colours are converted to device values once, before the 1024 pixels are visited.
  uint32_t fillColor = deviceColor(dc, fill);
  uint32_t symbolColor = deviceColor(dc, symbol);
  uint32_t outline = deviceColor(dc, kBlack);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if (!inside(x, y)) continue;
      // `inside` is also asked about coordinates -1 and 32, so every shape predicate must answer
      // for points just outside the 32 x 32 square.
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      // The outline wins over the symbol, and the symbol over the fill, so a mark that reaches the
      // shape's border is drawn black there.
      uint32_t c = edge ? outline : mark(x, y) ? symbolColor : fillColor;
      putContextPixel(dc, at.left + x, at.top + y, c);
    }
  }
}

// The circle is centred between pixels 15 and 16 with radius 15: (1,15) gives 14.5² + 0.5² =
// 210.5, so it is inside, while (0,15) gives 240.25 and is outside.
bool inCircle(int x, int y) {
  double dx = x - 15.5;
  double dy = y - 15.5;
  return dx * dx + dy * dy <= 15.0 * 15.0;
}

void drawIcon(const DeviceContext& dc, const RECT& at, UINT type) {
  // Only the icon bits of `type` are looked at; any other value draws nothing and leaves the face
  // colour showing.
  switch (type & MB_ICONMASK) {
    case MB_ICONEXCLAMATION:
      icon(
          dc, at, 0xFFFF00, kBlack,
          [](int x, int y) {
            // This is a triangle with its apex on top: row 1 covers x 15–16 and row 30 covers x
            // 1–30, growing by one pixel on each side per row.
            return y >= 1 && y <= 30 && std::abs(x - 15.5) <= (y - 1) * 0.5 + 0.5;
          },
          [](int x, int y) {
            // A bar four pixels wide runs from rows 10 to 21, then a dot covers rows 24 to 27.
            return x >= 14 && x <= 17 && ((y >= 10 && y <= 21) || (y >= 24 && y <= 27));
          });
      break;
    case MB_ICONSTOP:
      icon(dc, at, 0xFF0000, kHighlight, inCircle, [](int x, int y) {
        // Two diagonals, each three pixels wide, cross inside the square from 8 to 23; the second
        // is where x + y = 31.
        return x >= 8 && x <= 23 && y >= 8 && y <= 23 &&
               (std::abs(x - y) <= 1 || std::abs(x + y - 31) <= 1);
      });
      break;
    case MB_ICONINFORMATION:
      icon(dc, at, kHighlight, 0x0000FF, inCircle, [](int x, int y) {
        // A dot covers rows 7 to 10, then a stem runs from row 13 to row 25, both in columns
        // 14–17.
        return x >= 14 && x <= 17 && ((y >= 7 && y <= 10) || (y >= 13 && y <= 25));
      });
      break;
    case MB_ICONQUESTION:
      icon(dc, at, kHighlight, 0x0000FF, inCircle, [](int x, int y) {
        // Four overlapping rectangles make the hook: the top bar, the right side, a bar back to
        // the middle and a short stem.
        bool hook = (y >= 6 && y <= 8 && x >= 11 && x <= 20) ||
                    (y >= 8 && y <= 15 && x >= 19 && x <= 21) ||
                    (y >= 14 && y <= 16 && x >= 15 && x <= 20) ||
                    (y >= 16 && y <= 20 && x >= 15 && x <= 17);
        return hook || (y >= 23 && y <= 25 && x >= 15 && x <= 17);
      });
      break;
  }
}

}  // namespace

void paintMessageBox(HDC handle, const MessageBoxState& box) {
  const DeviceContext* dc = fromHandle(handle);
  // An unknown device context draws nothing.
  if (!dc) return;
  const MessageBoxLayout& l = box.layout;
  // Everything is drawn in window-relative coordinates, so only the window's size is taken from
  // its screen rectangle.
  LONG w = l.window.right - l.window.left;
  LONG h = l.window.bottom - l.window.top;
  fill(*dc, 0, 0, w, h, kFace);
  // The frame is raised: a face and highlight top-left, with black and shadow bottom-right.
  edge(*dc, RECT{0, 0, w, h}, kFace, kBlack, kHighlight, kShadow);
  fill(*dc, l.caption.left, l.caption.top, l.caption.right, l.caption.bottom, kTitle);
  const Font& bold = Font::bold();
  // The caption is centred vertically with integer division: with a line height of 13, it is drawn
  // at (18 − 13) / 2 = 2 below the caption's top.
  bold.draw(*dc, l.caption.left + 4, l.caption.top + (kCaptionHeight - bold.lineHeight()) / 2,
            box.caption, kHighlight);

  // A layout without an icon has an empty icon rectangle, which skips drawing.
  if (l.icon.right > l.icon.left) drawIcon(*dc, l.icon, box.type);
  const Font& font = Font::regular();
  int y = l.text.top;
  // Lines go downward from the text rectangle's top, advancing by the regular font's line height.
  for (const std::string& line : l.lines) {
    font.draw(*dc, l.text.left, y, line, kBlack);
    y += font.lineHeight();
  }

  // The OK button, framed in black as the default button.
  const RECT& b = l.button;
  // Filling black and then the face one pixel inside leaves a one-pixel black border.
  fill(*dc, b.left, b.top, b.right, b.bottom, kBlack);
  RECT inner{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  fill(*dc, inner.left, inner.top, inner.right, inner.bottom, kFace);
  int shift = 0;
  // When pressed, only a shadow line on the top and left is drawn, and the label moves one pixel
  // right and down.
  if (box.buttonPressed) {
    fill(*dc, inner.left, inner.top, inner.right, inner.top + 1, kShadow);
    fill(*dc, inner.left, inner.top, inner.left + 1, inner.bottom, kShadow);
    shift = 1;
  } else {
    edge(*dc, inner, kHighlight, kBlack, kFace, kShadow);
  }
  // The label is centred on the button constants rather than on the rectangle: a label width of 15
  // gives (75 − 15) / 2 = 30 from the left.
  int labelWidth = font.width("OK");
  font.draw(*dc, b.left + (kButtonWidth - labelWidth) / 2 + shift,
            b.top + (kButtonHeight - font.lineHeight()) / 2 + shift, "OK", kBlack);
}

}  // namespace win32
