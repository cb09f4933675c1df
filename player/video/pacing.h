// When each frame is due, in ticks of a counter of known frequency counted from the movie's
// start: frame n at exactly n frame periods, moved by a correction that follows the sound
// device while it plays.
#pragma once

#include <cstdint>
#include <optional>

namespace vid {

class Pacer {
 public:
  // `period` is the frame period in units of 10 microseconds.
  Pacer(uint64_t frequency, uint32_t period) : frequency_(frequency), period_(period) {}

  // Ticks after the start at which frame `n` is due (never before its exact time, when the
  // correction is 0).
  int64_t due(uint32_t n) const;

  // Follows the audio device, once a frame before that frame's sound is written: at `now`
  // ticks it has played `position` of the `written` sample frames, at `rate` Hz. Only a device
  // that plays the sound it was given is followed: while it is starting (not yet seen moving)
  // or has run dry, the picture keeps its own time, and the device's time is counted afresh
  // from the moment it is seen playing again. From then on the picture is held back at once by
  // as much as the device falls behind, or brought forward a little at a time by as much as it
  // gets ahead, and left alone while the two agree within a tolerance, so that on a steady
  // clock the due times stay exact.
  void follow(int64_t now, uint64_t position, uint64_t written, uint32_t rate);

  int64_t correction() const { return correction_; }
  // Microseconds in `ticks` (rounded down).
  int64_t microseconds(int64_t ticks) const;
  // Ticks in `microseconds` (rounded up).
  int64_t ticks(int64_t microseconds) const;

 private:
  uint64_t frequency_;
  uint32_t period_;
  int64_t correction_ = 0;
  // The device's position at the last call, and where it was seen playing again.
  std::optional<uint64_t> lastPosition_;
  struct Anchor {
    int64_t time;
    uint64_t position;
    int64_t correction;
  };
  std::optional<Anchor> anchor_;
};

}  // namespace vid
