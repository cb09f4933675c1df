/*
 * Reads a mount table whose lines hold whitespace-separated fields with bytes escaped as \ooo.
 * Each line's first three fields become a Mount's device, folder and type. Damaged lines are
 * skipped and only the first is reported. At most kMountTableLimit bytes are parsed, cut back to
 * the last whole line. isDisc selects ISO 9660 and UDF mounts, and mountPointOf finds a device's
 * folder, comparing real paths when the names differ.
 */
#include "mount_table.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "base/text_lines.h"
#include "descriptor.h"
#include "report.h"

namespace win32 {
namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// One field with its \ooo escapes decoded; nothing when an escape or a byte is bad.
std::optional<std::string> unescape(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    // Control bytes and DEL make the whole field, and so the line, damaged.
    if (c < 0x20 || c == 0x7f) return std::nullopt;
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    // A backslash needs exactly three octal digits; "\040" decodes to 32, a space.
    if (i + 3 >= field.size() || !isOctal(field[i + 1]) || !isOctal(field[i + 2]) ||
        !isOctal(field[i + 3])) {
      return std::nullopt;
    }
    const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
    // A NUL byte is refused, and so are values above 0xff such as \777, which is 511.
    if (value == 0 || value > 0xff) return std::nullopt;
    out += static_cast<char>(value);
    i += 3;
  }
  return out;
}

// Runs of spaces and tabs separate fields; a blank line gives no fields.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(start, end - start));
    pos = end;
  }
  return fields;
}

std::optional<Mount> parseLine(std::string_view line) {
  const std::vector<std::string_view> fields = win32::fields(line);
  // Fewer than three fields is damage; fields after the third are ignored.
  if (fields.size() < 3) return std::nullopt;
  auto device = unescape(fields[0]);
  auto folder = unescape(fields[1]);
  auto type = unescape(fields[2]);
  // A mount folder must be an absolute path.
  if (!device || !folder || !type || folder->empty() || folder->front() != '/') {
    return std::nullopt;
  }
  return Mount{*device, *folder, *type};
}

std::string canonical(const std::string& path) {
  char buffer[PATH_MAX];
  // When realpath fails, the path is returned as given.
  return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

}  // namespace

MountTable parseMountTable(std::string_view text) {
  MountTable table;
  base::TextLines lines(text);
  for (std::string_view line; lines.next(line);) {
    // Blank lines are neither parsed nor counted as damaged.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (auto mount = parseLine(line)) {
      table.mounts.push_back(std::move(*mount));
    } else if (table.firstDamagedLine == 0) {
      table.firstDamagedLine = lines.number();
    }
  }
  return table;
}

std::vector<Mount> readMountTable(const std::string& path) {
  // Non-blocking, so that a pipe or a terminal named by mistake ends the read at once.
  const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    reportOnce("cannot read the mount table " + path + " (" + std::strerror(errno) +
               "); no disc is found through it");
    return {};
  }
  std::string text;
  char buffer[16384];
  bool failed = false;
  // Reading goes on while the text is at most the limit, so one chunk past it shows the table is
  // too large.
  while (text.size() <= kMountTableLimit) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN from the non-blocking read ends the text as if at its end, not as a failure.
    if (n < 0 && errno != EAGAIN) failed = true;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  const int error = errno;
  if (failed) {
    reportOnce("cannot read the mount table " + path + " (" + std::strerror(error) +
               "); no disc is found through it");
    return {};
  }
  if (text.size() > kMountTableLimit) {
    text.resize(kMountTableLimit);
    // Cut back to the last newline so that no partial line is parsed; with no newline at all,
    // nothing is parsed.
    text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    reportOnce("the mount table " + path + " is larger than 1 MiB; only its start is read");
  }
  MountTable table = parseMountTable(text);
  if (table.firstDamagedLine != 0) {
    reportOnce("skipping damaged lines of the mount table " + path + " (the first is line " +
               std::to_string(table.firstDamagedLine) + ")");
  }
  return std::move(table.mounts);
}

bool isDisc(const Mount& mount) { return mount.type == "iso9660" || mount.type == "udf"; }

std::optional<std::string> mountPointOf(const std::vector<Mount>& mounts,
                                        const std::string& device) {
  for (const Mount& mount : mounts) {
    if (mount.device == device) return mount.folder;
  }
  // /dev/cdrom and /dev/sr0 are one device.
  const std::string wanted = canonical(device);
  for (const Mount& mount : mounts) {
    if (!mount.device.empty() && mount.device.front() == '/' && canonical(mount.device) == wanted)
      return mount.folder;
  }
  return std::nullopt;
}

}  // namespace win32
