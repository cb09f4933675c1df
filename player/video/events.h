// The event lines the library reports through the debug output: a movie opened or closed,
// a frame shown, part of a movie dropped for want of memory. Text stays in the system's 8-bit
// code page; JSON escaping only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vid {

// A drawn area on the screen; x and y may be negative (a buffer wider than the screen).
struct ScreenRect {
  int32_t x, y, width, height;
};

std::string movieOpenEvent(const char* path, bool ok);
// `rects` in screen coordinates; `t` in microseconds from the open.
std::string frameEvent(uint32_t index, std::span<const ScreenRect> rects, int64_t t);
std::string movieCloseEvent(uint64_t samples);

// What a movie plays on without when memory runs out: a frame's sound, a frame's picture, or
// a drawn rectangle in its frame's event.
enum class Dropped { kSound, kPicture, kDrawnRect };
// A constant line, so that saying it takes no memory.
const char* droppedEvent(Dropped what);

}  // namespace vid
