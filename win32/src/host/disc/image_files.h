// The files of a disc image that is more than one file: a descriptor (a cue sheet, a CloneCD
// .ccd, an Alcohol .mds) and the file of sectors it names or that shares its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Whether `path` ends in `extension` (".ccd"), in any case.
bool hasExtension(const std::string& path, std::string_view extension);

// The file `name` names from the folder of the file at `path` (`name` itself when absolute).
std::string besideFile(const std::string& path, const std::string& name);

// The file beside `path` with its extension changed to `extension` (".img"), in lower case or,
// failing that, in upper case as DOS-era tools wrote it; nothing when neither is there.
std::optional<std::string> companionFile(const std::string& path, std::string_view extension);

}  // namespace win32
