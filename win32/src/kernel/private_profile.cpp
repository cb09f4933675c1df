// Private profile (.INI) files: sections in brackets, key=value lines, names compared without
// regard to case. A file name without a folder lives in the Windows folder.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/drives.h"
#include "host/host_files.h"
#include "win32_api.h"

namespace {

// A bare name such as "game.ini" becomes "C:\WINDOWS\game.ini" first. A path no drive maps gives
// an empty string, which every caller treats as failure.
std::string hostPathOf(LPCSTR fileName) {
  std::string dos = fileName;
  if (dos.find_first_of("\\/:") == std::string::npos) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    dos = std::string(windows) + "\\" + dos;
  }
  return win32::currentDrives().toHost(dos).value_or("");
}

// Only spaces, tabs and CRs are stripped; an all-blank line becomes empty.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits on '\n' and drops one trailing '\r', so LF and CRLF files read alike. A trailing newline
// adds no empty last line, and empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The bracketed name is trimmed and compared without case, so "[ Video ]" matches "video".
bool isSection(const std::string& line, const char* section) {
  std::string t = trim(line);
  return t.size() >= 2 && t.front() == '[' && t.back() == ']' &&
         strcasecmp(trim(t.substr(1, t.size() - 2)).c_str(), section) == 0;
}

// Any line starting with '[' ends the current section, even without a closing ']'.
bool isAnySection(const std::string& line) {
  std::string t = trim(line);
  return !t.empty() && t.front() == '[';
}

// The index of the line holding `key` in `section`, or -1.
long findKey(const std::vector<std::string>& lines, const char* section, const char* key) {
  // Keys before the first section header belong to no section and are never found.
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isAnySection(lines[i])) {
      inSection = isSection(lines[i], section);
    } else if (inSection) {
      // Lines without '=' are skipped, and the first matching key wins.
      size_t eq = lines[i].find('=');
      if (eq != std::string::npos && strcasecmp(trim(lines[i].substr(0, eq)).c_str(), key) == 0) {
        return static_cast<long>(i);
      }
    }
  }
  return -1;
}

bool readValue(LPCSTR section, LPCSTR key, LPCSTR fileName, std::string& value) {
  std::string path = hostPathOf(fileName);
  if (path.empty()) return false;
  const win32::HostResult<std::string> text = win32::readWholeFile(path);
  if (!text) return false;
  std::vector<std::string> lines = ::lines(*text);
  long i = findKey(lines, section, key);
  if (i < 0) return false;
  const std::string& line = lines[static_cast<size_t>(i)];
  // The value is everything after the first '=', trimmed: "Size = 640 " gives "640".
  value = trim(line.substr(line.find('=') + 1));
  return true;
}

}  // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                      LPSTR returned, DWORD size, LPCSTR fileName) {
  // Without a buffer nothing can be written, not even the default.
  if (!returned || size == 0) return 0;
  std::string value;
  // A missing argument or a failed lookup falls back to the default; a null default gives "".
  if (!section || !key || !fileName || !readValue(section, key, fileName, value)) {
    value = defaultValue ? defaultValue : "";
  }
  // Truncates like copyOut: "abcdef" with size 4 gives "abc", a terminator, and a return of 3.
  DWORD n = static_cast<DWORD>(value.size() < size ? value.size() : size - 1);
  std::memcpy(returned, value.data(), n);
  returned[n] = '\0';
  return n;
}

UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  std::string value;
  if (!section || !key || !fileName || !readValue(section, key, fileName, value)) {
    return static_cast<UINT>(defaultValue);
  }
  // strtol stops at the first non-digit, so "12px" gives 12 and "abc" gives 0.
  return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section || !key || !value || !fileName) return FALSE;
  std::string path = hostPathOf(fileName);
  if (path.empty()) return FALSE;
  const win32::HostResult<std::string> text = win32::readWholeFile(path);
  // A missing file is written from scratch; only a file that exists but cannot be read stops the
  // write.
  if (!text && text.error().kind == win32::HostError::Kind::kUnreadable) return FALSE;
  std::vector<std::string> lines = ::lines(text ? *text : std::string());

  std::string entry = std::string(key) + "=" + value;
  long i = findKey(lines, section, key);
  if (i >= 0) {
    // The whole line is replaced, so the key takes the spelling passed in.
    lines[static_cast<size_t>(i)] = entry;
  } else {
    size_t at = lines.size();
    bool found = false;
    for (size_t j = 0; j < lines.size(); ++j) {
      if (isSection(lines[j], section)) {
        found = true;
        // From just after the header, walks to the next section, then back over blank lines. The
        // entry lands after the section's last non-blank line.
        at = j + 1;
        while (at < lines.size() && !isAnySection(lines[at])) ++at;
        while (at > j + 1 && trim(lines[at - 1]).empty()) --at;
        break;
      }
    }
    // A new section goes at the end, and the entry goes after it, since lines.size() is taken
    // after the push.
    if (!found) lines.push_back(std::string("[") + section + "]");
    lines.insert(lines.begin() + static_cast<long>(found ? at : lines.size()), entry);
  }
  std::string out;
  // Every line is written with CRLF, whatever endings the file had.
  for (const std::string& line : lines) out += line + "\r\n";
  return win32::writeFileAtomically(path, out).has_value() ? FALSE : TRUE;
}
