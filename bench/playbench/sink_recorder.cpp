/*
 * Records a monitor source by launching parec with its standard output on a pipe, while a thread
 * of ours drains the pipe into interleaved 16-bit samples and stamps each read with now(). stop
 * ends parec first, so the pipe reaches end of file and the reader thread can be joined; it then
 * hands the recording back.
 */
#include "sink_recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "watched_run.h"

namespace playbench {

SinkRecorder::~SinkRecorder() { stop(); }

bool SinkRecorder::start(const std::string& monitor, uint32_t rate, uint16_t channels,
                         const support::Environment& env) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  recording_ = Recording{rate, channels, {}, {}};
  // Small fragments: each read comes soon after the sink took its sound.
  support::Launch launch;
  launch.args = {"parec",
                 "-d",
                 monitor,
                 "--raw",
                 "--format=s16le",
                 "--rate=" + std::to_string(rate),
                 "--channels=" + std::to_string(channels),
                 "--latency-msec=5"};
  launch.environment = env;
  launch.descriptors = {{1, fds[1]}};
  parec_ = std::make_unique<support::Process>(launch);
  // The parent's write end is closed here so that read() returns 0 once parec's copy is gone;
  // while this copy stayed open, the reader thread could not end.
  close(fds[1]);
  if (!parec_->started()) {
    close(fds[0]);
    return false;
  }
  reader_ = std::thread([this, fd = fds[0]] {
    readAll(fd);
    close(fd);
  });
  return true;
}

void SinkRecorder::readAll(int fd) {
  const size_t frameBytes = 2u * recording_.channels;
  std::vector<uint8_t> pending;
  uint8_t buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) {
    const double at = now();
    pending.insert(pending.end(), buf, buf + n);
    // Only whole frames are moved: with 2 channels a frame is 4 bytes, so a 10-byte read moves 8
    // bytes and keeps 2 pending for the next read.
    const size_t whole = pending.size() / frameBytes * frameBytes;
    const size_t old = recording_.samples.size();
    recording_.samples.resize(old + whole / 2);
    std::memcpy(recording_.samples.data() + old, pending.data(), whole);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
    recording_.reads.push_back({at, recording_.samples.size() / recording_.channels});
  }
}

Recording SinkRecorder::stop() {
  if (parec_) {
    parec_->signal(SIGTERM);
    parec_->wait();
    parec_.reset();
  }
  if (reader_.joinable()) reader_.join();
  return std::move(recording_);
}

}  // namespace playbench
