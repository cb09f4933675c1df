// Records a sink's monitor while a run plays: parec, raw s16le at the movie's rate and channel
// count, read by a thread of ours that stamps each read on the bench's clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/environment.h"
#include "support/process.h"

namespace playbench {

struct RecordedRead {
  double at;        // now() when the read returned
  uint64_t frames;  // sample frames recorded up to the end of this read
};

struct Recording {
  uint32_t rate = 0;
  uint16_t channels = 0;
  std::vector<int16_t> samples;  // interleaved
  std::vector<RecordedRead> reads;
};

class SinkRecorder {
 public:
  ~SinkRecorder();  // stops it
  bool start(const std::string& monitor, uint32_t rate, uint16_t channels,
             const support::Environment& env);
  // Ends parec and gives what it recorded.
  Recording stop();

 private:
  void readAll(int fd);

  std::unique_ptr<support::Process> parec_;
  std::thread reader_;
  Recording recording_;
};

}  // namespace playbench
