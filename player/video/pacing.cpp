#include "pacing.h"

#include <algorithm>

namespace vid {

namespace {

// Drift the sound and the counter may show without any correction: what the device's
// position reports can lag its output by this much.
constexpr int64_t kToleranceUs = 15000;
// The most the picture is brought forward in one frame.
constexpr int64_t kStepUs = 1000;

constexpr uint64_t kUnitsPerSecond = 100000;  // frame periods count 10 microsecond units

// ceil(a * b / c) without overflow for any a below 2^56 and b, c below 2^32 ... 2^40; beyond
// that (a frame more than hours after the start) the time saturates.
uint64_t mulDivUp(uint64_t a, uint64_t b, uint64_t c) {
  const uint64_t whole = a / c, rest = a % c;
  if (whole != 0 && b > UINT64_MAX / 4 / whole) return UINT64_MAX / 4;
  return whole * b + (rest * b + c - 1) / c;
}

}  // namespace

int64_t Pacer::due(uint32_t n) const {
  const uint64_t exact = mulDivUp(uint64_t{n} * period_, frequency_, kUnitsPerSecond);
  return static_cast<int64_t>(exact) + correction_;
}

void Pacer::follow(int64_t now, uint64_t position, uint64_t written, uint32_t rate) {
  const bool moved = lastPosition_ && position > *lastPosition_;
  lastPosition_ = position;
  if (position >= written || rate == 0) {
    anchor_.reset();  // ran dry (or nothing to play yet): its next start is not lag
    return;
  }
  if (!anchor_) {
    if (moved) anchor_ = Anchor{now, position, correction_};
    return;
  }
  const uint64_t frames = position - anchor_->position;
  const auto played =
      static_cast<int64_t>(frames / rate * frequency_ + frames % rate * frequency_ / rate);
  const int64_t lag = (now - anchor_->time) - played;
  const int64_t error = lag - (correction_ - anchor_->correction);
  if (error > -ticks(kToleranceUs) && error < ticks(kToleranceUs)) return;
  // Sound behind the picture (a device that stalls or runs slow): the picture waits for it at
  // once. Sound ahead: the picture catches up a little at a time, as no frame is skipped.
  correction_ += error > 0 ? error : std::max(error, -ticks(kStepUs));
}

int64_t Pacer::microseconds(int64_t ticks) const {
  const int64_t f = static_cast<int64_t>(frequency_);
  return ticks / f * 1000000 + ticks % f * 1000000 / f;
}

int64_t Pacer::ticks(int64_t microseconds) const {
  const int64_t f = static_cast<int64_t>(frequency_);
  return microseconds / 1000000 * f + (microseconds % 1000000 * f + 999999) / 1000000;
}

}  // namespace vid
