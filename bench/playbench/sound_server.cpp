#include "sound_server.h"

#include <unistd.h>

#include <fstream>
#include <vector>

#include "support/process.h"

namespace playbench {
namespace {

// Runs the sound server script with these arguments; whether it succeeded.
bool runScript(const std::vector<std::string>& args) {
  support::Launch launch;
  launch.args = {"sh", PLAYBENCH_SOUND_SERVER};
  launch.args.insert(launch.args.end(), args.begin(), args.end());
  const support::Exit exit = support::runToEnd(launch);
  return !exit.signaled && exit.code == 0;
}

}  // namespace

SoundServer::SoundServer(std::string kind, std::filesystem::path dir)
    : kind_(std::move(kind)), dir_(std::move(dir)) {}

SoundServer::~SoundServer() {
  if (started_) runScript({"stop", dir_.string()});
}

bool SoundServer::start(uint32_t rate, uint16_t channels) {
  // The script's watchdog stops the server should the bench end without the destructor.
  started_ = true;
  if (!runScript({"start", kind_, dir_.string(), std::to_string(rate), std::to_string(channels),
                  std::to_string(getpid())})) {
    return false;
  }
  std::ifstream in(dir_ / "env");
  const std::string monitorKey = "SOUND_MONITOR=";
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(monitorKey))
      monitor_ = line.substr(monitorKey.size());
    else if (const size_t equals = line.find('='); equals != std::string::npos)
      env_[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return !monitor_.empty();
}

}  // namespace playbench
