#include "sound_server.h"

#include <unistd.h>

#include <fstream>

#include "watched_run.h"

namespace playbench {

SoundServer::SoundServer(std::string kind, std::filesystem::path dir)
    : kind_(std::move(kind)), dir_(std::move(dir)) {}

SoundServer::~SoundServer() {
  if (started_) runToEnd({"sh", PLAYBENCH_SOUND_SERVER, "stop", dir_.string()}, {});
}

bool SoundServer::start(uint32_t rate, uint16_t channels) {
  // The script's watchdog stops the server should the bench end without the destructor.
  started_ = true;
  if (runToEnd({"sh", PLAYBENCH_SOUND_SERVER, "start", kind_, dir_.string(), std::to_string(rate),
                std::to_string(channels), std::to_string(getpid())},
               {}) != 0) {
    return false;
  }
  std::ifstream in(dir_ / "env");
  const std::string monitorKey = "SOUND_MONITOR=";
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(monitorKey))
      monitor_ = line.substr(monitorKey.size());
    else
      env_.push_back(line);
  }
  return !monitor_.empty();
}

}  // namespace playbench
