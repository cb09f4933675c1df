// The program's lines on stderr, each "channels: MESSAGE": what the user should know about the
// host (a setting that cannot be used, a file that cannot be read, no display, no sound).
#pragma once

#include <string>

namespace win32 {

void report(const std::string& message);

// Report, the first time this process reports MESSAGE: problems with the host's own files (a
// damaged mount table, a broken drive link) are met again on every file open.
void reportOnce(const std::string& message);

}  // namespace win32
