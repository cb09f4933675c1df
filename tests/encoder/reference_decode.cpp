/*
 * Runs the ffmpeg program and smkdec as shell commands and returns their standard output, standard
 * error and exit status as a Decoded. runCommand does the work. The four decoder helpers only
 * build command lines, and writeTemp puts encoded movies in the same per-process temporary folder
 * that holds the captured error output.
 */
#include "reference_decode.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace smk::enc::test {

namespace {

std::string tempDir() {
  // The static initialiser runs once per process, so every call shares one folder named after the
  // process id, created on first use.
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("smkenc-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

}  // namespace

Decoded runCommand(const std::string& cmdWithoutRedirect) {
  const std::string err = tempDir() + "/decoder.err";
  // popen captures only standard output, so standard error goes to a file that is read back after
  // the command ends. Each call overwrites that file.
  const std::string cmd = cmdWithoutRedirect + " 2>" + err;
  Decoded d;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) throw std::runtime_error("cannot start ffmpeg");
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) d.rgb.insert(d.rgb.end(), buf, buf + n);
  int st = pclose(p);
  // A command that did not exit normally, for example one killed by a signal, reports status -1.
  d.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream e(err);
  d.diagnostics.assign(std::istreambuf_iterator<char>(e), {});
  return d;
}

Decoded ffmpegVideo(const std::string& path) {
  // The passthrough frame-rate mode keeps each decoded frame as it is, with none duplicated or
  // dropped, so the output length is frames × width × height × 3.
  return runCommand("ffmpeg -nostdin -v warning -i '" + path +
                    "' -map 0:v:0 -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -");
}

Decoded ffmpegAudio(const std::string& path, int index, bool sixteenBit) {
  // Picks audio stream `index` and writes bare samples: signed 16-bit little-endian or unsigned
  // 8-bit, matching the layout the encoder takes in.
  return runCommand("ffmpeg -nostdin -v warning -i '" + path +
                    "' -map 0:a:" + std::to_string(index) +
                    (sixteenBit ? " -f s16le -c:a pcm_s16le -" : " -f u8 -c:a pcm_u8 -"));
}

Decoded smkdecVideo(const std::string& path) {
  // SMKDEC_PATH is a macro that must be defined when this file is compiled.
  return runCommand(std::string(SMKDEC_PATH) + " '" + path + "' --video -");
}

Decoded smkdecAudio(const std::string& path, int track) {
  return runCommand(std::string(SMKDEC_PATH) + " '" + path + "' --audio " + std::to_string(track) +
                    " -");
}

std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = tempDir() + "/" + name;
  // Opening with std::ofstream truncates any earlier file of the same name in the folder.
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Checked after the write, so a failure to open or to write both throw.
  if (!f) throw std::runtime_error("cannot write " + path);
  return path;
}

}  // namespace smk::enc::test
