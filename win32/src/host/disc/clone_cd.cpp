// Lines are "[Section]" or "Key=Value"; numbers are decimal or hexadecimal ("0x04"). Keys and
// sections we do not use ([Disc], [Session N], CD-Text, ALBA, INDEX...) are skipped.
#include "clone_cd.h"

#include <strings.h>

#include <charconv>
#include <map>
#include <optional>
#include <string>

#include "base/text_lines.h"
#include "disc_layouts.h"

namespace win32 {
namespace {

// No line of a control file comes near this; a longer one is no control file's.
constexpr size_t kMaxLineBytes = 1024;

// Needs equal length and compares without case, so "entry" matches "Entry" but "Entry2" does not.
bool is(std::string_view word, std::string_view name) {
  return word.size() == name.size() && strncasecmp(word.data(), name.data(), word.size()) == 0;
}

// An all-blank text gives an empty view rather than one sized from npos.
std::string_view trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// A number in decimal or, after "0x", hexadecimal; a minus sign allowed.
std::optional<int64_t> number(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int base = 10;
  // The length test needs a character after "0x", so "0x" alone is parsed as decimal and fails on
  // its x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  // Digits are read into 32 bits, so a value above 0xFFFFFFFF fails. "-0x10" gives -16, and an
  // empty text or trailing characters give nothing.
  uint32_t value = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || rest != text.data() + text.size())
    return std::nullopt;
  return negative ? -int64_t{value} : int64_t{value};
}

// The keys of one [Entry N] section; a key absent from the file stays empty.
struct Entry {
  std::optional<int64_t> point;
  std::optional<int64_t> control;
  std::optional<int64_t> plba;
};

}  // namespace

HostResult<CloneCdTrack> readCloneCdSheet(std::string_view text) {
  bool cloneCd = false;
  std::map<int64_t, Entry> entries;  // by the entry's number
  std::map<int64_t, int64_t> modes;  // by track
  enum class Section { kOther, kEntry, kTrack } section = Section::kOther;
  int64_t sectionNumber = 0;
  base::TextLines lines(text);
  // A single pass over the lines, where `section` says which kind of section the following keys
  // belong to.
  for (std::string_view line; lines.next(line);) {
    const auto damaged = [&] {
      return HostError{.reason = "its CloneCD control file is damaged (line " +
                                 std::to_string(lines.number()) + ")"};
    };
    // The length is tested before the carriage return and the blanks are cut off.
    if (line.size() > kMaxLineBytes) return damaged();
    line = trimmed(line.substr(0, line.find('\r')));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return damaged();
      const std::string_view name = trimmed(line.substr(1, line.size() - 2));
      const size_t space = name.find(' ');
      const std::string_view word = name.substr(0, space);
      // This is reset first, so keys after an unknown or rejected header never land in the
      // previous section.
      section = Section::kOther;
      if (is(name, "CloneCD")) cloneCd = true;
      // The CloneCD marker is a header of its own. Only Entry and TRACK headers must carry a
      // number, and that number must not be negative.
      if (!is(word, "Entry") && !is(word, "TRACK")) continue;
      const std::optional<int64_t> n =
          space == std::string_view::npos ? std::nullopt : number(trimmed(name.substr(space)));
      if (!n || *n < 0) return damaged();
      section = is(word, "Entry") ? Section::kEntry : Section::kTrack;
      sectionNumber = *n;
      continue;
    }
    const size_t equals = line.find('=');
    // Every line that is not blank, a comment or a header needs an '=', even in sections whose
    // keys are ignored.
    if (equals == std::string_view::npos) return damaged();
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    std::optional<int64_t>* field = nullptr;
    if (section == Section::kEntry) {
      // Indexing creates the entry even for a key that is not read. A repeated key or section
      // overwrites the earlier value.
      Entry& entry = entries[sectionNumber];
      if (is(key, "Point")) field = &entry.point;
      if (is(key, "Control")) field = &entry.control;
      if (is(key, "PLBA")) field = &entry.plba;
    }
    if (section == Section::kTrack && is(key, "MODE")) {
      const std::optional<int64_t> mode = number(value);
      if (!mode) return damaged();
      modes[sectionNumber] = *mode;
    }
    if (!field) continue;
    *field = number(value);
    if (!*field) return damaged();
  }
  if (!cloneCd) return HostError{.reason = "it is not a CloneCD control file"};

  // The data track of the lowest number.
  std::optional<int64_t> track;
  CloneCdTrack found;
  bool anyTrack = false;
  // Entries come in ascending entry number, and a point outside the track range is skipped.
  for (const auto& [index, entry] : entries) {
    if (!entry.point || *entry.point < cd::kFirstTrack || *entry.point > cd::kLastTrack) continue;
    anyTrack = true;
    if (!entry.control || !(*entry.control & cd::kDataTrackControl)) continue;
    // A later entry with the same point replaces the earlier one. The missing-start error is
    // raised only for an entry that is the lowest data track seen so far.
    if (track && *track < *entry.point) continue;
    if (!entry.plba || *entry.plba < 0) {
      return HostError{.reason = "its CloneCD control file gives track " +
                                 std::to_string(*entry.point) + " no start"};
    }
    track = *entry.point;
    found.start = static_cast<uint64_t>(*entry.plba);
  }
  if (!track) {
    return HostError{.reason = anyTrack ? "it holds no data track"
                                        : "its CloneCD control file lists no track"};
  }
  // A track with no MODE keeps dataOffset 0, which the caller takes as a request to find the
  // layout from the sector headers.
  if (const auto mode = modes.find(*track); mode != modes.end()) {
    if (mode->second == cd::kMode1) {
      found.dataOffset = cd::kMode1DataOffset;
    } else if (mode->second == cd::kMode2) {
      found.dataOffset = cd::kMode2Form1DataOffset;
    } else {
      return HostError{.reason = "its CloneCD control file gives its data track the mode " +
                                 std::to_string(mode->second)};
    }
  }
  return found;
}

}  // namespace win32
