// Lines are a keyword and its fields: FILE "name" BINARY, TRACK 01 MODE1/2352, INDEX 01
// mm:ss:ff (frames of 1/75 s, counted from the file's start); the other keywords (REM,
// TITLE, PREGAP, FLAGS, CATALOG...) say nothing about where data lies and are skipped.
#include "cue_sheet.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/text_lines.h"

namespace win32 {
namespace {

struct Mode {
  const char* name;
  uint32_t stride;
  uint32_t dataOffset;  // past the sync pattern and the header (and mode 2's subheader)
};
constexpr Mode kDataModes[] = {
    {"MODE1/2352", 2352, 16},
    {"MODE1/2048", 2048, 0},
    {"MODE2/2352", 2352, 24},
    {"MODE2/2336", 2336, 8},
};

bool is(std::string_view word, const char* keyword) {
  return word.size() == std::char_traits<char>::length(keyword) &&
         strncasecmp(word.data(), keyword, word.size()) == 0;
}

// The next blank-separated word of `line`, taken off it; a quoted one without its quotes.
std::string_view nextWord(std::string_view& line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  size_t end;
  std::string_view word;
  if (line.front() == '"') {
    end = line.find('"', 1);
    if (end == std::string_view::npos) end = line.size();
    word = line.substr(1, end - 1);
    ++end;
  } else {
    end = line.find_first_of(" \t");
    if (end == std::string_view::npos) end = line.size();
    word = line.substr(0, end);
  }
  line.remove_prefix(std::min(end, line.size()));
  return word;
}

// "mm:ss:ff" in frames.
std::optional<uint64_t> frames(std::string_view text) {
  unsigned parts[3];
  for (int i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? text.find(':') : text.size();
    if (end == std::string_view::npos || end == 0 || end > 3) return std::nullopt;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + end, parts[i]);
    if (error != std::errc() || rest != text.data() + end) return std::nullopt;
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  if (parts[1] >= 60 || parts[2] >= 75) return std::nullopt;
  return (uint64_t{parts[0]} * 60 + parts[1]) * 75 + parts[2];
}

}  // namespace

HostResult<CueTrack> readCueSheet(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte order mark
  std::optional<std::string> file;
  std::optional<CueTrack> track;
  base::TextLines lines(text);
  for (std::string_view line; lines.next(line);) {
    const std::string_view keyword = nextWord(line);
    const auto damaged = [&] {
      return HostError{.reason = "its cue sheet is damaged (line " +
                                 std::to_string(lines.number()) + ")"};
    };
    if (is(keyword, "FILE")) {
      if (track) break;  // the first track's file ends here
      const std::string_view name = nextWord(line);
      if (name.empty() || !is(nextWord(line), "BINARY")) return damaged();
      file = std::string(name);
    } else if (is(keyword, "TRACK")) {
      if (track) break;
      nextWord(line);  // its number
      const std::string_view mode = nextWord(line);
      if (!file) return damaged();
      track.emplace();
      track->file = *file;
      for (const Mode& data : kDataModes) {
        if (is(mode, data.name)) {
          track->stride = data.stride;
          track->dataOffset = data.dataOffset;
        }
      }
      if (track->stride == 0) return HostError{.reason = "its first track holds no data"};
    } else if (is(keyword, "INDEX") && track) {
      const std::string_view number = nextWord(line);
      const std::optional<uint64_t> at = frames(nextWord(line));
      if (!at) return damaged();
      if (number == "01" || number == "1") {
        track->start = *at;
        return *track;
      }
    }
  }
  return HostError{.reason = track ? "its cue sheet gives no start to the first track"
                                   : "its cue sheet names no track"};
}

}  // namespace win32
