// The event log (CHANNELS_LOG): one line an event, naming what a user sees.
#pragma once

#include "events/event.h"

namespace win32 {

// Writes the event's line when a log is configured; flushed at once so that a crash or exit
// loses nothing.
void logEvent(const events::Event& event);

}  // namespace win32
