#include "drives.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "descriptor.h"
#include "mount_table.h"
#include "report.h"
#include "wine_drives.h"

namespace win32 {
namespace {

// Only a lone "/" survives, so "/media/cd//" becomes "/media/cd" and "/" stays "/".
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The entry of `dir` whose name equals `name` ignoring case; an exact match wins.
std::optional<std::string> findEntry(const std::string& dir, const std::string& name) {
  // An empty dir stands for "/", because walk starts the root drive's path from "". A folder that
  // cannot be opened finds nothing.
  const Folder d(opendir(dir.empty() ? "/" : dir.c_str()));
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d.get())) {
    if (name == e->d_name) {
      found = name;
      break;
    }
    // The first case-insensitive match is kept while the scan goes on, so a later exact match
    // still replaces it.
    if (!found && strcasecmp(name.c_str(), e->d_name) == 0) found = e->d_name;
  }
  return found;
}

// The host path of `dosPath` under `root`, and whether every component of it exists.
struct Walked {
  std::string host;
  bool exists = true;
};

// The names of a DOS path after its drive letter, "." and ".." resolved (".." at the root
// stays there).
std::vector<std::string> components(const std::string& dosPath) {
  std::vector<std::string> parts;
  // Starts at 2 to skip "X:". For example, "D:\a\.\b\..\c" gives ["a","c"] and "D:..\x" gives
  // ["x"].
  size_t pos = 2;
  while (pos < dosPath.size()) {
    size_t next = dosPath.find_first_of("\\/", pos);
    if (next == std::string::npos) next = dosPath.size();
    std::string part = dosPath.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

// After the first missing component, the rest are appended as written with no further lookups,
// since nothing can exist below a missing folder.
Walked walk(const std::string& root, const std::string& dosPath) {
  Walked walked;
  std::string& host = walked.host;
  // The root "/" starts as "" so that appending "/" + part gives "/a" and not "//a".
  host = root == "/" ? "" : root;
  for (std::string part : components(dosPath)) {
    if (walked.exists) {
      if (auto entry = findEntry(host, part)) {
        part = *entry;
      } else {
        walked.exists = false;
      }
    }
    host += "/" + part;
  }
  if (host.empty()) host = "/";
  // A trailing separator is kept, except on "/"; "E:\data\" on "/media/cd" gives
  // "/media/cd/data/", while a bare "E:" adds none.
  if (dosPath.size() > 2 && (dosPath.back() == '\\' || dosPath.back() == '/') && host != "/") {
    host += "/";
  }
  return walked;
}

// Why a drive's folder or disc image cannot serve; nothing when it can, or when it does not
// exist yet (a drive without a disc).
std::optional<std::string> problemOfRoot(const std::string& root) {
  struct stat info {};
  if (stat(root.c_str(), &info) != 0) {
    // A missing root is no problem, so a drive whose disc is not yet present stays mapped and is
    // checked again at the next lookup.
    if (errno == ENOENT) return std::nullopt;
    return errno == ELOOP ? "its links go round in a circle" : std::strerror(errno);
  }
  // A folder needs read and search permission; an image file needs only read permission.
  if (S_ISDIR(info.st_mode)) {
    if (access(root.c_str(), R_OK | X_OK) != 0) return "it cannot be read";
  } else if (S_ISREG(info.st_mode)) {
    if (access(root.c_str(), R_OK) != 0) return "it cannot be read";
  } else {
    return "it is neither a folder nor a disc image";
  }
  return std::nullopt;
}

}  // namespace

const std::vector<Mount>& LazyMounts::get() {
  // An empty path yields an empty list without reading anything, and the result is kept for later
  // calls on the same object.
  if (!mounts_) mounts_ = path_.empty() ? std::vector<Mount>{} : readMountTable(path_);
  return *mounts_;
}

DriveMap DriveMap::parse(const std::string& text) {
  DriveMap map;
  size_t start = 0;
  // The <= makes the text after the last ';' an entry too; empty entries from ";;" or a trailing
  // ';' are skipped.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    std::error_code error;
    // The root starts at index 3, after "X:="; an entry shorter than 4 has no root. A relative
    // root is made absolute against the current folder.
    const std::filesystem::path root = entry.size() < 4
                                           ? std::filesystem::path()
                                           : std::filesystem::absolute(entry.substr(3), error);
    if (root.empty() || error || !std::isalpha(static_cast<unsigned char>(entry[0])) ||
        entry[1] != ':' || entry[2] != '=') {
      report("ignoring drive mapping \"" + entry + "\" (expected X:=folder or X:=image)");
      continue;
    }
    // Later entries for the same letter replace earlier ones; "e:=/media/cd/" stores 'E' ->
    // "/media/cd".
    map.roots_[static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])))] =
        withoutTrailingSlash(root.string());
  }
  return map;
}

std::optional<DrivePath> DriveMap::locate(const std::string& dosPath) const {
  if (dosPath.size() < 2 || dosPath[1] != ':') return std::nullopt;
  const auto letter = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
  std::optional<std::string> root = rootOf(letter, dosPath);
  if (!root) return std::nullopt;
  // A root that is a regular file is an image and gets names; a folder, or a root that does not
  // exist yet, is walked.
  struct stat info {};
  if (stat(root->c_str(), &info) == 0 && S_ISREG(info.st_mode))
    return DrivePath{*root, components(dosPath)};
  return DrivePath{walk(*root, dosPath).host, std::nullopt};
}

std::optional<std::string> DriveMap::toHost(const std::string& dosPath) const {
  std::optional<DrivePath> path = locate(dosPath);
  // A path inside an image has no host path of its own.
  if (!path || path->inImage) return std::nullopt;
  return path->host;
}

std::optional<std::string> DriveMap::rootOf(char letter, const std::string& dosPath) const {
  LazyMounts mounts(mountsPath_);
  if (auto root = mappedRoot(letter, mounts)) return root;
  // Once a disc is configured, the mount table's discs are never consulted, even when that disc
  // cannot serve.
  if (disc_) {
    // A link to the disc is followed at every lookup: pointed elsewhere, it changes the disc,
    // and an image's companion files are found beside the image itself.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(*disc_, error);
    // canonical fails when the disc does not exist, and then the configured absolute path is
    // checked as it is.
    const std::string disc = error ? *disc_ : real.string();
    std::optional<std::string> problem = problemOfRoot(disc);
    if (!problem) return disc;
    reportOnce("ignoring the disc " + disc + " of CHANNELS_DISC (" + *problem + ")");
    return std::nullopt;
  }
  std::optional<std::string> first;
  // With discs at /media/a and /media/b, "D:\setup.exe" found only on b gives "/media/b"; if it is
  // on neither, "/media/a" is used.
  for (const Mount& mount : mounts.get()) {
    if (!isDisc(mount)) continue;
    std::string root = withoutTrailingSlash(mount.folder);
    if (walk(root, dosPath).exists) return root;
    if (!first) first = root;
  }
  return first;
}

std::optional<std::string> DriveMap::mappedRoot(char letter, LazyMounts& mounts) const {
  // An explicit root with a problem is reported and the lookup falls through to the prefix.
  if (auto explicitRoot = roots_.find(letter); explicitRoot != roots_.end()) {
    std::optional<std::string> problem = problemOfRoot(explicitRoot->second);
    if (!problem) return explicitRoot->second;
    reportOnce(std::string("ignoring the drive ") + letter + ":=" + explicitRoot->second +
               " of CHANNELS_DRIVES (" + *problem + ")");
  }
  if (winePrefix_) {
    // The prefix gives either a folder directly or a device, whose folder is looked up in the
    // mount table.
    PrefixDrive drive = readPrefixDrive(*winePrefix_, letter);
    if (drive.root) return withoutTrailingSlash(*drive.root);
    if (drive.device) {
      if (auto folder = mountPointOf(mounts.get(), *drive.device))
        return withoutTrailingSlash(*folder);
    }
  }
  if (letter == 'C') return "/";
  return std::nullopt;
}

std::optional<std::string> DriveMap::toDos(const std::string& hostPath) const {
  if (hostPath.empty() || hostPath[0] != '/') return std::nullopt;
  std::map<char, std::string> roots;
  LazyMounts mounts(mountsPath_);
  // Only mappedRoot is asked, so disc drives never take part in the reverse mapping.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (auto root = mappedRoot(letter, mounts)) roots[letter] = *root;
  }
  const std::pair<const char, std::string>* best = nullptr;
  size_t bestLength = 0;
  for (const auto& entry : roots) {
    // "/" is a prefix of every path, with nothing to strip.
    const std::string prefix = entry.second == "/" ? "" : entry.second;
    // The prefix must end at a component boundary, so "/media/cd" matches "/media/cd/x" but not
    // "/media/cdrom".
    bool under = hostPath.compare(0, prefix.size(), prefix) == 0 &&
                 (hostPath.size() == prefix.size() || hostPath[prefix.size()] == '/');
    // The strict > keeps the lowest letter when two roots have the same length, because the map
    // iterates letters in order.
    if (under && (!best || prefix.size() > bestLength)) {
      best = &entry;
      bestLength = prefix.size();
    }
  }
  if (!best) return std::nullopt;
  std::string dos = std::string(1, best->first) + ":";
  // With E -> "/media/cd" and C -> "/", the path "/media/cd/a/b" picks E (a prefix of 9
  // characters) and gives "E:\a\b".
  for (char c : hostPath.substr(bestLength)) dos += c == '/' ? '\\' : c;
  // The drive's root itself becomes "E:\" rather than "E:".
  if (dos.size() == 2) dos += '\\';
  return dos;
}

DriveMap DriveMap::fromSettings(const Settings& settings) {
  DriveMap map = parse(settings.drives);
  map.winePrefix_ = settings.winePrefix;
  map.mountsPath_ = settings.mountsPath;
  if (!settings.disc.empty()) {
    std::error_code error;
    // The disc is made absolute once here, so a later change of the current folder does not move
    // it; on failure it stays unset.
    const std::filesystem::path disc = std::filesystem::absolute(settings.disc, error);
    if (error) {
      report("ignoring CHANNELS_DISC=" + settings.disc + " (" + error.message() + ")");
    } else {
      map.disc_ = withoutTrailingSlash(disc.string());
    }
  }
  return map;
}

const DriveMap& currentDrives() {
  // Built on the first call from the settings at that moment and shared afterwards.
  static const DriveMap map = DriveMap::fromSettings(currentSettings());
  return map;
}

}  // namespace win32
