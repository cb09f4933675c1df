/*
 * Converts events to and from single-line JSON objects. Each event type's Shape gives its "ev", an
 * optional fixed "op" and its fields in order. toLine walks those fields through the toJson
 * overloads, and readAs walks the same fields through the fromJson overloads, so one list governs
 * both directions. readEvent parses one line, and readAny tries the Event alternatives in variant
 * order until one whose "ev" and "op" match claims it.
 */
#include "event_line.h"

#include <algorithm>
#include <concepts>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace events {
namespace {

using Json = nlohmann::ordered_json;

// Each event's "ev", its "op" when the name alone does not tell it, and its fields in the
// log's order: `visit(name, member)` for each. The writer and the reader both go through it.
template <typename T>
struct Shape;

template <>
struct Shape<MsgBox> {
  static constexpr const char* kEv = "msgbox";
  static constexpr const char* kOp = nullptr;
  static void fields(auto& e, auto&& visit) {
    visit("caption", e.caption);
    visit("text", e.text);
    visit("type", e.type);
    visit("owner", e.owner);
  }
};

template <>
struct Shape<Window> {
  static constexpr const char* kEv = "window";
  static constexpr const char* kOp = nullptr;  // "op" is a field: create or destroy
  static void fields(auto& e, auto&& visit) {
    visit("op", e.op);
    visit("class", e.className);
    visit("title", e.title);
    visit("rect", e.rect);
  }
};

template <>
struct Shape<PaletteRealize> {
  static constexpr const char* kEv = "palette";
  static constexpr const char* kOp = "realize";
  static void fields(auto& e, auto&& visit) {
    visit("entries", e.entries);
    visit("foreground", e.foreground);
  }
};

template <>
struct Shape<MovieOpen> {
  static constexpr const char* kEv = "movie";
  static constexpr const char* kOp = "open";
  static void fields(auto& e, auto&& visit) {
    visit("path", e.path);
    visit("ok", e.ok);
  }
};

template <>
struct Shape<Frame> {
  static constexpr const char* kEv = "frame";
  static constexpr const char* kOp = nullptr;
  static void fields(auto& e, auto&& visit) {
    visit("index", e.index);
    visit("rects", e.rects);
    visit("t", e.t);
  }
};

template <>
struct Shape<MovieClose> {
  static constexpr const char* kEv = "movie";
  static constexpr const char* kOp = "close";
  static void fields(auto& e, auto&& visit) { visit("samples", e.samples); }
};

template <>
struct Shape<MovieOutOfMemory> {
  static constexpr const char* kEv = "movie";
  static constexpr const char* kOp = "out-of-memory";
  static void fields(auto& e, auto&& visit) { visit("dropped", e.dropped); }
};

template <>
struct Shape<ScriptEnd> {
  static constexpr const char* kEv = "script-end";
  static constexpr const char* kOp = nullptr;
  static void fields(auto&, auto&&) {}
};

template <>
struct Shape<Exit> {
  static constexpr const char* kEv = "exit";
  static constexpr const char* kOp = nullptr;
  static void fields(auto& e, auto&& visit) { visit("code", e.code); }
};

// These arrays are indexed by the enum's value, so their order must match Window::Op and
// MovieOutOfMemory::Dropped: kCreate is 0 and maps to "create", and reading maps back through the
// same index.
constexpr const char* kWindowOps[] = {"create", "destroy"};
constexpr const char* kDroppedParts[] = {"sound", "picture", "drawn-rect"};

// Values to JSON.

Json toJson(const std::string& s) { return s; }
Json toJson(bool b) { return b; }
// bool is integral too, but the non-template bool overload wins overload resolution, so flags are
// written as true or false.
Json toJson(std::integral auto n) { return n; }
// An absent owner is written as null rather than left out, because reading requires every field's
// key.
Json toJson(const std::optional<int64_t>& n) { return n ? Json(*n) : Json(nullptr); }
Json toJson(Window::Op op) { return kWindowOps[static_cast<int>(op)]; }
Json toJson(MovieOutOfMemory::Dropped part) { return kDroppedParts[static_cast<int>(part)]; }
Json toJson(const WindowRect& r) { return Json::array({r.left, r.top, r.right, r.bottom}); }
Json toJson(const std::vector<ScreenRect>& rects) {
  Json out = Json::array();
  for (const ScreenRect& r : rects) out.push_back(Json::array({r.x, r.y, r.width, r.height}));
  return out;
}

// Values from JSON: false when `j` is not one.

template <std::integral T>
bool fromJson(const Json& j, T& out) {
  // Floating-point numbers are refused. The value is read through the 64-bit type matching its
  // sign so std::in_range can check the range: 300 into uint8_t fails, and so does -1 into
  // uint32_t.
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    const auto n = j.get<uint64_t>();
    if (!std::in_range<T>(n)) return false;
    out = static_cast<T>(n);
  } else {
    const auto n = j.get<int64_t>();
    if (!std::in_range<T>(n)) return false;
    out = static_cast<T>(n);
  }
  return true;
}

bool fromJson(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool fromJson(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool fromJson(const Json& j, std::optional<int64_t>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  int64_t n = 0;
  if (!fromJson(j, n)) return false;
  out = n;
  return true;
}

bool fromJson(const Json& j, Window::Op& out) {
  for (size_t i = 0; i < std::size(kWindowOps); ++i) {
    if (j == kWindowOps[i]) {
      out = static_cast<Window::Op>(i);
      return true;
    }
  }
  return false;
}

bool fromJson(const Json& j, MovieOutOfMemory::Dropped& out) {
  for (size_t i = 0; i < std::size(kDroppedParts); ++i) {
    if (j == kDroppedParts[i]) {
      out = static_cast<MovieOutOfMemory::Dropped>(i);
      return true;
    }
  }
  return false;
}

// [a,b,c,d] of whole numbers.
bool fromJson(const Json& j, int32_t& a, int32_t& b, int32_t& c, int32_t& d) {
  // Exactly four elements are needed. On a failure, the outputs already read stay changed, but
  // readAs then discards the whole event.
  return j.is_array() && j.size() == 4 && fromJson(j[0], a) && fromJson(j[1], b) &&
         fromJson(j[2], c) && fromJson(j[3], d);
}

bool fromJson(const Json& j, WindowRect& r) {
  return fromJson(j, r.left, r.top, r.right, r.bottom);
}

bool fromJson(const Json& j, std::vector<ScreenRect>& out) {
  if (!j.is_array()) return false;
  // Earlier content is dropped, so a read replaces the vector rather than appending to it.
  out.clear();
  for (const Json& item : j) {
    ScreenRect r{};
    if (!fromJson(item, r.x, r.y, r.width, r.height)) return false;
    out.push_back(r);
  }
  return true;
}

// A value for a message: a number, string or word as written, else only what it is (a nested
// value may be deep enough to exhaust the stack when written out).
std::string shown(const Json& j) {
  return j.is_structured() ? std::string("an ") + j.type_name() : j.dump();
}

template <typename T>
Json toLine(const T& e) {
  Json line;
  line["ev"] = Shape<T>::kEv;
  if constexpr (Shape<T>::kOp != nullptr) line["op"] = Shape<T>::kOp;
  // ordered_json keeps insertion order, so a written line holds "ev", then "op", then the fields
  // in Shape order.
  Shape<T>::fields(e, [&](const char* name, const auto& value) { line[name] = toJson(value); });
  return line;
}

// Reads `line` as a T when its "ev" and "op" name one; nothing when they name another event.
template <typename T>
std::optional<ReadResult> readAs(const Json& line, const std::string& ev) {
  // Returning nothing lets readAny try the next alternative. The three "movie" shapes share an ev
  // and differ only in op, so a "movie" line with an unknown op falls through all three.
  if (ev != Shape<T>::kEv) return std::nullopt;
  // These are the keys a line of this event may hold, gathered for the unknown-key check below.
  std::vector<std::string> names = {"ev"};
  if constexpr (Shape<T>::kOp != nullptr) {
    const auto op = line.find("op");
    if (op == line.end() || *op != Shape<T>::kOp) return std::nullopt;
    names.push_back("op");
  }
  T e;
  std::string error;
  Shape<T>::fields(e, [&](const char* name, auto& value) {
    names.push_back(name);
    const auto field = line.find(name);
    // The name is recorded before this early return, so after a first error every field still
    // counts as known, and no later key is reported as foreign.
    if (!error.empty()) return;
    if (field == line.end()) {
      error = std::string("no \"") + name + "\"";
    } else if (!fromJson(*field, value)) {
      error = std::string("\"") + name + "\" is " + shown(*field) + ", not a value it can hold";
    }
  });
  // An unknown key is reported only when the fields themselves read cleanly, so a missing or wrong
  // field is reported first.
  for (const auto& [name, value] : line.items()) {
    if (error.empty() && std::find(names.begin(), names.end(), name) == names.end())
      error = "\"" + name + "\" is not a field of \"" + ev + "\"";
  }
  // Once ev and op match, a bad field yields an error result rather than nothing, which stops
  // readAny from trying the remaining alternatives.
  if (!error.empty()) return ReadResult{error};
  return ReadResult{Event{std::move(e)}};
}

template <size_t... I>
ReadResult readAny(const Json& line, const std::string& ev, std::index_sequence<I...>) {
  std::optional<ReadResult> result;
  ((result = readAs<std::variant_alternative_t<I, Event>>(line, ev)) || ...);
  if (result) return *result;
  return ReadResult{"no event \"" + ev + "\" with that \"op\""};
}

}  // namespace

std::string writeEvent(const Event& event) {
  const Json line = std::visit([](const auto& e) { return toLine(e); }, event);
  // An indent of -1 writes one line with no line breaks, and with ASCII escaping off, UTF-8 text
  // is kept as is. Invalid UTF-8 is replaced with U+FFFD instead of throwing.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ReadResult readEvent(std::string_view line) {
  // JSON allows line breaks between tokens, so they are refused before parsing to keep each event
  // to a single line.
  if (line.find_first_of("\r\n") != std::string_view::npos) return ReadResult{"more than one line"};
  Json json;
  try {
    json = Json::parse(line);
  } catch (const Json::parse_error& e) {
    return ReadResult{std::string("not JSON: ") + e.what()};
  }
  if (!json.is_object()) return ReadResult{"not a JSON object"};
  const auto ev = json.find("ev");
  // The "ev" string selects the shape to try; a missing or non-string "ev" ends reading here.
  if (ev == json.end() || !ev->is_string()) return ReadResult{"no \"ev\" string"};
  return readAny(json, ev->get<std::string>(),
                 std::make_index_sequence<std::variant_size_v<Event>>());
}

}  // namespace events
