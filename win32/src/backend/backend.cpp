#include "backend.h"

#include <cstdlib>

#include "host/event_log.h"

namespace win32 {

void ExitProcessWithCode(int code) {
  LogEvent("exit", {{"code", JsonValue::Number(code)}});
  std::exit(code);
}

}  // namespace win32
