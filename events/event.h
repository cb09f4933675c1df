// The events of the log (CHANNELS_LOG), one type each: what a user sees, from message boxes
// and windows to each frame of a movie, and the exit. Text is UTF-8, as the log holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace events {

// A drawn area on the screen; x and y may be negative (a buffer wider than the screen).
struct ScreenRect {
  int32_t x, y, width, height;
  bool operator==(const ScreenRect&) const = default;
};

// A window's edges on the screen.
struct WindowRect {
  int32_t left, top, right, bottom;
  bool operator==(const WindowRect&) const = default;
};

// "msgbox": a message box opens; `owner` is the owner window's handle, if any.
struct MsgBox {
  std::string caption;
  std::string text;
  uint32_t type = 0;
  std::optional<int64_t> owner;
  bool operator==(const MsgBox&) const = default;
};

// "window": a top-level window is made or destroyed.
struct Window {
  enum class Op { kCreate, kDestroy };
  Op op = Op::kCreate;
  std::string className;
  std::string title;
  WindowRect rect{};
  bool operator==(const Window&) const = default;
};

// "palette" "realize": the system palette changed; `entries` colours were placed in it.
struct PaletteRealize {
  uint32_t entries = 0;
  bool foreground = false;
  bool operator==(const PaletteRealize&) const = default;
};

// "movie" "open": the program opened a movie, or failed to.
struct MovieOpen {
  std::string path;
  bool ok = false;
  bool operator==(const MovieOpen&) const = default;
};

// "frame": a frame of the current movie is on the screen; `t` in microseconds from the open.
struct Frame {
  uint32_t index = 0;
  std::vector<ScreenRect> rects;
  int64_t t = 0;
  bool operator==(const Frame&) const = default;
};

// "movie" "close": the movie is closed; `samples` sample frames the sound device played.
struct MovieClose {
  uint64_t samples = 0;
  bool operator==(const MovieClose&) const = default;
};

// "movie" "out-of-memory": memory ran out and the movie plays on without a frame's sound, a
// frame's picture, or a drawn rectangle in its frame's event. Said once a movie.
struct MovieOutOfMemory {
  enum class Dropped { kSound, kPicture, kDrawnRect };
  Dropped dropped = Dropped::kSound;
  bool operator==(const MovieOutOfMemory&) const = default;
};

// "script-end": the headless script is used up while the program waits for input.
struct ScriptEnd {
  bool operator==(const ScriptEnd&) const = default;
};

// "exit": the process ends with `code`; always the last line.
struct Exit {
  int32_t code = 0;
  bool operator==(const Exit&) const = default;
};

using Event = std::variant<MsgBox, Window, PaletteRealize, MovieOpen, Frame, MovieClose,
                           MovieOutOfMemory, ScriptEnd, Exit>;

}  // namespace events
