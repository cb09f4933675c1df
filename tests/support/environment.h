// The program's surroundings in a test: an isolated headless environment, in which it sees
// only the files and settings the test gives it.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace support {

// Variables to set (a value) or to remove (nothing), over the environment a process inherits.
using Environment = std::map<std::string, std::optional<std::string>>;

// The program headless on the virtual clock, on a 640x480x32 screen, with its home, script
// (script.txt), event log (log.jsonl) and registry file (registry.reg) in `folder`; no Wine
// prefix, mounted disc, drive or other platform setting of this machine's. A test changes the
// entries it needs otherwise.
Environment isolatedHeadless(const std::string& folder);

// Sets and removes the variables in this process: for a test that runs the platform in its
// own process, before the platform reads its settings.
void apply(const Environment& changes);

}  // namespace support
