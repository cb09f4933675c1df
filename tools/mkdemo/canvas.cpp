/*
 * Draws into the Canvas pixel buffer. fillRect clips its rectangle to the canvas and fills each
 * row directly. Circles, rings and lines test each pixel centre in a bounding box against a
 * distance rule and write through set, which drops off-canvas pixels. Text looks each character up
 * in a 5x7 font table and draws every set cell as a scale-by-scale fillRect.
 */
#include "canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mkdemo {

namespace {

// 5x7 glyphs, one string of 7 rows of 5 columns ('#' = set) per character.
struct Glyph {
  // The character the glyph is found by, compared after glyph upper-cases its input.
  char ch;
  // 35 characters, read at row * 5 + col with row 0 at the top.
  const char* rows;
};
constexpr Glyph kFont[] = {
    {'0', " ### #   ##  ### # ###  ##   # ### "}, {'1', "  #   ##    #    #    #    #   ### "},
    {'2', " ### #   #    #   #   #   #   #####"}, {'3', "#####   #   #     #     ##   # ### "},
    {'4', "   #   ##  # # #  # #####   #    # "}, {'5', "######    ####     #    ##   # ### "},
    {'6', "  ##  #   #    #### #   ##   # ### "}, {'7', "#####    #   #   #   #    #    #   "},
    {'8', " ### #   ##   # ### #   ##   # ### "}, {'9', " ### #   ##   # ####    #   #  ##  "},
    {'A', " ### #   ##   #######   ##   ##   #"}, {'B', "#### #   ##   ##### #   ##   ##### "},
    {'C', " ### #   ##    #    #    #   # ### "}, {'D', "###  #  # #   ##   ##   ##  # ###  "},
    {'E', "######    #    #### #    #    #####"}, {'F', "######    #    #### #    #    #    "},
    {'G', " ### #   ##    # ####   ##   # ####"}, {'H', "#   ##   ##   #######   ##   ##   #"},
    {'I', " ###   #    #    #    #    #   ### "}, {'J', "  ###   #    #    #    # #  #  ##  "},
    {'K', "#   ##  # # #  ##   # #  #  # #   #"}, {'L', "#    #    #    #    #    #    #####"},
    {'M', "#   ### ### # ## # ##   ##   ##   #"}, {'N', "#   ##   ###  ## # ##  ###   ##   #"},
    {'O', " ### #   ##   ##   ##   ##   # ### "}, {'P', "#### #   ##   ##### #    #    #    "},
    {'Q', " ### #   ##   ##   ## # ##  #  ## #"}, {'R', "#### #   ##   ##### # #  #  # #   #"},
    {'S', " #####    #     ###     #    ##### "}, {'T', "#####  #    #    #    #    #    #  "},
    {'U', "#   ##   ##   ##   ##   ##   # ### "}, {'V', "#   ##   ##   ##   ##   # # #   #  "},
    {'W', "#   ##   ##   ## # ## # ## # # # # "}, {'X', "#   ##   # # #   #   # # #   ##   #"},
    {'Y', "#   ##   # # #   #    #    #    #  "}, {'Z', "#####    #   #   #   #   #    #####"},
    {':', "      ##   ##        ##   ##       "}, {'.', "                          ##   ##  "},
    {'-', "               #####               "}, {'!', "  #    #    #    #    #         #  "},
    {' ', "                                   "},
};

// Upper-casing lets lowercase letters use the uppercase glyphs. Unknown characters return nullptr;
// text then draws nothing but still advances.
const char* glyph(char ch) {
  ch = char(std::toupper(static_cast<unsigned char>(ch)));
  for (const auto& g : kFont)
    if (g.ch == ch) return g.rows;
  return nullptr;
}

}  // namespace

// The rectangle is clipped to the canvas. For example, x = -3, w = 10 on an 8-wide canvas gives
// columns 0..6, because x0 = 0 and x1 = min(7, 8) = 7.
void Canvas::fillRect(int x, int y, int w, int h, uint8_t c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, int(w_)), y1 = std::min(y + h, int(h_));
  // A zero or negative width or height, or a rectangle wholly off-canvas, ends up here and draws
  // nothing.
  if (x0 >= x1 || y0 >= y1) return;
  for (int yy = y0; yy < y1; ++yy)
    std::fill(px_.begin() + long(size_t(yy) * w_ + x0), px_.begin() + long(size_t(yy) * w_ + x1),
              c);
}

// An rIn of -1 disables ring's inner-radius test, so the whole disc is filled.
void Canvas::fillCircle(double cx, double cy, double r, uint8_t c) { ring(cx, cy, -1, r, c); }

void Canvas::ring(double cx, double cy, double rIn, double rOut, uint8_t c) {
  // The box is not clipped here; set discards the pixels that lie outside the canvas.
  const int y0 = int(std::floor(cy - rOut)), y1 = int(std::ceil(cy + rOut));
  const int x0 = int(std::floor(cx - rOut)), x1 = int(std::ceil(cx + rOut));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distances are measured from the pixel centre, hence the + 0.5.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
      if (d2 <= rOut * rOut && (rIn < 0 || d2 >= rIn * rIn)) set(x, y, c);
    }
}

// Fills every pixel whose centre lies within thickness / 2 of the segment, which gives round ends.
void Canvas::line(double x0, double y0, double x1, double y1, double thickness, uint8_t c) {
  const double r = thickness / 2;
  const int bx0 = int(std::floor(std::min(x0, x1) - r)), bx1 = int(std::ceil(std::max(x0, x1) + r));
  const int by0 = int(std::floor(std::min(y0, y1) - r)), by1 = int(std::ceil(std::max(y0, y1) + r));
  // The 1e-9 floor stops a zero-length line from dividing by zero; such a line is drawn as a disc.
  const double dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-9);
  for (int y = std::max(by0, 0); y <= std::min(by1, int(h_) - 1); ++y)
    for (int x = std::max(bx0, 0); x <= std::min(bx1, int(w_) - 1); ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // Projects the pixel onto the segment and clamps to the nearer endpoint beyond either end.
      const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
      const double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) set(x, y, c);
    }
}

// Each character takes 6 * scale pixels: 5 columns plus one blank column.
int Canvas::text(int x, int y, std::string_view s, int scale, uint8_t c) {
  int at = x;
  for (char ch : s) {
    if (const char* rows = glyph(ch))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (rows[row * 5 + col] == '#')
            fillRect(at + col * scale, y + row * scale, scale, scale, c);
    at += 6 * scale;
  }
  // The trailing gap is dropped, matching textWidth. For "12" at scale 3, at advances 36 and the
  // result is 33. An empty string returns -scale.
  return at - x - scale;
}

}  // namespace mkdemo
