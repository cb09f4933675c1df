// An event as one line of the log, and back: the one writer and the one reader of the log's
// JSON objects ("ev" first, then the event's fields in a fixed order).
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "event.h"

namespace events {

// The event's line, without a line break. A string that is not UTF-8 has U+FFFD in place of
// its bad bytes.
std::string writeEvent(const Event& event);

// A line read back: the event, or why the line is not one.
using ReadResult = base::Result<Event, std::string>;

// Reads one line (without its line break). It must be exactly one of the events, each field
// present, of its type and in range, and no field more.
ReadResult readEvent(std::string_view line);

}  // namespace events
