// libFuzzer target: the disc image reader opens an image made of the input, looks up a few
// paths (the demo disc's, and a deep one), lists each folder found and reads the start and the
// end of each file found.
//
// The input's first byte chooses the kind of image; the rest is its bytes from sector 16 on,
// the 16 sectors before it (the system area, which no reader looks at) being zero and not
// stored, so that inputs stay small:
//   even: an image of 2048-byte sectors (ISO 9660, UDF with its anchor in the last sector);
//   1 (mod 4): a cue sheet, a NUL byte, then the raw 2352-byte sectors of the .bin it may name
//         as "image.bin";
//   3 (mod 4): a bare image of raw sectors, found by their sync pattern: of 2448 bytes
//         (subchannel data after each) when the byte's bit 2 is set, else of 2352.
// fuzz/disc_image_seeds.py writes inputs of each kind.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/disc/disc_image.h"

namespace {

constexpr size_t kSkippedSectors = 16;
constexpr size_t kRawSectorSize = 2352;
constexpr size_t kRawSubchannelSectorSize = 2448;
constexpr size_t kReadChunk = 4096;

// A folder of our own for the image files, removed at exit.
class Folder {
 public:
  Folder() {
    // In memory where there is a tmpfs for it: the files are written at every run.
    std::string pattern = std::filesystem::exists("/dev/shm")
                              ? "/dev/shm"
                              : std::filesystem::temp_directory_path().string();
    pattern += "/disc-image-fuzzer-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Writes `skipped` zero bytes (as a hole) and then `bytes` to the file `name`.
  std::string write(const std::string& name, size_t skipped, const uint8_t* bytes,
                    size_t size) const {
    const std::string path = path_ + "/" + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) abort();
    if (ftruncate(fd, static_cast<off_t>(skipped)) != 0) abort();
    for (size_t done = 0; done < size;) {
      const ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(skipped + done));
      if (n <= 0) abort();
      done += static_cast<size_t>(n);
    }
    close(fd);
    return path;
  }

 private:
  std::string path_;
};

// Reads the first and the last chunks of `file`, as a player reads a movie's header and
// frames; a file may claim gigabytes.
void readEnds(const win32::DiscImage& image, const win32::DiscEntry& file) {
  static uint8_t buffer[kReadChunk];
  for (uint64_t at = 0; at < file.size && at < 4 * kReadChunk; at += kReadChunk)
    if (!image.read(file, at, buffer)) return;
  if (file.size > kReadChunk) image.read(file, file.size - kReadChunk / 2, buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  if (size < 1) return 0;
  std::string path;
  if (data[0] % 2 == 0) {
    path = folder.write("image.iso", kSkippedSectors * 2048, data + 1, size - 1);
  } else if (data[0] % 4 == 3) {
    const size_t stride = data[0] & 4 ? kRawSubchannelSectorSize : kRawSectorSize;
    path = folder.write("image.bin", kSkippedSectors * stride, data + 1, size - 1);
  } else {
    const auto* end = static_cast<const uint8_t*>(std::memchr(data + 1, 0, size - 1));
    if (!end) return 0;
    folder.write("image.bin", kSkippedSectors * kRawSectorSize, end + 1, data + size - end - 1);
    path = folder.write("image.cue", 0, data + 1, static_cast<size_t>(end - data - 1));
  }

  const auto opened = win32::DiscImage::open(path);
  if (!opened) return 0;
  const std::unique_ptr<win32::DiscImage>& image = *opened;
  const std::vector<std::vector<std::string>> paths = {
      {},
      {"DATA", "ZOVA1A.SMK"},
      {"data", "zova1b.smk"},
      {"README.TXT"},
      {"A", "B", "C", "D", "E", "F", "G", "H"},
  };
  for (const auto& names : paths) {
    const win32::DiscImage::Lookup found = image->find(names);
    if (found.outcome != win32::DiscImage::Outcome::kFound) continue;
    if (found.entry.folder) {
      image->list(found.entry);
    } else {
      readEnds(*image, found.entry);
    }
  }
  return 0;
}
