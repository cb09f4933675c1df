/*
 * Locates and reads the files of a multi-file disc image: the descriptor's text, with a reason
 * when it fails, an extension test, and sibling files found by a name the descriptor gives or by
 * swapping the extension.
 */
#include "image_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>

#include "host/host_files.h"

namespace win32 {

HostResult<std::string> readDescriptor(const std::string& path, size_t limit,
                                       std::string_view kind) {
  HostResult<std::string> text = readWholeFile(path, limit);
  if (text) return text;
  const HostError::Kind why = text.error().kind;
  // Keeps the error's kind but replaces its message with one naming what was read, such as "its
  // cue sheet is too large".
  return HostError{why,
                   "its " + std::string(kind) +
                       (why == HostError::Kind::kTooLarge ? " is too large" : " cannot be read")};
}

bool hasExtension(const std::string& path, std::string_view extension) {
  return path.size() >= extension.size() &&
         strncasecmp(path.c_str() + path.size() - extension.size(), extension.data(),
                     extension.size()) == 0;
}

std::string besideFile(const std::string& path, const std::string& name) {
  const size_t slash = path.rfind('/');
  // An absolute name, or a path with no folder part, is returned unchanged.
  if (name.starts_with('/') || slash == std::string::npos) return name;
  return path.substr(0, slash + 1) + name;
}

std::optional<std::string> companionFile(const std::string& path, std::string_view extension) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder name, so "dir.v2/disc" keeps the whole path as
  // its stem.
  const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? path
                               : path.substr(0, dot);
  std::string upper(extension);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& candidate : {stem + std::string(extension), stem + upper}) {
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace win32
