#include "sink_sync.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

namespace playbench {

namespace {

// Sample frames of the movie's sound looked for at once: long enough to be found in one place
// only (but in silence, which is skipped), short enough to miss the server's gaps.
constexpr uint64_t kWindow = 256;
// A window is looked for from this many frames before where it is due: the server drops a few
// samples when it runs dry, so the sound may come that much early.
constexpr uint64_t kEarly = 64;

// When each recorded frame played at the sink: the sink's start + its index / rate, the start
// being the median over the reads of (stamp - frames so far / rate) (see main.cpp). A sink
// that stops while idle starts again later: where the reads' start jumps forward after a
// pause in the reading, a new stretch begins, with a start of its own.
class RecordingClock {
 public:
  explicit RecordingClock(const Recording& r) : reads_(r.reads), rate_(r.rate) {
    std::vector<double> starts;
    for (const RecordedRead& read : reads_)
      starts.push_back(read.at - static_cast<double>(read.frames) / rate_);
    size_t first = 0;
    for (size_t i = 1; i <= starts.size(); ++i) {
      const bool restarted = i < starts.size() && reads_[i].at - reads_[i - 1].at > 0.1 &&
                             starts[i] - starts[i - 1] > 0.05;
      if (i < starts.size() && !restarted) continue;
      std::vector<double> stretch(starts.begin() + static_cast<std::ptrdiff_t>(first),
                                  starts.begin() + static_cast<std::ptrdiff_t>(i));
      std::nth_element(stretch.begin(),
                       stretch.begin() + static_cast<std::ptrdiff_t>(stretch.size() / 2),
                       stretch.end());
      start_.insert(start_.end(), i - first, stretch[stretch.size() / 2]);
      first = i;
    }
  }

  double at(uint64_t frame) const {
    if (reads_.empty()) return 0;
    const auto read =
        std::upper_bound(reads_.begin(), reads_.end(), frame,
                         [](uint64_t f, const RecordedRead& r) { return f < r.frames; });
    const size_t i = std::min(static_cast<size_t>(read - reads_.begin()), reads_.size() - 1);
    return start_[i] + static_cast<double>(frame) / rate_;
  }

  uint64_t frameAt(double t) const {
    if (reads_.empty()) return 0;
    const auto read = std::lower_bound(reads_.begin(), reads_.end(), t,
                                       [](const RecordedRead& r, double v) { return r.at < v; });
    const size_t i = std::min(static_cast<size_t>(read - reads_.begin()), reads_.size() - 1);
    const double frame = (t - start_[i]) * rate_;
    return frame <= 0 ? 0 : std::min(static_cast<uint64_t>(frame), reads_.back().frames);
  }

 private:
  const std::vector<RecordedRead>& reads_;
  const double rate_;
  std::vector<double> start_;  // per read: the start of its stretch
};

class Finder {
 public:
  Finder(const Recording& r, const std::vector<int16_t>& sound)
      : rec_(r), sound_(sound), channels_(r.channels), frames_(r.samples.size() / r.channels) {}

  uint64_t soundFrames() const { return sound_.size() / channels_; }

  // The sound's frames [begin, end) as a window; empty when it is one value throughout.
  std::span<const int16_t> window(uint64_t begin, uint64_t end) const {
    std::span<const int16_t> w(sound_.data() + begin * channels_, (end - begin) * channels_);
    if (std::adjacent_find(w.begin(), w.end(), std::not_equal_to<>()) == w.end()) return {};
    return w;
  }

  // The first frame at or after `from`, before `to`, where the recording holds `w`.
  std::optional<uint64_t> find(std::span<const int16_t> w, uint64_t from, uint64_t to) const {
    const auto base = rec_.samples.begin();
    auto it = base + static_cast<std::ptrdiff_t>(std::min(from, frames_) * channels_);
    const auto end = base + static_cast<std::ptrdiff_t>(
                                std::min(to * channels_ + w.size(), rec_.samples.size()));
    const std::boyer_moore_horspool_searcher searcher(w.begin(), w.end());
    while (it < end) {
      it = std::search(it, end, searcher);
      if (it == end) return std::nullopt;
      const auto at = static_cast<uint64_t>(it - base);
      if (at % channels_ == 0) return at / channels_;
      ++it;
    }
    return std::nullopt;
  }

  // `w` where it is due at frame `due` of the recording, or later by up to three seconds (the
  // server played silence meanwhile); failing that, up to half a second early too.
  std::optional<uint64_t> near(std::span<const int16_t> w, uint64_t due, uint64_t floor) const {
    const uint64_t late = 3 * rec_.rate;
    if (auto at = find(w, std::max(floor, due - std::min(due, kEarly)), due + late)) return at;
    return find(w, std::max(floor, due - std::min(due, uint64_t{rec_.rate} / 2)), due + late);
  }

 private:
  const Recording& rec_;
  const std::vector<int16_t>& sound_;
  const uint64_t channels_;
  const uint64_t frames_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

std::vector<SinkSync> syncAtSink(const Recording& recording, const std::vector<int16_t>& sound,
                                 double framePeriod, const std::vector<ShownFrames>& plays) {
  const RecordingClock clock(recording);
  const Finder finder(recording, sound);
  const uint64_t total = finder.soundFrames();
  std::vector<SinkSync> results;
  uint64_t floor = 0;  // where the previous play's sound ended in the recording
  for (const ShownFrames& shown : plays) {
    SinkSync result;
    result.expected = total;
    std::vector<double> offsets;
    // The last window found: its first frame in the sound and in the recording.
    std::optional<std::pair<uint64_t, uint64_t>> last;
    for (const auto& [index, shownAt] : shown) {
      // Frame `index` shows the movie at the time its sound reaches this sample frame.
      const auto first = static_cast<uint64_t>(index * framePeriod * recording.rate + 0.5);
      if (first >= total) break;
      const auto w = finder.window(first, std::min(total, first + kWindow));
      if (w.empty()) continue;
      // The first window is looked for from a little before the first frame was shown on.
      const auto at =
          last ? finder.near(w, last->second + (first - last->first), floor)
               : finder.find(w, std::max(floor, clock.frameAt(shown.front().second - 0.1)),
                             clock.frameAt(shown.front().second + 5));
      if (!at) continue;
      offsets.push_back((clock.at(*at) - shownAt) * 1000);
      last = {first, *at};
    }
    if (last) {
      // The sound up to its last frame that is still in the recording where it is due.
      auto found = [&](uint64_t end) {
        const uint64_t begin = end - std::min(end, kWindow);
        const auto w = finder.window(begin, end);
        return w.empty() || finder.near(w, last->second + (begin - last->first), floor);
      };
      uint64_t lo = std::min(total, last->first + kWindow), hi = total;
      while (lo < hi) {
        const uint64_t mid = (lo + hi + 1) / 2;
        if (found(mid))
          lo = mid;
        else
          hi = mid - 1;
      }
      result.received = lo;
      floor = last->second + (lo - last->first);
    }
    result.measured = offsets.size();
    if (!offsets.empty()) {
      result.minMs = *std::min_element(offsets.begin(), offsets.end());
      result.maxMs = *std::max_element(offsets.begin(), offsets.end());
      result.medianMs = median(offsets);
    }
    results.push_back(result);
  }
  return results;
}

}  // namespace playbench
