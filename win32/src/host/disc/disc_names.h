// Names on a disc as Windows shows them, and matching them against the names asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace win32 {

// How well a name on the disc matches the one asked for: ASCII letters match either case, as
// they do on the host's drives.
enum class NameMatch { kNone, kIgnoringCase, kExact };
NameMatch matchName(std::string_view onDisc, std::string_view wanted);

// An ISO 9660 file identifier without its version (";1") and without the dot that ends a name
// with no extension ("README." is "README").
std::string withoutVersion(std::string_view identifier);

// Big-endian UCS-2 (Joliet names) in the ANSI code page; an odd last byte is dropped.
std::string ucs2ToAnsi(std::span<const uint8_t> bytes);

// A Rock Ridge (POSIX) name in the ANSI code page: UTF-8, as the tools that write them use
// today; a name that is not UTF-8 is taken as 8-bit text already, as older discs have it.
std::string posixNameToAnsi(std::string_view name);

// A UDF name (OSTA compressed Unicode: a byte saying 8 or 16 bits a character, then the
// characters) in the ANSI code page; nothing for another first byte or an empty name.
std::optional<std::string> ostaNameToAnsi(std::span<const uint8_t> bytes);

}  // namespace win32
