// The files of a disc image that is more than one file: a descriptor (a cue sheet, a CloneCD
// .ccd, an Alcohol .mds) and the file of sectors it names or that shares its name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/host_result.h"

namespace win32 {

// The text of the descriptor at `path`, of at most `limit` bytes; `kind` ("cue sheet") names
// it in the reason when it cannot be had.
HostResult<std::string> readDescriptor(const std::string& path, size_t limit,
                                       std::string_view kind);

// Whether `path` ends in `extension` (".ccd"), in any case.
bool hasExtension(const std::string& path, std::string_view extension);

// The file `name` names from the folder of the file at `path` (`name` itself when absolute).
std::string besideFile(const std::string& path, const std::string& name);

// The file beside `path` with its extension changed to `extension` (".img"), in lower case or,
// failing that, in upper case as DOS-era tools wrote it; nothing when neither is there.
std::optional<std::string> companionFile(const std::string& path, std::string_view extension);

}  // namespace win32
