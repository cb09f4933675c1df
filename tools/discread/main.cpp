// discread: what a disc image holds, read by the viewer's own image reader, as Windows would
// show it on the drive the image stands for.
//
//   discread IMAGE                        its file system, and how many folders, files, bytes
//   discread IMAGE --list                 every folder and file: its size and its path
//   discread IMAGE --extract PATH OUT     one file's bytes into OUT ("-": standard output)
//
// Paths are as on the drive: names joined by backslashes (PATH may use slashes), case ignored.
// Names are in the ANSI code page, as the program sees them (a character it lacks is '?'),
// and printed in UTF-8.
// Exit status: 0 done; 1 the image, a folder in it or the file cannot be read, or OUT cannot be
// written (a message on standard error says which); 2 the command line is wrong.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/code_page_1252.h"
#include "disc_walk.h"
#include "host/disc/disc_image.h"

namespace {

constexpr int kDone = 0;
constexpr int kUnreadable = 1;
constexpr int kUsage = 2;

// The bytes a file is copied in.
constexpr size_t kChunk = 1 << 20;

const char kUsageText[] =
    "usage: discread IMAGE                      what the image holds\n"
    "       discread IMAGE --list               every folder and file, with its size\n"
    "       discread IMAGE --extract PATH OUT   one file's bytes into OUT (- for stdout)\n"
    "IMAGE: an ISO 9660 or UDF image, or a cue sheet. PATH: as on the drive, DATA\\MOVIE.SMK,\n"
    "case ignored. Exit status: 0 done, 1 the image or PATH cannot be read, 2 usage error.\n";

int usage(const char* why) {
  if (why) std::fprintf(stderr, "discread: %s\n", why);
  std::fputs(kUsageText, stderr);
  return kUsage;
}

int fail(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "discread: %s: %s\n", what.c_str(), why.c_str());
  return kUnreadable;
}

// A path of the image, ANSI, for a terminal: UTF-8, control characters shown as '?'.
std::string printable(const std::string& path) {
  std::string text = base::codePage1252ToUtf8(path);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

// The names of a path typed on the command line, in the ANSI code page.
std::vector<std::string> namesOf(const std::string& typed) {
  const std::string ansi = base::utf8ToCodePage1252(typed).value_or(typed);
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t i = 0; i <= ansi.size(); ++i) {
    if (i < ansi.size() && ansi[i] != '\\' && ansi[i] != '/') continue;
    if (i > start) names.push_back(ansi.substr(start, i - start));
    start = i + 1;
  }
  return names;
}

int summary(const std::string& imagePath, const win32::DiscImage& image) {
  uint64_t folders = 0, files = 0, bytes = 0;
  const bool whole = discread::walkImage(
      image,
      [&](const std::string&, const win32::DiscEntry& entry) {
        if (entry.folder) {
          ++folders;
        } else {
          ++files;
          bytes += entry.size;
        }
      },
      [&](const std::string& path) { fail(imagePath, printable(path) + " cannot be read"); });
  const auto count = [](uint64_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  std::printf("%s: %.*s, %s, %s, %s\n", imagePath.c_str(),
              static_cast<int>(image.fileSystem().size()), image.fileSystem().data(),
              count(folders, "folder").c_str(), count(files, "file").c_str(),
              count(bytes, "byte").c_str());
  return whole ? kDone : kUnreadable;
}

int list(const std::string& imagePath, const win32::DiscImage& image) {
  const bool whole = discread::walkImage(
      image,
      [](const std::string& path, const win32::DiscEntry& entry) {
        const std::string size = entry.folder ? "<DIR>" : std::to_string(entry.size);
        std::printf("%12s  %s\n", size.c_str(), printable(path).c_str());
      },
      [&](const std::string& path) { fail(imagePath, printable(path) + " cannot be read"); });
  return whole ? kDone : kUnreadable;
}

int extract(const std::string& imagePath, const win32::DiscImage& image, const std::string& path,
            const std::string& outPath) {
  const win32::DiscImage::Lookup found = image.find(namesOf(path));
  if (found.outcome == win32::DiscImage::Outcome::kNoFolder)
    return fail(imagePath, "no " + path + " (a folder on its way is missing or cannot be read)");
  if (found.outcome == win32::DiscImage::Outcome::kNoFile) return fail(imagePath, "no " + path);
  if (found.entry.folder) return fail(imagePath, path + " is a folder");

  const bool toStdout = outPath == "-";
  FILE* out = toStdout ? stdout : std::fopen(outPath.c_str(), "wb");
  if (!out) return fail(outPath, std::strerror(errno));
  std::string why;
  std::vector<uint8_t> chunk(kChunk);
  for (uint64_t offset = 0; offset < found.entry.size && why.empty();) {
    const std::optional<size_t> n = image.read(found.entry, offset, chunk);
    if (!n || *n == 0) {
      why = imagePath + ": " + path + " cannot be read from byte " + std::to_string(offset);
    } else if (std::fwrite(chunk.data(), 1, *n, out) != *n) {
      why = outPath + ": " + std::strerror(errno);
    }
    offset += n.value_or(0);
  }
  if ((toStdout ? std::fflush(out) : std::fclose(out)) != 0 && why.empty())
    why = outPath + ": " + std::strerror(errno);
  if (why.empty()) return kDone;
  // A file cut short is no copy of the one on the disc.
  if (!toStdout) std::remove(outPath.c_str());
  std::fprintf(stderr, "discread: %s\n", why.c_str());
  return kUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage(nullptr);
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsageText, stdout);
    return kDone;
  }
  const bool listing = args.size() == 2 && args[1] == "--list";
  const bool extracting = args.size() == 4 && args[1] == "--extract";
  if (args.size() != 1 && !listing && !extracting) return usage("wrong arguments");

  auto image = win32::DiscImage::open(args[0]);
  if (!image) return fail(args[0], image.error().reason);
  if (listing) return list(args[0], **image);
  if (extracting) return extract(args[0], **image, args[2], args[3]);
  return summary(args[0], **image);
}
