// Problems with the host's own files (a damaged mount table, a broken drive link) are met
// again on every file open; each is told once on stderr.
#pragma once

#include <string>

namespace win32 {

// Writes "channels: MESSAGE" on stderr the first time this process reports MESSAGE.
void ReportOnce(const std::string& message);

}  // namespace win32
